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
  virtual void OfferAd() {}
  // Shows a rewarded ad; `customData` travels with it back to the server's reward check.
  virtual void ShowAd(const std::string& customData) { (void)customData; }
};
