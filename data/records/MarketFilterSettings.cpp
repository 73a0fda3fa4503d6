/*
 * Supplies the default choices of the market filters and reduces configured or card data to the
 * entries a filter may use. The default builders return plain lists, which the two option
 * constructors copy into their fields, so a fresh settings record is usable before any
 * configuration is read into it. Group ids and equipment types have their own validity checks,
 * which report a result and change nothing. For ingredients, the stats found on the cards are
 * collected into a sorted list first, and the configured stats are then matched against it.
 */
#include "data/records/MarketFilterSettings.h"

#include <algorithm>

#include "core/utils/Culture.h"
#include "core/utils/Utf8.h"
#include "data/records/Card.h"

namespace KDR::DataModels::BaseModels {

bool MarketEquipmentGroupOption::IsValidId(const platform::Str& value) {
  // The limit counts UTF-8 bytes, so 50 characters of three bytes each (150 bytes) are refused
  // although they are only 50 characters. The encoding must be proven valid here because the steps
  // below decode the text.
  if (value.IsNull() || value.empty() || value.size() > MaximumIdBytes || !Utf8::IsValid(value)) return false;
  if (Utf8::Utf16Length(value) > MaximumIdBytes) return false;
  std::size_t pos = 0;
  // Utf8::Next moves `pos` past the character it returns, which is what ends the loop. One
  // character that is not white space is enough: "  a" is accepted at its third character, while
  // three spaces run to the end and are refused.
  while (pos < value.size())
    if (!Culture::IsWhiteSpace(Utf8::Next(value, pos))) return true;
  return false;
}

bool MarketEquipmentGroupOption::IsValidEquipmentTypeOption() const {
  if (!IsValidId(id) || equipmentTypes.IsNull() || equipmentTypes.empty() || equipmentTypes.size() > MaximumSelections)
    return false;
  // A single unsuitable type refuses the whole group. Duplicate types pass, and neither `enabled`
  // nor `dialogId` takes part in the result.
  return std::all_of(equipmentTypes.begin(), equipmentTypes.end(), [](EquipmentType type) {
    return EnumIsDefined(type) && type != EquipmentType::Ingredient && type != EquipmentType::All;
  });
}

MarketItemFilterOptions::MarketItemFilterOptions()
    : groups(MarketFilterSettings::DefaultGroups()),
      rarities{RareType::Common, RareType::Rare, RareType::Epic, RareType::Legendary},
      stats(MarketFilterSettings::DefaultItemStats()) {}

MarketIngredientFilterOptions::MarketIngredientFilterOptions()
    : currencies(MarketFilterSettings::DefaultCurrencies()), stats(MarketFilterSettings::DefaultItemStats()) {}

platform::List<MarketSellCurrency> MarketFilterSettings::DefaultCurrencies() {
  return {MarketSellCurrency::Gold, MarketSellCurrency::Diamond};
}

platform::List<StatType> MarketFilterSettings::DefaultItemStats() {
  return {StatType::Health,        StatType::Speed,      StatType::Damage,        StatType::CraftChance,
          StatType::Critical,      StatType::Defense,    StatType::InventorySlot, StatType::IngredientSlot,
          StatType::CriticalBonus, StatType::Dodge,      StatType::Accuracy,      StatType::LifeSteal,
          StatType::Counterattack, StatType::GoldRate,   StatType::DiamondRate,   StatType::IngredientRate,
          StatType::Multitarget,   StatType::PoisonStat, StatType::FreezeStat,    StatType::FireStat,
          StatType::HealLongTime,  StatType::Wind,       StatType::Summon,        StatType::Invincible,
          StatType::Fury};
}

platform::List<std::shared_ptr<MarketEquipmentGroupOption>> MarketFilterSettings::DefaultGroups() {
  using E = EquipmentType;
  // The number after each id is the group's `dialogId`. Types that share a group are offered as
  // one choice, such as Scroll and Summon.
  return {Group("Skin", 1562, {E::Hair, E::FaceHair, E::Eye, E::Body}),
          Group("Horse", 123, {E::Horse}),
          Group("Pet", 125, {E::Pet}),
          Group("Artifact", 318, {E::Artifact}),
          Group("Item", 124, {E::Item, E::BuffItem}),
          Group("SummonScroll", 1563, {E::Scroll, E::Summon}),
          Group("CollectionHorse", 1564, {E::SkinAttack, E::SkinRun, E::SkinIdle}),
          Group("CollectionPet", 1565, {E::SkinRunPet, E::SkinIdlePet}),
          Group("Avatar", 822, {E::Avatar}),
          Group("Emote", 1215, {E::Emote}),
          Group("Egg", 1474, {E::Egg}),
          Group("Blueprint", 1510, {E::Blueprint})};
}

std::shared_ptr<MarketEquipmentGroupOption> MarketFilterSettings::Group(std::string_view id, int32_t dialogId,
                                                                        std::initializer_list<EquipmentType> types) {
  auto group = std::make_shared<MarketEquipmentGroupOption>();
  group->id = platform::Str(id);
  group->enabled = true;
  group->dialogId = dialogId;
  group->equipmentTypes = types;
  return group;
}

platform::List<MarketSellCurrency> MarketFilterSettings::IngredientCurrencies(
    const MarketIngredientFilterOptions* options) {
  platform::List<MarketSellCurrency> out;
  if (!options || !options->enabled || !options->currencyEnabled || options->currencies.IsNull()) return out;
  for (MarketSellCurrency currency : options->currencies) {
    // Any is dropped like the other values and does not stand for both currencies. A list of
    // Diamond, Shard, Gold, Diamond therefore gives Diamond, Gold.
    if (currency != MarketSellCurrency::Gold && currency != MarketSellCurrency::Diamond) continue;
    if (std::find(out.begin(), out.end(), currency) == out.end()) out.push_back(currency);
  }
  return out;
}

std::vector<StatType> MarketFilterSettings::GetStoneStats(std::span<const std::shared_ptr<Card>> cards) {
  std::vector<StatType> out;
  for (const auto& card : cards) {
    if (!card || !card->isAvailable || card->equipmentType != EquipmentType::Ingredient || card->stats.empty())
      continue;
    for (const auto& stat : card->stats) {
      if (!stat || stat->statType == StatType::SuccessChance || !EnumIsDefined(stat->statType)) continue;
      // Inserting at the lower bound keeps `out` sorted and free of duplicates, and
      // FilterStoneStats relies on that order for its binary search. A stat already present is
      // found at `at` and skipped.
      auto at = std::lower_bound(out.begin(), out.end(), stat->statType);
      if (at == out.end() || *at != stat->statType) out.insert(at, stat->statType);
    }
  }
  return out;
}

platform::List<StatType> MarketFilterSettings::FilterStoneStats(const platform::List<StatType>& configured,
                                                                std::span<const std::shared_ptr<Card>> cards) {
  platform::List<StatType> out;
  if (configured.IsNull()) return out;
  const std::vector<StatType> stone = GetStoneStats(cards);
  for (StatType stat : configured) {
    if (!std::binary_search(stone.begin(), stone.end(), stat)) continue;
    // The result follows the configured order and is not sorted, so duplicates are looked for with
    // a linear search.
    if (std::find(out.begin(), out.end(), stat) == out.end()) out.push_back(stat);
  }
  return out;
}

}  // namespace KDR::DataModels::BaseModels
