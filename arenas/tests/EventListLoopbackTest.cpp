// A real server and client over the loopback transport: the client's login brings the season's
// event list in the server's order, the HUD's look-ups read it, a state the server's frame changes
// reaches the client, a connection's requests are answered at most once a second, and the
// area-clash map request brings the buildings placed for an event key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "arenas/areaclash/AreaClashManager.h"
#include "arenas/events/EventManager.h"
#include "arenas/tests/EventTestSupport.h"
#include "characters/CharacterBehavior.h"
#include "clans/BuildingTemplates.h"
#include "data/records/ServerInfo.h"
#include "data/static/DataHolder.h"
#include "net/NetworkPoolManager.h"
#include "net/NetworkPools.h"
#include "server/tests/LoginTestWorld.h"

namespace event_list_loopback_test {

using namespace login_test;
using BM::GameEventId;
using BM::GameEventState;
using event_test::Utc;
using platform::DateTimeKind;

// The client's scheduler, counting the lists that reach it.
class CountingEventManager : public EventManager {
 public:
  // Goes up once for each list that arrives, the login's own included, so tests compare it with an
  // earlier reading and not with a fixed number.
  int lists = 0;
  // Counting must not replace the storing: the base call keeps the list, and LogIn waits on
  // haveLocalData, which would not turn true without it.
  void SetLocalData(platform::List<std::shared_ptr<GameEventData>> gameEvents) override {
    ++lists;
    EventManager::SetLocalData(std::move(gameEvents));
  }
};

// Each test starts with a server that already holds three season events, one for each place in the
// order. The tests move world.clock() by hand to open and close the events' windows, and
// LogicWorld::In switches to the side whose objects they touch.
class EventListLoopback : public ::testing::Test {
 protected:
  EventListLoopback() {
    // Two minutes before the 10:00 window used below, so a test can see the event waiting before
    // it opens it. The clock holds local time, hence the conversion.
    world.clock() = Utc(2024, 3, 5, 9, 58).ToLocalTime();
    world.StartServer();
    LogicWorld::In(*world.server, [&] {
      // At 9:58 on 5 March a little over four days of the season have passed. Days 8 to 12 are
      // therefore still ahead, 0 to 2 are behind, and 1 to 10 include today.
      world.hub->serverConfig->startSeasonDate = "2024-03-01T00:00:00.000Z";
      BM::DataHolder& data = BM::DataHolder::Instance();
      const int32_t index = event_test::ServerIndexOf("s1");
      // Adds an event row for this server alone and returns the same object the table holds, so
      // the caller can still fill in more fields, as the boss's window is below.
      const auto row = [&](GameEventId id, int dayStart, int dayEnd) {
        auto r = data.AddData<BM::GameEvent>();
        r->gameEventId = id;
        r->dayStart = dayStart;
        r->dayEnd = dayEnd;
        r->endTimeType = BM::GameEventEndTimeType::DayEnd;
        r->serverInfoIds = platform::List<int32_t>{};
        r->serverInfoIds.push_back(index);
        return r;
      };
      // An event's id is its row's index as text. The count taken before adding gives the first
      // new index: with 40 rows already there, the three events would be "40", "41" and "42", in
      // the order of the calls below.
      const int32_t first = data.GetDataCount<BM::GameEvent>();
      row(GameEventId::Viking, 8, 12);            // coming
      row(GameEventId::x2Gold, 0, 2);             // over
      auto trex = row(GameEventId::TRex, 1, 10);  // running from 10:00 UTC
      // The days alone would make the event run now. With haveTime set, it also waits for its hour
      // of the day.
      trex->haveTime = true;
      trex->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
      auto window = std::make_shared<BM::GameEventTime>();
      window->timeStart = "10:00:00.000Z";
      window->timeEnd = "11:00:00.000Z";
      trex->gameEventTimes.push_back(window);
      vikingId = std::to_string(first);
      goldId = std::to_string(first + 1);
      trexId = std::to_string(first + 2);
      serverEvents = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
      // Builds the server's records from the table, so it comes after the rows are complete. A
      // test that adds a row later has to call it again.
      serverEvents->CreateEventData();
    });
  }

