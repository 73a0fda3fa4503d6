// The area clash's rules: the heal of a building as the window runs out, the event's progress
// from its windows, who may attack an area-clash building, and the client's copy of the map reply.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "arenas/areaclash/AreaClashManager.h"
#include "arenas/events/EventManager.h"
#include "arenas/tests/EventTestSupport.h"
#include "data/download/TextResource.h"
#include "data/records/CharacterData.h"
#include "data/records/ClanBuildingRecords.h"
#include "data/records/SeasonRecords.h"
#include "mobs/tests/MobTestWorld.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace area_clash_test {

namespace BM = KDR::DataModels::BaseModels;
namespace Calendar = EventTimeExtension;
using event_test::Utc;
using event_test::Window;
using platform::DateTime;
using platform::GameObject;
using platform::Str;

// Builds an event record with an empty, non-null window list: a test that pushes no window gets an
// event that runs through its days. The fixed id supplies the part after the colon in an event
// key.
std::shared_ptr<GameEventData> ClashRecord(DateTime start, DateTime end) {
  auto record = std::make_shared<GameEventData>();
  record->id = "24";
  record->eventId = BM::GameEventId::AreaClash;
  record->startDay = Calendar::DayText(start);
  record->endDay = Calendar::DayText(end);
  record->haveTime = true;
  record->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
  return record;
}

