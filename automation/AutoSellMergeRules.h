#pragma once
// The merge rules as the client's merge window uses them, knowing the player's auto-sell settings:
// a merge whose stone auto-play would sell at once is warned about (the window asks once more).
// The stone is of the rarity the points give and of one of the ingredients' kinds; the warning is
// given when the client copy of the settings sells any of those kinds at that rarity.
#include "automation/AutomationPanelSource.h"
#include "market/MergeIngredientRulesService.h"

class AutoSellMergeRules : public MergeIngredientRulesService {
 public:
  AutomationPanelSource* source = &AutomationPanelSource::Game();

  bool WouldAutoSell(const std::vector<EquipmentPtr>& ingredients,
                     KDR::DataModels::BaseModels::RareType rarity) const override;
};
