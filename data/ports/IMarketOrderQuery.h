#pragma once
// The market's order query (`MarketOrderQuery`, market/): one page of the orders on sale and
// about to be, after its page, seller and filter rules. The data hub hands it its order lists
// (BattleManager::GetFilteredOrderPage); without it the page answers Unavailable.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/ports/RecordsForward.h"
#include "platform/records/DateTime.h"

namespace KDR::DataModels::BaseModels {
struct MarketItemFilter;
struct MarketOrderPage;
struct MarketIngredientFilter;
}  // namespace KDR::DataModels::BaseModels

class IMarketOrderQuery {
 public:
  using OrderList = std::vector<std::shared_ptr<KDR::DataModels::BaseModels::OrderData>>;

  virtual ~IMarketOrderQuery() = default;
  // `page` counts from 1; an empty seller means every seller; `config` may be null.
  virtual KDR::DataModels::BaseModels::MarketOrderPage Execute(
      const OrderList& activeOrders, const OrderList& readyOrders,
      const KDR::DataModels::BaseModels::GameDataConfig* config, int32_t page, bool isItem, std::string_view seller,
      const KDR::DataModels::BaseModels::MarketItemFilter* itemFilter,
      const KDR::DataModels::BaseModels::MarketIngredientFilter* ingredientFilter, platform::DateTime now) const = 0;
};
