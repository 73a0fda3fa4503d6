/*
 * Shuffles a list of any element type through a swap callback, so the typed templates share this
 * one loop; the random source is chosen first, then elements are swapped from the last index down.
 */
#include "core/scene/CollectionsExtension.h"

#include <chrono>

namespace KDR::Scene::CollectionsExtension {

void ShuffleIndices(std::size_t count, ShuffleRNG rngType, std::optional<int32_t> seed,
                    void (*swap)(void*, std::size_t, std::size_t), void* list) {
  if (count <= 1) return;
  platform::RandomGenerator own;
  platform::RandomGenerator* gen = &own;
  if (rngType == ShuffleRNG::SystemRandom) {
    own.InitState(seed ? static_cast<uint32_t>(*seed)
                       : static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
  } else {
    gen = &platform::Random::Generator();
    if (seed) gen->InitState(static_cast<uint32_t>(*seed));
  }
  // With count 4, i goes 3, 2, 1 and j is drawn from 0 to i: Range excludes its upper bound, and i
  // + 1 lets an element stay in place.
  for (std::size_t i = count - 1; i >= 1; --i) {
    std::size_t j = static_cast<std::size_t>(gen->Range(0, static_cast<int32_t>(i + 1)));
    swap(list, j, i);
  }
}

}  // namespace KDR::Scene::CollectionsExtension
