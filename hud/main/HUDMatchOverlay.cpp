/*
 * Runs the arena countdowns, progress bar and result banners as routines on the view, and
 * refreshes the key, chest and merchandise widgets from the world's present state. Each countdown
 * keeps a handle, and a new one stops its predecessor first, because several of them write to the
 * same text or bar. The chest methods work in pairs: DisplayChest and DisplayUndeadChest show the
 * widget and the bar for an opening by someone else, while the two opening methods show the local
 * player's own bar. The view's isInMatch flag, set here, hides the centre land's key and chest
 * during a match.
 */
#include "hud/main/HUDMatchOverlay.h"

#include <algorithm>
#include <limits>

#include "core/ports/ISoundManager.h"
#include "data/records/GameDataConfig.h"
#include "hud/main/HUDView.h"
#include "hud/widgets/HUDFeatureSupport.h"
#include "hud/widgets/UiTimeHelper.h"
#include "platform/engine/Time.h"
#include "ui/AnimationHelper.h"
#include "world/manager/ChestKeyManager.h"
#include "world/manager/WorldManager.h"
#include "world/view/MapItemBehavior.h"

using namespace hudfeature;
namespace BM = KDR::DataModels::BaseModels;
using Id = HUDElementId;
using BM::MapItemState;

namespace {

constexpr const char* kCenterLand = "CenterLand";
constexpr const char* kUndeadLand = "UndeadLand";

// Gives 0 without a hub or configuration. Callers treat 0 as "no bar" and must test it before they
// divide by it.
float MaxOpenChestTime() {
  const BM::IDataHub* hub = Hub();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  return config ? config->maxOpenChestTime : 0;
}

bool StandsIn(LandKind land) {
  const ILocalPlayer* player = LocalPlayer();
  return player && player->land() == land;
}

bool IsOpeningChest() {
  const ILocalPlayer* player = LocalPlayer();
  return player && player->characterState() == static_cast<int32_t>(CharacterState::OpenChest);
}

// A host without a Parent element is switched as a whole through its own object, so the result is
// null only for a null host.
platform::GameObject* ParentOf(UIElementHost* host) {
  if (!host) return nullptr;
  platform::GameObject* parent = host->FindSceneObject(UIElementType::Parent);
  return parent ? parent : &host->gameObject();
}

platform::Image* ProgressOf(UIElementHost* host) { return host ? host->FindImage(UIElementType::Progress) : nullptr; }

// Without land data this gives (0, 0), and positions measured from it are then plain world
// coordinates.
platform::Vector2 UndeadLandCenter() {
  const WorldManager* world = WorldManager::Existing();
  const RuntimeLandData* land = world ? world->GetLandData(kUndeadLand) : nullptr;
  if (!land) return {};
  const platform::Vector2Int center = land->LandCenter();
  return {static_cast<float>(center.x), static_cast<float>(center.y)};
}

platform::Vector2 PositionOf(const platform::Component& item) {
  const platform::Vector3 at = item.gameObject().transform().position();
  return {at.x, at.y};
}

// The handle is cleared even if its routine had already ended, so repeated calls do no harm and
// IsRunning answers false afterwards.
void StopRoutine(HUDView& view, platform::RoutineHandle& handle) {
  if (handle.IsRunning()) view.StopCoroutine(handle);
  handle = {};
}

}  // namespace

// ---- match overlay

void HUDMatchOverlay::SetIsInMatch(bool value) {
  // The flag lives in the view because others read it too: the colosseum widgets are hidden by it,
  // as are the golden key and chest.
  view_.isInMatch = value;
  view_.SetHUDTabButtonActive(Id::FocusArena, view_.cameraZoomArenaButtonUI.get(), value);
}

void HUDMatchOverlay::CountdownStartMatch(int seconds) {
  StopRoutine(view_, countdownPreparation_);
  countdownPreparation_ = view_.StartCoroutine(UiTimeHelper::CountDown(countdownMiddleText, seconds, 0));
}

