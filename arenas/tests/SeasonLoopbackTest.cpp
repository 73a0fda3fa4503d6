// A real server and two clients over the loopback transport: each client fetches an event's
// leaderboard best first with its own rank and row, a pending reward of the running season is paid
// once, the season event's roll and merge are priced, charged and drawn on the server behind the
// wallet PIN, and every refused roll, merge or claim leaves every balance and item as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "arenas/events/EventManager.h"
#include "arenas/leaderboard/LeaderboardCalls.h"
#include "arenas/seasons/SeasonEventCalls.h"
#include "arenas/ui/EventView.h"
#include "characters/PlayerCallRegistry.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/records/GameEvent.h"
#include "data/records/SeasonEventReward.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "events/ClientLeaderboardManager.h"
#include "events/EventDispatcher.h"
#include "events/LeaderboardEvents.h"
#include "events/ports/ILocalPlayer.h"
#include "items/tests/ItemsTestSupport.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"
#include "platform/replication/RemoteCalls.h"
#include "server/tests/EconomyTestSupport.h"
#include "server/tests/LoginTestWorld.h"
#include "session/ports/IAnalyticsManager.h"
#include "session/testing/NullAnalyticsManager.h"

namespace season_loopback_test {

using namespace login_test;
using BM::CurrencyID;
using BM::EquipmentState;
using BM::EquipmentType;
using BM::ErrorCode;
using BM::SeasonEventResponseType;
using BM::SeasonEventType;

// Given to the server before it starts, because the codes made by GenWalletPassCode depend on it.
constexpr const char* kSalt = "Qx7!mR4t";
constexpr int32_t kFirstEventCard = 301;  // 301 to 306: event items of the running event
// The roll and the merge pay different cards, so counting items by card shows which of the two
// gave a reward.
constexpr int32_t kRollReward = 400, kMergeReward = 401, kGoldBox = 7;

// The season event replies a client received, with the premium amount spent.
struct SeasonReply {
  BM::SeasonEventResponse response;
  int32_t spent = 0;
};
// The call registry takes plain functions, which cannot capture the fixture. These pointers lead
// them to the running test's lists; the fixture sets them when it is built and clears them at its
// end, so a handler running outside a test records nothing.
std::vector<SeasonReply>* replies = nullptr;
// The season reset summaries a client received: the fang flag and the item ids.
std::vector<std::pair<bool, std::vector<std::string>>>* summaries = nullptr;
// Stands in for the real handler and does not pass the call on: the tests check what arrived, not
// what the client shows for it.
void RecordSummary(PlayerBehavior&, platform::RemoteClient*, bool haveFang, BM::EquipmentList items,
                   platform::List<std::shared_ptr<BM::CurrencyData>>) {
  std::vector<std::string> ids;
  for (const auto& item : items) ids.push_back(item->id.str());
  if (summaries) summaries->emplace_back(haveFang, ids);
}
// Records first and then hands over to the real handler, so the client still does its own work,
// such as reporting spending. The copy has to be taken before the response is moved away.
void RecordSeasonEvent(PlayerBehavior& player, platform::RemoteClient* target, BM::SeasonEventResponse response,
                       int32_t spent) {
  if (replies) replies->push_back({response, spent});
  SeasonEventCalls::ReceiveSeasonEvent(player, target, std::move(response), spent);
}

// The premium spending a client reported to analytics.
class RecordingSpending : public NullAnalyticsManager {
 public:
  std::vector<std::pair<int32_t, std::string>> spent;
  // Does nothing, so binding this object in a test starts no real analytics.
  void BeginInitialization() override {}
  void ReportPremiumSpending(int32_t amount, std::string_view destination) override {
    spent.emplace_back(amount, std::string(destination));
  }
};

// Another player's profile as a client received it: the name and the JSON text.
std::vector<std::pair<std::string, std::string>>* profiles = nullptr;
// Also replaces the real handler, so a profile recorded here is not shown by the client.
void RecordProfile(PlayerBehavior&, platform::RemoteClient*, platform::Str name, platform::Str json) {
  if (profiles) profiles->emplace_back(name.str(), json.str());
}

// The roll-cost requests the server received.
int costRequests = 0;
// Counts and then serves the request as usual, so the client still gets its answer.
void CountCostRequest(PlayerBehavior& player, int32_t apiToken) {
  ++costRequests;
  SeasonEventCalls::GetRollCostSeasonEvent(player, apiToken);
}

// Every balance, item and counter the commands could change, of both players.
struct Holdings {
  std::vector<std::string> items;
  int32_t gold = 0, diamond = 0, token = 0, paidRolls = 0, freeRolls = 0;
  std::vector<int32_t> rewardStatuses;
  // The generated comparison covers all the fields, including the roll counters and reward
  // statuses. One comparison of two Holdings is therefore enough to show that a refused command
  // changed none of them.
  bool operator==(const Holdings&) const = default;
};
// Lets the test framework print readable balances when a comparison of two Holdings fails.
std::ostream& operator<<(std::ostream& out, const Holdings& h) {
  for (const auto& i : h.items) out << i << " ";
  return out << "gold " << h.gold << " diamond " << h.diamond << " token " << h.token << " rolls " << h.paidRolls << "/"
             << h.freeRolls;
}

// What a test knows of one joined player: the client, the account name and the leaderboard replies
// in order of arrival. The client belongs to the login world, not to this struct.
struct Player {
  Client* client = nullptr;
  std::string account;
  std::vector<LeaderboardEventData> boards;
  void OnBoard(LeaderboardEventData e) { boards.push_back(std::move(e)); }
};

// Prepares the server's cards, prices, characters and wallet, joins ann and bob as real clients,
// and then puts recording handlers in place of the client's reply handlers. Tests act through Send
// and its wrappers and compare Held() before and after.
class SeasonLoopback : public ::testing::Test {
 protected:
  SeasonLoopback() {
    replies = &seen;
    // In() runs the code in the given world's context, so the service and Instance() lookups
    // inside reach the server's objects and not a client's.
    LogicWorld::In(*world.server, [&] {
      world.server->engine.environment().SetVariable(BattleManager::kWalletPassCodeSaltSetting, kSalt);
      // One iteration keeps deriving a pass code quick; the tests need the codes to match, not to
      // be costly.
      world.hub->walletPassCodeIterations = 1;
    });
    world.StartServer();
    LogicWorld::In(*world.server, [&] {
      cards = std::make_unique<records_test::InMemoryCardCatalog>();
      // Six cards for a merge that takes five: 301 to 305 go to e1 to e5, and 306 goes to the
      // locked item, so it can join a merge without repeating a card.
      for (int32_t id = kFirstEventCard; id <= kFirstEventCard + 5; ++id) {
        auto card = itemstest::CardOf(id, EquipmentType::EventItem);
        card->seasonEventType = SeasonEventType::Halloween;
        cards->Add(card);
      }
      // An event item in all respects except that it belongs to another event, so a merge that
      // refuses it does so for that reason.
      auto foreign = itemstest::CardOf(350, EquipmentType::EventItem);
      foreign->seasonEventType = SeasonEventType::Noel;
      cards->Add(foreign);
      cards->Add(itemstest::CardOf(kRollReward, EquipmentType::EventItem));
      cards->Add(itemstest::CardOf(kMergeReward, EquipmentType::Weapons));
      // The pack's lowest and highest amounts are both 30 gold, so opening the box leaves nothing
      // to chance and the claim test can expect an exact sum.
      economy_test::InstallTable<BM::Box>(
          "Box", {economy_test::MakeBox(kGoldBox, BM::RandomType::CheckBox,
                                        {economy_test::Pack(BM::ItemClass::Currency,
                                                            static_cast<int32_t>(CurrencyID::Gold), 100, 30, 30)})});
      BM::DataHolder& data = BM::DataHolder::Instance();
      auto board = data.AddData<BM::LeaderboardConfig>();
      board->leaderboardType = BM::LeaderboardType::Player;
      // Smaller than the four scores stored below, so the cut becomes visible: dan, with 5, must
      // not be on the board.
      board->topCount = 3;
      auto row = data.AddData<BM::GameEvent>();
      row->leaderboardConfigId = board->id;
      eventId = row->id;
      auto unranked = data.AddData<BM::GameEvent>();
      unranked->leaderboardConfigId = data.AddData<BM::LeaderboardConfig>()->id;  // kind None
      unrankedId = unranked->id;
      auto rewards = data.AddData<BM::SeasonEventReward>();
      rewards->seasonEventType = SeasonEventType::Halloween;
      // Each reward list holds a single card, so the draws for a roll and for a merge have a known
      // result although the server draws at random.
      rewards->itemRewardIds = platform::List<int32_t>{kRollReward};
      rewards->equipments = platform::List<int32_t>{kMergeReward};

      auto ann = server_test::AddCharacter(*world.hub, "ann_s1", 4);
      ann->characterName = "ann";
      // The balances are chosen for the merge test. 1000 gold pays the fee of 500 and still leaves
      // enough for a second one, while 50 diamonds fall short of the 100 asked.
      ann->gold = 1000;
      ann->diamond = 50;
      for (int32_t i = 0; i < 5; ++i)
        ann->ingredients.push_back(itemstest::Item("e" + std::to_string(i + 1), kFirstEventCard + i,
                                                   EquipmentType::EventItem, EquipmentState::Ingredient));
      // Has the same card, 301, as e1 but an id of its own. This separates the rule against two
      // items of one kind from the rule against naming one item twice.
      ann->ingredients.push_back(
          itemstest::Item("twin", kFirstEventCard, EquipmentType::EventItem, EquipmentState::Ingredient));
      auto locked =
          itemstest::Item("locked", kFirstEventCard + 5, EquipmentType::EventItem, EquipmentState::Ingredient);
      // The lock is all that sets this item apart from a usable one: its card belongs to the
      // running event and no other item of ann's has it.
      locked->isLock = true;
      ann->ingredients.push_back(locked);
      ann->ingredients.push_back(itemstest::Item("noel", 350, EquipmentType::EventItem, EquipmentState::Ingredient));
      // Builds a reward for ann. The two made with it differ in id and season alone, so the season
      // explains why one is paid and the other is not.
      const auto entry = [](const char* id, int32_t season) {
        auto e = std::make_shared<BM::LeaderboardRewardEntry>();
        e->id = id;
        e->userId = "ann_s1";
        e->boxId = kGoldBox;
        e->seasonId = season;
        e->gameEvent = 0;
        return e;
      };
      ann->leaderboardRewards.push_back(entry("now", 4));
      ann->leaderboardRewards.push_back(entry("old", 3));
      auto bob = server_test::AddCharacter(*world.hub, "bob_s1", 4);
      bob->characterName = "bob";
      // Its card, 301, would complete a set with e2 to e5, so who owns it is the reason for a
      // refusal.
      bob->ingredients.push_back(
          itemstest::Item("bobs", kFirstEventCard, EquipmentType::EventItem, EquipmentState::Ingredient));
      wallet = std::make_shared<BM::WalletData>();
      wallet->userName = "ann_s1";
      // Enough for a roll at 10 or a merge at 7. Tests that need the balance to be too low change
      // it themselves.
      wallet->token = 30;
      world.hub->walletDatas["ann_s1"] = wallet;
      // Given out of order, with ann before bob, so a reply with the best first shows that the
      // server sorted them. Cat and dan have a score but no character created here.
      world.hub->leaderboardScores[eventId] = {{"ann_s1", 50}, {"bob_s1", 70}, {"cat_s1", 10}, {"dan_s1", 5}};
      serverEvents = platform::GameObject::Create("EventManager")->AddComponent<EventManager>();
    });
    Join(annPlayer, "ann", "device-1");
    Join(bobPlayer, "bob", "device-2");
    // The running event and its prices: 10 premium for a roll, and for a merge 500 gold, 100
    // diamonds or 7 premium. Clients send no price, so these numbers decide what is charged.
    LogicWorld::In(*world.server, [&] {
      auto config = std::make_shared<BM::GameDataConfig>();
      config->seasonEventType = SeasonEventType::Halloween;
      config->RollEventCostQMPermanent = 10;
      config->MergeEventCostGold = 500;
      config->MergeEventCostDiamond = 100;
      config->MergeEventCostQM = 7;
      world.hub->SetGameDataConfig(config);
    });
    // Replaced after both joins, so the logins have run with the usual handlers. The registry is
    // shared by the whole process, which is why the destructor has to put the real handlers back.
    PlayerCallRegistry::Serve("RpcSeasonEvent", &RecordSeasonEvent);
    summaries = &seenSummaries;
    PlayerCallRegistry::Serve("RpcGetDataResetSeason", &RecordSummary);
    profiles = &seenProfiles;
    PlayerCallRegistry::Serve("RpcGetPlayerInfo", &RecordProfile);
  }
  ~SeasonLoopback() override {
    // The real reply handler again for the other tests of the process.
    PlayerCallRegistry::Serve("RpcSeasonEvent", &SeasonEventCalls::ReceiveSeasonEvent);
    PlayerCallRegistry::Serve("RpcGetDataResetSeason", &LeaderboardCalls::ReceiveDataResetSeason);
    // The profile handler is a member function of the player, so it goes back through the remote
    // call table under its full signature and not through Serve.
    platform::RemoteProcedureCalls::RegisterTargetRpc(PlayerCallRegistry::RequirePlayerSignature("RpcGetPlayerInfo"),
                                                      &PlayerBehavior::UserCode_RpcGetPlayerInfo);
    replies = nullptr;
    summaries = nullptr;
    profiles = nullptr;
    // The catalog was created in the server's context and is released there too, while the world
    // still exists.
    LogicWorld::In(*world.server, [&] { cards.reset(); });
  }

