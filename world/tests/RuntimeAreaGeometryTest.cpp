#include <gtest/gtest.h>

#include "world/generation/RuntimeAreaController.h"

namespace runtime_area_geometry_test {

using platform::Vector2;

std::shared_ptr<RuntimeAreaController> Rect(Vector2 centre, Vector2 radius) {
  auto a = RuntimeAreaController::Create();
  a->SetPosition(centre).SetRadius(radius).SetIsCircle(false);
  return a;
}

std::shared_ptr<RuntimeAreaController> Circle(Vector2 centre, Vector2 radius) {
  auto a = RuntimeAreaController::Create();
  a->SetPosition(centre).SetRadius(radius).SetIsCircle(true);
  return a;
}

TEST(AreaGeometry, CreateStartsEmpty) {
  auto a = RuntimeAreaController::Create();
  EXPECT_TRUE(a->Id().IsNull());
  EXPECT_FALSE(a->Active());
  EXPECT_FALSE(a->Passable());
  EXPECT_EQ(a->GetSpawnAction(), RuntimeAreaController::SpawnAction::NONE);
  EXPECT_EQ(a->LandData(), nullptr);
}

TEST(AreaGeometry, InsideIsInclusiveAndShrinksWithTheOffset) {
  const auto rect = Rect({10, 10}, {4, 2});
  const auto circle = Circle({0, 0}, {3, 5});  // the smaller component: radius 3
  struct Case {
    const RuntimeAreaController* area;
    Vector2 p, offset;
    bool inside;
  };
  const Case cases[] = {
      {rect.get(), {14, 12}, {0, 0}, true},  // corner
      {rect.get(), {6, 8}, {0, 0}, true},
      {rect.get(), {14.01f, 10}, {0, 0}, false},
      {rect.get(), {13, 10}, {1, 0}, true},  // on the inset edge
      {rect.get(), {13.5f, 10}, {1, 0}, false},
      {circle.get(), {3, 0}, {0, 0}, true},  // exactly at the radius
      {circle.get(), {0, 3.01f}, {0, 0}, false},
      {circle.get(), {0, 2}, {0.5f, 1}, true},  // 3 - max(0.5, 1)
      {circle.get(), {0, 2.01f}, {0.5f, 1}, false},
      {circle.get(), {0, 0}, {9, 9}, true},  // a margin beyond the radius leaves the centre point
      {circle.get(), {0.01f, 0}, {9, 9}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.area->IsInside(c.p, c.offset), c.inside) << c.p.x << "," << c.p.y;
}

TEST(AreaGeometry, ClampInsidePullsOntoTheInsetShape) {
  auto rect = Rect({0, 0}, {4, 4});
  rect->SetClampInsideOffset({1, 1});
  EXPECT_EQ(rect->ClampInside({10, -10}), Vector2(3, -3));
  EXPECT_EQ(rect->ClampInside({1, 2}), Vector2(1, 2));
  // A margin beyond the half size: the low bound for points below it, the high bound for the rest.
  rect->SetClampInsideOffset({5, 5});
  EXPECT_EQ(rect->ClampInside({-10, 10}), Vector2(1, -1));

  auto circle = Circle({1, 1}, {5, 5});
  circle->SetClampInsideOffset({1, 0});
  EXPECT_EQ(circle->ClampInside({1, 11}), Vector2(1, 5));
  EXPECT_EQ(circle->ClampInside({2, 2}), Vector2(2, 2));
}

TEST(AreaGeometry, ClampOutsidePushesToTheNearestEdgeWithTieOrder) {
  auto square = Rect({0, 0}, {2, 2});
  struct Case {
    Vector2 p, expected;
  };
  const Case cases[] = {
      {{0, 0}, {-2, 0}},      // all four equal: left
      {{0.5f, 0}, {2, 0}},    // right nearest
      {{0, -1.5f}, {0, -2}},  // bottom nearest
      {{0, 1.5f}, {0, 2}},    // top nearest
      {{1, -1}, {2, -1}},     // right and bottom tie: right
      {{0, 1}, {0, 2}},       // top only
      {{5, 5}, {5, 5}},       // outside: unchanged
  };
  for (const Case& c : cases) EXPECT_EQ(square->ClampOutside(c.p), c.expected) << c.p.x << "," << c.p.y;

  auto circle = Circle({2, 3}, {2, 2});
  EXPECT_EQ(circle->ClampOutside({2, 3}), Vector2(4, 3));  // the centre goes along +x
  EXPECT_EQ(circle->ClampOutside({2, 4}), Vector2(2, 5));
  circle->SetClampOutsideOffset({0.5f, 0.5f});
  EXPECT_EQ(circle->ClampOutside({2, 4.6f}), Vector2(2, 4.6f));  // outside the inset circle
}

TEST(AreaGeometry, PathBlockedBySegmentsPointsAndGrazes) {
  const auto box = Rect({0, 0}, {1, 1});
  const auto circle = Circle({0, 0}, {1, 3});  // paths use x: 1
  struct Case {
    const RuntimeAreaController* area;
    Vector2 a, b;
    bool blocked;
  };
  const Case cases[] = {
      {box.get(), {-5, 0}, {5, 0}, true},         // straight through
      {box.get(), {-2, 0}, {2, 2}, true},         // crosses a corner region
      {box.get(), {0, 2}, {2, 0}, true},          // grazes the corner (1, 1)
      {box.get(), {-5, 1.5f}, {5, 1.5f}, false},  // parallel to x, above the box
      {box.get(), {-5, 2}, {-2, 0}, false},       // stops short
      {box.get(), {1, 1}, {1, 1}, true},          // a point on the corner
      {box.get(), {1.1f, 0}, {1.1f, 0}, false},
      {circle.get(), {-5, 1}, {5, 1}, true},  // tangent
      {circle.get(), {-5, 1.01f}, {5, 1.01f}, false},
      {circle.get(), {0, 2}, {0, 2}, false},  // the point test uses radius.x too
      {circle.get(), {0, 1}, {0, 1}, true},
      {circle.get(), {3, 0}, {2, 0}, false},  // the nearest point of the segment is its end
  };
  for (const Case& c : cases) EXPECT_EQ(c.area->IsPathBlocked(c.a, c.b), c.blocked) << c.a.x << "," << c.a.y;
}

TEST(AreaGeometry, CircleWithUnequalRadiiUsesTheSmallerForInsideAndXForPaths) {
  const auto circle = Circle({0, 0}, {4, 2});
  EXPECT_FALSE(circle->IsInside({3, 0}, {0, 0}));
  EXPECT_TRUE(circle->IsPathBlocked({3, 0}, {3, 0}));
}

}  // namespace runtime_area_geometry_test
