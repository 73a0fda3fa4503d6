/*
 * Grows stat values by level, copies stats, maintains the stat sheet and rolls random stats. In a
 * sheet, raw entries collect in `stats`, UpdateStats sums them into `finalStats`, and effects,
 * buffs and clamps then edit those totals in place. Lookups in `finalStats` go by position, so its
 * order must follow the numeric stat types. The power sums at the end read raw entries, never the
 * totals.
 */
#include "data/records/Stat.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "core/utils/DataUtilsPower.h"
#include "core/utils/Numeric.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "platform/engine/Random.h"

namespace KDR::DataModels::BaseModels {

namespace {

// Also applies to building parts while no configuration is available.
constexpr int32_t kDefaultLevelCap = 9;

// Deep copy. A null list stays null and null elements keep their place, so positions in a copied
// `finalStats` still match the stat types.
StatValueList CloneEntries(const StatValueList& entries) {
  if (entries.IsNull()) return StatValueList::Null();
  StatValueList out;
  out.reserve(entries.size());
  for (const auto& e : entries) out.push_back(e ? std::make_shared<StatValue>(*e) : nullptr);
  return out;
}

}  // namespace

int32_t StatLevelCap(EquipmentType equipmentType) {
  if (equipmentType == EquipmentType::BuildingPart)
    if (auto config = TryGetGameDataConfig()) return config->maxLevelBuilding;
  return kDefaultLevelCap;
}

float GrowStatValue(float value, StatType statType, int32_t level, EquipmentType equipmentType) {
  if (statType == StatType::CoolDown) return value;
  // Above the cap an item keeps the growth of the cap: a higher level never weakens it.
  int32_t grown = std::min(level, StatLevelCap(equipmentType));
  // Value 10 at level 12 with cap 9 gives 10 x 1.1^9, about 23.58. Only the upper end is capped:
  // level -1 divides by 1.1. The power is computed in double from the float 1.1f and then
  // narrowed; changing either step can shift the last digits.
  auto factor = static_cast<float>(std::pow(static_cast<double>(1.1f), static_cast<double>(grown)));
  return value * factor;
}

Stat Stat::CopyOf(const Stat& stat) {
  Stat out;
  platform::CopyObjectExcept(out, stat, &Stat::statValueType);
  return out;
}

std::string Stat::ToString() const {
  return "StatType " + EnumName(statType) + " Value: " + Numeric::ToText(value) + " DataType " + EnumName(statDataType);
}

StatValue StatValue::CopyOf(const StatValue& stat) {
  StatValue out;
  platform::CopyObjectExcept(out, stat, &StatValue::statDataType);
  return out;
}

std::string StatValue::Log() const { return EnumName(statType) + " :" + Numeric::ToText(value); }

// ---- StatData

StatData::StatData(const StatData& other)
    : stats(CloneEntries(other.stats)), finalStats(CloneEntries(other.finalStats)) {}

// Puts new entry objects in place, so a pointer taken earlier from GetStat no longer follows this
// sheet.
StatData& StatData::operator=(const StatData& other) {
  if (this != &other) {
    stats = CloneEntries(other.stats);
    finalStats = CloneEntries(other.finalStats);
  }
  return *this;
}

// Rebuilds only the totals and leaves `stats` as it is. Entry i gets type i, which FinalEntry and
// GetStat rely on without checking the entry's own type.
void StatData::Initialize(int32_t /*level*/) {
  StatValueList entries;
  entries.reserve(kStatTypeCount);
  for (int32_t i = 0; i < kStatTypeCount; ++i) {
    auto entry = std::make_shared<StatValue>();
    entry->statType = static_cast<StatType>(i);
    entries.push_back(std::move(entry));
  }
  finalStats = std::move(entries);
}

// Borrowed pointer, owned by `finalStats`; null for a type outside the list or an empty place in
// it.
StatValue* StatData::FinalEntry(StatType statType) const {
  auto index = static_cast<int32_t>(statType);
  if (index < 0 || static_cast<std::size_t>(index) >= finalStats.size()) return nullptr;
  return finalStats[static_cast<std::size_t>(index)].get();
}

std::shared_ptr<StatValue> StatData::GetStat(StatType statType) const {
  auto index = static_cast<int32_t>(statType);
  if (index >= 0 && static_cast<std::size_t>(index) < finalStats.size() && finalStats[static_cast<std::size_t>(index)])
    return finalStats[static_cast<std::size_t>(index)];
  // Writes to this entry do not reach the sheet.
  auto detached = std::make_shared<StatValue>();
  detached->statType = statType;
  return detached;
}

float StatData::ClampFinalStats(StatType statType, float max) {
  StatValue* entry = FinalEntry(statType);
  if (!entry) return 0;
  entry->value = std::min(entry->value, max);
  return entry->value;
}

// The sheet shares these entries with the caller, so a later change to one shows in the totals at
// the next UpdateStats. Level 0 means a factor of 1: values are summed as stored.
void StatData::AddStats(const StatValueList& addStats, EquipmentType equipmentType) {
  for (const auto& s : addStats)
    if (s) stats.push_back(s);
  UpdateStats(0, equipmentType);
}

// The recalculation covers the entries added earlier too, so the level and equipment type of the
// latest call apply to the whole sheet.
void StatData::AddStats(const StatList& addStats, int32_t level, EquipmentType equipmentType) {
  for (const auto& s : addStats)
    if (s) stats.push_back(std::make_shared<StatValue>(*s));
  UpdateStats(level, equipmentType);
}

void StatData::UpdateStats(int32_t level, EquipmentType equipmentType) {
  for (const auto& f : finalStats) {
    if (!f) continue;
    // Health entries Add 10, Add 5 and Max 50 at level 1 total 16.5: both Add values grow by 1.1
    // and Max is skipped. A type without entries ends at 0.
    float sum = 0;
    for (const auto& s : stats)
      if (s && s->statType == f->statType && s->statValueType == StatValueType::Add)
        sum += s->GetValue(level, equipmentType);
    f->value = sum;
  }
}

void StatData::AddEffect(const StatData& effectData) {
  for (const auto& f : finalStats) {
    if (!f) continue;
    for (const auto& e : effectData.finalStats) {
      if (!e || e->statType != f->statType || e->statValueType == StatValueType::Max) continue;
      // Level 0 takes the effect's value without growth.
      float v = e->GetValue(0, EquipmentType::All);
      switch (f->statType) {
        case StatType::HitSpeed: break;
        case StatType::Heal:
        case StatType::PoisonDoT:
        case StatType::FreezeDoT:
        case StatType::FireDot: f->value += v; break;
        // A total of 200 with an effect of 10 becomes 220. Calls compound, and a total of 0 stays
        // 0.
        default: f->value = f->value * (1 + v / 100); break;
      }
    }
  }
}

// Adds flat amounts for every type, HitSpeed included, whatever the value type. Order against
// AddEffect matters: 100 with a 10 per cent effect and then a buff of 5 is 115, the other way
// round 115.5.
void StatData::AddBuff(const StatData& buffData) {
  for (const auto& f : finalStats) {
    if (!f) continue;
    for (const auto& e : buffData.finalStats)
      if (e && e->statType == f->statType) f->value += e->value;
  }
}

// Zeroes the totals in place, so pointers from GetStat stay attached to the sheet.
void StatData::ResetStats() {
  stats = StatValueList();
  for (const auto& f : finalStats)
    if (f) f->value = 0;
}

// ---- rolls

platform::RandomGenerator NewRollGenerator() {
  // One seeder per thread needs no lock, and the random device is read once per thread rather than
  // on each call.
  thread_local std::mt19937 seeder{std::random_device{}()};
  return platform::RandomGenerator(static_cast<uint32_t>(seeder()));
}

std::shared_ptr<Stat> CreateRandomPVPStat(platform::RandomGenerator* rng) {
  platform::RandomGenerator& g = rng ? *rng : platform::Random::Generator();
  auto stat = std::make_shared<Stat>();
  stat->statDataType = StatDataType::Multipler;
  // The type is drawn before the value; swapping the two draws changes what a given seed produces.
  // The integer upper bound must be exclusive, as the table size is not a valid index.
  stat->statType =
      kCollectionStats[static_cast<std::size_t>(g.Range(0, static_cast<int32_t>(kCollectionStats.size())))];
  stat->value = g.Range(3.0f, 5.0f);
  stat->statValueType = StatValueType::Add;
  return stat;
}

}  // namespace KDR::DataModels::BaseModels

namespace KDR::DataModel::Utils::DataUtils {

namespace BM = ::KDR::DataModels::BaseModels;

// Max entries count here as well, while effects, buffs and clamps do not, since they only touch
// `finalStats`.
float GetPowerStats(const BM::StatData& statData) {
  float sum = 0;
  for (const auto& s : statData.stats)
    if (s) sum += GetPowerStat(s->statType, s->value);
  return sum;
}

float GetPowerStats(const BM::StatValueList& stats, int32_t level, BM::EquipmentType equipmentType) {
  float sum = 0;
  for (const auto& s : stats)
    if (s) sum += GetPowerStat(s->statType, s->GetValue(level, equipmentType));
  return sum;
}

}  // namespace KDR::DataModel::Utils::DataUtils