  // Connects a client and logs it in. The account, such as "ann_s1", is the user name with the
  // server suffix, and its character was already placed in the hub. A failed assertion here ends
  // Join but not the test that follows.
  void Join(Player& p, const std::string& user, const std::string& device) {
    p.client = &world.AddClient(device);
    p.account = user + "_s1";
    LogicWorld::In(*p.client->context, [&] {
      // The manager and the listener for board events exist before the login, so no reply can
      // arrive before there is something to take it.
      platform::GameObject::Create("ClientLeaderboardManager")->AddComponent<ClientLeaderboardManager>();
      EventDispatcher::Register(EventHandler<LeaderboardEventData>::Named(
          &p, "boards", [&p](LeaderboardEventData e) { p.OnBoard(std::move(e)); }));
    });
    world.Login(*p.client, user, "secret", BM::LoginType::Register);
    ASSERT_TRUE(world.JoinedAs(*p.client, p.account));
    // Requests carry the client's API token, which stays 0 until the server has handed one out.
    // Going on earlier would send requests the server does not answer.
    ASSERT_TRUE(world.TickUntil([&] {
      return LogicWorld::In(*p.client->context, [&] { return LoginWorld::LocalPlayer(*p.client)->GetApiToken() != 0; });
    }));
    world.Tick(90);  // past the login's own requests
  }
  // Sends from the client with its request token (or `token` when given) and lets the server answer.
  void Send(Player& p, const std::function<void(PlayerBehavior&, int32_t)>& request, int32_t token = 0) {
    LogicWorld::In(*p.client->context, [&] {
      PlayerBehavior* local = LoginWorld::LocalPlayer(*p.client);
      request(*local, token ? token : local->GetApiToken());
    });
    world.Tick(20);
  }
  // Asks for a roll in ann's name and deliberately names Noel while the server runs Halloween. A
  // reply for Halloween therefore shows that the server went by its own configuration.
  void Roll(const std::string& pin = "", int32_t count = 1, int32_t token = 0) {
    Send(
        annPlayer,
        [&](PlayerBehavior& local, int32_t t) {
          SeasonEventCalls::RequestRollSeasonEvent(local, count, 4, SeasonEventType::Noel, t, pin);
        },
        token);
  }
  // The currency is a number: 1 pays in gold, 2 in diamonds and 4 in the premium currency; the
  // merge test has 3 and 5 refused. As in Roll, the event named by the client is the wrong one.
  void Merge(const std::vector<std::string>& ids, int32_t currency, const std::string& pin = "", int32_t token = 0) {
    Send(
        annPlayer,
        [&](PlayerBehavior& local, int32_t t) {
          SeasonEventCalls::RequestMergeSeasonEvent(local, ids, currency, t, SeasonEventType::Noel, pin);
        },
        token);
  }
  // Stores the derived code, not the digits, on the server. The change is queued, so two frames
  // pass before a test may rely on it.
  void SetPin(const std::string& pin) {
    LogicWorld::In(*world.server,
                   [&] { world.hub->SetWalletPassCodeLater("ann_s1", world.hub->GenWalletPassCode(pin), {}); });
    world.Tick(2);
  }
  // Takes a picture of the server's data, not of what a client believes. Items are written as
  // id#card, with bob's marked "bob:", so an item that changed owner or card would show up as a
  // difference.
  Holdings Held() {
    return LogicWorld::In(*world.server, [&] {
      Holdings h;
      const auto ann = world.hub->GetCharacterData("ann_s1");
      // Both bags are read because an item may lie in either; a merge takes its items from one and
      // its reward may land in the other.
      for (const auto* list : {&ann->inventory, &ann->ingredients})
        for (const auto& e : *list)
          if (e) h.items.push_back(e->id.str() + "#" + std::to_string(e->itemId));
      for (const auto& e : world.hub->GetCharacterData("bob_s1")->ingredients) h.items.push_back("bob:" + e->id.str());
      // Sorted so that two pictures are equal when the items are, whatever order the bags hold
      // them in.
      std::sort(h.items.begin(), h.items.end());
      h.gold = ann->gold, h.diamond = ann->diamond, h.token = wallet->token;
      h.paidRolls = ann->numberRollSeasonEvent, h.freeRolls = ann->numberRollSeasonEventFree;
      for (const auto& r : ann->leaderboardRewards) h.rewardStatuses.push_back(static_cast<int32_t>(r->status));
      return h;
    });
  }
  int32_t ItemsOfCard(int32_t card) {
    return LogicWorld::In(*world.server, [&] {
      const auto ann = world.hub->GetCharacterData("ann_s1");
      int32_t n = 0;
      for (const auto* list : {&ann->inventory, &ann->ingredients})
        for (const auto& e : *list) n += e && e->itemId == card;
      return n;
    });
  }

