// A mob's sensing range: who counts as a target under each target type and flag, the rescan that
// grows its shared buffer, and the time-back hook that a sighting calls and a rescan does not.
#include <gtest/gtest.h>

#include <functional>

#include "MobTestWorld.h"

namespace visual_range_test {

using namespace mobtest;
using Type = BM::CharacterType;

// Replaces the time-back hook with a counter, so the tests below can tell how often the range
// called it on its mob.
class CountingMob : public MobBehavior {
 public:
  int skips = 0;
  void SkipTimeback() override { ++skips; }
};

// Answers as a mob without being a MobBehavior, so a row gets a mob target with no more setup than
// the flag and id it sets itself.
class PlainMob : public CharacterBehavior {
 public:
  bool siege = false;
  bool IsMobBehavior() const override { return true; }
  bool IsSiegeUnit() const override { return siege; }
};

// Builds one watching mob with its range on a child object, wired by hand. Googletest makes a new
// fixture for each TEST_F, but the rows of the case table share one, so their loop has to reset
// it.
class Sight : public MobWorld {
 public:
  Sight() {
    GameObject* go = GameObject::Create("Watcher");
    go->AddComponent<platform::NetworkIdentity>();
    mob_ = go->AddComponent<CountingMob>();
    mob_->mobId = kSlime;
    go->AddComponent<CharacterHealth>()->value = 100;
    GameObject* child = GameObject::Create("VisualRange", go);
    range_ = child->AddComponent<VisualRange>();
    range_->colRange = child->AddComponent<platform::CircleCollider2D>();
    range_->colRange->isTrigger = true;
    // Wide enough for what the tests place: the default (1, 1) is about 1.41 from the origin, and
    // the farthest character of the rescan test, at (7, 4), about 8.06.
    range_->colRange->SetRadius(10);
    range_->characterBehavior = mob_;
    range_->mobBehavior = mob_;
  }
  // The component class and the character type are chosen apart: a Building row still holds a
  // PlayerBehavior, and only its type value makes it a building.
  template <class T = PlayerBehavior>
  T* Character(Type type, Vector2 at = {1, 1}) {
    GameObject* go = GameObject::Create("Target");
    go->AddComponent<platform::NetworkIdentity>();
    go->AddComponent<CharacterHealth>()->value = 100;
    T* c = go->AddComponent<T>();
    c->characterType = type;
    go->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
    go->transform().SetPosition({at.x, at.y, 0});
    return c;
  }
  // Offers the collider straight to TryAddTarget, with no trigger event in between. Emptying the
  // list first makes the answer depend on this call alone, not on an earlier row.
  bool Lists(CharacterBehavior* target) {
    range_->Targets.clear();
    range_->TryAddTarget(*target->GetComponent<platform::Collider2D>());
    return range_->Contains(target);
  }

