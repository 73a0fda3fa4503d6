#include <gtest/gtest.h>

#include <vector>

#include "UITestSupport.h"

using uitest::ExpectVec;

namespace layout_test {

using namespace platform;

class LayoutTest : public uitest::UITest {
 protected:
  // A container with its top-left corner at the screen's top-left.
  RectTransform* Container(Vector2 size) {
    return UIBuilder::CreateRect("container", root, RectPlacement{{0, 0}, size, {0, 1}, {0, 1}, {0, 1}});
  }
  RectTransform* Child(RectTransform* parent, const char* name, float prefW, float prefH, float flexW = -1) {
    RectTransform* rt = UIBuilder::CreateRect(name, &parent->gameObject(), RectPlacement::At({}, {100, 50}));
    auto* e = rt->gameObject().AddComponent<LayoutElement>();
    e->SetPreferredWidth(prefW);
    e->SetPreferredHeight(prefH);
    e->SetFlexibleWidth(flexW);
    return rt;
  }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenInsideThePadding) {
  RectTransform* c = Container({300, 1000});
  auto* g = c->gameObject().AddComponent<VerticalLayoutGroup>();
  g->SetPadding(RectOffset{10, 10, 20, 20});
  g->SetSpacing(5);
  g->SetChildForceExpandHeight(false);
  std::vector<RectTransform*> kids;
  for (const char* n : {"a", "b", "c"}) kids.push_back(Child(c, n, -1, 50));
  LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  const float ys[] = {-45, -100, -155};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ExpectVec(kids[static_cast<std::size_t>(i)]->sizeDelta(), {280, 50});
    ExpectVec(kids[static_cast<std::size_t>(i)]->anchoredPosition(), {150, ys[i]});
  }
  EXPECT_FLOAT_EQ(g->preferredHeight(), 200);
  EXPECT_FLOAT_EQ(g->minHeight(), 50);
  // The first child's world corners: 10 in from the left, 20 below the top.
  auto w = kids[0]->GetWorldCorners();
  ExpectVec(w[1], {10, 1900});

  // Centred alignment without width control keeps the children's own widths.
  g->SetChildAlignment(TextAnchor::MiddleCenter);
  g->SetChildControlWidth(false);
  kids[1]->SetSizeDelta({100, 50});
  LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  ExpectVec(kids[1]->sizeDelta(), {100, 50});
  ExpectVec(kids[1]->anchoredPosition(), {150, -420 - 55 - 25});
  // Reversed order puts the last child on top.
  g->SetReverseArrangement(true);
  LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  EXPECT_FLOAT_EQ(kids[2]->anchoredPosition().y, -420 - 25);
}

TEST_F(LayoutTest, HorizontalGroupSharesSurplusByFlexibleWidth) {
  RectTransform* c = Container({500, 100});
  auto* g = c->gameObject().AddComponent<HorizontalLayoutGroup>();
  g->SetSpacing(10);
  RectTransform* a = Child(c, "a", 100, -1);
  RectTransform* b = Child(c, "b", 100, -1);
  RectTransform* d = Child(c, "d", 100, -1, 2);
  LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  ExpectVec(a->sizeDelta(), {145, 100});
  ExpectVec(b->sizeDelta(), {145, 100});
  ExpectVec(d->sizeDelta(), {190, 100});
  EXPECT_FLOAT_EQ(a->offsetMin().x, 0);
  EXPECT_FLOAT_EQ(b->offsetMin().x, 155);
  EXPECT_FLOAT_EQ(d->offsetMin().x, 310);
  EXPECT_FLOAT_EQ(d->offsetMin().y, -100);

  // Too little room: sizes fall from preferred towards minimum.
  c->SetSizeDelta({160, 100});
  LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  EXPECT_NEAR(a->sizeDelta().x, 140.0f / 3, 1e-3);
}

