// The market's page query over 10,000 and 100,000 orders (a fifth of them listed, an eighth
// ingredients), one page of 20 asked in the middle of the list, for each kind of filter: none,
// equipment groups, rarities, stats, and the ingredient market's sell currency. Beside it, the
// plain form of the same work: one unfiltered walk of both lists that counts the orders of the
// market and copies the page.
//
// And a page of 100 orders on the wire: its bytes (counter "bytes"), the time to write and to read
// it, beside the JSON text of the same page.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/ports/IDataHolder.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/MarketFilter.h"
#include "data/records/OrderData.h"
#include "data/records/Stat.h"
#include "data/testing/NullDataHolder.h"
#include "market/MarketOrderQuery.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkWriter.h"
#include "platform/replication/WireTypeTable.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using BM::StatType;

// These ids are both the keys of the card table and the itemId values of the generated orders, so
// the two must stay in step.
constexpr int32_t kHelmet = 1, kPet = 2, kStone = 3;

// Three cards: two items and a stone sold for gold with the stone stats Damage and Critical.
class Cards : public BM::NullDataHolder {
 public:
  // All three cards get the same cost and stats. Only the id and the equipment type tell them
  // apart.
  Cards() {
    for (auto [id, type] : {std::pair{kHelmet, EquipmentType::Helmet}, std::pair{kPet, EquipmentType::Pet},
                            std::pair{kStone, EquipmentType::Ingredient}}) {
      auto card = std::make_shared<BM::Card>();
      card->id = id;
      card->equipmentType = type;
      card->cost.push_back(std::make_shared<BM::CurrencyData>(100, BM::CurrencyID::Gold));
      for (StatType stat : {StatType::Damage, StatType::Critical}) {
        auto s = std::make_shared<BM::Stat>();
        s->statType = stat;
        card->stats.push_back(s);
      }
      cards_[id] = card;
    }
  }
  // An id other than the three above gives null.
  std::shared_ptr<BM::Card> GetCard(int32_t id) const override {
    auto it = cards_.find(id);
    return it == cards_.end() ? nullptr : it->second;
  }
  std::vector<std::shared_ptr<BM::Card>> GetCards() const override {
    std::vector<std::shared_ptr<BM::Card>> out;
    for (const auto& [id, card] : cards_) out.push_back(card);
    return out;
  }

 private:
  std::map<int32_t, std::shared_ptr<BM::Card>> cards_;
  // Declared after cards_, so it is destroyed first and the table outlives the binding that holds
  // this object.
  platform::ServiceBinding<BM::IDataHolder> binding_{this};
};

// Member order matters: the scope needs the engine, and the cards are bound while the scope is
// open. Destruction runs in reverse, so the cards go before the scope and the engine.
struct Market {
  platform::Engine engine{platform::EngineOptions{"bench-market", true, -1}};
  platform::EngineScope scope{engine};
  Cards cards;
  std::shared_ptr<BM::GameDataConfig> config = std::make_shared<BM::GameDataConfig>();
  MarketOrderQuery::OrderList active, ready;
  platform::DateTime now{2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc};

  // Every field is derived from i, so two markets of the same size hold the same orders and runs
  // can be compared.
  explicit Market(int count) {
    const std::string soon = "2024-03-05T12:01:00.000Z";  // on sale in a minute: listed for everyone
    for (int i = 0; i < count; ++i) {
      auto order = std::make_shared<BM::OrderData>();
      order->id = "order-" + std::to_string(i);
      order->seller = "seller-" + std::to_string(i % 100);
      order->price = 100 + i % 1000;
      auto item = std::make_shared<BM::Equipment>();
      const bool stone = i % 8 == 0;
      // Stone is tested first, because multiples of 8 are even and would otherwise become pets. So
      // 0 is a stone, 1 a helmet, 2 a pet and 8 a stone again. Of 10,000 orders, 1,250 are stones,
      // 5,000 helmets and 3,750 pets.
      item->itemId = stone ? kStone : (i % 2 ? kHelmet : kPet);
      item->equipmentType = stone ? EquipmentType::Ingredient : (i % 2 ? EquipmentType::Helmet : EquipmentType::Pet);
      // Rarity and type both follow from i, so they are linked: helmets (odd i) get only the
      // values 1 and 3, pets 0 and 2, stones 0.
      item->rareType = static_cast<BM::RareType>(i % 4);
      auto stat = std::make_shared<BM::StatValue>();
      // Multiples of 3 carry Critical and the rest Damage, so about two orders in three have the
      // stat that the kStats filter asks for.
      stat->statType = i % 3 ? StatType::Damage : StatType::Critical;
      stat->value = 1;
      item->stats.push_back(stat);
      order->equipment = item;
      // Multiples of 5 go to ready and the others to active: 10,000 orders split into 2,000 and
      // 8,000.
      const bool listed = i % 5 == 0;
      order->orderState = listed ? BM::OrderState::Ready : BM::OrderState::Active;
      order->activeTIme = soon;
      (listed ? ready : active).push_back(order);
    }
    // The kGroups case asks for this group by its name, "Helmets". Renaming it here means renaming
    // it there as well.
    config->marketFilters->item->groups = {BM::MarketFilterSettings::Group("Helmets", -1, {EquipmentType::Helmet})};
    config->marketFilters->item->stats = {StatType::Damage, StatType::Critical};
  }
};

// The values travel as the second benchmark argument, so the "filter" column of the results shows
// them as 0 to 4 in this order.
enum Kind { kNone, kGroups, kRarities, kStats, kCurrency };

