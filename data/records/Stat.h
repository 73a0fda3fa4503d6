#pragma once
// The three shapes of a stat: Stat (a card's stat, with a roll range), StatValue (one value of an
// item or a sheet) and StatData (a sheet that sums entries into one value per stat type).
//
// Items keep their stats at level 0 and grow them on every read: value x 1.1^level, the level
// capped at 9 (a building part's cap is the tuning configuration's maxLevelBuilding when one is
// installed); a CoolDown stat never grows.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/utils/EnumNames.h"
#include "core/utils/StatType.h"
#include "data/model/ModelEnums.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace platform {
class RandomGenerator;
}

namespace KDR::DataModels::BaseModels {

GAME_ENUM(StatDataType, int32_t, Normal = 0, Multipler = 1)
// Max entries hold an upper bound rather than an amount: they never enter a sheet's totals.
GAME_ENUM(StatValueType, int32_t, Add = 0, Max = 1)

// The level cap of stat growth for an item of that type.
int32_t StatLevelCap(EquipmentType equipmentType);
// value x 1.1^min(level, cap), single precision; a CoolDown value unchanged.
float GrowStatValue(float value, StatType statType, int32_t level, EquipmentType equipmentType);

// A stat of a card: it rolls between minValue and maxValue; value is the fixed value used when
// there is no range.
struct Stat {
  StatType statType = StatType::Health;
  float value = 0;
  float minValue = 0;
  float maxValue = 0;
  StatDataType statDataType = StatDataType::Normal;
  StatValueType statValueType = StatValueType::Add;

  GAME_RECORD(Stat, void, GAME_FIELD(statType), GAME_FIELD(value), GAME_FIELD(minValue), GAME_FIELD(maxValue),
              GAME_FIELD(statDataType), GAME_FIELD(statValueType))

  // The game's copy of a card stat: everything but the value type, which stays Add.
  static Stat CopyOf(const Stat& stat);

  float GetValue(int32_t level, EquipmentType equipmentType) const {
    return GrowStatValue(value, statType, level, equipmentType);
  }
  std::string StatName() const { return EnumName(statType); }
  // "StatType Health Value: 5 DataType Normal".
  std::string ToString() const;
};

// One value of an item or a sheet.
struct StatValue {
  StatType statType = StatType::Health;
  float value = 0;
  StatDataType statDataType = StatDataType::Normal;
  StatValueType statValueType = StatValueType::Add;

  GAME_RECORD(StatValue, void, GAME_FIELD(statType), GAME_FIELD(value), GAME_FIELD(statDataType),
              GAME_FIELD(statValueType))

  StatValue() = default;
  // Every field of the card stat.
  explicit StatValue(const Stat& stat)
      : statType(stat.statType),
        value(stat.value),
        statDataType(stat.statDataType),
        statValueType(stat.statValueType) {}
  // The stat grown to `level`; both type fields 0.
  StatValue(const StatValue& stat, int32_t level, EquipmentType equipmentType)
      : statType(stat.statType), value(stat.GetValue(level, equipmentType)) {}
  StatValue(const StatValue&) = default;
  StatValue& operator=(const StatValue&) = default;

  // The game's copy of a value: type, value and value type; the data type stays Normal.
  static StatValue CopyOf(const StatValue& stat);

  float GetValue(int32_t level, EquipmentType equipmentType) const {
    return GrowStatValue(value, statType, level, equipmentType);
  }
  std::string StatName() const { return EnumName(statType); }
  // "Health :5".
  std::string Log() const;
};

using StatList = platform::List<std::shared_ptr<Stat>>;
using StatValueList = platform::List<std::shared_ptr<StatValue>>;

// A stat sheet: the raw entries added to it and one total per stat type (index = type).
struct StatData {
  StatValueList stats;
  StatValueList finalStats;

  GAME_RECORD(StatData, void, GAME_FIELD(stats), GAME_FIELD(finalStats))

