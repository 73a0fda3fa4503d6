#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/TriggerContacts.h"

namespace trigger_contacts_test {

using namespace platform;

class Recorder : public Component, public ITriggerListener2D {
 public:
  std::vector<std::string> events;
  void OnTriggerEnter2D(Collider2D& o) override { events.push_back("enter " + o.gameObject().name()); }
  void OnTriggerStay2D(Collider2D& o) override { events.push_back("stay " + o.gameObject().name()); }
  void OnTriggerExit2D(Collider2D& o) override { events.push_back("exit " + o.gameObject().name()); }
  bool HandlesTriggerStay() const override { return staysWanted; }
  bool staysWanted = true;
};

// Hears only starts and ends, as most of the game's listeners do.
class EdgeRecorder : public Component, public ITriggerListener2D {
 public:
  std::vector<std::string> events;
  void OnTriggerEnter2D(Collider2D& o) override { events.push_back("enter " + o.gameObject().name()); }
  void OnTriggerStay2D(Collider2D& o) override { events.push_back("stay " + o.gameObject().name()); }
  void OnTriggerExit2D(Collider2D& o) override { events.push_back("exit " + o.gameObject().name()); }
};

class TriggerContactsTest : public ::testing::Test {
 protected:
  TriggerContactsTest() : scope_(engine_) {
    contacts_ = GameObject::Create("Physics")->AddComponent<TriggerContacts>();
  }
  template <class C>
  C* Make(const char* name, Vector2 at, bool trigger) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition({at.x, at.y, 0});
    C* c = o->AddComponent<C>();
    c->isTrigger = trigger;
    return c;
  }

  Engine engine_{{.name = "physics", .manualClock = true}};
  EngineScope scope_;
  TriggerContacts* contacts_ = nullptr;
};

TEST_F(TriggerContactsTest, ShapesOverlap) {
  struct Case {
    const char* name;
    bool circleA, circleB;
    Vector2 b;
    bool overlaps;
  };
  // A is at the origin: a unit box (half 0.5) or a circle of radius 0.5; so is B.
  const Case cases[] = {
      {"boxes touching at an edge", false, false, {1, 0}, true},
      {"boxes apart", false, false, {1.01f, 0}, false},
      {"circles touching", true, true, {1, 0}, true},
      {"circles apart diagonally", true, true, {0.71f, 0.71f}, false},
      {"circle near a box corner", false, true, {0.8f, 0.8f}, true},
      {"circle off a box corner", false, true, {0.9f, 0.9f}, false},
  };
  for (const Case& c : cases) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({c.b.x, c.b.y, 0});
    Collider2D* ca = c.circleA ? static_cast<Collider2D*>(a->AddComponent<CircleCollider2D>())
                               : static_cast<Collider2D*>(a->AddComponent<BoxCollider2D>());
    Collider2D* cb = c.circleB ? static_cast<Collider2D*>(b->AddComponent<CircleCollider2D>())
                               : static_cast<Collider2D*>(b->AddComponent<BoxCollider2D>());
    EXPECT_EQ(TriggerContacts::Overlaps(*ca, *cb), c.overlaps) << c.name;
    EXPECT_EQ(TriggerContacts::Overlaps(*cb, *ca), c.overlaps) << c.name;
    ObjectOps::DestroyImmediate(a);
    ObjectOps::DestroyImmediate(b);
  }
}

TEST_F(TriggerContactsTest, EnterStayAndExitReachBothSides) {
  auto* zone = Make<BoxCollider2D>("zone", {0, 0}, true);
  auto* walker = Make<CircleCollider2D>("walker", {5, 0}, false);
  auto* zoneLog = zone->gameObject().AddComponent<Recorder>();
  auto* walkerLog = walker->gameObject().AddComponent<Recorder>();
  auto* solid = Make<BoxCollider2D>("solid", {5, 0}, false);  // two solids never make a contact
  (void)solid;

  engine_.Tick(0.1f);
  EXPECT_TRUE(zoneLog->events.empty());
  walker->transform().SetPosition({0.5f, 0, 0});
  engine_.Tick(0.1f);
  engine_.Tick(0.1f);
  walker->transform().SetPosition({5, 0, 0});
  engine_.Tick(0.1f);
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter walker", "stay walker", "exit walker"}));
  EXPECT_EQ(walkerLog->events, (std::vector<std::string>{"enter zone", "stay zone", "exit zone"}));
  EXPECT_EQ(contacts_->ContactCount(), 0u);
}