  // The ids in the order the client holds them, which lets a test check the sorting as well as the
  // content.
  std::vector<std::string> ClientIds(Client& c) {
    return LogicWorld::In(*c.context, [&] {
      std::vector<std::string> ids;
      for (const auto& record : clientEvents->GetLocalGameEventDatas()) ids.push_back(record->id.str());
      return ids;
    });
  }
  Client& LogIn() {
    Client& c = world.AddClient();
    // The scheduler has to exist before the login, because the login brings the event list and the
    // list is stored in it.
    LogicWorld::In(*c.context, [&] {
      clientEvents = platform::GameObject::Create("EventManager")->AddComponent<CountingEventManager>();
    });
    world.Login(c, "ann", "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(c, "ann_s1"));
    // Being joined is not enough: the list may arrive some ticks later, and the tests read it as
    // soon as this returns.
    EXPECT_TRUE(
        world.TickUntil([&] { return LogicWorld::In(*c.context, [&] { return clientEvents->haveLocalData(); }); }));
    return c;
  }

  // Declared before the world, so it is constructed first and destroyed last, and covers the
  // world's whole life.
  platform::LogCapture log;
  LoginWorld world{"loopback"};
  // Both point to components owned by game objects in their own side's context, and are used
  // inside that context. The client's one is null until LogIn has run.
  EventManager* serverEvents = nullptr;
  CountingEventManager* clientEvents = nullptr;
  std::string vikingId, goldId, trexId;
};

TEST_F(EventListLoopback, TheLoginBringsTheListAndTheServersChangesFollow) {
  Client& c = LogIn();
  // Running first, then coming, then over.
  EXPECT_EQ(ClientIds(c), (std::vector<std::string>{trexId, vikingId, goldId}));
  LogicWorld::In(*c.context, [&] {
    // What the HUD's schedule reads, on the server's clock it holds: the boss's record and its window.
    const auto trex = clientEvents->GetLocalGameEventData(GameEventId::TRex);
    ASSERT_TRUE(trex);
    // Today is within its days, but the window opens only in two minutes.
    EXPECT_EQ(trex->state, GameEventState::CountingDown);
    const DateTime now = Utc(2024, 3, 5, 9, 58).ToLocalTime();
    const auto window = clientEvents->GetNearestEventTime(*trex, now);
    ASSERT_TRUE(window);
    // The window holds just a time of day; the date comes from the moment passed in, here 5 March.
    EXPECT_EQ(clientEvents->ServerStartTime(*window, now), Utc(2024, 3, 5, 10).ToLocalTime());
    // Open from its start to just before its end, as the port answers it.
    const KDR::DataModels::BaseModels::IEventTimeExtension& times = *clientEvents;
    const DateTime opens = times.ServerStartTime(*window, now), closes = times.ServerEndTime(*window, now);
    // The start belongs to the window and the end does not: 9:58 is closed, 10:00 open, one tick
    // before 11:00 still open, and 11:00 closed.
    const struct {
      DateTime at;
      bool open;
    } moments[] = {{now, false}, {opens, true}, {closes.Add(platform::TimeSpan(-1)), true}, {closes, false}};
    for (const auto& m : moments) EXPECT_EQ(times.IsInActiveTime(*window, m.at), m.open) << m.at.ticks;
  });

  // The window opens on the server's clock: its frame starts the boss and tells the client.
  world.clock() = Utc(2024, 3, 5, 10, 0, 30).ToLocalTime();
  // The client asks for nothing here, so the new state can reach it only because the server sends
  // it.
  EXPECT_TRUE(world.TickUntil(
      [&] {
        return LogicWorld::In(*c.context, [&] {
          const auto trex = clientEvents->GetLocalGameEventData(GameEventId::TRex);
          return trex && trex->state == GameEventState::InProgress;
        });
      },
      5 * 60));
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return serverEvents->GetGameEventData(trexId)->state; }),
            GameEventState::InProgress);
}

TEST_F(EventListLoopback, AConnectionsRequestsAreAnsweredAtMostOnceASecond) {
  Client& c = LogIn();
  world.Tick(90);  // past the login's own request
  // The login has already brought at least one list, so the checks below count from here.
  const int before = LogicWorld::In(*c.context, [&] { return clientEvents->lists; });
  PlayerBehavior* local = LoginWorld::LocalPlayer(c);
  ASSERT_TRUE(local);
  // Two requests in the same frame: the first is answered and the second falls within the same
  // second.
  LogicWorld::In(*c.context, [&] {
    local->RequestGetGameEventDatas();
    local->RequestGetGameEventDatas();
  });
  world.Tick(20);
  EXPECT_EQ(LogicWorld::In(*c.context, [&] { return clientEvents->lists; }), before + 1);
  world.Tick(60);
  // By now 80 ticks have passed since the pair, enough for a new answer. A total of two more, not
  // three, also shows that the refused request was dropped and not answered late.
  LogicWorld::In(*c.context, [&] { local->RequestGetGameEventDatas(); });
  world.Tick(20);
  EXPECT_EQ(LogicWorld::In(*c.context, [&] { return clientEvents->lists; }), before + 2);
}

