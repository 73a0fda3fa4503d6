// Shop purchases on a 10,000-item table: each purchase finds its offer in the shop the core keeps
// and audits its outcome, beside the plain form that builds the shop anew from the whole table for
// every purchase (new offer ids each time), in the same run. Items: one in four a healer item.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "data/records/Item.h"
#include "data/static/DataHolder.h"
#include "market/ShopCore.h"
#include "platform/engine/Engine.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using KDR::Shop::Core::ShopCore;
using KDR::Shop::Core::ShopCustomer;
using KDR::Shop::Core::ShopDataBuilder;

constexpr int kItems = 10000;

class CountingAudit : public KDR::Shop::Interfaces::ITransactionLogger {
 public:
  int64_t lines = 0;
  void LogTransaction(const KDR::Shop::Models::TransactionAuditEntry&) override { ++lines; }
};

struct ShopWorld {
  platform::Engine engine{platform::EngineOptions{"shop-bench", true, -1}};
  platform::EngineScope scope{engine};
  BM::DataHolder& registry = BM::DataHolder::CreateInstance();
  CountingAudit audit;
  ShopCore core{&audit, "DefaultServer"};
  ShopWorld() {
    for (int i = 0; i < kItems; ++i) {
      auto item = registry.AddData<BM::Item>();
      item->itemType = i % 4 == 0 ? BM::ItemType::Healer : BM::ItemType::Mira;
      item->isAvailable = true;
      item->cost = platform::List<std::shared_ptr<BM::CurrencyData>>{
          std::make_shared<BM::CurrencyData>(10 + i % 50, BM::CurrencyID::Gold)};
    }
  }
  // The healer items from the last quarter of the table, in turn.
  int32_t NextItem(int64_t n) const { return static_cast<int32_t>((kItems * 3 / 4 + (n * 4) % (kItems / 4)) & ~3); }
};

void BM_PurchaseFromKeptShop(benchmark::State& state) {
  ShopWorld world;
  const ShopCustomer buyer{"ann_s1", "Ann"};
  int64_t n = 0;
  for (auto _ : state) {
    std::string reason;
    const bool bought = world.core.TryBuy(buyer, BM::ShopId::Healer, world.NextItem(n++), reason,
                                          [](const BM::ShopItemData&, std::string&) { return true; });
    benchmark::DoNotOptimize(bought);
  }
  state.counters["builds"] = static_cast<double>(world.core.BuildCount());
  state.SetItemsProcessed(state.iterations());
}

void BM_PurchaseRebuildingTheShop(benchmark::State& state) {
  ShopWorld world;
  int64_t n = 0;
  for (auto _ : state) {
    const auto shop = ShopDataBuilder::BuildShop(BM::ShopId::Healer);
    const int32_t wanted = world.NextItem(n++);
    bool found = false;
    for (const auto& offer : shop->items)
      if (offer->itemId == wanted) {
        found = offer->isAvailable;
        break;
      }
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_PurchaseFromKeptShop);
BENCHMARK(BM_PurchaseRebuildingTheShop);

}  // namespace
BENCHMARK_MAIN();
