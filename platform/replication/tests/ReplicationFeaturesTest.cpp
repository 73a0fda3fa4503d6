#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/replication/InterestManagement.h"
#include "platform/replication/NetworkDiagnostics.h"
#include "platform/replication/NetworkTime.h"
#include "platform/replication/tests/ReplicationTestSupport.h"

namespace replication_features_test {

using namespace rt;

class Features : public ::testing::Test {
 protected:
  // The server with an interest management of kind `Interest`, and both clients in with their
  // heroes; null when they did not get in.
  template <class Interest>
  Interest* StartBothWith() {
    Interest* interest = world.server.In([] { return GameObject::Create("Interest")->AddComponent<Interest>(); });
    if (!world.StartServer()) return nullptr;
    world.StartClient(world.a);
    world.StartClient(world.b);
    if (!world.TickUntil([&] { return World::LocalHero(world.a) && World::LocalHero(world.b); })) return nullptr;
    return interest;
  }

  // Spawned on the server, owned by no one.
  std::vector<NetworkIdentity*> SpawnCrates(int count) {
    return world.server.In([&] {
      std::vector<NetworkIdentity*> made;
      for (int i = 0; i < count; ++i) {
        GameObject* go = NetworkManager::Instantiate(CrateTemplate());
        NetworkServer::Spawn(go);
        made.push_back(go->GetComponent<NetworkIdentity>());
      }
      return made;
    });
  }

  std::shared_ptr<LoopbackNetwork> hub = std::make_shared<LoopbackNetwork>();
  World world{[this] { return std::make_shared<LoopbackTransport>(hub); }};
  LogCapture log;
};

// Counts the manager's disconnect hooks.
class CountingManager : public NetworkManager {
 public:
  int serverDisconnects = 0;
  int clientDisconnects = 0;
  void OnServerDisconnect(RemoteClient* c) override {
    ++serverDisconnects;
    NetworkManager::OnServerDisconnect(c);
  }
  void OnClientDisconnect() override {
    ++clientDisconnects;
    NetworkManager::OnClientDisconnect();
  }
};

TEST(Disconnect, IsSeenByBothSides) {
  auto hub = std::make_shared<LoopbackNetwork>();
  World world([&] { return std::make_shared<LoopbackTransport>(hub); }, false,
              [](GameObject* go) -> NetworkManager* { return go->AddComponent<CountingManager>(); });
  auto* server = static_cast<CountingManager*>(world.server.manager);
  auto* a = static_cast<CountingManager*>(world.a.manager);
  auto* b = static_cast<CountingManager*>(world.b.manager);
  ASSERT_TRUE(world.ConnectBoth());
  const uint32_t netA = World::LocalHero(world.a)->netId();

  // The client leaves: the server drops its hero, and the other client's copy goes too.
  world.a.In([&] { a->StopClient(); });
  EXPECT_EQ(a->clientDisconnects, 1);
  EXPECT_EQ(World::SpawnedOn(world.a), 0u);
  ASSERT_TRUE(world.TickUntil([&] { return server->serverDisconnects == 1; }));
  EXPECT_EQ(world.server.In([&] { return NetworkServer::FindSpawned(netA); }), nullptr);
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netA) == nullptr; }));

  // The server closes B: B hears of it and stops.
  RemoteClient* connB = world.ServerConnectionOf(world.b);
  world.server.In([&] { connB->Disconnect(); });
  ASSERT_TRUE(world.TickUntil([&] { return b->clientDisconnects == 1; }));
  EXPECT_EQ(b->mode(), NetworkManagerMode::Offline);
  EXPECT_EQ(World::SpawnedOn(world.b), 0u);
  ASSERT_TRUE(world.TickUntil([&] { return server->serverDisconnects == 2; }));
  EXPECT_EQ(world.server.In([] { return NetworkServer::SpawnedCount(); }), 0u);
}

TEST_F(Features, CollectionsReplicateWithCallbacks) {
  ASSERT_TRUE(world.ConnectBoth());
  const uint32_t netA = World::LocalHero(world.a)->netId();
  Hero* serverA = world.ServerHero(netA);
  Hero* copy = World::CopyOn(world.b, netA);
  std::vector<std::string> listEvents, dictEvents;
  copy->bag.Callback = [&](SyncListOperation op, int index, const int32_t& oldItem, const int32_t& newItem) {
    listEvents.push_back(std::to_string(static_cast<int>(op)) + "@" + std::to_string(index) + ":" +
                         std::to_string(oldItem) + ">" + std::to_string(newItem));
  };
  copy->stats.Callback = [&](SyncDictionaryOperation op, const std::string& key, const int32_t& item) {
    dictEvents.push_back(std::to_string(static_cast<int>(op)) + ":" + key + "=" + std::to_string(item));
  };

  world.server.In([&] {
    serverA->bag.Add(1);
    serverA->bag.Add(2);
    serverA->bag.Insert(0, 7);
    serverA->bag.Set(2, 9);
    serverA->bag.RemoveAt(1);
    serverA->stats.Set("str", 5);
    serverA->stats.Set("str", 6);
    serverA->stats.Add("dex", 3);
    serverA->stats.Remove("dex");
  });
  ASSERT_TRUE(world.TickUntil([&] { return listEvents.size() == 5 && dictEvents.size() == 4; }));
  EXPECT_EQ(copy->bag.items(), (std::vector<int32_t>{7, 9}));
  EXPECT_EQ(listEvents, (std::vector<std::string>{"0@0:0>1", "0@1:0>2", "2@0:0>7", "4@2:2>9", "3@1:1>0"}));
  EXPECT_EQ(dictEvents, (std::vector<std::string>{"0:str=5", "3:str=6", "0:dex=3", "2:dex=3"}));
  EXPECT_EQ(copy->stats.items(), (std::map<std::string, int32_t>{{"str", 6}}));

  // A client's copy cannot be changed.
  world.b.In([&] { copy->bag.Add(99); });
  EXPECT_EQ(copy->bag.size(), 2u);
  EXPECT_TRUE(log.Contains("only the server may change it"));

  world.server.In([&] { serverA->bag.Clear(); });
  ASSERT_TRUE(world.TickUntil([&] { return copy->bag.empty(); }));
  EXPECT_EQ(listEvents.back(), "1@0:0>0");
}

