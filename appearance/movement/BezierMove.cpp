#include "appearance/movement/BezierMove.h"

#include <algorithm>
#include <random>

namespace KDRMovement {

int BezierMove::NoiseFor(int32_t seedValue) {
  // A fixed engine and a hand-made draw: the library's distributions differ between standard
  // libraries, and a template's bend must not.
  std::mt19937 engine(static_cast<uint32_t>(seedValue));
  return static_cast<int>(engine() % 21u) - 10;
}

void BezierMove::InitializeNoise() { noiseY = static_cast<float>(NoiseFor(seed)); }

platform::Vector3 BezierMove::PositionAt(float atTime) const {
  float t = duration > 0 ? atTime / duration : 1.0f;
  float h = curve.Evaluate(t);
  t = std::clamp(t, 0.0f, 1.0f);
  return start + (target - start) * t + platform::Vector3(0, h * heightY * noiseY, 0);
}

void BezierMove::OnUpdate() {
  StepBase();
  InitializeNoise();
  if (time < duration) transform().SetPosition(PositionAt(time));
}

}  // namespace KDRMovement
