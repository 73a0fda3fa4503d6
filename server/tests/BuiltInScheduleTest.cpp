// The built-in event table on a server with the default settings, walked through one season day on
// a clock the test sets: each event opens at its time and closes after it, with its start action,
// and the setting that brings chosen events' openings within a minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "arenas/events/EventManager.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/EnumNames.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ServerConfig.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullDataHub.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/engine/GameObject.h"
#include "platform/testing/TimeZoneScope.h"
#include "server/datahub/ServerConfigSettings.h"

namespace built_in_schedule_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::GameEventId;
using BM::GameEventState;
using platform::DateTime;
using platform::DateTimeKind;

DateTime Utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  return DateTime(y, mo, d, h, mi, s, 0, DateTimeKind::Utc);
}

// What the scheduler asks of the data hub, on the test's clock.
class ScheduleHub : public BM::NullDataHub {
 public:
  DateTime local;
  std::shared_ptr<BM::ServerConfig> config;
  std::shared_ptr<BM::GameDataConfig> gameConfig = std::make_shared<BM::GameDataConfig>();
  int villageInits = 0;

  DateTime LocalNow() const override { return local; }
  DateTime ServerNow() const override { return local; }
  std::shared_ptr<BM::ServerConfig> GetServerConfig() const override { return config; }
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return gameConfig; }
  void InitClanVillage() override { ++villageInits; }
};

class BuiltInSchedule : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!BM::DataHolder::hasInitialized()) BM::DataHolder::Instance().Init(false);
    platform::Environment& env = engine.environment();
    for (const char* name : {"GAME_SERVER_INDEX", "GAME_SEASON_ID", "GAME_SEASON_START", "GAME_SEASON_END",
                             "GAME_SERVER_START", "GAME_EVENTS_OPEN_SOON"})
      env.UnsetVariable(name);
    events = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
    events->worldActions = [this](EventManager::WorldAction action, const GameEventData&) {
      actions.push_back(action);
    };
  }
  // The server starts at `utc` with the settings it is given (none: the development defaults).
  void Start(DateTime utc) {
    At(utc);
    hub.config = server::ServerConfigFromSettings(utc);
    events->openSoon = server::EventsOpenSoonFromSettings();
    events->CreateEventData();
  }
  void At(DateTime utc) { hub.local = utc.ToLocalTime(); }
  std::shared_ptr<GameEventData> Find(GameEventId id) const { return events->GetGameEventData(id); }
  bool ArenaOpen(int32_t arenaId) const {
    bool open = false;
    DateTime end, next;
    std::shared_ptr<BM::GameEventTime> time;
    events->TryGetLegacyArenaGameEventWindow(arenaId, hub.ServerNow(), open, end, next, time);
    return open;
  }

  // A zone east of UTC, so a window's UTC clock and the server's local clock differ.
  platform::testing::TimeZoneScope zone{"Asia/Bangkok"};
  platform::Engine engine{platform::EngineOptions{"schedule", true}};
  platform::EngineScope scope{engine};
  ScheduleHub hub;
  platform::ServiceBinding<BM::IDataHub> binding{&hub};
  EventManager* events = nullptr;
  std::vector<EventManager::WorldAction> actions;
};

