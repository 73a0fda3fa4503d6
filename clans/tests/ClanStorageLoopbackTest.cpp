// The clan storage over a real server and two clients on the loopback transport: items moved into
// the storage and taken back reach the replicated containers with their clan chat lines; refused
// moves (no clan, no permission, too little clan score, a wrong token, a card the storage refuses,
// a full storage, a locked item) change nothing; locking is a moderator's and keeps the item in;
// a granted permission reaches the member and the leader's clan window; the VIP level the server
// sent the session decides whether the tab stores a diamond-priced ingredient; and a seeded run of
// moves, takes and locks by both members never loses nor copies an item.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "characters/ports/ICharacterItems.h"
#include "clans/protocol/ClanStorageCommands.h"
#include "clans/rules/ClanStorageRules.h"
#include "clans/tests/ClanVillageLoopback.h"
#include "clans/ui/BuildingStorageTabUI.h"
#include "clans/ui/ClanStorageRequestHandler.h"
#include "data/records/ChatRecords.h"
#include "data/rules/CharacterHub.h"
#include "data/testing/InMemoryDataHub.h"
#include "events/ports/ISession.h"
#include "social/chat/ChatNetworkBehavior.h"
#include "ui/ports/IBuildingWindow.h"
#include "ui/ports/IChatWindow.h"
#include "ui/testing/NullBuildingWindow.h"
#include "ui/testing/NullChatWindow.h"
#include "ui/testing/NullClanWindow.h"

namespace clan_storage_loopback_test {

using namespace clan_village_loopback;
using Kind = ItemContainerKind;

// MakeItemCards puts the four cards on the server and on both clients, so the client's checks and
// the server's judge an item by the same card.
constexpr int32_t kSword = 3001;     // a card the clan storage takes
constexpr int32_t kKey = 3002;       // one it refuses
constexpr int32_t kHerb = 3003;      // an ingredient priced in gold
constexpr int32_t kRareHerb = 3004;  // an ingredient priced in diamonds

// A client's chat window, clan window and building window, recording what reaches them.
class StorageUi : public VillageUi, public NullChatWindow, public NullClanWindow, public NullBuildingWindow {
 public:
  // Kept in order of arrival: the tests compare the size before and after a request and read the
  // last entry for the kind of line.
  std::vector<BM::ChatID> clanLines;
  // One row for each callback, so comparing the whole list also catches a callback that came
  // twice.
  std::vector<std::pair<std::string, bool>> permissionRows;
  // What IsBuildingWindowOpen answers. It starts false, and a test sets it to see the open-window
  // behaviour.
  bool buildingOpen = false;
  // Counted apart: LoadTabStorage redraws the storage tab alone, Reload the whole building window.
  int32_t storageReloads = 0, windowReloads = 0;

  void OnHaveNewClanChat(std::shared_ptr<BM::ChatData> line) override {
    if (line) clanLines.push_back(line->ChatId);
  }
  void RequestGetChatsCallback(const ChatLines&) override {}
  void OnHaveNewGlobalChat(std::shared_ptr<BM::ChatData>, std::shared_ptr<BM::CharacterBrief>) override {}
  void RequestGetGlobalChatCallBack(const ChatLines&) override {}
  void RequestGetGlobalChatCharacterBriefCallback(const platform::List<std::shared_ptr<BM::CharacterBrief>>&) override {
  }
  // The clan window reports open from the start, unlike the building window, which a test has to
  // open.
  bool IsClanWindowOpen() const override { return true; }
  void LeaderChangeStoragePermissionCallback(const std::string& member, bool has) override {
    permissionRows.emplace_back(member, has);
  }
  void OnPlayerEquipmentRemoved(const EquipmentPtr&) override {}
  bool IsBuildingWindowOpen() const override { return buildingOpen; }
  void LoadTabStorage() override { ++storageReloads; }
  void Reload() override { ++windowReloads; }

