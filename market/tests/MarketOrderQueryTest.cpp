// The market's page query: its refusals, its paging, the order of the two lists, the two-minute
// rule for listed orders (in UTC, whatever the zone), the filter validation against the options and
// the matching of items.
#include <gtest/gtest.h>

#include "market/tests/MarketTestSupport.h"
#include "platform/engine/Debug.h"
#include "platform/testing/TimeZoneScope.h"

namespace market_order_query_test {

using namespace market_test;

// A fixed local time is passed to every query instead of the clock, so the two-minute limits can
// be tested to the second.
const DateTime kNow(2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Local);

// The text form of a time that many seconds after kNow: In(119) is 12:01:59 local time, and
// In(-30) lies half a minute in the past.
std::string In(double seconds) { return KDR::DataModel::Utils::DataUtils::TimeToString(kNow.AddSeconds(seconds)); }

// Ids carry the position in the list, so Active(3) gives a0, a1, a2 and Active(2, 5) gives a5, a6.
// The expected results below rely on this to show the order of the walk.
OrderList Active(int count, int from = 0) {
  OrderList list;
  for (int i = from; i < from + count; ++i) list.push_back(Order("a" + std::to_string(i), OrderState::Active));
  return list;
}

class MarketOrderQueryTest : public MarketTest {
 protected:
  // Queries the fixture's two lists at kNow. An empty seller asks for the public market, while a
  // name asks for that seller's own orders. Filters left out are passed as null.
  BM::MarketOrderPage Run(int32_t page, bool isItem = true, const MarketItemFilter* item = nullptr,
                          const MarketIngredientFilter* ingredient = nullptr, std::string_view seller = "") {
    return MarketOrderQuery::Execute(active, ready, config.get(), page, isItem, seller, item, ingredient, kNow);
  }
  std::shared_ptr<BM::GameDataConfig> config = Config(20);
  OrderList active, ready;
};

TEST_F(MarketOrderQueryTest, RefusalsCarryNoOrdersAndNoCounts) {
  // Five orders are on sale, so an empty page can only come from the refusal and not from an empty
  // market.
  active = Active(5);
  MarketItemFilter gold;
  gold.currency = MarketSellCurrency::Gold;
  struct Case {
    const char* name;
    int32_t page;
    bool config;
    const MarketItemFilter* filter;
    MarketQueryStatus status;
  };
  // Each row breaks a single condition and keeps the others good, so the status can be traced to
  // that condition.
  const Case cases[] = {
      {"page 0", 0, true, nullptr, MarketQueryStatus::InvalidRequest},
      {"page -1", -1, true, nullptr, MarketQueryStatus::InvalidRequest},
      {"no tuning record", 1, false, nullptr, MarketQueryStatus::Unavailable},
      {"item filter in gold", 1, true, &gold, MarketQueryStatus::InvalidFilter},
  };
  for (const Case& c : cases) {
    const BM::MarketOrderPage page = MarketOrderQuery::Execute(active, ready, c.config ? config.get() : nullptr, c.page,
                                                               true, "", c.filter, nullptr, kNow);
    EXPECT_EQ(page.status, c.status) << c.name;
    EXPECT_TRUE(page.orders.empty()) << c.name;
    EXPECT_EQ(page.totalCount, 0) << c.name;
    EXPECT_EQ(page.totalPages, 0) << c.name;
    // The page number comes back as it was asked, even -1, so the asker can still match the
    // refusal to its request.
    EXPECT_EQ(page.page, c.page) << c.name;
  }
}

TEST_F(MarketOrderQueryTest, PagesAreCutFromTheConfiguredSizeWithinOneToAHundred) {
  active = Active(45);
  struct Case {
    int32_t pageSize, page;
    int32_t onPage, totalPages;
  };
  // With 45 orders and 20 to a page there are 3 pages, and the last holds 45 - 40 = 5. Sizes 0 and
  // -3 count as 1, which gives 45 pages of one order. Size 250 counts as 100, so all 45 fit on one
  // page.
  const Case cases[] = {
      {20, 1, 20, 3}, {20, 3, 5, 3},  {20, 4, 0, 3},  // past the end: empty, the true totals
      {0, 1, 1, 45},  {-3, 2, 1, 45}, {250, 1, 45, 1}, {100, 1, 45, 1},
  };
  for (const Case& c : cases) {
    config->orderPageSize = c.pageSize;
    const BM::MarketOrderPage page = Run(c.page);
    EXPECT_EQ(page.status, MarketQueryStatus::Success);
    EXPECT_EQ(static_cast<int32_t>(page.orders.size()), c.onPage) << c.pageSize << " p" << c.page;
    EXPECT_EQ(page.totalCount, 45);
    EXPECT_EQ(page.totalPages, c.totalPages) << c.pageSize;
  }
  // The 45 orders above cannot show the upper limit at work. With 250 orders and a size cut to
  // 100, the third page holds 250 - 200 = 50.
  config->orderPageSize = 250;
  active = Active(250);
  EXPECT_EQ(Run(1).orders.size(), 100u) << "no page holds more than 100";
  EXPECT_EQ(Run(3).orders.size(), 50u);
}

TEST_F(MarketOrderQueryTest, ListedOrdersComeFirstAndEachListIsWalkedFromItsEnd) {
  active = Active(3);
  ready = {Order("r0", OrderState::Ready, EquipmentType::Helmet, RareType::Common, {}, "seller", In(10)),
           Order("r1", OrderState::Ready, EquipmentType::Helmet, RareType::Common, {}, "seller", In(10))};
  // Five orders at four to a page put the page break inside the active list. This shows that the
  // second page goes on where the first stopped, with a0, and does not start over on either list.
  config->orderPageSize = 4;
  EXPECT_EQ(Ids(Run(1)), (std::vector<std::string>{"r1", "r0", "a2", "a1"}));
  EXPECT_EQ(Ids(Run(2)), (std::vector<std::string>{"a0"}));
}

TEST_F(MarketOrderQueryTest, OnlyOrdersOfTheirPassAndMarketAreListed) {
  // Each entry but the first and the stone has one reason to be left out: its state, its place in
  // the wrong list, a null pointer or a missing item. The stone is on sale, but only in the
  // ingredient market.
  active = {Order("on sale", OrderState::Active),
            Order("cancelled", OrderState::Cancel),
            Order("sold", OrderState::Completed),
            Order("listed in the wrong list", OrderState::Ready),
            Order("stone", OrderState::Active, EquipmentType::Ingredient),
            nullptr};
  // Without an item the order cannot be placed in either market, so it must appear in neither of
  // the two results below.
  active.push_back(std::make_shared<OrderData>());  // no item
  active.back()->orderState = OrderState::Active;
  // Its time would let it through, so only its state keeps it out of the listed orders.
  ready = {Order("on sale in the wrong list", OrderState::Active, EquipmentType::Helmet, RareType::Common, {}, "seller",
                 In(0))};
  EXPECT_EQ(Ids(Run(1, true)), (std::vector<std::string>{"on sale"}));
  EXPECT_EQ(Ids(Run(1, false)), (std::vector<std::string>{"stone"}));
}

TEST_F(MarketOrderQueryTest, AListedOrderShowsForEveryoneFromTwoMinutesBeforeItGoesOnSaleInAnyZone) {
  for (const char* zone : {"UTC", "Asia/Ho_Chi_Minh", "America/New_York"}) {
    // The zone holds for one turn of the loop, and the orders are made after it is set. kNow is a
    // local time, so its instant moves with the zone: noon is 05:00 UTC in Ho Chi Minh City and
    // 17:00 UTC in New York on that day.
    platform::testing::TimeZoneScope tz(zone);
    ready = {Order("119", OrderState::Ready, EquipmentType::Helmet, RareType::Common, {}, "seller", In(119)),
             Order("120", OrderState::Ready, EquipmentType::Helmet, RareType::Common, {}, "seller", In(120)),
             Order("past", OrderState::Ready, EquipmentType::Helmet, RareType::Common, {}, "seller", In(-30))};
    // The limit is strict: 119 seconds ahead is shown and 120 is not. An order whose time has
    // already passed stays visible while it is still listed. "past" comes first because the list
    // is walked from its end.
    EXPECT_EQ(Ids(Run(1)), (std::vector<std::string>{"past", "119"})) << zone;
    // The seller sees every listed order of theirs, whatever its time.
    EXPECT_EQ(Ids(Run(1, true, nullptr, nullptr, "seller")), (std::vector<std::string>{"past", "120", "119"})) << zone;
    // Asking for a seller's orders hides those of others, even "past", which the public market
    // shows.
    EXPECT_TRUE(Run(1, true, nullptr, nullptr, "someone else").orders.empty());
    // The same instant given in UTC.
    const BM::MarketOrderPage utc =
        MarketOrderQuery::Execute(active, ready, config.get(), 1, true, "", nullptr, nullptr, kNow.ToUniversalTime());
    EXPECT_EQ(Ids(utc), (std::vector<std::string>{"past", "119"})) << zone;
  }
}

TEST_F(MarketOrderQueryTest, AListedOrderWhoseTimeDoesNotReadIsLeftOutAndLogged) {
  platform::LogCapture log;
  // The list is walked from its end, so the order named "empty" is met before "garbled". That is
  // why the log line below names it as the first; the word is its id, not a description of its
  // time.
  ready = {Order("garbled", OrderState::Ready, EquipmentType::Helmet, RareType::Common, {}, "seller", "soon-ish"),
           Order("empty", OrderState::Ready, EquipmentType::Helmet, RareType::Common, {}, "seller", ""),
           Order("fine", OrderState::Ready, EquipmentType::Helmet, RareType::Common, {}, "seller", In(5))};
  const BM::MarketOrderPage page = Run(1);
  EXPECT_EQ(Ids(page), (std::vector<std::string>{"fine"}));
  // The two dropped orders are missing from the total as well, so the page count does not promise
  // orders that cannot be shown.
  EXPECT_EQ(page.totalCount, 1);
  EXPECT_TRUE(log.Contains("2 ready order(s) left out: activation time unreadable (first: empty)"));
}

// ---- validation

TEST_F(MarketOrderQueryTest, SelectionsAreBoundedAtSixtyFour) {
  auto& groups = config->marketFilters->item->groups;
  groups = {};
  // All 65 groups exist and are usable, so when the 65th selection is refused its number is the
  // only possible cause.
  for (int i = 0; i < 65; ++i) groups.push_back(Group("G" + std::to_string(i), {EquipmentType::Helmet}));
  MarketItemFilter filter;
  for (int i = 0; i < 64; ++i) filter.equipmentGroups.push_back("G" + std::to_string(i));
  active = Active(2);
  EXPECT_EQ(Run(1, true, &filter).status, MarketQueryStatus::Success);
  // The filter is applied and not merely accepted: both orders are helmets and match the selected
  // groups, although 64 are named.
  EXPECT_EQ(Run(1, true, &filter).totalCount, 2);
  filter.equipmentGroups.push_back("G64");
  EXPECT_EQ(Run(1, true, &filter).status, MarketQueryStatus::InvalidFilter);
}

TEST_F(MarketOrderQueryTest, FiltersAreCheckedAgainstTheOptions) {
  auto& item = *config->marketFilters->item;
  // "Twice" stands for one id with a usable and a disabled entry: the shared id makes it invalid,
  // although one entry alone would pass. "Bad" is enabled but holds a type that does not belong in
  // the item market.
  item.groups = {Group("Helmets", {EquipmentType::Helmet}), Group("Twice", {EquipmentType::Pet}),
                 Group("Twice", {EquipmentType::Pet}, false), Group("Off", {EquipmentType::Boot}, false),
                 Group("Bad", {EquipmentType::Ingredient})};
  item.currencies = {MarketSellCurrency::Gold};
  // Speed is offered by the options on purpose: a stat has to be configured and also be one that
  // stones carry, and Speed fails only the second test.
  item.stats = {StatType::Damage, StatType::Speed};
  auto& ingredient = *config->marketFilters->ingredient;
  ingredient.stats = {StatType::Damage, StatType::Critical};

  // Starts from an empty filter and lets the caller change one field, so each row of the table
  // differs from a valid filter in that field alone.
  const auto item_ = [](auto set) {
    MarketItemFilter f;
    set(f);
    return f;
  };
  const auto stone = [](auto set) {
    MarketIngredientFilter f;
    set(f);
    return f;
  };
  struct ItemCase {
    const char* name;
    MarketItemFilter filter;
    bool valid;
  };
  const ItemCase itemCases[] = {
      {"nothing selected", item_([](auto&) {}), true},
      {"a usable group", item_([](auto& f) { f.equipmentGroups = {"Helmets"}; }), true},
      {"a group id two entries share", item_([](auto& f) { f.equipmentGroups = {"Twice"}; }), false},
      {"a disabled group", item_([](auto& f) { f.equipmentGroups = {"Off"}; }), false},
      {"a group of ingredients", item_([](auto& f) { f.equipmentGroups = {"Bad"}; }), false},
      {"an unknown group", item_([](auto& f) { f.equipmentGroups = {"Nope"}; }), false},
      {"a configured rarity", item_([](auto& f) { f.rarities = {RareType::Epic}; }), true},
      {"a rarity that names no member", item_([](auto& f) { f.rarities = {static_cast<RareType>(9)}; }), false},
      {"a stone stat", item_([](auto& f) { f.stats = {StatType::Damage}; }), true},
      {"a configured stat no stone carries", item_([](auto& f) { f.stats = {StatType::Speed}; }), false},
      {"gold, though the options list it", item_([](auto& f) { f.currency = MarketSellCurrency::Gold; }), false},
  };
  for (const ItemCase& c : itemCases)
    EXPECT_EQ(MarketOrderQuery::Validate(config->marketFilters.get(), true, &c.filter, nullptr), c.valid) << c.name;

  // The Epic filter passed in the table above. With the rarity choice switched off the same
  // selection is refused, so a client holding an older choice is not served by it.
  item.rarityEnabled = false;
  const MarketItemFilter epic = item_([](auto& f) { f.rarities = {RareType::Epic}; });
  EXPECT_FALSE(MarketOrderQuery::Validate(config->marketFilters.get(), true, &epic, nullptr)) << "rarity choice off";

  struct StoneCase {
    const char* name;
    MarketIngredientFilter filter;
    bool currencyChoice, valid;
  };
  // Gold is valid for stones only while the currency choice is on, and shard not even then.
  // Critical is among the configured stats; Health is not.
  const StoneCase stoneCases[] = {
      {"gold with the choice on", stone([](auto& f) { f.currency = MarketSellCurrency::Gold; }), true, true},
      {"gold with the choice off", stone([](auto& f) { f.currency = MarketSellCurrency::Gold; }), false, false},
      {"shard, never allowed", stone([](auto& f) { f.currency = MarketSellCurrency::Shard; }), true, false},
      {"a stone stat", stone([](auto& f) { f.stats = {StatType::Critical}; }), true, true},
      {"a stone stat not configured", stone([](auto& f) { f.stats = {StatType::Health}; }), true, false},
  };
  for (const StoneCase& c : stoneCases) {
    // Set again for each row, because the options are shared by the whole loop.
    ingredient.currencyEnabled = c.currencyChoice;
    EXPECT_EQ(MarketOrderQuery::Validate(config->marketFilters.get(), false, nullptr, &c.filter), c.valid) << c.name;
  }

  // Without settings only an empty filter passes.
  const MarketItemFilter helmets = item_([](auto& f) { f.equipmentGroups = {"Helmets"}; });
  // Null settings do not refuse everything: a request that selects nothing has nothing to be
  // checked and passes.
  const MarketItemFilter empty;
  EXPECT_FALSE(MarketOrderQuery::Validate(nullptr, true, &helmets, nullptr));
  EXPECT_TRUE(MarketOrderQuery::Validate(nullptr, true, &empty, nullptr));
  const MarketIngredientFilter gold = stone([](auto& f) { f.currency = MarketSellCurrency::Gold; });
  EXPECT_FALSE(MarketOrderQuery::Validate(nullptr, false, nullptr, &gold));
}

// ---- matching

TEST_F(MarketOrderQueryTest, ItemsMatchGroupsAndRaritiesByAnyAndStatsByAll) {
  config->marketFilters->item->groups = {Group("Helmets", {EquipmentType::Helmet}),
                                         Group("Pets", {EquipmentType::Pet})};
  // The boot is in neither selected group and drops out throughout. "zero" has the damage stat
  // with the value 0, to tell a stat that is listed from one that is held.
  active = {Order("helmet", OrderState::Active, EquipmentType::Helmet, RareType::Epic, {{StatType::Damage, 2}}),
            Order("pet", OrderState::Active, EquipmentType::Pet, RareType::Rare,
                  {{StatType::Damage, 1}, {StatType::Health, 3}}),
            Order("boot", OrderState::Active, EquipmentType::Boot, RareType::Epic, {{StatType::Damage, 1}}),
            Order("zero", OrderState::Active, EquipmentType::Helmet, RareType::Epic, {{StatType::Damage, 0}})};
  // Both stats must be configured, or the later queries would be refused as invalid and give empty
  // pages for the wrong reason.
  config->marketFilters->item->stats = {StatType::Damage, StatType::Health};
  MarketItemFilter f;
  f.equipmentGroups = {"Helmets", "Pets"};
  EXPECT_EQ(Ids(Run(1, true, &f)), (std::vector<std::string>{"zero", "pet", "helmet"}));
  f.rarities = {RareType::Epic};
  EXPECT_EQ(Ids(Run(1, true, &f)), (std::vector<std::string>{"zero", "helmet"}));
  // The rarities are cleared so that the stat is tested by itself: the rare pet comes back, and
  // "zero" goes although it is epic.
  f.rarities = {};
  f.stats = {StatType::Damage};
  EXPECT_EQ(Ids(Run(1, true, &f)), (std::vector<std::string>{"pet", "helmet"})) << "a stat at 0 is not held";
  // An item must hold every chosen stat. The pet has damage 1 and health 3 and stays; the helmet
  // has damage only.
  f.stats = {StatType::Damage, StatType::Health};
  EXPECT_EQ(Ids(Run(1, true, &f)), (std::vector<std::string>{"pet"}));
}

TEST_F(MarketOrderQueryTest, IngredientsMatchStatsByAnyAndTheirSellCurrency) {
  auto diamond = Order("diamond stone", OrderState::Active, EquipmentType::Ingredient, RareType::Common,
                       {{StatType::Critical, 1}});
  // The sell currency is found through the card, so this id is what makes the stone sell for
  // diamonds. The other stone keeps the id the helper gave it.
  diamond->equipment->itemId = kDiamondStone;
  active = {
      Order("gold stone", OrderState::Active, EquipmentType::Ingredient, RareType::Common, {{StatType::Damage, 1}}),
      diamond};
  MarketIngredientFilter f;
  f.stats = {StatType::Damage, StatType::Critical};
  // One stat of the two is enough here, unlike for items: each stone holds only one of them and
  // both are found.
  EXPECT_EQ(Ids(Run(1, false, nullptr, &f)), (std::vector<std::string>{"diamond stone", "gold stone"}));
  f.stats = {};
  f.currency = MarketSellCurrency::Diamond;
  EXPECT_EQ(Ids(Run(1, false, nullptr, &f)), (std::vector<std::string>{"diamond stone"}));
  // Changes the shared card and not the order, so the order itself is still on sale and only the
  // currency filter loses it.
  cards->GetCard(kDiamondStone)->canSell = false;
  EXPECT_TRUE(Run(1, false, nullptr, &f).orders.empty()) << "an item that cannot be sold has no sell currency";
}

TEST(MarketOrderQueryRules, HasFiltersSeesOnlyTheChosenMarket) {
  MarketItemFilter item;
  MarketIngredientFilter ingredient;
  EXPECT_FALSE(MarketOrderQuery::HasFilters(true, nullptr, nullptr));
  EXPECT_FALSE(MarketOrderQuery::HasFilters(true, &item, &ingredient));
  // The ingredient filter is now active, but a query for items must not be taken as filtered
  // because of it. The next two lines ask the same pair for each market.
  ingredient.currency = MarketSellCurrency::Gold;
  EXPECT_FALSE(MarketOrderQuery::HasFilters(true, &item, &ingredient));
  EXPECT_TRUE(MarketOrderQuery::HasFilters(false, &item, &ingredient));
  item.rarities = {RareType::Rare};
  EXPECT_TRUE(MarketOrderQuery::HasFilters(true, &item, nullptr));
}

}  // namespace market_order_query_test
