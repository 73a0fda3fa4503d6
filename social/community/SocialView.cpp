/*
 * Drives the community window and the rate prompt. A link click goes through OnClickLink, which
 * compares the link's key with the local player's claimed rewards and either opens the page at
 * once or sends a claim and opens it after a delay. Markers and the notification dot are worked
 * out again from those claimed keys, so the view keeps no reward state of its own.
 * CachingUIElementType has to fill the button and marker references before OnInitialize attaches
 * the click handlers.
 */
#include "social/community/SocialView.h"

#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "core/storage/LocalPrefKeys.h"
#include "events/NotifyDotManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "market/RewardCommands.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Tween.h"
#include "session/ClientManager.h"
#include "ui/KDRCoroutines.h"
#include "ui/TabButtonUI.h"
#include "ui/UIExtension.h"

namespace {

// Null when there is no session or the session has no character yet, so callers check the result
// before use.
ILocalPlayer* SocialLocalPlayer() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->myCharacter() : nullptr;
}

int32_t SocialApiToken() {
  ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

// Hides by alpha and leaves the object active. A null marker is skipped, so a window may lack the
// element.
void SocialMarker(platform::CanvasGroup* marker, bool waiting) {
  if (marker) marker->SetAlpha(waiting ? 1.0f : 0.0f);
}

// Claims go through the session's own player object; without one nothing is sent.
void SendSocialClaim(std::string_view key) {
  ClientManager* session = ClientManager::Instance();
  // The session hands out a general object. The cast gives null for a missing object or one that
  // is not a PlayerBehavior, and the claim is then dropped without a message.
  auto* player = session ? dynamic_cast<PlayerBehavior*>(session->myCharacterObject()) : nullptr;
  if (player) RewardCommands::RequestClaimSocialReward(*player, std::string(key), SocialApiToken());
}

void RefreshSocialDot() {
  using KDR::Manager::Client::NotifyDotManager;
  // Existing may give null, and then there is no dot to refresh.
  if (NotifyDotManager* dots = NotifyDotManager::Existing()) dots->RefreshSocialNotifications();
}

}  // namespace

void SocialView::CachingUIElementType() {
  UIElementHost* host = uiElementHost.get();
  if (!host) return;
  fadeGroup = host->FindFadeGroup(UIElementType::Parent);
  // Each row pairs an element type with the two members it fills. The same type finds both the
  // marker and the button, so a new link needs one row here, one in OnInitialize and one line in
  // RefreshMarkers.
  struct Link {
    UIElementType type;
    platform::Ref<platform::CanvasGroup>* marker;
    platform::Ref<TabButtonUI>* button;
  };
  for (const Link& link :
       {Link{UIElementType::Fanpage, &fanpageCanvas, &fanpage}, Link{UIElementType::Discord, &discordCanvas, &discord},
        Link{UIElementType::TikTok, &tiktokCanvas, &tiktok}, Link{UIElementType::Youtube, &youtubeCanvas, &youtube},
        Link{UIElementType::Wiki, &wikiCanvas, &wiki}, Link{UIElementType::RateUs, &rateUsCanvas, &rateUs}}) {
    *link.marker = host->FindFadeGroup(link.type);
    *link.button = host->FindButtonUI(link.type);
  }
}

platform::Routine SocialView::OnInitialize() {
  links = CommunityLinks::FromSettings();
  struct Handler {
    TabButtonUI* button;
    void (SocialView::*onClick)();
  };
  for (const Handler& h :
       {Handler{fanpage.get(), &SocialView::OnClickFanpage}, Handler{discord.get(), &SocialView::OnClickDiscord},
        Handler{tiktok.get(), &SocialView::OnClickTikTok}, Handler{youtube.get(), &SocialView::OnClickYoutube},
        Handler{wiki.get(), &SocialView::OnClickWiki}, Handler{rateUs.get(), &SocialView::OnClickRateUs}}) {
    platform::Button* button = h.button ? h.button->uiButton.get() : nullptr;
    // A link without a button is skipped and the others still get their handlers.
    if (!button) continue;
    // The listener holds a Ref and not the bare view, because the button may still call it after
    // the view is gone.
    platform::Ref<SocialView> self(this);
    auto onClick = h.onClick;
    button->onClick.AddListener([self, onClick] {
      if (SocialView* view = self.get()) (view->*onClick)();
    });
  }
  // The base initialisation runs last, once the addresses are read and the listeners attached.
  co_yield BaseView::OnInitialize();
}

void SocialView::OnLoadDataUI(BaseViewParamRef param) {
  // The claimed keys may have changed while the window was closed, so the markers are set before
  // it fades in.
  RefreshMarkers();
  CloseDefaultView();
  BaseView::OnLoadDataUI(std::move(param));
  if (platform::CanvasGroup* group = fadeGroup.get()) {
    // Clicks stay off during the fade. BecomeInteractive turns them on after the same 0.2 s, so
    // the two must share kFadeSeconds.
    UIExtension::SetCanvasInteractable(group, false);
    group->SetAlpha(0);
    platform::Tweens::Fade(group, 1, kFadeSeconds);
    StartCoroutine(BecomeInteractive());
  }
}

platform::Routine SocialView::BecomeInteractive() {
  co_yield KDRCoroutines::WaitFor(kFadeSeconds);
  // The window may have been closed during the wait, and a closed window must not start taking
  // clicks again.
  if (IsOpen()) UIExtension::SetCanvasInteractable(fadeGroup.get(), true);
}

