/*
 * Runs kills through HandleKillTarget on an in-process server and checks what changes hands. The
 * fixture brings up an engine and a loopback listener, then binds a small card table and an audit
 * recorder as services, so the kill code finds its data and its log there. Tests spawn players
 * with a bag, health and a position, fill the bags by hand, and report a kill with a killer and a
 * victim. They then compare items, gold, messages, counters and audit lines with the state taken
 * before the kill. Gold losses are a tenth of the victim's purse without the fraction.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "LootSpyPlayer.h"
#include "PlayerLoopback.h"
#include "characters/testing/NullCharacterInventory.h"
#include "core/log/ILogger.h"
#include "core/log/LogTypes.h"
#include "data/ports/ICharacterVisual.h"
#include "data/ports/IDataHolder.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/Equipment.h"
#include "data/records/LootRecords.h"
#include "data/testing/NullDataHolder.h"
#include "data/testing/NullDataHub.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"

namespace kill_loot_test {

using namespace rt;
namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;
using BM::EquipmentType;
using BM::LogAction;
using Type = BM::CharacterType;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

// Only the crown's card is limited. A crown in the Inventory state therefore drops on death and a
// sword stays; the key's card is not limited either, yet a key drops to a player because of its
// equipment type.
constexpr int32_t kCrownCard = 500, kSwordCard = 501, kKeyCard = 35;

class Cards : public BM::NullDataHolder {
 public:
  Cards() {
    Add(kCrownCard, "Crown", true);
    Add(kSwordCard, "Sword", false);
    Add(kKeyCard, "Diamond Key", false);
  }
  // An unknown id gives null rather than an empty card, so an item whose itemId is not one of the
  // three added cards has no name or limited flag to read.
  std::shared_ptr<BM::Card> GetCard(int32_t id) const override {
    auto it = cards_.find(id);
    return it == cards_.end() ? nullptr : it->second;
  }

 private:
  void Add(int32_t id, const char* name, bool limited) {
    auto card = std::make_shared<BM::Card>();
    card->id = id;
    card->SetName(0, Str(name));
    card->isLimited = limited;
    cards_[id] = card;
  }
  std::map<int32_t, std::shared_ptr<BM::Card>> cards_;
  // Declared last, so the binding is released before the card map it serves is destroyed.
  platform::ServiceBinding<BM::IDataHolder> binding_{this};
};

// A bag that really holds items and gold.
class Bag : public platform::Component, public NullCharacterInventory {
 public:
  std::vector<EquipmentPtr> items;
  int32_t gold = 0;
  // Goes by equipment type alone; the state of the item, locked or not, plays no part.
  bool HasKey() const override { return GetEquipment(EquipmentType::Key) != nullptr; }
  std::string GetSummonViking() const override { return {}; }
  // An empty optional means the bag does not keep that currency at all, which differs from a
  // balance of 0.
  std::optional<int32_t> GetCurrencyBalance(CurrencyID id) const override {
    if (id == CurrencyID::Gold) return gold;
    return std::nullopt;
  }
  // This is the one method of the bag that changes gold, so a loss has to arrive as a negative
  // value: -10 takes 105 to 95. Nothing stops the balance at zero.
  void AddCurrency(CurrencyID id, int32_t value) override {
    if (id == CurrencyID::Gold) gold += value;
  }
  // Returns a copy of the list, so a caller can remove items from the bag while it walks the
  // result. The items themselves are shared with the bag.
  std::vector<EquipmentPtr> GetEquipments() const override { return items; }
  EquipmentPtr GetEquipment(EquipmentType type) const override {
    for (const auto& e : items)
      if (e->equipmentType == type) return e;
    return nullptr;
  }
  // Removes the first item with this id and leaves a duplicate in place. False means nothing was
  // removed.
  bool RemoveEquipment(std::string_view id) override {
    auto it = std::find_if(items.begin(), items.end(),
                           [&](const EquipmentPtr& e) { return std::string_view(e->id.str()) == id; });
    if (it == items.end()) return false;
    items.erase(it);
    return true;
  }
  // There is no slot check here. The limit of 8 that the tests expect has to be applied by the
  // caller before it adds an item.
  void AddEquipment(EquipmentPtr e) override { items.push_back(std::move(e)); }
};

using SpyPlayer = chartest::LootSpyPlayer;

// A mob with a settable summoner. Left null, the mob kills on its own account; set to a player, it
// lets a test see who gets the credit.
class TestMob : public CharacterBehavior {
 public:
  CharacterBehavior* summoner = nullptr;
  bool IsMobBehavior() const override { return true; }
  CharacterBehavior* GetSummoner() const override { return summoner; }
};

class AuditSink : public KDR::Log::ILogger {
 public:
  std::vector<std::string> lines;
  // Flattens an entry to one comparable line: user, numeric action, description and the value in
  // brackets, as in "bob 38 Killer=alice (Alice) [10]". An attached object is marked only by "
  // +json", so its content is not compared.
  void LogAudit(const ::AuditLogEntry& e) override {
    lines.push_back(e.Username.str() + " " + std::to_string(static_cast<int>(e.ActionType)) + " " +
                    e.Description.str() + " [" + e.ActionValue.str() + "]" +
                    (e.ActionObject.str().empty() ? "" : " +json"));
  }
  void LogSystem(const ::SystemLogEntry&) override {}

 private:
  platform::ServiceBinding<KDR::Log::ILogger> binding_{this};
};

class KillLoot : public ::testing::Test {
 protected:
  KillLoot() : scope_(engine_) {
    EXPECT_TRUE(NetworkServer::Listen(std::make_shared<LoopbackTransport>(std::make_shared<LoopbackNetwork>()), 0));
  }
  // The destructor body runs before the members go, so the server shuts down while the engine and
  // the bound services still exist.
  ~KillLoot() override { NetworkServer::Shutdown(); }

  // Builds a player with all that these tests read: identity, map, health of 100, a bag and a
  // position. The user name goes to the audit's user column, the character name to the messages,
  // and the position to the Location text.
  SpyPlayer* Spawn(const char* user, const char* name, int32_t gold, platform::Vector2 at = {}) {
    GameObject* go = GameObject::Create(user);
    go->AddComponent<NetworkIdentity>();
    auto* p = go->AddComponent<SpyPlayer>();
    go->AddComponent<PlayerMap>();
    go->AddComponent<chartest::FakeHealth>()->value = 100;
    go->AddComponent<Bag>()->gold = gold;
    p->characterType = Type::Player;
    p->NetworkuserName(Str(user));
    p->NetworkcharacterName(Str(name));
    go->transform().SetPosition({at.x, at.y, 0});
    return p;
  }
  static EquipmentPtr Item(const char* id, int32_t card, EquipmentType type, BM::EquipmentState state, int level = 0) {
    auto e = std::make_shared<BM::Equipment>();
    e->id = Str(id);
    e->itemId = card;
    e->equipmentType = type;
    e->state = state;
    e->level = level;
    e->rareType = BM::RareType::Epic;
    return e;
  }
  // Dereferences without a check, so it is only for characters made by Spawn. The mobs in these
  // tests have no Bag.
  static Bag& BagOf(CharacterBehavior* c) { return *c->GetComponent<Bag>(); }
  // Every item and every coin of the players, so a kill can be shown to move and never make or
  // lose anything.
  static std::pair<std::vector<std::string>, int64_t> Everything(std::initializer_list<CharacterBehavior*> cs) {
    std::vector<std::string> ids;
    int64_t gold = 0;
    for (CharacterBehavior* c : cs) {
      for (const auto& e : BagOf(c).items) ids.push_back(e->id.str());
      gold += BagOf(c).gold;
    }
    // Sorted because a kill changes who holds an item and so the order of collection. Duplicates
    // are kept, so an item that ended up in two bags would make the lists differ.
    std::sort(ids.begin(), ids.end());
    return {ids, gold};
  }
  // Keeps the bag's order, unlike Everything, so a test can also check in which order items were
  // added.
  static std::vector<std::string> Ids(CharacterBehavior* c) {
    std::vector<std::string> ids;
    for (const auto& e : BagOf(c).items) ids.push_back(e->id.str());
    return ids;
  }

  // Declaration order matters: the scope needs the engine, and the card table and the audit
  // recorder bind themselves after the scope is in place. Destruction runs the other way round.
  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
  Cards cards_;
  AuditSink audit_;
};

TEST_F(KillLoot, PlayerKillsPlayerMovesDropsAndWritesTheAudit) {
  SpyPlayer* alice = Spawn("alice", "Alice", 5);
  SpyPlayer* bob = Spawn("bob", "Bob", 105, {1.5f, 2});
  // One item for each rule: a limited crown drops, an ordinary sword stays, a locked crown stays
  // although its card is limited, and a key drops although its card is not.
  BagOf(bob).items = {Item("crown", kCrownCard, EquipmentType::Helmet, BM::EquipmentState::Inventory, 3),
                      Item("sword", kSwordCard, EquipmentType::Weapons, BM::EquipmentState::Inventory),
                      Item("lockedCrown", kCrownCard, EquipmentType::Helmet, BM::EquipmentState::Lock),
                      Item("key", kKeyCard, EquipmentType::Key, BM::EquipmentState::Inventory)};
  const auto before = Everything({alice, bob});

  alice->HandleKillTarget(alice, bob);

  EXPECT_EQ(Everything({alice, bob}), before);
  EXPECT_EQ(BagOf(bob).gold, 95);
  EXPECT_EQ(BagOf(alice).gold, 15);
  EXPECT_EQ(Ids(alice), (std::vector<std::string>{"crown", "key"}));
  EXPECT_EQ(Ids(bob), (std::vector<std::string>{"sword", "lockedCrown"}));
  // The messages name the crown but not the key, even though both changed hands. The 10g is a
  // tenth of 105 without the fraction.
  EXPECT_EQ(alice->messages, (std::vector<std::string>{"Add from Bob 10g crown "}));
  EXPECT_EQ(bob->messages, (std::vector<std::string>{"Lost from Alice 10g crown "}));
  EXPECT_EQ(bob->lastKiller.get(), alice);
  EXPECT_EQ(bob->killedNumber, 1);
  EXPECT_EQ(alice->GetKillPlayerNumber(), 1);
  EXPECT_TRUE(bob->IsCharacterState(CharacterState::Dead));
  // The order is part of the check: first the victim's death, its lost items and its lost gold,
  // then the killer's won items. Location is printed with one decimal.
  const std::vector<std::string> expected = {
      "bob 36 Killer=alice (Alice);KillerType=Player;Gold=-10;Items=2;Location=1.5,2.0) []",
      "bob 37 Type:Helmet|Item:Crown|Rare:Epic|Lv:3|Killer:alice [] +json",
      "bob 37 Type:Key|Item:Diamond Key|Rare:Epic|Lv:0|Killer:alice [] +json",
      "bob 38 Killer=alice (Alice) [10]",
      "alice 40 Type:Helmet|Item:Crown|Rare:Epic|Lv:3|From:bob [] +json",
      "alice 40 Type:Key|Item:Diamond Key|Rare:Epic|Lv:0|From:bob [] +json",
  };
  EXPECT_EQ(audit_.lines, expected);
}

// The bag's rule for won items: what fits goes in, in order; what does not is not added anywhere
// (the victim has lost it all the same) and is named in a warning. The gold is won whatever the bag.
TEST_F(KillLoot, KillLootIntoAFullBagTakesOnlyWhatFits) {
  // Rows on both sides of the limit: two free slots, one, none, and a bag already one over, where
  // 8 - 9 must count as no room.
  struct Case {
    int held;  // of the 8 slots a bag has without configuration
    std::vector<std::string> won;
  } cases[] = {{6, {"crownA", "crownB"}}, {7, {"crownA"}}, {8, {}}, {9, {}}};
  for (const Case& c : cases) {
    // A fresh capture for each row, so the warnings counted below belong to this kill only.
    platform::LogCapture log;
    SpyPlayer* alice = Spawn("alice", "Alice", 0);
    SpyPlayer* bob = Spawn("bob", "Bob", 100);
    for (int i = 0; i < c.held; ++i)
      BagOf(alice).items.push_back(
          Item(("held" + std::to_string(i)).c_str(), kSwordCard, EquipmentType::Cloth, BM::EquipmentState::Inventory));
    BagOf(bob).items = {Item("crownA", kCrownCard, EquipmentType::Helmet, BM::EquipmentState::Inventory),
                        Item("crownB", kCrownCard, EquipmentType::Helmet, BM::EquipmentState::Inventory)};

    alice->HandleKillTarget(alice, bob);

    std::vector<std::string> won;
    // The filler items share the prefix "held"; what remains are the crowns won, in the order they
    // were added.
    for (const auto& id : Ids(alice))
      if (id.rfind("held", 0) != 0) won.push_back(id);
    EXPECT_EQ(won, c.won) << c.held << " held";
    EXPECT_TRUE(Ids(bob).empty()) << c.held << " held: the victim loses its drops all the same";
    EXPECT_EQ(BagOf(alice).gold, 10) << c.held << " held";
    EXPECT_EQ(log.Count("by a kill with a full bag; not added"), 2 - c.won.size()) << c.held << " held";
    for (const char* id : {"crownA", "crownB"})
      if (std::find(c.won.begin(), c.won.end(), id) == c.won.end()) {
        EXPECT_TRUE(log.Contains(std::string("alice won item ") + id)) << c.held << " held";
      }
    // The next row spawns the same two names, so this pair is removed at once rather than left in
    // the world.
    platform::DestroyImmediate(&alice->gameObject());
    platform::DestroyImmediate(&bob->gameObject());
  }
}

TEST_F(KillLoot, MobKillerWithoutSummonerLeavesTheKeyAndSendsLooted) {
  SpyPlayer* bob = Spawn("bob", "Bob", 9);
  BagOf(bob).items = {Item("key", kKeyCard, EquipmentType::Key, BM::EquipmentState::Inventory)};
  GameObject* go = GameObject::Create("wolf");
  go->AddComponent<NetworkIdentity>();
  auto* wolf = go->AddComponent<TestMob>();
  wolf->characterType = Type::Mob;
  wolf->NetworkuserName(Str("wolf"));
  const auto before = Everything({bob});

  wolf->HandleKillTarget(wolf, bob);

  EXPECT_EQ(Everything({bob}), before);  // 9 gold drops none; a mob takes no key
  EXPECT_EQ(bob->messages, (std::vector<std::string>{"Looted 0g "}));
  EXPECT_EQ(bob->killedNumber, 0);
  ASSERT_EQ(audit_.lines.size(), 1u);
  // The minus sign is fixed text in front of the amount, so a loss of nothing reads "-0". The
  // parentheses are empty because the wolf was given no character name.
  EXPECT_EQ(audit_.lines[0], "bob 36 Killer=wolf ();KillerType=Mob;Gold=-0;Items=0;Location=0.0,0.0) []");
}

TEST_F(KillLoot, SummonedMobCreditsItsLivingSummoner) {
  SpyPlayer* alice = Spawn("alice", "Alice", 0);
  SpyPlayer* bob = Spawn("bob", "Bob", 50);
  GameObject* go = GameObject::Create("pet");
  go->AddComponent<NetworkIdentity>();
  auto* pet = go->AddComponent<TestMob>();
  pet->characterType = Type::Mob;
  pet->summoner = alice;
  const auto before = Everything({alice, bob});

  alice->HandleKillTarget(pet, bob);

  EXPECT_EQ(Everything({alice, bob}), before);
  EXPECT_EQ(bob->lastKiller.get(), pet);  // the blow's own dealer
  EXPECT_EQ(alice->GetKillPlayerNumber(), 1);
  EXPECT_EQ(BagOf(alice).gold, 5);
  // The kill as the victim's audit tells it names the credited summoner.
  EXPECT_EQ(audit_.lines[0], "bob 36 Killer=alice (Alice);KillerType=Player;Gold=-5;Items=0;Location=0.0,0.0) []");
}

TEST_F(KillLoot, SameClanAndArenaKillsKeepTheDeathCountAndTheLoot) {
  SpyPlayer* alice = Spawn("alice", "Alice", 0);
  SpyPlayer* bob = Spawn("bob", "Bob", 100);
  alice->NetworkclanId(Str("Wolves"));
  bob->NetworkclanId(Str("Wolves"));
  // Clan mates still lose gold, 100 to 90, but the death is not counted. The second kill must
  // leave both purses as they are now.
  alice->HandleKillTarget(alice, bob);
  EXPECT_EQ(bob->killedNumber, 0);
  alice->NetworkclanId(Str(""));
  alice->NetworkarenaId(3);  // a killer in an arena takes nothing
  alice->HandleKillTarget(alice, bob);
  EXPECT_EQ(BagOf(bob).gold, 90);
  EXPECT_EQ(BagOf(alice).gold, 10);
  EXPECT_EQ(bob->killedNumber, 0);
}

TEST_F(KillLoot, KilledMobCountsOnceAndLimitedItemsRespectTheBag) {
  SpyPlayer* alice = Spawn("alice", "Alice", 0);
  GameObject* go = GameObject::Create("wolf");
  go->AddComponent<NetworkIdentity>();
  auto* wolf = go->AddComponent<TestMob>();
  wolf->characterType = Type::Mob;
  alice->HandleKillTarget(alice, wolf);
  // Set by hand so that the second call surely meets a dead mob; the counter must stay at 1.
  wolf->characterState = CharacterState::Dead;
  alice->HandleKillTarget(alice, wolf);
  EXPECT_EQ(alice->GetKillMobNumber(), 1);

  // 8 slots without configuration: 6 held, 3 won, 2 fit.
  for (int i = 0; i < 6; ++i)
    BagOf(alice).items.push_back(
        Item(("held" + std::to_string(i)).c_str(), kSwordCard, EquipmentType::Cloth, BM::EquipmentState::Inventory));
  alice->AddLimitedEquipmentsOnKill({Item("a", kCrownCard, EquipmentType::Helmet, BM::EquipmentState::Inventory),
                                     Item("b", kCrownCard, EquipmentType::Helmet, BM::EquipmentState::Inventory),
                                     Item("c", kCrownCard, EquipmentType::Helmet, BM::EquipmentState::Inventory)});
  EXPECT_EQ(BagOf(alice).items.size(), 8u);
  EXPECT_EQ(BagOf(alice).items.back()->id.str(), "b");
  // Taking the limited items out on death leaves locked ones.
  BagOf(alice).items.push_back(Item("locked", kCrownCard, EquipmentType::Helmet, BM::EquipmentState::Lock));
  // The bag holds nine items here: six swords, crowns "a" and "b", and the locked crown. Taking
  // out the two unlocked crowns leaves seven.
  const auto taken = alice->GetLimitedEquipmentOnDead();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(BagOf(alice).items.size(), 7u);
}

// The kill counters reach the killer's record, which the character information and the next login
// read; a victim's record is not counted.
class KillRecordHub : public BM::NullDataHub {
 public:
  std::shared_ptr<BM::CharacterData> GetCharacterData(std::string_view name) override {
    const auto it = records.find(std::string(name));
    return it == records.end() ? nullptr : it->second;
  }
  std::map<std::string, std::shared_ptr<BM::CharacterData>> records = {{"alice", std::make_shared<BM::CharacterData>()},
                                                                       {"bob", std::make_shared<BM::CharacterData>()}};
};

TEST_F(KillLoot, KillsAreCountedInTheKillersRecord) {
  KillRecordHub hub;
  // Declared after the hub, so the binding is gone before the hub it points to is destroyed.
  platform::ServiceBinding<BM::IDataHub> binding{&hub};
  SpyPlayer* alice = Spawn("alice", "Alice", 0);
  SpyPlayer* bob = Spawn("bob", "Bob", 0);
  GameObject* go = GameObject::Create("wolf");
  go->AddComponent<NetworkIdentity>();
  auto* wolf = go->AddComponent<TestMob>();
  wolf->characterType = Type::Mob;
  alice->HandleKillTarget(alice, wolf);
  alice->HandleKillTarget(alice, bob);
  EXPECT_EQ(hub.records["alice"]->killMobNumber, 1);
  EXPECT_EQ(hub.records["alice"]->killPlayerNumber, 1);
  EXPECT_EQ(hub.records["bob"]->killPlayerNumber, 0);
  EXPECT_EQ(hub.records["bob"]->killMobNumber, 0);
}

TEST_F(KillLoot, ASummonedMobOfADeadSummonerKeepsTheCredit) {
  SpyPlayer* alice = Spawn("alice", "Alice", 0);
  SpyPlayer* bob = Spawn("bob", "Bob", 50);
  // Zero health is what makes the summoner dead here; her character state is not touched. Compare
  // the living summoner above, who gets the kill and the gold.
  alice->GetComponent<chartest::FakeHealth>()->value = 0;
  GameObject* go = GameObject::Create("pet");
  go->AddComponent<NetworkIdentity>();
  auto* pet = go->AddComponent<TestMob>();
  pet->characterType = Type::Mob;
  pet->summoner = alice;

  alice->HandleKillTarget(pet, bob);

  EXPECT_EQ(alice->GetKillPlayerNumber(), 0);
  EXPECT_EQ(BagOf(alice).gold, 0);
  EXPECT_EQ(bob->messages, (std::vector<std::string>{"Looted 5g "}));
}

// What a player's look wears, for the history snapshots the kill sends.
void Wear(CharacterBehavior* c, EquipmentType type, int32_t itemId) {
  c->gameObject().AddComponent<chartest::FakeLook>()->Wear(type, itemId);
}

TEST_F(KillLoot, EachSideGetsTheOtherPlayersSnapshot) {
  SpyPlayer* alice = Spawn("alice", "Alice", 0);
  SpyPlayer* bob = Spawn("bob", "Bob", 50);
  // Different slots and item ids on each side, so a snapshot sent to the wrong player would show.
  Wear(alice, EquipmentType::Hair, 11);
  Wear(bob, EquipmentType::Helmet, 22);

  alice->HandleKillTarget(alice, bob);

  ASSERT_EQ(alice->contexts.size(), 1u);
  ASSERT_EQ(bob->contexts.size(), 1u);
  ASSERT_TRUE(alice->contexts[0] && bob->contexts[0]);
  EXPECT_EQ(alice->contexts[0]->characterName, Str("Bob"));
  ASSERT_EQ(alice->contexts[0]->equipments.size(), 1u);
  EXPECT_EQ(alice->contexts[0]->equipments[0]->itemId, 22);
  EXPECT_EQ(bob->contexts[0]->characterName, Str("Alice"));
  ASSERT_EQ(bob->contexts[0]->equipments.size(), 1u);
  EXPECT_EQ(bob->contexts[0]->equipments[0]->itemId, 11);
}

TEST_F(KillLoot, AClanBuildingKillerSendsNoSnapshotButTheLootedMessage) {
  SpyPlayer* tower = Spawn("tower", "Tower", 0);
  // Spawn makes a player; changing the type afterwards turns it into a building for the kill code
  // while it keeps its bag and its message recording.
  tower->characterType = Type::Building;
  SpyPlayer* bob = Spawn("bob", "Bob", 50);

  tower->HandleKillTarget(tower, bob);

  EXPECT_TRUE(bob->contexts.empty());
  EXPECT_EQ(bob->messages, (std::vector<std::string>{"Looted 5g "}));
}

}  // namespace kill_loot_test