TEST_F(Features, AnObserverJoiningWhileChangesArePendingSeesEachOnce) {
  ASSERT_TRUE(world.StartServer());
  world.StartClient(world.a);
  ASSERT_TRUE(world.TickUntil([&] { return World::LocalHero(world.a) != nullptr; }));
  const uint32_t netA = World::LocalHero(world.a)->netId();
  Hero* serverA = world.ServerHero(netA);
  // Changes are recorded for A; B arrives before they go out and gets them in its initial state.
  world.server.In([&] {
    serverA->syncInterval = 1.0f;
    serverA->bag.Add(4);
    serverA->bag.Insert(0, 3);
  });
  world.StartClient(world.b);
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netA) != nullptr; }));
  Hero* onB = World::CopyOn(world.b, netA);
  EXPECT_EQ(onB->bag.items(), (std::vector<int32_t>{3, 4}));
  world.Tick(90);  // the pending delta goes out
  EXPECT_EQ(onB->bag.items(), (std::vector<int32_t>{3, 4}));
  EXPECT_EQ(World::CopyOn(world.a, netA)->bag.items(), (std::vector<int32_t>{3, 4}));
}

// The frame's broadcast passes over the objects that did not change: a change after frames with
// none, of each kind of state, still reaches the other client, and so does one the sync interval
// holds back while the object is passed over in between.
TEST_F(Features, ChangesAfterQuietFramesAndChangesHeldByTheIntervalReachTheObservers) {
  ASSERT_TRUE(world.ConnectBoth());
  const uint32_t netA = World::LocalHero(world.a)->netId();
  Hero* serverA = world.ServerHero(netA);
  Hero* onB = World::CopyOn(world.b, netA);
  ASSERT_NE(onB, nullptr);
  struct Case {
    const char* what;
    std::function<void()> change;
    std::function<bool()> arrived;
  };
  const Case cases[] = {
      {"a variable", [&] { serverA->health = 42; }, [&] { return onB->health.Value() == 42; }},
      {"a list", [&] { serverA->bag.Add(5); }, [&] { return onB->bag.items() == std::vector<int32_t>{5}; }},
      {"a dictionary", [&] { serverA->stats.Set("str", 3); },
       [&] {
         return onB->stats.items() == std::map<std::string, int32_t>{{"str", 3}};
       }},
  };
  for (const Case& c : cases) {
    world.Tick(10);
    world.server.In(c.change);
    EXPECT_TRUE(world.TickUntil(c.arrived)) << c.what;
  }
  // Sent a moment ago, the next change waits for the interval; the frames in between find the
  // object changed but not due, and must not forget it.
  world.server.In([&] {
    serverA->syncInterval = 0.5f;
    serverA->health = 60;
  });
  ASSERT_TRUE(world.TickUntil([&] { return onB->health.Value() == 60; }));
  world.server.In([&] { serverA->health = 61; });
  world.Tick(3);
  EXPECT_EQ(onB->health.Value(), 60) << "held by the interval";
  EXPECT_TRUE(world.TickUntil([&] { return onB->health.Value() == 61; }));
}

TEST_F(Features, SpawnHandlersPerAssetIdTakeAndGiveBackObjects) {
  ASSERT_TRUE(world.ConnectBoth());
  const uint32_t crateAsset = NetworkManager::AssetIdFromName("Crate");
  std::vector<GameObject*> pool;
  int handed = 0, returned = 0;
  world.b.In([&] {
    for (int i = 0; i < 2; ++i) {
      GameObject* go = MakeCrate();
      go->SetActive(false);
      pool.push_back(go);
    }
    NetworkClient::RegisterSpawnHandler(
        crateAsset,
        [&](const SpawnMessage& m) -> GameObject* {
          ++handed;
          GameObject* go = pool.back();
          pool.pop_back();
          go->SetActive(true);
          go->transform().SetLocalPosition(m.position);
          return go;
        },
        [&](GameObject* go) {
          ++returned;
          go->SetActive(false);
          pool.push_back(go);
        });
  });

  GameObject* crate = world.server.In([&] {
    GameObject* go = NetworkManager::Instantiate(CrateTemplate());
    go->transform().SetLocalPosition(Vector3{3, 4, 0});
    go->GetComponent<Hero>()->health = 7;
    EXPECT_TRUE(NetworkServer::Spawn(go));
    return go;
  });
  const uint32_t netId = world.server.In([&] { return crate->GetComponent<NetworkIdentity>()->netId(); });
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.a, netId) && World::CopyOn(world.b, netId); }));
  EXPECT_EQ(handed, 1);
  Hero* onB = World::CopyOn(world.b, netId);
  EXPECT_EQ(onB->health.Value(), 7);
  EXPECT_EQ(onB->transform().localPosition(), (Vector3{3, 4, 0}));
  Hero* onA = World::CopyOn(world.a, netId);
  EXPECT_EQ(onA->gameObject().name(), "Crate") << "A builds it from the registered template";

  world.server.In([&] { NetworkServer::UnSpawn(crate); });
  ASSERT_TRUE(world.TickUntil([&] { return returned == 1 && World::CopyOn(world.a, netId) == nullptr; }));
  EXPECT_EQ(pool.size(), 2u);
  EXPECT_FALSE(pool.back()->activeSelf());
  EXPECT_EQ(pool.back()->GetComponent<NetworkIdentity>()->netId(), 0u) << "ready to be spawned again";
  EXPECT_EQ(world.server.In([&] { return crate->GetComponent<NetworkIdentity>()->netId(); }), 0u);

  // Spawned again, it comes out of the pool again; destroyed on the server, it goes back.
  world.server.In([&] { EXPECT_TRUE(NetworkServer::Spawn(crate)); });
  ASSERT_TRUE(world.TickUntil([&] { return handed == 2; }));
  world.server.In([&] { NetworkServer::Destroy(crate); });
  ASSERT_TRUE(world.TickUntil([&] { return returned == 2; }));
}

TEST_F(Features, AnObjectWithoutATemplateIsNotSpawned) {
  ASSERT_TRUE(world.ConnectBoth());
  world.server.In([&] {
    GameObject* go = GameObject::Create("Mystery");
    go->AddComponent<NetworkIdentity>()->assetId = 12345;
    NetworkServer::Spawn(go);
  });
  ASSERT_TRUE(world.TickUntil([&] { return log.Contains("no spawn handler or template for asset id 12345"); }));
  EXPECT_EQ(World::SpawnedOn(world.a), 2u);
  EXPECT_TRUE(world.a.In([] { return NetworkClient::isConnected(); }));
}

// Sees only the objects whose owner is the observer, and those marked public.
class OwnersOnly : public InterestManagement {
 public:
  std::set<uint32_t> publicIds;
  bool OnCheckObserver(NetworkIdentity* identity, RemoteClient* c) override {
    return publicIds.count(identity->netId()) || identity->connectionToClient() == c;
  }
  void OnRebuildObservers(NetworkIdentity* identity, std::map<int, RemoteClient*>& next) override {
    for (RemoteClient* c : NetworkServer::Connections())
      if (OnCheckObserver(identity, c)) next[c->connectionId()] = c;
  }
  void Rebuild() { RebuildAll(); }
};