  StatData() { Initialize(0); }
  // Fresh entries, not shared with the source.
  StatData(const StatData& other);
  StatData& operator=(const StatData& other);
  StatData(StatData&&) = default;
  StatData& operator=(StatData&&) = default;

  // One zero entry per stat type; `level` is not used.
  void Initialize(int32_t level);
  const StatValueList& GetFinalStat() const { return finalStats; }
  // The live total entry of that type (the same object on every call). A type outside the sheet
  // gets a detached zero entry.
  std::shared_ptr<StatValue> GetStat(StatType statType) const;
  // Lowers the total to `max` when above it; the new total.
  float ClampFinalStats(StatType statType, float max);
  // Appends the entries themselves, then UpdateStats(0, equipmentType).
  void AddStats(const StatValueList& addStats, EquipmentType equipmentType);
  // Appends a copy of each card stat, then UpdateStats(level, equipmentType).
  void AddStats(const StatList& addStats, int32_t level, EquipmentType equipmentType);
  // Every total becomes the sum of the grown Add entries of its type; earlier effects, buffs and
  // clamps are overwritten, so rebuild in the order reset, stats, effects, buffs, clamps.
  void UpdateStats(int32_t level, EquipmentType equipmentType);
  // Per-cent effects (HitSpeed unaffected; the damage-over-time and heal types add).
  void AddEffect(const StatData& effectData);
  void AddBuff(const StatData& buffData);
  void ResetStats();

 private:
  StatValue* FinalEntry(StatType statType) const;
};

// The stat kinds a collection item's random stat is drawn from.
inline constexpr std::array<StatType, 17> kCollectionStats = {
    StatType::Accuracy, StatType::Counterattack, StatType::Critical,   StatType::CriticalBonus, StatType::Damage,
    StatType::Defense,  StatType::Dodge,         StatType::Health,     StatType::LifeSteal,     StatType::PoisonStat,
    StatType::Speed,    StatType::FireStat,      StatType::FreezeStat, StatType::Multitarget,   StatType::HealLongTime,
    StatType::Wind,     StatType::Summon};

// The stat kinds a building part's random multiplier stat is drawn from.
inline constexpr std::array<StatType, 18> kRandomStatBuildingPart = {
    StatType::Damage,   StatType::Health,     StatType::Speed,         StatType::Critical,
    StatType::Defense,  StatType::Accuracy,   StatType::Counterattack, StatType::CriticalBonus,
    StatType::Dodge,    StatType::LifeSteal,  StatType::Multitarget,   StatType::PoisonStat,
    StatType::FireStat, StatType::FreezeStat, StatType::HealLongTime,  StatType::Wind,
    StatType::Summon,   StatType::Invincible};

// Every stat type except Duration, CoolDown, NumberTarget and Radius: the stats an artifact's buff
// applies and crafting merges into an artifact.
constexpr bool IsArtifactEffectStat(StatType statType) {
  return statType != StatType::Duration && statType != StatType::CoolDown && statType != StatType::NumberTarget &&
         statType != StatType::Radius;
}

// A fresh generator for one roll, seeded unpredictably (callers include platform/engine/Random.h).
platform::RandomGenerator NewRollGenerator();

// A collection item's random PvP stat: a type from kCollectionStats, a value in [3, 5], data type
// Multipler. Draws from `rng`, or from the engine's shared generator when null.
std::shared_ptr<Stat> CreateRandomPVPStat(platform::RandomGenerator* rng = nullptr);

}  // namespace KDR::DataModels::BaseModels

namespace KDR::DataModel::Utils::DataUtils {

// The power of a sheet: its raw entries' stored values (not grown), in list order.
float GetPowerStats(const ::KDR::DataModels::BaseModels::StatData& statData);
// The power of an item's stats grown to `level`; 0 for a null list, null entries skipped.
float GetPowerStats(const ::KDR::DataModels::BaseModels::StatValueList& stats, int32_t level,
                    ::KDR::DataModels::BaseModels::EquipmentType equipmentType);

}  // namespace KDR::DataModel::Utils::DataUtils
