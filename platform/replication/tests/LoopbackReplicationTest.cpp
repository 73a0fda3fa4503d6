/*
 * Runs one server and two clients in a single process over an in-memory loopback network and
 * checks what replication delivers to each side. A test changes an object or sends a message
 * inside a peer's own context through In, then ticks the world until the effect shows on another
 * peer. Where the point is that something does not arrive, there is nothing to wait for, so a few
 * extra frames are run before the check. Taps on the transports count or compare the raw messages,
 * and the captured log proves which refusal path was taken. The tests need ConnectBoth, or
 * StartServer and StartClient, to have finished before they look up heroes by net id.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "platform/replication/InterestManagement.h"
#include "platform/replication/NetworkTime.h"
#include "platform/replication/SideGuards.h"
#include "platform/replication/UnreliableFanOut.h"
#include "platform/replication/tests/ReplicationTestSupport.h"

namespace loopback_replication_test {

using namespace rt;

// Fixture that gives each test a fresh network, world and log, so net ids, connections and log
// lines do not carry over between tests.
class Loopback : public ::testing::Test {
 protected:
  // Declared ahead of world, whose factory reads hub through this: members are initialised in
  // declaration order, so hub exists whenever the factory runs. Sharing one hub is what lets the
  // peers' transports reach each other.
  std::shared_ptr<LoopbackNetwork> hub = std::make_shared<LoopbackNetwork>();
  World world{[this] { return std::make_shared<LoopbackTransport>(hub); }};
  LogCapture log;

  // Client A's CmdHeal for any net id, as a client that skips its own checks sends it.
  void SendHealFromA(uint32_t netId, int32_t amount) {
    world.a.In([&] {
      PooledNetworkWriter args;
      args->WriteInt(amount);
      CommandMessage m;
      m.netId = netId;
      m.functionHash = LowBits16(Hero::kCmdHealHash);
      // The payload is a view of the bytes args holds, so args has to stay alive until Send has
      // returned.
      m.payload = args->ToSpan();
      NetworkClient::Send(m);
    });
  }
};

// Follows one hero from three sides: the owner's copy, the other client's copy and the server's
// object, matched by net id because each peer holds its own instance.
TEST_F(Loopback, ConnectAuthenticateAndSpawnToTwoClients) {
  ASSERT_TRUE(world.ConnectBoth());
  EXPECT_EQ(world.server.auth->accepted, 2);

  Hero* localA = World::LocalHero(world.a);
  Hero* localB = World::LocalHero(world.b);
  ASSERT_TRUE(localA && localB);
  EXPECT_NE(localA->netId(), localB->netId());
  EXPECT_TRUE(localA->isLocalPlayer());
  EXPECT_TRUE(localA->isOwned());
  EXPECT_TRUE(localA->isClient());
  EXPECT_FALSE(localA->isServer());

  // B's copy of A's hero: not owned, with the initial state the server gave it.
  Hero* aOnB = World::CopyOn(world.b, localA->netId());
  ASSERT_NE(aOnB, nullptr);
  EXPECT_FALSE(aOnB->isOwned());
  EXPECT_FALSE(aOnB->isLocalPlayer());
  EXPECT_EQ(aOnB->health.Value(), 100);
  EXPECT_EQ(aOnB->title.Value(), localA->title.Value());
  EXPECT_EQ(aOnB->startedOnClient, 1);
  EXPECT_TRUE(aOnB->healthChanges.empty()) << "the initial value equals the default: no hook";

  // The title was built from the server's connection id, so comparing it with this connection ties
  // the hero on the client to the right server-side connection.
  RemoteClient* connA = world.ServerConnectionOf(world.a);
  ASSERT_NE(connA, nullptr);
  EXPECT_TRUE(connA->isAuthenticated);
  EXPECT_TRUE(connA->isReady);
  EXPECT_EQ(connA->address(), "127.0.0.1");
  EXPECT_EQ(localA->title.Value(), Str("hero-" + std::to_string(connA->connectionId())));
  Hero* serverA = world.ServerHero(localA->netId());
  EXPECT_TRUE(serverA->isServer());
  // The owner counts as an observer of its own hero, hence two and not one.
  EXPECT_EQ(serverA->netIdentity()->observers().size(), 2u);
}

// Two refusals in turn: A answers with a wrong token, B sends no token and talks too early. A's
// part also shows that no hero is spawned for a connection that fails to authenticate.
TEST_F(Loopback, WrongTokenIsRejectedAndMessagesBeforeAuthenticationAreRefused) {
  ASSERT_TRUE(world.StartServer());
  world.a.auth->token = "wrong";
  world.StartClient(world.a);
  ASSERT_TRUE(world.TickUntil([&] { return world.a.In([] { return !NetworkClient::active(); }); }));
  EXPECT_EQ(world.server.auth->accepted, 0);
  EXPECT_EQ(world.server.In([] { return NetworkServer::SpawnedCount(); }), 0u);

  // B speaks before its handshake ends: the server closes the connection.
  world.b.auth->sendToken = false;
  // Started by hand and awaited only up to isConnected: with sendToken off B stays
  // unauthenticated, and that is the state in which its ReadyMessage must be refused.
  world.b.In([&] {
    world.b.manager->port = world.server.In([] { return NetworkServer::port(); });
    world.b.manager->StartClient();
  });
  ASSERT_TRUE(world.TickUntil([&] { return world.b.In([] { return NetworkClient::isConnected(); }); }));
  world.b.In([] { NetworkClient::Send(ReadyMessage{}); });
  ASSERT_TRUE(world.TickUntil([&] { return world.b.In([] { return !NetworkClient::active(); }); }));
  EXPECT_TRUE(log.Contains("before it was authenticated: closing the connection"));
  // Holds only when both are gone from the server, A after its wrong token and B after its early
  // message.
  EXPECT_TRUE(world.TickUntil([&] { return world.server.In([] { return NetworkServer::Connections().empty(); }); }));
}

TEST_F(Loopback, DeltaCarriesOnlyTheDirtyFields) {
  ASSERT_TRUE(world.ConnectBoth());
  Hero* localA = World::LocalHero(world.a);
  const uint32_t netId = localA->netId();
  Hero* serverA = world.ServerHero(netId);
  // Drops the spawn traffic captured so far, so that the messages read below come from the health
  // change alone.
  world.b.tap->clientReceived.clear();
  const std::size_t titleChanges = World::CopyOn(world.b, netId)->titleChanges.size();
  ASSERT_EQ(titleChanges, 1u) << "the initial title differs from the default: its hook ran once";

  world.server.In([&] { serverA->health = 80; });
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netId)->health.Value() == 80; }));

  auto states = TapTransport::Messages<EntityStateMessage>(world.b.tap->clientReceived);
  // One assignment gives exactly one state message, although TickUntil may run several frames
  // before B shows the value.
  ASSERT_EQ(states.size(), 1u);
  NetworkWriter expected;
  expected.WriteUInt(netId);
  NetworkWriter payload;
  payload.WriteULong(0x1);  // components: the hero only
  // Length of the hero's part that follows: 8 bytes of variable mask, 4 bytes of health and 8
  // bytes of collection mask make 20. Another field in the delta would change both this number and
  // the mask.
  payload.WriteVarUInt(20);
  payload.WriteULong(0x1);  // variables: health
  payload.WriteInt(80);
  payload.WriteULong(0x0);  // collections: none changed
  expected.WriteBytesAndSize(payload.ToSpan());
  EXPECT_EQ(states[0], expected.ToArray());

  Hero* aOnB = World::CopyOn(world.b, netId);
  // The hook receives the old value and then the new one, and ran once for the change from 100 to
  // 80.
  EXPECT_EQ(aOnB->healthChanges, (std::vector<std::pair<int32_t, int32_t>>{{100, 80}}));
  EXPECT_EQ(aOnB->titleChanges.size(), titleChanges);

  // An equal value is no change.
  world.b.tap->clientReceived.clear();
  world.server.In([&] { serverA->health = 80; });
  // Enough frames for a wrongly sent state to arrive before its absence is checked.
  world.Tick(5);
  EXPECT_TRUE(TapTransport::Messages<EntityStateMessage>(world.b.tap->clientReceived).empty());
}

TEST_F(Loopback, OwnerOnlyStateReachesTheOwnerOnly) {
  ASSERT_TRUE(world.ConnectBoth());
  const uint32_t netId = World::LocalHero(world.a)->netId();
  world.server.In([&] { NetworkServer::FindSpawned(netId)->GetComponent<Secret>()->pin = 1234; });
  auto pinOn = [&](Peer& p) {
    return p.In([&] { return NetworkClient::FindSpawned(netId)->GetComponent<Secret>()->pin.Value(); });
  };
  ASSERT_TRUE(world.TickUntil([&] { return pinOn(world.a) == 1234; }));
  // A already has the pin, so anything sent to B by mistake would be on its way: the extra frames
  // let it land before B's copy is checked for the default 0.
  world.Tick(5);
  EXPECT_EQ(pinOn(world.b), 0);
}

TEST_F(Loopback, CommandsRunForTheOwnerAndAreRefusedForOthers) {
  ASSERT_TRUE(world.ConnectBoth());
  Hero* localA = World::LocalHero(world.a);
  Hero* localB = World::LocalHero(world.b);
  Hero* serverA = world.ServerHero(localA->netId());
  Hero* serverB = world.ServerHero(localB->netId());

  // The command changes the server's hero, 100 + 5 = 105, and A's own copy follows only through
  // the state sent back. That is why the server is awaited first and the client second.
  world.a.In([&] { localA->CmdHeal(5); });
  ASSERT_TRUE(world.TickUntil([&] { return serverA->health.Value() == 105; }));
  ASSERT_TRUE(world.TickUntil([&] { return localA->health.Value() == 105; }));

  // A's copy of B's hero is not A's: the client does not send.
  Hero* bOnA = World::CopyOn(world.a, localB->netId());
  // This attempt ends in the client's own ownership check, so the server's check needs the
  // hand-made message below.
  world.a.In([&] { bOnA->CmdHeal(50); });
  EXPECT_TRUE(log.Contains("without authority."));

  // A hostile client sends it anyway: the server drops it and says so.
  SendHealFromA(localB->netId(), 50);
  ASSERT_TRUE(world.TickUntil([&] { return log.Contains("which it does not own: dropped"); }));
  world.Tick(5);
  // Still 100 after two attempts at healing by 50, one stopped on the client and one on the
  // server.
  EXPECT_EQ(serverB->health.Value(), 100);
  EXPECT_TRUE(world.a.In([] { return NetworkClient::isConnected(); })) << "a refused command is not a broken message";

  // A command without the authority requirement runs, and its sender is the connection it came from.
  world.a.In([&] { bOnA->CmdShout(Str("hi")); });
  ASSERT_TRUE(world.TickUntil([&] { return !serverB->calls.empty() && serverB->calls.back() == "CmdShout:hi"; }));
  // A calls on B's hero, so the sender must be A's connection and not that of the hero's owner.
  EXPECT_EQ(serverB->lastSender, world.ServerConnectionOf(world.a));
}

TEST_F(Loopback, ACommandForTheSendersOwnObjectOnceItIsNoLongerSpawnedIsIgnored) {
  ASSERT_TRUE(world.ConnectBoth());
  const uint32_t netA = World::LocalHero(world.a)->netId();
  Hero* serverA = world.ServerHero(netA);
  ASSERT_NE(serverA, nullptr);
  // Kept as an object, but no longer spawned.
  world.server.In([&] { NetworkServer::UnSpawn(&serverA->gameObject()); });
  // A does own this hero, so ownership would not stop the command. It is the server's lookup by
  // net id that fails, and the hero's command body is not reached.
  SendHealFromA(netA, 5);
  ASSERT_TRUE(world.TickUntil([&] { return log.Contains("unknown net id " + std::to_string(netA)); }));
  EXPECT_EQ(serverA->health.Value(), 100);
  EXPECT_TRUE(serverA->calls.empty());
}

// A component answers for its object's roles as they are now: unspawned it is neither server nor
// client, spawned again it is the server's once more, and a copy on a client stays the client's.
TEST_F(Loopback, AComponentsRolesFollowItsObjectThroughUnspawnAndSpawn) {
  ASSERT_TRUE(world.ConnectBoth());
  const uint32_t netA = World::LocalHero(world.a)->netId();
  Hero* serverA = world.ServerHero(netA);
  ASSERT_NE(serverA, nullptr);
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netA) != nullptr; }));
  const Hero* aOnB = World::CopyOn(world.b, netA);
  EXPECT_TRUE(aOnB->isClient());
  EXPECT_FALSE(aOnB->isServer());
  EXPECT_TRUE(serverA->isServer());
  EXPECT_FALSE(serverA->isClient());
  // No frame is run from here to the end: the roles have to change within UnSpawn and Spawn
  // themselves, not at some later tick.
  world.server.In([&] { NetworkServer::UnSpawn(&serverA->gameObject()); });
  EXPECT_FALSE(serverA->isServer());
  EXPECT_FALSE(serverA->isClient());
  ASSERT_TRUE(world.server.In([&] { return NetworkServer::Spawn(&serverA->gameObject()); }));
  EXPECT_TRUE(serverA->isServer());
  EXPECT_FALSE(serverA->isClient());
}

TEST_F(Loopback, TargetedCallReachesOneClientAndBroadcastReachesObservers) {
  ASSERT_TRUE(world.ConnectBoth());
  const uint32_t netA = World::LocalHero(world.a)->netId();
  Hero* serverA = world.ServerHero(netA);
  RemoteClient* connB = world.ServerConnectionOf(world.b);
  Hero* aOnA = World::CopyOn(world.a, netA);
  Hero* aOnB = World::CopyOn(world.b, netA);

  world.server.In([&] { serverA->TargetWhisper(connB, Str("psst")); });
  world.server.In([&] { serverA->TargetWhisper(nullptr, Str("owner")); });  // no connection: the owner
  ASSERT_TRUE(world.TickUntil([&] { return aOnB->calls.size() == 1 && aOnA->calls.size() == 1; }));
  EXPECT_EQ(aOnB->calls[0], "Whisper:psst");
  EXPECT_EQ(aOnA->calls[0], "Whisper:owner");

  // The flag says whether the owner is included: with true both clients get the call, with false
  // only B does, since A owns this hero.
  world.server.In([&] { serverA->RpcAnnounce(Str("all"), true); });
  world.server.In([&] { serverA->RpcAnnounce(Str("others"), false); });
  ASSERT_TRUE(world.TickUntil([&] { return aOnB->calls.size() == 3; }));
  // B has its three calls by now. The further frames would bring a wrongly sent "others" to A
  // before its list is compared.
  world.Tick(3);
  EXPECT_EQ(aOnB->calls, (std::vector<std::string>{"Whisper:psst", "Announce:all", "Announce:others"}));
  EXPECT_EQ(aOnA->calls, (std::vector<std::string>{"Whisper:owner", "Announce:all"}));
}

// A client that leaves out the other players: their spawns make nothing there, and the server's
// state, calls and destroy for them are dropped without a warning; its own player and the other
// objects still arrive, and the other client is untouched.
TEST_F(Loopback, ASpawnFilterLeavesOutWhatItRefusesAndDropsItsMessagesQuietly) {
  // Set before B connects, so that it already applies to the first spawns. It refuses by asset id:
  // B's own hero passes as owner, A's hero is declined, and a crate passes because its template
  // has another id.
  world.b.In([] {
    NetworkClient::SetSpawnFilter(
        [](uint32_t assetId, bool isOwner) { return isOwner || assetId != HeroTemplate().assetId; });
  });
  ASSERT_TRUE(world.StartServer());
  world.StartClient(world.a);
  world.StartClient(world.b);
  ASSERT_TRUE(world.TickUntil(
      [&] { return World::SpawnedOn(world.a) == 2 && World::LocalHero(world.a) && World::LocalHero(world.b); }));
  const uint32_t netA = World::LocalHero(world.a)->netId();
  const uint32_t netB = World::LocalHero(world.b)->netId();
  EXPECT_EQ(World::CopyOn(world.b, netA), nullptr);
  EXPECT_EQ(World::SpawnedOn(world.b), 1u);
  EXPECT_EQ(world.b.In([] { return NetworkClient::DeclinedCount(); }), 1u);

  uint32_t crate = 0;
  world.server.In([&] {
    GameObject* made = NetworkManager::Instantiate(CrateTemplate());
    NetworkServer::Spawn(made);
    crate = made->GetComponent<NetworkIdentity>()->netId();
  });
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, crate) != nullptr; })) << "another kind arrives";

  // Cleared here so that the loop at the end judges only the messages sent for the declined hero.
  log.Clear();
  world.server.In([&] {
    world.ServerHero(netA)->health = 40;
    world.ServerHero(netA)->RpcAnnounce(Str("from a"), true);
    world.ServerHero(netB)->health = 70;
  });
  // B's own hero changes in the same block as A's, so its new value marks the point where B has
  // received that round of states.
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netB)->health.Value() == 70; }));
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.a, netA)->calls.size() == 1; }));
  world.server.In([&] { NetworkServer::Destroy(&world.ServerHero(netA)->gameObject()); });
  // A held both heroes and the crate; without its own hero two objects remain.
  ASSERT_TRUE(world.TickUntil([&] { return World::SpawnedOn(world.a) == 2; })) << "A's hero went on A";
  world.Tick(5);
  // The destroy message must also remove the declined net id, or the set of declined ids would
  // grow as players come and go.
  EXPECT_EQ(world.b.In([] { return NetworkClient::DeclinedCount(); }), 0u) << "forgotten once it went";
  EXPECT_EQ(World::CopyOn(world.a, netB)->health.Value(), 70);
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find("unknown net id"), std::string::npos) << line.text;
}

TEST_F(Loopback, BrokenMessagesCloseOnlyTheirOwnConnection) {
  ASSERT_TRUE(world.ConnectBoth());
  RemoteClient* connA = world.ServerConnectionOf(world.a);
  const int idA = connA->connectionId();
  Hero* localB = World::LocalHero(world.b);
  Hero* serverB = world.ServerHero(localB->netId());

  // Unknown message ids and unknown net ids are logged and ignored.
  world.a.In([&] { NetworkClient::Send(StrayMessage{7}); });
  SendHealFromA(999999, 1);
  // The stray message was sent before this command, so once the command's log line is there the
  // stray one has been handled too and needs no wait of its own.
  ASSERT_TRUE(world.TickUntil([&] { return log.Contains("unknown net id 999999"); }));
  EXPECT_TRUE(log.Contains("unknown message id " + std::to_string(NetworkMessages::Id<StrayMessage>())));
  EXPECT_TRUE(world.a.In([] { return NetworkClient::isConnected(); }));

  // A command cut short: A is closed, B goes on.
  NetworkWriter batch;
  // A batch is a double followed by messages, each with its length in front. The length written
  // here is the true one, 2 + 4 + 1 + 2 + 4 = 13 bytes, so the batch itself splits correctly and
  // the reading fails inside the command.
  batch.WriteDouble(0);
  NetworkWriter message;
  message.WriteUShort(NetworkMessages::Id<CommandMessage>());
  message.WriteUInt(World::LocalHero(world.a)->netId());
  message.WriteByte(0);
  message.WriteUShort(LowBits16(Hero::kCmdHealHash));
  message.WriteUInt(100);  // 99 argument bytes announced, none follow
  batch.WriteVarUInt(message.Position());
  batch.WriteRaw(message.ToSpan());
  // Raw bytes arriving at the server as if client A had sent them.
  static_cast<LoopbackTransport*>(world.server.inner.get())->InjectServerData(idA, batch.ToSpan(), Channels::Reliable);
  ASSERT_TRUE(world.TickUntil([&] { return world.a.In([] { return !NetworkClient::active(); }); }));
  EXPECT_TRUE(log.Contains("cannot be read"));
  EXPECT_TRUE(log.Contains("closing the connection"));

  world.b.In([&] { localB->CmdHeal(1); });
  ASSERT_TRUE(world.TickUntil([&] { return serverB->health.Value() == 101; }));
  EXPECT_EQ(world.server.In([] { return NetworkServer::Connections().size(); }), 1u);
  EXPECT_EQ(World::SpawnedOn(world.b), 1u) << "A's hero went with A";
}

// A client made ready in a crowded world gets it over a few frames, a share a frame, and gets all of
// it; one that leaves before its share is shown is simply dropped from the queue.
TEST_F(Loopback, ACrowdedWorldIsShownToANewClientOverFewFramesAndWhole) {
  // Twice the 300 spawns allowed in a frame below, so sending the world in one go would break that
  // bound.
  constexpr int kCrates = 600;
  ASSERT_TRUE(world.StartServer());
  world.server.In([] {
    for (int i = 0; i < kCrates; ++i) NetworkServer::Spawn(NetworkManager::Instantiate(CrateTemplate()));
  });
  world.StartClient(world.b);
  world.StartClient(world.a);
  // A running total over both clients, taken from what the server sent; the loop below turns it
  // into a number per check by subtracting the previous total.
  const auto spawnsSent = [&] { return TapTransport::Messages<SpawnMessage>(world.server.tap->serverSent).size(); };
  const auto cratesOnA = [&] {
    return world.a.In([] {
      const auto all = NetworkClient::SpawnedObjects();
      // Counts by asset id, so that the heroes A also sees do not make up for missing crates.
      return std::count_if(all.begin(), all.end(),
                           [](NetworkIdentity* id) { return id->assetId == CrateTemplate().assetId; });
    });
  };
  std::size_t sent = spawnsSent();
  std::size_t mostInAFrame = 0;
  bool bLeft = false;
  const bool whole = world.TickUntil([&] {
    const std::size_t now = spawnsSent();
    mostInAFrame = std::max(mostInAFrame, now - sent);
    sent = now;
    // B leaves while its world is still arriving.
    if (!bLeft && World::SpawnedOn(world.b) > 0) {
      // The flag keeps the disconnect to a single call, since the condition is evaluated again
      // after each tick. Leaving at the first object catches B with most of its share still
      // queued.
      bLeft = true;
      world.b.In([] { NetworkClient::Disconnect(); });
    }
    return cratesOnA() == kCrates;
  });
  ASSERT_TRUE(whole) << cratesOnA() << " of " << kCrates << " crates reached A";
  EXPECT_TRUE(bLeft);
  EXPECT_LE(mostInAFrame, 300u) << "each frame shows a share of the world, not the world per new client";
  EXPECT_GT(mostInAFrame, 0u);
  ASSERT_NE(World::LocalHero(world.a), nullptr);
  world.Tick(10);
  EXPECT_EQ(cratesOnA(), kCrates) << "nothing is shown twice";
  EXPECT_EQ(World::SpawnedOn(world.a), static_cast<std::size_t>(kCrates + 1)) << "its hero and the crates; B's went";
  EXPECT_EQ(world.server.In([] { return NetworkServer::Connections().size(); }), 1u);
}

TEST_F(Loopback, UnreliableCallsReachEachObserverOnceInTheOrderMade) {
  ExpectEachObserverGetsEachCallOnceInOrder(world);
}

// The same with the calls shared out among threads, as a crowd's are.
TEST_F(Loopback, UnreliableCallsSharedAmongThreadsReachEachObserverOnceInOrder) {
  ThreadedFanOut threaded;
  ExpectEachObserverGetsEachCallOnceInOrder(world);
}

TEST_F(Loopback, StateChangesReachEachObserverOnce) { ExpectEachObserverGetsEachStateOnce(world); }

// A crowd's frame: hundreds of objects, some with a call or a change and some with neither, each
// reaching both observers once, on one thread and shared among threads.
TEST_F(Loopback, ACrowdsCallsAndChangesReachEachObserverOnce) {
  constexpr int kCrates = 300;
  ASSERT_TRUE(world.ConnectBoth());
  // The ids are returned in creation order, so netIds[i] is crate i in the loops below.
  const std::vector<uint32_t> netIds = world.server.In([&] {
    std::vector<uint32_t> made;
    for (int i = 0; i < kCrates; ++i) {
      GameObject* go = NetworkManager::Instantiate(CrateTemplate());
      NetworkServer::Spawn(go);
      made.push_back(go->GetComponent<NetworkIdentity>()->netId());
    }
    return made;
  });
  constexpr std::size_t kSpawned = kCrates + 2;  // with the two players
  ASSERT_TRUE(
      world.TickUntil([&] { return World::SpawnedOn(world.a) == kSpawned && World::SpawnedOn(world.b) == kSpawned; }));
  for (const bool threaded : {false, true}) {
    // Empty in the first round, which therefore runs unshared. As an optional it is also destroyed
    // when a failing ASSERT leaves the test early.
    std::optional<ThreadedFanOut> shared;  // put back whatever happens in the round
    if (threaded) shared.emplace();
    const int round = threaded ? 2 : 1;
    world.server.In([&] {
      for (int i = 0; i < kCrates; ++i) {
        Hero* crate = NetworkServer::FindSpawned(netIds[static_cast<std::size_t>(i)])->GetComponent<Hero>();
        // The remainder by 3 picks the case: 0 gets a call and a change, 1 only a change, 2 only a
        // call. The two heroes get neither.
        if (i % 3 != 1)
          crate->SendRpc(Hero::kRpcAnnounce, Hero::kRpcAnnounceHash, Channels::Unreliable, true,
                         Str(std::to_string(round) + ":" + std::to_string(i)));
        // Differs between rounds and from the initial 100, so that each assignment is a real
        // change: crate 3 goes from 100 to 1003 and then to 2003.
        if (i % 3 != 2) crate->health = 1000 * round + i;
      }
    });
    for (Peer* p : {&world.a, &world.b}) {
      ASSERT_TRUE(world.TickUntil([&] {
        const Hero* last = World::CopyOn(*p, netIds.back());
        const Hero* first = World::CopyOn(*p, netIds.front());
        // Crate 299 leaves remainder 2 and so has a call but no change, while crate 0 has both.
        // Hence the call is awaited on the last crate and the health on the first.
        return last && first && !last->calls.empty() && first->health.Value() == 1000 * round;
      }));
    }
    // Time for the remaining messages, and for a duplicate if there were one, before the exact
    // counts are compared.
    world.Tick(5);
    shared.reset();
    for (Peer* p : {&world.a, &world.b})
      for (int i = 0; i < kCrates; ++i) {
        Hero* copy = World::CopyOn(*p, netIds[static_cast<std::size_t>(i)]);
        ASSERT_NE(copy, nullptr);
        const std::vector<std::string> calls =
            i % 3 != 1 ? std::vector<std::string>{"Announce:" + std::to_string(round) + ":" + std::to_string(i)}
                       : std::vector<std::string>{};
        EXPECT_EQ(copy->calls, calls) << "crate " << i << " round " << round;
        EXPECT_EQ(copy->healthChanges.size(), static_cast<std::size_t>(i % 3 != 2 ? 1 : 0))
            << "crate " << i << " round " << round;
        // Emptied for the next round, which again expects exactly one call and one hook run;
        // leftovers would read as duplicates.
        copy->calls.clear();
        copy->healthChanges.clear();
      }
  }
}

TEST_F(Loopback, StateChangesSharedAmongThreadsReachEachObserverOnce) {
  // Lives to the end of the test, so the whole shared check runs with the work spread over
  // threads.
  ThreadedFanOut threaded;
  ExpectEachObserverGetsEachStateOnce(world);
}

}  // namespace loopback_replication_test
