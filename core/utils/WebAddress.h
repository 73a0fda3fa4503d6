#pragma once
// The one test every outside address passes before the client opens it in the browser or loads a
// picture from it: an absolute https address with a host, written without spaces or control
// characters (which a browser or a downloader may read differently from this check).
#include <string_view>

namespace KDR::DataModel::Utils {

bool IsSafeWebAddress(std::string_view address);

}  // namespace KDR::DataModel::Utils
