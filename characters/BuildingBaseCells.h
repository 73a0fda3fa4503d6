#pragma once

#include "platform/engine/Vector.h"

// The static building base a networked building stands on is drawn by the map view; while the
// building's own figure is there, the base under it is hidden.
namespace BuildingBaseCells {

// The cell under a standing building: its position rounded, halves to the even number.
platform::Vector2Int UnderBuilding(platform::Vector3 position);

// Hides the base at the building's cell when the map view is there and has one.
void HideUnder(platform::Vector3 position);

}  // namespace BuildingBaseCells
