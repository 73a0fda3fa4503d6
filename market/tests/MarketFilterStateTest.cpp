// The client's market filters (normalisation, storage, the pending request and its answer) and the
// refresh throttle of both sides.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "market/MarketFilterClientState.h"
#include "market/MarketRefreshState.h"
#include "market/tests/MarketTestSupport.h"
#include "platform/engine/Engine.h"

namespace market_filter_state_test {

using namespace market_test;
using BM::MarketFilterSettings;
using platform::Str;

// Exercises the client's filter state and the refresh throttle as plain objects, with no server or
// window. Stored preferences are normalised against the settings and become both the applied
// filters and the draft; a query takes a snapshot of the draft, and only the matching answer can
// turn that snapshot into the applied filters. The throttle tests pass the current time in as a
// number, so nothing waits. The request counter and the client clock are static and outlive each
// test's state object, which is why the tests that rely on them start from a set value or from a
// key of their own.
std::shared_ptr<MarketFilterSettings> Settings() {
  auto settings = std::make_shared<MarketFilterSettings>();
  settings->item->groups = {Group("Horse", {EquipmentType::Horse}), Group("Pet", {EquipmentType::Pet})};
  return settings;
}

// Keeps the ids exactly as given, with order, repeats and unknown ones, because tidying them is
// the job of the code under test.
MarketFilterPreferences Stored(std::initializer_list<const char*> groups) {
  MarketFilterPreferences p;
  for (const char* g : groups) p.item->equipmentGroups.push_back(Str(g));
  return p;
}

std::vector<std::string> Groups(const MarketFilterClientState::Preferences& p) {
  return {p->item->equipmentGroups.begin(), p->item->equipmentGroups.end()};
}

class MarketFilterStateTest : public ::testing::Test {
 protected:
  platform::Engine engine{platform::EngineOptions{"market-filters", true, -1}};
  platform::EngineScope scope{engine};
  std::shared_ptr<MarketFilterSettings> settings = Settings();
  MarketFilterClientState state;
};

TEST_F(MarketFilterStateTest, NormalisingKeepsOnlyWhatTheOptionsAllowSortedAndOnce) {
  // `set` shapes the stored preferences and the options of one case; `check` sees only the
  // normalised result.
  struct Case {
    const char* name;
    std::function<void(MarketFilterPreferences&, MarketFilterSettings&)> set;
    std::function<void(const MarketFilterPreferences&)> check;
  };
  const Case cases[] = {
      {"groups Pet, Horse, Pet and an unknown one",
       [](auto& p, auto&) {
         // The repeat and the unknown id go, and the rest is sorted: Horse, Pet.
         p = Stored({"Pet", "Horse", "Pet", "unknown"});
       },
       [](const auto& p) {
         EXPECT_EQ(std::vector<std::string>(p.item->equipmentGroups.begin(), p.item->equipmentGroups.end()),
                   (std::vector<std::string>{"Horse", "Pet"}));
       }},
      {"an id two entries share, one of them disabled",
       [](auto& p, auto& s) {
         p = Stored({"Pet", "Horse"});
         // The settings already hold an enabled Pet. A second entry with the same id makes the id
         // ambiguous even though it is disabled, so Pet is dropped altogether and only Horse
         // remains.
         s.item->groups.push_back(Group("Pet", {EquipmentType::Pet}, false));
       },
       [](const auto& p) { EXPECT_EQ(p.item->equipmentGroups, platform::List<Str>{Str("Horse")}); }},
      {"item currency gold", [](auto& p, auto&) { p.item->currency = MarketSellCurrency::Gold; },
       [](const auto& p) { EXPECT_EQ(p.item->currency, MarketSellCurrency::Any); }},
      {"ingredient diamond, allowed", [](auto& p, auto&) { p.ingredient->currency = MarketSellCurrency::Diamond; },
       [](const auto& p) { EXPECT_EQ(p.ingredient->currency, MarketSellCurrency::Diamond); }},
      {"ingredient diamond, not listed",
       [](auto& p, auto& s) {
         p.ingredient->currency = MarketSellCurrency::Diamond;
         // Diamond passes in the case above with the default list; once only Gold is listed it
         // falls back to Any.
         s.ingredient->currencies = {MarketSellCurrency::Gold};
       },
       [](const auto& p) { EXPECT_EQ(p.ingredient->currency, MarketSellCurrency::Any); }},
      {"ingredient shard", [](auto& p, auto&) { p.ingredient->currency = MarketSellCurrency::Shard; },
       [](const auto& p) { EXPECT_EQ(p.ingredient->currency, MarketSellCurrency::Any); }},
      {"item options off",
       [](auto& p, auto& s) {
         // Stored replaces the whole preferences, so it has to precede the single fields set below
         // it.
         p = Stored({"Pet"});
         p.item->rarities = {RareType::Rare};
         p.item->stats = {StatType::Damage};
         p.ingredient->stats = {StatType::Damage};
         // Switching the item options off empties the whole item half. The ingredient half is
         // judged by its own options and keeps Damage.
         s.item->enabled = false;
       },
       [](const auto& p) {
         EXPECT_TRUE(p.item->equipmentGroups.empty());
         EXPECT_TRUE(p.item->rarities.empty());
         EXPECT_TRUE(p.item->stats.empty());
         EXPECT_EQ(p.ingredient->stats, platform::List<StatType>{StatType::Damage});
       }},
      {"rarities repeated, unsorted and undefined",
       [](auto& p, auto&) {
         // Value 7 is not a defined rarity and is dropped; the repeated Epic is kept once, after
         // Common.
         p.item->rarities = {RareType::Epic, static_cast<RareType>(7), RareType::Common, RareType::Epic};
       },
       [](const auto& p) {
         EXPECT_EQ(p.item->rarities, (platform::List<RareType>{RareType::Common, RareType::Epic}));
       }},
  };
  for (const Case& c : cases) {
    MarketFilterPreferences stored;
    // Each case gets option objects of its own, so a case that adds a group or switches the item
    // half off cannot affect the next one.
    MarketFilterSettings options = *Settings();
    options.item = std::make_shared<BM::MarketItemFilterOptions>(*options.item);
    options.ingredient = std::make_shared<BM::MarketIngredientFilterOptions>(*options.ingredient);
    c.set(stored, options);
    SCOPED_TRACE(c.name);
    c.check(*MarketFilterClientState::Normalize(&stored, &options));
  }
}

TEST_F(MarketFilterStateTest, StoredFiltersRestoreNormalisedAndTextThatIsNotJsonRestoresNothing) {
  // Serialising does not normalise: the repeat and the unknown id are written out as they are and
  // only fall away on restore. The literal also pins the field names, their order and the numeric
  // currency.
  const std::string json = Stored({"Pet", "Horse", "Pet", "unknown"}).ToJson();
  EXPECT_EQ(json,
            R"({"item":{"equipmentGroups":["Pet","Horse","Pet","unknown"],"rarities":[],"currency":0,"stats":[]},)"
            R"("ingredient":{"stats":[],"currency":0}})");
  state.Restore(json, settings.get());
  EXPECT_EQ(Groups(state.Applied), (std::vector<std::string>{"Horse", "Pet"}));
  EXPECT_EQ(Groups(state.Draft), Groups(state.Applied));
  // Separate item objects matter because edits write straight into the draft; with a shared one
  // they would change the applied filters before any answer came.
  EXPECT_NE(state.Draft->item, state.Applied->item) << "the draft is a copy";
  // The texts cover broken JSON, valid JSON that is not an object, and an object whose field has
  // the wrong type. Horse and Pet are still applied from the restore above, so the first text must
  // also replace them and not merely be ignored.
  for (const char* text : {"not json", "{", "", "[1,2]", R"({"item":{"rarities":"many"}})"}) {
    state.Restore(text, settings.get());
    EXPECT_TRUE(state.Applied->item->equipmentGroups.empty()) << text;
    EXPECT_TRUE(state.Applied->ingredient->stats.empty()) << text;
  }
}

TEST_F(MarketFilterStateTest, TheStorageKeyIsThePrefixAndTheCompactJsonOfUserAndServer) {
  EXPECT_EQ(MarketFilterClientState::StorageKey("ann", "s1"), R"(MarketFilters:v2:["ann","s1"])");
  // Encoding the pair as JSON escapes a quote inside the name, so user and server stay separable
  // whatever characters they contain.
  EXPECT_EQ(MarketFilterClientState::StorageKey("a\"b", ""), R"(MarketFilters:v2:["a\"b",""])");
}

