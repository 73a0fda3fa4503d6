/*
 * Exercises the arena records in two parts. Entry and reward conditions are built by small
 * factories and checked against in-memory players and scores, with a log capture wherever the
 * failure text matters, and the configuration is sent through JSON and back. The timed arena runs
 * in the ArenaSchedule fixture, where a season start held by the hub, a day range and a weekday
 * window together decide whether a given moment is playable and how long the wait is. Most
 * schedule checks pass an explicit moment, so their results do not depend on the clock.
 */
#include <gtest/gtest.h>

#include <limits>

#include "data/records/Arena.h"
#include "data/records/NewArenaConfig.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/records/Json.h"
#include "platform/testing/TimeZoneScope.h"

namespace records_arena_test {

using namespace KDR::DataModels::BaseModels;
using platform::DateTime;
using platform::DateTimeKind;
using CondType = NewArenaCondition::NewArenaConditionType;

// Builds a condition from a kind and the operand that kind reads. The other operands keep their
// defaults, so a table row states just the value under test.
NewArenaCondition Condition(CondType type, int32_t intValue = 0, bool boolValue = false,
                            platform::Str stringValue = nullptr, RuntimeAreaType area = RuntimeAreaType::Zone) {
  NewArenaCondition c;
  c.conditionType = type;
  c.intValue = intValue;
  c.boolValue = boolValue;
  c.stringValue = std::move(stringValue);
  c.areatypeValue = area;
  return c;
}

// A player who meets the passing rows of the table below. Tests copy it and clear one field, so a
// failure can be traced to that field. Trophy 50 and VIP level 3 are also the exact bounds used
// there.
InMemoryNewArenaPlayer Player() {
  InMemoryNewArenaPlayer p;
  p.userName = "Hazel";
  p.trophy = 50;
  p.clanId = "clan-1";
  p.memberRole = MemberRole::Coleader;
  p.runtimeArea = RuntimeAreaInfo{"arena-north", RuntimeAreaType::Arena};
  p.landName = "CenterLand";
  p.characterVipLevel = 3;
  return p;
}

TEST(NewArenaConditions, EachKindPassesOrNamesItsFailure) {
  InMemoryNewArenaPlayer player = Player();
  InMemoryNewArenaPlayer clanless = Player();
  clanless.clanId = nullptr;
  InMemoryNewArenaPlayer unknown = Player();
  // An unset level means the character data is missing, which differs from level 0: even a
  // requirement of 0 then fails, with UnknownError rather than VipRequire.
  unknown.characterVipLevel.reset();
  InMemoryNewArenaPlayer nowhere = Player();
  nowhere.runtimeArea.reset();

  // Both trophy bounds are inclusive: 50 passes TrophyMin 50 and TrophyMax 50, while 51 and 49
  // fail with different codes. A boolean operand states the wanted clan state, so HasClan false
  // rejects a player who has a clan, yet IsClanLeader false lets a co-leader through. A missing
  // area prints as empty text before the "!=".
  const struct {
    NewArenaCondition condition;
    const InMemoryNewArenaPlayer* player;
    ErrorCode code;
    const char* line;  // the warning line, or null when it passes
  } cases[] = {
      {Condition(CondType::TrophyMin, 50), &player, ErrorCode::Success, nullptr},
      {Condition(CondType::TrophyMin, 51), &player, ErrorCode::TrophyInvalid, "Hazel failed TrophyMin: 50 < 51"},
      {Condition(CondType::TrophyMax, 50), &player, ErrorCode::Success, nullptr},
      {Condition(CondType::TrophyMax, 49), &player, ErrorCode::TrophyOutOfRange, "Hazel failed TrophyMax: 50 > 49"},
      {Condition(CondType::VipLevel, 3), &player, ErrorCode::Success, nullptr},
      {Condition(CondType::VipLevel, 5), &player, ErrorCode::VipRequire, "Hazel failed VipLevel: 3 < 5 (VipRequire)"},
      {Condition(CondType::VipLevel, 0), &unknown, ErrorCode::UnknownError,
       "Hazel failed VipLevel: character data missing (UnknownError)"},
      {Condition(CondType::HasClan, 0, true), &player, ErrorCode::Success, nullptr},
      {Condition(CondType::HasClan, 0, true), &clanless, ErrorCode::InvalidClan,
       "Hazel failed HasClan: requires clan (InvalidClan)"},
      {Condition(CondType::HasClan, 0, false), &clanless, ErrorCode::Success, nullptr},
      {Condition(CondType::HasClan, 0, false), &player, ErrorCode::InvalidClan,
       "Hazel failed HasClan: must not have clan (InvalidClan)"},
      {Condition(CondType::IsClanLeader, 0, false), &player, ErrorCode::Success, nullptr},
      {Condition(CondType::IsClanLeader, 0, true), &player, ErrorCode::DontHavePermissionToRegister,
       "Hazel failed IsClanLeader: not leader (DontHavePermissionToRegister)"},
      {Condition(CondType::StandingOnAreaType, 0, false, nullptr, RuntimeAreaType::Arena), &player, ErrorCode::Success,
       nullptr},
      {Condition(CondType::StandingOnAreaType, 0, false, nullptr, RuntimeAreaType::Jail), &player,
       ErrorCode::InvalidPosition, "Hazel failed StandingOnAreaType: Arena != Jail (InvalidPosition)"},
      {Condition(CondType::StandingOnAreaType, 0, false, nullptr, RuntimeAreaType::Zone), &nowhere,
       ErrorCode::InvalidPosition, "Hazel failed StandingOnAreaType:  != Zone (InvalidPosition)"},
      {Condition(CondType::StandingOnAreaId, 0, false, "arena-north"), &player, ErrorCode::Success, nullptr},
      {Condition(CondType::StandingOnAreaId, 0, false, "arena-south"), &player, ErrorCode::InvalidPosition,
       "Hazel failed StandingOnAreaId: arena-north != arena-south (InvalidPosition)"},
      {Condition(CondType::StandingOnAreaId, 0, false, "arena-north"), &nowhere, ErrorCode::InvalidPosition,
       "Hazel failed StandingOnAreaId:  != arena-north (InvalidPosition)"},
      {Condition(CondType::StandingOnLand, 0, false, "CenterLand"), &player, ErrorCode::Success, nullptr},
      {Condition(CondType::StandingOnLand, 0, false, "UndeadLand"), &player, ErrorCode::InvalidPosition,
       "Hazel failed StandingOnLand: not in UndeadLand (InvalidPosition)"},
      {Condition(CondType::IsOnline), &nowhere, ErrorCode::Success, nullptr},
      {Condition(static_cast<CondType>(42)), &player, ErrorCode::UnknownError,
       "Hazel failed unknown condition type 42"},
  };
  for (const auto& c : cases) {
    // A capture for each row keeps a warning from an earlier row from satisfying this one, and
    // lets the passing rows demand an empty log.
    platform::LogCapture log;
    SCOPED_TRACE(KDR::EnumName(c.condition.conditionType));
    EXPECT_EQ(c.condition.Check(c.player), c.code);
    if (c.line) {
      EXPECT_TRUE(log.Contains(std::string("Warning - [NewArenaCondition] ") + c.line)) << log.Texts().size();
    } else {
      // A passing condition must stay silent, not merely return Success.
      EXPECT_TRUE(log.Texts().empty());
    }
  }
}

// A null player answers OpponentOffline, whereas the player without an area still passes IsOnline
// in the table above. Being online is therefore judged by the player's presence alone.
TEST(NewArenaConditions, NoPlayerIsOffline) {
  platform::LogCapture log;
  EXPECT_EQ(Condition(CondType::IsOnline).Check(static_cast<const INewArenaPlayer*>(nullptr)),
            ErrorCode::OpponentOffline);
  EXPECT_TRUE(log.Contains("[NewArenaCondition] Check failed because playerBehavior is null"));
}

// The list is walked from the front and stops at the first failure. Trophy 50 passes the minimum
// of 10, then HasClan false fails because the player has a clan, and InvalidClan hides the missing
// VIP level behind it. Once the clan condition is turned round, the VIP condition gets its turn
// and answers UnknownError.
TEST(NewArenaConditions, ConditionsRunInOrderAndTheFirstFailureAnswers) {
  InMemoryNewArenaPlayer player = Player();
  player.characterVipLevel.reset();
  NewArenaCondition inactive = Condition(CondType::TrophyMin, 1000);
  inactive.isActive = false;  // not consulted by the check
  platform::List<NewArenaCondition> conditions{
      Condition(CondType::TrophyMin, 10), Condition(CondType::HasClan, 0, false), Condition(CondType::VipLevel, 1)};
  EXPECT_EQ(NewArenaConfig::CheckConditions(conditions, &player), ErrorCode::InvalidClan);
  conditions[1].boolValue = true;
  EXPECT_EQ(NewArenaConfig::CheckConditions(conditions, &player), ErrorCode::UnknownError);
  player.characterVipLevel = 1;
  EXPECT_EQ(NewArenaConfig::CheckConditions(conditions, &player), ErrorCode::Success);
  // Placed in front, the inactive condition still decides the result: 50 is below 1000, so
  // TrophyInvalid comes back although the three conditions after it pass.
  conditions.insert(conditions.begin(), inactive);
  EXPECT_EQ(NewArenaConfig::CheckConditions(conditions, &player), ErrorCode::TrophyInvalid);
  // A null list counts as having no conditions and lets the player in.
  EXPECT_EQ(NewArenaConfig::CheckConditions(platform::List<NewArenaCondition>::Null(), &player), ErrorCode::Success);
}

// Member score with three independent counters, so that a test can tell which one a condition
// reads.
struct Member : INewArenaMemberScore {
  int32_t score = 0, mobs = 0, players = 0;
  int32_t GetScore() const override { return score; }
  int32_t GetKillMobCount() const override { return mobs; }
  int32_t GetKillPlayerCount() const override { return players; }
};
struct Team : INewArenaTeamScore {
  int32_t score = 0;
  int32_t GetScore() const override { return score; }
};

NewArenaRewardCondition RewardCondition(NewArenaRewardCondition::RewardConditionType type, int32_t value,
                                        bool active = true) {
  NewArenaRewardCondition c;
  c.conditionType = type;
  c.intValue = value;
  c.isActive = active;
  return c;
}

// Minimums are inclusive: score 10 passes ScoreMin 10 and fails 11. Member kinds work without a
// team, but TeamScoreMin fails when the team is null, and ScoreMin 0 fails when the member is
// null, so a missing side is not treated as a score of zero.
TEST(NewArenaRewards, ConditionsAgainstMemberAndTeam) {
  using R = NewArenaRewardCondition::RewardConditionType;
  Member member;
  member.score = 10;
  member.mobs = 3;
  member.players = 2;
  Team team;
  team.score = 40;
  EXPECT_TRUE(RewardCondition(R::ScoreMin, 10).Check(&member, &team));
  EXPECT_FALSE(RewardCondition(R::ScoreMin, 11).Check(&member, &team));
  EXPECT_TRUE(RewardCondition(R::KillMobCountMin, 3).Check(&member, nullptr));
  EXPECT_FALSE(RewardCondition(R::KillPlayerCountMin, 3).Check(&member, nullptr));
  EXPECT_TRUE(RewardCondition(R::TeamScoreMin, 40).Check(&member, &team));
  EXPECT_FALSE(RewardCondition(R::TeamScoreMin, 1).Check(&member, nullptr));
  EXPECT_FALSE(RewardCondition(R::ScoreMin, 0).Check(nullptr, &team));
  // With both pointers null this passes, so the active flag has to be tested before either score
  // is touched.
  EXPECT_TRUE(RewardCondition(R::ScoreMin, 99, false).Check(nullptr, nullptr)) << "inactive never blocks";
  // The capture starts just before the unknown kind is checked. That kind fails closed and logs
  // its number.
  platform::LogCapture log;
  EXPECT_FALSE(RewardCondition(static_cast<R>(9), 0).Check(&member, &team));
  EXPECT_TRUE(log.Contains("[NewArenaRewardCondition] Unknown condition type 9"));

  NewArenaRewardConfig config;
  // A new reward configuration is inactive and pays nothing. This is the reverse of an inactive
  // condition, which passes.
  EXPECT_FALSE(config.CheckConditions(&member, &team)) << "inactive never pays";
  config.isActive = true;
  EXPECT_TRUE(config.CheckConditions(&member, &team)) << "no conditions";
  // For this member the first condition fails (10 < 99), the second passes (3 >= 1) and the third
  // is inactive. Any-mode therefore succeeds through the mob count, while all-mode fails on the
  // score until its minimum drops to 5.
  config.conditions = {RewardCondition(R::ScoreMin, 99), RewardCondition(R::KillMobCountMin, 1),
                       RewardCondition(R::TeamScoreMin, 1000, false)};
  EXPECT_TRUE(config.CheckConditions(&member, &team)) << "any";
  config.isSatisfyAllCondition = true;
  EXPECT_FALSE(config.CheckConditions(&member, &team));
  config.conditions[0].intValue = 5;
  EXPECT_TRUE(config.CheckConditions(&member, &team)) << "all, the inactive one passing";
  // The configuration's own switch wins even though its conditions are all met at this point.
  config.isActive = false;
  EXPECT_FALSE(config.CheckConditions(&member, &team));
}

// For manual teams the name list sets both counts: three names give 3 and 3, whatever minTeams and
// maxTeams say, and a null list gives 0. Changing the type to Clan brings the stored 1 and 8 back
// into use.
TEST(NewArenaConfigRecord, TeamCountsAndTableForm) {
  TeamConfig manual;
  manual.teamType = TeamType::Manual;
  manual.minTeams = 1;
  manual.maxTeams = 8;
  manual.teamName = {"Red", "Blue", "Green"};
  EXPECT_EQ(manual.GetMinTeamCount(), 3);
  EXPECT_EQ(manual.GetMaxTeamCount(), 3);
  manual.teamName = nullptr;
  EXPECT_EQ(manual.GetMaxTeamCount(), 0);
  manual.teamType = TeamType::Clan;
  EXPECT_EQ(manual.GetMinTeamCount(), 1);
  EXPECT_EQ(manual.GetMaxTeamCount(), 8);

  NewArenaConfig config;
  // Text and lists start out null rather than empty, and the record comparison after the JSON trip
  // covers the fields left that way too.
  EXPECT_TRUE(config.landName.IsNull());
  EXPECT_TRUE(config.registerConditions.IsNull());
  config.arenaPosition = platform::Vector2(1.5f, -2);
  config.registerConditions = {Condition(CondType::StandingOnLand, 0, false, "CenterLand")};
  config.spawnConfigs = platform::List<ArenaSpawnConfig>{ArenaSpawnConfig{}};
  // Nesting a list of conditions inside a list of spawn configurations makes the round trip cover
  // records two levels deep.
  config.spawnConfigs[0].spawnConditions = {ArenaSpawnConfig::SpawnCondition{}};
  config.spawnConfigs[0].spawnConditions[0].conditionType = ArenaSpawnConfig::SpawnCondition::SpawnConditionType::Score;
  config.quitBattleTelePoint.landName = "CenterLand";
  config.noReviveKickMode = NewArenaConfig::NoReviveKickMode::KickOnDeath;
  std::string json = config.ToJson();
  // The whole number -2 is written as -2.0, so a float field keeps a decimal point in the text.
  EXPECT_NE(json.find(R"("arenaPosition":{"x":1.5,"y":-2.0})"), std::string::npos) << json;
  auto back = platform::FromJsonText<NewArenaConfig>(json);
  // A failed parse gives null, so the test has to stop here before back is dereferenced.
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(platform::RecordEquals(*back, config));
  EXPECT_EQ(back->spawnConfigs[0].spawnConditions[0].conditionType,
            ArenaSpawnConfig::SpawnCondition::SpawnConditionType::Score);
}

// ---- the timed arena

class ArenaSchedule : public records_test::RecordServicesTest {
 protected:
  // The window times end in Z while Local builds local times. With the zone fixed to UTC the two
  // agree on any machine, so 13:00Z is 13:00 in the tests.
  platform::testing::TimeZoneScope utc{"UTC"};
  Arena arena;
  std::shared_ptr<GameEventTime> wednesday = std::make_shared<GameEventTime>();