 protected:
  // The result travels as void*, so the cast to the interface asked for has to happen here. With
  // several bases each interface can sit at its own address inside the object, and returning plain
  // this would give the caller a wrong pointer. Types not listed go on to VillageUi.
  void* FindViewAs(std::type_index type, Cast as, std::string_view name) override {
    if (type == typeid(IChatWindow)) return static_cast<IChatWindow*>(this);
    if (type == typeid(IClanWindow)) return static_cast<IClanWindow*>(this);
    if (type == typeid(IBuildingWindow)) return static_cast<IBuildingWindow*>(this);
    return VillageUi::FindViewAs(type, as, name);
  }
};

// Where every item of the run is: the ids each container holds.
using Holdings = std::map<std::string, std::multiset<std::string>>;

// The fixture leaves ann with a finished storage building and bob outside her clan; tests that
// need him as a member call BobJoins. A building is reached through the same PlayerBehavior
// lookups as a player, so the storage id serves wherever an owner's name is expected.
class ClanStorageLoopback : public ClanVillageLoopback {
 protected:
  // The order matters: the calls are served and the cards exist before anything is requested, the
  // clients know the chat template before the server spawns it, and the building comes last. The
  // checks are EXPECT because ASSERT returns from its function and cannot be used in a
  // constructor.
  ClanStorageLoopback() {
    ClanStorageCommands::ServeClanStorageCalls();
    OnServer([&] { MakeItemCards(); });
    for (Member* m : {&ann, &bob})
      In(*m, [&] {
        MakeItemCards();
        // The clients have started: the chat object's template is registered as it comes.
        const platform::SpawnTemplate chat = ChatNetworkBehavior::Template();
        // Has to come before the server's Spawn below, since a client builds a spawned object from
        // the template registered under its asset id.
        platform::NetworkClient::RegisterPrefab(chat.assetId, chat.create);
        // Destroys the old UI before the new one is built. The assignment alone would construct
        // StorageUi first and have both alive for a moment.
        m->ui.reset();
        m->ui = std::make_unique<StorageUi>();
      });
    OnServer([&] {
      // The server makes its chat object from the same template the clients registered, so the
      // asset ids match.
      EXPECT_TRUE(platform::NetworkServer::Spawn(ChatNetworkBehavior::Template().create()));
      // Online as the session service registers a logged-in player.
      for (platform::NetworkIdentity* identity : platform::NetworkServer::SpawnedObjects())
        if (auto* p = identity ? identity->GetComponent<PlayerBehavior>() : nullptr)
          if (p->GetUserName() == ann.account || p->GetUserName() == bob.account)
            world.hub->RegisterPlayerBehavior(p->GetUserName(), p);
    });
    // Ticks until both clients have their own chat object, so a test's first request does not run
    // ahead of it.
    EXPECT_TRUE(world.TickUntil([&] {
      return In(ann, [] { return ChatNetworkBehavior::Instance() != nullptr; }) &&
             In(bob, [] { return ChatNetworkBehavior::Instance() != nullptr; });
    }));
    Create(ann, kStorage, kVillage, 14, 14, Token(ann));
    EXPECT_TRUE(Created(ann, 1));
    // The server chose the building's id, so it is looked up by the position just built on.
    storage = IdAt(14, 14);
    // ClientHolds answers false when the client has no copy of the owner. Without this wait, a
    // check that an item is gone from the storage could pass before the building had arrived.
    EXPECT_TRUE(world.TickUntil([&] { return ClientCopy(ann, storage) && ClientCopy(bob, storage); }));
  }

  // Only the sword gets canPutToClanStore. The two ingredients have the same price of 10 and
  // differ in currency, so a different outcome between them comes from the currency.
  static void MakeItemCards() {
    clan_test::PutCard(kSword, BM::EquipmentType::Weapons, "Sword")->canPutToClanStore = true;
    clan_test::PutCard(kKey, BM::EquipmentType::Key, "Key");
    clan_test::PutCard(kHerb, BM::EquipmentType::Ingredient, "Herb")->cost.push_back(clan_test::Cost(10));
    clan_test::PutCard(kRareHerb, BM::EquipmentType::Ingredient, "Rare Herb")
        ->cost.push_back(clan_test::Cost(10, BM::CurrencyID::Diamond));
  }

  // The unchecked cast holds because the constructor gave both clients a StorageUi. A test that
  // replaces a member's ui with another type must not call this.
  StorageUi& Ui(Member& m) { return static_cast<StorageUi&>(*m.ui); }
  // The server's object of a player or a building (call on the server).
  PlayerBehavior& ServerPlayer(const std::string& name) {
    // The cast gives null both for a name that is not online and for an object of another type, so
    // either ends in the exception naming the owner instead of a null dereference.
    auto* player = dynamic_cast<PlayerBehavior*>(world.hub->GetOnlinePlayer(name));
    if (!player) throw std::runtime_error("no server object of " + name);
    return *player;
  }
  // Bob joins ann's clan as a member, with the storage permission and enough clan score.
  void BobJoins(bool permission = true, int32_t score = 1000) {
    // Membership is written in three places: the clan's member list with the permission, the
    // character record's clan id, and the score on the live object. The live object's own clan id
    // is not touched, so tests of the client-side checks set it themselves.
    OnServer([&] {
      auto entry = std::make_shared<BM::ClanMember>(bob.account, BM::MemberRole::Member);
      entry->storePermission = permission;
      clan->AddClanMember(entry);
      world.hub->GetCharacterData(bob.account)->clanId = kClan;
      ServerPlayer(bob.account).SetClanScore(score);
    });
  }
  // Puts the item straight into the server's container without a request. The owner's client sees
  // it only after some ticks, so a test that reads it on the client first waits with ClientHolds.
  std::string Give(Member& m, int32_t card, Kind kind, const std::string& id) {
    OnServer([&] {
      auto item = std::make_shared<BM::Equipment>();
      item->id = id;
      item->itemId = card;
      // Type and state follow the container: an ingredient gets the Ingredient type and state, and
      // any other kind becomes a weapon in the Inventory state.
      item->equipmentType = kind == Kind::Ingredient ? BM::EquipmentType::Ingredient : BM::EquipmentType::Weapons;
      item->state = kind == Kind::Ingredient ? BM::EquipmentState::Ingredient : BM::EquipmentState::Inventory;
      ServerPlayer(m.account).GetItemContainer(kind)->AddEquipment(item);
    });
    return id;
  }
  // Whether the server's container holds the item.
  bool ServerHolds(const std::string& owner, Kind kind, const std::string& id) {
    // Reads the server at this moment without ticking, so after a request it belongs inside
    // TickUntil or after Settle.
    return OnServer([&] { return ServerPlayer(owner).GetItemContainer(kind)->FindEquipment(id) != nullptr; });
  }
  // Whether the client's copy of the player or building object holds the item.
  bool ClientHolds(Member& m, const std::string& owner, Kind kind, const std::string& id) {
    // A missing copy or container counts as not holding the item, so a wait for arrival simply
    // goes on until the object is there.
    PlayerBehavior* copy = ClientCopy(m, owner);
    return copy && In(m, [&] {
             ICharacterItems* items = copy->GetItemContainer(kind);
             return items && items->FindEquipment(id) != nullptr;
           });
  }
  std::size_t Lines(Member& m) {
    return In(m, [&] { return Ui(m).clanLines.size(); });
  }
  // For requests that should change nothing there is no condition to wait on, so a fixed run of 30
  // ticks gives a wrong effect time to show.
  void Settle() { world.Tick(30); }

