// What the market step of the batch session decides from the server's answers: the listing, the
// purchase, the order picked from a market page, the last run's order, and the file a run leaves
// for the next.
#include "tools/e2e/BatchMarketSteps.h"

#include <gtest/gtest.h>

#include "market/VaultCommands.h"

namespace batch_market_steps_test {

namespace BM = KDR::DataModels::BaseModels;
using namespace Corvane::Testing::MarketSteps;
using Code = VaultCommands::CompleteOrderCode;

// JudgeListing is handed an answer and a timeout flag and returns a verdict with a text, so these
// rows need no server. A listing passes once the order and the trading item are both there; until
// then the flag decides between waiting and failing. Refusals fail with the flag still false.
TEST(BatchMarketSteps, TheListingPassesOnlyOnTheServersOrderAndTheTradingItem) {
  const struct Case {
    const char* name;
    // The rows fill this by position, so reordering the struct's members changes their meaning.
    // The second value is the order id, the third the listing fee, the fifth the highest price
    // taken and the last whether the item shows as trading. The 10 in the expected text is not set
    // by any row.
    ListingAnswer answer;
    bool timedOut;
    Verdict verdict;
    // Matched as a part of the text. An empty string is found at position 0 of any text, so the
    // waiting rows check the verdict alone.
    const char* detail;
  } cases[] = {
      {"nothing yet", {}, false, Verdict::Wait, ""},
      {"no answer in time", {}, true, Verdict::Fail, "no answer to the listing"},
      {"order and trading item",
       {true, "o-1", 1, false, 0, false, true},
       false,
       Verdict::Pass,
       "order o-1 for 10, listing fee 1"},
      // The vault follows the reply by replication: the order alone waits for it.
      {"order before the vault shows it", {true, "o-1", 1, false, 0, false, false}, false, Verdict::Wait, ""},
      {"order, item never trading",
       {true, "o-1", 1, false, 0, false, false},
       true,
       Verdict::Fail,
       "does not show its item trading"},
      {"refused without an order", {true, "", 0, false, 0, false, false}, false, Verdict::Fail, "without an order"},
      // A stale trading state of the item does not make a refusal pass.
      {"refused, item trading anyway", {true, "", 0, false, 0, false, true}, false, Verdict::Fail, "without an order"},
      {"price out of range", {false, "", 0, true, 5, false, false}, false, Verdict::Fail, "it takes 1 to 5"},
      {"no e-mail on the record", {false, "", 0, false, 0, true, false}, false, Verdict::Fail, "no linked e-mail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Judgement judged = JudgeListing(c.answer, c.timedOut);
    EXPECT_EQ(judged.verdict, c.verdict);
    EXPECT_NE(judged.detail.find(c.detail), std::string::npos) << judged.detail;
  }
}

TEST(BatchMarketSteps, ThePurchasePassesOnTheServersDoneTheVaultAndTheBalanceFallingByThePrice) {
  // Names the inputs that vary and fixes the price at 10, so a payment is right when the balance
  // goes from 100 to 90. missingIdentity keeps its default here and has its own check at the end.
  const auto answer = [](bool completed, Code code, bool inVault, int64_t before, int64_t now) {
    PurchaseAnswer a;
    a.completed = completed;
    a.code = static_cast<int32_t>(code);
    a.itemInVault = inVault;
    a.balanceBefore = before;
    a.balanceNow = now;
    a.price = 10;
    return a;
  };
  const struct Case {
    const char* name;
    PurchaseAnswer answer;
    // Refusals fail with this false, since waiting does not change them. An answer that has not
    // come, or an item still on its way to the vault, waits while this is false and fails once it
    // is true.
    bool timedOut;
    Verdict verdict;
    const char* detail;
  } cases[] = {
      {"done, item and payment", answer(true, Code::Success, true, 100, 90), false, Verdict::Pass,
       "bought for 10, premium 100 -> 90"},
      {"done before the vault follows", answer(true, Code::Success, false, 100, 100), false, Verdict::Wait, ""},
      {"done, item never comes", answer(true, Code::Success, false, 100, 90), true, Verdict::Fail,
       "the item is not in the vault"},
      // Paying more (or less) than the page showed is a fault, not a purchase.
      {"done, charged twice", answer(true, Code::Success, true, 100, 80), true, Verdict::Fail,
       "did not fall by the price 10"},
      {"done, not charged", answer(true, Code::Success, true, 100, 100), true, Verdict::Fail,
       "did not fall by the price 10"},
      {"item without an answer", answer(false, Code::Success, true, 100, 90), false, Verdict::Wait, ""},
      {"no answer in time", answer(false, Code::Success, false, 100, 100), true, Verdict::Fail,
       "no answer to the purchase"},
      {"not on sale", answer(true, Code::NotOnSale, false, 100, 100), false, Verdict::Fail, "not on sale"},
      {"price changed", answer(true, Code::PriceChanged, false, 100, 100), false, Verdict::Fail, "another price"},
      {"short", answer(true, Code::NotEnoughCoin, false, 5, 5), false, Verdict::Fail, "short of the price"},
      {"own order", answer(true, Code::OwnOrder, false, 100, 100), false, Verdict::Fail, "own order"},
      {"vault full", answer(true, Code::VaultFull, false, 100, 100), false, Verdict::Fail, "no free slot"},
      {"other refusal", answer(true, Code::Failed, false, 100, 100), false, Verdict::Fail, "code 6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Judgement judged = JudgePurchase(c.answer, c.timedOut);
    EXPECT_EQ(judged.verdict, c.verdict);
    EXPECT_NE(judged.detail.find(c.detail), std::string::npos) << judged.detail;
  }
  PurchaseAnswer missing;
  missing.missingIdentity = true;
  EXPECT_EQ(JudgePurchase(missing, false).verdict, Verdict::Fail);
}

// Builds an order at price 10 with no buyer. With item false, equipment stays null, the shape of
// an order that carries nothing to buy.
std::shared_ptr<BM::OrderData> Order(const char* id, const char* seller, BM::OrderState state, bool item = true) {
  auto order = std::make_shared<BM::OrderData>();
  order->id = std::string(id);
  order->seller = std::string(seller);
  order->orderState = state;
  order->price = 10;
  if (item) order->equipment = std::make_shared<BM::Equipment>();
  return order;
}

TEST(BatchMarketSteps, TheBuyerPicksThePartnersNewestOrderOnSale) {
  BM::MarketOrderPage page;
  // One entry for each reason to pass an order over: a null pointer, a state that is not Active,
  // another seller, no equipment. Two orders then qualify and the first on the page must win, so
  // the page is read as newest first.
  page.orders = {nullptr,
                 Order("listed", "bob_S", BM::OrderState::Ready),
                 Order("other", "cy_S", BM::OrderState::Active),
                 Order("no-item", "bob_S", BM::OrderState::Active, false),
                 Order("newest", "bob_S", BM::OrderState::Active),
                 Order("older", "bob_S", BM::OrderState::Active)};
  // Starts at a value that no count can give, so the 1 below proves that it was written. It counts
  // the seller's Ready orders: of bob_S's four entries here, one is Ready.
  int32_t listed = -1;
  auto picked = PickOrder(page, "bob_S", &listed);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->id.str(), "newest");
  EXPECT_EQ(listed, 1);
  // A name that is a prefix of the seller's is another account.
  EXPECT_FALSE(PickOrder(page, "bob", &listed));
  EXPECT_EQ(listed, 0);
  page.orders = {Order("listed", "bob_S", BM::OrderState::Ready), Order("sold", "bob_S", BM::OrderState::Completed)};
  EXPECT_FALSE(PickOrder(page, "bob_S", &listed));
  EXPECT_EQ(listed, 1) << "listed, not on sale yet: the buyer waits";
}

// The region is what the server's account adds after the login name: ann_LocalServer less ann
// leaves _LocalServer, which is put behind bob. When the account does not begin with the login,
// adds nothing to it, or the login is empty, the partner's name is used bare.
TEST(BatchMarketSteps, ThePartnersAccountTakesTheRegionTheServerGaveThisPlayer) {
  EXPECT_EQ(PartnerAccount("ann", "ann_LocalServer", "bob"), "bob_LocalServer");
  EXPECT_EQ(PartnerAccount("ann", "ann", "bob"), "bob");
  EXPECT_EQ(PartnerAccount("ann", "someone_else", "bob"), "bob");
  EXPECT_EQ(PartnerAccount("", "ann_LocalServer", "bob"), "bob");
}

TEST(BatchMarketSteps, TheKeptFileReadsBackAndRefusesWhatThisClientDidNotWrite) {
  const Kept seller{true, "0a1b-2c", "it_3", 10, true};
  const auto back = ParseKept(FormatKept(seller));
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->seller);
  EXPECT_EQ(back->orderId, "0a1b-2c");
  EXPECT_EQ(back->itemId, "it_3");
  EXPECT_EQ(back->price, 10);
  EXPECT_TRUE(back->giftCodeUsed);
  // A record without an order is valid too: empty ids and price 0 must read back as a record and
  // not as a refusal.
  const auto empty = ParseKept(FormatKept(Kept{false, "", "", 0, false}));
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->seller);
  EXPECT_TRUE(empty->orderId.empty() && empty->itemId.empty());
  // The texts break the format in turn: missing fields, an unknown role word, a price that is not
  // digits alone, a gift code word other than the known ones, ids with path or shell characters,
  // fields out of order, and text after the last field.
  for (const char* bad :
       {"", "seller", "thief order=a item=b price=1 code=used", "seller order=a item=b price=-1 code=used",
        "seller order=a item=b price=1x code=used", "seller order=a item=b price=1 code=maybe",
        "seller order=../x item=b price=1 code=used", "seller order=a item=b;rm price=1 code=used",
        "seller item=b order=a price=1 code=used", "seller order=a item=b price=1 code=used extra"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseKept(bad));
  }
}