TEST(AreaClashRules, TheEffectiveHealRisesFromTheBaseToTheFinalRate) {
  // The heal moves in a straight line from the base to 10000: from 4000 at progress 0.5 it is 4000
  // + 6000 * 0.5 = 7000. A base already above the final rate is not pulled down to it.
  const struct {
    float base, progress, heal;
  } cases[] = {
      {12000, 0, 12000},  {12000, 0.5f, 12000}, {12000, 1, 12000},  // at or above the final rate it stays
      {4000, 0.5f, 7000}, {4000, 0, 4000},      {4000, 1, 10000},
      {4000, 2, 10000},   {4000, -1, 4000},  // the progress is held within [0, 1]
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(AreaClashManager::CalculateEffectiveHeal(c.base, c.progress), c.heal)
        << c.base << " at " << c.progress;
}

TEST(AreaClashRules, TheProgressThroughAnInterval) {
  // Four hours long, so 11:00 is a quarter of the way. Times before the start give 0 and times
  // after the end give 1; the last case swaps the ends and expects 0, not a negative or undefined
  // ratio.
  const DateTime start = Utc(2024, 3, 5, 10), end = Utc(2024, 3, 5, 14);
  const struct {
    DateTime now, start, end;
    float progress;
  } cases[] = {
      {Utc(2024, 3, 5, 9), start, end, 0},      {start, start, end, 0},
      {Utc(2024, 3, 5, 11), start, end, 0.25f}, {end, start, end, 1},
      {Utc(2024, 3, 6), start, end, 1},         {Utc(2024, 3, 5, 12), end, start, 0},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(AreaClashManager::CalculateHealProgress(c.now, c.start, c.end), c.progress);
}

TEST(AreaClashRules, TheEventsProgressFollowsItsWindows) {
  auto overnight = ClashRecord(Utc(2024, 3, 1), Utc(2024, 3, 30));
  // Ends earlier in the day than it starts, so it runs past midnight into the next day.
  overnight->gameEventTimes.push_back(Window("20:00:00.000Z", "02:00:00.000Z"));
  // The window that closed at 02:00 this morning has finished; the next opens at 20:00.
  EXPECT_FLOAT_EQ(AreaClashManager::CalculateHealProgress(overnight.get(), Utc(2024, 3, 10, 2)), 1);
  // Noon lies between two windows. The one that ended at 02:00 still counts as finished, so
  // progress stays at 1 until the next opens.
  EXPECT_FLOAT_EQ(AreaClashManager::CalculateHealProgress(overnight.get(), Utc(2024, 3, 10, 12)), 1);
  // Inside a window: through it.
  auto daytime = ClashRecord(Utc(2024, 3, 1), Utc(2024, 3, 30));
  daytime->gameEventTimes.push_back(Window("10:00:00.000Z", "14:00:00.000Z"));
  // One hour into a window of four gives 0.25.
  EXPECT_FLOAT_EQ(AreaClashManager::CalculateHealProgress(daytime.get(), Utc(2024, 3, 10, 11)), 0.25f);

  // A window of a weekday more than eight days off, and one of an event that began today, have
  // not finished: 0 outside them.
  auto fresh = ClashRecord(Utc(2024, 3, 10), Utc(2024, 3, 30));
  // On the event's first day at noon this window has yet to open, and there is no earlier one to
  // count as finished.
  fresh->gameEventTimes.push_back(Window("20:00:00.000Z", "21:00:00.000Z"));
  EXPECT_FLOAT_EQ(AreaClashManager::CalculateHealProgress(fresh.get(), Utc(2024, 3, 10, 12)), 0);
  // Without Custom windows, through the event's days.
  auto days = ClashRecord(Utc(2024, 3, 1), Utc(2024, 3, 11));
  // Five days into a span of ten gives one half; the tolerance allows a small offset in where the
  // days begin and end.
  EXPECT_NEAR(AreaClashManager::CalculateHealProgress(days.get(), Utc(2024, 3, 6)), 0.5f, 1e-3);
  EXPECT_FLOAT_EQ(AreaClashManager::CalculateHealProgress(nullptr, Utc(2024, 3, 6)), 0);
}

// The hub's server clock is the one the test fixes.
class ClashHub : public mobtest::MobHub {
 public:
  // Makes server time follow the clock the tests set through fixedNow, so moving that one value
  // opens or closes the event.
  DateTime ServerNow() const override { return LocalNow(); }

 private:
  // Registers this hub as the IDataHub service for as long as the object lives, so code that looks
  // the service up gets the overridden clock.
  platform::ServiceBinding<BM::IDataHub> clashBinding_{this};
};

// A clash building of clan "bears" and the attackers of clan "wolves", with an area clash open
// on the hub's clock.
class AreaClashAttack : public mobtest::MobWorld {
 protected:
  AreaClashAttack() {
    // Noon on 10 March lies inside the record's days, 1 to 30 March, and the record has no
    // windows, so the clash is open from the start. The test that needs it closed moves this
    // clock.
    clashHub.fixedNow = Utc(2024, 3, 10, 12);
    events = GameObject::Create("EventManager")->AddComponent<EventManager>();
    clash = GameObject::Create("AreaClash")->AddComponent<AreaClashManager>();
    auto record = ClashRecord(Utc(2024, 3, 1), Utc(2024, 3, 30));
    events->SetLocalData(platform::List<std::shared_ptr<GameEventData>>{record});
    // An ordinary slime turned into a building by its character type; the name and clan make it a
    // clash building held by "bears".
    building = Spawn(mobtest::kSlime, {2, 2});
    building->characterType = BM::CharacterType::Building;
    building->NetworkuserName(Str("area_clash_pool_1"));
    building->NetworkclanId(Str("bears"));
    Tick();
  }
  // Held by value in the fixture, so a test can change the time between two expectations.
  ClashHub clashHub;
  // The pointers below refer to components living in the test world; the fixture does not own
  // them.
  EventManager* events = nullptr;
  AreaClashManager* clash = nullptr;
  MobBehavior* building = nullptr;
};

TEST_F(AreaClashAttack, ASummonedMobOfAPlayerClanMayAttackAnotherClansBuildingAnOrdinaryMobMayNot) {
  // The three mobs separate the conditions: this one is summoned and of another clan, the second
  // has the clan but is not summoned, and the third is summoned but belongs to the building's
  // clan.
  MobBehavior* summoned = Spawn(mobtest::kSlime, {3, 2});
  summoned->isSummonMob = true;
  summoned->NetworkclanId(Str("wolves"));
  MobBehavior* ordinary = Spawn(mobtest::kSlime, {3, 3});
  ordinary->NetworkclanId(Str("wolves"));
  MobBehavior* sameClan = Spawn(mobtest::kSlime, {3, 4});
  sameClan->isSummonMob = true;
  sameClan->NetworkclanId(Str("bears"));
  Tick();
  EXPECT_TRUE(clash->CanAttackAreaClash(*summoned, *building));
  EXPECT_FALSE(clash->CanAttackAreaClash(*ordinary, *building));
  EXPECT_FALSE(clash->CanAttackAreaClash(*sameClan, *building)) << "its own clan's building";
  // The attacker is the one that was just allowed, so the refusal can only come from the target
  // not being a building.
  EXPECT_FALSE(clash->CanAttackAreaClash(*summoned, *ordinary)) << "no building";
  // Outside the event's days nobody may.
  clashHub.fixedNow = Utc(2024, 4, 10, 12);
  EXPECT_FALSE(clash->CanAttackAreaClash(*summoned, *building));
}

// The standing mob of that user name (a living one first); null when none is in the scene.
MobBehavior* FindMob(std::string_view userName) {
  // A fallen building and its replacement share a user name. A living match is returned at once,
  // while a dead one is only remembered, so the caller gets the replacement when there is one.
  MobBehavior* found = nullptr;
  for (MobBehavior* mob : platform::FindObjectsOfType<MobBehavior>()) {
    if (!mob || !mob->gameObject().activeInHierarchy() || mob->userName.Value().str() != userName) continue;
    if (mob->GetHealth() > 0) return mob;
    found = mob;
  }
  return found;
}

TEST_F(AreaClashAttack, TheServerPlacesHealsRevivesAndTakesAwayTheEventsBuildings) {
  const auto record = ClashRecord(Utc(2024, 3, 1), Utc(2024, 3, 30));
  // The key joins season and record id: season 4 and id "24" make "4:24".
  record->seasonId = 4;
  const std::vector<std::shared_ptr<GameEventData>> records{record};
  const std::string key = AreaClashManager::EventKey(*record);
  ASSERT_EQ(key, "4:24");
  std::vector<std::string> made, taken;
  // Each row gives the card, the x and y position and the heal per second. The differing x values
  // let the later checks tell the two buildings apart.
  clash->buildingRows = {{mobtest::kSlime, 5, 5, 500}, {mobtest::kSlime, -5, 5, 500}};
  // Stands in for the real creation and notes the id. The user name must be set to that id, since
  // FindMob looks buildings up by it.
  clash->createBuilding = [&](const std::shared_ptr<BM::CharacterData>& data) -> GameObject* {
    made.push_back(data->id.str());
    MobBehavior* mob = Spawn(mobtest::kSlime, {data->posX, data->posY});
    mob->characterType = BM::CharacterType::Building;
    mob->NetworkuserName(data->id);
    return &mob->gameObject();
  };
  // Notes the id before looking for the mob, so a removal is counted even if the mob is no longer
  // in the scene.
  clash->destroyBuilding = [&](int32_t, std::string_view id) {
    taken.emplace_back(id);
    if (auto* mob = FindMob(id)) platform::NetworkServer::Destroy(&mob->gameObject());
  };
  const DateTime now = Utc(2024, 3, 10, 12);
  // The first step inside the event's days places one building per row.
  clash->RunServerStep(records, now, 1);
  // The ids are built from a prefix, the event key and the row's index, so a building that returns
  // does so under the same id.
  const std::vector<std::string> ids{"area_clash_pool_4:24_0", "area_clash_pool_4:24_1"};
  EXPECT_EQ(made, ids);
  EXPECT_EQ(clash->PlacedBuildingIds(key), ids);
  const auto listed = events->GetAreaClashBuildings(key);
  ASSERT_EQ(listed.size(), 2u) << "the map request's answer";
  EXPECT_EQ(listed.back().buildingId, ids.back());
  EXPECT_FLOAT_EQ(listed.back().posX, -5);

  // A damaged building heals by the event's progress for the step's seconds.
  MobBehavior* first = FindMob(ids.front());
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->clanId.Value().empty()) << "nobody's yet";
  // Low enough to leave room for the heal; at full health there would be nothing to measure.
  first->SetHealth(20);
  // On 10 March at noon 9.5 of 29 days have passed, a progress of about 0.328. The heal is then
  // about 500 + 9500 * 0.328, or 3612 per second.
  const float perSecond =
      AreaClashManager::CalculateEffectiveHeal(500, AreaClashManager::CalculateHealProgress(record.get(), now));
  ASSERT_GT(perSecond, 500) << "a third through its days";
  // A hundredth of a second heals about 36.12, which rounds to 36, so health goes from 20 to 56.
  // The expectation rounds the heal, not the resulting health.
  clash->RunServerStep(records, now, 0.01f);
  EXPECT_FLOAT_EQ(first->GetHealth(), 20 + std::round(perSecond * 0.01f));

  // One down stays down for the revive delay, then stands again whole.
  first->SetHealth(0);
  // Thirty seconds are not enough to bring it back; with the 31 of the next step the delay has
  // passed.
  clash->RunServerStep(records, now, 30);
  EXPECT_TRUE(taken.empty());
  clash->RunServerStep(records, now, 31);
  // The old object is removed before its successor counts as standing, and the new one takes the
  // same id. The count of three is the two first placed plus this one.
  EXPECT_EQ(taken, std::vector<std::string>{ids.front()});
  ASSERT_EQ(made.size(), 3u);
  EXPECT_EQ(made.back(), ids.front());
  MobBehavior* again = FindMob(ids.front());
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsFullHealth());

  // Outside its days the clash's buildings go and the map lists none.
  taken.clear();
  // The same records with a date after 30 March: both buildings are removed in row order, and the
  // map's list is emptied along with them.
  clash->RunServerStep(records, Utc(2024, 4, 10, 12), 1);
  EXPECT_EQ(taken, ids);
  EXPECT_TRUE(clash->PlacedBuildingIds(key).empty());
  EXPECT_TRUE(events->GetAreaClashBuildings(key).empty());
}

