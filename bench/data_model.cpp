// The data model's per-record costs: creating a static data record (which asks the registry for its
// count and language list), its JSON text, reading a data table of 1000 boxes, and the record map
// round trip.
#include <benchmark/benchmark.h>

#include <string>

#include "core/utils/DataUtilsJson.h"
#include "data/model/BaseItem.h"
#include "data/ports/IDataHolder.h"
#include "data/testing/NullDataHolder.h"
#include "platform/engine/Service.h"

namespace {

using namespace KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;

// A registry of 120 records per table and `languages` languages, as new records see it.
class Registry : public KDR::DataModels::BaseModels::NullDataHolder {
 public:
  explicit Registry(int languages) : languages_(languages) {}
  std::shared_ptr<Card> GetCard(int32_t) const override { return nullptr; }
  int CountOf(std::type_index) const override { return 120; }
  int LanguageCount() const override { return languages_; }

 private:
  // Declared before the binding: members are built in this order and destroyed in reverse, so the
  // language count is set before the binding receives this object and outlives the binding.
  int languages_;
  platform::ServiceBinding<IDataHolder> binding_{this};
};

// One priced box with six packs that differ only in itemId; the other benchmarks here that need a
// filled record share it.
std::shared_ptr<Box> SampleBox() {
  auto box = std::make_shared<Box>();
  box->SetName(0, "Wooden chest");
  box->SetDescription(0, "Holds a few things found on the road");
  box->cost = {std::make_shared<CurrencyData>(250, CurrencyID::Gold)};
  for (int i = 0; i < 6; ++i) {
    auto pack = std::make_shared<RandomPack>();
    pack->seasonIDs = {1, 2};
    pack->chance = 12.5f;
    pack->itemId = i;
    pack->minNumber = 1;
    pack->maxNumber = 3;
    box->randomPacks.push_back(pack);
  }
  return box;
}

void BM_CreateBox(benchmark::State& state) {
  // Must exist before the first Box is made. The argument is the language count, so the runs at 0,
  // 2 and 46 show how the cost of a new box grows with it.
  Registry registry(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Box box;
    benchmark::DoNotOptimize(box.id);
  }
}
BENCHMARK(BM_CreateBox)->Arg(0)->Arg(2)->Arg(46);

void BM_BoxToJson(benchmark::State& state) {
  auto box = SampleBox();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = box->ToJson();
    // Summed over the whole run, so the total goes to SetBytesProcessed without multiplying by the
    // iterations.
    bytes += text.size();
    benchmark::DoNotOptimize(text.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_BoxToJson);

void BM_ReadBoxTable(benchmark::State& state) {
  // Bound before SampleBox runs, so the box behind the text and the boxes read back are made under
  // the same two languages.
  Registry registry(2);
  std::string one = SampleBox()->ToJson();
  std::string table = "[";
  for (int i = 0; i < 1000; ++i) {
    // A comma goes before each element but the first, so three boxes would give [a,a,a].
    if (i) table += ',';
    table += one;
  }
  table += ']';
  for (auto _ : state) {
    // The vector dies at the end of the iteration, so freeing the 1000 boxes is timed together
    // with reading them.
    auto boxes = DataUtils::getJsonArray<std::shared_ptr<Box>>(table);
    benchmark::DoNotOptimize(boxes.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(table.size()));
}
BENCHMARK(BM_ReadBoxTable)->Unit(benchmark::kMillisecond);

void BM_RecordMapRoundTrip(benchmark::State& state) {
  auto box = SampleBox();
  for (auto _ : state) {
    auto map = DataUtils::ToDictionary(*box);
    // A new target each time, so no iteration writes over lists left by the one before.
    Box back;
    DataUtils::FromDictionary(back, map);
    benchmark::DoNotOptimize(back.randomPacks.data());
  }
}
BENCHMARK(BM_RecordMapRoundTrip);

}  // namespace

BENCHMARK_MAIN();
