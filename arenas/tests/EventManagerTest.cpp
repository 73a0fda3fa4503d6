// The server's scheduler over a hub fake on a clock the test sets: building the records, the
// state check with its start actions, the looping bonus events, the daily trophy step, the legacy
// arena window and the order of the client list; the client's list and its look-ups.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "arenas/events/EventManager.h"
#include "arenas/events/VikingRushManager.h"
#include "arenas/seasons/SeasonEventMergeRules.h"
#include "arenas/tests/EventTestSupport.h"
#include "data/ports/IDataHub.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ServerConfig.h"
#include "data/records/ServerInfo.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullDataHub.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/testing/TimeZoneScope.h"

namespace event_manager_test {

namespace BM = KDR::DataModels::BaseModels;
using event_test::Utc;
using event_test::Window;
namespace Calendar = EventTimeExtension;
using BM::GameEventId;
using BM::GameEventState;
using BM::GameEventTimeType;
using platform::DateTime;
using platform::DateTimeKind;

// What the scheduler asks of the hub, on a local clock the test sets.
class SchedulerHub : public BM::NullDataHub {
 public:
  // The fake's single clock. Nothing advances it, so time moves only when a test sets it through
  // At, and a test that forgets to do so stays at the fixture's starting instant.
  DateTime local;
  int32_t offsetHours = 0;
  bool finalWar = false;
  std::shared_ptr<BM::ServerConfig> config = std::make_shared<BM::ServerConfig>();
  // The scheduler reads stored and writes to saved; the fake never carries one over into the
  // other. Both hold shared pointers rather than copies, so a state read from saved is the
  // record's state at the moment of reading, not at the moment of saving.
  std::vector<std::shared_ptr<GameEventData>> stored, saved;
  std::vector<std::shared_ptr<BM::ClanData>> clans;
  std::vector<std::string> savedClans;
  // Payouts are appended without removing duplicates, so an event rewarded twice shows up as a
  // second pair and fails the comparison.
  std::vector<std::pair<int32_t, int32_t>> rewards;  // (event configuration id, season)
  std::vector<int32_t> dialogs;
  int villageInits = 0;
  std::shared_ptr<BM::GameDataConfig> gameConfig;

  DateTime LocalNow() const override { return local; }
  // Derived from the local clock: with offsetHours 2 and local 10:00 the server reads 08:00. The
  // tests here leave the offset at 0, so both clocks agree.
  DateTime ServerNow() const override { return local.AddHours(-offsetHours); }
  int32_t serverOffsetTime() const override { return offsetHours; }
  bool IsFinalWar() const override { return finalWar; }
  std::shared_ptr<BM::ServerConfig> GetServerConfig() const override { return config; }
  std::vector<std::shared_ptr<GameEventData>> GetStoredGameEvents() override { return stored; }
  void SaveGameEventData(const std::shared_ptr<GameEventData>& data) override { saved.push_back(data); }
  std::vector<std::shared_ptr<BM::ClanData>> GetAllClanData() override { return clans; }
  void SaveClanData(BM::ClanData& clan) override { savedClans.push_back(clan.clanName.str()); }
  void InitClanVillage() override { ++villageInits; }
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return gameConfig; }
  int32_t DistributeLeaderboardRewards(int32_t configId, int32_t seasonId) override {
    rewards.emplace_back(configId, seasonId);
    return 1;
  }
  void SendServerNotificationToAll(std::string_view, int32_t dialogId, std::string_view) override {
    dialogs.push_back(dialogId);
  }
};

class EventManagerTest : public ::testing::Test {
 protected:
  // The body runs after all members are built, so the hub is already bound as the service when the
  // EventManager component is created.
  EventManagerTest() {
    hub.config->serverIndex = "s1";
    hub.config->seasonId = 4;
    hub.config->startSeasonDate = "2024-03-01T00:00:00.000Z";
    BM::DataHolder& data = BM::DataHolder::Instance();
    // A filler row that pushes "s1" to index 1. Event rows name servers by this index, so adding
    // or removing a row before "s1" would take the default server list {1} off this server.
    data.AddData<BM::ServerInfo>()->ServerId = "s0";
    data.AddData<BM::ServerInfo>()->ServerId = "s1";  // index 1
    events = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
    // In New York this instant is 20:00 on 29 February. The local and UTC dates differ, so a
    // calculation that takes the calendar day from the wrong clock lands a day off.
    At(Utc(2024, 3, 1, 1));
  }

