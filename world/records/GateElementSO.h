#pragma once
// An authored gate of the map: the rings it stands in, its level and its help pages.
#include <cstdint>
#include <vector>

#include "core/utils/EnumNames.h"
#include "ui/assets/FAQDataSO.h"

// Rings as flags; All is every bit.
GAME_ENUM(GateCondition, int32_t, None = 0, Grass = 1, Undead = 2, White = 4, All = -1)

constexpr bool HasGateCondition(GateCondition set, GateCondition flag) {
  return (static_cast<int32_t>(set) & static_cast<int32_t>(flag)) != 0;
}

struct GateElementSO {
  GateCondition MapZoneType = GateCondition::None;
  int32_t level = 0;
  std::vector<FAQDataSORef> datas;
};
