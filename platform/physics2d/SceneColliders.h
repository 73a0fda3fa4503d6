#pragma once
// The colliders among the running context's components, in the list's order, kept between calls
// until a component is added or the list is compacted: the queries and the contact step walk
// these, not every component of the scene (each player brings many). A collider destroyed since
// reads as null.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/engine/Physics2D.h"

namespace platform {

const std::vector<Ref<Collider2D>>& SceneColliders();

}  // namespace platform
