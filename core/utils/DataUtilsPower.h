#pragma once
// The stat power formula (a stat value as power points and back) and the bot names of DataUtils.
//
//   GetPowerStat(Health, 100) -> 2      GetPowerStat(Speed, 1) -> 2.5      GetPowerStat(Luck, 1000) -> 0
//   GetStatValueFromPower(Critical, 2) -> 10
//
// The forms over stat lists and sheets take the records of data/records/Stat.h and live there.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/utils/StatType.h"
#include "platform/engine/Random.h"

namespace KDR::DataModel::Utils::DataUtils {

// The power of one stat value: value / divisor for the weighted types (Health 50, Damage 7.5,
// Speed 0.4, InventorySlot and IngredientSlot 1), 0 for the types worth no power, value / 5 for
// every other type (also a number outside the enumeration). Single precision.
float GetPowerStat(::KDR::DataModels::BaseModels::StatType statType, float value);
// The inverse: the stat value worth that power; 0 for the types worth no power.
float GetStatValueFromPower(::KDR::DataModels::BaseModels::StatType statType, float power);

// The divisor of a weighted stat type; false for the others.
bool TryGetPowerDivisor(::KDR::DataModels::BaseModels::StatType statType, float& divisor);
// The stat types worth no power.
bool IsPowerIgnoredStat(::KDR::DataModels::BaseModels::StatType statType);

// 300 names of 3 to 11 letters: given names at 0 to 200, family names at 201 to 299.
extern const std::array<std::string_view, 300> BotNames;

// A bot name followed by a number from 0 to 999,999,999 in plain decimal ("Hazel48215"). The first
// form draws from two fresh clock-seeded generators; the second from `rng`.
std::string GetRandomBotName();
std::string GetRandomBotName(platform::RandomGenerator& rng);

}  // namespace KDR::DataModel::Utils::DataUtils
