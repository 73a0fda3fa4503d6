// The replicated vault's cost of 1,000 items added one by one after its first state, beside a plain
// copy of the record per addition in the same run:
//   - the server following the record (each addition compares the record with the vault and sends
//     only the new entry);
//   - the client's rebuild of the session's record at each added entry (counter: rebuilds).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/Equipment.h"
#include "data/records/WalletData.h"
#include "market/CharacterWallet.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;
constexpr int kAdds = 1000;

struct VaultBenchContext {
  VaultBenchContext() { platform::Debug::SetConsoleOutput(false); }
  platform::Engine engine{{.name = "bench", .manualClock = true}};
  platform::EngineScope scope{engine};
};

// The client's handling of an added entry: the rebuild the local player's vault makes.
class BenchWallet : public CharacterWallet {
 public:
  int32_t rebuilt = 0;
  void Added(const std::string& key, const EquipmentPtr& item) { OnEquipmentChange(ChangeOperation::Add, key, item); }

 protected:
  void OnWalletItemAdded(const EquipmentPtr&) override {
    benchmark::DoNotOptimize(GetWalletData());
    ++rebuilt;
  }
};

std::vector<EquipmentPtr> VaultItems(int n) {
  std::vector<EquipmentPtr> items;
  for (int i = 0; i < n; ++i) {
    auto e = std::make_shared<BM::Equipment>();
    e->id = "vault" + std::to_string(i);
    e->itemId = i % 40;
    e->level = i % 9;
    e->equipmentType = BM::EquipmentType::Helmet;
    items.push_back(e);
  }
  return items;
}

BM::WalletData FirstState() {
  BM::WalletData record;
  record.userName = "ann_s1";
  record.address = "0xabc";
  record.slotInventory = kAdds + 24;
  return record;
}

void BM_VaultFollowsRecordPerAdd(benchmark::State& state) {
  VaultBenchContext context;
  const std::vector<EquipmentPtr> items = VaultItems(kAdds);
  for (auto _ : state) {
    auto* wallet = platform::GameObject::Create("Player")->AddComponent<BenchWallet>();
    BM::WalletData record = FirstState();
    wallet->LoadWalletRecord(record);
    for (const EquipmentPtr& e : items) {
      record.nfts.push_back(e);
      wallet->SyncWalletRecord(record);
    }
    benchmark::DoNotOptimize(wallet->equipments.Count());
    platform::DestroyImmediate(&wallet->gameObject());
  }
  state.SetItemsProcessed(state.iterations() * kAdds);
}
BENCHMARK(BM_VaultFollowsRecordPerAdd)->Unit(benchmark::kMillisecond);

void BM_VaultClientRebuildPerAdd(benchmark::State& state) {
  VaultBenchContext context;
  const std::vector<EquipmentPtr> items = VaultItems(kAdds);
  int32_t rebuilds = 0;
  for (auto _ : state) {
    auto* wallet = platform::GameObject::Create("Player")->AddComponent<BenchWallet>();
    wallet->LoadWalletRecord(FirstState());
    for (const EquipmentPtr& e : items) {
      wallet->AddOrUpdateEquipment(e);
      wallet->Added(e->id.str(), e);
    }
    rebuilds = wallet->rebuilt;
    platform::DestroyImmediate(&wallet->gameObject());
  }
  state.counters["rebuilds"] = rebuilds;
  state.SetItemsProcessed(state.iterations() * kAdds);
}
BENCHMARK(BM_VaultClientRebuildPerAdd)->Unit(benchmark::kMillisecond);

// Baseline: a plain copy of the whole record at every addition.
void BM_RecordCopyPerAddBaseline(benchmark::State& state) {
  const std::vector<EquipmentPtr> items = VaultItems(kAdds);
  for (auto _ : state) {
    BM::WalletData record = FirstState();
    for (const EquipmentPtr& e : items) {
      record.nfts.push_back(e);
      BM::WalletData copy = record;
      benchmark::DoNotOptimize(copy.nfts.size());
    }
  }
  state.SetItemsProcessed(state.iterations() * kAdds);
}
BENCHMARK(BM_RecordCopyPerAddBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