  using Send = void (*)(PlayerBehavior&, const std::string&, const std::string&, int32_t);
  // Sends as the member's own client would, with the token read before entering that client's
  // context. A non-zero offset spoils the token: 9 sends the current token plus 9.
  void Request(Member& m, Send send, const std::string& id, int32_t tokenOffset = 0) {
    const int32_t token = Token(m) + tokenOffset;
    In(m, [&] { send(Local(m), storage, id, token); });
  }

  std::string storage;
};

TEST_F(ClanStorageLoopback, ItemsMovedInAndTakenBackAppearInTheReplicatedContainersWithTheirChatLines) {
  BobJoins();
  struct Case {
    const char* what;
    Kind kind;
    int32_t card;
    Send move, take;
  };
  // Both rows run the same round trip: ann deposits, bob withdraws. The items end with bob, which
  // the last part of the test relies on.
  for (const Case& c : {
           Case{"equipment", Kind::Inventory, kSword, &ClanStorageCommands::RequestMoveEquipmentToBuilding,
                &ClanStorageCommands::RequestTakeEquipmentFromBuilding},
           Case{"an ingredient", Kind::Ingredient, kHerb, &ClanStorageCommands::RequestMoveIngredientToBuilding,
                &ClanStorageCommands::RequestTakeIngredientFromBuilding},
       }) {
    // The name gives ids such as "item-equipment", which the request after the loop uses again.
    const std::string id = Give(ann, c.card, c.kind, std::string("item-") + c.what);
    ASSERT_TRUE(world.TickUntil([&] { return ClientHolds(ann, ann.account, c.kind, id); })) << c.what;
    const std::size_t annLines = Lines(ann), bobLines = Lines(bob);

    Request(ann, c.move, id);
    // Watched on bob's client, not the sender's, so it shows that the storage container reaches
    // the other member.
    ASSERT_TRUE(world.TickUntil([&] { return ClientHolds(bob, storage, c.kind, id); })) << c.what;
    // The two containers are separate objects on the client, so the item's leaving ann is waited
    // for on its own.
    EXPECT_TRUE(world.TickUntil([&] { return !ClientHolds(ann, ann.account, c.kind, id); })) << c.what;
    EXPECT_FALSE(ServerHolds(ann.account, c.kind, id)) << c.what;
    ASSERT_TRUE(world.TickUntil([&] { return Lines(ann) > annLines && Lines(bob) > bobLines; })) << c.what;
    EXPECT_EQ(In(bob, [&] { return Ui(bob).clanLines.back(); }), BM::ChatID::MoveItemToStorage) << c.what;

    Request(bob, c.take, id);
    ASSERT_TRUE(world.TickUntil([&] { return ClientHolds(bob, bob.account, c.kind, id); })) << c.what;
    EXPECT_TRUE(world.TickUntil([&] { return !ClientHolds(ann, storage, c.kind, id); })) << c.what;
    // The deposit already added one line, so the withdrawal needs a second: from a count of 0, the
    // deposit makes 1 and this waits for 2. Waiting for more than annLines would pass at once and
    // read the old line.
    ASSERT_TRUE(world.TickUntil([&] { return Lines(ann) > annLines + 1; })) << c.what;
    EXPECT_EQ(In(ann, [&] { return Ui(ann).clanLines.back(); }), BM::ChatID::TakeItemFromStorage) << c.what;
    const auto taken = OnServer([&] { return ServerPlayer(bob.account).GetItemContainer(c.kind)->FindEquipment(id); });
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->itemId, c.card) << "the item moved whole";
  }
  // Opened only now, with the count taken afterwards, so the reload waited for follows bob's next
  // deposit and not the loop's lines.
  In(ann, [&] { Ui(ann).buildingOpen = true; });
  const int32_t reloads = In(ann, [&] { return Ui(ann).windowReloads; });
  Request(bob, &ClanStorageCommands::RequestMoveEquipmentToBuilding, "item-equipment");
  EXPECT_TRUE(world.TickUntil([&] { return In(ann, [&] { return Ui(ann).windowReloads > reloads; }); }))
      << "a storage line redraws an open building window";
}

