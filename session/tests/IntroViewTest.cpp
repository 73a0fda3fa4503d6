// The boot view on the manual clock: its three phases with their deadlines, the texts and the bar
// it shows, the background-loading priority around the scene load, and an early destruction.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/download/RemoteConfigVerifier.h"
#include "data/ports/IMmoApiManager.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullMmoApiManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Service.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "session/IntroView.h"
#include "session/ports/IAdManager.h"
#include "session/ports/IAnalyticsManager.h"
#include "session/ports/IPushNotificationManager.h"
#include "session/testing/NullAdManager.h"
#include "session/testing/NullAnalyticsManager.h"
#include "session/testing/NullPushNotificationManager.h"

namespace intro_view_test {

// A web API whose readiness the case sets and which never answers by itself.
class HeldRemoteConfigApi : public NullMmoApiManager {
 public:
  // While this stays false the boot's wait for the API can end only at its deadline.
  bool ready = false;
  int requests = 0;
  bool CanRequest() const override { return ready; }
  void GetRemoteConfig(std::function<void(const std::shared_ptr<RemoteConfigResponse>&)>,
                       std::function<void(int, const std::string&)>, std::function<void()>) override {
    // All three callbacks are dropped, so the caller hears neither success, failure nor completion
    // and has to give up by its own deadline.
    ++requests;
  }
  void SendAnalyticsEvent(const std::string&, const std::string&, double) override {}
};

// One object stands in for three services. The single BeginInitialization override serves every
// interface it is bound to, so `starts` is a sum: analytics and push bound together give 2.
class CountingService : public NullAnalyticsManager, public NullPushNotificationManager, public NullAdManager {
 public:
  int starts = 0;
  void BeginInitialization() override { ++starts; }
};

constexpr float kFrame = 0.1f;

// MakeView builds the view with its widgets and hooks, Frame advances the clock and samples what
// the view shows, and RunUntilGone repeats that until the view is destroyed. The cases then judge
// the boot by what was gathered on the way: log lines with their times, step texts, bar fills and
// priority writes.
class IntroViewTest : public platform::testing::DataFolderTest {
 protected:
  IntroViewTest() {
    KDR::DataModels::BaseModels::DataHolder::CreateInstance({});
    // The scene has an empty builder: the load can finish and become active without bringing in
    // objects of its own.
    engine_.scenes().RegisterScene("Game", [](platform::Scene&) {});
  }
  // The listener captures this fixture, so it is removed here, while the members it writes to
  // still exist.
  ~IntroViewTest() override { platform::Debug::RemoveListener(listener); }

  IntroView* MakeView() {
    // The widgets sit under the view's root, which lives across the scene load.
    platform::Canvas* canvas = platform::UIBuilder::CreateCanvas("IntroView");
    auto* view = canvas->gameObject().AddComponent<IntroView>();
    view->nextscene = "Game";
    view->progress = platform::UIBuilder::CreateImage("Bar", &canvas->gameObject());
    view->phaseText = platform::UIBuilder::CreateText("Phase", &canvas->gameObject(), "");
    view->stepText = platform::UIBuilder::CreateText("Step", &canvas->gameObject(), "");
    // Both hooks point at fixture members, so the cases can read the current priority and the
    // exact sequence of writes.
    view->readLoadingPriority = [this] { return priority; };
    view->writeLoadingPriority = [this](LoadingPriority p) {
      priority = p;
      priorityWrites.push_back(p);
    };
    // The reference turns null when the view is destroyed, which is how the cases notice the end
    // of the boot. The raw pointer returned below must not be used after that.
    ref = view;
    return view;
  }