  CountingMob* mob_ = nullptr;
  VisualRange* range_ = nullptr;
};

TEST_F(Sight, WhoCountsAsATarget) {
  struct Case {
    const char* name;
    // Adjusts the range or the mob where the row needs it, then creates the target and returns it.
    // The fixture comes in as an argument because the lambdas capture nothing.
    std::function<CharacterBehavior*(Sight&)> set;
    bool listed;
  } cases[] = {
      {"a player", [](Sight& s) { return s.Character(Type::Player); }, true},
      {"a range of team mates lists nobody",
       [](Sight& s) {
         s.range_->targetType = TargetType::TeamMate;
         return s.Character(Type::Player);
       },
       false},
      {"a dead player",
       [](Sight& s) {
         auto* p = s.Character(Type::Player);
         p->SetHealth(0);
         return p;
       },
       false},
      {"a dead player when life is not asked",
       [](Sight& s) {
         s.range_->CheckAlive = false;
         auto* p = s.Character(Type::Player);
         p->SetHealth(0);
         return p;
       },
       true},
      {"a clan mate is no enemy",
       [](Sight& s) {
         s.mob_->NetworkclanId(Str("Wolves"));
         auto* p = s.Character(Type::Player);
         p->NetworkclanId(Str("Wolves"));
         return p;
       },
       false},
      {"judged by team, clan mates count",
       [](Sight& s) {
         // The same clan pair as the row above, with the opposite result. No team is set on either
         // side and IgnoreTeamEmpty is still true, yet the target is listed; the team rows below
         // differ in giving the mob a team.
         s.range_->OnlyTargetByTeamId = true;
         s.mob_->NetworkclanId(Str("Wolves"));
         auto* p = s.Character(Type::Player);
         p->NetworkclanId(Str("Wolves"));
         return p;
       },
       true},
      {"judged by team, a team mate is none",
       [](Sight& s) {
         s.range_->OnlyTargetByTeamId = true;
         s.mob_->SetTeamId(Str("red"));
         auto* p = s.Character(Type::Player);
         p->SetTeamId(Str("red"));
         return p;
       },
       false},
      {"judged by team, one without a team is ignored",
       [](Sight& s) {
         s.range_->OnlyTargetByTeamId = true;
         s.mob_->SetTeamId(Str("red"));
         return s.Character(Type::Player);
       },
       false},
      {"judged by team, one without a team counts when asked",
       [](Sight& s) {
         s.range_->OnlyTargetByTeamId = true;
         // The only difference from the row above, so this flag alone turns the result.
         s.range_->IgnoreTeamEmpty = false;
         s.mob_->SetTeamId(Str("red"));
         return s.Character(Type::Player);
       },
       true},
      {"judged by team, another team",
       [](Sight& s) {
         s.range_->OnlyTargetByTeamId = true;
         s.mob_->SetTeamId(Str("red"));
         auto* p = s.Character(Type::Player);
         p->SetTeamId(Str("blue"));
         return p;
       },
       true},
      {"an ordinary mob", [](Sight& s) { return s.Character<PlainMob>(Type::Mob); }, false},
      {"an ordinary mob when mobs are wanted",
       [](Sight& s) {
         s.range_->canTargetMob = true;
         return s.Character<PlainMob>(Type::Mob);
       },
       true},
      {"a siege unit, for a mob that may not attack siege units",
       [](Sight& s) {
         // Mobs are allowed here, so the refusal can come only from the siege flag.
         s.range_->canTargetMob = true;
         auto* m = s.Character<PlainMob>(Type::Mob);
         m->siege = true;
         return m;
       },
       false},
      {"a building", [](Sight& s) { return s.Character(Type::Building); }, false},
      {"a building when buildings are wanted",
       [](Sight& s) {
         s.range_->CanTargetBuilding = true;
         return s.Character(Type::Building);
       },
       true},
      {"a player watching an advert",
       [](Sight& s) {
         auto* p = s.Character(Type::Player);
         p->isWatchingAd = true;
         return p;
       },
       false},
      {"a clan mate for a clan range",
       [](Sight& s) {
         s.range_->targetType = TargetType::ClanMate;
         s.mob_->NetworkclanId(Str("Wolves"));
         auto* p = s.Character(Type::Player);
         p->NetworkclanId(Str("Wolves"));
         return p;
       },
       true},
      {"a stranger for a clan range",
       [](Sight& s) {
         s.range_->targetType = TargetType::ClanMate;
         s.mob_->NetworkclanId(Str("Wolves"));
         return s.Character(Type::Player);
       },
       false},
      {"a viking warrior for a viking range",
       [](Sight& s) {
         // canTargetMob stays false from the reset, yet the mob is listed: a viking range does not
         // need that flag.
         s.range_->targetType = TargetType::Viking;
         auto* m = s.Character<PlainMob>(Type::Mob);
         m->mobId = GameConst::VIKING_WARRIOR;
         return m;
       },
       true},
      {"the fury leader is not among the vikings",
       [](Sight& s) {
         s.range_->targetType = TargetType::Viking;
         auto* m = s.Character<PlainMob>(Type::Mob);
         m->mobId = GameConst::VIKING_LEADER_FURY;
         return m;
       },
       false},
  };
  for (const Case& c : cases) {
    // Each row starts from these defaults. Without them the TeamMate set by the second row would
    // still hold for the dead player in the third, who would then be refused whether or not life
    // was checked.
    range_->targetType = TargetType::Enermy;
    range_->CheckAlive = true;
    range_->canTargetMob = range_->CanTargetBuilding = range_->OnlyTargetByTeamId = false;
    range_->IgnoreTeamEmpty = true;
    mob_->NetworkclanId(Str(""));
    mob_->SetTeamId(Str(""));
    CharacterBehavior* target = c.set(*this);
    EXPECT_EQ(Lists(target), c.listed) << c.name;
    platform::DestroyImmediate(&target->gameObject());
  }
}

TEST_F(Sight, ARescanOfFortyGrowsTheSharedBufferAndListsThemAll) {
  for (int i = 0; i < 40; ++i) Character(Type::Player, {static_cast<float>(i % 8), static_cast<float>(i / 8)});
  // The length is asked of the class, not of one range, so this holds only if the buffer is still
  // at its starting size when the test begins.
  EXPECT_EQ(VisualRange::RescanBufferLength(), VisualRange::kInitialRescanLength);
  mob_->gameObject().AddComponent<platform::CircleCollider2D>()->isTrigger = true;  // its own body: skipped
  range_->RescanOverlaps();
  // 64 leaves room for all 40 characters; a rescan that settled for a buffer shorter than 40 would
  // miss some of them.
  EXPECT_EQ(VisualRange::RescanBufferLength(), 64u);
  EXPECT_EQ(range_->Targets.size(), 40u);
  EXPECT_FALSE(range_->rescanning);
  EXPECT_EQ(mob_->skips, 0) << "a rescan is no sighting";
}

TEST_F(Sight, ASightingSkipsTheTimeBackAndEachCharacterIsListedOnce) {
  PlayerBehavior* p = Character(Type::Player);
  auto* collider = p->GetComponent<platform::Collider2D>();
  range_->OnTriggerEnter2D(*collider);
  // The same collider enters twice; the second entry must add no duplicate and call no hook, so
  // both counts stay at 1.
  range_->OnTriggerEnter2D(*collider);
  EXPECT_EQ(range_->Targets.size(), 1u);
  EXPECT_EQ(mob_->skips, 1);
  // One that dies inside stays until it leaves or the mob removes it.
  p->SetHealth(0);
  // Life is judged when a target is added, as the table shows, while Contains still finds one that
  // died afterwards.
  EXPECT_TRUE(range_->Contains(p));
  range_->OnTriggerExit2D(*collider);
  EXPECT_FALSE(range_->Contains(p));
}

}  // namespace visual_range_test
