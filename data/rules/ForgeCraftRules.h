#pragma once
// The forge's rules: which ingredient fits a blueprint, which blueprint makes a chosen output, and
// what crafting a blueprint costs. A blueprint's tiers name summon cards; each summon resolves to a
// trap or a mob card, which gives the blueprint its kind. Reads the static data registry's cards.
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>

#include "data/model/CurrencyData.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"

class ForgeCraftRules {
 public:
  using Card = KDR::DataModels::BaseModels::Card;
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
  using GameDataConfig = KDR::DataModels::BaseModels::GameDataConfig;
  using StatList = KDR::DataModels::BaseModels::StatList;
  using StatType = KDR::DataModels::BaseModels::StatType;
  using StatValueList = KDR::DataModels::BaseModels::StatValueList;

  // The stats an ingredient of a mob (siege) recipe must carry one of.
  static const std::set<StatType> SiegeIngredientStats;

  // 5 for a summon made from a blueprint, else the scale given.
  static float GetBaseStatScale(EquipmentType sourceType, EquipmentType outputType, float currentScale);
  static bool IsValidCraftIngredient(const Equipment* ingredient, const Card* card);
  static bool IsValidIngredient(const Equipment* blueprint, const Card* blueprintCard, const Equipment* ingredient);
  static bool BlueprintMatchesOutput(const Card* blueprintCard, int32_t selectedOutputId);
  static bool TryFindMatchingBlueprint(std::span<const std::shared_ptr<Equipment>> inventory, int32_t selectedOutputId,
                                       std::shared_ptr<Equipment>& blueprint);
  // The blueprint's craft price currency at the forge's price less the VIP discount (kept within 0
  // and 1; a discount that is not a number gives none); none without a blueprint, a configuration
  // or a craft price.
  static std::optional<CurrencyData> GetCraftCost(const Equipment* blueprint, const GameDataConfig* config,
                                                  float vipCraftCost);

 private:
  static bool TryGetForgeOutputKind(const Card* blueprintCard, bool& isTrap, std::shared_ptr<Card>& trapCard);
  static bool TryResolveSummonOutputCard(const Card* summonCard, std::shared_ptr<Card>& finalCard);
  static bool IsDamageTrapRecipe(const Card& blueprintCard, const Card& trapCard);
  static bool InspectDamageTrapStats(const StatList* stats, bool& hasDamage);
  static bool SharesElementStat(const StatValueList* target, const StatValueList* ingredient);
  static bool SharesElementStat(const StatList* target, const StatValueList* ingredient);
  static bool IsElementStat(StatType type);
  static bool OutputMatchesSelection(const Card* outputCard, int32_t selectedOutputId);
};
