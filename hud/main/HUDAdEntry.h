#pragma once
// The HUD's rewarded-ad entry: an offer of the ad manager shows a 60-second countdown, the ad
// button and the player's ad-skip tickets. Pressing spends a ticket at once, or, after the zone,
// hit, combat and chest checks and a confirmation, starts watching an ad. These checks only spare
// the player a refused request: the server decides the reward.
#include "platform/engine/GameObject.h"
#include "ui/UIElementHost.h"

class HUDView;

class HUDAdEntry {
 public:
  static constexpr float kTicketNextOffer = -30;  // the next offer may come 30 s later
  static constexpr float kAdNextOffer = 0;        // ... 60 s later
  static constexpr const char* kAdFlyerPool = "AdButton";

  explicit HUDAdEntry(HUDView& view) : view_(view) {}

  platform::Ref<UIElementHost> adUi;  // the Ad button, the Time and SkipNumber texts
  platform::Ref<platform::GameObject> adTarget, adsTemplate, adsParent;

  bool HasSkipAd() const;
  bool CanShowAdEntry() const;
  // Hides the button, the time text (the Time text when none is given) and the ticket count.
  void HideAdEntry(platform::Text* timeText = nullptr);
  // A new offer: a flyer from the pool "AdButton" flies from the map's last focus to the ad target
  // and the entry shows when it lands (at once without a flyer).
  void SpawnAds();
  void ActiveAd();
  void RefreshAdDisplay();
  void RequestAd();
  bool IsActiveAdUi() const;
  // The watch itself (a ticket, or an ad after its confirmation).
  void StartWatch();

 private:
  platform::Text* TimeText() const;

  HUDView& view_;
};
