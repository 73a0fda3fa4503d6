// The market window against a server that answers when the test says: one request at a time under
// its own id, sends spaced 0.3 s apart, the 15-second time-out, the page field, the refresh cooldown
// (local and the server's figure), the automatic pages and the filter perk. The server's own bodies
// of the order queries are back in place once each test ends.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/PlayerCallRegistry.h"
#include "characters/tests/PlayerLoopback.h"
#include "core/storage/LocalPrefs.h"
#include "market/MarketCommands.h"
#include "market/MarketRefreshState.h"
#include "market/tests/MarketTestSupport.h"
#include "market/tests/MarketWindowParts.h"
#include "platform/engine/Time.h"
#include "platform/replication/Hash.h"
#include "platform/replication/RemoteCalls.h"
#include "ui/testing/UIFakes.h"

namespace market_place_view_test {

using namespace market_test;
using BM::MarketOrderPage;

// What the server was asked, in order.
struct Asked {
  // Tells through which of the two calls the request came. The opening call carries no page
  // number, and AskOpening records it as page 1.
  bool opening;
  int32_t id, page;
  bool isItem, myOrders;
  // Only the item filter is kept; the ingredient filter is dropped on the way in.
  std::shared_ptr<MarketItemFilter> item;
};
// Global because the bodies below are plain functions and cannot capture the fixture. SetUp
// empties it, or requests of an earlier test would be counted.
std::vector<Asked> asked;

void AskFiltered(PlayerBehavior&, int32_t id, int32_t page, bool isItem, bool myOrders,
                 std::shared_ptr<MarketItemFilter> item, std::shared_ptr<MarketIngredientFilter>, int32_t) {
  // Only records the request. Nothing goes back to the client until the test calls Answer, which
  // is what lets a test hold, delay or falsify a reply.
  asked.push_back({false, id, page, isItem, myOrders, std::move(item)});
}
void AskOpening(PlayerBehavior&, int32_t id, bool isItem, bool myOrders, std::shared_ptr<MarketItemFilter> item,
                std::shared_ptr<MarketIngredientFilter>, int32_t) {
  asked.push_back({true, id, 1, isItem, myOrders, std::move(item)});
}

// Serves one of the player object's calls with the test's own body while it lives, then puts back
// the body it replaced: the table of calls is the process's, and a later test in this process
// (the market's loopback tests) must find the server's own body there.
class ServedByTheTest {
 public:
  template <class... A>
  ServedByTheTest(std::string_view method, void (*body)(PlayerBehavior&, A...))
      : type_(PlayerCallRegistry::PlayerCallType(method)),
        signature_(PlayerCallRegistry::RequirePlayerSignature(method)) {
    // The held body is looked up before Serve replaces it; in the opposite order the test's own
    // body would be kept and put back. SetUp serves the market calls first so that there is one to
    // find.
    if (const platform::RemoteCallEntry* held = platform::RemoteProcedureCalls::Find(platform::FunctionId(signature_)))
      kept_ = held->invoke;
    PlayerCallRegistry::Serve(method, body);
  }
  ~ServedByTheTest() {
    if (kept_) platform::RemoteProcedureCalls::Serve(type_, signature_, kept_);
  }
  // A copy would put the old body back when it died, while the other object still counted on the
  // test's body being served.
  ServedByTheTest(const ServedByTheTest&) = delete;
  ServedByTheTest& operator=(const ServedByTheTest&) = delete;

