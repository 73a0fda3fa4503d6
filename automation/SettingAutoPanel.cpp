/*
 * Connects the widgets of the auto tab with the automation settings behind `source`. Player input
 * enters through the handlers bound in Initialize, passes checks on player, data and VIP bonus,
 * and leaves through SetSetting or SetTargetFarm. Values coming back enter through the Update...
 * methods and LoadSetting, which write widgets without events, so an answer can't trigger another
 * send. Slider moves wait in `pendingRadius_` and `pendingPotion_` until Update or OnClose flushes
 * them, while an auto-farm request locks its toggle until an answer or the timeout. Initialize
 * must run before OnLoadDataUI, because it binds the handlers and keeps the default target icon.
 */
#include "automation/SettingAutoPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "automation/AutomationKinds.h"
#include "core/utils/Numeric.h"
#include "data/records/Card.h"
#include "data/records/DataHubQueries.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/IUIManager.h"
#include "hud/map/MapIngredientPanel.h"
#include "hud/widgets/AssetSprite.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "world/generation/RuntimeLandData.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::AutoType;
using BM::VipBonusType;

namespace {

// The target, no-target and potion ids are fetched as label text through PanelDialog; the others
// in this group are shown as notices.
constexpr int32_t kAutoMoveBonusDialog = 942;
constexpr int32_t kNoTilesDialog = 868;
constexpr int32_t kNotHereDialog = 899;
constexpr int32_t kIngredientMapDialog = 755;
constexpr int32_t kRestartFarmDialog = 925;
constexpr int32_t kNoTicketsDialog = 889;
constexpr int32_t kSkipAdBonusDialog = 911;
constexpr int32_t kTargetDialog = 897;
constexpr int32_t kNoTargetDialog = 898;
constexpr int32_t kPotionDialog = 892;

// Yields empty text without a UI manager, so the labels built on it still show their tile or
// percentage.
std::string PanelDialog(int32_t dialog) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->GetDialog(dialog) : std::string();
}

// Rounds where SetMapBackground truncates: (12.4, 7.6) becomes tile (12, 8). Farm checks, target
// comparison and the label all use this form, so they agree on one tile.
platform::Vector2Int TileOf(platform::Vector2 position) {
  return {KDR::Numeric::RoundToInt(position.x), KDR::Numeric::RoundToInt(position.y)};
}

double RealNow() { return platform::Time::realtimeSinceStartupAsDouble(); }

std::string TileText(platform::Vector2Int tile) {
  std::string text = "(";
  text += std::to_string(tile.x);
  text += ", ";
  text += std::to_string(tile.y);
  text += ")";
  return text;
}

}  // namespace

// Without a client copy the result is 0, which callers then treat like a stored zero:
// OnToggleDistanceFarmChange, for instance, falls back to the default radius.
float SettingAutoPanel::Stored(AutoType autoType) const {
  const ClientAutomationData* data = source->Data();
  return data ? data->GetValue(autoType) : 0;
}

// The confirm callback is looked up when the player confirms, not when the notice is raised, so an
// unset callback simply does nothing. The lambda holds `this`, so the panel has to outlive the
// notice.
void SettingAutoPanel::Notify(int32_t dialog) {
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (!notices) return;
  notices->Notify(dialog, [this] {
    if (OnClickComfirmInBuyNavigation) OnClickComfirmInBuyNavigation();
  });
}

