/*
 * Builds small hand-written routines, each a step counter plus the wait it yields. The factory
 * functions at the end only construct them, so work begins with the first MoveNext. Combining
 * routines start their inner routines on the owner, wrapped so that each end raises a shared
 * counter, and then wait on that counter.
 */
#include "core/scene/CoroutineUtils.h"

#include <memory>

#include "platform/engine/Debug.h"
#include "platform/engine/Object.h"

namespace KDR::Scene::CoroutineUtils {

namespace {

using platform::IRoutine;
using platform::Routine;
using platform::Yield;

// A hand-written routine: a step number and the current wait value.
class StepRoutine : public IRoutine {
 public:
  Yield& Current() override { return current_; }

 protected:
  // Counts the MoveNext calls made so far; each subclass raises it before acting, so a finished
  // routine keeps answering false.
  int step_ = 0;
  Yield current_;
};

class WaitSecondsRoutine final : public StepRoutine {
 public:
  explicit WaitSecondsRoutine(float s) : seconds_(s) {}
  bool MoveNext() override {
    // The first call yields the wait; the second, made once the wait is over, ends the routine.
    if (step_++ != 0) return false;
    current_ = platform::WaitForSeconds{seconds_};
    return true;
  }

 private:
  float seconds_;
};

class WaitUntilRoutine final : public StepRoutine {
 public:
  explicit WaitUntilRoutine(std::function<bool()> p) : predicate_(std::move(p)) {}
  bool MoveNext() override {
    if (step_++ != 0) return false;
    current_ = platform::WaitUntil{predicate_};
    return true;
  }

 private:
  std::function<bool()> predicate_;
};

class WrapCallbackRoutine final : public StepRoutine {
 public:
  explicit WrapCallbackRoutine(std::function<void(std::function<void()>)> call) : apiCall_(std::move(call)) {}
  bool MoveNext() override {
    if (step_++ != 0) return false;
    // Shared with both lambdas, because the call may complete after this routine has been
    // destroyed.
    auto done = std::make_shared<bool>(false);
    // Within this step, so a call that completes at once has set `done` before the wait starts.
    if (apiCall_) apiCall_([done] { *done = true; });
    current_ = platform::WaitUntil{[done] { return *done; }};
    return true;
  }

 private:
  std::function<void(std::function<void()>)> apiCall_;
};

// Yields the inner routine as its own wait value, so step 1 is reached after the inner one has
// ended, and onDone is called there once.
class RunAndNotifyRoutine final : public StepRoutine {
 public:
  RunAndNotifyRoutine(Routine r, std::function<void()> onDone) : routine_(std::move(r)), onDone_(std::move(onDone)) {}
  bool MoveNext() override {
    switch (step_++) {
      case 0: current_ = std::move(routine_); return true;
      case 1:
        if (onDone_) onDone_();
        return false;
      default: return false;
    }
  }

 private:
  Routine routine_;
  std::function<void()> onDone_;
};

// WaitAny and WaitAll: start every inner routine on the owner through RunAndNotify and wait for the
// shared counter to reach `needed`.
class CombineRoutine final : public StepRoutine {
 public:
  CombineRoutine(platform::Component* owner, std::vector<Routine> routines, bool any)
      : owner_(owner), routines_(std::move(routines)), any_(any) {}
  bool MoveNext() override {
    if (step_++ != 0) return false;
    // Held by every notification as well, since after WaitAny has ended the remaining routines
    // still finish and count.
    auto count = std::make_shared<int>(0);
    const int total = static_cast<int>(routines_.size());
    // Resolved at the first step, not at construction: the owner may have been destroyed between
    // making and starting the routine.
    platform::Component* owner = owner_.get();
    if (!owner && total > 0) platform::Debug::LogWarning("[CoroutineUtils] The owner of the combined routines is gone");
    for (auto& r : routines_) {
      if (!owner) break;
      owner->StartCoroutine(
          platform::Routine(std::make_unique<RunAndNotifyRoutine>(std::move(r), [count] { ++*count; })));
    }
    routines_.clear();
    // With three routines WaitAny goes on at a count of 1 and WaitAll at 3. The total is captured
    // by value because the list has just been emptied.
    if (any_)
      current_ = platform::WaitUntil{[count] { return *count > 0; }};
    else
      current_ = platform::WaitUntil{[count, total] { return *count >= total; }};
    return true;
  }

 private:
  platform::Ref<platform::Component> owner_;
  std::vector<Routine> routines_;
  bool any_;
};

}  // namespace

void ForceRunWithoutYield(platform::Routine& routine) {
  // Driving a WaitAll this way starts its inner routines on the owner and returns without waiting
  // for them: the first MoveNext starts them, the second answers false.
  while (routine.MoveNext()) {}
}
void ForceRunWithoutYield(platform::Routine&& routine) { ForceRunWithoutYield(routine); }

Routine WaitAny(platform::Component* owner, std::vector<Routine> routines) {
  return Routine(std::make_unique<CombineRoutine>(owner, std::move(routines), true));
}
Routine WaitAll(platform::Component* owner, std::vector<Routine> routines) {
  return Routine(std::make_unique<CombineRoutine>(owner, std::move(routines), false));
}
Routine WaitSeconds(float seconds) { return Routine(std::make_unique<WaitSecondsRoutine>(seconds)); }
Routine WaitUntil(std::function<bool()> predicate) {
  return Routine(std::make_unique<WaitUntilRoutine>(std::move(predicate)));
}
Routine WrapCallback(std::function<void(std::function<void()>)> apiCall) {
  return Routine(std::make_unique<WrapCallbackRoutine>(std::move(apiCall)));
}
Routine RunAndNotify(Routine routine, std::function<void()> onDone) {
  return Routine(std::make_unique<RunAndNotifyRoutine>(std::move(routine), std::move(onDone)));
}

}  // namespace KDR::Scene::CoroutineUtils
