#pragma once
// The text form of a cell, "x_y" in decimal (the cell -12, 30 is "-12_30"), used as tile, village and
// building id, and its reading back.
#include <string>
#include <string_view>

#include "platform/engine/Vector.h"

namespace WorldHelper {

// The first two "_"-separated parts as decimal 32-bit integers; further parts are ignored. A part
// that is missing or not a number gives (0, 0).
platform::Vector2Int ConvertPosition(std::string_view text);
// As above; false (and the cell (0, 0)) when the text does not hold a cell.
bool ConvertPosition_Safe(std::string_view text, platform::Vector2Int& cell);
std::string ConvertPosition(platform::Vector2Int cell);

}  // namespace WorldHelper