  // One frame; records each step text that is still shown at the frame's end.
  void Frame() {
    // The tick may destroy the view, so the reference is read again after it and nothing is
    // sampled from a view that has gone.
    engine_.Tick(kFrame);
    if (IntroView* view = ref.get()) {
      const std::string step = view->stepText->text();
      // A text repeated over consecutive frames is stored once, while the fill is stored for each
      // frame.
      if (steps.empty() || steps.back() != step) steps.push_back(step);
      fills.push_back(view->progress->fillAmount());
    }
  }
  // Frames until the view has gone, at most `seconds` of real time; true when it went.
  bool RunUntilGone(double seconds) {
    // The division is truncated. As 0.1f lies slightly above 0.1, 120 seconds give 1199 frames and
    // not 1200, so a limit needs some room above the expected duration.
    for (int i = 0; i < static_cast<int>(seconds / kFrame) && ref.get(); ++i) Frame();
    return !ref.get();
  }
  // The real time of the first log line that holds `fragment`; -1 when none does.
  double LoggedAt(const std::string& fragment) const {
    for (const auto& [text, at] : timedLog)
      if (text.find(fragment) != std::string::npos) return at;
    return -1;
  }
  // Whether the recorded step texts hold these prefixes in this order.
  bool StepsInOrder(const std::vector<std::string>& prefixes) const {
    // This counts the prefixes matched so far. A text moves it on by one at most and texts that do
    // not match are passed over, so other steps may appear in between.
    std::size_t at = 0;
    for (const std::string& text : steps)
      if (at < prefixes.size() && text.rfind(prefixes[at], 0) == 0) ++at;
    return at == prefixes.size();
  }

  std::vector<std::pair<std::string, double>> timedLog;
  // The initialiser runs in declaration order, so `timedLog` has to stay above it: the listener
  // writes to that vector.
  int listener = platform::Debug::AddListener([this](platform::LogLevel, std::string_view text) {
    timedLog.emplace_back(std::string(text), engine_.realtimeSinceStartup());
  });
  platform::LogCapture log;
  platform::Ref<IntroView> ref;
  // The boot starts from Low, so a correct restore has to write Low back after High.
  LoadingPriority priority = LoadingPriority::Low;
  std::vector<LoadingPriority> priorityWrites;
  std::vector<std::string> steps;
  std::vector<float> fills;
};

TEST(IntroViewPercent, RoundsHalvesToTheEvenPercentAndClamps) {
  // A half goes to the even neighbour: 0.125 is 12.5 percent and gives 12, while 0.375 is 37.5
  // percent and gives 38. Values outside 0 to 1 are clamped, so -0.5 gives 0 and 1.7 gives 100.
  struct Case {
    float value;
    int percent;
  } cases[] = {{0.125f, 12}, {0.375f, 38}, {0.335f, 34}, {-0.5f, 0}, {1.7f, 100}, {0.995f, 100}, {0.05f, 5}};
  for (const Case& c : cases) EXPECT_EQ(IntroView::Percent(c.value), c.percent) << c.value;
}

TEST_F(IntroViewTest, ProgressShowsThePhaseTheStepWithItsPercentAndAClampedFill) {
  IntroView* view = MakeView();
  view->UpdateBootProgress(0.125f, "Phase 2/3", "Downloading remote config...");
  EXPECT_EQ(view->phaseText->text(), "Phase 2/3");
  EXPECT_EQ(view->stepText->text(), "Downloading remote config... (12%)");
  // A value of 3 is clamped both for the bar, which is full at 1, and for the text, which shows
  // 100%.
  view->UpdateBootProgress(3, "P", "S");
  EXPECT_FLOAT_EQ(view->progress->fillAmount(), 1);
  EXPECT_EQ(view->stepText->text(), "S (100%)");
  view->progress = nullptr;
  view->phaseText = nullptr;
  view->UpdateBootProgress(0.5f, "P", "S");  // a missing widget is skipped
  EXPECT_EQ(view->stepText->text(), "S (50%)");
}

// No web API, no network, no UI manager: every step ends by itself or at its deadline, and the
// boot still reaches the game scene and goes.
TEST_F(IntroViewTest, WithoutWebApiOrUiManagerTheBootStillCompletesWithinItsDeadlines) {
  // Only the analytics interface is bound, and no web API. The count staying at 0 shows that a
  // bound service is not started either when the host is absent.
  CountingService services;
  platform::ServiceBinding<IAnalyticsManager> analytics{&services};
  MakeView();
  ASSERT_TRUE(RunUntilGone(120));

  EXPECT_TRUE(log.Contains("[IntroView] MmoApiManagerHost not found in Intro scene."));
  EXPECT_EQ(services.starts, 0) << "no service starts without the web API host";
  EXPECT_FALSE(log.Contains("not found in Intro scene.\n"));
  // Push is not bound here, yet its warning is absent too: without the host the boot does not get
  // as far as looking for it.
  EXPECT_FALSE(log.Contains("PushNotificationManager not found"));
  // The request fails at once with -2, so the configuration wait ends through the error and its
  // time-out line must not appear.
  EXPECT_TRUE(log.Contains("[IntroView] RemoteConfig download failed: -2 - API Manager has not been initialized"));
  EXPECT_FALSE(log.Contains("RemoteConfig init timeout"));
  EXPECT_FALSE(log.Contains("Version manifest download timeout"));
  EXPECT_TRUE(log.Contains("[IntroView] UI initialization timeout"));
  EXPECT_TRUE(log.Contains("[IntroView] SDK phase finished at 0.00s"));
  EXPECT_TRUE(log.Contains("[IntroView] Boot ready in "));
  EXPECT_FALSE(log.Contains("destroyed before boot flow completed"));
  EXPECT_EQ(engine_.scenes().GetActiveScene()->name(), "Game");

  EXPECT_TRUE(StepsInOrder({"Loading scene assets...", "Initializing UI... (", "Bootstrap completed (100%)"}));
  // The difference of two log times leaves out whatever came before the UI wait. The tolerance of
  // 0.15 is one and a half frames.
  EXPECT_NEAR(LoggedAt("UI initialization timeout") - LoggedAt("Phase3 scene load and activation took"), 30, 0.15)
      << "the UI wait lasts its 30-second deadline";
  EXPECT_LT(LoggedAt("Boot ready in"), 40) << "nothing else waits for a deadline";
  EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end())) << "the bar never moves back";
}

