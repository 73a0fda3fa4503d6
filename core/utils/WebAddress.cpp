/*
 * Accepts an address only if its bytes, scheme and host all pass.
 */
#include "core/utils/WebAddress.h"

#include <optional>

#include "platform/http/HttpUrl.h"

namespace KDR::DataModel::Utils {

bool IsSafeWebAddress(std::string_view address) {
  // Unsigned, so that non-ASCII bytes do not compare as negative.
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7f) return false;
  const std::optional<platform::HttpUrl> url = platform::HttpUrl::Parse(address);
  return url && url->scheme == "https" && !url->host.empty();
}

}  // namespace KDR::DataModel::Utils
