#include <gtest/gtest.h>

#include "UITestSupport.h"

using uitest::ExpectVec;

namespace rect_transform_test {

using namespace platform;

class RectTransformTest : public uitest::UITest {};

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInPixels) {
  RectTransform* rt = canvas->rectTransform();
  ExpectVec(rt->size(), {1080, 1920});
  auto c = rt->GetWorldCorners();
  ExpectVec(c[0], {0, 0});
  ExpectVec(c[2], {1080, 1920});

  canvas->SetScaleFactor(2);
  ExpectVec(rt->size(), {540, 960});
  c = rt->GetWorldCorners();
  ExpectVec(c[0], {0, 0});
  ExpectVec(c[2], {1080, 1920});
  // A child 100 units wide covers 200 pixels.
  RectTransform* child = UIBuilder::CreateRect("child", root, RectPlacement::At({10, 0}, {100, 100}));
  c = child->GetWorldCorners();
  ExpectVec(c[0], {460, 860});
  ExpectVec(c[2], {660, 1060});

  LogCapture log;
  canvas->SetScreenSize({0, 100});
  canvas->SetScaleFactor(std::nanf(""));
  EXPECT_EQ(log.Count("was ignored"), 2u);
  ExpectVec(rt->size(), {540, 960});
}

TEST_F(RectTransformTest, ScalerMapsTheReferenceResolutionOntoTheScreen) {
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
  canvas->SetScreenSize({540, 960});
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_NEAR(canvas->rectTransform()->size().x, 1080, 1e-3);
  scaler->matchWidthOrHeight = 0.5f;
  EXPECT_NEAR(scaler->ComputeScaleFactor({2160, 1920}), std::sqrt(2.0f), 1e-5);
  scaler->matchWidthOrHeight = 1;
  EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({2160, 1920}), 1);
  scaler->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 0;  // not usable: the factor stays 1
  EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor({2160, 1920}), 1);
}

// Corners are bottom-left, top-left, top-right, bottom-right, for each anchoring.
TEST_F(RectTransformTest, WorldCornersFollowAnchorsPivotAndPosition) {
  struct Case {
    const char* name;
    RectPlacement place;
    Vector2 bottomLeft, topRight;
  };
  const Case cases[] = {
      {"centred", RectPlacement{{10, 20}, {200, 100}}, {450, 930}, {650, 1030}},
      {"top-left pivot", RectPlacement{{10, -20}, {100, 50}, {0, 1}, {0, 1}, {0, 1}}, {10, 1850}, {110, 1900}},
      {"bottom-right", RectPlacement{{-5, 5}, {40, 30}, {1, 0}, {1, 0}, {1, 0}}, {1035, 5}, {1075, 35}},
      {"stretched", RectPlacement{{0, 0}, {-40, -60}, {0, 0}, {1, 1}}, {20, 30}, {1060, 1890}},
      {"stretched across the top",
       RectPlacement{{0, -10}, {0, 80}, {0, 1}, {1, 1}, {0.5f, 1}},
       {0, 1830},
       {1080, 1910}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RectTransform* rt = UIBuilder::CreateRect(c.name, root, c.place);
    auto w = rt->GetWorldCorners();
    ExpectVec(w[0], c.bottomLeft);
    ExpectVec(w[1], {c.bottomLeft.x, c.topRight.y});
    ExpectVec(w[2], c.topRight);
    ExpectVec(w[3], {c.topRight.x, c.bottomLeft.y});
  }
}

TEST_F(RectTransformTest, OffsetsAndSizeDeltaDescribeTheSameRectangle) {
  RectTransform* rt = UIBuilder::CreateRect("r", root, RectPlacement::At({10, 20}, {200, 100}));
  ExpectVec(rt->offsetMin(), {-90, -30});
  ExpectVec(rt->offsetMax(), {110, 70});

  RectTransform* s = UIBuilder::CreateRect("s", root, RectPlacement::Stretch());
  s->SetOffsetMin({10, 20});
  s->SetOffsetMax({-30, -40});
  ExpectVec(s->size(), {1040, 1860});
  auto w = s->GetWorldCorners();
  ExpectVec(w[0], {10, 20});
  ExpectVec(w[2], {1050, 1880});
  ExpectVec(s->offsetMin(), {10, 20});
  ExpectVec(s->offsetMax(), {-30, -40});
}

TEST_F(RectTransformTest, NestedRectanglesFollowTheirParentsSize) {
  RectTransform* p =
      UIBuilder::CreateRect("p", root, RectPlacement{{0, 0}, {400, 300}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}});
  RectTransform* c = UIBuilder::CreateRect("c", &p->gameObject(), RectPlacement{{0, 0}, {-20, -10}, {0.5f, 0}, {1, 1}});
  RectTransform* g = UIBuilder::CreateRect("g", &c->gameObject(), RectPlacement{{0, 0}, {10, 10}, {1, 1}, {1, 1}});
  ExpectVec(c->size(), {180, 290});
  auto w = c->GetWorldCorners();
  ExpectVec(w[0], {750, 965});
  ExpectVec(w[2], {930, 1255});
  ExpectVec(g->GetWorldCorners()[2], {935, 1260});

  // Growing the parent moves and stretches the child; its Transform follows at once.
  p->SetSizeDelta({800, 300});
  ExpectVec(c->size(), {380, 290});
  ExpectVec(c->transform().localPosition(), {600, 150});
  ExpectVec(c->anchoredPosition(), {0, 0});
  ExpectVec(g->transform().position(), {1330 + 0, 1110 + 145});
  ExpectVec(g->GetWorldCorners()[2], {1335, 1260});
}

