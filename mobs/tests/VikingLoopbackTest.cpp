// A viking camp over a real server and client on the loopback transport: summoned on a village
// site, it is raised 5 seconds later, its units replicate to the client as vikings, and once all of
// them are dead the camp is cleaned up and its site freed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/tests/PlayerLoopback.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "mobs/MobManager.h"
#include "mobs/MobTemplates.h"
#include "mobs/VikingVillageBehavior.h"
#include "mobs/VikingVillageManager.h"
#include "mobs/tests/CampAndCaravanFakes.h"
#include "mobs/tests/MobTestWorld.h"
#include "net/NetworkPoolManager.h"
#include "net/NetworkPools.h"
#include "platform/physics2d/TriggerContacts.h"

namespace viking_loopback_test {

using namespace rt;
namespace BM = KDR::DataModels::BaseModels;
using Lifecycle = VikingVillageManager::VillageLifecycleState;

// Runs one server peer and one client peer in a single process and follows a camp's units from the
// server's village manager into the client's list of spawned objects. The fixture gives both peers
// matching cards, pools and land, while the gate and the managers exist on the server alone. Code
// that touches a peer's objects runs inside that peer's In call and hands its result back as a
// return value. The test then advances both ends with TickUntil and reads the camp's fate from the
// server's site state and the client's list.
constexpr int32_t kUnitCards[] = {783, 784, 785, 786, 788, 848, 849, 870, 893, 894, 896, 897};

class VikingLoopback : public ::testing::Test {
 protected:
  VikingLoopback() : world_([] { return std::make_shared<LoopbackTransport>(); }) {
    for (Peer* p : {&world_.server, &world_.a}) {
      p->manager->playerPrefab = {"Player", NetworkManager::AssetIdFromName("Player"), &chartest::MakePlayer};
      const bool isClient = p != &world_.server;
      Side& side = isClient ? client_ : server_;
      p->In([&] {
        side.cards = std::make_unique<records_test::InMemoryCardCatalog>();
        std::vector<platform::Ref<NetworkPools>> pools;
        // Both peers build their pools from the same ids in the same order, so a unit spawned on
        // the server has a matching template on the client.
        for (int32_t id : kUnitCards) {
          auto card = mobtest::MobCard(id, "Viking " + std::to_string(id), 50, 1, 0);
          side.cards->Add(card);
          auto* pool = GameObject::Create("Pool")->AddComponent<NetworkPools>();
          pool->templatePrefab = MobTemplates::TemplateFor(card, std::make_shared<KDR::Mobs::MobKind>(Still()));
          // Two is not a ceiling: a Common camp needs four units of card 786 and three of 788.
          pool->count = 2;
          pools.emplace_back(pool);
        }
        side.hub = std::make_unique<mobtest::MobHub>();
        WorldManager* world = WorldManager::Instance();
        world->SetDefaultWorldConfig(mobtest::FieldConfig());
        world->InitializeMapData(isClient, 1);
        NetworkPoolManager::Create(std::move(pools));
        GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
        if (!isClient) {
          GameObject::Create("Mobs")->AddComponent<MobManager>();
          side.gate = std::make_unique<Gate>();
          side.vikings = GameObject::Create("Vikings")->AddComponent<VikingVillageManager>();
        }
      });
    }
  }
  // Each side is emptied inside its own peer, so its cards, hub and gate are destroyed in the
  // context they were made in.
  ~VikingLoopback() override {
    world_.a.In([&] { client_ = {}; });
    world_.server.In([&] { server_ = {}; });
  }

  // Units that neither move nor chase stay where they were laid out, which the distance check in
  // the test relies on.
  static KDR::Mobs::MobKind Still() {
    KDR::Mobs::MobKind kind;
    kind.isLiveTime = false;
    kind.canMove = false;
    kind.canChase = false;
    kind.canAttack = false;
    return kind;
  }
  // The vikings the client holds.
  std::vector<MobBehavior*> ClientVikings() {
    return world_.a.In([&] {
      std::vector<MobBehavior*> found;
      // Inactive objects are left out, so a mob that has been switched off no longer counts as
      // held.
      for (platform::NetworkIdentity* identity : NetworkClient::SpawnedObjects())
        if (auto* mob = identity ? identity->GetComponent<MobBehavior>() : nullptr)
          if (mob->clanId.Value().str() == std::string(VikingVillageBehavior::kVikingClanId) &&
              mob->gameObject().activeSelf())
            found.push_back(mob);
      return found;
    });
  }

  using Gate = camp_caravan_fakes::VikingGate;

  struct Side {
    std::unique_ptr<records_test::InMemoryCardCatalog> cards;
    std::unique_ptr<mobtest::MobHub> hub;
    std::unique_ptr<Gate> gate;
    // Not owned here, and null on the client side.
    VikingVillageManager* vikings = nullptr;
  };

  // Declared before the sides so that it outlives them: members are destroyed in reverse order.
  World world_;
  Side server_, client_;
};

TEST_F(VikingLoopback, ASummonedCampReplicatesItsUnitsAndIsClearedWhenAllAreDead) {
  ASSERT_TRUE(world_.StartServer());
  world_.server.In([] { NetworkPoolManager::Instance()->Initialize(); });
  world_.StartClient(world_.a);
  world_.a.In([] { NetworkPoolManager::Instance()->Initialize(); });
  // The client must hold a first spawned object before the camp is summoned.
  ASSERT_TRUE(world_.TickUntil([&] { return World::SpawnedOn(world_.a) >= 1; }));

  world_.server.In([&] {
    auto site = std::make_shared<BM::VillageData>();
    site->id = Str("v1");
    site->centerPosX = 6;
    site->centerPosY = 4;
    EXPECT_TRUE(server_.vikings->TrySpawnVikingVillage(site, "Blue", BM::RareType::Common));
  });
  // 13 is 1+1+2+4+3+2 over cards 783, 785, 784, 786, 788 and 848. The limit has to cover the
  // five-second delay as well as spawning and replication.
  ASSERT_TRUE(world_.TickUntil([&] { return ClientVikings().size() == 13; }, 1200)) << "a Common camp, on the client";
  for (MobBehavior* viking : ClientVikings()) {
    const platform::Vector3 at = world_.a.In([&] { return viking->transform().position(); });
    EXPECT_LE(std::hypot(at.x - 6, at.y - 4), 9.01f);
  }
  VikingVillageBehavior* camp = world_.server.In([&] { return server_.vikings->FindVillageBehavior("v1"); });
  ASSERT_NE(camp, nullptr);
  EXPECT_EQ(world_.server.In([&] { return server_.gate->ids; }), std::vector<std::string>{"v1"});

  world_.server.In([&] {
    for (const auto& ref : camp->characterBehaviors)
      if (CharacterBehavior* unit = ref.get()) unit->GetComponent<CharacterHealth>()->SetValue(0);
  });
  // The predicate enters the server by itself because TickUntil is called from outside either
  // peer. Once it holds, the camp pointer must not be used again.
  ASSERT_TRUE(world_.TickUntil(
      [&] { return world_.server.In([&] { return server_.vikings->IsCurrentState("v1", Lifecycle::None); }); }, 180));
  EXPECT_TRUE(world_.server.In([&] { return server_.vikings->vikingVillageBehaviors.empty(); }));
  EXPECT_TRUE(world_.server.In([&] { return server_.gate->ids.empty(); })) << "the site is free again";
  ASSERT_TRUE(world_.TickUntil([&] { return ClientVikings().empty(); }, 600)) << "and the client lets them go";
}

}  // namespace viking_loopback_test
