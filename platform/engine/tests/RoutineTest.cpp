// Routines as components run them: waits of every kind, nesting, stopping and failures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/routines/RoutineScheduler.h"

namespace routine_test {

using namespace platform;

// Adds nothing to Component: the tests need an owner to start routines on.
class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  // The object is created in the body, once `scope` has made this engine the current one.
  RoutineTest() : engine(EngineOptions{"test", true, -1}), scope(engine) {
    go = GameObject::Create("host");
    host = go->AddComponent<Host>();
  }
  Engine engine;
  EngineScope scope;
  GameObject* go;
  Host* host;
  std::vector<std::string> log;
};

// `wait` is taken by value, so it lives in the coroutine's frame until it is yielded. `log` is a
// reference and must outlive the routine.
Routine Steps(std::vector<std::string>& log, Yield wait) {
  log.push_back("first");
  co_yield std::move(wait);
  log.push_back("second");
}

TEST_F(RoutineTest, FirstStepRunsAtStartThenWaitsAFrame) {
  // StartCoroutine itself runs the routine up to its first co_yield, so "first" is there before
  // any tick.
  auto h = host->StartCoroutine(Steps(log, NextFrame{}));
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  EXPECT_TRUE(h.IsRunning());
  engine.Tick(0.01f);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_TRUE(h.IsDone());
}

// Runs the same two-step routine under each wait and checks the tick on which it ends. A positive
// count means still running one tick earlier, 0 means done after the next tick's end, and -1 means
// held until `flag` is set.
TEST_F(RoutineTest, WaitKinds) {
  struct Case {
    const char* name;
    std::function<Yield()> wait;
    std::function<void()> prepare;
    int framesUntilDone;  // ticks of 0.25 s
  };
  bool flag = false;
  // At 0.25 s a tick, one second takes 4 ticks; under time scale 0.5 each tick counts for 0.125 s,
  // so 8, while the real-time wait still takes 4. These fractions are exact in binary, so the sums
  // reach 1.0 without rounding.
  std::vector<Case> cases = {
      {"seconds", [] { return Yield(WaitForSeconds{1.0f}); }, [] {}, 4},
      {"seconds under time scale 0.5", [] { return Yield(WaitForSeconds{1.0f}); },
       [this] { engine.SetTimeScale(0.5f); }, 8},
      {"realtime ignores time scale", [] { return Yield(WaitForSecondsRealtime{1.0f}); },
       [this] { engine.SetTimeScale(0.5f); }, 4},
      {"until", [&] { return Yield(WaitUntil{[&] { return flag; }}); }, [&] { flag = false; }, -1},
      {"end of frame", [] { return Yield(WaitForEndOfFrame{}); }, [] {}, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Undoes the scale an earlier case may have set; it has to come before prepare(), which may
    // set its own.
    engine.SetTimeScale(1.0f);
    c.prepare();
    log.clear();
    auto h = host->StartCoroutine(Steps(log, c.wait()));
    if (c.framesUntilDone == 0) {
      // Yielded outside a frame: resumes at the end of the next frame.
      engine.Tick(0.25f);
      EXPECT_TRUE(h.IsDone());
      continue;
    }
    if (c.framesUntilDone < 0) {
      // With the condition false, no number of ticks is meant to end the wait; five stand for
      // that. Once the flag is set, one tick is enough.
      for (int i = 0; i < 5; ++i) engine.Tick(0.25f);
      EXPECT_TRUE(h.IsRunning());
      flag = true;
      engine.Tick(0.25f);
      EXPECT_TRUE(h.IsDone());
      continue;
    }
    for (int i = 1; i < c.framesUntilDone; ++i) engine.Tick(0.25f);
    EXPECT_TRUE(h.IsRunning());
    engine.Tick(0.25f);
    EXPECT_TRUE(h.IsDone());
  }
}

Routine Inner(std::vector<std::string>& log) {
  log.push_back("inner 1");
  co_yield WaitForSeconds{0.5f};
  log.push_back("inner 2");
}

// Yielding a Routine runs it as a nested one, and this routine goes on after the nested one has
// ended.
Routine Outer(std::vector<std::string>& log) {
  log.push_back("outer 1");
  co_yield Inner(log);
  log.push_back("outer 2");
  co_yield Inner(log);
  log.push_back("outer 3");
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndFirst) {
  auto h = host->StartCoroutine(Outer(log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner 1"}));
  engine.Tick(0.25f);
  EXPECT_EQ(log.size(), 2u);
  // The nested wait reaches 0.5 s here. This one tick ends the first Inner, resumes Outer and runs
  // the second Inner up to its own wait.
  engine.Tick(0.25f);
  // The outer routine resumes in the frame its nested one ends.
  EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "outer 2", "inner 1"}));
  engine.Tick(0.5f);
  EXPECT_EQ(log.back(), "outer 3");
  EXPECT_TRUE(h.IsDone());
}

// `n` counts the steps taken: one at the start, then one for each tick while the routine runs.
Routine Forever(int& n) {
  for (;;) {
    ++n;
    co_yield nullptr;
  }
}