TEST_F(MarketFilterStateTest, RequestIdsGrowByOneAndWrapToOneNeverZero) {
  // The counter is static and other tests advance it too, so it is set before exact ids are
  // expected.
  MarketFilterClientState::SetLastRequestId(0);
  EXPECT_EQ(state.BeginQuery(0, 1, false, false), 1);
  EXPECT_EQ(state.BeginQuery(0, 1, false, false), 2);
  MarketFilterClientState other;
  EXPECT_EQ(other.BeginQuery(0, 1, false, false), 3) << "one counter for every state";
  // One below the maximum: the next id is 2147483647, and the one after would overflow, so it
  // restarts at 1. Zero is left out because a PendingId of 0 stands for no request.
  MarketFilterClientState::SetLastRequestId(std::numeric_limits<int32_t>::max() - 1);
  EXPECT_EQ(state.BeginQuery(0, 1, false, false), 2147483647);
  EXPECT_EQ(state.BeginQuery(0, 1, false, false), 1);
  EXPECT_EQ(state.BeginQuery(1, -4, true, false), 2);
  EXPECT_EQ(state.PendingPage, 1) << "a page below 1 asks page 1";
}

TEST_F(MarketFilterStateTest, OnlyTheAnswerEchoingThePendingIdPageAndMarketIsTaken) {
  state.Restore("", settings.get());
  state.Draft->item->rarities = {RareType::Rare};
  // Asks for page 2 of market 0 with the draft to be applied. The answer below has to repeat this
  // id, the page and the item market.
  const int32_t id = state.BeginQuery(0, 2, false, true);
  EXPECT_TRUE(state.IsDirty());
  BM::MarketOrderPage answer;
  answer.requestId = id;
  answer.page = 2;
  answer.isItem = true;
  struct Miss {
    const char* name;
    int32_t requestId, page;
    bool isItem;
  };
  // Each miss alters exactly one of the three echoed values, so a comparison that is left out
  // shows up under its own name.
  for (const Miss& m : {Miss{"an older id", id - 1, 2, true}, Miss{"another page", id, 1, true},
                        Miss{"the other market", id, 2, false}}) {
    BM::MarketOrderPage other = answer;
    other.requestId = m.requestId;
    other.page = m.page;
    other.isItem = m.isItem;
    EXPECT_FALSE(state.Accept(&other)) << m.name;
    // A mismatch must not end the request, or the real answer arriving later would be turned away.
    EXPECT_EQ(state.PendingId, id) << m.name;
  }
  EXPECT_FALSE(state.Accept(nullptr));

  // A refused apply keeps both filters and ends the request.
  BM::MarketOrderPage refused = answer;
  refused.status = MarketQueryStatus::InvalidFilter;
  // Accept reports whether the answer belonged to the pending request, not whether the query
  // succeeded, so a refusal also returns true.
  EXPECT_TRUE(state.Accept(&refused));
  EXPECT_EQ(state.PendingId, 0);
  EXPECT_EQ(state.PendingFilters, nullptr);
  EXPECT_TRUE(state.Applied->item->rarities.empty());
  EXPECT_EQ(state.Draft->item->rarities, platform::List<RareType>{RareType::Rare});

  // A successful one applies the draft sent, not what the draft became meanwhile.
  const int32_t again = state.BeginQuery(0, 1, false, true);
  // Edited after sending: the snapshot still says Rare, and that is what becomes applied.
  state.Draft->item->rarities = {RareType::Epic};
  answer.requestId = again;
  answer.page = 1;
  EXPECT_TRUE(state.Accept(&answer));
  EXPECT_EQ(state.Applied->item->rarities, platform::List<RareType>{RareType::Rare});
  // The edit to Epic made while the request was out no longer counts as an open change once the
  // apply has succeeded.
  EXPECT_FALSE(state.IsDirty());
  // Taking the answer ended the request, so the very same page now matches nothing.
  EXPECT_FALSE(state.Accept(&answer)) << "taken once";
}

