/*
 * Checks what breaking a map tile yields in the beginner, undead and centre lands and under
 * tournament rules, using scripted random draws. A test names a land, sets up the hub and player,
 * places the player in a ring, queues the exact draws with their ranges and then calls Break. The
 * queue order is part of what is tested: adding, dropping or moving a draw in the breaker calls
 * for a change to the scripts. Land, hub and player persist within a test, so later steps build on
 * earlier ones.
 */
#include "world/manager/StaticLandMapBreaker.h"

#include <gtest/gtest.h>

#include <optional>

#include "world/generation/LandNames.h"
#include "world/tests/LootTestSupport.h"
#include "world/tests/WorldTestSupport.h"

namespace static_land_map_breaker_test {

using namespace loot_test;
using platform::Vector2;
using platform::Vector2Int;
using world_test::Generate;
using world_test::Land;
using Gold = BreakMapOutcome::GoldSource;
using Event = BM::GameEventId;
using Zone = BM::RuntimeZoneType;
using Drop = BM::DropType;

// Holds everything a break needs: engine, hub, player, scripted draws and the breaker that uses
// them. LandNamed has to run before CellIn, StandIn or Break, because they read land_.
class LootTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so engine_ exists before the scope that
  // enters it, and random_ before the breaker that draws from it.
  LootTest() : scope_(engine_) {}

  // A generated land of that name: village 10, grass 30, undead 30, white 20, sea 10; the village
  // and grass rings are safe, the undead and white ones PvE.
  RuntimeLandData& LandNamed(std::string_view name) {
    // The same name gives back the land already built, along with any area a test has added to it.
    if (land_ && land_->LandName() == name) return *land_;
    auto config = Land(std::string(name), {0, 0}, 10, 30, 30, 20, 10);
    config.undeadArea.CombatZoneType = BM::CombatZoneType::PVE;
    config.whiteArea.CombatZoneType = BM::CombatZoneType::PVE;
    land_ = Generate(config, 1);
    return *land_;
  }
  // The first cell of the ring, scanning outwards along the x axis.
  Vector2Int CellIn(Zone zone) {
    // The rings add up to a reach of 100 cells, so 200 steps pass beyond the outermost one.
    for (int32_t x = 0; x < 200; ++x)
      if (land_->GetZoneType({x, 0}) == zone) return {x, 0};
    // Marks the test as failed but lets it run on with the cell {0, 0}.
    ADD_FAILURE() << "no cell of that ring";
    return {};
  }
  void StandIn(Zone zone) {
    const Vector2Int c = CellIn(zone);
    player_.position = Vector2(static_cast<float>(c.x), static_cast<float>(c.y));
  }
  std::shared_ptr<BreakMapOutcome> Break() {
    // The broken cell is always the first grass one, whatever ring the player stands in.
    // Zone-dependent results in these tests therefore follow the player's position, which StandIn
    // sets.
    auto out = breaker_.BreakMap(*land_, CellIn(Zone::Grass), player_);
    // Catches a branch that made fewer draws than the test scripted, even when the outcome looks
    // right.
    EXPECT_TRUE(random_.Done()) << "scripted draws left over";
    return out;
  }

  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
  LootHub hub_;
  PlayerStub player_;
  ScriptedRandom random_;
  StaticLandMapBreaker breaker_{random_};
  std::shared_ptr<RuntimeLandData> land_;
};

// ---- beginner land

TEST_F(LootTest, BeginnerNewPlayerWithThreeEquippedItemsAlwaysGetsGear) {
  LandNamed("BeginnerLand");
  // The item id the hub gives for an equipment drop. A drop kind without an entry yields nothing.
  hub_.drops[static_cast<int32_t>(Drop::Equipment)] = 501;
  player_.isNew = true;
  player_.equipped = 3;
  StandIn(Zone::Grass);
  random_.Int(0, 10000, 9999);  // a monster roll, overridden
  auto out = Break();
  ASSERT_TRUE(out);
  ASSERT_EQ(out->inventories.size(), 1u);
  EXPECT_EQ(out->inventories[0].itemId, 501);
  EXPECT_TRUE(out->mobs.empty());

  // Not new, or one item too many worn: the roll stands.
  player_.equipped = 4;
  // A monster takes four draws: the kind of loot, the tier, and one offset for each axis.
  random_.Int(0, 10000, 9999).Int(0, 10000, 0).Int(-3, 3, 0).Int(-3, 3, 0);
  out = Break();
  EXPECT_TRUE(out->inventories.empty());
  EXPECT_EQ(out->mobs.size(), 1u);
}

