// The season windows' rules, by table: the leaderboard's tab order, rows, reward tiers, claims,
// cover and tab scroll; the merge gacha's refusals and free-roll label; the season countdowns; the
// end-of-season totals; the event window's decoration name; the progress window's lists; the
// transfer screen's wait on the engine clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arenas/ui/EndSeasonView.h"
#include "arenas/ui/EventView.h"
#include "arenas/ui/LeaderboardV2View.h"
#include "arenas/ui/LoadingTournamentView.h"
#include "arenas/ui/SeasonTexts.h"
#include "arenas/ui/SeasonViews.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IMmoApiManager.h"
#include "data/ports/INoticeManager.h"
#include "data/records/Card.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/GameEvent.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/SeasonEventReward.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullDataHub.h"
#include "data/testing/NullMmoApiManager.h"
#include "data/testing/NullNoticeManager.h"
#include "net/ports/IEventManager.h"
#include "net/testing/NullEventManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RecyclingListView.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "quests/events/SeasonUI.h"
#include "session/ClientManager.h"
#include "session/ports/IAnalyticsManager.h"
#include "session/testing/NullAnalyticsManager.h"
#include "ui/UIManager.h"
#include "ui/ports/IViewRender.h"
#include "ui/testing/NullViewRender.h"

namespace season_windows_test {

namespace BM = KDR::DataModels::BaseModels;
using BM::GameEventState;
using platform::TimeSpan;

// Sets just the id and the state. A test that needs a board, times or an event id adds them to the
// returned object.
std::shared_ptr<GameEventData> Event(const char* id, GameEventState state) {
  auto e = std::make_shared<GameEventData>();
  e->id = id;
  e->state = state;
  return e;
}

TEST(LeaderboardWindow, TabsPutClaimableRewardsFirstThenRunningEventsAndKeepTheListOrder) {
  // Runs SortTabs with a predicate that looks the event's id up in the claimable list, and returns
  // the resulting ids so that a failure prints a readable order.
  const auto order = [](std::vector<std::shared_ptr<GameEventData>> events, std::vector<std::string> claimable) {
    std::vector<std::string> ids;
    for (const auto& e : LeaderboardV2View::SortTabs(std::move(events), [&](const GameEventData& e) {
           return std::find(claimable.begin(), claimable.end(), e.id.str()) != claimable.end();
         }))
      ids.push_back(e->id.str());
    return ids;
  };
  // A factory rather than a shared list, because the order helper moves its argument into SortTabs
  // and each expectation needs a fresh one.
  const auto events = [] {
    return std::vector<std::shared_ptr<GameEventData>>{
        Event("1", GameEventState::Completed), Event("2", GameEventState::InProgress),
        Event("3", GameEventState::Completed), Event("4", GameEventState::CountingDown),
        Event("5", GameEventState::Active)};
  };
  // InProgress, CountingDown and Active count alike as running, so 2, 4 and 5 keep their list
  // order ahead of the completed 1 and 3. With 3 and 5 claimable there are four groups: claimable
  // running (5), claimable completed (3), running (2, 4), completed (1).
  EXPECT_EQ(order(events(), {}), (std::vector<std::string>{"2", "4", "5", "1", "3"}));
  // A completed event with a claimable reward stands before a running one without.
  EXPECT_EQ(order(events(), {"3", "5"}), (std::vector<std::string>{"5", "3", "2", "4", "1"}));
}

TEST(LeaderboardWindow, RowsAreFilledOrCutToTheTopCount) {
  platform::List<std::shared_ptr<BM::CharacterBrief>> rows{};
  for (const char* name : {"a", "b", "c"}) {
    auto r = std::make_shared<BM::CharacterBrief>();
    r->characterName = name;
    rows.push_back(r);
  }
  struct Case {
    int32_t topCount;
    std::vector<std::string> names;
  };
  // Three rows under a top count of 5 gain two rows with empty names; under 2 the last row is
  // dropped, and under 0 nothing is left.
  for (const Case& c : {Case{5, {"a", "b", "c", "", ""}}, Case{2, {"a", "b"}}, Case{3, {"a", "b", "c"}}, Case{0, {}}}) {
    std::vector<std::string> names;
    // Each row is dereferenced here, so the padding must be real blank records and not null
    // pointers.
    for (const auto& r : LeaderboardV2View::FillRows(rows, c.topCount)) names.push_back(r->characterName.str());
    EXPECT_EQ(names, c.names) << c.topCount;
  }
  // The clan rows go through the same filling. The caller can lay out the board from the result's
  // size without first asking whether the reply held a list.
  EXPECT_EQ(LeaderboardV2View::FillRows(platform::List<std::shared_ptr<BM::ClanDataBrief>>{nullptr}, 2).size(), 2u)
      << "a reply without rows still stands at the top count";
}

TEST(LeaderboardWindow, TheRewardTierOfARankCountsFromTheEndOfTheList) {
  BM::LeaderboardConfig config;
  config.rewardDataConfigs = platform::List<std::shared_ptr<BM::RewardDataConfig>>{};
  // Distinct box numbers make it visible which tier was picked: 11 is first in the list and 33
  // last.
  for (int32_t box : {11, 22, 33}) {
    auto tier = std::make_shared<BM::RewardDataConfig>();
    tier->boxRewardDefault = box;
    config.rewardDataConfigs.push_back(tier);
  }
  struct Case {
    int32_t index;
    bool supported;
    int32_t box;
  };
  // The tier sits at size - 1 - index. With three tiers, index 0 gives position 2 (box 33) and
  // index 2 gives position 0 (box 11). Indexes 3 and -1 fall outside the list and give -1, as does
  // an unsupported board even with a valid index.
  for (const Case& c :
       {Case{0, true, 33}, Case{2, true, 11}, Case{3, true, -1}, Case{-1, true, -1}, Case{0, false, -1}})
    EXPECT_EQ(LeaderboardV2View::GetBoxRewardId(c.index, &config, c.supported, 0), c.box) << c.index;
  // A missing config gives the same -1 as an index without a tier, so callers have a single value
  // to test for.
  EXPECT_EQ(LeaderboardV2View::GetBoxRewardId(0, nullptr, true, 0), -1);
}

TEST(LeaderboardWindow, OnlyAPendingRewardOfTheRunningSeasonIsClaimableAndTheLatestIsPicked) {
  // Builds a Player entry for event 7 unless told otherwise, so each case below spells out just
  // what differs.
  const auto entry = [](int32_t season, BM::RewardStatus status, const char* created, int32_t event = 7) {
    auto e = std::make_shared<BM::LeaderboardRewardEntry>();
    e->seasonId = season;
    e->status = status;
    e->createdAt = created;
    e->gameEvent = event;
    e->leaderboardType = BM::LeaderboardType::Player;
    return e;
  };
  // The first line is the claimable case and each of the next three changes one thing: the season,
  // the status, then the current season being unknown. An unknown season must refuse, since
  // nothing can be matched against it.
  EXPECT_TRUE(LeaderboardV2View::CanClaimReward(entry(4, BM::RewardStatus::Pending, "a").get(), 4));
  EXPECT_FALSE(LeaderboardV2View::CanClaimReward(entry(3, BM::RewardStatus::Pending, "a").get(), 4));
  EXPECT_FALSE(LeaderboardV2View::CanClaimReward(entry(4, BM::RewardStatus::Claimed, "a").get(), 4));
  EXPECT_FALSE(LeaderboardV2View::CanClaimReward(entry(4, BM::RewardStatus::Pending, "a").get(), std::nullopt));
  platform::List<std::shared_ptr<BM::LeaderboardRewardEntry>> entries{};
  // The timestamps share one fixed-width form, so their text order is also their time order.
  entries.push_back(entry(4, BM::RewardStatus::Pending, "2024-03-01T00:00:00.000Z"));
  entries.push_back(entry(4, BM::RewardStatus::Pending, "2024-03-05T00:00:00.000Z"));
  entries.push_back(entry(3, BM::RewardStatus::Pending, "2024-03-09T00:00:00.000Z"));     // a past season
  entries.push_back(entry(4, BM::RewardStatus::Pending, "2024-03-09T00:00:00.000Z", 8));  // another event
  // Filtering has to come before picking the latest. Both entries of 9 March are newer but fail on
  // season or event, which leaves 1 March and 5 March, and the later of these wins.
  const auto picked = LeaderboardV2View::PickRewardEntry(&entries, 7, BM::LeaderboardType::Player, 4);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->createdAt, "2024-03-05T00:00:00.000Z");
  // The same entries asked for the Clan board give null, because the board type is part of the
  // match.
  EXPECT_FALSE(LeaderboardV2View::PickRewardEntry(&entries, 7, BM::LeaderboardType::Clan, 4));
}

