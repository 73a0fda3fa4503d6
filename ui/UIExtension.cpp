#include "ui/UIExtension.h"

#include "ui/ViewSessionInputGate.h"

void UIExtension::SetCanvasInteractable(platform::CanvasGroup* group, bool value) {
  if (!group) return;
  if (auto* gate = group->gameObject().GetComponent<ViewSessionInputGate>())
    gate->SetRequestedInteractable(value);
  else
    group->SetInteractable(value);
}

void UIExtension::EnableCanvas(platform::CanvasGroup* group) {
  if (!group) return;
  group->SetAlpha(1);
  SetCanvasInteractable(group, true);
  group->SetBlocksRaycasts(true);
}

void UIExtension::DisableCanvas(platform::CanvasGroup* group) {
  if (!group) return;
  group->SetAlpha(0);
  SetCanvasInteractable(group, false);
  group->SetBlocksRaycasts(false);
}

void UIExtension::Hiden(platform::CanvasGroup* group) {
  if (group && group->alpha() != 0) group->SetAlpha(0);
}

void UIExtension::Show(platform::CanvasGroup* group) {
  if (group && group->alpha() != 1) group->SetAlpha(1);
}