TEST(BatchMarketSteps, TheLastRunsOrderMustBeSoldToThePartner) {
  const Kept kept{true, "o-1", "it", 10, true};
  // Completed alone is not enough, the buyer must match the expected account too: the same order
  // passes for bob_S and fails for cy_S.
  auto sold = Order("o-1", "ann_S", BM::OrderState::Completed);
  sold->buyer = std::string("bob_S");
  EXPECT_EQ(JudgeLastOrder(kept, sold.get(), "bob_S").verdict, Verdict::Pass);
  EXPECT_NE(JudgeLastOrder(kept, sold.get(), "bob_S").detail.find("sold to bob_S for 10"), std::string::npos);
  EXPECT_EQ(JudgeLastOrder(kept, sold.get(), "cy_S").verdict, Verdict::Fail);
  // Still on sale is the partner's miss, which this run trades on; cancelled is a lost sale.
  for (const auto& [state, verdict] :
       {std::pair{BM::OrderState::Active, Verdict::Skip}, std::pair{BM::OrderState::Ready, Verdict::Skip},
        std::pair{BM::OrderState::Cancel, Verdict::Fail}}) {
    const auto open = Order("o-1", "ann_S", state);
    EXPECT_EQ(JudgeLastOrder(kept, open.get(), "bob_S").verdict, verdict) << KDR::EnumName(state);
  }
  EXPECT_NE(JudgeLastOrder(kept, nullptr, "bob_S").detail.find("unknown to the server"), std::string::npos);
}

TEST(BatchMarketSteps, APinIsFourDigits) {
  // A leading zero counts, so a PIN is handled as text: 0123 read as a number would lose a digit.
  EXPECT_TRUE(IsPin("0123"));
  for (const char* bad : {"", "123", "12345", "12a4", "12 4"}) EXPECT_FALSE(IsPin(bad)) << bad;
}

}  // namespace batch_market_steps_test