TEST(LeaderboardWindow, TheCoverNamesWhyTheBoardIsNotShown) {
  struct Case {
    bool supported, ended;
    std::optional<bool> notStarted;
    int dialog;
  };
  // The result is a dialog number, and 0 means no cover. An unsupported board gives 907 even when
  // the season has also ended, so that check comes first. An unknown start (nullopt) is treated as
  // started: it raises no cover by itself and does not hide the ended one.
  for (const Case& c : {Case{false, false, false, 907}, Case{true, true, false, 1016}, Case{true, false, true, 1324},
                        Case{true, false, false, 0}, Case{true, false, std::nullopt, 0},
                        Case{true, true, std::nullopt, 1016}, Case{false, true, std::nullopt, 907}})
    EXPECT_EQ(LeaderboardV2View::CoverDialog(c.supported, c.ended, c.notStarted), c.dialog) << c.supported << c.ended;
}

TEST(LeaderboardWindow, AStripAtMostHalfAUnitWiderThanItsViewportScrollsToTheStart) {
  LeaderboardV2View::StripGeometry strip;
  // The content is 100.5 wide against a viewport of 100, exactly the half unit still tolerated.
  // Its position starts at 0.7, so the expected 0 is a real move back to the start.
  strip.viewportLeft = 0, strip.viewportRight = 100, strip.contentLeft = 0, strip.contentRight = 100.5f;
  strip.tabCenter = 90, strip.position = 0.7f;
  // The result is optional: 0 means scroll to the start, while an empty value means leave the
  // strip where it is. An empty optional does not compare equal to 0, so this line tells the two
  // apart.
  EXPECT_EQ(LeaderboardV2View::ScrollTarget(strip), 0.0f);
  // A wide strip centres the tab, within the content's bounds, rounded to three decimals.
  strip.contentRight = 300, strip.tabCenter = 150, strip.position = 0;
  // This checks that a target is present, not that it is non-zero. The strip can scroll 300 - 100
  // = 200 units, and the tab at 150 lies 100 beyond the viewport's centre at 50, which gives 100 /
  // 200 = 0.5.
  ASSERT_TRUE(LeaderboardV2View::ScrollTarget(strip));
  EXPECT_FLOAT_EQ(*LeaderboardV2View::ScrollTarget(strip), 0.5f);
  strip.tabCenter = 50;  // already centred
  // The tab's centre now equals the viewport's centre at 50, so no target is returned and the
  // strip keeps its position.
  EXPECT_FALSE(LeaderboardV2View::ScrollTarget(strip));
}

// The event list on this client, as the window reads it.
class ListedEvents : public NullEventManager {
 public:
  // Read anew at each call, so a test can fill it after the service is bound and the window will
  // see the change.
  std::vector<std::shared_ptr<GameEventData>> events;
  std::vector<std::shared_ptr<GameEventData>> GetLocalGameEventDatas() const override { return events; }
};

// Lets Load open the window in a test that has no player ready.
class OpenableLeaderboard : public LeaderboardV2View {
 public:
  bool CanLoadBeforePlayer() const override { return true; }
};

TEST(LeaderboardWindow, ItsTabsAreTheEventListsBoardsWhenItOpens) {
  platform::Engine engine{platform::EngineOptions{"season-windows", true}};
  platform::EngineScope scope{engine};
  BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
  while (data.GetDataCount<BM::LeaderboardConfig>() < 2) data.AddData<BM::LeaderboardConfig>();
  // Board 1 gets a real type because event 6 will point to it. Row 0 also exists, yet an event
  // whose leaderboardConfig is 0 is expected to count as having no board.
  data.GetData<BM::LeaderboardConfig>(1)->leaderboardType = BM::LeaderboardType::Player;
  ListedEvents events;
  // Declared after the events it points to, so it is destroyed first and the service slot does not
  // outlive its object.
  platform::ServiceBinding<IEventManager> binding{&events};
  auto* view = platform::GameObject::Create("LeaderboardV2View")->AddComponent<OpenableLeaderboard>();
  // Initialisation is a coroutine, so the tick that follows gives it time to run before the window
  // is used.
  view->StartCoroutine(view->InitializeInternal(nullptr));
  engine.Tick(0.1f);
  // Closed first, so that the Load further down is a true opening. The event list is still empty
  // at this point, which means the tabs found later were read on opening.
  view->Close();
  // The list arrives after the window was made; the colosseum's event keeps a board, another none.
  for (const auto& [id, board] : {std::pair{"6", 1}, std::pair{"3", 0}}) {
    auto event = std::make_shared<GameEventData>();
    event->id = id;
    event->leaderboardConfig = board;
    events.events.push_back(event);
  }
  // Opening has to read the event list again; tabs gathered at initialisation alone would miss
  // both events added above.
  view->Load();
  engine.Tick(0.1f);
  EXPECT_TRUE(view->IsOpen());
  // The window is asked with integer ids while the events carry text ids, so "6" has to be matched
  // as the number 6.
  EXPECT_TRUE(view->IsExistLeaderboardByGameEventId(6));
  EXPECT_FALSE(view->IsExistLeaderboardByGameEventId(3)) << "an event without a board has no tab";
  EXPECT_EQ(view->currentGameEventConfigId, 6) << "its first tab is chosen";
}

TEST(MergeGacha, RefusalsComeInTheirOrder) {
  using H = MergeGachaEventUIHandle;
  // Four items are too few as well, so this case shows that the bag check wins over the count
  // check. Five items pass, and 0 stands for no refusal.
  EXPECT_EQ(H::MergeRefusal(true, 4), 28) << "a full bag first";
  EXPECT_EQ(H::MergeRefusal(false, 4), 437);
  EXPECT_EQ(H::MergeRefusal(false, 5), 0);
  const std::vector<int32_t> equiped = {301, 302};
  struct Case {
    bool rollTab;
    BM::EquipmentType type;
    int32_t itemId;
    int dialog;
  };
  // The cases change one condition at a time: the roll tab being open, an item of type Ingredient,
  // and an item id that is already in a slot (302). The last two pass, so EventItem is not the
  // sole type accepted.
  for (const Case& c :
       {Case{true, BM::EquipmentType::EventItem, 303, 1235}, Case{false, BM::EquipmentType::Ingredient, 303, 861},
        Case{false, BM::EquipmentType::EventItem, 302, 436}, Case{false, BM::EquipmentType::EventItem, 303, 0},
        Case{false, BM::EquipmentType::Weapons, 303, 0}})
    EXPECT_EQ(H::AddIngredientRefusal(c.rollTab, c.type, c.itemId, equiped), c.dialog) << c.itemId;
  EXPECT_EQ(H::FreeRollText(2), UIManager::GetDialog(725) + " (2)");
}