TEST_F(LayoutTest, GridPlacesCellsByCornerAxisAndConstraint) {
  RectTransform* c = Container({350, 1000});
  auto* g = c->gameObject().AddComponent<GridLayoutGroup>();
  g->SetSpacing({10, 10});
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(UIBuilder::CreateRect("cell", &c->gameObject()));
  struct Case {
    const char* name;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    GridLayoutGroup::Constraint constraint;
    int count;
    Vector2 cell4;  // top-left offset of the fifth cell
  };
  const Case cases[] = {
      {"flexible",
       GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Horizontal,
       GridLayoutGroup::Constraint::Flexible,
       2,
       {110, 110}},
      {"two columns",
       GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Horizontal,
       GridLayoutGroup::Constraint::FixedColumnCount,
       2,
       {0, 220}},
      {"from the right",
       GridLayoutGroup::Corner::UpperRight,
       GridLayoutGroup::Axis::Horizontal,
       GridLayoutGroup::Constraint::Flexible,
       2,
       {110, 110}},
      {"columns first",
       GridLayoutGroup::Corner::UpperLeft,
       GridLayoutGroup::Axis::Vertical,
       GridLayoutGroup::Constraint::FixedRowCount,
       2,
       {220, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    g->SetStartCorner(k.corner);
    g->SetStartAxis(k.axis);
    g->SetConstraint(k.constraint);
    g->SetConstraintCount(k.count);
    LayoutRebuilder::ForceRebuildLayoutImmediate(c);
    ExpectVec(cells[4]->sizeDelta(), {100, 100});
    ExpectVec(cells[4]->offsetMin(), {k.cell4.x, -k.cell4.y - 100});
  }
  // "from the right": the first cell is the rightmost of the first row.
  g->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
  g->SetStartAxis(GridLayoutGroup::Axis::Horizontal);
  g->SetConstraint(GridLayoutGroup::Constraint::Flexible);
  LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  EXPECT_FLOAT_EQ(cells[0]->offsetMin().x, 220);
  EXPECT_FLOAT_EQ(g->preferredHeight(), 210);
  g->SetConstraintCount(0);
  EXPECT_EQ(g->constraintCount(), 1);
}

TEST_F(LayoutTest, ContentSizeFitterSizesAListToItsChildren) {
  RectTransform* c = Container({300, 10});
  auto* g = c->gameObject().AddComponent<VerticalLayoutGroup>();
  g->SetChildForceExpandHeight(false);
  g->SetSpacing(4);
  auto* fit = c->gameObject().AddComponent<ContentSizeFitter>();
  fit->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  Text* t = UIBuilder::CreateText("t", &c->gameObject(), "hello world", {}, 20);
  Child(c, "row", -1, 30);
  LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  EXPECT_FLOAT_EQ(c->size().y, 20 + 4 + 30);
  // The label wraps at the width the group gave it.
  c->SetSizeDelta({60, c->sizeDelta().y});
  LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  EXPECT_FLOAT_EQ(t->rectTransform()->size().x, 60);
  EXPECT_FLOAT_EQ(c->size().y, 40 + 4 + 30);
  // Ignored and inactive children take no room.
  t->gameObject().AddComponent<LayoutElement>()->SetIgnoreLayout(true);
  LayoutRebuilder::ForceRebuildLayoutImmediate(c);
  EXPECT_FLOAT_EQ(c->size().y, 30);
}

TEST_F(LayoutTest, LayoutElementsOfHigherPriorityWin) {
  RectTransform* rt = UIBuilder::CreateRect("r", root);
  Text* t = rt->gameObject().AddComponent<Text>();
  t->SetFontSize(20);
  t->SetText("abcd");
  const float own = uitest::ModelWidth("abcd", 20);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), own);
  auto* e = rt->gameObject().AddComponent<LayoutElement>();
  e->SetPreferredWidth(25);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 25);
  e->SetMinWidth(30);  // preferred never falls below min
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), 30);
  e->SetEnabled(false);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(rt), own);
  EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(rt), 0);
  EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(nullptr), 0);
}

TEST_F(LayoutTest, ChangesAreLaidOutByTheNextFrame) {
  RectTransform* c = Container({300, 1000});
  auto* g = c->gameObject().AddComponent<VerticalLayoutGroup>();
  g->SetChildForceExpandHeight(false);
  RectTransform* a = Child(c, "a", -1, 50);
  RectTransform* b = Child(c, "b", -1, 50);
  Frame();
  EXPECT_FLOAT_EQ(b->anchoredPosition().y, -75);
  EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u);

  g->SetSpacing(10);
  EXPECT_GT(LayoutRebuilder::PendingCount(), 0u);
  Frame();
  EXPECT_FLOAT_EQ(b->anchoredPosition().y, -85);

  a->gameObject().SetActive(false);
  Frame();
  EXPECT_FLOAT_EQ(b->anchoredPosition().y, -25);

  RectTransform* n = Child(c, "n", -1, 20);
  Frame();
  EXPECT_FLOAT_EQ(n->anchoredPosition().y, -70);

  // A child moved in from elsewhere is picked up as well.
  RectTransform* stray = UIBuilder::CreateRect("stray", root, RectPlacement::At({}, {10, 10}));
  stray->transform().SetParent(&c->transform(), false);
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(stray->sizeDelta().x, 300);
}

}  // namespace layout_test