  platform::LogCapture log;
  // Declared before the catalog, the wallet and the players that depend on it, so it is destroyed
  // after them.
  LoginWorld world{"loopback"};
  std::unique_ptr<records_test::InMemoryCardCatalog> cards;
  // The same object the hub holds for ann. A test can read the balance or lower it here, and the
  // server sees the change at once.
  std::shared_ptr<BM::WalletData> wallet;
  EventManager* serverEvents = nullptr;
  int32_t eventId = 0, unrankedId = 0;
  Player annPlayer, bobPlayer;
  // The lists behind the global recording pointers. They live in the fixture, so each test starts
  // with empty ones.
  std::vector<SeasonReply> seen;
  std::vector<std::pair<bool, std::vector<std::string>>> seenSummaries;
  std::vector<std::pair<std::string, std::string>> seenProfiles;
};

// Both clients ask for the same board. The rows are shared, while the rank and the own row depend
// on who asked.
TEST_F(SeasonLoopback, EachClientSeesTheBoardBestFirstWithItsOwnRankAndRow) {
  for (Player* p : {&annPlayer, &bobPlayer})
    Send(*p, [&](PlayerBehavior& local, int32_t) { local.LocalPlayer().RequestLeaderboard(eventId); });
  ASSERT_EQ(annPlayer.boards.size(), 1u);
  ASSERT_EQ(bobPlayer.boards.size(), 1u);
  const LeaderboardEventData& ann = annPlayer.boards[0];
  EXPECT_TRUE(ann.Success);
  EXPECT_EQ(ann.GameEventConfigId, eventId);
  ASSERT_FALSE(ann.PlayerData.IsNull());
  std::vector<std::string> order;
  std::vector<int32_t> scores;
  for (const auto& row : ann.PlayerData) order.push_back(row->id.str()), scores.push_back(row->trophy);
  // Cut at the configuration's top count of three.
  EXPECT_EQ(order, (std::vector<std::string>{"bob_s1", "ann_s1", "cat_s1"}));
  EXPECT_EQ(scores, (std::vector<int32_t>{70, 50, 10}));
  EXPECT_EQ(ann.PlayerData[0]->characterName, "bob");
  // Ranks count from zero: bob with 70 is at 0 and ann with 50 is at 1. A rank of -1 means there
  // is none, as in the refused replies further down.
  EXPECT_EQ(ann.MyRank, 1);
  ASSERT_TRUE(ann.MyPlayerData);
  EXPECT_EQ(ann.MyPlayerData->id, "ann_s1");
  EXPECT_EQ(ann.MyPlayerData->trophy, 50);
  EXPECT_EQ(bobPlayer.boards[0].MyRank, 0);
  EXPECT_EQ(bobPlayer.boards[0].MyPlayerData->trophy, 70);
  // The manager keeps the last reply for the window.
  EXPECT_EQ(LogicWorld::In(*annPlayer.client->context,
                           [] { return ClientLeaderboardManager::Instance()->eventData().MyRank; }),
            1);

  // Refused boards answer a failure; a second request within the second is not answered.
  world.Tick(70);
  // The first id is an event whose leaderboard configuration has no kind; the other two match no
  // event. All of them have to end in the same failure, without a rank.
  for (int32_t id : {unrankedId, -1, 100000}) {
    Send(annPlayer, [&](PlayerBehavior& local, int32_t) { local.LocalPlayer().RequestLeaderboard(id); });
    // Together with the frames inside Send this outlasts the limit on repeated requests, so each
    // id gets an answer of its own.
    world.Tick(60);
    ASSERT_FALSE(annPlayer.boards.empty());
    EXPECT_FALSE(annPlayer.boards.back().Success) << id;
    EXPECT_EQ(annPlayer.boards.back().ErrorCode, ErrorCode::DataNotExist) << id;
    EXPECT_EQ(annPlayer.boards.back().MyRank, -1) << id;
  }
  const std::size_t before = annPlayer.boards.size();
  // Both requests leave in the same frame, so the second falls inside the limit and one new reply
  // is expected, not two.
  Send(annPlayer, [&](PlayerBehavior& local, int32_t) {
    local.LocalPlayer().RequestLeaderboard(eventId);
    local.LocalPlayer().RequestLeaderboard(eventId);
  });
  EXPECT_EQ(annPlayer.boards.size(), before + 1);
}

// The top lists rank characters by their trophies and not by an event's scores. Cat and dan, who
// have scores alone, therefore do not appear.
TEST_F(SeasonLoopback, TheTopListsComeWithoutAGameEventOrAnOwnRank) {
  LogicWorld::In(*world.server, [&] {
    // Ann comes first in the setup but has fewer trophies, so the expected order of bob and then
    // ann can only come from sorting.
    world.hub->GetCharacterData("ann_s1")->trophy = 3;
    world.hub->GetCharacterData("bob_s1")->trophy = 9;
  });
  Send(annPlayer, [](PlayerBehavior& local, int32_t) { LeaderboardCalls::RequestGetTopPlayer(local); });
  Send(annPlayer, [](PlayerBehavior& local, int32_t) { LeaderboardCalls::RequestGetTopClan(local); });
  ASSERT_EQ(annPlayer.boards.size(), 2u);
  const LeaderboardEventData& players = annPlayer.boards[0];
  // With no event behind the list, the event id and the rank are both -1, and the own row stays
  // empty although ann is on the list.
  EXPECT_EQ(players.GameEventConfigId, -1);
  EXPECT_EQ(players.MyRank, -1);
  EXPECT_TRUE(players.ClanData.IsNull());
  EXPECT_FALSE(players.MyPlayerData);
  std::vector<std::string> order;
  for (const auto& row : players.PlayerData) order.push_back(row->id.str());
  EXPECT_EQ(order, (std::vector<std::string>{"bob_s1", "ann_s1"}));
  const LeaderboardEventData& clans = annPlayer.boards[1];
  EXPECT_TRUE(clans.Success);
  EXPECT_EQ(clans.GameEventConfigId, -1);
  // Each reply fills one of the two lists and leaves the other null, which tells the receiver
  // which list it has been given.
  EXPECT_TRUE(clans.PlayerData.IsNull());
  EXPECT_FALSE(clans.MyClanData);
}

TEST_F(SeasonLoopback, ARewardOfTheRunningSeasonIsPaidOnce) {
  const Holdings start = Held();
  const auto claim = [&](Player& p, const char* id) {
    Send(p, [&](PlayerBehavior& local, int32_t t) { local.LocalPlayer().RequestClaimLeaderboardReward(t, id); });
  };
  // The two refused claims come before the valid one, so the unchanged holdings cannot be
  // explained by a reward that was already paid.
  claim(annPlayer, "old");  // a past season's reward
  claim(bobPlayer, "now");  // another player's
  EXPECT_EQ(Held(), start);
  claim(annPlayer, "now");
  const Holdings paid = Held();
  EXPECT_EQ(paid.gold, start.gold + 30);
  // The statuses follow the order in which the rewards were added: "now" turns to 1, and "old",
  // from season 3, stays at 0.
  EXPECT_EQ(paid.rewardStatuses, (std::vector<int32_t>{1, 0}));
  claim(annPlayer, "now");
  EXPECT_EQ(Held(), paid) << "a second claim pays nothing";
}

// Goes through a free roll, a paid one and the refusals in a single session, because each price
// depends on the rolls before it.
TEST_F(SeasonLoopback, RollsArePricedByTheServerFreeFirstThenPaidBehindThePin) {
  LogicWorld::In(*world.server, [&] { world.hub->GetCharacterData("ann_s1")->numberRollSeasonEventFree = 1; });
  SetPin("1234");
  // Requests carry the derived code and not the digits, so the test has the server's hub make the
  // same code that SetPin stored.
  const std::string pin = LogicWorld::In(*world.server, [&] { return world.hub->GenWalletPassCode("1234"); });

  // The counters reach the client.
  Send(annPlayer, [](PlayerBehavior& local, int32_t t) { SeasonEventCalls::RequestGetRollCostSeasonEvent(local, t); });
  EXPECT_EQ(LogicWorld::In(*annPlayer.client->context,
                           [] { return ClientManager::Instance()->GetNumberRollSeasonEventFree(); }),
            1);

  // Free: no PIN asked, nothing spent, the reward drawn from the running event's table.
  Holdings before = Held();
  // Sent without a PIN although one is set: a free roll spends nothing, so it must go through
  // without asking.
  Roll();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].response.ErrorCode, ErrorCode::Success);
  EXPECT_EQ(seen[0].response.ResponseType, SeasonEventResponseType::Roll);
  EXPECT_EQ(seen[0].response.SeasonEventType, SeasonEventType::Halloween) << "the server's event, not the client's";
  ASSERT_EQ(seen[0].response.Equipments.size(), 1u);
  EXPECT_EQ(seen[0].response.Equipments[0]->itemId, kRollReward);
  EXPECT_EQ(seen[0].spent, 0);
  Holdings after = Held();
  EXPECT_EQ(after.freeRolls, 0);
  EXPECT_EQ(after.token, before.token);
  EXPECT_EQ(ItemsOfCard(kRollReward), 1);

  // Paid: base 10 plus no paid roll yet, with the right PIN.
  Roll(pin);
  ASSERT_EQ(seen.size(), 2u);
  // The price is the base of 10 plus the paid rolls so far, 10 + 0 = 10. The free roll did not
  // raise it. After this one the counter is 1 and the next roll costs 11.
  EXPECT_EQ(seen[1].response.ErrorCode, ErrorCode::Success);
  EXPECT_EQ(seen[1].spent, 10);
  // The earlier picture moves into `before` ahead of taking a new one, so the differences below
  // belong to the paid roll alone.
  before = after;
  after = Held();
  EXPECT_EQ(after.token, before.token - 10);
  EXPECT_EQ(after.paidRolls, 1);
  EXPECT_EQ(ItemsOfCard(kRollReward), 2);

  // Refusals change nothing: a wrong PIN, a count other than one, too little premium currency for
  // the next price of 11, a bad token.
  struct Refusal {
    const char* what;
    std::function<void()> send;
    ErrorCode code;
  };
  // The order matters: the last row lowers the balance for good, so the refusals that should not
  // depend on money come first.
  const std::vector<Refusal> refusals = {
      {"wrong PIN", [&] { Roll("00000000000000000000000000000000"); }, ErrorCode::InvalidPasscode},
      {"three rolls", [&] { Roll(pin, 3); }, ErrorCode::InvalidParams},
      {"too little", [&] { Roll(pin); }, ErrorCode::InsufficientMoney},
  };
  for (const Refusal& r : refusals) {
    // After the paid roll 20 of the 30 are left, which would still cover 11, so the balance is
    // lowered to 10. This happens before the holdings are read, so the test's own change is not
    // mistaken for a charge.
    if (std::string_view(r.what) == "too little") LogicWorld::In(*world.server, [&] { wallet->token = 10; });
    const std::size_t replied = seen.size();
    const Holdings held = Held();
    r.send();
    EXPECT_EQ(Held(), held) << r.what;
    // A refusal has to be answered exactly once: the client waits for a reply, and a silent
    // refusal would leave it waiting.
    ASSERT_EQ(seen.size(), replied + 1) << r.what;
    EXPECT_EQ(seen.back().response.ErrorCode, r.code) << r.what;
    EXPECT_EQ(seen.back().spent, 0) << r.what;
  }
  const std::size_t replied = seen.size();
  const Holdings held = Held();
  Roll(pin, 1, 12345);  // not the request token: no answer at all
  EXPECT_EQ(Held(), held);
  EXPECT_EQ(seen.size(), replied);
}

