#pragma once
// The random-value operations of SceneUtils, on the engine's shared generator.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/engine/Vector.h"

namespace KDR::Scene::SceneUtils {

// The zero value of a type: T{}, and the colour (0, 0, 0, 0).
template <class T>
T ZeroValue() {
  if constexpr (std::is_same_v<T, platform::Color>)
    return platform::Color(0, 0, 0, 0);
  else
    return T{};
}

// A uniformly drawn element; the zero value of T for an empty list.
template <class T>
T GetRandomValue(std::span<const T> list) {
  if (list.empty()) return ZeroValue<T>();
  return list[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int32_t>(list.size())))];
}
template <class T>
T GetRandomValue(const std::vector<T>& list) {
  return GetRandomValue(std::span<const T>(list));
}
template <class T>
T GetRandomValue(const std::vector<T>* list) {
  return list ? GetRandomValue(*list) : ZeroValue<T>();
}

// A point between `radiusThickness` and `radius` from `center` (uniform along the radius, so denser
// near the inner edge); `center` itself when the ring is empty.
platform::Vector2 GetRandomPosition(platform::Vector2 center, float radius, float radiusThickness);

// A uniformly drawn element not equal to `exception`. Callers leave at least one.
int32_t GetRandomExceptOne(int32_t exception, std::span<const int32_t> arrayToRandom);
// A uniformly drawn element equal to none of `exceptions`.
int32_t GetRandomExceptThese(std::span<const int32_t> exceptions, std::span<const int32_t> arrayToRandom);
// A uniformly drawn integer of 0 .. lengthToRandom - 1 equal to none of `exceptions`.
int32_t GetRandomExceptThese(std::span<const int32_t> exceptions, int32_t lengthToRandom);

}  // namespace KDR::Scene::SceneUtils
