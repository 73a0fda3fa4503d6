/*
 * Passes each call on to the static merge rules and keeps no state here, so its callers get the
 * same points, rarity and cost as the server's merge.
 */
#include "market/MergeIngredientRulesService.h"

#include "market/MergeIngredientRules.h"

// Takes the stones themselves, so no player is looked up; an empty list or a null entry gives
// false.
bool MergeIngredientRulesService::TryGetMergeIngredientPoints(const std::vector<EquipmentPtr>& ingredients,
                                                              float& points) const {
  return MergeIngredientRules::TryGetMergeIngredientPoints(ingredients, points);
}

KDR::DataModels::BaseModels::RareType MergeIngredientRulesService::GetMergeIngredientRarity(float points) const {
  return MergeIngredientRules::GetMergeIngredientRarity(points);
}

bool MergeIngredientRulesService::TryGetMergeCost(const std::vector<EquipmentPtr>& ingredients, int32_t& gold) const {
  return MergeIngredientRules::TryGetMergeCost(ingredients, gold);
}

// Only sends the command; the outcome arrives later through RpcMergeIngredient.
void MergeIngredientRulesService::RequestMergeIngredient(PlayerBehavior& player,
                                                         const std::vector<std::string>& ingredientIds,
                                                         int32_t apiToken) const {
  MergeIngredientRules::RequestMergeIngredient(player, ingredientIds, apiToken);
}