// The season is September 2027 (the development settings run the present month); its day 3,
// Saturday the 4th, holds the colosseum's evening window, the survival battle's afternoon and the
// first double-gold day, while the all-season events run from the first check on.
TEST_F(BuiltInSchedule, ADefaultServerOpensEachEventOfTheDayAtItsTime) {
  Start(Utc(2027, 9, 4, 0, 0, 10));
  ASSERT_EQ(hub.config->serverIndex.str(), "0") << "the development file's server";
  ASSERT_EQ(hub.config->startSeasonDate.str(), "2027-09-01T00:00:00.000Z");
  for (GameEventId id : {GameEventId::SeasonStart, GameEventId::TRex, GameEventId::ClanAndOrcVillage,
                         GameEventId::ClanWorldBoss, GameEventId::Coloseum, GameEventId::ClanArena, GameEventId::Viking,
                         GameEventId::x2Gold, GameEventId::x3Diamond, GameEventId::NewArena, GameEventId::Hunting,
                         GameEventId::PoisonSlimeKing, GameEventId::AreaClash, GameEventId::VikingRush})
    ASSERT_TRUE(Find(id)) << KDR::EnumName(id) << " is in the schedule of server 0";
  // The configuration-driven arenas' rows of the table: the faction war and the survival battle.
  const auto factionWar = events->GetGameEventData("21");
  const auto survival = events->GetGameEventData("28");
  ASSERT_TRUE(survival && factionWar) << "the survival battle and the faction war are scheduled";
  EXPECT_EQ(factionWar->arenaId, 5);
  EXPECT_EQ(survival->arenaId, 6);

  using S = GameEventState;
  // The survival battle's record is the configuration-driven arena's schedule: the arena's manager
  // opens the arena while it is playable, its state stays as it was.
  struct Step {
    DateTime at;
    std::vector<std::pair<GameEventId, S>> states;
    bool survivalOpen, colosseumArena, clanArena;
  };
  const Step day[] = {
      // The first check starts the season-long events and the villages.
      {Utc(2027, 9, 4, 0, 0, 30),
       {{GameEventId::SeasonStart, S::Completed},
        {GameEventId::TRex, S::CountingDown},
        {GameEventId::ClanAndOrcVillage, S::Completed},
        {GameEventId::ClanWorldBoss, S::InProgress},
        {GameEventId::Hunting, S::InProgress},
        {GameEventId::PoisonSlimeKing, S::InProgress},
        {GameEventId::AreaClash, S::InProgress},
        {GameEventId::VikingRush, S::InProgress},
        {GameEventId::Coloseum, S::CountingDown},
        {GameEventId::Viking, S::CountingDown},
        {GameEventId::ClanArena, S::CountingDown},
        {GameEventId::MidSeasonReward, S::CountingDown}},
       false,
       false,
       false},
      // The red T-rex hunts at noon and at eight.
      {Utc(2027, 9, 4, 12, 0, 10), {{GameEventId::TRex, S::InProgress}}, false, false, false},
      {Utc(2027, 9, 4, 13, 0, 10), {{GameEventId::TRex, S::CountingDown}}, false, false, false},
      {Utc(2027, 9, 4, 13, 59, 50), {}, false, false, false},
      {Utc(2027, 9, 4, 14, 0, 10), {}, true, false, false},
      {Utc(2027, 9, 4, 16, 0, 10), {}, false, false, false},
      {Utc(2027, 9, 4, 18, 59, 50), {{GameEventId::Coloseum, S::CountingDown}}, false, false, false},
      {Utc(2027, 9, 4, 19, 0, 10), {{GameEventId::Coloseum, S::InProgress}}, false, true, false},
      {Utc(2027, 9, 4, 19, 29, 50), {{GameEventId::Coloseum, S::InProgress}}, false, true, false},
      {Utc(2027, 9, 4, 19, 30, 10), {{GameEventId::Coloseum, S::CountingDown}}, false, false, false},
      {Utc(2027, 9, 4, 20, 0, 10), {{GameEventId::TRex, S::InProgress}}, false, false, false},
      {Utc(2027, 9, 4, 23, 59, 50),
       {{GameEventId::TRex, S::CountingDown}, {GameEventId::Viking, S::CountingDown}},
       false,
       false,
       false},
  };
  for (const Step& step : day) {
    SCOPED_TRACE(KDR::DataModel::Utils::DataUtils::TimeToString(step.at));
    At(step.at);
    events->CheckEventState();
    for (const auto& [id, state] : step.states) EXPECT_EQ(Find(id)->state, state) << KDR::EnumName(id);
    EXPECT_EQ(events->IsPlayable(*survival, hub.ServerNow()), step.survivalOpen) << "the survival battle";
    EXPECT_FALSE(events->IsPlayable(*factionWar, hub.ServerNow())) << "the faction war is on Wednesdays";
    EXPECT_EQ(ArenaOpen(0), step.colosseumArena);
    EXPECT_EQ(ArenaOpen(2), step.colosseumArena) << "both duel arenas follow the colosseum";
    EXPECT_EQ(ArenaOpen(1), step.clanArena);
  }
  EXPECT_EQ(hub.villageInits, 1);
  // The world actions of the day: the red T-rex at each of its hunts, the rest once.
  using A = EventManager::WorldAction;
  const std::pair<A, int> acted[] = {
      {A::RedTRex, 2}, {A::OrcVillages, 1}, {A::UndeadTRex, 1}, {A::MerchandiseBear, 1}, {A::PoisonSlimeKing, 1}};
  for (const auto& [action, times] : acted)
    EXPECT_EQ(std::count(actions.begin(), actions.end(), action), times) << static_cast<int>(action);
  // The day's bonus: double gold (days 3 and 4); triple diamonds come on the season's last day.
  EXPECT_TRUE(events->IsPlayable(*Find(GameEventId::x2Gold), hub.ServerNow()));
  EXPECT_FALSE(events->IsPlayable(*Find(GameEventId::x3Diamond), hub.ServerNow()));
  EXPECT_TRUE(events->IsPlayable(*Find(GameEventId::x3Diamond), Utc(2027, 9, 30, 12).ToLocalTime()));
  EXPECT_FALSE(events->IsPlayable(*Find(GameEventId::x2Gold), Utc(2027, 9, 6, 12).ToLocalTime()));
}

