/*
 * Ties a button to the element's state: On makes it visible and clickable, any other state
 * neither. The click listener passes clicks to HandleClick, and OnClicked raises OnClickAction for
 * subscribers. ApplyVisibility works on the object VisibilityRoot picks, then on the button's and
 * the element's own objects.
 */
#include "hud/framework/HUDButtonElement.h"

#include "core/utils/Numeric.h"
#include "hud/framework/HUDLogger.h"
#include "platform/engine/GameObject.h"
#include "ui/TabButtonUI.h"

using KDR::Numeric::FormatText;

namespace {

constexpr std::string_view kCategory = "Button";

void Show(platform::GameObject* object, bool visible) {
  if (object && object->activeSelf() != visible) object->SetActive(visible);
}

}  // namespace

void HUDButtonElement::OnInitialize() {
  elementType = HUDElementType::Button;
  if (platform::Button* b = button.get()) {
    // The button may outlive this element.
    clickListener_ = b->onClick.AddListener([self = platform::Ref<HUDButtonElement>(this)] {
      if (HUDButtonElement* element = self.get()) element->HandleClick();
    });
    HUDLogger::Log(kCategory, FormatText("Button '{0}' click listener registered", elementId));
  } else {
    HUDLogger::LogError(kCategory, FormatText("Button '{0}' has no Button component", elementId));
  }
  // Starts with the badge hidden, even if it was left switched on in the scene.
  SetNotification(false);
}

void HUDButtonElement::OnDestroy() {
  // clickListener_ is still unset when OnInitialize found no button, and then there is nothing to
  // remove.
  if (platform::Button* b = button.get(); b && clickListener_) b->onClick.RemoveListener(clickListener_);
}

void HUDButtonElement::SetNotification(bool active) {
  platform::GameObject* badge = notificationBadge.get();
  if (!badge || badge->activeSelf() == active) return;
  badge->SetActive(active);
  HUDLogger::Log(kCategory, FormatText("Button '{0}' notification: {1}", elementId, active));
}

void HUDButtonElement::SetIcon(const platform::SpriteRef& sprite) {
  // An empty sprite is ignored, so the icon keeps the picture it has.
  if (platform::Image* image = icon.get(); image && sprite) image->SetSprite(sprite);
}

void HUDButtonElement::OnStateChanged(HUDElementState, HUDElementState newState) {
  if (platform::Button* b = button.get()) b->SetInteractable(newState == HUDElementState::On);
}

void HUDButtonElement::OnClicked() {
  HUDLogger::Log(kCategory, FormatText("Button '{0}' action triggered", elementId));
  if (OnClickAction.HasSubscribers()) OnClickAction.Raise();
}

// The first match wins: the root set by hand, then a parent tab, then the button's object, then
// this element's own. The last always exists, so the result is never null.
platform::GameObject* HUDButtonElement::VisibilityRoot() const {
  if (platform::GameObject* root = visibilityRoot.get()) return root;
  if (auto* tab = gameObject().GetComponentInParent<TabButtonUI>()) return &tab->gameObject();
  if (platform::Button* b = button.get()) return &b->gameObject();
  return &gameObject();
}

void HUDButtonElement::ApplyVisibility() {
  const bool visible = currentState == HUDElementState::On;
  platform::GameObject* root = VisibilityRoot();
  Show(root, visible);
  // The button and this element may sit on objects other than the root, each with its own active
  // flag, so each is set too. With the button's object as root, this line is skipped and only the
  // element's own object may remain.
  if (platform::Button* b = button.get(); b && &b->gameObject() != root) Show(&b->gameObject(), visible);
  if (&gameObject() != root) Show(&gameObject(), visible);
}
