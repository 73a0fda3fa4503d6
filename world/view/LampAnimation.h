#pragma once
// A swarm of floating lanterns rising inside a circle, with flicker. The lanterns are made once; one
// that rises out of the circle is switched off and spawned again in its own slot.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "world/view/ObjectTemplate.h"

class LampAnimation : public platform::Component {
 public:
  struct LanternData {
    platform::Ref<platform::GameObject> lantern;
    float depth = 0;
    float baseAlpha = 1;
  };

  ObjectTemplate lanternTemplate;
  platform::Ref<platform::GameObject> spawnAreaCenter;  // the circle's centre and the lanterns' parent
  float spawnRadius = 10;
  float baseLanternSpeed = 50;
  float floatRangeX = 1;
  float flickerSpeed = 2;
  std::vector<platform::Ref<platform::GameObject>> lanternPool;
  bool run = false;
  int32_t number = 20;
  std::vector<LanternData> lanternDataArray;

  // `firstSpawn` is kept for the callers' sake; nothing reads it.
  void SpawnLantern(int32_t index, bool firstSpawn, int32_t lanternIndex);
  void MoveLanterns();
  // Evenly around the circle, each angle jittered by up to 30 degrees; a point above half the radius
  // is mirrored below the centre.
  static platform::Vector2 GetDistributedPositionInCircle(platform::Vector2 center, float radius, int32_t index,
                                                          int32_t total);
  void ClearLanterns();

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Vector2 Center() const;
};
