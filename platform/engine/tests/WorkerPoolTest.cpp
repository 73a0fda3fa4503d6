/*
 * Checks how background jobs and their completions are tied to the engine context they were
 * submitted in. The tests build engines whose frames run when Tick is called, enter a scope, and
 * give a pool pairs of a job and a completion. Holding the pool keeps jobs queued, so the checks
 * on the bound and on teardown do not depend on thread timing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/WorkerPool.h"

namespace worker_pool_test {

using namespace platform;

EngineOptions Manual(const char* name) { return EngineOptions{name, true, -1}; }

TEST(WorkerPool, WorkRunsOnAWorkerAndItsCompletionOnTheNextFrameOfItsOwnContext) {
  Engine a(Manual("a")), b(Manual("b"));
  std::thread::id worker, completedOn;
  std::vector<std::string> done;
  {
    EngineScope scope(a);
    WorkerPool pool(2, 8);
    EXPECT_TRUE(pool.TrySubmit(
        [&] {
          worker = std::this_thread::get_id();
          return std::string("hashed");
        },
        [&](std::string result) {
          completedOn = std::this_thread::get_id();
          done.push_back("a:" + result);
        }));
    EXPECT_TRUE(done.empty()) << "never inline";
    b.Tick(0.016f);
    EXPECT_TRUE(done.empty()) << "another context's frame runs nothing of this one";
    // One Tick is enough without any sleep, because the frame waits for this context's submitted
    // jobs before it runs their completions.
    a.Tick(0.016f);
    ASSERT_EQ(done, std::vector<std::string>{"a:hashed"});
    EXPECT_NE(worker, std::this_thread::get_id());
    EXPECT_EQ(completedOn, std::this_thread::get_id());
  }
  a.Tick(0.016f);  // the pool is gone: its context no longer waits for it
}

TEST(WorkerPool, AFullQueueRefusesAtOnceAndTheRestStillComplete) {
  Engine engine(Manual("pool"));
  EngineScope scope(engine);
  // One worker and room for three: while the pool is held, jobs 0, 1 and 2 fill the queue and the
  // fourth is refused.
  WorkerPool pool(1, 3);
  pool.Hold(true);
  int completed = 0;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(pool.TrySubmit([] { return 1; }, [&](int n) { completed += n; })) << i;
  EXPECT_EQ(pool.Queued(), 3u);
  EXPECT_FALSE(pool.TrySubmit([] { return 1; }, [&](int n) { completed += n; })) << "past the bound";
  engine.Tick(0.016f);  // held: the frame does not wait for what cannot start
  EXPECT_EQ(completed, 0);
  pool.Hold(false);
  engine.Tick(0.016f);
  EXPECT_EQ(completed, 3);
  EXPECT_TRUE(pool.TrySubmit([] { return 1; }, [&](int n) { completed += n; })) << "room again";
  engine.Tick(0.016f);
  // Three from the first round and one from the second; the refused job never adds its own.
  EXPECT_EQ(completed, 4);
}

TEST(WorkerPool, AThrowingJobIsLoggedAndCompletesWithNothing) {
  Engine engine(Manual("pool"));
  EngineScope scope(engine);
  LogCapture log;
  WorkerPool pool(1, 4);
  bool ran = false, after = false;
  // The explicit return type is needed: a body that only throws would deduce void, and the
  // completion takes an int.
  EXPECT_TRUE(pool.TrySubmit([]() -> int { throw std::runtime_error("no random bytes"); }, [&](int) { ran = true; }));
  EXPECT_TRUE(pool.TrySubmit([] { return 0; }, [&](int) { after = true; }));
  engine.Tick(0.016f);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(after) << "the worker survives";
  EXPECT_TRUE(log.Contains("no random bytes"));
}

TEST(WorkerPool, DestroyingItDropsWhatWaitsAndJoinsWhatRuns) {
  Engine engine(Manual("pool"));
  EngineScope scope(engine);
  std::atomic<int> started{0};
  int completed = 0;
  {
    WorkerPool pool(1, 8);
    pool.Hold(true);
    for (int i = 0; i < 5; ++i)
      pool.TrySubmit(
          [&] {
            ++started;
            return 0;
          },
          [&](int) { ++completed; });
  }
  // A completion left behind by the destroyed pool would run in this frame and raise the count.
  engine.Tick(0.016f);
  EXPECT_EQ(started.load(), 0);
  EXPECT_EQ(completed, 0);
}

TEST(WorkerPool, OutsideAnyContextNothingIsTaken) {
  // A raw pointer lets the pool outlive the block that owns the engine.
  WorkerPool* pool = nullptr;
  {
    Engine engine(Manual("pool"));
    EngineScope scope(engine);
    pool = new WorkerPool(1, 2);
  }
  EXPECT_FALSE(pool->TrySubmit([] { return 0; }, [](int) {}));
  delete pool;  // outlives its context: it must not reach the engine that is gone
}

}  // namespace worker_pool_test
