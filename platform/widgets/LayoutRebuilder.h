#pragma once
// Layout: the size wishes of elements (ILayoutElement), the controllers that place children or size
// their own rectangle (ILayoutController), and the rebuild that runs them in a fixed order.
//
// A rebuild of a layout root runs, in this order: every element's horizontal input (children before
// parents), every controller's horizontal placement (parents before children, self-sizing controllers
// of an object before its group), then the same two passes vertically. Only objects with a layout
// element or controller are walked into; inactive objects and disabled components take no part.
//
// Changes mark their layout root dirty; dirty roots are rebuilt when the frame's UI update runs
// (Canvas::ForceUpdateCanvases, called by every canvas's LateUpdate) or at once with
// ForceRebuildLayoutImmediate.
#include <cstddef>
#include <vector>

namespace platform {

class RectTransform;

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  // A negative value means "no wish".
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  // Among the elements of one object, the highest priority that has a wish wins.
  virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};

// An element whose size wish is its content (a label, a picture): no minimum, no flexible share.
class ContentLayoutElement : public ILayoutElement {
 public:
  float minWidth() const override { return 0; }
  float flexibleWidth() const override { return -1; }
  float minHeight() const override { return 0; }
  float flexibleHeight() const override { return -1; }
};

// A controller of its children.
class ILayoutGroup : public ILayoutController {};
// A controller of its own rectangle.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

struct LayoutUtility {
  // The wishes of an object's elements: min, preferred (never below min) and flexible; 0 when none.
  static float GetMinSize(const RectTransform* rect, int axis);
  static float GetPreferredSize(const RectTransform* rect, int axis);
  static float GetFlexibleSize(const RectTransform* rect, int axis);
  static float GetMinWidth(const RectTransform* rect) { return GetMinSize(rect, 0); }
  static float GetPreferredWidth(const RectTransform* rect) { return GetPreferredSize(rect, 0); }
  static float GetFlexibleWidth(const RectTransform* rect) { return GetFlexibleSize(rect, 0); }
  static float GetMinHeight(const RectTransform* rect) { return GetMinSize(rect, 1); }
  static float GetPreferredHeight(const RectTransform* rect) { return GetPreferredSize(rect, 1); }
  static float GetFlexibleHeight(const RectTransform* rect) { return GetFlexibleSize(rect, 1); }
};

class LayoutRebuilder {
 public:
  // Rebuilds the layout below `root` now (nothing for null).
  static void ForceRebuildLayoutImmediate(RectTransform* root);
  // Marks the layout that `rect` takes part in for the next UI update: the topmost enabled layout
  // group above it, else `rect` itself when it has a controller. Ignored for a root being rebuilt.
  // A root marked by the rebuild of another one below which it lies is rebuilt with it.
  static void MarkLayoutForRebuild(RectTransform* rect);
  // Rebuilds every marked root of the running engine context, and the roots those rebuilds mark, a
  // few passes at most (the rest waits for the next update).
  static void RebuildPending();
  static bool IsRebuilding();
  static std::size_t PendingCount();
};

}  // namespace platform
