// The hub's start-up routine run frame by frame over a seeded hub: its log lines in order, the
// orders it cancels, the wallets, characters and clans it repairs, the moment it lets players in,
// and the season reset snapshot file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "data/records/Clan.h"
#include "data/records/OrderData.h"
#include "data/records/ServerConfig.h"
#include "data/records/WorldRecords.h"
#include "net/ports/INewArenaManager.h"
#include "net/testing/NullEventManager.h"
#include "net/testing/NullNewArenaManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Environment.h"
#include "platform/savefile/AtomicFile.h"
#include "server/tests/EconomyTestSupport.h"

namespace startup_routine_test {

using namespace economy_test;
using BM::EquipmentState;
using BM::OrderState;

// Id of the summon card. The fixture puts it in the card table, and Order() compares against it to
// pick the item's type.
constexpr int32_t kSummon = 7;

// Each test seeds the hub, runs the start-up and then reads the very records it seeded. The
// helpers return the shared pointers the hub works on, so a repair shows through them without a
// new lookup.
class StartupTest : public EconomyTest {
 protected:
  StartupTest() {
    // A character standing on UndeadLand therefore has to be moved;
    // RepairsCharactersAndClanMembership expects it on CenterLand.
    world.lands = {"BeginnerLand", "CenterLand"};  // this server has no UndeadLand
    hub->serverConfig->seasonId = 2;
    // Three days back from the test clock is what makes the start-up log "Season Day 3".
    hub->serverConfig->startSeasonDate = Stamp(clock.AddDays(-3));
    // Seventy days puts the server in season 2, which asks 300 arena power;
    // AYoungServerAsksLessArenaPower moves this to 40 days for season 1 and 150.
    hub->serverConfig->startServerDate = Stamp(clock.AddDays(-70));
    // The types here must agree with the ones Order() gives its items for the same card ids.
    InstallTable<BM::Card>(
        "Card", {MakeCard(kSword, BM::EquipmentType::Weapons), MakeCard(kHerb, BM::EquipmentType::Ingredient),
                 MakeCard(kSummon, BM::EquipmentType::Summon)});
  }

  // Adds a character of season 2, the hub's current season. The clan id is set on the character's
  // side alone; no clan lists it until Clan() is called with its name.
  std::shared_ptr<BM::CharacterData> Player(const std::string& id, const std::string& clanId = "") {
    auto record = AddCharacter(*hub, id, 2);
    record->clanId = clanId;
    // A filled date keeps the revive repair away from ordinary players. The test that wants that
    // repair blanks it and expects reviveClan 5 and a new date.
    record->lastCreateReviveClan = "2024-01-01T00:00:00.000Z";
    return record;
  }
  // Lists the members on the clan's side and leaves their characters' clanId alone, so a test can
  // make the two sides disagree.
  std::shared_ptr<BM::ClanData> Clan(const std::string& name, const std::vector<std::string>& members) {
    auto clan = std::make_shared<BM::ClanData>();
    clan->clanName = name;
    clan->seasonId = 2;
    for (const auto& member : members)
      clan->AddClanMember(std::make_shared<BM::ClanMember>(member, BM::MemberRole::Member));
    hub->clanDatas[name] = clan;
    return clan;
  }
  // An order of a new item of that card, the item in the seller's wallet in `itemState`.
  std::shared_ptr<BM::OrderData> Order(const std::string& id, const std::string& seller, int32_t card, OrderState state,
                                       int32_t season, EquipmentState itemState, bool inWallet = true) {
    auto item = std::make_shared<BM::Equipment>();
    item->id = "item-" + id;
    item->itemId = card;
    // kHerb gives Ingredient, kSummon gives Summon and any other card gives Weapons.
    item->equipmentType = card == kHerb     ? BM::EquipmentType::Ingredient
                          : card == kSummon ? BM::EquipmentType::Summon
                                            : BM::EquipmentType::Weapons;
    item->state = itemState;
    // With inWallet false the order points at an item that no wallet holds, and a seller without a
    // wallet stays without one.
    if (inWallet) {
      auto wallet = hub->GetWalletData(seller);
      // The wallet is made on the seller's first item and shared by that seller's later orders.
      if (!wallet) wallet = AddWallet(seller);
      (card == kHerb ? wallet->ingredients : wallet->nfts).push_back(item);
    }
    auto order = std::make_shared<BM::OrderData>();
    order->id = id;
    order->seller = seller;
    // The order and the wallet hold the same item object, so a state changed through one is seen
    // through the other.
    order->equipment = item;
    order->orderState = state;
    order->seasonId = season;
    hub->orderDatas[id] = order;
    return order;
  }
  // The texts of the GameInit lines, in order.
  std::vector<std::string> GameInitLines() const {
    std::vector<std::string> out;
    for (const auto& text : log.Texts()) {
      // The marker is 14 characters long, so at + 14 is where the message itself starts.
      const std::size_t at = text.find(" - GameInit - ");
      if (at != std::string::npos) out.push_back(text.substr(at + 14));
    }
    return out;
  }
  // Runs the start-up to its end. The first step happens inside InitializeData and the others take
  // a frame each, six in all; the limit of ten makes a start-up that never finishes fail the
  // test's checks instead of hanging it.
  void Run() {
    hub->InitializeData();
    for (int frame = 0; frame < 10 && !hub->isDataServerInitialized; ++frame) context.engine.Tick(1.0f / 60);
  }

