/*
 * Fills a host component's connection values from the deployment settings one by one, so a setting
 * that is absent leaves the caller's value as it was.
 */
#include "backend/webapi/WebApiHostSettings.h"

#include <charconv>

#include "platform/engine/Debug.h"
#include "platform/savefile/DeploymentSettings.h"

namespace KDR::Mmo {

void LoadWebApiHostSettings(const WebApiHostSettingNames& names, const char* owner, std::string& apiUrl,
                            std::string& apiVersion, std::string& apiSecretKey, int32_t& timeOut) {
  if (auto v = platform::DeploymentSetting(names.url)) apiUrl = *v;
  if (auto v = platform::DeploymentSetting(names.version)) apiVersion = *v;
  if (auto v = platform::DeploymentSetting(names.secretKey)) apiSecretKey = *v;
  if (auto v = platform::DeploymentSetting(names.timeOut)) {
    int32_t seconds = 0;
    auto r = std::from_chars(v->data(), v->data() + v->size(), seconds);
    // The number must use up the whole text: for "30s" parsing stops at the "s" and the value is
    // refused, as are "", "0" and "86401". Parsing into a local keeps timeOut intact until then.
    if (r.ec == std::errc() && r.ptr == v->data() + v->size() && seconds >= 1 && seconds <= 86400)
      timeOut = seconds;
    else
      platform::Debug::LogWarning(std::string("[") + owner + "] " + names.timeOut +
                                  " is not a number of seconds from 1 to 86400; keeping " + std::to_string(timeOut));
  }
}

}  // namespace KDR::Mmo
