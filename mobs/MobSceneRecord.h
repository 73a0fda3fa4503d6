#pragma once
// A mob in the server's scene save and in the viking camps: the snapshot of a live mob, the mob
// taken from its card's network pool at the saved place, and the saved values written back. Mob
// state alone: the scene file around it belongs to the events.
#include <memory>

#include "data/records/WorldRecords.h"
#include "platform/engine/GameObject.h"

class MobBehavior;

struct MobSceneRecord {
  using MobData = KDR::DataModels::BaseModels::MobData;

  // Position and times with the fraction dropped; the trigger count of each ability, in order,
  // only when the mob has abilities.
  static std::shared_ptr<MobData> MobBehaviorToMobData(const MobBehavior& mob);
  // Server: the mob of the saved card from its pool at the saved place, marked as restored and
  // spawned; null without a card, a pool or (for a siege unit) a place outside the final war's
  // protected village.
  static platform::GameObject* SpawnMobData(const MobData& data);
  // Clan, card, health, dead and life time, object name, team and arena, then the saved trigger
  // counts onto the abilities at the same positions. Null when the object carries no mob.
  static MobBehavior* MobDataToMobBehavior(const MobData& data, platform::GameObject* object);
};