  // Built after the base class and before the constructor body, which fills its lands; destroyed
  // before the base class.
  FakeWorld world;
};

// Steps the routine by hand instead of through Run(), so that the state after each frame can be
// checked.
TEST_F(StartupTest, WritesEveryStartLineInOrderAndLetsPlayersInOnlyAtTheEnd) {
  Player("alice");
  hub->InitializeData();
  EXPECT_TRUE(hub->GetIsMaintenance());
  EXPECT_EQ(hub->initializeStep, 0) << "the first step runs inside the call";
  // Frame n leaves initializeStep at n, and through all five the server stays closed to players.
  for (int frame = 1; frame <= 5; ++frame) {
    context.engine.Tick(1.0f / 60);
    EXPECT_EQ(hub->initializeStep, frame);
    EXPECT_FALSE(hub->isDataServerInitialized) << "frame " << frame;
    EXPECT_TRUE(hub->GetIsMaintenance()) << "frame " << frame;
  }
  // The sixth frame finishes the routine: the flag goes up and maintenance ends.
  context.engine.Tick(1.0f / 60);
  EXPECT_TRUE(hub->isDataServerInitialized);
  EXPECT_FALSE(hub->GetIsMaintenance());

  // Lines are compared whole, so the trailing space after "in any order completed " counts. The
  // clan member line is listed twice because it has to appear twice, before the buildings and
  // again after the orders. The one player in the last line is alice.
  const std::vector<std::string> expected = {
      "Build ID 0",
      "Season Day 3",
      "Day of Month 31",
      "Add top player to characters list completed",
      "Reset player data and new season completed",
      "Top players are managed by leaderboard database",
      "Remove clan member that not have same clan id completed",
      "Load all building completed",
      "Remove orders due to end season, invalid order completed 0",
      "Change state equipment/ ingredient in wallet that not in any order completed ",
      "Remove clan member that not have same clan id completed",
      "Reset clan id that player not belong to completed",
      "Refreshed Trophy leaderboards after initialization. Clans: 0, Players: 1",
  };
  const auto lines = GameInitLines();
  // Matches expected as a subsequence: next moves on when its line turns up, and other GameInit
  // lines in between are skipped. If a line is missing or comes too early, next stops there and
  // the failure message names it.
  std::size_t next = 0;
  for (const auto& line : lines)
    if (next < expected.size() && line == expected[next]) ++next;
  EXPECT_EQ(next, expected.size()) << "missing or out of order: " << (next < expected.size() ? expected[next] : "");

  // The flag is set before maintenance ends, in the same step.
  const auto texts = log.Texts();
  // Gives the index of the first log line holding the fragment, or -1 when there is none.
  auto find = [&](std::string_view fragment) {
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i].find(fragment) != std::string::npos) return static_cast<int>(i);
    return -1;
  };
  const int refreshed = find("Refreshed Trophy leaderboards");
  const int complete = find("Complete InitializeData. State: * Maintenance: False");
  // Without this check a missing refresh line, at -1, would let the comparison below pass for any
  // completion line found.
  ASSERT_GE(refreshed, 0);
  EXPECT_GT(complete, refreshed);
  EXPECT_EQ(hub->gameDataConfig()->minArenaPowerRequire, 300) << "season 2 asks 300";
}