TEST_F(RectTransformTest, PivotAndPositionSettersKeepTheirOwnValues) {
  RectTransform* rt = UIBuilder::CreateRect("r", root, RectPlacement::At({10, 20}, {200, 100}));
  rt->SetPivot({0, 0});
  ExpectVec(rt->anchoredPosition(), {10, 20});
  ExpectVec(rt->GetWorldCorners()[0], {550, 980});
  ExpectVec(rt->rect().center(), {100, 50});
  rt->SetAnchoredPosition3D({1, 2, 3});
  EXPECT_EQ(rt->transform().localPosition().z, 3);

  LogCapture log;
  rt->SetSizeDelta({INFINITY, 1});
  rt->SetAnchorMin({std::nanf(""), 0});
  rt->SetAnchoredPosition({1, std::nanf("")});
  EXPECT_EQ(log.Count("not finite"), 3u);
  ExpectVec(rt->sizeDelta(), {200, 100});
  ExpectVec(rt->anchoredPosition(), {1, 2});
}

TEST_F(RectTransformTest, MovesMadeThroughTheTransformAreAdopted) {
  RectTransform* p = UIBuilder::CreateRect("p", root, RectPlacement::At({-200, 0}, {100, 100}));
  RectTransform* q = UIBuilder::CreateRect("q", root, RectPlacement::At({300, 100}, {100, 100}));
  RectTransform* rt = UIBuilder::CreateRect("r", &p->gameObject(), RectPlacement::At({0, 0}, {50, 50}));

  rt->transform().SetLocalPosition(Vector3{5, 6, 0});
  ExpectVec(rt->anchoredPosition(), {5, 6});
  rt->transform().SetPosition(Vector3{345, 965, 0});
  ExpectVec(rt->anchoredPosition(), {5, 5});

  // Reparenting that keeps the world place re-expresses the position in the new parent.
  rt->transform().SetParent(&q->transform(), true);
  ExpectVec(rt->anchoredPosition(), {-495, -95});
  ExpectVec(rt->GetWorldCorners()[0], {320, 940});
  // Reparenting without keeping it keeps the anchored position.
  rt->transform().SetParent(&p->transform(), false);
  ExpectVec(rt->anchoredPosition(), {-495, -95});
  ExpectVec(rt->transform().localPosition(), {-495, -95});

  // A stretched rectangle reparented under a bigger parent takes the new size.
  RectTransform* s = UIBuilder::CreateRect("s", &p->gameObject(), RectPlacement::Stretch());
  ExpectVec(s->size(), {100, 100});
  s->transform().SetParent(&root->transform(), false);
  ExpectVec(s->size(), {1080, 1920});
  ExpectVec(s->GetWorldCorners()[2], {1080, 1920});
}

TEST_F(RectTransformTest, EdgeAndAxisSizing) {
  RectTransform* p =
      UIBuilder::CreateRect("p", root, RectPlacement{{0, 0}, {400, 300}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}});
  RectTransform* s = UIBuilder::CreateRect("s", &p->gameObject(), RectPlacement::Stretch());
  s->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
  ExpectVec(s->sizeDelta(), {-100, 0});
  ExpectVec(s->size(), {300, 300});

  RectTransform* e = UIBuilder::CreateRect("e", &p->gameObject(), RectPlacement::At({}, {10, 10}));
  e->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 10, 50);
  auto w = e->GetWorldCorners();
  EXPECT_NEAR(w[0].x, 550, 1e-3);
  EXPECT_NEAR(w[2].x, 600, 1e-3);
  e->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 40);
  w = e->GetWorldCorners();
  EXPECT_NEAR(w[2].y, 960 + 300 - 20, 1e-3);
  EXPECT_NEAR(w[0].y, 960 + 300 - 60, 1e-3);

  // Stretching along the left edge of the parent, as the utility setters do.
  RectTransform* t = UIBuilder::CreateRect("t", &p->gameObject(), RectPlacement::At({}, {200, 50}));
  Vector2 size = t->size();
  t->SetPivot({0, 0.5f});
  t->SetAnchorMin({0, 0});
  t->SetAnchorMax({0, 1});
  t->SetAnchoredPosition({0, 0});
  t->SetSizeDelta({size.x * (1 - 0), size.y * (1 - 1)});
  ExpectVec(t->sizeDelta(), {200, 0});
  ExpectVec(t->size(), {200, 300});
  ExpectVec(t->GetWorldCorners()[0], {540, 960});
}

TEST_F(RectTransformTest, PointConversionsMatchTheTransform) {
  RectTransform* p = UIBuilder::CreateRect("p", root, RectPlacement::At({100, 0}, {200, 200}));
  p->transform().SetLocalScale(Vector3{2, 2, 1});
  RectTransform* c = UIBuilder::CreateRect("c", &p->gameObject(), RectPlacement::At({10, 10}, {20, 20}));
  Vector3 world = c->TransformPoint(Vector3{5, 0, 0});
  // The child sits at (660, 980); its local units are 2 pixels.
  ExpectVec(world, {670, 980});
  ExpectVec(c->InverseTransformPoint(world), {5, 0});
  Vector2 local;
  ASSERT_TRUE(c->ScreenPointToLocalPoint({665, 980}, local));
  ExpectVec(local, {2.5f, 0});
  EXPECT_TRUE(c->ContainsScreenPoint({670, 980}));
  EXPECT_FALSE(c->ContainsScreenPoint({690, 980}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(nullptr, {0, 0}));
  c->transform().SetLocalScale(Vector3{0, 1, 1});
  EXPECT_FALSE(c->ContainsScreenPoint({660, 980}));
}

}  // namespace rect_transform_test
