/*
 * Checks how a component keeps positions in step, first alone on one engine, then moved by the
 * server, then moved by the owning client. A sender compares its position with the last one sent
 * and makes a call with an optional position; the receiver stores it as a timed snapshot and
 * interpolates between snapshots. For a walker the server also limits the position and relays it
 * to the clients. The network tests read the recorded bytes of each client's transport, so they
 * clear those recordings just before the part they measure, and tick the world to let calls
 * travel.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/ports/IWorld.h"
#include "data/records/CharacterKinds.h"
#include "data/testing/NullWorld.h"
#include "net/NetworkTransformStripped.h"
#include "net/tests/NetTestSupport.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"

namespace network_transform_stripped_test {

using namespace nt;

// Supplies the speed limit the server applies to a walker. The default is so high that it has no
// effect until a test lowers it.
class TestSpeed : public Component, public IMovementSpeedLimit {
 public:
  float speed = 1e6f;
  float MaxMoveSpeed() const override { return speed; }
};

// Stands in for the world while it exists, with only the land type and the bounds answered here
// and the rest left to NullWorld.
class TestWorldBounds : public Component, public KDR::DataModels::BaseModels::NullWorld {
 public:
  // Corner and size, not two corners: both axes run from -50 to 50.
  Rect bounds{-50, -50, 100, 100};
  KDR::DataModels::BaseModels::LandType GetLandType(Vector2Int) const override {
    return KDR::DataModels::BaseModels::LandType::CenterLand;
  }
  bool TryGetWorldBounds(Rect& out) const override {
    out = bounds;
    return true;
  }

 private:
  // Declared after `bounds`, so it is constructed once the rectangle is set and destroyed before
  // it.
  platform::ServiceBinding<KDR::DataModels::BaseModels::IWorld> binding_{this};
};

// Leaves the sync direction at its default, which the tests below rely on to have the server move
// it.
GameObject* MakeMover() {
  GameObject* go = GameObject::Create("Mover");
  go->AddComponent<NetworkIdentity>();
  go->AddComponent<NetworkTransformStripped>();
  return go;
}
SpawnTemplate MoverTemplate() { return {"Mover", NetworkManager::AssetIdFromName("Mover"), &MakeMover}; }

// A player that moves itself: the owner samples, the server checks and relays.
GameObject* MakeWalker() {
  GameObject* go = rt::MakeHero();
  // From here on `nt` is this pointer and hides the namespace of the same name.
  auto* nt = go->AddComponent<NetworkTransformStripped>();
  nt->syncDirection = SyncDirection::ClientToServer;
  go->AddComponent<TestSpeed>();
  return go;
}

// A null identity gives null, so the result of a lookup can be passed in directly.
NetworkTransformStripped* TransformOf(NetworkIdentity* identity) {
  return identity ? identity->GetComponent<NetworkTransformStripped>() : nullptr;
}

// The arguments of every call `functionHash` for `netId` among recorded batches.
template <class M>
std::vector<std::vector<uint8_t>> CallArguments(const std::vector<std::vector<uint8_t>>& batches, uint32_t netId,
                                                uint32_t functionHash) {
  // M selects the direction: CommandMessage for what a client sent, RpcMessage for what it
  // received. The message carries only 16 bits of the hash, so the full constant is cut to the
  // same width before comparing. Payloads are copied, so the result doesn't depend on the
  // recording.
  std::vector<std::vector<uint8_t>> out;
  for (const auto& bytes : rt::TapTransport::Messages<M>(batches)) {
    NetworkReader r(bytes);
    const M m = r.Read<M>();
    if (m.netId == netId && m.functionHash == LowBits16(functionHash))
      out.emplace_back(m.payload.begin(), m.payload.end());
  }
  return out;
}

// A call without a position gives NaN, which equals no number, so a pause can't pass for a sample
// at the origin.
Vector2 ReadPosition(const std::vector<uint8_t>& args) {
  NetworkReader r(args);
  auto v = r.Read<std::optional<Vector2>>();
  return v.value_or(Vector2{std::nanf(""), std::nanf("")});
}

// ---- without a network ----

class StrippedTransform : public ::testing::Test {
 protected:
  Engine engine{EngineOptions{"nt", true, -1}};
  EngineScope scope{engine};
  NetworkTransformStripped* nt = MakeMover()->GetComponent<NetworkTransformStripped>();
};

// The limit is a distance of 0.01 and must be exceeded: exactly 0.01 is no change. It applies to
// the length of the move, not to each axis: 0.008 on both x and y is about 0.0113 and counts. A
// move along z counts too.
TEST_F(StrippedTransform, AChangeIsAMoveOfMoreThanTheSensitivity) {
  struct Case {
    Vector3 to;
    bool changed;
  };
  for (const Case& c : {Case{{0.01f, 0, 0}, false}, Case{{0.011f, 0, 0}, true}, Case{{0, -0.005f, 0}, false},
                        Case{{0.008f, 0.008f, 0}, true}, Case{{0, 0, 0.02f}, true}, Case{{0, 0, 0}, false}}) {
    TransformSnapshot current;
    current.position = c.to;
    // The return value means "unchanged", the opposite of positionChanged, which the call sets as
    // it goes. Comparing doesn't store the new position as the last one sent, so every case is
    // measured from the origin.
    EXPECT_EQ(nt->CompareSnapshots(current), !c.changed) << c.to.x << ", " << c.to.y << ", " << c.to.z;
    EXPECT_EQ(nt->positionChanged, c.changed);
  }
}

TEST_F(StrippedTransform, SpawnStateIsThePositionOnlyUnlessMoreIsSynchronised) {
  nt->transform().SetLocalPosition({1.5f, -2, 0.25f});
  NetworkWriter w;
  nt->OnSerialize(w, true);
  NetworkWriter expected;
  expected.Write(Vector3{1.5f, -2, 0.25f});
  EXPECT_EQ(w.ToArray(), expected.ToArray());
  // Three floats of four bytes, with no flag or marker.
  EXPECT_EQ(w.Position(), 12u);
  NetworkWriter delta;
  // Later updates write no state at all; moves travel as calls instead.
  nt->OnSerialize(delta, false);
  EXPECT_EQ(delta.Position(), 0u);

  // Rotation adds four floats and scale three. Nothing in the bytes tells which parts are present,
  // so writer and reader must have the same settings.
  nt->syncRotation = nt->syncScale = true;
  NetworkWriter full;
  nt->OnSerialize(full, true);
  EXPECT_EQ(full.Position(), 12u + 16u + 12u);

  NetworkTransformStripped* copy = MakeMover()->GetComponent<NetworkTransformStripped>();
  const auto bytes = w.ToArray();
  NetworkReader r(bytes);
  copy->OnDeserialize(r, true);
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_EQ(copy->transform().localPosition(), (Vector3{1.5f, -2, 0.25f}));
  // A position that is not a number is not applied.
  NetworkWriter bad;
  bad.Write(Vector3{std::nanf(""), 0, 0});
  const auto badBytes = bad.ToArray();
  NetworkReader badReader(badBytes);
  copy->OnDeserialize(badReader, true);
  EXPECT_EQ(copy->transform().localPosition(), (Vector3{1.5f, -2, 0.25f}));
}

// Runs on one buffer from start to end, so each step depends on what the earlier ones left in it.
TEST_F(StrippedTransform, InterpolationBetweenSnapshotsHoldsTheEndsAndDropsThePast) {
  nt->transform().SetLocalPosition({9, 9, 0});
  TransformSnapshotBuffer& buffer = nt->clientSnapshots;
  EXPECT_TRUE(nt->AddSnapshot(buffer, 1.0, Vector3{0, 0, 0}, std::nullopt, std::nullopt));
  EXPECT_TRUE(nt->AddSnapshot(buffer, 2.0, Vector3{10, 0, 0}, std::nullopt, std::nullopt));
  EXPECT_TRUE(nt->AddSnapshot(buffer, 3.0, std::nullopt, std::nullopt, std::nullopt));
  EXPECT_EQ(buffer.at(3.0).position, (Vector3{10, 0, 0})) << "no position repeats the newest";
  EXPECT_FALSE(nt->AddSnapshot(buffer, 2.0, Vector3{5, 5, 0}, std::nullopt, std::nullopt)) << "that time is taken";

  struct Step {
    double time;
    float x;
    std::size_t left;
  };
  // Before the first snapshot its position holds. At 1.25, a quarter of the way from 0 to 10 gives
  // 2.5, and the snapshot at 1.0 is still needed. At 2.5 the pair is 2.0 and 3.0, so 1.0 is
  // dropped. At 7 only the newest is left and its position holds.
  for (const Step& s : {Step{0.5, 0, 3}, Step{1.25, 2.5f, 3}, Step{2.5, 10, 2}, Step{7, 10, 1}}) {
    nt->InterpolateAndApply(buffer, s.time);
    EXPECT_FLOAT_EQ(nt->transform().localPosition().x, s.x) << s.time;
    EXPECT_EQ(buffer.size(), s.left) << s.time;
  }
  // Resetting empties the buffer but leaves the object where interpolation last put it, at x = 10.
  // That is the position the next snapshot takes over.
  nt->ResetState();
  EXPECT_TRUE(buffer.empty());
  EXPECT_TRUE(nt->AddSnapshot(buffer, 8.0, std::nullopt, std::nullopt, std::nullopt));
  EXPECT_EQ(buffer.at(8.0).position, (Vector3{10, 0, 0})) << "an empty buffer takes the current position";

  nt->snapshotBufferSizeLimit = 2;
  EXPECT_TRUE(nt->AddSnapshot(buffer, 9.0, std::nullopt, std::nullopt, std::nullopt));
  // The buffer already holds the snapshots for 8.0 and 9.0, so a third is refused rather than
  // pushing out the oldest.
  EXPECT_FALSE(nt->AddSnapshot(buffer, 10.0, std::nullopt, std::nullopt, std::nullopt));
}

// ---- over the network ----

class TransformOverNetwork : public NetWorld {
 protected:
  void SetUp() override { AddTemplate(MoverTemplate()); }

  // A server-to-client mover seen by both clients.
  NetworkIdentity* SpawnMover(uint32_t multiplier = 1) {
    // EXPECT is used because ASSERT can't be used in a function that returns a value. A test may
    // call this several times, so ConnectBoth must also succeed when the clients are already
    // connected.
    EXPECT_TRUE(world.ConnectBoth());
    NetworkIdentity* mover = SpawnOnServer(MoverTemplate(), {0, 0, 0});
    // Set on the server's object only, since that is the side that sends.
    world.server.In([&] { TransformOf(mover)->sendIntervalMultiplier = multiplier; });
    const uint32_t netId = mover->netId();
    EXPECT_TRUE(world.TickUntil([&] { return Sees(world.a, netId) && Sees(world.b, netId); }));
    // Lets the traffic of spawning settle before a test starts to record.
    world.Tick(10);
    return mover;
  }
  std::vector<std::vector<uint8_t>> ReceivedSyncs(Peer& p, uint32_t netId) {
    return CallArguments<RpcMessage>(p.tap->clientReceived, netId,
                                     NetworkTransformStripped::kRpcServerToClientSyncHash);
  }
  void MoveOnServer(NetworkIdentity* id, Vector3 by) {
    world.server.In([&] { id->transform().SetLocalPosition(id->transform().localPosition() + by); });
  }
};

// Thirty moves of 0.1 end at x = 3. A sample is 9 bytes, a flag and two floats; the pause is the
// flag byte alone, zero. Standing still for twenty more periods must not repeat it.
TEST_F(TransformOverNetwork, MovingThenStillSendsSamplesThenExactlyOnePause) {
  NetworkIdentity* mover = SpawnMover();
  world.a.tap->clientReceived.clear();
  for (int i = 0; i < 30; ++i) {
    MoveOnServer(mover, {0.1f, 0, 0});
    world.Tick();
  }
  world.Tick(40);  // twenty send periods of standing still
  const auto syncs = ReceivedSyncs(world.a, mover->netId());
  ASSERT_GE(syncs.size(), 10u);
  // Leaves out the last call, which is the pause. The size assertion above keeps this and the
  // index size() - 2 below in range.
  for (std::size_t i = 0; i + 1 < syncs.size(); ++i) EXPECT_EQ(syncs[i].size(), 9u) << "sample " << i;
  EXPECT_EQ(syncs.back(), (std::vector<uint8_t>{0})) << "one call without a position";
  // The last sample before the pause carries the final position, so the clients don't stop short
  // of it.
  EXPECT_FLOAT_EQ(ReadPosition(syncs[syncs.size() - 2]).x, 3.0f);

  // Moving by less than the sensitivity is still standing still.
  world.a.tap->clientReceived.clear();
  MoveOnServer(mover, {0.005f, 0, 0});
  world.Tick(20);
  // Neither a sample nor another pause is sent for a move too small to count.
  EXPECT_TRUE(ReceivedSyncs(world.a, mover->netId()).empty());
  // Together with the small move before, the object is now 0.025 from the position last sent,
  // which is over the limit.
  MoveOnServer(mover, {0.02f, 0, 0});
  world.Tick(20);
  const auto resumed = ReceivedSyncs(world.a, mover->netId());
  ASSERT_EQ(resumed.size(), 2u) << "a move, then a pause";
  EXPECT_EQ(resumed[0].size(), 9u);
  EXPECT_EQ(resumed[1].size(), 1u);
}

TEST_F(TransformOverNetwork, TheMultiplierSpacesTheSamples) {
  struct Case {
    uint32_t multiplier;
    std::size_t perSecond;
  };
  // A rate of 30 a second divided by the multiplier. The object moves in every frame, so no period
  // passes without a sample.
  for (const Case& c : {Case{1, 30}, Case{2, 15}, Case{3, 10}}) {
    SCOPED_TRACE(c.multiplier);
    NetworkIdentity* mover = SpawnMover(c.multiplier);
    world.a.tap->clientReceived.clear();
    for (int i = 0; i < 60; ++i) {  // one second at 60 frames a second, send interval 1/30 s
      MoveOnServer(mover, {0.1f, 0, 0});
      world.Tick();
    }
    const auto syncs = ReceivedSyncs(world.a, mover->netId());
    // One sample more or less is allowed, because the measured second may begin anywhere within a
    // send period.
    EXPECT_NEAR(static_cast<double>(syncs.size()), static_cast<double>(c.perSecond), 1.0);
    // Removes this mover before the next case spawns its own, so only one is moving at a time.
    world.server.In([&] { NetworkServer::Destroy(&mover->gameObject()); });
    world.Tick(3);
  }
}

TEST_F(TransformOverNetwork, ClientsInterpolateTheServersPositions) {
  NetworkIdentity* mover = SpawnMover();
  NetworkIdentity* onB = CopyOn(world.b, mover->netId());
  std::vector<float> seen;
  for (int i = 0; i < 60; ++i) {
    MoveOnServer(mover, {1.0f / 6, 0, 0});  // 10 units in a second
    world.Tick();
    // Noted after every frame, twice as often as samples are sent, so values between two samples
    // can be seen.
    seen.push_back(onB->transform().localPosition().x);
  }
  world.Tick(30);
  // Once the server's object has stood still for half a second, the delayed copy has caught up
  // with it.
  EXPECT_FLOAT_EQ(onB->transform().localPosition().x,
                  world.server.In([&] { return mover->transform().localPosition().x; }));
  EXPECT_EQ(onB->transform().localPosition().y, 0.0f);
  // Smooth: never backwards, and positions between the samples appear (steps below one sample's 1/3 unit).
  int between = 0;
  for (std::size_t i = 1; i < seen.size(); ++i) {
    EXPECT_GE(seen[i], seen[i - 1]);
    // Jumping from sample to sample would give steps of 0 or 1/3. Smooth movement gives about 1/6
    // per frame, inside the range counted here.
    const float step = seen[i] - seen[i - 1];
    if (step > 0.01f && step < 0.3f) ++between;
  }
  EXPECT_GT(between, 20);
  EXPECT_LT(seen.back(), 10.0f) << "the copy runs behind the server";
}

TEST_F(TransformOverNetwork, ReceiverBuffersRepeatMissingPositionsAndResetAfterSilence) {
  NetworkIdentity* mover = SpawnMover();
  NetworkTransformStripped* onA = TransformOf(CopyOn(world.a, mover->netId()));
  const double interval = world.a.In([] { return NetworkTransformBase::SendInterval(); });
  // No tick runs inside this block, so the buffer holds only what is put into it by hand.
  // NoteReceived sets the time under which the next snapshot is stored.
  world.a.In([&] {
    ConnectionToServer* c = NetworkClient::connection();
    onA->ResetState();
    c->NoteReceived(0, 100.0);
    onA->OnServerToClientSync(Vector2{1, 2});
    c->NoteReceived(0, 100.0 + interval);
    onA->OnServerToClientSync(std::nullopt);
    ASSERT_EQ(onA->clientSnapshots.size(), 2u);
    // The call without a position repeats the newest one under its own, later time.
    EXPECT_EQ(onA->clientSnapshots.rbegin()->second.position, (Vector3{1, 2, 0}));
    // Three send periods of silence are tolerated ...
    c->NoteReceived(0, 100.0 + 4 * interval - 1e-6);
    // The newest snapshot is at 100 + interval, so this gap is just under three periods and the
    // buffer grows to three.
    onA->OnServerToClientSync(Vector2{3, 3});
    EXPECT_EQ(onA->clientSnapshots.size(), 3u);
    // ... more start a fresh buffer.
    c->NoteReceived(0, 100.0 + 7.5 * interval);
    // The gap is now 7.5 - 4 = 3.5 periods, so the old snapshots are cleared and only this one
    // remains.
    onA->OnServerToClientSync(Vector2{4, 4});
    ASSERT_EQ(onA->clientSnapshots.size(), 1u);
    EXPECT_EQ(onA->clientSnapshots.begin()->first, 100.0 + 7.5 * interval);
    // A position that is not a number is dropped.
    onA->UserCode_RpcServerToClientSync(Vector2{std::numeric_limits<float>::infinity(), 0});
    // Infinity is refused as well as NaN, and the buffer stays as it was.
    EXPECT_EQ(onA->clientSnapshots.size(), 1u);
  });
  EXPECT_TRUE(log.Contains("a position that is not a number from the server; dropped"));
}

// Connects both clients with a hero that moves itself and keeps only the net id of client a's
// hero. Each helper looks the object up again on the side asked for.
class WalkerOverNetwork : public NetWorld {
 protected:
  void SetUp() override {
    // Has to come before connecting, because the player objects are made from this template when
    // the clients join.
    SetPlayerTemplate({"Hero", NetworkManager::AssetIdFromName("Hero"), &MakeWalker});
    ASSERT_TRUE(world.ConnectBoth());
    walker = World::LocalHero(world.a)->netId();
    world.Tick(10);
  }
  NetworkTransformStripped* On(Peer& p) { return TransformOf(CopyOn(p, walker)); }
  NetworkTransformStripped* OnServer() { return TransformOf(ServerObject(walker)); }
  // Places the owner's object in a single step; the position is sent only as the world ticks
  // afterwards.
  void WalkTo(Vector3 to, int frames = 1) {
    world.a.In([&] { On(world.a)->transform().SetLocalPosition(to); });
    world.Tick(frames);
  }
  float ServerX() {
    return world.server.In([&] { return OnServer()->transform().localPosition().x; });
  }
  uint32_t walker = 0;
};

TEST_F(WalkerOverNetwork, TheOwnerSendsTheServerBuffersAndRelaysToEveryoneElse) {
  world.a.tap->clientSent.clear();
  world.b.tap->clientReceived.clear();
  // One step and then standing still: a single sample followed by a pause.
  WalkTo({2, 3, 0.5f}, 30);
  const auto commands = CallArguments<CommandMessage>(world.a.tap->clientSent, walker,
                                                      NetworkTransformStripped::kCmdClientToServerSyncHash);
  ASSERT_GE(commands.size(), 2u);
  NetworkWriter expected;
  expected.Write(std::optional<Vector3>(Vector3{2, 3, 0}));  // z is always 0
  EXPECT_EQ(commands[0], expected.ToArray());
  // A command is a flag and three floats, 13 bytes, while the relayed call carries only x and y.
  EXPECT_EQ(commands[0].size(), 13u);
  EXPECT_EQ(commands[1], (std::vector<uint8_t>{0}));

  EXPECT_EQ(world.server.In([&] { return OnServer()->transform().localPosition(); }), (Vector3{2, 3, 0}));
  const auto relayed = CallArguments<RpcMessage>(world.b.tap->clientReceived, walker,
                                                 NetworkTransformStripped::kRpcServerToClientSyncHash);
  ASSERT_GE(relayed.size(), 1u);
  EXPECT_EQ(ReadPosition(relayed[0]), (Vector2{2, 3}));
  EXPECT_EQ(On(world.b)->transform().localPosition(), (Vector3{2, 3, 0}));
  // The owner gets its own samples back and ignores them.
  EXPECT_FALSE(CallArguments<RpcMessage>(world.a.tap->clientReceived, walker,
                                         NetworkTransformStripped::kRpcServerToClientSyncHash)
                   .empty());
  EXPECT_TRUE(On(world.a)->clientSnapshots.empty());
  // The owner keeps its own z of 0.5; applying the samples that come back would have set it to 0.
  EXPECT_EQ(On(world.a)->transform().localPosition(), (Vector3{2, 3, 0.5f}));
}

// The first half limits by the world's edge, with speed left out of play by the high default. The
// second half lowers the speed to test the movement budget.
TEST_F(WalkerOverNetwork, TheServerKeepsClientPositionsInsideTheWorldAndTheCharactersSpeed) {
  world.server.In([] { GameObject::Create("World")->AddComponent<TestWorldBounds>(); });
  WalkTo({1000, -20, 0}, 30);
  // x is brought back from 1000 to the edge at 50, while y = -20 is already inside and stays.
  EXPECT_EQ(world.server.In([&] { return OnServer()->transform().localPosition(); }), (Vector3{50, -20, 0}));
  EXPECT_EQ(On(world.b)->transform().localPosition(), (Vector3{50, -20, 0})) << "the others get the checked position";

  // A slow character cannot jump: one second of movement saved up, then its speed.
  world.server.In([&] { OnServer()->GetComponent<TestSpeed>()->speed = 5; });
  // Ninety frames are one and a half seconds, but only one second is saved up: 5 units at speed 5.
  world.Tick(90);  // the budget fills up to one second
  WalkTo({50, 20, 0}, 2);
  world.Tick(30);
  const Vector3 afterJump = world.server.In([&] { return OnServer()->transform().localPosition(); });
  EXPECT_EQ(afterJump.x, 50);
  // The jump asks for 40 units and gets the saved 5, from -20 to -15. The tolerance leaves room
  // for the little budget gained on the way.
  EXPECT_NEAR(afterJump.y, -15, 0.25f);
  // Walking at its speed it gets there.
  for (int i = 0; i < 600; ++i) {
    // Walks at 4 units a second, below the limit of 5, so nothing is held back. The 35 units take
    // 8.75 seconds, 525 of the 600 frames, and min() then holds the goal.
    const float y = std::min(20.0f, afterJump.y + 4.0f * (i + 1) / 60);
    WalkTo({50, y, 0});
  }
  world.Tick(30);
  EXPECT_NEAR(world.server.In([&] { return OnServer()->transform().localPosition().y; }), 20, 0.01f);

  // A position that is not a number changes nothing.
  world.a.In([&] { On(world.a)->CmdClientToServerSync(Vector3{std::nanf(""), 0, 0}); });
  world.Tick(10);
  EXPECT_TRUE(log.Contains("a position that is not a number from its owner; dropped"));
  EXPECT_EQ(ServerX(), 50);
}

TEST_F(WalkerOverNetwork, CommandsForAServerToClientObjectAreIgnored) {
  // Only the server's object changes direction; the owner's copy still regards itself as the
  // sender. The reset clears earlier snapshots, so the empty buffer at the end shows that this
  // command added none.
  world.server.In([&] {
    OnServer()->syncDirection = SyncDirection::ServerToClient;
    OnServer()->ResetState();
  });
  world.a.In([&] { On(world.a)->CmdClientToServerSync(Vector3{7, 7, 0}); });
  world.Tick(10);
  EXPECT_NE(ServerX(), 7);
  EXPECT_TRUE(world.server.In([&] { return OnServer()->serverSnapshots.empty(); }));
}

}  // namespace network_transform_stripped_test
