// Automation settings at the sizes a full account reaches.
//
// Look-ups: 2,000 settings of distinct keys in the client's copy, every key asked once, through the
// copy's index beside the plain walk of its list (the first-match search the index replaces).
//
// Batches: a batch of 1,024 per-item switches judged (kind, key, bonus, value) and written into a
// stored setting that already holds 1,024 others, beside the same judging with each write a search
// of the stored list.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "automation/AutomationServerRules.h"
#include "automation/ClientAutomationData.h"
#include "data/records/CharacterData.h"
#include "data/records/CharacterRecords.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using BM::AutoType;
using BM::RareType;

constexpr int32_t kLookups = 2000;
constexpr int32_t kBatch = 1024;

BM::AutomationSetting ManySettings(int32_t count, AutoType kind) {
  BM::AutomationSetting setting;
  for (int32_t i = 0; i < count; ++i)
    setting.elements.push_back(
        std::make_shared<BM::AutoSettingElement>(kind, 1, 1000 + i / 4, static_cast<RareType>(i % 4)));
  return setting;
}

ClientAutomationData ClientCopy() {
  ClientAutomationData data;
  data.UpdateFromSnapshot(ManySettings(kLookups, AutoType::AutoMergeAllowedIngredient));
  return data;
}

template <float (ClientAutomationData::*Get)(AutoType, int32_t, RareType) const>
void LookUpEverySetting(benchmark::State& state) {
  const ClientAutomationData data = ClientCopy();
  for (auto _ : state) {
    float sum = 0;
    for (int32_t i = 0; i < kLookups; ++i)
      sum += (data.*Get)(AutoType::AutoMergeAllowedIngredient, 1000 + i / 4, static_cast<RareType>(i % 4));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_LookUpIndexed(benchmark::State& state) { LookUpEverySetting<&ClientAutomationData::GetValue>(state); }
void BM_LookUpLinearBaseline(benchmark::State& state) {
  LookUpEverySetting<&ClientAutomationData::GetValueDirect>(state);
}
BENCHMARK(BM_LookUpIndexed);
BENCHMARK(BM_LookUpLinearBaseline);

struct BatchCase {
  BM::CharacterData record;
  std::vector<AutomationServerRules::SettingWrite> writes;
  BatchCase() {
    *record.automationSetting = ManySettings(kBatch, AutoType::AutoSellIngredient);
    record.playerVipStats.push_back(std::make_shared<BM::PlayerVipStat>(BM::VipBonusType::AutoMerge, 1, 1));
    for (int32_t i = 0; i < kBatch; ++i)
      writes.push_back({AutoType::AutoMergeAllowedIngredient, 1, 1000 + i / 4, static_cast<RareType>(i % 4)});
  }
  bool JudgeAll() const {
    for (const auto& w : writes)
      if (AutomationServerRules::JudgeSettingWrite(record, w, nullptr)) return false;
    return true;
  }
};

void BM_BatchJudgeAndWrite(benchmark::State& state) {
  const BatchCase batch;
  for (auto _ : state) {
    BM::AutomationSetting setting = *batch.record.automationSetting;
    if (!batch.JudgeAll()) state.SkipWithError("refused");
    benchmark::DoNotOptimize(AutomationServerRules::WriteSettings(setting, batch.writes));
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_BatchJudgeAndSearchingWriteBaseline(benchmark::State& state) {
  const BatchCase batch;
  for (auto _ : state) {
    BM::AutomationSetting setting = *batch.record.automationSetting;
    if (!batch.JudgeAll()) state.SkipWithError("refused");
    for (const auto& w : batch.writes) {
      setting.SetValue(w.autoType, w.value, w.itemId, w.rareType);
      ++setting.version;
    }
    benchmark::DoNotOptimize(setting.version);
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(BM_BatchJudgeAndWrite);
BENCHMARK(BM_BatchJudgeAndSearchingWriteBaseline);

}  // namespace

BENCHMARK_MAIN();
