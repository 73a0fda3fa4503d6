#pragma once
// What the merge window asks of the merge rules (market/, a later folder): the points, the rarity
// they give, the gold the merge costs and the request. Without a provider the window merges nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/model/ModelEnums.h"
#include "data/ports/RecordsForward.h"

class PlayerBehavior;

class IMergeIngredientRules {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  virtual ~IMergeIngredientRules() = default;
  // False when the points cannot be computed (no ingredient, or a missing one).
  virtual bool TryGetMergeIngredientPoints(const std::vector<EquipmentPtr>& ingredients, float& points) const = 0;
  virtual KDR::DataModels::BaseModels::RareType GetMergeIngredientRarity(float points) const = 0;
  // False when the sum leaves the 32-bit range.
  virtual bool TryGetMergeCost(const std::vector<EquipmentPtr>& ingredients, int32_t& gold) const = 0;
  virtual void RequestMergeIngredient(PlayerBehavior& player, const std::vector<std::string>& ingredientIds,
                                      int32_t apiToken) const = 0;
  // Whether the player's auto-sell would sell a merged stone of that rarity made from these
  // ingredients (the window then asks once more).
  virtual bool WouldAutoSell(const std::vector<EquipmentPtr>& ingredients,
                             KDR::DataModels::BaseModels::RareType rarity) const = 0;
};
