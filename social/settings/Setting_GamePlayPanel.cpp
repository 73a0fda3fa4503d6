/*
 * Keeps six toggles and the account's settings record in step. OnLoadDataUI copies the record's
 * flags into the toggles; the change handlers copy one toggle's state back, and both reach the
 * record through Record(). The drag-to-sell toggle differs: its listener is added here in code,
 * and its value goes to the UI manager instead of being written to the record here.
 */
#include "social/settings/Setting_GamePlayPanel.h"

#include "core/storage/PlayerLocalSetting.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Toggle.h"
#include "ui/UIManager.h"

void Setting_GamePlayPanel::Initialize(UIManager* manager) {
  uiManager_ = manager;
  // A set listener id means already subscribed, so a repeated Initialize cannot add a second
  // listener that would handle every change twice.
  if (platform::Toggle* drag = enableDragToSell.get(); drag && !(dragListener_ != platform::UIListenerId{})) {
    platform::Ref<Setting_GamePlayPanel> self(this);
    dragListener_ = drag->onValueChanged.AddListener([self](bool value) {
      if (self) self->OnEnableDragToSellChangeValue(value);
    });
  }
}

void Setting_GamePlayPanel::InitializePanel(std::function<void()>) { Initialize(UIManager::instance()); }

void Setting_GamePlayPanel::OnDestroy() {
  if (platform::Toggle* drag = enableDragToSell.get()) drag->onValueChanged.RemoveListener(dragListener_);
  // Clearing the id lets a later Initialize subscribe again.
  dragListener_ = {};
}

PlayerLocalSetting* Setting_GamePlayPanel::Record() const {
  UIManager* manager = uiManager_.get();
  // Covers calls made before Initialize, or after the stored manager is gone.
  if (!manager) manager = UIManager::instance();
  return manager ? manager->playerSetting() : nullptr;
}

bool Setting_GamePlayPanel::IsOn(const platform::Ref<platform::Toggle>& toggle) {
  const platform::Toggle* t = toggle.get();
  // A missing toggle reads as off, so its handler would store false.
  return t && t->isOn();
}

void Setting_GamePlayPanel::OnLoadDataUI() {
  if (const PlayerLocalSetting* record = Record()) {
    struct Shown {
      platform::Toggle* toggle;
      bool on;
    };
    // Set without notifying: showing the stored flags must not run the change handlers and store
    // them again.
    for (const Shown& s : {Shown{hiddenNameButton.get(), record->IsHiddenName()},
                           Shown{clickItemButton.get(), record->IsBlockClickItem()},
                           Shown{clickPlayerButton.get(), record->IsBlockOtherPlayerClick()},
                           Shown{clickBuildingButton.get(), record->IsBlockBuildingClick()},
                           Shown{hideDamageButton.get(), record->IsTurnOffOtherDamage()},
                           Shown{enableDragToSell.get(), record->IsEnableDragDrop()}})
      if (s.toggle) s.toggle->SetIsOnWithoutNotify(s.on);
  }
  // 1 is the top; this happens even when there is no record to show.
  if (platform::ScrollRect* scroll = scroller.get()) scroll->SetVerticalNormalizedPosition(1);
}

void Setting_GamePlayPanel::OnClickHiddenNameChangeValue() {
  PlayerLocalSetting* record = Record();
  if (!record) return;
  record->SetIsHiddenName(IsOn(hiddenNameButton));
  // Applies the flag as the record now holds it, not the toggle's own state.
  UIManager::OnClickFontSizeZero(record->IsHiddenName());
}

void Setting_GamePlayPanel::OnClickItemChangeValue() {
  if (PlayerLocalSetting* record = Record()) record->SetIsBlockClickItem(IsOn(clickItemButton));
}

void Setting_GamePlayPanel::OnClickPlayerChangeValue() {
  if (PlayerLocalSetting* record = Record()) record->SetIsBlockOtherPlayerClick(IsOn(clickPlayerButton));
}

void Setting_GamePlayPanel::OnClickBuildingChangeValue() {
  if (PlayerLocalSetting* record = Record()) record->SetIsBlockBuildingClick(IsOn(clickBuildingButton));
}

void Setting_GamePlayPanel::OnDisplayOtherDamageChangeValue() {
  if (PlayerLocalSetting* record = Record()) record->SetIsTurnOffOtherDamage(IsOn(hideDamageButton));
}

void Setting_GamePlayPanel::OnEnableDragToSellChangeValue(bool value) {
  UIManager* manager = uiManager_.get();
  if (!manager) manager = UIManager::instance();
  if (manager) manager->OnEnableDragDrop(value);
}