TEST_F(MarketFilterStateTest, SuppressedFiltersGoOutEmptyAndApplyNothing) {
  state.Draft->item->rarities = {RareType::Rare};
  state.SuppressPendingFilters();
  EXPECT_EQ(state.PendingFilters, nullptr) << "nothing pending, nothing suppressed";
  state.BeginQuery(0, 1, false, true);
  // With a request under way the pending filters become empty ones, not null, and the apply flag
  // is dropped, so the answer will not count as an applied filter. The draft itself is a separate
  // object.
  state.SuppressPendingFilters();
  ASSERT_NE(state.PendingFilters, nullptr);
  EXPECT_TRUE(state.PendingFilters->item->rarities.empty());
  EXPECT_FALSE(state.PendingApply);
  // Starting a draft afresh discards the Rare edit made above, so nothing differs from the applied
  // filters.
  state.BeginDraft(settings.get());
  EXPECT_FALSE(state.IsDirty());
  state.Draft->item->rarities = {RareType::Rare};
  state.Draft->ingredient->stats = {StatType::Damage};
  // Tab 1 is the ingredient half, so only its Damage goes.
  state.ResetDraft(1);
  EXPECT_TRUE(state.Draft->ingredient->stats.empty());
  EXPECT_EQ(state.Draft->item->rarities, platform::List<RareType>{RareType::Rare}) << "the other tab stays";
}