// Each order carries one condition, named by its id, so a wrong state in the table points at the
// rule that failed.
TEST_F(StartupTest, CancelsExactlyTheInvalidOrdersAndRepairsTheirItems) {
  Player("sam");
  Player("nowallet");
  auto keep = Order("keep", "sam", kSword, OrderState::Active, 2, EquipmentState::Trading);
  // This seller has a character but no wallet at all; the next order's seller has a wallet that
  // lacks the item.
  auto noWallet = Order("nowallet", "nowallet", kSword, OrderState::Active, 2, EquipmentState::Trading, false);
  auto gone = Order("gone", "sam", kSword, OrderState::Ready, 2, EquipmentState::Trading, false);
  auto notTrading = Order("nottrading", "sam", kSword, OrderState::None, 2, EquipmentState::Inventory);
  auto done = Order("done", "sam", kSword, OrderState::Completed, 1, EquipmentState::Inventory, false);
  auto cancelled = Order("cancelled", "sam", kSword, OrderState::Cancel, 1, EquipmentState::Inventory, false);
  auto oldHerb = Order("oldherb", "sam", kHerb, OrderState::Active, 1, EquipmentState::Trading);
  auto oldSummon = Order("oldsummon", "sam", kSummon, OrderState::Active, 1, EquipmentState::Trading);
  // An order of a past season is cancelled for a herb or a summon but not for a weapon: this one
  // stays active with its item still trading.
  auto oldSword = Order("oldsword", "sam", kSword, OrderState::Active, 1, EquipmentState::Trading);
  // An item left trading by no order goes back to the vault.
  auto stray = std::make_shared<BM::Equipment>();
  stray->id = "stray";
  stray->itemId = kSword;
  stray->equipmentType = BM::EquipmentType::Weapons;
  stray->state = EquipmentState::Trading;
  // The orders above have already created sam's wallet; before the first of them this lookup would
  // have nothing to return.
  hub->GetWalletData("sam")->nfts.push_back(stray);

  Run();

  const struct {
    std::shared_ptr<BM::OrderData> order;
    OrderState state;
  } cases[] = {{keep, OrderState::Active},       {noWallet, OrderState::Cancel},  {gone, OrderState::Cancel},
               {notTrading, OrderState::Cancel}, {done, OrderState::Completed},   {cancelled, OrderState::Cancel},
               {oldHerb, OrderState::Cancel},    {oldSummon, OrderState::Cancel}, {oldSword, OrderState::Active}};
  for (const auto& c : cases) EXPECT_EQ(c.order->orderState, c.state) << c.order->id.str();
  EXPECT_TRUE(done->lastUpdate.empty()) << "a finished order is not touched";
  EXPECT_FALSE(noWallet->lastUpdate.empty());
  // A returned ingredient gets the state Ingredient, while a returned summon gets Inventory.
  EXPECT_EQ(oldHerb->equipment->state, EquipmentState::Ingredient);
  EXPECT_EQ(oldSummon->equipment->state, EquipmentState::Inventory);
  EXPECT_EQ(keep->equipment->state, EquipmentState::Trading);
  EXPECT_EQ(oldSword->equipment->state, EquipmentState::Trading);
  EXPECT_EQ(stray->state, EquipmentState::Inventory);
  // The five are nowallet, gone, nottrading, oldherb and oldsummon. The order that was already
  // cancelled is not counted.
  EXPECT_TRUE(log.Contains("Remove orders due to end season, invalid order completed 5"));
  // The order id follows "season" with no space between, so "seasonnowallet" is the word and then
  // the id nowallet.
  EXPECT_TRUE(
      log.Contains("Remove order that include item deleted due to end of seasonnowallet equipment id "
                   "item-nowallet seller nowallet"));
}

