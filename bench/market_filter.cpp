// The market filters a server reads with every filtered order query, and the tuning configuration
// text it sends at login: a full item filter (12 groups, 4 rarities, 25 stats) written and read
// back, and ToClientJson over a card table of 2000 cards.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "data/records/Card.h"
#include "data/records/GameDataConfig.h"
#include "data/records/MarketFilter.h"

namespace {

using namespace KDR::DataModels::BaseModels;

// Only the ids of the default groups go into the filter, since equipmentGroups names groups and
// does not hold them. Both filter benchmarks call this once before their loop, so building it is
// not timed.
MarketItemFilter FullFilter() {
  MarketItemFilter filter;
  for (const auto& group : MarketFilterSettings::DefaultGroups()) filter.equipmentGroups.push_back(group->id);
  filter.rarities = {RareType::Common, RareType::Rare, RareType::Epic, RareType::Legendary};
  filter.currency = MarketSellCurrency::Gold;
  filter.stats = MarketFilterSettings::DefaultItemStats();
  return filter;
}

void BM_MarketItemFilterWrite(benchmark::State& state) {
  const MarketItemFilter filter = FullFilter();
  platform::NetworkWriter writer;
  for (auto _ : state) {
    // Rewinds the one shared writer. Without it each pass would append to the last and Position()
    // would keep growing.
    writer.Reset();
    MarketFilterSerializers::WriteMarketItemFilter(writer, &filter);
    benchmark::DoNotOptimize(writer.Position());
  }
}
BENCHMARK(BM_MarketItemFilterWrite);

void BM_MarketItemFilterRead(benchmark::State& state) {
  const MarketItemFilter filter = FullFilter();
  platform::NetworkWriter writer;
  MarketFilterSerializers::WriteMarketItemFilter(writer, &filter);
  const std::vector<uint8_t> bytes = writer.ToArray();
  for (auto _ : state) {
    // Reading moves the reader forward, so each pass needs a new one at the first byte. The bytes
    // are encoded once, ahead of the loop.
    platform::NetworkReader reader(bytes);
    auto back = MarketFilterSerializers::ReadMarketItemFilter(reader);
    benchmark::DoNotOptimize(back);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_MarketItemFilterRead);

void BM_GameDataConfigToClientJson(benchmark::State& state) {
  std::vector<std::shared_ptr<Card>> cards;
  for (int32_t id = 0; id < 2000; ++id) {
    auto card = std::make_shared<Card>();
    card->id = id;
    // Ids 0, 4, 8 and so on are ingredients: 500 of the 2000 cards.
    card->equipmentType = id % 4 == 0 ? EquipmentType::Ingredient : EquipmentType::Helmet;
    auto stat = std::make_shared<Stat>();
    // The value wraps after 37, so id 38 gets 0 again. Ingredient ids are multiples of 4 and 38 is
    // even, so ingredient cards carry only even stat values, while the helmets carry both even and
    // odd ones.
    stat->statType = static_cast<StatType>(id % 38);
    card->stats.push_back(stat);
    cards.push_back(card);
  }
  const GameDataConfig config;
  for (auto _ : state) benchmark::DoNotOptimize(config.ToClientJson(cards));
}
BENCHMARK(BM_GameDataConfigToClientJson);

}  // namespace

BENCHMARK_MAIN();
