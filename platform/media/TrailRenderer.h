#pragma once
// A trail behind a moving object: while it emits, the object's positions are laid down as points
// (one each time it has moved minVertexDistance from the last), each living `time` seconds of game
// time, and the trail is drawn through them to the object, from the newest end (startWidth,
// startColor) to the oldest (endWidth, endColor). A renderer, so it sorts with the sprites by its
// layer and order.
#include <deque>

#include "platform/engine/Vector.h"
#include "platform/media/Renderer.h"

namespace platform {

class TrailRenderer : public Renderer {
 public:
  struct Point {
    Vector3 position;
    double laidAt = 0;  // game time
  };

  float time = 5;  // seconds a trail point lives
  bool emitting = true;
  // How far the object moves from the last point before the next is laid.
  float minVertexDistance = 0.1f;
  float startWidth = 0.1f;
  float endWidth = 0;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};

  // Drops every point.
  void Clear() {
    points_.clear();
    ++clearCount_;
  }
  int clearCount() const { return clearCount_; }
  // Oldest first.
  const std::deque<Point>& points() const { return points_; }

 protected:
  void LateUpdate() override;
  void OnDisable() override { points_.clear(); }

 private:
  std::deque<Point> points_;
  int clearCount_ = 0;
};

}  // namespace platform
