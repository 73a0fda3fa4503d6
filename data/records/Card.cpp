/*
 * Answers questions about a card: which type group it belongs to, how strong its stats are and
 * what its recipe yields. The group tests are free functions on EquipmentType, which the Card
 * methods reuse. The stat methods scan the stats list in order, skip null entries and, for a
 * lookup, stop at the first match.
 */
#include "data/records/Card.h"

#include "core/utils/DataUtilsPower.h"
#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(Card)

namespace {
constexpr int32_t N(EquipmentType t) { return static_cast<int32_t>(t); }
}  // namespace

bool IsSkinType(EquipmentType type) {
  return type == EquipmentType::Hair || type == EquipmentType::FaceHair || type == EquipmentType::Body ||
         type == EquipmentType::Eye;
}

// Tests two number ranges, so types 29 to 31 between them are excluded. An enumerator added inside
// a range joins the group automatically.
bool IsCardCollectionType(EquipmentType type) {
  int32_t n = N(type);
  return (n >= N(EquipmentType::SkinAttack) && n <= N(EquipmentType::SkinTitle)) ||
         (n >= N(EquipmentType::Avatar) && n <= N(EquipmentType::Emote));
}

bool IsItemCollectionType(EquipmentType type) { return type != EquipmentType::SkinTitle && IsCardCollectionType(type); }

bool IsFlatCollectionType(EquipmentType type) {
  return type == EquipmentType::Avatar || type == EquipmentType::SkinHorse || type == EquipmentType::Emote;
}

bool IsCollectionPetType(EquipmentType type) {
  return type == EquipmentType::SkinRunPet || type == EquipmentType::SkinIdlePet;
}

bool IsCollectionHorseType(EquipmentType type) {
  int32_t n = N(type);
  return n >= N(EquipmentType::SkinAttack) && n <= N(EquipmentType::SkinDeath);
}

// One bound other than 0 is enough: 0 to 5 counts as a range, 0 to 0 does not.
bool Card::hasPowerRange() const {
  for (const auto& s : stats)
    if (s && (s->minValue != 0 || s->maxValue != 0)) return true;
  return false;
}

float Card::GetPowerFromStats(bool useMinValue, bool useMaxValue) const {
  float sum = 0;
  for (const auto& s : stats) {
    if (!s) continue;
    float v = s->value;
    bool hasRange = s->minValue != 0 || s->maxValue != 0;
    if (hasRange) {
      // For value 7 with range 5 to 10, the flags give 5 or 10, and 7 when neither is set. If both
      // are set, the minimum wins.
      if (useMinValue)
        v = s->minValue;
      else if (useMaxValue)
        v = s->maxValue;
    }
    sum += KDR::DataModel::Utils::DataUtils::GetPowerStat(s->statType, v);
  }
  return sum;
}

bool Card::IsDefaultSkin(int32_t cardId) { return cardId == 0 || cardId == 10 || cardId == 31 || cardId == 88; }

// The type is checked first, so an item of another type with id 10 is not a skin even when
// defaults are included.
bool Card::IsSkin(bool includeDefault) const {
  if (!IsSkinType(equipmentType)) return false;
  return includeDefault || !IsDefaultSkin(id);
}

float Card::GetStat(StatDataType statDataType, EquipmentType type) const {
  for (const auto& s : stats)
    if (s && s->statDataType == statDataType) return s->GetValue(0, type);
  return 0;
}

float Card::GetStat(StatType statType, EquipmentType type) const {
  for (const auto& s : stats)
    if (s && s->statType == statType) return s->GetValue(0, type);
  return 0;
}

// Hands out the card's own stat, not a copy, so a change to it changes the definition for everyone
// using this card.
std::shared_ptr<Stat> Card::GetStatData(StatType statType) const {
  for (const auto& s : stats)
    if (s && s->statType == statType) return s;
  return nullptr;
}

// An entry of the right tier with no ids is passed over, and the search goes on to later entries.
platform::List<int32_t> Card::GetCardIdsByTier(CraftTier tier) const {
  for (const auto& t : craftOutputTiers)
    if (t && t->tier == tier && !t->cardIds.empty()) return t->cardIds;
  return platform::List<int32_t>();
}

// The limits are cumulative and exclusive: 8899 is Common, 8900 Rare, 9979 Epic and 9980
// Legendary.
RareType Card::RareTypeFromRoll(int32_t r) {
  if (r < 8900) return RareType::Common;
  if (r < 9900) return RareType::Rare;
  if (r < 9980) return RareType::Epic;
  return RareType::Legendary;
}

}  // namespace KDR::DataModels::BaseModels