// Every widget is optional: the bind helpers skip a missing one, so a layout may leave some out.
void SettingAutoPanel::Initialize(BaseView* window, std::function<void(int32_t)> onNavigationToShop,
                                  std::function<void()> onClickComfirmInBuyNavigation,
                                  std::function<void()> onClickBuyAutomationTile) {
  parent = window;
  OnNavigationToShop = std::move(onNavigationToShop);
  OnClickComfirmInBuyNavigation = std::move(onClickComfirmInBuyNavigation);
  OnClickBuyAutomationTile = std::move(onClickBuyAutomationTile);
  const auto bindToggle = [](platform::Toggle* toggle, std::function<void(bool)> handler) {
    if (!toggle) return;
    // Clearing first keeps a repeated Initialize from stacking handlers, which would run each
    // change twice. It also drops listeners that other code added at run time, so those must be
    // added afterwards.
    toggle->onValueChanged.RemoveAllListeners();
    toggle->onValueChanged.AddListener(std::move(handler));
  };
  const auto bindSlider = [](platform::Slider* slider, std::function<void(float)> handler) {
    if (!slider) return;
    slider->onValueChanged.RemoveAllListeners();
    slider->onValueChanged.AddListener(std::move(handler));
  };
  const auto bindButton = [](TabButtonUI* button, std::function<void()> handler) {
    if (!button || !button->uiButton) return;
    button->uiButton->onClick.RemoveAllListeners();
    button->uiButton->onClick.AddListener(std::move(handler));
  };
  bindSlider(sliderUiDistanceFarm.get(), [this](float v) { OnToggleDistanceFarmChange(v); });
  bindSlider(sliderUiHp.get(), [this](float v) { OnSliderHpChange(v); });
  bindToggle(toggleUiAttackMob.get(), [this](bool on) { OnToggleAttackMob(on); });
  bindToggle(toggleUiWatchAd.get(), [this](bool on) { OnToggleWatchAd(on); });
  bindToggle(toggleShield.get(), [this](bool on) { OnToggleShield(on); });
  bindToggle(toggleUseHp.get(), [this](bool on) { OnToggleUseHp(on); });
  bindToggle(toggleBackToVillage.get(), [this](bool on) { OnToggleBackToVillage(on); });
  bindToggle(toggleOnOffAuto.get(), [this](bool on) { OnClickAutoFarmButton(on); });
  bindButton(buttonSelectIngredident.get(), [this] { OnClickSelectIngredient(); });
  bindButton(buttonClearSelectIngredident.get(), [this] { OnClickClearSelect(); });
  bindButton(buttonBuyAutomationTile.get(), [this] {
    if (OnClickBuyAutomationTile) OnClickBuyAutomationTile();
  });
  if (activeShield) activeShield->SetActive(false);
  // Shows the same number as DefaultFarmRadius until LoadSetting brings the stored radius.
  if (distanceFarm) distanceFarm->SetText("5");
  // The icon has to be read before ReloadIngredientSelected puts a card's sprite on the same
  // image; it is what the button returns to when the target is cleared.
  if (TabButtonUI* target = buttonSelectIngredident.get(); target && target->uiImage)
    defaultTargetIcon_ = target->uiImage->sprite();
  // The map's parent object stays hidden until OnClickSelectIngredient shows it.
  if (MapIngredientPanel* map = mapIngredientPanel.get()) {
    map->Initialize(MapItem::Ingredient, window);
    if (map->parent) map->parent->SetActive(false);
  }
  gameObject().SetActive(false);
}

// ---- loading

void SettingAutoPanel::OnLoadDataUI() {
  // LoadSetting must precede ReloadIngredientSelected, since it sets the `mainItem` that the
  // target button is drawn from.
  FillIngredientMap();
  LoadSetting();
  ReloadIngredientSelected();
  RefreshPercentText();
  // LoadSetting has just set this toggle from the stored setting; here the running state replaces
  // it, so the tab opens showing whether farming is actually under way.
  SetQuietly(toggleOnOffAuto.get(), source->IsRunningAutoFarm());
  // Bonuses decide whether the sliders can be moved only once the data is initialized; until then
  // they keep their current state.
  if (source->IsDataInitialized()) {
    if (sliderUiDistanceFarm) sliderUiDistanceFarm->SetInteractable(source->HasBonus(VipBonusType::AutoMove));
    if (sliderUiHp) sliderUiHp->SetInteractable(source->HasBonus(VipBonusType::AutoUseHp));
  }
}

void SettingAutoPanel::LoadSetting() {
  // An unsent drag is dropped before the stored values are shown; otherwise its timer would later
  // send a value the slider no longer displays. This happens even when no data is available.
  pendingRadius_.reset();
  pendingPotion_.reset();
  const ClientAutomationData* data = source->DataForLoad("[SettingAutoPanel] LoadSetting");
  if (!data) return;
  SetQuietly(toggleShield.get(), data->IsEnabled(AutoType::AutoShield));
  SetQuietly(toggleUiWatchAd.get(), data->IsEnabled(AutoType::AutoWatchAd));
  SetQuietly(toggleUiAttackMob.get(), data->IsEnabled(AutoType::AutoAttackMonster));
  SetQuietly(toggleUseHp.get(), data->IsEnabled(AutoType::AutoUseHp));
  SetQuietly(toggleBackToVillage.get(), data->IsEnabled(AutoType::BackToMainVillage));
  SetQuietly(toggleOnOffAuto.get(), data->IsEnabled(AutoType::AutoFarm));
  UpdateUsePotionAtHPSlider(data->GetValue(AutoType::UsePotionAtHP));
  // A radius below the minimum counts as unset: 0 or 1.5 shows 5, while 2 is kept.
  const float radius = data->GetValue(AutoType::FarmRadius);
  UpdateFarmRadiusSlider(radius < MinFarmRadius ? DefaultFarmRadius : radius);
  // Opening shows the stored target and sends nothing: only the player's own input moves it.
  const int32_t ingredient = data->GetTargetIngredient();
  if (ingredient > 0)
    mainItem = ObjectSelection{ingredient, data->GetTargetFarm()};
  else
    mainItem.reset();
}

