// The market over a real server and client on the loopback transport: the window's pages come from
// the hub's order lists through the order query under the refresh throttle, a refresh asked for too
// early is refused with the server's remaining time, an answer to an older request is not drawn,
// filters need the perk, own orders are the connection's own, and a merge reports the new stone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerCallRegistry.h"
#include "data/records/CharacterRecords.h"
#include "market/MarketCommands.h"
#include "market/MarketRefreshState.h"
#include "market/MergeIngredientRules.h"
#include "market/tests/MarketTestSupport.h"
#include "market/tests/MarketWindowParts.h"
#include "server/tests/LoginTestWorld.h"

namespace market_loopback_test {

using namespace login_test;
using market_test::Order;
using market_test::Shown;
namespace MT = market_test;
using BM::MarketOrderPage;
using BM::MarketQueryStatus;
using BM::OrderState;

// The client's merge replies, as the merge window would take them.
std::vector<std::pair<bool, std::string>> merges;
// Runs a server and a client in one process and advances both by ticking the world. The fixture
// registers and logs in "ann", puts cards, a config and five orders on the server and builds a
// market window on the client. Tests act through the window or by sending commands directly, wait
// until the answer shows up in `received`, and then read either side. Work on one side goes
// through LogicWorld::In with that side's context. Merge replies end up in a global list, which
// the fixture empties before each test.
void OnMerged(PlayerBehavior&, platform::RemoteClient*, bool success, platform::Str id) {
  merges.emplace_back(success, id.str());
}

class MarketLoopback : public ::testing::Test {
 protected:
  MarketLoopback() {
    merges.clear();
    world.StartServer();
    c = &world.AddClient();
    world.Login(*c, "ann", "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(*c, "ann_s1"));
    // The commands the tests send carry the session's API token, which is still zero until the
    // login has completed.
    EXPECT_TRUE(
        world.TickUntil([&] { return LogicWorld::In(*c->context, [&] { return c->session->GetApiToken() != 0; }); }));
    PlayerCallRegistry::Serve("RpcMergeIngredient", &OnMerged);
    LogicWorld::In(*world.server, [&] {
      cards = std::make_unique<records_test::InMemoryCardCatalog>();
      for (auto [id, type, stat] :
           {std::tuple{MT::kHelmetCard, BM::EquipmentType::Helmet, BM::StatType::Damage},
            std::tuple{MT::kGoldStone, BM::EquipmentType::Ingredient, BM::StatType::Damage},
            std::tuple{MT::kDiamondStone, BM::EquipmentType::Ingredient, BM::StatType::Critical}}) {
        auto card = std::make_shared<BM::Card>();
        card->id = id;
        card->equipmentType = type;
        auto s = std::make_shared<BM::Stat>();
        s->statType = stat;
        card->stats.push_back(s);
        card->cost.push_back(std::make_shared<BM::CurrencyData>(100, BM::CurrencyID::Gold));
        cards->Add(card);
      }
      auto config = std::make_shared<BM::GameDataConfig>();
      // Five orders at two to a page make three pages, the last holding a single order.
      config->orderPageSize = 2;
      // The timing checks in the tests below rest on these five seconds.
      config->MarketRefreshCooldownSeconds = 5;
      world.hub->SetGameDataConfig(config);
      // Five helmets on sale, the last two of them ann's own.
      for (int i = 0; i < 5; ++i) {
        auto order = Order("o" + std::to_string(i), OrderState::Active, BM::EquipmentType::Helmet, BM::RareType::Rare,
                           {}, i >= 3 ? "ann_s1" : "bob_s1");
        // The active list and the lookup by id hold the same order object, so a listing and a
        // lookup by id see the same state.
        world.hub->activeOrders.push_back(order);
        world.hub->orderDatas[order->id.str()] = order;
      }
    });
    LogicWorld::In(*c->context, [&] {
      player = LoginWorld::LocalPlayer(*c);
      // Pages are copied, so a test can still compare early answers after later ones have arrived.
      player->MarketOrdersReceived.Subscribe([this](const std::shared_ptr<MarketOrderPage>& page) {
        if (page) received.push_back(*page);
      });
      parts = MT::MakeMarketWindow();
    });
  }
  ~MarketLoopback() override {
    // The destructor body runs before the members are destroyed, so the world and both contexts
    // still exist here. The window goes in the client's context and the card catalog in the
    // server's, matching where each was created.
    LogicWorld::In(*c->context, [&] { platform::DestroyImmediate(&parts.view->gameObject()); });
    LogicWorld::In(*world.server, [&] { cards.reset(); });
  }

  template <class F>
  auto InClient(F f) {
    return LogicWorld::In(*c->context, f);
  }
  void GivePerk() {
    // Server and client each hold their own list of perks, so it is added on both sides.
    LogicWorld::In(*world.server, [&] {
      world.hub->GetCharacterData("ann_s1")->playerVipStats.push_back(
          std::make_shared<BM::PlayerVipStat>(BM::VipBonusType::FilterMarket, -1, 1));
    });
    InClient([&] {
      c->session->AddPlayerVipStats(std::make_shared<BM::PlayerVipStat>(BM::VipBonusType::FilterMarket, -1, 1));
    });
  }
  // Waits for `count` answers in all.
  bool Answers(std::size_t count) {
    return world.TickUntil([&] { return received.size() >= count; }, 600);
  }
  bool Toasted(const std::string& text) {
    const auto& toasts = c->notices->toasts;
    return std::find(toasts.begin(), toasts.end(), text) != toasts.end();
  }
  // Sends the command without the window, so a test can choose the request id, page and filter
  // freely, including ones the window would not send. It returns a copy of the newest page
  // received.
  MarketOrderPage Ask(int32_t id, int32_t page, bool myOrders, const BM::MarketItemFilter* filter = nullptr) {
    const std::size_t before = received.size();
    InClient([&] {
      MarketCommands::RequestGetFilteredOrders(*player, id, page, true, myOrders, filter, nullptr,
                                               c->session->GetApiToken());
    });
    // A fatal assertion is not possible in a function that returns a value, hence the non-fatal
    // check.
    EXPECT_TRUE(Answers(before + 1));
    return received.back();
  }

  // Declared before the world, so it is already capturing when the world starts up and still there
  // while it shuts down.
  platform::LogCapture log;
  LoginWorld world{"loopback"};
  Client* c = nullptr;
  PlayerBehavior* player = nullptr;
  std::unique_ptr<records_test::InMemoryCardCatalog> cards;
  MT::WindowParts parts;
  std::vector<MarketOrderPage> received;
};

TEST_F(MarketLoopback, TheWindowPagesThroughTheHubsOrdersAndARefreshTooEarlyIsRefused) {
  InClient([&] { parts.view->Load(); });
  ASSERT_TRUE(Answers(1));
  // Answers proves only that the page reached the fixture's own subscriber; the extra ticks let
  // the window draw it.
  world.Tick(2);
  EXPECT_EQ(received[0].status, MarketQueryStatus::Success);
  // The order added last comes first, so the pages are o4 o3, then o2 o1, then o0.
  EXPECT_EQ(InClient([&] { return Shown(*parts.view); }), (std::vector<std::string>{"o4", "o3"}));
  EXPECT_EQ(InClient([&] { return parts.view->maxPages[0]; }), 3);
  EXPECT_EQ(received[0].refreshCooldownRemaining, 0) << "opening starts no cooldown";

  // A page of the opening query is free.
  InClient([&] { parts.view->OnClickMovePage(2); });
  ASSERT_TRUE(Answers(2));
  world.Tick(2);
  EXPECT_EQ(received[1].page, 3);
  EXPECT_EQ(InClient([&] { return Shown(*parts.view); }), (std::vector<std::string>{"o0"}));

  // A refresh is accepted and starts the server's cooldown, which the window takes.
  InClient([&] { parts.view->OnRefreshMarket(); });
  ASSERT_TRUE(Answers(3));
  EXPECT_EQ(received[2].status, MarketQueryStatus::Success);
  EXPECT_NEAR(received[2].refreshCooldownRemaining, 5, 0.01);

  // The client forgets its cooldown (a second device, say): the server refuses the refresh.
  world.Tick(30);
  // Without this the client's own clock would still be counting down from the accepted refresh,
  // and the test is about the server's refusal.
  InClient([] { MarketRefreshClientClock::Clear(); });
  InClient([&] { parts.view->OnRefreshMarket(); });
  ASSERT_TRUE(Answers(4));
  world.Tick(2);
  EXPECT_EQ(received[3].status, MarketQueryStatus::RateLimited);
  // What is left of the cooldown begun by the accepted refresh: below 5 because a refused attempt
  // does not start it again.
  EXPECT_GT(received[3].refreshCooldownRemaining, 4);
  EXPECT_LT(received[3].refreshCooldownRemaining, 5);
  // The client's clock was cleared, so this figure can only come from the refusal.
  EXPECT_NEAR(InClient([&] { return parts.view->MarketRefreshRemaining(); }), received[3].refreshCooldownRemaining,
              0.1);
  EXPECT_TRUE(Toasted("d1578")) << "the window shows its own remaining time";
  EXPECT_EQ(InClient([&] { return Shown(*parts.view); }), (std::vector<std::string>{"o0"})) << "the page stays";
}

TEST_F(MarketLoopback, AnAnswerToAnOlderRequestIsNotDrawn) {
  InClient([&] { parts.view->Load(); });
  ASSERT_TRUE(Answers(1));
  world.Tick(2);
  const int32_t opening = received[0].requestId;
  // The window asks page 2; an answer to a request it no longer waits for arrives first.
  InClient([&] {
    parts.view->OnClickMovePage(1);
    // Reuses the id of the opening request but asks page 3, which gives a well-formed answer that
    // the window is no longer waiting for. As another page of the same query it is not held up by
    // the cooldown.
    MarketCommands::RequestGetFilteredOrders(*player, opening, 3, true, false, nullptr, nullptr,
                                             c->session->GetApiToken());
  });
  ASSERT_TRUE(Answers(3));
  world.Tick(2);
  EXPECT_EQ(received[1].requestId, opening);
  EXPECT_EQ(received[1].page, 3);
  EXPECT_EQ(received[2].page, 2);
  // Had the stale page 3 been drawn, o0 would be on display here.
  EXPECT_EQ(InClient([&] { return Shown(*parts.view); }), (std::vector<std::string>{"o2", "o1"}));
  EXPECT_EQ(InClient([&] { return parts.view->visibleMarketRequestId; }), received[2].requestId);
}

TEST_F(MarketLoopback, FiltersNeedThePerkAndOwnOrdersAreTheConnectionsOwn) {
  BM::MarketItemFilter rare;
  rare.rarities = {BM::RareType::Rare};
  // The refusal still echoes the request id, which the client needs to match it to what it asked.
  const MarketOrderPage refused = Ask(41, 1, false, &rare);
  EXPECT_EQ(refused.status, MarketQueryStatus::InvalidFilter);
  EXPECT_EQ(refused.requestId, 41);
  EXPECT_TRUE(refused.orders.empty());

  GivePerk();
  world.Tick(20);
  const MarketOrderPage filtered = Ask(42, 1, false, &rare);
  EXPECT_EQ(filtered.status, MarketQueryStatus::Success);
  // The total counts all matching orders, not just the two that fit on a page.
  EXPECT_EQ(filtered.totalCount, 5);

  const MarketOrderPage own = Ask(43, 1, true);
  // Request 42 started the cooldown. Switching to own orders changes more than the page, so it
  // counts as a refresh and has to wait.
  EXPECT_EQ(own.status, MarketQueryStatus::RateLimited) << "a refresh of another query within the cooldown";
  // Enough ticks to outlast the five-second cooldown.
  world.Tick(6 * 60);
  const MarketOrderPage mine = Ask(44, 1, true);
  EXPECT_EQ(mine.status, MarketQueryStatus::Success);
  EXPECT_TRUE(mine.isMyOrder);
  // The request names no owner; the server lists the orders of the player behind the connection,
  // here the last two of the five.
  EXPECT_EQ(MT::Ids(mine), (std::vector<std::string>{"o4", "o3"}));

  // The client's own state raises a page below 1 to 1 before asking. Ask skips that step, so the
  // server has to turn page 0 down itself.
  const MarketOrderPage zero = Ask(45, 0, true);
  EXPECT_EQ(zero.status, MarketQueryStatus::InvalidRequest);
}

TEST_F(MarketLoopback, AnOrderChangeOnThePageOnDisplayPushesAFreshCopy) {
  InClient([&] { parts.view->Load(); });
  ASSERT_TRUE(Answers(1));
  world.Tick(2);
  int automatic = 0;
  // Pushed pages have an event of their own, so they can be told apart from answers to requests.
  InClient([&] { player->MarketAutomaticOrdersReceived.Subscribe([&](const auto&) { ++automatic; }); });
  // The seller takes back the first order on the page.
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return world.hub->CancelOrder("ann_s1", "o4"); }),
            BM::ErrorCode::Success);
  ASSERT_TRUE(world.TickUntil([&] { return automatic > 0; }, 200));
  world.Tick(2);
  // The page is filled up again from the remaining orders: with o4 gone, o3 moves up and o2 joins
  // it.
  EXPECT_EQ(InClient([&] { return Shown(*parts.view); }), (std::vector<std::string>{"o3", "o2"}));
}

