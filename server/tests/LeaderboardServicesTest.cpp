// The server's leaderboard services (configurations, top counts, ranking and reward distribution)
// and the log watcher.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "data/ports/IDataHub.h"
#include "data/records/GameEvent.h"
#include "data/records/LeaderboardConfig.h"
#include "platform/engine/Environment.h"
#include "platform/engine/Service.h"
#include "server/services/LeaderboardRewardService.h"
#include "server/services/LogWatcher.h"
#include "server/services/ServerLeaderBoardManager.h"
#include "server/services/ServerSceneSetup.h"
#include "server/tests/EconomyTestSupport.h"

namespace leaderboard_services_test {

using namespace economy_test;

// Three game events, two leaderboard configurations and two reward boxes are installed as tables,
// and one object carries both services under test. Data runs from event to configuration, from
// there to the top count and the reward list, and from a reward's box to a character's gold. The
// reward tests fill the hub's scores, ask for a distribution and read the gold back. The log
// watcher tests further down share none of this: they have their own fixture, which grows a real
// file in a scratch folder.
class LeaderboardServicesTest : public EconomyTest {
 protected:
  LeaderboardServicesTest() {
    auto events = std::vector<std::shared_ptr<BM::GameEvent>>{};
    // An event's id is also its configuration id, so the number passed in a test tells which board
    // it uses: 1 for players, 2 for clans, 3 for none.
    for (int32_t id : {1, 2, 3}) {
      auto event = std::make_shared<BM::GameEvent>();
      event->id = id;
      event->leaderboardConfigId = id;  // event 3's configuration is missing
      events.push_back(event);
    }
    InstallTable<BM::GameEvent>("GameEvent", events);
    auto players = std::make_shared<BM::LeaderboardConfig>();
    players->id = 1;
    players->leaderboardType = BM::LeaderboardType::Player;
    players->topCount = 2;
    // The list is in rank order: box 5 goes to the first rank and box 6 to the second. Swapping
    // them swaps the winners' gold.
    for (int32_t box : {5, 6}) {
      auto reward = std::make_shared<BM::RewardDataConfig>();
      reward->boxRewardDefault = box;
      players->rewardDataConfigs.push_back(reward);
    }
    auto clans = std::make_shared<BM::LeaderboardConfig>();
    clans->id = 2;
    clans->leaderboardType = BM::LeaderboardType::Clan;
    // Zero takes the refused path: the lookup returns 0 with a log line, and a distribution pays
    // nobody.
    clans->topCount = 0;
    InstallTable<BM::LeaderboardConfig>("LeaderboardConfig", {players, clans});
    // Box 5 gives 30 gold and box 6 gives 20. The amounts differ so that a character's gold alone
    // shows which rank's box it received.
    InstallTable<BM::Box>("Box", {MakeBox(5, BM::RandomType::CheckBox, {Pack(ItemClass::Currency, 1, 100, 30, 30)}),
                                  MakeBox(6, BM::RandomType::CheckBox, {Pack(ItemClass::Currency, 1, 100, 20, 20)})});
    go = platform::GameObject::Create("Leaderboards");
    service = go->AddComponent<LeaderboardRewardService>();
    manager = go->AddComponent<ServerLeaderBoardManager>();
  }
  platform::GameObject* go = nullptr;
  LeaderboardRewardService* service = nullptr;
  ServerLeaderBoardManager* manager = nullptr;
};

TEST_F(LeaderboardServicesTest, TopCountNeedsNoClientSessionOnTheServer) {
  EXPECT_EQ(LeaderboardRewardService::GetConfigTopCount(1), 2);
  EXPECT_EQ(LeaderboardRewardService::GetConfigTopCount(2), 0);
  EXPECT_TRUE(
      log.Contains("[LeaderboardReward] GetConfigTopCount: Config topCount is 0 (<= 0) for gameEventConfigId: "
                   "2. Please check config!"));
  // Event 3 exists but its configuration does not. The result is 0 as for event 2, so only the log
  // message tells the two cases apart.
  EXPECT_EQ(LeaderboardRewardService::GetConfigTopCount(3), 0);
  EXPECT_TRUE(log.Contains("[LeaderboardReward] GetConfigTopCount: Config not found for gameEventConfigId: 3"));
  EXPECT_TRUE(manager->IsPlayerLeaderboard(1));
  EXPECT_TRUE(manager->IsClanLeaderboard(2));
  EXPECT_FALSE(manager->IsClanLeaderboard(3));
  // Only the first argument differs between these two calls, which pins its lower bound: -1 is
  // refused and 0 is accepted.
  EXPECT_FALSE(manager->TryValidateRewardDistributionInputs(-1, 2, "3"));
  EXPECT_TRUE(manager->TryValidateRewardDistributionInputs(0, 2, "3"));
}

TEST_F(LeaderboardServicesTest, RewardsReachTheTopCountRanksInScoreOrder) {
  // Everyone starts with 0 gold, so the amounts checked below are exactly what the distribution
  // added.
  for (const char* user : {"ann", "bo", "cy"}) AddCharacter(*hub, user, 0);
  // The scores are not in rank order. Sorted from high to low they read bo 30, cy 20, ann 10, and
  // the top count of 2 cuts ann off.
  hub->leaderboardScores[1] = {{"ann", 10}, {"bo", 30}, {"cy", 20}};
  auto event = BM::DataHolder::Instance().GetData<BM::GameEvent>(1);
  const auto board = manager->GetLeaderboard(*event);
  // This has to be an ASSERT: with a shorter board the indexing below would read past its end.
  ASSERT_EQ(board.size(), 2u);
  EXPECT_EQ(board[0]->id.str(), "bo");
  EXPECT_EQ(board[1]->id.str(), "cy");

  // The return value counts the ranks that were rewarded, here both places of the board.
  EXPECT_EQ(manager->DistributeRewardsByGameEvent(1, 0, "3"), 2);
  EXPECT_EQ(hub->GetCharacterData("bo")->gold, 30) << "the first rank's box";
  EXPECT_EQ(hub->GetCharacterData("cy")->gold, 20);
  EXPECT_EQ(hub->GetCharacterData("ann")->gold, 0) << "below the top count";
  // The clan board has a score, so the 0 below comes from the configured top count and not from an
  // empty board.
  hub->leaderboardScores[2] = {{"Wolves", 5}};
  EXPECT_EQ(manager->DistributeRewardsByGameEvent(2, 0, "3"), 0) << "a top count of 0 rewards no rank";
}

TEST_F(LeaderboardServicesTest, TheHubGivesAnEndedEventsRewardsThroughTheManager) {
  for (const char* user : {"bo", "cy"}) AddCharacter(*hub, user, 0);
  hub->leaderboardScores[1] = {{"bo", 30}, {"cy", 20}};
  // The hub is reached through its registered interface, so this covers the whole route from the
  // port to the manager rather than a direct call to the manager.
  BM::IDataHub* port = platform::Service<BM::IDataHub>::Get();
  ASSERT_TRUE(port);
  EXPECT_EQ(port->DistributeLeaderboardRewards(1, 0), 2);
  EXPECT_EQ(hub->GetCharacterData("bo")->gold, 30);
  EXPECT_EQ(port->DistributeLeaderboardRewards(3, 0), 0) << "an event without a configuration";
}

TEST_F(LeaderboardServicesTest, ASecondServiceGoesWithItsObject) {
  auto* other = platform::GameObject::Create("Again");
  other->AddComponent<LeaderboardRewardService>();
  other->AddComponent<ServerLeaderBoardManager>();
  // One frame passes before the check, so whatever the second pair does on starting has happened.
  // The fixture's first pair must still be the registered instances.
  context.engine.Tick(1.0f / 60);
  EXPECT_EQ(LeaderboardRewardService::Instance(), service);
  EXPECT_EQ(ServerLeaderBoardManager::Instance(), manager);
}

// ---- the log watcher

TEST(LogWatcherTest, CountsTheLinesThatHoldTheKeyword) {
  // Matching is case-sensitive and finds the keyword inside a longer word, and a line counts once.
  // In the first case "key" before a carriage return and "xkeyx" both match while "a" does not,
  // giving 2; empty lines and a trailing newline add nothing.
  const struct {
    const char* text;
    const char* keyword;
    int32_t count;
  } cases[] = {{"a\nkey\r\nxkeyx", "key", 2},
               {"", "key", 0},
               {"Key\nKEY", "key", 0},
               {"key\n\nkey\n", "key", 2},
               {"a - Error - b\nc", " - Error - ", 1}};
  for (const auto& c : cases) EXPECT_EQ(LogWatcher::CountLinesWithKeyword(c.text, c.keyword), c.count) << c.text;
}

class LogWatcherFileTest : public ::testing::Test {
 protected:
  // Binary mode keeps each newline a single byte on every platform, so file sizes match the text
  // written. The stream closes on return, which puts the text in the file before the watcher reads
  // it.
  void Append(const std::string& text) {
    std::ofstream out(path, std::ios::app | std::ios::binary);
    out << text;
  }
  // Must stay declared before the path, whose initializer reads the scratch folder from it.
  ScratchContext context{"log-watcher"};
  platform::LogCapture log;
  std::string path = (context.scratch.path() / "server.log").string();
};

TEST_F(LogWatcherFileTest, ReadsOnlyWhatWasAppendedAndWarnsAtTheThreshold) {
  Append("old - Error - before start\n");
  auto* watcher = platform::GameObject::Create("LogWatcher")->AddComponent<LogWatcher>();
  // The path and threshold are set before the first tick, because that tick starts the watcher and
  // fixes the offset it reads from.
  watcher->logPathOverride = path;
  watcher->detectThreshold = 3;
  context.engine.Tick(1.0f / 60);
  EXPECT_TRUE(log.Contains("[LogWatcher] Watching log: " + path));
  EXPECT_EQ(watcher->lastFileSize, static_cast<int64_t>(std::filesystem::file_size(path)));
  EXPECT_EQ(LogWatcher::ReadNewLog(path, watcher->lastFileSize), "") << "from the end: nothing";

  // Two of these three lines match. That is below the threshold of 3, so the count is recorded but
  // no warning is logged.
  Append("x - Error - one\nfine\nx - Error - two\n");
  watcher->CheckLog();
  EXPECT_EQ(watcher->lastDetectedCount, 2) << "the line from before the start is not counted";
  EXPECT_FALSE(log.Contains("error lines in the last"));
  // Three new matches just reach the threshold. The expected count is 3 and not 5, since each
  // check counts only what was appended after the previous one.
  Append("x - Error - 3\nx - Error - 4\nx - Error - 5\n");
  // Sixty-one ticks of one second carry the watcher past its 60-second interval, so the check runs
  // without being called directly.
  for (int i = 0; i < 61; ++i) context.engine.Tick(1.0f);
  EXPECT_EQ(watcher->lastDetectedCount, 3) << "the minute's step ran";
  EXPECT_TRUE(log.Contains("[LogWatcher] 3 error lines in the last 60 seconds of " + path));
}

TEST_F(LogWatcherFileTest, WithoutAPathItSwitchesItselfOff) {
  // No path is given, so the first tick finds none and the component ends up disabled.
  auto* watcher = platform::GameObject::Create("LogWatcher")->AddComponent<LogWatcher>();
  context.engine.Tick(1.0f / 60);
  EXPECT_TRUE(log.Contains("[LogWatcher] Không tìm được logPath. Tắt LogWatcher."));
  EXPECT_FALSE(watcher->enabled());
}

TEST_F(LogWatcherFileTest, TheServerSceneRunsTheWatcherBesideTheLeaderboardServicesOnTheDeploymentsFile) {
  Append("old - Error - before start\n");
  platform::Environment& env = context.engine.environment();
  for (const bool named : {true, false}) {
    if (named)
      env.SetVariable("GAME_LOG_WATCH_PATH", path);
    else
      env.UnsetVariable("GAME_LOG_WATCH_PATH");
    // Without clearing, messages of the first round could satisfy the checks of the second.
    log.Clear();
    platform::GameObject* go = platform::GameObject::Create("BattleManager");
    // The path is read from the environment during this call, so the variable has to be set or
    // removed beforehand.
    server::AddLeaderboardServices(*go, server::LogWatchPathFromSettings());
    context.engine.Tick(1.0f / 60);
    EXPECT_EQ(LeaderboardRewardService::Instance(), go->GetComponent<LeaderboardRewardService>()) << named;
    EXPECT_EQ(ServerLeaderBoardManager::Instance(), go->GetComponent<ServerLeaderBoardManager>()) << named;
    auto* watcher = go->GetComponent<LogWatcher>();
    ASSERT_NE(watcher, nullptr) << named;
    EXPECT_EQ(watcher->enabled(), named);
    if (named) {
      EXPECT_TRUE(log.Contains("[LogWatcher] Watching log: " + path));
      std::string errors;
      for (int i = 0; i < 10; ++i) errors += "x - Error - " + std::to_string(i) + "\n";
      Append(errors);
      for (int i = 0; i < 61; ++i) context.engine.Tick(1.0f);
      EXPECT_TRUE(log.Contains("[LogWatcher] 10 error lines in the last 60 seconds of " + path))
          << "ten in a minute reach the default threshold; the line from before the start is not counted";
    } else {
      EXPECT_TRUE(log.Contains("[LogWatcher] Không tìm được logPath. Tắt LogWatcher."));
    }
    // The services must be gone before the next round: an earlier instance keeps its place, so the
    // second object's services would otherwise not be the registered ones.
    platform::DestroyImmediate(go);
  }
}

}  // namespace leaderboard_services_test
