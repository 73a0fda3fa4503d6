/*
 * Measures and places the children of layout groups, and sizes a rectangle to its own wishes.
 * Setters store a value and mark the rectangle; the work happens when the rebuilder calls back, in
 * the order horizontal input, horizontal layout, vertical input, vertical layout. Horizontal input
 * collects the participating children into a list that the later steps read, so it has to run
 * first. Input steps store totals per axis, and layout steps share out the actual size by them.
 */
#include "platform/widgets/LayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace platform {

namespace {

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
// Rounds the quotient up: 7 children in lines of 3 need 3 lines. The sum is widened because the
// grid can pass INT_MAX as b, which would overflow an int. A divisor of 0 or less answers 0.
int CeilDiv(int a, int b) { return b <= 0 ? 0 : static_cast<int>((static_cast<long long>(a) + b - 1) / b); }

// One active ignorer that asks for it is enough to leave the child out; disabled ignorers have no
// say.
bool Ignored(const RectTransform& rt) {
  for (auto& e : rt.parts().ignorers)
    if (e.component->isActiveAndEnabled() && e.as->ignoreLayout()) return true;
  return false;
}

}  // namespace

// ---- ContentSizeFitter

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  horizontal_ = m;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
  vertical_ = m;
  LayoutRebuilder::MarkLayoutForRebuild(rectTransform());
}

void ContentSizeFitter::OnEnable() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }
void ContentSizeFitter::OnDisable() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

// Sizes the rectangle on one axis from the wishes LayoutUtility finds on it. An unconstrained axis
// is left untouched, so its size can still be set by hand or by a parent group.
void ContentSizeFitter::Fit(int axis) {
  FitMode m = axis == 0 ? horizontal_ : vertical_;
  RectTransform* rt = rectTransform();
  if (m == FitMode::Unconstrained || !rt) return;
  float size = m == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

// ---- LayoutGroup

void LayoutGroup::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void LayoutGroup::SetPadding(RectOffset p) {
  padding_ = p;
  SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
  alignment_ = a;
  SetDirty();
}

void LayoutGroup::LateUpdate() {
  int n = static_cast<int>(gameObject().children().size());
  if (n != lastChildCount_) {
    // Stored before marking, so one change in the number of children marks the layout once and not
    // on every frame.
    lastChildCount_ = n;
    SetDirty();
  }
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
  children_.clear();
  // Recording the count here keeps LateUpdate from asking for another rebuild over children this
  // pass has already seen.
  lastChildCount_ = static_cast<int>(gameObject().children().size());
  for (RectTransform* rt : rectTransform()->childRects())
    if (rt->gameObject().activeInHierarchy() && !Ignored(*rt)) children_.push_back(rt);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalFraction(alignment_) : VerticalFractionFromTop(alignment_);
}

// Padding on the leading side plus the aligned share of the spare room. With width 200, padding 10
// on both sides, content 100 and an alignment fraction of 0.5, the surplus is 80 and the start is
// 10 + 40 = 50. Content larger than the room gives a negative surplus, so it overflows by the same
// fractions.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
  float available = AxisOf(rectTransform()->size(), axis);
  float surplus = available - required;
  return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  if (!child) return;
  // With both anchors on the parent's top-left corner, sizeDelta is the child's size itself and
  // the anchored position is measured from that corner.
  child->SetAnchors({0, 1}, {0, 1});
  if (size >= 0) child->SetSizeDelta(WithAxis(child->sizeDelta(), axis, size));
  float s = AxisOf(child->sizeDelta(), axis);
  float p = AxisOf(child->pivot(), axis);
  Vector2 at = child->anchoredPosition();
  // The anchored position locates the pivot, not the edge, and y grows upwards while `pos` counts
  // downwards. For pos 10, size 40 and pivot 0.5, x becomes 10 + 20 = 30 and y becomes -10 - 20 =
  // -30.
  at = WithAxis(at, axis, axis == 0 ? pos + s * p : -pos - s * (1 - p));
  child->SetAnchoredPosition(at);
}

// ---- HorizontalOrVerticalLayoutGroup

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
  // A NaN or infinite spacing would spread into the totals and the child positions, so the old
  // value is kept.
  if (!std::isfinite(s)) return;
  spacing_ = s;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool on) {
  expand_[0] = on;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool on) {
  expand_[1] = on;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool on) {
  control_[0] = on;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool on) {
  control_[1] = on;
  SetDirty();
}
void HorizontalOrVerticalLayoutGroup::SetReverseArrangement(bool on) {
  reverse_ = on;
  SetDirty();
}

