// The jail release window: quotes from the time left, the confirmation and the wallet PIN, stale
// confirmations and replies, and the server's refusals.
#include <gtest/gtest.h>

#include "ViewTestSupport.h"
#include "hud/windows/UnlockJailView.h"

namespace unlock_jail_view_test {

using hudtest::D;
namespace BM = KDR::DataModels::BaseModels;
using Rejection = UnlockJailView::Rejection;
// Walks the jail window through quote, confirmation, optional wallet PIN and request, with a fake
// player that records each request as text. Quote opens the window and feeds it a time, Confirm
// accepts the notice shown last, and me.requests then tells what was sent. The server's answers
// are played by calling the view's OnUnlockJail handlers directly. A confirmation or PIN counts
// only for the quote it was made for, so the order of Quote, Close and Confirm matters in these
// tests.
constexpr int32_t kAll = UnlockJailView::UnlockAllHours;

class UnlockJailViewTest : public hudtest::ViewTest {
 protected:
  UnlockJailViewTest() {
    hub.config = std::make_shared<BM::GameDataConfig>();
    // Every price below follows from this rate: started hours times 5, until a refusal brings a
    // new rate.
    hub.config->JailUnlockCostPerHourQM = 5;
    me.jailed = true;
    me.currencies[BM::CurrencyID::QMCoin] = 100;
    view = platform::GameObject::Create("Jail")->AddComponent<UnlockJailView>();
    time = AddText(view, UIElementType::Time);
    cost = AddText(view, UIElementType::Cost);
    // The Unlock type is used twice, for this text and for the free panel; they stay apart because
    // texts and scene objects are registered through separate host calls.
    all = AddText(view, UIElementType::Unlock);
    npc = AddText(view, UIElementType::NPC);
    AddText(view, UIElementType::Description);
    hour = AddButton(view, UIElementType::Min);
    whole = AddButton(view, UIElementType::Max);
    lockPanel = AddObject(view, UIElementType::Lock);
    freePanel = AddObject(view, UIElementType::Unlock);
    Start(view);
  }
  // Opens the window and answers its jail-time question.
  void Quote(float seconds) {
    // Load has to come first, because a time that arrives without having been asked for gives no
    // quote.
    view->Load();
    view->OnGetJailTime(&me, seconds);
  }
  // Confirms the price shown last.
  bool Confirm() { return notices.Answer(true); }

