#pragma once
// Serves the merge rules to the merge window (IMergeIngredientRules) for as long as it lives.
#include "items/ports/IMergeIngredientRules.h"
#include "platform/engine/Component.h"
#include "platform/engine/Service.h"

class MergeIngredientRulesService : public platform::Component, public IMergeIngredientRules {
 public:
  bool TryGetMergeIngredientPoints(const std::vector<EquipmentPtr>& ingredients, float& points) const override;
  KDR::DataModels::BaseModels::RareType GetMergeIngredientRarity(float points) const override;
  bool TryGetMergeCost(const std::vector<EquipmentPtr>& ingredients, int32_t& gold) const override;
  void RequestMergeIngredient(PlayerBehavior& player, const std::vector<std::string>& ingredientIds,
                              int32_t apiToken) const override;

 private:
  platform::ServiceBinding<IMergeIngredientRules> binding_{this};

  // GAME_PORT_DEFAULT: the port's former default answers, to be answered for real.
 public:
  bool WouldAutoSell(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& ingredients,
                     KDR::DataModels::BaseModels::RareType rarity) const override {
    (void)ingredients, (void)rarity;
    return false;
  }
};
