/*
 * Records pointer and selection events as three flags and derives the visible state from them on
 * each query, so no stored state can go stale when interactability changes. Button sends both
 * pointer clicks and submit events through Click, which makes the active and interactable checks.
 */
#include "platform/widgets/Selectable.h"

#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"

namespace platform {

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::EffectiveInteractable(&gameObject()); }

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic_.get()); }

// The order is the priority: a pressed control that is also selected and hovered shows Pressed,
// and a disabled one shows Disabled whatever its flags say.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

Color Selectable::CurrentTintColor() const {
  Color c;
  switch (currentSelectionState()) {
    case SelectionState::Normal: c = colors.normalColor; break;
    case SelectionState::Highlighted: c = colors.highlightedColor; break;
    case SelectionState::Pressed: c = colors.pressedColor; break;
    case SelectionState::Selected: c = colors.selectedColor; break;
    case SelectionState::Disabled: c = colors.disabledColor; break;
  }
  float m = colors.colorMultiplier;
  // Alpha is scaled as well: the default disabled alpha of 0.5 becomes 1 with a multiplier of 2.
  return Color(c.r * m, c.g * m, c.b * m, c.a * m);
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::Instance()) es->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  if (IsInteractable()) Select();
  // Set even when not interactable, so a control enabled while still held shows Pressed at once.
  pointerDown_ = true;
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pointerDown_ = false;
}

void Selectable::OnPointerEnter(PointerEventData&) { pointerInside_ = true; }
void Selectable::OnPointerExit(PointerEventData&) { pointerInside_ = false; }
void Selectable::OnSelect(BaseEventData&) { hasSelection_ = true; }
void Selectable::OnDeselect(BaseEventData&) { hasSelection_ = false; }

// Clears the flags so that a control enabled again does not show a press or hover from before.
void Selectable::OnDisable() {
  pointerInside_ = false;
  pointerDown_ = false;
  hasSelection_ = false;
}

bool Button::Click() {
  if (!IsActive() || !IsInteractable()) return false;
  onClick.Invoke();
  return true;
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Click();
}

void Button::OnSubmit(BaseEventData&) { Click(); }

}  // namespace platform
