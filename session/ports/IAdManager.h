#pragma once
// The rewarded-ad manager (`AdManager`, backend/): the ad service and its state watchdog start in the background
// when the boot asks. Reached through platform::Service<IAdManager>::Get(); null while that
// service is not running, and the boot then goes on without it.
#include <string>

class IAdManager {
 public:
  virtual ~IAdManager() = default;
  // Starts once; a second call does nothing.
  virtual void BeginInitialization() = 0;
  // A chance for the player to be offered a rewarded ad (`AdManager.AddTime`).
  virtual void OfferAd() = 0;
  // Seconds left of the current offer (`adTime`): 60 when an offer starts, counting down every
  // frame; a new offer may start once it is below -60.
  virtual float GetAdTime() const = 0;
  virtual void SetAdTime(float seconds) = 0;
  // A rewarded ad is loaded and may be shown now (which needs the offer's time above 0).
  virtual bool HaveAd() const = 0;
  // Shows a rewarded ad; `customData` travels with it back to the server's reward check.
  virtual void ShowAd(const std::string& customData) = 0;
  // The consent service asks for a privacy-options entry point.
  virtual bool IsPrivacyOptionsRequired() const = 0;
  // ...and its form may open now: no consent flow running and no ad on screen.
  virtual bool CanShowPrivacyOptions() const = 0;
  // Opens the consent service's privacy-options form, when it may open now.
  virtual void ShowPrivacyOptions() = 0;
};