TEST_F(Features, InterestManagementDecidesTheObservers) {
  OwnersOnly* interest = StartBothWith<OwnersOnly>();
  ASSERT_NE(interest, nullptr);
  world.Tick(5);
  EXPECT_EQ(World::SpawnedOn(world.a), 1u);
  EXPECT_EQ(World::SpawnedOn(world.b), 1u);

  const uint32_t netA = World::LocalHero(world.a)->netId();
  interest->publicIds.insert(netA);
  world.server.In([&] { interest->Rebuild(); });
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netA) != nullptr; }));

  interest->publicIds.clear();
  world.server.In([&] { interest->Rebuild(); });
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netA) == nullptr; }));
  EXPECT_NE(World::CopyOn(world.a, netA), nullptr) << "the owner always observes";

  // Forced visibility overrides the interest management.
  world.server.In([&] {
    NetworkServer::FindSpawned(netA)->visibility = Visibility::ForceShown;
    NetworkServer::RebuildObservers(NetworkServer::FindSpawned(netA), false);
  });
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netA) != nullptr; }));
}

// Counts how often each object's observers were asked for, through the periodic rebuild in turns.
class CountingTurns : public OwnersOnly {
 public:
  std::map<uint32_t, int> asked;  // by net id
  std::vector<std::size_t> perCall;
  void OnRebuildObserverSets(std::span<NetworkIdentity* const> identities, ObserverSets& sets) override {
    perCall.push_back(identities.size());
    for (NetworkIdentity* identity : identities) ++asked[identity->netId()];
    InterestManagement::OnRebuildObserverSets(identities, sets);
  }
  void Turn(double now, double interval) { RebuildInTurn(now, interval); }
  void Restart() { RestartTurns(); }
};

// Over a round of the interval every object is rebuilt once, a share a frame, new ones included;
// the next round waits for the interval; an interval of 0 rebuilds every object every frame.
TEST_F(Features, ThePeriodicRebuildTakesEveryObjectOnceARoundAShareAFrame) {
  CountingTurns* interest = StartBothWith<CountingTurns>();
  ASSERT_NE(interest, nullptr);
  std::vector<uint32_t> ids = world.server.In([&] {
    std::vector<uint32_t> made;
    for (int i = 0; i < 58; ++i) {
      GameObject* go = NetworkManager::Instantiate(CrateTemplate());
      NetworkServer::Spawn(go);
      made.push_back(go->GetComponent<NetworkIdentity>()->netId());
    }
    return made;
  });
  const std::size_t objects = world.server.In([] { return NetworkServer::SpawnedObjects().size(); });
  ASSERT_EQ(objects, 60u);
  const auto turn = [&](double now) { world.server.In([&] { interest->Turn(now, 1.0); }); };
  const auto each = [&](int times) {
    return world.server.In([&] {
      for (NetworkIdentity* identity : NetworkServer::SpawnedObjects())
        if (interest->asked[identity->netId()] != times) return false;
      return true;
    });
  };

  // Ten frames a tenth of a second apart: a share each, never the whole crowd in one.
  for (int frame = 0; frame < 10; ++frame) turn(10.0 + 0.1 * frame);
  EXPECT_FALSE(each(1)) << "not all within nine tenths";
  EXPECT_EQ(interest->perCall.size(), 10u);
  for (std::size_t n : interest->perCall) EXPECT_LE(n, 8u);
  // One spawned during the round, after those taken so far, is taken in the same round.
  const uint32_t late = world.server.In([&] {
    GameObject* go = NetworkManager::Instantiate(CrateTemplate());
    NetworkServer::Spawn(go);
    return go->GetComponent<NetworkIdentity>()->netId();
  });
  turn(11.0);
  EXPECT_TRUE(each(1)) << "every object once by the round's end";
  EXPECT_EQ(interest->asked[late], 1);

  // The next round starts once the interval since the last one's start has passed.
  interest->perCall.clear();
  turn(10.95);
  EXPECT_TRUE(interest->perCall.empty()) << "a finished round waits";
  for (int frame = 0; frame <= 10; ++frame) turn(11.05 + 0.1 * frame);
  EXPECT_TRUE(each(2));

  // Most of the crowd goes in the middle of a round, some already taken and some not: the round
  // still takes every one left by the end of its time, and the next starts when due.
  for (int frame = 0; frame < 5; ++frame) turn(12.1 + 0.1 * frame);
  world.server.In([&] {
    for (std::size_t i = 0; i < 45; ++i) NetworkServer::Destroy(&NetworkServer::FindSpawned(ids[i])->gameObject());
  });
  for (int frame = 5; frame <= 10; ++frame) turn(12.1 + 0.1 * frame);
  EXPECT_TRUE(each(3));
  interest->perCall.clear();
  turn(13.15);
  EXPECT_EQ(interest->perCall.size(), 1u) << "the next round";
  turn(14.2);

  // Without an interval, every object at every call; restarting starts a round at once.
  interest->asked.clear();
  turn(30.0);
  world.server.In([&] { interest->Turn(30.01, 0); });
  world.server.In([&] { interest->Turn(30.02, 0); });
  EXPECT_EQ(interest->asked[ids.back()], 2) << "two whole rebuilds; the round's first frame took a player";
  interest->perCall.clear();
  interest->Restart();
  turn(30.03);
  EXPECT_EQ(interest->perCall.size(), 1u);
}

// The net ids the periodic rebuild counts by are those of the spawned objects, in order, as objects
// come and go; a range of places gives those objects.
TEST_F(Features, TheSpawnedNetIdsFollowTheSpawnedObjects) {
  ASSERT_NE(StartBothWith<CountingTurns>(), nullptr);
  const auto agree = [&] {
    return world.server.In([] {
      const std::vector<NetworkIdentity*> objects = NetworkServer::SpawnedObjects();
      std::vector<uint32_t> ids;
      for (NetworkIdentity* identity : objects) ids.push_back(identity->netId());
      if (NetworkServer::SpawnedNetIds() != ids) return false;
      std::vector<NetworkIdentity*> part;
      for (std::size_t first : {std::size_t{0}, objects.size() / 2, objects.size()}) {
        NetworkServer::SpawnedObjectsAt(first, 3, part);
        const std::size_t end = std::min(objects.size(), first + 3);
        if (part != std::vector<NetworkIdentity*>(objects.begin() + static_cast<std::ptrdiff_t>(first),
                                                  objects.begin() + static_cast<std::ptrdiff_t>(end)))
          return false;
      }
      return true;
    });
  };
  EXPECT_TRUE(agree()) << "the players alone";
  std::vector<NetworkIdentity*> crates = SpawnCrates(12);
  EXPECT_TRUE(agree()) << "crates spawned";
  world.server.In([&] {
    for (std::size_t i = 0; i < crates.size(); i += 3) NetworkServer::Destroy(&crates[i]->gameObject());
  });
  EXPECT_TRUE(agree()) << "some destroyed";
  SpawnCrates(2);
  EXPECT_TRUE(agree()) << "more spawned after";
}

