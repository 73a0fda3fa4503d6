// The clan production skills on a server: their periods from the hit speed, the timer that
// restarts past its period, the gold every named member receives, the diamonds and the trophy
// counter, the ingredient miner's draw and its refusals, the forge's empty cycle, the royalty bounds
// of the main building and the container rule of the player's items.
#include <gtest/gtest.h>

#include "SkillTestWorld.h"
#include "characters/EquipmentContainerRules.h"
#include "clans/BuildingSyncRoyalty.h"
#include "items/containers/CharacterIngredient.h"
#include "mobs/ClanProductionSkills.h"

namespace production_skill_test {

using namespace skilltest;
using BM::StatType;

// The rows follow a base period divided by (1 + hit speed), with 36000 s for the miners and twice
// that for the trophy tower. A hit speed of 3 gives 36000 / 4 = 9000 and 72000 / 4 = 18000, and 0
// leaves the base without dividing by zero.
TEST(ClanProductionRules, PeriodsFromTheHitSpeed) {
  struct Case {
    float hitSpeed, miner, trophy;
  } cases[] = {{0, 36000, 72000}, {1, 18000, 36000}, {3, 9000, 18000}, {9, 3600, 7200}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(ClanProduction::MinerPeriod(c.hitSpeed), c.miner) << c.hitSpeed;
    EXPECT_FLOAT_EQ(ClanProduction::TrophyPeriod(c.hitSpeed), c.trophy) << c.hitSpeed;
  }
}

TEST(ClanProductionRules, DiamondsAndRarities) {
  // A negative balance is raised to 0 before the 20 is added, so -35 becomes 20 and not -15, while
  // 5 simply becomes 25.
  for (auto [before, after] : {std::pair{-35, 20}, {0, 20}, {5, 25}})
    EXPECT_EQ(ClanProduction::DiamondsAfterPeriod(before), after);
  using BM::RareType;
  // Both edges of each band are tested. Out of 10000 rolls, 2000 are common, 4000 rare, 3500 epic
  // and 500 legendary.
  for (auto [roll, rarity] : {std::pair{0, RareType::Common},
                              {1999, RareType::Common},
                              {2000, RareType::Rare},
                              {5999, RareType::Rare},
                              {6000, RareType::Epic},
                              {9499, RareType::Epic},
                              {9500, RareType::Legendary},
                              {9999, RareType::Legendary}})
    EXPECT_EQ(ClanProduction::IngredientRarity(roll), rarity) << roll;
}

TEST(ClanProductionRules, TheTimerRestartsPastItsPeriodWithoutCarrying) {
  // Tick takes the timer by reference and changes it, so the caller owns the state between steps.
  float t = 0;
  int fired = 0;
  for (int i = 0; i < 25; ++i) fired += ClanProduction::Tick(t, 1.0f, 0.1f) ? 1 : 0;
  // Ten steps pass 1 and the 11th fires from 0 again; the 22nd fires; three more steps follow.
  EXPECT_EQ(fired, 2);
  // The three steps after the second firing leave 3 * 0.1. The tolerance covers the rounding of
  // repeated float additions.
  EXPECT_NEAR(t, 0.3f, 1e-5f);
}

TEST(ClanProductionRules, TheFirstContainerThatHoldsTheItem) {
  using K = EquipmentContainerKind;
  // Rows with two flags set fix the priority: an item held by both the equipments and the
  // ingredients resolves to the equipments, and the title list comes last. With no flag set the
  // answer is None.
  struct Case {
    bool inv, eq, ing, col, title;
    K want;
  } cases[] = {{true, false, false, false, true, K::Inventory},  {false, true, true, false, false, K::Equipments},
               {false, false, true, true, false, K::Ingredient}, {false, false, false, true, true, K::Collection},
               {false, false, false, false, true, K::Title},     {false, false, false, false, false, K::None}};
  for (const Case& c : cases) EXPECT_EQ(EquipmentContainerRules::Resolve(c.inv, c.eq, c.ing, c.col, c.title), c.want);
}

class ProductionSkills : public SkillWorld {
 protected:
  // The clan "wolves" with its storage (an ingredient bag, listed in the clan's buildings) and an
  // ingredient mine with its skill, spawned on the server.
  struct Mine {
    PlayerBehavior* store;
    CharacterIngredient* ingredients;
    IngredientMinerSkill* skill;
  };
  // Puts up the clan, its storage and the mine in that order, and spawns the mine last so that its
  // skill starts in a world where the storage is already known. Stats are left to each test,
  // because the number of ingredient slots is what they vary.
  Mine IngredientMine() {
    auto clan = Clan("wolves", {"ann"});
    PlayerBehavior* store = Building("store", "wolves", {5, 5}, GameConst::STORAGE_BUILDING_ID);
    auto* ingredients = store->gameObject().AddComponent<CharacterIngredient>();
    // The storage needs more than its building: the record carries the card id that marks it as a
    // storage, and the clan's list below names it.
    Record("store", "wolves")->cardId = GameConst::STORAGE_BUILDING_ID;
    clan->clanBuildings.push_back(Str("store"));
    PlayerBehavior* mine = Building("imine", "wolves", {0, 0}, GameConst::INGREDIENT_MINER_BUILDING_ID);
    auto* skill = AttachSkill<IngredientMinerSkill>(*mine);
    SpawnOnServer(*mine);
    return {store, ingredients, skill};
  }
};

TEST_F(ProductionSkills, AGoldMinerPaysEveryNamedMemberEachPeriod) {
  std::vector<std::string> members;
  for (int i = 0; i < 12; ++i) members.push_back(std::string("m").append(std::to_string(i)));
  // The empty name comes after the twelve real ones. It must neither break the payout nor change
  // what the others receive.
  members.push_back("");  // a nameless member
  Clan("wolves", members);
  PlayerBehavior* mine = Building("mine1", "wolves", {0, 0}, GameConst::GOLD_MINER_BUILDING_ID);
  auto* skill = AttachSkill<GoldMinerSkill>(*mine);
  SpawnOnServer(*mine);
  EXPECT_FLOAT_EQ(skill->maxTimeUpdate, 7200) << "the period before the stats arrive";
  // 36000 / (1 + 35999) is exactly 1 s, which brings a period of hours down to something the test
  // can run through. The skill takes the stat over only when OnUpdateStats is called.
  SetStats(*mine, {{StatType::HitSpeed, 35999}});
  skill->OnUpdateStats();
  ASSERT_FLOAT_EQ(skill->maxTimeUpdate, 1);
  EXPECT_FLOAT_EQ(skill->timeRate, 36000);
  Seconds(1.5f);  // one period and the frame that crosses it
  for (int i = 0; i < 12; ++i) EXPECT_EQ(hub.characters.at(std::string("m").append(std::to_string(i)))->gold, 20) << i;
  // 2.6 s have now passed in total, enough for a second payment of 20 but not for a third.
  Seconds(1.1f);
  EXPECT_EQ(hub.characters.at("m0")->gold, 40) << "the next period pays again";
}

TEST_F(ProductionSkills, NothingIsProducedWhileTheBuildingIsDead) {
  Clan("wolves", {"ann"});
  PlayerBehavior* mine = Building("mine1", "wolves", {0, 0});
  auto* skill = AttachSkill<GoldMinerSkill>(*mine);
  SpawnOnServer(*mine);
  // With a period of half a second, a living mine would have paid several times in the 2 s below,
  // so the zero gold really comes from the death.
  skill->maxTimeUpdate = 0.5f;
  mine->SetHealth(0);
  Seconds(2);
  EXPECT_EQ(hub.characters.at("ann")->gold, 0);
  EXPECT_FLOAT_EQ(skill->timeUpdate, 0) << "the timer stands still";
}

TEST_F(ProductionSkills, ADiamondMinerResetsADebtBeforeItsTwenty) {
  auto clan = Clan("wolves", {"ann"});
  clan->diamond = -35;
  PlayerBehavior* mine = Building("dmine", "wolves", {0, 0}, GameConst::DIAMOND_MINER_BUILDING_ID);
  auto* skill = AttachSkill<DiamondMinerSkill>(*mine);
  SpawnOnServer(*mine);
  // Called directly, which tests the sum without waiting for a period to run out.
  skill->AddDiamonds();
  EXPECT_EQ(clan->diamond, 20);
}

TEST_F(ProductionSkills, TheTrophyCounterLivesInTheBuildingsRecord) {
  auto clan = Clan("wolves", {"ann"});
  PlayerBehavior* tower = Building("troph", "wolves", {0, 0}, GameConst::BUFF_TROPHY_TOWER_ID);
  auto record = Record("troph", "wolves");
  auto* skill = AttachSkill<BuffTrophySkill>(*tower);
  SpawnOnServer(*tower);
  // The counter runs from 0 to 12. The step from 12 is the 13th, which resets it and earns one
  // trophy, and a negative counter is treated as 0 before it is raised, so -4 gives 1.
  struct Case {
    int32_t before, after, trophyGained;
  } cases[] = {{-4, 1, 0}, {0, 1, 0}, {11, 12, 0}, {12, 0, 1}};
  for (const Case& c : cases) {
    record->chestNumber = c.before;
    // Trophies add up over the rows, so each row compares with the value just before its own call.
    const int32_t trophy = clan->trophy;
    skill->AddTrophy();
    EXPECT_EQ(record->chestNumber, c.after) << c.before;
    EXPECT_EQ(clan->trophy - trophy, c.trophyGained) << c.before;
  }
  // Only the clan is removed. The building's record stays, so the reset of the counter can still
  // be observed.
  hub.clans.erase("wolves");
  record->chestNumber = 12;
  skill->AddTrophy();
  EXPECT_EQ(record->chestNumber, 0) << "the 13th period without a clan record earns nothing and starts over";
}

TEST_F(ProductionSkills, AnIngredientMinerSkipsAFullStorageAndAPlaceWithoutIngredients) {
  auto [store, ingredients, skill] = IngredientMine();
  // No land holds an ingredient list here: nothing is made, and no item of id -1 reaches the store.
  SetStats(*store, {{StatType::IngredientSlot, 5}});
  skill->AddIngredients();
  EXPECT_EQ(ingredients->ItemCount(), 0);
  // A full storage: nothing either.
  SetStats(*store, {{StatType::IngredientSlot, 0}});
  skill->AddIngredients();
  EXPECT_EQ(ingredients->ItemCount(), 0);
}

TEST_F(ProductionSkills, AnIngredientMinerStoresTheCentreLandsIngredientLockedInTheClanStorage) {
  constexpr int32_t kMoss = 1066;
  ASSERT_NE(world->GenerateNewLand(world_test::Land("CenterLand", {400, 0}, 4, 8, 8, 8, 4), {400, 0}, false, 1),
            nullptr);
  // Fixes the ingredient that the hub hands out, so the stored item can be compared with a known
  // id. The land generated above is needed as well, since without one nothing is made.
  hub.ingredientId = kMoss;
  auto [store, ingredients, skill] = IngredientMine();
  SetStats(*store, {{StatType::IngredientSlot, 2}});
  skill->AddIngredients();
  ASSERT_EQ(ingredients->ItemCount(), 1);
  const auto made = ingredients->GetEquipments();
  ASSERT_EQ(made.size(), 1u);
  ASSERT_TRUE(made.front());
  EXPECT_EQ(made.front()->itemId, kMoss);
  EXPECT_EQ(made.front()->state, BM::EquipmentState::Lock) << "clan-made ingredients stay in the storage";
  // Three calls in all meet two slots: the second fills the storage and the third adds nothing.
  skill->AddIngredients();
  skill->AddIngredients();
  EXPECT_EQ(ingredients->ItemCount(), 2) << "up to the storage's ingredient slots";
}

TEST_F(ProductionSkills, TheForgeKeepsItsCycleAndMakesNothing) {
  Clan("wolves", {"ann"});
  PlayerBehavior* forge = Building("forge", "wolves", {0, 0}, GameConst::FORGE_BUILDING_ID);
  auto* skill = AttachSkill<BlackSmithSkill>(*forge);
  SpawnOnServer(*forge);
  EXPECT_FLOAT_EQ(skill->maxTimeCraft, 43200);
  // Shortened after the spawn, once the default of 43200 s (12 hours) has been checked. 2.5 s then
  // hold two full cycles and half of a third.
  skill->maxTimeCraft = 1;
  Seconds(2.5f);
  EXPECT_EQ(skill->CompletedCycles(), 2);
  EXPECT_EQ(hub.characters.at("ann")->gold, 0);
}

TEST_F(ProductionSkills, TheRoyaltyStaysWithinZeroAndTheHubsMaximum) {
  PlayerBehavior* hall = Building("hall", "wolves", {0, 0}, GameConst::MAIN_BUILDING_ID);
  auto* royalty = hall->gameObject().AddComponent<BuildingSyncRoyalty>();
  auto* skill = AttachSkill<MainBuildingSkill>(*hall);
  // The hub's maximum is 20 here. The rows with 2147483647 guard the arithmetic: 10 plus that
  // value does not fit in an int32_t, so a plain 32-bit sum clamped afterwards could not be relied
  // on to give 20.
  struct Case {
    int32_t start, add, sub, want;
  } cases[] = {{0, 20, 0, 20}, {15, 20, 0, 20},         {20, 0, 5, 15},
               {3, 0, 5, 0},   {10, 2147483647, 0, 20}, {10, 0, 2147483647, 0}};
  for (const Case& c : cases) {
    // Every row shares one component, so the start value is written again each time. An amount of
    // 0 in the table means that the call is left out.
    royalty->royalty = c.start;
    if (c.add) skill->Add(c.add);
    if (c.sub) skill->Sub(c.sub);
    EXPECT_EQ(royalty->royalty.Value(), c.want) << c.start << " +" << c.add << " -" << c.sub;
  }
}

}  // namespace production_skill_test
