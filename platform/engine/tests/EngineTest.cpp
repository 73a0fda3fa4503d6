/*
 * Drives the engine by hand, one Tick at a time, and checks component hooks, scenes, time, the
 * dispatcher and the object hierarchy. In the fixture tests, Probe and the small components beside
 * it append "<tag>.<hook>" strings to the vector behind gTrace. Take returns that record and
 * empties it, so an expectation covers just the calls since the previous Take. Many of them
 * compare the whole ordered list, so an extra hook or a changed order fails as surely as a lost
 * one. The tests outside the fixture build their own engines and look at counters, references and
 * object counts instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

namespace engine_test {

using namespace platform;

// Points at the running fixture's trace and is null outside one. Probe checks it before writing,
// but UpdateOnly, LateOnly and Sleeper write through it unchecked, so their frame hooks may run
// only while an EngineTest is alive.
std::vector<std::string>* gTrace = nullptr;

// Records every hook it receives as "<tag>.<hook>".
class Probe : public Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  // Callbacks run after their hook has been noted, so whatever a callback causes is recorded
  // behind it: a probe that spawns another in its Update gives "a.Update" first and "b.Awake"
  // next.
  std::function<void(Probe&)> onUpdate;
  std::function<void(Probe&)> onAwake;
  std::function<void(Probe&)> onStart;

 protected:
  void Awake() override {
    Note("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override {
    Note("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Note("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationQuit() override { Note("Quit"); }

 private:
  // Drops the entry when gTrace is null, which is the state while the fixture's engine is being
  // torn down.
  void Note(const char* hook) {
    if (gTrace) gTrace->push_back(tag_ + "." + hook);
  }
  std::string tag_;
};

class EngineTest : public ::testing::Test {
 protected:
  // The scope comes after the engine because it makes that engine the current one;
  // GameObject::Create and Time take no engine argument and work on whichever is current.
  EngineTest() : engine(EngineOptions{"test", true, -1}), scope(engine) { gTrace = &trace; }
  // Members are destroyed in reverse order, so trace goes before scope and engine. Clearing the
  // pointer first keeps hooks that fire during the engine's teardown from writing into a dead
  // vector.
  ~EngineTest() override { gTrace = nullptr; }
  // Tests also call this and ignore the answer, to drop the hooks of their setup before the step
  // they examine.
  std::vector<std::string> Take() {
    auto t = trace;
    trace.clear();
    return t;
  }
  using V = std::vector<std::string>;
  Engine engine;
  EngineScope scope;
  std::vector<std::string> trace;
};

// Awake and OnEnable run inside AddComponent, while Start waits for the next Tick and comes before
// the first Update. Destroy only marks the object: it still gets a full Update and LateUpdate
// before OnDisable and OnDestroy.
TEST_F(EngineTest, HookOrderAcrossFrames) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Probe>("a");
  EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
  engine.Tick(0.1f);
  EXPECT_EQ(Take(), (V{"a.Start", "a.Update", "a.LateUpdate"}));
  engine.Tick(0.1f);
  EXPECT_EQ(Take(), (V{"a.Update", "a.LateUpdate"}));
  Destroy(go);
  EXPECT_TRUE(Take().empty());  // deferred to the end of the frame
  engine.Tick(0.1f);
  EXPECT_EQ(Take(), (V{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(engine.ObjectCount(), 0u);
}

TEST_F(EngineTest, ObjectsCreatedAndDestroyedDuringAFrame) {
  auto* a = GameObject::Create("a")->AddComponent<Probe>("a");
  engine.Tick(0.1f);
  Take();
  GameObject* spawned = nullptr;
  // The null check makes the spawn happen once, however many frames call this. The lambda holds
  // references to locals, so it may not run after the test body ends.
  a->onUpdate = [&](Probe&) {
    if (!spawned) {
      spawned = GameObject::Create("b");
      spawned->AddComponent<Probe>("b");
    }
  };
  engine.Tick(0.1f);
  // Made during Update: awake at once, no Update or LateUpdate until the next frame.
  EXPECT_EQ(Take(), (V{"a.Update", "b.Awake", "b.OnEnable", "a.LateUpdate"}));
  // Destroying b from a's Update, ahead of b in the walk, does not cut b's frame short: its Update
  // and LateUpdate still follow, and the destroy hooks come last.
  a->onUpdate = [&](Probe&) { Destroy(spawned); };
  engine.Tick(0.1f);
  EXPECT_EQ(Take(),
            (V{"b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
  // By now spawned points at an object that is gone, so the callback must not run again and pass
  // it to Destroy.
  a->onUpdate = nullptr;
  engine.Tick(0.1f);
  EXPECT_EQ(Take(), (V{"a.Update", "a.LateUpdate"}));
}

// The walk reads ahead of the component it calls: one that destroys at once those just ahead of it
// (and their memory with them) leaves nothing stale behind; the walk goes on with the rest.
TEST_F(EngineTest, ComponentsDestroyedAtOnceJustAheadOfTheWalkAreNotCalled) {
  std::vector<GameObject*> row;
  for (int i = 0; i < 20; ++i) {
    GameObject* go = GameObject::Create("o" + std::to_string(i));
    go->AddComponent<Probe>("p" + std::to_string(i));
    row.push_back(go);
  }
  engine.Tick(0.1f);
  Take();
  Probe* first = row[0]->GetComponent<Probe>();
  first->onUpdate = [&](Probe&) {
    // The next sixteen but one: whatever the walk read ahead of this call is gone.
    for (int i = 1; i <= 16; ++i)
      if (i != 9) DestroyImmediate(row[static_cast<std::size_t>(i)]);
    first->onUpdate = nullptr;
  };
  engine.Tick(0.1f);
  // Destroyed probes also note OnDisable and OnDestroy, so only Updates are kept. The dot in the
  // suffix matters: "p0.LateUpdate" ends with "Update" but not with ".Update".
  V updates;
  for (const std::string& call : Take())
    if (call.ends_with(".Update")) updates.push_back(call);
  // Objects 1 to 8 and 10 to 16 are gone, fifteen of the twenty. Number 9 survives in the middle
  // of the gap, so a walk that skipped the whole block would fail here just like one that called a
  // destroyed component.
  EXPECT_EQ(updates, (V{"p0.Update", "p9.Update", "p17.Update", "p18.Update", "p19.Update"}));
}

// Components with only one of the per-frame hooks, or none, between those with both.
class UpdateOnly : public Component {
 public:
  explicit UpdateOnly(std::string tag) : tag_(std::move(tag)) {}

 protected:
  void Update() override { gTrace->push_back(tag_ + ".Update"); }

 private:
  std::string tag_;
};
class LateOnly : public Component {
 public:
  explicit LateOnly(std::string tag) : tag_(std::move(tag)) {}

 protected:
  void LateUpdate() override { gTrace->push_back(tag_ + ".LateUpdate"); }

 private:
  std::string tag_;
};
class Idle : public Component {};

// A component is called for the hooks it has, every frame, whatever stands beside it in the
// engine's list and however that list closes up after destroys; nothing is called for the others.
TEST_F(EngineTest, EachComponentIsCalledForTheFrameHooksItHasThroughDestroysAndNewcomers) {
  GameObject* lead = GameObject::Create("lead");
  for (int i = 0; i < 3; ++i) lead->AddComponent<Idle>();
  std::vector<GameObject*> made;
  for (int i = 0; i < 4; ++i) {
    GameObject* go = GameObject::Create("o" + std::to_string(i));
    go->AddComponent<Idle>();
    go->AddComponent<UpdateOnly>("u" + std::to_string(i));
    go->AddComponent<Idle>();
    go->AddComponent<LateOnly>("l" + std::to_string(i));
    made.push_back(go);
  }
  engine.Tick(0.1f);
  EXPECT_EQ(Take(), (V{"u0.Update", "u1.Update", "u2.Update", "u3.Update", "l0.LateUpdate", "l1.LateUpdate",
                       "l2.LateUpdate", "l3.LateUpdate"}));
  // Some before them go: the list closes up by a number of places that is no multiple of the
  // pattern, and each keeps its own hooks.
  Destroy(lead);
  // Three places go with lead and four with each destroyed object, so the components of object 1
  // move down by 3 + 4 = 7 places and those of object 3 by 3 + 4 + 4 = 11.
  Destroy(made[0]);
  Destroy(made[2]);
  engine.Tick(0.1f);
  // The destroyed objects still ran in this frame, as Destroy waits for its end, so the record is
  // thrown away. The next frame is the first to walk the closed-up list.
  Take();
  auto* fresh = GameObject::Create("fresh");
  fresh->AddComponent<LateOnly>("l4");
  fresh->AddComponent<Probe>("p");
  fresh->AddComponent<Idle>();
  EXPECT_EQ(Take(), (V{"p.Awake", "p.OnEnable"}));
  engine.Tick(0.1f);
  // Newcomers stand behind the survivors in both walks, and p.Start comes before every Update of
  // the frame, not just before p's own.
  EXPECT_EQ(Take(), (V{"p.Start", "u1.Update", "u3.Update", "p.Update", "l1.LateUpdate", "l3.LateUpdate",
                       "l4.LateUpdate", "p.LateUpdate"}));
  engine.Tick(0.1f);
  EXPECT_EQ(Take(), (V{"u1.Update", "u3.Update", "p.Update", "l1.LateUpdate", "l3.LateUpdate", "l4.LateUpdate",
                       "p.LateUpdate"}));
}

// Runs its Update once after each wake, then sleeps; its LateUpdate runs every frame.
class Sleeper : public Component {
 public:
  explicit Sleeper(std::string tag) : tag_(std::move(tag)) {}
  // Lets a test, or another component's callback, wake this one from outside.
  void Wake() { WakeUpdate(); }

 protected:
  void Update() override {
    gTrace->push_back(tag_ + ".Update");
    // Going back to sleep at the end of each Update is what makes the count exact: one Update per
    // wake, and a further one would mean the sleep was lost.
    SleepUpdate();
  }
  void LateUpdate() override { gTrace->push_back(tag_ + ".LateUpdate"); }

 private:
  std::string tag_;
};

// A sleeping component is passed over until woken, whoever wakes it and whenever (before the
// frame, from a hook in the walk, across the list closing up); its other frame hook goes on.
TEST_F(EngineTest, ASleepingUpdateRunsOnceAfterEachWakeAndKeepsItThroughTheListClosingUp) {
  GameObject* lead = GameObject::Create("lead");
  lead->AddComponent<UpdateOnly>("x");
  auto* go = GameObject::Create("s");
  auto* waker = go->AddComponent<Probe>("w");
  auto* sleeper = go->AddComponent<Sleeper>("s");
  // Take empties the whole record, and then only the sleeper's own two hooks are kept; the entries
  // of x and w would only blur the comparison.
  const auto updates = [&] {
    V u;
    for (const std::string& t : Take())
      if (t == "s.Update" || t == "s.LateUpdate") u.push_back(t);
    return u;
  };
  engine.Tick(0.1f);
  EXPECT_EQ(updates(), (V{"s.Update", "s.LateUpdate"})) << "awake from the start";
  engine.Tick(0.1f);
  EXPECT_EQ(updates(), (V{"s.LateUpdate"}));
  sleeper->Wake();
  sleeper->Wake();
  engine.Tick(0.1f);
  EXPECT_EQ(updates(), (V{"s.Update", "s.LateUpdate"})) << "two wakes, one Update";
  // Woken by a hook of the frame's walk: the walk had passed it over, the next frame runs it.
  waker->onUpdate = [&](Probe&) { sleeper->Wake(); };
  engine.Tick(0.1f);
  // Removed before the next Tick, or the waker would wake the sleeper again in each frame and the
  // later check for a quiet sleeper could not hold.
  waker->onUpdate = nullptr;
  EXPECT_EQ(updates(), (V{"s.LateUpdate"}));
  engine.Tick(0.1f);
  EXPECT_EQ(updates(), (V{"s.Update", "s.LateUpdate"}));
  // The list closes up under it: it keeps sleeping there, and wakes there.
  Destroy(lead);
  // Two frames are needed: lead goes at the end of the first, so only the second walks the list
  // after it has closed up.
  engine.Tick(0.1f);
  engine.Tick(0.1f);
  EXPECT_EQ(updates(), (V{"s.LateUpdate", "s.LateUpdate"}));
  sleeper->Wake();
  engine.Tick(0.1f);
  EXPECT_EQ(updates(), (V{"s.Update", "s.LateUpdate"}));
}

// Awake belongs to the first activation and does not return: later switches give only OnEnable and
// OnDisable, whether they come from the object's active flag or from the component's enabled flag.
TEST_F(EngineTest, InactiveObjectsAwakeOnFirstActivation) {
  auto* go = GameObject::Create("a");
  go->SetActive(false);
  auto* p = go->AddComponent<Probe>("a");
  EXPECT_TRUE(Take().empty());
  engine.Tick(0.1f);
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
  go->SetActive(false);
  EXPECT_EQ(Take(), (V{"a.OnDisable"}));
  EXPECT_FALSE(p->isActiveAndEnabled());
  go->SetActive(true);
  EXPECT_EQ(Take(), (V{"a.OnEnable"}));
  p->SetEnabled(false);
  EXPECT_EQ(Take(), (V{"a.OnDisable"}));
  engine.Tick(0.1f);
  EXPECT_TRUE(Take().empty());  // a disabled component gets no Start or Update
  p->SetEnabled(true);
  engine.Tick(0.1f);
  // Start was still owed. The object was inactive in the first frame and the component disabled in
  // the second, so this is the first frame in which it could start.
  EXPECT_EQ(Take(), (V{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

// Those waiting to start keep their order while others are destroyed and the lists close up; one
// made by a Start starts the next frame.
TEST_F(EngineTest, WaitingComponentsStartInOrderAfterOthersAreGone) {
  std::vector<GameObject*> objects;
  std::vector<Probe*> probes;
  for (const char* tag : {"a", "b", "c", "d", "e"}) {
    objects.push_back(GameObject::Create(tag));
    // Switched off before the probe is added, so b and d get no Awake yet and are passed over by
    // the first frame, while their places among the others are kept.
    if (*tag == 'b' || *tag == 'd') objects.back()->SetActive(false);
    probes.push_back(objects.back()->AddComponent<Probe>(tag));
  }
  engine.Tick(0.1f);
  EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable", "c.Awake", "c.OnEnable", "e.Awake", "e.OnEnable", "a.Start", "c.Start",
                       "e.Start", "a.Update", "c.Update", "e.Update", "a.LateUpdate", "c.LateUpdate", "e.LateUpdate"}));
  // a and c stand before b and d respectively, so both waiting components move when the lists
  // close up, and by different distances: b by one place, d by two.
  Destroy(objects[0]);
  Destroy(objects[2]);
  engine.Tick(0.1f);
  Take();
  GameObject* made = nullptr;
  probes[1]->onStart = [&](Probe&) { (made = GameObject::Create("g"))->AddComponent<Probe>("g"); };
  objects[3]->SetActive(true);
  objects[1]->SetActive(true);
  GameObject::Create("f")->AddComponent<Probe>("f");
  EXPECT_EQ(Take(), (V{"d.Awake", "d.OnEnable", "b.Awake", "b.OnEnable", "f.Awake", "f.OnEnable"}));
  engine.Tick(0.1f);
  // Start follows the order in which components were added, not that of activation: d was switched
  // on before b, yet b starts first. g, made inside b.Start, wakes at once but gets no Start,
  // Update or LateUpdate in this frame.
  EXPECT_EQ(Take(), (V{"b.Start", "g.Awake", "g.OnEnable", "d.Start", "f.Start", "b.Update", "d.Update", "e.Update",
                       "f.Update", "b.LateUpdate", "d.LateUpdate", "e.LateUpdate", "f.LateUpdate"}));
  ASSERT_NE(made, nullptr);
  engine.Tick(0.1f);
  EXPECT_EQ(Take(), (V{"g.Start", "b.Update", "d.Update", "e.Update", "f.Update", "g.Update", "b.LateUpdate",
                       "d.LateUpdate", "e.LateUpdate", "f.LateUpdate", "g.LateUpdate"}));
}

// Not a Component itself, so a lookup by this type has to recognise the component that also
// inherits it.
struct Marked {
  virtual ~Marked() = default;
  int mark = 0;
};
// With two bases, the Marked part can sit at another address than the Component part.
// GetComponent<Marked> must therefore return a converted pointer, not the component's address
// reinterpreted.
class MarkedPart : public Component, public Marked {};
// Asks for a sibling while its object is destroyed.
class Asker : public Component {
 public:
  // Both point at locals of the test, because the asker itself is gone by the time the results are
  // read. They must be set before it is destroyed, as OnDestroy writes through them unchecked.
  bool* destroyed = nullptr;
  MarkedPart** seen = nullptr;

 protected:
  void OnDestroy() override {
    *destroyed = true;
    *seen = GetComponent<MarkedPart>();
  }
};

// Each answer is asked for first, so that a kept answer that missed a change would show.
TEST_F(EngineTest, AFoundComponentFollowsEveryChangeOfTheObjectsComponents) {
  auto* go = GameObject::Create("holder");
  // Asking before there is any Probe matters: a remembered "none" has to be dropped when the first
  // one is added.
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  auto* a = go->AddComponent<Probe>("a");
  EXPECT_EQ(go->GetComponent<Probe>(), a);
  auto* part = go->AddComponent<MarkedPart>();
  EXPECT_EQ(go->GetComponent<Marked>(), static_cast<Marked*>(part));  // the interface's own address
  EXPECT_EQ(go->GetComponent<Probe>(), a);
  auto* b = go->AddComponent<Probe>("b");
  EXPECT_EQ(go->GetComponent<Probe>(), a);
  // The destroyed probe was the current answer, so the lookup must move on to the next of that
  // type at once, with no Tick between.
  DestroyImmediate(a);
  EXPECT_EQ(go->GetComponent<Probe>(), b);
  Destroy(b);
  EXPECT_EQ(go->GetComponent<Probe>(), b);  // until the end of the frame
  engine.Tick(0.1f);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);

  auto* asker = go->AddComponent<Asker>();
  bool destroyed = false;
  // Starts out as the live part, so a null at the end can only come from the lookup made inside
  // OnDestroy.
  MarkedPart* seen = part;
  asker->destroyed = &destroyed;
  asker->seen = &seen;
  EXPECT_EQ(asker->GetComponent<MarkedPart>(), part);
  // The part comes first, so it is marked destroyed before the asker hears of it.
  DestroyImmediate(go);
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(seen, nullptr);
}

TEST_F(EngineTest, DeactivatingAParentReachesChildren) {
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", parent);
  parent->AddComponent<Probe>("p");
  child->AddComponent<Probe>("c");
  // Drops the Awake and OnEnable entries of the setup, leaving only what the switches below cause.
  Take();
  parent->SetActive(false);
  EXPECT_EQ(Take(), (V{"p.OnDisable", "c.OnDisable"}));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  // The child is already inactive through its parent, so clearing its own flag calls no hook. It
  // does mean that the parent's return reaches p alone, and the child waits for its own switch.
  child->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(Take(), (V{"p.OnEnable"}));
  child->SetActive(true);
  EXPECT_EQ(Take(), (V{"c.OnEnable"}));
  // Reparenting under an inactive object deactivates.
  auto* off = GameObject::Create("off");
  off->SetActive(false);
  child->SetParent(off);
  EXPECT_EQ(Take(), (V{"c.OnDisable"}));
}

// A Ref to a component and one to its object both turn false once the object is destroyed. get()
// then answers null, whereas access through the arrow throws instead of touching the dead target.
TEST_F(EngineTest, DestroyedObjectsReadAsNullThroughRef) {
  auto* go = GameObject::Create("a");
  Ref<Probe> ref = go->AddComponent<Probe>("a");
  Ref<GameObject> goRef = go;
  EXPECT_TRUE(ref);
  DestroyImmediate(go);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_THROW(ref->enabled(), MissingReferenceError);
}

TEST_F(EngineTest, DelayedDestroyWaitsForGameTime) {
  auto* go = GameObject::Create("a");
  Ref<GameObject> r = go;
  // Due one second of game time from now: after 0.5 the object is still there, and after 0.5 + 0.6
  // = 1.1 it is gone.
  Destroy(go, 1.0f);
  engine.Tick(0.5f);
  EXPECT_TRUE(r);
  engine.Tick(0.6f);
  EXPECT_FALSE(r);
}

TEST_F(EngineTest, HookFailureIsLoggedAndFrameGoesOn) {
  LogCapture log;
  auto* a = GameObject::Create("a")->AddComponent<Probe>("a");
  GameObject::Create("b")->AddComponent<Probe>("b");
  a->onUpdate = [](Probe&) { throw std::runtime_error("boom"); };
  engine.Tick(0.1f);
  // Only the second frame is examined. b.Update must then appear although a, ahead of it, has
  // thrown in both frames, so a failure neither ends the walk nor spoils later ones.
  Take();
  engine.Tick(0.1f);
  auto t = Take();
  EXPECT_NE(std::find(t.begin(), t.end(), "b.Update"), t.end());
  EXPECT_TRUE(log.Contains("boom"));
}

TEST_F(EngineTest, FindByTypeAndName) {
  auto* root = GameObject::Create("Root");
  auto* child = GameObject::Create("Child", root);
  auto* hidden = GameObject::Create("Hidden", root);
  hidden->AddComponent<Probe>("h");
  // The object was active when its probe was added, so the probe has been awake. The searches
  // below leave it out for being inactive now, not for never having woken.
  hidden->SetActive(false);
  child->AddComponent<Probe>("c");
  EXPECT_EQ(GameObject::Find("Child"), child);
  EXPECT_EQ(GameObject::Find("Root/Child"), child);
  EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
  EXPECT_EQ(GameObject::FindIncludingInactive("Hidden"), hidden);
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Probe>(true).size(), 2u);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>().size(), 1u);
  EXPECT_EQ(root->GetComponentsInChildren<Probe>(true).size(), 2u);
  // The transform's own lookup does see the inactive child, unlike GameObject::Find above.
  EXPECT_EQ(root->transform().Find("Hidden"), &hidden->transform());
}

TEST_F(EngineTest, TransformHierarchy) {
  auto* p = GameObject::Create("p");
  p->transform().SetLocalPosition({10, 5});
  p->transform().SetLocalScale({2, 2, 1});
  auto* c = GameObject::Create("c", p);
  c->transform().SetLocalPosition({1, 1});
  // The parent's scale applies before its position is added: 10 + 2 * 1 = 12 and 5 + 2 * 1 = 7.
  EXPECT_EQ(c->transform().position(), Vector3(12, 7, 0));
  c->SetParent(nullptr);  // keeps its world position
  EXPECT_EQ(c->transform().localPosition(), Vector3(12, 7, 0));
  c->SetParent(p, true);
  // Coming back with the world position kept undoes the parent's transform: (12 - 10) / 2 = 1 and
  // (7 - 5) / 2 = 1.
  EXPECT_EQ(c->transform().localPosition(), Vector3(1, 1, 0));
  auto* d = GameObject::Create("d", p);
  // d was created after c and so stood behind it; moving d to the front pushes c from index 0 to
  // 1.
  d->transform().SetAsFirstSibling();
  EXPECT_EQ(p->transform().GetChild(0), &d->transform());
  EXPECT_EQ(c->transform().GetSiblingIndex(), 1);
}

TEST_F(EngineTest, SceneLoadsAsynchronouslyAndKeepsMarkedObjects) {
  engine.scenes().RegisterScene("Game", [](Scene&) {
    auto* go = GameObject::Create("fromScene");
    go->AddComponent<Probe>("s1");
    // Setting onAwake after AddComponent has returned works only because a scene's Awakes wait
    // until its builder is done. On an object made outside a load, Awake would already have run.
    go->AddComponent<Probe>("s2")->onAwake = [](Probe&) {
      // Every object of the scene exists before any Awake runs.
      EXPECT_NE(GameObject::Find("second"), nullptr);
    };
    GameObject::Create("second");
  });
  auto* keep = GameObject::Create("keep");
  keep->AddComponent<Probe>("k");
  DontDestroyOnLoad(keep);
  auto* lose = GameObject::Create("lose");
  lose->AddComponent<Probe>("l");
  Take();

  auto op = engine.scenes().LoadSceneAsync("Game");
  ASSERT_TRUE(op);
  bool completed = false;
  op->OnCompleted([&](AsyncOperation&) { completed = true; });
  EXPECT_FALSE(op->isDone());
  engine.Tick(0.1f);
  EXPECT_FALSE(op->isDone());
  EXPECT_GT(op->progress(), 0.0f);
  // The bound makes a load that never finishes fail the checks below instead of hanging the test.
  for (int i = 0; i < 3 && !op->isDone(); ++i) engine.Tick(0.1f);
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(completed);
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Game");
  EXPECT_NE(GameObject::Find("fromScene"), nullptr);
  EXPECT_NE(GameObject::Find("keep"), nullptr);
  EXPECT_EQ(GameObject::Find("lose"), nullptr);
  auto t = Take();
  EXPECT_NE(std::find(t.begin(), t.end(), "l.OnDestroy"), t.end());
  EXPECT_EQ(std::find(t.begin(), t.end(), "k.OnDestroy"), t.end());
  auto s1 = std::find(t.begin(), t.end(), "s1.Awake");
  auto lostAt = std::find(t.begin(), t.end(), "l.OnDestroy");
  EXPECT_LT(lostAt, s1);  // the old scene goes before the new one wakes
  // A name that was never registered gives no operation at all, so callers have to check the
  // result before using it.
  EXPECT_EQ(engine.scenes().LoadSceneAsync("Missing"), nullptr);
}

TEST_F(EngineTest, AsyncLoadHoldsUntilActivationAllowed) {
  engine.scenes().RegisterScene("Next", [](Scene&) { GameObject::Create("n"); });
  auto op = engine.scenes().LoadSceneAsync("Next");
  // Cleared before any Tick, so the load gets no frame in which it could activate.
  op->allowSceneActivation = false;
  for (int i = 0; i < 5; ++i) engine.Tick(0.1f);
  EXPECT_FALSE(op->isDone());
  // A load that is held back stops at 0.9. The five frames given to it are more than the four in
  // which the previous test expects a whole load to finish.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  op->allowSceneActivation = true;
  // A single frame is enough once activation is allowed, as everything before it has been done.
  engine.Tick(0.1f);
  EXPECT_TRUE(op->isDone());
  EXPECT_NE(GameObject::Find("n"), nullptr);
}

// The hooks run inside Shutdown itself, with no further Tick, and Quit comes while the component
// is still enabled. There is no Start in the record because no frame ever ran.
TEST_F(EngineTest, ShutdownCallsQuitThenDestroys) {
  GameObject::Create("a")->AddComponent<Probe>("a");
  Take();
  engine.Shutdown();
  EXPECT_EQ(Take(), (V{"a.Quit", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_FALSE(engine.isPlaying());
}

TEST_F(EngineTest, TimeAdvancesByTickWithScale) {
  engine.SetTimeScale(0.5f);
  // At half speed one second of real time gives 1.0 * 0.5 = 0.5 of game time, while the unscaled
  // and realtime clocks advance by the full second.
  engine.Tick(1.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
  EXPECT_FLOAT_EQ(Time::time(), 0.5f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 1.0f);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 1.0f);
  EXPECT_EQ(Time::frameCount(), 1);
  // Real time can move without a frame: 1 + 2 = 3 seconds since startup.
  engine.AdvanceRealTime(2.0);
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 3.0f);
}

TEST_F(EngineTest, DispatcherRunsPostedWorkOnTheNextFrame) {
  int seen = 0;
  std::thread t([&] {
    for (int i = 0; i < 100; ++i) engine.dispatcher().Post([&seen] { ++seen; });
  });
  // Joining first means all hundred posts have been made, so the zero below shows that posting
  // runs nothing by itself. The counter can be a plain int, since the increments happen inside
  // Tick on this thread.
  t.join();
  EXPECT_EQ(seen, 0);
  engine.Tick(0.1f);
  EXPECT_EQ(seen, 100);
}

TEST_F(EngineTest, EnvironmentOverrides) {
  auto& env = engine.environment();
  env.SetCommandLineArgs({"game", "-e2eAutoLogin", "-username=qa.bot_7"});
  EXPECT_TRUE(env.HasArg("-e2eAutoLogin"));
  // The argument's name is passed with its equals sign, and what follows it is the value. An
  // argument that is not there gives nullopt, not an empty string.
  EXPECT_EQ(env.ArgValue("-username="), "qa.bot_7");
  EXPECT_EQ(env.ArgValue("-password="), std::nullopt);
  env.SetVariable("GAME_TEST_VAR", "x");
  EXPECT_EQ(env.GetVariable("GAME_TEST_VAR"), "x");
  env.UnsetVariable("HOME");
  EXPECT_EQ(env.GetVariable("HOME"), std::nullopt);
}

// Managers reached through a static Instance() answer the running context's own instance.
class Manager : public Component, public SingleInstance<Manager> {
 public:
  int value = 0;

 protected:
  void Awake() override {
    // The first manager to wake in a context keeps the place; a second one leaves it alone.
    if (!Instance()) SetInstance(this);
  }
  void OnDestroy() override { ClearInstanceIf(this); }
};

TEST(EngineContexts, TwoContextsSideBySide) {
  Engine server(EngineOptions{"server", true, -1});
  Engine client(EngineOptions{"client", true, -1});
  {
    EngineScope s(server);
    GameObject::Create("m")->AddComponent<Manager>()->value = 1;
  }
  {
    EngineScope s(client);
    GameObject::Create("m")->AddComponent<Manager>()->value = 2;
  }
  // Ticked with no scope open, so Tick does not depend on the caller having made its engine
  // current. The uneven steps tell the clocks apart: one frame of 1.0 here against two of 0.25, or
  // 0.5 in total, for the client.
  server.Tick(1.0f);
  client.Tick(0.25f);
  client.Tick(0.25f);
  {
    EngineScope s(server);
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->value, 1);
    EXPECT_FLOAT_EQ(Time::time(), 1.0f);
    EXPECT_EQ(Time::frameCount(), 1);
  }
  {
    EngineScope s(client);
    EXPECT_EQ(Manager::Instance()->value, 2);
    EXPECT_FLOAT_EQ(Time::time(), 0.5f);
    EXPECT_EQ(Time::frameCount(), 2);
    // The chain goes from the manager to its object, to the transform and back to the object, so
    // what it destroys is the very same manager.
    DestroyImmediate(Manager::Instance()->gameObject().transform().gameObject().GetComponent<Manager>());
    EXPECT_EQ(Manager::Instance(), nullptr);
  }
  // The client's manager is gone, yet the server's is still found, so clearing one context's
  // instance leaves the other's in place.
  EngineScope s(server);
  EXPECT_NE(Manager::Instance(), nullptr);
}

}  // namespace engine_test

namespace engine_test {

// Counts the hooks instead of tracing them, so these tests need no gTrace and show how often a
// change is reported.
class HierarchyWatcher : public platform::Component {
 public:
  int parentChanged = 0;
  int childrenChanged = 0;

 protected:
  void OnTransformParentChanged() override { ++parentChanged; }
  void OnTransformChildrenChanged() override { ++childrenChanged; }
};

TEST(EngineHierarchy, ParentAndChildrenChangeHooks) {
  platform::Engine engine(platform::EngineOptions{"test", true, -1});
  platform::EngineScope scope(engine);
  auto* a = platform::GameObject::Create("a");
  auto* b = platform::GameObject::Create("b");
  auto* wa = a->AddComponent<HierarchyWatcher>();
  auto* wb = b->AddComponent<HierarchyWatcher>();
  auto* child = platform::GameObject::Create("child", a);
  auto* grandchild = platform::GameObject::Create("grandchild", child);
  // Added once both objects are in place, so their counts start at zero and leave out the
  // parenting done by Create. The watcher on a was there before and has counted its child, but not
  // the grandchild, which is no direct child of it.
  auto* wc = child->AddComponent<HierarchyWatcher>();
  auto* wg = grandchild->AddComponent<HierarchyWatcher>();
  EXPECT_EQ(wa->childrenChanged, 1);
  // A move is reported to both sides: a loses a child and goes to 2, b gains one and goes to 1.
  child->SetParent(b);
  EXPECT_EQ(wa->childrenChanged, 2);
  EXPECT_EQ(wb->childrenChanged, 1);
  EXPECT_EQ(wc->parentChanged, 1);
  EXPECT_EQ(wg->parentChanged, 1);  // an ancestor moved
  platform::DestroyImmediate(child);
  // One for the arrival and one for the loss: destroying a child counts as a change for its parent
  // too.
  EXPECT_EQ(wb->childrenChanged, 2);
  EXPECT_EQ(wa->parentChanged, 0);
}

TEST(EngineHierarchy, TransformPointRoundTrips) {
  platform::Engine engine(platform::EngineOptions{"test", true, -1});
  platform::EngineScope scope(engine);
  auto* p = platform::GameObject::Create("p");
  p->transform().SetLocalPosition({3, 4});
  p->transform().SetLocalScale({2, 0.5f, 1});
  // Scale first, then position: 1 * 2 + 3 = 5 and 2 * 0.5 + 4 = 5. The inverse runs backwards: (5
  // - 3) / 2 = 1 and (5 - 4) / 0.5 = 2.
  EXPECT_EQ(p->transform().TransformPoint({1, 2}), platform::Vector3(5, 5, 0));
  EXPECT_EQ(p->transform().InverseTransformPoint({5, 5}), platform::Vector3(1, 2, 0));
}

}  // namespace engine_test

namespace engine_test {

class SelfDestroying : public platform::Component {
 protected:
  // Destroys the object while its own Awake is still on the stack, so nothing of the component may
  // be touched after this call.
  void Awake() override { platform::DestroyImmediate(&gameObject()); }
  void OnEnable() override { ADD_FAILURE() << "a destroyed component is never enabled"; }
};

TEST(EngineLifecycle, AwakeMayDestroyItsObjectAtOnce) {
  platform::Engine engine(platform::EngineOptions{"test", true, -1});
  platform::EngineScope scope(engine);
  auto* go = platform::GameObject::Create("doomed");
  // go dangles once the component has woken, so whether the object is gone can only be asked
  // through the Ref.
  platform::Ref<platform::GameObject> ref = go;
  // The component did not outlive its own Awake, so AddComponent answers null rather than a
  // pointer to freed memory.
  EXPECT_EQ(go->AddComponent<SelfDestroying>(), nullptr);
  EXPECT_FALSE(ref);
  engine.Tick(0.1f);
  EXPECT_EQ(engine.ObjectCount(), 0u);
}

// Usable only on an object that has a parent. Destroying that parent takes the child with it, and
// so this component too, in the middle of its Awake.
class ParentDestroying : public platform::Component {
 protected:
  void Awake() override { platform::DestroyImmediate(gameObject().parent()); }
};

// Switching an object on runs Awake inside the walk over the hierarchy; a hook that destroys the
// object being walked (or its parent) must end the walk, not leave it reading freed objects.
TEST(EngineLifecycle, ActivationSurvivesAwakeDestroyingTheWalkedObjects) {
  platform::Engine engine(platform::EngineOptions{"test", true, -1});
  platform::EngineScope scope(engine);
  {
    auto* go = platform::GameObject::Create("doomed");
    // Switched off before the component is added, so its Awake waits for the SetActive(true) below
    // and runs inside the walk.
    go->SetActive(false);
    go->AddComponent<SelfDestroying>();
    platform::Ref<platform::GameObject> ref = go;
    go->SetActive(true);
    EXPECT_FALSE(ref);
  }
  {
    auto* parent = platform::GameObject::Create("parent");
    parent->SetActive(false);
    auto* child = platform::GameObject::Create("child");
    child->SetParent(parent);
    child->AddComponent<ParentDestroying>();
    // The second one is what tests the walk: the first Awake has already destroyed both, so going
    // on to the next component would call into a dead object.
    child->AddComponent<ParentDestroying>();
    platform::Ref<platform::GameObject> ref = parent;
    parent->SetActive(true);
    EXPECT_FALSE(ref);
  }
  {
    auto* holder = platform::GameObject::Create("holder");
    holder->SetActive(false);
    auto* moved = platform::GameObject::Create("moved");
    moved->SetParent(holder);
    moved->AddComponent<SelfDestroying>();
    platform::Ref<platform::GameObject> ref = moved;
    moved->SetParent(nullptr);  // woken by the move
    EXPECT_FALSE(ref);
    // Only the moved object destroyed itself; the holder is still there and has to go by hand for
    // the count below to reach zero.
    platform::DestroyImmediate(holder);
  }
  // Runs a frame over the engine's lists after all three cases, where an entry left behind for a
  // destroyed component would be walked.
  engine.Tick(0.1f);
  EXPECT_EQ(engine.ObjectCount(), 0u);
}

}  // namespace engine_test
