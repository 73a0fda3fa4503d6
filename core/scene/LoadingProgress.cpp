/*
 * Tracks one loading task in process-wide state. Register sets the total and zeroes the progress,
 * TaskComplete adds to it until the total is reached, and EndTask or ResetTask drops the task
 * early. Listeners attach through the accessors, which return references into the same state.
 */
#include "core/scene/LoadingProgress.h"

namespace KDR::Scene {

namespace {
struct State {
  float task = 0;
  float progress = 0;
  float defaultTask = 0;
  Signal<float, float> onProgressChanged;
  std::function<void(float)> onRegisterTask;
  Signal<> onLoadComplete;
  Signal<const std::string&> onEndTask;
};
State& S() {
  // Built at first use, so code running during static initialisation can already subscribe.
  static State s;
  return s;
}
}  // namespace

float LoadingProgress::Progress() { return S().progress; }

void LoadingProgress::SetProgress(float value) {
  State& s = S();
  s.progress = value;
  s.onProgressChanged.Raise(s.task, s.progress);
}

float LoadingProgress::Task() { return S().task; }

void LoadingProgress::Register(float taskNumber) {
  State& s = S();
  // Written as a negation so that NaN is refused too. With defaultTask 2, Register(3) gives a task
  // of 5.
  if (!(taskNumber > -1)) return;
  s.task = s.defaultTask + taskNumber;
  SetProgress(0);
  if (s.onRegisterTask) s.onRegisterTask(s.task);
}

void LoadingProgress::TaskComplete(float numberComplete) {
  State& s = S();
  // A task of 0 means none is registered, so late completions raise no event.
  if (s.task == 0) return;
  SetProgress(s.progress + numberComplete);
  // At or past the total: fractional steps may overshoot it and must still complete.
  if (s.progress >= s.task) {
    s.onLoadComplete.Raise();
    s.progress = 0;
    s.task = 0;
  }
}

void LoadingProgress::EndTask(const std::string& message) {
  State& s = S();
  s.onEndTask.Raise(message);
  s.progress = 0;
  s.task = 0;
}

void LoadingProgress::ResetTask() {
  S().progress = 0;
  S().task = 0;
}

Signal<float, float>& LoadingProgress::OnProgressChanged() { return S().onProgressChanged; }
// A single function, unlike the signals: assigning a new one replaces the previous.
std::function<void(float)>& LoadingProgress::OnRegisterTask() { return S().onRegisterTask; }
Signal<>& LoadingProgress::OnLoadComplete() { return S().onLoadComplete; }
Signal<const std::string&>& LoadingProgress::OnEndTask() { return S().onEndTask; }
float& LoadingProgress::DefaultTask() { return S().defaultTask; }

}  // namespace KDR::Scene
