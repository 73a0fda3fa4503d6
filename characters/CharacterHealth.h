#pragma once
// The health of a character: a component beside the character whose `value` is the current
// health. A character without one reports health 0.
#include "platform/engine/Component.h"

class CharacterHealth : public platform::Component {
 public:
  float value = 0;
  // The final Health stat, which the stat refresh sets; a revive restores the health to it.
  float maxHealth = 0;
};
