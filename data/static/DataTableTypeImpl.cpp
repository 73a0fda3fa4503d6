/*
 * Hands JSON text straight to the platform's parser and returns its result.
 */
#include "data/static/DataTableTypeImpl.h"

#include <vector>

namespace KDR::DataModels::BaseModels {

platform::Json ParseDataJson(std::string_view text) { return platform::ParseJson(text); }

}  // namespace KDR::DataModels::BaseModels
