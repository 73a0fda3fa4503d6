// The containers between a server and its clients: the replay of the first state, the later
// changes with their windows and notices, the bag's counters and what the wire may not carry.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ItemsTestSupport.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/rules/CharacterHub.h"
#include "data/testing/InMemoryDataHub.h"
#include "platform/replication/NetworkWriter.h"

namespace container_replication_test {

using namespace itemstest;
using BM::CurrencyID;

std::vector<std::string> Ids(const std::vector<EquipmentPtr>& items) {
  std::vector<std::string> ids;
  for (const auto& e : items) ids.push_back(e ? e->id.str() : "-");
  return ids;
}

// Pads to two digits for 0 to 99, Name(5) being "i05" and Name(29) "i29", so the names sort as
// text in the same order as the numbers.
std::string Name(int i) { return std::string(i < 10 ? "i0" : "i") + std::to_string(i); }

// The tests change the server's copy of a player and watch client a: its copy of the containers,
// its windows through the log, and its event bus through the listener.
class Replication : public ItemsWorld {
 protected:
  // Where a test calls this decides what it hears: after Join the replay is already past, and the
  // lines hold later changes only.
  void Listen() {
    world_.a.In([&] { heard_.Listen(); });
  }
  // Runs on the server, then lets a few frames pass.
  template <class F>
  void OnServer(F f) {
    // The ticks carry the change to the clients, so a test can read their copies as soon as this
    // returns. Changes made inside one call travel together.
    world_.server.In(f);
    world_.Tick(4);
  }
  CharacterInventory& ServerBag() { return Part<CharacterInventory>(server_); }
  CharacterInventory& ClientBag() { return Part<CharacterInventory>(client_); }

