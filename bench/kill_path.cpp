// Kills per second through the whole server kill path (credit, death drops, loot to the killer,
// the key changing hands, the audit texts) between two players who trade the same bag back and
// forth, beside a plain baseline that moves the same items and gold between two vectors and
// formats the same audit texts. A second pair: a boss kill that pays its box and every one of its
// participants, beside a plain loop over the same names.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "characters/ports/ICharacterInventory.h"
#include "characters/testing/NullCharacterInventory.h"
#include "core/utils/Numeric.h"
#include "data/model/BaseItem.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "data/testing/NullDataHolder.h"
#include "data/testing/NullDataHub.h"
#include "items/containers/CharacterHealth.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;
constexpr int kItems = 40;

// An in-memory inventory that is also a component, so GetComponent can find it on the player's
// object. It keeps gold as its one currency and leaves whatever it does not override to
// NullCharacterInventory.
class Bag : public platform::Component, public NullCharacterInventory {
 public:
  std::vector<EquipmentPtr> items;
  int32_t gold = 0;
  bool HasKey() const override { return GetEquipment(BM::EquipmentType::Key) != nullptr; }
  std::string GetSummonViking() const override { return {}; }
  // An empty optional means the currency is not kept here, which differs from a gold balance of 0.
  std::optional<int32_t> GetCurrencyBalance(BM::CurrencyID id) const override {
    if (id == BM::CurrencyID::Gold) return gold;
    return std::nullopt;
  }
  // The value is added as it comes, so a negative one takes gold away. Amounts in other currencies
  // are dropped without a sign to the caller.
  void AddCurrency(BM::CurrencyID id, int32_t value) override {
    if (id == BM::CurrencyID::Gold) gold += value;
  }
  std::vector<EquipmentPtr> GetEquipments() const override { return items; }
  // A linear search that returns the first match in list order, or null. HasKey relies on that
  // null. With the key behind 40 cloth items, the search visits 41 entries.
  EquipmentPtr GetEquipment(BM::EquipmentType type) const override {
    for (const auto& e : items)
      if (e->equipmentType == type) return e;
    return nullptr;
  }
  // Removes the first item with this id and keeps the order of the rest; an unknown id changes
  // nothing and gives false. The id is not read after the erase, so it may be a view into the
  // removed item's own id.
  bool RemoveEquipment(std::string_view id) override {
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const EquipmentPtr& e) { return std::string_view(e->id.str()) == id; });
    if (it == items.end()) return false;
    items.erase(it);
    return true;
  }
  void AddEquipment(EquipmentPtr e) override { items.push_back(std::move(e)); }
};

// The index sets both ids, so it must be unique within a benchmark: index 40 gives "item40" and
// item id 140. Callers use 0 to 39 for cloth and 40 for the key.
EquipmentPtr Item(int i, BM::EquipmentType type) {
  auto e = std::make_shared<BM::Equipment>();
  e->id = platform::Str("item" + std::to_string(i));
  e->itemId = 100 + i;
  e->equipmentType = type;
  e->state = BM::EquipmentState::Inventory;
  return e;
}

// Builds a player on the current engine, so callers open an EngineScope first. The one name serves
// as object name, user name and character name; the boss benchmark also uses it as its lookup key.
// The returned pointer does not own the player.
PlayerBehavior* Spawn(const char* user, int32_t gold) {
  platform::GameObject* go = platform::GameObject::Create(user);
  go->AddComponent<platform::NetworkIdentity>();
  auto* p = go->AddComponent<PlayerBehavior>();
  go->AddComponent<PlayerMap>();
  go->AddComponent<CharacterHealth>();
  go->AddComponent<Bag>()->gold = gold;
  p->characterType = BM::CharacterType::Player;
  p->NetworkuserName(platform::Str(user));
  p->NetworkcharacterName(platform::Str(user));
  return p;
}

