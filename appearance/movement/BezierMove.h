#pragma once
// A flight bent by the unclamped curve times `heightY` times a noise factor drawn from the
// template's seed: the same seed gives the same bend on every frame and every flight.
#include <cstdint>

#include "appearance/movement/EntityMove.h"

namespace KDRMovement {

class BezierMove : public EntityMove {
 public:
  BezierMove() { type = MoveType::BezierMove; }
  int32_t seed = 0;
  float NoiseY() const { return noiseY; }

  void InitializeNoise();
  void OnUpdate() override;
  platform::Vector3 PositionAt(float atTime) const;
  // The first integer in [-10, 10] of the generator built from `seed`.
  static int NoiseFor(int32_t seed);

 private:
  float noiseY = 0;
};

}  // namespace KDRMovement
