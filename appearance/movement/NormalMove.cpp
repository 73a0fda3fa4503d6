/*
 * Derives each position from the elapsed time alone, so uneven frames add no drift.
 */
#include "appearance/movement/NormalMove.h"

#include <algorithm>

namespace KDRMovement {

platform::Vector3 NormalMove::PositionAt(float atTime) const {
  float t = duration > 0 ? atTime / duration : 1.0f;
  // Evaluated before t is clamped, so the curve itself decides its value past either end.
  float h = std::clamp(curve.Evaluate(t), 0.0f, 1.0f);
  t = std::clamp(t, 0.0f, 1.0f);
  return start + (target - start) * t + platform::Vector3(0, heightY * h, 0);
}

void NormalMove::OnUpdate() {
  StepBase();
  if (time < duration) transform().SetPosition(PositionAt(time));
}

}  // namespace KDRMovement
