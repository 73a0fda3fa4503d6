// Tile hits on the server's centre land: the land's breaker draws the loot from the hub's records
// and drop tables, and the hit processing gives it through the hub, with an audit line for each
// gain; chests and keys are placed on the map.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/log/ILogger.h"
#include "core/utils/EnumNames.h"
#include "data/records/Card.h"
#include "data/static/DataHolder.h"
#include "data/tests/StoreFilesTestSupport.h"
#include "net/ports/IPlayerBehavior.h"
#include "net/testing/NullPlayerBehavior.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "server/tests/ServerTestSupport.h"
#include "world/manager/ChestKeyManager.h"
#include "world/manager/StaticLandMapBreaker.h"
#include "world/manager/WorldManager.h"
#include "world/tests/LootTestSupport.h"
#include "world/tests/WorldTestSupport.h"
#include "world/view/MapItemBehavior.h"

namespace tile_loot_test {

using namespace server_test;
using platform::GameObject;
using platform::NetworkServer;
using platform::Vector2;
using platform::Vector2Int;
using LogAction = BM::LogAction;

// Follows a hit on a map tile from the health it takes away, through the loot drawn for it, to the
// stored character, the live player and the audit log. The fixture wires one hub, one land and one
// recording player; the loot tests script the breaker's random numbers, hit a cell through the
// world and read the outcome back from the shared record, player and audit sink. A script must be
// in place before the break that uses it, and the loot message appears only after the hub's save
// queues have run. Other tests ask the hub directly for ingredients, event items, lands and clan
// state.
constexpr int32_t kSword = 5;
constexpr int32_t kDiamondKey = 35;
constexpr int32_t kDiamondChest = 1097;

// The live player object as the hub finds it among its registered components.
class LootPlayer : public platform::Component, public NullPlayerBehavior {
 public:
  // Must equal the name under which the fixture stores the record and registers this player; a
  // different value would split the player from its record.
  std::string userName = "alice";
  Vector2 position{5, 0};  // the grass ring
  // Counts how often the whole record is handed over again. The tests use it to tell an item gain,
  // which reloads the record, from a currency gain, which only reports a balance.
  int32_t loads = 0;
  // Each entry pairs the change with the balance after it, so 7 gold on a balance of 100 is kept
  // as a change of 7 with 107 beside it.
  std::vector<std::pair<BM::CurrencyData, int32_t>> currencies;

  std::string GetUserName() const override { return userName; }
  std::string GetCharacterName() const override { return "Alice"; }
  // These counts are fixed and do not follow the record: the bag always reports itself empty with
  // 20 slots, so lack of room plays no part in the tests.
  int32_t InventoryCount() const override { return 0; }
  int32_t FinalInventorySlotCount() const override { return 20; }
  int32_t FinalIngredientSlotCount() const override { return 20; }
  Vector2 Position() const override { return position; }
  bool IsAlive() const override { return true; }
  void LogicLoadCharacterData(const std::shared_ptr<BM::CharacterData>&, bool) override { ++loads; }
  void OnCurrencyChanged(const BM::CurrencyData& change, int32_t balance) override {
    currencies.emplace_back(change, balance);
  }

  // Auto-farm and auto-sell as the server's player object answers them.
  bool autoFarm = false;
  // The default of -1 matches none of the cards set up here, so auto-sell stays off until a test
  // names a card.
  int32_t autoSellCard = -1;  // the card whose items auto-sell takes
  std::vector<std::string> autoSold;
  bool IsAutoFarm() const override { return autoFarm; }
  bool TryAutoSellIncomingEquipment(const std::shared_ptr<BM::Equipment>& equipment) override {
    // The null check comes first because itemId is read right after it. Returning true claims the
    // item as sold, and the caller is then expected to keep it out of the record.
    if (!equipment || equipment->itemId != autoSellCard) return false;
    autoSold.push_back(equipment->id.str());
    return true;
  }

