// The ability framework: the trigger budget and the once-a-second cadence, conditions evaluated in
// order up to the first that fails, the on-attack rotation, and the rules of the named conditions.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "items/containers/CharacterHealth.h"
#include "mobs/AbilitySet.h"
#include "mobs/Condition.h"
#include "mobs/OnAttackAbility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace ability_test {

using namespace KDR::Ability;
using platform::GameObject;

// An action that records its triggers under its name.
class Recorder : public Ability {
 public:
  std::string label;
  std::vector<std::string>* log = nullptr;
  bool Trigger() override {
    if (log) log->push_back(label);
    return true;
  }
};

// Draws what the test scripts instead of the engine's generator.
class ScriptedRandom : public RandomNumberCondition {
 public:
  // Used from the front. A test must queue one draw for each Check that reaches Draw, because
  // front on an empty deque is undefined.
  std::deque<int32_t> draws;

 protected:
  int32_t Draw() override {
    const int32_t d = draws.front();
    draws.pop_front();
    return d;
  }
};

class Abilities : public ::testing::Test {
 protected:
  Abilities() {
    owner_ = GameObject::Create("Owner")->AddComponent<CharacterBehavior>();
    health_ = owner_->gameObject().AddComponent<CharacterHealth>();
    // With a maximum of 100, the values given to Health read directly as per cent.
    health_->maxValue = 100;
  }
  // Creates the ability on a child object of the owner. Only a Recorder has a label and a log, so
  // other classes skip that branch; all recorders of a test share one log, which is what lets the
  // tests compare the order of triggers.
  template <class A = Recorder>
  A* Make(const std::string& label, int32_t triggerNumber) {
    A* a = GameObject::Create(label, &owner_->gameObject())->AddComponent<A>();
    if constexpr (std::is_same_v<A, Recorder>) {
      a->label = label;
      a->log = &log_;
    }
    a->triggerNumber = triggerNumber;
    a->Init(owner_);
    return a;
  }
  // Puts the condition on the ability's own object and appends it, so the order of Add calls is
  // the order of evaluation.
  template <class C>
  C* Add(Ability& a) {
    C* c = a.gameObject().AddComponent<C>();
    a.conditions.emplace_back(c);
    return c;
  }
  void Health(float value) { health_->value = static_cast<int32_t>(value); }

  // The engine is declared before the scope that refers to it, so it is built first and destroyed
  // last. Both exist before the constructor body runs, which creates game objects.
  platform::Engine engine_{{.name = "abilities", .manualClock = true}};
  platform::EngineScope scope_{engine_};
  CharacterBehavior* owner_ = nullptr;
  CharacterHealth* health_ = nullptr;
  std::vector<std::string> log_;
};

TEST_F(Abilities, TheBudgetAndTheOnceASecondCadence) {
  Recorder* once = Make("once", 1);
  Recorder* always = Make("always", 0);
  Recorder* bare = Make("bare", 0);  // no conditions: never triggers
  Add<TrueCondition>(*once);
  Add<TrueCondition>(*always);
  // Twenty steps of 0.25 s make exactly five seconds, with no rounding in the sum, so one
  // evaluation a second gives five triggers for the ability without a limit.
  for (int i = 0; i < 20; ++i)
    for (Ability* a : std::vector<Ability*>{once, always, bare}) a->OnUpdate(0.25f);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "once"), 1);
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "always"), 5) << "five evaluations in five seconds";
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "bare"), 0);
  EXPECT_EQ(once->currentTriggerNumber, 1);
  once->ResetAbility(false);
  once->CheckAbility();
  EXPECT_EQ(once->currentTriggerNumber, 1) << "a reset without the flag keeps the count";
  // Clearing the count gives the budget of 1 back, so the log ends with two entries: one from the
  // loop and one from the check below. The check is called directly, so no time has to pass.
  once->ResetAbility(true);
  once->CheckAbility();
  EXPECT_EQ(std::count(log_.begin(), log_.end(), "once"), 2);
}

TEST_F(Abilities, TheOnAttackAbilityStepsThroughItsChildren) {
  auto* onAttack = Make<OnAttackAbility>("onAttack", 0);
  Add<TrueCondition>(*onAttack);
  for (const char* label : {"1", "2", "3"}) {
    Recorder* child = Make(label, 0);
    Add<TrueCondition>(*child);
    onAttack->abilityChild.emplace_back(child);
  }
  // Make already ran Init while the child list was empty; it runs again now that the children are
  // in place.
  onAttack->Init(owner_);
  for (int hit = 0; hit < 5; ++hit) onAttack->CheckAbility();
  EXPECT_EQ(log_, (std::vector<std::string>{"1", "2", "3", "1", "2"}));

  // Each child keeps its own budget; a reset passes to the children only.
  auto* limited = static_cast<Recorder*>(onAttack->abilityChild[0].get());
  // Spends the first child's budget by hand: a limit of 1 with a count of 1 leaves nothing.
  limited->triggerNumber = 1;
  limited->currentTriggerNumber = 1;
  log_.clear();
  // The rotation goes on from where the five hits stopped. The first hit reaches child 3, the
  // second reaches child 1, which is spent and logs nothing, and the third reaches child 2. A
  // spent child still uses up its turn.
  for (int hit = 0; hit < 3; ++hit) onAttack->CheckAbility();
  EXPECT_EQ(log_, (std::vector<std::string>{"3", "2"})) << "the first child's budget is spent";
  const int32_t ownCount = onAttack->currentTriggerNumber;
  onAttack->ResetAbility(true);
  EXPECT_EQ(limited->currentTriggerNumber, 0);
  EXPECT_EQ(onAttack->currentTriggerNumber, ownCount);
}