  // A configuration row of this server (index 1) unless `servers` says otherwise.
  std::shared_ptr<BM::GameEvent> Row(GameEventId id, int dayStart, int dayEnd, std::vector<int32_t> servers = {1}) {
    // Row ids count from 0 in the order of the calls, and the scheduler's records carry them as
    // text. The tests' literal ids such as "4" depend on that order. The row returned is the one
    // in the table, so a test may still change it before CreateEventData reads it.
    auto row = BM::DataHolder::Instance().AddData<BM::GameEvent>();
    row->gameEventId = id;
    // Days are offsets from the season start: with a start of 1 March, day 0 is 1 March and day 10
    // is 11 March.
    row->dayStart = dayStart;
    row->dayEnd = dayEnd;
    row->endTimeType = BM::GameEventEndTimeType::DayEnd;
    row->serverInfoIds = platform::List<int32_t>{};
    for (int32_t s : servers) row->serverInfoIds.push_back(s);
    return row;
  }
  // Moves the clock and nothing else. Records keep their states until the test runs a check or a
  // server frame.
  void At(DateTime utc) { hub.local = utc.ToLocalTime(); }
  std::shared_ptr<GameEventData> Find(GameEventId id) const { return events->GetGameEventData(id); }
  std::vector<std::string> ClientOrder() const {
    std::vector<std::string> ids;
    for (const auto& record : events->GetGameEventDatasForClient()) ids.push_back(record->id.str());
    return ids;
  }

  // Declaration order matters here. The zone comes before everything that may convert times, the
  // engine before its scope, and the hub before the binding that points to it. Destruction runs in
  // reverse, so the binding goes while the hub still exists.
  platform::testing::TimeZoneScope zone{"America/New_York"};
  platform::Engine engine{platform::EngineOptions{"events", true}};
  platform::EngineScope scope{engine};
  platform::LogCapture log;
  SchedulerHub hub;
  platform::ServiceBinding<BM::IDataHub> binding{&hub};
  // A plain pointer to a component made in the engine; the fixture does not delete it.
  EventManager* events = nullptr;
};

TEST_F(EventManagerTest, RecordsComeFromThisServersRowsMergedWithTheStore) {
  Row(GameEventId::TRex, 0, 10);                           // 0: this server
  Row(GameEventId::Hunting, 0, 10, {0});                   // 1: another server
  Row(GameEventId::FinalWar, 0, 10, {0});                  // 2: final war, listed elsewhere
  Row(GameEventId::Coloseum, 2, 20)->isAvailable = false;  // 3: switched off
  Row(GameEventId::ClanArena, 0, 20);                      // 4: stored as completed
  auto stored = std::make_shared<GameEventData>();
  // Matches the fifth row by id. This is the link by which a stored record finds its
  // configuration.
  stored->id = "4";
  stored->state = GameEventState::Completed;
  stored->createTime = "2024-02-01T00:00:00.000Z";
  stored->startDay = "2000-01-01T00:00:00.000Z";  // days always come from the configuration
  hub.stored.push_back(stored);

  events->CreateEventData();
  // Of the five rows, 1 and 2 list only server 0 and 3 is switched off, which leaves 0 and 4.
  // Records keep their row's id, so positions in the list and ids drift apart: the record at
  // position 1 has id "4".
  ASSERT_EQ(events->gameEvents().size(), 2u);
  EXPECT_EQ(events->gameEvents()[0]->id.str(), "0");
  // The clock already stands inside days 0 to 10, yet a new record waits in CountingDown. Building
  // the list does not start events; CheckEventState does.
  EXPECT_EQ(events->gameEvents()[0]->state, GameEventState::CountingDown);
  EXPECT_EQ(events->gameEvents()[0]->seasonId, 4);
  EXPECT_EQ(events->gameEvents()[0]->endDay.str(), "2024-03-11T00:00:00.000Z");
  const auto& arena = events->gameEvents()[1];
  EXPECT_EQ(arena->id.str(), "4");
  EXPECT_EQ(arena->state, GameEventState::Active) << "a completed record whose end lies ahead comes back";
  EXPECT_EQ(arena->createTime.str(), "2024-02-01T00:00:00.000Z");
  EXPECT_EQ(arena->startDay.str(), "2024-03-01T00:00:00.000Z");
  EXPECT_TRUE(log.Contains("state Completed -> Active"));

  // On a final-war server the final war's row is taken whatever its server list says.
  hub.finalWar = true;
  // Building again reads the rows and the final-war flag afresh. The flag lifts the server list
  // for the final war alone, so Hunting, also listed for server 0, stays out.
  events->CreateEventData();
  EXPECT_TRUE(Find(GameEventId::FinalWar));
  EXPECT_FALSE(Find(GameEventId::Hunting));
}