  // Each loot message, as "Gold 7 Diamond 2 | 5 35" (currencies, then the items' cards).
  std::vector<std::string> loots;
  void RpcLoot(const std::vector<BM::CurrencyData>& currencyDatas,
               const std::vector<std::shared_ptr<BM::Equipment>>& equipments) override {
    std::string line;
    for (const auto& c : currencyDatas)
      line += KDR::EnumName(c.GetCurrencyType()) + " " + std::to_string(c.value) + " ";
    line += "|";
    // A null item is written as -1, so it shows up in the compared text and is not read through.
    for (const auto& e : equipments) line += " " + std::to_string(e ? e->itemId : -1);
    loots.push_back(line);
  }
};

class AuditSink : public KDR::Log::ILogger {
 public:
  std::vector<::AuditLogEntry> entries;
  void LogAudit(const ::AuditLogEntry& entry) override { entries.push_back(entry); }
  void LogSystem(const ::SystemLogEntry&) override {}
  // Keeps the order of arrival, so comparing the result with a one-element list also fails on an
  // extra line or a line of another kind.
  std::vector<LogAction> Actions() const {
    std::vector<LogAction> out;
    for (const auto& e : entries) out.push_back(e.ActionType);
    return out;
  }

 private:
  // Declared after entries, so the list exists before the logger is bound and is still there when
  // the binding goes away.
  platform::ServiceBinding<KDR::Log::ILogger> binding_{this};
};

class TileLootTest : public ::testing::Test {
 protected:
  // The steps build on each other. The file store is chosen before the hub is made, the cards are
  // in the holder before InitCards runs, and the character is stored before the live player is
  // registered under the same name. The server listens and has its map item templates before any
  // test can break a tile and place a chest or key.
  TileLootTest() {
    UseFileStore(context.DataFolder(), disk);
    hub = MakeHub(&clock);
    AddCards();
    hub->SetGameDataConfig(std::make_shared<BM::GameDataConfig>());
    hub->InitCards();
    record = AddCharacter(*hub, "alice", 0);

    EXPECT_TRUE(NetworkServer::Listen(
        std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0));
    RegisterMapItemTemplates();

    auto grass = world_test::Land("CenterLand", {0, 0}, 2, 6, 2, 2, 2);
    grass.grassArea.TileWeight = world_test::Weights(0, 0, 1, 0, 0, 0, 0);
    world = GameObject::Create("WorldManager")->AddComponent<WorldManager>();
    world->SetDefaultWorldConfig(world_test::World({grass}));
    world->InitializeMapData(false, 0, {1});
    land = world->GetLandData("CenterLand");
    // The tiles the tests hit are grass, whatever the weights rolled.
    for (Vector2Int cell : {Vector2Int{5, 0}, Vector2Int{6, 0}}) {
      // A fresh tile replaces whatever generation put there, so both cells start as undamaged
      // grass and the scripted numbers are read by the grass rules.
      BM::MapData grassTile(cell.x, cell.y);
      grassTile.SetMapType(BM::MapType::Grass);
      EXPECT_TRUE(land->SetMapData(cell, grassTile));
    }

    player = GameObject::Create("Player")->AddComponent<LootPlayer>();
    hub->RegisterPlayerBehavior("alice", player);
  }
  // The server is static and would otherwise stay up past this fixture, while the next test's
  // constructor expects Listen to succeed again. The body runs before the members are destroyed,
  // so the context still exists at this point.
  ~TileLootTest() override { NetworkServer::Shutdown(); }

