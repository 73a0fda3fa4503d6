#pragma once
// The engine's global pseudo-random generator (one per engine context).
#include <cstdint>

namespace platform {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint32_t seed = 0x2545F491u) { InitState(seed); }
  void InitState(uint32_t seed);
  uint32_t NextUInt();
  // [min, max) for integers; min when max <= min.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // [min, max] for floats.
  float Range(float minInclusive, float maxInclusive);
  float value();  // [0, 1]

 private:
  uint32_t s_[4];
};

// Static access to the running context's generator.
struct Random {
  static void InitState(int32_t seed);
  static int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  static float Range(float minInclusive, float maxInclusive);
  static float value();
  static RandomGenerator& Generator();
};

}  // namespace platform