 private:
  platform::RemoteCallType type_;
  std::string signature_;
  platform::RemoteCallDelegate kept_;
};

class PerkSession : public uitesting::FakeSession {
 public:
  using FakeSession::FakeSession;
  // Zero is a player without the filter perk. A test raises it to 1 while it runs, and the session
  // reports the new value from then on.
  float perk = 0;
  float GetVipStatValue(BM::VipBonusType type) const override {
    return type == BM::VipBonusType::FilterMarket ? perk : 0;
  }
};

class MarketWindowTest : public chartest::PlayerLoopback {
 protected:
  void SetUp() override {
    // Must come before the two replacements below, which remember the bodies found at that moment
    // and restore them at the end.
    MarketCommands::ServeMarketCalls();
    // The server answers when the test says.
    filtered.emplace("CmdGetFilteredOrders", &AskFiltered);
    opening.emplace("CmdOpenMarketOrders", &AskOpening);
    asked.clear();
    world_.a.engine->environment().SetVariable("ENCRYPTION_PASSWORD", "market-window-test-password");
    PlayerLoopback::SetUp();
    world_.a.In([&] {
      fakes = std::make_unique<uitesting::UIFakes>();
      // The session writes to the log of the fakes and points to their player, so it is made after
      // them and released before them in TearDown.
      session = std::make_unique<PerkSession>(fakes->log);
      session->player = &fakes->player;
      // The name also decides which orders count as the player's own: those sold by "ann" are
      // drawn as hers in the last test.
      session->user = "ann";
      session->server = "s1";
      fakes->Bind<ISession>(session.get());
      fakes->battle.config = std::make_shared<BM::GameDataConfig>();
      // Comes last, when the session and the battle configuration that the window can ask for are
      // in place.
      parts = MakeMarketWindow();
    });
  }
  void TearDown() override {
    world_.a.In([&] {
      // The window goes first, in the client's context and while the services it uses still exist.
      // The guard covers a SetUp that stopped before the window was made.
      if (parts.view) platform::DestroyImmediate(&parts.view->gameObject());
      session.reset();
      fakes.reset();
    });
    PlayerLoopback::TearDown();
    // The server's own bodies return only after the loopback has shut down, so no late request of
    // this test can reach them.
    filtered.reset();
    opening.reset();
  }

  MarketWindow& View() { return *parts.view; }
  template <class F>
  auto Client(F f) {
    return world_.a.In(f);
  }
  void Open() {
    Client([&] { View().Load(); });
    Settle();
  }
  // A few frames are enough for a call to cross from one side to the other. They are too few for
  // the 0.3 second spacing, so tests of a second request wait longer.
  void Settle(int frames = 3) { world_.Tick(frames); }
  // The world runs at 60 frames a second, and the half rounds to the nearest frame: 14.5 seconds
  // is 870 frames.
  void Seconds(float s) { world_.Tick(static_cast<int>(s * 60 + 0.5f)); }
  // The server's answer to a request: its identity echoed, with these orders.
  void Answer(const Asked& a, std::vector<std::string> ids, int32_t totalPages = 1, float cooldown = 0,
              MarketQueryStatus status = MarketQueryStatus::Success, bool automatic = false) {
    world_.server.In([&] {
      MarketOrderPage page;
      // The window compares this identity with its pending request, so tests of stale answers
      // alter one of these fields in the Asked they pass in.
      page.requestId = a.id;
      page.page = a.page;
      page.isItem = a.isItem;
      page.isMyOrder = a.myOrders;
      page.status = status;
      page.totalPages = totalPages;
      page.refreshCooldownRemaining = cooldown;
      for (const auto& id : ids) page.orders.push_back(Order(id, OrderState::Active));
      // The same page can go out by the call for automatic pages, which the window judges by the
      // page on display and not by a pending request.
      if (automatic)
        MarketCommands::RpcMarketAutomaticOrders(*server_, page);
      else
        MarketCommands::RpcGetFilteredOrders(*server_, page);
    });
    Settle();
  }
  // Looks for the whole line, not a part of it. Tests that repeat a toast clear the log first, or
  // the earlier one would satisfy the check.
  bool Logged(const std::string& line) const {
    return std::find(fakes->log.begin(), fakes->log.end(), line) != fakes->log.end();
  }
  // Zero means that no request is pending; the window then takes no ordinary answer.
  int32_t Pending() {
    return Client([&] { return View().filterState->PendingId; });
  }
  float Remaining() {
    return Client([&] { return View().MarketRefreshRemaining(); });
  }