TEST_F(LootTest, BeginnerProgressCapsTheMonsterTier) {
  LandNamed("BeginnerLand");
  StandIn(Zone::Grass);
  struct Case {
    std::optional<int32_t> progress;  // no record when empty
    int32_t r;
    int32_t mob;
  };
  // An uncapped roll of 9950 reaches monster 1043. Progress brings the same roll down to 33 at 3,
  // 34 at 6, 37 at 20 and 36 at 25, and at 27 it gives 1043 again. The ids do not rise with the
  // tier, so they cannot be compared by size.
  const std::vector<Case> cases{{3, 9950, 33},           {3, 5000, 33},    {3, 100, 33},
                                {6, 9950, 34},           {6, 7500, 34},    {20, 9950, 37},
                                {25, 9950, 36},          {27, 9950, 1043}, {std::nullopt, 9950, 1043},
                                {std::nullopt, 9000, 36}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    // Forgets the record of the previous case, so a case without progress really runs without one.
    hub_.characters.clear();
    if (c.progress) hub_.Record()->progress = *c.progress;
    random_.Int(0, 10000, 6000).Int(0, 10000, c.r).Int(-3, 3, -1).Int(-3, 3, 2);
    auto out = Break();
    ASSERT_EQ(out->mobs.size(), 1u);
    EXPECT_EQ(out->mobs[0].mobId, c.mob);
    // The two offsets are added to the player's position, not to the broken cell's.
    EXPECT_EQ(out->mobs[0].spawnPos, player_.position + Vector2(-1, 2));
  }
}

TEST_F(LootTest, BeginnerKillQuestRedrawsTheMonsterRoll) {
  LandNamed("BeginnerLand");
  StandIn(Zone::Grass);
  hub_.Record()->progress = 30;
  hub_.questLevel = std::make_shared<BM::QuestLevelData>();
  hub_.questLevel->questType = BM::QuestType::KillMobSpecific;
  hub_.questLevel->mobId = 1043;
  // The tier roll of 0 would give a low monster. Because the quest asks for 1043, the tier is
  // drawn again from [9500, 10000), and 9950 reaches it.
  random_.Int(0, 10000, 6000).Int(0, 10000, 0).Int(9500, 10000, 9950).Int(-3, 3, 0).Int(-3, 3, 0);
  auto out = Break();
  ASSERT_EQ(out->mobs.size(), 1u);
  EXPECT_EQ(out->mobs[0].mobId, 1043);
}

TEST_F(LootTest, BeginnerIngredientsFollowTheQuestOrTheZoneAndFullBagsPayGold) {
  LandNamed("BeginnerLand");
  StandIn(Zone::Grass);
  auto record = hub_.Record();
  hub_.ingredient = 70;
  // No quest: one discarded draw, then the zone's ingredient.
  random_.Int(0, 10000, 500).Int(0, 1000, 3);
  auto out = Break();
  ASSERT_EQ(out->ingredients.size(), 1u);
  EXPECT_EQ(out->ingredients[0].itemId, 70);
  EXPECT_EQ(out->ingredients[0].state, BM::EquipmentState::Ingredient);

  // A HaveIngredient quest asking for defense: card 69 and no extra draw.
  hub_.questLevel = std::make_shared<BM::QuestLevelData>();
  hub_.questLevel->questType = BM::QuestType::HaveIngredient;
  auto stat = std::make_shared<BM::StatValue>();
  stat->statType = BM::StatType::Defense;
  record->beginnerQuestData->requireStatValues.push_back(stat);
  random_.Int(0, 10000, 500);
  out = Break();
  ASSERT_EQ(out->ingredients.size(), 1u);
  EXPECT_EQ(out->ingredients[0].itemId, 69);

  // A long-time player's chance is 100; a full bag pays gold instead.
  record->mergeNumber = 11;
  // A bag counts as full as soon as the number of ingredients equals the number of slots.
  player_.ingredients = player_.ingredientSlots;
  random_.Int(0, 10000, 99).Int(5, 8, 7);
  out = Break();
  EXPECT_TRUE(out->ingredients.empty());
  ASSERT_EQ(out->golds.size(), 1u);
  EXPECT_EQ(out->golds[0], (BreakMapOutcome::GoldDrop{7, Gold::IngredientFull}));
  random_.Int(0, 10000, 100);  // now an equipment roll, and no table answers
  out = Break();
  EXPECT_TRUE(out->golds.empty());
  EXPECT_TRUE(out->inventories.empty());
}