TEST_F(TriggerContactsTest, ADestroyedColliderIsForgottenWithoutAnEnd) {
  auto* zone = Make<BoxCollider2D>("zone", {0, 0}, true);
  auto* walker = Make<BoxCollider2D>("walker", {0, 0}, false);
  auto* zoneLog = zone->gameObject().AddComponent<Recorder>();
  engine_.Tick(0.1f);
  ObjectOps::DestroyImmediate(&walker->gameObject());
  engine_.Tick(0.1f);
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter walker"}));
  EXPECT_EQ(contacts_->ContactCount(), 0u);
  // A disabled collider ends its contacts like one that moved away.
  auto* other = Make<BoxCollider2D>("other", {0, 0}, false);
  engine_.Tick(0.1f);
  other->SetEnabled(false);
  engine_.Tick(0.1f);
  EXPECT_EQ(zoneLog->events, (std::vector<std::string>{"enter walker", "enter other", "exit other"}));
}

// Among many colliders, near and far from the origin, mixed in shape and size, the contacts are
// exactly the overlapping pairs with a trigger among them: touching edges included, far ones not.
// A crowd of about the same density, small or large enough for its step to be shared out among
// threads.
struct Crowd {
  int count;
  float side;  // of the square it stands in
  int steps;   // of a moving crowd
  friend void PrintTo(const Crowd& c, std::ostream* os) { *os << c.count << " colliders"; }
};

class TriggerContactsCrowdTest : public TriggerContactsTest, public ::testing::WithParamInterface<Crowd> {};

INSTANTIATE_TEST_SUITE_P(Sizes, TriggerContactsCrowdTest, ::testing::Values(Crowd{120, 30, 12}, Crowd{1600, 110, 3}),
                         [](const ::testing::TestParamInfo<Crowd>& i) { return "of" + std::to_string(i.param.count); });

TEST_P(TriggerContactsCrowdTest, ContactsAreEveryOverlappingPairWithATrigger) {
  const Crowd crowd = GetParam();
  std::vector<Collider2D*> all;
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < crowd.count; ++i) {
    const Vector2 at{(next() - 0.5f) * crowd.side, (next() - 0.5f) * crowd.side};
    const bool trigger = i % 3 != 0;
    Collider2D* c = i % 2 ? static_cast<Collider2D*>(Make<CircleCollider2D>("circle", at, trigger))
                          : static_cast<Collider2D*>(Make<BoxCollider2D>("box", at, trigger));
    if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) circle->SetRadius(0.2f + next() * 2);
    if (auto* box = dynamic_cast<BoxCollider2D*>(c)) box->SetSize({0.2f + next() * 3, 0.2f + next() * 3});
    all.push_back(c);
  }
  // Unit boxes and circles touching edge to edge far out, where rounding is coarser.
  for (const float x : {1000.0f, 1001.0f, 1002.0f}) all.push_back(Make<BoxCollider2D>("far box", {x, 0}, true));
  for (const float x : {-4000.0f, -3999.0f}) all.push_back(Make<CircleCollider2D>("far circle", {x, 7}, true));
  // Two colliders of one object never touch each other.
  all.push_back(all.back()->gameObject().AddComponent<BoxCollider2D>());
  all.back()->isTrigger = true;

  std::size_t expected = 0;
  for (std::size_t i = 0; i < all.size(); ++i)
    for (std::size_t j = i + 1; j < all.size(); ++j)
      if ((all[i]->isTrigger || all[j]->isTrigger) && &all[i]->gameObject() != &all[j]->gameObject() &&
          TriggerContacts::Overlaps(*all[i], *all[j]))
        ++expected;
  ASSERT_GT(expected, 20u);
  engine_.Tick(0.1f);
  EXPECT_EQ(contacts_->ContactCount(), expected);
}

