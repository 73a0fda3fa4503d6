#pragma once
// Built-in text resources by name ("Data/RemoteConfig"): the file of that name with ".txt" or
// ".json" in the running context's resources folder.
#include <optional>
#include <string>
#include <string_view>

namespace KDR::DataModels {

// The resource's text; none when there is no such resource. Throws std::runtime_error when the
// file is there but cannot be read.
std::optional<std::string> LoadTextResource(std::string_view name);

}  // namespace KDR::DataModels