// A rebuild of a crowd tells each connection of every object it gains before anything sent after the
// rebuild (a call on one of them the same frame arrives, not dropped as for an unknown object), and
// of every object it loses; the lists of both sides mirror each other. Enough of them that the
// connections take theirs on several threads where the machine has them.
TEST_F(Features, ARebuildTellsEachConnectionOfItsObjectsBeforeWhatFollowsIt) {
  OwnersOnly* interest = StartBothWith<OwnersOnly>();
  ASSERT_NE(interest, nullptr);
  constexpr int kCrates = 300;
  const uint32_t netA = World::LocalHero(world.a)->netId();
  RemoteClient* connA = world.ServerConnectionOf(world.a);
  RemoteClient* connB = world.ServerConnectionOf(world.b);
  std::vector<NetworkIdentity*> crates = SpawnCrates(kCrates);
  world.Tick(3);
  ASSERT_EQ(World::SpawnedOn(world.b), 1u) << "the crates are not public yet";
  const auto mirrored = [&](bool observed) {
    return world.server.In([&] {
      for (NetworkIdentity* crate : crates)
        for (RemoteClient* c : {connA, connB})
          if (c->observing().Contains(crate) != observed ||
              (crate->observers().count(c->connectionId()) > 0) != observed)
            return false;
      return true;
    });
  };

  world.server.In([&] {
    interest->publicIds.insert(netA);
    for (NetworkIdentity* crate : crates) interest->publicIds.insert(crate->netId());
    interest->Rebuild();
    NetworkServer::FindSpawned(netA)->GetComponent<Hero>()->RpcAnnounce(Str("right after"), true);
  });
  EXPECT_TRUE(mirrored(true));
  ASSERT_TRUE(world.TickUntil([&] { return World::SpawnedOn(world.b) == kCrates + 2u; }));
  EXPECT_EQ(World::SpawnedOn(world.a), kCrates + 1u);
  ASSERT_TRUE(world.TickUntil([&] {
    Hero* copy = World::CopyOn(world.b, netA);
    return copy && std::count(copy->calls.begin(), copy->calls.end(), "Announce:right after") == 1;
  }));

  world.server.In([&] {
    interest->publicIds.clear();
    interest->Rebuild();
  });
  EXPECT_TRUE(mirrored(false));
  ASSERT_TRUE(world.TickUntil([&] { return World::SpawnedOn(world.b) == 1u && World::SpawnedOn(world.a) == 1u; }));
  EXPECT_EQ(World::CopyOn(world.b, netA), nullptr);
}

// Sees what is picked for each connection, and what it owns.
class PickedForEach : public OwnersOnly {
 public:
  std::map<int, std::set<uint32_t>> picked;  // net ids by connection id
  bool OnCheckObserver(NetworkIdentity* identity, RemoteClient* c) override {
    return picked[c->connectionId()].count(identity->netId()) || identity->connectionToClient() == c;
  }
};

// A frame's calls of a crowd reach each connection for what it observes and nothing else: one that
// observes nearly all of them and one that observes a few, on one thread and shared among threads.
TEST_F(Features, EachConnectionGetsTheCallsOfWhatItObservesAndNothingElse) {
  PickedForEach* interest = StartBothWith<PickedForEach>();
  ASSERT_NE(interest, nullptr);
  constexpr int kCrates = 300;
  std::vector<NetworkIdentity*> crates = SpawnCrates(kCrates);
  const auto pickedForB = [](int i) { return i % 25 == 7; };
  std::vector<uint32_t> netIds;
  world.server.In([&] {
    const int a = world.ServerConnectionOf(world.a)->connectionId(),
              b = world.ServerConnectionOf(world.b)->connectionId();
    for (int i = 0; i < kCrates; ++i) {
      const uint32_t netId = crates[static_cast<std::size_t>(i)]->netId();
      netIds.push_back(netId);
      if (i % 10 != 3) interest->picked[a].insert(netId);
      if (pickedForB(i)) interest->picked[b].insert(netId);
    }
    interest->Rebuild();
  });
  ASSERT_TRUE(world.TickUntil([&] { return World::SpawnedOn(world.b) == 1u + 12u; }));
  ASSERT_TRUE(world.TickUntil([&] { return World::SpawnedOn(world.a) == 1u + 270u; }));
  for (const bool threaded : {false, true}) {
    std::optional<ThreadedFanOut> shared;
    if (threaded) shared.emplace();
    const std::string round = threaded ? "threaded" : "one";
    world.server.In([&] {
      for (NetworkIdentity* crate : crates)
        crate->GetComponent<Hero>()->SendRpc(Hero::kRpcAnnounce, Hero::kRpcAnnounceHash, Channels::Unreliable, true,
                                             Str(round));
    });
    world.Tick(10);
    shared.reset();
    for (int i = 0; i < kCrates; ++i) {
      const uint32_t netId = netIds[static_cast<std::size_t>(i)];
      for (const bool onA : {true, false}) {
        Hero* copy = World::CopyOn(onA ? world.a : world.b, netId);
        const bool observed = onA ? i % 10 != 3 : pickedForB(i);
        ASSERT_EQ(copy != nullptr, observed) << "crate " << i << (onA ? " on A" : " on B");
        if (!copy) continue;
        EXPECT_EQ(copy->calls, std::vector<std::string>{"Announce:" + round}) << "crate " << i << " " << round;
        copy->calls.clear();
      }
    }
  }
  EXPECT_FALSE(log.Contains("unknown net id")) << "no call of an object a connection does not observe";
}