TEST_F(EventManagerTest, StoredEventsOffTheCalendarEndOnceWithTheirRewards) {
  Row(GameEventId::TRex, 0, 10);      // 0: scheduled
  Row(GameEventId::FinalWar, 0, 10);  // 1: scheduled, carries its war
  // Puts a record of season 3 into the store while the configuration stands at season 4, so a
  // reward paid for the wrong season can be told apart.
  const auto storedAs = [&](const char* id, GameEventState state, int32_t leaderboard) {
    auto record = std::make_shared<GameEventData>();
    record->id = id;
    record->state = state;
    record->leaderboardConfig = leaderboard;
    record->seasonId = 3;
    hub.stored.push_back(record);
    return record;
  };
  storedAs("0", GameEventState::InProgress, 6);
  auto war = storedAs("1", GameEventState::InProgress, 0);
  war->finalWarState = std::make_shared<FinalWarState>();
  war->finalWarState->owner = "Keepers";
  // Only rows 0 and 1 exist, so ids 7, 8 and 9 have no place in the calendar. Id 7 is stored twice
  // to show that a duplicate neither pays nor saves a second time.
  storedAs("7", GameEventState::InProgress, 4);  // its row left this server
  storedAs("7", GameEventState::CountingDown, 4);
  storedAs("8", GameEventState::Completed, 5);  // ended long ago
  storedAs("9", GameEventState::CountingDown, 0);

  events->CreateEventData();
  // The pair is the event's id 7, not its leaderboard 4, with the record's own season 3, not the
  // current season 4. Record 0 also has a leaderboard but is still scheduled, so it pays nothing
  // yet.
  EXPECT_EQ(hub.rewards, (std::vector<std::pair<int32_t, int32_t>>{{7, 3}}))
      << "only the unscheduled, unfinished record with a leaderboard, once";
  std::vector<std::string> saved;
  for (const auto& record : hub.saved) saved.push_back(record->id.str() + ":" + KDR::EnumName(record->state));
  // Record 9 has no leaderboard, so it is ended and saved without a payout. Record 8 was already
  // Completed and is not written again.
  EXPECT_EQ(saved, (std::vector<std::string>{"7:Completed", "9:Completed"}));
  ASSERT_TRUE(Find(GameEventId::FinalWar));
  EXPECT_EQ(Find(GameEventId::FinalWar)->finalWarState, war->finalWarState) << "the war comes back with its record";
  EXPECT_EQ(Find(GameEventId::TRex)->state, GameEventState::InProgress);

  hub.saved.clear();
  // The store still holds the same record objects, so the second start stays quiet only because of
  // what the first one left behind.
  events->CreateEventData();  // a second start finds them ended
  EXPECT_EQ(hub.rewards.size(), 1u);
  EXPECT_TRUE(hub.saved.empty());
}

TEST_F(EventManagerTest, LogLinesGlobalObstaclesAndTheArenaWait) {
  Row(GameEventId::Hunting, 0, 10);
  events->CreateEventData();
  events->Log("first hunt", GameEventId::Hunting, BM::GameLogType::Info);
  // No Viking record exists, so the line is still written, under the tag UnknownEvent, instead of
  // being dropped.
  events->Log("no such event", GameEventId::Viking, BM::GameLogType::Info);
  EXPECT_TRUE(log.Contains("[EventManager][Hunting] first hunt"));
  EXPECT_TRUE(log.Contains("[EventManager][UnknownEvent] no such event"));
  // With no new arena event scheduled the answer is -1, which callers must tell apart from a wait
  // of zero seconds.
  EXPECT_EQ(events->GetTimeUntilNextNewArenaEvent(), -1.0f);

  // The game configuration's obstacles, one per id; a second install replaces, not repeats.
  hub.gameConfig = std::make_shared<BM::GameDataConfig>();
  hub.gameConfig->globalArena = platform::List<std::shared_ptr<BM::ObstacleData>>{};
  for (int32_t id : {4, 5}) {
    auto obstacle = std::make_shared<BM::ObstacleData>();
    obstacle->id = id;
    obstacle->sizeX = static_cast<float>(id);
    hub.gameConfig->globalArena.push_back(obstacle);
  }
  // An empty entry in the configuration has to be skipped: the list is expected to hold two
  // obstacles, not three.
  hub.gameConfig->globalArena.push_back(nullptr);
  events->OnHaveGameDataConfig(BM::SeasonEventType::None);
  // Changes obstacle 4 from size 4 to 40 between the installs. The second install must bring in
  // the new value under the same id and leave the count at two.
  hub.gameConfig->globalArena[0]->sizeX = 40;
  events->OnHaveGameDataConfig(BM::SeasonEventType::None);
  ASSERT_EQ(events->globalArenaObstacleData().size(), 2u);
  EXPECT_EQ(events->globalArenaObstacleData()[0].sizeX, 40);
  EXPECT_EQ(events->globalArenaObstacleData()[1].id, 5);
}

