// A real server and client over the loopback transport: a tile's loot spawns a mob through the mob
// manager port; on the server the mob chases and hits the player; the client's copy, from the
// replicated position and health alone, shows it running, attacking and dead; then it goes back to
// its pool on both sides.
#include <gtest/gtest.h>

#include <set>

#include "characters/CharacterBody.h"
#include "characters/tests/PlayerLoopback.h"
#include "core/ports/ICharacterHealth.h"
#include "core/testing/NullCharacterHealth.h"
#include "core/utils/Numeric.h"
#include "data/records/CharacterData.h"
#include "data/rules/CharacterHub.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "mobs/MobBehavior.h"
#include "mobs/MobManager.h"
#include "mobs/MobTemplates.h"
#include "mobs/tests/MobTestWorld.h"
#include "net/NetworkPoolManager.h"
#include "net/NetworkPools.h"
#include "platform/engine/ObjectPool.h"
#include "platform/physics2d/TriggerContacts.h"
#include "world/view/MapHitProcessor.h"

namespace mob_loopback_test {

using namespace rt;
namespace BM = KDR::DataModels::BaseModels;
using mobtest::MobKind;

// A health that replicates, as the item subsystem's does: the client's copy sees the server's.
class SyncedHealth : public NetworkBehaviour, public NullCharacterHealth {
 public:
  SyncVar<int32_t> current{this, 0};
  SyncVar<int32_t> maximum{this, 0};
  int32_t GetValue() const override { return current.Value(); }
  int32_t GetMaxValue() const override { return maximum.Value(); }
  void SetValue(int32_t health) override { current = health; }
  void OnUpdateStats() override {
    const auto* c = GetComponent<CharacterBehavior>();
    maximum = c && c->statData ? KDR::Numeric::ToInt32(c->statData->GetStat(BM::StatType::Health)->value) : 0;
  }
};

constexpr int32_t kSlime = mobtest::kSlime;
const char* kName = "Field Slime";

MobKind Hunter() {
  MobKind kind;
  kind.isLiveTime = false;
  kind.canMove = false;
  kind.canChase = true;
  kind.chaseRadius = 10;
  kind.visualRange->radius = 8;
  return kind;
}

GameObject* MakeMob() {
  static const std::shared_ptr<BM::Card> card = mobtest::MobCard(kSlime, kName, 60, 4, 3);
  GameObject* go = MobTemplates::Build(*card, Hunter());
  platform::DestroyImmediate(go->GetComponent<CharacterHealth>());
  go->AddComponent<SyncedHealth>();
  return go;
}

class MobLoopback : public ::testing::Test {
 protected:
  MobLoopback() : world_([] { return std::make_shared<LoopbackTransport>(); }) {
    for (Peer* p : {&world_.server, &world_.a}) {
      p->manager->playerPrefab = {"Player", NetworkManager::AssetIdFromName("Player"), &chartest::MakePlayer};
      const bool isClient = p != &world_.server;
      Side& side = isClient ? client_ : server_;
      p->In([&] {
        side.cards = std::make_unique<records_test::InMemoryCardCatalog>();
        side.cards->Add(mobtest::MobCard(kSlime, kName, 60, 4, 3));
        side.hub = std::make_unique<mobtest::MobHub>();
        WorldManager* world = WorldManager::Instance();
        world->SetDefaultWorldConfig(mobtest::FieldConfig());
        world->InitializeMapData(isClient, 1);
        side.land = world->GetLandData("Field");
        side.land->CreateAreaController(isClient, "pvp", BM::RuntimeAreaType::General, 0, true, true, 0, {0, 0},
                                        {20, 20}, 0, BM::CombatZoneType::PVP, false, false, false);
        auto* pool = GameObject::Create("Pool")->AddComponent<NetworkPools>();
        pool->templatePrefab = {kName, NetworkManager::AssetIdFromName(kName), &MakeMob};
        pool->count = 1;
        side.pool = pool;
        NetworkPoolManager::Create({pool});
        GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
        if (!isClient) side.manager = GameObject::Create("Mobs")->AddComponent<MobManager>();
        // The client draws its mobs with a pooled body.
        if (isClient)
          platform::ObjectPools::Current().CreatePool("Characters/" + std::string(kName) + " Body", [] {
            GameObject* body = GameObject::Create("Body");
            body->AddComponent<CharacterBody>();
            return body;
          });
      });
    }
  }
  ~MobLoopback() override {
    world_.a.In([&] { client_ = {}; });
    world_.server.In([&] { server_ = {}; });
  }

