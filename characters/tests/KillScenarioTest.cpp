// Kills settled on a server with the real data hub over a file store: what the players receive and
// lose, the audit entries that reach the hub's log sinks, and what the store holds after a reload.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "LootSpyPlayer.h"
#include "PlayerTestFakes.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "characters/ports/ICharacterInventory.h"
#include "characters/ports/IMainBuildingSkill.h"
#include "characters/ports/IMerchandiseSkill.h"
#include "characters/testing/NullCharacterInventory.h"
#include "characters/testing/NullMainBuildingSkill.h"
#include "characters/testing/NullMerchandiseSkill.h"
#include "core/log/ConsoleLogger.h"
#include "core/log/HolderLogger.h"
#include "data/records/Clan.h"
#include "data/records/GameEvent.h"
#include "data/records/LootRecords.h"
#include "data/records/MapRecords.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "server/tests/EconomyTestSupport.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace kill_scenario_test {

using namespace economy_test;
using BM::CurrencyID;
using BM::EquipmentType;
using BM::LogAction;
using platform::GameObject;
using platform::Str;
using Type = BM::CharacterType;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

// The first four have cards in the fixture's table. The main building has none there; its number
// is only set as a building's mobId and comes back in the audit as BuildingId:126.
constexpr int32_t kCrown = 7, kSword = 8, kKey = 9, kBoss = 10, kMainBuilding = 126;

// An inventory over the player's record in the hub, so what it holds is what the store keeps.
class RecordBag : public platform::Component, public NullCharacterInventory {
 public:
  // Spawn sets this right after adding the component. The methods below dereference it without a
  // check, so it must be set before the first kill.
  std::shared_ptr<BM::CharacterData> record;
  bool HasKey() const override { return GetEquipment(EquipmentType::Key) != nullptr; }
  std::string GetSummonViking() const override { return {}; }
  std::optional<int32_t> GetCurrencyBalance(CurrencyID id) const override {
    if (id == CurrencyID::Gold) return record->gold;
    if (id == CurrencyID::Diamond) return record->diamond;
    return std::nullopt;
  }
  // Writes straight into the hub's record, so a later flush stores the new balance without any
  // copying back. A loss is a negative value, and nothing stops it at zero.
  void AddCurrency(CurrencyID id, int32_t value) override {
    if (id == CurrencyID::Gold) record->gold += value;
    if (id == CurrencyID::Diamond) record->diamond += value;
  }
  // Copies the record's list into a new vector, so removing items during a walk over the result
  // does not disturb that walk.
  std::vector<EquipmentPtr> GetEquipments() const override {
    return {record->inventory.begin(), record->inventory.end()};
  }
  EquipmentPtr GetEquipment(EquipmentType type) const override {
    for (const auto& e : record->inventory)
      if (e->equipmentType == type) return e;
    return nullptr;
  }
  // Erases the first match from the record itself and reports false when the id is not held, so a
  // caller can tell a real removal from a miss.
  bool RemoveEquipment(std::string_view id) override {
    auto& items = record->inventory;
    auto it = std::find_if(items.begin(), items.end(), [&](const EquipmentPtr& e) { return e->id.str() == id; });
    if (it == items.end()) return false;
    items.erase(it);
    return true;
  }
  // Appends without counting slots; any limit on the number of items is up to the caller.
  void AddEquipment(EquipmentPtr e) override { record->inventory.push_back(std::move(e)); }
};

using SpyPlayer = chartest::LootSpyPlayer;

class TestMob : public CharacterBehavior {
 public:
  // User names of those who took part in the fight. The boss test fills it and then expects it
  // empty, because the kill must clear it once the rewards are paid.
  std::vector<Str> participates;
  bool IsMobBehavior() const override { return true; }
  std::vector<Str> GetParticipates() const override { return participates; }
  void ClearParticipates() override { participates.clear(); }
};

// A character that only answers that it is a trap. The test gives it no bag, so it has nowhere to
// put loot.
class Trap : public CharacterBehavior {
 public:
  bool IsTrapBehavior() const override { return true; }
};

// Stands in for a caravan's journey: the test chooses whether it has arrived, and the death
// counter shows whether the kill went through to the skill.
class Caravan : public platform::Component, public NullMerchandiseSkill {
 public:
  bool arrived = false;
  int deaths = 0;
  bool HasReachedDestination() const override { return arrived; }
  void OnDead() override { ++deaths; }
};

