/*
 * Decides forge questions from item records and the cards they point to, holding no state of its
 * own. Ingredient checks first work out whether a blueprint leads to traps or to mobs by following
 * its tiers to summon cards and those to their outputs, then compare stats by the rule for that
 * kind. Output matching walks the same tiers but looks only for the selected id. Cards are looked
 * up by id through DataHolder::Instance(), so its tables must be loaded first; an id without a
 * card is passed over.
 */
#include "data/rules/ForgeCraftRules.h"

#include <algorithm>
#include <cmath>

#include "core/utils/Numeric.h"
#include "data/records/ItemPrices.h"
#include "data/static/DataHolder.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using BM::StatType;

namespace {

std::shared_ptr<BM::Card> CardOf(int32_t id) { return BM::DataHolder::Instance().GetData<BM::Card>(id); }

// Works for both stat lists, the card's and the equipment's, since it needs only iteration and a
// statType; null entries count as no match.
template <class List>
bool HasType(const List& stats, StatType type) {
  return std::any_of(stats.begin(), stats.end(), [&](const auto& s) { return s && s->statType == type; });
}

}  // namespace

const std::set<StatType> ForgeCraftRules::SiegeIngredientStats = {
    StatType::Health,   StatType::Speed,         StatType::Damage, StatType::Defense,
    StatType::Critical, StatType::CriticalBonus, StatType::Dodge,  StatType::HealLongTime};

float ForgeCraftRules::GetBaseStatScale(EquipmentType sourceType, EquipmentType outputType, float currentScale) {
  return outputType == EquipmentType::Summon && sourceType == EquipmentType::Blueprint ? 5.0f : currentScale;
}

// The item and its card are both asked for the kind, so a record whose card has another type is
// refused.
bool ForgeCraftRules::IsValidCraftIngredient(const Equipment* ingredient, const Card* card) {
  return ingredient && card && ingredient->equipmentType == EquipmentType::Ingredient &&
         card->equipmentType == EquipmentType::Ingredient;
}

// Takes the first available trap or mob in the order of craftOutputIds; later ids are not looked
// at. finalCard is cleared first, so it is null whenever the result is false.
bool ForgeCraftRules::TryResolveSummonOutputCard(const Card* summonCard, std::shared_ptr<Card>& finalCard) {
  finalCard = nullptr;
  if (!summonCard || summonCard->equipmentType != EquipmentType::Summon) return false;
  for (int32_t id : summonCard->craftOutputIds) {
    auto card = CardOf(id);
    if (card && card->isAvailable &&
        (card->equipmentType == EquipmentType::Trap || card->equipmentType == EquipmentType::Mob)) {
      finalCard = std::move(card);
      return true;
    }
  }
  return false;
}

// Gives a kind only when the summons that resolve agree on one. Unavailable summons and those
// without a usable output are skipped and do not count against it. On success with isTrap true,
// trapCard is non-null, which IsValidIngredient relies on when it dereferences it.
bool ForgeCraftRules::TryGetForgeOutputKind(const Card* blueprintCard, bool& isTrap, std::shared_ptr<Card>& trapCard) {
  isTrap = false;
  trapCard = nullptr;
  if (!blueprintCard || blueprintCard->craftOutputTiers.empty()) return false;
  bool trap = false, mob = false;
  for (const auto& tier : blueprintCard->craftOutputTiers) {
    if (!tier) continue;
    for (int32_t id : tier->cardIds) {
      auto summon = CardOf(id);
      std::shared_ptr<Card> final;
      if (!summon || !summon->isAvailable || !TryResolveSummonOutputCard(summon.get(), final)) continue;
      if (final->equipmentType == EquipmentType::Trap) {
        // The first trap found stands for the whole blueprint in the later stat checks.
        if (!trap) trapCard = final;
        trap = true;
      } else {
        mob = true;
      }
    }
  }
  // Equal flags cover two cases: nothing resolved (false, false) and a mix of traps and mobs
  // (true, true). The mix has already filled trapCard, so it is cleared again.
  if (trap == mob) {
    trapCard = nullptr;
    return false;
  }
  isTrap = trap;
  return true;
}

bool ForgeCraftRules::IsElementStat(StatType type) {
  switch (type) {
    case StatType::PoisonStat:
    case StatType::PoisonDoT:
    case StatType::FreezeStat:
    case StatType::FreezeDoT:
    case StatType::FireStat:
    case StatType::FireDot:
    case StatType::Wind: return true;
    default: return false;
  }
}

// Returns false at the first element stat. hasDamage is only ever set, not cleared, so one flag
// can gather the answer over several lists; the caller must start it at false. A missing list
// passes without adding damage.
bool ForgeCraftRules::InspectDamageTrapStats(const StatList* stats, bool& hasDamage) {
  if (!stats) return true;
  for (const auto& stat : *stats) {
    if (!stat) continue;
    if (IsElementStat(stat->statType)) return false;
    if (stat->statType == StatType::Damage) hasDamage = true;
  }
  return true;
}

