// The skill base on a server: removing a target takes one occurrence out and clears the current
// target, a skill is idle unless its owner is present, initialised and alive, and the glow offset
// of the tuning values is never negative while the server's trigger keeps the gameplay range.
#include <gtest/gtest.h>

#include "SkillTestWorld.h"
#include "data/records/GameDataConfig.h"
#include "mobs/HealAreaSkill.h"

namespace player_skill_test {

using namespace skilltest;

class SkillBase : public SkillWorld {};

TEST_F(SkillBase, RemovingATargetTakesOneOccurrenceAndClearsTheCurrentOne) {
  PlayerBehavior* tower = Building("war", "wolves", {50, 50});
  auto* skill = AttachSkill<BuffDamageSkill>(*tower);
  SpawnOnServer(*tower);
  PlayerBehavior* ann = Player("ann", {-50, -50});
  PlayerBehavior* bob = Player("bob", {-50, -50});
  // A plain list: a subclass that adds without testing may hold a character twice.
  skill->Targets = {ann, bob, ann};
  skill->currentTarget = bob;
  skill->RemoveTarget(ann);
  ASSERT_EQ(skill->Targets.size(), 2u);
  EXPECT_EQ(skill->Targets[0].get(), bob);
  EXPECT_EQ(skill->Targets[1].get(), ann) << "one occurrence only";
  EXPECT_EQ(skill->currentTarget.get(), bob) << "another target stays current";
  skill->RemoveTarget(bob);
  EXPECT_EQ(skill->currentTarget.get(), nullptr);
  skill->RemoveTarget(nullptr);
  EXPECT_EQ(skill->Targets.size(), 1u);
}

TEST_F(SkillBase, ASkillActsOnlyForAPresentInitialisedLivingOwner) {
  PlayerBehavior* tower = Building("war", "wolves", {50, 50});
  auto* skill = AttachSkill<BuffDamageSkill>(*tower);
  EXPECT_FALSE(skill->IsAlive()) << "not started yet";
  SpawnOnServer(*tower);
  EXPECT_TRUE(skill->isInitialized);
  EXPECT_TRUE(skill->IsAlive());
  tower->isInitialized = false;
  EXPECT_FALSE(skill->IsAlive()) << "the owner not initialised";
  tower->isInitialized = true;
  tower->SetHealth(0);
  EXPECT_FALSE(skill->IsAlive()) << "a dead owner";
  skill->idleTimer = 0;
  EXPECT_FALSE(skill->CountDown(1, 5)) << "a dead owner's timer stands still";
  EXPECT_FLOAT_EQ(skill->idleTimer, 0);
  tower->SetHealth(100);
  skill->characterBehavior = nullptr;
  EXPECT_FALSE(skill->IsAlive()) << "no owner";
}

TEST_F(SkillBase, TheGlowOffsetIsNeverNegativeAndTheServersTriggerKeepsTheRange) {
  EXPECT_FLOAT_EQ(PlayerSkill::GetAreaGlowTriggerOffset(), 0.5f) << "no tuning values";
  for (auto [configured, want] : {std::pair{0.8f, 0.8f}, {-1.0f, 0.0f}, {0.0f, 0.0f}}) {
    auto config = std::make_shared<BM::GameDataConfig>();
    config->RangeVisualTriggerOffset = configured;
    hub.gameDataConfig = config;
    EXPECT_FLOAT_EQ(PlayerSkill::GetAreaGlowTriggerOffset(), want) << configured;
  }
  PlayerBehavior* tower = Building("war", "wolves", {50, 50});
  SetStats(*tower, {{BM::StatType::Range, 3}});
  auto* skill = AttachSkill<BuffDamageSkill>(*tower);
  skill->rangeCollider = TriggerOf(*skill);
  SpawnOnServer(*tower);
  skill->OnUpdateStats();
  EXPECT_FLOAT_EQ(skill->rangeCollider->radius(), 3);
  skill->ApplyRangeColliderRadius(nullptr, 9);  // no trigger: nothing to size
  EXPECT_FLOAT_EQ(skill->rangeCollider->radius(), 3);
}

}  // namespace player_skill_test
