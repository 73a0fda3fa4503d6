// The bag and stat widgets' costs, each beside the plain form of the same work in the same run:
//   - the head-up display's stat block at every refresh with 16 rows whose values rarely change:
//     the holder's per-row cache against formatting and writing every row anew;
//   - the bag window of 5 rows of 8 cells receiving the replay of 30 items: one refill with the
//     whole list against one refill per arriving item.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/Equipment.h"
#include "data/records/Stat.h"
#include "items/ui/InventoryView.h"
#include "items/ui/StatUI.h"
#include "items/ui/StatUiHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIBuilder.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

// Members are built in declaration order, so the engine exists before the scope that refers to it,
// and the scope is destroyed first. The fixtures below keep a Context as their first member, so
// both are in place before their constructor bodies create any objects.
struct Context {
  Context() { platform::Debug::SetConsoleOutput(false); }
  platform::Engine engine{{.name = "bench", .manualClock = true}};
  platform::EngineScope scope{engine};
};

constexpr int kRows = 16;

struct StatBlock {
  Context context;
  StatUiHolder* holder = nullptr;
  BM::StatData stats;
  StatBlock() {
    platform::Canvas* canvas = platform::UIBuilder::CreateCanvas("Canvas");
    auto* rect = platform::UIBuilder::CreateRect("Holder", &canvas->gameObject());
    holder = rect->gameObject().AddComponent<StatUiHolder>();
    for (int i = 0; i < kRows; ++i) {
      auto* r = platform::UIBuilder::CreateRect("Row", &rect->gameObject());
      auto* row = r->gameObject().AddComponent<StatUI>();
      // Row types run from 1 to 16, so no row uses the enumerator with value 0.
      row->statType = static_cast<BM::StatType>(i + 1);
      row->value = platform::UIBuilder::CreateText("Value", &r->gameObject(), "");
      holder->statUIs.emplace_back(row);
      // Values run from 10.5 on the first row to 25.5 on the last. Nothing changes them later, so
      // the cached benchmark sees the same numbers on every pass.
      stats.GetStat(row->statType)->value = 10.5f + static_cast<float>(i);
    }
    holder->displayStatHealth = true;
    holder->Init();
  }
};

void BM_StatBlockCachedRows(benchmark::State& state) {
  StatBlock block;
  // The arguments are the same on each pass, so after the first one no row has a new value to
  // show.
  for (auto _ : state) block.holder->Display(&block.stats, 900, 0.4f);
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StatBlockCachedRows);

void BM_StatBlockEveryRowAnew(benchmark::State& state) {
  StatBlock block;
  for (auto _ : state) {
    for (auto& row : block.holder->statUIs) row->SetValue(block.stats.GetStat(row->statType)->value);
    // The first row is written twice per pass: its plain value from the loop, then this joined
    // pair of health texts. The items count still takes it as one row, as in the cached benchmark.
    block.holder->statUIs[0]->SetValueText(StatUI::GetText(BM::StatType::Health, 900) + "/" +
                                           StatUI::GetText(BM::StatType::Health, 1000));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StatBlockEveryRowAnew);

struct Bag {
  Context context;
  InventoryView* view = nullptr;
  std::vector<EquipmentPtr> items;
  Bag() {
    platform::Canvas* canvas = platform::UIBuilder::CreateCanvas("Canvas");
    auto* rect = platform::UIBuilder::CreateRect("Inventory", &canvas->gameObject());
    view = rect->gameObject().AddComponent<InventoryView>();
    for (int r = 0; r < 5; ++r) {
      auto* rowRect = platform::UIBuilder::CreateRect("Row", &rect->gameObject());
      auto* row = rowRect->gameObject().AddComponent<InventorySlotUI>();
      for (int i = 0; i < 8; ++i) {
        // Each of the 8 positions gets one cell in both lists, so a row owns 16 cells and the
        // whole bag 80, 40 per list.
        for (auto* layer : {&row->ItemUIs, &row->ItemUIsTween}) {
          auto* cell = platform::UIBuilder::CreateRect("Cell", &rowRect->gameObject());
          auto* ui = cell->gameObject().AddComponent<ItemUI>();
          ui->fadeGroup = cell->gameObject().AddComponent<platform::CanvasGroup>();
          layer->emplace_back(ui);
        }
      }
      view->slots.emplace_back(row);
    }
    for (int i = 0; i < 30; ++i) {
      auto e = std::make_shared<BM::Equipment>();
      e->id = "item" + std::to_string(i);
      // With 30 items the remainder never wraps, so the item ids are 0 to 29, all distinct, and
      // the sorting order follows the list order.
      e->itemId = i % 40;
      e->sortingOrder = static_cast<float>(i);
      items.push_back(e);
    }
  }
};

void BM_BagReplayOneRefill(benchmark::State& state) {
  Bag bag;
  // The 40 equals the 5 x 8 positions built above, so the 30 items leave 10 of them without an
  // item.
  for (auto _ : state) bag.view->LoadData(bag.items, 40);
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_BagReplayOneRefill);

void BM_BagReplayRefillPerItem(benchmark::State& state) {
  Bag bag;
  std::vector<EquipmentPtr> growing;
  for (auto _ : state) {
    // Clearing keeps the vector's capacity, so only the first pass pays for its growth. The list
    // then has 1, 2, up to 30 entries, so one pass hands over 465 entries in 30 calls, against 30
    // entries in one call above. Both count 30 items per pass, which keeps their rates comparable.
    growing.clear();
    for (const auto& e : bag.items) {
      growing.push_back(e);
      bag.view->LoadData(growing, 40);
    }
  }
  state.SetItemsProcessed(state.iterations() * 30);
}
BENCHMARK(BM_BagReplayRefillPerItem);

}  // namespace

BENCHMARK_MAIN();
