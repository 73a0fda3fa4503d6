#pragma once
// One HUD element in the layout editor: its toggle, its label and a preview drawn grey while the
// element is switched off. It holds the value stored in the layout (`originalActive`) and the
// player's unapplied choice (`pendingActive`); only On counts as active, so Off and Lock load alike.
#include <functional>
#include <vector>

#include "hud/framework/HUDElementId.h"
#include "hud/framework/HUDLayoutConfig.h"
#include "platform/engine/Component.h"
#include "platform/media/Material.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"

class SettingHudElementSlot : public platform::Component {
 public:
  HUDElementId elementId = HUDElementId::None;
  platform::Ref<platform::Toggle> toggle;
  platform::Ref<platform::Text> labelText;
  platform::Ref<platform::GameObject> graphicToGrey;
  bool pendingActive = false;
  bool originalActive = false;

  void SetupHUDElement(platform::MaterialRef greyMaterial, std::function<void(bool)> onToggleChanged);
  // The slot shows the stored state of its element, or hides itself when the layout has no entry.
  void LoadFromConfig(const HUDLayoutConfig* config);
  void Setup(const HUDElementConfigEntry& entry);
  void RefreshLabel();
  // Sets the toggle to `pendingActive` without a change callback, then listens again.
  void RefreshToggle();
  void SetMaterialValue(bool active);
  void SetVisualActive(bool active) { SetMaterialValue(active); }
  void SetPendingState(HUDElementState state);
  void ResetToOriginal();
  void MarkApplied() { originalActive = pendingActive; }
  void OnToggleChanged(bool value);

  HUDElementId ElementId() const { return elementId; }
  bool IsDirty() const { return pendingActive != originalActive; }
  HUDElementState OriginalState() const { return StateOf(originalActive); }
  HUDElementState PendingState() const { return StateOf(pendingActive); }
  bool PendingActive() const { return pendingActive; }
  // Whether the preview is drawn as active now.
  bool IsDrawnActive() const { return drawnActive_; }

  static HUDElementState StateOf(bool active) { return active ? HUDElementState::On : HUDElementState::Off; }

 private:
  void CollectGraphics();

  platform::MaterialRef greyMaterial_;
  std::function<void(bool)> onToggleChanged_;
  std::vector<platform::Ref<platform::Graphic>> allGraphics_;
  std::vector<platform::MaterialRef> ownMaterials_;
  bool drawnActive_ = true;
};