TEST_F(AreaClashAttack, ABuildingBroughtDownByAPlayerClanStandsAgainAsThatClansCapture) {
  const auto record = ClashRecord(Utc(2024, 3, 1), Utc(2024, 3, 30));
  const std::vector<std::shared_ptr<GameEventData>> records{record};
  // Taken from EventKey instead of written out, because this record sets no season id.
  const std::string key = AreaClashManager::EventKey(*record);
  clash->buildingRows = {{mobtest::kSlime, 5, 5, 500}};
  clash->createBuilding = [&](const std::shared_ptr<BM::CharacterData>& data) -> GameObject* {
    MobBehavior* mob = Spawn(mobtest::kSlime, {data->posX, data->posY});
    mob->characterType = BM::CharacterType::Building;
    mob->NetworkuserName(data->id);
    return &mob->gameObject();
  };
  clash->destroyBuilding = [&](int32_t, std::string_view id) {
    if (auto* mob = FindMob(id)) platform::NetworkServer::Destroy(&mob->gameObject());
  };
  const DateTime now = Utc(2024, 3, 10, 12);
  clash->RunServerStep(records, now, 1);
  // With a single row there is one id, and it stays the same through every fall and return below.
  const std::string id = clash->PlacedBuildingIds(key).at(0);
  // Two killers with a player clan and one mob without any; the wild one is neither summoned nor
  // given a clan.
  MobBehavior* wolf = Spawn(mobtest::kSlime, {6, 5});
  wolf->isSummonMob = true;
  wolf->NetworkclanId(Str("wolves"));
  MobBehavior* bear = Spawn(mobtest::kSlime, {4, 5});
  bear->isSummonMob = true;
  bear->NetworkclanId(Str("bears"));
  MobBehavior* wild = Spawn(mobtest::kSlime, {5, 6});
  Tick();

  struct Blow {
    MobBehavior* killer;
    const char* clanAfter;
    const char* why;
  };
  // The order of the rows matters, because each starts from the captor the row before left behind:
  // the wild mob's blow is expected to keep "wolves", and the blow without a killer to keep
  // "bears".
  const Blow blows[] = {
      {wolf, "wolves", "a player clan's blow captures it"},
      {wild, "wolves", "a clanless mob's blow leaves it with its captor"},
      {bear, "bears", "another player clan takes it over"},
      {nullptr, "bears", "a fall with no known killer leaves it with its captor"},
  };
  for (const Blow& blow : blows) {
    // Looked up afresh in each round, since the object of the previous round was destroyed when
    // the building returned.
    MobBehavior* building = FindMob(id);
    ASSERT_NE(building, nullptr) << blow.why;
    // The killer must be in place before the step that notices the fall, as that step decides the
    // capture.
    building->lastKiller = platform::Ref<CharacterBehavior>(blow.killer);
    building->SetHealth(0);
    // One second is enough to record the new clan while the building is still down; the revive
    // comes with the longer step below.
    clash->RunServerStep(records, now, 1);
    EXPECT_EQ(clash->BuildingClan(key, id), blow.clanAfter) << blow.why;
    clash->RunServerStep(records, now, AreaClashManager::AreaClashReviveDelaySeconds);
    MobBehavior* again = FindMob(id);
    ASSERT_NE(again, nullptr) << blow.why;
    EXPECT_TRUE(again->IsFullHealth()) << blow.why;
    // The captor recorded by the manager must also reach the new mob, because that is the clan
    // other code sees.
    EXPECT_EQ(again->clanId.Value().str(), blow.clanAfter) << blow.why;
    EXPECT_EQ(again->lastKiller.get(), nullptr) << "a new life owes nothing to the last blow";
  }
  // The captor's own members may no longer attack it; the other clans may.
  MobBehavior* held = FindMob(id);
  // The last capture was by "bears", so the bear is refused and the wolf, whose clan held it
  // earlier, is allowed again.
  EXPECT_FALSE(clash->CanAttackAreaClash(*bear, *held));
  EXPECT_TRUE(clash->CanAttackAreaClash(*wolf, *held));
}

