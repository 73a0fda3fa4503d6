// Overlap queries into a caller's buffer: which colliders the filter lets through, the count
// capped at the buffer's size, and no allocation of their own.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/ContactFilter2D.h"

namespace contact_filter2d_test {

using namespace platform;

class OverlapQueries : public ::testing::Test {
 protected:
  template <class C>
  C* Make(const char* name, Vector2 at, bool trigger, int32_t layer = 0) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition({at.x, at.y, 0});
    C* c = o->AddComponent<C>();
    c->isTrigger = trigger;
    c->layer = layer;
    return c;
  }
  static std::vector<std::string> Names(std::span<Collider2D* const> found, int32_t count) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i) names.push_back(found[static_cast<std::size_t>(i)]->gameObject().name());
    return names;
  }

  Engine engine_{{.name = "physics", .manualClock = true}};
  EngineScope scope_{engine_};
};

TEST_F(OverlapQueries, TheFilterDecidesAndTheBufferCaps) {
  auto* sensor = Make<CircleCollider2D>("sensor", {0, 0}, true);
  sensor->radius = 2;
  Make<CircleCollider2D>("trigger", {1, 0}, true);
  Make<BoxCollider2D>("solid", {0, 2.4f}, false);
  Make<CircleCollider2D>("layer5", {-1, 0}, true, 5);
  Make<CircleCollider2D>("far", {9, 9}, true);
  Make<CircleCollider2D>("off", {0, 1}, true)->SetEnabled(false);

  std::array<Collider2D*, 8> found{};
  struct Case {
    const char* name;
    ContactFilter2D filter;
    std::vector<std::string> expected;
  } cases[] = {
      {"triggers counted", ContactFilter2D::TriggersIncluded(), {"trigger", "solid", "layer5"}},
      {"solid ones only", ContactFilter2D{}, {"solid"}},
      {"layer 5 alone", ContactFilter2D::TriggersIncluded().WithLayerMask(1 << 5), {"layer5"}},
      {"every layer but 5", ContactFilter2D::TriggersIncluded().WithLayerMask(~(1 << 5)), {"trigger", "solid"}},
  };
  for (const Case& c : cases) {
    const int32_t count = OverlapCollider(*sensor, c.filter, found);
    EXPECT_EQ(Names(found, count), c.expected) << c.name;
  }
  EXPECT_EQ(Names(found, OverlapCircleNonAlloc({1, 0}, 0.1f, ContactFilter2D::TriggersIncluded(), found)),
            (std::vector<std::string>{"sensor", "trigger"}));

  std::array<Collider2D*, 2> small{};
  EXPECT_EQ(OverlapCollider(*sensor, ContactFilter2D::TriggersIncluded(), small), 2) << "full: there may be more";
  EXPECT_EQ(OverlapCollider(*sensor, ContactFilter2D::TriggersIncluded(), std::span<Collider2D*>{}), 0);
}

TEST_F(OverlapQueries, EveryLayerCollidesWithEveryOther) {
  EXPECT_EQ(GetLayerCollisionMask(0), Physics2D::AllLayers);
  EXPECT_EQ(GetLayerCollisionMask(31), Physics2D::AllLayers);
  EXPECT_EQ(GetLayerCollisionMask(32), 0);
  EXPECT_EQ(GetLayerCollisionMask(-1), 0);
}