TEST_F(ClanStorageLoopback, ARefusedMoveOrTakeChangesNothing) {
  const std::string sword = Give(ann, kSword, Kind::Inventory, "sword");
  const std::string key = Give(ann, kKey, Kind::Inventory, "key");
  const std::string rare = Give(ann, kRareHerb, Kind::Ingredient, "rare");
  const std::string bobs = Give(bob, kSword, Kind::Inventory, "bobs-sword");
  const std::string stored = Give(ann, kSword, Kind::Inventory, "stored");
  Request(ann, &ClanStorageCommands::RequestMoveEquipmentToBuilding, stored);
  // The stored sword has to be out of ann's hands before the cases start, or a take of it could be
  // refused merely because it was not there yet.
  ASSERT_TRUE(world.TickUntil([&] { return !ServerHolds(ann.account, Kind::Inventory, stored); }));
  const auto setClanScore = [&](const std::string& who, int32_t score) {
    OnServer([&] { ServerPlayer(who).SetClanScore(score); });
  };
  struct Case {
    const char* what;
    std::function<void()> setUp;
    Member* sender;
    Send send;
    std::string item;
    int32_t tokenOffset;
  };
  const auto none = [] {};
  const Send move = &ClanStorageCommands::RequestMoveEquipmentToBuilding;
  const Send take = &ClanStorageCommands::RequestTakeEquipmentFromBuilding;
  const Send moveIngredient = &ClanStorageCommands::RequestMoveIngredientToBuilding;
  // The cases run in this order on one shared state. Bob is an outsider until the sixth case makes
  // him a member without permission; the seventh grants it but leaves his score short; the eighth
  // restores the score and locks the item. That way each of these refusals has one reason left.
  const std::vector<Case> cases = {
      {"an outsider's move", none, &bob, move, bobs, 0},
      {"an outsider's take", none, &bob, take, stored, 0},
      {"a wrong request token", none, &ann, move, sword, 9},
      {"a card the storage refuses", none, &ann, move, key, 0},
      {"a diamond-priced ingredient below VIP 4", none, &ann, moveIngredient, rare, 0},
      {"a member without the permission", [&] { BobJoins(false); }, &bob, take, stored, 0},
      {"a member short of clan score",
       [&] {
         OnServer([&] { clan->GetClanMember(bob.account)->storePermission = true; });
         // One below the requirement, the highest score that must still be refused.
         setClanScore(bob.account, ClanStorageRules::kDefaultStorageScoreRequirement - 1);
       },
       &bob, take, stored, 0},
      {"a locked item",
       [&] {
         setClanScore(bob.account, 1000);
         OnServer([&] {
           auto items = ServerPlayer(storage).GetItemContainer(Kind::Inventory);
           // The lock is set on a copy that ResetEquipment puts back, so the change goes through
           // the container instead of altering the held record. The copy needs the item still in
           // the storage, which the refused takes before it ensure.
           auto locked = std::make_shared<BM::Equipment>(*items->FindEquipment(stored));
           locked->state = BM::EquipmentState::Lock;
           items->ResetEquipment(locked);
         });
       },
       &bob, take, stored, 0},
      {"an item the sender does not hold", none, &bob, move, sword, 0},
  };
  // A snapshot of both bag kinds of ann, bob and the storage, taken in one server call. An entry
  // is the id and the state, so a changed lock shows as well as a move, and the multiset shows an
  // item held twice.
  const auto holdings = [&] {
    return OnServer([&] {
      Holdings h;
      for (const std::string& owner : {ann.account, bob.account, storage})
        for (Kind kind : {Kind::Inventory, Kind::Ingredient})
          for (const auto& item : ServerPlayer(owner).GetItemContainer(kind)->GetEquipments())
            h[owner].insert(item->id.str() + "/" + std::to_string(static_cast<int32_t>(item->state)));
      return h;
    });
  };
  for (const Case& c : cases) {
    // Runs before the snapshot, because a setup may itself change what the snapshot records, as
    // the locking one does.
    c.setUp();
    const Holdings before = holdings();
    const std::size_t lines = Lines(ann);
    Request(*c.sender, c.send, c.item, c.tokenOffset);
    Settle();
    EXPECT_EQ(holdings(), before) << c.what;
    EXPECT_EQ(Lines(ann), lines) << c.what << ": no chat line";
  }

  // A storage at its slots takes nothing more.
  const int32_t slots = OnServer([&] {
    // The slot count comes from the building's own parts through the storage rules, so the test
    // follows the cards rather than a fixed number.
    return ClanStorageRules::UsableSlots(
        ClanStorageRules::PartsStat(world.hub->GetCharacterData(storage)->equipments, BM::StatType::InventorySlot));
  });
  // With no slots the loop would be skipped and the final refusal would say nothing about a full
  // storage.
  ASSERT_GT(slots, 0);
  // Starts at 1 because the stored sword already takes a slot: with 5 slots, i runs from 1 to 4
  // and the storage holds 5.
  for (int32_t i = 1; i < slots; ++i) {
    const std::string id = Give(ann, kSword, Kind::Inventory, "fill-" + std::to_string(i));
    Request(ann, move, id);
    ASSERT_TRUE(world.TickUntil([&] { return !ServerHolds(ann.account, Kind::Inventory, id); }));
  }
  const Holdings full = holdings();
  // The same sword and sender as in the wrong-token case, now with the right token, so the lack of
  // room is the only reason left.
  Request(ann, move, sword);
  Settle();
  EXPECT_EQ(holdings(), full) << "a full storage";
}