  UnlockJailView* view = nullptr;
  platform::Text *time = nullptr, *cost = nullptr, *all = nullptr, *npc = nullptr;
  platform::Button *hour = nullptr, *whole = nullptr;
  platform::GameObject *lockPanel = nullptr, *freePanel = nullptr;
};

TEST_F(UnlockJailViewTest, QuotesCountStartedHours) {
  struct Case {
    float seconds;
    std::string time, hourly, full;
    bool usable;
  };
  // A started hour counts in full: 3 h and 1 s is 4 hours, so 4 * 5 = 20, while exactly 7200 s
  // stays at 2 hours and 10. Hours run past 24 instead of turning into days. Zero or negative time
  // shows as 00h00m00s, with empty prices and both buttons disabled.
  const Case cases[] = {
      {3 * 3600 + 1, "03h00m01s", "5", "20", true},
      {7200, "02h00m00s", "5", "10", true},
      {27 * 3600, "27h00m00s", "5", "135", true},
      {0, "00h00m00s", "", "", false},
      {-5, "00h00m00s", "", "", false},
  };
  for (const Case& c : cases) {
    Quote(c.seconds);
    EXPECT_EQ(time->text(), c.time) << c.seconds;
    EXPECT_EQ(cost->text(), c.hourly) << c.seconds;
    EXPECT_EQ(all->text(), c.full) << c.seconds;
    EXPECT_EQ(hour->interactable(), c.usable) << c.seconds;
    EXPECT_EQ(whole->interactable(), c.usable) << c.seconds;
    view->Close();
  }
}

TEST_F(UnlockJailViewTest, OpeningInJailAsksForTheTimeAndOutsideShowsTheFreePanel) {
  view->Load();
  EXPECT_TRUE(lockPanel->activeSelf());
  EXPECT_FALSE(freePanel->activeSelf());
  EXPECT_EQ(me.requests, (std::vector<std::string>{"info hero 77"}));
  EXPECT_FALSE(hour->interactable()) << "no quote until the time arrives";
  view->Close();

  me.jailed = false;
  // Cleared so that the empty check below covers the second opening alone.
  me.requests.clear();
  view->Load();
  EXPECT_FALSE(lockPanel->activeSelf());
  EXPECT_TRUE(freePanel->activeSelf());
  EXPECT_EQ(npc->text(), D(773));
  EXPECT_TRUE(me.requests.empty());
  view->OnGetJailTime(&me, 7200);
  EXPECT_FALSE(view->HasQuote()) << "no time was asked for";
}

TEST_F(UnlockJailViewTest, ConfirmingSendsTheConfirmedPrice) {
  Quote(3 * 3600 + 1);
  view->UnlockFullTime();
  EXPECT_EQ(notices.Last(), D(699) + "\n20 QM");
  ASSERT_TRUE(Confirm());
  // The fields are the session token, the passcode (empty here, as no PIN is set), the hours and
  // the expected cost. A full release sends the largest int32 as its hours, not the 4 hours it was
  // priced at.
  EXPECT_EQ(me.requests.back(), "unlock 77 '' 2147483647 20");
  EXPECT_TRUE(view->isPaying());
  EXPECT_FALSE(hour->interactable());
  view->Unlock1Hour();
  EXPECT_EQ(notices.shown.size(), 1u) << "nothing more while paying";

  view->OnUnlockJailSucceeded(&me);
  EXPECT_FALSE(view->IsOpen());
}

TEST_F(UnlockJailViewTest, TheWalletPinComesBeforeTheRequestAndAStaleEntrySendsNothing) {
  windowSession.hasPin = true;
  Quote(7200);
  view->Unlock1Hour();
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(pin->opened, 1);
  EXPECT_EQ(me.requests.size(), 1u) << "only the time question so far";
  // Set only after the confirmation, yet it appears in the request: the passcode is read when the
  // PIN is accepted, not when the price is confirmed.
  windowSession.passCode = "digest";
  pin->Accept();
  EXPECT_EQ(me.requests.back(), "unlock 77 'digest' 1 5");

  // Confirming, then closing while the PIN window is up: the PIN accepted later sends nothing.
  view->Close();
  windowSession.passCode.clear();
  Quote(7200);
  view->Unlock1Hour();
  ASSERT_TRUE(Confirm());
  view->Close();
  pin->Accept();
  // The last request is still the time question from the Quote above, so the late PIN added
  // nothing.
  EXPECT_EQ(me.requests.back(), "info hero 77");

  // A new quote between the confirmation and its OK makes the OK worthless too.
  Quote(7200);
  view->Unlock1Hour();
  view->Close();
  // Reopening shows no new confirmation, so the Confirm below answers the notice made for the 7200
  // s quote.
  Quote(3600);
  // Counted after both quotes, as each adds its own time question.
  const std::size_t before = me.requests.size();
  ASSERT_TRUE(Confirm()) << "the confirmation made for the older quote";
  EXPECT_EQ(pin->opened, 2) << "no PIN asked for a stale quote";
  EXPECT_EQ(me.requests.size(), before);
}

TEST_F(UnlockJailViewTest, ARaisedPriceIsConfirmedAgainForTheSameChoice) {
  Quote(3 * 3600 + 1);
  view->UnlockFullTime();
  ASSERT_TRUE(Confirm());
  // The refusal carries the time left and the new hourly price, which replace the old quote: 4
  // started hours * 7 = 28. The new confirmation appears without another press of the button.
  view->OnUnlockJailRejected(&me, Rejection::PriceIncreased, 3 * 3600 + 1, 7);
  EXPECT_FALSE(view->isPaying());
  EXPECT_EQ(view->fullReleaseCost(), 28);
  EXPECT_EQ(notices.Last(), D(699) + "\n28 QM");
  ASSERT_TRUE(Confirm());
  EXPECT_EQ(me.requests.back(), "unlock 77 '' 2147483647 28");
}

TEST_F(UnlockJailViewTest, RefusalsAndShortBalances) {
  Quote(7200);
  // One short of the 2 * 5 = 10 needed, so the error takes the place of the confirmation and only
  // the time question is on record.
  me.currencies[BM::CurrencyID::QMCoin] = 9;
  view->UnlockFullTime();
  EXPECT_EQ(notices.Last(), "error 19");
  EXPECT_EQ(me.requests.size(), 1u);

  me.currencies[BM::CurrencyID::QMCoin] = 100;
  struct Case {
    Rejection reason;
    std::string notice;
    bool quoted;
  };
  // InvalidRequest adds no notice, so the last one is still the confirmation. NoSentence also
  // drops the quote, which disables the button, but leaves the window open.
  for (const Case& c :
       {Case{Rejection::InsufficientMoney, "error 19", true}, Case{Rejection::InvalidRequest, D(699) + "\n10 QM", true},
        Case{Rejection::NoSentence, D(699) + "\n10 QM", false}}) {
    Quote(7200);
    view->UnlockFullTime();
    ASSERT_TRUE(Confirm());
    ASSERT_TRUE(view->isPaying());
    // Answers are matched to the local player, so one for a different player must not end the
    // payment in progress.
    view->OnUnlockJailSucceeded(nullptr);  // another player's answer
    view->OnUnlockJailRejected(nullptr, c.reason, 0, 5);
    EXPECT_TRUE(view->isPaying()) << "dropped";
    view->OnUnlockJailRejected(&me, c.reason, 0, 5);
    EXPECT_FALSE(view->isPaying());
    EXPECT_EQ(notices.Last(), c.notice) << static_cast<int>(c.reason);
    EXPECT_EQ(hour->interactable(), c.quoted) << static_cast<int>(c.reason);
    EXPECT_TRUE(view->IsOpen());
    view->Close();
  }
}

TEST_F(UnlockJailViewTest, NothingIsSentWhileDisconnectedOrWithoutTuningValues) {
  windowSession.connected = false;
  Quote(7200);
  view->Unlock1Hour();
  // The confirmation itself is accepted; the missing connection stops the step after it, and the
  // quote survives for another try.
  ASSERT_TRUE(Confirm());
  EXPECT_FALSE(view->isPaying());
  EXPECT_TRUE(hour->interactable()) << "still quoted";
  view->Close();

  // Without the config there is no hourly rate, so even a valid time gives no quote.
  hub.config = nullptr;
  Quote(7200);
  EXPECT_FALSE(view->HasQuote());
  EXPECT_FALSE(whole->interactable());
}

}  // namespace unlock_jail_view_test
