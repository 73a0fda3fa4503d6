#pragma once
// The engine's global pseudo-random generator (one per engine context).
#include <array>
#include <cstdint>

namespace platform {

class RandomGenerator {
 public:
  // The whole state: a generator given another's state draws what that one would draw next.
  using State = std::array<uint32_t, 4>;

  explicit RandomGenerator(uint32_t seed = 0x2545F491u) { InitState(seed); }
  void InitState(uint32_t seed);
  State GetState() const { return {s_[0], s_[1], s_[2], s_[3]}; }
  void SetState(const State& state);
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
