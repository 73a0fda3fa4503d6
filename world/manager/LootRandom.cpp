/*
 * Serves loot draws from a block of 64 random words, refilled through OpenSSL when all are used.
 */
#include "world/manager/LootRandom.h"

#include <openssl/rand.h>

#include <stdexcept>

uint64_t CryptoLootRandom::Next64() {
  if (used_ == buffer_.size()) {
    if (RAND_bytes(reinterpret_cast<unsigned char*>(buffer_.data()), static_cast<int>(sizeof(buffer_))) != 1)
      throw std::runtime_error("no secure random bytes for tile loot");
    used_ = 0;
  }
  return buffer_[used_++];
}

int32_t CryptoLootRandom::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Subtracting in 64 bits keeps the widest int32 range from overflowing. With a span of 10 the
  // limit ends in ...610, and the six values from there to UINT64_MAX are redrawn.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t v = Next64();
  while (v >= limit) v = Next64();
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(v % span));
}

float CryptoLootRandom::Range(float minInclusive, float maxInclusive) {
  // The top 24 bits fit a float exactly, so t can reach both 0 and 1.
  const float t = static_cast<float>(Next64() >> 40) / static_cast<float>((1u << 24) - 1);
  return minInclusive + (maxInclusive - minInclusive) * t;
}

platform::RandomGenerator& CryptoLootRandom::ItemGenerator() {
  items_.InitState(static_cast<uint32_t>(Next64()));
  return items_;
}