// Stays reach only the listeners that handle them, while they do; every listener still hears each
// start and end once, whatever the other side or a neighbour on its own object wants.
TEST_F(TriggerContactsTest, StaysReachOnlyTheListenersThatHandleThem) {
  auto* zone = Make<BoxCollider2D>("zone", {0, 0}, true);
  auto* walker = Make<CircleCollider2D>("walker", {5, 0}, false);
  auto* zoneEdges = zone->gameObject().AddComponent<EdgeRecorder>();
  auto* zoneAll = zone->gameObject().AddComponent<Recorder>();
  auto* walkerEdges = walker->gameObject().AddComponent<EdgeRecorder>();

  walker->transform().SetPosition({0.5f, 0, 0});
  engine_.Tick(0.1f);
  engine_.Tick(0.1f);
  zoneAll->staysWanted = false;
  engine_.Tick(0.1f);
  zoneAll->staysWanted = true;
  engine_.Tick(0.1f);
  walker->transform().SetPosition({5, 0, 0});
  engine_.Tick(0.1f);
  engine_.Tick(0.1f);

  const std::vector<std::string> edges{"enter walker", "exit walker"};
  EXPECT_EQ(zoneEdges->events, edges);
  EXPECT_EQ(walkerEdges->events, (std::vector<std::string>{"enter zone", "exit zone"}));
  EXPECT_EQ(zoneAll->events, (std::vector<std::string>{"enter walker", "stay walker", "stay walker", "exit walker"}));

  // Nobody handles stays: the contact is still kept, and ends once.
  zoneAll->staysWanted = false;
  walker->transform().SetPosition({0.5f, 0, 0});
  engine_.Tick(0.1f);
  engine_.Tick(0.1f);
  EXPECT_EQ(contacts_->ContactCount(), 1u);
  walker->transform().SetPosition({5, 0, 0});
  engine_.Tick(0.1f);
  EXPECT_EQ(zoneEdges->events,
            (std::vector<std::string>{"enter walker", "exit walker", "enter walker", "exit walker"}));
  EXPECT_EQ(zoneAll->events.back(), "exit walker");
  EXPECT_EQ(contacts_->ContactCount(), 0u);
}

// Contacts that start (or end) in one step are told in the order of the pairs' instance ids, not
// in the order the colliders lie along x.
TEST_F(TriggerContactsTest, OneStepsStartsAndEndsFollowTheInstanceIds) {
  auto* zone = Make<BoxCollider2D>("zone", {0, 0}, true);
  zone->SetSize({10, 1});
  auto* log = zone->gameObject().AddComponent<EdgeRecorder>();
  std::vector<Collider2D*> walkers;
  for (const char* name : {"w1", "w2", "w3", "w4"}) walkers.push_back(Make<CircleCollider2D>(name, {0, 50}, false));
  const float xs[] = {3, -3, 1, -1};
  for (std::size_t i = 0; i < walkers.size(); ++i) walkers[i]->transform().SetPosition({xs[i], 0, 0});
  engine_.Tick(0.1f);
  for (Collider2D* w : walkers) w->transform().SetPosition({0, 50, 0});
  engine_.Tick(0.1f);
  EXPECT_EQ(log->events, (std::vector<std::string>{"enter w1", "enter w2", "enter w3", "enter w4", "exit w1", "exit w2",
                                                   "exit w3", "exit w4"}));
}

// A listener that takes the contacts away with it (its scene closing) ends the step quietly.
TEST_F(TriggerContactsTest, AListenerMayDestroyTheContacts) {
  class Closer : public Component, public ITriggerListener2D {
   public:
    GameObject* physics = nullptr;
    int entered = 0;
    void OnTriggerEnter2D(Collider2D&) override {
      ++entered;
      if (physics) ObjectOps::DestroyImmediate(std::exchange(physics, nullptr));
    }
  };
  auto* zone = Make<BoxCollider2D>("zone", {0, 0}, true);
  auto* closer = zone->gameObject().AddComponent<Closer>();
  closer->physics = &contacts_->gameObject();
  Make<CircleCollider2D>("a", {0, 0}, false);
  Make<CircleCollider2D>("b", {0, 0}, false);
  engine_.Tick(0.1f);
  EXPECT_EQ(closer->entered, 1);
  engine_.Tick(0.1f);
  EXPECT_EQ(closer->entered, 1);
}