TEST_F(SeasonLoopback, AMergeConsumesExactlyItsFiveItemsAndTheFee) {
  const std::vector<std::string> five = {"e1", "e2", "e3", "e4", "e5"};
  struct Refusal {
    const char* what;
    std::vector<std::string> ids;
    int32_t currency;
    ErrorCode code;
  };
  // Each row departs from a valid merge in one respect, so the expected code points to the rule
  // that was broken. In "two of one kind" the ids differ but e1 and twin share card 301; in "one
  // item twice" the id itself repeats.
  const std::vector<Refusal> refusals = {
      {"four items", {"e1", "e2", "e3", "e4"}, 1, ErrorCode::InvalidParams},
      {"one item twice", {"e1", "e1", "e2", "e3", "e4"}, 1, ErrorCode::DataAlreadyExisted},
      {"two of one kind", {"e1", "twin", "e2", "e3", "e4"}, 1, ErrorCode::DataAlreadyExisted},
      {"another player's item", {"bobs", "e2", "e3", "e4", "e5"}, 1, ErrorCode::NotEnoughItem},
      {"a locked item", {"locked", "e2", "e3", "e4", "e5"}, 1, ErrorCode::InvalidItemState},
      {"another event's item", {"noel", "e2", "e3", "e4", "e5"}, 1, ErrorCode::InvalidItemState},
      {"shards", five, 3, ErrorCode::InvalidParams},
      {"arena coins", five, 5, ErrorCode::InvalidParams},
      {"too few diamonds for 100", five, 2, ErrorCode::InsufficientMoney},
  };
  for (const Refusal& r : refusals) {
    const std::size_t replied = seen.size();
    const Holdings held = Held();
    Merge(r.ids, r.currency);
    // The comparison takes in bob's items too, so naming his item must not take it from him
    // either.
    EXPECT_EQ(Held(), held) << r.what;
    ASSERT_EQ(seen.size(), replied + 1) << r.what;
    EXPECT_EQ(seen.back().response.ResponseType, SeasonEventResponseType::Merge) << r.what;
    EXPECT_EQ(seen.back().response.ErrorCode, r.code) << r.what;
  }

  const Holdings before = Held();
  // The same five ids that were refused for the wrong currency now go through with gold, which
  // shows that the earlier refusals had used up none of them.
  Merge(five, 1);
  ASSERT_EQ(seen.back().response.ErrorCode, ErrorCode::Success);
  ASSERT_EQ(seen.back().response.Equipments.size(), 1u);
  EXPECT_EQ(seen.back().response.Equipments[0]->itemId, kMergeReward);
  EXPECT_EQ(seen.back().spent, 0) << "gold is not the premium currency";
  const Holdings after = Held();
  EXPECT_EQ(after.gold, before.gold - 500);
  EXPECT_EQ(after.token, before.token);
  // The five are gone, the others stay, the reward is in the bag.
  std::vector<std::string> expected;
  // Keeps the items whose text does not begin with "e", which drops e1 to e5. The names of the
  // others, such as twin, locked and noel, begin with other letters.
  for (const auto& item : before.items)
    if (item.rfind("e", 0) != 0) expected.push_back(item);
  std::vector<std::string> left;
  // The reward's id is made by the server and not known here, so it is recognised by its card,
  // #401, and left out of the comparison.
  for (const auto& item : after.items)
    if (item.find("#" + std::to_string(kMergeReward)) == std::string::npos) left.push_back(item);
  EXPECT_EQ(left, expected);
  EXPECT_EQ(ItemsOfCard(kMergeReward), 1);

  // The same merge sent again finds its items gone.
  Merge(five, 1);
  // The 500 gold left would still pay the fee, so the refusal comes from the missing items and not
  // from the balance.
  EXPECT_EQ(seen.back().response.ErrorCode, ErrorCode::NotEnoughItem);
  EXPECT_EQ(Held(), after);
}

