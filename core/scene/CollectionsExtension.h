#pragma once
// In-place shuffles with a choice of random source, and a random member of an enumeration.
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/utils/EnumNames.h"
#include "platform/engine/Random.h"

namespace KDR::Scene {

namespace CollectionsExtension {

GAME_ENUM(ShuffleRNG, int32_t, SceneEngine = 0, SystemRandom = 1)

// SceneEngine draws from the engine's shared generator (re-seeded with `seed` when given, which
// also fixes every later draw from it); SystemRandom from a private one seeded with `seed` or the
// clock. A list of at most one element is left alone and no number is drawn.
void ShuffleIndices(std::size_t count, ShuffleRNG rngType, std::optional<int32_t> seed,
                    void (*swap)(void*, std::size_t, std::size_t), void* list);

template <class T>
void Shuffle(std::vector<T>& list, ShuffleRNG rngType = ShuffleRNG::SceneEngine,
             std::optional<int32_t> seed = std::nullopt) {
  ShuffleIndices(
      list.size(), rngType, seed,
      [](void* l, std::size_t i, std::size_t j) {
        auto& v = *static_cast<std::vector<T>*>(l);
        using std::swap;
        swap(v[i], v[j]);
      },
      &list);
}
template <class T>
void Shuffle(std::vector<T>* list, ShuffleRNG rngType = ShuffleRNG::SceneEngine,
             std::optional<int32_t> seed = std::nullopt) {
  if (list) Shuffle(*list, rngType, seed);
}

}  // namespace CollectionsExtension

namespace EnumExtensions {

// A uniformly drawn member of a GAME_ENUM enumeration, from the engine's shared generator.
template <GameEnum T>
T RandomEnumValue() {
  const auto& values = EnumTableOf<T>().Values();
  if (values.empty()) return T{};
  return static_cast<T>(
      values[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int32_t>(values.size())))]);
}

}  // namespace EnumExtensions

}  // namespace KDR::Scene
