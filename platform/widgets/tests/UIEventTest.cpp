/*
 * Checks how UIEvent keeps and runs its listeners, by invoking it and comparing what was called
 * and in what order. Each test builds its own events, and its listeners write into locals captured
 * by reference, so an event is only invoked while those locals are alive. Ids returned on adding
 * are the handle for removing one listener, also from inside a running call.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/widgets/UIEvent.h"

namespace ui_event_test {

using namespace platform;

TEST(UIEventTest, PersistentListenersAreCountedApartAndRunFirst) {
  UIEvent<int> e;
  std::vector<std::string> calls;
  e.AddListener([&](int v) { calls.push_back("runtime1:" + std::to_string(v)); });
  e.AddPersistentListener([&](int v) { calls.push_back("persistent:" + std::to_string(v)); });
  e.AddListener([&](int v) { calls.push_back("runtime2:" + std::to_string(v)); });
  EXPECT_EQ(e.GetPersistentEventCount(), 1);
  EXPECT_EQ(e.GetRuntimeListenerCount(), 2);
  e.Invoke(7);
  EXPECT_EQ(calls, (std::vector<std::string>{"persistent:7", "runtime1:7", "runtime2:7"}));

  // This clears runtime listeners only. The persistent one stays, so HasListeners is still true
  // and the next call still reaches it.
  e.RemoveAllListeners();
  EXPECT_EQ(e.GetPersistentEventCount(), 1);
  EXPECT_EQ(e.GetRuntimeListenerCount(), 0);
  EXPECT_TRUE(e.HasListeners());
  calls.clear();
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"persistent:1"}));
}

TEST(UIEventTest, RemovalByIdIsExactAndOnce) {
  UIEvent<> e;
  int a = 0, b = 0;
  UIListenerId ia = e.AddListener([&] { ++a; });
  e.AddListener([&] { ++b; });
  EXPECT_TRUE(e.RemoveListener(ia));
  EXPECT_FALSE(e.RemoveListener(ia));
  // A default id matches no listener, and adding a null callback gives back an id that tests
  // false.
  EXPECT_FALSE(e.RemoveListener(UIListenerId{}));
  EXPECT_FALSE(e.AddListener(nullptr));
  e.Invoke();
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  // Persistent listeners can be removed by id as well.
  UIListenerId p = e.AddPersistentListener([&] { ++a; });
  EXPECT_TRUE(e.RemoveListener(p));
  EXPECT_EQ(e.GetPersistentEventCount(), 0);
}

TEST(UIEventTest, ChangesDuringInvokeTakeEffectAsDocumented) {
  UIEvent<> e;
  std::vector<std::string> calls;
  // Declared ahead of the first listener, which captures it by reference and reads it only when
  // invoked, after the id has been assigned.
  UIListenerId second;
  UIListenerId first = e.AddListener([&] {
    calls.push_back("first");
    e.RemoveListener(second);                          // not called afterwards
    e.AddListener([&] { calls.push_back("added"); });  // waits for the next call
  });
  second = e.AddListener([&] { calls.push_back("second"); });
  e.AddListener([&] { calls.push_back("third"); });
  e.Invoke();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  calls.clear();
  e.RemoveListener(first);
  e.Invoke();
  // The first listener ran once before its removal, so exactly one "added" is waiting here.
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "added"}));

  // Removing everything from inside a call stops the rest of that call.
  UIEvent<> f;
  int later = 0;
  f.AddListener([&] { f.RemoveAllListeners(); });
  f.AddListener([&] { ++later; });
  f.Invoke();
  EXPECT_EQ(later, 0);
  EXPECT_EQ(f.GetRuntimeListenerCount(), 0);
}

TEST(UIEventTest, NestedInvokesAndThrowingListeners) {
  UIEvent<int> e;
  std::vector<int> seen;
  e.AddListener([&](int v) {
    seen.push_back(v);
    if (v > 0) e.Invoke(v - 1);
  });
  e.AddListener([&](int v) {
    if (v == 1) throw std::runtime_error("listener failed");
    seen.push_back(100 + v);
  });
  // Has to exist before the call, since the failure is logged during Invoke.
  LogCapture log;
  e.Invoke(2);
  // 2 -> 1 -> 0 depth first; the failure at 1 is logged and the call goes on.
  EXPECT_EQ(seen, (std::vector<int>{2, 1, 0, 100, 102}));
  EXPECT_TRUE(log.Contains("listener failed"));
}

}  // namespace ui_event_test