  void AddCards() {
    // Cards are looked up by id as a position, so the holder is filled until position 1097 exists,
    // which takes 1098 entries. Fillers are marked unavailable to keep them out of play. If the
    // holder is already that long, the loop adds nothing and the three cards below are simply
    // written again.
    auto& data = BM::DataHolder::Instance();
    while (data.GetDataCount<BM::Card>() <= kDiamondChest) data.AddData<BM::Card>()->isAvailable = false;
    auto card = [&](int32_t id, BM::EquipmentType type) {
      auto c = data.GetData<BM::Card>(id);
      c->id = id;
      c->isAvailable = true;
      c->equipmentType = type;
      return c;
    };
    card(kSword, BM::EquipmentType::Weapons)->canDrop = true;
    // Key and chest are kept out of the ordinary equipment drops, which leaves the sword as the
    // one possible result there. They can then appear only through their own draws.
    card(kDiamondKey, BM::EquipmentType::Key)->canDrop = false;
    auto chest = card(kDiamondChest, BM::EquipmentType::Chest);
    chest->canDrop = false;
    chest->keyId = kDiamondKey;
  }
  void RegisterMapItemTemplates() {
    auto* manager = GameObject::Create("Network")->AddComponent<platform::NetworkManager>();
    // The factory runs later, at spawn time, and keeps name as a bare pointer. Callers therefore
    // pass string literals, which live as long as the program.
    auto make = [](const char* name, bool chest) {
      return platform::SpawnTemplate{name, 0, [name, chest] {
                                       GameObject* go = GameObject::Create(name);
                                       go->AddComponent<platform::NetworkIdentity>();
                                       if (chest)
                                         go->AddComponent<ChestBehavior>();
                                       else
                                         go->AddComponent<KeyBehavior>();
                                       return go;
                                     }};
    };
    manager->spawnPrefabs = {make("Diamond Chest", true), make("Diamond Key", false)};
  }
  // The land's draws come from the script from now on.
  loot_test::ScriptedRandom& Script() {
    // The breaker works on the fixture's own random object, which is why numbers added to the
    // returned reference after this line still reach it. A second call makes a new breaker on the
    // same script.
    land->SetMapBreaker(std::make_unique<StaticLandMapBreaker>(random));
    return random;
  }
  // Hits the tile under the player hard enough to break it.
  MapHitResult Break(Vector2Int cell = {5, 0}) { return world->ProcessHitMap(cell, *player, 1000); }

  // The store shares this object, so setting its full flag in the middle of a test makes later
  // writes fail.
  std::shared_ptr<store_test::FullDiskFiles> disk = std::make_shared<store_test::FullDiskFiles>();
  ScratchContext context{"tile-loot"};
  DateTime clock = Noon();
  AuditSink audits;
  BattleManager* hub = nullptr;
  std::shared_ptr<BM::CharacterData> record;
  WorldManager* world = nullptr;
  RuntimeLandData* land = nullptr;
  LootPlayer* player = nullptr;
  loot_test::ScriptedRandom random;
};

TEST_F(TileLootTest, TheCentreLandGetsTheHubsProvidersAndItsOwnBreaker) {
  ASSERT_NE(land, nullptr);
  EXPECT_NE(dynamic_cast<StaticLandMapBreaker*>(land->MapBreaker()), nullptr);
  BM::IDataHub* port = platform::Service<BM::IDataHub>::Get();
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->GetRandomDrop(BM::DropType::Equipment), kSword) << "the hub's one droppable weapon";
  EXPECT_EQ(port->GetRandomDrop(BM::DropType::Item), -1) << "an empty drop table";
  EXPECT_EQ(port->GetRandomDrop(BM::DropType::Mob), -1) << "no table of that type";
  EXPECT_EQ(port->FindPlayerBehavior("alice"), player);
  EXPECT_EQ(port->FindPlayerBehavior("bob"), nullptr);
  EXPECT_EQ(port->GetCharacterData("alice"), record);
  // The hub has to pick the land from the player's position, and the result must agree with asking
  // that land directly.
  EXPECT_EQ(port->ClampPosition(*player, Vector2(500, 0)).x, land->ClampLandPosition(Vector2(500, 0)).x);
}

TEST_F(TileLootTest, AHitThatLeavesTheTileStandingYieldsNothing) {
  const BM::MapData* tile = land->GetMapData({5, 0});
  ASSERT_NE(tile, nullptr);
  const int32_t full = tile->health;
  ASSERT_GT(full, 1);
  Script();  // no draw may happen
  const MapHitResult hit = world->ProcessHitMap({5, 0}, *player, 1);
  EXPECT_EQ(hit.newMapHealth, full - 1);
  EXPECT_EQ(hit.outcome, nullptr);
  // The controller keeps the health that is left, not the damage done: a tile of health 50 hit for
  // 1 is listed with 49.
  EXPECT_EQ(land->DamagedTileController().DamagedTiles().at({5, 0}), full - 1);
  EXPECT_TRUE(audits.entries.empty());
}

