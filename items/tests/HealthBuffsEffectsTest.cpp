// Health, buffs and timed effects on a server and its client: the health's limits and the final
// war's rules, the heal notice, the buffs' sums and countdown, the effects' expiry against each
// side's clock, and what the HUD of the local player is told.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ItemsTestSupport.h"
#include "core/time/DataUtilsTime.h"
#include "data/rules/CharacterHub.h"
#include "data/testing/InMemoryDataHub.h"
#include "ui/ports/IFinalWarManager.h"
#include "ui/testing/NullFinalWarManager.h"

namespace health_buffs_effects_test {

using namespace itemstest;
using BM::StatType;
using platform::DateTime;
using platform::TimeSpan;

// Runs health, buffs and effects in a world with a server and a client, each on its own engine and
// entered through In. A typical test changes the server's component, ticks the world so that the
// change travels, and reads the client's copy. Ticking the client alone shows what its own timers
// do without news from the server. BuffOf and EffectOf build the records, and ClockHub and
// FinalWar replace the services the rules ask.
std::shared_ptr<BM::Buff> BuffOf(int32_t id, float seconds, float damage = 0) {
  auto buff = std::make_shared<BM::Buff>();
  buff->buffId = id;
  buff->remaninngTime = seconds;
  // With no damage given the buff has no stat at all, so it tests times without changing any sum.
  if (damage > 0) {
    auto stat = std::make_shared<BM::Stat>();
    stat->statType = StatType::Damage;
    stat->value = damage;
    buff->stats.push_back(stat);
  }
  return buff;
}

// The end is stored as text in the format of TimeToString, the form in which the component
// receives it.
std::shared_ptr<BM::Effect> EffectOf(int32_t id, DateTime end) {
  auto effect = std::make_shared<BM::Effect>();
  effect->effectId = id;
  effect->endTime = KDR::DataModel::Utils::DataUtils::TimeToString(end);
  return effect;
}

// A hub whose two clocks the test sets: the server's local one and the client's estimate.
class ClockHub : public BM::InMemoryDataHub {
 public:
  // The clocks stand still until a test sets them: ticks move the timers of the components, not
  // these values. estimate starts as a copy of local and so must be declared after it.
  DateTime local = DateTime(2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Local);
  DateTime estimate = local;
  DateTime LocalNow() const override { return local; }
  DateTime CurrentTime() const override { return estimate; }
};

class FinalWar : public NullFinalWarManager {
 public:
  // Both flags answer alike for every character; the argument is ignored.
  bool eliminated = false, holdsMainBuilding = false;
  bool IsCharacterEliminated(const CharacterBehavior&) const override { return eliminated; }
  bool HoldsMainBuilding(const CharacterBehavior&) const override { return holdsMainBuilding; }

 private:
  // Registers the object for as long as it lives, so a FinalWar inside a block stops applying
  // where the block ends.
  platform::ServiceBinding<IFinalWarManager> binding_{this};
};

class Status : public ItemsWorld {
 protected:
  void SetUp() override { Join(true); }
  // Each hub is released inside the side it was created in. Tests that made none hold null, and
  // reset then does nothing.
  void TearDown() override {
    world_.server.In([&] { serverHub_.reset(); });
    world_.a.In([&] { clientHub_.reset(); });
  }
  // The Health stat of the server's character.
  void SetHealthStat(float health) {
    // Replaces the whole stat record, so nothing of an earlier row is left beside the new Health
    // value.
    server_->statData = std::make_shared<BM::StatData>();
    server_->statData->GetStat(StatType::Health)->value = health;
  }
  CharacterHealth& ServerHealth() { return Part<CharacterHealth>(server_); }
  // Ticks client a alone, `frames` frames of `dt`.
  void TickClient(int frames, float dt) {
    // The server stands still meanwhile, so no update from it can mix with what the client's own
    // timers do.
    for (int i = 0; i < frames; ++i) world_.a.engine->Tick(dt);
  }

