// The item containers' costs, each beside the plain form of the same work in the same run:
//   - the client's replay and additions of 50, 500 and 5,000 items in random display orders: the
//     local list kept in order by inserting after equal orders, against a whole sort per addition;
//   - the first state of 100 players' bags of 60 items: bytes and time, against writing the same
//     items as a plain list;
//   - the once-a-second checks of 10,000 characters with 5 effects and 5 buffs: end times read once,
//     against reading every end-time text at every check; the buff countdown against a bare loop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "core/time/DataUtilsTime.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "items/containers/CharacterBuffs.h"
#include "items/containers/CharacterEffects.h"
#include "items/containers/CharacterInventory.h"
#include "items/containers/CharacterItems.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkWriter.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

// The container's list maintenance alone: no windows, no notices (it is nobody's local player).
class BenchItems : public CharacterItems {
 public:
  ItemContainerKind ContainerKind() const override { return ItemContainerKind::Inventory; }
};

struct Context {
  Context() { platform::Debug::SetConsoleOutput(false); }
  platform::Engine engine{{.name = "bench", .manualClock = true}};
  platform::EngineScope scope{engine};
};

std::vector<EquipmentPtr> Items(int n, bool randomOrders) {
  std::mt19937 random(7);
  std::vector<EquipmentPtr> items;
  for (int i = 0; i < n; ++i) {
    auto e = std::make_shared<BM::Equipment>();
    e->id = "item" + std::to_string(i);
    e->itemId = i % 40;
    e->level = i % 9;
    e->sortingOrder = randomOrders ? static_cast<float>(random() % static_cast<unsigned>(n)) : static_cast<float>(i);
    auto stat = std::make_shared<BM::StatValue>();
    stat->statType = BM::StatType::Damage;
    stat->value = 3.5f;
    e->stats.push_back(stat);
    items.push_back(e);
  }
  return items;
}