void SocialView::OnClosed() {
  // Stops a fade that is still running, so it does not go on changing the alpha of a closed
  // window.
  platform::Tweens::Kill(fadeGroup.get());
  // Undoes the CloseDefaultView of OnLoadDataUI, so the two calls must stay paired.
  LoadDefaultView();
  BaseView::OnClosed();
}

void SocialView::OnClickFanpage() { OnClickLink(KeyFanpage, &SocialView::OpenFanpage); }
void SocialView::OnClickDiscord() { OnClickLink(KeyDiscord, &SocialView::OpenDiscord); }
void SocialView::OnClickTikTok() { OnClickLink(KeyTikTok, &SocialView::OpenTikTok); }
void SocialView::OnClickYoutube() { OnClickLink(KeyYoutube, &SocialView::OpenYoutube); }
void SocialView::OnClickWiki() { OnClickLink(KeyWiki, &SocialView::OpenWiki); }

// Claims nothing by itself: the rating reward is asked for in RateUsView::Rate, once the player
// agrees to rate.
void SocialView::OnClickRateUs() {
  Close();
  if (IUIManager* ui = platform::Service<IUIManager>::Get())
    if (auto* rate = ui->FindViewWith<IRateUsWindow>())
      if (auto* view = dynamic_cast<platform::Component*>(rate)) ui->OpenView(*view);
}

void SocialView::OpenFanpage() { OpenLink(links.fanpage, fanpageCanvas.get()); }
void SocialView::OpenDiscord() { OpenLink(links.discord, discordCanvas.get()); }
void SocialView::OpenTikTok() { OpenLink(links.tiktok, tiktokCanvas.get()); }
void SocialView::OpenYoutube() { OpenLink(links.youtube, youtubeCanvas.get()); }
void SocialView::OpenWiki() { OpenLink(links.wiki, wikiCanvas.get()); }

// With the reward already claimed the page opens in the same call. Otherwise the claim goes out
// first and the page follows after kOpenDelaySeconds, whether or not the server has answered by
// then.
void SocialView::OnClickLink(std::string_view key, void (SocialView::*open)()) {
  if (IsRewardClaimed(key)) {
    (this->*open)();
    return;
  }
  ClaimSocialReward(key);
  StartCoroutine(OpenLater(open));
}

platform::Routine SocialView::OpenLater(void (SocialView::*open)()) {
  co_yield KDRCoroutines::WaitFor(kOpenDelaySeconds);
  (this->*open)();
}

void SocialView::OpenLink(const std::string& address, platform::CanvasGroup* marker) {
  CommunityLinks::Open(address);
  // The marker goes dark on the visit without waiting for the claim reply. The next RefreshMarkers
  // sets it from the claimed keys again.
  SocialMarker(marker, false);
}

void SocialView::RefreshMarkers() {
  SocialMarker(fanpageCanvas.get(), !IsRewardClaimed(KeyFanpage));
  SocialMarker(discordCanvas.get(), !IsRewardClaimed(KeyDiscord));
  SocialMarker(tiktokCanvas.get(), !IsRewardClaimed(KeyTikTok));
  SocialMarker(youtubeCanvas.get(), !IsRewardClaimed(KeyYoutube));
  SocialMarker(wikiCanvas.get(), !IsRewardClaimed(KeyWiki));
  SocialMarker(rateUsCanvas.get(), !IsRewardClaimed(KeyRateUs));
  RefreshSocialDot();
}

void SocialView::RefreshRewardState() {
  // A hidden window needs only its dot updated, since OnLoadDataUI refreshes the markers when it
  // is shown again.
  if (gameObject().activeInHierarchy())
    RefreshMarkers();
  else
    RefreshSocialDot();
}

bool SocialView::IsRewardClaimed(std::string_view keyPrefix) {
  ILocalPlayer* me = SocialLocalPlayer();
  // Without a local player each reward counts as unclaimed, so the markers show. ClaimSocialReward
  // checks for the player separately and sends nothing in that case.
  if (!me) return false;
  const platform::List<platform::Str> claimed = me->ClaimedSocialRewards();
  return Keys::IsClaimed(claimed, platform::Str(std::string(keyPrefix)));
}

void SocialView::ClaimSocialReward(std::string_view keyPrefix) {
  ILocalPlayer* me = SocialLocalPlayer();
  if (!me || IsRewardClaimed(keyPrefix)) return;
  SendSocialClaim(keyPrefix);
}

bool SocialView::HasUnclaimedReward() {
  // Only the keys in DotRewardKeys count towards the dot, so a key outside that list can have its
  // marker lit while the dot stays off.
  return std::any_of(Keys::DotRewardKeys.begin(), Keys::DotRewardKeys.end(),
                     [](std::string_view key) { return !IsRewardClaimed(key); });
}

// ---- the rate prompt

void RateUsView::OnLoadDataUI(BaseViewParamRef param) { BaseView::OnLoadDataUI(std::move(param)); }

void RateUsView::OnClosed() { BaseView::OnClosed(); }

void RateUsView::RateUs() {
  Rate();
  Close();
}

void RateUsView::Rate() {
  // The device is marked as rated first, so the mark is kept even when no player or session is
  // there for the later steps.
  LocalPrefKeys::RateUs().Save(1);
  if (SocialLocalPlayer()) SendSocialClaim(SocialView::KeyRateUs);
  // The store address passes the same check as the community pages, so an unsafe one is refused
  // with a warning.
  if (ClientManager* session = ClientManager::Instance()) CommunityLinks::Open(session->androidLink);
}