TEST_F(TileLootTest, ABrokenTileGivesTheHubsEquipmentDropIntoTheStoredRecord) {
  Script().Int(0, 10000, 2999);  // below 3000: an equipment drop, above the ingredient chance
  const MapHitResult hit = Break();
  EXPECT_EQ(hit.newMapHealth, 0);
  ASSERT_NE(hit.outcome, nullptr);
  // The single scripted number is used up, so it settles only the kind of loot. Which card drops
  // is the hub's choice, and its table holds just the sword.
  EXPECT_TRUE(random.Done());
  ASSERT_EQ(hit.outcome->inventories.size(), 1u);
  ASSERT_EQ(record->inventory.size(), 1u);
  EXPECT_EQ(record->inventory[0]->itemId, kSword);
  EXPECT_EQ(record->inventory[0]->state, BM::EquipmentState::Inventory);
  // The record must hold the very item the outcome reports, not a second one of the same card;
  // later messages and sales refer to it by this id.
  EXPECT_EQ(record->inventory[0]->id, hit.outcome->inventories[0].id);
  EXPECT_TRUE(hub->saveCharacterDatas.Contains(record.get())) << "queued for writing";
  EXPECT_EQ(player->loads, 1) << "the live player takes the record again";
  ASSERT_EQ(audits.Actions(), std::vector<LogAction>{LogAction::ReciveEquipment});
  EXPECT_EQ(audits.entries[0].Username, "alice");
  EXPECT_EQ(audits.entries[0].ActionValue, std::to_string(kSword));

  // A destroyed tile takes no more hits and yields nothing more.
  const MapHitResult again = Break();
  EXPECT_EQ(again.outcome, nullptr);
  EXPECT_EQ(record->inventory.size(), 1u);
}

TEST_F(TileLootTest, GoldIsCreditedThroughTheHub) {
  // Two draws: 5000 picks gold, then the amount is drawn from 1 to 10 and comes out as 7. The
  // balance, the player's notice and the audit line must all show that 7.
  Script().Int(0, 10000, 5000).Int(1, 10, 7);
  const int32_t before = record->gold;
  Break();
  EXPECT_EQ(record->gold, before + 7);
  ASSERT_EQ(player->currencies.size(), 1u);
  EXPECT_EQ(player->currencies[0].second, before + 7);
  EXPECT_EQ(player->loads, 0) << "no item: the record is not reloaded";
  ASSERT_EQ(audits.Actions(), std::vector<LogAction>{LogAction::ReciveCurrency});
  EXPECT_EQ(audits.entries[0].ActionValue, "7");
}

TEST_F(TileLootTest, ADiamondChestIsPlacedOnTheBrokenTile) {
  // 8510 falls on the chest and 8516, used by the key test, falls on the key, so the two outcomes
  // lie close together in the same draw.
  Script().Int(0, 10000, 8510);
  Break({5, 0});
  ChestBehavior* chest = ChestKeyManager::Instance().GetChest("CenterLand");
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->itemId, kDiamondChest);
  EXPECT_EQ(chest->transform().position(), platform::Vector3(5, 0, 0));
  ASSERT_EQ(audits.Actions(), std::vector<LogAction>{LogAction::FindChest});
  EXPECT_EQ(audits.entries[0].ActionObject, chest->Id());

  // While it lies there, no second chest drops.
  Script().Int(0, 10000, 8510);
  Break({6, 0});
  // The same pointer and the unchanged audit count together show that the second break neither
  // replaced the chest nor logged a find.
  EXPECT_EQ(ChestKeyManager::Instance().GetChest("CenterLand"), chest);
  EXPECT_EQ(audits.entries.size(), 1u);
}