void BM_ReplayInOrderedInsertion(benchmark::State& state) {
  Context context;
  const std::vector<EquipmentPtr> items = Items(static_cast<int>(state.range(0)), true);
  auto* container = platform::GameObject::Create("Player")->AddComponent<BenchItems>();
  for (auto _ : state) {
    container->localEquipments.clear();
    for (const EquipmentPtr& e : items) container->OnAddItemList(e);
    benchmark::DoNotOptimize(container->localEquipments.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReplayInOrderedInsertion)->Arg(50)->Arg(500)->Arg(5000);

// Baseline: append, then sort the whole list, at every addition.
void BM_ReplayWholeSortBaseline(benchmark::State& state) {
  const std::vector<EquipmentPtr> items = Items(static_cast<int>(state.range(0)), true);
  std::vector<EquipmentPtr> list;
  for (auto _ : state) {
    list.clear();
    for (const EquipmentPtr& e : items) {
      list.push_back(e);
      std::sort(list.begin(), list.end(),
                [](const auto& a, const auto& b) { return a->sortingOrder < b->sortingOrder; });
    }
    benchmark::DoNotOptimize(list.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReplayWholeSortBaseline)->Arg(50)->Arg(500)->Arg(5000);

// 100 players' bags of 60 items each, filled as a server fills them.
struct Bags {
  Context context;
  std::vector<CharacterInventory*> bags;
  std::vector<std::vector<EquipmentPtr>> items;
  Bags() {
    for (int p = 0; p < 100; ++p) {
      platform::GameObject* go = platform::GameObject::Create("Player");
      go->AddComponent<platform::NetworkIdentity>();
      go->AddComponent<PlayerBehavior>();
      auto* bag = go->AddComponent<CharacterInventory>();
      items.push_back(Items(60, false));
      for (const EquipmentPtr& e : items.back()) bag->AddEquipment(e);
      bag->gold = 1000 + p;
      bags.push_back(bag);
    }
  }
};

void BM_FullStateOfHundredBags(benchmark::State& state) {
  Bags world;
  platform::NetworkWriter writer;
  for (auto _ : state) {
    writer.Reset();
    for (CharacterInventory* bag : world.bags) bag->OnSerialize(writer, true);
    benchmark::DoNotOptimize(writer.Position());
  }
  state.counters["bytes/player"] = static_cast<double>(writer.Position()) / 100;
}
BENCHMARK(BM_FullStateOfHundredBags);

// Baseline: the same items written as a plain list per player, with no counters or keys.
void BM_PlainListOfHundredBagsBaseline(benchmark::State& state) {
  Bags world;
  std::vector<platform::List<EquipmentPtr>> lists;
  for (const auto& items : world.items) {
    platform::List<EquipmentPtr> list{};
    for (const EquipmentPtr& e : items) list.push_back(e);
    lists.push_back(std::move(list));
  }
  platform::NetworkWriter writer;
  for (auto _ : state) {
    writer.Reset();
    for (const auto& list : lists) writer.Write(list);
    benchmark::DoNotOptimize(writer.Position());
  }
  state.counters["bytes/player"] = static_cast<double>(writer.Position()) / 100;
}
BENCHMARK(BM_PlainListOfHundredBagsBaseline);

// 10,000 characters with five effects ending in an hour and five buffs.
struct Timed {
  Context context;
  std::vector<CharacterEffects*> effects;
  std::vector<CharacterBuffs*> buffs;
  platform::DateTime now = platform::DateTime(2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Local);
  Timed() {
    const std::string end = KDR::DataModel::Utils::DataUtils::TimeToString(now.AddSeconds(3600));
    for (int c = 0; c < 10000; ++c) {
      platform::GameObject* go = platform::GameObject::Create("Character");
      auto* e = go->AddComponent<CharacterEffects>();
      auto* b = go->AddComponent<CharacterBuffs>();
      for (int i = 0; i < 5; ++i) {
        auto effect = std::make_shared<BM::Effect>();
        effect->effectId = i;
        effect->endTime = end;
        e->AddEffect(effect);
        auto buff = std::make_shared<BM::Buff>();
        buff->buffId = i;
        buff->remaninngTime = 1e9f;
        b->AddBuff(buff);
      }
      effects.push_back(e);
      buffs.push_back(b);
    }
  }
};

void BM_EffectChecksEndTimesReadOnce(benchmark::State& state) {
  Timed world;
  for (auto _ : state)
    for (CharacterEffects* e : world.effects) e->Check(world.now);
  state.SetItemsProcessed(state.iterations() * 10000 * 5);
}
BENCHMARK(BM_EffectChecksEndTimesReadOnce)->Unit(benchmark::kMillisecond);

// Baseline: every end-time text read again at every check.
void BM_EffectChecksReadingEveryTextBaseline(benchmark::State& state) {
  Timed world;
  for (auto _ : state) {
    int ended = 0;
    for (CharacterEffects* e : world.effects)
      for (const auto& effect : e->GetEffects())
        ended += (KDR::DataModel::Utils::DataUtils::StringToTime(effect->endTime.str()) - world.now).ticks <= 0;
    benchmark::DoNotOptimize(ended);
  }
  state.SetItemsProcessed(state.iterations() * 10000 * 5);
}
BENCHMARK(BM_EffectChecksReadingEveryTextBaseline)->Unit(benchmark::kMillisecond);

void BM_BuffChecks(benchmark::State& state) {
  Timed world;
  for (auto _ : state)
    for (CharacterBuffs* b : world.buffs) b->Check(1.0f);
  state.SetItemsProcessed(state.iterations() * 10000 * 5);
}
BENCHMARK(BM_BuffChecks)->Unit(benchmark::kMillisecond);

// Baseline: the same countdown over bare numbers.
void BM_BuffCountdownOverNumbersBaseline(benchmark::State& state) {
  std::vector<float> times(10000 * 5, 1e9f);
  for (auto _ : state) {
    int ended = 0;
    for (float& t : times) ended += (t -= 1.0f) <= 0;
    benchmark::DoNotOptimize(ended);
  }
  state.SetItemsProcessed(state.iterations() * 10000 * 5);
}
BENCHMARK(BM_BuffCountdownOverNumbersBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
