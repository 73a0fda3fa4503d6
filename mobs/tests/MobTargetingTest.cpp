// Whom a mob takes as its target: the team filter on its candidates (and not on what it picks from
// sight), and mob 780, which never keeps a target from one step to the next nor takes a shielded
// one.
#include <gtest/gtest.h>

#include <vector>

#include "MobTestWorld.h"
#include "characters/tests/PlayerTestFakes.h"

namespace mob_targeting_test {

using namespace mobtest;
using Refs = std::vector<platform::Ref<CharacterBehavior>>;

class MobTargeting : public MobWorld {};

TEST_F(MobTargeting, TheTeamFilterJudgesCandidatesButNotTheVisualPick) {
  MobBehavior* mob = Spawn(kSlime, {0, 0}, Still());
  PlayerBehavior* mate = Player("mate", {5, 5});
  PlayerBehavior* loner = Player("loner", {5, 6});
  PlayerBehavior* foe = Player("foe", {5, 7});
  mate->SetTeamId(Str("red"));
  foe->SetTeamId(Str("blue"));
  const Refs candidates{mate, loner, foe};
  struct Case {
    const char* name;
    bool onlyByTeam;
    const char* ownTeam;
    bool filter;
    CharacterBehavior* expected;
  } cases[] = {
      {"team filter on", true, "red", true, foe},
      {"the visual pick applies no filter", true, "red", false, mate},
      {"a mob without a team takes the first", true, "", true, mate},
      {"the flag off takes the first", false, "red", true, mate},
  };
  for (const Case& c : cases) {
    mob->onlyTargetByTeamId = c.onlyByTeam;
    mob->SetTeamId(Str(c.ownTeam));
    EXPECT_EQ(mob->SelectTarget(candidates, c.filter), c.expected) << c.name;
  }

  // In the step: the candidates pass the filter, the chase pick from sight does not.
  MobBehavior* chaser = Spawn(kSlime, {4, 6}, [] {
    MobKind kind = Still();
    kind.canChase = true;
    kind.onlyTargetByTeamId = true;
    return kind;
  }());
  chaser->SetTeamId(Str("red"));
  chaser->enermies = {mate, foe};
  Tick();
  EXPECT_EQ(chaser->enermy.get(), foe);
  chaser->enermies.clear();
  chaser->enermy = nullptr;
  chaser->TargetToChase = nullptr;
  chaser->timeBack = chaser->maxTimeReturn;  // past its patrol time
  chaser->visualRange->Targets = {mate};
  Tick();
  EXPECT_EQ(chaser->TargetToChase.get(), &mate->gameObject());
}

TEST_F(MobTargeting, TheWerewolfEndsEveryStepWithoutATarget) {
  MobBehavior* wolf = Spawn(kWolf, {0, 0}, Still());
  PlayerBehavior* plain = Player("plain", {0.5f, 0});
  PlayerBehavior* shielded = Player("shielded", {0, 0.5f});
  shielded->gameObject().AddComponent<chartest::FakeAuto>()->shield = true;
  for (int frame = 0; frame < 60; ++frame) {
    Tick();
    EXPECT_EQ(wolf->enermy.get(), nullptr) << frame;
  }
  EXPECT_TRUE(wolf->HasEnemy(plain)) << "it selects again at the next step";
  EXPECT_FALSE(wolf->HasEnemy(shielded)) << "a shielded player is never its candidate";
  EXPECT_LT(plain->GetHealth(), 100) << "it still hits the one it selects each step";

  // A shielded player who is already listed goes from both lists.
  wolf->enermies = {shielded};
  wolf->visualRange->Targets = {shielded};
  wolf->enermy = shielded;
  wolf->ServerTick(kDt);
  EXPECT_FALSE(wolf->HasEnemy(shielded));
  EXPECT_FALSE(wolf->visualRange->Contains(shielded));
}

}  // namespace mob_targeting_test
