/*
 * Holds a handler and a time limit, and calls the handler with the object's EntityMove on each
 * step strictly past that limit; an empty handler or a missing mover makes the step do nothing.
 */
#include "appearance/movement/DestructionTJT.h"

#include "appearance/movement/EntityMove.h"

namespace KDRMovement {

void DestructionTJT::Init(std::function<void(EntityMove&)> handler, float totalTime) {
  onDestroy = std::move(handler);
  duration = totalTime;
}

void DestructionTJT::OnUpdate(float time) {
  if (time <= duration || !onDestroy) return;
  if (EntityMove* move = GetComponent<EntityMove>()) {
    auto handler = onDestroy;  // the handler may re-initialise this component
    handler(*move);
  }
}

}  // namespace KDRMovement