void SettingAutoPanel::FillIngredientMap() {
  MapIngredientPanel* map = mapIngredientPanel.get();
  const RuntimeLandData* land = source->CenterLand();
  if (!map || !land) return;
  // The zone count is the land radius along x divided by the zone size, so a radius of 100 with
  // zones of 20 gives 5. A size of zero or less gives no zones instead of a division by zero.
  const int32_t zoneSize = land->ZoneSize();
  const int32_t zones = zoneSize > 0 ? KDR::Numeric::Div(land->LandRadiusWithoutSea().x, zoneSize) : 0;
  map->SetupIngredientItemMap(*land, zones, [this](::ObjectSelection& marker) {
    OnClickIngredient(ObjectSelection{marker.id, marker.position});
  });
}

void SettingAutoPanel::SetMapBackground(platform::Vector2 position) {
  platform::Image* picture = map.get();
  if (!picture) return;
  const platform::Vector2Int tile{static_cast<int32_t>(position.x), static_cast<int32_t>(position.y)};
  const std::optional<BM::RuntimeZoneType> zone = source->ZoneTypeAt(tile);
  // An empty `zone` matches none of the comparisons, so an unknown place leaves the index at -1
  // and the current picture in place. The same holds when `mapTypes` has no entry for the index.
  int index = -1;
  if (zone == BM::RuntimeZoneType::Grass || zone == BM::RuntimeZoneType::Village) index = 0;
  if (zone == BM::RuntimeZoneType::Undead) index = 1;
  if (zone == BM::RuntimeZoneType::White) index = 2;
  if (index < 0) {
    platform::Debug::Log("Arena Type is unknown!");
    return;
  }
  if (static_cast<std::size_t>(index) < mapTypes.size()) picture->SetSprite(mapTypes[static_cast<std::size_t>(index)]);
}

void SettingAutoPanel::ReloadIngredientSelected() {
  TabButtonUI* button = buttonSelectIngredident.get();
  if (!button) return;
  if (platform::Image* icon = button->uiImage.get()) {
    // Starts from the default icon and replaces it only if the target's card is found and has a
    // sprite of its own, so the button never keeps the icon of an earlier target.
    platform::SpriteRef sprite = defaultTargetIcon_;
    if (mainItem)
      if (const auto card = BM::FindCard(mainItem->itemId))
        if (platform::SpriteRef own = hudfeature::AssetSprite(card->GetName(0).str())) sprite = own;
    icon->SetSprite(sprite);
  }
  // With no target chosen, farming would start where the player stands, so both picture and label
  // describe the player's position instead.
  SetMapBackground(mainItem ? mainItem->position : source->PlayerPosition());
  if (!button->text) return;
  std::string text;
  if (mainItem) {
    text = PanelDialog(kTargetDialog);
    text += TileText(TileOf(mainItem->position));
  } else {
    text = PanelDialog(kNoTargetDialog);
    text += TileText(TileOf(source->PlayerPosition()));
  }
  button->text->SetText(text);
}

// The potion threshold is stored as a fraction and shown as a whole percentage: 0.35 gives "35%"
// after the dialog text. The figure comes from the client copy, not from the slider.
void SettingAutoPanel::RefreshPercentText() {
  if (!usePoitionAtHpPercent) return;
  std::string text = PanelDialog(kPotionDialog);
  text += std::to_string(KDR::Numeric::RoundToInt(Stored(AutoType::UsePotionAtHP) * 100));
  text += "%";
  usePoitionAtHpPercent->SetText(text);
}