TEST(MergeGacha, ItsWidgetsShowTheFilledSlotsTheBagAndTheRollControls) {
  platform::Engine engine{platform::EngineOptions{"season-windows", true}};
  platform::EngineScope scope{engine};
  auto* go = platform::GameObject::Create("MergeGacha");
  auto* handle = go->AddComponent<MergeGachaEventUIHandle>();
  // The handle gets its widgets by hand here, in place of a scene that would fill these fields.
  for (auto& slot : handle->slotFilled)
    slot = platform::Ref<platform::GameObject>(platform::GameObject::Create("Slot", go));
  handle->bagCount = platform::GameObject::Create("Bag", go)->AddComponent<platform::Text>();
  handle->rollControls = platform::Ref<platform::GameObject>(platform::GameObject::Create("Roll", go));
  handle->freeRollButton = platform::GameObject::Create("Free", go)->AddComponent<platform::Button>();
  handle->paidRollButton = platform::GameObject::Create("Paid", go)->AddComponent<platform::Button>();
  handle->freeRollLabel = platform::GameObject::Create("FreeLabel", go)->AddComponent<platform::Text>();
  handle->paidRollPriceText = platform::GameObject::Create("Price", go)->AddComponent<platform::Text>();
  // The id names one piece of equipment and the itemId its kind; the list of placed items below
  // holds the kinds.
  const auto item = [](const char* id, int32_t itemId) {
    auto e = std::make_shared<BM::Equipment>();
    e->id = id, e->itemId = itemId;
    return e;
  };
  // The slots and mergeEquiped describe the same two items and must agree. Filling the fields
  // directly skips the checks made when an item is put in by a player.
  handle->mergeSlots[0] = item("a", 301);
  handle->mergeSlots[1] = item("b", 302);
  handle->mergeEquiped = {301, 302};
  // The free roll's flag is left at its default, so the paid button is expected to show and the
  // free one to stay hidden.
  handle->paidRollShown = handle->rollControlsShown = true, handle->paidRollPrice = 13;
  // Carries the fields set above over to the widgets, which know nothing of them until then.
  handle->Draw();
  EXPECT_TRUE(handle->slotFilled[0]->activeSelf());
  EXPECT_TRUE(handle->slotFilled[1]->activeSelf());
  EXPECT_FALSE(handle->slotFilled[2]->activeSelf());
  EXPECT_EQ(handle->bagCount->text(), "0");
  EXPECT_TRUE(handle->rollControls->activeSelf());
  EXPECT_TRUE(handle->paidRollButton->gameObject().activeSelf());
  // Shown and enabled are separate matters: the price stays readable while the button cannot be
  // pressed.
  EXPECT_FALSE(handle->paidRollButton->interactable()) << "not enough to pay";
  EXPECT_FALSE(handle->freeRollButton->gameObject().activeSelf());
  EXPECT_EQ(handle->paidRollPriceText->text(), "13");

  // Taking an item out of its slot puts it back in the bag, and the widgets follow.
  handle->OnDoubleClickMerge(handle->mergeSlots[0]);
  // The test does not call Draw after the double click, so the handler has to redraw by itself.
  // Slot 1 staying filled shows that the other items do not shift down.
  EXPECT_FALSE(handle->slotFilled[0]->activeSelf());
  EXPECT_TRUE(handle->slotFilled[1]->activeSelf());
  EXPECT_EQ(handle->bagCount->text(), "1");

  // An item put in from the bag, named by its own entry of the bag list.
  auto c = item("c", 303);
  // This item goes through the real path from the bag, so it needs a type that
  // AddIngredientRefusal lets through.
  c->equipmentType = BM::EquipmentType::EventItem;
  handle->bagIngredients.push_back(c);
  // Item "a" came back to the bag first and holds index 0, so "c" is at index 1. The argument is
  // the list's own element, so the handler must still have the item in hand once that entry is
  // erased.
  handle->OnDoubleClickPlayerIngredient(handle->bagIngredients[1]);
  // The new item takes the first empty slot, the one that "a" left.
  EXPECT_EQ(handle->mergeSlots[0], c);
  // This list follows the order of adding and not the slots: 303 sits in slot 0 but comes after
  // 302. Kind 301 had to be dropped when its item went back, or it would be refused as already
  // placed.
  EXPECT_EQ(handle->mergeEquiped, (std::vector<int32_t>{302, 303}));
  // The bag held "a" and "c", and placing "c" leaves one.
  EXPECT_EQ(handle->bagCount->text(), "1");
}

class RollHub : public BM::NullDataHub {
 public:
  // Null until a test assigns it, which stands for a client that has no tuning record yet.
  std::shared_ptr<BM::GameDataConfig> config;
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return config; }
};

class RecordingRollClicks : public NullAnalyticsManager {
 public:
  struct Click {
    std::string type;
    bool free;
    int32_t cost;
    // The defaulted comparison lets whole lists of clicks be checked in one expectation, order and
    // number included.
    bool operator==(const Click&) const = default;
  };
  std::vector<Click> clicks;
  void BeginInitialization() override {}
  // The type arrives as a view, so it is copied into an owned string; the view's text need not
  // last beyond the call.
  void ReportSeasonEventRollClick(std::string_view type, bool isFree, int32_t cost) override {
    clicks.push_back({std::string(type), isFree, cost});
  }
};

TEST(MergeGacha, EveryRollPressIsReportedWithTheRunningEventAndItsPriceBeforeAnyCheck) {
  platform::Engine engine{platform::EngineOptions{"season-windows", true}};
  platform::EngineScope scope{engine};
  RollHub hub;
  RecordingRollClicks analytics;
  platform::ServiceBinding<BM::IDataHub> hubBinding{&hub};
  platform::ServiceBinding<IAnalyticsManager> analyticsBinding{&analytics};
  // Holds the paid and free roll counts that the handle reads when it prices a press.
  auto* session = platform::GameObject::Create("ClientManager")->AddComponent<ClientManager>();
  auto* handle = platform::GameObject::Create("MergeGacha")->AddComponent<MergeGachaEventUIHandle>();
  using Click = RecordingRollClicks::Click;

  handle->OnClickRoll();
  EXPECT_EQ(analytics.clicks, (std::vector<Click>{{"", true, 0}})) << "no tuning record: no name, priced 0";
  hub.config = std::make_shared<BM::GameDataConfig>();
  hub.config->seasonEventType = BM::SeasonEventType::Halloween;
  // With this base and the 3 paid rolls set below, the next roll is priced 10 + 3 = 13.
  hub.config->RollEventCostQMPermanent = 10;
  session->SetNumberRollSeasonEvent(3);
  session->SetNumberRollSeasonEventFree(0);
  handle->OnClickRoll();  // no premium currency to pay: refused after the report
  // Just the free count changes; the paid count stays 3, yet the price drops from 13 to 0 and the
  // click is marked free.
  session->SetNumberRollSeasonEventFree(2);
  handle->OnClickRoll();
  // Three presses give three entries, although the second could not be paid. Moving the report
  // behind the payment check would lose that entry.
  EXPECT_EQ(analytics.clicks, (std::vector<Click>{{"", true, 0}, {"Halloween", false, 13}, {"Halloween", true, 0}}));
}

