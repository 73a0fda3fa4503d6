#pragma once
// What auto-merge decides, apart from sending anything: the allowed rules the settings give, the
// points an ingredient adds to a merge and the rarity a merge is sure to reach, the combination
// worth asking for, the ingredients to raise to their required level first, and the prices of both,
// each in its own currency.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "automation/ClientAutomationData.h"
#include "data/model/CurrencyData.h"
#include "data/records/Equipment.h"

namespace AutoMergePlanner {

using Equipment = KDR::DataModels::BaseModels::Equipment;
using RareType = KDR::DataModels::BaseModels::RareType;
using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;

// The item id that stands for every event item of the season.
inline constexpr int32_t AutoMergeEventItemWildcardId = 0;
inline constexpr std::size_t MaxUpgradeRequestsPerPass = 100;

struct AutoMergeAllowedRule {
  int32_t cardId = 0;
  RareType rareType = RareType::Common;
  int32_t requiredLevel = 0;
  bool isEventItem = false;
};
using RuleKey = std::pair<int32_t, int32_t>;  // card id (0 for event items), rarity
using RuleTable = std::map<RuleKey, AutoMergeAllowedRule>;
using Ingredients = std::vector<const Equipment*>;

// The level setting of the panel (1, 5, 10) to the level an ingredient needs (0, 4, 9).
int32_t RequiredLevelFromSetting(int32_t settingLevel);
RuleTable BuildRules(const ClientAutomationData& settings);
RuleKey RuleKeyOf(const Equipment* ingredient);
int32_t LevelOf(const Equipment* ingredient);
// level x 0.1 x (rarity + 1) + 2 x rarity + 1; 0 for none.
float Contribution(const Equipment* ingredient);
float Points(const Ingredients& ingredients);
RareType GuaranteedOutputRarity(float points);

// Not locked, allowed, at the required level, in container order.
Ingredients Candidates(const Ingredients& ingredients, const RuleTable& rules);
// The first combination, by target rarity Rare, Epic, Legendary, by group and by size 2 to 8, that
// is sure to reach exactly its target; none when there is none. `sellCurrency` tells which
// currency an ingredient sells for (groups never mix currencies unless mixIngredient).
std::optional<Ingredients> FindCombination(const Ingredients& ingredients, const RuleTable& rules, bool mixIngredient,
                                           bool mixRarity,
                                           const std::function<int32_t(const Equipment&)>& sellCurrency);
// Not locked, allowed, below the required level and not pending, lowest rarity first, then fewest
// levels missing, then highest level; at most MaxUpgradeRequestsPerPass.
Ingredients IngredientsToUpgrade(const Ingredients& ingredients, const RuleTable& rules,
                                 const std::function<bool(const Equipment&)>& isPending);
// Sums the prices by currency: a merge paid in gold and diamonds needs both, not their sum as gold.
std::vector<CurrencyData> SumByCurrency(const std::vector<CurrencyData>& prices);
// The upgrade cost times (1 - the VIP upgrade bonus), cut toward zero; the bonus is held to [0, 1].
CurrencyData DiscountedUpgradeCost(CurrencyData cost, float vipUpgradeBonus);

}  // namespace AutoMergePlanner
