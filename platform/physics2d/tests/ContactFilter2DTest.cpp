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

}  // namespace contact_filter2d_test
