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

}  // namespace trigger_contacts_test
