#pragma once
// One server button of a server list: its name, its "new" badge and the button.
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

class ServerUI : public platform::Component {
 public:
  platform::Ref<platform::Text> regionName;
  platform::Ref<platform::GameObject> isNew;
  platform::Ref<platform::Button> button;

  // A button made like the list's template, under `parent`.
  static ServerUI* Make(platform::GameObject* parent);
};
