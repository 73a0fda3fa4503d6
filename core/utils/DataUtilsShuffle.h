#pragma once
// The shuffles of lists and arrays over the engine's generator. Kept out of DataUtilsCommon.h so
// that its many users do not depend on the generator's header.
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "core/utils/DataUtilsCommon.h"
#include "platform/engine/Random.h"

namespace KDR::DataModel::Utils::DataUtils {

namespace detail {
template <class T>
void ShuffleWith(std::span<T> items, platform::RandomGenerator& gen) {
  for (std::size_t n = items.size(); n > 1; --n) {
    std::size_t k = static_cast<std::size_t>(gen.Range(0, static_cast<int32_t>(n)));
    std::swap(items[k], items[n - 1]);
  }
}
}  // namespace detail

// Every order equally likely.
template <class T>
void Shuffle(std::vector<T>& list) {
  platform::RandomGenerator gen(detail::ClockSeed());
  detail::ShuffleWith(std::span<T>(list), gen);
}
template <class T>
void Shuffle(std::vector<T>& list, int seed) {
  platform::RandomGenerator gen(static_cast<uint32_t>(seed));
  detail::ShuffleWith(std::span<T>(list), gen);
}
// The array forms never leave an element in place: each round swaps the last unplaced element with
// one drawn below it, with a new generator per round (seeded with seed + round in the seeded form).
template <class T>
void ShuffleArray(std::span<T> array) {
  for (std::size_t n = array.size(); n > 1; --n) {
    platform::RandomGenerator gen(detail::ClockSeed());
    std::size_t k = static_cast<std::size_t>(gen.Range(0, static_cast<int32_t>(n - 1)));
    std::swap(array[k], array[n - 1]);
  }
}
template <class T>
void ShuffleArray(std::span<T> array, int seed) {
  uint32_t round = 0;
  for (std::size_t n = array.size(); n > 1; --n, ++round) {
    platform::RandomGenerator gen(static_cast<uint32_t>(seed) + round);
    std::size_t k = static_cast<std::size_t>(gen.Range(0, static_cast<int32_t>(n - 1)));
    std::swap(array[k], array[n - 1]);
  }
}
template <class T>
void ShuffleArray(std::vector<T>& array) {
  ShuffleArray(std::span<T>(array));
}
template <class T>
void ShuffleArray(std::vector<T>& array, int seed) {
  ShuffleArray(std::span<T>(array), seed);
}

}  // namespace KDR::DataModel::Utils::DataUtils