TEST_F(ClanStorageLoopback, OnlyAModeratorLocksAndALockedItemStaysUntilUnlocked) {
  BobJoins();
  const std::string id = Give(bob, kSword, Kind::Inventory, "sword");
  // Bob deposits the item himself, so the refusal of his lock below shows that having brought the
  // item gives no right to lock it.
  Request(bob, &ClanStorageCommands::RequestMoveEquipmentToBuilding, id);
  ASSERT_TRUE(world.TickUntil([&] { return ClientHolds(ann, storage, Kind::Inventory, id); }));
  const auto stateOnServer = [&] {
    // Reads through the found item without a null check, so it may be called only while the item
    // is in the storage.
    return OnServer([&] { return ServerPlayer(storage).GetItemContainer(Kind::Inventory)->FindEquipment(id)->state; });
  };
  // Settles rather than waits for a state, because a refused lock leaves nothing to wait for.
  const auto lock = [&](Member& m, bool on) {
    const int32_t token = Token(m);
    In(m, [&] { ClanStorageCommands::RequestLockItemOnStorage(Local(m), storage, id, on, token); });
    Settle();
  };
  lock(bob, true);
  EXPECT_EQ(stateOnServer(), BM::EquipmentState::Inventory) << "a member may not lock";
  lock(ann, true);
  EXPECT_EQ(stateOnServer(), BM::EquipmentState::Lock);
  Request(bob, &ClanStorageCommands::RequestTakeEquipmentFromBuilding, id);
  Settle();
  EXPECT_FALSE(ServerHolds(bob.account, Kind::Inventory, id)) << "a locked item stays";
  lock(ann, false);
  EXPECT_EQ(stateOnServer(), BM::EquipmentState::Inventory);
  // The very request that was refused while the item was locked, so its success shows that the
  // lock alone had held it.
  Request(bob, &ClanStorageCommands::RequestTakeEquipmentFromBuilding, id);
  EXPECT_TRUE(world.TickUntil([&] { return ServerHolds(bob.account, Kind::Inventory, id); }));
}

TEST_F(ClanStorageLoopback, APermissionGrantReachesTheMemberAndTheLeadersWindowOnceStored) {
  BobJoins(false);
  const auto grant = [&](Member& m, const std::string& member, bool on) {
    const int32_t token = Token(m);
    In(m, [&] { ClanStorageCommands::RequestChangeStoragePermission(Local(m), member, on, token); });
    Settle();
  };
  // Bob tries to grant the permission to himself.
  grant(bob, bob.account, true);
  EXPECT_FALSE(OnServer([&] { return clan->GetClanMember(bob.account)->storePermission; })) << "a member may not";
  grant(ann, bob.account, true);
  EXPECT_TRUE(OnServer([&] { return clan->GetClanMember(bob.account)->storePermission; }));
  // Exactly one row: bob's refused attempt must have added none.
  EXPECT_EQ(In(ann, [&] { return Ui(ann).permissionRows; }),
            (std::vector<std::pair<std::string, bool>>{{bob.account, true}}));
  EXPECT_TRUE(In(bob, [&] {
    const auto& toasts = Ui(bob).toasts;
    return std::find(toasts.begin(), toasts.end(), "d1231") != toasts.end();
  })) << "the window is closed: the toast";
  In(bob, [&] { Ui(bob).buildingOpen = true; });
  grant(ann, bob.account, false);
  EXPECT_FALSE(OnServer([&] { return clan->GetClanMember(bob.account)->storePermission; }));
  // The count is 1 although the permission changed twice, because the first change came while the
  // window was closed and gave the toast instead.
  EXPECT_EQ(In(bob, [&] { return Ui(bob).storageReloads; }), 1) << "the window is open: the storage tab reloads";
  // Set to true directly first, so that a revoke which went through would be visible. Were it
  // false already, the check below would prove nothing.
  OnServer([&] { clan->GetClanMember(ann.account)->storePermission = true; });
  grant(ann, ann.account, false);
  EXPECT_TRUE(OnServer([&] { return clan->GetClanMember(ann.account)->storePermission; })) << "the leader's stays";
  // Just the grant and the revoke, in that order: the refused attempt and the leader's own row
  // must not appear.
  EXPECT_EQ(In(bob, [&] { return bob.heard->storePermissions; }), (std::vector<bool>{true, false}))
      << "the member's client record follows";
}

