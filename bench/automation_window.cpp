// Opening the automation window's ingredient tab at a full account's size: 125 ingredient rows of
// four rarity toggles (500 toggles) shown from a client copy of 2,000 settings, through the copy's
// index, beside the same toggles each set by a walk of the copy's list (the first-match search
// the index replaces).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/AutomationPanelSource.h"
#include "automation/SettingAutoSellIngredientPanel.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/UIBuilder.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using BM::AutoType;
using BM::RareType;

constexpr int32_t kRows = 125;
constexpr int32_t kSettings = 2000;

// Stands in for the live game: each check gets a fixed answer and the VIP stat is 1 whatever is
// asked, so a run depends only on the settings put in `data`.
class BenchPlayer : public AutomationPanelSource {
 public:
  ClientAutomationData data;
  bool HasPlayer() const override { return true; }
  bool HasAutoPlay() const override { return true; }
  bool IsInBeginnerLand() const override { return false; }
  const ClientAutomationData* Data() const override { return &data; }
  float VipStatValue(VipBonusType) const override { return 1; }
};

struct IngredientTab {
  IngredientTab() {
    // The ingredient rules the rows show, then as many merge rules again.
    BM::AutomationSetting setting;
    for (int32_t i = 0; i < kSettings; ++i) {
      // The kinds split at i = 1000. Each half runs through ids 1000 to 1249 with four rarities
      // apiece, so a merge rule differs from its ingredient rule by kind alone.
      const AutoType kind = i < kSettings / 4 * 2 ? AutoType::AutoSellIngredient : AutoType::AutoMergeAllowedIngredient;
      setting.elements.push_back(std::make_shared<BM::AutoSettingElement>(
          kind, static_cast<float>(i % 2), 1000 + (i / 4) % 250, static_cast<RareType>(i % 4)));
    }
    player.data.UpdateFromSnapshot(setting);
    platform::GameObject* root = platform::GameObject::Create("Tab");
    panel = root->AddComponent<SettingAutoSellIngredientPanel>();
    // The panel keeps a pointer into this struct, so a tab must stay where it was built.
    panel->source = &player;
    for (int32_t r = 0; r < kRows; ++r) {
      auto* row = platform::UIBuilder::CreateRect("Row", root)->gameObject().AddComponent<SettingAutoSellElement>();
      // Every second id: row 124 asks for 1248, still inside the 1000 to 1249 stored above, so
      // each toggle has a setting to find.
      row->intId = 1000 + r * 2;
      for (int32_t k = 0; k < 4; ++k) {
        platform::Toggle* widget = platform::UIBuilder::CreateToggle("Toggle", &row->gameObject());
        auto* toggle = widget->gameObject().AddComponent<SettingAutoSellToggle>();
        toggle->rareType = static_cast<RareType>(k);
        toggle->OnValidate();
        row->settingToggle.emplace_back(toggle);
      }
      panel->settings.emplace_back(row);
    }
  }
  // Declaration order matters: the engine and its scope must exist before the constructor body
  // creates objects, and members are destroyed in reverse.
  platform::Engine engine{{.name = "bench", .manualClock = true}};
  platform::EngineScope scope{engine};
  BenchPlayer player;
  SettingAutoSellIngredientPanel* panel = nullptr;
};

void BM_OpenIngredientTabIndexed(benchmark::State& state) {
  IngredientTab tab;
  for (auto _ : state) {
    tab.panel->LoadSettings();
    benchmark::DoNotOptimize(tab.panel->HasDirtyChanges());
  }
  state.SetItemsProcessed(state.iterations() * kRows * 4);
}

void BM_OpenIngredientTabLinearBaseline(benchmark::State& state) {
  IngredientTab tab;
  for (auto _ : state) {
    for (const auto& row : tab.panel->settings)
      for (SettingAutoSellToggle* t : row->Toggles())
        t->SetQuietly(tab.player.data.GetValueDirect(AutoType::AutoSellIngredient, row->intId, t->rareType) > 0.5f);
    benchmark::DoNotOptimize(tab.panel->HasDirtyChanges());
  }
  state.SetItemsProcessed(state.iterations() * kRows * 4);
}

BENCHMARK(BM_OpenIngredientTabIndexed);
BENCHMARK(BM_OpenIngredientTabLinearBaseline);

}  // namespace

BENCHMARK_MAIN();
