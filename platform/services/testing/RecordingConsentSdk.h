#pragma once
// Tests only: a consent SDK whose answers the test gives, from whichever thread it likes, and which
// is bound while it lives.
#include <optional>
#include <string>

#include "platform/engine/Service.h"
#include "platform/services/ConsentSdk.h"

namespace platform::testing {

class RecordingConsentSdk final : public IConsentSdk {
 public:
  void RequestConsentInfoUpdate(Callback onUpdated) override {
    ++updateRequests;
    onUpdated_ = std::move(onUpdated);
  }
  bool CanRequestAds() const override { return canRequestAds; }
  PrivacyOptionsRequirementStatus privacyOptionsRequirementStatus() const override { return privacyOptions; }
  void LoadAndShowConsentFormIfRequired(Callback onDismissed) override {
    ++formsShown;
    onFormDismissed_ = std::move(onDismissed);
  }
  void ShowPrivacyOptionsForm(Callback onDismissed) override {
    ++privacyFormsShown;
    onFormDismissed_ = std::move(onDismissed);
  }

  // The pending callbacks, answered (once each) on the calling thread.
  void AnswerUpdate(std::optional<ConsentError> error = std::nullopt) { Answer(onUpdated_, error); }
  void DismissForm(std::optional<ConsentError> error = std::nullopt) { Answer(onFormDismissed_, error); }
  bool UpdatePending() const { return static_cast<bool>(onUpdated_); }
  bool FormPending() const { return static_cast<bool>(onFormDismissed_); }

  bool canRequestAds = true;
  PrivacyOptionsRequirementStatus privacyOptions = PrivacyOptionsRequirementStatus::NotRequired;
  int updateRequests = 0;
  int formsShown = 0;
  int privacyFormsShown = 0;

 private:
  static void Answer(Callback& callback, const std::optional<ConsentError>& error) {
    Callback c = std::move(callback);
    callback = nullptr;
    if (c) c(error);
  }

  Callback onUpdated_;
  Callback onFormDismissed_;
  ServiceBinding<IConsentSdk> binding_{this};
};

}  // namespace platform::testing