// ---- undead land

TEST_F(LootTest, UndeadLandYieldsNothingWithoutPkIsland) {
  LandNamed("UndeadLand");
  // No draws are scripted, so this land must decide without touching the generator while the event
  // is off. It still returns an outcome, with -1 standing for no chest and no key.
  auto out = Break();
  ASSERT_TRUE(out);
  EXPECT_EQ(out->landType, BM::LandType::UndeadLand);
  EXPECT_EQ(out->chestItemId, -1);
  EXPECT_EQ(out->keyItemId, -1);
  EXPECT_TRUE(out->inventories.empty() && out->ingredients.empty() && out->mobs.empty() && out->golds.empty());
}

// One point of weight is lost for every ten hits, rounded down, so 3999 hits cost 399. At 4000 the
// weight steps straight to 1000. The roll must be strictly below the weight to give an ingredient.
TEST_F(LootTest, UndeadWeightFallsWithTodaysHitsUntil4000) {
  LandNamed("UndeadLand");
  hub_.running = {Event::PkIsland};
  hub_.ingredient = 64;
  StandIn(Zone::Undead);
  struct Case {
    int32_t hits;
    int32_t a;
    bool ingredient;
  };
  // 3999 hits: 1500 - 399 = 1101; 4000 hits: 1000.
  const std::vector<Case> cases{{3999, 1100, true}, {3999, 1101, false}, {4000, 999, true}, {4000, 1000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hits);
    SCOPED_TRACE(c.a);
    hub_.Record()->todayHitMapNumber = c.hits;
    random_.Int(0, 10000, c.a);
    // Only the ingredient branch makes a second draw. Scripting it for the other cases would leave
    // it over and fail the check in Break.
    if (c.ingredient) random_.Int(0, 1000, 0);
    auto out = Break();
    EXPECT_EQ(out->ingredients.size(), c.ingredient ? 1u : 0u);
  }
}

// Walks upward through the ranges of one roll: item at 2000, monster at 3000, chest up to 3549,
// key from 3550 and gold at 3999. Each step tests one range, and the chest and key rolls sit on
// either side of their common border.
TEST_F(LootTest, UndeadBranchesByRoll) {
  LandNamed("UndeadLand");
  hub_.running = {Event::PkIsland};
  hub_.Record()->todayHitMapNumber = 9000;  // weight 1000
  // The item table answers with the key card itself, so an ordinary item roll has to withhold the
  // very id that the key range hands out.
  hub_.drops[static_cast<int32_t>(Drop::Item)] = 1059;
  player_.ingredientRate = 0;
  player_.goldRate = 1.5f;
  StandIn(Zone::Undead);

  random_.Int(0, 10000, 2000);  // an item, but the key card is never given
  EXPECT_TRUE(Break()->inventories.empty());

  // The tier roll of 9995 is near the top of its range and gives monster 1002.
  random_.Int(0, 10000, 3000).Int(0, 10000, 9995).Int(-3, 3, 0).Int(-3, 3, 0);
  auto out = Break();
  ASSERT_EQ(out->mobs.size(), 1u);
  EXPECT_EQ(out->mobs[0].mobId, 1002);

  random_.Int(0, 10000, 3549);
  out = Break();
  EXPECT_EQ(out->chestItemId, 1098);
  EXPECT_EQ(out->chestType, BM::ChestType::UndeadChest);

  random_.Int(0, 10000, 3550);
  out = Break();
  EXPECT_EQ(out->keyItemId, 1059);
  // The same roll as before now gives no key, so the room check is the only difference.
  player_.inventory = player_.inventorySlots;  // no room for a key
  random_.Int(0, 10000, 3550);
  EXPECT_EQ(Break()->keyItemId, -1);

  random_.Int(0, 10000, 3999).Int(1, 5, 3);
  out = Break();
  ASSERT_EQ(out->golds.size(), 1u);
  EXPECT_EQ(out->golds[0], (BreakMapOutcome::GoldDrop{4, Gold::None}));  // trunc(1.5 x 3)
}

