// The quest dots of a full quest window (200 quests against a local player with 500 bag items)
// through one snapshot of the player (ClientGetInstance, then every CheckQuest), beside the plain
// form that maps the player again for each quest; and replacing one record of a newest-first list
// of 10,000 (ReplaceOne), beside a plain copy, filter and sort that reads the dates at every
// comparison.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "characters/ports/ICharacterItems.h"
#include "characters/testing/NullCharacterItems.h"
#include "core/utils/ClientCollectionCache.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "quests/rules/QuestManager.h"
#include "session/ClientManager.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using BM::QuestType;

// Serves both as the number of records built and as the factor in SetItemsProcessed, so the
// reported rate stays per quest.
constexpr int kQuests = 200;
constexpr int kBagItems = 500;

// A container holding its items in a plain list.
class BenchItems : public platform::Component, public NullCharacterItems {
 public:
  // One class plays three containers on the same player, told apart by this value; DotWorld leaves
  // the bag at the default and changes the other two.
  ItemContainerKind kind = ItemContainerKind::Inventory;
  std::vector<EquipmentPtr> items;
  ItemContainerKind ContainerKind() const override { return kind; }
  // Returns the list by value, so asking the bag copies 500 shared pointers. That cost falls on
  // every caller that reads the container.
  std::vector<EquipmentPtr> GetEquipments() const override { return items; }
};

// Derives varied but repeatable properties from i. For i = 62: itemId 112, rareType 2, level 2, no
// maker as 62 % 3 is 2, and Damage 2. Ids repeat every 50 items, so the bag holds each id ten
// times.
std::shared_ptr<BM::Equipment> Item(int i, BM::EquipmentType type) {
  auto e = std::make_shared<BM::Equipment>();
  e->itemId = 100 + i % 50;
  e->equipmentType = type;
  e->rareType = static_cast<BM::RareType>(i % 4);
  e->level = i % 10;
  e->madeBy = i % 3 == 0 ? "smith" : "";
  auto stat = std::make_shared<BM::StatValue>();
  stat->statType = BM::StatType::Damage;
  stat->value = static_cast<float>(i % 20);
  e->stats = {stat};
  return e;
}

// A client with its local player, its items and 200 quests of the kinds the windows show.
class DotWorld {
 public:
  DotWorld() {
    // The bench's client never connects, so each mapping's clan-war count logs the client guard.
    platform::Debug::SetConsoleOutput(false);
    platform::EngineScope scope(engine);
    auto& registry = BM::DataHolder::CreateInstance();
    platform::GameObject* go = platform::GameObject::Create("Player");
    player = go->AddComponent<PlayerBehavior>();
    go->AddComponent<PlayerMap>();
    auto* bag = go->AddComponent<BenchItems>();
    // Odd numbers become boots and even ones plain items, so 250 of the 500 can match the Boot
    // type the quests below name.
    for (int i = 0; i < kBagItems; ++i)
      bag->items.push_back(Item(i, i % 2 ? BM::EquipmentType::Boot : BM::EquipmentType::Item));
    auto* worn = go->AddComponent<BenchItems>();
    worn->kind = ItemContainerKind::Equipment;
    for (int i = 0; i < 14; ++i) worn->items.push_back(Item(i, static_cast<BM::EquipmentType>(i)));
    auto* ingredients = go->AddComponent<BenchItems>();
    ingredients->kind = ItemContainerKind::Ingredient;
    for (int i = 0; i < 100; ++i) ingredients->items.push_back(Item(i, BM::EquipmentType::Ingredient));
    session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
    // No server spawns a player here, so the session is told by hand which character is its own.
    // The containers are already on the object by then.
    session->SetMyCharacter(*player, player->LocalPlayer());
    platform::GameObject::Create("QuestManager")->AddComponent<QuestManager>();

    const QuestType kinds[] = {
        QuestType::KillMobNumber,  QuestType::HaveInventory,  QuestType::HaveEquipmentOrInventory,
        QuestType::CraftedPotion,  QuestType::PlayerStat,     QuestType::UpgradeItem,
        QuestType::HaveIngredient, QuestType::OpenChestNumber};
    // Kinds repeat every 8 quests, giving 25 of each. Since 40 is a multiple of 8, a kind meets
    // just five required values: the first kind gets 5, 13, 21, 29 and 37.
    for (int i = 0; i < kQuests; ++i) {
      auto quest = registry.AddData<BM::Quest>();
      auto level = std::make_shared<BM::QuestLevelData>();
      level->questType = kinds[i % 8];
      level->equipmentType = BM::EquipmentType::Boot;
      quest->isMultiLevel = true;
      quest->levels = {level};
      auto q = std::make_shared<BM::QuestData>();
      // The record refers to its static quest by the id from the registry, so the quest has to be
      // added first.
      q->questId = quest->id;
      q->requireValue = 5 + i % 40;
      q->questState = BM::QuestState::Inprogress;
      auto need = std::make_shared<BM::StatValue>();
      need->statType = BM::StatType::Damage;
      // Required damage runs from 0 to 14 while items carry 0 to 19, so the requirement is within
      // reach of some items and beyond others.
      need->value = static_cast<float>(i % 15);
      q->requireStatValues = {need};
      records.push_back(q);
    }
  }

