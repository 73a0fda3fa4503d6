#pragma once
// The waits every UI routine uses. Each returns a routine for the caller to run (co_yield it).
#include "platform/routines/Routine.h"

struct KDRCoroutines {
  // Resumes the caller after exactly `frameCount` frames; at once for 0 or less.
  static platform::Routine WaitForFrames(int frameCount);
  // Scaled game seconds, summed frame by frame; 0 or less resumes the caller in the same frame.
  static platform::Routine WaitFor(float seconds);
  // The same in real time, unaffected by the game's time scale.
  static platform::Routine WaitForUnscaled(float seconds);
};