TEST_F(IntroViewTest, EachWaitEndsAtItsDeadlineWithItsWarningAndTheServicesStartOnce) {
  // The binding takes a raw pointer, so the owner is declared first and is destroyed after it.
  auto api = std::make_shared<HeldRemoteConfigApi>();
  platform::ServiceBinding<IMmoApiManager> apiBinding{api.get()};
  CountingService services;
  platform::ServiceBinding<IAnalyticsManager> analytics{&services};
  platform::ServiceBinding<IPushNotificationManager> push{&services};
  IntroView* view = MakeView();
  // The three deadlines differ, so the length of a wait tells which of them ended it.
  view->sdkPhaseTimeoutSeconds = 5;
  view->configPhaseTimeoutSeconds = 8;
  view->uiPhaseTimeoutSeconds = 2;
  ASSERT_TRUE(RunUntilGone(60));

  EXPECT_TRUE(log.Contains("[IntroView] MmoApiManager init timeout"));
  EXPECT_EQ(services.starts, 2) << "analytics and push start once each";
  EXPECT_TRUE(log.Contains("[IntroView] Analytics SDK initialization started in background."));
  EXPECT_TRUE(log.Contains("[IntroView] Push notification initialization started in background."));
  EXPECT_TRUE(log.Contains("[IntroView] AdManager not found in Intro scene."));
  // The request goes out although CanRequest never became true: the time-out of the API wait lets
  // the boot go on.
  EXPECT_EQ(api->requests, 1);
  EXPECT_TRUE(log.Contains("[IntroView] RemoteConfig init timeout"));
  EXPECT_TRUE(log.Contains("[IntroView] Version manifest download timeout"))
      << "the manifest wait shares the phase's spent deadline";
  EXPECT_TRUE(StepsInOrder({"Waiting API manager... (5%)", "Downloading remote config... (36%)", "Initializing UI",
                            "Bootstrap completed (100%)"}));
  // The wait begins after the first frame of 0.1 s and lasts 5 s, so the warning is due at about
  // 5.1 s.
  EXPECT_NEAR(LoggedAt("MmoApiManager init timeout"), 0.1 + 5, 0.15);
  EXPECT_NEAR(LoggedAt("RemoteConfig init timeout") - LoggedAt("MmoApiManager init timeout"), 8, 0.15)
      << "the unanswered request waits the whole phase deadline";
  EXPECT_NEAR(LoggedAt("UI initialization timeout") - LoggedAt("Phase3 scene load and activation took"), 2, 0.15);
  EXPECT_TRUE(log.Contains("[IntroView] SDK phase finished at 5."));
}