void HUDMatchOverlay::CountdownWithProgress(int seconds) {
  // Text and bar are separate routines over the same number of seconds, so both old ones must go
  // before either starts again; otherwise two routines would write to one widget.
  StopRoutine(view_, countdownMatch_);
  StopRoutine(view_, progress_);
  countdownMatch_ = view_.StartCoroutine(UiTimeHelper::CountDown(countdownTopText, seconds, kMatchCountdownDelay));
  progress_ = view_.StartCoroutine(UiTimeHelper::Progress(matchDurationProgress, static_cast<float>(seconds),
                                                          matchDurationProgressParent, UiTimeHelper::kNoMaximum));
}

// The match countdown and the end countdown share the top text, so the first is stopped and its
// text hidden before the second starts. The bar does not vanish: if it was running, FastForward
// empties it from where it stood.
void HUDMatchOverlay::CountdownEndMatch(int seconds) {
  if (countdownMatch_.IsRunning()) {
    StopRoutine(view_, countdownMatch_);
    SetActive(countdownTopText.get(), false);
  }
  if (progress_.IsRunning()) {
    StopRoutine(view_, progress_);
    progress_ = view_.StartCoroutine(FastForward());
  }
  StopRoutine(view_, countdownEnd_);
  countdownEnd_ = view_.StartCoroutine(UiTimeHelper::CountDown(countdownTopText, seconds, kEndSeconds));
}

platform::Routine HUDMatchOverlay::FastForward() {
  platform::Image* bar = matchDurationProgress.get();
  const float start = bar ? bar->fillAmount() : 0;
  float elapsed = 0;
  while (elapsed < kEndSeconds) {
    elapsed += platform::Time::deltaTime();
    if (platform::Image* b = matchDurationProgress.get())
      b->SetFillAmount(start * (1 - std::clamp(elapsed / kEndSeconds, 0.0f, 1.0f)));
    co_yield platform::NextFrame{};
  }
  if (platform::Image* b = matchDurationProgress.get()) b->SetFillAmount(0);
  SetActive(matchDurationProgressParent.get(), false);
}

void HUDMatchOverlay::DisableArenaUI() {
  // The routines are stopped before the widgets are hidden, so none of them can write to a widget
  // or switch it on afterwards. Banners have no handle here and end by themselves.
  for (auto* handle : {&countdownMatch_, &progress_, &countdownPreparation_, &countdownEnd_})
    StopRoutine(view_, *handle);
  SetActive(matchDurationProgressParent.get(), false);
  SetActive(countdownTopText.get(), false);
  SetActive(countdownMiddleText.get(), false);
}

// The reference is taken by value because the routine outlives the call that started it; a
// reference parameter could dangle after the wait.
platform::Routine HUDMatchOverlay::Banner(platform::Ref<platform::GameObject> banner) {
  SetActive(banner.get(), true);
  co_yield platform::WaitForSeconds{kBannerSeconds};
  SetActive(banner.get(), false);
}

void HUDMatchOverlay::EnableArenaWin() {
  if (ISoundManager* sound = platform::Service<ISoundManager>::Get()) sound->PlayUISound("OpenChest", 0);
  view_.StartCoroutine(Banner(arenaWin));
}

void HUDMatchOverlay::EnableArenaLose() {
  view_.StartCoroutine(Banner(arenaLose));
  if (ISoundManager* sound = platform::Service<ISoundManager>::Get()) sound->PlayUISound("Lose", 0);
}

void HUDMatchOverlay::EnableArenaDraw() { view_.StartCoroutine(Banner(arenaDraw)); }

void HUDMatchOverlay::Reload() {
  SetActive(arenaWin.get(), false);
  SetActive(arenaLose.get(), false);
  SetActive(countdownTopText.get(), false);
  SetActive(countdownMiddleText.get(), false);
  SetActive(matchDurationProgressParent.get(), false);
  SetActive(ParentOf(myOpenUndeadChestParent.get()), false);
}

// ---- keys and chests