// ---- the throttle

TEST_F(MarketFilterStateTest, TheClientClockTakesEveryFiniteFigureAndNothingElse) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(MarketRefreshClientClock::Remaining("k", 10), 0) << "never observed";
  // Four seconds left, seen at time 10, puts the deadline at 14, so 3 remain at time 11.
  MarketRefreshClientClock::Observe("k", 4, 10);
  EXPECT_FLOAT_EQ(MarketRefreshClientClock::Remaining("k", 11), 3);
  // NaN and infinity are ignored rather than treated as zero: the deadline of 14 stays.
  MarketRefreshClientClock::Observe("k", std::nanf(""), 11);
  MarketRefreshClientClock::Observe("k", static_cast<float>(inf), 11);
  EXPECT_FLOAT_EQ(MarketRefreshClientClock::Remaining("k", 11), 3) << "not a number, not infinity";
  // The latest finite figure replaces the stored one even when it is earlier: the deadline moves
  // from 14 to 12.
  MarketRefreshClientClock::Observe("k", 1, 11);
  EXPECT_FLOAT_EQ(MarketRefreshClientClock::Remaining("k", 11), 1) << "a sooner deadline wins too";
  MarketRefreshClientClock::Observe("k", -3, 12);
  EXPECT_EQ(MarketRefreshClientClock::Remaining("k", 12), 0) << "-3 ends it now";
  MarketRefreshClientClock::Observe("", 9, 12);
  EXPECT_EQ(MarketRefreshClientClock::Remaining("", 12), 0);
  EXPECT_EQ(MarketRefreshClientClock::Remaining("other", 12), 0);
}