// The setting for local runs and tests: the colosseum and the clan war open within a minute on a
// Tuesday morning, when neither has a window, and stay open long enough for a match.
TEST_F(BuiltInSchedule, EventsOpenSoonOpenWithinAMinuteAndTheirArenasWithThem) {
  engine.environment().SetVariable("GAME_EVENTS_OPEN_SOON", "Coloseum,ClanArena");
  Start(Utc(2027, 9, 7, 10, 0, 0));
  const auto colosseum = Find(GameEventId::Coloseum), clanWar = Find(GameEventId::ClanArena);
  ASSERT_TRUE(colosseum && clanWar);
  // Each lasts as long as its own window: the colosseum half an hour, the clan war an hour.
  struct Step {
    DateTime at;
    bool colosseumOpen, clanWarOpen;
  };
  const Step steps[] = {{Utc(2027, 9, 7, 10, 0, 1), false, false},
                        {Utc(2027, 9, 7, 10, 0, 59), true, true},
                        {Utc(2027, 9, 7, 10, 29, 0), true, true},
                        {Utc(2027, 9, 7, 10, 31, 0), false, true},
                        {Utc(2027, 9, 7, 11, 1, 0), false, false}};
  const auto state = [](bool open) { return open ? GameEventState::InProgress : GameEventState::CountingDown; };
  for (const Step& step : steps) {
    SCOPED_TRACE(KDR::DataModel::Utils::DataUtils::TimeToString(step.at));
    At(step.at);
    events->CheckEventState();
    EXPECT_EQ(colosseum->state, state(step.colosseumOpen));
    EXPECT_EQ(clanWar->state, state(step.clanWarOpen));
    EXPECT_EQ(ArenaOpen(0), step.colosseumOpen);
    EXPECT_EQ(ArenaOpen(1), step.clanWarOpen);
  }
  // The rest of the table keeps its own times; at its window the colosseum opens as before.
  EXPECT_EQ(Find(GameEventId::Viking)->gameEventTimes.size(), 1u);
  At(Utc(2027, 9, 11, 19, 5, 0));
  events->CheckEventState();
  EXPECT_EQ(colosseum->state, GameEventState::InProgress);

  // Without the setting the same morning opens neither.
  engine.environment().UnsetVariable("GAME_EVENTS_OPEN_SOON");
  platform::Destroy(&events->gameObject());
  events = platform::GameObject::Create("EventManager2")->AddComponent<EventManager>();
  Start(Utc(2027, 9, 7, 10, 0, 0));
  At(Utc(2027, 9, 7, 10, 0, 59));
  events->CheckEventState();
  EXPECT_EQ(Find(GameEventId::Coloseum)->state, GameEventState::CountingDown);
  EXPECT_FALSE(ArenaOpen(0));
}

// Late in a UTC day the window cannot run over midnight, where it would read as none: it opens at
// midnight instead; an event without windows only has its days widened to hold the morning.
TEST_F(BuiltInSchedule, AnOpeningLateInTheDayWaitsForMidnightAndADaylongEventOpensAtOnce) {
  auto late = std::make_shared<GameEventData>();
  late->startDay = "2027-09-10T00:00:00.000Z";
  late->endDay = "2027-09-11T00:00:00.000Z";
  late->haveTime = true;
  EventManager::OpenSoon(*late, Utc(2027, 9, 7, 23, 50, 0).ToLocalTime());
  ASSERT_EQ(late->gameEventTimes.size(), 1u);
  EXPECT_EQ(late->gameEventTimes.front()->timeStart.str(), "00:00:00.000Z");
  EXPECT_EQ(late->gameEventTimes.front()->timeEnd.str(), "00:30:00.000Z");
  EXPECT_EQ(late->startDay.str(), "2027-09-06T23:50:00.000Z") << "the days now hold the opening";
  EXPECT_EQ(late->endDay.str(), "2027-09-11T00:00:00.000Z") << "an end that holds the next day is kept";

  auto evening = std::make_shared<GameEventData>();
  evening->startDay = "2027-09-01T00:00:00.000Z";
  evening->endDay = "2027-09-30T00:00:00.000Z";
  evening->haveTime = true;
  evening->gameEventTimes.push_back(std::make_shared<BM::GameEventTime>());
  evening->gameEventTimes.back()->timeStart = "20:00:00.000Z";
  evening->gameEventTimes.back()->timeEnd = "21:30:00.000Z";
  EventManager::OpenSoon(*evening, Utc(2027, 9, 7, 23, 0, 0).ToLocalTime());
  ASSERT_EQ(evening->gameEventTimes.size(), 2u);
  EXPECT_EQ(evening->gameEventTimes.back()->timeStart.str(), "23:00:30.000Z") << "as long as the event's own window";
  EXPECT_EQ(evening->gameEventTimes.back()->timeEnd.str(), "23:59:59.999Z") << "cut at midnight";
  EXPECT_EQ(evening->startDay.str(), "2027-09-01T00:00:00.000Z") << "days that hold it are kept";

  auto daylong = std::make_shared<GameEventData>();
  daylong->startDay = "2027-09-20T00:00:00.000Z";
  daylong->endDay = "2027-09-21T00:00:00.000Z";
  EventManager::OpenSoon(*daylong, Utc(2027, 9, 7, 9, 0, 0).ToLocalTime());
  EXPECT_TRUE(daylong->gameEventTimes.empty());
  EXPECT_EQ(daylong->startDay.str(), "2027-09-06T09:00:00.000Z");
}

}  // namespace built_in_schedule_test