TEST_F(EventListLoopback, TheClientAsksTheAreaClashMapAndReceivesThePlacedBuildings) {
  Client& c = LogIn();
  // Places the building in the scheduler directly, with no area clash running, so this test covers
  // only the request and its answer.
  LogicWorld::In(*world.server, [&] {
    BM::AreaClashMapData building;
    building.buildingId = platform::Str("area_clash_pool_1");
    building.cardId = 77;
    building.posX = 12.5f;
    building.posY = -4;
    serverEvents->SetAreaClashBuildings("4:24", {building});
  });
  PlayerBehavior* local = LoginWorld::LocalPlayer(c);
  ASSERT_TRUE(local);
  LogicWorld::In(*c.context, [&] { local->RequestGetAreaClashMapData("4:24"); });
  // The answer is stored under the key it was asked for, so waiting for that key cannot be
  // satisfied by an answer to another one.
  ASSERT_TRUE(world.TickUntil(
      [&] { return LogicWorld::In(*c.context, [&] { return clientEvents->HasLocalAreaClashMapData("4:24"); }); }));
  LogicWorld::In(*c.context, [&] {
    const auto buildings = clientEvents->GetAreaClashMapData("4:24");
    ASSERT_TRUE(buildings);
    ASSERT_EQ(buildings->size(), 1u);
    EXPECT_EQ(buildings->front().buildingId, "area_clash_pool_1");
    EXPECT_EQ(buildings->front().cardId, 77);
    EXPECT_FLOAT_EQ(buildings->front().posX, 12.5f);
  });
  // An unknown key a second later answers an empty list under that key.
  world.Tick(70);
  LogicWorld::In(*c.context, [&] { local->RequestGetAreaClashMapData("4:99"); });
  ASSERT_TRUE(world.TickUntil(
      [&] { return LogicWorld::In(*c.context, [&] { return clientEvents->HasLocalAreaClashMapData("4:99"); }); }));
  // An empty list under the key is still an answer. HasLocalAreaClashMapData tells it apart from
  // no answer at all.
  EXPECT_TRUE(LogicWorld::In(*c.context, [&] { return clientEvents->GetLocalAreaClashMapData().empty(); }));
  // A key longer than the bound is refused on the server.
  world.Tick(70);
  LogicWorld::In(*c.context, [&] { local->RequestGetAreaClashMapData(std::string(500, 'k')); });
  // A refusal sends nothing to wait for, so the test lets a fixed number of ticks pass.
  world.Tick(30);
  // The earlier answer is still in place, so the refused request did not overwrite it. The log
  // line below shows that the length was the reason, and not the limit of one request a second.
  EXPECT_TRUE(LogicWorld::In(*c.context, [&] { return clientEvents->HasLocalAreaClashMapData("4:99"); }));
  EXPECT_TRUE(log.Contains("CmdGetAreaClashMapData refused: the event key is empty or too long"));
}

