/*
 * Drives EventDispatcher through registering, unregistering and raising, and reads the results
 * from plain lists of strings. Listener objects append their names to a shared vector when called,
 * so the order of calls can be compared directly. A test sets a listener's onCall to change the
 * handler list, raise again or throw in the middle of a raise. The fixture keeps its own engine
 * current for the whole test, and the handler table belongs to the current engine, so tests do not
 * see each other's handlers. The later tests add an EventDispatcherDebugger and check what it logs
 * and counts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "events/EventDispatcher.h"
#include "events/EventDispatcherDebugger.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace event_dispatcher_test {

// Holds one plain value and one shared pointer, so the payload test can tell what a copy separates
// from what it still shares. It has no ToString, so the debugger logs its type name instead.
struct QuestClaimed {
  explicit QuestClaimed(int id = 0, std::shared_ptr<std::vector<int>> r = nullptr)
      : questId(id), rewards(std::move(r)) {}
  int questId;
  std::shared_ptr<std::vector<int>> rewards;
};
struct FriendListUpdated {};
struct HealthChanged {
  int value = 0;
  // The debugger uses this text as the logged parameter: a value of 12 appears as "12hp".
  std::string ToString() const { return std::to_string(value) + "hp"; }
};
GAME_ENUM(AutomationState, int32_t, Idle = 0, Farming = 1)

namespace outer {
struct CharacterHealth {
  // Nested inside other scopes to show that the logged event type is just the last part, "OnDead".
  struct OnDead {
    int id = 0;
  };
};
}  // namespace outer

// Records every call under its own name; what a call does besides is set per test.
class Listener {
 public:
  // Keeps the address of the vector, so the vector must outlive the listener.
  Listener(std::string name, std::vector<std::string>& calls) : name_(std::move(name)), calls_(&calls) {}

  void OnQuest(QuestClaimed e) {
    calls_->push_back(name_);
    seen.push_back(e.questId);
    // Runs after the call has been recorded, so a handler that throws or raises again is already
    // in the log ahead of whatever it sets off. An empty function is skipped.
    if (onCall) onCall();
  }
  void OnQuestChanging(QuestClaimed e) {
    e.questId = 99;
    // Appends the length of the name, so listener "a" adds 1. Unlike the questId change above,
    // this goes through the shared pointer and is visible outside this copy.
    if (e.rewards) e.rewards->push_back(name_.size());
    calls_->push_back(name_ + ":changed");
  }
  void OnFriends(const FriendListUpdated&) { calls_->push_back(name_ + ":friends"); }

  // Builds a new handler on each call. Registering with one and unregistering with another works
  // because handlers compare by owner and method, not by identity.
  EventHandler<QuestClaimed> Quest() { return GAME_EVENT_HANDLER(this, &Listener::OnQuest); }

  std::vector<int> seen;
  std::function<void()> onCall;

 private:
  std::string name_;
  std::vector<std::string>* calls_;
};

// A free function has no object to keep a log in, so it writes through this pointer. The fixture
// constructor sets it to its own vector, so it may be used only while that fixture is alive.
std::vector<std::string>* gFreeCalls = nullptr;
void FreeQuestHandler(QuestClaimed) { gFreeCalls->push_back("free"); }

class EventDispatcherTest : public ::testing::Test {
 protected:
  EventDispatcherTest() : engine({.name = "events", .manualClock = true}), scope(engine) { gFreeCalls = &calls; }
  // Runs before the fixture's members are destroyed, so the engine shuts down while its scope is
  // still current and the listeners still exist.
  void TearDown() override { engine.Shutdown(); }

  EventDispatcherDebugger* AddDebugger(const std::string& name = "Debugger") {
    return platform::GameObject::Create(name)->AddComponent<EventDispatcherDebugger>();
  }

  platform::Engine engine;
  // Declared after the engine it refers to, so it is built after it and destroyed before it.
  platform::EngineScope scope;
  std::vector<std::string> calls;
  // These take a reference to calls in their initializers, so they must stay declared below it.
  Listener a{"a", calls}, b{"b", calls}, c{"c", calls};
};

TEST_F(EventDispatcherTest, RaiseCallsTheHandlersOfExactlyThatTypeInRegistrationOrder) {
  EventDispatcher::Raise(QuestClaimed{1});  // never registered: nothing happens
  EventDispatcher::Register(b.Quest());
  EventDispatcher::Register(a.Quest());
  EventDispatcher::Register(GAME_EVENT_HANDLER(&c, &Listener::OnFriends));
  EventDispatcher::Register(GAME_EVENT_HANDLER(nullptr, &FreeQuestHandler));
  EventDispatcher::Raise(QuestClaimed{7});
  // Registration order was b, a, free; c listens to another type and is not called.
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a", "free"}));
  EXPECT_EQ(a.seen, std::vector<int>{7});

  calls.clear();
  EventDispatcher::Raise(FriendListUpdated{});
  EXPECT_EQ(calls, std::vector<std::string>{"c:friends"});

  // Unregistering and registering again moves a handler to the end.
  calls.clear();
  EventDispatcher::Unregister(b.Quest());
  EventDispatcher::Register(b.Quest());
  EventDispatcher::Raise(QuestClaimed{8});
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "free", "b"}));
}

TEST_F(EventDispatcherTest, HandlersAreEqualByOwnerAndMethod) {
  EventDispatcher::Register(a.Quest());
  EventDispatcher::Register(a.Quest());  // no duplicate check
  EventDispatcher::Raise(QuestClaimed{1});
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "a"}));

  // Another owner with the same method, or the same owner with another method, removes nothing.
  EventDispatcher::Unregister(b.Quest());
  // Both handlers here match a registered one in just one of owner and method, so the count stays
  // at 2.
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(&a, &Listener::OnQuestChanging));
  EXPECT_EQ(EventDispatcher::HandlerCount<QuestClaimed>(), 2u);

  // A handler made anew removes the first equal one only.
  EventDispatcher::Unregister(EventHandler<QuestClaimed>::Bind(&a, &Listener::OnQuest));
  EXPECT_EQ(EventDispatcher::HandlerCount<QuestClaimed>(), 1u);
  EventDispatcher::Unregister(a.Quest());
  EventDispatcher::Unregister(a.Quest());  // not registered: no error
  EXPECT_EQ(EventDispatcher::HandlerCount<QuestClaimed>(), 0u);

  // Handlers known by a name compare by owner and name.
  int named = 0;
  // A lambda cannot be compared with another, so the name stands in for the method. Unregistering
  // with owner b leaves the handler in place and the first raise counts to 1; unregistering with
  // owner a and a different lambda removes it, so the second raise adds nothing.
  auto first = EventHandler<QuestClaimed>::Named(&a, "count", [&](QuestClaimed) { ++named; });
  EventDispatcher::Register(first);
  EventDispatcher::Unregister(EventHandler<QuestClaimed>::Named(&b, "count", [](QuestClaimed) {}));
  EventDispatcher::Raise(QuestClaimed{});
  EventDispatcher::Unregister(EventHandler<QuestClaimed>::Named(&a, "count", [](QuestClaimed) {}));
  EventDispatcher::Raise(QuestClaimed{});
  EXPECT_EQ(named, 1);
}

// Removes all of l's quest handlers although each Unregister takes away one at most. It repeats
// until a pass leaves the count unchanged: with three handlers of which one is l's, the count goes
// 3 to 2, the next pass leaves it at 2 and the loop ends. An empty table ends it at once, since
// before starts at 0.
void UnregisterAll(Listener& l) {
  for (std::size_t before = 0; before != EventDispatcher::HandlerCount<QuestClaimed>();) {
    before = EventDispatcher::HandlerCount<QuestClaimed>();
    EventDispatcher::Unregister(l.Quest());
  }
}

TEST_F(EventDispatcherTest, ChangesDuringARaise) {
  // a, b and c are registered in that order; b changes the list the first time it runs. Every
  // handler registered when a raise begins runs once, unless it was removed before its turn.
  const struct {
    const char* name;
    // Receives the listeners as parameters because they are created anew for each case, after this
    // table is built.
    std::function<void(Listener& a, Listener& b, Listener& c)> action;
    // The calls expected in the raise during which b acts.
    std::vector<std::string> thisRaise;
    // The calls expected in a second raise, which shows the list the action left behind.
    std::vector<std::string> nextRaise;
  } cases[] = {
      {"removes itself",
       [](Listener&, Listener& b, Listener&) { EventDispatcher::Unregister(b.Quest()); },
       {"a", "b", "c"},
       {"a", "c"}},
      {"removes one that ran before it",
       [](Listener& a, Listener&, Listener&) { EventDispatcher::Unregister(a.Quest()); },
       {"a", "b", "c"},
       {"b", "c"}},
      {"removes one that has not run yet",
       [](Listener&, Listener&, Listener& c) { EventDispatcher::Unregister(c.Quest()); },
       {"a", "b"},
       {"a", "b"}},
      {"registers another",
       [](Listener&, Listener&, Listener& c) { EventDispatcher::Register(c.Quest()); },
       {"a", "b", "c"},
       {"a", "b", "c", "c"}},
      {"registers itself again",
       [](Listener&, Listener& b, Listener&) {
         // The new registration is not part of the raise in progress, so b is not called twice in
         // it; the next raise finds b at the end.
         EventDispatcher::Unregister(b.Quest());
         EventDispatcher::Register(b.Quest());
       },
       {"a", "b", "c"},
       {"a", "c", "b"}},
  };
  for (const auto& tc : cases) {
    SCOPED_TRACE(tc.name);
    std::vector<std::string> log;
    Listener la{"a", log}, lb{"b", log}, lc{"c", log};
    EventDispatcher::Register(la.Quest());
    EventDispatcher::Register(lb.Quest());
    EventDispatcher::Register(lc.Quest());
    bool once = true;
    // Acts on the first call only. Without the flag, "registers another" would add a further c in
    // the second raise as well.
    lb.onCall = [&] {
      if (once) tc.action(la, lb, lc);
      once = false;
    };
    EventDispatcher::Raise(QuestClaimed{});
    EXPECT_EQ(log, tc.thisRaise);
    log.clear();
    EventDispatcher::Raise(QuestClaimed{});
    EXPECT_EQ(log, tc.nextRaise);
    // The listeners die at the end of this iteration while the handler table lives on, so their
    // handlers have to be removed here.
    for (Listener* l : {&la, &lb, &lc}) UnregisterAll(*l);
    // An ASSERT, because a leftover handler would point to a destroyed listener and also falsify
    // the next case.
    ASSERT_EQ(EventDispatcher::HandlerCount<QuestClaimed>(), 0u);
  }
}

TEST_F(EventDispatcherTest, AHandlerRemovedBeforeItsTurnInAnOuterRaiseIsSkippedThere) {
  // b raises the same type again; inside, a handler removes c, which the outer raise has not reached.
  EventDispatcher::Register(a.Quest());
  EventDispatcher::Register(b.Quest());
  EventDispatcher::Register(c.Quest());
  bool nested = false;
  b.onCall = [&] {
    if (nested) return;
    // Set before the nested raise, which calls b again; otherwise b would raise without end.
    nested = true;
    EventDispatcher::Raise(QuestClaimed{2});
    // Runs in the outer call of b, once the nested raise has returned. By then c has received
    // event 2, but the outer raise of event 1 has not got to it.
    EventDispatcher::Unregister(c.Quest());
  };
  EventDispatcher::Raise(QuestClaimed{1});
  // The nested raise ran to its end first: a, b, c; then the outer one went on without c.
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b", "a", "b", "c"}));
  EXPECT_EQ(c.seen, std::vector<int>{2});
}

TEST_F(EventDispatcherTest, AFailingHandlerStopsTheRaiseAndReachesTheRaiser) {
  auto* debugger = AddDebugger();
  EventDispatcher::Register(a.Quest());
  EventDispatcher::Register(b.Quest());
  a.onCall = [] { throw std::runtime_error("boom"); };
  EXPECT_THROW(EventDispatcher::Raise(QuestClaimed{}), std::runtime_error);
  EXPECT_EQ(calls, std::vector<std::string>{"a"});
  // A raise is entered with the debugger only after its handlers have finished, so one cut short
  // by an exception is not counted.
  EXPECT_EQ(debugger->RaiseCounters().count("QuestClaimed"), 0u);
  // The bus is fine afterwards.
  a.onCall = nullptr;
  calls.clear();
  EventDispatcher::Raise(QuestClaimed{});
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventDispatcherTest, EachHandlerGetsItsOwnCopyOfThePayload) {
  EventDispatcher::Register(GAME_EVENT_HANDLER(&a, &Listener::OnQuestChanging));
  EventDispatcher::Register(b.Quest());
  auto rewards = std::make_shared<std::vector<int>>();
  QuestClaimed payload{5, rewards};
  EventDispatcher::Raise(payload);
  EXPECT_EQ(b.seen, std::vector<int>{5});  // a's change of its copy is not seen
  EXPECT_EQ(payload.questId, 5);
  EXPECT_EQ(*rewards, std::vector<int>{1});  // what the payload refers to is shared
}

TEST_F(EventDispatcherTest, TheSnapshotIsACopy) {
  EventDispatcher::Register(a.Quest());
  auto snapshot = EventDispatcher::GetSubscribersSnapshot();
  // Neither another handler for a known type nor a handler for a new type shows up in the snapshot
  // taken before.
  EventDispatcher::Register(b.Quest());
  EventDispatcher::Register(GAME_EVENT_HANDLER(&c, &Listener::OnFriends));
  ASSERT_EQ(snapshot.size(), 1u);
  const auto& list = snapshot.at(typeid(QuestClaimed));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(list[0]->SameAs(a.Quest()));
  EXPECT_EQ(list[0]->owner(), &a);
  EXPECT_EQ(list[0]->methodName(), "OnQuest");
}

TEST_F(EventDispatcherTest, EachEngineContextHasItsOwnTable) {
  EventDispatcher::Register(a.Quest());
  platform::Engine other({.name = "other", .manualClock = true});
  {
    platform::EngineScope inner(other);
    // The inner engine's table is still empty, so this raise reaches nobody; a is registered only
    // with the fixture's engine.
    EventDispatcher::Raise(QuestClaimed{});
    EventDispatcher::Register(b.Quest());
    EventDispatcher::Raise(QuestClaimed{});
  }
  EXPECT_EQ(calls, std::vector<std::string>{"b"});
  calls.clear();
  // With the inner scope closed, the fixture's engine is current again: a is called, and b,
  // registered with the other engine, is not.
  EventDispatcher::Raise(QuestClaimed{});
  EXPECT_EQ(calls, std::vector<std::string>{"a"});
}

TEST_F(EventDispatcherTest, TheDebuggerRecordsRegistrationsAndRaises) {
  EventDispatcher::Raise(QuestClaimed{});  // no list: no entry even with a debugger
  auto* debugger = AddDebugger();
  ASSERT_EQ(EventDispatcherDebugger::Instance(), debugger);
  // No handler was ever registered for this type, so there is no list and nothing is logged. That
  // differs from the later raise whose list exists but has become empty.
  EventDispatcher::Raise(QuestClaimed{});
  EXPECT_TRUE(debugger->Logs().empty());

  EventDispatcher::Register(a.Quest());
  EventDispatcher::Unregister(a.Quest());
  EventDispatcher::Unregister(a.Quest());  // logged whether or not anything was removed
  EventDispatcher::Raise(QuestClaimed{});  // a list with no handlers: still a raise entry
  EventDispatcher::Register(EventHandler<HealthChanged>::Named(&a, "hp", [](HealthChanged) {}));
  EventDispatcher::Raise(HealthChanged{12});
  EventDispatcher::Register(EventHandler<AutomationState>::Named(&a, "auto", [](AutomationState) {}));
  EventDispatcher::Raise(AutomationState::Farming);
  EventDispatcher::Register(EventHandler<outer::CharacterHealth::OnDead>::Named(&a, "dead", [](auto) {}));
  EventDispatcher::Raise(outer::CharacterHealth::OnDead{});

  using A = EventDispatcherDebugger::DispatcherAction;
  const auto& logs = debugger->Logs();
  // Entries 0 to 3 are the register, two unregisters and raise of QuestClaimed; then each of the
  // three other types adds a register and a raise, at 4 and 5, 6 and 7, 8 and 9.
  ASSERT_EQ(logs.size(), 10u);
  EXPECT_EQ(logs[0].EventType, "QuestClaimed");
  EXPECT_EQ(logs[0].Action, A::Register);
  EXPECT_NE(logs[0].Subscriber.find("Listener"), std::string::npos);
  EXPECT_TRUE(logs[0].Subscriber.ends_with(" :: OnQuest")) << logs[0].Subscriber;
  EXPECT_TRUE(logs[0].Param.IsNull());
  EXPECT_EQ(logs[1].Action, A::Unregister);
  EXPECT_EQ(logs[2].Action, A::Unregister);
  EXPECT_EQ(logs[3].Action, A::Raise);
  EXPECT_EQ(logs[3].Subscriber, "");
  EXPECT_FALSE(logs[3].Param.IsNull());
  EXPECT_NE(logs[3].Param.find("QuestClaimed"), std::string::npos);  // the type's full name
  EXPECT_EQ(logs[5].Param, "12hp");                                  // the record's own text
  EXPECT_EQ(logs[7].Param, "Farming");
  EXPECT_EQ(logs[7].EventType, "AutomationState");
  EXPECT_EQ(logs[9].EventType, "OnDead");
  // QuestClaimed was raised three times, but the first two found no list and were not counted.
  EXPECT_EQ(debugger->RaiseCounters().at("QuestClaimed"), 1);

  // A free function's entry has no owner text.
  EventDispatcher::Register(GAME_EVENT_HANDLER(nullptr, &FreeQuestHandler));
  EXPECT_EQ(debugger->Logs().back().Subscriber, " :: FreeQuestHandler");
}

TEST_F(EventDispatcherTest, NestedRaiseEntriesComeFirstAndTheLogKeepsTheLast200) {
  auto* debugger = AddDebugger();
  EventDispatcher::Register(a.Quest());
  bool nested = false;
  a.onCall = [&] {
    if (nested) return;
    nested = true;
    EventDispatcher::Raise(QuestClaimed{2});
  };
  EventDispatcher::Raise(QuestClaimed{1});
  // One registration and two raises. The nested raise is entered first because the outer one is
  // not finished until its handler returns.
  ASSERT_EQ(debugger->Logs().size(), 3u);
  EXPECT_EQ(debugger->Logs()[1].Action, EventDispatcherDebugger::DispatcherAction::Raise);
  EXPECT_EQ(debugger->Logs()[2].Action, EventDispatcherDebugger::DispatcherAction::Raise);
  a.onCall = nullptr;

  // The 3 entries so far plus 198 make 201, one above the limit, so the oldest, the registration,
  // drops out and a raise is now at the front.
  for (int i = 0; i < 198; ++i) EventDispatcher::Raise(QuestClaimed{i});  // 201 entries in all
  EXPECT_EQ(debugger->Logs().size(), 200u);
  EXPECT_EQ(debugger->Logs().front().Action, EventDispatcherDebugger::DispatcherAction::Raise);
  // The counters are not cut along with the log: 2 earlier raises plus 198 make 200. That this
  // equals the log's limit is a coincidence.
  EXPECT_EQ(debugger->RaiseCounters().at("QuestClaimed"), 200);

  // Empties the log and the counters but leaves the handlers registered, so the next raise counts
  // from 1 again.
  debugger->Clear();
  EXPECT_TRUE(debugger->Logs().empty());
  EXPECT_TRUE(debugger->RaiseCounters().empty());
  EventDispatcher::Raise(QuestClaimed{});
  EXPECT_EQ(debugger->RaiseCounters().at("QuestClaimed"), 1);
}

TEST_F(EventDispatcherTest, ASecondDebuggerRemovesItselfAndTheFirstStays) {
  auto* first = AddDebugger("First");
  EventDispatcher::Register(a.Quest());
  platform::LogCapture capture;
  platform::Ref<platform::GameObject> second(platform::GameObject::Create("Second"));
  second->AddComponent<EventDispatcherDebugger>();
  EXPECT_TRUE(capture.Contains("[EventDispatcherDebugger] Duplicate instance on 'Second'. Only one allowed!"));
  // The second object is checked only after a tick, which gives a deferred destruction the chance
  // to happen.
  engine.Tick(0.016f);
  EXPECT_FALSE(second);
  EXPECT_EQ(EventDispatcherDebugger::Instance(), first);
  // Still just the registration of a: the duplicate neither cleared nor added to the first
  // debugger's log.
  EXPECT_EQ(first->Logs().size(), 1u);

  // Once the debugger is gone the bus writes nowhere and behaves the same.
  platform::DestroyImmediate(&first->gameObject());
  // Holds without another tick, since the object was destroyed immediately. The handler registered
  // while the debugger existed still receives the raise below.
  EXPECT_EQ(EventDispatcherDebugger::Instance(), nullptr);
  EventDispatcher::Raise(QuestClaimed{3});
  EXPECT_EQ(a.seen, std::vector<int>{3});
}

}  // namespace event_dispatcher_test