TEST_F(MarketFilterStateTest, TheServerStateCountsItsCooldownAndItsAttempts) {
  struct Case {
    float seconds, duration;
  };
  // NaN and both infinities fall back to 5 seconds, a negative figure becomes 0, and other finite
  // ones pass unchanged.
  for (const Case& c : {Case{std::nanf(""), 5}, Case{std::numeric_limits<float>::infinity(), 5},
                        Case{-std::numeric_limits<float>::infinity(), 5}, Case{-2, 0}, Case{7.5f, 7.5f}, Case{0, 0}})
    EXPECT_EQ(MarketRefreshState::Duration(c.seconds), c.duration) << c.seconds;

  MarketRefreshState s;
  EXPECT_TRUE(s.CanAttempt(0));
  // Attempts must lie a quarter of a second apart, the boundary included: 100.2 is too soon,
  // 100.25 is allowed. Both 100 and 100.25 are exact in binary, so rounding cannot tip the
  // comparison.
  s.RecordAttempt(100);
  EXPECT_FALSE(s.CanAttempt(100.2));
  EXPECT_TRUE(s.CanAttempt(100.25));
  // Accepted at 100 for 7.5 seconds, the cooldown ends at 107.5: 5.5 remain at 102, and long
  // afterwards the remainder stops at 0 instead of going negative.
  s.Accept(100, 7.5f, nullptr);
  EXPECT_FLOAT_EQ(s.Remaining(102), 5.5f);
  EXPECT_EQ(s.Remaining(200), 0);
}

TEST_F(MarketFilterStateTest, APageChangeIsAnotherPageOfTheSameQuery) {
  MarketItemFilter stats;
  stats.stats = {StatType::Damage, StatType::Critical};
  // The reference query is page 2 of the item market, not own orders, with two stats. Most cases
  // below ask page 3, so that the other difference alone decides.
  const MarketRefreshQuery stored(7, 2, true, false, false, &stats, nullptr);
  MarketItemFilter swapped;
  // The same stats the other way round count as a different query, because the lists are compared
  // in order.
  swapped.stats = {StatType::Critical, StatType::Damage};
  MarketItemFilter shorter;
  shorter.stats = {StatType::Damage};
  struct Case {
    const char* name;
    int32_t page;
    bool isItem, myOrders;
    const MarketItemFilter* item;
    bool change;
  };
  const Case cases[] = {
      {"only the page", 3, true, false, &stats, true},
      {"page 0", 0, true, false, &stats, false},
      {"the same page", 2, true, false, &stats, false},
      {"the other market", 3, false, false, &stats, false},
      {"own orders toggled", 3, true, true, &stats, false},
      {"the stats in another order", 3, true, false, &swapped, false},
      {"fewer stats", 3, true, false, &shorter, false},
      {"no filter", 3, true, false, nullptr, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(stored.IsPageChange(c.page, c.isItem, c.myOrders, c.item, nullptr), c.change) << c.name;
  const MarketRefreshQuery unfiltered(8, 1, true, false, false, nullptr, nullptr);
  const MarketItemFilter empty;
  EXPECT_TRUE(unfiltered.IsPageChange(2, true, false, &empty, nullptr)) << "no filter is an empty one";

  // Changing the caller's filter after construction must not reach the stored query, which later
  // page changes are compared with.
  stats.stats.push_back(StatType::Health);
  EXPECT_EQ(stored.item->stats.size(), 2u) << "the query keeps its own copy";
}

TEST_F(MarketFilterStateTest, AnOrderChangeMarksThoseWhoseListShowsIt) {
  MarketRefreshState::States states;
  // Registers a state under a player's name, with a last query on page 1 of the item market and
  // the given ids on display.
  const auto add = [&](const std::string& name, bool myOrders, std::vector<std::string> shown) {
    auto s = std::make_shared<MarketRefreshState>();
    s->LastQuery = std::make_shared<MarketRefreshQuery>(1, 1, true, myOrders, false, nullptr, nullptr);
    s->shownOrderIds = std::move(shown);
    states[name] = s;
    return s;
  };
  const auto viewer = add("viewer", false, {"o1", "o2"});
  const auto other = add("other", false, {"o3"});
  const auto seller = add("seller", true, {});
  // Order o2 belongs to the seller. The viewer is marked for showing o2 and the other player, who
  // shows o3, is not; the seller shows nothing, but is on the own-orders list and matches by name.
  MarketRefreshState::NoteOrderChanged(states, "o2", "seller");
  EXPECT_TRUE(viewer->automaticPageDue);
  EXPECT_FALSE(other->automaticPageDue);
  EXPECT_TRUE(seller->automaticPageDue) << "a new order of their own belongs on their own list";
}

}  // namespace market_filter_state_test