TEST_F(ClanStorageLoopback, ARandomRunOfMovesTakesAndLocksNeverLosesOrCopiesAnItem) {
  BobJoins();
  std::vector<std::string> ids;
  for (int32_t i = 0; i < 3; ++i) {
    ids.push_back(Give(ann, kSword, Kind::Inventory, "ann-" + std::to_string(i)));
    ids.push_back(Give(bob, kSword, Kind::Inventory, "bob-" + std::to_string(i)));
  }
  // Gathers the sword ids across both players and the storage. As a multiset, a lost item is
  // missing from it and a copied one appears twice.
  const auto census = [&] {
    return OnServer([&] {
      std::multiset<std::string> all;
      for (const std::string& owner : {ann.account, bob.account, storage})
        for (const auto& item : ServerPlayer(owner).GetItemContainer(Kind::Inventory)->GetEquipments())
          if (item->itemId == kSword) all.insert(item->id.str());
      return all;
    });
  };
  const std::multiset<std::string> expected(ids.begin(), ids.end());
  ASSERT_EQ(census(), expected);
  // A fixed seed gives the same sequence on each run, so a failing round can be repeated. The
  // picks use the remainder of rng() because the library's distributions may differ between
  // implementations.
  std::mt19937 rng(20261228);
  for (int32_t round = 0; round < 40; ++round) {
    // Both members act in the same frame, often on the same item.
    for (Member* m : {&ann, &bob}) {
      // Both draw from all six ids wherever the items are, so many requests name an item the
      // sender does not hold. Those must be refused and leave the census unchanged.
      const std::string& id = ids[rng() % ids.size()];
      const int32_t token = Token(*m);
      In(*m, [&] {
        switch (rng() % 3) {
          case 0: ClanStorageCommands::RequestMoveEquipmentToBuilding(Local(*m), storage, id, token); break;
          case 1: ClanStorageCommands::RequestTakeEquipmentFromBuilding(Local(*m), storage, id, token); break;
          // The lock branch makes one more draw for on or off, so the later sequence depends on
          // the actions chosen. Adding or reordering a draw changes the whole run.
          default: ClanStorageCommands::RequestLockItemOnStorage(Local(*m), storage, id, rng() % 2 == 0, token);
        }
      });
    }
    // Far fewer ticks than Settle, so a round need not have settled on the clients before the next
    // begins. The census reads the server and has to hold at each of these points.
    world.Tick(3);
    ASSERT_EQ(census(), expected) << "round " << round;
  }
}

TEST_F(ClanStorageLoopback, TheTabsRequestHandlerSendsWhatItsChecksPassAndShowsWhyOtherwise) {
  // Bob has the permission but is one point short, so only the score can stop him in the check at
  // the end.
  BobJoins(true, ClanStorageRules::kDefaultStorageScoreRequirement - 1);
  const std::string sword = Give(ann, kSword, Kind::Inventory, "sword");
  const std::string own = Give(ann, kSword, Kind::Inventory, "own-locked");
  OnServer([&] {
    auto item = ServerPlayer(ann.account).GetItemContainer(Kind::Inventory)->FindEquipment(own);
    auto locked = std::make_shared<BM::Equipment>(*item);
    // isLock is the owner's mark on an item in the own bag, separate from the Lock state a
    // moderator sets in the storage.
    locked->isLock = true;
    ServerPlayer(ann.account).GetItemContainer(Kind::Inventory)->ResetEquipment(locked);
  });
  const std::string rare = Give(ann, kRareHerb, Kind::Ingredient, "rare");
  // The live objects carry the clan and the role, as a login gives them.
  OnServer([&] {
    ServerPlayer(ann.account).NetworkclanId(platform::Str(kClan));
    ServerPlayer(ann.account).NetworkmemberRole(BM::MemberRole::Leader);
    ServerPlayer(bob.account).NetworkclanId(platform::Str(kClan));
  });
  // The handler decides from the client's copies, so the rare ingredient and bob's clan id and
  // score have to arrive before it is asked.
  ASSERT_TRUE(world.TickUntil([&] {
    return ClientHolds(ann, ann.account, Kind::Ingredient, rare) &&
           In(bob, [&] { return !Local(bob).NetworkclanId().empty() && Local(bob).GetClanScore() > 0; });
  }));
  const auto clientItem = [&](Member& m, Kind kind, const std::string& id) {
    return In(m, [&] { return Local(m).GetItemContainer(kind)->FindEquipment(id); });
  };
  const auto handler = [&](Member& m) {
    // Builds a new handler for each call on the member's own client, from the storage id, the
    // local player and the required score.
    return ClanStorageRequestHandler(storage, &Local(m), ClanStorageRules::kDefaultStorageScoreRequirement);
  };
  // Searches all notices instead of the last one, as two refusals are made before either is
  // checked.
  const auto noticed = [&](Member& m, const std::string& dialog) {
    return In(m, [&] {
      const auto& n = Ui(m).notices;
      return std::find(n.begin(), n.end(), dialog) != n.end();
    });
  };

  In(ann, [&] { handler(ann).MoveEquipmentToClan(clientItem(ann, Kind::Inventory, sword)); });
  EXPECT_TRUE(world.TickUntil([&] { return ServerHolds(storage, Kind::Inventory, sword); })) << "the leader moves";
  In(ann, [&] { handler(ann).MoveEquipmentToClan(clientItem(ann, Kind::Inventory, own)); });
  In(ann, [&] { handler(ann).MoveIngredientToClan(clientItem(ann, Kind::Ingredient, rare)); });
  Settle();
  EXPECT_TRUE(noticed(ann, "d272")) << "an item its owner locked";
  EXPECT_TRUE(noticed(ann, "d991")) << "a diamond-priced ingredient below VIP 4";
  // Beside the notice, the server's containers show that neither refused item moved.
  EXPECT_TRUE(ServerHolds(ann.account, Kind::Inventory, own));
  EXPECT_TRUE(ServerHolds(ann.account, Kind::Ingredient, rare));

  ASSERT_TRUE(world.TickUntil([&] { return ClientHolds(bob, storage, Kind::Inventory, sword); }));
  const auto stored = In(bob, [&] {
    PlayerBehavior* copy = ClientCopy(bob, storage);
    return copy->GetItemContainer(Kind::Inventory)->FindEquipment(sword);
  });
  EXPECT_FALSE(In(bob, [&] { return handler(bob).CanPerformAction(stored.get()); }))
      << "a member below the score requirement";
  EXPECT_TRUE(In(ann, [&] { return handler(ann).CanPerformAction(stored.get()); })) << "the leader, whatever her score";
}

