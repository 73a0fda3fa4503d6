#pragma once
// The auto tab of the automation window: auto-farm, its radius and target, attacking, potions,
// the shield, skipping ads and going back to the village. Each change is sent at once as one
// setting (the two sliders half a second of game time after the last move, or at once when the
// window closes); widgets follow the client copy without raising change events, so only the
// player's own input sends. Opening the tab sends nothing.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "automation/AutomationPanelSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Sprite.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "ui/TabButtonUI.h"

class BaseView;
class MapIngredientPanel;

class SettingAutoPanel : public platform::Component {
 public:
  using AutoType = KDR::DataModels::BaseModels::AutoType;
  using VipBonusType = KDR::DataModels::BaseModels::VipBonusType;

  static constexpr float AutoFarmRequestTimeoutSeconds = 10.0f;
  static constexpr float SliderSendDelaySeconds = 0.5f;
  static constexpr float MinFarmRadius = 2, MaxFarmRadius = 10, DefaultFarmRadius = 5;

  // A farm target picked on the ingredient map: the card and where its marker stands.
  struct ObjectSelection {
    int32_t itemId = -1;
    platform::Vector2 position;
  };

  platform::Ref<platform::Slider> sliderUiDistanceFarm;
  platform::Ref<platform::Toggle> toggleUiAttackMob, toggleUiWatchAd, toggleShield, toggleUseHp, toggleBackToVillage;
  platform::Ref<platform::Slider> sliderUiHp;
  platform::Ref<platform::Toggle> toggleOnOffAuto;
  std::optional<ObjectSelection> mainItem;
  BaseView* parent = nullptr;
  platform::Ref<TabButtonUI> buttonSelectIngredident, buttonClearSelectIngredident, buttonBuyAutomationTile;
  platform::Ref<platform::Text> usePoitionAtHpPercent;
  platform::Ref<platform::GameObject> activeShield;
  platform::Ref<platform::Text> textTimeActiveShield;
  platform::Ref<platform::Text> distanceFarm;
  // The centre land's ingredient map the farm target is picked on; filled as the tab opens.
  platform::Ref<MapIngredientPanel> mapIngredientPanel;
  // The target button's map picture by zone: 0 grass or village, 1 undead, 2 white.
  std::vector<platform::SpriteRef> mapTypes;
  platform::Ref<platform::Image> map;
  std::function<void(int32_t vipBonusType)> OnNavigationToShop;
  std::function<void()> OnClickComfirmInBuyNavigation;
  std::function<void()> OnClickBuyAutomationTile;
  // Where the panel reads the local player (the game's unless a test gives another).
  AutomationPanelSource* source = &AutomationPanelSource::Game();

  void Initialize(BaseView* window, std::function<void(int32_t)> onNavigationToShop,
                  std::function<void()> onClickComfirmInBuyNavigation, std::function<void()> onClickBuyAutomationTile);
  // Tab 2 opens.
  void OnLoadDataUI();
  void LoadSetting();
  void ReloadSettingFromServer() { LoadSetting(); }
  // The shield cooldown badge.
  void OnUpdate();
  // The window closes: pending slider sends go now.
  void OnClose();
  void OnManagerReload();
  void FinishAutoFarmRequest();
  bool IsAutoFarmRequestPending() const { return autoFarmDeadline_.has_value(); }
  void ReloadIngredientSelected();
  void ForceTurnOff() { SetQuietly(toggleOnOffAuto.get(), false); }

  // ---- the server's updates, shown without notification
  void UpdateAutoFarmToggle(bool enabled);
  void UpdateFarmRadiusSlider(float value);
  void UpdateUsePotionAtHPSlider(float value);
  void UpdateAttackMonsterToggle(bool enabled) { SetQuietly(toggleUiAttackMob.get(), enabled); }
  void UpdateWatchAdToggle(bool enabled) { SetQuietly(toggleUiWatchAd.get(), enabled); }
  void UpdateUseHpToggle(bool enabled) { SetQuietly(toggleUseHp.get(), enabled); }
  void UpdateShieldToggle(bool enabled) { SetQuietly(toggleShield.get(), enabled); }
  void UpdateBackToVillageToggle(bool enabled) { SetQuietly(toggleBackToVillage.get(), enabled); }
  void UpdateTargetIngredient(int32_t cardId);

  // ---- the player's input
  void OnClickAutoFarmButton(bool isOn);
  void OnToggleDistanceFarmChange(float value);
  void OnSliderHpChange(float value);
  void OnToggleAttackMob(bool isOn);
  void OnToggleUseHp(bool isOn);
  void OnToggleShield(bool isOn);
  void OnToggleBackToVillage(bool isOn);
  void OnToggleWatchAd(bool isOn);
  void OnClickSelectIngredient();
  void OnClickIngredient(const ObjectSelection& item);
  void SetIngredientSelect(const ObjectSelection& item);
  void ForceSetIngredientSelect(const ObjectSelection& item);
  void OnClickClearSelect();
  void ClearIngredientSelect();
  void ClearIngredientSelectWithFarmReset();

 protected:
  void Update() override;

 private:
  struct PendingSend {
    AutoType autoType;
    float value;
    float due;
  };
  static void SetQuietly(platform::Toggle* toggle, bool on) {
    if (toggle) toggle->SetIsOnWithoutNotify(on);
  }
  bool Ready() const { return source->HasPlayer() && source->HasAutoPlay() && source->Data(); }
  float Stored(AutoType autoType) const;
  void Notify(int32_t dialog);
  void NavigateToShop(VipBonusType bonus) {
    if (OnNavigationToShop) OnNavigationToShop(static_cast<int32_t>(bonus));
  }
  void BeginAutoFarmRequest();
  void SendIfChanged(AutoType autoType, float value);
  void FlushPending(std::optional<PendingSend>& pending, float value);
  void RefreshPercentText();
  void ShowRadius(float value);
  // One marker per zone of the centre land; picking one chooses it as the farm target.
  void FillIngredientMap();
  // The map picture of the zone holding `position` (each coordinate cut to its whole part).
  void SetMapBackground(platform::Vector2 position);
  // A toggle's change: sends it, or without the bonus undoes it with its notice.
  void OnBonusToggle(platform::Toggle* toggle, AutoType autoType, bool isOn, VipBonusType bonus, int32_t dialog,
                     bool needsInitialized, bool bonusOnlyWhenInitialized);

  std::optional<PendingSend> pendingRadius_, pendingPotion_;
  std::optional<double> autoFarmDeadline_;
  // The target button's own icon, shown while no target is selected.
  platform::SpriteRef defaultTargetIcon_;
};
