// Item commands per second through the server's handlers: a logged-in player's lock and unlock of a
// bag item, each checked as the wire would deliver it (the request token, the account, the item in
// the sender's own bag, the record written back and queued), beside the plain form of the same
// work in the same run: the bag container's change alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/BenchServerPlayer.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterItems.h"
#include "data/records/Equipment.h"
#include "items/actions/ItemCommands.h"
#include "items/containers/PlayerItemParts.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// The logged-in player's server object with one item in its bag.
class CommandBench : public BenchServerPlayer {
 public:
  CommandBench() : BenchServerPlayer("bench_items_commands", PlayerItemParts::PlayerTemplate()) {}
  PlayerBehavior* Player() {
    PlayerBehavior* p = BenchServerPlayer::Player();
    platform::EngineScope scope(server);
    ICharacterItems* bag = p ? p->GetItemContainer(ItemContainerKind::Inventory) : nullptr;
    if (!bag) return nullptr;
    auto item = std::make_shared<BM::Equipment>();
    item->id = "bench-item";
    item->state = BM::EquipmentState::Inventory;
    bag->AddEquipment(item);
    return p;
  }
};

void BM_LockAndUnlockThroughTheHandlers(benchmark::State& state) {
  CommandBench bench;
  PlayerBehavior* player = bench.Player();
  if (!player) return state.SkipWithError("the player did not log in");
  platform::EngineScope scope(bench.server);
  const int32_t token = player->GetApiToken();
  for (auto _ : state) {
    ItemCommands::LockItem(*player, "bench-item", token);
    ItemCommands::UnLockItem(*player, "bench-item", token, "");
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LockAndUnlockThroughTheHandlers)->Unit(benchmark::kMicrosecond);

// Baseline: the same two changes made on the bag directly.
void BM_LockAndUnlockOnTheContainerBaseline(benchmark::State& state) {
  CommandBench bench;
  PlayerBehavior* player = bench.Player();
  if (!player) return state.SkipWithError("the player did not log in");
  platform::EngineScope scope(bench.server);
  ICharacterItems* bag = player->GetItemContainer(ItemContainerKind::Inventory);
  for (auto _ : state) {
    for (bool lock : {true, false}) {
      auto copy = std::make_shared<BM::Equipment>(*bag->FindEquipment("bench-item"));
      copy->isLock = lock;
      bag->ResetEquipment(copy);
    }
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_LockAndUnlockOnTheContainerBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
