#pragma once
// A widget that explains itself in the tooltip box when the player presses it: where the box opens
// beside it, the component whose content the box shows, and whether the box's title is the
// translated dialog title rather than the page's own question.
#include "platform/engine/Vector.h"

namespace platform {
class Component;
}

class ITooltip {
 public:
  virtual ~ITooltip() = default;
  virtual platform::Vector2 GetOffsetPosition() const = 0;
  virtual platform::Component* GetValueAsComponent() = 0;
  virtual bool GetTranslatedCondition() const = 0;
};