TEST_F(SeasonLoopback, APremiumMergeChecksThePinAndReportsWhatItSpent) {
  RecordingSpending analytics;
  // Optional so that the binding can be made later, inside the client's context. Declared after
  // the recorder, it is destroyed first and never refers to a recorder that is gone.
  std::optional<platform::ServiceBinding<IAnalyticsManager>> bound;
  LogicWorld::In(*annPlayer.client->context, [&] { bound.emplace(&analytics); });
  SetPin("1234");
  const std::string pin = LogicWorld::In(*world.server, [&] { return world.hub->GenWalletPassCode("1234"); });
  const std::vector<std::string> five = {"e1", "e2", "e3", "e4", "e5"};
  const Holdings before = Held();
  // A code of the expected form but the wrong value: the merge has to stop before items or
  // currency are touched, and the client must not report spending.
  Merge(five, 4, "00000000000000000000000000000000");
  EXPECT_EQ(seen.back().response.ErrorCode, ErrorCode::InvalidPasscode);
  EXPECT_EQ(Held(), before);
  EXPECT_TRUE(analytics.spent.empty()) << "nothing spent, nothing reported";
  Merge(five, 4, pin);
  EXPECT_EQ(seen.back().response.ErrorCode, ErrorCode::Success);
  EXPECT_EQ(seen.back().spent, 7);
  // The destination is "event_roll" for a merge as well, and the amount is the one the server says
  // it charged, 7.
  EXPECT_EQ(analytics.spent, (std::vector<std::pair<int32_t, std::string>>{{7, "event_roll"}}));
  EXPECT_EQ(Held().token, before.token - 7);
  // Paying with the premium currency must not take the gold fee on top.
  EXPECT_EQ(Held().gold, before.gold);
}

