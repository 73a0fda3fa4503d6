/*
 * Checks point, circle and ray queries against box and circle colliders placed straight in the
 * world. Make() gives each collider a position and a layer, and a query may take a bit mask that
 * selects layers. The tests pin down edges, scale, disabled colliders and the limits of the ray
 * length.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/widgets/tests/UITestSupport.h"

namespace physics2_d_test {

using platform::BoxCollider2D;
using platform::CircleCollider2D;
using platform::Physics2D;
using platform::Vector2;

class Physics2DTest : public uitest::UITest {
 protected:
  template <class C>
  C* Make(const char* name, Vector2 at, int layer) {
    auto* go = platform::GameObject::Create(name);
    go->transform().SetLocalPosition(platform::Vector3{at.x, at.y, 0});
    auto* c = go->AddComponent<C>();
    c->layer = layer;
    return c;
  }
};

TEST_F(Physics2DTest, PointsAndCirclesFindCollidersByLayer) {
  auto* box = Make<BoxCollider2D>("box", {0, 0}, 3);
  box->SetSize({2, 4});
  auto* circle = Make<CircleCollider2D>("circle", {5, 0}, 8);
  circle->SetRadius(1);
  // The box reaches 1 to each side and 2 up and down, so this point is just inside and the next
  // one just outside.
  EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 1.9f}), box);
  EXPECT_EQ(Physics2D::OverlapPoint({1.1f, 0}), nullptr);
  EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 0.5f}), circle);
  EXPECT_EQ(Physics2D::OverlapPoint({5.5f, 0.5f}, 1 << 3), nullptr) << "masked out";
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 3), box);
  // The query circle spans x from 0.9 to 5.1. It overlaps the box, which ends at 1, and the
  // circle, which begins at 4.
  EXPECT_EQ(Physics2D::OverlapCircleAll({3, 0}, 2.1f).size(), 2u);
  EXPECT_EQ(Physics2D::OverlapCircleAll({3, 0}, 0.5f).size(), 0u);

  box->gameObject().transform().SetLocalScale(platform::Vector3{2, 1, 1});
  EXPECT_EQ(Physics2D::OverlapPoint({1.9f, 0}), box) << "scaled";
  box->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  // Shifting a 32-bit 1 by 40 is undefined in C++, so the range has to be checked before the mask
  // is tested.
  circle->layer = 40;  // no such layer: never in a mask
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
}

TEST_F(Physics2DTest, RaysHitTheNearestColliderWithinTheirLength) {
  auto* nearBox = Make<BoxCollider2D>("near", {3, 0}, 0);
  auto* farCircle = Make<CircleCollider2D>("far", {8, 0}, 1);
  farCircle->SetRadius(1);
  // The direction has length 2, yet the distance comes back in world units: the box has its
  // default width of 1, so its near side is at 3 - 0.5 = 2.5.
  auto hit = Physics2D::Raycast({0, 0}, {2, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, nearBox);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  uitest::ExpectVec(hit.point, Vector2{2.5f, 0});

  hit = Physics2D::Raycast({0, 0}, {1, 0}, 20, 1 << 1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, farCircle);
  EXPECT_NEAR(hit.distance, 7, 1e-4f);
  // A length of 2 ends before the box at 2.5. The following rays point away, have no direction at
  // all, or pass too high.
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {-1, 0}, 50));
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 50));
  EXPECT_FALSE(Physics2D::Raycast({0, 3}, {1, 0}, 50)) << "passes above both";
  hit = Physics2D::Raycast({3, 0}, {0, 1}, 1);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.distance, 0) << "starting inside";
}

}  // namespace physics2_d_test
