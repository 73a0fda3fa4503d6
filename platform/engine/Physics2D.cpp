/*
 * Answers point, circle and ray queries by testing colliders one by one. Each query gathers the
 * participating colliders whose layer is in the mask, then asks each for its own shape test. World
 * shapes are worked out from the transform's position and scale at query time; rotation is not
 * read, so boxes are axis-aligned. Ray tests expect a unit direction and answer the distance to
 * the surface, 0 from inside and -1 for a miss.
 */
#include "platform/engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/GameObject.h"

namespace platform {

namespace {

bool InMask(const Collider2D& c, int32_t mask) {
  // Shifting a 32-bit value by a negative count or by 32 or more is undefined, so such layers
  // match no mask.
  if (c.layer < 0 || c.layer > 31) return false;
  // Layer 3 is in mask 8, as 8 >> 3 leaves 1; mask -1 has every bit set and takes all 32 layers.
  return (static_cast<uint32_t>(mask) >> static_cast<uint32_t>(c.layer)) & 1u;
}

std::vector<Collider2D*> Candidates(int32_t mask) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : FindObjectsOfType<Collider2D>())
    if (c->Participates() && InMask(*c, mask)) out.push_back(c);
  return out;
}

}  // namespace

bool Collider2D::Participates() const { return enabled() && gameObject().activeInHierarchy(); }

void Collider2D::NoteShapeChanged() { transform().NoteMoved(); }

void Collider2D::SetOffset(Vector2 offset) {
  offset_ = offset;
  NoteShapeChanged();
}

void BoxCollider2D::SetSize(Vector2 size) {
  size_ = size;
  NoteShapeChanged();
}

void CircleCollider2D::SetRadius(float radius) {
  radius_ = radius;
  NoteShapeChanged();
}

Vector2 Collider2D::WorldCenter() const {
  const Vector3 p = transform().position();
  const Vector3 s = transform().lossyScale();
  // The scale keeps its sign here, so a mirrored object mirrors its offset too.
  return {p.x + offset_.x * s.x, p.y + offset_.y * s.y};
}

Vector2 BoxCollider2D::WorldSize() const {
  const Vector3 s = transform().lossyScale();
  // Sizes must not be negative: the half extents serve as limits in the tests below, and
  // std::clamp needs its low bound first.
  return {std::fabs(size_.x * s.x), std::fabs(size_.y * s.y)};
}

bool BoxCollider2D::OverlapPoint(Vector2 p) const {
  const Vector2 c = WorldCenter(), h = WorldSize() * 0.5f;
  return std::fabs(p.x - c.x) <= h.x && std::fabs(p.y - c.y) <= h.y;
}

bool BoxCollider2D::OverlapCircle(Vector2 center, float radius) const {
  const Vector2 bc = WorldCenter(), h = WorldSize() * 0.5f;
  // The point of the box closest to the circle's centre decides. For a box reaching to x = 1 and a
  // circle of radius 2 at x = 3 on its axis, the squared distance is 4, equal to 4: touching
  // counts.
  const Vector2 nearest{std::clamp(center.x, bc.x - h.x, bc.x + h.x), std::clamp(center.y, bc.y - h.y, bc.y + h.y)};
  return (center - nearest).sqrMagnitude() <= radius * radius;
}

float BoxCollider2D::RaycastDistance(Vector2 o, Vector2 d) const {
  if (OverlapPoint(o)) return 0;
  const Vector2 c = WorldCenter(), h = WorldSize() * 0.5f;
  // The range of distances inside the box, narrowed one axis at a time. Starting at 0 rules out
  // boxes behind the origin. A ray along x from 0 to a box spanning 2 to 4 ends with the range 2
  // to 4 and answers 2.
  float tMin = 0, tMax = std::numeric_limits<float>::infinity();
  const float lo[2] = {c.x - h.x, c.y - h.y}, hi[2] = {c.x + h.x, c.y + h.y}, org[2] = {o.x, o.y}, dir[2] = {d.x, d.y};
  for (int a = 0; a < 2; ++a) {
    // A ray parallel to this axis's sides never crosses them, so it misses unless it starts
    // between them; this also avoids dividing by zero.
    if (dir[a] == 0) {
      if (org[a] < lo[a] || org[a] > hi[a]) return -1;
      continue;
    }
    float t1 = (lo[a] - org[a]) / dir[a], t2 = (hi[a] - org[a]) / dir[a];
    if (t1 > t2) std::swap(t1, t2);
    tMin = std::max(tMin, t1);
    tMax = std::min(tMax, t2);
    if (tMin > tMax) return -1;
  }
  return tMin;
}

float CircleCollider2D::WorldRadius() const {
  const Vector3 s = transform().lossyScale();
  // The larger axis wins, so the shape stays a circle: radius 1 at scale (2, 3) becomes 3.
  return std::fabs(radius_) * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 p) const {
  const float r = WorldRadius();
  return (p - WorldCenter()).sqrMagnitude() <= r * r;
}

bool CircleCollider2D::OverlapCircle(Vector2 center, float radius) const {
  const float r = WorldRadius() + radius;
  return (center - WorldCenter()).sqrMagnitude() <= r * r;
}

float CircleCollider2D::RaycastDistance(Vector2 o, Vector2 d) const {
  const Vector2 m = o - WorldCenter();
  const float r = WorldRadius();
  // With a unit direction, the hit distance t solves t² + 2bt + c = 0. From 0 along x to a circle
  // of radius 1 at x = 5, c is 24, b is -5 and disc is 1, giving t = 4.
  const float c = m.sqrMagnitude() - r * r;
  if (c <= 0) return 0;
  const float b = m.x * d.x + m.y * d.y;
  // The origin is outside and the ray heads away from the centre, so it cannot hit.
  if (b > 0) return -1;
  const float disc = b * b - c;
  if (disc < 0) return -1;
  return -b - std::sqrt(disc);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int32_t layerMask) {
  // The first match in search order is answered, with no regard to depth or distance.
  for (Collider2D* c : Candidates(layerMask))
    if (c->OverlapPoint(point)) return c;
  return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int32_t layerMask) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : Candidates(layerMask))
    if (c->OverlapPoint(point)) out.push_back(c);
  return out;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int32_t layerMask) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : Candidates(layerMask))
    if (c->OverlapCircle(center, radius)) out.push_back(c);
  return out;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
  RaycastHit2D best;
  const float length = direction.magnitude();
  // Written as a negation so that a NaN distance is refused too; an infinite one passes.
  if (length <= 0 || !(distance >= 0)) return best;
  const Vector2 d = direction / length;
  for (Collider2D* c : Candidates(layerMask)) {
    const float t = c->RaycastDistance(origin, d);
    // A hit exactly at the limit counts, and of two equally near colliders the first one found
    // stays.
    if (t < 0 || t > distance || (best && t >= best.distance)) continue;
    best.collider = c;
    best.distance = t;
    best.point = origin + d * t;
  }
  return best;
}

}  // namespace platform