// ---- centre land

class CenterLootTest : public LootTest {
 protected:
  // Sets up the centre land before the test body, so tests can call StandIn at once. record_ is
  // the hub's own record, and a change made through it shows in the next Break.
  CenterLootTest() {
    LandNamed("CenterLand");
    record_ = hub_.Record();
    record_->todayHitMapNumber = 5000;  // no hit term
    hub_.season = 7;                    // no season term
  }
  std::shared_ptr<BM::CharacterData> record_;
};

TEST_F(CenterLootTest, NoRecordNoLoot) {
  // The hub then has no record for the player. The outcome still carries the land type, and no
  // draw is made.
  hub_.characters.clear();
  auto out = Break();
  ASSERT_TRUE(out);
  EXPECT_EQ(out->landType, BM::LandType::CenterLand);
  EXPECT_TRUE(out->golds.empty() && out->mobs.empty());
}

TEST_F(CenterLootTest, LowRollOutsideFireCraftGivesOnlyTheEventItemRoll) {
  StandIn(Zone::Grass);
  hub_.config->DropEventItem = true;
  hub_.eventItem = 900;
  // 50 falls into the lowest range, which gives no ordinary loot. The second draw is the event
  // item's own.
  random_.Int(0, 10000, 50).Int(0, 1000, 0);
  auto out = Break();
  ASSERT_EQ(out->ingredients.size(), 1u);
  EXPECT_EQ(out->ingredients[0].itemId, 900);
  EXPECT_EQ(out->ingredients[0].rareType, BM::RareType::Common);
  EXPECT_TRUE(out->mobs.empty());
  EXPECT_FALSE(out->shouldSaveCharacter);

  // In a white zone the chance is rate x 6 > e exactly; elsewhere e - 5.
  struct Case {
    Zone zone;
    int32_t e;
    bool drops;
  };
  // With a rate of 1 the threshold is 6. In a white zone 6 > 5 drops and 6 > 6 does not. In grass
  // 5 is taken off the draw first, so 10 drops as 6 > 5 and 11 fails as 6 > 6.
  for (const Case& c : std::vector<Case>{
           {Zone::White, 5, true}, {Zone::White, 6, false}, {Zone::Grass, 10, true}, {Zone::Grass, 11, false}}) {
    StandIn(c.zone);
    random_.Int(0, 10000, 50).Int(0, 1000, c.e);
    EXPECT_EQ(Break()->ingredients.size(), c.drops ? 1u : 0u) << c.e;
  }
}

TEST_F(CenterLootTest, FireCraftMonsterIsClampedLikeEveryOtherSpawn) {
  StandIn(Zone::Grass);
  // The generated land has no fire craft, so one is added around the player. That turns the low
  // roll, otherwise empty, into a monster.
  land_->CreateAreaController(false, "fire", BM::RuntimeAreaType::FireCraft, 1, true, true, 0, player_.position, {5, 5},
                              0, BM::CombatZoneType::PVE, false, false, false);
  // The hub answers with this fixed place whatever it is asked, so finding the monster there
  // proves that the drawn position went through the clamp.
  hub_.clampTo = Vector2(1, 2);
  // The monster id is drawn from 51 to 53. One offset is drawn as a float and the other as an
  // integer, so the two calls cannot be swapped or merged.
  random_.Int(0, 10000, 99).Int(51, 54, 53).Float(-2, 2, 1.5f).Int(-2, 2, -2);
  auto out = Break();
  ASSERT_EQ(out->mobs.size(), 1u);
  EXPECT_EQ(out->mobs[0].mobId, 53);
  EXPECT_EQ(out->mobs[0].spawnPos, Vector2(1, 2));
}

