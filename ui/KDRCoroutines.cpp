/*
 * Counts down frames or adds up frame times with one yield per frame; a timed wait ends on the
 * first frame whose total reaches the requested seconds.
 */
#include "ui/KDRCoroutines.h"

#include "platform/engine/Engine.h"

platform::Routine KDRCoroutines::WaitForFrames(int frameCount) {
  for (int left = frameCount; left > 0; --left) co_yield nullptr;
}

platform::Routine KDRCoroutines::WaitFor(float seconds) {
  for (float timer = 0; timer < seconds; timer += platform::Time::deltaTime()) co_yield nullptr;
}

platform::Routine KDRCoroutines::WaitForUnscaled(float seconds) {
  for (float timer = 0; timer < seconds; timer += platform::Time::unscaledDeltaTime()) co_yield nullptr;
}
