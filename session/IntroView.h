#pragma once
// The start-up scene's boot in three phases, with its progress bar and texts: (1) the outside
// services (the game web API, analytics, push messaging, ads); (2) the remote configuration, the
// version manifest, the changed data files and the static data registry; (3) the game scene and
// the wait until the UI manager has initialised every view. Every wait has a deadline that only
// logs a warning, so a slow or missing service never keeps the game from starting. The view lives
// across the scene load and goes once the boot is complete.
//
// Durations are real time since the application started; per-frame steps use the unscaled frame
// time.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/routines/Routine.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

// The engine's background-loading priority, which phase 3 raises while the game scene loads.
enum class LoadingPriority { Low, BelowNormal, Normal, High };

class IntroView : public platform::Component {
 public:
  std::string nextscene;
  platform::Ref<platform::Image> progress;
  platform::Ref<platform::Text> phaseText;
  platform::Ref<platform::Text> stepText;
  float sdkPhaseTimeoutSeconds = 20;
  float configPhaseTimeoutSeconds = 40;
  float uiPhaseTimeoutSeconds = 30;
  float phase3FakeProgressDurationSeconds = 12;
  bool isBootCompleted = false;
  LoadingPriority previousLoadingPriority = LoadingPriority::Normal;
  bool ownsLoadingPriority = false;
  // The platform's background-loading priority; a headless engine has none to change.
  std::function<LoadingPriority()> readLoadingPriority = [] { return LoadingPriority::Normal; };
  std::function<void(LoadingPriority)> writeLoadingPriority = [](LoadingPriority) {};

  platform::Routine RunPhase1SdkInit();
  platform::Routine RunPhase2ConfigInit();
  platform::Routine RunPhase3LoadGameSceneAndUi();
  // Ends as soon as `predicate` holds (checked at once, then once a frame); at `deadline` (real
  // time) first it logs "[IntroView] " + `timeoutMessage` as a warning and ends.
  platform::Routine WaitUntilOrDeadline(std::function<bool()> predicate, double deadline, std::string timeoutMessage);
  void UpdateBootProgress(float value01, const std::string& phase, const std::string& step);
  platform::Routine SmoothProgressWindow(float from, float to, float durationSeconds, std::string phase,
                                         std::string step);
  void RestoreLoadingPriority();

  // The percentage UpdateBootProgress shows: clamp01(value) x 100, halves to even.
  static int Percent(float value01);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine Boot();
  static double Now();
  double bootStart_ = 0;
};