class Royalty : public platform::Component, public NullMainBuildingSkill {
 public:
  // Both directions go into one signed list, so the order of the calls can be checked as well as
  // the amounts: Sub(5) followed by Add(20) reads {-5, 20}.
  std::vector<int32_t> changes;
  void Add(int32_t value) override { changes.push_back(value); }
  void Sub(int32_t value) override { changes.push_back(-value); }
};

// A sink of the hub's log hub: every audit entry the hub fans out, as "user action description".
class AuditTrail : public platform::Component, public KDR::Log::ILogger {
 public:
  // Whole entries are kept, not just text, so a test can also look at fields that Lines leaves
  // out, such as ActionObject.
  std::vector<AuditLogEntry> entries;
  void LogAudit(const AuditLogEntry& entry) override { entries.push_back(entry); }
  void LogSystem(const SystemLogEntry&) override {}
  // Picks the entries of one action in the order they arrived. The order between different actions
  // is lost, so each check covers a single kind of entry.
  std::vector<std::string> Lines(LogAction action) const {
    std::vector<std::string> out;
    for (const auto& e : entries)
      if (e.ActionType == action)
        out.push_back(e.Username.str() + " " + e.Description.str() + " [" + e.ActionValue.str() + "]");
    return out;
  }
};

// The amount is passed twice, and the boss test relies on exactly that much being paid: 50 from
// the kill box and 7 from the participants' box.
std::shared_ptr<BM::RandomPack> GoldPack(int32_t amount) { return Pack(ItemClass::Currency, 1, 100, amount, amount); }

class KillScenario : public ::testing::Test {
 protected:
  KillScenario() {
    // The store is chosen before the hub is made, and it lies in the context's folder, which the
    // reload checks open again later.
    UseFileStore(context.DataFolder());
    GameObject* logs = GameObject::Create("Logs");
    logs->AddComponent<KDR::Log::ConsoleLogger>();
    audits = logs->AddComponent<AuditTrail>();
    logs->AddComponent<KDR::Log::HolderLogger>();
    hub = MakeHub(&clock);
    // Replaces the reward randomness with a scripted one, so that the gold paid from the boxes is
    // the same in each run.
    hub->UseRewardRandom(std::make_unique<ScriptedRandom>());
    hub->SetGameDataConfig(std::make_shared<BM::GameDataConfig>());
    auto crown = MakeCard(kCrown, EquipmentType::Helmet);
    crown->SetName(0, Str("Crown"));
    crown->isLimited = true;
    auto sword = MakeCard(kSword, EquipmentType::Weapons);
    sword->SetName(0, Str("Sword"));
    auto key = MakeCard(kKey, EquipmentType::Key);
    key->SetName(0, Str("Diamond Key"));
    auto boss = MakeCard(kBoss, EquipmentType::Mob);
    boss->SetName(0, Str("Orc Boss"));
    boss->isBoss = true;
    boss->isClanBoss = true;
    // These flags and boxes drive the boss test: the last-hit flag gives the "Notify:LastHit"
    // audit line, and the participation flag makes the second box pay those who fought.
    boss->isServerNotifyOnLastHit = true;
    boss->isParticipateReward = true;
    boss->box = MakeBox(1, BM::RandomType::Option, {GoldPack(50)});
    boss->participateBox = MakeBox(2, BM::RandomType::Option, {GoldPack(7)});
    InstallTable<BM::Card>("Card", {crown, sword, key, boss});
    EXPECT_TRUE(platform::NetworkServer::Listen(
        std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0));
  }
  // Stops the server in the destructor body, while the context, the clock and the other members
  // are still there.
  ~KillScenario() override { platform::NetworkServer::Shutdown(); }