  // The server and a client with one player, "alice", and the monster a tile's loot spawned
  // beside it.
  void Start() {
    ASSERT_TRUE(world_.StartServer());
    world_.server.In([] { NetworkPoolManager::Instance()->Initialize(); });
    world_.StartClient(world_.a);
    world_.a.In([] { NetworkPoolManager::Instance()->Initialize(); });
    ASSERT_TRUE(world_.TickUntil([&] { return World::SpawnedOn(world_.a) >= 1; }));
    clientPlayer_ = world_.a.In([]() -> PlayerBehavior* {
      NetworkIdentity* local = NetworkClient::localPlayer();
      return local ? local->GetComponent<PlayerBehavior>() : nullptr;
    });
    ASSERT_NE(clientPlayer_, nullptr);
    const uint32_t playerNetId = clientPlayer_->netId();
    world_.a.In([&] { chartest::AddBody(&clientPlayer_->gameObject()); });
    player_ = world_.server.In([&] {
      auto* p = NetworkServer::FindSpawned(playerNetId)->GetComponent<PlayerBehavior>();
      p->NetworkuserName(Str("alice"));
      auto record = std::make_shared<BM::CharacterData>();
      record->id = Str("alice");
      server_.hub->AddCharacter(record);
      server_.hub->players["alice"] = p;
      return p;
    });

    // The tile's loot: one monster beside the player.
    mob_ = world_.server.In([&] {
      BreakMapOutcome outcome({4, 0}, BM::LandType::CenterLand);
      outcome.mobs.push_back({kSlime, {4, 0}});
      MapHitProcessor::ApplyOutcome(*server_.land, outcome, *player_);
      return server_.land->SpawnedMobs().empty() ? platform::Ref<MobBehavior>() : server_.land->SpawnedMobs().front();
    });
    ASSERT_TRUE(mob_);
    EXPECT_EQ(world_.server.In([&] { return server_.manager->LiveCount(); }), 1u);
  }

  struct Side {
    std::unique_ptr<records_test::InMemoryCardCatalog> cards;
    std::unique_ptr<mobtest::MobHub> hub;
    RuntimeLandData* land = nullptr;
    NetworkPools* pool = nullptr;
    MobManager* manager = nullptr;
  };

  World world_;
  Side server_, client_;
  PlayerBehavior* clientPlayer_ = nullptr;
  PlayerBehavior* player_ = nullptr;
  platform::Ref<MobBehavior> mob_;
};

TEST_F(MobLoopback, ATilesMobHuntsThePlayerAndTheClientSeesItRunAttackAndDie) {
  Start();
  if (HasFatalFailure()) return;
  PlayerBehavior* const player = player_;
  const platform::Ref<MobBehavior> mob = mob_;
  const uint32_t mobNetId = mob->netId();
  MobBehavior* copy = nullptr;
  ASSERT_TRUE(world_.TickUntil([&] {
    copy = world_.a.In([&]() -> MobBehavior* {
      NetworkIdentity* id = NetworkClient::FindSpawned(mobNetId);
      return id ? id->GetComponent<MobBehavior>() : nullptr;
    });
    return copy != nullptr;
  }));

  // It runs to the player and hits; the client works out the same from what it is sent.
  std::set<CharacterState> shown;
  const auto watch = [&] { shown.insert(world_.a.In([&] { return copy->characterState; })); };
  ASSERT_TRUE(world_.TickUntil([&] {
    watch();
    const float health = world_.server.In([&] { return player->GetHealth(); });
    return health < 100 && shown.count(CharacterState::Attack);
  }));
  EXPECT_TRUE(shown.count(CharacterState::Run)) << "it walked there";
  EXPECT_EQ(world_.server.In([&] { return mob->enermy.get(); }), player);

  // The player strikes it down: the kill path of the server, then its death on the client.
  world_.server.In([&] {
    player->statData = std::make_shared<BM::StatData>();
    player->statData->GetStat(BM::StatType::Damage)->value = 1000;
    player->LogicHitTarget(mob.get());
  });
  EXPECT_EQ(world_.server.In([&] { return mob->GetHealth(); }), 0);
  ASSERT_TRUE(world_.TickUntil([&] {
    watch();
    return shown.count(CharacterState::Dead) != 0;
  }));
  EXPECT_EQ(world_.server.In([&] { return player->GetKillMobNumber(); }), 1);

  // A second later it is back in its pool on both sides.
  ASSERT_TRUE(world_.TickUntil([&] { return world_.server.In([&] { return server_.pool->FreeCount() == 1; }); }, 120));
  ASSERT_TRUE(world_.TickUntil([&] { return world_.a.In([&] { return client_.pool->FreeCount() == 1; }); }));
  EXPECT_FALSE(world_.a.In([&] { return copy->gameObject().activeSelf(); }));
  EXPECT_EQ(world_.server.In([&] { return server_.manager->LiveCount(); }), 0u);
  EXPECT_TRUE(world_.server.In([&] { return server_.land->SpawnedMobs().empty(); })) << "the land forgets it";
}

// On the server a player finds the monster beside it the frame after it looks (every search asked
// for in a frame is done at the start of the next) and hits it every hitSpeed seconds; one out of
// reach is not found.
TEST_F(MobLoopback, APlayerFindsTheMonsterBesideItTheFrameAfterItLooksAndHitsIt) {
  Start();
  if (HasFatalFailure()) return;
  const auto target = [&] { return world_.server.In([&] { return player_->ServerCombatTarget(); }); };
  const auto place = [&](platform::Vector3 at) {
    world_.server.In([&] {
      mob_->transform().SetPosition({4, 0, 0});
      player_->transform().SetPosition(at);
      player_->isInitialized = true;
      player_->statData = std::make_shared<BM::StatData>();
      player_->statData->GetStat(BM::StatType::Damage)->value = 10;
    });
  };
  place({4.5f, 0, 0});
  world_.Tick();
  ASSERT_EQ(target(), nullptr) << "looked for in this frame";
  world_.Tick();
  ASSERT_EQ(target(), mob_.get()) << "found at the start of the next";
  ASSERT_TRUE(world_.TickUntil([&] { return world_.server.In([&] { return mob_->GetHealth() < 60; }); }, 60))
      << "hit within a hitSpeed";

  place({7, 0, 0});
  world_.Tick(12);
  EXPECT_EQ(target(), nullptr) << "three units away, neither kept nor found again";
}

}  // namespace mob_loopback_test
