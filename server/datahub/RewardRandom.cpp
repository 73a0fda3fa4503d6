/*
 * Serves integer, float and seed draws from one block of random words filled by OpenSSL. Each draw
 * consumes at least one word.
 */
#include "server/datahub/RewardRandom.h"

#include <openssl/rand.h>

#include <stdexcept>

// used_ starts at the buffer's size, so the first call fills it. After a failed fill used_ is
// unchanged, and the next call tries again.
uint64_t CryptoRewardRandom::Next64() {
  if (used_ == buffer_.size()) {
    if (RAND_bytes(reinterpret_cast<unsigned char*>(buffer_.data()), static_cast<int>(sizeof(buffer_))) != 1)
      throw std::runtime_error("CryptoRewardRandom: no random bytes");
    used_ = 0;
  }
  return buffer_[used_++];
}

int32_t CryptoRewardRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Subtracted in 64 bits, because a range from INT32_MIN to INT32_MAX does not fit in int32_t.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t bits = Next64();
  while (bits >= limit) bits = Next64();
  return static_cast<int32_t>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(bits % span));
}

float CryptoRewardRandom::Range(float minInclusive, float maxInclusive) {
  // Written as a negation so that a NaN bound also returns the minimum.
  if (!(maxInclusive > minInclusive)) return minInclusive;
  // 24 bits over [0, 2^24]: both ends reachable, as the draws expect.
  const uint64_t steps = uint64_t{1} << 24;
  const double unit = static_cast<double>(Next64() % (steps + 1)) / static_cast<double>(steps);
  const double value = minInclusive + unit * (static_cast<double>(maxInclusive) - minInclusive);
  return value > maxInclusive ? maxInclusive : static_cast<float>(value);
}

uint32_t CryptoRewardRandom::NextSeed() { return static_cast<uint32_t>(Next64()); }