// A rebuild that shows some objects to a connection and hides others tells each connection of its
// objects in the order they were rebuilt (by net id), spawns and hides interleaved as they come,
// whatever the other connections are told meanwhile.
TEST_F(Features, ARebuildTellsEachConnectionItsSpawnsAndHidesInObjectOrder) {
  PickedForEach* interest = StartBothWith<PickedForEach>();
  ASSERT_NE(interest, nullptr);
  std::vector<NetworkIdentity*> crates = SpawnCrates(6);
  RemoteClient* connA = world.ServerConnectionOf(world.a);
  RemoteClient* connB = world.ServerConnectionOf(world.b);
  std::vector<uint32_t> ids;
  for (NetworkIdentity* crate : crates) ids.push_back(world.server.In([&] { return crate->netId(); }));
  ASSERT_TRUE(std::is_sorted(ids.begin(), ids.end()));
  const auto pick = [&](std::initializer_list<int> forA, std::initializer_list<int> forB) {
    world.server.In([&] {
      interest->picked.clear();
      for (int i : forA) interest->picked[connA->connectionId()].insert(ids[static_cast<std::size_t>(i)]);
      for (int i : forB) interest->picked[connB->connectionId()].insert(ids[static_cast<std::size_t>(i)]);
      interest->Rebuild();
    });
  };
  pick({0, 2, 4}, {1, 2, 3});
  ASSERT_TRUE(world.TickUntil([&] { return World::SpawnedOn(world.a) == 4u && World::SpawnedOn(world.b) == 4u; }));

  // What each connection is told, as "+i" for a spawn of crate i and "-i" for a hide.
  std::map<const PeerConnection*, std::vector<std::string>> told;
  const int listener = world.server.In([&] {
    return NetworkDiagnostics::AddOutListener([&](const NetworkMessageInfo& m) {
      const bool spawn = m.messageName == "SpawnMessage", hide = m.messageName == "ObjectHideMessage";
      if ((!spawn && !hide) || m.message.size() < 6) return;
      const uint32_t netId = m.message[2] | m.message[3] << 8 | m.message[4] << 16 | uint32_t{m.message[5]} << 24;
      const auto at = std::find(ids.begin(), ids.end(), netId);
      told[m.connection].push_back((spawn ? "+" : "-") + (at == ids.end() ? "?" : std::to_string(at - ids.begin())));
    });
  });
  pick({1, 2, 3}, {0, 3, 5});
  world.server.In([&] { NetworkDiagnostics::RemoveListener(listener); });
  EXPECT_EQ(told[connA], (std::vector<std::string>{"-0", "+1", "+3", "-4"}));
  EXPECT_EQ(told[connB], (std::vector<std::string>{"+0", "-1", "-2", "+5"}));
  ASSERT_TRUE(world.TickUntil([&] {
    return World::CopyOn(world.a, ids[1]) && World::CopyOn(world.a, ids[3]) && !World::CopyOn(world.a, ids[0]) &&
           !World::CopyOn(world.a, ids[4]) && World::CopyOn(world.b, ids[0]) && World::CopyOn(world.b, ids[5]) &&
           !World::CopyOn(world.b, ids[1]) && !World::CopyOn(world.b, ids[2]);
  }));
  EXPECT_EQ(World::SpawnedOn(world.a), 4u);
  EXPECT_EQ(World::SpawnedOn(world.b), 4u);
}

// An object whose initial state cannot be written is shown to no newcomer, while those who observed
// it keep it and those leaving lose it; the lists of both sides stay each other's mirror.
TEST_F(Features, AnObjectWhoseStateCannotBeWrittenGainsNoObserversAndStillLosesThem) {
  OwnersOnly* interest = StartBothWith<OwnersOnly>();
  ASSERT_NE(interest, nullptr);
  const uint32_t netA = World::LocalHero(world.a)->netId();
  RemoteClient* connA = world.ServerConnectionOf(world.a);
  RemoteClient* connB = world.ServerConnectionOf(world.b);
  NetworkIdentity* heroA = world.server.In([&] { return NetworkServer::FindSpawned(netA); });
  const auto observerIds = [&] {
    std::vector<int> ids;
    for (const ObserverEntry& e : heroA->observers()) ids.push_back(e.connectionId);
    return ids;
  };
  const auto bObserves = [&] { return connB->observing().Contains(heroA); };

  world.ServerHero(netA)->failInitialState = true;
  interest->publicIds.insert(netA);
  world.server.In([&] { interest->Rebuild(); });
  world.Tick(5);
  EXPECT_TRUE(log.Contains("cannot be written, so it is not shown"));
  EXPECT_EQ(observerIds(), std::vector<int>{connA->connectionId()}) << "B was never shown it";
  EXPECT_FALSE(bObserves());
  EXPECT_TRUE(connA->observing().Contains(heroA));
  EXPECT_EQ(World::CopyOn(world.b, netA), nullptr);

  world.ServerHero(netA)->failInitialState = false;
  world.server.In([&] { interest->Rebuild(); });
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netA) != nullptr; }));
  EXPECT_EQ(observerIds(), (std::vector<int>{connA->connectionId(), connB->connectionId()}));
  EXPECT_TRUE(bObserves());

  // Broken again, and B no longer wanted: B loses it though nothing could be shown.
  world.ServerHero(netA)->failInitialState = true;
  interest->publicIds.clear();
  world.server.In([&] { interest->Rebuild(); });
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netA) == nullptr; }));
  EXPECT_EQ(observerIds(), std::vector<int>{connA->connectionId()});
  EXPECT_FALSE(bObserves());
  EXPECT_NE(World::CopyOn(world.a, netA), nullptr) << "the owner keeps its own";
}

// A connection made not ready, and one that leaves, is in no object's observers any more, however
// many it observed; the others keep theirs.
TEST_F(Features, AConnectionNotReadyOrGoneObservesNothingAndIsObservedByNothing) {
  constexpr int kCrates = 40;
  ASSERT_TRUE(world.ConnectBoth());
  const std::vector<NetworkIdentity*> crates = SpawnCrates(kCrates);
  RemoteClient* connA = world.ServerConnectionOf(world.a);
  RemoteClient* connB = world.ServerConnectionOf(world.b);
  const int idA = connA->connectionId(), idB = connB->connectionId();
  const auto observedBy = [&](int id) {
    return std::count_if(crates.begin(), crates.end(),
                         [&](NetworkIdentity* c) { return c->observers().count(id) > 0; });
  };
  ASSERT_EQ(observedBy(idA), kCrates);
  ASSERT_EQ(observedBy(idB), kCrates);

  world.server.In([&] { NetworkServer::SetClientNotReady(connB); });
  EXPECT_EQ(observedBy(idB), 0);
  EXPECT_TRUE(connB->observing().empty());
  EXPECT_EQ(observedBy(idA), kCrates);

  world.a.In([] { NetworkClient::Disconnect(); });
  ASSERT_TRUE(
      world.TickUntil([&] { return world.server.In([] { return NetworkServer::Connections().size(); }) == 1; }));
  EXPECT_EQ(observedBy(idA), 0);
  for (NetworkIdentity* crate : crates) EXPECT_TRUE(crate->observers().empty());
}