TEST_F(TileLootTest, AKeyGoesIntoTheInventoryAndOntoTheMapAsOneThing) {
  Script().Int(0, 10000, 8516);
  Break();
  KeyBehavior* key = ChestKeyManager::Instance().GetKey("CenterLand");
  ASSERT_NE(key, nullptr);
  ASSERT_EQ(record->inventory.size(), 1u);
  EXPECT_EQ(record->inventory[0]->itemId, kDiamondKey);
  // The map object carries the id of the inventory item, which ties the two together. A key with
  // an id of its own would break that link.
  EXPECT_EQ(key->Id(), record->inventory[0]->id.str());
  EXPECT_EQ(key->ownerId.Value(), "alice");
  EXPECT_EQ(key->itemId, kDiamondKey);
  EXPECT_EQ(player->loads, 1);
  // One line only: the key also enters the inventory, but it is not logged a second time as
  // received equipment.
  EXPECT_EQ(audits.Actions(), std::vector<LogAction>{LogAction::FindKey});
}

TEST_F(TileLootTest, ThePlayerHearsOfItsLootOnceItIsStored) {
  Script().Int(0, 10000, 2999);  // the sword
  Break();
  EXPECT_TRUE(player->loots.empty()) << "nothing is told before the record is stored";
  // Runs the queued writes at once. The message waits for this because the player must not hear of
  // loot that a failed write could still lose.
  hub->SaveDueQueues(0);
  EXPECT_EQ(player->loots, std::vector<std::string>{"| 5"});

  Script().Int(0, 10000, 5000).Int(1, 10, 7);
  Break({6, 0});
  hub->SaveDueQueues(0);
  EXPECT_EQ(player->loots.back(), "Gold 7 |") << "gold names what reached the balance";

  // A write that fails tells nothing.
  loot_test::ScriptedRandom more;
  // A new breaker with its own script takes over, and (4, 0) is first made grass because the
  // fixture fixed only the cells at x 5 and 6.
  land->SetMapBreaker(std::make_unique<StaticLandMapBreaker>(more));
  more.Int(0, 10000, 2999);
  BM::MapData tile(4, 0);
  tile.SetMapType(BM::MapType::Grass);
  ASSERT_TRUE(land->SetMapData({4, 0}, tile));
  disk->full = true;
  Break({4, 0});
  hub->SaveDueQueues(0);
  // Still the sword and the gold messages from before; the third break added none because its
  // write failed.
  EXPECT_EQ(player->loots.size(), 2u);
}

TEST_F(TileLootTest, AnItemTheAutoSellCoversNeverReachesTheBag) {
  player->autoSellCard = kSword;
  Script().Int(0, 10000, 2999);
  const MapHitResult hit = Break();
  ASSERT_NE(hit.outcome, nullptr);
  // The item is offered to auto-sell before it is stored. The outcome still lists it, so a reader
  // of the outcome cannot conclude that it reached the bag.
  ASSERT_EQ(player->autoSold.size(), 1u);
  EXPECT_EQ(player->autoSold[0], hit.outcome->inventories[0].id.str());
  EXPECT_TRUE(record->inventory.empty());
  EXPECT_EQ(player->loads, 0) << "nothing entered the record";
  hub->SaveDueQueues(0);
  EXPECT_TRUE(player->loots.empty()) << "the sale has its own toast; the loot message names nothing";
}

