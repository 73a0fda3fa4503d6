#pragma once
// The on-screen stick as the UI manager reports it. Kept apart from the player object's headers,
// whose port of the same name the UI's headers declare differently.
#include "platform/engine/Vector.h"

struct JoystickReader {
  // (horizontal, vertical); zero without the UI manager.
  static platform::Vector2 Read();
};