void SettingAutoPanel::ShowRadius(float value) {
  if (distanceFarm) distanceFarm->SetText(std::to_string(KDR::Numeric::RoundToInt(value)));
}

// ---- the server's updates

void SettingAutoPanel::UpdateAutoFarmToggle(bool enabled) {
  SetQuietly(toggleOnOffAuto.get(), enabled);
  FinishAutoFarmRequest();
}

// NaN and infinity are ignored because they could be neither placed on the slider nor rounded for
// the label.
void SettingAutoPanel::UpdateFarmRadiusSlider(float value) {
  if (!std::isfinite(value)) return;
  if (sliderUiDistanceFarm) sliderUiDistanceFarm->SetValueWithoutNotify(value);
  ShowRadius(value);
}

// Takes the stored fraction and scales it to the slider's percent range: 0.35 moves it to 35.
// Clamping to the slider's own limits keeps the handle within its track.
void SettingAutoPanel::UpdateUsePotionAtHPSlider(float value) {
  if (!std::isfinite(value)) return;
  if (platform::Slider* slider = sliderUiHp.get())
    slider->SetValueWithoutNotify(std::clamp(value * 100, slider->minValue(), slider->maxValue()));
  RefreshPercentText();
}

// The update carries only the card id, so the position comes from the client copy, or is a default
// position without one. An id of -1 means no target, the same value ClearIngredientSelect sends.
void SettingAutoPanel::UpdateTargetIngredient(int32_t cardId) {
  if (cardId == -1) {
    mainItem.reset();
  } else {
    const ClientAutomationData* data = source->Data();
    mainItem = ObjectSelection{cardId, data ? data->GetTargetFarm() : platform::Vector2{}};
  }
  ReloadIngredientSelected();
}

// ---- auto-farm

void SettingAutoPanel::BeginAutoFarmRequest() {
  if (toggleOnOffAuto) toggleOnOffAuto->SetInteractable(false);
  autoFarmDeadline_ = RealNow() + AutoFarmRequestTimeoutSeconds;
}

void SettingAutoPanel::FinishAutoFarmRequest() {
  autoFarmDeadline_.reset();
  if (toggleOnOffAuto) toggleOnOffAuto->SetInteractable(true);
}

// The widget has already moved when this runs, so each refusal puts it back through ForceTurnOff,
// which raises no event and can't re-enter the handler. Switching on needs, in this order, the
// bonus, at least one automation tile and a farmable cell; switching off needs only a player.
void SettingAutoPanel::OnClickAutoFarmButton(bool isOn) {
  if (!source->HasPlayer()) return ForceTurnOff();
  const bool stored = AutomationKinds::IsSettingOn(Stored(AutoType::AutoFarm));
  // A state that is already stored isn't sent again, with one exception: switching on without a
  // chosen target goes ahead even if the setting is on, so that farming can be moved to the
  // player's current position.
  if (stored == isOn && !(isOn && !mainItem)) return;
  if (!isOn) {
    // The lock comes before the sends: should an answer arrive during the call,
    // FinishAutoFarmRequest can still clear it, whereas locking afterwards would hold the toggle
    // until the timeout.
    BeginAutoFarmRequest();
    source->SetSetting(AutoType::AutoFarm, 0);
    source->SetTargetMove({});
    return;
  }
  if (!source->HasBonus(VipBonusType::AutoMove)) {
    Notify(kAutoMoveBonusDialog);
    ForceTurnOff();
    return NavigateToShop(VipBonusType::AutoMove);
  }
  // A missing tile count is treated like zero. Confirming this notice leads to buying tiles, so it
  // uses its own callback instead of the one in Notify.
  const std::optional<int32_t> tiles = source->AutomationTiles();
  if (!tiles || *tiles < 1) {
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance())
      notices->Notify(kNoTilesDialog, [this] {
        if (OnClickBuyAutomationTile) OnClickBuyAutomationTile();
      });
    return ForceTurnOff();
  }
  const platform::Vector2 position = mainItem ? mainItem->position : source->PlayerPosition();
  const platform::Vector2Int tile = TileOf(position);
  if (source->IsIgnoredCell(tile) || !source->IsFarmableCell(tile)) {
    Notify(kNotHereDialog);
    return ForceTurnOff();
  }
  BeginAutoFarmRequest();
  // The position goes out before the switch, so that farming isn't started with the previous
  // location.
  source->SetTargetFarm(position);
  source->SetSetting(AutoType::AutoFarm, 1);
}

