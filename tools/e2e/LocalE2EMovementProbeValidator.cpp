/*
 * Turns measured movement into pass or fail by throwing at the first broken bound. The client and
 * server checks both hand a displacement to the same forward check, and the server check then also
 * compares where the two sides ended.
 */
#include "tools/e2e/LocalE2EMovementProbeValidator.h"

#include <cmath>
#include <string>

#include "core/utils/Numeric.h"
#include "tools/e2e/TestingErrors.h"

namespace Corvane::Testing {

float LocalE2EMovementProbeValidator::Distance(float x1, float y1, float x2, float y2) {
  const float dx = x2 - x1;
  const float dy = y2 - y1;
  return std::sqrt(dx * dx + dy * dy);
}

void LocalE2EMovementProbeValidator::ValidateForwardDisplacement(float deltaX, float deltaY, std::string_view role) {
  const float distance = Distance(0, 0, deltaX, deltaY);
  // Signed, not absolute: a move of -5 to the left fails here, and so does one of 0.2 to the
  // right.
  if (deltaX < kMinimumForward)
    throw InvalidOperationError(std::string(role) + " did not move far enough in the requested direction.");
  if (distance > kMaximumDistance)
    throw InvalidOperationError(std::string(role) + " moved beyond the bounded probe distance.");
  if (std::fabs(deltaY) > kMaximumDrift)
    throw InvalidOperationError(std::string(role) + " drifted outside the horizontal movement probe.");
}

void LocalE2EMovementProbeValidator::ValidateClient(float deltaX, float deltaY, bool stopped) {
  if (!stopped) throw InvalidOperationError("The player did not stop after joystick input was released.");
  ValidateForwardDisplacement(deltaX, deltaY, "Client");
}

void LocalE2EMovementProbeValidator::ValidateServer(float startX, float startY, float clientEndX, float clientEndY,
                                                    float serverEndX, float serverEndY) {
  ValidateForwardDisplacement(serverEndX - startX, serverEndY - startY, "Server");
  const float divergence = Distance(clientEndX, clientEndY, serverEndX, serverEndY);
  // The bound itself passes. With the client ending at (5, 0) and the server at (8, 0.5), the gap
  // is about 3.04 and fails.
  if (divergence > kMaximumDivergence)
    throw InvalidOperationError("Client and Server movement results diverged by " + KDR::Numeric::ToText(divergence) +
                                " units.");
}

}  // namespace Corvane::Testing
