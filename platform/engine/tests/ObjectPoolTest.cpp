/*
 * Checks the named object pools of an engine context: handing out and taking back instances,
 * refusing wrong returns, forgetting destroyed objects, and placement. The fixture opens a scope
 * on its own engine, so ObjectPools::Current() resolves to that engine's pools. Pools get their
 * objects from a factory that counts what it makes, which lets a test tell a reused instance from
 * a new one. Returned instances are inactive until they are handed out again.
 */
#include "platform/engine/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"

namespace object_pool_test {

using namespace platform;

class ObjectPoolTest : public ::testing::Test {
 protected:
  ObjectPoolTest() : engine(EngineOptions{"pool-test", true, -1}), scope(engine) {}
  void TearDown() override { engine.Shutdown(); }

  // The factory captures the fixture, so pools built from it share one counter and one list,
  // whatever their prefix: `made` is the total across pools, and `all` keeps raw pointers even to
  // objects destroyed since.
  ObjectPool::Factory Counting(const std::string& prefix) {
    return [this, prefix] {
      ++made;
      all.push_back(GameObject::Create(prefix + std::to_string(made)));
      return all.back();
    };
  }

  // Declared before `scope`, so the engine is built before the scope that refers to it and
  // destroyed after it.
  Engine engine;
  EngineScope scope;
  int made = 0;
  std::vector<GameObject*> all;
};

TEST_F(ObjectPoolTest, PrewarmedInstancesAreReusedLastReturnedFirst) {
  ObjectPools& pools = ObjectPools::Current();
  ASSERT_TRUE(pools.CreatePool("Toast", Counting("toast"), 2));
  EXPECT_EQ(made, 2);
  ObjectPool* pool = pools.Find("Toast");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(pool->FreeCount(), 2u);

  GameObject* a = pools.Get("Toast");
  GameObject* b = pools.Get("Toast");
  GameObject* c = pools.Get("Toast");  // the free stack is empty: the factory makes one
  ASSERT_TRUE(a && b && c);
  EXPECT_EQ(made, 3);
  EXPECT_TRUE(a->activeSelf() && b->activeSelf() && c->activeSelf());

  EXPECT_TRUE(pools.Return("Toast", a));
  EXPECT_TRUE(pools.Return("Toast", c));
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(pool->IsFree(c));
  // Returned in the order a, c, so c comes out first and then a, without a call to the factory.
  EXPECT_EQ(pools.Get("Toast"), c);
  EXPECT_EQ(pools.Get("Toast"), a);
  EXPECT_EQ(made, 3);
  // Instances that are out count too: a, b and c, though b was never returned.
  EXPECT_EQ(pool->InstanceCount(), 3u);
}

TEST_F(ObjectPoolTest, RefusesASecondReturnAStrangerAndAnUnknownPool) {
  ObjectPools& pools = ObjectPools::Current();
  pools.CreatePool("A", Counting("a"));
  pools.CreatePool("B", Counting("b"));
  GameObject* a = pools.Get("A");
  LogCapture log;
  EXPECT_TRUE(pools.Return("A", a));
  EXPECT_FALSE(pools.Return("A", a));  // would be handed out twice
  EXPECT_TRUE(log.Contains("returned to pool 'A' twice"));
  EXPECT_EQ(pools.Find("A")->FreeCount(), 1u);
  // One instance is free, so this Get empties the stack and the next one calls the factory. Had
  // the second return been stored, both calls would give the same object.
  GameObject* first = pools.Get("A");
  GameObject* second = pools.Get("A");
  EXPECT_NE(first, second);

  GameObject* stranger = GameObject::Create("stranger");
  EXPECT_FALSE(pools.Return("A", stranger));
  EXPECT_TRUE(stranger->activeSelf());
  EXPECT_FALSE(pools.Return("B", first));  // another pool's instance
  EXPECT_TRUE(first->activeSelf());
  EXPECT_FALSE(pools.Return("Nope", first));
  EXPECT_EQ(pools.Get("Nope"), nullptr);
  EXPECT_FALSE(pools.Return("A", nullptr));
}

TEST_F(ObjectPoolTest, DestroyedInstancesAreForgotten) {
  ObjectPools& pools = ObjectPools::Current();
  pools.CreatePool("P", Counting("p"), 2);
  ObjectPool* pool = pools.Find("P");
  GameObject* out = pools.Get("P");
  GameObject* stillFree = nullptr;
  // Looks up which of the two prewarmed instances stayed behind, rather than assuming an order.
  for (auto* go : all)
    if (go != out && pool->IsFree(go)) stillFree = go;
  ASSERT_NE(stillFree, nullptr);
  DestroyImmediate(stillFree);
  DestroyImmediate(out);
  EXPECT_EQ(pool->FreeCount(), 0u);
  GameObject* fresh = pools.Get("P");
  ASSERT_NE(fresh, nullptr);
  // Two from the prewarm and one made now, since neither destroyed object can be handed out; the
  // pool then counts the new one alone.
  EXPECT_EQ(made, 3);
  EXPECT_EQ(pool->InstanceCount(), 1u);
}

TEST_F(ObjectPoolTest, CreationRulesAndPlacement) {
  ObjectPools& pools = ObjectPools::Current();
  EXPECT_FALSE(pools.CreatePool("", Counting("x")));
  EXPECT_FALSE(pools.CreatePool("X", nullptr));
  EXPECT_TRUE(pools.CreatePool("X", Counting("x")));
  EXPECT_FALSE(pools.CreatePool("X", Counting("y")));  // never replaced
  // Prewarm fills up to a number of free instances and answers how many it made, not how many are
  // free.
  EXPECT_EQ(pools.Prewarm("X", 3), 3);
  EXPECT_EQ(pools.Prewarm("X", 2), 0);  // two are free already

  GameObject* parent = GameObject::Create("Parent");
  parent->transform().SetLocalPosition({100, 0, 0});
  GameObject* go = pools.Get("X", {110, 5, 0}, &parent->transform());
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(go->parent(), parent);
  // The position asked for is a world position: taken as local to the parent at x = 100, it would
  // read 210 here.
  EXPECT_EQ(go->transform().position(), (Vector3{110, 5, 0}));

  // A factory that fails gives null, and the pool stays usable.
  pools.CreatePool("Broken", [] { return static_cast<GameObject*>(nullptr); });
  EXPECT_EQ(pools.Get("Broken"), nullptr);
  EXPECT_EQ(pools.Prewarm("Broken", 2), 0);

  EXPECT_TRUE(pools.RemovePool("X"));
  EXPECT_FALSE(pools.HasPool("X"));
}

TEST_F(ObjectPoolTest, EachEngineContextHasItsOwnPools) {
  ObjectPools::Current().CreatePool("Mine", Counting("m"));
  Engine other(EngineOptions{"other", true, -1});
  {
    EngineScope s(other);
    EXPECT_FALSE(ObjectPools::Current().HasPool("Mine"));
  }
  EXPECT_TRUE(ObjectPools::Current().HasPool("Mine"));
  other.Shutdown();
}

}  // namespace object_pool_test