// The server keeps a copy of the character from before the reset and sends its summary with the
// own profile. Just asking does not use it up; it goes when its owner dismisses it with a valid
// token.
TEST_F(SeasonLoopback, TheSeasonResetSummaryComesWithTheOwnProfileUntilThePlayerDismissesIt) {
  const auto kept = [&] {
    return LogicWorld::In(*world.server, [&] { return world.hub->characterDataReset.count("ann_s1") == 1; });
  };
  LogicWorld::In(*world.server, [&] {
    // A clone plays the character as it was before the reset, so the changes below do not reach
    // ann's live data.
    auto before = world.hub->GetCharacterData("ann_s1")->Clone();
    before->mythicFang = 2;
    // A new list is assigned before the one item is added, so ann's current items are not part of
    // the summary and "old-herb" is the one id expected.
    before->ingredients = BM::EquipmentList{};
    before->ingredients.push_back(
        itemstest::Item("old-herb", 999, EquipmentType::Ingredient, EquipmentState::Ingredient));
    world.hub->characterDataReset["ann_s1"] = before;
  });
  const auto profile = [&](Player& p) {
    Send(p, [&](PlayerBehavior& local, int32_t) { local.RequestGetMyPlayerInfoInit(p.account); });
  };
  profile(bobPlayer);
  EXPECT_TRUE(seenSummaries.empty()) << "bob was not reset";
  profile(annPlayer);
  ASSERT_EQ(seenSummaries.size(), 1u);
  // True because the kept copy has 2 fangs; the client is sent a flag and not the number.
  EXPECT_TRUE(seenSummaries[0].first);
  EXPECT_EQ(seenSummaries[0].second, (std::vector<std::string>{"old-herb"}));

  // A token of 0 makes Send use the player's real one, so the first call below fails on the token
  // and the second is valid but comes from bob.
  const auto dismiss = [&](Player& p, int32_t token) {
    Send(
        p, [&](PlayerBehavior& local, int32_t t) { LeaderboardCalls::RequestRemoveDataResetSeason(local, t); }, token);
  };
  dismiss(annPlayer, 12345);  // not the request token
  dismiss(bobPlayer, 0);      // another player's own summary is none of ann's
  EXPECT_TRUE(kept());
  dismiss(annPlayer, 0);
  EXPECT_FALSE(kept());
  profile(annPlayer);
  // Still 1: the profile was requested again, but with the kept copy gone no second summary comes
  // with it.
  EXPECT_EQ(seenSummaries.size(), 1u);
}

