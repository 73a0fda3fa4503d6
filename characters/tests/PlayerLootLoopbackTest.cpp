// Tile loot as the server's own player object answers it, for a player logged in over the loopback
// transport: its gold, diamond and ingredient rates (its VIP bonuses among them), the diamonds a
// find pays, a new character's first gear, the diamond key a protected player never takes; and the
// rest of what the server's services read of it: its names, its session and its teleports.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/static/DataHolder.h"
#include "platform/replication/NetworkServer.h"
#include "server/services/ServerPlayerServices.h"
#include "server/tests/LoginTestWorld.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/StaticLandMapBreaker.h"
#include "world/manager/WorldManager.h"
#include "world/tests/LootTestSupport.h"
#include "world/tests/WorldTestSupport.h"

namespace player_loot_loopback_test {

using namespace login_test;
using BM::VipBonusType;
using platform::Vector2;
using platform::Vector2Int;

constexpr const char* kAccount = "ann_s1";
constexpr int32_t kSword = 5;
constexpr int32_t kDiamondKey = 35;

class PlayerLootLoopback : public ::testing::Test {
 protected:
  template <class F>
  auto OnServer(F f) {
    return LogicWorld::In(*world.server, f);
  }

  PlayerLootLoopback() : world("loopback") {
    OnServer([&] {
      auto& data = BM::DataHolder::Instance();
      while (data.GetDataCount<BM::Card>() <= kDiamondKey) data.AddData<BM::Card>()->isAvailable = false;
      auto sword = data.GetData<BM::Card>(kSword);
      sword->id = kSword;
      sword->isAvailable = true;
      sword->canDrop = true;
      sword->equipmentType = BM::EquipmentType::Weapons;
      world.hub->InitCards();
      world.hub->SetGameDataConfig(std::make_shared<BM::GameDataConfig>());
      WorldManager* lands = WorldManager::Instance();
      lands->GenerateNewLand(world_test::Land("CenterLand", {0, 0}, 2, 6, 2, 2, 2), {0, 0}, false, 1);
      lands->GenerateNewLand(world_test::Land("BeginnerLand", {0, 400}, 2, 6, 2, 2, 2), {0, 400}, false, 1);
      lands->GenerateNewLand(world_test::Land("WarLand", {400, 0}, 2, 6, 2, 2, 2), {400, 0}, false, 1);
    });
    world.StartServer();
    Client& c = world.AddClient();
    world.Login(c, "ann", "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(c, kAccount));
    EXPECT_TRUE(
        world.TickUntil([&] { return LogicWorld::In(*c.context, [&] { return c.session->GetApiToken() != 0; }); }));
    server = OnServer([]() -> PlayerBehavior* {
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections())
        if (connection->identity()) return connection->identity()->GetComponent<PlayerBehavior>();
      return nullptr;
    });
  }

  BM::CharacterData& Record() { return *world.hub->GetCharacterData(kAccount); }
  // The player's VIP bonuses, refreshed into its rates as a purchase refreshes them.
  void Vip(const std::vector<std::pair<VipBonusType, float>>& bonuses) {
    Record().playerVipStats = decltype(Record().playerVipStats)();
    for (const auto& [type, value] : bonuses)
      Record().playerVipStats.push_back(std::make_shared<BM::PlayerVipStat>(type, -1, value));
    server->OnUpdateStats();
  }
  // Breaks the tile at `cell` under the player standing on it, with these draws.
  std::shared_ptr<BreakMapOutcome> Break(const std::string& landName, Vector2Int cell,
                                         const std::function<void(loot_test::ScriptedRandom&)>& script) {
    RuntimeLandData* land = WorldManager::Instance()->GetLandData(std::string_view(landName));
    EXPECT_NE(land, nullptr);
    if (!land) return nullptr;
    BM::MapData tile(cell.x, cell.y);
    tile.SetMapType(BM::MapType::Grass);
    EXPECT_TRUE(land->SetMapData(cell, tile));
    script(random);
    land->SetMapBreaker(std::make_unique<StaticLandMapBreaker>(random));
    server->transform().SetPosition({static_cast<float>(cell.x), static_cast<float>(cell.y), 0});
    const MapHitResult hit = WorldManager::Instance()->ProcessHitMap(cell, *server, 1000000);
    EXPECT_TRUE(random.Done());
    return hit.outcome;
  }

