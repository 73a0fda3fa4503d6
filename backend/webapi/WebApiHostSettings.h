#pragma once
// Reading a host component's connection settings from the deployment settings (environment
// variable, else the deployment settings file): none of them is built in.
#include <cstdint>
#include <string>

namespace KDR::Mmo {

struct WebApiHostSettingNames {
  const char* url;
  const char* version;
  const char* secretKey;
  const char* timeOut;
};

// Overwrites each value whose setting is present; a time-out that is not a whole number of seconds
// from 1 to 86400 is refused with a warning. `owner` names the component in the warning.
void LoadWebApiHostSettings(const WebApiHostSettingNames& names, const char* owner, std::string& apiUrl,
                            std::string& apiVersion, std::string& apiSecretKey, int32_t& timeOut);

}  // namespace KDR::Mmo