TEST_F(EventManagerTest, AnUnreadableSeasonStartSchedulesNothing) {
  Row(GameEventId::TRex, 0, 10);
  // The row itself would qualify, so the empty result comes from the date alone. The failure is
  // logged, and no default date is put in its place.
  hub.config->startSeasonDate = "next monday";
  EXPECT_TRUE(events->CreateEventData().empty());
  EXPECT_TRUE(log.Contains("is not a date: no event is scheduled"));
}

TEST_F(EventManagerTest, TheCheckRunsEachEventsStartAction) {
  // Each entry gives the state after one check within the event's days and the number of
  // worldActions calls for it. The two do not go together: OrcRevenge acts but keeps counting
  // down, while Coloseum goes in progress without an action. ClanWorldBoss appears twice because
  // its result depends on the leaderboard: 3 starts it, 5 does not.
  const struct {
    GameEventId id;
    int32_t leaderboard;
    GameEventState after;
    int actions;
  } cases[] = {
      {GameEventId::SeasonStart, 0, GameEventState::Completed, 0},
      {GameEventId::TRex, 0, GameEventState::InProgress, 1},
      {GameEventId::ClanAndOrcVillage, 0, GameEventState::Completed, 1},
      {GameEventId::ClanWorldBoss, 5, GameEventState::CountingDown, 0},
      {GameEventId::ClanWorldBoss, 3, GameEventState::InProgress, 1},
      {GameEventId::PoisonSlimeKing, 9, GameEventState::CountingDown, 0},
      {GameEventId::Coloseum, 0, GameEventState::InProgress, 0},
      {GameEventId::Hunting, 0, GameEventState::InProgress, 1},
      {GameEventId::OrcRevenge, 0, GameEventState::CountingDown, 1},
      {GameEventId::x2Gold, 0, GameEventState::CountingDown, 0},
      {GameEventId::NewArena, 0, GameEventState::CountingDown, 0},
      {GameEventId::VillageProtection, 0, GameEventState::InProgress, 0},
      {GameEventId::AreaClash, 0, GameEventState::InProgress, 0},
  };
  // Adding the rows in table order makes entry i the record with id i. The loop below looks
  // records up by that id, since the event type could not tell the two ClanWorldBoss entries
  // apart. A row added before this loop would shift every id.
  for (const auto& c : cases) Row(c.id, 0, 10)->leaderboardConfigId = c.leaderboard;
  std::vector<std::string> acted;
  events->worldActions = [&](EventManager::WorldAction, const GameEventData& e) { acted.push_back(e.id.str()); };
  events->CreateEventData();
  events->CheckEventState();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto record = events->GetGameEventData(std::to_string(i));
    ASSERT_TRUE(record) << i;
    EXPECT_EQ(record->state, cases[i].after) << KDR::EnumName(cases[i].id);
    EXPECT_EQ(std::count(acted.begin(), acted.end(), std::to_string(i)), cases[i].actions)
        << KDR::EnumName(cases[i].id);
  }
  EXPECT_EQ(hub.villageInits, 1);

  // After their days the running events close, and the ended leaderboards are rewarded once.
  At(Utc(2024, 3, 12));
  events->CheckEventState();
  events->CheckEventState();
  EXPECT_EQ(Find(GameEventId::TRex)->state, GameEventState::Completed);
  // The pairs hold row ids 3, 4 and 5, not the leaderboards 5, 3 and 9. Rows 3 and 5 never got
  // past CountingDown and are rewarded all the same: the end of the days counts, not a start.
  const std::vector<std::pair<int32_t, int32_t>> boards{{3, 4}, {4, 4}, {5, 4}};
  EXPECT_EQ(hub.rewards, boards) << "each ended event with a leaderboard, in season 4";
}

