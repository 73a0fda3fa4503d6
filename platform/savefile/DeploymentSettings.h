#pragma once
// Settings that a deployment supplies (passwords and keys), never literals in code.
//
// DeploymentSetting(name) answers the first of:
//   1. the environment variable `name` (through the running context's Environment), when it is set,
//      even to the empty text;
//   2. the line `name=value` of the deployment file: the file named by the environment variable
//      GAME_SETTINGS_FILE, else "deployment.cfg" in the resources folder;
//   3. the line `name=value` of the development file of the source tree (platform/savefile/
//      development.cfg), which serves local runs and tests; taking a value from it logs a warning.
// File format: one `NAME=value` a line; blank lines and lines starting with '#' are skipped; the value
// is the rest of the line as it stands (a trailing '\r' dropped).
#include <optional>
#include <string>

namespace platform {

std::optional<std::string> DeploymentSetting(const std::string& name);

// The value of `name` in a settings file of the format above; none when the file or line is missing.
std::optional<std::string> ReadSettingsFile(const std::string& path, const std::string& name);

}  // namespace platform