// A child whose size is not controlled offers its present size as both minimum and preferred.
// Force expand then raises the flexible weight to at least 1, even for such a child: its slot
// grows while its own size stays.
void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
  if (!control_[axis]) {
    min = AxisOf(child->sizeDelta(), axis);
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (expand_[axis]) flexible = std::max(flexible, 1.0f);
}

// Along the group's direction the wishes add up; across it the largest child decides. With padding
// 20, spacing 5 and children of 50 and 30, the total is 105 along and 70 across.
void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  const float pad = static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  // True for the height of a horizontal group and the width of a vertical one.
  bool across = isVertical != (axis == 1);
  for (RectTransform* child : children_) {
    float min, preferred, flexible;
    ChildSizes(child, axis, min, preferred, flexible);
    if (across) {
      totalMin = std::max(min + pad, totalMin);
      totalPreferred = std::max(preferred + pad, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  // The loop added a gap after each child, but the last child has none. An empty group added no
  // gap, so nothing is taken back.
  if (!across && !children_.empty()) {
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  float size = AxisOf(rectTransform()->size(), axis);
  float alignment = GetAlignmentOnAxis(axis);
  bool across = isVertical != (axis == 1);
  const int n = static_cast<int>(children_.size());
  // Reversal changes only which child takes each slot; slots are still walked from the left or
  // top.
  auto childAt = [&](int i) { return children_[static_cast<std::size_t>(reverse_ ? n - 1 - i : i)]; };
  if (across) {
    float inner = size - static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical());
    for (int i = 0; i < n; ++i) {
      RectTransform* child = childAt(i);
      float min, preferred, flexible;
      ChildSizes(child, axis, min, preferred, flexible);
      // A flexible child fills the inner room, others stop at their preferred size, and none goes
      // below its minimum even if it overflows. With size 100, inner 80, minimum 20 and preferred
      // 50, the result is 80 when flexible and 50 when not. The inner std::max keeps the upper
      // bound from falling below the lower one, which std::clamp requires.
      float required = std::clamp(inner, min, std::max(min, flexible > 0 ? size : preferred));
      float start = GetStartOffset(axis, required);
      if (control_[axis]) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        float offsetInCell = (required - AxisOf(child->sizeDelta(), axis)) * alignment;
        SetChildAlongAxis(child, axis, start + offsetInCell);
      }
    }
    return;
  }
  float pos = static_cast<float>(axis == 0 ? padding().left : padding().top);
  float flexibleMultiplier = 0;
  // The preferred total already includes padding and gaps, so this is truly spare room. Without
  // flexible weight the children are aligned as one block; otherwise the room is split by weight:
  // a surplus of 100 over weights 1 and 3 gives 25 and 75.
  float surplus = size - GetTotalPreferredSize(axis);
  if (surplus > 0) {
    if (GetTotalFlexibleSize(axis) == 0)
      pos = GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                     static_cast<float>(axis == 0 ? padding().horizontal() : padding().vertical()));
    else if (GetTotalFlexibleSize(axis) > 0)
      flexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
  }
  // How far each child grows from minimum towards preferred: with totals of 100 and 200 and a size
  // of 150, each gets halfway. Equal totals leave this at 0 and avoid a division by zero.
  float minMaxLerp = 0;
  if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
    minMaxLerp = Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
  for (int i = 0; i < n; ++i) {
    RectTransform* child = childAt(i);
    float min, preferred, flexible;
    ChildSizes(child, axis, min, preferred, flexible);
    float childSize = Lerp(min, preferred, minMaxLerp) + flexible * flexibleMultiplier;
    if (control_[axis]) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      // A child that keeps its own size is aligned inside its slot.
      float offsetInCell = (childSize - AxisOf(child->sizeDelta(), axis)) * alignment;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // Advances by the slot, not by the child's own size, so expanded slots keep their room.
    pos += childSize + spacing_;
  }
}

// ---- GridLayoutGroup

