/*
 * Sorts ingredient cards into tiers by a fixed table over the stat of their first line.
 */
#include "data/rules/IngredientTierRules.h"

namespace BM = KDR::DataModels::BaseModels;

int32_t IngredientTierRules::TierOf(const BM::Card* card) {
  // Only the first entry counts: a card with Health first and Summon second is tier 1. The
  // emptiness test must precede the access to stats[0].
  if (!card || card->equipmentType != BM::EquipmentType::Ingredient || card->stats.empty() || !card->stats[0])
    return -1;
  using BM::StatType;
  switch (card->stats[0]->statType) {
    case StatType::Health:
    case StatType::Damage:
    case StatType::Speed:
    case StatType::Defense:
    case StatType::Critical:
    case StatType::InventorySlot:
    case StatType::CraftChance:
    case StatType::SuccessChance:
    case StatType::IngredientSlot: return 1;
    case StatType::CriticalBonus:
    case StatType::Dodge:
    case StatType::Accuracy:
    case StatType::Luck:
    case StatType::LifeSteal:
    case StatType::Counterattack: return 2;
    case StatType::GoldRate:
    case StatType::DiamondRate:
    case StatType::IngredientRate: return 3;
    case StatType::PoisonStat:
    case StatType::Multitarget:
    case StatType::FreezeStat:
    case StatType::FireStat: return 4;
    case StatType::Summon: return 5;
    // A stat not listed above gives no tier, so a new ingredient stat needs its own case.
    default: return -1;
  }
}
