#pragma once
// The community window: six links (five community pages and the rate prompt). The first visit of a
// page claims its one-off reward from the server and opens the page 1.5 s later; a marker on each
// link shows while its reward waits, and the "Social.Root" dot while any page's reward waits. The
// claimed keys are the local player's, replaced as a whole by each claim reply.
#include <string>
#include <string_view>

#include "data/records/SocialRewardKeys.h"
#include "platform/engine/Object.h"
#include "platform/routines/Routine.h"
#include "social/community/CommunityLinks.h"
#include "ui/BaseView.h"
#include "ui/ports/IRateUsWindow.h"
#include "ui/ports/ISocialWindow.h"

class TabButtonUI;

class SocialView : public BaseView, public ISocialWindow {
 public:
  using Keys = KDR::DataModels::BaseModels::SocialRewardKeys;
  static constexpr std::string_view KeyFanpage = Keys::Fanpage;
  static constexpr std::string_view KeyDiscord = Keys::Discord;
  static constexpr std::string_view KeyTikTok = Keys::TikTok;
  static constexpr std::string_view KeyYoutube = Keys::Youtube;
  static constexpr std::string_view KeyWiki = Keys::Wiki;
  static constexpr std::string_view KeyRateUs = Keys::RateUs;
  static constexpr float kOpenDelaySeconds = 1.5f;
  static constexpr float kFadeSeconds = 0.2f;

  platform::Ref<platform::CanvasGroup> fadeGroup;
  platform::Ref<platform::CanvasGroup> fanpageCanvas, discordCanvas, tiktokCanvas, youtubeCanvas, wikiCanvas,
      rateUsCanvas;
  platform::Ref<TabButtonUI> fanpage, discord, tiktok, youtube, wiki, rateUs;
  // The community addresses; read from the settings when the window starts.
  CommunityLinks links;

  bool RequiresPlayerForInput() const override { return false; }

  void OnClickFanpage();
  void OnClickDiscord();
  void OnClickTikTok();
  void OnClickYoutube();
  void OnClickWiki();
  void OnClickRateUs();
  void OpenFanpage();
  void OpenDiscord();
  void OpenTikTok();
  void OpenYoutube();
  void OpenWiki();
  void RefreshRewardState() override;

  static bool IsRewardClaimed(std::string_view keyPrefix);
  static void ClaimSocialReward(std::string_view keyPrefix);
  static bool HasUnclaimedReward();

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;

 private:
  void OnClickLink(std::string_view key, void (SocialView::*open)());
  void OpenLink(const std::string& address, platform::CanvasGroup* marker);
  void RefreshMarkers();
  platform::Routine OpenLater(void (SocialView::*open)());
  platform::Routine BecomeInteractive();
};

// The rate prompt: opens the store page and claims the rating reward.
class RateUsView : public BaseView, public IRateUsWindow {
 public:
  bool RequiresPlayerForInput() const override { return false; }
  void RateUs();
  // Marks the game rated on this device, claims "Rate Us" (unchecked: the server pays once) and opens
  // the store page.
  static void Rate();

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnClosed() override;
};