TEST(SeasonTexts, CountdownsReadTheirComponents) {
  const TimeSpan span = TimeSpan::FromDays(3) + TimeSpan::FromHours(4) + TimeSpan::FromMinutes(5);
  // Hours and minutes are padded to two digits, while the day count is not. A span shorter than a
  // day drops the day part and its word altogether, as the next expectation shows, instead of
  // reading "0 days".
  EXPECT_EQ(SeasonTexts::SeasonCountdown(span, "Season", "days"), "Season : 3 days 04:05");
  EXPECT_EQ(SeasonTexts::SeasonCountdown(TimeSpan::FromHours(4) + TimeSpan::FromMinutes(5), "Season", "days"),
            "Season : 04:05");
  const TimeSpan info =
      TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4);
  // Days, hours, minutes and seconds in that order, two digits each.
  EXPECT_EQ(SeasonTexts::InfoCountdown(info), "01:02:03:04");
  // Split into components, -90 s would be -1 minute and -30 seconds, so the span has to be held at
  // zero before it is formatted.
  EXPECT_EQ(SeasonTexts::InfoCountdown(TimeSpan::FromSeconds(-90)), "00:00:00:00") << "an ended season reads 0";
}

TEST(EndSeasonWindow, OnlyDiamondsAndShardsAreSummed) {
  // Each pair is value first and currency second, the order of CurrencyData's constructor. In the
  // table below currency 1 is gold, 2 diamonds and 3 shards.
  const auto list = [](std::vector<std::pair<int32_t, int32_t>> entries) {
    EndSeasonView::CurrencyList out{};
    for (auto [value, currency] : entries) out.push_back(std::make_shared<BM::CurrencyData>(value, currency));
    return out;
  };
  struct Case {
    const char* what;
    EndSeasonView::CurrencyList currencies;
    bool row, diamond, shard;
    // The totals are 64-bit, wider than the 32-bit counts and codes around them.
    int64_t diamonds, shards;
  };
  // Several entries of one currency add up: 100 + 50 = 150 diamonds. In "shards alone" there is a
  // diamond entry worth 0, and its column stays hidden, so the flag follows the amount and not the
  // presence of an entry. The row shows when at least one of the two columns does.
  for (const Case& c : {Case{"nothing", list({}), false, false, false, 0, 0},
                        Case{"two diamond entries", list({{100, 2}, {50, 2}}), true, true, false, 150, 0},
                        Case{"shards alone", list({{0, 2}, {40, 3}}), true, false, true, 0, 40},
                        Case{"gold is ignored", list({{500, 1}}), false, false, false, 0, 0}}) {
    const EndSeasonView::Layout l = EndSeasonView::LayoutOf(false, 0, c.currencies);
    EXPECT_EQ(l.currencyRow, c.row) << c.what;
    EXPECT_EQ(l.diamond, c.diamond) << c.what;
    EXPECT_EQ(l.shard, c.shard) << c.what;
    EXPECT_EQ(l.diamondTotal, c.diamonds) << c.what;
    EXPECT_EQ(l.shardTotal, c.shards) << c.what;
  }
  // With no currencies at all the title still depends on the first two arguments: a true flag
  // gives 1361, while a false one with a count of 2 gives 759 and also turns on the equipment tip.
  EXPECT_EQ(EndSeasonView::LayoutOf(true, 0, list({})).titleDialog, 1361);
  EXPECT_EQ(EndSeasonView::LayoutOf(false, 2, list({})).titleDialog, 759);
  EXPECT_TRUE(EndSeasonView::LayoutOf(false, 2, list({})).tipEquipment);
}

// What the local player's containers tell the open event window: each change goes to the running
// event's own panel (an ingredient's removal, which that panel ignores, included).
class RecordingEventPanel : public EventUIHandle {
 public:
  // One list for the five notices, so both their order and their arguments can be compared at
  // once.
  std::vector<std::string> heard;
  void OnLoadDataUI() override {}
  void HandleServerResponse(const BM::SeasonEventResponse&) override {}
  void OnPlayerIngredientChange() override { heard.push_back("ingredients"); }
  void OnRemoveIngredient(const EquipmentPtr& e) override { heard.push_back("removed " + e->id.str()); }
  void OnSetIngredient(const EquipmentPtr& e) override { heard.push_back("set " + e->id.str()); }
  void OnPlayerInventoryChange() override { heard.push_back("inventory"); }
  void OnSetEquipment(const EquipmentPtr& e) override { heard.push_back("equipment " + e->id.str()); }
};

TEST(EventWindow, TheContainersChangesReachTheRunningEventsPanel) {
  platform::Engine engine{platform::EngineOptions{"season-windows", true}};
  platform::EngineScope scope{engine};
  auto* go = platform::GameObject::Create("EventView");
  // Held as the interface, so the calls below take the same route as those of a caller that does
  // not know EventView.
  ISeasonEventWindow* window = go->AddComponent<EventView>();
  auto herb = std::make_shared<BM::Equipment>();
  herb->id = "herb";
  const auto tell = [&] {
    window->OnPlayerIngredientChange();
    window->OnRemoveIngredient(herb);
    window->OnSetIngredient(herb);
    window->OnPlayerEquipmentChange(herb);
    window->OnPlayerInventoryChange();
  };
  tell();  // no event panel: nothing to reach
  auto* panel = platform::GameObject::Create("Panel", go)->AddComponent<RecordingEventPanel>();
  // The panel field belongs to EventView and not to the interface, hence the cast back; it is
  // valid because the object was created as an EventView.
  static_cast<EventView*>(window)->eventUIHandle = panel;
  tell();
  // Each notice appears once, so the first round, sent without a panel, was dropped and not kept
  // for later. OnPlayerEquipmentChange reaches the panel under another name, as OnSetEquipment.
  EXPECT_EQ(panel->heard,
            (std::vector<std::string>{"ingredients", "removed herb", "set herb", "equipment herb", "inventory"}));
}

TEST(EventWindow, TheDecorationIsNamedAfterTheRunningEvent) {
  // The name is the event type's own name followed by "EventContext", and it doubles as the name
  // of the object pool the decoration comes from. None gives an empty name, so there is nothing to
  // fetch.
  EXPECT_EQ(EventView::DecorationName(BM::SeasonEventType::Halloween), "HalloweenEventContext");
  EXPECT_EQ(EventView::DecorationName(BM::SeasonEventType::Noel), "NoelEventContext");
  EXPECT_EQ(EventView::DecorationName(BM::SeasonEventType::None), "");
}

// The web API client, as far as the window asks it: the configured game's name.
class NamedGameApi : public NullMmoApiManager {
 public:
  // Refuses web requests, so the name below is what this client has to offer.
  bool CanRequest() const override { return false; }
  void GetRemoteConfig(std::function<void(const std::shared_ptr<RemoteConfigResponse>&)>,
                       std::function<void(int, const std::string&)>, std::function<void()>) override {}
  void SendAnalyticsEvent(const std::string&, const std::string&, double) override {}
  // Returns the very name the window compares with, so the check for the configured game passes.
  std::string GameName() const override { return EventView::DecorationGameName(); }

