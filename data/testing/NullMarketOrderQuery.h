#pragma once
// A provider of IMarketOrderQuery that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IMarketOrderQuery.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullMarketOrderQuery : public IMarketOrderQuery {
 public:
  KDR::DataModels::BaseModels::MarketOrderPage Execute(
      const OrderList& activeOrders, const OrderList& readyOrders,
      const KDR::DataModels::BaseModels::GameDataConfig* config, int32_t page, bool isItem, std::string_view seller,
      const KDR::DataModels::BaseModels::MarketItemFilter* itemFilter,
      const KDR::DataModels::BaseModels::MarketIngredientFilter* ingredientFilter,
      platform::DateTime now) const override {
    return {};
  }
};

#pragma GCC diagnostic pop