// Damage on either card is enough, but an element stat on either one rules the recipe out. A
// blueprint with Damage and a trap with FireStat is therefore no damage trap, and its ingredients
// are matched by element instead.
bool ForgeCraftRules::IsDamageTrapRecipe(const Card& blueprintCard, const Card& trapCard) {
  bool hasDamage = false;
  return InspectDamageTrapStats(&blueprintCard.stats, hasDamage) &&
         InspectDamageTrapStats(&trapCard.stats, hasDamage) && hasDamage;
}

// The very same element stat must be on both sides: FireStat does not match FireDot.
bool ForgeCraftRules::SharesElementStat(const StatValueList* target, const StatValueList* ingredient) {
  if (!target || !ingredient || target->IsNull() || ingredient->IsNull()) return false;
  return std::any_of(ingredient->begin(), ingredient->end(),
                     [&](const auto& s) { return s && IsElementStat(s->statType) && HasType(*target, s->statType); });
}

bool ForgeCraftRules::SharesElementStat(const StatList* target, const StatValueList* ingredient) {
  if (!target || !ingredient || target->IsNull() || ingredient->IsNull()) return false;
  return std::any_of(ingredient->begin(), ingredient->end(),
                     [&](const auto& s) { return s && IsElementStat(s->statType) && HasType(*target, s->statType); });
}

// A mob recipe takes any siege stat, a damage trap needs Damage, and any other trap needs an
// element stat shared with the blueprint or the trap card.
bool ForgeCraftRules::IsValidIngredient(const Equipment* blueprint, const Card* blueprintCard,
                                        const Equipment* ingredient) {
  if (!blueprint || !blueprintCard || !ingredient) return false;
  if (blueprint->equipmentType != EquipmentType::Blueprint || ingredient->equipmentType != EquipmentType::Ingredient)
    return false;
  bool isTrap = false;
  std::shared_ptr<Card> trapCard;
  if (!TryGetForgeOutputKind(blueprintCard, isTrap, trapCard)) return false;
  const StatValueList stats = ingredient->GetStats(0);
  if (stats.empty()) return false;
  if (!isTrap)
    return std::any_of(stats.begin(), stats.end(),
                       [](const auto& s) { return s && SiegeIngredientStats.count(s->statType) != 0; });
  if (IsDamageTrapRecipe(*blueprintCard, *trapCard)) return HasType(stats, StatType::Damage);
  const StatValueList blueprintStats = blueprint->GetStats(0);
  return SharesElementStat(&blueprintStats, &stats) || SharesElementStat(&trapCard->stats, &stats);
}

// The selection may name the summon card itself or one of the outputs it lists. The listed ids are
// compared as numbers, without looking up their cards.
bool ForgeCraftRules::OutputMatchesSelection(const Card* outputCard, int32_t selectedOutputId) {
  if (!outputCard || !outputCard->isAvailable) return false;
  if (outputCard->id == selectedOutputId) return true;
  const auto& ids = outputCard->craftOutputIds;
  return std::find(ids.begin(), ids.end(), selectedOutputId) != ids.end();
}

bool ForgeCraftRules::BlueprintMatchesOutput(const Card* blueprintCard, int32_t selectedOutputId) {
  if (!blueprintCard || blueprintCard->equipmentType != EquipmentType::Blueprint) return false;
  for (const auto& tier : blueprintCard->craftOutputTiers) {
    if (!tier) continue;
    for (int32_t id : tier->cardIds)
      if (OutputMatchesSelection(CardOf(id).get(), selectedOutputId)) return true;
  }
  return false;
}

// The first fitting blueprint in inventory order wins; blueprint is null when the result is false.
bool ForgeCraftRules::TryFindMatchingBlueprint(std::span<const std::shared_ptr<Equipment>> inventory,
                                               int32_t selectedOutputId, std::shared_ptr<Equipment>& blueprint) {
  blueprint = nullptr;
  for (const auto& item : inventory) {
    if (!item || item->equipmentType != EquipmentType::Blueprint) continue;
    if (BlueprintMatchesOutput(item->GetCard().get(), selectedOutputId)) {
      blueprint = item;
      return true;
    }
  }
  return false;
}

std::optional<BM::CurrencyData> ForgeCraftRules::GetCraftCost(const Equipment* blueprint, const GameDataConfig* config,
                                                              float vipCraftCost) {
  // The finite check must come before the clamp, which would pass a NaN through into the price.
  if (!blueprint || !config || !std::isfinite(vipCraftCost)) return std::nullopt;
  auto card = blueprint->GetCard();
  if (!card || card->cost.empty() || !card->cost[0]) return std::nullopt;
  // Only the currency of this price survives; its value is replaced below by the configured one.
  CurrencyData cost = BM::ItemPrices::GetCraftCost(*blueprint);
  const float keep = 1.0f - std::clamp(vipCraftCost, 0.0f, 1.0f);
  // A discount of 0.25 on a configured price of 1000 keeps 0.75 and costs 750; a discount of 1 or
  // more makes it 0. A negative configured price counts as 0.
  cost.value = KDR::Numeric::ToInt32(keep * static_cast<float>(std::max(config->forgeBlueprintCraftCost, 0)));
  return cost;
}