void BM_MarketQuery(benchmark::State& state) {
  Market market(static_cast<int>(state.range(0)));
  const auto kind = static_cast<Kind>(state.range(1));
  BM::MarketItemFilter item;
  BM::MarketIngredientFilter ingredient;
  // Both filters are passed to every query. This flag tells which market is asked, and only
  // kCurrency turns to the ingredients.
  bool isItem = true;
  switch (kind) {
    case kNone: break;
    case kGroups: item.equipmentGroups = {"Helmets"}; break;
    case kRarities: item.rarities = {BM::RareType::Epic, BM::RareType::Legendary}; break;
    case kStats: item.stats = {StatType::Damage}; break;
    case kCurrency:
      isItem = false;
      ingredient.currency = BM::MarketSellCurrency::Gold;
      break;
  }
  // Integer division gives page 62 for 10,000 orders and 625 for 100,000, the same page for every
  // kind of filter.
  const int32_t page = static_cast<int32_t>(state.range(0) / 20 / 8);
  int32_t total = 0;
  for (auto _ : state) {
    BM::MarketOrderPage result = MarketOrderQuery::Execute(market.active, market.ready, market.config.get(), page,
                                                           isItem, "", &item, &ingredient, market.now);
    // Each pass runs the same query, so the count kept from the last one stands for them all in
    // the "matching" counter.
    total = result.totalCount;
    benchmark::DoNotOptimize(result.orders.data());
  }
  state.counters["matching"] = total;
  // Counts all orders in the market and not the 20 of the page, so the rate can be set beside that
  // of the plain walk.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
// The argument order is fixed by the body: range(0) is the order count, range(1) the filter kind.
// Two sizes by five kinds make ten runs.
BENCHMARK(BM_MarketQuery)
    ->ArgsProduct({{10'000, 100'000}, {kNone, kGroups, kRarities, kStats, kCurrency}})
    ->ArgNames({"orders", "filter"})
    ->Unit(benchmark::kMicrosecond);

// The baseline: both lists walked once, counting the item market's orders and copying one page.
void BM_MarketPlainWalk(benchmark::State& state) {
  Market market(static_cast<int>(state.range(0)));
  // Evaluated from left to right: 10,000 / 20 / 8 is 62, times 20 is 1,240. For 100,000 orders it
  // is 12,500.
  const int64_t offset = state.range(0) / 20 / 8 * 20;
  for (auto _ : state) {
    std::vector<std::shared_ptr<BM::OrderData>> page;
    int64_t counted = 0;
    // Ready orders come first, and each list is walked from its back, so the orders added last
    // lead. Ready holds 1,750 item orders out of 10,000, so the page at 1,240 is filled from that
    // list alone.
    for (const auto* list : {&market.ready, &market.active})
      for (auto it = list->rbegin(); it != list->rend(); ++it) {
        if ((*it)->equipment->equipmentType == EquipmentType::Ingredient) continue;
        // counted is still the zero-based index of this order here, so with offset 1,240 the
        // orders 1,240 to 1,259 are copied. The walk goes on after the page is full because the
        // total is wanted too: 8,750 for 10,000 orders.
        if (counted >= offset && page.size() < 20) page.push_back(*it);
        ++counted;
      }
    benchmark::DoNotOptimize(page.data());
    benchmark::DoNotOptimize(counted);
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_MarketPlainWalk)->Arg(10'000)->Arg(100'000)->ArgName("orders")->Unit(benchmark::kMicrosecond);

// Needs a market with at least 100 active orders, as the index is not checked. The page shares the
// order objects with the market and does not copy them. The totals are fixed figures that agree
// with each other: 1,000 orders at 100 a page make 10 pages.
std::shared_ptr<BM::MarketOrderPage> FullPage(Market& market) {
  auto page = std::make_shared<BM::MarketOrderPage>();
  page->requestId = 7;
  page->page = 1;
  page->isItem = true;
  page->totalCount = 1000;
  page->totalPages = 10;
  for (int i = 0; i < 100; ++i) page->orders.push_back(market.active[static_cast<std::size_t>(i)]);
  return page;
}

void BM_MarketPageWrite(benchmark::State& state) {
  // 200 orders leave 160 in active after every fifth goes to ready, enough for the 100 that
  // FullPage takes.
  Market market(200);
  const auto page = FullPage(market);
  platform::NetworkWriter writer;
  for (auto _ : state) {
    writer.Reset();
    writer.Write(page);
    benchmark::DoNotOptimize(writer.Position());
  }
  // The writer is reset before each write, so after the loop its position is the size of one page.
  state.counters["bytes"] = static_cast<double>(writer.Position());
}
BENCHMARK(BM_MarketPageWrite);

void BM_MarketPageRead(benchmark::State& state) {
  Market market(200);
  platform::NetworkWriter writer;
  writer.Write(FullPage(market));
  const std::vector<uint8_t> bytes = writer.ToArray();
  for (auto _ : state) {
    platform::NetworkReader reader(bytes);
    // The type read must be the one written, a shared pointer to the page, or the bytes would be
    // taken apart differently.
    auto back = reader.Read<std::shared_ptr<BM::MarketOrderPage>>();
    benchmark::DoNotOptimize(back);
  }
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_MarketPageRead);

// The baseline of the wire form: the same page as JSON text.
void BM_MarketPageJson(benchmark::State& state) {
  Market market(200);
  const auto page = FullPage(market);
  std::size_t size = 0;
  for (auto _ : state) {
    const std::string text = platform::ToJsonText(*page);
    // The text dies with each pass, so its size is kept outside for the counter, which shares the
    // name "bytes" with the wire benchmarks.
    size = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_MarketPageJson);

}  // namespace

BENCHMARK_MAIN();