// Bob gets one value that others may see and three that must stay behind. Setting them on the
// server first matters, because fields left at their defaults would look the same whether they
// were held back or not.
TEST_F(SeasonLoopback, AnotherPlayersProfileCarriesOnlyWhatTheCharacterWindowShows) {
  LogicWorld::In(*world.server, [&] {
    auto bob = world.hub->GetCharacterData("bob_s1");
    bob->questScore = 17;
    bob->jailTime = 300;
    bob->lastServer = "s9";
    bob->boxSuggestions = platform::List<std::shared_ptr<BM::BoxSuggestion>>{};
    bob->boxSuggestions.push_back(std::make_shared<BM::BoxSuggestion>());
    auto ann = world.hub->GetCharacterData("ann_s1");
    ann->questScore = 23;
    ann->lastServer = "s7";
  });
  Send(annPlayer, [](PlayerBehavior& local, int32_t t) { local.RequestGetPlayerInfo("bob_s1", t); });
  ASSERT_EQ(seenProfiles.size(), 1u);
  EXPECT_EQ(seenProfiles[0].first, "bob_s1");
  // Parsed from the text as it arrived, so a value that was left out shows up as its default: 0
  // for the jail time, and null or empty for the text and the list.
  const auto bob = platform::FromJsonText<BM::GamePlayerInfo>(seenProfiles[0].second);
  ASSERT_TRUE(bob);
  EXPECT_EQ(bob->questScore, 17);
  EXPECT_EQ(bob->jailTime, 0);
  EXPECT_TRUE(bob->lastServer.IsNull() || bob->lastServer.empty());
  EXPECT_TRUE(bob->boxSuggestions.IsNull() || bob->boxSuggestions.empty());

  // The own name is answered with the own profile, which fills the client's session.
  Send(annPlayer, [](PlayerBehavior& local, int32_t t) { local.RequestGetPlayerInfo("ann_s1", t); });
  // The count stays at one because the answer for the own name does not come through the recorded
  // call; the value read from the client's session shows that it did arrive.
  EXPECT_EQ(seenProfiles.size(), 1u);
  EXPECT_EQ(LogicWorld::In(*annPlayer.client->context, [] { return ClientManager::Instance()->GetMyLastServer(); }),
            "s7");
  // A bad token and an overlong name get nothing.
  Send(annPlayer, [](PlayerBehavior& local, int32_t t) { local.RequestGetPlayerInfo("bob_s1", t + 1); });
  // 200 characters sent with a valid token, so the length of the name is the one thing left to
  // refuse.
  Send(annPlayer, [](PlayerBehavior& local, int32_t t) { local.RequestGetPlayerInfo(std::string(200, 'b'), t); });
  EXPECT_EQ(seenProfiles.size(), 1u);
}