TEST_F(CenterLootTest, FullInventoryDuringDoubleGoldPaysDoubledGoldWithoutSaving) {
  StandIn(Zone::Grass);
  hub_.running = {Event::x2Gold};
  hub_.drops[static_cast<int32_t>(Drop::Equipment)] = 501;
  player_.ingredientRate = 0;  // no ingredient chance
  player_.inventory = player_.inventorySlots;
  for (int32_t roll : {5, 6, 7}) {
    // 1000 is an equipment roll here. With no free slot it turns into gold from [5, 8), so the
    // draws 5, 6 and 7 pay 10, 12 and 14.
    random_.Int(0, 10000, 1000).Int(5, 8, roll);
    auto out = Break();
    ASSERT_EQ(out->golds.size(), 1u);
    EXPECT_EQ(out->golds[0], (BreakMapOutcome::GoldDrop{roll * 2, Gold::InventoryFull}));
    EXPECT_TRUE(out->inventories.empty());
    EXPECT_FALSE(out->shouldSaveCharacter);
  }
}

TEST_F(CenterLootTest, IngredientChanceLeavesNoRoomForItemsBelowIt) {
  StandIn(Zone::Grass);        // w = 800
  player_.ingredientRate = 4;  // k = 3200
  hub_.ingredient = 64;
  hub_.drops[static_cast<int32_t>(Drop::Equipment)] = 501;
  // 3100 lies below k = 3200 and gives an ingredient, although it would be an item roll at a lower
  // rate. Card 64 needs no second roll.
  random_.Int(0, 10000, 3100);
  auto out = Break();
  EXPECT_EQ(out->ingredients.size(), 1u);
  EXPECT_TRUE(out->inventories.empty());
  // A card of the wider lists drops only on a second roll.
  hub_.ingredient = 70;
  // Of the two second rolls, 11 refuses card 70 and 8 lets card 67 through.
  random_.Int(0, 10000, 100).Int(0, 100, 11);
  EXPECT_TRUE(Break()->ingredients.empty());
  hub_.ingredient = 67;
  random_.Int(0, 10000, 100).Int(0, 100, 8);
  EXPECT_EQ(Break()->ingredients.size(), 1u);
}

TEST_F(CenterLootTest, VikingMapNeedsAClanOfLevelTenAndEscapesNames) {
  StandIn(Zone::White);
  player_.ingredientRate = 0;
  player_.clanId = "<b>Wolves</b>";
  player_.characterName = "<color=red>Al</color>";
  record_->vipPoint = 11;
  hub_.clan = std::make_shared<BM::ClanData>();
  // The score is raised in small steps until the level is reached, so the test does not depend on
  // how a score turns into a level.
  int32_t score = 0;
  while (hub_.clan->score = score, hub_.clan->GetClanLevel() < 9) score += 10;
  ASSERT_EQ(hub_.clan->GetClanLevel(), 9);

  // The first draw picks the clan item range, the second the top clan roll, and the third is made
  // only in a white zone. At level 9 all three are still used up, but nothing is given and nobody
  // is told.
  random_.Int(0, 10000, 8530).Int(0, 1000, 995).Int(0, 1000, 600);
  auto out = Break();
  EXPECT_TRUE(out->inventories.empty());
  EXPECT_TRUE(hub_.notices.empty());

  while (hub_.clan->score = score, hub_.clan->GetClanLevel() < 10) score += 10;
  // Same draws as before, so the clan level alone accounts for the map.
  random_.Int(0, 10000, 8530).Int(0, 1000, 995).Int(0, 1000, 600);
  out = Break();
  ASSERT_EQ(out->inventories.size(), 1u);
  EXPECT_EQ(out->inventories[0].itemId, 782);
  EXPECT_EQ(out->inventories[0].rareType, BM::RareType::Rare);
  ASSERT_EQ(hub_.notices.size(), 1u);
  EXPECT_EQ(hub_.notices[0].second, 5);
  const std::string& text = hub_.notices[0].first;
  // Both names carry markup. If it reached the notice unescaped, a player or clan could style text
  // shown to others.
  EXPECT_EQ(text.find("<b>"), std::string::npos) << text;
  EXPECT_EQ(text.find("<color"), std::string::npos) << text;
  EXPECT_NE(text.find(" has found the Viking map at "), std::string::npos);

  // Elsewhere than a white zone the top clan roll gives nothing.
  StandIn(Zone::Undead);
  random_.Int(0, 10000, 8530).Int(0, 1000, 995);
  EXPECT_TRUE(Break()->inventories.empty());
}