TEST_F(TileLootTest, AutoFarmMinesOnlyWithAutomationTilesAndUsesOneATile) {
  // With auto-farm on, 0 tiles means the hit does nothing, while 2 tiles become 1 after a break.
  // By hand the count is ignored: 0 tiles still mine, and 3 stay 3.
  const struct {
    bool autoFarm;
    int32_t tiles;
    bool hits;
    int32_t tilesAfterBreak;
  } cases[] = {{true, 0, false, 0}, {true, 2, true, 1}, {true, 1, true, 0}, {false, 0, true, 0}, {false, 3, true, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.autoFarm ? "auto-farm, " : "by hand, ") + std::to_string(c.tiles) + " tiles");
    BM::MapData tile(5, 0);
    tile.SetMapType(BM::MapType::Grass);
    ASSERT_TRUE(land->SetMapData({5, 0}, tile));
    const int32_t full = land->GetMapData({5, 0})->health;
    ASSERT_GT(full, 1);
    player->autoFarm = c.autoFarm;
    record->automationTile = c.tiles;
    player->currencies.clear();

    const MapHitResult scratch = world->ProcessHitMap({5, 0}, *player, 1);
    EXPECT_EQ(scratch.newMapHealth, c.hits ? full - 1 : full);
    EXPECT_EQ(record->automationTile, c.tiles) << "a tile left standing uses nothing";

    // The refused case gets no script, since its hits must not reach the breaker at all.
    if (c.hits) Script().Int(0, 10000, 9999);  // a break that yields nothing else
    const MapHitResult broken = Break();
    EXPECT_EQ(broken.outcome != nullptr, c.hits);
    EXPECT_EQ(record->automationTile, c.tilesAfterBreak);
    // Only a row that spends a tile may send a counter update; its balance is the count after the
    // spending, and the record is queued for writing.
    if (c.tiles != c.tilesAfterBreak) {
      ASSERT_EQ(player->currencies.size(), 1u) << "the live counter follows";
      EXPECT_EQ(player->currencies[0].first.GetCurrencyType(), BM::CurrencyID::AutomationTile);
      EXPECT_EQ(player->currencies[0].second, c.tilesAfterBreak);
      EXPECT_TRUE(hub->saveCharacterDatas.Contains(record.get()));
    }
  }
}

TEST_F(TileLootTest, WithoutAStoredRecordNothingIsGiven) {
  // Removes only the hub's entry; the fixture keeps its own pointer and the player stays
  // registered. The tile still breaks, so the outcome exists but is empty.
  hub->characterDatas.erase("alice");
  const MapHitResult hit = Break();  // no record: the centre land's rules draw nothing either
  ASSERT_NE(hit.outcome, nullptr);
  EXPECT_TRUE(hit.outcome->inventories.empty());
  EXPECT_TRUE(audits.entries.empty());
  EXPECT_EQ(player->loads, 0);
}

TEST_F(TileLootTest, ZoneIngredientsFollowTheRingOfTheCellAndTheZoneIndex) {
  // Zones of 10 tiles; index |floor(y / 10) + 21 floor(x / 10) + season| mod the list's length.
  struct Case {
    Vector2 at;
    int32_t season;
    int32_t card;
  };
  // Worked for the third row: -9.4 lies in zone x -1, giving 21 times -1, or -21. Its absolute
  // value 21 leaves 10 when divided by 11, the last place in that list. Taking the absolute value
  // keeps the index from going negative west or south of the centre.
  const Case cases[] = {
      {{5, 0}, 0, 64},       // grass, zone (0, 0)
      {{5, 0}, 3, 68},       // the season moves the index
      {{-9.4f, 0}, 0, 359},  // undead ring, zone x -1: |-21| mod 11
      {{0, -11.6f}, 0, 66},  // the white ring (the cell rounds to -12), zone y -2: |-2| mod 17
      {{0, 0}, 0, 64},       // the village takes the green list
  };
  for (const Case& c : cases) {
    hub->serverConfig->seasonId = c.season;
    EXPECT_EQ(hub->GetIngredientId(c.at.x, c.at.y, *land), c.card)
        << c.at.x << ", " << c.at.y << " season " << c.season;
  }
  // The sums below count on season 0: 10 + 210 is 220, which is even and picks the first entry,
  // and 221 picks the second. An odd season would swap them.
  hub->serverConfig->seasonId = 0;

  auto beginner = world_test::MakeLand(world_test::Land("BeginnerLand", {100, 100}, 2, 2, 2, 2, 2));
  hub->ingredientDropInBeginLand.clear();
  EXPECT_EQ(hub->GetIngredientId(100, 100, *beginner), -1) << "the beginner land's own list is empty";
  hub->ingredientDropInBeginLand = {11, 12};
  EXPECT_EQ(hub->GetIngredientId(100, 100, *beginner), 11) << "zone (10, 10): |10 + 210| mod 2";
  EXPECT_EQ(hub->GetIngredientId(100, 110, *beginner), 12) << "zone (10, 11): |11 + 210| mod 2";
}

