#pragma once
// The return to the central land: the land-teleport handlers ask it, and so may any window that
// offers the way back.

class LandReturnRules {
 public:
  // Only from the land the return starts in, and never while the captcha maze holds the player.
  static bool CanReturnToCenterLand(bool inSourceLand, bool captchaCaptured) {
    return inSourceLand && !captchaCaptured;
  }
};
