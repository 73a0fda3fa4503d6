/*
 * Carries initialization, refreshes and state changes from a group to its children. Each pass
 * walks a copy of childElements, so a child that alters the list during its own call cannot
 * invalidate the loop. A child that is itself a group repeats this one level down.
 */
#include "hud/framework/HUDGroupElement.h"

#include "core/utils/Numeric.h"
#include "hud/framework/HUDLogger.h"
#include "hud/framework/HUDSystem.h"

using KDR::Numeric::FormatText;

namespace {
constexpr std::string_view kCategory = "Group";
}

void HUDGroupElement::OnInitialize() {
  elementType = HUDElementType::CustomGroup;
  if (childElements.empty()) {
    HUDLogger::LogError(kCategory, FormatText("Group '{0}' has no child elements", elementId));
    return;
  }
  const std::vector<platform::Ref<HUDElement>> children = childElements;
  for (std::size_t i = 0; i < children.size(); ++i) {
    HUDElement* child = children[i].get();
    // An empty slot is reported and skipped; the children after it are still initialized.
    if (!child) {
      HUDLogger::LogError(kCategory, FormatText("Group '{0}' has null child at index {1}", elementId, i));
      continue;
    }
    child->Initialize();
    HUDLogger::Log(kCategory, FormatText("Group '{0}' initialized child [{1}]: {2}", elementId, i, child->ElementId()));
  }
  HUDLogger::Log(kCategory, FormatText("Group '{0}' initialized with {1} children", elementId, children.size()));
}

void HUDGroupElement::OnRefresh() {
  const std::vector<platform::Ref<HUDElement>> children = childElements;
  for (const auto& ref : children)
    if (HUDElement* child = ref.get()) child->Refresh();
}

void HUDGroupElement::OnStateChanged(HUDElementState, HUDElementState newState) {
  const std::vector<platform::Ref<HUDElement>> children = childElements;
  if (newState == HUDElementState::Off || newState == HUDElementState::Lock) {
    for (const auto& ref : children)
      if (HUDElement* child = ref.get()) child->SetState(newState);
    return;
  }
  if (newState != HUDElementState::On) return;
  HUDSystem* system = HUDSystem::Instance();
  if (system && system->IsApplyingConfig()) return;
  for (const auto& ref : children) {
    HUDElement* child = ref.get();
    // A child in Lock is passed over, so a group that turns On does not unlock it.
    if (!child || child->CurrentState() == HUDElementState::Lock) continue;
    // Without a HUD system the child counts as allowed. With one, a child the layout refuses is
    // set to Off even though its group is On.
    const bool allowed = !system || system->IsElementAllowedInConfig(system->LayoutConfig(), child->ElementId());
    child->SetState(allowed ? HUDElementState::On : HUDElementState::Off);
  }
}
