// The server's economy.
//
// Order matching: a buyer takes an order off a market of 10,000 orders on sale from 100 sellers
// (the price, the cut and the item change hands, the order completes), beside the plain form of
// the same trade: a list of orders searched by id and balances kept in a map.
//
// Reward resolution: one opening of a box whose packs are bundles that hold boxes (the cycle
// check, the draws from the cryptographic generator and the limits included), beside the plain
// recursive opening on the engine's seeded generator with no checks.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/model/BaseItem.h"
#include "data/persistence/AdapterStorage.h"
#include "data/persistence/LocalDataStorage.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/records/OrderData.h"
#include "data/records/ServerConfig.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "server/datahub/BattleManager.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using BM::ItemClass;

constexpr int kSellers = 100;
constexpr int kOrdersPerSeller = 100;
constexpr int kOrders = kSellers * kOrdersPerSeller;
// The one card id that is traded and given out. The card table is filled from id 0 up to it.
constexpr int32_t kCard = 1;

struct Folder {
  Folder() {
    path = std::filesystem::temp_directory_path() / ("bench_economy_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path / "resources");
  }
  // The error code overload keeps a failed removal from throwing out of the destructor.
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

// The file store that takes its batches without writing them.
class NullStore : public KDR::Persistence::LocalDataStorage {
 public:
  using LocalDataStorage::LocalDataStorage;
  // Empty, so disk writes of wallets and orders do not enter the trade's time; other calls keep
  // the behaviour of LocalDataStorage.
  void SaveWallets(const KDR::Persistence::RecordList<BM::WalletData>&) override {}
  void SaveOrders(const KDR::Persistence::RecordList<BM::OrderData>&) override {}
};

// Joins the records' own JSON into one array, so two records give [a,b], and passes it to the
// registry under the table's name. The records thus arrive as text, the way a table file would.
template <class T>
void Install(const char* name, const std::vector<std::shared_ptr<T>>& records) {
  std::string json = "[";
  for (std::size_t i = 0; i < records.size(); ++i) json += (i ? "," : "") + records[i]->ToJson();
  BM::DataHolder::Instance().Reload(name, platform::Str(json + "]"));
}

class Economy {
 public:
  // The order matters: the resources path and the storage are set before BattleManager is created,
  // so the hub finds the NullStore from the start. The card table goes in last, through the
  // registry.
  Economy() : engine_(platform::EngineOptions{"bench-economy", true, -1}), scope_(engine_) {
    platform::Debug::SetConsoleOutput(false);
    engine_.environment().SetResourcesPath((folder_.path / "resources").string());
    KDR::Persistence::LocalDataStorage::Options options;
    options.folder = (folder_.path / "data").string();
    KDR::Persistence::AdapterStorage::ResetSingleton(std::make_shared<NullStore>(std::move(options)));
    hub = platform::GameObject::Create("BattleManager")->AddComponent<BattleManager>();
    hub->serverConfig = std::make_shared<BM::ServerConfig>();
    hub->SetGameDataConfig(std::make_shared<BM::GameDataConfig>());
    // The hub reads its time from this object's clock, so time stands still during a benchmark
    // except where ListEverything moves it. The lambda holds this, so the Economy must stay where
    // it was built while the hub is in use.
    hub->localNow = [this] { return clock; };
    std::vector<std::shared_ptr<BM::Card>> cards;
    for (int32_t id = 0; id <= kCard; ++id) {
      auto card = std::make_shared<BM::Card>();
      card->id = id;
      card->equipmentType = BM::EquipmentType::Weapons;
      card->isAvailable = true;
      card->canPutToMarket = true;
      cards.push_back(card);
    }
    Install("Card", cards);
  }
  std::shared_ptr<BM::WalletData> Wallet(const std::string& name) {
    auto wallet = std::make_shared<BM::WalletData>();
    wallet->userName = name;
    // Room for 200 items, twice what one seller lists, so a wallet can take in a round's 100
    // purchases.
    wallet->slotInventory = 2 * kOrdersPerSeller;
    // A round costs a buyer 100 orders at 100 tokens, 10,000 in all, so the balance does not limit
    // the run.
    wallet->token = 1'000'000'000;
    hub->walletDatas[name] = wallet;
    return wallet;
  }
  // Every seller lists each vault item (new ones when the vault is empty); all go on sale.
  void ListEverything(const std::vector<std::string>& sellers) {
    for (const auto& seller : sellers) {
      auto wallet = hub->GetWalletData(seller);
      // Tops the vault up to 100 items. In the first round that makes all of them; in later rounds
      // items bought before count towards the 100.
      while (wallet->nfts.size() < static_cast<std::size_t>(kOrdersPerSeller)) {
        auto item = std::make_shared<BM::Equipment>();
        item->itemId = kCard;
        item->state = BM::EquipmentState::Inventory;
        wallet->nfts.push_back(item);
      }
      // Walks a copy of the list, so the loop stays valid even if creating an order changes the
      // wallet's vault.
      for (const auto& item : std::vector<std::shared_ptr<BM::Equipment>>(wallet->nfts.begin(), wallet->nfts.end())) {
        std::shared_ptr<BM::OrderData> order;
        hub->CreateOrder(seller, item->id.str(), 100, &order);
        ids.push_back(order->id.str());
      }
    }
    // An order goes on sale only after its waiting time, so the clock jumps by that time before
    // UpdateOrders looks at the orders. Without the jump there would be nothing to buy.
    clock = clock.AddSeconds(hub->orderReadySeconds);
    hub->UpdateOrders();
    // Drops the records that listing left queued, so they do not pile up from round to round or
    // weigh on the trades that follow.
    hub->walletTransactionDatas.clear();
    hub->saveOrderDatas.Take();
    hub->saveWalletDatas.Take();
  }

  // Declared first, so it exists before the constructor needs its path and is removed last, after
  // the scope and the engine are gone.
  Folder folder_;
  platform::Engine engine_;
  platform::EngineScope scope_;
  platform::DateTime clock = platform::DateTime(2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Local);
  BattleManager* hub = nullptr;
  // Order ids in the order they were listed: the first hundred belong to the first seller, the
  // next hundred to the second.
  std::vector<std::string> ids;
};

void BM_OrderMatch_Hub10000Orders(benchmark::State& state) {
  Economy economy;
  std::vector<std::string> sellers, buyers;
  for (int i = 0; i < kSellers; ++i) {
    sellers.push_back("seller" + std::to_string(i));
    buyers.push_back("buyer" + std::to_string(i));
    economy.Wallet(sellers.back());
    economy.Wallet(buyers.back());
  }
  economy.ListEverything(sellers);
  std::size_t next = 0;
  int64_t matched = 0;
  for (auto _ : state) {
    // Reached after 10,000 trades, when each listed order has been taken once.
    if (next == economy.ids.size()) {
      // The market is sold out: the buyers now sell what they bought.
      state.PauseTiming();
      std::swap(sellers, buyers);
      // ListEverything appends, so the old ids must go first; otherwise index 0 would point at an
      // order already completed.
      economy.ids.clear();
      economy.hub->orderDatas.clear();
      economy.ListEverything(sellers);
      next = 0;
      state.ResumeTiming();
    }
    const std::string& id = economy.ids[next];
    const auto order = economy.hub->GetOrderData(id);
    // Buyers take turns, so over a round each gets exactly 100 of the 10,000 orders. That is the
    // number a seller lists, so after the swap the vaults are already filled for the next round.
    const int32_t slot = static_cast<int32_t>(next % kSellers);
    if (economy.hub->BuyOrder(buyers[static_cast<std::size_t>(slot)], id) == BM::ErrorCode::Success) ++matched;
    ++next;
  }
  // A refused purchase may return early and make the average look better than it is, so one
  // failure voids the result.
  if (matched != static_cast<int64_t>(state.iterations())) state.SkipWithError("an order was not matched");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OrderMatch_Hub10000Orders);

void BM_OrderMatch_Baseline_PlainList10000Orders(benchmark::State& state) {
  struct PlainOrder {
    std::string id, seller, item;
    int32_t price = 100;
    bool open = true;
  };
  std::vector<PlainOrder> orders;
  std::map<std::string, int64_t> balances;
  std::map<std::string, std::vector<std::string>> vaults;
  // Order i belongs to seller i / 100 and is later bought by buyer i % 100, the same pattern as in
  // the hub's market.
  for (int i = 0; i < kOrders; ++i) {
    const std::string seller = "seller" + std::to_string(i / kOrdersPerSeller);
    orders.push_back({"order" + std::to_string(i), seller, "item" + std::to_string(i)});
    balances[seller] = 0;
    balances["buyer" + std::to_string(i % kSellers)] = 1'000'000'000;
  }
  std::size_t next = 0;
  for (auto _ : state) {
    // The orders are simply opened again. Balances are not refilled, but a buyer spends 10,000 of
    // 1,000,000,000 per round, which lasts for 100,000 rounds.
    if (next == orders.size()) {
      for (auto& order : orders) order.open = true;
      next = 0;
    }
    const std::string id = orders[next].id;
    const std::string buyer = "buyer" + std::to_string(next % kSellers);
    // A linear search, and the wanted order sits at index next, so the cost rises through a round
    // from 1 comparison to 10,000, about 5,000 on average.
    auto it = std::find_if(orders.begin(), orders.end(), [&](const PlainOrder& o) { return o.id == id; });
    if (it != orders.end() && it->open && balances[buyer] >= it->price) {
      balances[buyer] -= it->price;
      // The seller gets 95 of a price of 100. Whole-number division rounds down, and the remainder
      // is credited to nobody.
      balances[it->seller] += it->price * 95 / 100;
      vaults[buyer].push_back(it->item);
      it->open = false;
    }
    // Keeps memory bounded on long runs: a vault gains 100 items per round, so it is emptied
    // shortly after ten rounds.
    if (vaults[buyer].size() > 1000) vaults[buyer].clear();
    ++next;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OrderMatch_Baseline_PlainList10000Orders);

// Box 0: five bundles of even weight; each bundle gold, a card and box 1 twice; box 1 checks four
// packs at 50%.
void InstallRewardTree() {
  auto pack = [](ItemClass itemClass, int32_t id, float chance, int32_t low, int32_t high) {
    auto p = std::make_shared<BM::RandomPack>();
    p->itemClass = itemClass;
    p->itemId = id;
    p->chance = chance;
    p->minNumber = low;
    p->maxNumber = high;
    return p;
  };
  auto outer = std::make_shared<BM::Box>();
  outer->id = 0;
  // Five chances of 20 add up to 100, so the bundles are equally likely.
  for (int32_t b = 0; b < 5; ++b) outer->randomPacks.push_back(pack(ItemClass::Bundle, b, 20, 1, 1));
  auto inner = std::make_shared<BM::Box>();
  inner->id = 1;
  // CheckBox tests each pack on its own, so one opening of this box can give anything from none to
  // all four.
  inner->randomType = BM::RandomType::CheckBox;
  for (int32_t i = 0; i < 4; ++i) inner->randomPacks.push_back(pack(ItemClass::Currency, 1 + i, 50, 10, 100));
  std::vector<std::shared_ptr<BM::Bundle>> bundles;
  for (int32_t b = 0; b < 5; ++b) {
    auto bundle = std::make_shared<BM::Bundle>();
    bundle->id = b;
    for (auto [itemClass, id, number] : {std::tuple{ItemClass::Currency, 1, 100}, std::tuple{ItemClass::Card, kCard, 1},
                                         std::tuple{ItemClass::Box, 1, 2}}) {
      auto item = std::make_shared<BM::ItemPack>();
      item->itemClass = itemClass;
      item->itemId = id;
      item->number = number;
      bundle->itemPacks.push_back(item);
    }
    bundles.push_back(bundle);
  }
  // Both tables go in before a box is looked up; the bundles refer to box 1 and the outer box to
  // the bundles by id only.
  Install<BM::Box>("Box", {outer, inner});
  Install<BM::Bundle>("Bundle", bundles);
}

void BM_RewardResolution_HubNestedBox(benchmark::State& state) {
  Economy economy;
  InstallRewardTree();
  const auto box = BM::DataHolder::Instance().GetData<BM::Box>(0);
  int64_t packs = 0;
  for (auto _ : state) {
    const auto out = economy.hub->GetItemPacksFromBox(*box);
    packs += static_cast<int64_t>(out.size());
    benchmark::DoNotOptimize(out.data());
  }
  // Guards against a reward tree that did not load: an empty opening would be quick and look like
  // a good result.
  if (packs == 0) state.SkipWithError("the box gave nothing");
  state.counters["packs/opening"] = benchmark::Counter(static_cast<double>(packs), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RewardResolution_HubNestedBox);

// The plain recursive opening: no cycle check, no limits, the seeded engine generator.
void PlainOpen(const BM::Box& box, platform::RandomGenerator& random, std::vector<std::shared_ptr<BM::ItemPack>>& out);

// Turns one drawn pack into final rewards. Boxes go back to PlainOpen and bundles call this
// function again, while anything else is copied to out. It ends only because the tree does: box 0,
// bundle, box 1, currency. A box that held itself would recurse without end.
void PlainExpand(const BM::ItemPack& pack, platform::RandomGenerator& random,
                 std::vector<std::shared_ptr<BM::ItemPack>>& out) {
  auto& data = BM::DataHolder::Instance();
  if (pack.itemClass == ItemClass::Box) {
    auto inner = data.GetData<BM::Box>(pack.itemId);
    // The test for null sits in the loop condition, so an id with no record gives nothing.
    for (int32_t i = 0; inner && i < pack.number; ++i) PlainOpen(*inner, random, out);
  } else if (pack.itemClass == ItemClass::Bundle) {
    auto bundle = data.GetData<BM::Bundle>(pack.itemId);
    for (int32_t i = 0; bundle && i < pack.number; ++i)
      for (const auto& inner : bundle->itemPacks) PlainExpand(*inner, random, out);
  } else {
    out.push_back(std::make_shared<BM::ItemPack>(pack));
  }
}

// Opens a box once in one of two ways: CheckBox rolls for each pack separately, other types pick a
// single pack by weight. An empty box adds nothing in either case.
void PlainOpen(const BM::Box& box, platform::RandomGenerator& random, std::vector<std::shared_ptr<BM::ItemPack>>& out) {
  const auto roll = [&](const BM::RandomPack& pack) {
    BM::ItemPack drawn;
    drawn.itemClass = pack.itemClass;
    drawn.itemId = pack.itemId;
    drawn.number = random.Range(pack.minNumber, pack.maxNumber);
    PlainExpand(drawn, random, out);
  };
  if (box.randomType == BM::RandomType::CheckBox) {
    // Chances are percentages scaled by ten to match a roll out of 1000, so 50 becomes 500 and
    // passes about half the time.
    for (const auto& pack : box.randomPacks)
      if (pack->chance * 10 > static_cast<float>(random.Range(0, 1000))) roll(*pack);
    return;
  }
  float total = 0;
  for (const auto& pack : box.randomPacks) total += pack->chance;
  // The draw covers the sum of the weights, so the chances need not add up to 100.
  const float r = random.Range(0.0f, total);
  float running = 0;
  for (const auto& pack : box.randomPacks) {
    running += pack->chance;
    // Takes the first pack whose running sum reaches the draw. With five weights of 20 and a draw
    // of 45, the sums 20 and 40 fall short and 60 takes the third pack. Using >= lets a draw equal
    // to the total still land on the last one.
    if (running >= r) return roll(*pack);
  }
}

void BM_RewardResolution_Baseline_PlainRecursion(benchmark::State& state) {
  Economy economy;
  InstallRewardTree();
  const auto box = BM::DataHolder::Instance().GetData<BM::Box>(0);
  // A fixed seed, so the sequence of draws is the same in each run.
  platform::RandomGenerator random(7);
  int64_t packs = 0;
  for (auto _ : state) {
    std::vector<std::shared_ptr<BM::ItemPack>> out;
    PlainOpen(*box, random, out);
    packs += static_cast<int64_t>(out.size());
    benchmark::DoNotOptimize(out.data());
  }
  // Should come out near 6: one gold, one card, and two inner boxes that give two of their four
  // packs on average. The hub's figure can be held against it to check that both do similar work.
  state.counters["packs/opening"] = benchmark::Counter(static_cast<double>(packs), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RewardResolution_Baseline_PlainRecursion);

}  // namespace

BENCHMARK_MAIN();
