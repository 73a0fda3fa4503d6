/*
 * Declares components that take part in layout in two ways: answering what size they wish for, and
 * setting sizes and positions. A group does both, so a nested group reports its totals to its
 * parent just as a plain element reports its wishes. Changing a setting only marks the rectangle
 * with LayoutRebuilder, and results appear after the next rebuild. Per-axis arrays and `axis`
 * arguments use 0 for horizontal and 1 for vertical throughout.
 */
#pragma once
// Layout components: LayoutElement (a child's size wishes), ContentSizeFitter (a rectangle sized to
// its own wishes), and the groups that place their active children: horizontal, vertical and grid.
// Groups place children from the top-left corner inside the padding; children's anchors become the
// parent's top-left. Positions and sizes depend only on the settings and the children's wishes.
#include <vector>

#include "platform/widgets/LayoutRebuilder.h"
#include "platform/widgets/UIBehaviour.h"

namespace platform {

// LayoutUtility combines the wishes of the active elements on one object: the highest priority
// with a value of 0 or more wins, and equal priorities yield the larger value. A minimum of 30 at
// priority 2 beats 50 at priority 1, but -1 at priority 2 lets the 50 through.
class LayoutElement : public UIBehaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  // Negative values mean "no wish" (the default).
  bool ignoreLayout() const override { return ignore_; }
  void SetIgnoreLayout(bool on) { Mark(ignore_ = on); }
  float minWidth() const override { return minWidth_; }
  float minHeight() const override { return minHeight_; }
  float preferredWidth() const override { return preferredWidth_; }
  float preferredHeight() const override { return preferredHeight_; }
  float flexibleWidth() const override { return flexibleWidth_; }
  float flexibleHeight() const override { return flexibleHeight_; }
  int layoutPriority() const override { return priority_; }
  void SetMinWidth(float v) { Mark(minWidth_ = v); }
  void SetMinHeight(float v) { Mark(minHeight_ = v); }
  void SetPreferredWidth(float v) { Mark(preferredWidth_ = v); }
  void SetPreferredHeight(float v) { Mark(preferredHeight_ = v); }
  void SetFlexibleWidth(float v) { Mark(flexibleWidth_ = v); }
  void SetFlexibleHeight(float v) { Mark(flexibleHeight_ = v); }
  void SetLayoutPriority(int p) { Mark(priority_ = p); }

 protected:
  // Wishes count only while the component is active and enabled, so both switches change the
  // layout.
  void OnEnable() override { Mark(0); }
  void OnDisable() override { Mark(0); }

 private:
  // The argument's value is unused. Setters write the field inside the argument expression, which
  // is evaluated before the body runs, so the field is already up to date when the rebuild is
  // marked. The template lets bool, float and int assignments share it.
  template <class T>
  void Mark(T) {
    LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
  }
  bool ignore_ = false;
  float minWidth_ = -1, minHeight_ = -1, preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  int priority_ = 1;
};

// Acts on its own rectangle, not on its children. The rebuilder runs the horizontal fit before
// vertical wishes are calculated, so a height that depends on the width sees the fitted one.
class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
 public:
  enum class FitMode : std::int32_t { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };
  FitMode horizontalFit() const { return horizontal_; }
  FitMode verticalFit() const { return vertical_; }
  void SetHorizontalFit(FitMode m);
  void SetVerticalFit(FitMode m);
  void SetLayoutHorizontal() override { Fit(0); }
  void SetLayoutVertical() override { Fit(1); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Fit(int axis);
  FitMode horizontal_ = FitMode::Unconstrained;
  FitMode vertical_ = FitMode::Unconstrained;
};