TEST(AreaClashBuildingTable, RowsWithoutACardAPlaceOrASoundHealAreLeftOut) {
  platform::Engine engine{platform::EngineOptions{"clash-table", true, -1}};
  platform::EngineScope scope{engine};
  // The first row is sound and the others break one rule each: no card, a position of 1e39 that is
  // beyond what a float can hold, a negative heal, and a heal of 10001, just above the final rate
  // of 10000.
  const auto rows = AreaClashManager::ParseBuildingRows(R"([
    {"cardId": 1298, "posX": 22, "posY": 22, "healPerSecond": 500},
    {"cardId": 0, "posX": 1, "posY": 1, "healPerSecond": 500},
    {"cardId": 1298, "posX": 1e39, "posY": 1, "healPerSecond": 500},
    {"cardId": 1298, "posX": 1, "posY": 1, "healPerSecond": -1},
    {"cardId": 1298, "posX": 1, "posY": 1, "healPerSecond": 10001}
  ])");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_FLOAT_EQ(rows.front().posX, 22);
  // Broken JSON yields an empty table instead of an error, so a caller sees no buildings.
  EXPECT_TRUE(AreaClashManager::ParseBuildingRows("[{").empty());
  // Parses the table that ships with the program, so an edit that makes all its rows invalid fails
  // here.
  const auto text = KDR::DataModels::LoadTextResource(AreaClashManager::kBuildingTableResource);
  ASSERT_TRUE(text.has_value());
  EXPECT_FALSE(AreaClashManager::ParseBuildingRows(*text).empty()) << "the built-in table places some";
}

