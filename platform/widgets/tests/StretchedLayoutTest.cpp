// A layout on a rectangle that takes its size from its parent (stretched anchors) runs again in the
// same frame when that size changes: the parent resized, a group resizing the parent's cell, or the
// rectangle moved to another parent. Each case is checked against the same tree built fresh at the
// new size.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "platform/widgets/LayoutGroup.h"

namespace stretched_layout_test {

using namespace platform;
using uitest::ExpectVec;

enum class Kind { Grid, Vertical, Horizontal };
// What stands between the container that changes and the group's rectangle.
enum class Shape { Direct, Nested, InCell, Moved };

const char* NameOf(Kind k) {
  switch (k) {
    case Kind::Grid: return "grid";
    case Kind::Vertical: return "vertical";
    case Kind::Horizontal: return "horizontal";
  }
  return "?";
}

const char* NameOf(Shape s) {
  switch (s) {
    case Shape::Direct: return "stretched child";
    case Shape::Nested: return "stretched in a stretched child";
    case Shape::InCell: return "stretched in a group's cell";
    case Shape::Moved: return "moved to another parent";
  }
  return "?";
}

// The group's rectangle is inset this much from its parent on each side.
constexpr float kInset = 10;

RectPlacement StretchInset() { return RectPlacement{{}, {-2 * kInset, -2 * kInset}, {0, 0}, {1, 1}, {0.5f, 0.5f}}; }

struct Tree {
  RectTransform* container = nullptr;
  RectTransform* other = nullptr;  // the new parent of a moved group
  RectTransform* group = nullptr;
  std::vector<RectTransform*> cells;
};

// Where a group put its children, in the group's own rectangle.
struct Places {
  Vector2 groupSize;
  std::vector<Vector2> positions, sizes;
};

Places PlacesOf(const Tree& t) {
  Places p{t.group->size(), {}, {}};
  for (RectTransform* c : t.cells) {
    p.positions.push_back(c->anchoredPosition());
    p.sizes.push_back(c->sizeDelta());
  }
  return p;
}

void ExpectSame(const Places& actual, const Places& expected) {
  ExpectVec(actual.groupSize, expected.groupSize);
  ASSERT_EQ(actual.positions.size(), expected.positions.size());
  for (std::size_t i = 0; i < actual.positions.size(); ++i) {
    SCOPED_TRACE("child " + std::to_string(i));
    ExpectVec(actual.positions[i], expected.positions[i]);
    ExpectVec(actual.sizes[i], expected.sizes[i]);
  }
}

bool AnyMoved(const Places& a, const Places& b) {
  for (std::size_t i = 0; i < a.positions.size(); ++i)
    if (a.positions[i] != b.positions[i] || a.sizes[i] != b.sizes[i]) return true;
  return false;
}

class StretchedLayout : public uitest::UITest {
 protected:
  // A container with its top-left corner at the screen's top-left.
  RectTransform* Container(const char* name, Vector2 size) {
    return UIBuilder::CreateRect(name, root, RectPlacement{{0, 0}, size, {0, 1}, {0, 1}, {0, 1}});
  }

  static void AddGroup(Kind kind, RectTransform* rt) {
    GameObject& go = rt->gameObject();
    switch (kind) {
      case Kind::Grid: {
        auto* g = go.AddComponent<GridLayoutGroup>();
        g->SetCellSize({100, 80});
        g->SetSpacing({10, 10});
        g->SetChildAlignment(TextAnchor::MiddleCenter);
        break;
      }
      case Kind::Vertical:
      case Kind::Horizontal: {
        HorizontalOrVerticalLayoutGroup* g =
            kind == Kind::Vertical
                ? static_cast<HorizontalOrVerticalLayoutGroup*>(go.AddComponent<VerticalLayoutGroup>())
                : go.AddComponent<HorizontalLayoutGroup>();
        g->SetPadding(RectOffset{5, 5, 5, 5});
        g->SetSpacing(4);
        break;
      }
    }
  }