TEST_F(EventListLoopback, AnAreaClashPlacesItsBuildingsForTheMapAndTakesThemAwayAtItsEnd) {
  Client& c = LogIn();
  std::string key;
  int32_t cardId = 0;
  AreaClashManager* clash = nullptr;
  // A building card with its pool on both sides, as the program makes them.
  auto addPool = [&](std::shared_ptr<BM::Card> card) {
    // Acts on whichever context it is called in, and is run once on the server and once on the
    // client. Two instances are enough for the two building rows below.
    auto* pool = platform::GameObject::Create("Pool")->AddComponent<NetworkPools>();
    pool->templatePrefab = BuildingTemplates::TemplateFor(card);
    pool->count = 2;
    NetworkPoolManager::Create({platform::Ref<NetworkPools>(pool)})->Initialize();
  };
  std::shared_ptr<BM::Card> card;
  LogicWorld::In(*world.server, [&] {
    BM::DataHolder& data = BM::DataHolder::Instance();
    card = data.AddData<BM::Card>();
    card->SetName(0, platform::Str("Clash Keep"));
    card->equipmentType = BM::EquipmentType::Building;
    cardId = card->id;
    addPool(card);
    auto row = data.AddData<BM::GameEvent>();
    row->gameEventId = GameEventId::AreaClash;
    row->dayStart = 1;
    row->dayEnd = 10;
    row->endTimeType = BM::GameEventEndTimeType::DayEnd;
    row->serverInfoIds = platform::List<int32_t>{};
    row->serverInfoIds.push_back(event_test::ServerIndexOf("s1"));
    row->haveTime = true;
    row->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
    auto window = std::make_shared<BM::GameEventTime>();
    window->timeStart = "10:00:00.000Z";
    window->timeEnd = "11:00:00.000Z";
    row->gameEventTimes.push_back(window);
    // The fixture built its records before this row existed, so they are built again to include
    // it.
    serverEvents->CreateEventData();
    const auto record = serverEvents->GetGameEventData(GameEventId::AreaClash);
    ASSERT_TRUE(record);
    // The key comes from the record itself; the placed ids, the map request and the final checks
    // all use it.
    key = AreaClashManager::EventKey(*record);
    clash = serverEvents->gameObject().AddComponent<AreaClashManager>();
    // The order matters: a row's index ends its building's id, and the map lists the buildings in
    // this order, with 12.5 as the first x and 6 as the last y.
    clash->buildingRows = {{cardId, 12.5f, -4, 500}, {cardId, -12, 6, 500}};
    // The clash creates and removes its buildings through these two calls. They reach the hub
    // through the fixture and capture no local of this block, so they stay valid after it ends.
    clash->createBuilding = [&](const auto& building) { return world.hub->CreateBuildingObject(building, true); };
    clash->destroyBuilding = [&](int32_t id, std::string_view name) { world.hub->DestroyBuildingObject(id, name); };
  });
  LogicWorld::In(*c.context, [&] { addPool(card); });
  ASSERT_TRUE(clash);
  world.Tick(70);
  EXPECT_TRUE(LogicWorld::In(*world.server, [&] { return clash->PlacedBuildingIds(key).empty(); }))
      << "before its window nothing stands";

  world.clock() = Utc(2024, 3, 5, 10, 0, 30).ToLocalTime();
  world.Tick(70);
  const std::vector<std::string> ids = LogicWorld::In(*world.server, [&] { return clash->PlacedBuildingIds(key); });
  const std::string prefix = std::string(AreaClashManager::PoolIdPrefix) + key + "_";
  // One id for each row, numbered from 0 in row order.
  ASSERT_EQ(ids, (std::vector<std::string>{prefix + "0", prefix + "1"}));

  PlayerBehavior* local = LoginWorld::LocalPlayer(c);
  ASSERT_TRUE(local);
  LogicWorld::In(*c.context, [&] { local->RequestGetAreaClashMapData(key); });
  ASSERT_TRUE(world.TickUntil(
      [&] { return LogicWorld::In(*c.context, [&] { return clientEvents->HasLocalAreaClashMapData(key); }); }));
  LogicWorld::In(*c.context, [&] {
    const auto buildings = clientEvents->GetAreaClashMapData(key);
    ASSERT_TRUE(buildings);
    ASSERT_EQ(buildings->size(), 2u);
    EXPECT_EQ(buildings->front().buildingId, ids.front());
    EXPECT_EQ(buildings->front().cardId, cardId);
    EXPECT_FLOAT_EQ(buildings->front().posX, 12.5f);
    EXPECT_FLOAT_EQ(buildings->back().posY, 6);
  });

  // The hub finds the building by the same id the map gives. A missing building makes this false
  // instead of dereferencing null.
  EXPECT_TRUE(LogicWorld::In(*world.server, [&] {
    auto* first = dynamic_cast<CharacterBehavior*>(world.hub->GetPlayerBehavior(ids.front()));
    return first && first->clanId.Value().empty();
  })) << "registered with the hub, nobody's yet";

  // The window over, the buildings go and the map lists none.
  world.clock() = Utc(2024, 3, 5, 11, 0, 1).ToLocalTime();
  world.Tick(70);
  // The end has to clear three places: the clash's own list, the scheduler's map for the key, and
  // the hub's register.
  LogicWorld::In(*world.server, [&] {
    EXPECT_TRUE(clash->PlacedBuildingIds(key).empty());
    EXPECT_TRUE(serverEvents->GetAreaClashBuildings(key).empty());
    EXPECT_EQ(world.hub->GetPlayerBehavior(ids.front()), nullptr);
  });
}

}  // namespace event_list_loopback_test
