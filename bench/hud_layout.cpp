// Cost of finding a layout's entry for an element, as every apply does once per entry: the
// layout's id map against a plain scan of its entry list (the baseline).
#include <benchmark/benchmark.h>

#include "hud/framework/HUDLayoutConfig.h"
#include "platform/engine/Debug.h"

namespace {

constexpr HUDElementId kProbe[] = {HUDElementId::Avatar, HUDElementId::Quest, HUDElementId::InventoryGroup,
                                   HUDElementId::Build, HUDElementId::EquipmentSet3Skill};

// Every entry of the default layout looked up once, plus ids it does not hold.
void BM_LayoutLookupMap(benchmark::State& state) {
  platform::Debug::SetConsoleOutput(false);
  const auto layout = HUDLayoutConfig::CreateDefault();
  for (auto _ : state) {
    int found = 0;
    for (const auto& entry : layout->entries) found += layout->GetEntry(entry->elementId) != nullptr;
    for (HUDElementId id : kProbe) found += layout->GetEntry(id) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  state.counters["entries"] = static_cast<double>(layout->EntryCount());
}
BENCHMARK(BM_LayoutLookupMap);

HUDElementConfigEntry* Scan(const HUDLayoutConfig& layout, HUDElementId id) {
  HUDElementConfigEntry* last = nullptr;
  for (const auto& entry : layout.entries)
    if (entry && entry->elementId == id) last = entry.get();
  return last;
}

void BM_LayoutLookupScan(benchmark::State& state) {
  platform::Debug::SetConsoleOutput(false);
  const auto layout = HUDLayoutConfig::CreateDefault();
  for (auto _ : state) {
    int found = 0;
    for (const auto& entry : layout->entries) found += Scan(*layout, entry->elementId) != nullptr;
    for (HUDElementId id : kProbe) found += Scan(*layout, id) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  state.counters["entries"] = static_cast<double>(layout->EntryCount());
}
BENCHMARK(BM_LayoutLookupScan);

}  // namespace

BENCHMARK_MAIN();
