#pragma once
// The layout rectangle of a UI object. It sits beside the object's Transform and drives its
// localPosition (x, y): localPosition = the anchor reference point in the parent's rectangle +
// anchoredPosition. The rectangle's size is the parent's size times (anchorMax - anchorMin) plus
// sizeDelta; the pivot is the point of the rectangle (0..1) that sits at the local position.
//
// Code that moves the Transform directly (localPosition, SetPosition, SetParent) is honoured: the
// next read of this rectangle takes the new place as its anchoredPosition. When a rectangle's size or
// pivot changes, the local positions of the rectangles below it follow at once, and every rectangle
// whose size changed with it (its own, a stretched child's, a reparented one's) marks its layout for
// the frame's rebuild, so that a stretched group lays its children out for its new size.
//
// Rotation is not applied (as in Transform::position()); world points are position + local × lossyScale.
// UI canvases render in screen space, so world coordinates of UI objects are screen pixels.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/widgets/WidgetTypes.h"

namespace platform {

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class ICanvasRaycastFilter;
class ILayoutController;
class ILayoutElement;
class ILayoutIgnorer;

// The widget parts of one UI object, found once and kept until the object's components change, so
// that layout and hit tests do not search every component on every pass.
struct UIObjectParts {
  template <class T>
  struct Entry {
    Component* component;
    T* as;
  };
  std::vector<Entry<ILayoutElement>> layoutElements;
  std::vector<Entry<ILayoutController>> controllers;  // self-sizing ones first
  std::vector<Entry<ILayoutController>> groups;       // the controllers that are layout groups
  std::vector<Entry<ILayoutIgnorer>> ignorers;
  std::vector<Entry<ICanvasRaycastFilter>> filters;
  std::vector<Graphic*> graphics;
  std::vector<CanvasGroup*> canvasGroups;
  Canvas* canvas = nullptr;
  GraphicRaycaster* raycaster = nullptr;
};

class RectTransform : public Component {
 public:
  RectTransform();
  ~RectTransform() override;

  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };
  enum class Axis { Horizontal = 0, Vertical = 1 };

  // The object's rectangle, added when it has none; null for a null or destroyed object.
  static RectTransform* Of(GameObject* go);
  static RectTransform* Of(GameObject& go) { return Of(&go); }

  Vector2 anchorMin() const { return anchorMin_; }
  Vector2 anchorMax() const { return anchorMax_; }
  Vector2 pivot() const { return pivot_; }
  Vector2 anchoredPosition() const;
  Vector3 anchoredPosition3D() const;
  Vector2 sizeDelta() const { return sizeDelta_; }
  // The lower-left corner relative to the lower-left anchor, and the upper-right corner relative to
  // the upper-right anchor.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;

  // Non-finite values are refused with a warning; the rectangle keeps its state.
  void SetAnchorMin(Vector2 v);
  void SetAnchorMax(Vector2 v);
  void SetAnchors(Vector2 min, Vector2 max);
  void SetPivot(Vector2 v);  // keeps anchoredPosition, so the rectangle moves around the pivot
  void SetAnchoredPosition(Vector2 v);
  void SetAnchoredPosition3D(Vector3 v);
  void SetSizeDelta(Vector2 v);
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Makes the size along `axis` exactly `size` with the current anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors the rectangle to one parent edge at `inset` from it, `size` long across that edge.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The rectangle in its own local space: (-pivot × size, size).
  Rect rect() const;
  Vector2 size() const;
  // The rectangle of the parent, or a zero rectangle when the parent has none (or there is no parent).
  RectTransform* parentRect() const;

  // Bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  std::array<Vector3, 4> GetWorldCorners() const;
  // The axis-aligned world (screen) rectangle.
  Rect worldRect() const;

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  // A screen point in this rectangle's local space; false when the rectangle has a zero scale.
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  // The object's widget parts, and the direct children that have a rectangle, in sibling order.
  const UIObjectParts& parts() const;
  const std::vector<RectTransform*>& childRects() const;
  // Widgets call it when they are made or go away, so that the kept parts are found again.
  static void NoteWidgetsChanged();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnTransformParentChanged() override;

 private:
  // Axis sets as bits: 1 horizontal, 2 vertical.
  static constexpr int kBothAxes = 3;
  void Sync() const;
  void SyncChain() const;
  Vector2 Reference() const;
  void WriteLocal() const;
  // `axes`: the axes along which the size may have changed.
  void SizeChanged(int axes);
  void Reanchor();
  void RepositionChildren(int axes);
  void FollowParent(int parentAxes);
  int StretchedAxes() const { return (anchorMin_.x != anchorMax_.x ? 1 : 0) | (anchorMin_.y != anchorMax_.y ? 2 : 0); }
  static bool Finite(Vector2 v);
  static bool Refuse(const char* what);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  // What this rectangle last wrote to the Transform, to tell its own writes from other code's.
  mutable Vector2 anchored_;
  mutable Vector2 lastLocal_;
  mutable Vector2 lastRef_;
  mutable Transform* lastParent_ = nullptr;
  mutable bool init_ = false;

  // Kept lookups, valid while the object's components (children) and the widget epoch are unchanged.
  // A rectangle is made or freed whenever widgets are, which moves the epoch on.
  mutable GameObject* parentGo_ = nullptr;
  mutable RectTransform* parentRect_ = nullptr;
  mutable std::uint64_t parentEpoch_ = 0;
  mutable std::uint64_t partsEpoch_ = 0;
  mutable std::vector<const Component*> partsSnapshot_;
  mutable UIObjectParts parts_;
  mutable std::uint64_t childrenEpoch_ = 0;
  mutable std::vector<const GameObject*> childrenSnapshot_;
  mutable std::vector<RectTransform*> childRects_;
};

// Point conversions through any Transform, consistent with Transform::position() and lossyScale().
Vector3 TransformPoint(const Transform& t, Vector3 local);
Vector3 InverseTransformPoint(const Transform& t, Vector3 world);

struct RectTransformUtility {
  // Screen space is world space for UI canvases; these take a rectangle that may be null.
  static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& local);
  static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
  static Vector2 WorldToScreenPoint(Vector3 world) { return {world.x, world.y}; }
};

}  // namespace platform
