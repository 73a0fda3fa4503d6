// Which building and unit carries which skill, as the built-in table says: a building card gets its
// skill on a child with the row's values, a card without a row gets none, a siege unit's card makes
// a siege unit with its shot skill where the mob's stat refresh finds it, and an unknown skill kind
// is skipped.
#include <gtest/gtest.h>

#include "SkillTestWorld.h"
#include "characters/ports/IMainBuildingSkill.h"
#include "clans/BuildingSyncRoyalty.h"
#include "clans/BuildingTemplates.h"
#include "mobs/ClanProductionSkills.h"
#include "mobs/HealAreaSkill.h"
#include "mobs/PlayerSkillTemplates.h"
#include "mobs/PoisonAreaSkill.h"
#include "mobs/ShotSkill.h"
#include "mobs/SiegeUnitBehavior.h"
#include "mobs/WatchTowerSkill.h"

namespace skill_templates_test {

using namespace skilltest;

class SkillTemplates : public SkillWorld {};

// Card ids written out here must match rows of the built-in tables: the first two are looked up by
// AddBuildingSkills, the last one among the mob kinds.
constexpr int32_t kWatchTowerCard = 3671, kHealingTowerCard = 3672, kPoisonSlimeKingCard = 3673;

// A template, so that the address of each version fits the function pointer in the table of cases
// below. The true argument also finds skills on inactive children.
template <class S>
bool Carries(const GameObject& go) {
  return go.GetComponentInChildren<S>(true) != nullptr;
}

TEST_F(SkillTemplates, BuildingCardsGetTheirSkills) {
  struct Case {
    int32_t cardId;
    bool (*carries)(const GameObject&);
  } cases[] = {{GameConst::MAIN_BUILDING_ID, &Carries<MainBuildingSkill>},
               {GameConst::GOLD_MINER_BUILDING_ID, &Carries<GoldMinerSkill>},
               {GameConst::DIAMOND_MINER_BUILDING_ID, &Carries<DiamondMinerSkill>},
               {GameConst::INGREDIENT_MINER_BUILDING_ID, &Carries<IngredientMinerSkill>},
               {GameConst::BUFF_TROPHY_TOWER_ID, &Carries<BuffTrophySkill>},
               {GameConst::BUFF_DAMAGE_TOWER_ID, &Carries<BuffDamageSkill>},
               {GameConst::FORGE_BUILDING_ID, &Carries<BlackSmithSkill>},
               {kWatchTowerCard, &Carries<WatchTowerSkill>},
               {kHealingTowerCard, &Carries<HealAreaSkill>},
               {GameConst::TEAM_BATTLE_TOTEM_0, &Carries<HealAreaSkill>}};
  for (const Case& c : cases) {
    // The card id is part of the name, so each building has its own, although all of them stand at
    // (0, 0) in the same clan.
    PlayerBehavior* b = Building(std::string("b").append(std::to_string(c.cardId)), "wolves", {0, 0}, c.cardId);
    PlayerSkillTemplates::AddBuildingSkills(b->gameObject(), *b, c.cardId);
    EXPECT_TRUE(c.carries(b->gameObject())) << c.cardId;
    auto* skill = b->gameObject().GetComponentInChildren<PlayerSkill>(true);
    ASSERT_NE(skill, nullptr) << c.cardId;
    EXPECT_EQ(skill->characterBehavior.get(), b);
    // Compares the object found through the interface with the one found by class. A second skill
    // ahead of it among the children would make the two differ.
    EXPECT_EQ(b->gameObject().GetComponentInChildren<IPlayerSkill>(true), skill) << "the stat refresh finds it";
    if (auto* tower = dynamic_cast<BuffDamageSkill*>(skill)) {
      EXPECT_FLOAT_EQ(tower->rangeCollider->radius(), 5) << "the row's radius until the stats size it";
    }
    if (auto* heal = dynamic_cast<HealAreaSkill*>(skill)) {
      // The clan's tower helps its members; the arena team's totem its team.
      EXPECT_EQ(heal->onlyClanMate, c.cardId == kHealingTowerCard) << c.cardId;
      EXPECT_EQ(heal->onlyTeamMate, c.cardId == GameConst::TEAM_BATTLE_TOTEM_0) << c.cardId;
    }
  }
  // The counterpart to the table: the same call for a card without a row must leave the building
  // as it was, and must not fail.
  PlayerBehavior* storage = Building("store", "wolves", {0, 0}, GameConst::STORAGE_BUILDING_ID);
  PlayerSkillTemplates::AddBuildingSkills(storage->gameObject(), *storage, GameConst::STORAGE_BUILDING_ID);
  EXPECT_EQ(storage->gameObject().GetComponentInChildren<PlayerSkill>(true), nullptr) << "no row, no skill";
}

// The village capture reaches the main hall's royalty through the port, on the object the building
// template makes for the card.
TEST_F(SkillTemplates, TheMainHallsRoyaltyIsReachedThroughItsPort) {
  auto card = std::make_shared<BM::Card>();
  card->id = GameConst::MAIN_BUILDING_ID;
  card->equipmentType = BM::EquipmentType::Building;
  card->SetName(0, Str("Main Hall"));
  GameObject* go = BuildingTemplates::Build(*card);
  ASSERT_NE(go, nullptr);
  // Activated first, since the port lookup below does not ask for inactive children as the other
  // tests here do.
  go->SetActive(true);
  auto* royalty = go->GetComponent<BuildingSyncRoyalty>();
  ASSERT_NE(royalty, nullptr);
  royalty->royalty = 12;
  IMainBuildingSkill* skill = go->GetComponentInChildren<IMainBuildingSkill>();
  ASSERT_NE(skill, nullptr);
  // 12 - 5 = 7 is written to the building's synced royalty. Adding the whole maximum to those 7
  // must then overshoot, so the 20 below shows the cap and not a plain sum.
  skill->Sub(5);
  EXPECT_EQ(royalty->royalty.Value(), 7);
  skill->Add(hub.GetMaxRoyalty());
  EXPECT_EQ(royalty->royalty.Value(), 20) << "up to the hub's maximum";
}

TEST_F(SkillTemplates, ASiegeUnitsCardMakesASiegeUnitWithItsShot) {
  std::shared_ptr<const MobKind> catapult;
  for (const auto& kind : MobTemplates::LoadKinds())
    if (kind->cardId == GameConst::CATAPULT_SIEGE_UNIT_ID) catapult = kind;
  ASSERT_NE(catapult, nullptr);
  // The card must be in the catalog before GetCard is asked for it in the next line; the skill
  // itself comes from the kind found above.
  cards->Add(MobCard(GameConst::CATAPULT_SIEGE_UNIT_ID, "Catapult", 300, 10, 0));
  GameObject* go = MobTemplates::Build(*cards->GetCard(GameConst::CATAPULT_SIEGE_UNIT_ID), *catapult);
  // Fetched as the common mob type and then cast, so this checks the class that was really
  // created. A mob of another class gives null and stops the test.
  auto* unit = dynamic_cast<SiegeUnitBehavior*>(go->GetComponent<MobBehavior>());
  ASSERT_NE(unit, nullptr);
  auto* shot = go->GetComponentInChildren<ShotSkill>(true);
  ASSERT_NE(shot, nullptr);
  // Being somewhere below the unit is not enough: the shot's direct parent must be the ability
  // holder itself.
  EXPECT_EQ(&shot->gameObject().transform().parent()->gameObject(), unit->abilitySet.abilityHolder.get())
      << "under the ability holder, where the mob's stat refresh looks";
}

TEST_F(SkillTemplates, ThePoisonSlimeKingCarriesAPoisonAreaGrowingToTwentyFive) {
  std::shared_ptr<const MobKind> king;
  for (const auto& kind : MobTemplates::LoadKinds())
    if (kind->cardId == kPoisonSlimeKingCard) king = kind;
  ASSERT_NE(king, nullptr);
  cards->Add(MobCard(kPoisonSlimeKingCard, "Poison Slime King", 20000, 60, 1));
  GameObject* go = MobTemplates::Build(*cards->GetCard(kPoisonSlimeKingCard), *king);
  auto* poison = go->GetComponentInChildren<PoisonAreaSkill>(true);
  ASSERT_NE(poison, nullptr);
  // The limit comes from the king's row in the built-in table; the card made above carries no such
  // value.
  EXPECT_EQ(poison->maxRadius, 25);
  EXPECT_EQ(poison->characterBehavior.get(), go->GetComponent<MobBehavior>());
}

TEST_F(SkillTemplates, AnUnknownSkillKindIsSkipped) {
  PlayerBehavior* b = Building("odd", "wolves", {0, 0});
  KDR::Mobs::MobSkillRow row;
  row.type = Str("Teleporter");
  EXPECT_EQ(PlayerSkillTemplates::AddSkill(b->gameObject(), *b, row), nullptr);
  // A tick passes before the children are counted, so that an object already marked for removal is
  // not taken for a leftover.
  Tick();
  EXPECT_EQ(b->gameObject().transform().childCount(), 0);
}

}  // namespace skill_templates_test