  Tree Build(Kind kind, Shape shape, Vector2 size, Vector2 otherSize) {
    Tree t;
    t.container = Container("container", size);
    RectTransform* parent = t.container;
    if (shape == Shape::Nested) {
      parent = UIBuilder::CreateRect("middle", &parent->gameObject(), StretchInset());
    } else if (shape == Shape::InCell) {
      t.container->gameObject().AddComponent<VerticalLayoutGroup>();
      parent = UIBuilder::CreateRect("cell", &parent->gameObject(), RectPlacement::At({}, {50, 50}));
      parent->gameObject().AddComponent<LayoutElement>()->SetFlexibleHeight(1);
    } else if (shape == Shape::Moved) {
      t.other = Container("other", otherSize);
    }
    t.group = UIBuilder::CreateRect("group", &parent->gameObject(), StretchInset());
    AddGroup(kind, t.group);
    const int n = kind == Kind::Grid ? 7 : 3;
    for (int i = 0; i < n; ++i) {
      RectTransform* c =
          UIBuilder::CreateRect("c" + std::to_string(i), &t.group->gameObject(), RectPlacement::At({}, {40, 40}));
      auto* e = c->gameObject().AddComponent<LayoutElement>();
      e->SetPreferredWidth(40);
      e->SetPreferredHeight(40);
      t.cells.push_back(c);
    }
    return t;
  }

  static void Change(const Tree& t, Vector2 to) {
    if (t.other)
      t.group->transform().SetParent(&t.other->transform(), false);
    else
      t.container->SetSizeDelta(to);
  }
};

TEST_F(StretchedLayout, AGroupOnAStretchedRectangleLaysOutForItsNewSizeInTheSameFrame) {
  const Vector2 from{400, 300};
  const struct {
    const char* name;
    Vector2 to;
  } changes[] = {
      {"larger", {600, 500}}, {"smaller", {250, 200}}, {"wider only", {620, 300}}, {"taller only", {400, 520}}};
  for (Kind kind : {Kind::Grid, Kind::Vertical, Kind::Horizontal})
    for (Shape shape : {Shape::Direct, Shape::Nested, Shape::InCell, Shape::Moved})
      for (const auto& change : changes) {
        SCOPED_TRACE(std::string(NameOf(kind)) + ", " + NameOf(shape) + ", " + change.name);
        Tree t = Build(kind, shape, from, change.to);
        Frame();
        const Places before = PlacesOf(t);
        Change(t, change.to);
        Frame();
        const Places after = PlacesOf(t);
        Tree fresh = Build(kind, shape == Shape::Moved ? Shape::Direct : shape, change.to, {});
        Frame();
        const Places expected = PlacesOf(fresh);
        ASSERT_TRUE(AnyMoved(before, expected)) << "the new size places the children elsewhere";
        ExpectSame(after, expected);
        EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u) << "nothing left for the next frame";
        for (RectTransform* rt : {t.container, t.other, fresh.container})
          if (rt) ObjectOps::Destroy(&rt->gameObject());
        Frame();
      }
}

TEST_F(StretchedLayout, AnImmediateRebuildAlsoLaysOutAStretchedGroupInsideAResizedCell) {
  for (Kind kind : {Kind::Grid, Kind::Vertical, Kind::Horizontal}) {
    SCOPED_TRACE(NameOf(kind));
    Tree t = Build(kind, Shape::InCell, {400, 300}, {});
    Frame();
    t.container->SetSizeDelta({250, 520});
    LayoutRebuilder::ForceRebuildLayoutImmediate(t.container);
    const Places now = PlacesOf(t);
    Tree fresh = Build(kind, Shape::InCell, {250, 520}, {});
    Frame();
    ExpectSame(now, PlacesOf(fresh));
  }
}

// A list as wide as its parent and as tall as its rows, whose label wraps at the list's width.
TEST_F(StretchedLayout, AStretchedListSizedToItsRowsRefitsAsItsWidthFollowsTheParent) {
  RectTransform* container = Container("container", {300, 400});
  RectTransform* list =
      UIBuilder::CreateRect("list", &container->gameObject(), RectPlacement{{}, {0, 10}, {0, 1}, {1, 1}, {0.5f, 1}});
  auto* g = list->gameObject().AddComponent<VerticalLayoutGroup>();
  g->SetChildForceExpandHeight(false);
  list->gameObject().AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
  UIBuilder::CreateText("label", &list->gameObject(), "hello world", {}, 20);
  RectTransform* row = UIBuilder::CreateRect("row", &list->gameObject(), RectPlacement::At({}, {10, 10}));
  row->gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(30);
  const struct { float width, height; } steps[] = {{300, 20 + 30}, {60, 40 + 30}, {300, 20 + 30}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.width);
    container->SetSizeDelta({step.width, 400});
    Frame();
    ExpectVec(list->size(), {step.width, step.height});
    EXPECT_FLOAT_EQ(row->offsetMin().y, -step.height) << "the row sits at the list's foot";
    EXPECT_EQ(LayoutRebuilder::PendingCount(), 0u) << "the list's own refit leaves nothing to do";
  }
}

