#pragma once
// One server button of a server list (the login view's regions, the ship land's destinations): its
// name, its "new" badge and the button.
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

  // A new entry with its text, badge (hidden) and button, under `parent`.
  static ServerUI* Create(platform::GameObject* parent);
};
