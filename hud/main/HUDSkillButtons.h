#pragma once
// The HUD's skill row: the worn artifact's skill button with its cooldown, the potion shortcut, the
// three equipment-set buttons with their switch delay, and the end-protection button. Each is a HUD
// element shown through the view's visibility rules.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/media/Sprite.h"
#include "platform/records/DateTime.h"
#include "platform/routines/Routine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/TabButtonUI.h"

namespace KDR::DataModels::BaseModels {
struct Equipment;
}

class HUDView;

class HUDSkillButtons {
 public:
  using EquipmentRef = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;

  static constexpr int kPotionItemId = 32;
  static constexpr int kLargePotionItemId = 1853;
  static constexpr float kDefaultSwitchSetPendingTime = 2;

  explicit HUDSkillButtons(HUDView& view) : view_(view) {}

  platform::Ref<platform::GameObject> artifactParent;
  platform::Ref<platform::Button> artifactButton;
  platform::Ref<platform::Image> artifactIcon, cooldownImage, artifactBg;
  platform::Ref<platform::Text> cooldownTime;
  platform::SpriteRef defaultArtifactIcon;
  // An IItemUI component.
  platform::Ref<platform::Component> potionShortcut;
  platform::Ref<platform::GameObject> protectionUi;
  platform::Ref<TabButtonUI> endProtectionButton, buttonEquipmentSet1, buttonEquipmentSet2, buttonEquipmentSet3;
  bool equipmentSetCooldownComplete = true;
  bool cooldownComplete = true;
  float localCooldown = 0;

  float SwitchSetPendingTime() const { return switchSetPendingTime_; }
  // A positive value starts the delay before the next switch.
  void SetSwitchSetPendingTime(float seconds);
  void CountDownSwitchSetPendingTime(float dt);

  void SetArtifactChange();
  void SetLocalCooldown(float value);
  float GetLocalCooldown();
  void OnSkill();
  void DisplayCooldown();
  void SetSkillReady();
  void ResetArtifactSkillUI();
  void OnClickUseSkill();

  void LoadPotionShortcut(const std::vector<EquipmentRef>& items);
  // The id of the potion the shortcut holds (what auto-play drinks); empty when it holds none.
  const std::string& PotionItemId() const { return potionItemId_; }
  void OnRequestUsePotion(const EquipmentRef& item);

  void OnSwitchEquipmentSet(int index);
  void DisplayCooldownEquipmentSet();
  void SetSkillEquipmentSetReady();
  void DisplayEquipmentSet3();
  void DisplayProtectionTime();
  void OnEndProtection();
  void SetActiveEndProtectionButton(bool active);
  // The button and the protection widget together.
  void EnableProtectionIcon();
  void DisableProtectionIcon();

 private:
  std::vector<TabButtonUI*> SetButtons() const;
  platform::Routine GreyForAMoment(bool reloadCooldown);
  void SetIconMaterialGrey(bool grey);

  HUDView& view_;
  std::string potionItemId_;
  float switchSetPendingTime_ = 0;
  platform::RoutineHandle artifactChageRoutine_, skillRoutine_;
};
