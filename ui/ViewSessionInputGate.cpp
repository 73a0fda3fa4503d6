/*
 * Each gate combines what the UI requested with whether its owner is blocked and writes the result
 * to a canvas group. Install spreads gates over a view through Attach, Refresh repeats the
 * calculation every frame, and the raycast filter asks the owner directly instead of reading the
 * stored flag.
 */
#include "ui/ViewSessionInputGate.h"

#include "platform/widgets/Canvas.h"
#include "ui/BaseView.h"

namespace {

// The nearest view at or above `go`, inactive ones included.
BaseView* OwningView(platform::GameObject* go) {
  for (platform::GameObject* g = go; g; g = g->parent())
    if (auto* view = g->GetComponent<BaseView>()) return view;
  return nullptr;
}

}  // namespace

void ViewSessionInputGate::Install(BaseView& view) {
  platform::GameObject& root = view.gameObject();
  Attach(root, view);
  for (platform::Canvas* canvas : root.GetComponentsInChildren<platform::Canvas>(true))
    if (OwningView(&canvas->gameObject()) == &view) Attach(canvas->gameObject(), view);
  // Such a group would stay interactable under a blocked root, so it needs its own gate.
  for (platform::CanvasGroup* group : root.GetComponentsInChildren<platform::CanvasGroup>(true))
    if (group->ignoreParentGroups() && OwningView(&group->gameObject()) == &view) Attach(group->gameObject(), view);
}

ViewSessionInputGate* ViewSessionInputGate::Attach(platform::GameObject& target, BaseView& view) {
  auto* gate = target.GetComponent<ViewSessionInputGate>();
  if (!gate) gate = target.AddComponent<ViewSessionInputGate>();
  if (!gate) return nullptr;
  gate->owner = &view;
  // The group's state is read as the request only once; on a repeated Attach it could be the
  // gate's own false.
  if (!gate->sessionGroup) {
    auto* group = target.GetComponent<platform::CanvasGroup>();
    if (!group) group = target.AddComponent<platform::CanvasGroup>();
    gate->sessionGroup = group;
    gate->requestedInteractable = group && group->interactable();
  }
  gate->Refresh();
  return gate;
}

bool ViewSessionInputGate::OwnerBlocked() const {
  BaseView* view = owner.get();
  // An owner that is gone counts as blocked.
  return !view || !view->CanReceiveSessionInput();
}

void ViewSessionInputGate::Refresh() {
  platform::CanvasGroup* group = sessionGroup.get();
  if (!group) return;
  // While open, a change other code made on the group directly is the new request.
  if (!blocked) requestedInteractable = group->interactable();
  // Updated after the test above, which needs the previous state. When the gate closes on an
  // interactable group, true is remembered, false is written, and later passes skip the read, so
  // reopening restores true.
  blocked = OwnerBlocked();
  const bool wanted = requestedInteractable && !blocked;
  if (group->interactable() != wanted) group->SetInteractable(wanted);
}

void ViewSessionInputGate::SetRequestedInteractable(bool value) {
  requestedInteractable = value;
  blocked = OwnerBlocked();
  if (platform::CanvasGroup* group = sessionGroup.get()) group->SetInteractable(value && !blocked);
}

bool ViewSessionInputGate::IsRaycastLocationValid(platform::Vector2) const { return !OwnerBlocked(); }

void ViewSessionInputGate::OnEnable() {
  if (!owner) owner = OwningView(&gameObject());
  Refresh();
}