 private:
  // Binds the object as the web API service for as long as it lives. Creating one is enough to
  // install it, and the binding ends with its owner.
  platform::ServiceBinding<IMmoApiManager> binding_{this};
};

TEST(EventWindow, HalloweenToNoelSwapsTheDecorationOnlyForTheConfiguredGame) {
  platform::Engine engine{platform::EngineOptions{"season-windows", true}};
  platform::EngineScope scope{engine};
  BM::DataHolder::CreateInstance(BM::GameDataTypes());
  // A pool is made for each name that DecorationName will return. The factory captures the name by
  // value, since the pool may call it after the loop variable is gone.
  for (const char* name : {"HalloweenEventContext", "NoelEventContext"})
    platform::ObjectPools::Current().CreatePool(name, [name] { return platform::GameObject::Create(name); });
  auto* go = platform::GameObject::Create("EventView");
  auto* view = go->AddComponent<EventView>();
  view->eventContextParent = platform::Ref<platform::GameObject>(platform::GameObject::Create("Decoration", go));

  // The type matches a pool but the game name does not, so no decoration may be placed.
  view->OnHaveGameDataConfig(BM::SeasonEventType::Halloween, "Another game");
  EXPECT_EQ(view->eventContext, nullptr) << "made for another game";
  view->OnHaveGameDataConfig(BM::SeasonEventType::Halloween, EventView::DecorationGameName());
  // Kept to recognise the object later, both when the same event comes again and when another one
  // replaces it.
  platform::GameObject* halloween = view->eventContext;
  ASSERT_NE(halloween, nullptr);
  EXPECT_EQ(halloween->name(), "HalloweenEventContext");
  EXPECT_EQ(halloween->parent(), view->eventContextParent.get());
  // Comparing pointers shows that the decoration stays as it is; returning it and fetching another
  // would restart what the player sees.
  view->OnHaveGameDataConfig(BM::SeasonEventType::Halloween, EventView::DecorationGameName());
  EXPECT_EQ(view->eventContext, halloween) << "the same event keeps its decoration";
  view->OnHaveGameDataConfig(BM::SeasonEventType::Noel, EventView::DecorationGameName());
  ASSERT_NE(view->eventContext, nullptr);
  EXPECT_EQ(view->eventContext->name(), "NoelEventContext");
  EXPECT_EQ(view->eventContextType, BM::SeasonEventType::Noel);
  // The old decoration is switched off, not destroyed, which is why this pointer can still be
  // read.
  EXPECT_FALSE(halloween->activeSelf()) << "the old one went back to its pool";
  view->OnHaveGameDataConfig(BM::SeasonEventType::None, EventView::DecorationGameName());
  EXPECT_EQ(view->eventContext, nullptr);

  // As the tuning record's notice reaches it: the game name is the web API's.
  ISeasonEventWindow& window = *view;
  // The overload without a game name asks the bound web API service for it. None is bound yet, so
  // the event is turned down.
  window.OnHaveGameDataConfig(BM::SeasonEventType::Halloween);
  EXPECT_EQ(view->eventContext, nullptr) << "no web API runs";
  NamedGameApi api;
  // The same event type as the call that was just turned down. That refusal must not be remembered
  // as the current event, or this call would look like a repeat and place nothing.
  window.OnHaveGameDataConfig(BM::SeasonEventType::Halloween);
  ASSERT_NE(view->eventContext, nullptr) << "the web API names the configured game";
  EXPECT_EQ(view->eventContext->name(), "HalloweenEventContext");
}

// An effect of a decoration, counting what the window asks of it.
class CountingRender : public platform::Component, public NullViewRender {
 public:
  std::vector<std::string> calls;
  void StartRender() override { calls.push_back("start"); }
  void OnUpdateRender() override { calls.push_back("update"); }
  void EndRender() override { calls.push_back("end"); }
};

// Opens without a player, and the using line makes OnUpdate callable from the test, which can then
// send exactly one update.
class OpenableEventView : public EventView {
 public:
  bool CanLoadBeforePlayer() const override { return true; }
  using EventView::OnUpdate;
};

TEST(EventWindow, TheShownDecorationsEffectsRunWhileTheWindowIsOpenAndAReplacedOneIsLeftAlone) {
  platform::Engine engine{platform::EngineOptions{"season-windows", true}};
  platform::EngineScope scope{engine};
  BM::DataHolder::CreateInstance(BM::GameDataTypes());
  // Filled by the pool factories in order of creation, so index 0 is the first decoration's effect
  // and the size tells how many decorations were made.
  std::vector<CountingRender*> effects;
  for (const char* name : {"FullMoonEventContext", "ThanksgivingEventContext"})
    platform::ObjectPools::Current().CreatePool(name, [name, &effects] {
      platform::GameObject* go = platform::GameObject::Create(name);
      // The effect sits on a child of the decoration, so the window has to search below the root
      // to find it.
      effects.push_back(platform::GameObject::Create("Lanterns", go)->AddComponent<CountingRender>());
      return go;
    });
  auto* go = platform::GameObject::Create("EventView");
  auto* view = go->AddComponent<OpenableEventView>();
  view->eventContextParent = platform::Ref<platform::GameObject>(platform::GameObject::Create("Decoration", go));
  view->StartCoroutine(view->InitializeInternal(nullptr));
  engine.Tick(0.1f);
  view->Close();
  // The window is closed at this point. Placing a decoration collects its effects but must not
  // start them.
  view->OnHaveGameDataConfig(BM::SeasonEventType::FullMoon, EventView::DecorationGameName());
  ASSERT_EQ(effects.size(), 1u);
  CountingRender& lanterns = *effects[0];
  EXPECT_TRUE(lanterns.calls.empty()) << "placed, not yet shown";

  view->Load();
  ASSERT_TRUE(view->IsOpen());
  // Called directly instead of ticking the engine, so that the count of updates is known to be
  // one.
  view->OnUpdate();
  view->Close();
  // Opening starts the effect and closing ends it, so the calls come as a matched pair around the
  // update.
  EXPECT_EQ(lanterns.calls, (std::vector<std::string>{"start", "update", "end"}));

  // The swap happens while the window is closed, so the old effect has already been ended and
  // needs no second end.
  view->OnHaveGameDataConfig(BM::SeasonEventType::Thanksgiving, EventView::DecorationGameName());
  ASSERT_EQ(effects.size(), 2u);
  view->Load();
  view->Close();
  // Three is the count from the first opening. If the window kept the old effect in its list, the
  // second opening would add to it.
  EXPECT_EQ(lanterns.calls.size(), 3u) << "back in its pool, the old effect is not driven";
  EXPECT_EQ(effects[1]->calls, (std::vector<std::string>{"start", "end"}));
  view->OnHaveGameDataConfig(BM::SeasonEventType::None, EventView::DecorationGameName());
  // Removing the decoration must also empty the list, or the window would go on driving effects
  // that went back to a pool.
  EXPECT_TRUE(view->decorationRenders.empty());
}

