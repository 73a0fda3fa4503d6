#pragma once
// A provider of IMergeIngredientRules that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "items/ports/IMergeIngredientRules.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullMergeIngredientRules : public IMergeIngredientRules {
 public:
  bool TryGetMergeIngredientPoints(const std::vector<EquipmentPtr>& ingredients, float& points) const override {
    return {};
  }
  KDR::DataModels::BaseModels::RareType GetMergeIngredientRarity(float points) const override { return {}; }
  bool TryGetMergeCost(const std::vector<EquipmentPtr>& ingredients, int32_t& gold) const override { return {}; }
  void RequestMergeIngredient(PlayerBehavior& player, const std::vector<std::string>& ingredientIds,
                              int32_t apiToken) const override {}
  bool WouldAutoSell(const std::vector<EquipmentPtr>& ingredients,
                     KDR::DataModels::BaseModels::RareType rarity) const override {
    (void)ingredients, (void)rarity;
    return false;
  }
};

#pragma GCC diagnostic pop