// ---- sliders

void SettingAutoPanel::OnToggleDistanceFarmChange(float value) {
  if (!Ready() || !std::isfinite(value)) return;
  // The bonus is tested only after initialization, because before that its absence proves nothing.
  // A refused move returns the slider to the stored radius, or to 5 when none is stored.
  if (source->IsDataInitialized() && !source->HasBonus(VipBonusType::AutoMove)) {
    const float stored = Stored(AutoType::FarmRadius);
    if (sliderUiDistanceFarm) sliderUiDistanceFarm->SetValueWithoutNotify(stored > 0 ? stored : DefaultFarmRadius);
    Notify(kAutoMoveBonusDialog);
    return NavigateToShop(VipBonusType::AutoMove);
  }
  // The clamped value is used for slider, label and send alike: a move to 12.5 shows and queues
  // 10.
  const float clamped = std::clamp(value, MinFarmRadius, MaxFarmRadius);
  if (clamped != value && sliderUiDistanceFarm) sliderUiDistanceFarm->SetValueWithoutNotify(clamped);
  ShowRadius(clamped);
  // Each move replaces the waiting send and restarts its delay. Moves at 1.0 s and 1.3 s leave a
  // single send due at 1.8 s, carrying the second value.
  pendingRadius_ = PendingSend{AutoType::FarmRadius, clamped, platform::Time::time() + SliderSendDelaySeconds};
}

void SettingAutoPanel::OnSliderHpChange(float value) {
  if (!Ready() || !std::isfinite(value)) return;
  if (source->IsDataInitialized() && !source->HasBonus(VipBonusType::AutoUseHp)) {
    UpdateUsePotionAtHPSlider(Stored(AutoType::UsePotionAtHP));
    Notify(888);
    return NavigateToShop(VipBonusType::AutoUseHp);
  }
  // The slider counts in percent but the setting is a fraction, so 35 is queued as 0.35.
  const float fraction = std::clamp(value / 100, 0.0f, 1.0f);
  RefreshPercentText();
  pendingPotion_ = PendingSend{AutoType::UsePotionAtHP, fraction, platform::Time::time() + SliderSendDelaySeconds};
}

// Compares with the value stored at sending time, so dragging from 5 to 8 and back to 5 within the
// delay sends nothing.
void SettingAutoPanel::SendIfChanged(AutoType autoType, float value) {
  if (!Ready()) return;
  if (!AutomationKinds::ApproximatelyEqual(value, Stored(autoType))) source->SetSetting(autoType, value);
}

// `value` is a copy on purpose: Update passes the pending entry's own value, which would be gone
// after the reset. The type is copied out for the same reason.
void SettingAutoPanel::FlushPending(std::optional<PendingSend>& pending, float value) {
  if (!pending) return;
  const AutoType autoType = pending->autoType;
  pending.reset();
  SendIfChanged(autoType, value);
}

void SettingAutoPanel::Update() {
  const float now = platform::Time::time();
  if (pendingRadius_ && now >= pendingRadius_->due) FlushPending(pendingRadius_, pendingRadius_->value);
  if (pendingPotion_ && now >= pendingPotion_->due) FlushPending(pendingPotion_, pendingPotion_->value);
  // Without an answer in time the outcome is unknown, so the toggle is unlocked and the settings
  // are requested again rather than assuming success or failure.
  if (autoFarmDeadline_ && RealNow() >= *autoFarmDeadline_) {
    FinishAutoFarmRequest();
    if (source->HasPlayer()) source->GetSettings();
    platform::Debug::LogWarning(KDR::Numeric::FormatText("[SettingAutoPanel] AutoFarm request timed out after {0}s",
                                                         static_cast<int32_t>(AutoFarmRequestTimeoutSeconds)));
  }
}

// ---- toggles

void SettingAutoPanel::OnBonusToggle(platform::Toggle* toggle, AutoType autoType, bool isOn, VipBonusType bonus,
                                     int32_t dialog, bool needsInitialized, bool bonusOnlyWhenInitialized) {
  if (!Ready()) return;
  if (needsInitialized && !source->IsDataInitialized()) return;
  // Input that matches the stored state ends here, before any bonus notice or send.
  if (AutomationKinds::IsSettingOn(Stored(autoType)) == isOn) return;
  const bool testBonus = !bonusOnlyWhenInitialized || source->IsDataInitialized();
  if (isOn && testBonus && !source->HasBonus(bonus)) {
    SetQuietly(toggle, false);
    Notify(dialog);
    return NavigateToShop(bonus);
  }
  source->SetSetting(autoType, isOn ? 1.0f : 0.0f);
}