// Also names a connection that is not the server's: before every id, after every id, and in place
// of a real one's.
class NamesAStranger : public OwnersOnly {
 public:
  RemoteClient stranger{77, "nowhere", nullptr};
  int replacedId = -1;
  NamesAStranger() { stranger.isReady = true; }  // ready, but not one of the server's
  void OnRebuildObservers(NetworkIdentity* identity, std::map<int, RemoteClient*>& next) override {
    OwnersOnly::OnRebuildObservers(identity, next);
    next[-5] = &stranger;
    next[1 << 20] = &stranger;
    if (replacedId >= 0) next[replacedId] = &stranger;
  }
};

TEST_F(Features, OnlyTheServersReadyConnectionsObserveWhateverTheInterestManagementNames) {
  NamesAStranger* interest = StartBothWith<NamesAStranger>();
  ASSERT_NE(interest, nullptr);
  const uint32_t netA = World::LocalHero(world.a)->netId();
  const int idA = world.ServerConnectionOf(world.a)->connectionId();
  const int idB = world.ServerConnectionOf(world.b)->connectionId();
  const auto observers = [&] {
    return world.server.In([&] {
      std::vector<int> ids;
      for (const auto& [id, c] : NetworkServer::FindSpawned(netA)->observers()) ids.push_back(id);
      return ids;
    });
  };
  interest->publicIds.insert(netA);
  world.server.In([&] { interest->Rebuild(); });
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netA) != nullptr; }));
  EXPECT_EQ(observers(), (std::vector<int>{std::min(idA, idB), std::max(idA, idB)})) << "the stranger observes nothing";

  // An id of the server's named with another connection is not that connection's.
  interest->replacedId = idB;
  world.server.In([&] { interest->Rebuild(); });
  ASSERT_TRUE(world.TickUntil([&] { return World::CopyOn(world.b, netA) == nullptr; }));
  EXPECT_EQ(observers(), std::vector<int>{idA}) << "the owner stays";
  EXPECT_NE(World::CopyOn(world.a, netA), nullptr);
}

TEST_F(Features, NetworkTimeFollowsTheServerClock) {
  world.server.engine->AdvanceRealTime(100.0);  // the server started long before
  ASSERT_TRUE(world.ConnectBoth());
  world.Tick(60 * 5);  // a few pings
  const double serverTime = world.server.In([] { return NetworkTime::time(); });
  const double clientTime = world.a.In([] { return NetworkTime::time(); });
  const double rtt = world.a.In([] { return NetworkTime::rtt(); });
  EXPECT_GT(rtt, 0.0);
  EXPECT_LT(rtt, 0.2);
  EXPECT_NEAR(clientTime, serverTime, rtt + 0.05);
  EXPECT_NEAR(world.a.In([] { return NetworkTime::offset(); }), 100.0, 0.1);
  RemoteClient* connA = world.ServerConnectionOf(world.a);
  EXPECT_GT(connA->rtt(), 0.0) << "the server measures too";
  EXPECT_GT(connA->remoteTimeStamp(), 0.0) << "batches carry the sender's clock";
}

TEST_F(Features, BatchesAreSplitAtThePacketSize) {
  ASSERT_TRUE(world.ConnectBoth());
  const uint32_t netA = World::LocalHero(world.a)->netId();
  Hero* serverA = world.ServerHero(netA);
  Hero* onB = World::CopyOn(world.b, netA);
  world.server.tap->maxPacketSize = 200;
  world.server.tap->serverSent.clear();
  world.server.In([&] {
    for (int i = 0; i < 40; ++i) serverA->RpcAnnounce(Str("message " + std::to_string(i)), true);
  });
  ASSERT_TRUE(world.TickUntil([&] { return onB->calls.size() == 40; }));
  for (int i = 0; i < 40; ++i) EXPECT_EQ(onB->calls[i], "Announce:message " + std::to_string(i));
  // 2 x 40 calls of 30-odd bytes: several batches, none above 200 bytes, far fewer than 80 sends.
  const auto& sent = world.server.tap->serverSent;
  EXPECT_GT(sent.size(), 4u);
  EXPECT_LT(sent.size(), 40u);
  for (const auto& b : sent) EXPECT_LE(b.size(), 200u);

  // One message over the limit is dropped with an error; the link stays.
  world.server.In([&] { serverA->RpcAnnounce(Str(std::string(300, 'x')), true); });
  world.Tick(3);
  EXPECT_TRUE(log.Contains("over the channel's limit"));
  EXPECT_EQ(onB->calls.size(), 40u);
  EXPECT_TRUE(world.b.In([] { return NetworkClient::isConnected(); }));
}

TEST_F(Features, DiagnosticsSeeEachMessage) {
  ASSERT_TRUE(world.ConnectBoth());
  Hero* localA = World::LocalHero(world.a);
  std::vector<std::string> out, in;
  const int outId = world.a.In([&] {
    return NetworkDiagnostics::AddOutListener([&](const NetworkMessageInfo& m) {
      if (m.messageName.find("Ping") == std::string::npos) out.push_back(m.messageName);
    });
  });
  const int inId = world.server.In([&] {
    return NetworkDiagnostics::AddInListener([&](const NetworkMessageInfo& m) {
      if (m.messageName == "CommandMessage") in.push_back(m.messageName + ":" + std::to_string(m.message.size()));
    });
  });
  world.a.In([&] { localA->CmdHeal(1); });
  ASSERT_TRUE(world.TickUntil([&] { return !in.empty(); }));
  EXPECT_EQ(out, (std::vector<std::string>{"CommandMessage"}));
  EXPECT_EQ(in[0], "CommandMessage:17") << "id 2 + net id 4 + component 1 + function 2 + payload 4 + 4";
  world.a.In([&] { NetworkDiagnostics::RemoveListener(outId); });
  world.server.In([&] { NetworkDiagnostics::RemoveListener(inId); });
}

TEST_F(Features, StoppingFromInsideAHandlerIsSafe) {
  ASSERT_TRUE(world.ConnectBoth());
  // The client stops itself while handling a message, with more of the batch to come.
  world.a.In([&] {
    NetworkClient::RegisterHandler<StrayMessage>([&](const StrayMessage&) { world.a.manager->StopClient(); });
  });
  RemoteClient* connA = world.ServerConnectionOf(world.a);
  world.server.In([&] {
    connA->Send(StrayMessage{1});
    connA->Send(StrayMessage{2});
    connA->Send(ReadyMessage{});
  });
  ASSERT_TRUE(world.TickUntil([&] { return world.a.manager->mode() == NetworkManagerMode::Offline; }));

  // The server stops while handling a message from B.
  world.server.In([&] {
    NetworkServer::RegisterHandler<StrayMessage>(
        [&](RemoteClient&, const StrayMessage&) { world.server.manager->StopServer(); });
  });
  world.b.In([] {
    NetworkClient::Send(StrayMessage{1});
    NetworkClient::Send(StrayMessage{2});
  });
  ASSERT_TRUE(world.TickUntil([&] { return world.server.manager->mode() == NetworkManagerMode::Offline; }));
  ASSERT_TRUE(world.TickUntil([&] { return world.b.manager->mode() == NetworkManagerMode::Offline; }));
  EXPECT_EQ(World::SpawnedOn(world.b), 0u);
}