TEST_F(RoutineTest, StopByHandleAndByDeactivationAndDestroy) {
  int a = 0, b = 0;
  auto ha = host->StartCoroutine(Forever(a));
  auto hb = host->StartCoroutine(Forever(b));
  engine.Tick(0.1f);
  host->StopCoroutine(ha);
  engine.Tick(0.1f);
  // a ran at the start and in the first tick, then was stopped; b also ran in the second tick.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3);
  EXPECT_FALSE(ha.IsRunning());

  go->SetActive(false);
  EXPECT_FALSE(hb.IsRunning());
  engine.Tick(0.1f);
  EXPECT_EQ(b, 3);
  go->SetActive(true);  // reactivation does not bring routines back
  engine.Tick(0.1f);
  EXPECT_EQ(b, 3);

  int c = 0;
  auto hc = host->StartCoroutine(Forever(c));
  Destroy(go);
  // The handle is read after a tick, so the test does not ask that Destroy stop the routine at
  // once.
  engine.Tick(0.1f);
  EXPECT_FALSE(hc.IsRunning());
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused) {
  LogCapture capture;
  go->SetActive(false);
  int n = 0;
  auto h = host->StartCoroutine(Forever(n));
  EXPECT_FALSE(h);
  // Not even the first step ran, which a successful start would have run before returning.
  EXPECT_EQ(n, 0);
  EXPECT_TRUE(capture.Contains("inactive"));
}

// Yields before throwing, so the failure happens inside a tick and not inside StartCoroutine.
Routine Throws(std::vector<std::string>& log) {
  log.push_back("before");
  co_yield nullptr;
  throw std::runtime_error("step failed");
}

Routine WaitsFor(RoutineHandle h, std::vector<std::string>& log) {
  co_yield h;
  log.push_back("resumed");
}

TEST_F(RoutineTest, AThrowingStepEndsItsRoutineAndNothingWaitingResumes) {
  LogCapture capture;
  auto failing = host->StartCoroutine(Throws(log));
  auto waiter = host->StartCoroutine(WaitsFor(failing, log));
  engine.Tick(0.1f);
  // A second tick gives the waiter another chance to resume, whichever of the two routines was
  // stepped first.
  engine.Tick(0.1f);
  EXPECT_TRUE(capture.Contains("step failed"));
  EXPECT_FALSE(failing.IsRunning());
  // Done means the routine reached its end, so a failed one is neither running nor done. Its
  // waiter is not released and stays running.
  EXPECT_FALSE(failing.IsDone());
  EXPECT_TRUE(waiter.IsRunning());
  EXPECT_EQ(std::count(log.begin(), log.end(), "resumed"), 0);
}

// Takes a pointer to the handle because the handle does not exist until StartCoroutine returns.
// The first yield lets the caller store it before it is read; without that yield, `*self` would
// still be empty.
Routine StopsItself(Host* host, RoutineHandle* self, int& after) {
  co_yield nullptr;
  host->StopCoroutine(*self);
  // Stopping does not cut the current step short: it runs on to this yield and is not resumed from
  // it, so `after` stays 0.
  co_yield nullptr;
  ++after;
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDeactivateItsObject) {
  int after = 0;
  RoutineHandle self;
  self = host->StartCoroutine(StopsItself(host, &self, after));
  engine.Tick(0.1f);
  engine.Tick(0.1f);
  EXPECT_EQ(after, 0);
  EXPECT_FALSE(self.IsRunning());

  GameObject* g = go;
  // The object is passed as a parameter, which is copied into the coroutine's frame; a capture
  // would stay in the lambda object instead.
  auto deactivates = [](GameObject* obj) -> Routine {
    co_yield nullptr;
    obj->SetActive(false);
    co_yield nullptr;
  };
  auto h = host->StartCoroutine(deactivates(g));
  engine.Tick(0.1f);
  EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, WaitingForAHandleResumesWhenItEnds) {
  auto inner = host->StartCoroutine(Steps(log, WaitForSeconds{0.5f}));
  auto outer = host->StartCoroutine(WaitsFor(inner, log));
  engine.Tick(0.25f);
  EXPECT_TRUE(outer.IsRunning());
  engine.Tick(0.25f);
  // The second tick brings the inner wait to 0.5 s, and the waiter ends in that same tick.
  EXPECT_TRUE(outer.IsDone());
  EXPECT_EQ(log.back(), "resumed");
}

TEST_F(RoutineTest, ManyRoutinesOnOneLongLivedOwner) {
  for (int i = 0; i < 1000; ++i) host->StartCoroutine(Steps(log, NextFrame{}));
  engine.Tick(0.1f);
  // Each routine logs once at the start and once in the tick, 2 x 1000 entries, and finished
  // routines no longer count as running.
  EXPECT_EQ(log.size(), 2000u);
  EXPECT_EQ(engine.routines().RunningCount(), 0u);
}

}  // namespace routine_test
