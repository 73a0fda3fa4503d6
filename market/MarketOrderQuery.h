#pragma once
// The server's answer to one page of the market: the client's filter checked against the
// configured filter options, the ready and active order lists walked (each from its last order to
// its first, ready ones first), the orders the filter and the viewer may see counted, and one page
// of them returned with its status. No state; the data hub hands it its lists.
//
//   MarketOrderPage page = MarketOrderQuery::Execute(active, ready, config, 2, true, "", &filter, nullptr, now);
//
// Every refusal is a status on the page (InvalidRequest for a page below 1, Unavailable without a
// tuning record, InvalidFilter for a filter Validate refuses), with no orders and zero counts.
//
// Times compare in UTC: a ready order is listed for everyone once it is less than two minutes from
// its activation time, and an order whose activation time does not read is left out (and logged).
#include <bitset>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/utils/StatType.h"
#include "data/model/ModelEnums.h"
#include "data/ports/IMarketOrderQuery.h"
#include "data/records/MarketFilter.h"
#include "data/records/MarketFilterSettings.h"
#include "data/records/OrderData.h"
#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"

class MarketOrderQuery {
 public:
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;
  using GameDataConfig = KDR::DataModels::BaseModels::GameDataConfig;
  using GroupOption = KDR::DataModels::BaseModels::MarketEquipmentGroupOption;
  using GroupOptions = platform::List<std::shared_ptr<GroupOption>>;
  using MarketFilterSettings = KDR::DataModels::BaseModels::MarketFilterSettings;
  using MarketIngredientFilter = KDR::DataModels::BaseModels::MarketIngredientFilter;
  using MarketItemFilter = KDR::DataModels::BaseModels::MarketItemFilter;
  using MarketOrderPage = KDR::DataModels::BaseModels::MarketOrderPage;
  using MarketSellCurrency = KDR::DataModels::BaseModels::MarketSellCurrency;
  using OrderList = IMarketOrderQuery::OrderList;
  using StatType = KDR::DataModels::BaseModels::StatType;

  // Most entries of any one selection array of a filter (group ids, rarities, stats).
  static constexpr std::size_t MaximumSelections = GroupOption::MaximumSelections;
  // Upper bound of the page size taken from the tuning record.
  static constexpr int32_t MaximumPageSize = 100;
  // A ready order is listed for everyone once it is less than this from its activation time.
  static constexpr double ReadyListingSeconds = 120;

  // `page` counts from 1; an empty seller lists every seller's orders; `config` may be null.
  static MarketOrderPage Execute(const OrderList& active, const OrderList& ready, const GameDataConfig* config,
                                 int32_t page, bool isItem, std::string_view seller, const MarketItemFilter* itemFilter,
                                 const MarketIngredientFilter* ingredientFilter, platform::DateTime now);
  // Whether the filter of the chosen market is allowed by `settings` (which may be null).
  static bool Validate(const MarketFilterSettings* settings, bool isItem, const MarketItemFilter* item,
                       const MarketIngredientFilter* ingredient);
  // Whether one item passes the filter of the chosen market (a filter Validate accepted).
  static bool Matches(const Equipment& equipment, const MarketFilterSettings* settings, bool isItem,
                      const MarketItemFilter* item, const MarketIngredientFilter* ingredient);
  // Whether the filter of the chosen market restricts anything.
  static bool HasFilters(bool isItem, const MarketItemFilter* item, const MarketIngredientFilter* ingredient);
  // The one usable group option with that id: none when the id is not a valid one, when no entry or
  // more than one entry carries it, or when that entry is disabled or lists unusable types.
  static const GroupOption* FindGroup(const GroupOptions* groups, const platform::Str& id);
  // Any passes; any other currency only with the choice enabled, defined and allowed.
  static bool ValidCurrency(MarketSellCurrency currency, bool enabled,
                            const platform::List<MarketSellCurrency>* allowed);
  // The item has the stat at a value other than 0.
  static bool HasStat(const Equipment& equipment, StatType type);

  // The selection-array convention: a missing array and an empty one restrict nothing.
  template <class T>
  static bool Has(const platform::List<T>& values) {
    return !values.empty();
  }
  template <class T>
  static bool Bounded(const platform::List<T>& values) {
    return values.size() <= MaximumSelections;
  }
  template <class T, class V>
  static bool Contains(const platform::List<T>* values, const V& value) {
    if (!values || values->IsNull()) return false;
    for (const T& v : *values)
      if (v == value) return true;
    return false;
  }

  // A filter made ready for many items: its groups resolved to a set of equipment types once.
  struct CompiledFilter {
    bool isItem = true;
    std::bitset<256> types;  // the types of the selected groups (item market)
    bool anyType = true;
    std::bitset<4> rarities;
    bool anyRarity = true;
    std::vector<StatType> stats;  // item market: every one; ingredient market: any one
    MarketSellCurrency currency = MarketSellCurrency::Any;
  };
  static CompiledFilter Compile(const MarketFilterSettings* settings, bool isItem, const MarketItemFilter* item,
                                const MarketIngredientFilter* ingredient);
  static bool Matches(const CompiledFilter& filter, const Equipment& equipment);
};

// The query as the data hub reaches it (data/ports/IMarketOrderQuery.h); the hub binds one.
class MarketOrderQueryProvider final : public IMarketOrderQuery {
  using MarketOrderPage = KDR::DataModels::BaseModels::MarketOrderPage;
  using GameDataConfig = KDR::DataModels::BaseModels::GameDataConfig;
  using MarketItemFilter = KDR::DataModels::BaseModels::MarketItemFilter;
  using MarketIngredientFilter = KDR::DataModels::BaseModels::MarketIngredientFilter;

 public:
  MarketOrderPage Execute(const OrderList& activeOrders, const OrderList& readyOrders, const GameDataConfig* config,
                          int32_t page, bool isItem, std::string_view seller, const MarketItemFilter* itemFilter,
                          const MarketIngredientFilter* ingredientFilter, platform::DateTime now) const override {
    return MarketOrderQuery::Execute(activeOrders, readyOrders, config, page, isItem, seller, itemFilter,
                                     ingredientFilter, now);
  }
};