TEST_F(Features, OneManagerPerContextAndSilentConnectionsCanBeClosed) {
  world.server.In([&] {
    auto* second = GameObject::Create("Second")->AddComponent<NetworkManager>();
    (void)second;
    EXPECT_EQ(NetworkManager::Instance(), world.server.manager);
  });
  EXPECT_TRUE(log.Contains("a second network manager in this context: it is removed"));

  ASSERT_TRUE(world.ConnectBoth());
  world.server.In([] { NetworkServer::SetDisconnectInactive(true, 3.0); });  // pings come every 2 s
  // A stops answering: only the server and B run.
  for (int i = 0; i < 60 * 4; ++i) {
    world.server.engine->Tick(World::kDt);
    world.b.engine->Tick(World::kDt);
  }
  EXPECT_TRUE(log.Contains("was silent for"));
  EXPECT_EQ(world.server.In([] { return NetworkServer::Connections().size(); }), 1u);
}

TEST(Batcher, FramesAndReadsBack) {
  Batcher batcher;
  const std::vector<uint8_t> m1{1, 0, 9}, m2(90, 7);
  ASSERT_TRUE(batcher.AddMessage(m1, 2.5, 100));  // 8 + 1 + 3 bytes
  ASSERT_TRUE(batcher.AddMessage(m2, 2.5, 100));  // 1 + 90 more would pass 100: a second batch
  EXPECT_FALSE(batcher.AddMessage(std::vector<uint8_t>(92, 1), 2.5, 100));
  EXPECT_EQ(Batcher::MaxMessageSize(100), 91u);
  EXPECT_EQ(Batcher::MaxMessageSize(200), 190u);  // two length bytes from 128 on
  std::vector<std::vector<uint8_t>> batches;
  batcher.Flush([&](std::span<const uint8_t> b) { batches.emplace_back(b.begin(), b.end()); });
  ASSERT_EQ(batches.size(), 2u) << "the second message did not fit the first batch";
  EXPECT_TRUE(batcher.Empty());
  std::vector<std::vector<uint8_t>> read;
  double ts = ForEachBatchedMessage(batches[0], [&](double, std::span<const uint8_t> m) {
    read.emplace_back(m.begin(), m.end());
    return true;
  });
  EXPECT_EQ(ts, 2.5);
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0], m1);
  // Broken framing: a length past the end, a message shorter than its id, a short header.
  const std::vector<uint8_t> pastEnd{0, 0, 0, 0, 0, 0, 0, 0, 5, 1, 2};
  const std::vector<uint8_t> tooShort{0, 0, 0, 0, 0, 0, 0, 0, 1, 1};
  const std::vector<uint8_t> header{0, 0, 0};
  auto none = [](double, std::span<const uint8_t>) { return true; };
  EXPECT_THROW(ForEachBatchedMessage(pastEnd, none), WireReadError);
  EXPECT_THROW(ForEachBatchedMessage(tooShort, none), WireReadError);
  EXPECT_THROW(ForEachBatchedMessage(header, none), WireReadError);
}

// The clock the batcher reads: each read answers one second later.
double g_batchClock = 0;
int g_batchClockReads = 0;
double StepClock() {
  ++g_batchClockReads;
  return g_batchClock += 1.0;
}

TEST(Batcher, AClockIsReadOnlyWhenAMessageOpensABatch) {
  g_batchClock = 0;
  g_batchClockReads = 0;
  Batcher batcher;
  const std::vector<uint8_t> small{1, 0, 9}, big(90, 7);
  ASSERT_TRUE(batcher.AddMessage(small, &StepClock, 100));
  ASSERT_TRUE(batcher.AddMessage(small, &StepClock, 100));  // same batch: no read
  ASSERT_TRUE(batcher.AddMessage(big, &StepClock, 100));    // opens the second batch
  EXPECT_FALSE(batcher.AddMessage(std::vector<uint8_t>(92, 1), &StepClock, 100));
  EXPECT_EQ(g_batchClockReads, 2);
  std::vector<double> stamps;
  batcher.Flush([&](std::span<const uint8_t> b) {
    stamps.push_back(ForEachBatchedMessage(b, [](double, std::span<const uint8_t>) { return true; }));
  });
  EXPECT_EQ(stamps, (std::vector<double>{1.0, 2.0})) << "each batch carries the time it began";
  // The next frame's first message opens a batch afresh.
  ASSERT_TRUE(batcher.AddMessage(small, &StepClock, 100));
  EXPECT_EQ(g_batchClockReads, 3);
}

TEST(Batcher, ABurstGivesItsMemoryBackOnceSent) {
  // A player's first sight of a crowd: a thousand spawns in one frame, some batches' worth.
  Batcher batcher;
  const std::vector<uint8_t> spawn(900, 3);
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(batcher.AddMessage(spawn, 1.0, 256 * 1024));
  std::size_t sent = 0;
  batcher.Flush([&](std::span<const uint8_t> b) { sent += b.size(); });
  EXPECT_GT(sent, 900u * 1000);
  EXPECT_LE(batcher.HeldBytes(), Batcher::kKeptBatches * Batcher::kKeptCapacity);
  // An everyday frame keeps its buffer for the next one.
  ASSERT_TRUE(batcher.AddMessage(spawn, 2.0, 256 * 1024));
  batcher.Flush([](std::span<const uint8_t>) {});
  EXPECT_GE(batcher.HeldBytes(), 900u);
}

// The position updates of a crowd on a channel of packet-sized batches: each batch opened when the
// last is full takes its size at once, so the frame holds no more than the batches' own bytes.
TEST(Batcher, SmallBatchesOpenedWhenTheLastIsFullHoldTheirSizeOnly) {
  constexpr std::size_t kPacket = 1200;
  Batcher batcher;
  const std::vector<uint8_t> update(25, 5);
  for (int i = 0; i < 400; ++i) ASSERT_TRUE(batcher.AddMessage(update, 1.0, kPacket));
  std::size_t batches = 0;
  const std::size_t held = batcher.HeldBytes();
  batcher.Flush([&](std::span<const uint8_t> b) {
    EXPECT_LE(b.size(), kPacket);
    ++batches;
  });
  ASSERT_GT(batches, 5u);
  // The first batch grows from a little; every later one is a packet's room.
  EXPECT_LE(held, Batcher::kKeptCapacity + (batches - 1) * kPacket);
}