void HUDMatchOverlay::DisplayKey() {
  const KeyBehavior* key = ChestKeyManager::Instance().GetKey(kCenterLand);
  const BM::IDataHub* hub = Hub();
  // The result is passed on even when false, so the widget goes off once the key is gone, a match
  // begins or the player leaves the centre land. The texts are filled only when it will show.
  const bool shown = hub && hub->HasGameLogic() && key && !view_.isInMatch && StandsIn(LandKind::Center);
  UIElementHost* host = view_.keyUi.get();
  if (shown && host) {
    const platform::Vector2 at = PositionOf(*key);
    view_.readouts.UpdatePositionText(at.x, at.y, host->FindText(UIElementType::Position));
    UiTimeHelper::UpdateTimeText(static_cast<float>(key->RemainingDuration()),
                                 platform::Ref<platform::Text>(host->FindText(UIElementType::Time)));
  }
  view_.SetHUDElementActive(Id::Key_Golden, host ? host->FindSceneObject(UIElementType::Parent) : nullptr, shown);
}

void HUDMatchOverlay::DisplayUnDeadKey() {
  const KeyBehavior* key = ChestKeyManager::Instance().GetKey(kUndeadLand);
  // Only the first host is ever filled, but all of them are switched off, so none stays on when
  // the key is gone or the player is elsewhere.
  if (!key || !StandsIn(LandKind::Undead) || undeadKeyUis.empty() || !undeadKeyUis.front()) {
    for (const auto& host : undeadKeyUis) SetActive(ParentOf(host.get()), false);
    return;
  }
  UIElementHost* host = undeadKeyUis.front().get();
  const platform::Vector2 at = PositionOf(*key), center = UndeadLandCenter();
  // Undead-land positions are measured from the centre of that land: a key at (105, 98) with the
  // centre at (100, 100) reads (5, -2).
  view_.readouts.UpdatePositionText(at.x - center.x, at.y - center.y, host->FindText(UIElementType::Position));
  UiTimeHelper::UpdateTimeText(static_cast<float>(key->RemainingDuration()),
                               platform::Ref<platform::Text>(host->FindText(UIElementType::Time)));
  SetActive(ParentOf(host), true);
}

void HUDMatchOverlay::ShowChestProgress(UIElementHost* host, const ChestBehavior& chest) {
  platform::Image* progress = ProgressOf(host);
  // The small bar is for a chest that someone else is opening. When the local player opens it, the
  // large opening bar takes over, so the two do not show together.
  if (chest.GetMapItemState() != MapItemState::Opening || IsOpeningChest()) {
    SetActive(progress, false);
    return;
  }
  const float max = MaxOpenChestTime();
  // The fill is the synchronised open time as a share of the maximum: 2 s of 8 s give 0.25.
  if (max > 0 && progress) progress->SetFillAmount(chest.SyncedOpenTime() / max);
  SetActive(progress, max > 0);
}

void HUDMatchOverlay::DisplayChest() {
  const ChestBehavior* chest = ChestKeyManager::Instance().GetChest(kCenterLand);
  UIElementHost* host = view_.chestUi.get();
  platform::GameObject* parent = host ? host->FindSceneObject(UIElementType::Parent) : nullptr;
  if (!chest || view_.isInMatch || !StandsIn(LandKind::Center)) {
    SetActive(ProgressOf(host), false);
    // DisplayChestOpening returns at once when there is no chest, so the player's own opening bar
    // has to be switched off here.
    SetActive(openChestParent.get(), false);
    view_.SetHUDElementActive(Id::Chest_Golden, parent, false);
    return;
  }
  if (host) {
    const platform::Vector2 at = PositionOf(*chest);
    view_.readouts.UpdatePositionText(at.x, at.y, host->FindText(UIElementType::Position));
    UiTimeHelper::UpdateTimeText(static_cast<float>(chest->RemainingDuration()),
                                 platform::Ref<platform::Text>(host->FindText(UIElementType::Time)));
  }
  view_.SetHUDElementActive(Id::Chest_Golden, parent, true);
  ShowChestProgress(host, *chest);
}