TEST(EventWindow, ThePreviewShowsACellPerRewardIdOfTheRunningEventAndHidesTheRest) {
  platform::Engine engine{platform::EngineOptions{"season-windows", true}};
  platform::EngineScope scope{engine};
  auto& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
  // The cards take their ids from the order of adding, and the reward rows below refer to them by
  // these ids: 0 for the sword and 1 for the horse.
  auto sword = data.AddData<BM::Card>();  // 0
  sword->rareType = BM::RareType::Rare;
  auto horse = data.AddData<BM::Card>();  // 1
  horse->equipmentType = BM::EquipmentType::Horse;
  // Adds one reward row. The rarities pair with the ids by position and may be fewer, which leaves
  // the later ids without a rarity of their own.
  const auto rewards = [&](BM::SeasonEventType type, std::vector<int32_t> ids, std::vector<BM::RareType> rarities) {
    auto row = data.AddData<BM::SeasonEventReward>();
    row->seasonEventType = type;
    row->itemRewardIds = platform::List<int32_t>{};
    for (int32_t id : ids) row->itemRewardIds.push_back(id);
    row->itemRewardRareTypes = platform::List<BM::RareType>{};
    for (BM::RareType r : rarities) row->itemRewardRareTypes.push_back(r);
  };
  rewards(BM::SeasonEventType::Halloween, {1}, {});
  // Covers three cases in one row: id 0 has a card and a rarity, 999 has no card, and 1 has a card
  // but no rarity in the row.
  rewards(BM::SeasonEventType::Noel, {0, 999, 1}, {BM::RareType::Epic});
  auto* go = platform::GameObject::Create("EventView");
  auto* view = go->AddComponent<EventView>();
  auto* list = platform::GameObject::Create("Preview", go);
  auto* cellGo = platform::GameObject::Create("Cell", list);
  view->itemUITemplate = cellGo->AddComponent<EventRewardCell>();
  view->itemUITemplate->icon = platform::GameObject::Create("Icon", cellGo)->AddComponent<platform::Image>();
  view->StartCoroutine(view->InitializeInternal(nullptr));
  engine.Tick(0.1f);
  // The cells are made once, at initialisation, and later events just switch them on or off.
  ASSERT_EQ(view->itemUIs.size(), EventView::kPreviewCells);
  EXPECT_FALSE(view->itemUITemplate->gameObject().activeSelf()) << "the template is never shown";
  // Counts the visible cells from the front and returns -1 when one is visible after a hidden one,
  // so a matching count also proves there is no gap.
  const auto shown = [&] {
    std::size_t n = 0;
    while (n < view->itemUIs.size() && view->itemUIs[n]->gameObject().activeSelf()) ++n;
    for (std::size_t i = n; i < view->itemUIs.size(); ++i)
      if (view->itemUIs[i]->gameObject().activeSelf()) return -1;
    return static_cast<int>(n);
  };
  EXPECT_EQ(shown(), 0);

  // No web API is bound, so no decoration is placed, yet the preview is filled: it does not depend
  // on the game's name.
  view->OnHaveGameDataConfig(BM::SeasonEventType::Noel);
  EXPECT_EQ(shown(), 3) << "a cell per id, the one without a card included";
  using Preview = std::vector<std::pair<int32_t, BM::RareType>>;
  // The id without a card is missing here although it has a cell. The sword is Epic by its row and
  // not Rare by its card; the horse has no entry in the row and falls back to its card's Common.
  EXPECT_EQ(view->rewardPreview, (Preview{{0, BM::RareType::Epic}, {1, BM::RareType::Common}}))
      << "a rarity from the row, else the card's own";
  EXPECT_EQ(view->itemUIs[0]->shownSprite, sword->GetName(0).str());
  EXPECT_EQ(view->itemUIs[0]->shownRarity, BM::RareType::Epic);
  // Cells follow the positions in the id list, so the horse is in cell 2 even though it is second
  // in rewardPreview. A horse's picture name also carries its rarity.
  EXPECT_EQ(view->itemUIs[2]->shownSprite, horse->GetName(0).str() + "_Common");
  EXPECT_NE(view->itemUIs[2]->icon.get(), view->itemUITemplate->icon.get()) << "each copy draws its own picture";
  // Going from three rewards to one must hide the two cells left over from the previous event.
  view->OnHaveGameDataConfig(BM::SeasonEventType::Halloween);
  EXPECT_EQ(shown(), 1);
  EXPECT_EQ(view->rewardPreview, (Preview{{1, BM::RareType::Common}}));

  EXPECT_EQ(EventView::PreviewSpriteName(*horse, BM::RareType::Epic), horse->GetName(0).str() + "_Epic");

  // A window the scene gives no cell template makes its own, with a picture per cell.
  auto* bare = platform::GameObject::Create("BareEventView")->AddComponent<EventView>();
  bare->StartCoroutine(bare->InitializeInternal(nullptr));
  engine.Tick(0.1f);
  // The number of cells is the same with or without a template, so the filling code needs no
  // separate path.
  ASSERT_EQ(bare->itemUIs.size(), EventView::kPreviewCells);
  ASSERT_TRUE(bare->itemUIs[1]->icon);
  EXPECT_NE(bare->itemUIs[1]->icon.get(), bare->itemUIs[0]->icon.get());
  bare->OnHaveGameDataConfig(BM::SeasonEventType::Noel);
  EXPECT_EQ(bare->itemUIs[0]->shownSprite, sword->GetName(0).str());
  // Without the Horse type the rarity leaves the picture name alone, even for Epic.
  EXPECT_EQ(EventView::PreviewSpriteName(*sword, BM::RareType::Epic), sword->GetName(0).str());
}

TEST(SeasonProgressWindow, AnEmptyDailyListHasItsOwnSignature) {
  // The current time is passed in and yet the result is a fixed word, so an empty list has the
  // same signature on any day.
  EXPECT_EQ(SeasonProgressView::DailySignature({}, platform::DateTime::Now()), "empty");
}