// A crowd's frame: every connection fills tens of KiB, one after another, each from a spare buffer
// that the last one sent hands on. What each sends must be its own messages only, and between
// frames neither the connections nor the spares may hold the crowd's frame.
TEST(Batcher, ConnectionsThatOutgrowTheirBuffersShareSparesAndSendOnlyTheirOwn) {
  constexpr std::size_t kMax = 256 * 1024;
  std::vector<Batcher> connections(50);
  const auto markOf = [](std::size_t i, int frame) {
    return static_cast<uint8_t>(i * 7 + static_cast<std::size_t>(frame));
  };
  // A frame's targeted calls, small, to every connection first.
  const auto smallSends = [&](std::size_t i, int frame) {
    ASSERT_TRUE(connections[i].AddMessage(std::vector<uint8_t>(40, markOf(i, frame)), 1.0, kMax));
  };
  // Then each connection's share of the broadcast, a message of its own after it, and its flush.
  const auto broadcastAndFlush = [&](std::size_t i, int frame) {
    const uint8_t mark = markOf(i, frame);
    FramedMessages run;
    for (int m = 0; m < 60; ++m) run.Add(std::vector<uint8_t>(300 + static_cast<std::size_t>(m), mark));
    EXPECT_EQ(connections[i].AddFramed(run, 0, run.ends.size(), 1.0, kMax), 0u);
    ASSERT_TRUE(connections[i].AddMessage(std::vector<uint8_t>(5000, mark), 1.0, kMax));
    std::vector<std::size_t> sizes;
    connections[i].Flush([&](std::span<const uint8_t> batch) {
      ForEachBatchedMessage(batch, [&](double, std::span<const uint8_t> m) {
        sizes.push_back(m.size());
        EXPECT_TRUE(std::all_of(m.begin(), m.end(), [&](uint8_t b) { return b == mark; }))
            << "connection " << i << " sent bytes that are not its own in frame " << frame;
        return true;
      });
    });
    ASSERT_EQ(sizes.size(), 62u) << "connection " << i << ", frame " << frame;
    EXPECT_EQ(sizes.front(), 40u);
    EXPECT_EQ(sizes[1], 300u);
    EXPECT_EQ(sizes[60], 359u);
    EXPECT_EQ(sizes.back(), 5000u);
    EXPECT_LE(connections[i].HeldBytes(), Batcher::kKeptBatches * Batcher::kKeptCapacity);
  };
  const std::size_t sparesBefore = Batcher::SpareBytes();
  for (int frame = 0; frame < 4; ++frame) {
    for (std::size_t i = 0; i < connections.size(); ++i) smallSends(i, frame);
    for (std::size_t i = 0; i < connections.size(); ++i) broadcastAndFlush(i, frame);
  }
  // About 24 KiB a connection a frame, filled one connection at a time: a spare or two serve them
  // all, instead of the 50 frames' worth that buffers kept per connection would hold.
  EXPECT_LE(Batcher::SpareBytes(), sparesBefore + 2 * 128 * 1024);
  std::size_t held = 0;
  for (const Batcher& c : connections) held += c.HeldBytes();
  EXPECT_LE(held, connections.size() * Batcher::kKeptCapacity);
}

// A broadcast's runs of framed messages must leave the very batches that adding each message
// would: same cuts, same clocks, nothing lost or doubled, an oversized record left out alone.
TEST(Batcher, FramedRunsMakeTheBatchesThatAddingEachMessageWould) {
  uint32_t seed = 12345;
  const auto pick = [&](uint32_t n) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % n;
  };
  for (int round = 0; round < 300; ++round) {
    const std::size_t limit = 24 + pick(400);
    FramedMessages framed;
    std::vector<std::vector<uint8_t>> messages;
    for (int i = 0, n = 1 + static_cast<int>(pick(60)); i < n; ++i) {
      // Now and then one too large for a batch, and lengths across the var-uint's one-byte edge.
      const std::size_t size = pick(20) == 0 ? limit : 2 + pick(pick(4) == 0 ? 200 : 30);
      messages.emplace_back(size, static_cast<uint8_t>(i));
      messages.back()[0] = static_cast<uint8_t>(round);
      framed.Add(messages.back());
    }
    // Runs as a connection takes them: some records skipped, some runs back to back.
    std::vector<std::pair<std::size_t, std::size_t>> runs;
    for (std::size_t at = pick(3); at < messages.size();) {
      const std::size_t last = std::min(messages.size(), at + 1 + pick(12));
      runs.emplace_back(at, last);
      at = last + pick(3);
    }
    Batcher one, bulk;
    // A message queued before the broadcast: the runs go on in its batch.
    const std::vector<uint8_t> before{9, 9, 9};
    ASSERT_TRUE(one.AddMessage(before, 1.0, limit));
    std::size_t expectedLeft = 0;
    for (auto [first, last] : runs)
      for (std::size_t i = first; i < last; ++i)
        if (!one.AddMessage(messages[i], 2.0, limit)) ++expectedLeft;
    ASSERT_TRUE(bulk.AddMessage(before, 1.0, limit));
    std::size_t left = 0;
    for (auto [first, last] : runs) left += bulk.AddFramed(framed, first, last, 2.0, limit);
    EXPECT_EQ(left, expectedLeft) << "round " << round;
    // All the runs in one call, as a connection's fan-out hands them over.
    Batcher gathered;
    ASSERT_TRUE(gathered.AddMessage(before, 1.0, limit));
    std::vector<FramedRun> all;
    for (auto [first, last] : runs) all.push_back({first, last});
    EXPECT_EQ(gathered.AddFramedRuns(framed, all, 2.0, limit), expectedLeft) << "round " << round;
    std::vector<std::vector<uint8_t>> a, b, c;
    one.Flush([&](std::span<const uint8_t> x) { a.emplace_back(x.begin(), x.end()); });
    bulk.Flush([&](std::span<const uint8_t> x) { b.emplace_back(x.begin(), x.end()); });
    gathered.Flush([&](std::span<const uint8_t> x) { c.emplace_back(x.begin(), x.end()); });
    ASSERT_EQ(a, b) << "round " << round << ", limit " << limit;
    ASSERT_EQ(a, c) << "round " << round << ", limit " << limit;
  }
  FramedMessages framed;
  const std::vector<uint8_t> m(300, 4);
  framed.Add(m);
  EXPECT_EQ(framed.RecordSize(0), 302u);
  EXPECT_EQ(std::vector<uint8_t>(framed.Message(0).begin(), framed.Message(0).end()), m);
}

}  // namespace replication_features_test