  // Makes the hub's record first, because the bag works on that record. The clan is set on the
  // player only, so a test that needs it in the record has to write it there itself.
  SpyPlayer* Spawn(const std::string& user, const std::string& name, int32_t gold, platform::Vector2 at = {},
                   const std::string& clan = "") {
    auto record = AddCharacter(*hub, user, 0);
    record->characterName = name;
    record->gold = gold;
    GameObject* go = GameObject::Create(user);
    go->AddComponent<platform::NetworkIdentity>();
    auto* p = go->AddComponent<SpyPlayer>();
    go->AddComponent<PlayerMap>();
    go->AddComponent<chartest::FakeHealth>()->value = 100;
    go->AddComponent<RecordBag>()->record = record;
    p->characterType = Type::Player;
    p->NetworkuserName(Str(user));
    p->NetworkcharacterName(Str(name));
    p->NetworkclanId(Str(clan));
    go->transform().SetPosition({at.x, at.y, 0});
    // Registration is what makes a player online for the hub. In the boss test erin is named as a
    // participant but never spawned, so she is not paid.
    hub->RegisterPlayerBehavior(user, p);
    return p;
  }
  static EquipmentPtr Item(const char* id, int32_t card, EquipmentType type,
                           BM::EquipmentState state = BM::EquipmentState::Inventory) {
    auto e = std::make_shared<BM::Equipment>();
    e->id = Str(id);
    e->itemId = card;
    e->equipmentType = type;
    e->state = state;
    e->rareType = BM::RareType::Epic;
    return e;
  }
  // The name serves as user name, display name and record key at once, for example "0_store_0".
  // Spawn first makes a player; the type and the card id are then replaced so that the kill code
  // sees a building.
  SpyPlayer* Building(const std::string& name, int32_t card, const std::string& clan, int32_t gold = 0) {
    SpyPlayer* b = Spawn(name, name, gold, {}, clan);
    b->characterType = Type::Building;
    b->mobId = card;
    return b;
  }
  // Gives a new mob on each call, so a loop over cases does not meet one that an earlier kill left
  // dead. It has no bag, health or name.
  TestMob* Mob(int32_t card, platform::Vector2 at = {}) {
    GameObject* go = GameObject::Create("mob");
    go->AddComponent<platform::NetworkIdentity>();
    auto* mob = go->AddComponent<TestMob>();
    mob->characterType = Type::Mob;
    mob->mobId = card;
    go->transform().SetPosition({at.x, at.y, 0});
    return mob;
  }
  // Puts the clan straight into the hub's table and returns the same object, so a test sees what a
  // kill changes without looking it up again. A second call with the same name replaces the entry.
  std::shared_ptr<BM::ClanData> Clan(const std::string& name, int32_t diamond, int32_t score) {
    auto clan = std::make_shared<BM::ClanData>();
    clan->clanName = Str(name);
    clan->diamond = diamond;
    clan->score = score;
    hub->clanDatas[name] = clan;
    return clan;
  }
  // Every item id held by the players' records, sorted; an item held twice appears twice.
  std::vector<std::string> AllItems() const {
    std::vector<std::string> ids;
    // Walks all records, including those of buildings, so an item moving from a storage to a
    // player leaves the list unchanged.
    for (const auto& [name, record] : hub->characterDatas)
      for (const auto& e : record->inventory) ids.push_back(e->id.str());
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  std::vector<std::string> Inventory(const BM::CharacterData& record) const {
    std::vector<std::string> ids;
    for (const auto& e : record.inventory) ids.push_back(e->id.str());
    return ids;
  }

  // Declared first and so destroyed last: the data folder has to exist before the constructor body
  // opens a store in it.
  ScratchContext context{"kills"};
  platform::LogCapture log;
  // The hub is given the address of this clock, so it has to stay alive as long as the hub may ask
  // for the time.
  DateTime clock = Noon();
  BattleManager* hub = nullptr;
  AuditTrail* audits = nullptr;
};

TEST_F(KillScenario, APlayerKillMovesTheDropsToTheKillerAndTheStoreKeepsThem) {
  SpyPlayer* alice = Spawn("alice", "Alice", 40);
  SpyPlayer* bob = Spawn("bob", "Bob", 105, {3.14f, -2.71f});
  auto bobRecord = hub->GetCharacterData("bob");
  bobRecord->inventory = {Item("crown-1", kCrown, EquipmentType::Helmet),
                          Item("crown-2", kCrown, EquipmentType::Helmet, BM::EquipmentState::Lock),
                          Item("sword-1", kSword, EquipmentType::Weapons), Item("key-1", kKey, EquipmentType::Key)};
  // Taken before the kill. The comparison afterwards shows that each item still exists exactly
  // once, whoever holds it.
  const std::vector<std::string> before = AllItems();

  alice->HandleKillTarget(alice, bob);

  EXPECT_EQ(alice->messages, std::vector<std::string>{"Add from Bob 10g crown-1 "});
  EXPECT_EQ(bob->messages, std::vector<std::string>{"Lost from Alice 10g crown-1 "});
  EXPECT_EQ(bob->characterState, CharacterState::Dead);
  EXPECT_EQ(bob->killedNumber, 1);
  EXPECT_EQ(alice->GetKillPlayerNumber(), 1);

  EXPECT_EQ(
      audits->Lines(LogAction::PlayerKilled),
      std::vector<std::string>{"bob Killer=alice (Alice);KillerType=Player;Gold=-10;Items=2;Location=3.1,-2.7) []"});
  EXPECT_EQ(audits->Lines(LogAction::ItemDropOnDeath),
            (std::vector<std::string>{"bob Type:Helmet|Item:Crown|Rare:Epic|Lv:0|Killer:alice []",
                                      "bob Type:Key|Item:Diamond Key|Rare:Epic|Lv:0|Killer:alice []"}));
  EXPECT_EQ(audits->Lines(LogAction::GoldLostOnDeath), std::vector<std::string>{"bob Killer=alice (Alice) [10]"});
  EXPECT_EQ(audits->Lines(LogAction::ItemLootFromKill),
            (std::vector<std::string>{"alice Type:Helmet|Item:Crown|Rare:Epic|Lv:0|From:bob []",
                                      "alice Type:Key|Item:Diamond Key|Rare:Epic|Lv:0|From:bob []"}));

  // Nothing was made or lost: the same items, each held once.
  EXPECT_EQ(AllItems(), before);

  // Saves are queued, so they are written out before a second hub reads the folder.
  hub->FlushSaveQueues();
  const std::string folder = context.DataFolder();
  ScratchContext second("reload");
  // The second context has a folder of its own; pointing the store back at the first one lets the
  // new hub read what this kill saved.
  UseFileStore(folder);
  DateTime later = Noon();
  // A new hub holds none of the old records in memory, so the checks below can only pass on what
  // was really stored: 40 + 10 gold for alice and 105 - 10 for bob.
  BattleManager* reloaded = MakeHub(&later);
  reloaded->LoadStoredData();
  auto storedAlice = reloaded->GetCharacterData("alice");
  auto storedBob = reloaded->GetCharacterData("bob");
  ASSERT_TRUE(storedAlice && storedBob);
  EXPECT_EQ(storedAlice->gold, 50);
  EXPECT_EQ(storedBob->gold, 95);
  EXPECT_EQ(Inventory(*storedAlice), (std::vector<std::string>{"crown-1", "key-1"}));
  EXPECT_EQ(Inventory(*storedBob), (std::vector<std::string>{"crown-2", "sword-1"}));
}

TEST_F(KillScenario, AClanBossPaysItsKillerAndTheParticipantsItsClanAllows) {
  struct Case {
    const char* name;
    const char* killerClan;
    // 57 is the kill box of 50 plus a share of 7, since the killer is also on the list. With a
    // killer from the Wolves, carol gets her 7 and dave of the Bears gets nothing; with a clanless
    // killer both are paid.
    int32_t alice, carol, dave;  // gold received
  } cases[] = {
      {"a clan member kills it: only its clan mates are paid", "Wolves", 57, 7, 0},
      {"a clanless killer: every online participant is paid", "", 57, 7, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The recorder lives as long as the fixture, so the previous case's entries have to go before
    // this case's are compared.
    audits->entries.clear();
    SpyPlayer* alice = Spawn("alice", "Alice", 0, {1, 2}, c.killerClan);
    Spawn("carol", "Carol", 0, {}, "Wolves");
    Spawn("dave", "Dave", 0, {}, "Bears");
    TestMob* boss = Mob(kBoss);
    boss->participates = {Str("alice"), Str("carol"), Str("dave"), Str("erin")};  // erin is offline

    alice->HandleKillTarget(alice, boss);

    EXPECT_EQ(hub->GetCharacterData("alice")->gold, c.alice) << "the kill box, then its share as a participant";
    EXPECT_EQ(hub->GetCharacterData("carol")->gold, c.carol);
    EXPECT_EQ(hub->GetCharacterData("dave")->gold, c.dave);
    EXPECT_TRUE(boss->participates.empty());
    EXPECT_EQ(alice->GetKillMobNumber(), 1);
    // A clan boss leaves two entries of the same action, the last-hit notice and then the kill
    // with the killer's clan. For a clanless killer the text after "Clan=" is empty.
    EXPECT_EQ(audits->Lines(LogAction::KillBoss),
              (std::vector<std::string>{
                  "alice Notify:LastHit|Target:Orc Boss|Location:1.0,2.0 []",
                  std::string("alice Killer=alice (Alice);Clan=") + c.killerClan + ";Boss=10;Location=1.0,2.0 []"}));
    // The next case uses the same user names, so both the registrations and the records are
    // dropped to give it a fresh start.
    for (const char* name : {"alice", "carol", "dave"}) {
      hub->UnregisterPlayerBehavior(name);
      hub->characterDatas.erase(name);
    }
  }
}

TEST_F(KillScenario, TheTripleDiamondBonusPaysInTheUndeadAndWhiteZonesOnly) {
  server_test::FakeEvents events;
  struct Case {
    const char* name;
    bool running;
    BM::RuntimeZoneType zone;
    float diamondRate;
    // Diamonds added by one kill. In these rows the undead zone gives 1 and the white zone 2,
    // multiplied by the player's rate: 2 * 3 = 6 in the last row. The first row has zone and rate
    // for that 6, so only the missing event keeps it at 0.
    int32_t bonus;
  } cases[] = {
      {"no event", false, BM::RuntimeZoneType::White, 3, 0},
      {"grass", true, BM::RuntimeZoneType::Grass, 3, 0},
      {"no zone", true, BM::RuntimeZoneType::None, 3, 0},
      {"undead, plain rate", true, BM::RuntimeZoneType::Undead, 1, 1},
      {"undead, full rate", true, BM::RuntimeZoneType::Undead, 3, 3},
      {"white, plain rate", true, BM::RuntimeZoneType::White, 1, 2},
      {"white, full rate", true, BM::RuntimeZoneType::White, 3, 6},
  };
  // An ordinary mob without reward boxes, so a change in diamonds can only come from the event
  // bonus.
  auto plain = MakeCard(20, EquipmentType::Mob);
  InstallTable<BM::Card>("Card", {plain});
  SpyPlayer* alice = Spawn("alice", "Alice", 0);
  for (const Case& c : cases) {
    events.info[BM::GameEventId::x3Diamond] = {c.running, c.running ? 3600.0f : 0.0f};
    alice->diamondRate = c.diamondRate;
    // Set back to 10 for each row, so that bonuses do not add up from case to case.
    hub->GetCharacterData("alice")->diamond = 10;
    TestMob* mob = Mob(20);
    mob->landZoneType = c.zone;
    alice->HandleKillTarget(alice, mob);
    EXPECT_EQ(hub->GetCharacterData("alice")->diamond, 10 + c.bonus) << c.name;
  }
}

TEST_F(KillScenario, AMainBuildingCaptureTakesTheVillageAndTaxesItsOwner) {
  const platform::Vector2Int centre{0, 0};
  WorldManager::Instance()->GenerateNewLand(world_test::Land("CenterLand", centre, 4, 8, 8, 8, 4), centre, false, 1);
  RuntimeLandData* land = WorldManager::Instance()->GetLandData(std::string_view("CenterLand"));
  ASSERT_TRUE(land);
  // The village has to be found from the main building: it is registered at {2, 3}, and the
  // building is spawned at the same position further down.
  auto village = std::make_shared<BM::VillageData>();
  village->id = Str("7");
  auto tower = std::make_shared<BM::VillageBuilding>();
  tower->id = Str("t1");
  village->villageBuildings["t1"] = tower;
  land->AddOrcVillage({2, 3}, village);

  auto wolves = Clan("Wolves", 100, 6000);
  auto bears = Clan("Bears", 25, 9000);
  bears->villageId = Str("7");
  // The clan's list names the tower and the main building. After the capture the tower belongs to
  // the Wolves, while the main building, destroyed by the kill, is in neither list.
  bears->clanBuildings = {Str("0_t1_0"), Str("0_main_0")};
  SpyPlayer* alice = Spawn("alice", "Alice", 0, {}, "Wolves");
  alice->NetworkmemberRole(BM::MemberRole::Leader);
  SpyPlayer* main = Spawn("0_main_0", "Main", 0, {2, 3}, "Bears");
  main->characterType = Type::Building;
  main->mobId = kMainBuilding;
  auto* royalty = main->gameObject().AddComponent<Royalty>();
  SpyPlayer* towerObject = Spawn("0_t1_0", "Tower", 0, {2, 4}, "Bears");
  towerObject->characterType = Type::Building;
  // The tower is dead before the capture, so finding it Idle afterwards shows that the change of
  // owner also brought it back.
  towerObject->SetCharacterState(CharacterState::Dead);
  // Spawn leaves the record's clan alone, so it is written here. The end of the test reads this
  // field again from the store and expects the new owner.
  hub->GetCharacterData("0_t1_0")->clanId = Str("Bears");

  alice->HandleKillTarget(alice, main);

  EXPECT_EQ(wolves->villageId.str(), "7");
  EXPECT_EQ(std::vector<Str>(wolves->clanBuildings.begin(), wolves->clanBuildings.end()),
            std::vector<Str>{Str("0_t1_0")});
  EXPECT_TRUE(bears->villageId.empty());
  EXPECT_TRUE(bears->clanBuildings.empty());
  EXPECT_EQ(towerObject->clanId.Value().str(), "Wolves");
  EXPECT_EQ(towerObject->characterState, CharacterState::Idle);
  // The capture first takes 5 from the building's royalty and then adds 20; the signed list fixes
  // that order.
  EXPECT_EQ(royalty->changes, (std::vector<int32_t>{-5, 20}));
  // 10 % of 25 is 2.5, which goes to the even 2; the capturing clan receives half of it.
  EXPECT_EQ(bears->diamond, 23);
  EXPECT_EQ(wolves->diamond, 101);
  // The clan that gains is logged before the clan that pays. The bracket holds the signed change,
  // here +1 written as 1 and -2.
  EXPECT_EQ(audits->Lines(LogAction::ClanDiamond),
            (std::vector<std::string>{"Wolves Event:VillageCapture|Opponent:Bears|Change:+1|NewDiamond:101 [1]",
                                      "Bears Event:VillageCapture|Opponent:Wolves|Change:-2|NewDiamond:23 [-2]"}));
  EXPECT_EQ(audits->Lines(LogAction::ClanVillageLost), std::vector<std::string>{"Bears VillageId:7|LostTo:Wolves [1]"});
  EXPECT_EQ(audits->Lines(LogAction::ClanCaptureVillage),
            std::vector<std::string>{"Wolves VillageId:7|CapturedBy:alice|Character:Alice [1]"});
  EXPECT_EQ(audits->Lines(LogAction::ClanDestroyBuilding),
            std::vector<std::string>{"Bears BuildingId:126|DestroyedBy:alice|KillerName:Alice [1]"});
  // This entry names the killer by character name, "Alice", while the clan entries above use the
  // user name "alice" after DestroyedBy.
  EXPECT_EQ(audits->Lines(LogAction::BuildingDestroyed),
            std::vector<std::string>{"0_main_0 BuildingType=126;Killer=Alice;KillerType=Player;ClanId=Bears []"});
  EXPECT_EQ(main->characterState, CharacterState::Dead);

  // Same reload as after the player kill: flush, open the first folder again and read it with a
  // new hub. It shows that both clans and the taken tower were queued for saving, not just changed
  // in memory.
  hub->FlushSaveQueues();
  const std::string folder = context.DataFolder();
  ScratchContext second("reload");
  UseFileStore(folder);
  DateTime later = Noon();
  BattleManager* reloaded = MakeHub(&later);
  reloaded->LoadStoredData();
  auto storedWolves = reloaded->GetClanData("Wolves");
  auto storedBears = reloaded->GetClanData("Bears");
  ASSERT_TRUE(storedWolves && storedBears);
  EXPECT_EQ(storedWolves->villageId.str(), "7");
  EXPECT_EQ(storedWolves->diamond, 101);
  EXPECT_EQ(storedBears->diamond, 23);
  auto storedTower = reloaded->GetCharacterData("0_t1_0");
  ASSERT_TRUE(storedTower);
  EXPECT_EQ(storedTower->clanId.str(), "Wolves") << "the captured building is stored with its new clan";
}

TEST_F(KillScenario, AClanThatHoldsAVillageIsNotGivenAnotherButStillTaxesTheOwner) {
  const platform::Vector2Int centre{0, 0};
  WorldManager::Instance()->GenerateNewLand(world_test::Land("CenterLand", centre, 4, 8, 8, 8, 4), centre, false, 1);
  RuntimeLandData* land = WorldManager::Instance()->GetLandData(std::string_view("CenterLand"));
  ASSERT_TRUE(land);
  auto village = std::make_shared<BM::VillageData>();
  village->id = Str("7");
  land->AddOrcVillage({2, 3}, village);
  auto wolves = Clan("Wolves", 0, 6000);
  // Already holding village 3 is the one thing that bars the capture here; killer, role and
  // building are set up as in the test before.
  wolves->villageId = Str("3");
  wolves->clanBuildings = {Str("0_x_0")};
  auto bears = Clan("Bears", 1000, 9000);
  bears->villageId = Str("7");
  SpyPlayer* alice = Spawn("alice", "Alice", 0, {}, "Wolves");
  alice->NetworkmemberRole(BM::MemberRole::Leader);
  SpyPlayer* main = Spawn("0_main_0", "Main", 0, {2, 3}, "Bears");
  main->characterType = Type::Building;
  main->mobId = kMainBuilding;

  alice->HandleKillTarget(alice, main);

  EXPECT_EQ(wolves->villageId.str(), "3");
  EXPECT_EQ(bears->villageId.str(), "7");
  // The tax is taken even without a capture: a tenth of 1000 is 100, and half of that, 50, goes to
  // the attacker's clan.
  EXPECT_EQ(bears->diamond, 900);
  EXPECT_EQ(wolves->diamond, 50);
  // This main building was given no Royalty component. The missing skill is logged as an error,
  // and the tax above is still paid.
  EXPECT_TRUE(log.Contains("[CharacterBehavior] ReductRoyalty error. MainBuildingSkill not found"));
}

TEST_F(KillScenario, AStorageLootGoesToAPlayerAndStaysWhenATrapReportsIt) {
  Clan("Bears", 0, 0);
  SpyPlayer* alice = Spawn("alice", "Alice", 0, {}, "Wolves");
  // Only the crown and a tenth of the gold may leave this storage. The sword's card is not
  // limited, so it stays, as it would on a player's death.
  SpyPlayer* store = Building("0_store_0", 171, "Bears", 100);
  auto storeRecord = hub->GetCharacterData("0_store_0");
  storeRecord->inventory = {Item("crown-1", kCrown, EquipmentType::Helmet),
                            Item("sword-1", kSword, EquipmentType::Weapons)};
  const std::vector<std::string> before = AllItems();

  // A trap's kill has nobody to receive the storage: nothing leaves it.
  GameObject* trapObject = GameObject::Create("trap");
  trapObject->AddComponent<platform::NetworkIdentity>();
  auto* trap = trapObject->AddComponent<Trap>();
  trap->characterType = Type::Trap;
  // The trap handles the kill although alice is passed as the killer; the receiver of the call
  // decides that no loot is handed out.
  trap->HandleKillTarget(alice, store);
  EXPECT_EQ(Inventory(*storeRecord), (std::vector<std::string>{"crown-1", "sword-1"}));
  EXPECT_EQ(storeRecord->gold, 100);
  EXPECT_TRUE(audits->Lines(LogAction::ClanStorageLost).empty());

  // Puts the building back to a living state, so that the second call is a full kill and not a
  // repeat on a dead target.
  store->SetCharacterState(CharacterState::Idle);
  alice->HandleKillTarget(alice, store);
  EXPECT_EQ(Inventory(*hub->GetCharacterData("alice")), std::vector<std::string>{"crown-1"});
  EXPECT_EQ(hub->GetCharacterData("alice")->gold, 10);
  EXPECT_EQ(storeRecord->gold, 90);
  // Counts the storage and the player together: the crown has moved from one record to the other
  // and is held once.
  EXPECT_EQ(AllItems(), before);
  EXPECT_EQ(audits->Lines(LogAction::ClanStorageLost),
            std::vector<std::string>{"Bears Event:StorageDestroyed|LostEquip:1|LostGold:10|DestroyedBy:alice [10]"});
  ASSERT_FALSE(audits->entries.empty());
  for (const auto& e : audits->entries) {
    if (e.ActionType == LogAction::ClanStorageLost) {
      EXPECT_EQ(e.ActionObject.str(), "7:2:0");
    }
  }
  // For loot from a building the From part carries the building's user name and its clan, which a
  // player's loot line does not have.
  EXPECT_EQ(audits->Lines(LogAction::ItemLootFromKill),
            std::vector<std::string>{"alice Type:Helmet|Item:Crown|Rare:Epic|Lv:0|From:0_store_0|Clan:Bears) []"});
}

TEST_F(KillScenario, AnInterceptedCaravanPaysTheClanAndAFactionMemberTrophies) {
  struct Case {
    const char* name;
    const char* clan;
    bool arrived;
    // The two counters decide the diamonds: one load and no earlier interception pays 250, one
    // load already intercepted once pays 0.
    int32_t loads, intercepted;  // the caravan's craft and chest counters before the kill
    int32_t diamond, trophies;
  } cases[] = {
      {"a player clan takes diamonds and score", "Wolves", false, 1, 0, 250, 0},
      {"a faction's member also earns trophies", "Royal Force", false, 1, 0, 250, 5},
      {"a caravan intercepted as often as it carried pays no diamonds", "Wolves", false, 1, 1, 0, 0},
      {"an arrived caravan gives nothing", "Royal Force", true, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto clan = Clan(c.clan, 0, 0);
    SpyPlayer* alice = Spawn("alice", "Alice", 0, {}, c.clan);
    SpyPlayer* caravan = Building("0_caravan_0", 218, "Bears");
    auto* skill = caravan->gameObject().AddComponent<Caravan>();
    skill->arrived = c.arrived;
    // The caravan keeps its history in the character's craft and chest counters, so they have to
    // be set before the kill reads them.
    caravan->SetCraftNumber(c.loads);
    caravan->SetChestNumber(c.intercepted);
    alice->HandleKillTarget(alice, caravan);
    EXPECT_EQ(clan->diamond, c.diamond);
    // Score is compared with the diamond figure on purpose: both start at 0 and rise by the same
    // amount, 250 or nothing.
    EXPECT_EQ(clan->score, c.diamond);
    EXPECT_EQ(hub->GetCharacterData("alice")->trophy, c.trophies);
    EXPECT_EQ(skill->deaths, c.arrived ? 0 : 1);
    // An interception is counted even when it pays no diamonds, so the third case goes from 1 to
    // 2. An arrived caravan keeps its count, and its skill hears of no death.
    EXPECT_EQ(caravan->GetChestNumber(), c.intercepted + (c.arrived ? 0 : 1));
    // Player, caravan and clan are all made anew in the next case under names that may repeat, so
    // the old entries are removed first.
    for (const char* name : {"alice", "0_caravan_0"}) {
      hub->UnregisterPlayerBehavior(name);
      hub->characterDatas.erase(name);
    }
    hub->clanDatas.erase(c.clan);
  }
}

TEST_F(KillScenario, RaidsOnTheMinerAndTheTowerBetweenClans) {
  auto wolves = Clan("Wolves", 0, 0);
  auto bears = Clan("Bears", 30, 0);
  SpyPlayer* alice = Spawn("alice", "Alice", 0, {}, "Wolves");
  // The miner's raid uses a smaller share than a captured village, 5 % instead of 10 %, but the
  // attacker again receives half of what the owner loses: 2 taken, 1 gained.
  alice->HandleKillTarget(alice, Building("0_miner_0", 183, "Bears"));
  // 5 % of 30 is 1.5, which goes to the even 2.
  EXPECT_EQ(bears->diamond, 28);
  EXPECT_EQ(wolves->diamond, 1);

  struct Case {
    // Trophies of both clans before the raid and what the attacker gains. Against an owner with
    // 60, an attacker with 10 gains one and an attacker with 9 gains none; a strong clan raiding
    // one with 0 gains none either.
    int32_t attacker, owner, gain;
  } cases[] = {{10, 60, 1}, {9, 60, 0}, {60, 0, 0}};
  for (const Case& c : cases) {
    audits->entries.clear();
    // Both counts are set again for each row, so that a trophy won in one raid does not shift the
    // next.
    wolves->trophy = c.attacker;
    bears->trophy = c.owner;
    SpyPlayer* tower = Building("0_tower_0", 374, "Bears");
    alice->HandleKillTarget(alice, tower);
    // Both clans get an entry even when nothing is gained. The owner's change is the negated gain,
    // and as an integer a zero stays "0" without a sign.
    EXPECT_EQ(
        audits->Lines(LogAction::ClanTrophy),
        (std::vector<std::string>{"Wolves Event:BuffTowerRaid|Opponent:Bears|NewTrophy:" + std::to_string(c.attacker) +
                                      " [" + std::to_string(c.gain) + "]",
                                  "Bears Event:BuffTowerRaid|Opponent:Wolves|NewTrophy:" + std::to_string(c.owner) +
                                      " [" + std::to_string(-c.gain) + "]"}))
        << c.attacker << " against " << c.owner;
    // The tower's name is used again in the next row, so its registration and record are removed
    // before a new one is spawned.
    hub->UnregisterPlayerBehavior("0_tower_0");
    hub->characterDatas.erase("0_tower_0");
  }
}

}  // namespace kill_scenario_test
