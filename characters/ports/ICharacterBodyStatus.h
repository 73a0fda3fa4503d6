#pragma once
// The status tint of a character's drawn object (`CharacterBodyStatus`, appearance/): burning,
// freezing, poisoned or caught by wind recolours the whole figure. The body finds it on its drawn
// object; a figure without one is never tinted.
#include <cstdint>

#include "core/utils/EnumNames.h"

namespace platform {
class Animator;
}

GAME_ENUM(BodyStatus, int32_t, Normal = 0, Poison = 1, Fire = 2, Freeze = 3, Wind = 4)

class ICharacterBodyStatus {
 public:
  virtual ~ICharacterBodyStatus() = default;
  // Shows `status` on the figure whose animator is `animator`; nothing for the status shown already.
  virtual void UpdateStatus(BodyStatus status, platform::Animator* animator) = 0;
  virtual BodyStatus Status() const = 0;
};
