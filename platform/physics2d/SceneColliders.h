#pragma once
// The colliders of the running context in the order they were added (the components' order): the
// queries and the contact step walk these, not every component of the scene (each player brings
// many). A collider destroyed since reads as null.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Physics2D.h"

namespace platform {

const std::vector<Ref<Collider2D>>& SceneColliders();

}  // namespace platform