// The VIP level the server sends with the own profile is what the storage tab's request path reads:
// below VIP 4 a diamond-priced ingredient is refused on the client with the VIP notice, from VIP 4
// on it goes into the storage.
TEST_F(ClanStorageLoopback, TheVipLevelTheServerSentDecidesWhetherTheTabDepositsADiamondPricedIngredient) {
  OnServer([&] {
    ServerPlayer(ann.account).NetworkclanId(platform::Str(kClan));
    ServerPlayer(ann.account).NetworkmemberRole(BM::MemberRole::Leader);
  });
  ASSERT_TRUE(world.TickUntil([&] { return In(ann, [&] { return !Local(ann).NetworkclanId().empty(); }); }));
  struct Case {
    int32_t vipPoint;
    int32_t level;
    bool stored;
  };
  // 450 points give level 3 and 800 give level 4, one on each side of the limit. Each level gets
  // its own item, so the refused one does not affect the second case.
  for (const Case& c : {Case{450, 3, false}, Case{800, 4, true}}) {
    const std::string id = Give(ann, kRareHerb, Kind::Ingredient, "rare-" + std::to_string(c.level));
    // Changing the server's record alone does not tell the client. The profile request after it
    // brings the new level, and the wait below goes on until the session reports it.
    OnServer([&] { world.hub->GetCharacterData(ann.account)->vipPoint = c.vipPoint; });
    In(ann, [&] { Local(ann).LocalPlayer().RequestGetMyPlayerInfoInit(ann.account); });
    ASSERT_TRUE(world.TickUntil([&] {
      return ClientHolds(ann, ann.account, Kind::Ingredient, id) &&
             In(ann, [&] { return platform::Service<ISession>::Get()->myVipLevel() == c.level; });
    })) << c.level;
    // Lets the refusal be tied to a new notice: if the count has not grown, the comparison below
    // gets an empty string and fails instead of matching an older notice.
    const std::size_t notices = In(ann, [&] { return Ui(ann).notices.size(); });
    In(ann, [&] {
      ClanStorageRequestHandler(storage, &Local(ann), ClanStorageRules::kDefaultStorageScoreRequirement)
          .MoveIngredientToClan(Local(ann).GetItemContainer(Kind::Ingredient)->FindEquipment(id));
    });
    if (c.stored) {
      EXPECT_TRUE(world.TickUntil([&] { return ServerHolds(storage, Kind::Ingredient, id); })) << c.level;
      EXPECT_FALSE(ServerHolds(ann.account, Kind::Ingredient, id)) << c.level;
    } else {
      Settle();
      EXPECT_TRUE(ServerHolds(ann.account, Kind::Ingredient, id)) << c.level;
      EXPECT_EQ(In(ann, [&] { return Ui(ann).notices.size() > notices ? Ui(ann).notices.back() : std::string(); }),
                "d991")
          << c.level;
    }
  }
}

