#pragma once
// A provider of IAdManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "session/ports/IAdManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullAdManager : public IAdManager {
 public:
  void BeginInitialization() override {}
  void OfferAd() override {}
  float GetAdTime() const override { return 0; }
  void SetAdTime(float seconds) override { (void)seconds; }
  bool HaveAd() const override { return false; }
  void ShowAd(const std::string& customData) override { (void)customData; }
  bool IsPrivacyOptionsRequired() const override { return false; }
  bool CanShowPrivacyOptions() const override { return false; }
  void ShowPrivacyOptions() override {}
};

#pragma GCC diagnostic pop
