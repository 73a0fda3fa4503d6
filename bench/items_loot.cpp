// A loot message of 20 items on the client: its history stored once for the whole message, beside
// the same 20 entries stored one at a time (a save of the history per entry), in the same run. The
// history is the session's stored list, full (1,200 entries).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "bench/BenchDataFolder.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullSession.h"
#include "events/testing/NullUIManager.h"
#include "items/actions/LootReplies.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "session/AccountLocalSettings.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// A view registry without views: the toasts go nowhere, the history is kept.
class NoViews : public NullUIManager {
 public:
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t) override { return {}; }

 protected:
  void* FindViewAs(std::type_index, Cast, std::string_view) override { return nullptr; }

 private:
  platform::ServiceBinding<IUIManager> binding_{this};
};

// The session's history in its stored list.
class StoredHistory : public NullSession {
 public:
  explicit StoredHistory(bool perEntry) : perEntry_(perEntry) { settings.SetAccount("bench", "S1"); }
  void AddHistoryReward(const BM::NotifyData& notice) override { settings.AddHistoryReward(notice, nullptr, now_); }
  void AddHistoryRewards(const std::vector<BM::NotifyData>& notices,
                         const std::shared_ptr<BM::CharacterHistoryContext>& context) override {
    if (perEntry_)
      for (const auto& n : notices) settings.AddHistoryReward(n, context, now_);
    else
      settings.AddHistoryRewards(notices, context, now_);
  }
  AccountLocalSettings settings;

 private:
  bool perEntry_;
  platform::DateTime now_{2026, 3, 5, 14, 7, 9};
  platform::ServiceBinding<ISession> binding_{this};
};

LootReplies::EquipmentList TwentyItems() {
  LootReplies::EquipmentList items;
  for (int i = 0; i < 20; ++i) {
    auto e = std::make_shared<BM::Equipment>();
    e->itemId = 100 + i;
    e->rareType = static_cast<BM::RareType>(i % 4);
    items.push_back(e);
  }
  return items;
}

void RunLoot(benchmark::State& state, bool perEntry) {
  BenchDataFolder folder(perEntry ? "bench_loot_per_entry" : "bench_loot_once");
  platform::GameObject::Create("IngameNotifyManager")->AddComponent<IngameNotifyManager>();
  NoViews views;
  StoredHistory history(perEntry);
  const LootReplies::EquipmentList items = TwentyItems();
  // Filled to its cap first, so every run stores a list of the same length.
  for (int i = 0; i < 60; ++i)
    history.settings.AddHistoryRewards(std::vector<BM::NotifyData>(20), nullptr,
                                       platform::DateTime{2026, 3, 5, 14, 7, 9});
  for (auto _ : state)
    LootReplies::HandleLoot({{5, BM::CurrencyID::Gold}}, items, nullptr, BM::HistoryLogActionType::Add);
  state.SetItemsProcessed(state.iterations() * 21);
}

void BM_LootReplyStoredOnce(benchmark::State& state) { RunLoot(state, false); }
BENCHMARK(BM_LootReplyStoredOnce)->Unit(benchmark::kMillisecond)->Iterations(30);

// Baseline: one store of the history per entry.
void BM_LootReplyStoredPerEntryBaseline(benchmark::State& state) { RunLoot(state, true); }
BENCHMARK(BM_LootReplyStoredPerEntryBaseline)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

BENCHMARK_MAIN();
