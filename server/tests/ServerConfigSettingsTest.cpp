// The server's identity and season from its deployment settings.
#include <gtest/gtest.h>

#include "arenas/arena/ArenaBehavior.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "server/datahub/ServerConfigSettings.h"
#include "server/tests/ServerTestSupport.h"

namespace server_config_settings_test {

// Writes settings into the engine's environment, calls the server's readers and compares the
// returned values and the logged errors. A setting can be empty, which means none was given, or
// unset, which lets the season settings fall back to development defaults, and the tests keep the
// two states apart. Tests that write settings open a scratch context first, because the
// environment is reached through the current engine. The last test reads no setting here and
// checks the server's game tuning against the arena's own entry rule.
struct Setting {
  const char* name;
  const char* value;
};

// Both Apply and the defaults test walk this list. A setting missing from it would keep its value
// from one case to the next.
constexpr const char* kNames[] = {"GAME_SERVER_INDEX", "GAME_SEASON_ID", "GAME_SEASON_START", "GAME_SEASON_END",
                                  "GAME_SERVER_START"};

// Each setting empty (a deployment that gives none), then the case's own.
void Apply(const std::vector<Setting>& settings) {
  platform::Environment& env = platform::Engine::Current().environment();
  // Emptied rather than unset, since an unset season setting would bring in the development
  // defaults. The case's own values must come second or they would be wiped.
  for (const char* name : kNames) env.SetVariable(name, "");
  for (const auto& s : settings) env.SetVariable(s.name, s.value);
}

TEST(ServerConfigSettings, EachSettingFillsItsFieldAndAValueThatDoesNotReadIsLeftOutAndNamed) {
  server_test::ScratchContext context{"settings"};
  struct Case {
    std::vector<Setting> settings;
    std::string index, seasonStart, seasonEnd, serverStart;
    int32_t seasonId;
    const char* error;  // a fragment of the error line, or null for none
  };
  // A number must be read to its end, so 3x is refused rather than taken as 3, and a negative
  // season is refused too. A refused value leaves its field as if nothing had been given, and an
  // empty one does so without an error.
  const Case cases[] = {
      {{}, "", "", "", "", 0, nullptr},
      {{{"GAME_SERVER_INDEX", "s1"},
        {"GAME_SEASON_ID", "7"},
        {"GAME_SEASON_START", "2026-12-01T00:00:00.000Z"},
        {"GAME_SEASON_END", "2027-01-31T00:00:00.000Z"},
        {"GAME_SERVER_START", "2026-06-01T08:30:00.000Z"}},
       "s1",
       "2026-12-01T00:00:00.000Z",
       "2027-01-31T00:00:00.000Z",
       "2026-06-01T08:30:00.000Z",
       7,
       nullptr},
      {{{"GAME_SEASON_ID", "seven"}}, "", "", "", "", 0, "GAME_SEASON_ID=\"seven\" is no whole number"},
      {{{"GAME_SEASON_ID", "-1"}}, "", "", "", "", 0, "GAME_SEASON_ID=\"-1\""},
      {{{"GAME_SEASON_ID", "3x"}}, "", "", "", "", 0, "GAME_SEASON_ID=\"3x\""},
      {{{"GAME_SEASON_START", "next monday"}},
       "",
       "",
       "",
       "",
       0,
       "GAME_SEASON_START=\"next monday\" is not a timestamp"},
      {{{"GAME_SEASON_START", ""}}, "", "", "", "", 0, nullptr},
  };
  for (const auto& c : cases) {
    // The first case has no settings, and front() on an empty vector is undefined.
    SCOPED_TRACE(c.settings.empty() ? std::string("no settings") : std::string(c.settings.front().name));
    Apply(c.settings);
    // A new capture for each case keeps one case's error line from answering for another.
    platform::LogCapture log;
    const auto config = server::ServerConfigFromSettings();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->serverIndex.str(), c.index);
    EXPECT_EQ(config->seasonId, c.seasonId);
    EXPECT_EQ(config->startSeasonDate.str(), c.seasonStart);
    EXPECT_EQ(config->endSeasonDate.str(), c.seasonEnd);
    EXPECT_EQ(config->startServerDate.str(), c.serverStart);
    if (c.error)
      EXPECT_TRUE(log.Contains(c.error)) << "the error line names the setting and its value";
    else
      EXPECT_FALSE(log.Contains("is left out"));
  }
}