// A crowd that keeps moving: every step each listener hears a start for exactly the pairs that came
// to overlap since the last step and an end for exactly those that stopped, counting only pairs
// with a trigger among them; a pair that keeps touching is neither ended nor started again.
TEST_P(TriggerContactsCrowdTest, StartsAndEndsOfAMovingCrowdMatchEveryStepsOverlaps) {
  // As dense as the other crowd's, with a side of 12 for 80.
  const Crowd crowd{GetParam().count * 2 / 3, GetParam().side * 0.4f, GetParam().steps};
  class Tracker : public Component, public ITriggerListener2D {
   public:
    std::set<int> entered, stayed, exited;  // this step's, by the other collider's instance id
    bool stays = false;
    void OnTriggerEnter2D(Collider2D& o) override { entered.insert(o.GetInstanceID()); }
    void OnTriggerStay2D(Collider2D& o) override { stayed.insert(o.GetInstanceID()); }
    void OnTriggerExit2D(Collider2D& o) override { exited.insert(o.GetInstanceID()); }
    bool HandlesTriggerStay() const override { return stays; }
  };
  uint32_t seed = 777;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<Collider2D*> all;
  std::map<Collider2D*, Tracker*> trackers;
  std::map<Collider2D*, std::set<int>> touching;
  for (int i = 0; i < crowd.count; ++i) {
    const Vector2 at{(next() - 0.5f) * crowd.side, (next() - 0.5f) * crowd.side};
    Collider2D* c = i % 2 ? static_cast<Collider2D*>(Make<CircleCollider2D>("circle", at, i % 4 != 1))
                          : static_cast<Collider2D*>(Make<BoxCollider2D>("box", at, i % 4 != 0));
    trackers[c] = c->gameObject().AddComponent<Tracker>();
    all.push_back(c);
  }
  const auto without = [](const std::set<int>& a, const std::set<int>& b) {
    std::set<int> out;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::inserter(out, out.end()));
    return out;
  };
  std::size_t started = 0, kept = 0;
  for (int step = 0; step < crowd.steps; ++step) {
    for (Collider2D* c : all) {
      const Vector3 p = c->transform().position();
      c->transform().SetPosition({p.x + next() * 2 - 1, p.y + next() * 2 - 1, 0});
      trackers[c]->entered.clear();
      trackers[c]->stayed.clear();
      trackers[c]->exited.clear();
      // Who handles stays changes from step to step.
      trackers[c]->stays = next() < 0.5f;
    }
    engine_.Tick(0.1f);
    std::size_t pairs = 0;
    for (Collider2D* c : all) {
      std::set<int> now;
      for (Collider2D* o : all)
        if (o != c && (c->isTrigger || o->isTrigger) && TriggerContacts::Overlaps(*c, *o))
          now.insert(o->GetInstanceID());
      const std::set<int>& before = touching[c];
      EXPECT_EQ(trackers[c]->entered, without(now, before)) << "step " << step;
      EXPECT_EQ(trackers[c]->exited, without(before, now)) << "step " << step;
      EXPECT_EQ(trackers[c]->stayed, trackers[c]->stays ? without(now, trackers[c]->entered) : std::set<int>{})
          << "step " << step;
      started += trackers[c]->entered.size();
      kept += now.size() - trackers[c]->entered.size();
      pairs += now.size();
      touching[c] = std::move(now);
    }
    EXPECT_EQ(contacts_->ContactCount() * 2, pairs) << "step " << step;
  }
  // The walk makes both kinds in numbers.
  EXPECT_GT(started, 100u);
  EXPECT_GT(kept, 100u);
}

