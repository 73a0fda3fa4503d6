/*
 * Runs the ad offer on the HUD from its arrival to the request to watch. SpawnAds sends a flyer or
 * goes straight to ActiveAd, which shows the entry; RefreshAdDisplay writes the countdown or hides
 * the entry, and RequestAd leads to StartWatch. The ad time lives in the ad manager and the ticket
 * count in the session, so both are read anew whenever they are needed.
 */
#include "hud/main/HUDAdEntry.h"

#include <string>

#include "core/ports/ISoundManager.h"
#include "core/utils/Numeric.h"
#include "hud/main/HUDView.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/ObjectPool.h"
#include "session/ports/IAdManager.h"
#include "ui/AnimationHelper.h"
#include "ui/UIManager.h"
#include "ui/ports/IAdFlyer.h"
#include "world/view/MapManager.h"

using namespace hudfeature;

namespace {

IAdManager* Ads() { return platform::Service<IAdManager>::Get(); }

// A missing session and a session without a count both give 0, which callers treat as having no
// ticket.
int32_t SkipTickets() {
  const ISession* session = Session();
  const auto tickets = session ? session->myAdSkipNumber() : std::nullopt;
  return tickets.value_or(0);
}

}  // namespace

platform::Text* HUDAdEntry::TimeText() const {
  UIElementHost* host = adUi.get();
  return host ? host->FindText(UIElementType::Time) : nullptr;
}

bool HUDAdEntry::HasSkipAd() const { return LocalPlayer() && SkipTickets() >= 1; }

// A ticket is enough by itself; CanWatchRealAd matters only for a player without one.
bool HUDAdEntry::CanShowAdEntry() const {
  const ILocalPlayer* player = LocalPlayer();
  if (!player) return false;
  return HasSkipAd() || player->CanWatchRealAd();
}

void HUDAdEntry::HideAdEntry(platform::Text* timeText) {
  UIElementHost* host = adUi.get();
  if (!host) return;
  if (platform::Button* button = host->FindButton(UIElementType::Ad)) SetActive(button, false);
  SetActive(timeText ? timeText : TimeText(), false);
  SetActive(host->FindText(UIElementType::SkipNumber), false);
}

void HUDAdEntry::SpawnAds() {
  if (!CanShowAdEntry()) return;
  if (ISoundManager* sound = platform::Service<ISoundManager>::Get()) sound->PlayUISound("GotItem", 0);
  platform::GameObject* tmpl = adsTemplate.get();
  platform::GameObject* target = adTarget.get();
  // Without a template or a target nothing can fly, so the entry is shown directly and the offer
  // is not lost.
  if (!tmpl || !target) return ActiveAd();
  auto& pools = platform::ObjectPools::Current();
  // The factory holds a Ref, not a raw pointer, because the pool may call it after the template
  // has been destroyed; it then returns null.
  pools.CreatePool(kAdFlyerPool, [t = platform::Ref<platform::GameObject>(tmpl)]() -> platform::GameObject* {
    return t ? platform::Instantiate(t.get(), t->parent()) : nullptr;
  });
  // The start stays at the origin without a map. With a map but no camera, the unprojected map
  // position is used.
  platform::Vector3 from{};
  if (const MapManager* map = MapManager::Instance()) {
    const platform::Camera* camera = map->MainCamera.get();
    const platform::Vector3 focus{map->LastMapPosition.x, map->LastMapPosition.y, 0};
    from = camera ? camera->WorldToScreenPoint(focus) : focus;
    from.z = 0;
  }
  platform::GameObject* parent = adsParent.get();
  platform::GameObject* go = pools.Get(kAdFlyerPool, from, parent ? &parent->transform() : nullptr);
  IAdFlyer* flyer = go ? go->GetComponent<IAdFlyer>() : nullptr;
  if (!flyer) {
    // An object without the flyer component goes back to the pool, so it is not left lying in the
    // scene.
    if (go) pools.Return(kAdFlyerPool, go);
    return ActiveAd();
  }
  flyer->SetUpAd(target->transform().localPosition());
}