TEST_F(IntroViewTest, TheSceneLoadRaisesTheLoadingPriorityAndTheBarStaysInItsWindow) {
  // The load outlasts the one-second progress estimate by far, so the bar has to stop at the top
  // of its window and wait there.
  engine_.scenes().loadFrames = 200;  // 20 s of frames
  IntroView* view = MakeView();
  view->phase3FakeProgressDurationSeconds = 0.2f;  // treated as 1 s
  bool raisedWhileLoading = false;
  std::vector<float> loading;
  for (int i = 0; i < 2000 && ref.get(); ++i) {
    Frame();
    // Only frames that show this step are sampled, because the bar goes on past 0.89 once the load
    // is over.
    if (ref.get() && view->stepText->text().rfind("Loading scene assets...", 0) == 0) {
      loading.push_back(view->progress->fillAmount());
      // The flag stays true once one frame has seen both the raised priority and the view's claim
      // on it. By the end of the case the priority is Low again, so this cannot be checked
      // afterwards.
      raisedWhileLoading = raisedWhileLoading || (priority == LoadingPriority::High && view->ownsLoadingPriority);
    }
  }
  ASSERT_FALSE(ref.get());
  ASSERT_FALSE(loading.empty());
  EXPECT_TRUE(raisedWhileLoading);
  for (float v : loading) {
    EXPECT_GE(v, 0.7f);
    // The small margin allows for float rounding at the upper edge.
    EXPECT_LE(v, 0.89f + 1e-6f);
  }
  EXPECT_TRUE(std::is_sorted(loading.begin(), loading.end()));
  EXPECT_NEAR(loading.back(), 0.89f, 1e-4f) << "a one-second estimate reaches the top of the window";
  EXPECT_EQ(priority, LoadingPriority::Low);
  EXPECT_EQ(priorityWrites, (std::vector<LoadingPriority>{LoadingPriority::High, LoadingPriority::Low}))
      << "raised once and restored once";
}

TEST_F(IntroViewTest, DestroyedEarlyItWarnsAndRestoresThePriority) {
  engine_.scenes().loadFrames = 1000;
  MakeView();
  // These frames stop as soon as the view has raised the priority. The load needs 1000 frames and
  // the loop allows 600, so the view is caught with its load unfinished.
  for (int i = 0; i < 600 && ref.get() && !ref->ownsLoadingPriority; ++i) Frame();
  ASSERT_TRUE(ref.get() && ref->ownsLoadingPriority);
  EXPECT_EQ(priority, LoadingPriority::High);
  platform::Destroy(&ref->gameObject());
  // One more frame runs before the checks so that the destruction has taken effect.
  Frame();
  EXPECT_FALSE(ref.get());
  EXPECT_EQ(priority, LoadingPriority::Low);
  EXPECT_TRUE(log.Contains("[IntroView] IntroView destroyed before boot flow completed."));
}

}  // namespace intro_view_test