// Stays over a long run of a crowd whose members come and go (and whose listeners do, and change
// their minds on stays): each step every listener that handles stays hears one for exactly the
// pairs that touched at the step before and still do, across the steps where the contacts forget
// the objects they have not seen for a while, and whatever place a collider takes in the scene.
TEST_F(TriggerContactsTest, StaysOfACrowdThatComesAndGoesMatchThePairsKept) {
  class Tracker : public Component, public ITriggerListener2D {
   public:
    std::set<int> stayed;  // this step's, by the other collider's instance id
    bool stays = false;
    void OnTriggerStay2D(Collider2D& o) override { stayed.insert(o.GetInstanceID()); }
    bool HandlesTriggerStay() const override { return stays; }
  };
  uint32_t seed = 99;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<Collider2D*> all;
  const auto add = [&] {
    Collider2D* c = Make<CircleCollider2D>("o", {next() * 12 - 6, next() * 12 - 6}, next() < 0.7f);
    c->gameObject().AddComponent<Tracker>();
    all.push_back(c);
  };
  for (int i = 0; i < 80; ++i) add();
  std::map<int, std::set<int>> touching;  // by collider id, at the last step
  std::size_t heard = 0;
  for (int step = 0; step < 150; ++step) {
    for (std::size_t i = 0; i < all.size();) {
      if (next() < 0.03f) {  // gone, a newcomer elsewhere in its place
        touching.erase(all[i]->GetInstanceID());
        ObjectOps::DestroyImmediate(&all[i]->gameObject());
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(i));
        add();
        continue;
      }
      if (next() < 0.02f) {  // its listener made again
        ObjectOps::DestroyImmediate(all[i]->gameObject().GetComponent<Tracker>());
        all[i]->gameObject().AddComponent<Tracker>();
      }
      const Vector3 p = all[i]->transform().position();
      all[i]->transform().SetPosition(
          {std::clamp(p.x + next() - 0.5f, -6.0f, 6.0f), std::clamp(p.y + next() - 0.5f, -6.0f, 6.0f), 0});
      Tracker* t = all[i]->gameObject().GetComponent<Tracker>();
      t->stayed.clear();
      t->stays = next() < 0.5f;
      ++i;
    }
    engine_.Tick(0.1f);
    for (Collider2D* c : all) {
      std::set<int> now, kept;
      for (Collider2D* o : all)
        if (o != c && (c->isTrigger || o->isTrigger) && TriggerContacts::Overlaps(*c, *o))
          now.insert(o->GetInstanceID());
      const Tracker* t = c->gameObject().GetComponent<Tracker>();
      if (t->stays)
        for (int id : now)
          if (touching[c->GetInstanceID()].count(id)) kept.insert(id);
      EXPECT_EQ(t->stayed, kept) << "step " << step;
      heard += t->stayed.size();
      touching[c->GetInstanceID()] = std::move(now);
    }
  }
  EXPECT_GT(heard, 500u);
}