void HUDAdEntry::ActiveAd() {
  if (!CanShowAdEntry()) return HideAdEntry();
  UIElementHost* host = adUi.get();
  if (!host) return;
  SetActive(TimeText(), true);
  if (platform::Button* button = host->FindButton(UIElementType::Ad)) SetActive(button, true);
  platform::Text* skip = host->FindText(UIElementType::SkipNumber);
  const int32_t tickets = SkipTickets();
  if (tickets >= 1) {
    SetText(skip, std::to_string(tickets));
    SetActive(skip, true);
  } else {
    // Clears the old number as well as hiding it, so a spent ticket count cannot reappear with the
    // text.
    SetText(skip, "");
    SetActive(skip, false);
  }
}

void HUDAdEntry::RefreshAdDisplay() {
  if (!CanShowAdEntry()) return HideAdEntry();
  const IAdManager* ads = Ads();
  int32_t seconds = 0;
  if (ads && ads->HaveAd()) {
    seconds = KDR::Numeric::ToInt32(ads->GetAdTime());
  } else {
    // With no ad at hand the countdown goes on only for a ticket holder and only while time
    // remains; otherwise the entry is hidden. A time of 7 seconds is shown as 00:07.
    if (!ads || !HasSkipAd() || ads->GetAdTime() <= 0) return HideAdEntry();
    seconds = KDR::Numeric::ToInt32(ads->GetAdTime());
  }
  SetText(TimeText(), "00:" + KDR::Numeric::FormatD(seconds, 2));
}

// Looks at the whole hierarchy, so a button that is active itself still counts as hidden under an
// inactive parent.
bool HUDAdEntry::IsActiveAdUi() const {
  UIElementHost* host = adUi.get();
  const platform::Button* button = host ? host->FindButton(UIElementType::Ad) : nullptr;
  return button && button->gameObject().activeInHierarchy();
}

void HUDAdEntry::StartWatch() {
  // The ticket test comes before the request to watch, so the delay to the next offer follows the
  // tickets held at the press.
  if (IAdManager* ads = Ads()) ads->SetAdTime(HasSkipAd() ? kTicketNextOffer : kAdNextOffer);
  SetActive(TimeText(), false);
  if (UIElementHost* host = adUi.get())
    if (platform::Button* button = host->FindButton(UIElementType::Ad)) SetActive(button, false);
  if (ILocalPlayer* player = LocalPlayer()) player->RequestStartWatchAd(ApiToken());
}

void HUDAdEntry::RequestAd() {
  if (UIManager* ui = UIManager::instance()) ui->SetLastTimeClick();
  const ILocalPlayer* player = LocalPlayer();
  if (!player) return;
  // A ticket skips the checks and the confirmation below. Without one the first check that fails
  // ends the request, so the player gets at most one message.
  if (HasSkipAd()) return StartWatch();
  INoticeManager* notices = Notices();
  const ISession* session = Session();
  if (player->IsInAdRestrictedZone()) {
    if (notices) notices->Notify(hudfeature::Dialog(365), nullptr, nullptr);
    return;
  }
  if (player->IsInWatchAdHitCooldown() || (session && session->IsInCombatMode())) {
    if (notices) notices->Notify(hudfeature::Dialog(505), nullptr, nullptr);
    return;
  }
  if (player->characterState() == static_cast<int32_t>(CharacterState::OpenChest)) {
    if (notices) notices->Toast(hudfeature::Dialog(147));
    return;
  }
  // Without a notice manager there is no way to confirm, so no ad is started.
  if (!notices) return;
  notices->Notify(
      hudfeature::Dialog(46),
      [self = platform::Ref<HUDView>(&view_)] {
        // The answer may come after the view is gone, and this entry is part of the view. The Ref
        // is therefore tested first and the entry reached through it; the local player is looked
        // up again for the same reason.
        if (HUDView* view = self.get(); view && LocalPlayer()) view->adEntry.StartWatch();
      },
      nullptr);
}
