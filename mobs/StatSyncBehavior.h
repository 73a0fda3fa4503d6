#pragma once
// One final stat of a character copied into a synchronised float, for the few stats every client
// needs of a mob, tower or building (range, heal, hit speed, area radius) whose sheets only the
// server holds. Placed on the character's object by its template, one per stat.
//
// State: full, the float; delta, the 64-bit dirty mask, then the float when bit 1 is set. A value
// that is not a finite number is refused on reading (the one held stays, with a warning).
#include <cstdint>

#include "characters/CharacterBehavior.h"
#include "core/utils/StatType.h"
#include "platform/engine/Object.h"
#include "platform/replication/NetworkBehaviour.h"
#include "platform/replication/SyncVar.h"

class StatSyncBehavior : public platform::NetworkBehaviour {
 public:
  using StatType = KDR::DataModels::BaseModels::StatType;

  StatSyncBehavior();

  StatType statType = StatType::Health;
  platform::Ref<CharacterBehavior> owner;
  platform::SyncVar<float> value{this, 0.0f};

  float Value() const { return value.Value(); }

  // Server: copies the character's final stat of `statType` (marking bit 1 when it changed), then
  // UpdateStats with the same character.
  void OnUpdateStats(CharacterBehavior& character);

  // The change hook of `value`.
  virtual void Hook(float oldValue, float newValue) { (void)oldValue, (void)newValue; }
  // Server, after a copy.
  virtual void UpdateStats(CharacterBehavior& character) { (void)character; }
  // Client, once the owner's body exists or was rebuilt.
  virtual void OnClientInitBody() {}

  void OnDeserialize(platform::NetworkReader& reader, bool initialState) override;
};

// The range: sizes the owner's range indicator, or refreshes a siege unit's attack range.
class StatRangeSyncBehavior : public StatSyncBehavior {
 public:
  StatRangeSyncBehavior() { statType = StatType::Range; }
  void Hook(float oldValue, float newValue) override;
  void UpdateStats(CharacterBehavior& character) override;
  void OnClientInitBody() override { UpdateAreaSizeByRange(); }
  void UpdateAreaSizeByRange();
};

class StatHealSyncBehavior : public StatSyncBehavior {
 public:
  StatHealSyncBehavior() { statType = StatType::Heal; }
};

class StatHitSpeedSyncBehavior : public StatSyncBehavior {
 public:
  StatHitSpeedSyncBehavior() { statType = StatType::HitSpeed; }
};

class StatRadiusSyncBehavior : public StatSyncBehavior {
 public:
  StatRadiusSyncBehavior() { statType = StatType::Radius; }
};
