/*
 * Checks four generic building blocks: an allocator that hands out indexes, a task queue shared by
 * the whole process, a component with one live instance per engine, and shuffles with random enum
 * draws. The fixture builds an engine on a manual clock and enters its scope, so scene objects,
 * coroutines and the shared random generator work against that engine. Frames pass only when a
 * test calls Tick, which is what makes the one-frame waits testable. Tests without the fixture
 * either need no engine or build their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <thread>
#include <vector>

#include "core/scene/CollectionsExtension.h"
#include "core/scene/SingletonComponent.h"
#include "core/utils/BaseAllocator.h"
#include "core/utils/TaskQueueHelper.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"

namespace generics_test {

using KDR::DataModels::Utils::TaskQueueHelper;
using KDR::DataModels::Utils::TaskQueueItem;

class GenericsEngineTest : public ::testing::Test {
 protected:
  GenericsEngineTest() : engine({.name = "generics", .manualClock = true}), scope(engine) {}
  // Declared before scope, so it is constructed first and destroyed last; the scope refers to it
  // for its whole life.
  platform::Engine engine;
  platform::EngineScope scope;
};

// ---- allocator

class SlotNames : public BaseAllocator<std::string> {
 public:
  // Holds the raw indexes in call order, so releases that match no slot show up too.
  std::vector<int> released;

 protected:
  std::string ProcessAcquired(int index) override { return "slot" + std::to_string(index); }
  void ProcessRelease(int index) override { released.push_back(index); }
};

TEST(BaseAllocator, ReusesTheLowestFreeSlot) {
  SlotNames a;
  int idx = -1;
  EXPECT_EQ(a.Acquire(idx), "slot0");
  a.Acquire(idx);
  a.Acquire(idx);
  EXPECT_EQ(idx, 2);
  // Slots 0 to 2 are taken here. Freeing 1 leaves a gap that the next Acquire must fill before the
  // table grows to index 3.
  a.Release(1);
  EXPECT_EQ(a.Acquire(idx), "slot1");
  EXPECT_EQ(idx, 1);
  a.Acquire(idx);
  EXPECT_EQ(idx, 3);
  // Freed in the order 0, 3: a scheme that reuses the last freed slot would hand out 3, so the
  // expected 0 pins the lowest index.
  a.Release(0);
  a.Release(3);
  a.Acquire(idx);
  EXPECT_EQ(idx, 0);
}

TEST(BaseAllocator, ReleaseOutsideTheTableStillReports) {
  SlotNames a;
  int idx;
  a.Acquire(idx);
  // The release hook runs for -1 as well, but -1 must not become the lowest free slot: the last
  // Acquire gives 0.
  a.Release(-1);
  a.Release(7);
  a.Release(0);
  a.Release(0);  // already free: reported again
  EXPECT_EQ(a.released, (std::vector<int>{-1, 7, 0, 0}));
  a.Acquire(idx);
  EXPECT_EQ(idx, 0);
}

// ---- task queue

std::shared_ptr<TaskQueueItem> Item(std::vector<int>* out, int value) {
  auto item = std::make_shared<TaskQueueItem>();
  // The value travels in parameters, not in the capture, so the call also proves that the queue
  // passes parameters on. The any_cast needs exactly an int. The vector is held by raw pointer and
  // must outlive the item.
  item->action = [out](const std::vector<std::any>& args) { out->push_back(std::any_cast<int>(args.at(0))); };
  item->parameters = {value};
  return item;
}

TEST_F(GenericsEngineTest, TaskQueueRunsOneItemPerRoutineInOrder) {
  TaskQueueHelper& q = TaskQueueHelper::GetInstance();
  EXPECT_EQ(&q, &TaskQueueHelper::GetInstance());
  // The queue outlives a single test, so items left by another one would change the counts below.
  q.ResetQueue();
  std::vector<int> calls;
  q.Enqueue(Item(&calls, 1));
  q.Enqueue(Item(&calls, 2));
  q.Enqueue(std::make_shared<TaskQueueItem>());  // no action: taken and skipped
  EXPECT_EQ(q.GetQueueSize(), 3);

  auto* host = platform::GameObject::Create("host")->AddComponent<platform::Component>();
  // Three items, four runs: runs 0 and 1 call the actions, run 2 takes the item without one, and
  // run 3 finds the queue empty. The routine must end after one frame in all four cases.
  for (int run = 0; run < 4; ++run) {
    auto handle = host->StartCoroutine(q.ProcessNextQueueTask());
    EXPECT_TRUE(handle.IsRunning());  // it waits one frame before the call
    engine.Tick(0.016f);
    EXPECT_FALSE(handle.IsRunning());
  }
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  EXPECT_EQ(q.GetQueueSize(), 0);
  EXPECT_EQ(q.Dequeue(), nullptr);

  q.Enqueue(Item(&calls, 3));
  q.ResetQueue();
  EXPECT_EQ(q.GetQueueSize(), 0);
}

TEST(TaskQueue, AnyThreadMayEnqueue) {
  TaskQueueHelper& q = TaskQueueHelper::GetInstance();
  q.ResetQueue();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&q] {
      // Four threads with 250 items each make 1000; an insert lost between threads would leave
      // fewer.
      for (int i = 0; i < 250; ++i) q.Enqueue(std::make_shared<TaskQueueItem>());
    });
  // Joined before the count is read, since items could otherwise still be arriving.
  for (auto& t : threads) t.join();
  EXPECT_EQ(q.GetQueueSize(), 1000);
  q.ResetQueue();
}

// ---- single instance

class Hub : public SingletonComponent<Hub> {
 public:
  int value = 0;
};

TEST_F(GenericsEngineTest, SingletonFindsOrMakesItsInstance) {
  Hub* made = Hub::Instance();  // none in the scene: a temporary one
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject().name(), "Temp Instance of generics_test::Hub");
  EXPECT_EQ(Hub::Instance(), made);
  made->value = 7;
  // Copied out now, because made may not be read once its object is destroyed.
  const int firstId = made->GetInstanceID();
  platform::DestroyImmediate(&made->gameObject());
  // Cleared at destruction, then made anew: a new object (its address may be the freed one's).
  Hub* again = Hub::Instance();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->GetInstanceID(), firstId);
  EXPECT_EQ(again->value, 0);
  EXPECT_EQ(platform::GameObject::FindIncludingInactive("Temp Instance of generics_test::Hub"), &again->gameObject());
}

TEST_F(GenericsEngineTest, SingletonKeepsTheFirstAndRemovesLaterOnes) {
  auto* first = platform::GameObject::Create("first")->AddComponent<Hub>();
  EXPECT_EQ(Hub::Instance(), first);
  auto* secondGo = platform::GameObject::Create("second");
  // The whole second object has to go, not just the extra component.
  secondGo->AddComponent<Hub>();
  EXPECT_FALSE(secondGo->activeInHierarchy());  // out of the scene at once
  engine.Tick(0.016f);                          // and freed at the end of the frame
  EXPECT_EQ(platform::GameObject::FindIncludingInactive("second"), nullptr);
  EXPECT_EQ(Hub::Instance(), first);
}

TEST_F(GenericsEngineTest, SingletonAfterTheEndOfTheRun) {
  auto* hub = platform::GameObject::Create("hub")->AddComponent<Hub>();
  EXPECT_EQ(Hub::Instance(), hub);
  engine.Shutdown();
  // Counted after the shutdown, so the comparison covers only what Instance() might create.
  std::size_t objects = engine.ObjectCount();
  EXPECT_EQ(Hub::Instance(), nullptr);
  EXPECT_EQ(engine.ObjectCount(), objects);  // no temporary made
}

TEST(Singleton, OnePerEngineContext) {
  platform::Engine a({.name = "a", .manualClock = true}), b({.name = "b", .manualClock = true});
  Hub* inA;
  Hub* inB;
  {
    platform::EngineScope s(a);
    inA = Hub::Instance();
  }
  {
    platform::EngineScope s(b);
    inB = Hub::Instance();
    EXPECT_EQ(&inB->engine(), &b);
  }
  EXPECT_NE(inA, inB);
  // Making an instance in b must not have replaced the one belonging to a.
  platform::EngineScope s(a);
  EXPECT_EQ(Hub::Instance(), inA);
}

// ---- shuffles and random members

namespace CE = KDR::Scene::CollectionsExtension;

TEST_F(GenericsEngineTest, ShuffleSources) {
  std::vector<int> base(12);
  for (int i = 0; i < 12; ++i) base[i] = i;

  auto a = base, b = base;
  CE::Shuffle(a, CE::ShuffleRNG::SystemRandom, 7);
  CE::Shuffle(b, CE::ShuffleRNG::SystemRandom, 7);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, base);
  EXPECT_TRUE(std::is_permutation(a.begin(), a.end(), base.begin()));

  // A seed re-seeds the engine's shared generator, fixing its later draws too.
  auto c = base, d = base;
  CE::Shuffle(c, CE::ShuffleRNG::SceneEngine, 11);
  // The draw after the shuffle exposes the generator's state: it matches only if both shuffles
  // left the generator alike.
  int32_t after1 = platform::Random::Range(0, 1000000);
  CE::Shuffle(d, CE::ShuffleRNG::SceneEngine, 11);
  int32_t after2 = platform::Random::Range(0, 1000000);
  EXPECT_EQ(c, d);
  EXPECT_EQ(after1, after2);

  // Tiny lists draw nothing.
  platform::Random::InitState(5);
  int32_t expected = platform::Random::Range(0, 1000000);
  platform::Random::InitState(5);
  std::vector<int> one{1}, none;
  // The seed 99 must be ignored too; re-seeding would change the final draw, which has to equal
  // the first one after InitState(5).
  CE::Shuffle(one, CE::ShuffleRNG::SceneEngine, 99);
  CE::Shuffle(none);
  CE::Shuffle(static_cast<std::vector<int>*>(nullptr));
  EXPECT_EQ(platform::Random::Range(0, 1000000), expected);
}

namespace sample {
// Unordered values with gaps and a negative one: a draw from the range -2 to 10 would hit
// undeclared numbers.
GAME_ENUM(Mood, int32_t, Calm = 3, Angry = 10, Sleepy = -2)
}

TEST_F(GenericsEngineTest, RandomEnumValueDrawsDeclaredMembers) {
  // If the three members are equally likely, one stays unseen in 300 draws with odds of (2/3)^300,
  // below 1e-50.
  std::vector<int> seen(3);
  for (int i = 0; i < 300; ++i) {
    auto m = KDR::Scene::EnumExtensions::RandomEnumValue<sample::Mood>();
    ASSERT_TRUE(KDR::EnumIsDefined(m));
    ++seen[m == sample::Mood::Calm ? 0 : m == sample::Mood::Angry ? 1 : 2];
  }
  for (int n : seen) EXPECT_GT(n, 0);
}

}  // namespace generics_test
