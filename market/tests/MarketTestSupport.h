#pragma once
// The market tests' records: orders of either market with their state, rarity, stats and times,
// filter options with a chosen set of groups, and a fixture with its own engine context, card table
// and data hub (records_test), whose cards include ingredients carrying the stone stats.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/time/DataUtilsTime.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/MarketFilter.h"
#include "data/records/MarketFilterSettings.h"
#include "data/records/OrderData.h"
#include "data/records/Stat.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "market/MarketOrderQuery.h"

namespace market_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using BM::MarketIngredientFilter;
using BM::MarketItemFilter;
using BM::MarketQueryStatus;
using BM::MarketSellCurrency;
using BM::OrderData;
using BM::OrderState;
using BM::RareType;
using BM::StatType;
using platform::DateTime;
using OrderList = MarketOrderQuery::OrderList;

// Card ids of the fixture's table.
inline constexpr int32_t kHelmetCard = 10, kPetCard = 11, kGoldStone = 20, kDiamondStone = 21;

inline std::shared_ptr<OrderData> Order(std::string id, OrderState state, EquipmentType type = EquipmentType::Helmet,
                                        RareType rarity = RareType::Common,
                                        std::initializer_list<std::pair<StatType, float>> stats = {},
                                        std::string seller = "seller", std::string activeTime = "") {
  auto order = std::make_shared<OrderData>();
  order->id = std::move(id);
  order->orderState = state;
  order->seller = std::move(seller);
  order->activeTIme = std::move(activeTime);
  auto item = std::make_shared<BM::Equipment>();
  item->itemId = type == EquipmentType::Ingredient ? kGoldStone : kHelmetCard;
  item->equipmentType = type;
  item->rareType = rarity;
  for (auto [stat, value] : stats) {
    auto v = std::make_shared<BM::StatValue>();
    v->statType = stat;
    v->value = value;
    item->stats.push_back(v);
  }
  order->equipment = item;
  return order;
}

inline std::shared_ptr<BM::MarketEquipmentGroupOption> Group(const std::string& id,
                                                             std::initializer_list<EquipmentType> types,
                                                             bool enabled = true) {
  auto group = BM::MarketFilterSettings::Group(id, -1, types);
  group->enabled = enabled;
  return group;
}

inline std::shared_ptr<BM::GameDataConfig> Config(int32_t pageSize = 20) {
  auto config = std::make_shared<BM::GameDataConfig>();
  config->orderPageSize = pageSize;
  return config;
}

inline std::vector<std::string> Ids(const BM::MarketOrderPage& page) {
  std::vector<std::string> ids;
  for (const auto& order : page.orders) ids.push_back(order ? order->id.str() : "null");
  return ids;
}

// Cards: a helmet and a pet priced in gold, two ingredient stones (Damage and Health on the first,
// Critical on the second), the first sold for gold and the second for diamonds.
class MarketTest : public records_test::RecordServicesTest {
 protected:
  MarketTest() {
    Priced(AddCard(kHelmetCard, EquipmentType::Helmet), BM::CurrencyID::Gold);
    Priced(AddCard(kPetCard, EquipmentType::Pet), BM::CurrencyID::Gold);
    Priced(AddCard(kGoldStone, EquipmentType::Ingredient,
                   {records_test::MakeStat(StatType::Damage, 1), records_test::MakeStat(StatType::Health, 1)}),
           BM::CurrencyID::Gold);
    Priced(AddCard(kDiamondStone, EquipmentType::Ingredient, {records_test::MakeStat(StatType::Critical, 1)}),
           BM::CurrencyID::Diamond);
  }
  static void Priced(const std::shared_ptr<BM::Card>& card, BM::CurrencyID currency) {
    card->cost.push_back(std::make_shared<BM::CurrencyData>(100, currency));
  }
};

}  // namespace market_test