TEST_F(EventManagerTest, ARunningEventOutsideItsWindowCountsDownAgain) {
  auto row = Row(GameEventId::Viking, 0, 10);
  row->haveTime = true;
  row->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
  row->gameEventTimes.push_back(Window("10:00:00.000Z", "11:00:00.000Z"));
  events->CreateEventData();
  // Held across all the steps, which works because CheckEventState changes records in place.
  const auto record = Find(GameEventId::Viking);
  // The window includes 10:05 and excludes its end, so at 11:00 sharp the event counts down again.
  // The end of the last day completes it for good: the final step sets the clock back to 3 March,
  // inside a window, and the check does not revive it. Only CreateEventData brings a completed
  // record back.
  const struct {
    DateTime at;
    GameEventState state;
  } steps[] = {
      {Utc(2024, 3, 2, 9), GameEventState::CountingDown},    {Utc(2024, 3, 2, 10, 5), GameEventState::InProgress},
      {Utc(2024, 3, 2, 10, 50), GameEventState::InProgress}, {Utc(2024, 3, 2, 11), GameEventState::CountingDown},
      {Utc(2024, 3, 11, 0), GameEventState::Completed},      {Utc(2024, 3, 3, 10, 5), GameEventState::Completed},
  };
  for (const auto& step : steps) {
    At(step.at);
    events->CheckEventState();
    EXPECT_EQ(record->state, step.state) << Calendar::DayText(step.at);
  }
  EXPECT_FALSE(hub.saved.empty());
}

TEST_F(EventManagerTest, TheServersFrameOpensAndClosesEachVikingRushSlotOnce) {
  auto row = Row(GameEventId::VikingRush, 0, 10);
  row->haveTime = true;
  row->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
  row->gameEventTimes.push_back(Window("10:00:00.000Z", "11:00:00.000Z"));
  events->CreateEventData();
  const std::string id = Find(GameEventId::VikingRush)->id.str();
  const auto frameAt = [&](DateTime utc) {
    At(utc);
    // Passes a whole check interval as the elapsed time, so that one call is enough for the
    // periodic check to fall due.
    events->RunServerFrame(events->checkEventInterval);
  };
  frameAt(Utc(2024, 3, 2, 9));
  ASSERT_NE(VikingRushManager::Instance(), nullptr) << "the frame makes the rush's manager";
  EXPECT_FALSE(log.Contains("[VikingRush] slot start"));
  frameAt(Utc(2024, 3, 2, 10, 5));
  // A second frame inside the same slot must not open it again, so the count stays at one.
  frameAt(Utc(2024, 3, 2, 10, 30));
  EXPECT_EQ(log.Count("[VikingRush] slot start of " + id), 1u);
  // No mob manager runs here: the start says it brings nobody.
  EXPECT_TRUE(log.Contains("the slot brings no vikings"));
  // Closes the first slot. The frame on the next day then opens a new one, which raises the count
  // to two.
  frameAt(Utc(2024, 3, 2, 11, 5));
  frameAt(Utc(2024, 3, 3, 10, 5));
  EXPECT_EQ(log.Count("[VikingRush] slot start of " + id), 2u) << "the next day's slot opens again";
}

TEST_F(EventManagerTest, LoopingBonusEventsRunWithTheirNoticesOnTheFrame) {
  auto row = Row(GameEventId::x2Gold, 0, 10);
  row->haveTime = true;
  row->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
  row->gameEventTimes.push_back(Window("10:00:00.000Z", "11:00:00.000Z"));
  events->CreateEventData();
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) engine.Tick(0.25f);
  };
  // The frame does nothing while no server runs: drive the check directly.
  At(Utc(2024, 3, 2, 10, 30));
  // The check alone does not start the loop, even at 10:30 in the middle of the window, and
  // neither does an engine tick without a running server.
  events->CheckEventState();
  frames(1);
  IEventManager::EventInfo info;
  ASSERT_TRUE(events->TryGetEventInfo(GameEventId::x2Gold, info));
  EXPECT_FALSE(info.isRunning) << "only the server's frame runs loops";

  auto* world = platform::GameObject::Create("GameSynDataBehavior")->AddComponent<GameSynDataBehavior>();
  events->SetGameSynDataBehavior(world);
  const auto serverStep = [&] { events->RunServerFrame(events->checkEventInterval); };
  serverStep();
  ASSERT_TRUE(events->TryGetEventInfo(GameEventId::x2Gold, info));
  EXPECT_TRUE(info.isRunning);
  // From 10:30 to the window's end at 11:00 leaves 1800 seconds, so the duration is the time
  // remaining and not the full hour of the window.
  EXPECT_NEAR(info.Duration, 30 * 60, 1);
  EXPECT_NEAR(world->timeX2GoldEvent.Value(), 30 * 60, 1) << "the clients' timer follows";
  EXPECT_EQ(world->timeX2ShardEvent.Value(), 0);
  At(Utc(2024, 3, 2, 11, 0));
  serverStep();
  ASSERT_TRUE(events->TryGetEventInfo(GameEventId::x2Gold, info));
  EXPECT_FALSE(info.isRunning);
  // The hub has collected dialogs since the test began, so a notice sent before the first server
  // step, or repeated later, would show here as an extra id.
  EXPECT_EQ(hub.dialogs, (std::vector<int32_t>{841, 845}));
  EXPECT_EQ(world->timeX2GoldEvent.Value(), 0);
  // The record does not tell whether the bonus runs; ask TryGetEventInfo for that.
  EXPECT_EQ(Find(GameEventId::x2Gold)->state, GameEventState::CountingDown);
}

