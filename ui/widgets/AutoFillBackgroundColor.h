#pragma once
// Gives the background images of a list's rows alternating colours.
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Vector.h"

class AutoFillBackgroundColor : public platform::Component {
 public:
  platform::Color color1 = platform::Color::white();
  platform::Color color2 = platform::Color::white();
  platform::Ref<platform::GameObject> parent;  // the rows' container
  std::string childName = "BG";

  // Gives the background image of every row alternating colours (color1 for the first).
  void AutoFill();
};
