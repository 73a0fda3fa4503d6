/*
 * Each late update drops points older than `time`, even while not emitting, then lays the object's
 * position if it lies far enough from the newest point.
 */
#include "platform/media/TrailRenderer.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace platform {

void TrailRenderer::LateUpdate() {
  const double now = Time::timeAsDouble();
  while (!points_.empty() && now - points_.front().laidAt > time) points_.pop_front();
  if (!emitting) return;
  const Vector3 at = transform().position();
  if (points_.empty() || Vector3::Distance(points_.back().position, at) >= minVertexDistance)
    points_.push_back(Point{at, now});
}

}  // namespace platform