  // Days count from the season start: 1 May plus 0 opens the arena and 1 May plus 30 closes it at
  // 31 May 00:00. Inside that range the single window runs from 13:00 to 15:00 on weekday 3, which
  // is Wednesday.
  void SetUp() override {
    hub->seasonStartDate = Local(2024, 5, 1, 0);
    arena.startDay = 0;
    arena.endDay = 30;
    wednesday->dayOfWeek = 3;
    wednesday->timeStart = "13:00:00.000Z";
    wednesday->timeEnd = "15:00:00.000Z";
    arena.gameEventTimes = {wednesday};
  }
  static DateTime Local(int y, int mo, int d, int h, int mi = 0) {
    return DateTime(y, mo, d, h, mi, 0, 0, DateTimeKind::Local);
  }
};

// At 14:00 one hour of the 13:00 to 15:00 window is left, hence 3600. During a window the wait is
// 0 and the next event time is the moment passed in, not the window's start.
TEST_F(ArenaSchedule, PlayableInsideTodaysWindow) {
  std::shared_ptr<GameEventTime> current;
  ASSERT_TRUE(arena.IsPlayable(current, Local(2024, 5, 15, 14)));  // a Wednesday
  EXPECT_EQ(current, wednesday);
  EXPECT_DOUBLE_EQ(arena.GetRemainingSeconds(Local(2024, 5, 15, 14)), 3600);
  EXPECT_DOUBLE_EQ(arena.GetTimeUntilNextGameEvent(Local(2024, 5, 15, 14)), 0);
  EXPECT_EQ(arena.GetDateTimeUntilNextGameEvent(Local(2024, 5, 15, 14)), Local(2024, 5, 15, 14));
}

TEST_F(ArenaSchedule, TheWeekdayIsThatOfTheTimeGiven) {
  EXPECT_TRUE(Arena::IsDayOfWeek(*wednesday, Local(2024, 5, 15, 1)));
  EXPECT_FALSE(Arena::IsDayOfWeek(*wednesday, Local(2024, 5, 16, 1)));
  // A record whose weekday was left at its default also matches a Thursday, so it acts as a daily
  // window.
  GameEventTime daily;
  EXPECT_TRUE(Arena::IsDayOfWeek(daily, Local(2024, 5, 16, 1)));
}

TEST_F(ArenaSchedule, AWindowOfAnotherWeekdayIsNotPlayableButIsAwaited) {
  // Thursday 10:00: the window of the UTC date (Thursday 13:00) lies ahead, but it is no Thursday window.
  std::shared_ptr<GameEventTime> current = wednesday;
  EXPECT_FALSE(arena.IsPlayable(current, Local(2024, 5, 16, 10)));
  // The variable held the Wednesday window before the call, so null shows that a refusal clears
  // the out parameter.
  EXPECT_EQ(current, nullptr);
  EXPECT_EQ(arena.GetRemainingSeconds(Local(2024, 5, 16, 10)), 0);
  // The wait does not filter today's window by weekday: from 10:00 to 13:00 is three hours,
  // although IsPlayable refuses this Thursday.
  EXPECT_DOUBLE_EQ(arena.GetTimeUntilNextGameEvent(Local(2024, 5, 16, 10)), 3 * 3600);
  // Tuesday evening: the window moves to Wednesday.
  EXPECT_DOUBLE_EQ(arena.GetTimeUntilNextGameEvent(Local(2024, 5, 14, 16)), 21 * 3600);
  // From Tuesday 16:00 to Wednesday 13:00 is 8 + 13 = 21 hours.
  EXPECT_EQ(arena.GetDateTimeUntilNextGameEvent(Local(2024, 5, 14, 16)), Local(2024, 5, 15, 13));
  // Thursday 16:00: nothing later today.
  EXPECT_EQ(arena.GetTimeUntilNextGameEvent(Local(2024, 5, 16, 16)), std::numeric_limits<double>::max());
  // The search does not reach the following Wednesday, 22 May, although it lies within the active
  // days. The seconds form answers with the largest double, and the date form falls back to the
  // end of the last day.
  EXPECT_EQ(arena.GetDateTimeUntilNextGameEvent(Local(2024, 5, 16, 16)), Local(2024, 5, 31, 0));
}

TEST_F(ArenaSchedule, ClosedOutsideItsDaysOrWhenUnavailable) {
  // The closing moment itself still counts as active; one minute later does not.
  EXPECT_TRUE(arena.IsInActiveDay(Local(2024, 5, 31, 0)));
  EXPECT_FALSE(arena.IsInActiveDay(Local(2024, 5, 31, 0, 1)));
  EXPECT_FALSE(arena.IsInActiveDay(Local(2024, 4, 30, 23)));
  DateTime june = Local(2024, 6, 5, 14);  // a Wednesday after the last day
  EXPECT_FALSE(arena.IsPlayable(june));
  EXPECT_EQ(arena.GetTimeUntilNextGameEvent(june), std::numeric_limits<double>::max());
  // After the end, the fallback date lies in the past, so a caller cannot assume the result is
  // later than the time it passed.
  EXPECT_EQ(arena.GetDateTimeUntilNextGameEvent(june), Local(2024, 5, 31, 0));

  arena.isAvailable = false;
  EXPECT_FALSE(arena.IsPlayable(Local(2024, 5, 15, 14)));
  // Availability is restored so that the next refusal can come just from the null entry, which is
  // skipped rather than dereferenced.
  arena.isAvailable = true;
  arena.gameEventTimes = {nullptr};
  EXPECT_FALSE(arena.IsPlayable(Local(2024, 5, 15, 14)));
  arena.gameEventTimes = platform::List<std::shared_ptr<GameEventTime>>();
  // At 10:00 on a Wednesday the usual window would be three hours away, so the largest double
  // shows that an empty list offers nothing to wait for.
  EXPECT_EQ(arena.GetTimeUntilNextGameEvent(Local(2024, 5, 15, 10)), std::numeric_limits<double>::max());
}

TEST_F(ArenaSchedule, WithoutAHubTheDaysCountFromNow) {
  // The hub stays bound and just its season start is absent; the current time then serves as day
  // 0. A range of -1 to 1 holds the present with a day to spare on either side, while a range
  // starting at 1 opens tomorrow.
  hub->seasonStartDate.reset();
  arena.startDay = -1;
  arena.endDay = 1;
  EXPECT_TRUE(arena.IsInActiveDay(DateTime::Now()));
  arena.startDay = 1;
  EXPECT_FALSE(arena.IsInActiveDay(DateTime::Now()));
}

}  // namespace records_arena_test
