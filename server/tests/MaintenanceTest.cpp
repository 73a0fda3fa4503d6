// Maintenance, restart and deploy: the warning, the wait and the flag, on the manual clock.
#include <gtest/gtest.h>

#include <limits>

#include "core/utils/Numeric.h"
#include "events/testing/NullGameLogicBehavior.h"
#include "server/tests/ServerTestSupport.h"

namespace maintenance_test {

using namespace server_test;

// What the hub hands the game-logic object.
class NoticeRecorder : public NullGameLogicBehavior {
 public:
  // One recorded notice: its text, the number of seconds it was sent with, and the engine time at
  // which it arrived.
  struct Timed {
    std::string text;
    float time;
    double at;
  };
  std::vector<Timed> timed;
  // Read on each timed notice without a null check, so it has to be set before the hub can send
  // one. The fixture does that before it hands the recorder over.
  const platform::Engine* engine = nullptr;

  // This overload and the ones below drop what they get. The timed overload is the one that
  // records, so the counts in the tests cover timed notices alone.
  void SendNotification(const std::string&) override {}
  void SendNotification(const std::string& text, float time) override {
    timed.push_back({text, time, engine->frameTimes().time});
  }
  void SendNotification(const std::string&, int32_t, const std::string&) override {}
  void SendNotificationLink(const std::string&, const std::string&, bool, float) override {}
  void SendNotification(platform::RemoteClient*, NotifyType, int32_t, const std::string&) override {}
  void TargetSendNotificationLink(platform::RemoteClient*, const std::string&, const std::string&, bool,
                                  float) override {}
};

class MaintenanceTest : public ::testing::Test {
 protected:
  // A quarter second is exact in binary, and the waits in the table (10, 42.5, 52.5) are whole
  // multiples of it.
  static constexpr float kDt = 0.25f;
  MaintenanceTest() {
    UseFileStore(context.DataFolder());
    hub = MakeHub(nullptr);
    notices.engine = &context.engine;
    hub->SetGameLogicBehavior(&notices);
    context.engine.Tick(kDt);  // the hub starts
  }
  // The same engine clock the recorder stamps its notices with, so a notice's time can be compared
  // with the start of a request.
  double Now() const { return context.engine.frameTimes().time; }
  // Ticks until `seconds` of game time have passed since `from`.
  void TickTo(double from, double seconds) {
    while (Now() - from < seconds - 1e-9) context.engine.Tick(kDt);
  }

  // Declared first and so destroyed last: the recorder keeps a pointer to this context's engine.
  ScratchContext context{"maintenance"};
  FakeEvents events;
  NoticeRecorder notices;
  BattleManager* hub = nullptr;
};

TEST_F(MaintenanceTest, TimelinesOfTheThreeSequences) {
  enum class Kind { Maintenance, Restart, Deploy };
  // Maintenance and restart warn at once and wait for the arena time, or 10 s when it is 0. A
  // deploy waits out the arena time first, then warns and waits 10 s more: 42.5 + 10 = 52.5.
  const struct {
    Kind kind;
    float arenaTime;
    float noticeAt;  // seconds after the request
    float noticeSeconds;
    float onAt;
  } cases[] = {
      {Kind::Maintenance, 0, 0, 10, 10},
      {Kind::Restart, 0, 0, 10, 10},
      {Kind::Maintenance, 42.5f, 0, 42.5f, 42.5f},
      {Kind::Restart, 42.5f, 0, 42.5f, 42.5f},
      {Kind::Deploy, 0, 0, 10, 10},
      {Kind::Deploy, 42.5f, 42.5f, 10, 52.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " with arena time " << c.arenaTime);
    // The cases share one hub, so the flag and the recorded notices of the last case are cleared
    // before the next request.
    hub->OffMaintenence();
    notices.timed.clear();
    events.arenaTime = c.arenaTime;
    const double start = Now();
    switch (c.kind) {
      case Kind::Maintenance: hub->OnMaintenence(); break;
      case Kind::Restart: hub->OnRestartServer(7); break;
      case Kind::Deploy: hub->OnDeployServer(7); break;
    }
    EXPECT_TRUE(hub->isGoingMaintenance);
    // Checked one frame before and one frame after the due time: for 10 s, off at 9.75 and on at
    // 10.25. The exact frame of the switch is left open.
    TickTo(start, c.onAt - kDt);
    EXPECT_FALSE(hub->GetIsMaintenance()) << "still waiting";
    TickTo(start, c.onAt + kDt);
    EXPECT_TRUE(hub->GetIsMaintenance());
    // ASSERT, since the lines below index the first notice.
    ASSERT_EQ(notices.timed.size(), 1u);
    EXPECT_NEAR(notices.timed[0].at - start, c.noticeAt, kDt);
    EXPECT_EQ(notices.timed[0].time, c.noticeSeconds);
    EXPECT_EQ(notices.timed[0].text,
              "We will be undergoing maintenance, starting in " + KDR::Numeric::ToText(c.noticeSeconds) + " seconds ");
  }
}

TEST_F(MaintenanceTest, SwitchingOffDuringTheWaitStopsTheSequence) {
  hub->OnMaintenence();
  const double start = Now();
  TickTo(start, 5);
  hub->OffMaintenence();
  // 30 s is far beyond the 10 s wait, so a sequence that was still alive would have switched the
  // flag on by now.
  TickTo(start, 30);
  EXPECT_FALSE(hub->GetIsMaintenance()) << "the stopped sequence does not switch maintenance back on";
  EXPECT_TRUE(hub->isGoingMaintenance);
  EXPECT_FALSE(hub->IsMaintenanceSequenceRunning());
}

TEST_F(MaintenanceTest, OneSequenceAtATime) {
  platform::LogCapture log;
  hub->OnMaintenence();
  // The second request is dropped, not queued: it sends no notice, and the count stays at 1.
  hub->OnDeployServer(3);
  EXPECT_EQ(notices.timed.size(), 1u);
  EXPECT_TRUE(log.Contains("A maintenance sequence is already running; this request is ignored"));
  TickTo(Now(), 11);
  EXPECT_TRUE(hub->GetIsMaintenance());

  hub->OffMaintenence();
  hub->OnRestartServer();
  EXPECT_EQ(notices.timed.size(), 2u) << "a new request runs once the last one ended";
}

TEST_F(MaintenanceTest, AnArenaTimeThatIsNoNumberIsNoWait) {
  // NaN compares false with every number, so it can't be used as a wait as it is. Like a negative
  // time it reads as 0, which the sequences treat as no arena time.
  events.arenaTime = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(hub->GetArenaMaintenanceTime(), 0.0f);
  events.arenaTime = -5;
  EXPECT_EQ(hub->GetArenaMaintenanceTime(), 0.0f);
}

}  // namespace maintenance_test