// Alice carries the faults of a single character record; bob, carol and dave cover the ways a
// character and a clan can disagree about membership.
TEST_F(StartupTest, RepairsCharactersAndClanMembership) {
  auto alice = Player("alice", "Asia1");
  alice->gold = -5;
  alice->trophy = -3;
  alice->landType = BM::LandType::UndeadLand;
  alice->posX = 12;
  alice->posY = 7;
  alice->arenaId = 9;
  alice->teamId = "red";
  auto fresh = Player("fresh");
  fresh->lastCreateReviveClan = "";
  auto bob = Player("bob", "Wolves");  // not listed by his clan
  auto carol = Player("carol", "Wolves");
  auto dave = Player("dave", "Bears");  // listed by a clan he no longer holds
  // Wolves lists dave, who holds Bears, and leaves out bob, who holds Wolves. Carol is the one on
  // whom both sides agree.
  Clan("Wolves", {"carol", "dave"});
  Clan("Bears", {"dave"});

  Run();

  EXPECT_EQ(alice->gold, 0);
  EXPECT_EQ(alice->trophy, 0);
  EXPECT_EQ(alice->landType, BM::LandType::CenterLand);
  EXPECT_EQ(alice->posX, 0);
  EXPECT_EQ(alice->posY, 0);
  EXPECT_EQ(alice->arenaId, -1) << "no arena of that id runs";
  EXPECT_TRUE(alice->teamId.empty());
  EXPECT_TRUE(alice->clanId.empty()) << "a tournament clan off a tournament server";
  EXPECT_EQ(fresh->reviveClan, 5);
  EXPECT_FALSE(fresh->lastCreateReviveClan.empty());
  EXPECT_TRUE(bob->clanId.empty());
  EXPECT_EQ(carol->clanId.str(), "Wolves");
  EXPECT_EQ(dave->clanId.str(), "Bears");
  // The character's clanId decides which listing stays: dave is dropped from Wolves and remains in
  // Bears. Bob's clanId is cleared instead, as the clan he names does not list him.
  EXPECT_EQ(hub->GetClanData("Wolves")->GetClanMember("dave"), nullptr);
  EXPECT_NE(hub->GetClanData("Wolves")->GetClanMember("carol"), nullptr);
  EXPECT_TRUE(log.Contains("Reset clan id that player not belong to bob was reset from clan Wolves"));
}

TEST_F(StartupTest, AYoungServerAsksLessArenaPower) {
  hub->serverConfig->startServerDate = Stamp(clock.AddDays(-40));  // season 1
  Run();
  EXPECT_EQ(hub->gameDataConfig()->minArenaPowerRequire, 150);
}

TEST_F(StartupTest, TheArenaPowerSettingTakesThePlaceOfTheSeasons) {
  platform::Environment& env = platform::Engine::Current().environment();
  // Has to be set before Run(), since the start-up is what fills in minArenaPowerRequire.
  env.SetVariable("GAME_ARENA_MIN_POWER", "20");
  Run();
  // Removed before the check, so the setting does not outlast the run that needs it.
  env.UnsetVariable("GAME_ARENA_MIN_POWER");
  EXPECT_EQ(hub->gameDataConfig()->minArenaPowerRequire, 20) << "not the 300 of season 2";
}

// The arena subsystem as the start-up asks it: what it was asked, in order.
class FakeArenas : public NullNewArenaManager, public NullEventManager {
 public:
  std::vector<std::string> calls;
  std::set<int32_t> newArenas;
  std::set<std::pair<int32_t, std::string>> teams;  // legacy arena, character

  void Server_PreInstantiateAllNewArenas() override { calls.push_back("preinstantiate"); }
  void Server_LoadNewArenas() override { calls.push_back("load"); }
  // The two const queries answer from the sets and are not recorded, so calls holds just the four
  // set-up calls.
  bool Server_TryGetArena(int32_t arenaId) const override { return newArenas.count(arenaId) > 0; }
  void CreateGameEventData() override { calls.push_back("events"); }
  void CreateArenaData() override { calls.push_back("arenas"); }
  bool ArenaHasTeamData(int32_t arenaId, std::string_view characterId) const override {
    // Arena and character must match as a pair: with {5, "inlegacy"} stored, arena 5 answers false
    // for "notinteam".
    return teams.count({arenaId, std::string(characterId)}) > 0;
  }

 private:
  // The bindings offer this object as both services, which is how the hub reaches it without being
  // handed it. Declared last, they are made after the lists above and released before them.
  platform::ServiceBinding<INewArenaManager> newBinding_{this};
  platform::ServiceBinding<IEventManager> eventBinding_{this};
};