// Without settings of its own a server takes the development file's: server 0 in season 1, the
// season being the present month, so a local server schedules this month's events.
TEST(ServerConfigSettings, TheDevelopmentDefaultsRunThePresentMonthAsTheSeason) {
  server_test::ScratchContext context{"settings"};
  platform::Environment& env = platform::Engine::Current().environment();
  for (const char* name : kNames) env.UnsetVariable(name);
  struct Case {
    // The time is passed to the reader, so the expected month does not depend on the day the test
    // runs.
    platform::DateTime now;
    const char *start, *end;
  };
  using platform::DateTimeKind;
  // These are the edges of the month arithmetic: the first instant of a year, a leap day, and a
  // December whose end must stay in its own year. The season closes one millisecond before the
  // next month.
  const Case cases[] = {
      {platform::DateTime(2027, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), "2027-01-01T00:00:00.000Z",
       "2027-01-31T23:59:59.999Z"},
      {platform::DateTime(2028, 2, 29, 23, 59, 59, 0, DateTimeKind::Utc), "2028-02-01T00:00:00.000Z",
       "2028-02-29T23:59:59.999Z"},
      {platform::DateTime(2026, 12, 31, 12, 0, 0, 0, DateTimeKind::Utc), "2026-12-01T00:00:00.000Z",
       "2026-12-31T23:59:59.999Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    const auto config = server::ServerConfigFromSettings(c.now);
    ASSERT_TRUE(config);
    EXPECT_EQ(config->serverIndex.str(), "0");
    EXPECT_EQ(config->seasonId, 1);
    EXPECT_EQ(config->startSeasonDate.str(), c.start);
    EXPECT_EQ(config->endSeasonDate.str(), c.end);
    EXPECT_EQ(config->startServerDate.str(), "") << "the server's opening has no default";
  }
  // The word is the setting's, whoever gives it.
  env.SetVariable("GAME_SEASON_START", "current-month");
  // Each end is read by itself: the start becomes the first of February from the given 10
  // February, while the end keeps its written date in another month.
  env.SetVariable("GAME_SEASON_END", "2027-03-01T00:00:00.000Z");
  const auto given = server::ServerConfigFromSettings(platform::DateTime(2027, 2, 10, 8, 0, 0, 0, DateTimeKind::Utc));
  EXPECT_EQ(given->startSeasonDate.str(), "2027-02-01T00:00:00.000Z");
  EXPECT_EQ(given->endSeasonDate.str(), "2027-03-01T00:00:00.000Z");
}

TEST(ServerConfigSettings, EventsOpenSoonAreNamedOrNumberedAndWhatIsNoEventIsLeftOut) {
  server_test::ScratchContext context{"settings"};
  platform::Environment& env = platform::Engine::Current().environment();
  using Id = KDR::DataModels::BaseModels::GameEventId;
  struct Case {
    const char* value;
    std::vector<Id> events;
    const char* error;
  };
  // Spaces around an entry are trimmed, a repeat is dropped and the given order is kept, so the
  // second list gives three events from four entries. Names are case-sensitive. A bad entry costs
  // only itself: 99 is reported and TRex is still read, while None, 0 and the blank entry add no
  // event.
  const Case cases[] = {
      {"", {}, nullptr},
      {"Coloseum", {Id::Coloseum}, nullptr},
      {" Coloseum , 12,NewArena,Coloseum", {Id::Coloseum, Id::ClanArena, Id::NewArena}, nullptr},
      {"coloseum,27", {Id::FinalWar}, "GAME_EVENTS_OPEN_SOON=\"coloseum\" is no game event"},
      {"99,None,0,,TRex", {Id::TRex}, "GAME_EVENTS_OPEN_SOON=\"99\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    env.SetVariable("GAME_EVENTS_OPEN_SOON", c.value);
    platform::LogCapture log;
    EXPECT_EQ(server::EventsOpenSoonFromSettings(), c.events);
    if (c.error)
      EXPECT_TRUE(log.Contains(c.error));
    else
      EXPECT_FALSE(log.Contains("is left out"));
  }
  // Unlike the season settings, this one gives nothing when unset, just as when empty.
  env.UnsetVariable("GAME_EVENTS_OPEN_SOON");
  EXPECT_TRUE(server::EventsOpenSoonFromSettings().empty()) << "no default";
}

TEST(ServerConfigSettings, TheArenaPowerIsAWholeNumberOfZeroOrMore) {
  server_test::ScratchContext context{"settings"};
  platform::Environment& env = platform::Engine::Current().environment();
  const struct {
    const char* value;
    // Zero is a real setting and must stay distinct from no setting, hence the optional.
    std::optional<int32_t> power;
    bool refused;
  } cases[] = {{"", std::nullopt, false},  {"0", 0, false},           {"40", 40, false}, {"-1", std::nullopt, true},
               {"4x", std::nullopt, true}, {" 5", std::nullopt, true}};
  // The whole text must be a number, so even the leading space in the last row is refused, though
  // the event list above trims its spaces.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    env.SetVariable("GAME_ARENA_MIN_POWER", c.value);
    platform::LogCapture log;
    EXPECT_EQ(server::ArenaMinPowerFromSettings(), c.power);
    // Comparing with the flag checks both directions: refused values must be logged and accepted
    // ones must not.
    EXPECT_EQ(log.Contains("GAME_ARENA_MIN_POWER=\"" + std::string(c.value) + "\" is not a whole number"), c.refused);
  }
  env.UnsetVariable("GAME_ARENA_MIN_POWER");
  EXPECT_EQ(server::ArenaMinPowerFromSettings(), std::nullopt) << "the season's own without it";
}

// The novice arena takes a player from its first 10 points (raw 0) through its losses, down to the
// elimination at 1, and until it reaches the upper arena's 80.
TEST(ServerConfigSettings, TheServersTuningLetsEveryNovicePlayerIntoTheNoviceArena) {
  const auto config = server::ServerGameDataConfig();
  ASSERT_TRUE(config);
  // Admission is not one plain range: raw 0 enters as the starting points, 1 is out, and 2 to 79
  // are in.
  const struct {
    int32_t rawPoints;
    bool admitted;
  } cases[] = {{0, true}, {5, true}, {2, true}, {79, true}, {1, false}, {80, false}};
  // The guard returns a refusal, so an empty answer means the player is admitted.
  for (const auto& c : cases)
    EXPECT_EQ(!ArenaBehavior::PointArenaRefusal(0, c.rawPoints, 0, config.get()), c.admitted) << c.rawPoints;
  // Compared with a freshly built record, not a fixed number, so the check follows a change of the
  // default.
  EXPECT_EQ(config->arenaCost, KDR::DataModels::BaseModels::GameDataConfig{}.arenaCost)
      << "the rest as the record has it";
}

}  // namespace server_config_settings_test