void GridLayoutGroup::SetCellSize(Vector2 s) {
  if (!std::isfinite(s.x) || !std::isfinite(s.y)) return;
  cellSize_ = s;
  SetDirty();
}
void GridLayoutGroup::SetSpacing(Vector2 s) {
  if (!std::isfinite(s.x) || !std::isfinite(s.y)) return;
  spacing_ = s;
  SetDirty();
}
void GridLayoutGroup::SetStartCorner(Corner c) {
  corner_ = c;
  SetDirty();
}
void GridLayoutGroup::SetStartAxis(Axis a) {
  axis_ = a;
  SetDirty();
}
void GridLayoutGroup::SetConstraint(Constraint c) {
  constraint_ = c;
  SetDirty();
}
void GridLayoutGroup::SetConstraintCount(int n) {
  // Kept at 1 or more because the count is later used as a divisor.
  constraintCount_ = std::max(1, n);
  SetDirty();
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  const int n = static_cast<int>(children_.size());
  int minColumns, preferredColumns;
  if (constraint_ == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = constraintCount_;
  } else if (constraint_ == Constraint::FixedRowCount) {
    minColumns = preferredColumns = CeilDiv(n, constraintCount_);
  } else {
    minColumns = 1;
    // Prefers a roughly square grid: 10 children ask for 4 columns.
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(n))));
  }
  float pad = static_cast<float>(padding().horizontal());
  // Each column brings one gap and the last is taken back: 4 columns of 100 with spacing 10 need
  // 430 plus padding. The flexible value of -1 means no wish.
  SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * static_cast<float>(minColumns) - spacing_.x,
                        pad + (cellSize_.x + spacing_.x) * static_cast<float>(preferredColumns) - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  const int n = static_cast<int>(children_.size());
  int minRows;
  if (constraint_ == Constraint::FixedColumnCount) {
    minRows = CeilDiv(n, constraintCount_);
  } else if (constraint_ == Constraint::FixedRowCount) {
    minRows = constraintCount_;
  } else {
    // The width was settled by the horizontal layout step, so the height wish can follow from how
    // many columns really fit.
    float width = rectTransform()->size().x;
    float step = cellSize_.x + spacing_.x;
    // One gap is added to the width since the last column needs none: (350 + 10) / 110 gives 3
    // columns. The 0.001 keeps an exact fit from losing a column to rounding.
    int perRow =
        step > 0 ? std::max(1, static_cast<int>(std::floor(
                                   (width - static_cast<float>(padding().horizontal()) + spacing_.x + 0.001f) / step)))
                 : n;
    minRows = CeilDiv(n, std::max(perRow, 1));
  }
  float space =
      static_cast<float>(padding().vertical()) + (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
  SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  const int n = static_cast<int>(children_.size());
  if (axis == 0) {
    // Sizes first; positions come with the vertical pass, once the sizes are known.
    for (RectTransform* child : children_) {
      child->SetAnchors({0, 1}, {0, 1});
      child->SetSizeDelta(cellSize_);
    }
    return;
  }
  // The clamps below use n as an upper bound with 1 as the lower, so n must not be 0.
  if (n == 0) return;
  Vector2 size = rectTransform()->size();
  auto fit = [&](float length, int pad, float cell, float gap) {
    float step = cell + gap;
    // Cells that take up no room never fill a line, so the count is unbounded and all children
    // land on one line.
    if (step <= 0) return INT_MAX;
    double count = std::floor((static_cast<double>(length) - pad + gap + 0.001) / step);
    // Clamped while still a double, because converting an out-of-range value to int is undefined.
    return static_cast<int>(std::clamp(count, 1.0, static_cast<double>(INT_MAX)));
  };
  int cellsX = 1, cellsY = 1;
  if (constraint_ == Constraint::FixedColumnCount) {
    cellsX = constraintCount_;
    if (n > cellsX) cellsY = CeilDiv(n, cellsX);
  } else if (constraint_ == Constraint::FixedRowCount) {
    cellsY = constraintCount_;
    if (n > cellsY) cellsX = CeilDiv(n, cellsY);
  } else {
    cellsX = fit(size.x, padding().horizontal(), cellSize_.x, spacing_.x);
    cellsY = fit(size.y, padding().vertical(), cellSize_.y, spacing_.y);
  }
  // Relies on the numbering of Corner: odd values lie on the right, values of 2 and up at the
  // bottom.
  int cornerX = static_cast<int>(corner_) % 2;
  int cornerY = static_cast<int>(corner_) / 2;
  // perMain is the number of cells in a line before wrapping. The actual counts are limited to
  // what the children can fill, so if 10 columns fit but there are 3 children, the block aligned
  // is 3 wide.
  int perMain, actualX, actualY;
  if (axis_ == Axis::Horizontal) {
    perMain = cellsX;
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, std::max(1, CeilDiv(n, perMain)));
  } else {
    perMain = cellsY;
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, std::max(1, CeilDiv(n, perMain)));
  }
  Vector2 required{static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
                   static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    int px, py;
    if (axis_ == Axis::Horizontal) {
      px = i % perMain;
      py = i / perMain;
    } else {
      px = i / perMain;
      py = i % perMain;
    }
    // Mirrors the index for a right or bottom start: with 3 columns the first child moves from
    // column 0 to column 2.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    RectTransform* child = children_[static_cast<std::size_t>(i)];
    SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(px), cellSize_.x);
    SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(py), cellSize_.y);
  }
}

}  // namespace platform
