/*
 * Answers whether a merge result of a given rarity would be auto-sold, by checking each
 * ingredient's kind against the client's settings and stopping at the first match.
 */
#include "automation/AutoSellMergeRules.h"

#include "automation/AutomationAutoSell.h"
#include "data/records/DataHubQueries.h"

namespace BM = KDR::DataModels::BaseModels;

bool AutoSellMergeRules::WouldAutoSell(const std::vector<EquipmentPtr>& ingredients, BM::RareType rarity) const {
  const ClientAutomationData* data = source ? source->Data() : nullptr;
  // Without settings nothing is known to be sold, so no warning is given.
  if (!data) return false;
  for (const EquipmentPtr& ingredient : ingredients) {
    if (!ingredient) continue;
    const auto card = BM::FindCard(ingredient->itemId);
    const std::optional<BM::AutoType> kind = AutomationAutoSell::AutoSellKindOf(*ingredient, card.get());
    if (!kind) continue;
    // As the server reads the switch: ingredients by their card, other kinds also by the wildcard.
    if (data->IsEnabled(*kind, ingredient->itemId, rarity)) return true;
    if (*kind != BM::AutoType::AutoSellIngredient && data->IsEnabled(*kind, -1, rarity)) return true;
  }
  return false;
}