TEST_F(MarketLoopback, AMergeOfThePlayersOwnStonesReportsTheNewStone) {
  std::vector<std::string> ids;
  LogicWorld::In(*world.server, [&] {
    auto record = world.hub->GetCharacterData("ann_s1");
    for (int i = 0; i < 3; ++i) {
      auto stone = std::make_shared<BM::Equipment>();
      stone->id = "stone" + std::to_string(i);
      stone->itemId = MT::kGoldStone;
      stone->equipmentType = BM::EquipmentType::Ingredient;
      stone->state = BM::EquipmentState::Ingredient;
      stone->rareType = BM::RareType::Epic;
      record->ingredients.push_back(stone);
      ids.push_back(stone->id.str());
    }
    // Leaves 500 - 450 = 50 after one successful merge, the figure checked at the end.
    record->gold = 500;  // three Epic stones cost 450
  });
  InClient([&] {
    // One id that is not in her record refuses the whole merge, even though the other stone is
    // hers. Nothing may be consumed, because the next merge needs that same stone.
    MergeIngredientRules::RequestMergeIngredient(*player, {ids[0], "not hers"}, c->session->GetApiToken());
  });
  ASSERT_TRUE(world.TickUntil([] { return !merges.empty(); }));
  EXPECT_EQ(merges.back(), (std::pair<bool, std::string>{false, ""}));

  InClient([&] { MergeIngredientRules::RequestMergeIngredient(*player, ids, c->session->GetApiToken()); });
  // The refusal is still in the list, so the second reply makes two.
  ASSERT_TRUE(world.TickUntil([] { return merges.size() == 2; }));
  ASSERT_TRUE(merges.back().first);
  const std::string merged = merges.back().second;
  LogicWorld::In(*world.server, [&] {
    auto record = world.hub->GetCharacterData("ann_s1");
    // The three stones are used up and one takes their place. The assertion returns from this
    // lambda only, but that is enough to keep front() from running on an empty list.
    ASSERT_EQ(record->ingredients.size(), 1u);
    EXPECT_EQ(record->ingredients.front()->id.str(), merged);
    EXPECT_EQ(record->ingredients.front()->rareType, BM::RareType::Rare) << "three Epic stones: 15 points";
    EXPECT_EQ(record->gold, 50);
  });
}

}  // namespace market_loopback_test
