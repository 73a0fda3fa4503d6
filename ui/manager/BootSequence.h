#pragma once
// The UI manager's start-up: waits for the core managers, collects and initialises every view spread
// over frames (at most kFrameBudgetMs of real time a frame), registers the event handlers, loads the
// chat filter and opens the core views with the login window first. Each step's time is logged.
#include <functional>
#include <string>
#include <utility>

#include "platform/routines/Routine.h"
#include "ui/BaseView.h"
#include "ui/ports/UIForward.h"

class BootSequence {
 public:
  // Milliseconds of real time from any fixed start.
  using Clock = std::function<double()>;
  static constexpr double kFrameBudgetMs = 60;  // more than this spent: the next view waits a frame

  explicit BootSequence(UIManager& m);

  // Real time for the per-frame budget and the step timings (tests give a fake).
  void SetClock(Clock clock) { clock_ = std::move(clock); }

  // From Awake: the boot starts on the manager's object.
  void Start();
  // From OnDestroy: the login progress listener goes.
  void Stop();

  bool InitializedComplete() const { return initializedComplete; }
  const std::string& InitializationStepLabel() const { return initializationStepLabel; }
  int ViewInitCompletedCount() const { return viewInitCompleted; }
  bool IsSleep() const { return isSleep; }

 private:
  platform::Routine Boot();
  platform::Routine InitView(platform::Ref<BaseView> view);
  void EndStep(const char* label, double& stepStart, const char* next);
  double Now() const;
  void OpenCoreViews(BaseView*& login, BaseView*& hudView);

  UIManager& m_;
  Clock clock_;
  bool initializedComplete = false;
  std::string initializationStepLabel = "NotStarted";
  bool isSleep = true;
  int viewInitCompleted = 0;
  int progressListener = 0;
  bool progressSubscribed = false;
};