// A listener may destroy a neighbour listener, the other side or its own object while the others
// on its object are told: whatever it took away is neither told nor told of afterwards, and the
// step goes on to the other pairs.
TEST_F(TriggerContactsTest, WhatAListenerDestroysIsNeverToldAfterwards) {
  // Writes to a log the test owns, so that one told after it was freed does not go unseen.
  class Logger : public Component, public ITriggerListener2D {
   public:
    std::vector<std::string>* log = nullptr;
    void OnTriggerEnter2D(Collider2D& o) override { log->push_back(name() + " enter " + o.gameObject().name()); }
  };
  class Meddler : public Component, public ITriggerListener2D {
   public:
    std::function<void()> onEnter;
    void OnTriggerEnter2D(Collider2D&) override {
      if (onEnter) std::exchange(onEnter, nullptr)();
    }
  };
  enum class Victim { NeighbourListener, OtherSide, OwnObject };
  struct Case {
    const char* name;
    Victim victim;
    std::vector<std::string> heard;
  };
  // The pairs in key order: zone-walker (the zone's meddler is told first, then its logger),
  // zone-walker2, walker2-watcher.
  const Case cases[] = {
      {"a neighbour listener",
       Victim::NeighbourListener,
       {"walker enter zone", "walker2 enter zone", "walker2 enter watcher", "watcher enter walker2"}},
      {"the other side",
       Victim::OtherSide,
       {"zone enter walker2", "walker2 enter zone", "walker2 enter watcher", "watcher enter walker2"}},
      {"its own object", Victim::OwnObject, {"walker2 enter watcher", "watcher enter walker2"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    const auto logged = [&log](Collider2D* collider) {
      collider->gameObject().AddComponent<Logger>()->log = &log;
      return collider;
    };
    auto* zone = Make<BoxCollider2D>("zone", {0, 0}, true);
    auto* meddler = zone->gameObject().AddComponent<Meddler>();
    logged(zone);
    GameObject* walker = &logged(Make<CircleCollider2D>("walker", {0, 0}, false))->gameObject();
    logged(Make<CircleCollider2D>("walker2", {0.9f, 0}, false));
    logged(Make<CircleCollider2D>("watcher", {1.5f, 0}, true));
    meddler->onEnter = [&c, zoneObject = &zone->gameObject(), walker] {
      switch (c.victim) {
        case Victim::NeighbourListener: ObjectOps::DestroyImmediate(zoneObject->GetComponent<Logger>()); break;
        case Victim::OtherSide: ObjectOps::DestroyImmediate(walker); break;
        case Victim::OwnObject: ObjectOps::DestroyImmediate(zoneObject); break;
      }
    };
    engine_.Tick(0.1f);
    EXPECT_EQ(log, c.heard) << c.name;
    EXPECT_EQ(contacts_->ContactCount(), 3u) << c.name;
    for (const char* name : {"zone", "walker", "walker2", "watcher"})
      while (GameObject* o = GameObject::Find(name)) ObjectOps::DestroyImmediate(o);
    engine_.Tick(0.1f);
    EXPECT_EQ(contacts_->ContactCount(), 0u) << c.name;
  }
}

// A crowd that keeps changing while it moves: objects destroyed at once or at the frame's end,
// listeners and colliders added and removed, colliders disabled and objects deactivated. Every
// listener keeps the other objects it was told have entered, as a mob keeps its targets; what it
// keeps must always be a live object touching it, and nothing freed may be told or asked.
TEST_F(TriggerContactsTest, AChangingCrowdNeverTellsWhatIsGone) {
  class Keeper : public Component, public ITriggerListener2D {
   public:
    std::map<int, Ref<GameObject>> inside;  // by instance id
    bool stays = false;
    void OnTriggerEnter2D(Collider2D& o) override { inside[o.gameObject().GetInstanceID()] = &o.gameObject(); }
    void OnTriggerStay2D(Collider2D& o) override {
      ++staysHeard;
      (void)o;
    }
    int staysHeard = 0;
    void OnTriggerExit2D(Collider2D& o) override { inside.erase(o.gameObject().GetInstanceID()); }
    bool HandlesTriggerStay() const override { return stays; }
  };
  uint32_t seed = 4242;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  std::vector<Ref<GameObject>> objects;
  const auto add = [&] {
    const Vector2 at{next() * 10 - 5, next() * 10 - 5};
    Collider2D* c = next() < 0.5f ? static_cast<Collider2D*>(Make<CircleCollider2D>("o", at, next() < 0.7f))
                                  : static_cast<Collider2D*>(Make<BoxCollider2D>("o", at, next() < 0.7f));
    c->gameObject().AddComponent<Keeper>()->stays = next() < 0.3f;
    objects.emplace_back(&c->gameObject());
  };
  for (int i = 0; i < 60; ++i) add();
  for (int step = 0; step < 300; ++step) {
    std::erase_if(objects, [](const Ref<GameObject>& o) { return !o; });
    for (const Ref<GameObject>& ref : objects) {
      GameObject* o = ref.get();
      if (o->IsDestroyed()) continue;
      const Vector3 p = o->transform().position();
      o->transform().SetPosition(
          {std::clamp(p.x + next() - 0.5f, -5.0f, 5.0f), std::clamp(p.y + next() - 0.5f, -5.0f, 5.0f), 0});
      const float roll = next();
      if (roll < 0.01f) {
        ObjectOps::DestroyImmediate(o);
      } else if (roll < 0.02f) {
        ObjectOps::Destroy(o);
      } else if (roll < 0.03f) {
        if (auto* k = o->GetComponent<Keeper>()) ObjectOps::DestroyImmediate(k);
      } else if (roll < 0.04f) {
        o->AddComponent<Keeper>()->stays = next() < 0.5f;
      } else if (roll < 0.05f) {
        if (auto* c = o->GetComponent<Collider2D>()) c->SetEnabled(!c->enabled());
      } else if (roll < 0.06f) {
        o->SetActive(!o->activeInHierarchy());
      } else if (roll < 0.07f) {
        if (auto* k = o->GetComponent<Keeper>()) k->stays = !k->stays;
      }
    }
    if (next() < 0.2f) add();
    engine_.Tick(0.1f);
    for (const Ref<GameObject>& ref : objects) {
      GameObject* o = ref.get();
      if (!o) continue;
      for (Keeper* k : o->GetComponents<Keeper>())
        for (const auto& [id, other] : k->inside)
          if (GameObject* g = other.get(); g && !g->IsDestroyed()) {
            const Collider2D* mine = o->GetComponent<Collider2D>();
            const Collider2D* theirs = g->GetComponent<Collider2D>();
            EXPECT_TRUE(mine && theirs && mine->Participates() && theirs->Participates() &&
                        TriggerContacts::Overlaps(*mine, *theirs))
                << "step " << step;
          }
    }
  }
}

}  // namespace trigger_contacts_test
