/*
 * Passes setup, loading and state changes from the layout panel on to the element slots of one HUD
 * panel, and their change signals back. It keeps no edit state of its own; each answer is read
 * from the slots.
 */
#include "hud/settings/SettingHudPanelSlot.h"

#include <string>

#include "core/utils/EnumNames.h"

void SettingHudPanelSlot::Initialize(platform::MaterialRef greyMaterial, std::function<void()> onHaveChange) {
  for (SettingHudElementSlot* slot : ElementSlots())
    slot->SetupHUDElement(greyMaterial, [onHaveChange](bool) {
      if (onHaveChange) onHaveChange();
    });
  if (platform::Text* label = panelLabel.get()) label->SetText(std::string(KDR::EnumName(panelPosition)));
}

void SettingHudPanelSlot::LoadConfig(const HUDLayoutConfig* config) {
  for (SettingHudElementSlot* slot : ElementSlots()) slot->LoadFromConfig(config);
}

bool SettingHudPanelSlot::HasDirtyElements() const {
  for (SettingHudElementSlot* slot : ElementSlots())
    if (slot->IsDirty()) return true;
  return false;
}

void SettingHudPanelSlot::MarkAllApplied() {
  for (SettingHudElementSlot* slot : ElementSlots()) slot->MarkApplied();
}

void SettingHudPanelSlot::ResetAllToOriginal() {
  for (SettingHudElementSlot* slot : ElementSlots()) slot->ResetToOriginal();
}

// Built anew on each call without the empty references, so callers need no null check.
std::vector<SettingHudElementSlot*> SettingHudPanelSlot::ElementSlots() const {
  std::vector<SettingHudElementSlot*> out;
  for (const auto& ref : elementSlots)
    if (SettingHudElementSlot* slot = ref.get()) out.push_back(slot);
  return out;
}
