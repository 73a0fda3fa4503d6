/*
 * Moves nothing while the duration is positive, leaving the position as it was.
 */
#include "appearance/movement/MovementTJT.h"

namespace KDRMovement {

void MovementTJT::OnUpdate(float duration, platform::Vector3 target) {
  if (duration <= 0) transform().SetPosition(target);
}

}  // namespace KDRMovement