TEST_F(TileLootTest, EventItemsUseTheirOwnZoneIndex) {
  // An empty list answers -1, so no remainder by a length of zero is taken.
  hub->eventItemDrops.clear();
  EXPECT_EQ(hub->GetEventItemId(5, 0, *land), -1);
  hub->eventItemDrops = {7, 8, 9};
  EXPECT_EQ(hub->GetEventItemId(15, 0, *land), 7) << "111 mod 3";
  // One zone up in y adds 1 where one zone in x adds 111, so this index is 1 and picks the second
  // item.
  EXPECT_EQ(hub->GetEventItemId(0, 15, *land), 8);
  EXPECT_EQ(hub->GetEventItemId(-5, 0, *land), 7) << "|-111| mod 3";
}

TEST_F(TileLootTest, LandsByTypeAndRandomCellsWithoutTheSea) {
  // This world holds only the centre land: the other named types have none, every other type is
  // the centre land.
  for (BM::LandType type : {BM::LandType::CenterLand, BM::LandType::Dynamic})
    EXPECT_EQ(hub->GetLandData(type), land) << static_cast<int>(type);
  for (BM::LandType type : {BM::LandType::BeginnerLand, BM::LandType::UndeadLand, BM::LandType::WarLand,
                            BM::LandType::SurvivalLand, BM::LandType::ShipLand})
    EXPECT_EQ(hub->GetLandData(type), nullptr) << static_cast<int>(type);
  EXPECT_EQ(hub->GetRandomPos(BM::LandType::ShipLand), Vector2(0, 0)) << "no land, no draw";

  const Vector2Int r = land->LandRadiusWithoutSea();
  // A radius of 1 would allow only -1 and 0, and the check for a positive x could never pass.
  ASSERT_GT(r.x, 1);
  bool sawNegative = false, sawPositive = false;
  // With 400 draws, missing one half of the land by chance is practically impossible, so the two
  // flags are a steady test of the range.
  for (int i = 0; i < 400; ++i) {
    const Vector2 at = hub->GetRandomPos(BM::LandType::CenterLand);
    EXPECT_EQ(at.x, std::floor(at.x));
    EXPECT_GE(at.x, -r.x);
    EXPECT_LT(at.x, r.x) << "the upper bound is left out";
    EXPECT_GE(at.y, -r.y);
    EXPECT_LT(at.y, r.y);
    sawNegative |= at.x < 0;
    sawPositive |= at.x > 0;
  }
  EXPECT_TRUE(sawNegative && sawPositive) << "both halves of the land are drawn";
}

TEST_F(TileLootTest, ClanVillageProtectionComesFromTheClanRecord) {
  auto clan = std::make_shared<BM::ClanData>();
  clan->clanName = "Wolves";
  clan->villageId = "3_4";
  clan->protectionTime = Stamp(clock.AddHours(10));
  hub->clanDatas["Wolves"] = clan;
  BM::IDataHub* port = platform::Service<BM::IDataHub>::Get();
  const auto state = port->GetClanVillageState("Wolves");
  EXPECT_TRUE(state.exists);
  EXPECT_TRUE(state.hasVillage);
  EXPECT_TRUE(state.isProtected);
  // Compared with the record's own answer at the hub's current time, so the two must agree
  // whichever way the preparation rule falls.
  EXPECT_EQ(state.isPreparation, clan->IsPreparation(BattleManager::Now()));
  EXPECT_FALSE(port->GetClanVillageState("Nobody").exists);
}

TEST_F(TileLootTest, ACellOutsideEveryLandIsNoHit) {
  const MapHitResult hit = world->ProcessHitMap({500, 500}, *player, 1000);
  // Health 0 is also what a broken tile reports. Only the missing outcome tells a caller that
  // nothing was broken here.
  EXPECT_EQ(hit.newMapHealth, 0);
  EXPECT_EQ(hit.outcome, nullptr);
}

}  // namespace tile_loot_test
