// The server's identity and season from its deployment settings.
#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "server/datahub/ServerConfigSettings.h"
#include "server/tests/ServerTestSupport.h"

namespace server_config_settings_test {

struct Setting {
  const char* name;
  const char* value;
};

void Apply(const std::vector<Setting>& settings) {
  platform::Environment& env = platform::Engine::Current().environment();
  for (const char* name :
       {"GAME_SERVER_INDEX", "GAME_SEASON_ID", "GAME_SEASON_START", "GAME_SEASON_END", "GAME_SERVER_START"})
    env.UnsetVariable(name);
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
    SCOPED_TRACE(c.settings.empty() ? std::string("no settings") : std::string(c.settings.front().name));
    Apply(c.settings);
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

}  // namespace server_config_settings_test