void HUDMatchOverlay::DisplayUndeadChest() {
  const ChestBehavior* chest = ChestKeyManager::Instance().GetChest(kUndeadLand);
  if (!chest || !StandsIn(LandKind::Undead) || undeadChestUi.empty() || !undeadChestUi.front()) {
    for (const auto& host : undeadChestUi) {
      SetActive(ParentOf(host.get()), false);
      SetActive(ProgressOf(host.get()), false);
    }
    return;
  }
  UIElementHost* host = undeadChestUi.front().get();
  const platform::Vector2 at = PositionOf(*chest), center = UndeadLandCenter();
  view_.readouts.UpdatePositionText(at.x - center.x, at.y - center.y, host->FindText(UIElementType::Position));
  UiTimeHelper::UpdateTimeText(static_cast<float>(chest->RemainingDuration()),
                               platform::Ref<platform::Text>(host->FindText(UIElementType::Time)));
  SetActive(ParentOf(host), true);
  ShowChestProgress(host, *chest);
}

void HUDMatchOverlay::DisplayChestOpening() {
  const ChestBehavior* chest = ChestKeyManager::Instance().GetChest(kCenterLand);
  if (!chest) return;
  // The chest being opened is not enough; the local player must be the one in the opening state,
  // standing in the centre land.
  if (chest->GetMapItemState() != MapItemState::Opening || !StandsIn(LandKind::Center) || !IsOpeningChest()) {
    SetActive(openChestParent.get(), false);
    return;
  }
  const float max = MaxOpenChestTime();
  if (max <= 0) {
    SetActive(openChestParent.get(), false);
    return;
  }
  SetActive(openChestParent.get(), true);
  if (platform::Image* bar = openChestProgress.get()) bar->SetFillAmount(chest->SyncedOpenTime() / max);
}

void HUDMatchOverlay::DisplayUndeadChestOpening() {
  const ChestBehavior* chest = ChestKeyManager::Instance().GetChest(kUndeadLand);
  if (!chest) return;
  UIElementHost* host = myOpenUndeadChestParent.get();
  platform::GameObject* parent = ParentOf(host);
  platform::Image* bar = ProgressOf(host);
  // Besides hiding the bar this empties it, so the next opening does not appear with the old fill.
  auto hide = [&] {
    SetActive(parent, false);
    if (bar) bar->SetFillAmount(0);
  };
  if (chest->GetMapItemState() != MapItemState::Opening || !StandsIn(LandKind::Undead) || !IsOpeningChest())
    return hide();
  // A new base is taken only when the synchronised value changes. Restarting the local time on
  // each call would hold the bar at the last synchronised value.
  if (chest->SyncedOpenTime() != valueSyncLast) {
    valueSyncLast = chest->SyncedOpenTime();
    timeSyncLast = platform::Time::time();
  }
  const float max = MaxOpenChestTime();
  if (max <= 0) return hide();
  // Local time since the last change is added to the synchronised value: 2 s received at time 10,
  // seen at 10.5 with a maximum of 5, gives 2.5 / 5 = 0.5. The clamp keeps the bar at full when
  // the next value is late.
  fillAmount = std::clamp((valueSyncLast + (platform::Time::time() - timeSyncLast)) / max, 0.0f, 1.0f);
  if (bar) bar->SetFillAmount(fillAmount);
  SetActive(parent, true);
}

void HUDMatchOverlay::DisplayMerchandise(platform::Vector2 position) {
  const ILocalPlayer* player = LocalPlayer();
  // The beginner land and the war land take no new position. Without a local player the widget is
  // still updated, and switching it off is left to DisableMerchandise.
  if (player && (player->IsInBeginnerLand() || player->land() == LandKind::War)) return;
  UIElementHost* host = view_.merchandiseUi.get();
  if (!host) return;
  view_.readouts.UpdatePositionText(position.x, position.y, host->FindText(UIElementType::Position));
  view_.SetHUDElementActive(Id::Merchandise, host->FindSceneObject(UIElementType::Parent), true);
}

void HUDMatchOverlay::DisableMerchandise() {
  UIElementHost* host = view_.merchandiseUi.get();
  view_.SetHUDElementActive(Id::Merchandise, host ? host->FindSceneObject(UIElementType::Parent) : nullptr, false);
}