  Heard heard_;
};

TEST_F(Replication, AReplayOfThirtyItemsRefreshesTheBagOnceWithTheLastAndCoalescesTheSlotReloads) {
  // Has to be set before Join: it fills the server's player before the client sees it, so the
  // thirty items arrive as the first state and not as thirty later additions.
  fill = [](platform::GameObject& player) {
    auto* bag = player.GetComponent<CharacterInventory>();
    for (int i = 0; i < 30; ++i) bag->AddEquipment(Item(Name(i)));
  };
  // Listener and windows exist before the join. Set up afterwards they would miss the replay, and
  // the check that no quest notice was raised would prove nothing.
  world_.a.In([&] {
    heard_.Listen();
    windows_ = std::make_unique<Windows>(log_);
    windows_->Add<InventoryWindow>();
    windows_->Add<ItemWindow>();
  });
  Join(false);
  world_.Tick(10);

  const CharacterInventory& bag = ClientBag();
  EXPECT_TRUE(bag.IsInitialSyncCompleted());
  EXPECT_EQ(bag.InitialSyncExpectedCount(), 30);
  EXPECT_EQ(bag.InitialSyncProcessedCount(), 30);
  EXPECT_EQ(Count(log_, "inventory.load 30 i29"), 1) << "one refresh, after the replay";
  // The check above matches one exact line; this one counts load lines whatever they contain, so
  // an extra refresh with, say, 12 items would show up too.
  EXPECT_EQ(
      std::count_if(log_.begin(), log_.end(), [](const std::string& l) { return l.starts_with("inventory.load"); }), 1);
  EXPECT_EQ(Count(log_, "item.reload i29"), 1) << "the refresh carries the last replayed item";
  EXPECT_EQ(Count(log_, "inventory.slots"), 1) << "thirty slot reloads asked, one made";
  EXPECT_EQ(
      std::count_if(log_.begin(), log_.end(), [](const std::string& l) { return l.starts_with("inventory.loot"); }), 30)
      << "every replayed item still arrives";
  EXPECT_TRUE(heard_.lines.empty()) << "no quest notice during the replay";
  std::vector<std::string> expected;
  for (int i = 0; i < 30; ++i) expected.push_back(Name(i));
  EXPECT_EQ(Ids(bag.GetLocalEquipments()), expected);
  EXPECT_EQ(bag.GetLocalEquipments().front(), bag.GetEquipment(std::string_view("i00")))
      << "the local list holds the dictionary's very items";
}

TEST_F(Replication, AnEmptyContainerCompletesItsReplayAndTheLoginSeesEveryContainerComplete) {
  Join(false);
  world_.a.In([&] {
    ILocalPlayer& local = client_->LocalPlayer();
    for (PlayerContainer c : {PlayerContainer::Equipment, PlayerContainer::Inventory, PlayerContainer::Ingredient,
                              PlayerContainer::Collection, PlayerContainer::TitleEquipment})
      EXPECT_EQ(local.GetContainerSync(c), ContainerSync::Completed) << static_cast<int>(c);
    EXPECT_TRUE(local.HasCharacterInventory() && local.HasCharacterEquipment() && local.HasCharacterIngredient());
  });
  // With nothing to replay the expected count is 0, so completion cannot depend on an item
  // arriving; a login waiting for an empty container would otherwise not finish.
  EXPECT_EQ(ClientBag().InitialSyncExpectedCount(), 0);
}

TEST_F(Replication, LaterChangesReachTheListTheWindowsAndTheBusInTheServersOrder) {
  world_.a.In([&] {
    windows_ = std::make_unique<Windows>(log_);
    windows_->Add<InventoryWindow>();
    windows_->Add<ItemWindow>();
  });
  Join(false);
  Listen();
  world_.Tick(10);
  // Drops what the join itself logged, so the counts below belong to the three additions.
  log_.clear();
  // Three items that enter the bag window in different ways: the state New gives the loot
  // animation, the state Character the tween, and a maker's name just the layer refresh.
  EquipmentPtr looted = Item("looted", 1, EquipmentType::Weapons, EquipmentState::New);
  EquipmentPtr moved = Item("moved", 1, EquipmentType::Weapons, EquipmentState::Character);
  EquipmentPtr crafted = Item("crafted");
  crafted->madeBy = "Ann";
  // All three are added in one server step, so the order on the client must come from the changes
  // themselves and not from separate frames.
  OnServer([&] {
    ServerBag().AddEquipment(looted);
    ServerBag().AddEquipment(moved);
    ServerBag().AddEquipment(crafted);
  });
  EXPECT_EQ(Ids(ClientBag().GetLocalEquipments()), (std::vector<std::string>{"looted", "moved", "crafted"}));
  EXPECT_EQ(Count(log_, "inventory.loot looted"), 1) << "a new item's loot animation";
  EXPECT_EQ(Count(log_, "inventory.tween moved"), 1) << "from another container: tweened in";
  EXPECT_EQ(Count(log_, "inventory.layer"), 1) << "a crafted one refreshes the animation layer only";
  EXPECT_EQ(Count(log_, "inventory.load 3 crafted"), 1);
  EXPECT_EQ(heard_.lines, (CallLog{"quest looted", "quest moved", "quest crafted"}));

  heard_.lines.clear();
  log_.clear();
  OnServer([&] { ServerBag().RemoveEquipment("moved"); });
  EXPECT_EQ(Ids(ClientBag().GetLocalEquipments()), (std::vector<std::string>{"looted", "crafted"}));
  EXPECT_EQ(heard_.lines, (CallLog{"quest moved", "item 0 moved 2"}));
  const auto removal = std::find(log_.begin(), log_.end(), "item.remove moved");
  EXPECT_NE(removal, log_.end()) << "the item window drops it";

  // Without any window the removal is still told on the bus.
  world_.a.In([&] { windows_.reset(); });
  heard_.lines.clear();
  OnServer([&] { ServerBag().RemoveEquipment("looted"); });
  EXPECT_EQ(heard_.lines, (CallLog{"quest looted", "item 0 looted 2"}));
}

TEST_F(Replication, AnotherPlayersContainersChangeItsListOnlyAndRaiseNothing) {
  Join(true);
  JoinOther();
  Listen();
  world_.Tick(10);
  log_.clear();
  // The net id read on client b leads to the server's object of that same player. CopyOnA below
  // finds client a's copy of it, which is not a's local player and so must raise nothing there.
  PlayerBehavior* otherOnServer = ServerCopy(world_.b.In([&] { return other_->netId(); }));
  OnServer([&] {
    Part<CharacterInventory>(otherOnServer).AddEquipment(Item("theirs"));
    Part<CharacterInventory>(otherOnServer).SetGold(70);
  });
  PlayerBehavior* copy = CopyOnA(other_);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Ids(Part<CharacterInventory>(copy).GetLocalEquipments()), (std::vector<std::string>{"theirs"}));
  EXPECT_EQ(Part<CharacterInventory>(copy).gold.Value(), 70);
  EXPECT_TRUE(heard_.lines.empty());
  EXPECT_TRUE(log_.empty());
}