TEST_F(EventManagerTest, TheDailyStepNotesTheFirstDayThenReducesClansWithoutAVillage) {
  const auto clan = [&](const char* name, const char* village, int32_t trophy) {
    auto c = std::make_shared<BM::ClanData>();
    c->clanName = name;
    c->villageId = village;
    c->trophy = trophy;
    hub.clans.push_back(c);
    return c;
  };
  auto homeless = clan("Wolves", "", 40);
  auto settled = clan("Bears", "v1", 40);
  auto small = clan("Mice", "", 30);
  // The first run has no earlier day to compare with, so it only notes today and leaves the
  // trophies alone.
  EXPECT_EQ(events->RunDailyReduction(), EventManager::DailyReductionStamped);
  EXPECT_EQ(events->RunDailyReduction(), EventManager::DailyReductionSkipped) << "the same day again";
  EXPECT_EQ(homeless->trophy, 40);
  // Only 23 hours and 1 minute after the first run, so a change of date is enough; a full day need
  // not pass.
  At(Utc(2024, 3, 2, 0, 1));
  EXPECT_EQ(events->RunDailyReduction(), EventManager::DailyReductionReduced);
  // Wolves has no village and drops from 40 to 38. Bears is spared by its village and Mice by its
  // low count of 30. Unchanged clans are not saved either, which is why the list of saves holds
  // one name.
  EXPECT_EQ(homeless->trophy, 38);
  EXPECT_EQ(settled->trophy, 40);
  EXPECT_EQ(small->trophy, 30);
  EXPECT_EQ(hub.savedClans, std::vector<std::string>{"Wolves"});
  EXPECT_FALSE(EventManager::ShouldReduceClanTrophy(false, true, 99));
}

