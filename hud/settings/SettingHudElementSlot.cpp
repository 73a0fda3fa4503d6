/*
 * Shows one element of a HUD layout as a toggle with a preview, and tracks an edit to it until it
 * is applied. SetupHUDElement has to come first, since it supplies the grey material and records
 * the graphics; LoadFromConfig then sets stored and pending state alike. A tap reaches the owner
 * through OnToggleChanged, while SetPendingState and ResetToOriginal change the slot without
 * telling it.
 */
#include "hud/settings/SettingHudElementSlot.h"

#include <string>

#include "core/utils/EnumNames.h"
#include "platform/engine/GameObject.h"

void SettingHudElementSlot::SetupHUDElement(platform::MaterialRef greyMaterial,
                                            std::function<void(bool)> onToggleChanged) {
  greyMaterial_ = std::move(greyMaterial);
  onToggleChanged_ = std::move(onToggleChanged);
  // Collected once only: on a later setup some graphics may already be grey, and grey would be
  // recorded as their own material.
  if (allGraphics_.empty()) CollectGraphics();
}

void SettingHudElementSlot::CollectGraphics() {
  platform::GameObject* root = graphicToGrey.get();
  if (!root) return;
  for (platform::Graphic* g : root->GetComponentsInChildren<platform::Graphic>(true)) {
    allGraphics_.emplace_back(g);
    // Pushed in step with allGraphics_, because SetMaterialValue pairs the two lists by index.
    ownMaterials_.push_back(g->material());
  }
}

void SettingHudElementSlot::LoadFromConfig(const HUDLayoutConfig* config) {
  const HUDElementConfigEntry* entry = config ? config->GetEntry(elementId) : nullptr;
  if (!entry) {
    // An element the layout does not know is never offered, so it can never become dirty.
    originalActive = pendingActive = false;
    gameObject().SetActive(false);
    return;
  }
  gameObject().SetActive(true);
  Setup(*entry);
}

void SettingHudElementSlot::Setup(const HUDElementConfigEntry& entry) {
  originalActive = pendingActive = entry.defaultState == HUDElementState::On;
  SetMaterialValue(pendingActive);
  RefreshLabel();
  RefreshToggle();
}

void SettingHudElementSlot::RefreshLabel() {
  if (platform::Text* label = labelText.get()) label->SetText(std::string(KDR::EnumName(elementId)));
}

void SettingHudElementSlot::RefreshToggle() {
  platform::Toggle* t = toggle.get();
  if (!t) return;
  // Each refresh adds a listener, so without this removal one tap would report several times.
  t->onValueChanged.RemoveAllListeners();
  t->SetIsOnWithoutNotify(pendingActive);
  t->onValueChanged.AddListener([this](bool value) { OnToggleChanged(value); });
}

void SettingHudElementSlot::SetMaterialValue(bool active) {
  drawnActive_ = active;
  for (std::size_t i = 0; i < allGraphics_.size(); ++i)
    if (platform::Graphic* g = allGraphics_[i].get()) g->SetMaterial(active ? ownMaterials_[i] : greyMaterial_);
}

void SettingHudElementSlot::SetPendingState(HUDElementState state) {
  pendingActive = state == HUDElementState::On;
  SetMaterialValue(pendingActive);
  RefreshToggle();
}

void SettingHudElementSlot::ResetToOriginal() {
  pendingActive = originalActive;
  SetMaterialValue(pendingActive);
  RefreshToggle();
}

void SettingHudElementSlot::OnToggleChanged(bool value) {
  pendingActive = value;
  SetMaterialValue(value);
  if (onToggleChanged_) onToggleChanged_(value);
}