void SettingAutoPanel::OnToggleAttackMob(bool isOn) {
  OnBonusToggle(toggleUiAttackMob.get(), AutoType::AutoAttackMonster, isOn, VipBonusType::AutoAttackMob, 886, true,
                false);
}

void SettingAutoPanel::OnToggleUseHp(bool isOn) {
  OnBonusToggle(toggleUseHp.get(), AutoType::AutoUseHp, isOn, VipBonusType::AutoUseHp, 888, false, true);
}

void SettingAutoPanel::OnToggleShield(bool isOn) {
  OnBonusToggle(toggleShield.get(), AutoType::AutoShield, isOn, VipBonusType::ShieldAuto, 887, true, false);
}

void SettingAutoPanel::OnToggleBackToVillage(bool isOn) {
  OnBonusToggle(toggleBackToVillage.get(), AutoType::BackToMainVillage, isOn, VipBonusType::AutoReturnToSafeZone, 996,
                true, false);
}

void SettingAutoPanel::OnToggleWatchAd(bool isOn) {
  if (!Ready()) return;
  if (AutomationKinds::IsSettingOn(Stored(AutoType::AutoWatchAd)) == isOn) return;
  // Tickets are checked before the bonus, so a player lacking both gets the ticket notice.
  // Switching off, or switching on before initialization, skips both checks.
  if (isOn && source->IsDataInitialized()) {
    if (source->SkipAdTickets() < 1) {
      SetQuietly(toggleUiWatchAd.get(), false);
      if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(kNoTicketsDialog);
      // In the beginner land the player gets only the notice. Elsewhere, holding at least one
      // QMCoin opens the shop for skip-ad tickets, and this window closes after the shop has been
      // given it as parent.
      if (source->IsInBeginnerLand()) return;
      if (source->Currency(BM::CurrencyID::QMCoin) >= 1)
        if (UIManager* ui = UIManager::instance()) {
          ui->NavigationToShopQMSkipAd(parent);
          if (parent) parent->Close();
        }
      return;
    }
    if (!source->HasBonus(VipBonusType::AutoUseSkipAd)) {
      SetQuietly(toggleUiWatchAd.get(), false);
      Notify(kSkipAdBonusDialog);
      return NavigateToShop(VipBonusType::AutoUseSkipAd);
    }
  }
  source->SetSetting(AutoType::AutoWatchAd, isOn ? 1.0f : 0.0f);
}

// ---- the farm target

void SettingAutoPanel::OnClickSelectIngredient() {
  if (!source->HasBonus(VipBonusType::IngredientMap)) {
    Notify(kIngredientMapDialog);
    return NavigateToShop(VipBonusType::IngredientMap);
  }
  MapIngredientPanel* map = mapIngredientPanel.get();
  const RuntimeLandData* land = source->CenterLand();
  if (!map || !land) {
    platform::Debug::Log("[SettingAutoPanel] no ingredient map panel to show the zone map of CenterLand");
    return;
  }
  if (map->parent) map->parent->SetActive(true);
  map->EnableZoneMapBackground(*land);
}

// While farming runs, a new target means a restart, so the player has to confirm it first. The
// lambda copies `item` because the reference may point to a temporary, as the one passed from
// FillIngredientMap does.
void SettingAutoPanel::OnClickIngredient(const ObjectSelection& item) {
  if (!source->IsRunningAutoFarm()) return SetIngredientSelect(item);
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (!notices) return;
  notices->Notify(
      kRestartFarmDialog, [this, item] { ForceSetIngredientSelect(item); }, [] {});
}