TEST_F(CenterLootTest, KeyAndChestRollsRespectTheirConditions) {
  StandIn(Zone::Grass);
  player_.ingredientRate = 0;
  // The centre ranges lie close together: 8500 is a chest, 8515 a key and 8530 a clan item.
  random_.Int(0, 10000, 8500);
  auto out = Break();
  EXPECT_EQ(out->chestItemId, 1097);
  EXPECT_EQ(out->chestType, BM::ChestType::DiamondChest);

  random_.Int(0, 10000, 8515);
  EXPECT_EQ(Break()->keyItemId, 35);
  // Any protection time left withholds the key, and no other loot takes its place.
  player_.protectionTime = 1;
  random_.Int(0, 10000, 8515);
  EXPECT_EQ(Break()->keyItemId, -1);
  // With auto farm on the key range becomes the clan item range (no clan: nothing, no draw).
  player_.protectionTime = 0;
  player_.autoFarm = true;
  random_.Int(0, 10000, 8515);
  EXPECT_EQ(Break()->keyItemId, -1);
}

// ---- tournament rules

class TournamentLootTest : public CenterLootTest {
 protected:
  // Runs after the centre setup, so these tests use the same land and record, and only the rule
  // set differs.
  TournamentLootTest() { hub_.tournament = true; }
};

TEST_F(TournamentLootTest, WhiteZonePlayerWithoutVipPointsUsesWeight200) {
  StandIn(Zone::White);
  hub_.ingredient = 64;
  // k = 200: f 199 is an ingredient, f 200 an item from the fixed table.
  random_.Int(0, 10000, 199).Int(0, 5000, 4999);
  EXPECT_EQ(Break()->ingredients.size(), 1u);
  // One step above the last ingredient roll. The roll into the fixed table, 4500, gives item 1436
  // although the hub has no drop entry.
  random_.Int(0, 10000, 200).Int(0, 5000, 4999).Int(0, 10000, 4500);
  auto out = Break();
  ASSERT_EQ(out->inventories.size(), 1u);
  EXPECT_EQ(out->inventories[0].itemId, 1436);

  // With VIP points the white weight is 1600 plus the hit term: 1600 + 200.
  record_->vipPoint = 1;
  record_->todayHitMapNumber = 0;
  // 1799 is the last roll below 1600 + 200 = 1800, with no hits made today.
  random_.Int(0, 10000, 1799).Int(0, 5000, 4999);
  EXPECT_EQ(Break()->ingredients.size(), 1u);
}

TEST_F(TournamentLootTest, AutoModeWithoutAutomationTilesIsPenalised) {
  StandIn(Zone::Grass);
  player_.anyAuto = true;
  player_.autoFarm = true;
  player_.inventory = player_.inventorySlots;
  record_->automationTile = 0;
  // f is redrawn in [200, 5000) and k = 50; the full inventory's d(5, 8) is replaced by d(1, 3).
  random_.Int(0, 10000, 9000).Int(200, 5000, 1000).Int(0, 10000, 0).Int(5, 8, 6).Int(1, 3, 2);
  auto out = Break();
  ASSERT_EQ(out->golds.size(), 1u);
  EXPECT_EQ(out->golds[0], (BreakMapOutcome::GoldDrop{2, Gold::InventoryFull}));
}

