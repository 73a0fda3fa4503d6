#pragma once
// The pet stable's draws for tests: each draw is checked for its range and kind, and answers a
// fixed end of it.
#include <gtest/gtest.h>

#include <cstdint>

#include "clans/rules/ClanPetStableHelper.h"

namespace clan_scripted_draws {

// Draws that fail the test when asked outside a closed float range or a non-empty half-open
// integer range, and answer the lower bound unless told to take the upper.
class ScriptedDraws : public PetStableDraws {
 public:
  bool takeUpper = false;
  int floats = 0, integers = 0;
  int32_t Range(int32_t minInclusive, int32_t maxExclusive) override {
    ++integers;
    EXPECT_LT(minInclusive, maxExclusive) << "an integer draw needs a non-empty half-open range";
    return takeUpper ? maxExclusive - 1 : minInclusive;
  }
  float Range(float minInclusive, float maxInclusive) override {
    ++floats;
    EXPECT_LE(minInclusive, maxInclusive) << "a float draw needs a closed range";
    return takeUpper ? maxInclusive : minInclusive;
  }
};

}  // namespace clan_scripted_draws