// The progress window hands its lists to its two tabs: the season's shown, not completed events
// to the Season tab, reloaded when the tab opens dirty and only refreshed after; today's entries
// to the Daily tab.
TEST(LeaderboardWindow, ItsWidgetsShowTheTabsTheFilledRowsTheOwnRowAndTheCover) {
  platform::Engine engine{platform::EngineOptions{"season-windows", true}};
  platform::EngineScope scope{engine};
  auto* go = platform::GameObject::Create("LeaderboardV2View");
  auto* view = go->AddComponent<LeaderboardV2View>();
  const auto text = [&](const std::string& name, platform::GameObject* parent) {
    return platform::GameObject::Create(name, parent)->AddComponent<platform::Text>();
  };
  // Builds a row as the window expects it: a root that is switched on or off, with the rank, name
  // and score texts under it.
  const auto row = [&](const std::string& name) {
    LeaderboardRowWidgets r;
    auto* root = platform::GameObject::Create(name, go);
    r.root = platform::Ref<platform::GameObject>(root);
    r.rank = text("Rank", root), r.name = text("Name", root), r.score = text("Score", root);
    return r;
  };
  // Two tab buttons for a single event, so the second has to be hidden.
  for (int i = 0; i < 2; ++i) {
    auto* tab = platform::GameObject::Create("Tab", go)->AddComponent<platform::Button>();
    view->tabButtons.emplace_back(tab);
    view->tabLabels.emplace_back(text("Label", &tab->gameObject()));
  }
  // One more row widget than the three rows filled below, to check that a surplus widget is
  // hidden.
  for (int i = 0; i < 4; ++i) view->rowWidgets.push_back(row("Row"));
  view->ownRow = row("Mine");
  view->claimButton = platform::GameObject::Create("Claim", go)->AddComponent<platform::Button>();
  view->loadingPanel = platform::Ref<platform::GameObject>(platform::GameObject::Create("Loading", go));
  view->coverPanel = platform::Ref<platform::GameObject>(platform::GameObject::Create("Cover", go));

  auto& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
  auto board = data.AddData<BM::LeaderboardConfig>();
  auto name = std::make_shared<BM::LanguageItem>();
  name->Name = "Top hunters";
  // Emptied first, so that the name added next is the first entry.
  board->languageItem.clear();
  board->languageItem.push_back(name);
  auto event = Event("7", GameEventState::Active);
  event->eventId = BM::GameEventId::TRex;
  event->leaderboardConfig = board->id;
  // The window's state is set directly, so the test covers drawing alone, with no opening, request
  // or reply.
  view->gameEventHasLeaderboard = {event};
  view->currentTab = 0;
  auto ann = std::make_shared<BM::CharacterBrief>();
  ann->characterName = "Ann", ann->trophy = 40;
  // Ann's single row is filled to three, which leaves two blank places to draw.
  view->playerRows = LeaderboardV2View::FillRows(
      platform::List<std::shared_ptr<BM::CharacterBrief>>(std::vector<std::shared_ptr<BM::CharacterBrief>>{ann}), 3);
  view->myRank = 4, view->myScore = 9, view->playerClaimOpen = true;
  view->Draw();

  EXPECT_TRUE(view->tabButtons[0]->gameObject().activeSelf());
  EXPECT_FALSE(view->tabButtons[0]->interactable()) << "the selected tab";
  EXPECT_EQ(view->tabLabels[0]->text(), "Top hunters") << "the board's name, not the event's id";
  EXPECT_FALSE(view->tabButtons[1]->gameObject().activeSelf()) << "no second event";
  // A place nobody holds keeps its rank and says it is free.
  const std::string vacant = UIManager::GetDialog(LeaderboardV2View::kVacantPlaceDialog);
  // Places are numbered from the row's position, not from the reply, so a blank row still reads 2
  // or 3. Row 3 lies beyond the filled rows and is hidden; its texts are not checked, as nobody
  // sees them.
  const struct {
    std::size_t row;
    bool shown;
    const char* rank;
    std::string name;
    const char* score;
  } rows[] = {
      {0, true, "1", "Ann", "40"}, {1, true, "2", vacant, ""}, {2, true, "3", vacant, ""}, {3, false, "", "", ""}};
  for (const auto& c : rows) {
    const LeaderboardRowWidgets& r = view->rowWidgets[c.row];
    EXPECT_EQ(r.root->activeSelf(), c.shown) << c.row;
    if (c.shown) {
      EXPECT_EQ(r.rank->text(), c.rank) << c.row;
      EXPECT_EQ(r.name->text(), c.name) << c.row;
      EXPECT_EQ(r.score->text(), c.score) << c.row;
    }
  }
  // The stored rank is 4, so the row reads 4 + 1 = 5.
  EXPECT_EQ(view->ownRow.rank->text(), "5") << "the reply's rank counts from 0";
  EXPECT_EQ(view->ownRow.score->text(), "9");
  EXPECT_TRUE(view->claimButton->gameObject().activeSelf());
  EXPECT_FALSE(view->loadingPanel->activeSelf());
  EXPECT_FALSE(view->coverPanel->activeSelf());

  // Waiting for a reply hides the list; a cover hides it once the reply came.
  view->loadingShown = true, view->playerClaimOpen = false;
  view->Draw();
  EXPECT_TRUE(view->loadingPanel->activeSelf());
  // The rows still hold their data; the loading flag alone hides them.
  EXPECT_FALSE(view->rowWidgets[0].root->activeSelf());
  EXPECT_FALSE(view->claimButton->gameObject().activeSelf());
  // Loading is switched off together with setting the cover, so it is the cover that hides the
  // rows in the next check.
  view->loadingShown = false, view->coverDialog = LeaderboardV2View::kEndedDialog, view->myRank = -1;
  view->Draw();
  EXPECT_TRUE(view->coverPanel->activeSelf());
  EXPECT_FALSE(view->rowWidgets[0].root->activeSelf());
  EXPECT_EQ(view->ownRow.rank->text(), "???") << "no rank";
  // Rank 0 is a real place, so the test for having no rank must look for a negative value and not
  // for zero.
  view->myRank = 0;
  view->Draw();
  EXPECT_EQ(view->ownRow.rank->text(), "1") << "the first place";
}

TEST(SeasonProgressWindow, ItsTabsReceiveTheListsAndReloadOnlyWhenDirty) {
  platform::Engine engine{platform::EngineOptions{"season-windows", true}};
  platform::EngineScope scope{engine};
  auto& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
  data.AddData<BM::GameEvent>();                             // 0: shown on progress
  data.AddData<BM::GameEvent>()->displayOnProgress = false;  // 1
  auto* go = platform::GameObject::Create("SeasonProgressView");
  auto* view = go->AddComponent<SeasonProgressView>();
  auto* daily = platform::GameObject::Create("TabDaily", go)->AddComponent<TabSeasonEvent>();
  auto* season = platform::GameObject::Create("TabSeason", go)->AddComponent<TabSeasonEvent>();
  view->tabDaily = daily;
  view->tabSeason = season;
  auto* cell = platform::GameObject::Create("Cell", go)->AddComponent<SeasonUI>();
  // Tells a reload from a refresh by a planted cell: a reload clears the active cells, while a
  // refresh leaves them. It then plants the cell again, so the next call starts from the same
  // state.
  const auto reloaded = [&](TabSeasonEvent* tab) {
    const bool cleared = tab->activeCells.empty();
    tab->activeCells = {platform::Ref<SeasonUI>(cell)};
    return cleared;
  };
  season->activeCells = {platform::Ref<SeasonUI>(cell)};

  // Of the four events one is kept. Event "1" is not meant for progress, the second "0" is
  // completed, and "x" does not name a row of the event table.
  view->CreateSeasonGameEventData(
      platform::List<std::shared_ptr<GameEventData>>(std::vector<std::shared_ptr<GameEventData>>{
          Event("0", GameEventState::Active), Event("1", GameEventState::Active), Event("0", GameEventState::Completed),
          Event("x", GameEventState::Active)}));
  ASSERT_EQ(season->gameEventDatas.size(), 1u);
  EXPECT_EQ(season->gameEventDatas[0]->id.str(), "0");
  view->OnTabChangeComplete(SeasonProgressView::TAB_SEASON);
  EXPECT_TRUE(reloaded(season)) << "dirty: reloaded";
  view->OnTabChangeComplete(SeasonProgressView::TAB_SEASON);
  EXPECT_FALSE(reloaded(season)) << "clean: only the visible cells refreshed";

  // Planted by hand because the helper has not yet run for this tab; otherwise an empty list would
  // pass for a reload.
  daily->activeCells = {platform::Ref<SeasonUI>(cell)};
  view->OnTabChangeComplete(SeasonProgressView::TAB_DAILY);
  EXPECT_TRUE(reloaded(daily)) << "the first Daily list has a new signature";
  EXPECT_EQ(daily->eventTimeDatas.size(), view->eventTimesSorted.size());
  // The flag alone does not force a reload of the Daily tab: the list's signature is compared as
  // well, and here it has not changed.
  view->isDailyDirty = true;
  view->OnTabChangeComplete(SeasonProgressView::TAB_DAILY);
  EXPECT_FALSE(reloaded(daily)) << "the same signature: no reload";
}