TEST_F(EventManagerTest, VillageProtectionSecondsComeFromTheServersPlayableRecord) {
  auto row = Row(GameEventId::VillageProtection, 0, 10);
  row->haveTime = true;
  row->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
  row->gameEventTimes.push_back(Window("10:00:00.000Z", "11:00:00.000Z"));
  events->CreateEventData();
  // The time comes in as an argument, while the hub's clock stays on 1 March. At 10:15 the window
  // has 45 minutes left, or 2700 seconds. Before the window the answer is 0, not the wait until it
  // opens, and at 11:00 sharp it is 0 as well.
  const struct {
    DateTime now;
    float seconds;
  } cases[] = {
      {Utc(2024, 3, 2, 10, 15), 45 * 60},
      {Utc(2024, 3, 2, 9, 59), 0},
      {Utc(2024, 3, 2, 11, 0), 0},
      {Utc(2024, 3, 12, 10, 15), 0},  // after its days
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(events->GetRemainingEventSeconds(GameEventId::VillageProtection, c.now.ToLocalTime()), c.seconds)
        << Calendar::DayText(c.now);
  // No TRex row exists here, so the missing record gives 0 and not an error.
  EXPECT_EQ(events->GetRemainingEventSeconds(GameEventId::TRex, Utc(2024, 3, 2, 10, 15)), 0);
}

TEST_F(EventManagerTest, ACaravanMaySetOutThroughThePortWhileAMerchandiseWindowIsOpen) {
  auto row = Row(GameEventId::ClanMerchandise, 0, 10);
  row->haveTime = true;
  row->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
  row->gameEventTimes.push_back(Window("10:00:00.000Z", "11:00:00.000Z"));
  events->CreateEventData();
  // The fixture binds only the hub, so finding this object here shows that the manager registers
  // itself as the service.
  IEventManager* port = platform::Service<IEventManager>::Get();
  ASSERT_EQ(port, events);
  const struct {
    DateTime now;
    bool open;
  } cases[] = {
      {Utc(2024, 3, 2, 10, 15), true},
      {Utc(2024, 3, 2, 9, 59), false},
      {Utc(2024, 3, 2, 11, 0), false},
      {Utc(2024, 3, 12, 10, 15), false},  // after its days
  };
  for (const auto& c : cases) {
    // CanStartRunMerchandise takes no time and answers from what the last refresh worked out.
    // Without a refresh for each case it would repeat the previous answer.
    events->RefreshClanMerchandiseStartState(c.now.ToLocalTime());
    EXPECT_EQ(port->CanStartRunMerchandise(), c.open) << Calendar::DayText(c.now);
  }
}

TEST_F(EventManagerTest, TheLegacyArenaWindow) {
  // Values that a failed look-up would visibly overwrite: true instead of the usual false, and
  // dates far from the rest of the test.
  bool active = true;
  DateTime end = Utc(2030, 1, 1), next = Utc(2030, 1, 2);
  std::shared_ptr<BM::GameEventTime> window;
  EXPECT_FALSE(events->TryGetLegacyArenaGameEventWindow(3, Utc(2024, 3, 2), active, end, next, window));
  EXPECT_TRUE(active);
  EXPECT_EQ(end, Utc(2030, 1, 1)) << "the outputs stay untouched";
  EXPECT_EQ(next, Utc(2030, 1, 2));

  auto row = Row(GameEventId::Coloseum, 0, 10);
  row->haveTime = true;
  row->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
  row->gameEventTimes.push_back(Window("10:00:00.000Z", "11:00:00.000Z"));
  events->CreateEventData();
  ASSERT_TRUE(events->TryGetLegacyArenaGameEventWindow(0, Utc(2024, 3, 2, 10, 30), active, end, next, window));
  EXPECT_TRUE(active);
  EXPECT_EQ(end, Utc(2024, 3, 2, 11));
  // The same object as in the record, not an equal copy, so changing it through the output would
  // change the schedule.
  EXPECT_EQ(window, events->gameEvents()[0]->gameEventTimes[0]);
  // Only a Coloseum row exists, so arguments 0 and 2 are both answered by that event, while 1
  // finds nothing. Before the window, active turns false and next gives today's opening at 10:00.
  ASSERT_TRUE(events->TryGetLegacyArenaGameEventWindow(2, Utc(2024, 3, 2, 9, 0), active, end, next, window));
  EXPECT_FALSE(active);
  EXPECT_EQ(next, Utc(2024, 3, 2, 10));
  EXPECT_FALSE(events->TryGetLegacyArenaGameEventWindow(1, Utc(2024, 3, 2, 9, 0), active, end, next, window))
      << "no clan arena event";
}

TEST_F(EventManagerTest, TheClientListRunsComingAndOverInTheirOrder) {
  // Season start 2024-03-01; now 2024-03-10.
  const struct {
    int dayStart, dayEnd;
  } rows[] = {
      {12, 20},  // 0 coming, later
      {2, 15},   // 1 running, started earlier
      {11, 20},  // 2 coming, sooner
      {5, 15},   // 3 running, started later
      {1, 3},    // 4 over, ended earlier
      {1, 6},    // 5 over, ended later
      {11, 20},  // 6 coming, tie with 2
  };
  for (const auto& r : rows) Row(GameEventId::Viking, r.dayStart, r.dayEnd);
  events->CreateEventData();
  // Today is day 9. No check runs after the clock moves, so the order has to come from the days
  // themselves and not from updated states.
  At(Utc(2024, 3, 10));
  // Running events come first, latest start first (day 5, then 2). Coming ones follow, soonest
  // first (11, 11, 12), with the tie left in row order. Those that are over come last, latest end
  // first (day 6, then 3).
  EXPECT_EQ(ClientOrder(), (std::vector<std::string>{"3", "1", "2", "6", "0", "5", "4"}));
  // A completed record is over whatever its days say.
  events->GetGameEventData("3")->state = GameEventState::Completed;
  // Record 3 moves to the finished group and leads it, because its end on day 15 is later than
  // days 6 and 3.
  EXPECT_EQ(ClientOrder(), (std::vector<std::string>{"1", "2", "6", "0", "3", "5", "4"}));
}

TEST_F(EventManagerTest, TheClientsListAndItsLookUps) {
  auto make = [](const char* id, GameEventId eventId, DateTime start, DateTime end, int32_t board) {
    auto record = std::make_shared<GameEventData>();
    record->id = id;
    record->eventId = eventId;
    record->startDay = Calendar::DayText(start);
    record->endDay = Calendar::DayText(end);
    record->leaderboardConfig = board;
    record->haveTime = true;
    record->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
    return record;
  };
  auto morning = make("1", GameEventId::TRex, Utc(2024, 3, 1), Utc(2024, 3, 20), 3);
  morning->gameEventTimes.push_back(Window("06:00:00.000Z", "07:00:00.000Z"));
  auto evening = make("2", GameEventId::TRex, Utc(2024, 3, 1), Utc(2024, 3, 20), 4);
  evening->gameEventTimes.push_back(Window("20:00:00.000Z", "21:00:00.000Z"));
  evening->arenaId = 5;
  auto broken = make("3", GameEventId::Viking, Utc(2024, 3, 1), Utc(2024, 3, 20), 0);
  // An unreadable end day. The record stays in the list and is logged as not scheduled, but the
  // search for the nearest event passes it over.
  broken->endDay = "whenever";
  platform::List<std::shared_ptr<GameEventData>> list{};
  list.push_back(morning);
  list.push_back(nullptr);
  list.push_back(evening);
  list.push_back(broken);
  EXPECT_FALSE(events->haveLocalData());
  events->SetLocalData(list);
  EXPECT_TRUE(events->haveLocalData());
  // Four entries went in and three remain: the empty one is dropped, so later positions move up by
  // one.
  EXPECT_EQ(events->GetLocalGameEventDatas().size(), 3u);
  EXPECT_TRUE(log.Contains("not scheduled"));

  At(Utc(2024, 3, 5, 18));
  EXPECT_EQ(events->GetNearestLocalGameEventData(GameEventId::TRex), evening);
  // The morning window closed an hour ago and still wins. Its start lies 2 hours back, while the
  // evening's is 12 hours ahead, so nearest does not mean the next to come.
  At(Utc(2024, 3, 5, 8));
  EXPECT_EQ(events->GetNearestLocalGameEventData(GameEventId::TRex), morning);
  EXPECT_EQ(events->GetNearestLocalGameEventData(GameEventId::Viking), nullptr);
  EXPECT_EQ(events->GetLocalGameEventDataByLeaderboard(4), evening);
  // The evening record is a TRex event, so this look-up goes by arenaId and does not ask for the
  // event type.
  EXPECT_EQ(events->GetNewArenaGameEventData(5), evening);
  EXPECT_TRUE(events->IsGameEventExist(2));
  EXPECT_FALSE(events->IsGameEventExist(7));
  // The port's values keep the caller's clock: a local now gives local instants.
  const DateTime localNow = Utc(2024, 3, 5, 8).ToLocalTime();
  // The window's time of day is read in UTC on the date of the given instant, then returned as
  // local time: 06:00 UTC is 01:00 in New York.
  EXPECT_EQ(events->ServerStartTime(*morning->gameEventTimes[0], localNow), Utc(2024, 3, 5, 6).ToLocalTime());
  EXPECT_EQ(events->ServerEffectiveEndDay(*morning), Utc(2024, 3, 20).ToLocalTime());
  EXPECT_EQ(events->GetNearestEventTime(*morning, localNow), morning->gameEventTimes[0]);
  const auto timings = events->LocalGameEvents(localNow);
  ASSERT_EQ(timings.size(), 3u);
  // Position 1 is the evening record, since the empty entry was dropped. Its only start is today's
  // opening at 20:00 UTC, given in local time.
  EXPECT_EQ(timings[1].customStarts, std::vector<DateTime>{Utc(2024, 3, 5, 20).ToLocalTime()});

  // An empty list replaces the old one completely, so look-ups find nothing although the flag
  // stays set. The flag says that a list has arrived, not that it has content.
  events->SetLocalData(platform::List<std::shared_ptr<GameEventData>>{});
  EXPECT_TRUE(events->haveLocalData()) << "stays set once the list arrived";
  EXPECT_EQ(events->GetLocalGameEventData(GameEventId::TRex), nullptr);
}

TEST(SeasonEventMergeRules, OnlyGoldDiamondAndCoinPayAndZeroIsFree) {
  // The accepted values are not a range: 3 lies between supported ones and is refused, so a simple
  // check for 1 to 4 would fail here.
  const struct {
    int32_t currency;
    bool supported;
  } cases[] = {{0, false}, {1, true}, {2, true}, {3, false}, {4, true}, {5, false}, {-1, false}};
  for (const auto& c : cases)
    EXPECT_EQ(SeasonEventMergeRules::IsSupportedMergeCurrency(c.currency), c.supported) << c.currency;
  // Only a cost above zero is charged. A negative one counts as free, so it cannot turn into a
  // credit.
  EXPECT_FALSE(SeasonEventMergeRules::IsChargeableCost(0));
  EXPECT_FALSE(SeasonEventMergeRules::IsChargeableCost(-3));
  EXPECT_TRUE(SeasonEventMergeRules::IsChargeableCost(1));
}

}  // namespace event_manager_test