  LoginWorld world;
  PlayerBehavior* server = nullptr;
  loot_test::ScriptedRandom random;
};

// What a broken centre-land tile gives follows the player's own rates and state.
TEST_F(PlayerLootLoopback, TileLootFollowsThePlayersOwnRates) {
  struct Case {
    const char* name;
    std::vector<std::pair<VipBonusType, float>> vip;
    float protection;
    Vector2Int cell;  // (5, 0) grass, (-9, 0) undead
    std::function<void(loot_test::ScriptedRandom&)> draws;
    int32_t gold, diamond, ingredients, key;
  };
  const Case cases[] = {
      {"gold at the normal rate", {}, 0, {5, 0}, [](auto& r) { r.Int(0, 10000, 5000).Int(1, 10, 4); }, 4, 0, 0, -1},
      {"gold at a 1.5 gold rate",
       {{VipBonusType::GoldRate, 0.5f}},
       0,
       {5, 0},
       [](auto& r) { r.Int(0, 10000, 5000).Int(1, 10, 4); },
       6,
       0,
       0,
       -1},
      {"a diamond find pays one at the normal rate",
       {},
       0,
       {-9, 0},
       [](auto& r) { r.Int(0, 10000, 9999); },
       0,
       1,
       0,
       -1},
      {"no find just below the normal rate's chance",
       {},
       0,
       {-9, 0},
       [](auto& r) { r.Int(0, 10000, 9980); },
       0,
       0,
       0,
       -1},
      {"a doubled diamond rate finds more often and pays two",
       {{VipBonusType::DiamondRate, 1}},
       0,
       {-9, 0},
       [](auto& r) { r.Int(0, 10000, 9980); },
       0,
       2,
       0,
       -1},
      {"no ingredient at the normal rate", {}, 0, {5, 0}, [](auto& r) { r.Int(0, 10000, 1800); }, 0, 0, 0, -1},
      {"an ingredient at a doubled ingredient rate",
       {{VipBonusType::IngredientRate, 1}},
       0,
       {5, 0},
       [](auto& r) { r.Int(0, 10000, 1800); },
       0,
       0,
       1,
       -1},
      {"the diamond key for an unprotected player",
       {},
       0,
       {5, 0},
       [](auto& r) { r.Int(0, 10000, 8516); },
       0,
       0,
       0,
       kDiamondKey},
      {"never for a protected one", {}, 30, {6, 0}, [](auto& r) { r.Int(0, 10000, 8516); }, 0, 0, 0, -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OnServer([&] {
      Vip(k.vip);
      server->NetworkprotectionTime(k.protection);
      const int32_t gold = Record().gold, diamond = Record().diamond;
      const std::size_t ingredients = Record().ingredients.size();
      const auto outcome = Break("CenterLand", k.cell, k.draws);
      ASSERT_NE(outcome, nullptr);
      EXPECT_EQ(Record().gold - gold, k.gold);
      EXPECT_EQ(Record().diamond - diamond, k.diamond) << "the find paid into the record";
      EXPECT_EQ(outcome->ingredients.size(), static_cast<std::size_t>(k.ingredients));
      EXPECT_EQ(Record().ingredients.size() - ingredients, static_cast<std::size_t>(k.ingredients));
      EXPECT_EQ(outcome->keyItemId, k.key);
    });
  }
}

// A character made by this login plays its first tiles as new: with an empty bag and its three
// starting pieces worn, the first beginner-land tile gives gear whatever the draw; the same
// character on a later login does not.
TEST_F(PlayerLootLoopback, ANewCharactersFirstTileGivesGear) {
  for (const bool isNew : {true, false}) {
    SCOPED_TRACE(isNew ? "new" : "returning");
    OnServer([&] {
      EXPECT_TRUE(server->IsNew()) << "made by this login";
      server->isNew = isNew;
      // Its starting pieces: a weapon, a cloth and boots.
      Record().inventory.clear();
      Record().equipments.clear();
      for (const auto type : {BM::EquipmentType::Weapons, BM::EquipmentType::Cloth, BM::EquipmentType::Boot}) {
        auto worn = std::make_shared<BM::Equipment>(kSword, BM::RareType::Common, false);
        worn->equipmentType = type;
        worn->state = BM::EquipmentState::Character;
        Record().equipments.push_back(worn);
      }
      server->LogicLoadCharacterData(world.hub->GetCharacterData(kAccount), false);
      ASSERT_EQ(server->InventoryCount(), 0);
      ASSERT_EQ(server->EquippedCount(), 3);
      const auto outcome = Break("BeginnerLand", {5, 400}, [](auto& r) { r.Int(0, 10000, 4000); });
      ASSERT_NE(outcome, nullptr);
      ASSERT_EQ(outcome->inventories.size(), isNew ? 1u : 0u);
      if (isNew) {
        EXPECT_EQ(outcome->inventories.front().itemId, kSword);
      }
      server->isNew = true;
    });
  }
}

// The names and the clan the announcements, the arenas and the admin tasks read of the live player.
TEST_F(PlayerLootLoopback, TheServersServicesReadTheLivePlayersNamesAndClan) {
  OnServer([&] {
    IPlayerBehavior* live = platform::Service<BM::IDataHub>::Get()->FindPlayerBehavior(kAccount);
    ASSERT_EQ(live, static_cast<IPlayerBehavior*>(server));
    EXPECT_EQ(live->GetCharacterName(), Record().characterName.str());
    EXPECT_FALSE(live->GetCharacterName().empty());
    EXPECT_EQ(live->GetClanId(), "");
    server->NetworkclanId(platform::Str("Wolves"));
    EXPECT_EQ(live->GetClanId(), "Wolves");
  });
}

// The session services keep the connection's life on the player object itself.
TEST_F(PlayerLootLoopback, TheSessionStateIsThePlayersOwn) {
  OnServer([&] {
    platform::Component* registered = nullptr;
    EXPECT_TRUE(PlayerSessionService::TryRegisterOnlinePlayer(server, registered));
    EXPECT_EQ(server->playerSessionState(), PlayerSessionState::Online);
    EXPECT_TRUE(PlayerSessionService::IsOnline(server));
    PlayerSessionService::ForceDisconnect(server, DisconnectReason::Ban);
    EXPECT_EQ(server->playerSessionState(), PlayerSessionState::LoggedOut);
    EXPECT_EQ(server->lastDisconnectReason(), DisconnectReason::Ban);
    EXPECT_FALSE(PlayerSessionService::IsOnline(server));
  });
}

// The movement service's teleports move the live player, the lock of an area cleared on the way
// out; an unknown land moves nothing.
TEST_F(PlayerLootLoopback, TheMovementServiceMovesTheLivePlayer) {
  using Mode = BM::TeleportData::TeleportMode;
  struct Case {
    const char* name;
    std::function<bool()> teleport;
    bool moved;
    Vector2 at;
    std::string land;
  };
  const Case cases[] = {
      {"into another land, relative to its centre",
       [] {
         return MovementService::TeleportToLand(kAccount, "WarLand", Vector2(1, 2), false, Mode::Normal, 0, false);
       },
       true,
       {401, 2},
       "WarLand"},
      {"not into a land that is not there",
       [] { return MovementService::TeleportToLand(kAccount, "NoLand", Vector2(1, 2), false, Mode::Normal, 0, false); },
       false,
       {401, 2},
       "WarLand"},
      {"out of the area to a given place",
       [] { return MovementService::TeleportExitCurrentArea(kAccount, Vector2(3, 0), false, Mode::Normal, 0, false); },
       true,
       {403, 0},
       "WarLand"},
      {"out of the area to the stored place",
       [&] {
         Record().posX = 402;
         Record().posY = 1;
         return MovementService::TeleportExitCurrentArea(kAccount, std::nullopt, false, Mode::Normal, 0, false);
       },
       true,
       {402, 1},
       "WarLand"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    OnServer([&] {
      server->lockAreaId = platform::Str("Jail");
      EXPECT_EQ(k.teleport(), k.moved);
      EXPECT_NEAR(server->Position2D().x, k.at.x, 0.01f);
      EXPECT_NEAR(server->Position2D().y, k.at.y, 0.01f);
      EXPECT_EQ(server->landId.str(), k.land);
      if (k.moved) {
        EXPECT_EQ(server->lockAreaId.str(), "") << "the lock is cleared";
      }
    });
    world.Tick(10);
  }
}

}  // namespace player_loot_loopback_test
