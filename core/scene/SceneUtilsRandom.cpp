/*
 * Draws random points and integers from the engine's shared generator. The exclusion functions
 * each copy or build their own pool, and DrawExcept strips the excluded values before its single
 * draw, so no redraw loop is needed.
 */
#include "core/scene/SceneUtilsRandom.h"

#include <stdexcept>

namespace KDR::Scene::SceneUtils {

namespace {
int32_t DrawExcept(std::vector<int32_t> pool, std::span<const int32_t> exceptions) {
  std::erase_if(pool,
                [&](int32_t v) { return std::find(exceptions.begin(), exceptions.end(), v) != exceptions.end(); });
  // Also reached when the pool was empty from the start, such as a `lengthToRandom` of 0. Repeated
  // values stay in the pool and weigh the draw.
  if (pool.empty()) throw std::invalid_argument("every value is excluded");
  return pool[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int32_t>(pool.size())))];
}
}  // namespace

platform::Vector2 GetRandomPosition(platform::Vector2 center, float radius, float radiusThickness) {
  // This path draws nothing, so the shared generator's sequence does not advance.
  if (radiusThickness >= radius) return center;
  float d = platform::Random::Range(radiusThickness, radius);
  float a = platform::Random::Range(0.0f, 6.2831855f);
  return {center.x + d * std::cos(a), center.y + d * std::sin(a)};
}

int32_t GetRandomExceptOne(int32_t exception, std::span<const int32_t> arrayToRandom) {
  const int32_t excluded[] = {exception};
  return DrawExcept(std::vector<int32_t>(arrayToRandom.begin(), arrayToRandom.end()), excluded);
}

int32_t GetRandomExceptThese(std::span<const int32_t> exceptions, std::span<const int32_t> arrayToRandom) {
  return DrawExcept(std::vector<int32_t>(arrayToRandom.begin(), arrayToRandom.end()), exceptions);
}

int32_t GetRandomExceptThese(std::span<const int32_t> exceptions, int32_t lengthToRandom) {
  std::vector<int32_t> pool;
  for (int32_t i = 0; i < lengthToRandom; ++i) pool.push_back(i);
  return DrawExcept(std::move(pool), exceptions);
}

}  // namespace KDR::Scene::SceneUtils