  std::unique_ptr<ClockHub> serverHub_, clientHub_;
};

TEST_F(Status, AHealthChangeStaysWithinZeroAndTheHealthStatOfAtLeastTen) {
  // The maximum is taken from the stat first, but is at least 10, and the sum is then limited. 30
  // - 50 stops at 0. With a stat of 7 the maximum is 10, so 5 + 20 ends at 10. The last row
  // changes nothing in value, and the maximum still becomes 80.
  struct Case {
    const char* name;
    int32_t value;
    float stat;
    int32_t change;
    int32_t value2, max2;
  } cases[] = {
      {"a loss below zero stops at zero", 30, 100, -50, 0, 100},
      {"a small Health stat still allows ten", 5, 7, 20, 10, 10},
      {"a gain stops at the maximum", 90, 100, 30, 100, 100},
      {"no change still follows the stat", 50, 80, 0, 50, 80},
  };
  world_.server.In([&] {
    for (const Case& c : cases) {
      SetHealthStat(c.stat);
      // Written directly, past the limits of AddValue, to set the starting point.
      ServerHealth().value = c.value;
      ServerHealth().AddValue(c.change);
      EXPECT_EQ(ServerHealth().value.Value(), c.value2) << c.name;
      EXPECT_EQ(ServerHealth().maxValue.Value(), c.max2) << c.name;
    }
    ServerHealth().value = 99;
    ServerHealth().maxValue = 100;
    EXPECT_TRUE(ServerHealth().IsFull()) << "one short of the maximum counts as full";
    ServerHealth().value = 98;
    EXPECT_FALSE(ServerHealth().IsFull());
    // A maximum of 0 must answer 0 and not divide by it.
    ServerHealth().maxValue = 0;
    EXPECT_EQ(ServerHealth().GetRatio(), 0);
    ServerHealth().maxValue = 10;
    // 30 of 10 would be a ratio of 3, which is cut to 1.
    ServerHealth().value = 30;
    EXPECT_EQ(ServerHealth().GetRatio(), 1);
  });
  world_.Tick(4);
  // 30 is the last value written in the block above. It arrives as it is, although it lies over
  // the maximum of 10.
  EXPECT_EQ(Part<CharacterHealth>(client_).value.Value(), 30) << "replicated to the client";
}

TEST_F(Status, TheFinalWarStopsDamageToTheEliminatedAndHealingOfTheHeldMainBuilding) {
  world_.server.In([&] {
    FinalWar war;
    SetHealthStat(100);
    ServerHealth().value = 50;
    // Elimination blocks the loss, so 50 stays, while the gain of 10 still counts and makes 60.
    war.eliminated = true;
    ServerHealth().AddValue(-20);
    EXPECT_EQ(ServerHealth().value.Value(), 50);
    ServerHealth().AddValue(10);
    EXPECT_EQ(ServerHealth().value.Value(), 60);
    // Now the gain is blocked as well, and the health stays at 60.
    war.holdsMainBuilding = true;
    ServerHealth().AddValue(10);
    EXPECT_EQ(ServerHealth().value.Value(), 60);
  });
}

TEST_F(Status, HealthIsTheServersAndTheHealNoticeTheClients) {
  Heard heard;
  platform::LogCapture log;
  world_.a.In([&] {
    // Listens within the client's scope, where the heal notice is raised.
    heard.Listen();
    CharacterHealth& health = Part<CharacterHealth>(client_);
    // A call to a server method on the client: it changes nothing and leaves the log line checked
    // below.
    health.AddValue(-10);
    EXPECT_EQ(health.value.Value(), 100);
    // A negative amount raises no notice, but zero does, so two lines are expected from three
    // calls.
    health.OnAddHealth(-1);
    health.OnAddHealth(0);
    health.OnAddHealth(12);
  });
  EXPECT_TRUE(
      log.Contains("[Server] function 'System.Void CharacterHealth::AddValue(System.Int32)' called when server "
                   "was not active"));
  EXPECT_EQ(heard.lines, (CallLog{"heal 0", "heal 12"}));
  // The player object reaches the health through its port: a revive restores the Health stat's value.
  world_.server.In([&] {
    EquipmentPtr armour = Item("armour", 1, EquipmentType::Cloth, EquipmentState::Character);
    auto stat = std::make_shared<BM::StatValue>();
    stat->statType = StatType::Health;
    // The fraction is cut, not rounded: 250.75 becomes a maximum of 250.
    stat->value = 250.75f;
    armour->stats.push_back(stat);
    // Without a Health stat the refresh keeps the least maximum, never one below the health.
    server_->OnUpdateStats();
    EXPECT_EQ(ServerHealth().maxValue.Value(), CharacterHealth::kMinimumMaxValue) << "nothing worn";
    Part<CharacterEquipments>(server_).AddEquipment(armour);
    // The refresh has to run again after the armour is worn for its stat to reach the health.
    server_->OnUpdateStats();
    EXPECT_EQ(ServerHealth().maxValue.Value(), 250) << "the stat refresh hands the Health stat over";
    // Zero health is what makes the player dead here; the maximum is untouched, and the revive
    // fills up to it.
    ServerHealth().value = 0;
    EXPECT_EQ(server_->FinalMaxHealth(), 250);
    EXPECT_FALSE(server_->IsAlive());
    server_->LogicRevive(false);
    EXPECT_EQ(ServerHealth().value.Value(), 250);
  });
}

// ---- buffs

TEST_F(Status, AReAddedBuffSumsItsTimesAndFoodIsAnyOfTheNineFoodBuffs) {
  world_.server.In([&] {
    CharacterBuffs& buffs = Part<CharacterBuffs>(server_);
    EXPECT_FALSE(buffs.HaveFood());
    buffs.AddBuff(BuffOf(759, 30));
    // The second buff brings 60 seconds and gets the 30 of the first on top, so the new object
    // itself ends at 90.
    auto again = BuffOf(759, 60);
    buffs.AddBuff(again);
    EXPECT_EQ(*buffs.buffs.Find(759), again) << "stored as the new buff";
    EXPECT_EQ(again->remaninngTime, 90);
    EXPECT_TRUE(buffs.HaveFood());
    // Buff 754 is not one of the food buffs: once 759 is removed it is still held, and the answer
    // is no.
    buffs.AddBuff(BuffOf(754, 5));
    buffs.RemoveBuff(759);
    EXPECT_FALSE(buffs.HaveFood());
  });
}

TEST_F(Status, TheCountdownChecksOnceTheFrameTimeExceedsASecondAndOnlyTheServerRemoves) {
  // The window must exist before the buff arrives, or the call to the HUD would have nowhere to
  // go.
  world_.a.In([&] { windows_->Add<HudWindow>(); });
  world_.server.In([&] { Part<CharacterBuffs>(server_).AddBuff(BuffOf(7, 2, 40)); });
  world_.Tick(2);
  EXPECT_EQ(Count(log_, "hud.buff 7"), 1) << "the local player's HUD shows it";
  CharacterBuffs& buffs = Part<CharacterBuffs>(client_);
  // Read after the ticks above rather than taken as 2, since the client may already have counted
  // some time off.
  const float start = (*buffs.buffs.Find(7))->remaninngTime;
  // Starts the timer from zero, so the frame in which the check falls can be worked out.
  world_.a.In([&] { buffs.timeCheck = 0; });
  // Six frames of 0.17 s reach 1.02 s; the seventh runs the check with it and adds nothing.
  TickClient(7, 0.17f);
  // The check takes off the whole time gathered, 6 x 0.17 = 1.02, not a flat second.
  EXPECT_FLOAT_EQ((*buffs.buffs.Find(7))->remaninngTime, start - 1.02f);
  EXPECT_EQ(buffs.timeCheck, 0);
  TickClient(1, 0.17f);
  EXPECT_FLOAT_EQ(buffs.timeCheck, 0.17f) << "counted from the frame after the check";

  // The client's copy runs out and stays, still folded, until the server's removal arrives.
  TickClient(14, 0.17f);
  EXPECT_LE((*buffs.buffs.Find(7))->remaninngTime, 0);
  // A buff that ran out on the client still counts in the sums; the damage of 40 goes when the
  // server's removal arrives.
  EXPECT_EQ(buffs.BuffData().GetStat(StatType::Damage)->value, 40);
  world_.server.In([&] { Part<CharacterBuffs>(server_).RemoveBuff(7); });
  world_.Tick(2);
  EXPECT_FALSE(buffs.HaveBuff(7));
  EXPECT_EQ(buffs.BuffData().GetStat(StatType::Damage)->value, 0);
  EXPECT_EQ(Count(log_, "hud.removeBuff 7"), 1);

  // The server removes what ran out by itself.
  world_.server.In([&] { Part<CharacterBuffs>(server_).AddBuff(BuffOf(8, 0.5f)); });
  // No remove call is made this time. The ticks carry the server past a check, which finds the
  // half second used up and drops the buff on both sides.
  world_.Tick(150);
  EXPECT_FALSE(world_.server.In([&] { return Part<CharacterBuffs>(server_).HaveBuff(8); }));
  EXPECT_FALSE(buffs.HaveBuff(8));
}

TEST_F(Status, WithoutBuffsTheCountdownWaitsOnBothSidesAndABuffThatComesRunsIt) {
  CharacterBuffs& seen = Part<CharacterBuffs>(client_);
  // An odd value that a running timer would change: 30 frames of 0.1 add up to three seconds.
  world_.a.In([&] { seen.timeCheck = 0.4f; });
  TickClient(30, 0.1f);
  EXPECT_EQ(seen.timeCheck, 0.4f) << "nothing to count down";
  world_.server.In([&] { Part<CharacterBuffs>(server_).AddBuff(BuffOf(9, 60)); });
  world_.Tick(2);
  const float before = seen.timeCheck;
  TickClient(1, 0.1f);
  // Tests for a difference and not for a sum, because the frame may either add its time or run the
  // check and reset the timer.
  EXPECT_NE(seen.timeCheck, before) << "the buff that came runs the client's timer";
  // The server's own timer, asleep while the character had no buff, counts the new one down.
  world_.Tick(150);
  // Anything below 60 will do, as the point is that the server's timer woke up.
  EXPECT_LT(world_.server.In([&] { return (*Part<CharacterBuffs>(server_).buffs.Find(9))->remaninngTime; }), 60);
}

// ---- effects

TEST_F(Status, EffectsRunOutAgainstEachSidesClockAndAReAddKeepsTheEndTime) {
  // Each hub is created inside the side whose clock it sets, so the two sides can disagree about
  // the time.
  world_.server.In([&] { serverHub_ = std::make_unique<ClockHub>(); });
  world_.a.In([&] {
    clientHub_ = std::make_unique<ClockHub>();
    windows_->Add<HudWindow>();
  });
  const DateTime noon = world_.server.In([&] { return serverHub_->local; });
  world_.server.In([&] {
    CharacterEffects& effects = Part<CharacterEffects>(server_);
    effects.AddEffect(EffectOf(3, noon + TimeSpan::FromSeconds(10)));
    // Unlike a buff, an effect added again changes nothing: the end stays 10 seconds after noon,
    // neither replaced nor extended.
    effects.AddEffect(EffectOf(3, noon + TimeSpan::FromSeconds(1000)));
    EXPECT_EQ((*effects.effects.Find(3))->endTime.str(),
              KDR::DataModel::Utils::DataUtils::TimeToString(noon + TimeSpan::FromSeconds(10)));
    EXPECT_TRUE(effects.NotConflict({}));
    // One held effect in the list is enough for a conflict; effect 1 is not held. An empty list,
    // as above, conflicts with nothing.
    EXPECT_TRUE(effects.Conflict({1, 3}));
  });
  world_.Tick(2);
  CharacterEffects& seen = Part<CharacterEffects>(client_);
  ASSERT_TRUE(seen.HaveEffect(3));
  EXPECT_EQ(Count(log_, "hud.effect 3"), 1);

  // The client's estimate passes the end: its copy stays until the server, on its own clock, ends it.
  world_.a.In([&] { clientHub_->estimate = noon + TimeSpan::FromSeconds(11); });
  world_.Tick(90);
  EXPECT_TRUE(seen.HaveEffect(3));
  // Exactly the end time, not later: reaching it already counts as run out.
  world_.server.In([&] { serverHub_->local = noon + TimeSpan::FromSeconds(10); });
  world_.Tick(90);
  EXPECT_FALSE(world_.server.In([&] { return Part<CharacterEffects>(server_).HaveEffect(3); }));
  EXPECT_FALSE(seen.HaveEffect(3));
}

TEST_F(Status, WithoutEffectsTheEffectTimerDoesNotRunAndMaxStatsSumUp) {
  CharacterEffects& effects = Part<CharacterEffects>(client_);
  world_.a.In([&] { effects.timeCheck = 0.4f; });
  TickClient(30, 0.1f);
  EXPECT_EQ(effects.timeCheck, 0.4f);
  world_.server.In([&] {
    // The end lies so far ahead that the effect cannot run out during the test, whichever clock is
    // asked.
    auto effect = EffectOf(4, DateTime(2999, 1, 1, 0, 0, 0, 0, platform::DateTimeKind::Utc));
    auto max = std::make_shared<BM::Stat>();
    max->statType = StatType::Critical;
    max->value = 15;
    // The Max type marks a stat that raises a limit, which is what GetEffectMax sums up.
    max->statValueType = BM::StatValueType::Max;
    effect->stats.push_back(max);
    // A separate copy, so two stats of 15 are added and the sum of 30 shows that neither replaces
    // the other.
    effect->stats.push_back(std::make_shared<BM::Stat>(*max));
    Part<CharacterEffects>(server_).AddEffect(effect);
  });
  world_.Tick(2);
  const float before = effects.timeCheck;
  TickClient(1, 0.1f);
  EXPECT_NE(effects.timeCheck, before) << "an effect that came runs the timer again";
  EXPECT_FLOAT_EQ(effects.GetEffectMax(StatType::Critical), 30);
  // A stat that no effect raises answers 0.
  EXPECT_EQ(effects.GetEffectMax(StatType::Dodge), 0);
  EXPECT_EQ(client_->GetEffectMax(StatType::Critical), 30) << "as the player's stat rules read it";
}

}  // namespace health_buffs_effects_test