void BM_KillPath(benchmark::State& state) {
  platform::Engine engine{{.name = "server", .manualClock = true}};
  platform::EngineScope scope(engine);
  platform::NetworkServer::Listen(
      std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0);
  PlayerBehavior* a = Spawn("alice", 1000000);
  PlayerBehavior* b = Spawn("bob", 1000000);
  for (int i = 0; i < kItems; ++i) b->GetComponent<Bag>()->items.push_back(Item(i, BM::EquipmentType::Cloth));
  // Bob starts with the key because Alice makes the first kill; starting it on her side would
  // leave the first victim without one.
  b->GetComponent<Bag>()->items.push_back(Item(kItems, BM::EquipmentType::Key));
  bool aliceKills = true;
  for (auto _ : state) {
    PlayerBehavior* killer = aliceKills ? a : b;
    PlayerBehavior* victim = aliceKills ? b : a;
    killer->HandleKillTarget(killer, victim);
    // This pass's victim is the next pass's killer, so its state is put back to idle before the
    // roles swap.
    victim->SetCharacterState(CharacterState::Idle);
    aliceKills = !aliceKills;
  }
  state.SetItemsProcessed(state.iterations());
  // Shut down while the scope is still open, since the scope and the engine are only destroyed
  // when the function returns.
  platform::NetworkServer::Shutdown();
}
BENCHMARK(BM_KillPath);

