// Shots, siege units and the watch tower on a server: projectile ids that never reach 0, a homing
// shot that arrives late, the area shooter's nearest target and blast, the siege unit's tie-break by
// user name and its refusals, and the watch tower's one push a minute with its exact texts.
#include <gtest/gtest.h>

#include "SkillTestWorld.h"
#include "appearance/movement/HommingMove.h"
#include "mobs/ShotSkill.h"
#include "mobs/SiegeUnitBehavior.h"
#include "mobs/WatchTowerSkill.h"
#include "session/ports/IMmoAdminApiManager.h"
#include "session/testing/NullMmoAdminApiManager.h"

namespace shot_skill_test {

using namespace skilltest;

TEST(ProjectileIds, NeverZeroAndWrappingToOne) {
  struct Case {
    // The counter is passed by reference: each call returns an id and moves the counter on. After
    // 0xFFFFFFFF the increment would wrap to 0, which is skipped in favour of 1, and a counter
    // that starts at 0 also yields 1 first.
    uint32_t next;
    std::vector<uint32_t> want;
  } cases[] = {{1, {1, 2, 3}}, {0xFFFFFFFEu, {0xFFFFFFFEu, 0xFFFFFFFFu, 1, 2}}, {0, {1, 2}}};
  for (Case& c : cases) {
    uint32_t next = c.next;
    std::vector<uint32_t> got;
    for (std::size_t i = 0; i < c.want.size(); ++i) got.push_back(ShotSkill::AllocateProjectileId(next));
    EXPECT_EQ(got, c.want) << c.next;
  }
}

TEST(ProjectileIds, TheContextCounterWraps) {
  platform::Engine engine{platform::EngineOptions{"ids", true, -1}};
  // Declared after the engine, so it is destroyed first and the engine outlives its scope. The
  // overload without an argument used below draws on the counter that SetNextProjectileId sets.
  platform::EngineScope scope{engine};
  ShotSkill::SetNextProjectileId(0xFFFFFFFFu);
  EXPECT_EQ(ShotSkill::AllocateProjectileId(), 0xFFFFFFFFu);
  EXPECT_EQ(ShotSkill::AllocateProjectileId(), 1u);
}

TEST(HomingShots, SpawnedLaterThanItsFlightItFinishesAtOnce) {
  platform::Engine engine{platform::EngineOptions{"homing", false, -1}};
  platform::EngineScope scope{engine};
  // A flight of 0.2 s that began at 10.0 should have ended at 10.2. At 10.3 the remainder would be
  // -0.1, which is clamped to 0.
  const float remaining = KDRMovement::HommingMove::GetRemainingDuration(0.2f, 10.0, 10.3);
  EXPECT_FLOAT_EQ(remaining, 0);
  GameObject* go = GameObject::Create("Arrow");
  auto* move = go->AddComponent<KDRMovement::HommingMove>();
  int finished = 0;
  // No frame is run in this test, so the callback has to fire inside Init itself. With a duration
  // of 0 the arrow is placed on its end point at once, without a division by the duration going
  // wrong.
  move->Init({0, 0, 0}, {4, 0, 0}, remaining, 0, 7, [&](GameObject&) { ++finished; });
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(go->transform().position().x, 4) << "on the aim point";
}

class Shots : public SkillWorld {};

TEST_F(Shots, ATowerShootsTheNearestAndTheCaravanOnlyFallsToSiegeUnits) {
  PlayerBehavior* tower = Building("archer", "wolves", {0, 0});
  SetStats(*tower, {{BM::StatType::Range, 5}, {BM::StatType::HitSpeed, 1}});
  auto* skill = AttachSkill<ShotSkill>(*tower, 5);
  skill->rangeCollider = TriggerOf(*skill);
  SpawnOnServer(*tower);
  PlayerBehavior* far = Player("far", {4, 0});
  PlayerBehavior* near = Player("near", {2, 0});
  // The caravan is the closest of the three at distance 1, so a choice by distance alone would
  // take it. Leaving it out makes "near", at 2, the pick.
  PlayerBehavior* caravan = Building("caravan", "bears", {1, 0}, GameConst::MACHANDISE_BUILDING);
  Tick();
  EXPECT_TRUE(skill->HasTarget(far));
  EXPECT_TRUE(skill->HasTarget(near));
  EXPECT_FALSE(skill->HasTarget(caravan)) << "only a siege unit's skill takes the caravan";
  EXPECT_EQ(skill->PickTarget(), near);
  // Shots may already have been fired by the tick above, so the count is compared with this
  // baseline. At least one more is expected, which leaves room for frame rounding.
  const int shots = skill->ShotsFired();
  Seconds(1.1f);
  EXPECT_GE(skill->ShotsFired(), shots + 1);
}

TEST_F(Shots, AnAreaBlastHitsPlayersButNeverTheCaravanOrTheArena) {
  PlayerBehavior* tower = Building("mortar", "wolves", {0, 0});
  SetStats(*tower, {{BM::StatType::Radius, 4}, {BM::StatType::Damage, 10}, {BM::StatType::Range, 6}});
  auto* skill = AttachSkill<ShotSkillAoE>(*tower, 6);
  skill->rangeCollider = TriggerOf(*skill);
  SpawnOnServer(*tower);
  skill->OnUpdateStats();
  EXPECT_FLOAT_EQ(skill->radiusAoE, 2) << "half the Radius stat";
  PlayerBehavior* ann = Player("ann", {3, 0}, 1000);
  PlayerBehavior* inArena = Player("bob", {3, 0.5f}, 1000);
  // Bob stands within half a unit of ann, so only the arena id can explain why the blast spares
  // him.
  inArena->NetworkarenaId(4);
  PlayerBehavior* caravan = Building("caravan", "bears", {3, -0.5f}, GameConst::MACHANDISE_BUILDING);
  Tick();
  EXPECT_FALSE(skill->HasTarget(caravan));
  EXPECT_TRUE(skill->IsBlastTarget(*ann));
  EXPECT_FALSE(skill->IsBlastTarget(*inArena));
  EXPECT_FALSE(skill->IsBlastTarget(*caravan));
}

TEST_F(Shots, ASiegeUnitBreaksAnExactTieByUserName) {
  MobKind kind = Still();
  kind.siegeUnit = true;
  // The cast yields null if the siegeUnit flag did not produce this subclass, which the assertion
  // catches before the pointer is used.
  auto* unit = dynamic_cast<SiegeUnitBehavior*>(Spawn(kSlime, {0, 0}, kind));
  ASSERT_NE(unit, nullptr);
  unit->NetworkclanId(Str("wolves"));
  Clan("wolves", {"ann"});
  // The three halls lie exactly 3 away, so distance cannot decide between them. The own building
  // at 1 and the orc one at about 1.41 are nearer and would win if the clan checks did not rule
  // them out first.
  PlayerBehavior* b = Building("b_hall", "bears", {3, 0});
  PlayerBehavior* a = Building("a_hall", "bears", {-3, 0});
  PlayerBehavior* c = Building("c_hall", "bears", {0, 3});
  PlayerBehavior* own = Building("own", "wolves", {1, 0});
  PlayerBehavior* orc = Building("orc", "Orc Revenge", {1, 1});
  for (auto order :
       {std::vector<PlayerBehavior*>{b, a, c, own, orc}, std::vector<PlayerBehavior*>{c, own, orc, a, b}}) {
    std::vector<platform::Ref<CharacterBehavior>> candidates;
    for (PlayerBehavior* p : order) candidates.emplace_back(p);
    EXPECT_EQ(unit->SelectTarget(candidates, true), a) << "the same pick whatever the order";
  }
  EXPECT_FALSE(unit->CanAttack(own));
  EXPECT_FALSE(unit->CanAttack(orc));
  unit->NetworkclanId(Str("Orc Revenge"));
  EXPECT_FALSE(unit->CanAttack(a)) << "a unit of an NPC clan attacks nothing";
  // With nothing selected yet, any candidate comes first, which lets a scan start from null.
  EXPECT_TRUE(SiegeUnitBehavior::IsStableTieBreakBefore(a, nullptr));
}

// The tie-break compares code units, not letters: an upper-case name sorts before any lower-case
// one, and an empty name before all.
TEST_F(Shots, TheTieBreakIsOrdinalAndStrict) {
  // Equal names give false in the comparison, and a prefix sorts before the longer name. The last
  // row is a letter outside ASCII in UTF-8, whose code units are larger than that of "z".
  struct Case {
    const char *candidate, *selected;
    bool before;
  } cases[] = {{"B_hall", "a_hall", true},  {"a_hall", "B_hall", false}, {"", "a_hall", true},
               {"a_hall", "a_hall", false}, {"a_hall", "a_hall2", true}, {"\xC3\xA9", "z", false}};
  int i = 0;
  for (const Case& c : cases) {
    // The buildings are created under unique names and renamed below, so a row can give both the
    // same user name without the two clashing on creation. The index moves on only with the second
    // one.
    PlayerBehavior* candidate = Building(std::string("c").append(std::to_string(i)), "bears", {0, 0});
    PlayerBehavior* selected = Building(std::string("s").append(std::to_string(i++)), "bears", {0, 0});
    candidate->NetworkuserName(Str(c.candidate));
    selected->NetworkuserName(Str(c.selected));
    EXPECT_EQ(SiegeUnitBehavior::IsStableTieBreakBefore(candidate, selected), c.before)
        << c.candidate << " / " << c.selected;
  }
}

TEST_F(Shots, ASiegeUnitWithoutRangeNeverRescans) {
  MobKind kind = Still();
  kind.siegeUnit = true;
  auto* unit = dynamic_cast<SiegeUnitBehavior*>(Spawn(kSlime, {0, 0}, kind));
  ASSERT_NE(unit, nullptr);
  unit->ApplyAttackRange(0);
  // One more second would carry the timer to 10.9. Without a range it is set back to 0 instead, so
  // no stored time is left over for a later range.
  unit->visualRescanTimer = 9.9f;
  EXPECT_FALSE(unit->TickVisualRescan(1));
  EXPECT_FLOAT_EQ(unit->visualRescanTimer, 0);
  unit->ApplyAttackRange(3);
  // 9.5 + 1 is enough for a rescan, as the last check shows. The first call is therefore held back
  // by the chase alone and not by the timer.
  unit->visualRescanTimer = 9.5f;
  unit->TargetToChase = &Player("ann", {1, 0})->gameObject();
  EXPECT_FALSE(unit->TickVisualRescan(1)) << "no rescan while chasing";
  unit->TargetToChase = nullptr;
  EXPECT_TRUE(unit->TickVisualRescan(1));
}

// A shot lands on the point it was aimed at, whoever stands there by then; the next shot goes to the
// nearest target left, two at the same distance resolving to the one listed first.
TEST_F(Shots, AnAreaShotBlastsItsAimPointAndTheNextGoesToTheNearestLeft) {
  PlayerBehavior* tower = Building("mortar", "wolves", {0, 0});
  SetStats(*tower, {{BM::StatType::Radius, 2}, {BM::StatType::Damage, 10}, {BM::StatType::Range, 6}});
  auto* skill = AttachSkill<ShotSkillAoE>(*tower, 6);
  skill->rangeCollider = TriggerOf(*skill);
  SpawnOnServer(*tower);
  skill->OnUpdateStats();
  // Half the Radius stat of 2, so the blast reaches 1 unit around its aim point.
  ASSERT_FLOAT_EQ(skill->radiusAoE, 1);
  PlayerBehavior* ann = Player("ann", {2.5f, 0}, 1000);
  Tick(2);
  ASSERT_EQ(skill->currentTarget.get(), ann) << "a target entering after a quiet spell is shot at once";
  // The bullet flies 0.5 s; ann walks off and bob steps onto the aim point.
  ann->transform().SetPosition({30, 0, 0});
  // Bob is 0.5 from the aim point (2.5, 0), inside the blast radius of 1, and loses the 10 of the
  // Damage stat. Ann is far outside by the time the bullet lands.
  PlayerBehavior* bob = Player("bob", {2.5f, 0.5f}, 1000);
  Seconds(0.7f);
  EXPECT_EQ(ann->GetHealth(), 1000) << "the blast stays where it was aimed";
  EXPECT_EQ(bob->GetHealth(), 990);
  EXPECT_FALSE(skill->HasTarget(ann));
  EXPECT_EQ(skill->currentTarget.get(), nullptr) << "the target that left is dropped";

  // Two at the same distance: the one listed first, whatever their names.
  bob->transform().SetPosition({30, 5, 0});
  Tick();
  // Zed enters and is ticked before abe appears, which fixes the order of the list. Both stand 3
  // from the tower, and by name abe would come first, so picking zed shows that the list order
  // decides.
  PlayerBehavior* zed = Player("zed", {0, 3}, 1000);
  Tick();
  PlayerBehavior* abe = Player("abe", {-3, 0}, 1000);
  Tick();
  ASSERT_EQ(skill->Targets.size(), 2u);
  Seconds(2.5f);
  EXPECT_EQ(skill->currentTarget.get(), zed);
  zed->transform().SetPosition({30, -5, 0});
  Seconds(2.6f);
  EXPECT_EQ(skill->currentTarget.get(), abe) << "the nearest remaining once the first has gone";
}

// The range chain of a siege unit: its range stat sizes the shot trigger and becomes its attack
// range; a range of 0 turns the trigger off and empties both target lists.
TEST_F(Shots, ASiegeUnitsRangeReachesItsShotAndItsSight) {
  MobKind kind = Still();
  kind.siegeUnit = true;
  // The skill row makes the spawned mob carry a ShotSkill on its object or a child, where the
  // lookup below finds it. A mob without one would have no trigger to take a range from.
  auto shot = std::make_shared<KDR::Mobs::MobSkillRow>();
  shot->type = Str("Shot");
  kind.skills.push_back(shot);
  auto* unit = dynamic_cast<SiegeUnitBehavior*>(Spawn(kSlime, {0, 0}, kind));
  ASSERT_NE(unit, nullptr);
  unit->NetworkclanId(Str("wolves"));
  auto* skill = unit->gameObject().GetComponentInChildren<ShotSkill>(true);
  ASSERT_NE(skill, nullptr);
  SetStats(*unit, {{BM::StatType::Range, 3}});
  // Changing the stats is not enough: this call finds the shot skill, sizes its trigger and copies
  // the range to the unit.
  unit->RefreshAttackRange();
  EXPECT_EQ(unit->rangeSkill.get(), skill);
  EXPECT_FLOAT_EQ(unit->attackRange, 3);
  EXPECT_TRUE(skill->rangeCollider->enabled());
  EXPECT_FLOAT_EQ(skill->rangeCollider->radius(), 3) << "no glow offset around a mob";
  PlayerBehavior* hall = Building("hall", "bears", {2, 0});
  Tick(2);
  ASSERT_TRUE(skill->HasTarget(hall));
  // Both lists have to be filled first, otherwise finding them empty after the range drops to 0
  // would prove nothing.
  ASSERT_FALSE(unit->visualRange->Targets.empty());

  SetStats(*unit, {{BM::StatType::Range, 0}});
  unit->RefreshAttackRange();
  EXPECT_FLOAT_EQ(unit->attackRange, 0);
  EXPECT_FALSE(skill->rangeCollider->enabled());
  EXPECT_TRUE(skill->Targets.empty());
  EXPECT_EQ(skill->currentTarget.get(), nullptr);
  EXPECT_TRUE(unit->visualRange->Targets.empty());
  // 20 s is far more than the time that brought a rescan for a unit with a range.
  EXPECT_FALSE(unit->TickVisualRescan(20)) << "and no rescans";
}

TEST_F(Shots, ASiegeUnitStopsChasingATargetThatTurnedInvalid) {
  MobKind kind = Still();
  kind.siegeUnit = true;
  auto* unit = dynamic_cast<SiegeUnitBehavior*>(Spawn(kSlime, {0, 0}, kind));
  ASSERT_NE(unit, nullptr);
  unit->NetworkclanId(Str("wolves"));
  PlayerBehavior* hall = Building("hall", "bears", {3, 0});
  // Set by hand, so the check is tested without the unit having to find the hall itself.
  unit->TargetToChase = &hall->gameObject();
  EXPECT_TRUE(unit->IsCurrentTargetValid(hall));
  EXPECT_EQ(unit->TargetToChase.get(), &hall->gameObject());
  hall->NetworkclanId(Str("wolves"));  // the village changed hands
  // The check also has a side effect: when the target fails, it clears TargetToChase. A valid
  // target, as above, leaves it alone.
  EXPECT_FALSE(unit->IsCurrentTargetValid(hall));
  EXPECT_EQ(unit->TargetToChase.get(), nullptr);
}

// The admin API's push requests, answered at once.
class PushRecorder : public NullMmoAdminApiManager {
 public:
  struct Push {
    std::vector<std::string> tokens;
    std::string title, message;
  };
  std::vector<Push> pushes;
  void SendZns(const std::string&, const std::string&, const std::vector<std::pair<std::string, std::string>>&, Done,
               Failed, TimedOut) override {}
  void SendOtp(const std::string&, const std::string&, const std::string&, Done, Failed, TimedOut) override {}
  void GetAdminTasks(const std::string&, TasksReceived, Failed, TimedOut) override {}
  void CompleteAdminTask(const std::string&, int32_t, int32_t, Done, Failed, TimedOut) override {}
  void CreateAdminTask(const std::string&, const std::string&, const std::string&, const std::string&, Done, Failed,
                       TimedOut) override {}
  void SendPushNotification(const std::vector<std::string>& tokens, const std::string& title,
                            const std::string& message, Done onComplete, Failed, TimedOut) override {
    // Recorded before the callback runs, so a callback that looks at the list already finds this
    // push. The callback may be empty and is tested before the call.
    pushes.push_back({tokens, title, message});
    if (onComplete) onComplete();
  }

