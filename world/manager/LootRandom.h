#pragma once
// The draws of tile loot. The server's generator is seeded from the cryptographic generator: the
// world's shared generator is seeded from the season and the land centres, so its loot draws would
// be predictable from what any client can compute. Tests inject a scripted generator.
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/engine/Random.h"

class ILootRandom {
 public:
  virtual ~ILootRandom() = default;
  // [min, max); min when max <= min.
  virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;
  // [min, max].
  virtual float Range(float minInclusive, float maxInclusive) = 0;
  // The generator that rolls a new item's rarity and stats.
  virtual platform::RandomGenerator& ItemGenerator() = 0;
};

// Every draw takes fresh bits from the cryptographic generator, fetched in blocks.
class CryptoLootRandom final : public ILootRandom {
 public:
  // Both throw std::runtime_error when the system's random source fails.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
  float Range(float minInclusive, float maxInclusive) override;
  // Reseeded from the cryptographic generator on every call.
  platform::RandomGenerator& ItemGenerator() override;

 private:
  uint64_t Next64();
  std::array<uint64_t, 64> buffer_{};
  std::size_t used_ = buffer_.size();
  platform::RandomGenerator items_;
};