  std::unique_ptr<uitesting::UIFakes> fakes;
  std::unique_ptr<PerkSession> session;
  WindowParts parts;
  // Optional so that they can start after the market calls are served and end at a chosen point of
  // TearDown, not with the fixture's construction and destruction.
  std::optional<ServedByTheTest> filtered, opening;
};

TEST_F(MarketWindowTest, OpeningAsksTheOpeningQueryAndDrawsOnlyTheAnswerEchoingIt) {
  Open();
  ASSERT_EQ(asked.size(), 1u);
  const Asked opening = asked[0];
  EXPECT_TRUE(opening.opening);
  EXPECT_TRUE(opening.isItem);
  EXPECT_FALSE(opening.myOrders);
  EXPECT_GT(opening.id, 0);

  Asked older = opening;
  // Three wrong answers follow, each with one difference: another id, another page, another
  // market. Any of them drawn would show that this field is not compared.
  older.id += 1000;
  Answer(older, {"stale"});
  Answer({false, opening.id, 2, true, false, nullptr}, {"other page"});
  Answer({false, opening.id, 1, false, false, nullptr}, {"other market"});
  EXPECT_TRUE(Client([&] { return Shown(View()).empty(); }));
  // A wrong answer must not use up the request either: it stays pending, and the right answer is
  // still accepted afterwards.
  EXPECT_EQ(Pending(), opening.id);

  Answer(opening, {"a", "b"}, 3);
  EXPECT_EQ(Client([&] { return Shown(View()); }), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Pending(), 0);
  Client([&] {
    // The id stays with the page on display after the request is done; automatic pages are matched
    // against it.
    EXPECT_EQ(View().visibleMarketRequestId, opening.id);
    EXPECT_EQ(View().maxPageText->text(), "of 3");
    EXPECT_EQ(View().getOrderMode->text(), "d1112");
    EXPECT_EQ(parts.list->interactable(), true);
  });
  EXPECT_EQ(Remaining(), 0) << "the opening starts no cooldown";
}

TEST_F(MarketWindowTest, ARequestQueuedSoonAfterASendGoesOutThreeTenthsOfASecondAfterIt) {
  Open();
  const float firstSend = Client([&] { return View().lastFilterSendTime; });
  Answer(asked[0], {"a"}, 3);
  const float queuedAt = Client([] { return platform::Time::unscaledTime(); });
  // Guards the test itself: if 0.3 seconds had already passed, the next request could go at once
  // and the spacing would not be tested.
  ASSERT_LT(queuedAt - firstSend, 0.3f);
  Client([&] { View().OnClickMovePage(1); });
  // Were this click not dropped, page 3 would be asked for, or a third request would follow.
  Client([&] { View().OnClickMovePage(1); });  // dropped: the first is pending
  ASSERT_TRUE(world_.TickUntil([&] { return asked.size() == 2; }));
  const float secondSend = Client([&] { return View().lastFilterSendTime; });
  // The small allowance is for float rounding. The upper limit leaves two frames, since a send can
  // only happen on a frame.
  EXPECT_GE(secondSend - firstSend, 0.3f - 1e-4f);
  EXPECT_LE(secondSend - firstSend, 0.3f + 2.0f / 60);
  EXPECT_EQ(asked[1].page, 2);
  // Thirty frames are half a second, longer than the spacing, so a second queued request would
  // have gone out by now.
  Settle(30);
  EXPECT_EQ(asked.size(), 2u);
}

TEST_F(MarketWindowTest, AnAnswerAfterFifteenSecondsIsDropped) {
  Open();
  // With the three frames of Open about 14.55 seconds have passed, just short of the limit. One
  // second more brings it to 15.55.
  Seconds(14.5f);
  EXPECT_NE(Pending(), 0);
  EXPECT_FALSE(Logged("toast d1572"));
  Seconds(1);
  EXPECT_EQ(Pending(), 0);
  EXPECT_TRUE(Logged("toast d1572")) << "the time-out shows the Unavailable toast";
  EXPECT_TRUE(Client([&] { return parts.list->interactable(); }));
  // The answer carries the right id, but the time-out has cleared the pending request, so nothing
  // is left for it to match.
  Answer(asked[0], {"late"});
  EXPECT_TRUE(Client([&] { return Shown(View()).empty(); }));
}

TEST_F(MarketWindowTest, ThePageFieldAsksAWholeNumberOfPageWithinTheRange) {
  Open();
  Answer(asked[0], {"a"}, 3);
  struct Step {
    const char* text;
    int32_t asks;  // 0: nothing sent
  };
  // The steps build on each other. "9" is cut to the last page, 3, and "0" is raised to 1. Page 1
  // is then on display, so "1" asks for nothing new. Text that is not a whole number sends nothing
  // either.
  for (const Step& s : {Step{"9", 3}, Step{"0", 1}, Step{"abc", 0}, Step{"1", 0}, Step{"2x", 0}, Step{"-4", 0}}) {
    const std::size_t before = asked.size();
    Client([&] { View().OnPageEndEdit(s.text); });
    EXPECT_EQ(Client([&] { return View().currentPageText->text(); }),
              std::to_string(Client([&] { return View().currentPage; })))
        << s.text << ": the field shows the page on display until the answer";
    // Forty frames outlast the 0.3 second spacing, so a request that was only queued is seen too.
    // For the steps that send nothing, the wait runs to its end.
    world_.TickUntil([&] { return asked.size() > before; }, 40);
    if (s.asks == 0) {
      EXPECT_EQ(asked.size(), before) << s.text;
      continue;
    }
    ASSERT_EQ(asked.size(), before + 1) << s.text;
    EXPECT_EQ(asked.back().page, s.asks) << s.text;
    // The answer moves the window to the new page and frees it for the next step, which would
    // otherwise be dropped as a second request.
    Answer(asked.back(), {"p" + std::to_string(s.asks)}, 3);
    EXPECT_EQ(Client([&] { return View().currentPage; }), s.asks);
  }
}

TEST_F(MarketWindowTest, ARefreshWaitsForTheCooldownWhichTheServersFigureSets) {
  Open();
  Answer(asked[0], {"a"});
  Client([&] { View().OnRefreshMarket(); });
  ASSERT_TRUE(world_.TickUntil([&] { return asked.size() == 2; }));
  EXPECT_FALSE(asked[1].opening);
  // The window does not wait for the reply to start the cooldown, so the button is already locked
  // while the request is on its way.
  EXPECT_NEAR(Remaining(), 5, 0.1) << "the local estimate starts at once";
  Client([&] { EXPECT_FALSE(parts.refresh->uiButton->interactable()); });

  // The answer brings 2 seconds, less than what is left of the local 5. The server's figure
  // replaces the estimate even when it is shorter.
  Answer(asked[1], {"b"}, 1, 2);
  EXPECT_NEAR(Remaining(), 2, 0.1) << "the server's figure wins";
  Client([&] {
    EXPECT_TRUE(parts.cooldown->gameObject().activeSelf());
    EXPECT_EQ(parts.cooldown->text(), "2s");
  });
  // Cleared so that the toast found below must come from the two attempts that follow.
  fakes->log.clear();
  Client([&] { View().OnRefreshMarket(); });
  // Changing the tab asks for a new list and falls under the same cooldown as the refresh button.
  Client([&] { View().OnTabsChange(1); });
  Settle(10);
  EXPECT_EQ(asked.size(), 2u) << "nothing is sent within the cooldown";
  EXPECT_TRUE(Logged("toast d1578"));
  Client([&] { View().OnClickMovePage(1); });
  Settle(30);
  EXPECT_EQ(asked.size(), 2u) << "a single page: nowhere to turn";

  // The frames ticked since the answer count as well, so this goes past the 2 seconds with some
  // room.
  Seconds(2.1f);
  EXPECT_EQ(Remaining(), 0);
  Client([&] { EXPECT_TRUE(parts.refresh->uiButton->interactable()); });
  Client([&] { View().OnTabsChange(1); });
  ASSERT_TRUE(world_.TickUntil([&] { return asked.size() == 3; }));
  EXPECT_FALSE(asked[2].isItem);

  // The server refuses it after all: the page on display stays and the toast shows the cooldown.
  fakes->log.clear();
  Answer(asked[2], {}, 0, 4, MarketQueryStatus::RateLimited);
  EXPECT_EQ(Client([&] { return Shown(View()); }), (std::vector<std::string>{"b"}));
  // The tab goes back to the one whose orders are shown. Otherwise the item list would stand under
  // the tab of the other market.
  EXPECT_EQ(Client([&] { return View().tabIndex; }), 0);
  EXPECT_TRUE(Logged("toast d1578"));
  EXPECT_NEAR(Remaining(), 4, 0.1);
}

TEST_F(MarketWindowTest, AnInvalidFilterAnswerKeepsThePageAndSaysSo) {
  Open();
  Answer(asked[0], {"a"}, 2);
  Client([&] { View().OnClickMovePage(1); });
  ASSERT_TRUE(world_.TickUntil([&] { return asked.size() == 2; }));
  // The refusal comes with no orders and no pages. Drawing it like a normal answer would empty the
  // list, so only the toast may change.
  Answer(asked[1], {}, 0, 0, MarketQueryStatus::InvalidFilter);
  EXPECT_TRUE(Logged("toast d1573"));
  EXPECT_EQ(Client([&] { return Shown(View()); }), (std::vector<std::string>{"a"}));
  EXPECT_EQ(Client([&] { return View().currentPage; }), 1);
}

TEST_F(MarketWindowTest, AnAutomaticPageIsDrawnOnlyForThePageOnDisplay) {
  Open();
  const Asked opening = asked[0];
  Answer(opening, {"a"});
  // No request is pending any more, yet the page is drawn: it carries the id, page and market of
  // what is on display.
  Answer(opening, {"fresh"}, 1, 0, MarketQueryStatus::Success, true);
  EXPECT_EQ(Client([&] { return Shown(View()); }), (std::vector<std::string>{"fresh"}));
  Asked other = opening;
  other.id += 7;
  Answer(other, {"another id"}, 1, 0, MarketQueryStatus::Success, true);
  Answer({false, opening.id, 1, false, false, nullptr}, {"the other tab"}, 1, 0, MarketQueryStatus::Success, true);
  EXPECT_EQ(Client([&] { return Shown(View()); }), (std::vector<std::string>{"fresh"}));
  Client([&] { View().OnClickMovePage(1); });  // one page only: nothing pending
  // The opening started no cooldown, so this refresh is accepted and leaves a request pending.
  Client([&] { View().OnRefreshMarket(); });
  Settle();
  ASSERT_NE(Pending(), 0);
  // The id is still that of the page on display, but a newer answer is expected, so the automatic
  // page is dropped and cannot be mistaken for it.
  Answer(opening, {"while pending"}, 1, 0, MarketQueryStatus::Success, true);
  EXPECT_EQ(Client([&] { return Shown(View()); }), (std::vector<std::string>{"fresh"}));
}

TEST_F(MarketWindowTest, WithoutThePerkRequestsGoOutUnfilteredAndTheFilterButtonOffersIt) {
  // Stored filters of this account: a rarity.
  Client([&] {
    // Saved before the window opens, since opening is when the stored filters are read. The key is
    // built from the player's user name and the server name, and the latter must equal the one
    // SetUp gave the session.
    MarketFilterPreferences stored;
    stored.item->rarities = {RareType::Rare};
    const std::string key =
        MarketFilterClientState::StorageKey(MarketPlaceView::LocalPlayerBehavior()->GetUserName(), "s1");
    LocalPrefs::Save<platform::Str>(key, platform::Str(stored.ToJson()));
  });
  Open();
  ASSERT_EQ(asked.size(), 1u);
  ASSERT_TRUE(asked[0].item);
  EXPECT_TRUE(asked[0].item->rarities.empty()) << "suppressed without the perk";
  Answer(asked[0], {"a"});
  // Without the perk the button leads to an offer with two choices and leaves the panel closed.
  Client([&] { parts.filterButton->Click(); });
  EXPECT_TRUE(Logged("notice d1577 +ok +cancel"));
  EXPECT_FALSE(Client([&] { return parts.panel->IsOpen(); }));

  // With the perk the stored filter goes out, and the filter button asks for fresh options.
  Client([&] {
    View().Close();
    session->perk = 1;
  });
  // The clock is reached through a static call and not through the window, so closing the window
  // cannot be relied on to reset it.
  Client([] { MarketRefreshClientClock::Clear(); });
  Open();
  ASSERT_TRUE(world_.TickUntil([&] { return asked.size() == 2; })) << "sent 0.3 s after the last send";
  ASSERT_TRUE(asked[1].item);
  // The rarity comes back without being chosen again: the first opening left it out of the request
  // but did not erase it from storage.
  EXPECT_EQ(asked[1].item->rarities, platform::List<RareType>{RareType::Rare});
  Answer(asked[1], {"a"});
  Client([&] { parts.filterButton->Click(); });
  Client([&] {
    EXPECT_TRUE(parts.panel->IsOpen());
    // The panel opens at once with the options at hand and redraws when the fresh ones arrive.
    EXPECT_TRUE(View().awaitingFilterConfig);
  });
  // The tuning record's reply (this test's server has no hub to send one).
  Client([&] { MarketPlaceView::LocalPlayerBehavior()->MarketFilterConfigReceived.Raise(fakes->battle.config); });
  // The event has been raised by hand with the fake's configuration, so these checks cover the
  // window's reaction and not the server's reply.
  Client([&] {
    EXPECT_FALSE(View().awaitingFilterConfig);
    EXPECT_TRUE(parts.panel->IsOpen()) << "the fresh options arrived and were drawn";
    EXPECT_FALSE(parts.panel->rows[MarketFilterPanel::RarityRow].empty());
    EXPECT_TRUE(parts.panel->rows[MarketFilterPanel::RarityRow][2]->IsOn()) << "the draft starts from the applied Rare";
  });
}

}  // namespace market_place_view_test

