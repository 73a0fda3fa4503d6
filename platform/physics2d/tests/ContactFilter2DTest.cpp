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

}  // namespace contact_filter2d_test
