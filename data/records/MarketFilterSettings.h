#pragma once
// What the market's filters offer: the item groups with their equipment types, the rarities, the
// sell currencies and the stat types. One set belongs to each tuning configuration and reaches the
// client inside its JSON text.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "core/utils/EnumNames.h"
#include "core/utils/StatType.h"
#include "data/model/ModelEnums.h"
#include "data/ports/RecordsForward.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(MarketSellCurrency, int32_t, Any = 0, Gold = 1, Diamond = 2, Shard = 3, ClanDiamond = 15)

// One group of the item market's type filter.
struct MarketEquipmentGroupOption {
  static constexpr std::size_t MaximumIdBytes = 128;
  // At most this many entries in every filter array, on the wire and in a group.
  static constexpr std::size_t MaximumSelections = 64;

  platform::Str id = nullptr;  // the group's key
  bool enabled = true;
  int32_t dialogId = -1;  // the group's label in the dialog texts
  platform::List<EquipmentType> equipmentTypes;

  GAME_RECORD(MarketEquipmentGroupOption, void, GAME_FIELD(id), GAME_FIELD(enabled), GAME_FIELD(dialogId),
              GAME_FIELD(equipmentTypes))

  // Present, not blank, at most 128 characters and at most 128 UTF-8 bytes.
  static bool IsValidId(const platform::Str& value);
  // A valid id and 1 to 64 types, each a defined type other than Ingredient and All.
  bool IsValidEquipmentTypeOption() const;
};

struct MarketItemFilterOptions {
  bool enabled = true;
  bool typeEnabled = true;
  bool rarityEnabled = true;
  bool currencyEnabled = false;
  bool statsEnabled = true;
  platform::List<std::shared_ptr<MarketEquipmentGroupOption>> groups;
  platform::List<RareType> rarities;
  platform::List<MarketSellCurrency> currencies;
  platform::List<StatType> stats;

  GAME_RECORD(MarketItemFilterOptions, void, GAME_FIELD(enabled), GAME_FIELD(typeEnabled), GAME_FIELD(rarityEnabled),
              GAME_FIELD(currencyEnabled), GAME_FIELD(statsEnabled), GAME_FIELD(groups), GAME_FIELD(rarities),
              GAME_FIELD(currencies), GAME_FIELD(stats))

  // The default groups, the four rarities, no currencies and the default item stats.
  MarketItemFilterOptions();
};

struct MarketIngredientFilterOptions {
  bool enabled = true;
  bool currencyEnabled = true;
  bool statsEnabled = true;
  platform::List<MarketSellCurrency> currencies;
  platform::List<StatType> stats;

  GAME_RECORD(MarketIngredientFilterOptions, void, GAME_FIELD(enabled), GAME_FIELD(currencyEnabled),
              GAME_FIELD(statsEnabled), GAME_FIELD(currencies), GAME_FIELD(stats))

  // Gold and Diamond, and the default item stats.
  MarketIngredientFilterOptions();
};

struct MarketFilterSettings {
  std::shared_ptr<MarketItemFilterOptions> item = std::make_shared<MarketItemFilterOptions>();
  std::shared_ptr<MarketIngredientFilterOptions> ingredient = std::make_shared<MarketIngredientFilterOptions>();

  GAME_RECORD(MarketFilterSettings, void, GAME_FIELD(item), GAME_FIELD(ingredient))

  // Each call returns new lists.
  static platform::List<MarketSellCurrency> DefaultCurrencies();
  static platform::List<StatType> DefaultItemStats();
  static platform::List<std::shared_ptr<MarketEquipmentGroupOption>> DefaultGroups();
  // A new enabled group.
  static std::shared_ptr<MarketEquipmentGroupOption> Group(std::string_view id, int32_t dialogId,
                                                           std::initializer_list<EquipmentType> types);

  // The currencies an ingredient filter may use: with the options present, enabled, their currency
  // filter enabled and a currency list, its Gold and Diamond entries, each once, in order; else none.
  static platform::List<MarketSellCurrency> IngredientCurrencies(const MarketIngredientFilterOptions* options);
  // The defined stat types (without SuccessChance) that occur on the available ingredient cards
  // that have stats.
  static std::vector<StatType> GetStoneStats(std::span<const std::shared_ptr<Card>> cards);
  // The entries of `configured` that are stone stats, each once, in the order of `configured`.
  static platform::List<StatType> FilterStoneStats(const platform::List<StatType>& configured,
                                                   std::span<const std::shared_ptr<Card>> cards);
};

}  // namespace KDR::DataModels::BaseModels
