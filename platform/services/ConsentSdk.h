#pragma once
// The consent SDK of the ads: the user's consent information, the consent form and the
// privacy-options form. Its callbacks may arrive on any thread.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct ConsentError {
  std::string message;
};

enum class PrivacyOptionsRequirementStatus : int32_t { Unknown = 0, NotRequired = 1, Required = 2 };

constexpr std::string_view PrivacyOptionsRequirementStatusName(PrivacyOptionsRequirementStatus status) {
  switch (status) {
    case PrivacyOptionsRequirementStatus::Unknown: return "Unknown";
    case PrivacyOptionsRequirementStatus::NotRequired: return "NotRequired";
    case PrivacyOptionsRequirementStatus::Required: return "Required";
  }
  return "Unknown";
}

class IConsentSdk {
 public:
  using Callback = std::function<void(const std::optional<ConsentError>& error)>;

  virtual ~IConsentSdk() = default;
  // With default request parameters.
  virtual void RequestConsentInfoUpdate(Callback onUpdated) = 0;
  // Whether the consent gathered so far allows ads to be requested.
  virtual bool CanRequestAds() const = 0;
  virtual PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const = 0;
  // Loads the consent form and shows it when one is required; `onDismissed` either way.
  virtual void LoadAndShowConsentFormIfRequired(Callback onDismissed) = 0;
  virtual void ShowPrivacyOptionsForm(Callback onDismissed) = 0;
};

}  // namespace platform