TEST(AreaClashClientCopy, AReplyWithNoListClearsTheBuildingsAndStoresTheKey) {
  platform::Engine engine{platform::EngineOptions{"client", true, -1}};
  platform::EngineScope scope{engine};
  auto* events = GameObject::Create("EventManager")->AddComponent<EventManager>();
  BM::AreaClashMapData building;
  building.buildingId = Str("area_clash_pool_1");
  building.cardId = 7;
  // The client keeps one list together with the key it belongs to; asking with another key finds
  // nothing, even though a list is held.
  events->SetLocalAreaClashMapData("4:24", platform::List<BM::AreaClashMapData>{building});
  ASSERT_TRUE(events->GetAreaClashMapData("4:24"));
  EXPECT_EQ(events->GetAreaClashMapData("4:24")->size(), 1u);
  EXPECT_FALSE(events->GetAreaClashMapData("4:25")) << "another event's key";

  // A null list, not an empty one. It replaces the earlier buildings and still records the key, so
  // "no buildings for this event" can be told from "no reply yet".
  events->SetLocalAreaClashMapData("4:25", platform::List<BM::AreaClashMapData>::Null());
  EXPECT_TRUE(events->HasLocalAreaClashMapData("4:25"));
  EXPECT_TRUE(events->GetLocalAreaClashMapData().empty());
  EXPECT_FALSE(events->HasLocalAreaClashMapData(""));
  // Forgets the key as well as the list, which brings back the state before any reply.
  events->ClearAreaClashMapData();
  EXPECT_FALSE(events->HasLocalAreaClashMapData("4:25"));
}

TEST(AreaClashServerList, AnUnknownKeyListsNothingAndAnEmptyListTakesTheKeyAway) {
  platform::Engine engine{platform::EngineOptions{"server", true, -1}};
  platform::EngineScope scope{engine};
  auto* events = GameObject::Create("EventManager")->AddComponent<EventManager>();
  BM::AreaClashMapData building;
  building.buildingId = Str("area_clash_pool_1");
  events->SetAreaClashBuildings("4:24", {building});
  EXPECT_EQ(events->GetAreaClashBuildings("4:24").size(), 1u);
  EXPECT_TRUE(events->GetAreaClashBuildings("9:9").empty());
  // Storing an empty list leaves the key looking like one that was never set, so a finished event
  // needs no separate removal call.
  events->SetAreaClashBuildings("4:24", {});
  EXPECT_TRUE(events->GetAreaClashBuildings("4:24").empty());
}

}  // namespace area_clash_test
