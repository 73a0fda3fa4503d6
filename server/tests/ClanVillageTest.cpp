// The clan villages on the server: the one-time set-up of team and Orc clans, ownership repair on
// tournament servers, the season check, building ids, records and objects, and destroy values.
#include <gtest/gtest.h>

#include "characters/CharacterPorts.h"
#include "characters/ports/IMerchandiseSkill.h"
#include "characters/testing/NullMerchandiseSkill.h"
#include "data/model/GameConst.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Equipment.h"
#include "platform/engine/Service.h"
#include "server/tests/ClanTestSupport.h"

namespace clan_village_test {

using namespace clan_test;
using Access = ClanVillageTestAccess;
using Ids = std::vector<std::string>;

// Converts to plain strings in the same order, so the tests can compare a building list with a
// literal and see the order too.
Ids Strings(const platform::List<platform::Str>& list) { return Ids(list.begin(), list.end()); }

// The tests mostly use villages at (10, 0) and (-20, 10). With a half-size of 9 their areas span x
// from 1 to 19 and from -29 to -11, so they do not overlap.
class VillageTest : public ::testing::Test, public VillageWorld {};

TEST_F(VillageTest, SetUpMakesTheTeamClansAndOneOrcClanHoldingEachVillage) {
  AddVillage({10, 0});
  AddVillage({-20, 10});
  // Until here the world has only the areas and the village records. This call makes the clans and
  // the character records of the main buildings.
  hub->InitClanVillage();

  for (auto [name, leader] : {std::pair{"Assassin", "Varnok"}, std::pair{"Royal Force", "Selmira"}}) {
    auto team = hub->GetClanData(name);
    ASSERT_TRUE(team) << name;
    EXPECT_EQ(team->leader.str(), leader);
    EXPECT_EQ(team->seasonId, 5);
    EXPECT_EQ(team->diamond, hub->newClanDiamond);
    EXPECT_TRUE(hub->saveClanDatas.Contains(team.get()));
  }
  // The name is "Orc", the village id and the season. The building id below puts the season in
  // front and the server index behind: 5, 10_0, 3.
  auto orc = hub->GetClanData("Orc10_0_5");
  ASSERT_TRUE(orc);
  EXPECT_EQ(orc->villageId.str(), "10_0");
  EXPECT_EQ(orc->leader.str(), "Orc King");
  ASSERT_EQ(orc->clanMembers.size(), 1u);
  EXPECT_EQ(orc->clanMembers[0]->memberRole, BM::MemberRole::Leader);
  EXPECT_EQ(Strings(orc->clanBuildings), Ids{"5_10_0_3"}) << "the main building is the Orc clan's";
  // The village's own building entry holds just ids and a cell. This stored record is what gives
  // the building a card, a clan and a land.
  auto main = hub->GetCharacterData("5_10_0_3");
  ASSERT_TRUE(main);
  EXPECT_EQ(main->characterType, BM::CharacterType::Building);
  EXPECT_EQ(main->cardId, GameConst::MAIN_BUILDING_ID);
  EXPECT_EQ(main->clanId.str(), "Orc10_0_5");
  EXPECT_EQ(main->landId.str(), "CenterLand");
  // A negative coordinate keeps its minus sign in the village id, and so in the clan's name.
  EXPECT_TRUE(hub->GetClanData("Orc-20_10_5"));
  EXPECT_TRUE(log.Contains("Create Orc Clan Orc10_0_5"));
  EXPECT_TRUE(log.Contains("Setup Clan Village Completed"));
  EXPECT_TRUE(hub->isVillageInitialized);

  const std::size_t clans = hub->clanDatas.size();
  // The flag set by the first run makes this one do nothing. Comparing the pointer shows that the
  // Orc clan was not built anew, which a count of clans alone would miss.
  hub->InitClanVillage();
  EXPECT_EQ(hub->clanDatas.size(), clans);
  EXPECT_EQ(hub->GetClanData("Orc10_0_5"), orc) << "a second call changes nothing";
  EXPECT_EQ(log.Count("Create Orc Clan Orc10_0_5"), 1u);
}

TEST_F(VillageTest, OnATournamentServerAPlayerClanKeepsItsVillage) {
  // The server type is set before the set-up runs, because it decides whether the tournament
  // repair takes part.
  SetServerType(BM::ServerType::Tournament);
  AddVillage({10, 0});
  auto hunters = AddClan("Hunters", 5, "10_0");
  hunters->clanBuildings = {"5_10_0_3"};
  // The stored record still names last season's Orc clan, although Hunters both names the village
  // and lists its main building. The set-up settles this in favour of the player clan.
  AddBuilding("5_10_0_3", GameConst::MAIN_BUILDING_ID, "Orc10_0_4");
  FakeCharacter* building = Register("5_10_0_3");
  hub->InitClanVillage();

  auto orc = hub->GetClanData("Orc10_0_5");
  // The season's Orc clan is made even when a player clan owns the village; it just holds neither
  // village nor buildings.
  ASSERT_TRUE(orc);
  EXPECT_TRUE(orc->villageId.empty());
  EXPECT_TRUE(orc->clanBuildings.empty());
  EXPECT_EQ(hunters->villageId.str(), "10_0");
  EXPECT_EQ(Strings(hunters->clanBuildings), Ids{"5_10_0_3"});
  EXPECT_EQ(hub->GetCharacterData("5_10_0_3")->clanId.str(), "Hunters") << "the stored main building follows";
  // The live object is told its new clan exactly once, and no protection comes with it.
  EXPECT_EQ(building->calls, Ids{"clan Hunters"});
  EXPECT_TRUE(log.Contains("[Tournament] Repaired village ownership. Village:10_0, Owner:Hunters, Orc:Orc10_0_5"));
}

// The set-up runs at every start of a server: a restart within the season must not hand the
// villages that player clans took back to the orcs.
TEST_F(VillageTest, ARestartLeavesATakenVillageWithTheClanThatTookIt) {
  AddVillage({10, 0});
  AddVillage({-20, 10});
  auto takers = AddClan("Takers", 5, "10_0");
  // The main building's id in this list is what proves the capture. The other two buildings are
  // there to show that every listed record is put under the clan, not just the hall.
  takers->clanBuildings = {"5_10_0_3", "5_12_2_3", "5_11_1_3"};
  // As an older capture left them: the hall under the orcs, a building under the clan it was taken
  // from.
  AddBuilding("5_10_0_3", GameConst::MAIN_BUILDING_ID, "Orc10_0_4");
  AddBuilding("5_12_2_3", 171, "Takers");
  AddBuilding("5_11_1_3", 183, "Losers");
  // A clan of the last season still names the other village, and one of this season names it
  // without its main building: neither took it this season.
  auto old = AddClan("Old", 4, "-20_10");
  // Listing the main building does not help this clan: it belongs to season 4, and the season
  // reset takes its village away.
  old->clanBuildings = {"5_-20_10_3"};
  auto claimant = AddClan("Claimant", 5, "-20_10");
  // The listed building has a stored record, so the list does not count as ruined. What the claim
  // lacks is the village's main building, 5_-20_10_3.
  claimant->clanBuildings = {"5_stands_3"};
  AddBuilding("5_stands_3", 171, "Claimant");
  hub->InitClanVillage();

  auto orc = hub->GetClanData("Orc10_0_5");
  ASSERT_TRUE(orc);
  EXPECT_TRUE(orc->villageId.empty()) << "the orcs hold no village a clan took";
  EXPECT_TRUE(orc->clanBuildings.empty());
  EXPECT_EQ(takers->villageId.str(), "10_0");
  EXPECT_EQ(Strings(takers->clanBuildings), (Ids{"5_10_0_3", "5_12_2_3", "5_11_1_3"}));
  for (const char* id : {"5_10_0_3", "5_12_2_3", "5_11_1_3"})
    EXPECT_EQ(hub->GetCharacterData(id)->clanId.str(), "Takers") << id << ": every stored building is the clan's";
  // This record named another clan before. Without being marked for saving, the correction would
  // exist only in memory.
  EXPECT_TRUE(hub->saveCharacterDatas.Contains(hub->GetCharacterData("5_11_1_3").get())) << "stored so";
  EXPECT_TRUE(log.Contains("Village 10_0 stays with Takers"));

  auto otherOrc = hub->GetClanData("Orc-20_10_5");
  ASSERT_TRUE(otherOrc);
  // Neither claim on this village holds, so the orcs get it together with its main building.
  EXPECT_EQ(otherOrc->villageId.str(), "-20_10") << "the orcs keep a village nobody took this season";
  EXPECT_EQ(hub->GetCharacterData("5_-20_10_3")->clanId.str(), "Orc-20_10_5");
  EXPECT_TRUE(old->villageId.empty()) << "the last season's clan is reset";
}

TEST_F(VillageTest, OwnershipRepairGivesTheProtectionAndSkipsWhatItCannotHand) {
  auto village = AddVillage({10, 0});
  auto owner = AddClan("Hunters");
  FakeCharacter* building = Register("5_10_0_3");
  // The repair passes the owner to the live building first and then the protection: no preparation
  // time and 600 seconds. The time text itself is kept on the clan.
  Access::Repair(*hub, owner, village.get(), "Orc10_0_5", "2024-03-06T12:00:00.000Z", 600);
  EXPECT_EQ(owner->protectionTime.str(), "2024-03-06T12:00:00.000Z");
  EXPECT_EQ(building->calls, (Ids{"clan Hunters", "protection 0 600"}));
  // Running the repair again for the same owner must be harmless: the building is not listed
  // twice, and an empty time does not wipe the stored one.
  Access::Repair(*hub, owner, village.get(), "Orc10_0_5", "", 0);
  EXPECT_EQ(Strings(owner->clanBuildings), Ids{"5_10_0_3"}) << "listed once";
  EXPECT_EQ(owner->protectionTime.str(), "2024-03-06T12:00:00.000Z") << "an empty time keeps the earlier one";

  // This village has no building entries at all, so there is no main building to hand over and the
  // owner's village id stays empty.
  auto bare = std::make_shared<BM::VillageData>();
  bare->id = "1_1";
  auto other = AddClan("Other");
  Access::Repair(*hub, other, bare.get(), "Orc1_1_5", "", 0);
  // A null owner is skipped as well; the call has to return without touching the clan.
  Access::Repair(*hub, nullptr, village.get(), "Orc10_0_5", "", 0);
  EXPECT_TRUE(other->villageId.empty()) << "a village without its main building record is not handed";
}

TEST_F(VillageTest, TheOwnerSearchSkipsTeamAndOrcClans) {
  // Both clans name the village and belong to the current season, so their names are all that
  // rules them out as player owners.
  AddClan("Orc10_0_4", 5, "10_0");
  AddClan("Assassin", 5, "10_0");
  std::shared_ptr<BM::ClanData> owner;
  EXPECT_FALSE(Access::Owner(*hub, "10_0", owner));
  EXPECT_EQ(owner, nullptr);
  // With the same village id, an ordinary clan is found although the two others are still in the
  // table.
  auto hunters = AddClan("Hunters", 5, "10_0");
  EXPECT_TRUE(Access::Owner(*hub, "10_0", owner));
  EXPECT_EQ(owner, hunters);
}

TEST_F(VillageTest, SetUpResetsOldClansAndRepairsTheirBuildingLists) {
  AddVillage({10, 0});
  AddVillage({-20, 10});
  // Being a season behind, this clan loses its diamonds, its village and its chat, and its season
  // is brought up to 5.
  auto old = AddClan("Old", 4, "10_0");
  old->diamond = 500;
  hub->AddClanChatData("Old", std::make_shared<BattleManager::ChatHistory>(3, std::make_shared<BM::ChatData>()));
  // A clan without a village cannot own village buildings, so its list is emptied.
  auto homeless = AddClan("Homeless");
  homeless->clanBuildings = {"5_1_1_3"};
  // Its only listed building has no stored record. Once that id is removed nothing is left, and
  // the village goes too.
  auto ruined = AddClan("Ruined", 5, "-20_10");
  ruined->clanBuildings = {"5_gone_3"};
  // One of the two ids has a record, so just the missing one is dropped and the clan keeps its
  // village.
  auto kept = AddClan("Kept", 5, "-20_10");
  kept->clanBuildings = {"5_gone_3", "5_stands_3"};
  AddBuilding("5_stands_3", 175, "Kept");
  // No village stands at 99_99, so the building cannot be checked against one. The list is left as
  // it is and the mismatch is logged.
  auto lost = AddClan("Lost", 5, "99_99");
  lost->clanBuildings = {"5_x_3"};
  // Taking out what is already waiting to be saved means that finding Old there afterwards is the
  // work of the set-up.
  hub->saveClanDatas.Take();
  hub->InitClanVillage();

  EXPECT_EQ(old->seasonId, 5);
  EXPECT_EQ(old->diamond, 0);
  EXPECT_TRUE(old->villageId.empty());
  EXPECT_TRUE(hub->clanChats.at("Old")->empty()) << "the chat store of a reset clan is emptied";
  EXPECT_TRUE(hub->saveClanDatas.Contains(old.get()));
  EXPECT_TRUE(homeless->clanBuildings.empty());
  EXPECT_TRUE(ruined->clanBuildings.empty());
  EXPECT_TRUE(ruined->villageId.empty()) << "a clan whose buildings are all gone loses its village";
  EXPECT_EQ(Strings(kept->clanBuildings), Ids{"5_stands_3"});
  EXPECT_EQ(kept->villageId.str(), "-20_10");
  EXPECT_TRUE(log.Contains(
      "[VillageBuildingRepair] Remove missing building data from clan list. Building:5_gone_3|Village:-20_10|Owner:Kept"));
  EXPECT_EQ(Strings(lost->clanBuildings), Ids{"5_x_3"}) << "a clan off every village is only logged";
  EXPECT_TRUE(log.Contains("This building is not correct position of village Lost"));
}

TEST_F(VillageTest, TheSeasonCheckResetsOnlyOldClansAndFundsThemOnTournamentServers) {
  auto current = AddClan("Current");
  // Any value other than a reset amount would do here: if the check touched a clan of the current
  // season, the 7 would be gone.
  current->diamond = 7;
  auto old = AddClan("Old", 4);
  Access::CheckClan(*hub, *current);
  Access::CheckClan(*hub, *old);
  EXPECT_EQ(current->diamond, 7);
  EXPECT_EQ(old->seasonId, 5);
  EXPECT_EQ(old->diamond, 0);
  EXPECT_TRUE(log.Contains("Old was reset to new season 5"));

  // Old was reset before this line and got 0 diamonds. The same reset on a tournament server
  // starts the clan with 100000 diamonds and a score of 2000.
  SetServerType(BM::ServerType::Tournament);
  auto older = AddClan("Older", 3);
  Access::CheckClan(*hub, *older);
  EXPECT_EQ(older->diamond, 100000);
  EXPECT_EQ(older->score, 2000);
  EXPECT_TRUE(hub->saveClanDatas.Contains(older.get()));
}

TEST_F(VillageTest, VillageIdsReadAsTwoWholeNumbers) {
  auto village = AddVillage({12, 40});
  EXPECT_EQ(hub->GetVillageData("12_40"), village);
  // The cases are too few or too many parts, letters, nothing at all, a missing half and a
  // fraction. The last one, "1_1", is well formed, but no village stands there.
  for (const char* id : {"12", "12_40_3", "a_b", "", "12_", "_40", "12.5_40", "1_1"})
    EXPECT_EQ(hub->GetVillageData(id), nullptr) << id;
  EXPECT_EQ(hub->GetOrcClanName("12_40"), "Orc12_40_5");

  // The tower has its own cell as id and the village's centre as village id. The building id is
  // made from the first and the main building id from the second, so any building of a village
  // leads to its main one.
  BM::VillageBuilding tower;
  tower.id = "13_41";
  tower.villageId = "12_40";
  EXPECT_EQ(hub->GetBuildingId(tower), "5_13_41_3");
  EXPECT_EQ(hub->GetMainBuildingId(tower), "5_12_40_3");

  // The hub's port answers the same (the village build button and the placement preview ask it).
  const BM::IDataHub* port = platform::Service<BM::IDataHub>::Get();
  ASSERT_NE(port, nullptr);
  EXPECT_EQ(port->GetVillageData("12_40"), village);
  EXPECT_EQ(port->GetVillageData("12_40_3"), nullptr);
  EXPECT_EQ(port->GetMainBuildingId(tower), "5_12_40_3");
}

TEST_F(VillageTest, NewBuildingRecordsTakeTheBuildingsCellOrTheCentre) {
  AddVillage({12, 40});
  auto clan = AddClan("Hunters", 5, "12_40");
  // One building is reused for every case, so each round sets the card and both coordinates again.
  BM::CharacterData building;
  // The record's id keeps the position as written, while its cell is in whole numbers: 14.5 gives
  // the id "14.5_38" and the cell 14. A building still at 0, 0 takes the village's centre, 12 and
  // 40, as its cell, though its id stays "0_0".
  const struct {
    int32_t card;
    float x, y;
    const char* id;
    int32_t posX, posY;
  } cases[] = {{175, 0, 0, "0_0", 12, 40},
               {175, 14.5f, 38, "14.5_38", 14, 38},
               {GameConst::MAIN_BUILDING_ID, 12, 40, "12_40", 12, 40}};
  for (const auto& c : cases) {
    building.cardId = c.card;
    building.posX = c.x;
    building.posY = c.y;
    // New outputs for every case, so a record left over from the case before cannot satisfy the
    // checks.
    std::shared_ptr<BM::VillageData> village;
    std::shared_ptr<BM::VillageBuilding> record;
    ASSERT_TRUE(Access::TryCreate(*hub, clan.get(), &building, village, record)) << c.id;
    EXPECT_EQ(record->id.str(), c.id);
    EXPECT_EQ(record->villageId.str(), "12_40");
    EXPECT_EQ(record->posX, c.posX) << c.id;
    EXPECT_EQ(record->posY, c.posY) << c.id;
    EXPECT_EQ(village->id.str(), "12_40");
  }
  // These outputs start empty and must stay so: a refused call returns false and hands out no
  // record.
  std::shared_ptr<BM::VillageData> village;
  std::shared_ptr<BM::VillageBuilding> record;
  building.posX = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(Access::TryCreate(*hub, clan.get(), &building, village, record)) << "a position that is no number";
  auto homeless = AddClan("Homeless");
  EXPECT_FALSE(Access::TryCreate(*hub, homeless.get(), &building, village, record));
  EXPECT_EQ(record, nullptr);
}

TEST_F(VillageTest, ABuildingStandsInsideWithinNineCellsOfTheCentre) {
  BM::VillageData village;
  village.centerPosX = 12;
  village.centerPosY = 40;
  BM::CharacterData building;
  // Each axis is measured alone and the edge counts as inside. 21 is 12 + 9 and passes, and 21.5
  // does not. The point (3, 31) is 9 off on both axes and still inside, so the area is a square,
  // not a circle.
  const struct {
    float x, y;
    bool inside;
  } cases[] = {{21, 40, true}, {3, 31, true}, {21.5f, 40, false}, {12, 49.5f, false}, {2, 40, false}};
  for (const auto& c : cases) {
    building.posX = c.x;
    building.posY = c.y;
    EXPECT_EQ(Access::Inside(village, building), c.inside) << c.x << "," << c.y;
  }
}

TEST_F(VillageTest, ADestroyedBuildingIsWorthHalfItsCostAndItsItemsPerCurrency) {
  // The 301 in this line is a price in gold; the 301 in the next is a card id. They have nothing
  // to do with each other.
  PutCard(300, BM::EquipmentType::Building)->cost = {Cost(301)};
  PutCard(301, BM::EquipmentType::Weapons)->cost = {Cost(20)};
  PutCard(302, BM::EquipmentType::Weapons)->cost = {Cost(30)};
  PutCard(303, BM::EquipmentType::Weapons)->cost = {Cost(8, BM::CurrencyID::Diamond)};
  BM::CharacterData building;
  building.cardId = 300;
  for (int32_t card : {301, 302}) {
    auto item = std::make_shared<BM::Equipment>();
    item->itemId = card;
    building.equipments.push_back(item);
  }
  auto value = Access::DestroyValue(&building);
  ASSERT_EQ(value.size(), 1u);
  // The building and its two items cost 301 + 20 + 30 = 351 gold. Half of that is 175.5, and the
  // fraction is dropped.
  EXPECT_EQ(value[0].value, 175);
  EXPECT_EQ(value[0].GetCurrencyType(), BM::CurrencyID::Gold);

  auto diamond = std::make_shared<BM::Equipment>();
  diamond->itemId = 303;
  building.equipments.push_back(diamond);
  value = Access::DestroyValue(&building);
  // The diamond item opens a second entry with half of its 8, and the gold entry in front stays at
  // 175.
  ASSERT_EQ(value.size(), 2u) << "another currency is not added to the gold";
  EXPECT_EQ(value[0].value, 175);
  EXPECT_EQ(value[1].value, 4);
  EXPECT_EQ(value[1].GetCurrencyType(), BM::CurrencyID::Diamond);
  // A missing building is worth nothing and gives an empty list.
  EXPECT_TRUE(Access::DestroyValue(nullptr).empty());
}

TEST_F(VillageTest, DestroyingABuildingStopsItAndTakesItOutOfTheHub) {
  FakeCharacter* merchandise = Register("5_m_3");
  FakeCharacter* tower = Register("5_t_3");
  hub->DestroyBuildingObject(GameConst::MACHANDISE_BUILDING, "5_m_3");
  hub->DestroyBuildingObject(375, "5_t_3");
  // No object is registered under this id, so the call must find nothing and return.
  hub->DestroyBuildingObject(375, "5_none_3");
  // The health goes to 0 before the building is told of its destruction, and the recorded calls
  // hold that order.
  EXPECT_EQ(merchandise->calls, (Ids{"health 0", "destroyed"}));
  EXPECT_EQ(tower->calls, Ids{"health 0"}) << "only the merchandise building's skill is told";
  // Both objects are also out of the hub's register, so a later lookup cannot reach a destroyed
  // building.
  EXPECT_EQ(hub->GetPlayerBehavior("5_m_3"), nullptr);
  EXPECT_EQ(hub->GetPlayerBehavior("5_t_3"), nullptr);
}

// The game's own buildings: the hub reaches them through their ports.
TEST_F(VillageTest, ARepairedRealMainBuildingTakesItsOwnerAndTheProtection) {
  auto village = AddVillage({10, 0});
  auto owner = AddClan("Hunters");
  PlayerBehavior* building = RegisterPlayerObject("5_10_0_3");
  building->mobId = GameConst::MAIN_BUILDING_ID;
  // The building starts with the orcs and with a running preparation time, so that both changes
  // made by the repair can be seen.
  building->NetworkclanId(platform::Str("Orc10_0_5"));
  building->NetworkpreparationSafeTime(30);
  // The hub holds the registered object, and the ports are looked up from it. If that lookup
  // failed, the repair could not reach a real building, and the checks below would mean little.
  ASSERT_EQ(CharacterPorts::BehaviorOf(hub->GetPlayerBehavior("5_10_0_3")), &building->Ports());

  Access::Repair(*hub, owner, village.get(), "Orc10_0_5", "2024-03-06T12:00:00.000Z", 600);
  EXPECT_EQ(building->clanId.Value(), platform::Str("Hunters")) << "the replicated clan is the owner";
  // A replicated field is sent when its dirty bit is set, so the new owner has to show in the mask
  // as well as in the value.
  EXPECT_NE(building->syncVarDirtyBits() & building->clanId.dirtyBit(), 0u);
  EXPECT_FLOAT_EQ(building->preparationSafeTime.Value(), 0);
  EXPECT_FLOAT_EQ(building->protectionTime.Value(), 600);

  // Without protection seconds only the clan is handed.
  building->NetworkprotectionTime(5);
  auto other = AddClan("Others");
  Access::Repair(*hub, other, village.get(), "Orc10_0_5", "", 0);
  EXPECT_EQ(building->clanId.Value(), platform::Str("Others"));
  EXPECT_FLOAT_EQ(building->protectionTime.Value(), 5);
}

// The caravan's travel skill on a child of the building.
class CaravanSkill : public platform::Component, public NullMerchandiseSkill {
 public:
  // A count rather than a flag, so that being told twice can be told apart from being told once.
  int destroyed = 0;
  bool HasReachedDestination() const override { return false; }
  void OnDead() override {}
  void OnDestroyBuilding() override { ++destroyed; }
};

TEST_F(VillageTest, DestroyingARealBuildingEmptiesItsHealthAndEndsItsCaravansRunOnce) {
  PlayerBehavior* merchandise = RegisterPlayerObject("5_m_3");
  merchandise->mobId = GameConst::MACHANDISE_BUILDING;
  // The skill sits on a child object, so the building has to look below itself to pass the news
  // on.
  auto* caravan = platform::GameObject::Create("Skill", &merchandise->gameObject())->AddComponent<CaravanSkill>();
  PlayerBehavior* tower = RegisterPlayerObject("5_t_3");
  // The tower gets the same skill although it is no merchandise building. Its count staying at 0
  // shows that the card decides, not the presence of a skill.
  auto* towerSkill = platform::GameObject::Create("Skill", &tower->gameObject())->AddComponent<CaravanSkill>();
  hub->DestroyBuildingObject(GameConst::MACHANDISE_BUILDING, "5_m_3");
  hub->DestroyBuildingObject(375, "5_t_3");
  EXPECT_EQ(merchandise->GetComponent<KeptHealth>()->value, 0);
  EXPECT_EQ(tower->GetComponent<KeptHealth>()->value, 0);
  EXPECT_EQ(caravan->destroyed, 1) << "told through the building, not a second time";
  EXPECT_EQ(towerSkill->destroyed, 0) << "only the merchandise building's skill is told";
  EXPECT_EQ(hub->GetPlayerBehavior("5_m_3"), nullptr);
}

TEST_F(VillageTest, BuildingsJoinAndLeaveTheirClan) {
  auto village = AddVillage({10, 0});
  auto clan = AddClan("Hunters", 5, "10_0");
  // Creating the record does not yet make it part of the clan. The next call lists its id with the
  // clan, stores it in the hub and marks it for saving.
  auto building =
      hub->CreateBuildingData(GameConst::MAIN_BUILDING_ID, *clan, *village, *village->villageBuildings["10_0"]);
  ASSERT_TRUE(building);
  hub->AddVillageBuildingData(*clan, building);
  EXPECT_EQ(Strings(clan->clanBuildings), Ids{"5_10_0_3"});
  ASSERT_EQ(hub->GetClanBuildings("Hunters").size(), 1u);
  EXPECT_TRUE(hub->saveCharacterDatas.Contains(building.get()));
  // Nothing here puts a card at 9999, and without a card no building record is made.
  EXPECT_EQ(hub->CreateBuildingData(9999, *clan, *village, *village->villageBuildings["10_0"]), nullptr);

  // Removal undoes both sides, the id in the clan's list and the stored record, so neither is left
  // pointing at the other.
  hub->RemoveVillageBuildingData(*clan, *building);
  EXPECT_TRUE(clan->clanBuildings.empty());
  EXPECT_EQ(hub->GetCharacterData("5_10_0_3"), nullptr);
  // An unknown clan gives an empty list rather than a failure.
  EXPECT_TRUE(hub->GetClanBuildings("Nobody").empty());
}

TEST_F(VillageTest, AnOrcVillageIsOnTheMapWhileItsAreaIsActive) {
  auto active = AddVillage({10, 0});
  // The village record exists as for the other one; only its area on the land was created
  // inactive. That alone takes it off the active map.
  auto asleep = AddVillage({-20, 10}, false);
  EXPECT_TRUE(Access::OnActiveMap(*hub, active.get()));
  EXPECT_FALSE(Access::OnActiveMap(*hub, asleep.get()));
  EXPECT_FALSE(Access::OnActiveMap(*hub, nullptr));
}

}  // namespace clan_village_test
