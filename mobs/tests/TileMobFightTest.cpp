// A real server and client over the loopback transport on the built-in world: a player who came
// out of the safe village to break a tile fights the monster the tile lets out, with the server's
// own hits.
#include <gtest/gtest.h>

#include "characters/tests/PlayerLoopback.h"
#include "data/records/CharacterData.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "mobs/MobBehavior.h"
#include "mobs/MobManager.h"
#include "mobs/MobTemplates.h"
#include "mobs/tests/MobTestWorld.h"
#include "net/NetworkPoolManager.h"
#include "net/NetworkPools.h"
#include "platform/engine/Environment.h"
#include "platform/physics2d/TriggerContacts.h"
#include "world/ServerWorld.h"
#include "world/generation/RuntimeAreaController.h"
#include "world/view/MapHitProcessor.h"

namespace tile_mob_fight_test {

using namespace rt;
namespace BM = KDR::DataModels::BaseModels;

constexpr int32_t kMosquitoes = 37;
const char* kName = "Mosquito Swarm";

std::shared_ptr<BM::Card> MosquitoCard() { return mobtest::MobCard(kMosquitoes, kName, 360, 24, 1.5f); }

GameObject* MakeMosquitoes() {
  static const std::shared_ptr<BM::Card> card = MosquitoCard();
  mobtest::MobKind kind;
  kind.maxLiveTimeConfig = 120;
  kind.canMove = false;  // it stays beside the player
  return MobTemplates::Build(*card, kind);
}

std::shared_ptr<const BM::WorldConfig> BuiltInWorld() {
  std::string error;
  auto config = ServerWorld::ReadConfig(
      platform::Environment().resourcesPath() + "/" + std::string(ServerWorld::kConfigFile), error);
  EXPECT_NE(config, nullptr) << error;
  return config;
}

class TileMobFight : public ::testing::Test {
 protected:
  TileMobFight() : world_([] { return std::make_shared<LoopbackTransport>(); }) {
    const auto config = BuiltInWorld();
    for (Peer* p : {&world_.server, &world_.a}) {
      p->manager->playerPrefab = {"Player", NetworkManager::AssetIdFromName("Player"), &chartest::MakePlayer};
      const bool isClient = p != &world_.server;
      Side& side = isClient ? client_ : server_;
      p->In([&] {
        side.cards = std::make_unique<records_test::InMemoryCardCatalog>();
        side.cards->Add(MosquitoCard());
        side.hub = std::make_unique<mobtest::MobHub>();
        if (isClient) {
          WorldManager* world = WorldManager::Instance();
          world->SetDefaultWorldConfig(config);
          world->InitializeMapData(true, 1);
        } else {
          ServerWorld::Create(config)->InitializeMapData(false, 1);
        }
        auto* pool = GameObject::Create("Pool")->AddComponent<NetworkPools>();
        pool->templatePrefab = {kName, NetworkManager::AssetIdFromName(kName), &MakeMosquitoes};
        pool->count = 1;
        NetworkPoolManager::Create({pool});
        GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
        if (!isClient) GameObject::Create("Mobs")->AddComponent<MobManager>();
      });
    }
  }
  ~TileMobFight() override {
    world_.a.In([&] { client_ = {}; });
    world_.server.In([&] { server_ = {}; });
  }

  // Starts the server and the client; the server's player object of the client, initialised and
  // standing at the village's centre, or null when it did not spawn.
  PlayerBehavior* LogIn() {
    if (!world_.StartServer()) return nullptr;
    world_.server.In([] { NetworkPoolManager::Instance()->Initialize(); });
    world_.StartClient(world_.a);
    world_.a.In([] { NetworkPoolManager::Instance()->Initialize(); });
    if (!world_.TickUntil([&] { return World::SpawnedOn(world_.a) >= 1; })) return nullptr;
    const uint32_t playerNetId = world_.a.In([] { return NetworkClient::localPlayer()->netId(); });
    return world_.server.In([&] {
      auto* p = NetworkServer::FindSpawned(playerNetId)->GetComponent<PlayerBehavior>();
      p->isInitialized = true;
      p->transform().SetPosition({0, 0, 0});
      return p;
    });
  }

  struct Side {
    std::unique_ptr<records_test::InMemoryCardCatalog> cards;
    std::unique_ptr<mobtest::MobHub> hub;
  };