// The exact marker position is kept for display, but whole tiles are compared and sent. A marker
// at (12.4, 7.6) is sent as (12, 8), and picking it again finds the same tile and card and sends
// nothing.
void SettingAutoPanel::SetIngredientSelect(const ObjectSelection& item) {
  if (!Ready()) return;
  mainItem = item;
  ReloadIngredientSelected();
  const ClientAutomationData* data = source->Data();
  const platform::Vector2Int tile = TileOf(item.position);
  const bool same = data->GetTargetIngredient() == item.itemId && TileOf(data->GetTargetFarm()) == tile;
  if (same) return;
  // Position first, then card: UpdateTargetIngredient pairs an incoming id with the position in
  // the client copy, which should already be the new one.
  source->SetTargetFarm({static_cast<float>(tile.x), static_cast<float>(tile.y)});
  source->SetSetting(AutoType::TargetIngredient, static_cast<float>(item.itemId));
}

// The restart comes last so that farming resumes with the new target rather than the old one.
void SettingAutoPanel::ForceSetIngredientSelect(const ObjectSelection& item) {
  SetIngredientSelect(item);
  source->RestartFarmLocation();
}

void SettingAutoPanel::OnClickClearSelect() {
  if (!source->IsRunningAutoFarm()) return ClearIngredientSelect();
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (!notices) return;
  notices->Notify(
      kRestartFarmDialog, [this] { ClearIngredientSelectWithFarmReset(); }, [] {});
}

void SettingAutoPanel::ClearIngredientSelect() {
  if (!Ready()) return;
  mainItem.reset();
  ReloadIngredientSelected();
  // Data() can be dereferenced here because Ready has checked it; nothing is sent when no target
  // was stored.
  if (source->Data()->GetTargetIngredient() != -1) source->SetSetting(AutoType::TargetIngredient, -1);
}

// With the target gone, the farm moves to where the player stands, and that position has to be set
// before the restart reads it.
void SettingAutoPanel::ClearIngredientSelectWithFarmReset() {
  if (!source->HasPlayer()) return;
  ClearIngredientSelect();
  source->SetTargetFarm(source->PlayerPosition());
  source->RestartFarmLocation();
}

// ---- the shield badge, closing and reloading

void SettingAutoPanel::OnUpdate() {
  if (MapIngredientPanel* map = mapIngredientPanel.get()) map->OnUpdate();
  if (!activeShield) return;
  bool show = false;
  int32_t seconds = 0;
  if (source->IsRunningAutoFarm()) {
    const ClientAutomationData* data = source->Data();
    const int32_t cooldown = source->ShieldCooldownSeconds();
    const auto zone = source->ZoneType();
    // All conditions must hold for the badge to show. `data` is tested before its use in the same
    // chain, and an unknown zone doesn't hide the badge; only a known white zone does. A cooldown
    // of 12 reads "12s".
    show = source->HasBonus(VipBonusType::ShieldAuto) && source->HasAutoPlay() && data &&
           data->IsEnabled(AutoType::AutoShield) && !data->IsEnabled(AutoType::AutoShieldActivated) && cooldown > 0 &&
           !(zone && *zone == BM::RuntimeZoneType::White);
    seconds = std::max(0, cooldown);
  }
  activeShield->SetActive(show);
  if (show && textTimeActiveShield) textTimeActiveShield->SetText(std::to_string(seconds) + "s");
}

// Pending moves don't wait for their delay here. The value is read from the slider itself, with
// the potion percentage turned back into a fraction; if the slider is missing, the pending entry
// is dropped unsent.
void SettingAutoPanel::OnClose() {
  FinishAutoFarmRequest();
  if (pendingRadius_) {
    const float value = sliderUiDistanceFarm ? sliderUiDistanceFarm->value() : pendingRadius_->value;
    if (sliderUiDistanceFarm)
      FlushPending(pendingRadius_, value);
    else
      pendingRadius_.reset();
  }
  if (pendingPotion_) {
    if (sliderUiHp)
      FlushPending(pendingPotion_, std::clamp(sliderUiHp->value() / 100, 0.0f, 1.0f));
    else
      pendingPotion_.reset();
  }
}

void SettingAutoPanel::OnManagerReload() {
  FinishAutoFarmRequest();
  if (textTimeActiveShield) textTimeActiveShield->SetText("");
  if (activeShield) activeShield->SetActive(false);
  mainItem.reset();
  // Cleared without notification, because change events would reach the handlers and could send
  // "off" for settings that are still on.
  for (platform::Toggle* toggle : {toggleUiAttackMob.get(), toggleUiWatchAd.get(), toggleShield.get(),
                                   toggleUseHp.get(), toggleBackToVillage.get(), toggleOnOffAuto.get()})
    SetQuietly(toggle, false);
}
