/*
 * Runs scheduling passes against fakes with a stopped clock and compares the recorded notices by
 * title, text and delay, in order. Fakes bind themselves as services for as long as they live, so
 * a test supplies or withholds a collaborator by declaring it or not. The UI fake answers a dialog
 * id with "D" and the number, which lets expected texts be read straight from the ids. The later
 * tests tick the engine to follow the start, the permission question and the removal of a
 * duplicate component.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/notifications/LocalNotificationManager.h"
#include "backend/testing/WebApiTestServer.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IClientQuestManager.h"
#include "data/records/GameDataConfig.h"
#include "data/records/QuestData.h"
#include "data/rules/CharacterHub.h"
#include "data/static/DataHolder.h"
#include "data/testing/InMemoryDataHub.h"
#include "data/testing/NullClientQuestManager.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullUIManager.h"
#include "net/ports/IEventManager.h"
#include "net/testing/NullEventManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/services/testing/RecordingLocalNotifications.h"

namespace local_notification_manager_test {

using KDR::DataModels::BaseModels::GameEventId;
using platform::DateTime;
using platform::TimeSpan;
namespace DU = KDR::DataModel::Utils::DataUtils;
namespace Models = KDR::DataModels::BaseModels;

// A fixed moment makes the delays exact; the schedules in the tests are written as offsets from
// it.
const DateTime kNow(2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Local);

TimeSpan Minutes(double m) { return TimeSpan::FromMinutes(m); }
TimeSpan Hours(double h) { return TimeSpan::FromHours(h); }

struct FakeUi : NullUIManager {
  IShopPanel* GetShopUI(Models::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t id) override { return "D" + std::to_string(id); }
  // Selects the second language entry of the records. A pass that ignored the player's language
  // would produce the English texts and fail.
  int32_t languageId() const override { return 1; }
  platform::ServiceBinding<IUIManager> binding{this};

 protected:
  void* FindViewAs(std::type_index, Cast, std::string_view) override { return nullptr; }
};

// Binds itself as the context's data hub, with both clocks at kNow.
struct FakeHub : Models::InMemoryDataHub {
  DateTime CurrentTime() const override { return kNow; }
  DateTime ServerNow() const override { return kNow; }
  // Lies between the arena start days used below: 0 is reached, 6 is not.
  int32_t GetSeasonDays() const override { return 5; }
};

// Not a member of the fixture, so the default is a context without an event manager. The binding
// is the last member: it is made once the lists exist and released before they go.
struct FakeEvents : NullEventManager {
  bool haveLocalData() const override { return local; }
  std::vector<ArenaTiming> LocalArenas(DateTime) const override { return arenas; }
  std::vector<GameEventTiming> LocalGameEvents(DateTime) const override { return events; }
  bool local = true;
  std::vector<ArenaTiming> arenas;
  std::vector<GameEventTiming> events;
  platform::ServiceBinding<IEventManager> binding{this};
};

// Bound in each test of the fixture, but with a null quest until the test sets one.
struct FakeQuests : NullClientQuestManager {
  std::shared_ptr<const Models::QuestData> cyclicQuestData() const override { return quest; }
  std::shared_ptr<Models::QuestData> quest;
  platform::ServiceBinding<IClientQuestManager> binding{this};
};

// The three reminder records, each with an English and a second-language entry.
const char* kNotifications = R"([
  {"id":0,"languageItem":[{"Name":"Come back","Description":"Your chest waits"},{"Name":"Reviens","Description":"Ton coffre attend"}]},
  {"id":1,"languageItem":[{"Name":"Miss you","Description":"Two days"},{"Name":"Tu nous manques","Description":"Deux jours"}]},
  {"id":2,"languageItem":[{"Name":"Long time","Description":"Six days"},{"Name":"Longtemps","Description":"Six jours"}]}
])";

using Notice = std::tuple<std::string, std::string, TimeSpan>;

// The engine and its scope are declared first, so the context is in place before the fakes after
// them bind their services, and it is left after those bindings are gone.
class LocalNotificationTest : public ::testing::Test {
 protected:
  LocalNotificationTest() : scope(engine) {
    Models::DataHolder::CreateInstance().Reload("Notification", kNotifications);
    session.region = ServerRegion{};
    session.region->RegionId = "sea-1";
    auto config = std::make_shared<Models::GameDataConfig>();
    // One hour, in seconds; the expected quest delays follow from it.
    config->questDuration = 3600;
    hub->gameDataConfig = config;
  }

  std::vector<Notice> Scheduled() const {
    std::vector<Notice> out;
    for (const auto& s : package.scheduled) out.emplace_back(s.title, s.text, s.delay);
    return out;
  }
  // Creates the component at the first call and returns the same one afterwards, so a test can set
  // up its data before the component exists.
  LocalNotificationManager& Make() {
    if (!manager_) manager_ = platform::GameObject::Create("Notifications")->AddComponent<LocalNotificationManager>();
    return *manager_;
  }
  // The part that ends a pass whenever the records are loaded. The texts are the second entries,
  // matching language 1 of the UI fake.
  static std::vector<Notice> Reminders() {
    return {{"Reviens", "Ton coffre attend", Hours(24)},
            {"Tu nous manques", "Deux jours", Hours(48)},
            {"Longtemps", "Six jours", Hours(144)}};
  }

  platform::Engine engine{platform::EngineOptions{"notifications-test", true, -1}};
  platform::EngineScope scope;
  platform::testing::RecordingLocalNotifications package;
  FakeUi ui;
  FakeQuests quests;
  backend::testing::FakeSession session;
  platform::ServiceBinding<ISession> sessionBinding{&session};
  std::shared_ptr<FakeHub> hub = std::make_shared<FakeHub>();
  platform::LogCapture log;

 private:
  LocalNotificationManager* manager_ = nullptr;
};

TEST_F(LocalNotificationTest, APassSchedulesArenasQuestResetEventsAndRemindersInThatOrder) {
  FakeEvents events;
  // Four arenas, one notice: the first starts in 120 minutes and is announced 30 minutes earlier,
  // after 90.
  events.arenas = {
      {0, kNow + Hours(2)},       // advance notice 30 minutes before
      {0, kNow + Minutes(20)},    // its advance moment has passed
      {6, kNow + Hours(2)},       // the season has not reached its day
      {0, DateTime::MaxValue()},  // no start remains
  };
  // Together these entries cover each case of the event pass. The last one has already ended and
  // adds nothing.
  events.events = {
      // Not started: one notice at its start, without the server prefix.
      {GameEventId::TRex, DU::TimeToString(kNow + Hours(24)), {}, kNow + Hours(48)},
      // Running with custom times: an advance and an on-time notice per time still ahead, no end notice.
      {GameEventId::ClanWorldBoss,
       DU::TimeToString(kNow - Hours(24)),
       {kNow + Hours(2), kNow + Minutes(10), kNow - Hours(1)},
       kNow + Hours(5)},
      // Running without custom times: notices before and at its end.
      {GameEventId::OrcRevenge, DU::TimeToString(kNow - Hours(1)), {}, kNow + Hours(3)},
      {GameEventId::x3Diamond, DU::TimeToString(kNow - Hours(1)), {}, kNow + Minutes(10)},
      {GameEventId::Hunting, DU::TimeToString(kNow - Hours(9)), {}, kNow - Hours(1)},
  };
  quests.quest = std::make_shared<Models::QuestData>();
  quests.quest->lastUpdate = DU::TimeToString(kNow - Minutes(15));  // resets 45 minutes from now

  Make().CreateNotification();

  // Notices follow the order of the data, not of their delays: the custom times of ClanWorldBoss
  // give 90 minutes, 2 hours, then 10 minutes. x3Diamond ends in 10 minutes, too soon for an
  // advance notice, and has no dialog, so its name is used.
  std::vector<Notice> expected{
      {"[sea-1] D395", "D333", Minutes(90)},
      {"[sea-1] Quest", "D392", Minutes(45)},
      {"D395", "D324", Hours(24)},
      {"[sea-1] D395", "D329", Minutes(90)},
      {"[sea-1] D479", "D329", Hours(2)},
      {"[sea-1] D479", "D329", Minutes(10)},
      {"[sea-1] D395", "D335", Minutes(150)},
      {"[sea-1] D479", "D335", Hours(3)},
      {"[sea-1] D479", "x3Diamond", Minutes(10)},
  };
  for (const auto& r : Reminders()) expected.push_back(r);
  EXPECT_EQ(Scheduled(), expected);
  EXPECT_TRUE(log.Contains("[sea-1] Quest D392 - Time "));
}

TEST_F(LocalNotificationTest, WithoutEventDataOnlyTheQuestAndRemindersAreScheduled) {
  quests.quest = std::make_shared<Models::QuestData>();
  quests.quest->lastUpdate = DU::TimeToString(kNow);
  {
    // The inner block ends this fake's binding, so the second pass finds no event manager, while
    // the first finds one without local data.
    FakeEvents events;
    events.local = false;
    // This arena would be due for a notice, so its absence shows that haveLocalData is respected.
    events.arenas = {{0, kNow + Hours(2)}};
    Make().CreateNotification();
  }
  Make().CreateNotification();  // no event manager at all
  // Updated at kNow with a duration of 3600 s, the quest resets in exactly one hour.
  auto expected = std::vector<Notice>{{"[sea-1] Quest", "D392", Hours(1)}};
  for (const auto& r : Reminders()) expected.push_back(r);
  // A pass does not cancel the notices of an earlier one, so two passes must leave the same list
  // twice in a row.
  const auto twice = [&] {
    auto all = expected;
    all.insert(all.end(), expected.begin(), expected.end());
    return all;
  }();
  EXPECT_EQ(Scheduled(), twice);
}

TEST_F(LocalNotificationTest, NoQuestNoticeWithoutQuestDataATimestampOrTheTuningValues) {
  Make().CreateNotification();  // no cyclic quest yet
  quests.quest = std::make_shared<Models::QuestData>();
  quests.quest->lastUpdate = "";
  Make().CreateNotification();
  // Two hours ago plus the duration of one hour puts the reset an hour in the past.
  quests.quest->lastUpdate = DU::TimeToString(kNow - Hours(2));  // already reset
  Make().CreateNotification();
  // The quest itself is valid in this pass, so the missing configuration is the one reason left
  // for having no notice.
  hub->gameDataConfig = nullptr;  // the duration is unknown until the tuning values arrive
  quests.quest->lastUpdate = DU::TimeToString(kNow);
  Make().CreateNotification();
  // Four passes with three reminders each: leaving out the quest must not cut a pass short.
  EXPECT_EQ(package.scheduled.size(), 4 * 3u);
  for (const auto& s : package.scheduled) EXPECT_NE(s.title, "[sea-1] Quest");
}

TEST_F(LocalNotificationTest, WithoutARegionTitlesBeginWithEmptyBrackets) {
  // The session is still there but has no region, so the server name stays empty.
  session.region.reset();
  FakeEvents events;
  events.arenas = {{0, kNow + Hours(2)}};
  Make().CreateNotification();
  ASSERT_FALSE(package.scheduled.empty());
  EXPECT_EQ(package.scheduled[0].title, "[] D395");
}

TEST_F(LocalNotificationTest, AMissingReminderRecordLeavesTheOthers) {
  // Replaces the three records by one with id 0 and a single language entry, so ids 1 and 2 find
  // nothing.
  Models::DataHolder::CreateInstance().Reload(
      "Notification", R"([{"id":0,"languageItem":[{"Name":"Come back","Description":"Chest"}]}])");
  Make().CreateNotification();
  // A language the record lacks falls back to its first entry.
  EXPECT_EQ(Scheduled(), (std::vector<Notice>{{"Come back", "Chest", Hours(24)}}));
}

TEST_F(LocalNotificationTest, LosingAndRegainingFocusLeavesNothingScheduled) {
  LocalNotificationManager& m = Make();
  m.OnApplicationFocus(false);
  // Without event data and a quest, the pass consists of the three reminders.
  EXPECT_EQ(package.scheduled.size(), 3u);
  m.OnApplicationFocus(true);
  EXPECT_TRUE(package.scheduled.empty());
  EXPECT_EQ(package.cancels, 1);
}

TEST_F(LocalNotificationTest, StartInitialisesThenAsksForPermissionTwoSecondsLater) {
  Make();
  // The routine starts at 0.5 s and waits 2 s. The next tick reaches 2.25 s, still too early; the
  // one after it 2.75 s, past the end of the wait.
  engine.Tick(0.5f);  // starts, then waits until 2.5 s
  EXPECT_EQ(package.initializations, 1);
  EXPECT_TRUE(log.Contains("[LocalNotificationManager] ✅ Local Notification initialized successfully"));
  engine.Tick(1.75f);
  EXPECT_EQ(package.permissionRequests, 0);
  engine.Tick(0.5f);
  EXPECT_EQ(package.permissionRequests, 1);
  EXPECT_TRUE(log.Contains("Request Notification Permission"));
  package.AnswerPermission(false, "denied by user");
  EXPECT_TRUE(log.Contains("denied by user"));
  // Asks again directly, because the routine puts the question once and the granted answer needs a
  // request of its own.
  Make().RequestPermission();
  package.AnswerPermission(true, "");
  EXPECT_TRUE(log.Contains("Permission Granted"));
}

TEST_F(LocalNotificationTest, AGrantedPermissionIsNotAskedAgainAndASecondComponentRemovesItself) {
  package.permissionGranted = true;
  // The first component has to exist before the second is added, since whichever registers first
  // is kept.
  Make();
  platform::GameObject::Create("More")->AddComponent<LocalNotificationManager>();
  // Ten ticks make 5 s, well past the two-second wait, so a permission request would have shown up
  // by now.
  for (int i = 0; i < 10; ++i) engine.Tick(0.5f);
  EXPECT_EQ(package.permissionRequests, 0);
  // A count of one shows that the duplicate did not run its start routine.
  EXPECT_EQ(package.initializations, 1);
  EXPECT_EQ(platform::GameObject::Find("More"), nullptr);
  EXPECT_EQ(LocalNotificationManager::Instance(), &Make());
}

// GetEventID is static and needs nothing but the UI service, so the test builds its own small
// context without the fixture.
TEST(LocalNotificationEventNameTest, EventsOneToEightUseTheirDialogOthersTheirName) {
  platform::Engine engine{platform::EngineOptions{"names", true, -1}};
  platform::EngineScope scope(engine);
  FakeUi ui;
  // The last two cases take the fallback: a member without a dialog gives its name, and a value
  // outside the enum its number.
  const std::vector<std::pair<GameEventId, std::string>> cases{
      {GameEventId::SeasonStart, "D323"},       {GameEventId::TRex, "D324"},
      {GameEventId::ClanAndOrcVillage, "D327"}, {GameEventId::ClanWorldBoss, "D329"},
      {GameEventId::MidSeasonReward, "D331"},   {GameEventId::Coloseum, "D333"},
      {GameEventId::OrcRevenge, "D335"},        {GameEventId::FinalSeasonReward, "D337"},
      {GameEventId::FinalWar, "FinalWar"},      {static_cast<GameEventId>(99), "99"},
  };
  for (const auto& [id, name] : cases) EXPECT_EQ(LocalNotificationManager::GetEventID(id), name);
}

}  // namespace local_notification_manager_test