// The client clan state of a member: the clan record as the server keeps it.
class KnownClan : public HeardVillage {
 public:
  // Filled once with a copy made on the server, so later changes to the server's clan do not show
  // here.
  std::shared_ptr<const BM::ClanData> clan;
  std::shared_ptr<const BM::ClanData> clanData() const override { return clan; }
};

TEST_F(ClanStorageLoopback, TheStorageTabMovesAnItemInAndBackAndRedrawsFromTheReplicatedContainers) {
  OnServer([&] {
    ServerPlayer(ann.account).NetworkclanId(platform::Str(kClan));
    ServerPlayer(ann.account).NetworkmemberRole(BM::MemberRole::Leader);
  });
  ASSERT_TRUE(world.TickUntil([&] { return In(ann, [&] { return !Local(ann).NetworkclanId().empty(); }); }));
  const auto record = OnServer([&] { return std::make_shared<BM::ClanData>(*clan); });
  // The client's tuning values, as the log-in brings them.
  auto tuning = std::make_shared<BM::InMemoryDataHub>();
  tuning->gameDataConfig = std::make_shared<BM::GameDataConfig>();
  // Declared outside the lambda so the binding lasts through the whole test, and after tuning so
  // that it is destroyed first. It stays empty when the client already has a data hub with a
  // configuration.
  std::unique_ptr<platform::ServiceBinding<BM::IDataHub>> tuningBinding;
  BuildingStorageTabUI* tab = In(ann, [&] {
    if (!platform::Service<BM::IDataHub>::Get() || !platform::Service<BM::IDataHub>::Get()->GetGameDataConfig())
      tuningBinding = std::make_unique<platform::ServiceBinding<BM::IDataHub>>(tuning.get());
    auto known = std::make_unique<KnownClan>();
    known->clan = record;
    // The tab needs a clan record on the client, so ann's heard state is replaced before the tab
    // is created and loaded.
    ann.heard = std::move(known);
    auto* t = platform::GameObject::Create("StorageTab")->AddComponent<BuildingStorageTabUI>();
    t->Initialize(nullptr);
    t->clanStorageHandler = std::make_shared<ClanStorageRequestHandler>(
        storage, &Local(ann), ClanStorageRules::kDefaultStorageScoreRequirement);
    return t;
  });
  const std::string id = Give(ann, kSword, Kind::Inventory, "tab-sword");
  ASSERT_TRUE(world.TickUntil([&] { return ClientHolds(ann, ann.account, Kind::Inventory, id); }));
  const auto shows = [&](const BagEquipmentList& list) {
    for (const auto& item : list)
      if (item && item->id.str() == id) return true;
    return false;
  };
  // The window reloads the tab when the containers change; here each step reloads it by hand.
  const auto load = [&] { In(ann, [&] { tab->Load(ClientCopy(ann, storage), &Local(ann)); }); };
  load();
  ASSERT_TRUE(In(ann, [&] { return tab->shown; })) << "the tab needs the clan record and the configuration";
  EXPECT_TRUE(In(ann, [&] { return tab->storageHelpShown && !tab->storageOverlayShown; })) << "the leader";
  ASSERT_TRUE(In(ann, [&] { return shows(tab->playerInventory) && !shows(tab->storageInventory.items); }));

  // The tab is given the very item it lists, as a click would do. The loop walks playerInventory
  // while requesting, which relies on the request leaving that list alone.
  In(ann, [&] {
    for (const auto& item : tab->playerInventory)
      if (item && item->id.str() == id) tab->MoveEquipmentToClan(item);
  });
  EXPECT_TRUE(In(ann, [&] { return shows(tab->playerInventory); })) << "a request alone changes nothing shown";
  ASSERT_TRUE(world.TickUntil([&] { return ClientHolds(ann, storage, Kind::Inventory, id); }));
  // Both containers have to be up to date before the reload, or the tab could still list the sword
  // on the player's side.
  ASSERT_TRUE(world.TickUntil([&] { return !ClientHolds(ann, ann.account, Kind::Inventory, id); }));
  load();
  EXPECT_TRUE(In(ann, [&] { return shows(tab->storageInventory.items) && !shows(tab->playerInventory); }));
  EXPECT_TRUE(ServerHolds(storage, Kind::Inventory, id));

  // Found by id in the tab after the reload, so this also needs the tab to know the items on the
  // storage side.
  In(ann, [&] { tab->TakeEquipmentFromClan(tab->FindEquipment(id)); });
  ASSERT_TRUE(world.TickUntil([&] { return ClientHolds(ann, ann.account, Kind::Inventory, id); }));
  ASSERT_TRUE(world.TickUntil([&] { return !ClientHolds(ann, storage, Kind::Inventory, id); }));
  load();
  EXPECT_TRUE(In(ann, [&] { return shows(tab->playerInventory) && !shows(tab->storageInventory.items); }));
  // The tab goes first, while its data hub is still bound, and both are released in ann's context,
  // where they were made.
  In(ann, [&] {
    platform::DestroyImmediate(&tab->gameObject());
    tuningBinding.reset();
  });
}

}  // namespace clan_storage_loopback_test
