#pragma once
// One HUD panel in the layout editor: its label and the element slots it lists.
#include <functional>
#include <vector>

#include "hud/settings/SettingHudElementSlot.h"
#include "platform/widgets/Selectable.h"

class SettingHudPanelSlot : public platform::Component {
 public:
  HUDPanelPosition panelPosition = HUDPanelPosition::TopLeft;
  platform::Ref<platform::Button> selectButton;
  platform::Ref<platform::Text> panelLabel;
  std::vector<platform::Ref<SettingHudElementSlot>> elementSlots;

  void Initialize(platform::MaterialRef greyMaterial, std::function<void()> onHaveChange);
  void LoadConfig(const HUDLayoutConfig* config);
  bool HasDirtyElements() const;
  void MarkAllApplied();
  void ResetAllToOriginal();

  HUDPanelPosition PanelPosition() const { return panelPosition; }
  bool IsSelected() const { return isSelected_; }
  // The live element slots, in list order.
  std::vector<SettingHudElementSlot*> ElementSlots() const;

 private:
  bool isSelected_ = false;
};