// A controller of its own rectangle that counts its horizontal passes and does `Horizontal` in them.
class CountingController : public UIBehaviour, public ILayoutSelfController {
 public:
  int calls = 0;
  void SetLayoutHorizontal() override { Horizontal(++calls); }
  void SetLayoutVertical() override {}

 protected:
  virtual void Horizontal(int call) = 0;
  void OnEnable() override { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }
};

// Grows one rectangle each time it lays out, as a badly made layout might.
class Grower : public CountingController {
 public:
  RectTransform* target = nullptr;

 protected:
  void Horizontal(int) override {
    if (target) target->SetSizeDelta(target->sizeDelta() + Vector2{1, 0});
  }
};

TEST_F(StretchedLayout, LayoutsThatResizeWhatContainsThemDoNotRunWithoutEnd) {
  // Growing its own parent resizes the stretched rectangle itself: that does not start it over.
  RectTransform* parent = Container("parent", {300, 300});
  RectTransform* self = UIBuilder::CreateRect("self", &parent->gameObject(), RectPlacement::Stretch());
  auto* own = self->gameObject().AddComponent<Grower>();
  own->target = parent;
  Frame();
  EXPECT_EQ(own->calls, 1);
  EXPECT_FLOAT_EQ(self->size().x, 301);
  Frame();
  EXPECT_EQ(own->calls, 1) << "nothing marked it again";

  // Two layouts that grow each other: a few passes a frame, the rest carried to the next.
  RectTransform* a = Container("a", {100, 100});
  RectTransform* holder = Container("holder", {100, 100});
  RectTransform* b = UIBuilder::CreateRect("b", &holder->gameObject(), RectPlacement::Stretch());
  auto* growA = a->gameObject().AddComponent<Grower>();
  auto* growB = b->gameObject().AddComponent<Grower>();
  growA->target = holder;
  growB->target = a;
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    const int callsBefore = growA->calls + growB->calls;
    Frame();
    const int calls = growA->calls + growB->calls - callsBefore;
    EXPECT_GT(calls, 1) << "what one marks in the other runs in the same frame";
    EXPECT_LE(calls, 8) << "a few passes at most";
    EXPECT_GT(LayoutRebuilder::PendingCount(), 0u) << "the rest waits for the next frame";
  }
}

// Throws the first time it lays out.
class Thrower : public CountingController {
 protected:
  void Horizontal(int call) override {
    if (call == 1) throw std::runtime_error("layout hook failed");
  }
};

TEST_F(StretchedLayout, AHookThatThrowsLeavesTheOtherLayoutsToTheNextFrame) {
  RectTransform* holder = Container("holder", {300, 300});
  RectTransform* list = UIBuilder::CreateRect("list", &holder->gameObject(), RectPlacement::Stretch());
  list->gameObject().AddComponent<VerticalLayoutGroup>()->SetChildForceExpandHeight(false);
  RectTransform* row = UIBuilder::CreateRect("row", &list->gameObject(), RectPlacement::At({}, {10, 10}));
  row->gameObject().AddComponent<LayoutElement>()->SetPreferredHeight(30);
  Frame();
  ExpectVec(row->sizeDelta(), {300, 30});
  // A resized list and, shallower so rebuilt before it, a layout that fails, in the same frame.
  holder->SetSizeDelta({200, 300});
  auto* thrower = Container("bad", {100, 100})->gameObject().AddComponent<Thrower>();
  Frame();
  EXPECT_EQ(thrower->calls, 1);
  Frame();
  ExpectVec(row->sizeDelta(), {200, 30});
  EXPECT_FALSE(LayoutRebuilder::IsRebuilding());
  // Later changes are laid out as ever.
  holder->SetSizeDelta({150, 300});
  Frame();
  ExpectVec(row->sizeDelta(), {150, 30});
}
}  // namespace stretched_layout_test
