#pragma once
// Keeps a view's canvas groups non-interactable, and filters out every pointer hit on them, while the
// view cannot take session input (it needs the local player and the player is not ready). What the
// UI asks for meanwhile (SetRequestedInteractable, UIExtension::SetCanvasInteractable) is remembered
// and applied once the gate opens. The view base class installs the gates at initialisation.
#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/EventData.h"
#include "ui/ports/UIForward.h"

class ViewSessionInputGate : public platform::Component, public platform::ICanvasRaycastFilter {
 public:
  platform::Ref<BaseView> owner;
  platform::Ref<platform::CanvasGroup> sessionGroup;
  bool requestedInteractable = true;
  bool blocked = false;

  // Gates the view's own object, its canvases and its groups that ignore their parents, except those
  // of views nested in it.
  static void Install(BaseView& view);
  static ViewSessionInputGate* Attach(platform::GameObject& target, BaseView& view);

  void Refresh();
  void SetRequestedInteractable(bool value);
  // Whether a pointer hit on the gated object counts: only while the owner may take input.
  bool IsRaycastLocationValid(platform::Vector2 screenPoint) const override;

 protected:
  void OnEnable() override;
  void Update() override { Refresh(); }

 private:
  bool OwnerBlocked() const;
};
