#pragma once
// Routines that combine routines, wrap a callback-style call as a routine, and drive a routine to its
// end at once. The made routines do nothing until started.
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/routines/Routine.h"

namespace KDR::Scene {

namespace CoroutineUtils {

// Steps the routine until it ends; waits are ignored and a nested routine it yields is not entered.
// A failure raised by a step reaches the caller.
void ForceRunWithoutYield(platform::Routine& routine);
void ForceRunWithoutYield(platform::Routine&& routine);

// Ends when the first of `routines` reaches its own end; the others go on running on `owner`.
// An empty list never ends.
platform::Routine WaitAny(platform::Component* owner, std::vector<platform::Routine> routines);
// Ends when all of them have reached their own ends; an empty list ends at the first check.
platform::Routine WaitAll(platform::Component* owner, std::vector<platform::Routine> routines);
platform::Routine WaitSeconds(float seconds);
platform::Routine WaitUntil(std::function<bool()> predicate);
// Calls `apiCall` with a completion callback and waits until it is called (once counts).
platform::Routine WrapCallback(std::function<void(std::function<void()>)> apiCall);
// Runs `routine` to its end, then calls `onDone` (may be empty).
platform::Routine RunAndNotify(platform::Routine routine, std::function<void()> onDone);

}  // namespace CoroutineUtils

}  // namespace KDR::Scene
