#pragma once
// The movement probe of an end-to-end run: the stick held to the right for a moment and released;
// the player must have moved right, a bounded distance, nearly level, stopped, and ended at about
// the same place on the client and on the server. Distances are in world units.
#include <string_view>

namespace Corvane::Testing {

class LocalE2EMovementProbeValidator {
 public:
  static constexpr float kMinimumForward = 0.25f;
  static constexpr float kMaximumDistance = 20;
  static constexpr float kMaximumDrift = 1;
  static constexpr float kMaximumDivergence = 3;

  // Each throws InvalidOperationError with the first rule that fails.
  static void ValidateClient(float deltaX, float deltaY, bool stopped);
  static void ValidateServer(float startX, float startY, float clientEndX, float clientEndY, float serverEndX,
                             float serverEndY);
  static void ValidateForwardDisplacement(float deltaX, float deltaY, std::string_view role);
  static float Distance(float x1, float y1, float x2, float y2);
};

}  // namespace Corvane::Testing
