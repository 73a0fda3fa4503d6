// What the range synchroniser does with a value: it sizes the owner's range indicator once the body
// exists, sends a siege unit's range to its attack range instead, and ignores changes without an
// owner.
#include <gtest/gtest.h>

#include <optional>

#include "characters/CharacterBody.h"
#include "data/records/Stat.h"
#include "mobs/MobBehavior.h"
#include "mobs/StatSyncBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkWriter.h"

namespace stat_sync_test {

using platform::GameObject;

// A siege unit that counts its attack-range refreshes.
class RangeSyncSiegeUnit : public MobBehavior {
 public:
  int refreshes = 0;
  bool IsSiegeUnit() const override { return true; }
  void RefreshAttackRange() override { ++refreshes; }
};

class StatSync : public ::testing::Test {
 protected:
  template <class Owner>
  Owner* MakeOwner() {
    GameObject* go = GameObject::Create("Owner");
    go->AddComponent<platform::NetworkIdentity>();
    return go->AddComponent<Owner>();
  }
  StatRangeSyncBehavior* RangeSync(CharacterBehavior* owner) {
    GameObject* go = GameObject::Create("RangeSync", owner ? &owner->gameObject() : nullptr);
    auto* sync = go->AddComponent<StatRangeSyncBehavior>();
    sync->owner = owner;
    return sync;
  }
  // A body under the owner with its range indicator; returns the indicator.
  static GameObject* AddBody(CharacterBehavior& owner) {
    GameObject* go = GameObject::Create("Body", &owner.gameObject());
    auto* body = go->AddComponent<CharacterBody>();
    body->rangeIndicator = GameObject::Create("Range", go);
    return body->rangeIndicator.get();
  }
  // The value as it arrives from the server: a full state, else a delta with bit 1.
  static void Arrive(StatSyncBehavior& sync, float value, bool initial) {
    platform::NetworkWriter w;
    if (!initial) w.WriteULong(1);
    w.WriteFloat(value);
    const std::vector<uint8_t> bytes = w.ToArray();
    platform::NetworkReader r(bytes);
    sync.OnDeserialize(r, initial);
  }
  static float Scale(const GameObject& indicator) { return indicator.transform().localScale().x; }

  platform::Engine engine_{{.name = "stat-sync", .manualClock = true}};
  platform::EngineScope scope_{engine_};
};

TEST_F(StatSync, ARangeThatArrivesBeforeTheBodyIsAppliedWhenTheBodyComes) {
  auto* owner = MakeOwner<CharacterBehavior>();
  StatRangeSyncBehavior* sync = RangeSync(owner);
  Arrive(*sync, 3, true);
  EXPECT_FLOAT_EQ(sync->Value(), 3);
  GameObject* indicator = AddBody(*owner);
  EXPECT_FLOAT_EQ(Scale(*indicator), 1) << "the body came after the value";
  sync->OnClientInitBody();
  EXPECT_FLOAT_EQ(Scale(*indicator), 6) << "a diameter of twice the range";
  Arrive(*sync, 4, false);
  EXPECT_FLOAT_EQ(Scale(*indicator), 8) << "later changes reach the body at once";
}

TEST_F(StatSync, ASiegeUnitsRangeGoesToItsAttackRangeNeverToTheIndicator) {
  auto* unit = MakeOwner<RangeSyncSiegeUnit>();
  GameObject* indicator = AddBody(*unit);
  StatRangeSyncBehavior* sync = RangeSync(unit);
  Arrive(*sync, 3, true);
  sync->OnClientInitBody();
  EXPECT_EQ(unit->refreshes, 2);
  EXPECT_FLOAT_EQ(Scale(*indicator), 1);

  // On the server the copy refreshes the unit's attack range at once.
  unit->statData = std::make_shared<KDR::DataModels::BaseModels::StatData>();
  unit->statData->GetStat(StatSyncBehavior::StatType::Range)->value = 7;
  sync->OnUpdateStats(*unit);
  EXPECT_FLOAT_EQ(sync->Value(), 7);
  EXPECT_EQ(unit->refreshes, 3);
  EXPECT_FLOAT_EQ(Scale(*indicator), 1);
}

TEST_F(StatSync, WithoutAnOwnerARangeChangesNothing) {
  StatRangeSyncBehavior* sync = RangeSync(nullptr);
  Arrive(*sync, 3, true);
  sync->OnClientInitBody();
  EXPECT_FLOAT_EQ(sync->Value(), 3) << "the value is kept all the same";
}

}  // namespace stat_sync_test
