/*
 * Tests how the world-event timers and positions are written to the wire, read back and passed on
 * to the services of each peer. The first fixture works in a single engine: it sets fields,
 * serialises them and compares the bytes with a buffer written by hand, then feeds deltas in and
 * ticks to see the event table follow. The second runs a server and two clients and checks that
 * the object reaches both clients whatever the distance, and that each copy registers with the
 * fakes of its own peer. The expected buffers fix the field order, so reordering the synchronised
 * fields breaks these tests.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/ports/IDataHub.h"
#include "data/testing/NullDataHub.h"
#include "net/GameSynDataBehavior.h"
#include "net/MMOSpatialInterestManagement.h"
#include "net/ports/IEventManager.h"
#include "net/testing/NullEventManager.h"
#include "net/tests/NetTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"

namespace game_syn_data_behavior_test {

using namespace nt;
using KDR::DataModels::BaseModels::GameEventId;

// The data hub's and the event manager's side of the link, as later subsystems will implement it.
class FakeDataHub : public Component, public KDR::DataModels::BaseModels::NullDataHub {
 public:
  // The last behaviour handed in; the replication test compares it with the copy that lives on the
  // same peer.
  Ref<GameSynDataBehavior> held;
  void SetGameSynDataBehavior(GameSynDataBehavior* b) override { held = b; }

 private:
  // Offers this component as the IDataHub service for as long as it lives, which is how the
  // behaviour finds it without being given a pointer.
  platform::ServiceBinding<KDR::DataModels::BaseModels::IDataHub> binding_{this};
};

// Unlike its base, this fake remembers what it is told, so a test can read the flag and the
// duration back.
class FakeEventManager : public Component, public NullEventManager {
 public:
  struct Info {
    bool isRunning = false;
    float duration = 0;
  };
  Ref<GameSynDataBehavior> held;
  // Both ids are entered in advance because the setters use at(), which throws std::out_of_range
  // for an id that is not in the map. A test that drives another event must add its id here.
  std::map<GameEventId, Info> eventInfo{{GameEventId::x2Shard, {}}, {GameEventId::x2Gold, {}}};
  void SetGameSynDataBehavior(GameSynDataBehavior* b) override { held = b; }
  void SetEventRunning(GameEventId id, bool on) override { eventInfo.at(id).isRunning = on; }
  void SetEventDuration(GameEventId id, float d) override { eventInfo.at(id).duration = d; }
  IArenaLocal* GetArenaBehaviorLocal(int32_t) override { return nullptr; }

 private:
  platform::ServiceBinding<IEventManager> binding_{this};
};

// Serves both as the factory of the spawn template and as a direct way to build the object, so the
// single-engine tests and the spawned copies have the same components.
GameObject* MakeWorldEvents() {
  GameObject* go = GameObject::Create("GameSynData");
  go->AddComponent<NetworkIdentity>();
  go->AddComponent<GameSynDataBehavior>();
  return go;
}
// The asset id is computed from the name, so peers that use this template agree on it.
SpawnTemplate WorldEventsTemplate() {
  return {"GameSynData", NetworkManager::AssetIdFromName("GameSynData"), &MakeWorldEvents};
}

// The members are declared in the order they depend on each other: the scope needs the engine, and
// the object is created inside that scope. They are destroyed in reverse, so the scope ends before
// its engine.
class WorldEventState : public ::testing::Test {
 protected:
  Engine engine{EngineOptions{"state", true, -1}};
  EngineScope scope{engine};
  GameSynDataBehavior* state = MakeWorldEvents()->GetComponent<GameSynDataBehavior>();

  // A true argument asks for the full state without a mask, false for the mask and the dirty
  // fields. The dirty bits are not cleared here, so a test clears them itself.
  std::vector<uint8_t> Serialize(bool initial) {
    NetworkWriter w;
    state->OnSerialize(w, initial);
    return w.ToArray();
  }
};

// The sender and the receiver share no field names on the wire, only the order, so the layout is
// spelled out by hand instead of being taken from the class.
TEST_F(WorldEventState, InitialStateIsEveryValueInTableOrderWithNoMask) {
  EXPECT_EQ(state->SyncVarCount(), 28u);
  EXPECT_EQ(state->SyncObjectCount(), 0u);
  // Distinct values, so that a field out of place shows.
  state->arenaPos0 = Vector2{1, 2};
  state->arenaTime0 = 3;
  state->arenaPos1 = Vector2{4, 5};
  state->arenaTime1 = 6;
  state->arenaTime6 = 7;
  state->redTRexTime = 8;
  state->redTRexPos = Vector2{9, 10};
  state->undeadTRexTime = 11;
  state->undeadTRexPos = Vector2{12, 13};
  state->seasonEventBossTime = 14.5f;
  state->seasonEventBossPos = Vector2{15, 16};
  state->merchandiseBearPos = Vector2{17, 18};
  state->timeX2GoldEvent = 19.5f;
  state->timeX2IngredientEvent = 20.5f;
  state->timeX2ShardEvent = 21.5f;
  state->timeX3DiamondEvent = 22.5f;
  state->timePkIsLand = 23.5f;
  state->time = 99;  // not synchronised
  state->timeWereWolf = 24.5f;
  state->teamBattleArenaTime = 25;
  state->poisonSlimeKingPos = Vector2{26, 27};
  state->diamondKeyTime = 28.5f;
  state->diamondKeyPos = Vector2Int{29, 30};
  state->undeadKeyTime = 31.5f;
  state->undeadKeyPos = Vector2Int{32, 33};
  state->diamondChestTime = 34.5f;
  state->undeadChestTime = 35.5f;
  state->diamondChestPos = Vector2Int{36, 37};
  state->undeadChestPos = Vector2Int{38, 39};

  NetworkWriter expected;
  expected.Write(Vector2{1, 2});
  expected.WriteInt(3);
  expected.Write(Vector2{4, 5});
  expected.WriteInt(6);
  expected.WriteInt(7);
  expected.WriteInt(8);
  expected.Write(Vector2{9, 10});
  expected.WriteInt(11);
  expected.Write(Vector2{12, 13});
  expected.WriteFloat(14.5f);
  expected.Write(Vector2{15, 16});
  expected.Write(Vector2{17, 18});
  // The five event timers from gold to PK island, then the werewolf timer; the plain field that
  // was set to 99 between them has no place in the buffer.
  for (float f : {19.5f, 20.5f, 21.5f, 22.5f, 23.5f, 24.5f}) expected.WriteFloat(f);
  expected.WriteInt(25);
  expected.Write(Vector2{26, 27});
  expected.WriteFloat(28.5f);
  expected.Write(Vector2Int{29, 30});
  expected.WriteFloat(31.5f);
  expected.Write(Vector2Int{32, 33});
  expected.WriteFloat(34.5f);
  expected.WriteFloat(35.5f);
  expected.Write(Vector2Int{36, 37});
  expected.Write(Vector2Int{38, 39});
  // Eleven two-part positions of 8 bytes make 88, and seventeen ints and floats of 4 bytes make
  // 68, together 156 bytes for the 28 variables.
  ASSERT_EQ(expected.Position(), 156u);
  EXPECT_EQ(Serialize(true), expected.ToArray());

  // A fresh copy reads it back field by field.
  GameSynDataBehavior* copy = MakeWorldEvents()->GetComponent<GameSynDataBehavior>();
  const auto bytes = expected.ToArray();
  NetworkReader r(bytes);
  copy->OnDeserialize(r, true);
  // Nothing may be left over: a leftover byte would mean that the reader and the writer disagree
  // on the layout.
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_EQ(copy->merchandiseBearPos.Value(), (Vector2{17, 18}));
  EXPECT_EQ(copy->timeWereWolf.Value(), 24.5f);
  EXPECT_EQ(copy->undeadChestPos.Value(), (Vector2Int{38, 39}));
  // The source held 99, so the zero shows that this field stayed behind.
  EXPECT_EQ(copy->time, 0.0f);
}

// A field's bit is its place in the initial layout, counted from 0. The bits are cleared first so
// that only the assignments made here show up in the mask.
TEST_F(WorldEventState, DeltaIsTheMaskThenTheSetFieldsInBitOrder) {
  state->ClearAllDirtyBits(0);
  state->arenaPos1 = Vector2{3, 4};  // set out of order: the wire follows the bits
  state->arenaPos0 = Vector2{1, 2};
  // arenaPos0 is bit 0 and arenaPos1 is bit 2, so the mask is 1 + 4 = 5; bit 1, arenaTime0, was
  // not touched.
  EXPECT_EQ(state->syncVarDirtyBits(), 0x5u);
  NetworkWriter expected;
  expected.WriteULong(0x5);
  expected.Write(Vector2{1, 2});
  expected.Write(Vector2{3, 4});
  EXPECT_EQ(Serialize(false), expected.ToArray());
  // 8 bytes of mask and two vectors of 8 bytes each.
  EXPECT_EQ(expected.Position(), 24u);

  // Every bit set: the mask and then the initial layout.
  state->SetSyncVarDirtyBit(0xFFFFFFF);
  const auto all = Serialize(false);
  // The 8-byte mask in front of the 156 bytes of the full state.
  ASSERT_EQ(all.size(), 164u);
  EXPECT_EQ(std::vector<uint8_t>(all.begin() + 8, all.end()), Serialize(true));

  // An equal value sets no bit.
  state->ClearAllDirtyBits(0);
  // Assigning the value a field already holds must not mark it, or unchanged fields would be sent
  // again.
  state->arenaTime0 = state->arenaTime0.Value();
  state->undeadChestPos = state->undeadChestPos.Value();
  EXPECT_EQ(state->syncVarDirtyBits(), 0u);
  state->undeadChestPos = Vector2Int{1, 0};
  // undeadChestPos is the last of the 28 variables, so its bit is 27, and 1 << 27 is 0x8000000.
  EXPECT_EQ(state->syncVarDirtyBits(), 0x8000000u);
}

TEST_F(WorldEventState, ReaderIgnoresBitsPastTheLastVariableAndFailsOnShortBlocks) {
  NetworkWriter w;
  // Bits 28 to 31 and bit 40 lie past the last variable, bit 27; 0x4000 is bit 14, the
  // double-shard timer.
  w.WriteULong(0xF0000000ull | 0x4000 | (1ull << 40));  // x2 shard plus bits that name no variable
  w.WriteFloat(0.5f);
  const auto bytes = w.ToArray();
  NetworkReader r(bytes);
  state->OnDeserialize(r, false);
  // The one float has been read and the extra bits asked for no bytes; had they done so, the block
  // would have run out.
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_EQ(state->timeX2ShardEvent.Value(), 0.5f);

  NetworkWriter cut;
  cut.WriteULong(0x3);  // arenaPos0 and arenaTime0, but only the vector follows
  cut.Write(Vector2{7, 8});
  const auto cutBytes = cut.ToArray();
  NetworkReader shortReader(cutBytes);
  // The mask calls for 8 + 4 bytes but 8 follow, so the read of the second field throws. Fields
  // are stored as they are read, without a rollback.
  EXPECT_THROW(state->OnDeserialize(shortReader, false), WireReadError);
  EXPECT_EQ(state->arenaPos0.Value(), (Vector2{7, 8})) << "values read before the failure stay";
}

TEST_F(WorldEventState, DoubleShardTimerDrivesTheEventTableEachFrame) {
  auto* events = GameObject::Create("EventManager")->AddComponent<FakeEventManager>();
  // Feeds in a delta with bit 14 alone, as a client would receive it from the server.
  auto applyDelta = [&](float value) {
    NetworkWriter w;
    w.WriteULong(0x4000);
    w.WriteFloat(value);
    const auto bytes = w.ToArray();
    NetworkReader r(bytes);
    state->OnDeserialize(r, false);
  };
  applyDelta(0.5f);
  // Reading the delta only stores the timer; the frame update then carries it to the event
  // manager.
  engine.Tick(0.016f);
  EXPECT_TRUE(events->eventInfo[GameEventId::x2Shard].isRunning);
  EXPECT_EQ(events->eventInfo[GameEventId::x2Shard].duration, 0.5f);
  applyDelta(0);
  engine.Tick(0.016f);
  // A timer of 0 switches the event off but does not write the duration, which is why 0.5 remains.
  EXPECT_FALSE(events->eventInfo[GameEventId::x2Shard].isRunning);
  EXPECT_EQ(events->eventInfo[GameEventId::x2Shard].duration, 0.5f) << "the duration keeps its last value";
  // Only the double-shard timer touches the table.
  state->timeX2GoldEvent = 30.0f;
  engine.Tick(0.016f);
  EXPECT_FALSE(events->eventInfo[GameEventId::x2Gold].isRunning);
  // Without an event manager nothing happens (and nothing breaks).
  Destroy(&events->gameObject());
  // The first tick lets the destruction take effect; after the check that the service is gone, the
  // second runs a whole frame without it.
  engine.Tick(0.016f);
  EXPECT_EQ(platform::Service<IEventManager>::Get(), nullptr);
  engine.Tick(0.016f);
}

class WorldEventReplication : public NetWorld {};

TEST_F(WorldEventReplication, EveryClientObservesItAndRegistersItWithItsServices) {
  AddTemplate(WorldEventsTemplate());
  // Each peer gets its own pair of fakes, so the checks at the end can tell which copy registered
  // where.
  for (Peer* p : {&world.server, &world.a, &world.b})
    p->In([] {
      GameObject::Create("DataHub")->AddComponent<FakeDataHub>();
      GameObject::Create("EventManager")->AddComponent<FakeEventManager>();
    });
  // Distance-based interest with a small range: the players stand far apart and far from the object.
  world.server.In([] {
    // With a range of 10 and the players 500 away on either side, distance alone would hide the
    // object from both clients.
    auto* interest = GameObject::Create("Interest")->AddComponent<MMOSpatialInterestManagement>();
    interest->visRange = 10;
    interest->rebuildInterval = 0.1f;
  });
  ASSERT_TRUE(world.ConnectBoth());
  world.server.In([&] {
    ServerPlayerOf(world.a)->transform().SetPosition({-500, 0, 0});
    ServerPlayerOf(world.b)->transform().SetPosition({500, 0, 0});
  });
  world.Tick(20);
  // Spawned only after the players have moved away, so no client can owe its copy to an earlier,
  // closer position.
  NetworkIdentity* events = SpawnOnServer(WorldEventsTemplate(), {0, 0, 0});
  ASSERT_NE(events, nullptr);
  auto* serverState = events->GetComponent<GameSynDataBehavior>();
  world.server.In([&] { serverState->time = 12; });
  const uint32_t netId = events->netId();
  ASSERT_TRUE(world.TickUntil([&] { return Sees(world.a, netId) && Sees(world.b, netId); }));
  world.Tick(20);  // periodic rebuilds do not hide it
  ASSERT_TRUE(Sees(world.a, netId) && Sees(world.b, netId));
  EXPECT_EQ(world.server.In([] { return FindObjectOfType<FakeDataHub>()->held.get(); }), serverState);

  world.server.In([&] { serverState->arenaTime1 = 42; });
  for (Peer* p : {&world.a, &world.b}) {
    auto* copy = CopyOn(*p, netId)->GetComponent<GameSynDataBehavior>();
    // The change travels as a delta after the spawn, so the test ticks until it arrives instead of
    // expecting it at once.
    ASSERT_TRUE(world.TickUntil([&] { return copy->arenaTime1.Value() == 42; }));
    // The lookup has to run in the peer's own engine context, or it would search the objects of
    // another peer.
    p->In([&] {
      EXPECT_EQ(FindObjectOfType<FakeDataHub>()->held.get(), copy);
      EXPECT_EQ(FindObjectOfType<FakeEventManager>()->held.get(), copy);
    });
  }
}

}  // namespace game_syn_data_behavior_test
