#pragma once
// A rim round the letters of the text on the same object, so that it reads on any ground: the
// frame draws the line in `color` a few pixels round it, under the line itself.
#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace platform {

class TextOutline : public Component {
 public:
  Color color{0, 0, 0, 0.85f};
  float pixels = 2;  // the rim's width in drawn pixels
};

}  // namespace platform