TEST_F(TournamentLootTest, TooManyCaptchaHitsPenalisesAndNoChestOrKeyDrops) {
  StandIn(Zone::Grass);
  // 10001 hits is past what VIP level 0 allows, so the main roll is drawn again from the penalty
  // range [200, 5000), as in auto mode.
  record_->todayCaptchaHitmap = 10001;  // VIP level 0
  hub_.drops[static_cast<int32_t>(Drop::Item)] = 77;
  // The draw from [0, 5000) comes before the redraw. Its 0 leads to an item without the further
  // table draw that follows a 4999 in the other tests.
  random_.Int(0, 10000, 9000).Int(0, 5000, 0).Int(200, 5000, 4000);
  auto out = Break();
  ASSERT_EQ(out->inventories.size(), 1u);
  EXPECT_EQ(out->inventories[0].rareType, BM::RareType::Common);

  record_->todayCaptchaHitmap = 0;
  player_.ingredientRate = 0;
  // 8510 lies between the chest roll 8500 and the key roll 8515 of the ordinary rules. Here it
  // gives neither.
  random_.Int(0, 10000, 8510).Int(0, 5000, 0);
  out = Break();
  EXPECT_EQ(out->chestItemId, -1);
  EXPECT_EQ(out->keyItemId, -1);
  EXPECT_EQ(out->inventories.size(), 1u);
}

TEST_F(TournamentLootTest, MonstersComeFromTheTournamentTable) {
  StandIn(Zone::Grass);
  player_.ingredientRate = 0;
  // 7000 selects a monster, and two more rolls over [0, 10000) come before the offsets, one more
  // than under the beginner rules.
  random_.Int(0, 10000, 7000).Int(0, 5000, 4999).Int(0, 10000, 0).Int(0, 10000, 8000).Int(-3, 3, 0).Int(-3, 3, 0);
  auto out = Break();
  ASSERT_EQ(out->mobs.size(), 1u);
  EXPECT_EQ(out->mobs[0].mobId, 1460);
}

TEST_F(LootTest, OtherLandsHaveNoRules) {
  LandNamed("WarLand");
  // The result is null here, not an empty outcome as in a known land, so a caller has to tell the
  // two apart.
  EXPECT_EQ(breaker_.BreakMap(*land_, {0, 0}, player_), nullptr);
}

}  // namespace static_land_map_breaker_test

namespace static_land_map_breaker_test {

// Uses the real generator, so it checks only properties that hold for every run or fail with
// negligible odds.
TEST(CryptoLootRandomTest, DrawsStayInTheirRangesAndReachBothEnds) {
  CryptoLootRandom random;
  EXPECT_EQ(random.Range(5, 5), 5);
  // An empty or reversed range returns its lower bound.
  EXPECT_EQ(random.Range(5, 2), 5);
  bool low = false, high = false;
  // Six values are possible, so 2000 draws miss one of the ends with a chance far too small to
  // matter.
  for (int i = 0; i < 2000; ++i) {
    const int32_t v = random.Range(-3, 3);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 3);
    low |= v == -3;
    high |= v == 2;
    const float f = random.Range(-2.0f, 2.0f);
    ASSERT_GE(f, -2.0f);
    // The float range may include its upper end, while the integer range never does.
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_TRUE(low && high);
  // The width of this range is 2^32 - 1, which does not fit a signed 32-bit integer, so it must be
  // computed in a wider or unsigned type.
  const int32_t wide = random.Range(INT32_MIN, INT32_MAX);
  EXPECT_LT(wide, INT32_MAX);
  // The item generator is reseeded each time: two items do not share their rolls.
  const uint32_t a = random.ItemGenerator().NextUInt();
  const uint32_t b = random.ItemGenerator().NextUInt();
  const uint32_t c = random.ItemGenerator().NextUInt();
  // Two equal values could occur by chance, so the test fails only when all three agree.
  EXPECT_FALSE(a == b && b == c);
}

}  // namespace static_land_map_breaker_test