// A roll changes the next price whereas a merge does not, so the window should ask again after
// rolls alone. A refused roll counts too, since the price shown may have been out of date.
TEST_F(SeasonLoopback, TheEventWindowAsksTheRollCostAgainAfterEveryRollReplyOnly) {
  // The counting handler is put in on the server side, so a request is counted when it arrives and
  // not when the window tries to send it.
  PlayerCallRegistry::Serve("CmdGetRollCostSeasonEvent", &CountCostRequest);
  MergeGachaEventUIHandle* handle = LogicWorld::In(*annPlayer.client->context, [] {
    return platform::GameObject::Create("EventHandle")->AddComponent<MergeGachaEventUIHandle>();
  });
  struct Case {
    SeasonEventResponseType type;
    ErrorCode code;
    int requests;
    int popups;
  };
  // The two effects are independent: the type of the reply decides about the cost request, and
  // success of a roll or merge decides about the popup. The None row succeeds and still must cause
  // neither.
  for (const Case& c : {Case{SeasonEventResponseType::Roll, ErrorCode::InsufficientMoney, 1, 0},
                        Case{SeasonEventResponseType::Roll, ErrorCode::Success, 1, 1},
                        Case{SeasonEventResponseType::Merge, ErrorCode::Success, 0, 1},
                        Case{SeasonEventResponseType::None, ErrorCode::Success, 0, 0}}) {
    costRequests = 0;
    const int popups = LogicWorld::In(*annPlayer.client->context, [&] {
      BM::SeasonEventResponse response;
      response.ResponseType = c.type;
      response.ErrorCode = c.code;
      // One handle serves all the cases and its counter keeps growing, so the difference is
      // compared and not the total.
      const int before = handle->rewardPopups;
      handle->HandleServerResponse(response);
      return handle->rewardPopups - before;
    });
    // Time for a cost request to reach the server; without it, the cases that expect none would
    // pass even if one had been sent.
    world.Tick(20);
    EXPECT_EQ(costRequests, c.requests) << static_cast<int>(c.type) << " " << static_cast<int>(c.code);
    EXPECT_EQ(popups, c.popups) << static_cast<int>(c.type) << " " << static_cast<int>(c.code);
  }
  // The fixture's destructor does not restore this call, so the test has to do it before it ends.
  PlayerCallRegistry::Serve("CmdGetRollCostSeasonEvent", &SeasonEventCalls::GetRollCostSeasonEvent);
}

TEST_F(SeasonLoopback, TheEventWindowPreviewsTheRunningEventsRewards) {
  // Declared outside but created and released inside the client's context, because the catalog has
  // to serve the client and not the server.
  std::unique_ptr<records_test::InMemoryCardCatalog> clientCards;
  LogicWorld::In(*annPlayer.client->context, [&] {
    clientCards = std::make_unique<records_test::InMemoryCardCatalog>();
    auto epic = itemstest::CardOf(kMergeReward, EquipmentType::Weapons);
    epic->rareType = BM::RareType::Epic;
    clientCards->Add(itemstest::CardOf(kRollReward, EquipmentType::EventItem));
    clientCards->Add(epic);
    auto row = BM::DataHolder::Instance().AddData<BM::SeasonEventReward>();
    row->seasonEventType = SeasonEventType::Halloween;
    row->itemRewardIds = platform::List<int32_t>{};
    row->itemRewardIds.push_back(kRollReward);
    row->itemRewardIds.push_back(kMergeReward);
    row->itemRewardIds.push_back(999);  // no card: left out
    row->itemRewardRareTypes = platform::List<BM::RareType>{};
    // One rarity for three rewards. The first reward takes Rare from this list; the second has no
    // entry and falls back to the rarity of its card, Epic.
    row->itemRewardRareTypes.push_back(BM::RareType::Rare);
    EventView* view = platform::GameObject::Create("Event")->AddComponent<EventView>();
    view->OnHaveGameDataConfig(SeasonEventType::Halloween);
    using Preview = std::vector<std::pair<int32_t, BM::RareType>>;
    EXPECT_EQ(view->rewardPreview, (Preview{{kRollReward, BM::RareType::Rare}, {kMergeReward, BM::RareType::Epic}}));
    EXPECT_EQ(view->eventContext, nullptr) << "no decoration for another game";
    // No reward row exists for Noel on this client. The earlier preview has to be cleared, or the
    // window would go on showing Halloween's rewards, and the missing data is logged.
    view->OnHaveGameDataConfig(SeasonEventType::Noel);
    EXPECT_TRUE(view->rewardPreview.empty());
    clientCards.reset();
  });
  EXPECT_TRUE(log.Contains("[SeasonEventReward] Missing client data for season event: Noel"));
}

}  // namespace season_loopback_test