// Queries one after another while colliders come and go between them, in one frame and across two
// contexts: each sees the scene as it is at that moment.
TEST_F(OverlapQueries, EachQuerySeesTheCollidersOfTheMoment) {
  std::array<Collider2D*, 8> found{};
  const auto near = [&] {
    return Names(found, OverlapCircleNonAlloc({0, 0}, 1, ContactFilter2D::TriggersIncluded(), found));
  };
  auto* first = Make<CircleCollider2D>("first", {0, 0}, true);
  Make<BoxCollider2D>("second", {0.5f, 0}, false);
  EXPECT_EQ(near(), (std::vector<std::string>{"first", "second"}));

  ObjectOps::DestroyImmediate(&first->gameObject());
  EXPECT_EQ(near(), (std::vector<std::string>{"second"})) << "a destroyed one is gone";
  auto* third = Make<CircleCollider2D>("third", {0, 0.5f}, true);
  EXPECT_EQ(near(), (std::vector<std::string>{"second", "third"})) << "a new one is found at once";
  // The newest one replaced by another: the same number of components as before.
  GameObject& thirdObject = third->gameObject();
  ObjectOps::DestroyImmediate(third);
  third = thirdObject.AddComponent<CircleCollider2D>();
  third->isTrigger = true;
  EXPECT_EQ(near(), (std::vector<std::string>{"second", "third"})) << "one put in the place of another";
  third->SetEnabled(false);
  EXPECT_EQ(near(), (std::vector<std::string>{"second"})) << "a disabled one";

  Engine other{{.name = "other", .manualClock = true}};
  {
    EngineScope scope(other);
    Make<CircleCollider2D>("elsewhere", {0, 0}, true);
    EXPECT_EQ(near(), (std::vector<std::string>{"elsewhere"})) << "another context's scene";
  }
  EXPECT_EQ(near(), (std::vector<std::string>{"second"})) << "and back";
}

// Geometry changed between two queries of one frame, by each way the game changes it: the second
// query sees the change. A cache of bounds that missed any of them would answer from the old place.
TEST_F(OverlapQueries, EachQuerySeesWhereTheCollidersAreNow) {
  std::array<Collider2D*, 8> found{};
  const auto at = [&](Vector2 centre) {
    return Names(found, OverlapCircleNonAlloc(centre, 0.1f, ContactFilter2D::TriggersIncluded(), found));
  };
  struct Scene {
    GameObject& parent;
    CircleCollider2D& child;
    BoxCollider2D& box;
    CircleCollider2D& circle;
  };
  auto* parent = GameObject::Create("parent");
  auto* child = Make<CircleCollider2D>("child", {0, 0}, true);
  child->gameObject().SetParent(parent, false);
  Scene scene{*parent, *child, *Make<BoxCollider2D>("box", {0, 0}, false),
              *Make<CircleCollider2D>("circle", {0, 0}, true)};
  struct Case {
    const char* name;
    void (*change)(Scene&);
    Vector2 centre;
    std::vector<std::string> expected;
  } cases[] = {
      {"a position set",
       [](Scene& s) {
         s.box.transform().SetPosition({20, 0, 0});
       },
       {20, 0},
       {"box"}},
      {"a local position written",
       [](Scene& s) {
         s.box.transform().localPosition = {30, 0, 0};
       },
       {30, 0},
       {"box"}},
      {"one coordinate written", [](Scene& s) { s.box.transform().localPosition.y = 10; }, {30, 10}, {"box"}},
      {"the parent moved",
       [](Scene& s) {
         s.parent.transform().localPosition = {0, 40, 0};
       },
       {0, 40},
       {"child"}},
      {"the parent scaled",
       [](Scene& s) {
         s.parent.transform().localScale = {4, 4, 1};
       },
       {0, 41.8f},
       {"child"}},
      {"taken from its parent",
       [](Scene& s) { s.child.gameObject().SetParent(nullptr, false); },
       {0, 0.4f},
       {"child", "circle"}},
      {"a radius grown", [](Scene& s) { s.circle.radius = 6; }, {5, 0}, {"circle"}},
      {"an offset",
       [](Scene& s) {
         s.circle.offset = {0, -50};
       },
       {0, -50},
       {"circle"}},
      {"a box grown",
       [](Scene& s) {
         s.box.size = {1, 30};
       },
       {30, 20},
       {"box"}},
  };
  EXPECT_EQ(at({0, 0}), (std::vector<std::string>{"child", "box", "circle"})) << "all at the origin";
  for (const Case& c : cases) {
    const std::vector<std::string> before = at(c.centre);
    c.change(scene);
    EXPECT_NE(at(c.centre), before) << c.name << ": the case would not tell";
    EXPECT_EQ(at(c.centre), c.expected) << c.name;
  }
}

}  // namespace contact_filter2d_test
