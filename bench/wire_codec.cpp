// Writer and reader throughput for a representative record: 20 fields with texts, numbers, a date,
// a nullable value and a list of sub-records.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/replication/WireCodec.h"

namespace {

using platform::List;
using platform::Str;

enum class Rarity : int32_t { Common = 0, Rare = 2, Legend = 5 };

struct Stat {
  int32_t statId = 0;
  float value = 0;
  Str label;
  GAME_RECORD(Stat, void, GAME_FIELD(statId), GAME_FIELD(value), GAME_FIELD(label))
};

struct ItemBase {
  Str id;
  int32_t itemId = 0;
  int32_t level = 0;
  Str madeBy;
  Rarity rareType = Rarity::Common;
  GAME_RECORD(ItemBase, void, GAME_FIELD(id), GAME_FIELD(itemId), GAME_FIELD(level), GAME_FIELD(madeBy),
              GAME_FIELD(rareType))
};

struct Item : ItemBase {
  int32_t equipmentType = 0;
  bool isLock = false;
  int32_t state = 0;
  float sortingOrder = 0;
  int64_t created = 0;
  Str owner;
  Str note;
  double price = 0;
  uint8_t slot = 0;
  int16_t durability = 0;
  std::optional<int32_t> boundTo;
  platform::DateTime expires;
  platform::Vector2 position;
  bool isTradable = true;
  List<std::shared_ptr<Stat>> stats;
  GAME_RECORD(Item, ItemBase, GAME_FIELD(equipmentType), GAME_FIELD(isLock), GAME_FIELD(state),
              GAME_FIELD(sortingOrder), GAME_FIELD(created), GAME_FIELD(owner), GAME_FIELD(note), GAME_FIELD(price),
              GAME_FIELD(slot), GAME_FIELD(durability), GAME_FIELD(boundTo), GAME_FIELD(expires), GAME_FIELD(position),
              GAME_FIELD(isTradable), GAME_FIELD(stats))
};

std::shared_ptr<Item> MakeItem(int stats) {
  auto item = std::make_shared<Item>();
  item->id = "6f1c2a9e-44b1-4c1e-9a57-2d1b7c0e9f10";
  item->itemId = 1042;
  item->level = 12;
  item->madeBy = "(Limited Edition)";
  item->rareType = Rarity::Rare;
  item->equipmentType = 3;
  item->state = 1;
  item->sortingOrder = 17.5f;
  item->created = 638400000000000000;
  item->owner = "player_one_s3";
  item->note = "Forged in the northern mines, with an edge that never dulls.";
  item->price = 1250.75;
  item->slot = 4;
  item->durability = 870;
  item->boundTo = 77;
  item->expires = platform::DateTime(2025, 6, 1, 12, 30, 0);
  item->position = {12.5f, -3.25f};
  item->stats = List<std::shared_ptr<Stat>>{};
  for (int i = 0; i < stats; ++i) {
    auto s = std::make_shared<Stat>();
    s->statId = i;
    s->value = 1.5f * static_cast<float>(i);
    s->label = "stat " + std::to_string(i);
    item->stats.push_back(s);
  }
  return item;
}

void BM_WriteItem(benchmark::State& state) {
  const auto item = MakeItem(static_cast<int>(state.range(0)));
  platform::NetworkWriter writer;
  for (auto _ : state) {
    writer.Reset();
    writer.Write(item);
    benchmark::DoNotOptimize(writer.ToSpan().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(writer.Position()));
  state.counters["bytes"] = static_cast<double>(writer.Position());
}
BENCHMARK(BM_WriteItem)->Arg(0)->Arg(8)->Arg(64);

void BM_ReadItem(benchmark::State& state) {
  const auto item = MakeItem(static_cast<int>(state.range(0)));
  platform::NetworkWriter writer;
  writer.Write(item);
  for (auto _ : state) {
    platform::NetworkReader reader(writer.ToSpan());
    auto back = reader.Read<std::shared_ptr<Item>>();
    benchmark::DoNotOptimize(back.get());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(writer.Position()));
}
BENCHMARK(BM_ReadItem)->Arg(0)->Arg(8)->Arg(64);

void BM_WriteList(benchmark::State& state) {
  List<std::shared_ptr<Item>> items;
  for (int i = 0; i < state.range(0); ++i) items.push_back(MakeItem(4));
  platform::NetworkWriter writer;
  for (auto _ : state) {
    writer.Reset();
    writer.Write(items);
    benchmark::DoNotOptimize(writer.ToSpan().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(writer.Position()));
}
BENCHMARK(BM_WriteList)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