namespace market_place_view_test {

// A selected order fills the panel of its kind; the cells mark orders that are not on sale yet.
TEST_F(MarketWindowTest, ASelectedOrderFillsItsPanelAndTheCellsMarkOrdersNotOnSaleYet) {
  Open();
  ASSERT_FALSE(asked.empty());
  // The page below echoes this request, or the window would drop it.
  const Asked request = asked.back();
  // Own orders show their state whether waiting or active. Orders of others show it only while
  // they wait, and only those are greyed. "ann" is the session's user, so the seller's name makes
  // the difference.
  const struct {
    const char* id;
    const char* seller;
    OrderState state;
    bool stateShown;
    const char* stateText;
    bool grey;
  } rows[] = {{"own-waiting", "ann", OrderState::Ready, true, "Waiting", false},
              {"other-waiting", "bob", OrderState::Ready, true, "Waiting", true},
              {"other-active", "bob", OrderState::Active, false, "", false},
              {"own-active", "ann", OrderState::Active, true, "Active", false}};
  // Built here and not through Answer, which fills in only the id and the state, while the panels
  // need price, level, seller and time.
  world_.server.In([&] {
    MarketOrderPage page;
    page.requestId = request.id;
    page.page = request.page;
    page.isItem = request.isItem;
    page.isMyOrder = request.myOrders;
    page.totalPages = 1;
    int32_t price = 100;
    // Prices run from 100 to 103 in row order, so a price read from a panel tells which order
    // filled it.
    for (const auto& row : rows) {
      auto order = Order(row.id, row.state, EquipmentType::Helmet, RareType::Common, {}, row.seller);
      // The item's id differs from the order's id, so the lookups at the end prove that an order
      // is found by its item.
      order->equipment->id = std::string("item-") + row.id;
      order->equipment->level = 4;
      order->price = price++;
      order->sellerCharacterName = "Bob";
      // 7230 seconds are two hours and half a minute. The extra 30 seconds keep the text at "2
      // Hour" however long the test takes within that margin, and show that the rest is cut off.
      order->lastUpdate = KDR::DataModel::Utils::DataUtils::TimeToString(DateTime::Now().AddSeconds(-7230));
      page.orders.push_back(order);
    }
    MarketCommands::RpcGetFilteredOrders(*server_, page);
  });
  Settle();
  Client([&] {
    ASSERT_EQ(Shown(View()), (std::vector<std::string>{"own-waiting", "other-waiting", "other-active", "own-active"}));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      MarketPlaceItemUi& cell = *View().itemUIs[i];
      EXPECT_EQ(cell.status->activeSelf(), rows[i].stateShown) << rows[i].id;
      // The text is compared only where the state is shown; a hidden cell's text does not matter.
      if (rows[i].stateShown) {
        EXPECT_EQ(cell.stateText->text(), rows[i].stateText) << rows[i].id;
      }
      EXPECT_EQ(cell.IsGreyed(), rows[i].grey) << rows[i].id;
      EXPECT_EQ(cell.itemUI->level->text(), "5") << "the level shown one up";
      EXPECT_EQ(cell.itemUI->Cache, cell.order()->equipment) << rows[i].id;
    }
    // Cell 2 is "other-active", the third row, so its price is 100 + 2 = 102 and the panel for
    // other sellers' orders must open.
    View().itemUIs[2]->OnClickEvent();
    EXPECT_TRUE(View().itemInfoUiOther->activeSelf());
    EXPECT_FALSE(View().itemViewMyOrder->activeSelf());
    EXPECT_EQ(parts.otherTexts[UIElementType::SellBy]->text(), "Bob");
    EXPECT_EQ(parts.otherTexts[UIElementType::BuyPrice]->text(), "102");
    EXPECT_EQ(parts.otherTexts[UIElementType::OrderId]->text(), "other-active");
    EXPECT_EQ(parts.otherTexts[UIElementType::OrderLastUpdate]->text(), "2 Hour");
    EXPECT_EQ(View().listPrice->text(), "1");
    EXPECT_EQ(View().currentIndexItemUi, 2);

    // Moves from cell 2 to cell 3. The step crosses from another seller's order to an own one, so
    // the two panels must change places, not both stay open.
    View().OnClickNextView(1);
    EXPECT_EQ(View().currentIndexItemUi, 3);
    EXPECT_TRUE(View().itemViewMyOrder->activeSelf()) << "the next cell is an own order";
    EXPECT_FALSE(View().itemInfoUiOther->activeSelf());
    EXPECT_EQ(parts.ownTexts[UIElementType::BuyPrice]->text(), "103");
    EXPECT_EQ(parts.ownTexts[UIElementType::OrderId]->text(), "own-active");
    // The field for the new price starts from the present price, so the seller edits the current
    // figure.
    EXPECT_EQ(parts.newPrice->text(), "103");
    EXPECT_EQ(View().GetLocalOrderData("item-other-waiting")->id, "other-waiting");
    EXPECT_EQ(View().GetLocalOrderData("no-such-item"), nullptr);

    // A price refused by the server tells the range and closes the window; an answered order only
    // lifts the overlay.
    View().UpdateOrderCallback(nullptr, 500, 1);
    // The call above passed no order, which is how a refusal arrives here, with 500 and 1 as the
    // range.
    EXPECT_FALSE(View().IsOpen());
  });
}

}  // namespace market_place_view_test