  // Declared ahead of the other members, the engine exists before the constructor body opens a
  // scope on it and is destroyed after them.
  platform::Engine engine{platform::EngineOptions{"bench-quest-dots", true, -1}};
  PlayerBehavior* player = nullptr;
  ClientManager* session = nullptr;
  std::vector<std::shared_ptr<BM::QuestData>> records;
};

void BM_QuestDotsOneSnapshot(benchmark::State& state) {
  DotWorld world;
  platform::EngineScope scope(world.engine);
  for (auto _ : state) {
    // Fetched once per iteration, outside the quest loop, so 200 checks share one mapping. It is
    // still inside the measured loop, as a window pays for it each time it refreshes.
    QuestManager* manager = QuestManager::ClientGetInstance();
    int claimable = 0;
    for (const auto& q : world.records)
      claimable += manager->CheckQuest(*q).errorCode == BM::ErrorCode::Success ? 1 : 0;
    benchmark::DoNotOptimize(claimable);
  }
  state.SetItemsProcessed(state.iterations() * kQuests);
}
BENCHMARK(BM_QuestDotsOneSnapshot);

void BM_QuestDotsMapEveryQuest_Baseline(benchmark::State& state) {
  DotWorld world;
  platform::EngineScope scope(world.engine);
  for (auto _ : state) {
    int claimable = 0;
    // Here the fetch sits in the quest loop, so one iteration maps the player 200 times for the
    // same 200 checks.
    for (const auto& q : world.records)
      claimable += QuestManager::ClientGetInstance()->CheckQuest(*q).errorCode == BM::ErrorCode::Success ? 1 : 0;
    benchmark::DoNotOptimize(claimable);
  }
  state.SetItemsProcessed(state.iterations() * kQuests);
}
BENCHMARK(BM_QuestDotsMapEveryQuest_Baseline);

// ---- one record of a newest-first list

struct Auction {
  std::string id;
  platform::DateTime updated;
  bool closed = false;
};

// Builds the list already newest first: with 10,000 records, auction-0 is dated 10,000 minutes
// after the start of 2024, on 7 January at 22:40, and auction-9999 one minute after it. No two
// dates are equal.
std::vector<Auction> Auctions(int count) {
  std::vector<Auction> out;
  for (int i = 0; i < count; ++i)
    out.push_back({"auction-" + std::to_string(i), platform::DateTime(2024, 1, 1).AddMinutes(count - i), false});
  return out;
}

namespace Cache = Corvane::Testing::ClientCollectionCache;
const Cache::OrderSelector<Auction> kUpdated = [](const Auction& a) { return a.updated; };
const Cache::IdSelector<Auction> kId = [](const Auction& a) { return a.id; };
// Holds for no record in these benchmarks, as both the list and the replacement have closed set to
// false.
const Cache::Predicate<Auction> kClosed = [](const Auction& a) { return a.closed; };

void BM_ReplaceOne(benchmark::State& state) {
  const auto list = Auctions(static_cast<int>(state.range(0)));
  // The record with this id sits at index 77 with a date in January 2024. The new date is later
  // than any in the list, so the replacement belongs at the front.
  const Auction changed{"auction-77", platform::DateTime(2025, 1, 1), false};
  for (auto _ : state) benchmark::DoNotOptimize(Cache::ReplaceOne(list, changed, kId, kClosed, kUpdated));
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReplaceOne)->Arg(10'000);

void BM_ReplaceOnePlain_Baseline(benchmark::State& state) {
  const auto list = Auctions(static_cast<int>(state.range(0)));
  const Auction changed{"auction-77", platform::DateTime(2025, 1, 1), false};
  for (auto _ : state) {
    // The copy is made inside the loop because the steps below change it, and each iteration must
    // start from the same list.
    std::vector<Auction> copy = list;
    // The old record goes before the new one is added; otherwise two records would share the id.
    std::erase_if(copy, [&](const Auction& a) { return kId(a) == kId(changed); });
    copy.push_back(changed);
    // The greater date sorts first, which carries the replacement from the last place to index 0.
    // Both dates come through the selector at each comparison.
    std::stable_sort(copy.begin(), copy.end(),
                     [](const Auction& a, const Auction& b) { return kUpdated(a) > kUpdated(b); });
    benchmark::DoNotOptimize(copy);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReplaceOnePlain_Baseline)->Arg(10'000);

}  // namespace

BENCHMARK_MAIN();
