#pragma once
// Serves the merge rules to the merge window (IMergeIngredientRules) for as long as it lives. The
// auto-sell question (WouldAutoSell) needs the player's auto-sell settings, which the auto-play
// keeps: the rules the client creates (automation/AutoSellMergeRules) answer it.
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
};
