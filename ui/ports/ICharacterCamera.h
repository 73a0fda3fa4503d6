#pragma once
// The world camera's controller (`CharacterCamera`, appearance/): following the local player, the
// locked modes and the orthographic size. Reached through platform::Service<ICharacterCamera>::Get();
// null in a headless run (no world camera).
#include <cstdint>

#include "core/utils/EnumNames.h"
#include "platform/engine/Vector.h"

// The character camera's modes.
GAME_ENUM(FlowMode, int32_t, FlowTarget = 0, FlowTargetSmooth = 1, LockArenaPVP = 2, LockArenaClanWar = 3,
          LockPlacementVillage = 4, FlowTargetInArenaPvp = 5, FlowTargetInClanWar = 6)

class ICharacterCamera {
 public:
  virtual ~ICharacterCamera() = default;
  // Follows the local player (snapping, or smoothly) at `size`.
  virtual void FollowLocalPlayer(bool smooth, float size) = 0;
  // Locks on a point with a size.
  virtual void SetMode(FlowMode mode, platform::Vector2 position, float size) = 0;
  virtual void SetOrthographicSize(float size) = 0;
};
