/*
 * Runs the boot as nested coroutines: Start launches Boot, which yields the three phases in turn,
 * and each phase yields its own waits, so a phase ends before the next begins. Callbacks from the
 * downloads set shared flags that WaitUntilOrDeadline polls once a frame. The bar moves through
 * fixed bands, up to 0.33, 0.66 and 1. Phase 3 raises the loading priority, and
 * RestoreLoadingPriority puts it back after the load or when the view is destroyed during it.
 */
#include "session/IntroView.h"

#include <algorithm>
#include <memory>

#include "core/utils/Numeric.h"
#include "data/download/RemoteConfigVerifier.h"
#include "data/download/VersionManifestDownloader.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "session/ports/IAdManager.h"
#include "session/ports/IAnalyticsManager.h"
#include "session/ports/IPushNotificationManager.h"
#include "ui/UIManager.h"

namespace {

std::string Seconds2(double seconds) { return KDR::Numeric::FormatF(seconds, 2); }
std::string Millis1(double seconds) { return KDR::Numeric::FormatF(seconds * 1000.0, 1); }

}  // namespace

double IntroView::Now() { return platform::Time::realtimeSinceStartupAsDouble(); }

// Halves go to the even neighbour: 0.125 gives 12 and 0.375 gives 38.
int IntroView::Percent(float value01) {
  return static_cast<int>(KDR::Numeric::RoundHalfEven(static_cast<double>(platform::Clamp01(value01)) * 100.0));
}

void IntroView::UpdateBootProgress(float value01, const std::string& phase, const std::string& step) {
  if (platform::Image* bar = progress.get()) bar->SetFillAmount(platform::Clamp01(value01));
  if (platform::Text* text = phaseText.get()) text->SetText(phase);
  if (platform::Text* text = stepText.get()) text->SetText(step + " (" + std::to_string(Percent(value01)) + "%)");
}

// The arguments are taken by value because the coroutine runs on after the caller's temporaries
// are gone. The predicate is tested before the clock, so a condition that comes true in the
// deadline's own frame still counts as met. The caller is not told which of the two ended the
// wait.
platform::Routine IntroView::WaitUntilOrDeadline(std::function<bool()> predicate, double deadline,
                                                 std::string timeoutMessage) {
  while (!predicate()) {
    if (Now() >= deadline) {
      platform::Debug::LogWarning("[IntroView] " + timeoutMessage);
      co_return;
    }
    co_yield nullptr;
  }
}

platform::Routine IntroView::SmoothProgressWindow(float from, float to, float durationSeconds, std::string phase,
                                                  std::string step) {
  // The floor keeps a zero or negative duration from dividing by zero. Time is added after the
  // yield, so the first frame shows `from` exactly and the last one `to`. From 0.2 to 0.6 over 2
  // seconds, the bar stands at 0.3 after half a second.
  const double duration = std::max(static_cast<double>(durationSeconds), 0.01);
  double elapsed = 0;
  while (true) {
    const float t = static_cast<float>(std::min(elapsed / duration, 1.0));
    UpdateBootProgress(from + (to - from) * t, phase, step);
    if (t >= 1) co_return;
    co_yield nullptr;
    elapsed += platform::Time::unscaledDeltaTime();
  }
}

void IntroView::RestoreLoadingPriority() {
  // The flag makes a second call do nothing. OnDestroy calls this again after a normal boot and
  // must not overwrite a priority set by others in the meantime.
  if (!ownsLoadingPriority) return;
  writeLoadingPriority(previousLoadingPriority);
  ownsLoadingPriority = false;
}

void IntroView::Start() {
  platform::Application::SetTargetFrameRate(30);
  // Keeps this object, and the Boot routine running on it, alive while phase 3 loads the next
  // scene.
  platform::DontDestroyOnLoad(&gameObject());
  StartCoroutine(Boot());
}

void IntroView::OnDestroy() {
  // Matters when the view goes in the middle of the scene load, while the priority is still
  // raised.
  RestoreLoadingPriority();
  if (!isBootCompleted) platform::Debug::LogWarning("[IntroView] IntroView destroyed before boot flow completed.");
}

platform::Routine IntroView::Boot() {
  bootStart_ = Now();
  UpdateBootProgress(0, "Phase 1/3", "Initializing SDK services...");
  co_yield RunPhase1SdkInit();
  platform::Debug::Log("[IntroView] SDK phase finished at " + Seconds2(Now() - bootStart_) + "s");
  UpdateBootProgress(0.33f, "Phase 1/3", "SDK initialization completed");
  co_yield RunPhase2ConfigInit();
  platform::Debug::Log("[IntroView] Config phase finished at " + Seconds2(Now() - bootStart_) + "s");
  UpdateBootProgress(0.66f, "Phase 2/3", "Game config ready");
  co_yield RunPhase3LoadGameSceneAndUi();
  UpdateBootProgress(1, "Phase 3/3", "Bootstrap completed");
  // Must be set before the Destroy below, or OnDestroy would warn about an unfinished boot.
  isBootCompleted = true;
  platform::Debug::Log("[IntroView] Boot ready in " + Seconds2(Now() - bootStart_) + "s");
  // Leaves the full bar up for one more frame before the object goes.
  co_yield nullptr;
  platform::Destroy(&gameObject());
}

