/*
 * Drives the coroutine helpers, the shared CoroutineRunner and the task callbacks through an
 * engine whose clock moves when a test calls Tick. The fixture makes that engine current and gives
 * each test a host to start routines on. StartCoroutine runs a routine up to its first yield at
 * once, and the later steps come with the frames. Expected times therefore carry about one 0.1 s
 * frame of slack, and a test that expects a routine not to end runs a fixed number of frames
 * instead of waiting for it.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/scene/CoroutineRunner.h"
#include "core/scene/CoroutineUtils.h"
#include "core/scene/TaskCallbackExtensions.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace CU = KDR::Scene::CoroutineUtils;
namespace TCE = KDR::Scene::TaskCallbackExtensions;

namespace coroutine_utils_test {

using namespace platform;

// An empty component; routines need some component to be started on, and nothing else is asked of
// it.
class Host : public Component {};

// The host is created in the constructor body because GameObject::Create needs a current engine,
// which exists once the scope member has been built.
class CoroutineUtilsTest : public ::testing::Test {
 protected:
  CoroutineUtilsTest() : engine(EngineOptions{"test", true, -1}), scope(engine) {
    host = GameObject::Create("host")->AddComponent<Host>();
  }
  // Ticks 0.1 s frames until `h` is no longer running; answers the game time it ended at.
  float RunUntilDone(const RoutineHandle& h, float limit = 5.0f) {
    while (h.IsRunning() && Time::time() < limit) engine.Tick(0.1f);
    // Also reached when the limit passes first, so callers check IsDone to tell the two apart. The
    // limit is a point in game time, not a length, which is why a later wait passes start + 5.
    return Time::time();
  }
  // Must stay declared before the scope: members are built in this order and destroyed in reverse,
  // so the scope is gone before the engine it refers to.
  Engine engine;
  EngineScope scope;
  Host* host;
};

TEST_F(CoroutineUtilsTest, WaitAnyEndsAtTheEarlierOne) {
  std::function<void()> pending;
  // Stores the callback instead of calling it, so the test itself decides when the call answers.
  auto call = [&](std::function<void()> cb) { pending = std::move(cb); };
  std::vector<Routine> both;
  both.push_back(CU::WaitSeconds(1));
  both.push_back(CU::WrapCallback(call));
  auto h = host->StartCoroutine(CU::WaitAny(host, std::move(both)));
  // Holds before any Tick: starting WaitAny also starts its inner routines, and the wrapped call
  // is made in their first step.
  ASSERT_TRUE(pending);
  engine.Tick(0.1f);
  engine.Tick(0.1f);
  pending();  // the call answers after 0.2 s
  float ended = RunUntilDone(h);
  EXPECT_TRUE(h.IsDone());
  // The answer came at 0.2 s, so this allows two more frames, to 0.4 s, and still fails if the one
  // second wait decided the end.
  EXPECT_LT(ended, 0.45f);

  // A call that never answers: the wait ends with the one second.
  std::vector<Routine> again;
  again.push_back(CU::WaitSeconds(1));
  // The callback is dropped unused, so this routine cannot end by itself.
  again.push_back(CU::WrapCallback([](std::function<void()>) {}));
  float start = Time::time();
  auto h2 = host->StartCoroutine(CU::WaitAny(host, std::move(again)));
  float ended2 = RunUntilDone(h2, start + 5);
  EXPECT_TRUE(h2.IsDone());
  // One second plus a frame for WaitAny to notice it, with room for rounding of the summed frame
  // times.
  EXPECT_NEAR(ended2 - start, 1.1f, 0.15f);
}

TEST_F(CoroutineUtilsTest, EmptyListsAndImmediateCallbacks) {
  auto all = host->StartCoroutine(CU::WaitAll(host, {}));
  engine.Tick(0.1f);
  EXPECT_TRUE(all.IsDone());  // ends at the first check

  auto any = host->StartCoroutine(CU::WaitAny(host, {}));
  // Twenty frames are two seconds of game time.
  for (int i = 0; i < 20; ++i) engine.Tick(0.1f);
  EXPECT_TRUE(any.IsRunning());  // never ends

  int calls = 0;
  auto wrap = host->StartCoroutine(CU::WrapCallback([&](std::function<void()> cb) {
    ++calls;
    cb();
    cb();  // a second call changes nothing
  }));
  // The wrapped function has already run here, before any Tick, and it ran once.
  EXPECT_EQ(calls, 1);
  engine.Tick(0.1f);
  EXPECT_TRUE(wrap.IsDone());
}

TEST_F(CoroutineUtilsTest, WaitAllWaitsForEveryOneAndIgnoresStoppedOnes) {
  std::vector<Routine> rs;
  rs.push_back(CU::WaitSeconds(0.2f));
  rs.push_back(CU::WaitSeconds(0.5f));
  auto h = host->StartCoroutine(CU::WaitAll(host, std::move(rs)));
  float ended = RunUntilDone(h);
  EXPECT_TRUE(h.IsDone());
  // The longer of the two waits decides; ending with the first would give about 0.2 s.
  EXPECT_GE(ended, 0.5f);

  // An inner routine that fails never counts: WaitAll then waits until it is itself stopped.
  LogCapture capture;
  // Yields once before it throws, so the error arises in a later frame and not inside
  // StartCoroutine. It is logged there and does not reach the test as an exception.
  auto failing = []() -> Routine {
    co_yield nullptr;
    throw std::runtime_error("inner failed");
  };
  std::vector<Routine> withFailure;
  withFailure.push_back(failing());
  withFailure.push_back(CU::WaitSeconds(0.1f));
  auto h2 = host->StartCoroutine(CU::WaitAll(host, std::move(withFailure)));
  // One second of frames is far beyond the 0.1 s wait, so what still holds WaitAll is the failed
  // routine.
  for (int i = 0; i < 10; ++i) engine.Tick(0.1f);
  EXPECT_TRUE(h2.IsRunning());
  EXPECT_TRUE(capture.Contains("inner failed"));
  host->StopCoroutine(h2);
  EXPECT_FALSE(h2.IsRunning());
}

TEST_F(CoroutineUtilsTest, RunAndNotifyCallsBackAfterTheRoutine) {
  std::vector<std::string> log;
  // The log comes in as a parameter, not a capture: parameters are copied into the coroutine
  // frame, while captures live in the lambda object and last only as long as it does.
  auto body = [](std::vector<std::string>* l) -> Routine {
    l->push_back("a");
    co_yield WaitForSeconds{0.3f};
    l->push_back("b");
  };
  auto h = host->StartCoroutine(CU::RunAndNotify(body(&log), [&] { log.push_back("done"); }));
  // The first step ran inside StartCoroutine, and the notification has not come yet.
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  RunUntilDone(h);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "done"}));
  // A null callback is accepted, and the routine still runs to its end.
  auto h2 = host->StartCoroutine(CU::RunAndNotify(body(&log), nullptr));
  RunUntilDone(h2);
  EXPECT_TRUE(h2.IsDone());
}

TEST_F(CoroutineUtilsTest, ForceRunWithoutYieldRunsEveryStepAtOnce) {
  std::vector<std::string> log;
  // Shared ownership keeps the flag alive for as long as any coroutine frame holds a copy of it.
  auto nestedRan = std::make_shared<bool>(false);
  auto body = [](std::vector<std::string>* l, std::shared_ptr<bool> nested) -> Routine {
    l->push_back("one");
    co_yield WaitForSeconds{5};
    l->push_back("two");
    // Yields a routine whose body has not begun. Under ForceRunWithoutYield the yielded value is
    // passed over, so the flag stays false, while the outer routine goes on to "three".
    co_yield [](std::shared_ptr<bool> n) -> Routine {
      *n = true;
      co_return;
    }(nested);
    l->push_back("three");
  };
  CU::ForceRunWithoutYield(body(&log, nestedRan));
  EXPECT_EQ(log, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_FALSE(*nestedRan);
  // The five second wait was skipped, not waited out: the game clock has not moved.
  EXPECT_EQ(Time::time(), 0.0f);

  auto throwing = []() -> Routine {
    co_yield nullptr;
    throw std::runtime_error("step");
  };
  // No engine step stands in between here, so the error reaches the caller, unlike the logged
  // failure inside WaitAll.
  EXPECT_THROW(CU::ForceRunWithoutYield(throwing()), std::runtime_error);
}

TEST_F(CoroutineUtilsTest, MadeRoutinesCannotRewind) {
  auto r = CU::WaitSeconds(1);
  EXPECT_THROW(r.Reset(), std::logic_error);
}

TEST_F(CoroutineUtilsTest, RunnerIsMadeOnceAndSurvivesSceneLoads) {
  CoroutineRunner::Stop(RoutineHandle());  // before any runner: nothing, and no runner made
  EXPECT_EQ(FindObjectOfType<CoroutineRunner>(), nullptr);
  int n = 0;
  auto counting = [](int* c) -> Routine {
    for (;;) {
      ++*c;
      co_yield nullptr;
    }
  };
  // The first Run creates the runner and takes the first step at once, so n is already 1 before
  // the scene changes.
  auto h = CoroutineRunner::Run(counting(&n));
  CoroutineRunner* runner = CoroutineRunner::Instance();
  EXPECT_EQ(runner->gameObject().name(), "CoroutineRunner");
  engine.scenes().RegisterScene("Other", [](Scene&) {});
  engine.scenes().LoadScene("Other");
  engine.Tick(0.1f);
  EXPECT_EQ(CoroutineRunner::Instance(), runner);
  // One step from Run and one from the single Tick: the routine went on through the scene load
  // without starting over.
  EXPECT_EQ(n, 2);
  CoroutineRunner::Stop(h);
  engine.Tick(0.1f);
  EXPECT_EQ(n, 2);
  // This start alone raises n to 3; StopAll comes before the next frame, so the Tick below adds
  // nothing.
  CoroutineRunner::Run(counting(&n));
  CoroutineRunner::StopAll();
  engine.Tick(0.1f);
  EXPECT_EQ(n, 3);
}

TEST_F(CoroutineUtilsTest, ASecondRunnerDestroysItsOwnObject) {
  engine.scenes().RegisterScene("TwoRunners", [](Scene&) {
    GameObject::Create("first")->AddComponent<CoroutineRunner>();
    GameObject::Create("second")->AddComponent<CoroutineRunner>();
  });
  engine.scenes().LoadScene("TwoRunners");
  engine.Tick(0.1f);
  EXPECT_EQ(FindObjectsOfType<CoroutineRunner>().size(), 1u);
  // The runner that came first stays. The later one takes its whole game object with it, so
  // "second" can no longer be found by name.
  EXPECT_EQ(CoroutineRunner::Instance()->gameObject().name(), "first");
  EXPECT_EQ(GameObject::Find("second"), nullptr);
}

TEST_F(CoroutineUtilsTest, ToCallbackReportsEachEndingOnTheMainThread) {
  struct Case {
    const char* name;
    // Runs on the worker thread and settles the task there, while the callbacks are expected on
    // the main thread.
    std::function<void(TaskCompletionSource<int>&)> end;
    const char* expected;
  };
  std::vector<Case> cases = {
      {"result", [](auto& s) { s.SetResult(7); }, "ok 7"},
      {"failure", [](auto& s) { s.SetException(std::make_exception_ptr(std::runtime_error("bad"))); }, "error bad"},
      {"cancel", [](auto& s) { s.SetCanceled(); }, "error canceled"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TaskCompletionSource<int> source;
    std::string got;
    std::thread::id ranOn;
    TCE::ToCallback<int>(
        source.task(),
        [&](const int& v) {
          got = "ok " + std::to_string(v);
          ranOn = std::this_thread::get_id();
        },
        [&](std::exception_ptr e) {
          ranOn = std::this_thread::get_id();
          try {
            std::rethrow_exception(e);
          } catch (const TaskCanceledError& ex) {
            // Compares task ids, so a cancellation error that names some other task shows up as a
            // different text.
            got = ex.task() == source.task().id() ? "error canceled" : "error other task";
          } catch (const std::exception& ex) {
            got = std::string("error ") + ex.what();
          }
        });
    std::thread worker([&] { c.end(source); });
    // Joining first means the task is settled and no other thread touches got, so the empty check
    // shows that the callback waits for a frame.
    worker.join();
    EXPECT_TRUE(got.empty());  // continues on the main thread, at the next frame
    engine.Tick(0.1f);
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
  }
  EXPECT_THROW(TCE::ToCallback(
                   Task<void>(), [] {}, nullptr),
               std::invalid_argument);
}

}  // namespace coroutine_utils_test
