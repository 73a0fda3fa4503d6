#pragma once
// Brings other mobs into the world: each one is taken from its card's network pool and spawned by
// the server after its delay, while an effect flies from the owner to its spawn point. The spawned
// mobs are not summons; a waiting spawn dies with its owner.
#include <cstdint>

#include "mobs/Ability.h"
#include "platform/engine/Vector.h"
#include "platform/routines/Routine.h"

namespace KDR::Ability {

class SpawnMobAbility : public Ability {
 public:
  int32_t cardId = 0;
  int32_t number = 1;
  bool useRandomNumber = false;
  int32_t minNumber = 1;
  int32_t maxNumber = 10;
  bool useSpecificPosition = false;
  platform::Vector3 offsetCenter{};
  float positionRange = 3;
  bool overrideClanId = false;
  bool overrideTargetGuard = false;
  bool setTargetOnSpawn = false;
  float idleTimeOnStart = 0;
  float delay = 0;
  bool useDelayByDistance = false;
  float speedDelay = 1;
  platform::Str spawnVfxName = platform::Str("");

  bool Trigger() override;
  // The delay for a point `distance` away: half the distance within 1..3, times the speed factor,
  // halved, within 0.5..3 seconds.
  float DelayByDistance(float distance) const;
  // Where the next mob appears: the fixed point, else a draw around the owner whose upper bounds
  // reach one unit further than the lower ones.
  platform::Vector3 DrawSpawnPoint(platform::Vector3 ownerPosition) const;

 private:
  platform::Routine SpawnRoutine(std::string poolName, platform::Vector3 point, float waitSeconds);
  void SpawnVfx(platform::Vector2 start, platform::Vector2 end, float duration);
};

}  // namespace KDR::Ability
