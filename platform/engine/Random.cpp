#include "platform/engine/Random.h"

#include "platform/engine/Engine.h"

namespace platform {

void RandomGenerator::InitState(uint32_t seed) {
  // Seeded like a linear congruential chain, then xorshift128.
  s_[0] = seed;
  s_[1] = s_[0] * 1812433253u + 1u;
  s_[2] = s_[1] * 1812433253u + 1u;
  s_[3] = s_[2] * 1812433253u + 1u;
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[3] = 1;
}

void RandomGenerator::SetState(const State& state) {
  for (std::size_t i = 0; i < state.size(); ++i) s_[i] = state[i];
  // An all-zero state would draw zeros for ever, as InitState never leaves it.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[3] = 1;
}

uint32_t RandomGenerator::NextUInt() {
  uint32_t t = s_[0] ^ (s_[0] << 11);
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t ^ (t >> 8);
  return s_[3];
}

int32_t RandomGenerator::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float RandomGenerator::value() { return static_cast<float>(NextUInt() & 0x7FFFFF) / 8388607.0f; }

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

RandomGenerator& Random::Generator() { return Engine::Current().random(); }
void Random::InitState(int32_t seed) { Generator().InitState(static_cast<uint32_t>(seed)); }
int32_t Random::Range(int32_t a, int32_t b) { return Generator().Range(a, b); }
float Random::Range(float a, float b) { return Generator().Range(a, b); }
float Random::value() { return Generator().value(); }

}  // namespace platform
