#pragma once
// One button of a tab bar. The registry lists tab buttons under their roles like any widget; the tab
// bar gives them their behaviour. Every part may be unset.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace platform
class BlockInteractable;
class TweenUI;

class TabButtonUI : public platform::Component {
 public:
  platform::Ref<platform::RectTransform> rectArea;
  platform::Ref<platform::Button> uiButton;
  platform::Ref<platform::Image> uiImage;
  platform::Ref<platform::Text> text;
  platform::Ref<BlockInteractable> blockInteractable;
  platform::Ref<TweenUI> tweenUI;

  // Rectangle, button, image and tween widget from this object; label and BlockInteractable from
  // its children (inactive ones included).
  void AutoSet();
};