TEST_F(Replication, ASetKeepsTheItemsPlaceUntilTheNextAdditionSortsAgain) {
  fill = [](platform::GameObject& player) {
    auto* bag = player.GetComponent<CharacterInventory>();
    for (const char* id : {"a", "b", "c"}) bag->AddEquipment(Item(id));
  };
  Join(false);
  world_.Tick(4);
  OnServer([&] {
    // Works on a copy, because editing the item returned by the server's bag would change it
    // without the container taking part; the set that the client must receive comes from
    // ResetEquipment.
    EquipmentPtr first = std::make_shared<BM::Equipment>(*ServerBag().GetEquipment(std::string_view("a")));
    first->sortingOrder = 9;
    first->level = 2;
    ServerBag().ResetEquipment(first);
  });
  // The order 9 does not move "a" yet: the set replaces the object at index 0 and leaves the list
  // unsorted.
  EXPECT_EQ(Ids(ClientBag().GetLocalEquipments()), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(ClientBag().GetLocalEquipments().front()->level, 2) << "the new object in the old place";
  OnServer([&] { ServerBag().AddEquipment(Item("d")); });
  // The addition sorts the whole list. "b" and "c" have lower orders and "d" was given one below
  // 9, so "a" goes from first to last.
  EXPECT_EQ(Ids(ClientBag().GetLocalEquipments()), (std::vector<std::string>{"b", "c", "d", "a"}));
}

TEST_F(Replication, AnEntryWithoutAnItemOrAnIdIsSkippedAndTheReplayStillCompletes) {
  fill = [](platform::GameObject& player) {
    auto* bag = player.GetComponent<CharacterInventory>();
    bag->AddEquipment(Item("good"));
    // These three entries are put straight into the dictionary, past AddEquipment, so that
    // malformed ones reach the client at all.
    bag->equipments.Add("hollow", nullptr);
    bag->equipments.Add("", Item(""));
    bag->equipments.Add("alias", Item("other"));
  };
  // Capturing starts before the join, because the messages about skipped entries come out during
  // the replay.
  platform::LogCapture log;
  Join(false);
  world_.Tick(4);
  // One entry of four becomes an item, yet the replay has to complete; waiting for four items
  // would mean waiting forever.
  EXPECT_TRUE(ClientBag().IsInitialSyncCompleted());
  EXPECT_EQ(Ids(ClientBag().GetLocalEquipments()), (std::vector<std::string>{"good"}));
  EXPECT_TRUE(log.Contains("[CharacterItems] an entry with key 'hollow' and no item was skipped"));
  EXPECT_TRUE(log.Contains("[CharacterItems] an entry with key 'alias' and item id 'other' was skipped"));
}

// ---- the counters

TEST_F(Replication, TheLocalPlayersCounterChangesRaiseCurrencyEventsWithTheNewValue) {
  Join(false);
  Listen();
  world_.Tick(4);
  OnServer([&] {
    ServerBag().SetGold(500);
    ServerBag().AddClanCoin(7);
    ServerBag().changeNameNumber = 3;
    ServerBag().SetNextTimeUseSkill(platform::Str("2024-03-05T12:00:00.000Z"));
  });
  // A line holds the currency's number and the new value, not the change: 1 is gold and 27 the
  // clan coins.
  EXPECT_EQ(heard_.lines, (CallLog{"currency 1 500", "currency 27 7"}))
      << "the rename count and the skill time raise nothing";
  EXPECT_EQ(ClientBag().GetChangeNameNumber(), 3);
  EXPECT_EQ(ClientBag().GetNextTimeUseSkill(), "2024-03-05T12:00:00.000Z");
  // The client prices the next rename from the count its inventory replicates: 100 x 3 squared.
  world_.a.In([&] {
    // The hub exists for this block alone and has to be there while the cost is asked for, since
    // it holds the configured base price. A linear price would give 300 here, not 900.
    BM::InMemoryDataHub hub;
    auto config = std::make_shared<BM::GameDataConfig>();
    config->costChangeName = 100;
    hub.gameDataConfig = config;
    EXPECT_EQ(client_->GetChangeNameCost(), 900);
  });
}

TEST_F(Replication, SumsNeverWrapAndAClientChangesOnlyItsOwnCopyOfSomeCounters) {
  Join(false);
  OnServer([&] {
    ServerBag().SetAutomationTile(-5);
    EXPECT_EQ(ServerBag().GetAutomationTile(), 0);
    // 2147483600 + 100 would be 53 past the largest 32-bit signed value, so the sum has to be cut
    // off there instead of turning negative.
    ServerBag().SetAutomationTile(2147483600);
    ServerBag().AddAutomationTile(100);
    EXPECT_EQ(ServerBag().GetAutomationTile(), 2147483647);
    ServerBag().SetGold(2147483640);
    ServerBag().AddGold(100);
    EXPECT_EQ(ServerBag().gold.Value(), 2147483647) << "held at the largest count, not wrapped";
    // Brings the count from 2147483647 to exactly 0, so the next line tests the lower bound: 0 - 5
    // stays 0.
    ServerBag().AddGold(-2147483647);
    ServerBag().AddGold(-5);
    EXPECT_EQ(ServerBag().gold.Value(), 0);
    // 9 lies above the limit and is cut down to it. The client starts from that value below: its 3
    // after taking 2 away means a limit of 5.
    ServerBag().SetReviveClan(9);
    ServerBag().ClamReviveClan();
    EXPECT_EQ(ServerBag().GetReviveClan(), CharacterInventory::kBaseReviveClanLimit);
  });
  world_.a.In([&] {
    CharacterInventory& bag = ClientBag();
    // Two kinds of counters on a client: gold and the fang count ignore the calls and stay 0,
    // while the revive count and the announcement change in the client's own copy.
    bag.SetGold(1);
    bag.AddRexFang(1);
    EXPECT_EQ(bag.gold.Value(), 0) << "a client's gold follows the server only";
    EXPECT_EQ(bag.GetRexFang(), 0);
    bag.AddReviveClan(-2);
    bag.SetAnnouncement(4);
    EXPECT_EQ(bag.GetReviveClan(), 3);
    EXPECT_EQ(bag.GetAnnouncement(), 4);
    // A negative count from the peer is held at 0, and the event says so.
    heard_.Listen();
    // The hook is called directly with an old and a new value, because the server's setter would
    // have turned -7 into 0 before it was sent.
    bag.HookAutomationTile(0, -7);
    EXPECT_EQ(bag.GetAutomationTile(), 0);
    EXPECT_EQ(heard_.lines, (CallLog{"currency 28 0"}));
  });
}

TEST_F(Replication, TheReceivedCurrencyNoticeReachesTheLocalPlayersBusOnly) {
  Join(false);
  Listen();
  world_.a.In([&] {
    // The arguments are the new total, the change and the currency's number: 120, 20 and gold give
    // "received 120 +20 #1".
    client_->LocalPlayer().OnReciveCurrency(120, 20, static_cast<int32_t>(CurrencyID::Gold));
    EXPECT_EQ(client_->LocalPlayer().GetCurrency(CurrencyID::SkipAd), 0);
  });
  EXPECT_EQ(heard_.lines, (CallLog{"received 120 +20 #1"}));
}

TEST_F(Replication, NoStateOfTheBagCarriesTheWalletPin) {
  // Serves as a marker: a run of characters distinctive enough that finding it in the written
  // bytes can only mean the field was written.
  const std::string digest = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
  auto record = std::make_shared<BM::CharacterData>();
  record->id = "ann";
  record->walletPassCode = digest;
  record->gold = 9;
  record->inventory.push_back(Item("sword"));
  Join(false);
  world_.server.In([&] {
    ServerBag().LoadCharacterData(record);
    // Looks for the digest as one unbroken run of bytes, which is what a string field written out
    // as it stands would leave.
    auto contains = [&](const platform::NetworkWriter& w) {
      const auto bytes = w.ToSpan();
      return std::search(bytes.begin(), bytes.end(), digest.begin(), digest.end()) != bytes.end();
    };
    platform::NetworkWriter full;
    ServerBag().OnSerialize(full, true);
    EXPECT_FALSE(contains(full));
    // Without this check an empty writer would pass the search above and prove nothing.
    EXPECT_GT(full.ToSpan().size(), 0u);
    // One counter and one item change after the full state, so the delta written below has both
    // kinds of change to carry.
    ServerBag().SetGold(10);
    ServerBag().AddEquipment(Item("shield"));
    platform::NetworkWriter delta;
    ServerBag().OnSerialize(delta, false);
    EXPECT_FALSE(contains(delta));
  });
}

// ---- the collection and the titles

TEST_F(Replication, TitlesAndTheCollectionRefreshTheOpenCollectionWindowOfTheLocalPlayerOnly) {
  Join(true);
  // The pointer is kept so that the window's state can be changed later in the test; the window
  // belongs to windows_ and is gone with it.
  CollectionWindow* collection = world_.a.In([&] {
    windows_->Add<ItemWindow>();
    return windows_->Add<CollectionWindow>();
  });
  world_.Tick(4);
  log_.clear();
  OnServer([&] { Part<CharacterTitleEquipment>(server_).AddEquipment(Item("title", 3, EquipmentType::SkinTitle)); });
  EXPECT_EQ(log_, (CallLog{"collection.reload", "collection.tab title"}));
  log_.clear();
  OnServer([&] { Part<CharacterTitleEquipment>(server_).RemoveEquipment("title"); });
  EXPECT_EQ(log_, (CallLog{"collection.reload", "item.remove title"}));

  // Closed, the collection window is left alone; the item window is told whether open or not.
  world_.a.In([&] { collection->viewState = ViewState::Ready; });
  log_.clear();
  OnServer([&] { Part<CharacterCollection>(server_).AddEquipment(Item("skin", 4, EquipmentType::SkinRun)); });
  OnServer([&] { Part<CharacterCollection>(server_).RemoveEquipment("skin"); });
  // Two server changes leave one line: the addition had only the closed collection window to
  // refresh, while the removal still reaches the item window.
  EXPECT_EQ(log_, (CallLog{"item.remove skin"}));
}

}  // namespace container_replication_test
