#pragma once
// A small card with a picture of a place and a button that takes the player there.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/Sprite.h"

namespace platform {
class Button;
class Image;
}  // namespace platform

class TeleportUI : public platform::Component {
 public:
  platform::Ref<platform::Image> screenshot;
  platform::Ref<platform::Button> teleButton;

  // Shows the picture when one is given and adds `action` to the button's tap.
  void Init(std::function<void()> action, const platform::SpriteRef& picture = nullptr);
};
