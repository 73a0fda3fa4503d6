#include <gtest/gtest.h>

#include <string>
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
TEST_F(TriggerContactsTest, ACrowdsContactsAreEveryOverlappingPairWithATrigger) {
  std::vector<Collider2D*> all;
  uint32_t seed = 12345;
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 120; ++i) {
    const Vector2 at{next() * 30 - 15, next() * 30 - 15};
    const bool trigger = i % 3 != 0;
    Collider2D* c = i % 2 ? static_cast<Collider2D*>(Make<CircleCollider2D>("circle", at, trigger))
                          : static_cast<Collider2D*>(Make<BoxCollider2D>("box", at, trigger));
    if (auto* circle = dynamic_cast<CircleCollider2D*>(c)) circle->radius = 0.2f + next() * 2;
    if (auto* box = dynamic_cast<BoxCollider2D*>(c)) box->size = {0.2f + next() * 3, 0.2f + next() * 3};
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

}  // namespace trigger_contacts_test