 private:
  // Registers this object as the admin API for as long as it lives. As the last member it is built
  // after the list of pushes and destroyed before it, so the list exists whenever the binding
  // does.
  platform::ServiceBinding<IMmoAdminApiManager> binding_{this};
};

// The world with a recorder of the admin API's push requests.
class WatchHub : public SkillWorld {
 protected:
  // A member of the derived fixture, so it is built after the world and torn down before it.
  PushRecorder admin;
};

TEST_F(WatchHub, OnePushAMinuteForAClanWithTheExactTexts) {
  Clan("wolves", {"ann", "bob"});
  PlayerBehavior* tower = Building("watch", "wolves", {0, 0});
  auto* first = AttachSkill<WatchTowerSkill>(*tower, 4);
  // The towers are about 42 apart with a range of 4, so each sees only its own intruder and both
  // have a reason to warn the same clan.
  PlayerBehavior* tower2 = Building("watch2", "wolves", {30, 30});
  auto* second = AttachSkill<WatchTowerSkill>(*tower2, 4);
  SpawnOnServer(*tower);
  SpawnOnServer(*tower2);
  PlayerBehavior* mate = Player("ann", {1, 0});
  mate->NetworkclanId(Str("wolves"));
  PlayerBehavior* intruder = Player("eve", {-1, 0});
  SecondCollider(*intruder);
  PlayerBehavior* intruder2 = Player("zed", {31, 30});
  Tick();
  EXPECT_EQ(first->attackers, (std::vector<std::string>{"eve"})) << "clan mates never, two colliders once";
  Seconds(59);
  EXPECT_TRUE(admin.pushes.empty()) << "not before a minute has been counted";
  // 61 s in total. Both towers have had an intruder throughout, yet a single push has gone out, so
  // the minute is counted for the clan and not for each tower.
  Seconds(2);
  ASSERT_EQ(admin.pushes.size(), 1u);
  EXPECT_EQ(admin.pushes[0].title, "Clan Warning");
  EXPECT_EQ(admin.pushes[0].message, "Urgent!! There's an intruder attack our village.");
  EXPECT_TRUE(admin.pushes[0].tokens.empty()) << "no member has a push id: the request still goes";
  EXPECT_EQ(second->attackers, (std::vector<std::string>{"zed"}));
  Seconds(30);
  EXPECT_EQ(admin.pushes.size(), 1u) << "the clan's other tower waits for the same minute";
  // 122 s in total, past the second minute, which allows one more push for the two towers
  // together.
  Seconds(31);
  EXPECT_EQ(admin.pushes.size(), 2u);
  // Moves both of the intruder's colliders out of the range of 4 at once. The name may leave the
  // list only when the second collider is gone too.
  intruder->transform().SetPosition({20, 0, 0});
  Tick();
  EXPECT_TRUE(first->attackers.empty()) << "gone once its last collider left";
  (void)intruder2;
}

}  // namespace shot_skill_test
