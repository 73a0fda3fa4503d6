#pragma once
// Queries over the 2D colliders of the running context: the collider under a point and the first
// collider a ray meets, filtered by layer bits. No simulation: colliders are boxes and circles
// placed by their objects' transforms (axis-aligned, scaled by the lossy scale).
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Vector.h"

namespace platform {

class Collider2D : public Component {
 public:
  int32_t layer = 0;  // 0..31; the mask bit 1 << layer
  bool isTrigger = false;
  // The shape's centre from the object's position, in the object's scale.
  const Vector2& offset() const { return offset_; }
  void SetOffset(Vector2 offset);

  // Active and enabled colliders take part in the queries.
  bool Participates() const;
  Vector2 WorldCenter() const;
  virtual bool OverlapPoint(Vector2 point) const = 0;
  // The shape comes within `radius` of `center` (edges touching count).
  virtual bool OverlapCircle(Vector2 center, float radius) const = 0;
  // The distance along the unit direction at which the ray enters the shape, or a negative number.
  virtual float RaycastDistance(Vector2 origin, Vector2 unitDirection) const = 0;

 protected:
  // A change of the shape, as the spatial queries must learn of it.
  void NoteShapeChanged();
  // A shape that starts or stops taking part in the queries: they look at it again.
  void OnEnabledChanged() override { NoteShapeChanged(); }

 private:
  Vector2 offset_;
};

class BoxCollider2D : public Collider2D {
 public:
  const Vector2& size() const { return size_; }
  void SetSize(Vector2 size);
  Vector2 WorldSize() const;
  bool OverlapPoint(Vector2 point) const override;
  bool OverlapCircle(Vector2 center, float radius) const override;
  float RaycastDistance(Vector2 origin, Vector2 unitDirection) const override;

 private:
  Vector2 size_{1, 1};
};

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  void SetRadius(float radius);
  float WorldRadius() const;
  bool OverlapPoint(Vector2 point) const override;
  bool OverlapCircle(Vector2 center, float radius) const override;
  float RaycastDistance(Vector2 origin, Vector2 unitDirection) const override;

 private:
  float radius_ = 0.5f;
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vector2 point;
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

struct Physics2D {
  static constexpr int32_t AllLayers = -1;
  // The first collider (in creation order) that holds the point, or null.
  static Collider2D* OverlapPoint(Vector2 point, int32_t layerMask = AllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int32_t layerMask = AllLayers);
  // Every collider whose shape comes within `radius` of the centre.
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, int32_t layerMask = AllLayers);
  // The nearest collider the ray enters within `distance`; a ray starting inside hits at 0.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask = AllLayers);
};

}  // namespace platform