  World world_;
  Side server_, client_;
};

// The character logs in at the village's centre, where nothing fights, and walks out to a tile of
// the grass ring; the monster the tile lets out beside it takes the server's hits there.
TEST_F(TileMobFight, APlayerWhoWalkedOutOfTheVillageHitsTheMonsterItsTileLetOut) {
  PlayerBehavior* player = LogIn();
  ASSERT_TRUE(player);
  world_.server.In([&] {
    player->NetworkuserName(Str("alice"));
    auto record = std::make_shared<BM::CharacterData>();
    record->id = Str("alice");
    server_.hub->AddCharacter(record);
    server_.hub->players["alice"] = player;
    player->statData = std::make_shared<BM::StatData>();
    player->statData->GetStat(BM::StatType::Damage)->value = 6;
  });
  // At the village's centre the server sees it safe.
  EXPECT_EQ(world_.server.In([&] { return player->GetCombatZone(); }), BM::CombatZoneType::Safe);
  world_.Tick(10);

  // The walk out, as the server's movement makes it: to a grass cell outside the village ring.
  const platform::Vector2 tile{12, 0};
  for (float x = 0; x <= tile.x; x += 0.25f) {
    world_.server.In([&] { player->transform().SetPosition({x, tile.y, 0}); });
    world_.Tick();
  }
  world_.Tick(10);
  const auto grass = world_.server.In([&] {
    const RuntimeLandData* land = WorldManager::Instance()->GetLandData({12, 0});
    const RuntimeAreaController* area = land ? land->GetAreaController(tile) : nullptr;
    return area ? std::optional(area->GetCombatZoneType()) : std::nullopt;
  });
  ASSERT_EQ(grass, BM::CombatZoneType::PVE) << "the built-in world's grass ring";

  const platform::Ref<MobBehavior> mob = world_.server.In([&] {
    RuntimeLandData* land = WorldManager::Instance()->GetLandData({12, 0});
    BreakMapOutcome outcome({12, 0}, BM::LandType::CenterLand);
    outcome.mobs.push_back({kMosquitoes, {12.5f, 0.3f}});
    MapHitProcessor::ApplyOutcome(*land, outcome, *player);
    return land->SpawnedMobs().empty() ? platform::Ref<MobBehavior>() : land->SpawnedMobs().front();
  });
  ASSERT_TRUE(mob);
  world_.Tick(120);
  world_.server.In([&] {
    EXPECT_EQ(player->GetCombatZone(), BM::CombatZoneType::PVE) << "where it stands now";
    EXPECT_EQ(mob->GetCombatZone(), BM::CombatZoneType::PVE);
    EXPECT_TRUE(player->CanAttack(mob.get()));
    EXPECT_LT(mob->GetHealth(), 360) << "the server's hits landed";
  });

  // Back in the village it is safe again, for the monster too.
  world_.server.In([&] { player->transform().SetPosition({0, 0, 0}); });
  world_.Tick();
  world_.server.In([&] {
    EXPECT_EQ(player->GetCombatZone(), BM::CombatZoneType::Safe);
    EXPECT_FALSE(mob->CanAttack(player));
  });
}

// The server looks its player's land, area and zone up again only when something they follow
// changed; each case changes one of them and expects the server to see it.
TEST_F(TileMobFight, TheServerSeesEachChangeOfWhereAStandingOrWalkingPlayerIs) {
  PlayerBehavior* player = LogIn();
  ASSERT_TRUE(player);
  const auto zoneAt = [&](platform::Vector2 at) {
    return world_.server.In([&] {
      const RuntimeLandData* land = WorldManager::Instance()->GetLandData(platform::Vector2Int{0, 0});
      const RuntimeAreaController* area = land ? land->GetAreaController(at) : nullptr;
      return area ? std::optional(area->GetCombatZoneType()) : std::nullopt;
    });
  };
  const auto standAt = [&](platform::Vector2 at) {
    world_.server.In([&] { player->transform().SetPosition({at.x, at.y, 0}); });
    world_.Tick();
  };
  const auto zone = [&] { return world_.server.In([&] { return player->GetCombatZone(); }); };

  // The village's edge runs through one cell: a step across it, within the cell, changes the area.
  const float edge = world_.server.In([] {
    return static_cast<float>(
        WorldManager::Instance()->GetLandData(platform::Vector2Int{0, 0})->MainVillageTotalRadius().x);
  });
  const platform::Vector2 inside{edge - 0.1f, 0}, outside{edge + 0.2f, 0};
  ASSERT_EQ(zoneAt(inside), BM::CombatZoneType::Safe);
  ASSERT_EQ(zoneAt(outside), BM::CombatZoneType::PVE);
  standAt(inside);
  EXPECT_EQ(zone(), BM::CombatZoneType::Safe);
  standAt(outside);
  EXPECT_EQ(zone(), BM::CombatZoneType::PVE) << "a step out of the village within one cell";
  standAt(inside);
  EXPECT_EQ(zone(), BM::CombatZoneType::Safe) << "and back in";

  // An area switched on under a player who stands still, and removed again.
  const platform::Vector2 grass{12, 0};
  standAt(grass);
  ASSERT_EQ(zone(), BM::CombatZoneType::PVE);
  const RuntimeAreaController* shelter = world_.server.In([&] {
    return WorldManager::Instance()
        ->GetLandData(platform::Vector2Int{0, 0})
        ->CreateAreaController(false, Str("shelter"), BM::RuntimeAreaType::FireCraft, 100, true, true, 0, grass, {2, 2},
                               0, BM::CombatZoneType::Safe, false, false, false)
        .get();
  });
  world_.Tick(60);
  EXPECT_EQ(zone(), BM::CombatZoneType::Safe) << "an area that appeared where the player stands";
  world_.server.In([&] {
    WorldManager::Instance()->GetLandData(platform::Vector2Int{0, 0})->RemoveAreaController(shelter);
  });
  world_.Tick(60);
  EXPECT_EQ(zone(), BM::CombatZoneType::PVE) << "and went";

  // Sent to a land this server does not hold, at the same cell: it stands on no land of this world.
  world_.server.In([&] { player->landId = Str("Elsewhere"); });
  world_.Tick();
  EXPECT_EQ(world_.server.In([&] { return player->GetRuntimeLandData(); }), nullptr);
  world_.server.In([&] { player->landId = Str::Null(); });
  world_.Tick();
  EXPECT_NE(world_.server.In([&] { return player->GetRuntimeLandData(); }), nullptr) << "and back";
}

}  // namespace tile_mob_fight_test
