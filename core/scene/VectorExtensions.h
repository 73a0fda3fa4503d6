#pragma once
// Conversions between float vectors and integer grid vectors, and validity tests. ToVector2Int is
// the one conversion of a world position to a tile coordinate: each component goes to the nearest
// integer, halves to the even one (2.5 -> 2, -2.5 -> -2, 3.5 -> 4).
#include <cstdint>
#include <limits>

#include "platform/engine/Vector.h"

namespace KDR::Scene::VectorExtensions {

inline const platform::Vector2 InvalidVector2{std::numeric_limits<float>::quiet_NaN(),
                                              std::numeric_limits<float>::quiet_NaN()};
// Its z is 0, not NaN.
inline const platform::Vector3 InvalidVector3{std::numeric_limits<float>::quiet_NaN(),
                                              std::numeric_limits<float>::quiet_NaN(), 0};

platform::Vector2Int ToVector2Int(platform::Vector2 v);
platform::Vector2Int ToVector2Int(platform::Vector3 v);
platform::Vector2Int ToVector2Int(platform::Vector3Int v);
platform::Vector3Int ToVector3Int(platform::Vector3 v);
platform::Vector3Int ToVector3Int(platform::Vector2Int v, int32_t z);
platform::Vector2 ToVector2(platform::Vector2Int v);
platform::Vector3 ToVector3(platform::Vector2Int v, float z);
platform::Vector3 ToVector3(platform::Vector3Int v);
bool IsInvalid(platform::Vector2 v);
bool IsValid(platform::Vector2 v);
bool IsInvalid(platform::Vector3 v);
bool IsValid(platform::Vector3 v);

}  // namespace KDR::Scene::VectorExtensions