TEST_F(Abilities, RandomNumberHoldsForDrawsUpToItsValue) {
  auto* probe = GameObject::Create("probe")->AddComponent<ScriptedRandom>();
  struct Case {
    int32_t rng;
    int expectedOutOf100;
  } cases[] = {{50, 51}, {0, 1}, {99, 100}, {150, 100}, {-1, 0}};
  // The bound is inclusive: rng 50 holds for the draws 0 to 50, which is 51 of 100, and rng 0
  // still holds for the draw 0. A value above 99 holds for all of these draws, a negative one for
  // none.
  for (const Case& c : cases) {
    probe->rng = c.rng;
    // Each case queues a hundred draws and uses a hundred, so nothing is left over for the next
    // case.
    for (int32_t d = 0; d < 100; ++d) probe->draws.push_back(d);
    int holds = 0;
    for (int i = 0; i < 100; ++i) holds += probe->Check(owner_) ? 1 : 0;
    EXPECT_EQ(holds, c.expectedOutOf100) << "rng " << c.rng;
  }
}

TEST_F(Abilities, HealthPercentHoldsAtHalfOrBelowAndOnceWhenAsked) {
  auto* half = GameObject::Create("half")->AddComponent<HealthPercentCondition>();
  for (auto [health, holds] : {std::pair{100.0f, false}, {51.0f, false}, {50.0f, true}, {10.0f, true}}) {
    Health(health);
    EXPECT_EQ(half->Check(owner_), holds) << health;
  }
  half->useInverseHealthCheck = false;
  Health(80);
  EXPECT_TRUE(half->Check(owner_)) << "above half when not inverse";

  auto* once = GameObject::Create("once")->AddComponent<HealthPercentCondition>();
  // The condition fires on the way down and is armed again by a value above half. Here 40 fires,
  // 30 is still below and stays silent, 80 arms it, 50 fires and 20 is silent again.
  once->triggerOncePerCondition = true;
  std::vector<bool> seen;
  for (float health : {40.0f, 30.0f, 80.0f, 50.0f, 20.0f}) {
    Health(health);
    seen.push_back(once->Check(owner_));
  }
  EXPECT_EQ(seen, (std::vector<bool>{true, false, false, true, false})) << "once each time it drops to half";
}

TEST_F(Abilities, ConditionsAfterAFailingOneAreNotEvaluated) {
  Recorder* a = Make("a", 0);
  auto* random = Add<ScriptedRandom>(*a);
  random->rng = 10;
  auto* once = Add<HealthPercentCondition>(*a);
  once->triggerOncePerCondition = true;
  Health(20);
  // Against rng 10 the two draws of 90 fail and the 5 holds. Health is already at 20, so the
  // health condition would fire as soon as it was asked; if it ran behind a failed draw, its
  // single firing would be used up and the third check would trigger nothing.
  random->draws = {90, 90, 5};
  a->CheckAbility();
  a->CheckAbility();
  EXPECT_FALSE(once->hasTriggered) << "the health test never ran while the draw failed";
  a->CheckAbility();
  EXPECT_TRUE(once->hasTriggered);
  EXPECT_EQ(log_, (std::vector<std::string>{"a"}));
}

TEST_F(Abilities, TargetAndContactConditions) {
  auto* have = GameObject::Create("have")->AddComponent<HaveTargetCondition>();
  auto* other = GameObject::Create("Other")->AddComponent<CharacterBehavior>();
  struct Case {
    int32_t minTarget;
    int candidates;
    bool holds;
    const char* editorName;
  } cases[] = {{1, 0, false, "Have Any Target Condition"}, {1, 1, true, "Have Any Target Condition"},
               {0, 0, true, "Dont Have Target Condition"}, {0, 1, false, "Dont Have Target Condition"},
               {2, 1, false, "Have 2 Target Condition"},   {-1, 0, true, ""}};
  // Zero does not mean any number: it holds with no candidates and fails with one. The row with -1
  // holds without candidates and leaves the object's name empty.
  for (const Case& c : cases) {
    have->minTarget = c.minTarget;
    owner_->enermies.clear();
    for (int i = 0; i < c.candidates; ++i) owner_->enermies.emplace_back(other);
    EXPECT_EQ(have->Check(owner_), c.holds) << c.minTarget << " with " << c.candidates;
    // The name follows minTarget alone, so rows with the same minimum expect the same name
    // whatever the number of candidates.
    have->OnValidate();
    EXPECT_EQ(have->gameObject().name(), c.editorName);
  }

  auto* contact = GameObject::Create("contact")->AddComponent<ColliderCondition>();
  contact->characterType = CharacterBehavior::CharacterType::Mob;
  other->characterType = CharacterBehavior::CharacterType::Mob;
  auto* collider = other->gameObject().AddComponent<platform::CircleCollider2D>();
  contact->OnOwnerTriggerEnter2D(*collider);
  EXPECT_TRUE(contact->Check(owner_));
  EXPECT_FALSE(contact->Check(owner_)) << "one contact holds for one evaluation";
  EXPECT_EQ(contact->target.get(), other) << "its target stays";
  // The earlier contact was used up by the first Check, so a true result after this change could
  // only come from the new contact.
  other->characterType = CharacterBehavior::CharacterType::Player;
  contact->OnOwnerTriggerEnter2D(*collider);
  EXPECT_FALSE(contact->Check(owner_)) << "a character of another type is no contact";
}

}  // namespace ability_test