// Each wait is built in a named local before it is yielded: GCC 12 destroys a capturing lambda
// written inside a co_yield twice.
platform::Routine IntroView::RunPhase1SdkInit() {
  const std::string phase = "Phase 1/3";
  const double deadline = Now() + sdkPhaseTimeoutSeconds;
  UpdateBootProgress(0.05f, phase, "Waiting API manager...");
  // Without the API host the phase ends here: analytics, push messages and ads are not started,
  // but Boot still goes on to phase 2.
  if (!RemoteConfigVerifier::HasApi()) {
    platform::Debug::LogError("[IntroView] MmoApiManagerHost not found in Intro scene.");
    co_return;
  }
  platform::Routine apiWait = WaitUntilOrDeadline([] { return RemoteConfigVerifier::CanRequestRemoteConfig(); },
                                                  deadline, "MmoApiManager init timeout");
  co_yield std::move(apiWait);
  UpdateBootProgress(0.1f, phase, "Initializing analytics SDKs...");
  // These services are only started, not waited for, so the API wait above is the only one the
  // phase deadline limits.
  if (IAnalyticsManager* analytics = platform::Service<IAnalyticsManager>::Get()) {
    analytics->BeginInitialization();
    platform::Debug::Log("[IntroView] Analytics SDK initialization started in background.");
  }
  if (IPushNotificationManager* push = platform::Service<IPushNotificationManager>::Get()) {
    UpdateBootProgress(0.16f, phase, "Initializing push notifications...");
    push->BeginInitialization();
    platform::Debug::Log("[IntroView] Push notification initialization started in background.");
  } else {
    platform::Debug::LogWarning("[IntroView] PushNotificationManager not found in Intro scene.");
  }
  if (IAdManager* ads = platform::Service<IAdManager>::Get()) {
    UpdateBootProgress(0.22f, phase, "Initializing ad SDK...");
    ads->BeginInitialization();
    platform::Debug::Log("[IntroView] Ad SDK initialization started in background.");
  } else {
    platform::Debug::LogWarning("[IntroView] AdManager not found in Intro scene.");
  }
}

platform::Routine IntroView::RunPhase2ConfigInit() {
  const std::string phase = "Phase 2/3";
  // One deadline covers all three waits of this phase. If the remote config takes 30 of the 40
  // seconds, the manifest and the files have 10 left between them; once it has passed, a later
  // wait gives up at its first check unless its flag is already set.
  const double deadline = Now() + configPhaseTimeoutSeconds;

  UpdateBootProgress(0.36f, phase, "Downloading remote config...");
  // The flag is shared and captured by value because a callback may arrive after the wait has
  // timed out and this routine has ended. Failure and timeout set it too, so that the boot moves
  // on.
  auto configDone = std::make_shared<bool>(false);
  DataVerifier::RequestRemoteConfig(
      [configDone](const auto&) { *configDone = true; },
      [configDone](int code, const std::string& text) {
        platform::Debug::LogWarning("[IntroView] RemoteConfig download failed: " + std::to_string(code) + " - " + text);
        *configDone = true;
      },
      [configDone] {
        platform::Debug::LogWarning("[IntroView] RemoteConfig download timeout");
        *configDone = true;
      });
  platform::Routine configWait =
      WaitUntilOrDeadline([configDone] { return *configDone; }, deadline, "RemoteConfig init timeout");
  co_yield std::move(configWait);

  UpdateBootProgress(0.42f, phase, "Downloading version manifest...");
  auto manifestDone = std::make_shared<bool>(false);
  VersionManifestDownloader::DownloadVersionManifest([manifestDone](const auto&) { *manifestDone = true; },
                                                     [manifestDone](const auto&) { *manifestDone = true; });
  platform::Routine manifestWait =
      WaitUntilOrDeadline([manifestDone] { return *manifestDone; }, deadline, "Version manifest download timeout");
  co_yield std::move(manifestWait);

  UpdateBootProgress(0.48f, phase, "Validating config files...");
  // With no remote manifest, or no file to fetch, the phase goes straight to parsing.
  if (auto remote = VersionManifestDownloader::RemoteVersionManifest()) {
    const std::vector<ConfigFileDownloadInfo> files = VersionManifestDownloader::ValidateConfigFiles(remote);
    if (!files.empty()) {
      auto filesDone = std::make_shared<bool>(false);
      // Progress can be reported after the wait has timed out, so the callback holds a Ref and
      // tests it instead of capturing `this`.
      platform::Ref<IntroView> self(this);
      platform::List<ConfigFileDownloadInfo> list;
      list.assign(files.begin(), files.end());
      VersionManifestDownloader::DownloadConfigFiles(
          list,
          [self, phase](int done, int all) {
            // Keeps an empty total from dividing by zero. With 3 of 12 files done the bar stands
            // at 0.48 + 0.025 = 0.505.
            const int total = std::max(all, 1);
            if (IntroView* view = self.get())
              view->UpdateBootProgress(
                  0.48f + 0.1f * static_cast<float>(done) / static_cast<float>(total), phase,
                  "Downloading config files (" + std::to_string(done) + "/" + std::to_string(total) + ")...");
          },
          [filesDone](const std::vector<std::string>&) { *filesDone = true; });
      platform::Routine filesWait =
          WaitUntilOrDeadline([filesDone] { return *filesDone; }, deadline, "Config files download timeout");
      co_yield std::move(filesWait);
    }
  }

  UpdateBootProgress(0.6f, phase, "Parsing game config data...");
  co_yield KDR::DataModels::BaseModels::DataHolder::Instance().InitCoroutine(false);
}

