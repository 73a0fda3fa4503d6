#pragma once
// Where a finger would aim to reach a control, found through the event system's own hit test: for
// the programs that press controls as a person does (the batch session, the window tests).
#include <optional>

#include "platform/engine/Vector.h"

namespace platform {

class EventSystem;
class GameObject;

// A point of the target's rectangle where a tap reaches it: the topmost hit there is the target or
// one of its children. The middle first, then towards the edges (a label or a neighbour may cover
// part of it); none where the target is hidden, has no rectangle or is covered whole.
std::optional<Vector2> FindTapPoint(EventSystem& events, const GameObject& target);

}  // namespace platform
