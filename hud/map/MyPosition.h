#pragma once
// The player's marker on a map layer: placed at the character's world position, with its
// coordinates as its text.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class TabButtonUI;
class UIElementHost;
namespace platform {
class Text;
}

class MyPosition : public platform::Component {
 public:
  platform::Ref<UIElementHost> uiElementHost;
  bool initOnAwake = false;
  platform::Ref<TabButtonUI> myPos;
  platform::Ref<platform::Text> position;

  void CachingUIElementType();
  void UpdatePosition();

 protected:
  void Awake() override;
};
