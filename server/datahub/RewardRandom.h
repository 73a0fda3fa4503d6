#pragma once
// The draws of reward resolution. The server's generator takes its bits from the cryptographic
// generator, so no client can predict a box's next roll from the rolls it has seen (the world's
// shared generator is seeded and its state follows from its outputs). Tests inject a scripted
// generator.
#include <array>
#include <cstddef>
#include <cstdint>

class IRewardRandom {
 public:
  virtual ~IRewardRandom() = default;
  // [min, max); min when max <= min.
  virtual int32_t Range(int32_t minInclusive, int32_t maxExclusive) = 0;
  // [min, max].
  virtual float Range(float minInclusive, float maxInclusive) = 0;
  // The seed of the generator that rolls one new item's stats.
  virtual uint32_t NextSeed() = 0;
};

class CryptoRewardRandom final : public IRewardRandom {
 public:
  int32_t Range(int32_t minInclusive, int32_t maxExclusive) override;
  float Range(float minInclusive, float maxInclusive) override;
  uint32_t NextSeed() override;

 private:
  uint64_t Next64();
  // Bits fetched in blocks; std::runtime_error when the system's random source fails.
  std::array<uint64_t, 64> buffer_{};
  std::size_t used_ = buffer_.size();
};