platform::Routine IntroView::RunPhase3LoadGameSceneAndUi() {
  const std::string phase = "Phase 3/3";
  const double phaseStart = Now();
  UpdateBootProgress(0.7f, phase, "Loading game scene...");
  // The old value has to be read before the new one is written, since it is what
  // RestoreLoadingPriority writes back.
  previousLoadingPriority = readLoadingPriority();
  ownsLoadingPriority = true;
  writeLoadingPriority(LoadingPriority::High);
  std::shared_ptr<platform::AsyncOperation> load = engine().scenes().LoadSceneAsync(nextscene);

  float displayed = 0.7f;
  double fakeElapsed = 0;
  const double fakeDuration = std::max(static_cast<double>(phase3FakeProgressDurationSeconds), 1.0);
  // The bar's top speed: at 12 seconds, 0.19 / 12 or about 0.016 per second. However fast the
  // scene loads, the bar moves no faster, so after a 3 second load it shows about 0.7475.
  const double fakeSpeed = 0.19 / fakeDuration;
  while (load && !load->isDone()) {
    const double dt = platform::Time::unscaledDeltaTime();
    fakeElapsed += dt;
    // A reported progress of 0.9 already fills this band; 0.45 gives 0.795. The larger of this and
    // the timed estimate is the target, so the bar keeps moving while the load reports nothing
    // new.
    const float real = 0.7f + 0.19f * platform::Clamp01(load->progress() / 0.9f);
    const float estimate = 0.7f + 0.19f * platform::Clamp01(static_cast<float>(fakeElapsed / fakeDuration));
    const float target = std::max(real, estimate);
    const float step = static_cast<float>(dt * fakeSpeed);
    displayed = displayed + std::clamp(target - displayed, -step, step);
    UpdateBootProgress(displayed, phase, "Loading scene assets...");
    co_yield nullptr;
  }
  // Put back before the UI wait, so the raised priority covers the scene load alone.
  RestoreLoadingPriority();
  platform::Debug::Log("[IntroView] Phase3 scene load and activation took " + Millis1(Now() - phaseStart) + " ms");

  const double uiStart = Now();
  const double uiDeadline = uiStart + uiPhaseTimeoutSeconds;
  while (true) {
    // Looked up anew each frame, because the manager may not exist yet when the wait begins.
    UIManager* ui = UIManager::instance();
    if (ui && ui->InitializedComplete()) break;
    if (Now() >= uiDeadline) {
      platform::Debug::LogWarning("[IntroView] UI initialization timeout");
      break;
    }
    // Read back from the bar, so the easing goes on from what is on show.
    const float current = progress ? progress->fillAmount() : 0.965f;
    float target = 0.995f;
    std::string step = "Initializing UI...";
    if (ui) {
      const int total = std::max(ui->ViewInitTotalCount(), 1);
      const int done = std::clamp(ui->ViewInitCompletedCount(), 0, total);
      step = "Initializing UI (" + ui->InitializationStepLabel() + ") " + std::to_string(done) + "/" +
             std::to_string(total);
      // With 20 of 40 views done the target is 0.965 + 0.015 = 0.98.
      target = std::min(0.965f + 0.03f * static_cast<float>(done) / static_cast<float>(total), 0.995f);
    }
    // Covers a share of the remaining distance each frame: 5% for a frame of 0.02 seconds. The
    // clamp stops a frame longer than 0.4 seconds from overshooting the target.
    UpdateBootProgress(current + (target - current) * platform::Clamp01(2.5f * platform::Time::unscaledDeltaTime()),
                       phase, step);
    co_yield nullptr;
  }
  UpdateBootProgress(0.995f, phase, "UI initialized");
  platform::Debug::Log("[IntroView] Phase3 UI init wait took " + Millis1(Now() - uiStart) + " ms");
  platform::Debug::Log("[IntroView] Phase3 total took " + Millis1(Now() - phaseStart) + " ms");
}
