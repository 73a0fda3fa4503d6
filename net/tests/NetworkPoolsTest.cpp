/*
 * Tests the pooling of networked objects, from a single pool up to copies on a server and its
 * clients. A pool builds inactive instances from a template, hands them out from a stack and takes
 * them back; the manager finds pools by template name and sets up those it has registered. The
 * later tests run the same path over the network, where a client takes its copy from its own pool
 * and puts it back when the object is unspawned. Pools must be given to a manager before it wakes,
 * and are empty until Initialize runs. Template lookup by name and the timed release of effects
 * are covered as well.
 */
#include <gtest/gtest.h>

#include "net/NetworkPoolManager.h"
#include "net/NetworkPools.h"
#include "net/SpawnTemplates.h"
#include "net/TemplateLifeTime.h"
#include "net/tests/NetTestSupport.h"
#include "platform/replication/NetworkIdentity.h"

namespace network_pools_test {

using namespace nt;

// An empty component that the T-Rex template has and the bear template lacks, so HasPoolComponent
// can be seen to answer both ways.
class Marker : public Component {};

// The asset id is not set here, so the one found on a pooled instance must have come from the
// pool.
GameObject* MakeTRex() {
  GameObject* go = GameObject::Create("Red TRex");
  go->AddComponent<NetworkIdentity>();
  go->AddComponent<Marker>();
  return go;
}
SpawnTemplate TRexTemplate() { return {"Red TRex", NetworkManager::AssetIdFromName("Red TRex"), &MakeTRex}; }
SpawnTemplate BearTemplate() {
  return {"Merchandise Bear", 0, [] {
            GameObject* go = GameObject::Create("Merchandise Bear");
            go->AddComponent<NetworkIdentity>();
            return go;
          }};
}

// The pool is only configured here; it has no instances until Initialize is called, directly or by
// a manager.
NetworkPools* MakePool(const SpawnTemplate& t, int count = 5) {
  GameObject* go = GameObject::Create("Pool " + t.name);
  auto* pool = go->AddComponent<NetworkPools>();
  pool->templatePrefab = t;
  pool->count = count;
  return pool;
}

// A manager set up in an inactive object, so that its pools are in place when it wakes.
NetworkPoolManager* MakeManager(std::vector<Ref<NetworkPools>> pools) {
  GameObject* go = GameObject::Create("NetworkPoolManager");
  go->SetActive(false);
  auto* manager = go->AddComponent<NetworkPoolManager>();
  manager->networkPools = std::move(pools);
  go->SetActive(true);
  return manager;
}

// Lists children in the order they were added, handed-out instances included, since those stay
// under their pool.
std::vector<std::string> ChildNames(const Component* c) {
  std::vector<std::string> names;
  for (const auto& child : c->gameObject().children()) names.push_back(child->name());
  return names;
}

class Pools : public ::testing::Test {
 protected:
  Engine engine{EngineOptions{"pools", true, -1}};
  EngineScope scope{engine};
  LogCapture log;
};

TEST_F(Pools, InstancesAreNamedChildrenHandedOutLastReturnedFirst) {
  NetworkPools* pool = MakePool(TRexTemplate());
  pool->Initialize();
  EXPECT_EQ(ChildNames(pool), (std::vector<std::string>{"Red TRex_pooled_0", "Red TRex_pooled_1", "Red TRex_pooled_2",
                                                        "Red TRex_pooled_3", "Red TRex_pooled_4"}));
  for (const auto& child : pool->gameObject().children()) {
    EXPECT_FALSE(child->activeSelf());
    EXPECT_EQ(child->GetComponent<NetworkIdentity>()->assetId, NetworkManager::AssetIdFromName("Red TRex"));
  }

  std::vector<GameObject*> out;
  // Six requests to a pool of five: numbers 4 down to 0 come off the stack, and the sixth request
  // has to create number 5.
  for (int i = 0; i < 6; ++i) out.push_back(pool->Get({1, 2, 0}, Quaternion::EulerZ(90)));
  EXPECT_EQ(out[0]->name(), "Red TRex_pooled_4") << "the top of the stack first";
  EXPECT_EQ(out[5]->name(), "Red TRex_pooled_5") << "an empty pool makes a new one";
  EXPECT_TRUE(out[5]->activeSelf());
  EXPECT_EQ(out[5]->transform().position(), (Vector3{1, 2, 0}));
  EXPECT_EQ(out[5]->transform().localRotation, Quaternion::EulerZ(90));
  // Counts the instances created, 5 + 1, and not those that are free; the next name takes its
  // number from it.
  EXPECT_EQ(pool->currentCount, 6);

  GameObject* a = out[1];
  GameObject* b = out[2];
  pool->Return(a);
  pool->Return(b);
  EXPECT_FALSE(a->activeSelf());
  // b went back last and so comes out first, then a.
  EXPECT_EQ(pool->Get({}, {}), b);
  EXPECT_EQ(pool->Get({}, {}), a);
  EXPECT_EQ(pool->FreeCount(), 0u);
}

// A count of 0 starts with an empty stack, so both instances are made on request.
TEST_F(Pools, AnInstanceReturnedTwiceIsHandedOutOnce) {
  NetworkPools* pool = MakePool(TRexTemplate(), 0);
  pool->Initialize();
  GameObject* a = pool->Get({}, {});
  GameObject* b = pool->Get({}, {});
  pool->Return(a);
  // If this return were stacked too, the next two requests would hand the same object to two
  // holders.
  pool->Return(a);
  EXPECT_TRUE(log.Contains("is already back in the pool Red TRex; the second return is ignored"));
  pool->Return(nullptr);
  EXPECT_EQ(pool->FreeCount(), 1u);
  EXPECT_EQ(pool->Get({}, {}), a);
  GameObject* next = pool->Get({}, {});
  EXPECT_NE(next, a);
  EXPECT_NE(next, b);
}

// Numbering goes on across set-ups: the first makes 0 to 4, and the three rounds make 5 to 9, 10
// to 14 and 15 to 19. Number 4 is handed out at the time, so it survives while the free ones are
// replaced.
TEST_F(Pools, ASecondInitializeReplacesTheFreeStackWithoutKeepingTheOldOne) {
  NetworkPools* pool = MakePool(TRexTemplate());
  pool->Initialize();
  GameObject* handedOut = pool->Get({}, {});
  for (int round = 0; round < 3; ++round) {
    pool->Initialize();
    engine.Tick(0.016f);  // the old free instances are destroyed at the end of the frame
  }
  auto names = ChildNames(pool);
  EXPECT_EQ(names.size(), 6u) << "the handed-out instance and the last five";
  // Number 4 is the oldest child left, so it stands in front of 15 to 19.
  EXPECT_EQ(names.front(), "Red TRex_pooled_4");
  EXPECT_EQ(names.back(), "Red TRex_pooled_19");
  EXPECT_EQ(pool->FreeCount(), 5u);
  // The instance handed out before goes back into the new stack and comes out first.
  pool->Return(handedOut);
  EXPECT_EQ(pool->Get({}, {}), handedOut);
  // A free instance destroyed by someone else is skipped.
  Destroy(pool->gameObject().children().back().get());
  engine.Tick(0.016f);
  // The destroyed child was number 19, the top of the stack, so the request passes over it and
  // gives 18.
  EXPECT_EQ(pool->Get({}, {})->name(), "Red TRex_pooled_18");
}

TEST_F(Pools, ManagerRegistersByTemplateNameOnceAndReportsBadEntries) {
  NetworkPools* trex = MakePool(TRexTemplate());
  NetworkPools* bear = MakePool(BearTemplate(), 2);
  NetworkPools* unset = MakePool(SpawnTemplate{"Nothing", 0, nullptr});
  NetworkPools* twin = MakePool(TRexTemplate(), 1);
  // The log messages use the index in this list: 1 is the null entry, 3 the template without a
  // factory, 4 the second pool named Red TRex. Bad entries are skipped and do not stop the rest.
  NetworkPoolManager* manager = MakeManager({trex, nullptr, bear, unset, twin});
  EXPECT_EQ(NetworkPoolManager::Instance(), manager);
  EXPECT_TRUE(log.Contains("Network Pool 1 is not set up correctly."));
  EXPECT_TRUE(log.Contains("Network Pool 3 is not set up correctly."));
  EXPECT_TRUE(log.Contains("Network Pool 4 has the template name Red TRex of an earlier pool; it is not registered."));
  ASSERT_EQ(manager->dictPools.size(), 2u);
  EXPECT_EQ(manager->Find("Red TRex"), trex);

  // A later manager leaves the first one's registry alone.
  NetworkPoolManager* later = MakeManager({bear});
  // The first manager stays the instance, and the later one registers nothing, not even a valid
  // pool.
  EXPECT_EQ(NetworkPoolManager::Instance(), manager);
  EXPECT_TRUE(later->dictPools.empty());

  // Waking registers the pools, and this separate call creates their instances. Only registered
  // pools are reached, so the twin stays empty.
  manager->Initialize();
  EXPECT_EQ(trex->FreeCount(), 5u);
  EXPECT_EQ(bear->FreeCount(), 2u);
  EXPECT_EQ(twin->FreeCount(), 0u) << "not registered, not set up";

  EXPECT_FALSE(manager->HasPool(""));
  EXPECT_FALSE(manager->HasPool("red trex")) << "names are compared exactly";
  EXPECT_TRUE(manager->HasPool("Merchandise Bear"));
  EXPECT_TRUE(manager->HasPoolComponent<Marker>("Red TRex"));
  EXPECT_FALSE(manager->HasPoolComponent<Marker>("Merchandise Bear"));
  EXPECT_FALSE(manager->HasPoolComponent<Marker>("Nothing"));

  EXPECT_EQ(manager->Get("Undead TRex", {}, {}), nullptr);
  GameObject* stranger = GameObject::Create("Stranger");
  manager->Return("Undead TRex", stranger);
  EXPECT_TRUE(stranger->activeSelf()) << "no pool of that name: the object is left alone";
  GameObject* t = manager->Get("Red TRex", {3, 3, 0}, {});
  ASSERT_NE(t, nullptr);
  manager->Return("Red TRex", t);
  EXPECT_FALSE(t->activeSelf());
  // One instance was taken and the same one returned, so the stack is back at five.
  EXPECT_EQ(trex->FreeCount(), 5u);
}

TEST_F(Pools, HasPoolComponentWorksWhileEveryInstanceIsHandedOut) {
  NetworkPools* trex = MakePool(TRexTemplate(), 1);
  NetworkPoolManager* manager = MakeManager({trex});
  // No instance exists yet at this point, so the answer cannot depend on the free stack.
  EXPECT_TRUE(manager->HasPoolComponent<Marker>("Red TRex")) << "before any set-up";
  manager->Initialize();
  GameObject* only = manager->Get("Red TRex", {}, {});
  // Destroys the pool's single instance while it is handed out, so neither the stack nor a living
  // object is left to inspect.
  Destroy(only);
  engine.Tick(0.016f);
  EXPECT_TRUE(manager->HasPoolComponent<Marker>("Red TRex"));
}

TEST_F(Pools, GetSpawnTemplateFindsTheFirstExactName) {
  GameObject* go = GameObject::Create("NetworkManager");
  auto* manager = go->AddComponent<NetworkManager>();
  // Two entries share a name; the second has another id and no factory, so returning it by mistake
  // would show.
  manager->spawnPrefabs = {BearTemplate(), TRexTemplate(), SpawnTemplate{"Red TRex", 7, nullptr}};
  const SpawnTemplate* found = GetSpawnTemplate(manager, "Red TRex");
  ASSERT_NE(found, nullptr);
  // The result points into the manager's own list and is not a copy, so it should not be kept
  // across changes to that list.
  EXPECT_EQ(found, &manager->spawnPrefabs[1]);
  EXPECT_EQ(GetSpawnTemplate(manager, "red trex"), nullptr);
  EXPECT_EQ(GetSpawnTemplate(manager, "Poison Slime King"), nullptr);
  EXPECT_EQ(GetSpawnTemplate(nullptr, "Red TRex"), nullptr);
}

// Records each release in order and does nothing to the item, so a double release would show as a
// second entry.
class RecordingPool : public Component, public IObjectPool<TemplateLifeTime> {
 public:
  std::vector<TemplateLifeTime*> released;
  void Release(TemplateLifeTime* item) override { released.push_back(item); }
};

// Time counts only while the effect is awake. The half-second tick before SetUp adds nothing;
// after it, three ticks give 1.5 seconds and the fourth reaches 2, which is enough for the
// release.
TEST_F(Pools, TemplateLifeTimeReleasesItselfOnceWhenItsTimeIsUp) {
  auto* pool = GameObject::Create("EffectPool")->AddComponent<RecordingPool>();
  auto* effect = GameObject::Create("Effect")->AddComponent<TemplateLifeTime>();
  effect->LifeTime = 2;
  EXPECT_TRUE(effect->sleep);
  effect->SetPool(pool);
  engine.Tick(0.5f);
  EXPECT_TRUE(pool->released.empty()) << "asleep until SetUp";
  effect->SetUp();
  for (int frame = 1; frame <= 3; ++frame) {
    engine.Tick(0.5f);
    EXPECT_TRUE(pool->released.empty()) << frame;
  }
  engine.Tick(0.5f);  // 2 seconds counted
  EXPECT_EQ(pool->released, (std::vector<TemplateLifeTime*>{effect}));
  EXPECT_TRUE(effect->sleep);
  // Once released the effect sleeps again, so even a long tick causes no second release.
  engine.Tick(5);
  EXPECT_EQ(pool->released.size(), 1u);
  effect->SetUp();
  engine.Tick(2);
  EXPECT_EQ(pool->released.size(), 2u);
  // A pool that is gone is not called.
  Destroy(&pool->gameObject());
  engine.Tick(0.1f);
  effect->SetUp();
  engine.Tick(3);
  // It still goes to sleep when its time is up, although there is no pool left to release it to.
  EXPECT_TRUE(effect->sleep);
}

// ---- over the network ----

class PoolsOverNetwork : public NetWorld {
 protected:
  // Every peer gets a manager with a pool of the template; the server sets its pools up at start.
  void SetUp() override {
    // The template must be known to the peers before any client starts.
    AddTemplate(TRexTemplate());
    for (Peer* p : {&world.server, &world.a, &world.b}) {
      p->In([&] {
        NetworkPools* pool = MakePool(TRexTemplate(), 2);
        // Kept by peer so that a test can inspect a pool from outside that peer's context; the
        // pointers do not own the pools.
        pools[p] = pool;
        MakeManager({pool});
      });
    }
    world.server.In([] { NetworkPoolManager::Instance()->Initialize(); });
  }
  // The client's pools are set up at its log-in, before the first object is spawned there.
  void ClientLoggedIn(Peer& p) {
    p.In([] { NetworkPoolManager::Instance()->Initialize(); });
  }
  std::map<Peer*, NetworkPools*> pools;
};

TEST_F(PoolsOverNetwork, ServerSpawnsFromItsPoolAndClientsCopyFromTheirs) {
  ASSERT_TRUE(world.StartServer());
  world.StartClient(world.a);
  // Called before the world is ticked, so the client's instances exist when the first spawn
  // message is handled.
  ClientLoggedIn(world.a);
  ASSERT_TRUE(world.TickUntil([&] { return World::LocalHero(world.a) != nullptr; }));

  GameObject* onServer = world.server.In([] {
    GameObject* go = NetworkPoolManager::Instance()->Get("Red TRex", {4, 5, 0}, Quaternion::identity());
    NetworkServer::Spawn(go);
    return go;
  });
  ASSERT_NE(onServer, nullptr);
  // A pool of two holds numbers 0 and 1, and the top one is taken. The client's own pool does the
  // same, so the names match without being compared.
  EXPECT_EQ(onServer->name(), "Red TRex_pooled_1");
  const uint32_t netId = onServer->GetComponent<NetworkIdentity>()->netId();
  ASSERT_TRUE(world.TickUntil([&] { return Sees(world.a, netId); }));
  GameObject* copy = &CopyOn(world.a, netId)->gameObject();
  EXPECT_EQ(copy->name(), "Red TRex_pooled_1");
  // The copy is still a child of the client's pool, which shows that it was taken from there and
  // not newly built.
  EXPECT_EQ(copy->transform().parent(), &pools[&world.a]->transform());
  EXPECT_EQ(copy->transform().position(), (Vector3{4, 5, 0}));
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(pools[&world.a]->FreeCount(), 1u);

  // Unspawn first, then back to the pool under the same name.
  world.server.In([&] {
    NetworkServer::UnSpawn(onServer);
    NetworkPoolManager::Instance()->Return("Red TRex", onServer);
  });
  // The client never calls Return here: receiving the unspawn is what puts its copy back and
  // deactivates it.
  ASSERT_TRUE(world.TickUntil([&] { return !Sees(world.a, netId); }));
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_EQ(pools[&world.a]->FreeCount(), 2u);
  EXPECT_EQ(pools[&world.server]->FreeCount(), 2u);

  // Spawned again, the same instances are used on both sides.
  GameObject* again = world.server.In([] {
    GameObject* go = NetworkPoolManager::Instance()->Get("Red TRex", {}, Quaternion::identity());
    NetworkServer::Spawn(go);
    return go;
  });
  // The returned instance lies on top of the stack, so the next request gives the same object, and
  // likewise on the client.
  EXPECT_EQ(again, onServer);
  const uint32_t netId2 = again->GetComponent<NetworkIdentity>()->netId();
  ASSERT_TRUE(world.TickUntil([&] { return Sees(world.a, netId2); }));
  EXPECT_EQ(&CopyOn(world.a, netId2)->gameObject(), copy);
}

TEST_F(PoolsOverNetwork, ReloginsDoNotGrowTheClientsPool) {
  ASSERT_TRUE(world.StartServer());
  // This one object stays spawned on the server for the whole test, so each log-in makes the
  // client take a copy again.
  world.server.In(
      [] { NetworkServer::Spawn(NetworkPoolManager::Instance()->Get("Red TRex", {}, Quaternion::identity())); });
  for (int login = 0; login < 4; ++login) {
    world.StartClient(world.a);
    ClientLoggedIn(world.a);
    // The two objects are the client's player and the T-Rex.
    ASSERT_TRUE(world.TickUntil([&] { return World::SpawnedOn(world.a) == 2; })) << login;
    // Stopping the client has to give the copy back, or the free count would be 1 at the check
    // below.
    world.a.In([&] { world.a.manager->StopClient(); });
    world.Tick(3);
    EXPECT_EQ(pools[&world.a]->FreeCount(), 2u) << "the copy went back into the pool";
  }
  EXPECT_EQ(pools[&world.a]->gameObject().children().size(), 2u) << "earlier stacks were destroyed";
  // Four log-ins created two instances each. The counter goes on to 8 because it is not lowered
  // when old instances are destroyed, while only two children remain.
  EXPECT_EQ(pools[&world.a]->currentCount, 8);
}

}  // namespace network_pools_test
