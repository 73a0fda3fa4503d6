// The shop catalogue, its kept shops and the purchase audit, the VIP level arithmetic and the
// analytics destinations of shop spending.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "data/records/Item.h"
#include "data/static/DataHolder.h"
#include "market/PackagePurchaseView.h"
#include "market/ShopCommands.h"
#include "market/ShopCore.h"
#include "market/TransactionLoggerAdapter.h"
#include "market/tests/MarketTestSupport.h"

namespace shop_core_test {

using namespace market_test;
using BM::CurrencyID;
using BM::ItemType;
using BM::ShopId;
using KDR::Shop::Core::ShopCore;
using KDR::Shop::Core::ShopCustomer;
using KDR::Shop::Core::ShopDataBuilder;
using KDR::Shop::Models::TransactionAuditEntry;

// Exercises the shop builder, the purchase gate and the VIP and countdown arithmetic by direct
// calls, with no client or server between. The shop tests fill the item table through AddItem and
// read it back either from ShopDataBuilder or from a ShopCore, which keeps what it has built. The
// core reports purchases to the recorder declared here, which turns each entry into its log line
// on arrival, so the tests compare finished text. The later tests need no fixture: they run tables
// of cases through static functions.
class RecordingTransactions : public KDR::Shop::Interfaces::ITransactionLogger {
 public:
  std::vector<AuditLogEntry> lines;
  void LogTransaction(const TransactionAuditEntry& entry) override {
    lines.push_back(KDR::Shop::Logging::AuditLogFactory::ToAuditLog(entry));
  }
};

class ShopCoreTest : public MarketTest {
 protected:
  // The price is copied into a CurrencyData of the item's own and becomes its single cost. Callers
  // keep the returned id, because the table assigns it.
  int32_t AddItem(ItemType type, bool available, BM::CurrencyData price) {
    auto item = registry.AddData<BM::Item>();
    item->itemType = type;
    item->isAvailable = available;
    item->cost = platform::List<std::shared_ptr<BM::CurrencyData>>{std::make_shared<BM::CurrencyData>(price)};
    return item->id;
  }
  // Keeps the order of the offers, so comparing the result checks their sequence as well as which
  // items are there.
  static std::vector<int32_t> Ids(const BM::ShopData& shop) {
    std::vector<int32_t> ids;
    for (const auto& offer : shop.items) ids.push_back(offer->itemId);
    return ids;
  }
  // Must stay declared above core, which holds its address: members are destroyed in reverse
  // order, so the recorder outlives the core.
  RecordingTransactions transactions;
  ShopCore core{&transactions, "DefaultServer"};
  const ShopCustomer ann{"ann_s1", "Ann"};
};

TEST_F(ShopCoreTest, AShopOffersTheAvailableItemsOfItsTypeInTableOrder) {
  const int32_t potion = AddItem(ItemType::Healer, true, {50, CurrencyID::Gold});
  // The unavailable item stands between two available healer items, so the expected {potion,
  // elixir} proves both the filter and the table order.
  AddItem(ItemType::Healer, false, {1, CurrencyID::Gold});
  const int32_t charm = AddItem(ItemType::Mira, true, {3, CurrencyID::Diamond});
  const int32_t elixir = AddItem(ItemType::Healer, true, {70, CurrencyID::Gold});
  const int32_t banner = AddItem(ItemType::ClanShop, true, {9, CurrencyID::ClanCoin});
  const int32_t perk = AddItem(ItemType::VipStat, true, {5, CurrencyID::QMCoin});
  // None and the number 9 match no item, yet the builder must still return a shop that carries the
  // id asked for, with a list that is empty but not null.
  const struct {
    ShopId shop;
    std::vector<int32_t> items;
  } cases[] = {{ShopId::None, {}},       {static_cast<ShopId>(9), {}}, {ShopId::Healer, {potion, elixir}},
               {ShopId::Mirra, {charm}}, {ShopId::Clan, {banner}},     {ShopId::VipStat, {perk}}};
  for (const auto& c : cases) {
    const auto shop = ShopDataBuilder::BuildShop(c.shop);
    EXPECT_EQ(shop->shopId, c.shop);
    ASSERT_FALSE(shop->items.IsNull());
    EXPECT_EQ(Ids(*shop), c.items) << static_cast<int32_t>(c.shop);
    for (const auto& offer : shop->items) {
      EXPECT_EQ(offer->count, -1);
      EXPECT_TRUE(offer->isAvailable);
      EXPECT_EQ(offer->countdownType, BM::CountdownType::None);
      ASSERT_EQ(offer->cost.size(), 1u);
    }
  }
  // Calling the builder directly goes round the shop the core keeps. Both builds list the same
  // potion first, so only the offer id can differ.
  const auto first = ShopDataBuilder::BuildShop(ShopId::Healer), second = ShopDataBuilder::BuildShop(ShopId::Healer);
  EXPECT_NE(first->items[0]->guid, second->items[0]->guid) << "every build hands out new offer ids";
}

TEST_F(ShopCoreTest, AKeptShopIsBuiltAgainOnlyWhenTheItemTableChanges) {
  const int32_t potion = AddItem(ItemType::Healer, true, {50, CurrencyID::Gold});
  const auto shop = core.GetShop(ShopId::Healer);
  std::string reason;
  for (int i = 0; i < 5; ++i) {
    // Compares pointers: the very same shop object must come back, not an equal copy.
    EXPECT_EQ(core.GetShop(ShopId::Healer), shop);
    EXPECT_TRUE(
        core.TryBuy(ann, ShopId::Healer, potion, reason, [](const BM::ShopItemData&, std::string&) { return true; }));
  }
  // The first GetShop built the shop; the five reads and five purchases after it added no build.
  EXPECT_EQ(core.BuildCount(), 1) << "purchases read the kept shop";
  const std::string guid = shop->items[0]->guid.str();
  // The new row is what makes the kept shop stale. The next GetShop notices it by itself, without
  // a call to reset the core.
  const int32_t elixir = AddItem(ItemType::Healer, true, {70, CurrencyID::Gold});
  const auto rebuilt = core.GetShop(ShopId::Healer);
  EXPECT_EQ(core.BuildCount(), 2);
  EXPECT_EQ(Ids(*rebuilt), (std::vector<int32_t>{potion, elixir}));
  EXPECT_NE(rebuilt->items[0]->guid.str(), guid);
  // The rebuild makes a new object instead of changing the old one, so whoever still holds the
  // earlier shop keeps a consistent list.
  EXPECT_EQ(shop->items.size(), 1u) << "a shop handed out earlier is left as it was";
}

TEST_F(ShopCoreTest, APurchaseIsAuditedWithItsOutcomeRealPriceAndCurrency) {
  const int32_t potion = AddItem(ItemType::Healer, true, {50, CurrencyID::Gold});
  const int32_t hidden = AddItem(ItemType::Healer, false, {1, CurrencyID::Gold});
  const int32_t perk = AddItem(ItemType::VipStat, true, {5, CurrencyID::QMCoin});
  // `settles` is what the callback answers, `bought` what TryBuy must return and `lines` how many
  // audit entries must follow. The second case fails while settling and still logs the price of
  // 50; the last three fail earlier and log nothing.
  const struct {
    ShopId shop;
    int32_t item;
    bool settles;
    bool bought;
    std::size_t lines;
    const char* description;
    std::string value, object;
  } cases[] = {
      {ShopId::Healer, potion, true, true, 1, "Currency=Gold;Success=True", "50",
       "Item=" + std::to_string(potion) + ";Shop=Healer;Promotion=;Reason="},
      {ShopId::Healer, potion, false, false, 1, "Currency=Gold;Success=False", "50",
       "Item=" + std::to_string(potion) + ";Shop=Healer;Promotion=;Reason=NotEnoughMoney"},
      {ShopId::VipStat, perk, true, true, 1, "Currency=QMCoin;Success=True", "5",
       "Item=" + std::to_string(perk) + ";Shop=VipStat;Promotion=;Reason="},
      {ShopId::Healer, hidden, true, false, 0, "", "", ""},
      {ShopId::Mirra, potion, true, false, 0, "", "", ""},
      {ShopId::None, potion, true, false, 0, "", "", ""},
  };
  for (const auto& c : cases) {
    transactions.lines.clear();
    std::string reason;
    bool settled = false;
    // The callback takes the place of charging and delivering. TryBuy calls it only for an item on
    // offer and returns its answer, and the text written to `why` ends up after "Reason=" in the
    // audit line.
    const bool bought = core.TryBuy(ann, c.shop, c.item, reason, [&](const BM::ShopItemData&, std::string& why) {
      settled = true;
      if (!c.settles) why = "NotEnoughMoney";
      return c.settles;
    });
    EXPECT_EQ(bought, c.bought) << c.item;
    ASSERT_EQ(transactions.lines.size(), c.lines) << c.item;
    if (c.lines == 0) {
      EXPECT_EQ(reason, ShopCore::kNotAvailable);
      EXPECT_FALSE(settled) << "nothing is charged for an item not on offer";
      continue;
    }
    const AuditLogEntry& line = transactions.lines[0];
    // Healer and VIP stat purchases share this action; only the object text tells which shop sold
    // the item.
    EXPECT_EQ(line.ActionType, BM::LogAction::BuyMira);
    EXPECT_EQ(line.Description, c.description);
    EXPECT_EQ(line.ActionValue, c.value);
    EXPECT_EQ(line.ActionObject, c.object);
    EXPECT_EQ(line.Username, "ann_s1");
    EXPECT_EQ(line.CharacterName, "Ann");
    EXPECT_EQ(line.Server, "DefaultServer");
  }
  // An entry with nothing filled in keeps the line's form.
  TransactionAuditEntry bare;
  bare.ShopId = "Healer";
  bare.ItemId = 7;
  bare.Success = true;
  const AuditLogEntry line = KDR::Shop::Logging::AuditLogFactory::ToAuditLog(bare);
  // The keys stay even when their values are empty, and an unset price is written as 0, so a line
  // can be split the same way whatever was filled in.
  EXPECT_EQ(line.Description, "Currency=;Success=True");
  EXPECT_EQ(line.ActionValue, "0");
  EXPECT_EQ(line.ActionObject, "Item=7;Shop=Healer;Promotion=;Reason=");
  EXPECT_EQ(line.Scope, LogScope::Player);
}

TEST(ShopSpending, EachShopReportsItsDestination) {
  // VipStat has no destination of its own and shares the fallback with an unknown shop id.
  const std::pair<ShopId, const char*> cases[] = {{ShopId::Healer, "faction_war_potion"},
                                                  {ShopId::Mirra, "shop_mirra"},
                                                  {ShopId::Clan, "shop_clan"},
                                                  {ShopId::VipStat, "shop_other"},
                                                  {static_cast<ShopId>(9), "shop_other"}};
  for (auto [shop, destination] : cases) EXPECT_EQ(ShopCommands::SpendingDestination(shop), destination);
}

TEST(VipLevels, LevelsBeginAtFiftyTimesTheSquareAndProgressFillsEachLevel) {
  // Level n begins at 50 * n * n points. With 125 points the level is 1, which runs from 50 to
  // 200: 75 points into a span of 150, so progress is 0.5. The pairs 49/50, 199/200 and 449/450
  // sit on both sides of a boundary, where progress falls back to 0.
  const struct {
    int32_t points, level;
    float progress, into, span;
  } cases[] = {{0, 0, 0, 0, 50},
               {49, 0, 0.98f, 49, 50},
               {50, 1, 0, 0, 150},
               {125, 1, 0.5f, 75, 150},
               {199, 1, 149.0f / 150, 149, 150},
               {200, 2, 0, 0, 250},
               {449, 2, 249.0f / 250, 249, 250},
               {450, 3, 0, 0, 350}};
  for (const auto& c : cases) {
    EXPECT_EQ(PlayerBehavior::GetVipLevel(c.points), c.level) << c.points;
    EXPECT_FLOAT_EQ(PlayerBehavior::GetVipProgress(c.points), c.progress) << c.points;
    const auto [into, span] = PlayerBehavior::GetVipExpData(c.points);
    EXPECT_FLOAT_EQ(into, c.into) << c.points;
    EXPECT_FLOAT_EQ(span, c.span) << c.points;
  }
}

TEST(PackageOffers, TheTimeLeftCountsTheOffersOwnClockAndARunOutOfferShowsZeros) {
  // One fixed moment serves both to set the end times and to read the time left, so the run time
  // of the test cannot shift a result.
  const DateTime now = DateTime::Now();
  // 3725 seconds are 3600 + 120 + 5, hence 01h02m05s. The countdown type picks the clock: an
  // online offer runs on although its end time is now, a real-time one although no online time is
  // left, and None counts as run out even with 50 seconds on both.
  const struct {
    BM::CountdownType type;
    double online;
    double endInSeconds;
    const char* text;
    bool expired;
  } cases[] = {{BM::CountdownType::OnlineOnly, 3725, 0, "01h02m05s", false},
               {BM::CountdownType::OnlineOnly, 0, 0, "00:00:00", true},
               {BM::CountdownType::RealTime, 0, 90.5, "00h01m30s", false},
               {BM::CountdownType::RealTime, 0, -1, "00:00:00", true},
               {BM::CountdownType::None, 50, 50, "00:00:00", true}};
  for (const auto& c : cases) {
    BM::BoxSuggestion offer;
    offer.countdownType = c.type;
    offer.remainingOnlineTime = c.online;
    offer.endTime = KDR::DataModel::Utils::DataUtils::TimeToString(now.AddSeconds(c.endInSeconds));
    bool expired = false;
    EXPECT_EQ(PackagePurchaseView::TimeLeftText(offer, now, expired), c.text) << static_cast<int>(c.type);
    EXPECT_EQ(expired, c.expired) << static_cast<int>(c.type);
  }
}

}  // namespace shop_core_test