class TransferHub : public BM::NullDataHub {
 public:
  std::shared_ptr<BM::GameDataConfig> config = std::make_shared<BM::GameDataConfig>();
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return config; }
};

class CountingNotices : public NullNoticeManager {
 public:
  // Notices, errors, toasts and middle notices all land in this one list, so a message sent by
  // another route would still be counted.
  std::vector<std::string> shown;
  // The callbacks are dropped, so the screen cannot depend on the player answering the notice in
  // order to close.
  void Notify(const std::string& message, std::function<void()>, std::function<void()>) override {
    shown.push_back(message);
  }
  void NotifyErrorCode(BM::ErrorCode, std::function<void()>) override { shown.push_back("error"); }
  void Toast(const std::string& message) override { shown.push_back(message); }
  void ShowMiddleNotice(const std::string& text) override { shown.push_back(text); }
};

// Opened by the transfer reply, before the new server's player is ready.
class TransferScreen : public LoadingTournamentView {
 public:
  bool CanLoadBeforePlayer() const override { return true; }
};

TEST(TransferScreen, ItWaitsTheTuningsTimeOnTheEngineClockThenSaysSoAndCloses) {
  platform::Engine engine{platform::EngineOptions{"season-windows", true}};
  platform::EngineScope scope{engine};
  TransferHub hub;
  // The time to wait, in seconds of the engine's clock.
  hub.config->TimeServerTransferLoading = 10;
  CountingNotices notices;
  platform::ServiceBinding<BM::IDataHub> hubBinding{&hub};
  platform::ServiceBinding<INoticeManager> noticeBinding{&notices};
  auto* view = platform::GameObject::Create("LoadingTournamentView")->AddComponent<TransferScreen>();
  view->StartCoroutine(view->InitializeInternal(nullptr));
  engine.Tick(0.5f);
  view->Close();
  // Advances in half-second ticks. The small margin keeps a rounding error from adding a tick;
  // run(9.5) makes 19 of them.
  const auto run = [&](float seconds) {
    for (float t = 0; t < seconds - 1e-3f; t += 0.5f) engine.Tick(0.5f);
  };

  view->Load();
  ASSERT_TRUE(view->IsOpen());
  EXPECT_EQ(view->timeLoading, 10);
  // Stops half a second short of the 10 s, where the screen must still be open and silent.
  run(9.5f);
  EXPECT_TRUE(view->IsOpen());
  EXPECT_TRUE(notices.shown.empty());
  // Goes on to 10.5 s, past the limit, so the result does not hang on which tick exactly ends the
  // wait.
  run(1);
  EXPECT_FALSE(view->IsOpen()) << "closed after 10 s";
  EXPECT_EQ(notices.shown, std::vector<std::string>{UIManager::GetDialog(LoadingTournamentView::kDoneDialog)});

  // Closed early, its wait ends without a word; the next opening waits the whole time again.
  view->Load();
  // Five seconds here and six after reopening make 11 in total, more than the limit. A wait left
  // over from the first opening would close the screen during the second.
  run(5);
  view->Close();
  view->Load();
  run(6);
  EXPECT_TRUE(view->IsOpen()) << "the first wait would have ended by now";
  EXPECT_EQ(notices.shown.size(), 1u);
  // The second opening has now lasted 6 + 4.5 = 10.5 s and ends by its own wait.
  run(4.5f);
  EXPECT_FALSE(view->IsOpen());
  // One message per completed wait; the opening that was closed early added none.
  EXPECT_EQ(notices.shown.size(), 2u);
}

class DailyClock : public BM::NullDataHub {
 public:
  // Fixed at noon UTC, so an event's state depends on its window and not on when the test runs.
  platform::DateTime now = platform::DateTime(2024, 3, 5, 12, 0, 0, 0, platform::DateTimeKind::Utc);
  platform::DateTime ServerNow() const override { return now; }
};

class DailyEvents : public NullEventManager {
 public:
  std::vector<std::shared_ptr<GameEventData>> events;
  std::vector<std::shared_ptr<GameEventData>> GetLocalGameEventDatas() const override { return events; }
};

// An active event that started well before the fixed day, with one window given as times of day.
std::shared_ptr<GameEventData> Daily(const char* id, const char* start, const char* end) {
  auto e = Event(id, GameEventState::Active);
  e->eventId = BM::GameEventId::TRex;
  e->startDay = "2024-01-01T00:00:00.000Z";
  e->haveTime = true;
  auto window = std::make_shared<BM::GameEventTime>();
  window->timeStart = start, window->timeEnd = end;
  e->gameEventTimes = platform::List<std::shared_ptr<BM::GameEventTime>>{};
  e->gameEventTimes.push_back(window);
  return e;
}

TEST(SeasonProgressWindow, ADailyTabWithoutAListGetsOneWhoseCellsShowEachEventsState) {
  platform::Engine engine{platform::EngineOptions{"season-windows", true}};
  platform::EngineScope scope{engine};
  BM::DataHolder::CreateInstance(BM::GameDataTypes());
  DailyClock clock;
  DailyEvents events;
  platform::ServiceBinding<BM::IDataHub> clockBinding{&clock};
  platform::ServiceBinding<IEventManager> eventsBinding{&events};
  // Windows an hour around noon: the same day in every time zone the tests run in.
  events.events = {Daily("0", "11:00:00.000Z", "13:00:00.000Z"), Daily("1", "12:30:00.000Z", "13:30:00.000Z")};
  auto* go = platform::GameObject::Create("SeasonProgressView");
  auto* view = go->AddComponent<SeasonProgressView>();
  view->tabDaily = platform::GameObject::Create("TabDaily", go)->AddComponent<TabSeasonEvent>();
  // The tab was given no scroller, so initialisation has to supply one before any cell can be
  // shown.
  view->StartCoroutine(view->InitializeInternal(nullptr));
  engine.Tick(0.1f);
  ASSERT_TRUE(view->tabDaily->scroller) << "the window made the list";

  view->OnTabChangeComplete(SeasonProgressView::TAB_DAILY);
  ASSERT_EQ(view->eventTimesSorted.size(), 2u);
  // A reference to the tab's own list, so the last check below sees its state after the second tab
  // change.
  const auto& cells = view->tabDaily->activeCells;
  ASSERT_EQ(cells.size(), 2u) << "one cell per entry (the spacer row is not one)";
  // Reads which of a cell's three state groups is visible, in the order before, running, over.
  // Exactly one should be on.
  const auto groups = [](const SeasonUI& cell) {
    return std::vector<bool>{cell.beforeHost->gameObject().activeSelf(), cell.runningHost->gameObject().activeSelf(),
                             cell.overHost->gameObject().activeSelf()};
  };
  EXPECT_EQ(groups(*cells[0]), (std::vector<bool>{false, true, false})) << "running first";
  EXPECT_EQ(groups(*cells[1]), (std::vector<bool>{true, false, false})) << "then coming";
  EXPECT_EQ(view->dailyReloads, 1);
  // Marked dirty with the same events and the same clock, so the signature matches and the reload
  // counter stays at 1, with both cells kept.
  view->isDailyDirty = true;
  view->OnTabChangeComplete(SeasonProgressView::TAB_DAILY);
  EXPECT_EQ(view->dailyReloads, 1) << "an unchanged list reloads nothing";
  EXPECT_EQ(cells.size(), 2u);
}

}  // namespace season_windows_test