// Base of the groups. It gathers the children, stores the totals and offers placement helpers;
// subclasses calculate the totals and decide where each child goes.
class LayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset p);
  TextAnchor childAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor a);

  // Overrides in subclasses call this first, since it refills the child list their own calculation
  // reads.
  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  // The active children that take part, in sibling order (as of the last horizontal input).
  const std::vector<RectTransform*>& rectChildren() const { return children_; }

 protected:
  void OnEnable() override { SetDirty(); }
  void OnDisable() override { SetDirty(); }
  // Picks up children added or removed since the last rebuild.
  void LateUpdate() override;
  void SetDirty();

  // Stores what the size getters above answer for one axis. The groups here pass minimum and
  // preferred totals that include their padding.
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
  float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
  float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
  // Where content of `requiredSpaceWithoutPadding` starts along `axis`, by the child alignment.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // The share of spare room placed before the content; on the vertical axis it is measured from
  // the top, matching positions that count downwards.
  float GetAlignmentOnAxis(int axis) const;
  // Puts a child at `pos` from the top-left along `axis`, with `size` (or its own size when negative).
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1);

  // Refilled only by the horizontal input step, so it can lag behind the hierarchy between
  // rebuilds. It holds plain pointers and does not own the children.
  std::vector<RectTransform*> children_;

 private:
  RectOffset padding_;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
  // No real count equals -1, so the first LateUpdate marks the layout unless a rebuild has
  // recorded the count by then.
  int lastChildCount_ = -1;
};

// Shared arithmetic for rows and columns. Subclasses pass `isVertical`, and comparing it with the
// axis tells whether children are lined up along that axis or each spans it alone.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  void SetSpacing(float s);
  bool childForceExpandWidth() const { return expand_[0]; }
  bool childForceExpandHeight() const { return expand_[1]; }
  bool childControlWidth() const { return control_[0]; }
  bool childControlHeight() const { return control_[1]; }
  bool reverseArrangement() const { return reverse_; }
  void SetChildForceExpandWidth(bool on);
  void SetChildForceExpandHeight(bool on);
  void SetChildControlWidth(bool on);
  void SetChildControlHeight(bool on);
  void SetReverseArrangement(bool on);

 protected:
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  // Used by both the measuring and the placing step, so the sizes handed out agree with the
  // totals.
  void ChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;
  float spacing_ = 0;
  // Index 0 is width and 1 is height. Expanding gives each child a share of spare room;
  // controlling lets the group set the child's size rather than only its position.
  bool expand_[2] = {true, true};
  bool control_[2] = {true, true};
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
  }
  // Uses the children gathered by the horizontal step, so it does not collect them again.
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
  }
  void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
  void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
  void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

// Gives each child the same cell size, whatever the child's own wishes are; only the number of
// rows and columns varies.
class GridLayoutGroup : public LayoutGroup {
 public:
  // The numeric values matter: the placement code takes the remainder by 2 as the right side and
  // the quotient as the bottom.
  enum class Corner : std::int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
  enum class Axis : std::int32_t { Horizontal = 0, Vertical = 1 };
  // With Flexible the counts follow from the group's size; the fixed modes hold one count and
  // derive the other from the number of children.
  enum class Constraint : std::int32_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

  Vector2 cellSize() const { return cellSize_; }
  void SetCellSize(Vector2 s);
  Vector2 spacing() const { return spacing_; }
  void SetSpacing(Vector2 s);
  Corner startCorner() const { return corner_; }
  void SetStartCorner(Corner c);
  Axis startAxis() const { return axis_; }
  void SetStartAxis(Axis a);
  Constraint constraint() const { return constraint_; }
  void SetConstraint(Constraint c);
  // At least 1.
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int n);

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
  void SetLayoutVertical() override { SetCellsAlongAxis(1); }

 private:
  // For axis 0 it sets anchors and the full cell size only; for axis 1 it places the children on
  // both axes, since wrapping needs the final width and height.
  void SetCellsAlongAxis(int axis);
  Vector2 cellSize_{100, 100};
  Vector2 spacing_;
  Corner corner_ = Corner::UpperLeft;
  Axis axis_ = Axis::Horizontal;
  Constraint constraint_ = Constraint::Flexible;
  // Read only in the two fixed modes; Flexible ignores it.
  int constraintCount_ = 2;
};

}  // namespace platform