// The same work done plainly: a tenth of the gold and the key move, and the same audit texts.
void BM_KillPathPlainBaseline(benchmark::State& state) {
  // Bag 0 starts empty and bag 1 holds the 40 cloth items and the key, matching the first killer
  // and victim above.
  std::vector<EquipmentPtr> bags[2];
  int32_t gold[2] = {1000000, 1000000};
  for (int i = 0; i < kItems; ++i) bags[1].push_back(Item(i, BM::EquipmentType::Cloth));
  bags[1].push_back(Item(kItems, BM::EquipmentType::Key));
  int k = 0;
  std::vector<std::string> lines;
  for (auto _ : state) {
    const int v = 1 - k;
    // The tenth is an integer division of the victim's present gold. The first pass moves 100,000,
    // leaving 900,000 and 1,100,000; the second moves 110,000 back, leaving 1,010,000 and 990,000.
    // The sum stays 2,000,000, so neither balance can overflow however long the run is.
    const int32_t drop = gold[v] / 10;
    gold[v] -= drop;
    gold[k] += drop;
    auto key = std::find_if(bags[v].begin(), bags[v].end(),
                            [](const EquipmentPtr& e) { return e->equipmentType == BM::EquipmentType::Key; });
    lines.clear();
    lines.push_back(
        KDR::Numeric::FormatText("Killer={0} ({1});KillerType={2};Gold=-{3};Items={4};Location={5:F1},{6:F1})", "alice",
                                 "alice", "Player", drop, 1, 0.0f, 0.0f));
    lines.push_back("Killer=alice (alice)");
    if (key != bags[v].end()) {
      // The push goes to the other vector, so the iterator into the victim's bag stays valid for
      // the erase that follows. The shared pointer is copied first, which keeps the item alive.
      // The cloth never moves.
      bags[k].push_back(*key);
      bags[v].erase(key);
    }
    benchmark::DoNotOptimize(lines.data());
    k = v;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KillPathPlainBaseline);

constexpr int kParticipants = 50;
// Links the mob to its card: the same number is the card's id and the boss's mobId, and GetCard
// returns null for other ids.
constexpr int32_t kBossCard = 10;

class BossCards : public BM::NullDataHolder {
 public:
  BossCards() : card_(std::make_shared<BM::Card>()) {
    card_->id = kBossCard;
    card_->isBoss = true;
    card_->isParticipateReward = true;
    card_->box = std::make_shared<BM::Box>();
    card_->participateBox = std::make_shared<BM::Box>();
  }
  std::shared_ptr<BM::Card> GetCard(int32_t id) const override { return id == kBossCard ? card_ : nullptr; }

 private:
  std::shared_ptr<BM::Card> card_;
  // Declared after the card, so the card is already built when the binding is made and is released
  // only after the binding has gone.
  platform::ServiceBinding<BM::IDataHolder> binding_{this};
};

// The players online by name, and a count of the boxes opened.
class BoxHub : public BM::NullDataHub {
 public:
  // The transparent comparator lets FindPlayerBehavior search with a string_view without building
  // a string for each lookup.
  std::map<std::string, PlayerBehavior*, std::less<>> players;
  int64_t boxes = 0;
  IPlayerBehavior* FindPlayerBehavior(std::string_view userName) const override {
    auto it = players.find(userName);
    return it == players.end() ? nullptr : it->second;
  }
  // Counts the call and reports success whatever the name or the box, so the cost of filling an
  // inventory stays out of the measurement.
  bool GiveBox(std::string_view, const BM::Box&, BM::BoxSourceType, bool) override {
    ++boxes;
    return true;
  }

 private:
  platform::ServiceBinding<BM::IDataHub> binding_{this};
};

class BenchMob : public CharacterBehavior {
 public:
  std::vector<platform::Str> participates;
  bool IsMobBehavior() const override { return true; }
  // Returns a copy, so a caller can still walk its list after ClearParticipates has emptied the
  // member.
  std::vector<platform::Str> GetParticipates() const override { return participates; }
  void ClearParticipates() override { participates.clear(); }
};

// Gives "p0" to "p49", all distinct, so the maps built from them hold 50 entries.
std::vector<platform::Str> ParticipantNames() {
  std::vector<platform::Str> names;
  for (int i = 0; i < kParticipants; ++i) {
    std::string name = std::to_string(i);
    name.insert(name.begin(), 'p');
    names.emplace_back(name);
  }
  return names;
}

void BM_BossKillWithParticipants(benchmark::State& state) {
  platform::Engine engine{{.name = "server", .manualClock = true}};
  platform::EngineScope scope(engine);
  platform::NetworkServer::Listen(
      std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0);
  // Created after the scope is opened, and therefore destroyed before the scope and the engine.
  BossCards cards;
  BoxHub hub;
  const std::vector<platform::Str> names = ParticipantNames();
  for (const auto& name : names) hub.players[name.str()] = Spawn(name.str().c_str(), 0);
  // The killer is also one of the participants. The name must be in the map, because the index
  // operator would otherwise insert a null pointer.
  PlayerBehavior* killer = hub.players["p0"];
  platform::GameObject* go = platform::GameObject::Create("boss");
  go->AddComponent<platform::NetworkIdentity>();
  auto* boss = go->AddComponent<BenchMob>();
  boss->characterType = BM::CharacterType::Mob;
  boss->mobId = kBossCard;
  for (auto _ : state) {
    // Refilled on each pass because ClearParticipates empties the list, and a kill after that
    // would find no names. The copy of 50 names is part of the measured time; the plain baseline
    // makes the same copy.
    boss->participates = names;
    killer->HandleKillTarget(killer, boss);
  }
  benchmark::DoNotOptimize(hub.boxes);
  state.SetItemsProcessed(state.iterations());
  platform::NetworkServer::Shutdown();
}
BENCHMARK(BM_BossKillWithParticipants);

// The same payout done plainly: every name looked up in the same map and one box counted each.
void BM_BossKillPlainBaseline(benchmark::State& state) {
  std::map<std::string, int, std::less<>> players;
  const std::vector<platform::Str> names = ParticipantNames();
  for (const auto& name : names) players[name.str()] = 0;
  int64_t boxes = 0;
  std::vector<platform::Str> participates;
  for (auto _ : state) {
    participates = names;
    // One box for the kill itself, then one per name found: 51 boxes per pass, as all 50 names are
    // in the map. The count kept in each map entry stands beside the total.
    ++boxes;
    for (const auto& name : participates)
      if (auto it = players.find(name.str()); it != players.end()) ++boxes, ++it->second;
    participates.clear();
  }
  benchmark::DoNotOptimize(boxes);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_BossKillPlainBaseline);

}  // namespace

BENCHMARK_MAIN();
