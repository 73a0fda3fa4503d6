/*
 * Converts component by component between float vectors and integer grid vectors, and tests float
 * vectors for usable values. Going to two dimensions drops z; going from two to three takes z from
 * the caller.
 */
#include "core/scene/VectorExtensions.h"

#include <cmath>

#include "core/utils/Numeric.h"

namespace KDR::Scene::VectorExtensions {

using platform::Vector2;
using platform::Vector2Int;
using platform::Vector3;
using platform::Vector3Int;

Vector2Int ToVector2Int(Vector2 v) { return {Numeric::RoundToInt(v.x), Numeric::RoundToInt(v.y)}; }
Vector2Int ToVector2Int(Vector3 v) { return {Numeric::RoundToInt(v.x), Numeric::RoundToInt(v.y)}; }
Vector2Int ToVector2Int(Vector3Int v) { return {v.x, v.y}; }
Vector3Int ToVector3Int(Vector3 v) {
  return {Numeric::RoundToInt(v.x), Numeric::RoundToInt(v.y), Numeric::RoundToInt(v.z)};
}
Vector3Int ToVector3Int(Vector2Int v, int32_t z) { return {v.x, v.y, z}; }
Vector2 ToVector2(Vector2Int v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }
Vector3 ToVector3(Vector2Int v, float z) { return {static_cast<float>(v.x), static_cast<float>(v.y), z}; }
Vector3 ToVector3(Vector3Int v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }
bool IsInvalid(Vector2 v) { return !IsValid(v); }
// One NaN or infinite component makes the whole vector invalid. Comparing components with
// InvalidVector2 could not replace this test, because NaN is unequal even to itself.
bool IsValid(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool IsInvalid(Vector3 v) { return !IsValid(v); }
bool IsValid(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace KDR::Scene::VectorExtensions