TEST_F(StartupTest, KeepsOnlyTheArenaStateOfArenasThatStillHoldTheCharacter) {
  // Must exist before Run(), because the start-up calls it from its steps.
  FakeArenas arenas;
  arenas.newArenas = {3};
  arenas.teams = {{5, "inlegacy"}};
  const struct {
    const char* id;
    int32_t arenaId;
    int32_t after;
  } cases[] = {{"innew", 3, 3}, {"inlegacy", 5, 5}, {"notinteam", 5, -1}, {"gone", 8, -1}, {"none", -1, -1}};
  for (const auto& c : cases) {
    auto record = Player(c.id);
    record->arenaId = c.arenaId;
    record->teamId = "t";
  }
  Run();
  for (const auto& c : cases) {
    auto record = hub->GetCharacterData(c.id);
    EXPECT_EQ(record->arenaId, c.after) << c.id;
    // The team is cleared exactly when an arena was taken away. "gone" goes from 8 to -1 and loses
    // its team; "none" was at -1 already and keeps "t".
    EXPECT_EQ(record->teamId.empty(), c.after == -1 && c.arenaId != -1) << c.id;
  }
  // Arenas are pre-instantiated first and loaded last, with the event and arena data created in
  // between.
  EXPECT_EQ(arenas.calls, (std::vector<std::string>{"preinstantiate", "events", "arenas", "load"}));
}

// ---- the season reset snapshot

TEST_F(StartupTest, AMissingSnapshotLogsOneErrorAndKeepsTheMaps) {
  // Nothing has written a snapshot here, so the load fails; the entry shows that a failed load
  // leaves the maps as they were.
  hub->characterDataReset["kept"] = std::make_shared<BM::CharacterData>();
  hub->LoadSeasonResetData();
  EXPECT_EQ(log.Count("Failed to load Season Reset data: "), 1u);
  EXPECT_EQ(hub->characterDataReset.count("kept"), 1u);
}

TEST_F(StartupTest, AnUnreadableSnapshotKeepsTheMaps) {
  // Here the file exists but does not parse, and the outcome must be the same as for a missing
  // one.
  platform::WriteFileAtomic(hub->SeasonResetDataPath(), "{not json");
  hub->walletDataReset["kept"] = std::make_shared<BM::WalletData>();
  hub->LoadSeasonResetData();
  EXPECT_EQ(log.Count("Failed to load Season Reset data: "), 1u);
  EXPECT_EQ(hub->walletDataReset.count("kept"), 1u);
}

TEST_F(StartupTest, TheSnapshotRoundTripsThroughItsFile) {
  auto record = std::make_shared<BM::CharacterData>();
  record->id = "ann";
  record->gold = 42;
  hub->characterDataReset["ann"] = record;
  auto wallet = std::make_shared<BM::WalletData>();
  wallet->userName = "ann";
  wallet->token = 7;
  hub->walletDataReset["ann"] = wallet;
  hub->SaveSeasonResetData();
  EXPECT_TRUE(log.Contains("Season Reset data saved to " + hub->SeasonResetDataPath()));
  // After the save no temporary file may be left in the data folder.
  for (const auto& entry : std::filesystem::directory_iterator(context.DataFolder()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();

  // Emptied so that the values checked below can come from nowhere but the file.
  hub->characterDataReset.clear();
  hub->walletDataReset.clear();
  hub->LoadSeasonResetData();
  // Asserted before the lookup, as operator[] on a missing key would insert a null pointer and the
  // next line would dereference it.
  ASSERT_EQ(hub->characterDataReset.count("ann"), 1u);
  EXPECT_EQ(hub->characterDataReset["ann"]->gold, 42);
  ASSERT_EQ(hub->walletDataReset.count("ann"), 1u);
  EXPECT_EQ(hub->walletDataReset["ann"]->token, 7);
  EXPECT_TRUE(log.Contains("Load Scene from Local complete"));

  // The raw text is read too, because a round trip alone would also pass if both key names were
  // changed in saving and loading alike.
  std::ifstream in(hub->SeasonResetDataPath());
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("\"characterDataReset\""), std::string::npos);
  EXPECT_NE(text.find("\"walletDataReset\""), std::string::npos);
}

}  // namespace startup_routine_test
