// The reward panel: currencies of one kind merge into one cell, hidden currencies and amounts below
// one never show, the cells pop in one step after another, and a reward that arrives while another
// is on screen is shown after it instead of replacing it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/model/BaseItem.h"
#include "data/model/CurrencyData.h"
#include "data/model/ItemPack.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/CharacterTitle.h"
#include "data/records/Dialog.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ServerConfig.h"
#include "data/static/DataHolder.h"
#include "data/testing/NullDataHub.h"
#include "data/testing/NullNoticeManager.h"
#include "events/ports/ISession.h"
#include "events/testing/NullSession.h"
#include "items/ui/RewardPopUpUI.h"
#include "platform/engine/Service.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/assets/UIRes.h"
#include "ui/assets/UIResourceDatabase.h"

namespace RewardPopUpUITest {

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;
using CurrencyPtr = std::shared_ptr<BM::CurrencyData>;
using EquipmentPtr = std::shared_ptr<BM::Equipment>;

// The value comes first and the currency second, in both overloads. The other one takes a plain
// number, for ids such as kHiddenCurrency.
CurrencyPtr Amount(int32_t value, CurrencyID id) { return std::make_shared<BM::CurrencyData>(value, id); }
CurrencyPtr Amount(int32_t value, int32_t id) { return std::make_shared<BM::CurrencyData>(value, id); }

// Each reward gets item id 1, so tests that need to tell rewards apart compare the text id passed
// in here, or set another item id afterwards.
EquipmentPtr Reward(const std::string& id) {
  auto e = std::make_shared<BM::Equipment>();
  e->id = id;
  e->itemId = 1;
  e->equipmentType = BM::EquipmentType::Weapons;
  return e;
}

// This id is hidden only because RewardSession below says so; the panel has to ask the session and
// cannot know it by itself.
constexpr int32_t kHiddenCurrency = 9;

class RewardSession : public NullSession {
 public:
  bool IsHiddenCurrency(int32_t currencyId) const override { return currencyId == kHiddenCurrency; }
};

// The smallest view that can stand behind the panel. Tests compare the pointer returned by Process
// with it and read its open state.
class RewardPresenter : public BaseView {
 public:
  bool RequiresPlayerForInput() const override { return false; }
};

// Builds a panel that is ready to collect rewards, with one cell template for currencies and one
// for items. The session is declared before its binding, so it exists when the binding takes its
// address and is destroyed after the binding is gone.
class RewardPanel : public uitest::UITest {
 protected:
  // The order counts: canvas and templates are set first because Init builds the cell caches from
  // them, and Run then hands over the presenter that Process returns.
  RewardPanel() : binding(&session) {
    auto* rect = platform::UIBuilder::CreateRect("Reward", root);
    panel = rect->gameObject().AddComponent<RewardPopUpUI>();
    panel->rewardCanvas = rect->gameObject().AddComponent<platform::CanvasGroup>();
    panel->itemUICurrency = Template("Currency", true);
    panel->itemUISpecific = Template("Item", false);
    presenter = platform::UIBuilder::CreateRect("Window", root)->gameObject().AddComponent<RewardPresenter>();
    // The state is set directly instead of loading the view, so the panel starts with a window
    // that already counts as open.
    presenter->viewState = ViewState::Open;
    panel->Init();
    panel->Run(presenter);
  }
  ItemUI* Template(const std::string& name, bool currency) {
    auto* rect = platform::UIBuilder::CreateRect(name, root);
    platform::GameObject& go = rect->gameObject();
    auto* cell = go.AddComponent<ItemUI>();
    auto* tween = go.AddComponent<TweenUI>();
    // A cell that has not started to pop in stays at 0.25 and a finished one stands at 1, so the
    // scale alone tells how far the animation is. The pop takes 0.1 s once the cell's delay is
    // over.
    tween->startScale = 0.25f, tween->endScale = 1, tween->scaleDuration = 0.1f;
    // Only the currency template carries an amount text. Asking AmountOf for a cell made from the
    // other template gives "?".
    if (currency) {
      auto* amount = go.AddComponent<CurrencyRewardUi>();
      amount->value = platform::UIBuilder::CreateText("Value", &go, "");
    }
    return cell;
  }
  // The shown cells of one cache, in order.
  static std::vector<ItemUI*> Shown(const std::optional<UIElementCache<ItemUI>>& cache) {
    // A cache keeps cells that are switched off, so its element count says nothing about what the
    // player sees. This filters by the active flag and skips null entries; a cache that was not
    // built gives an empty list.
    std::vector<ItemUI*> out;
    if (!cache) return out;
    for (ItemUI* cell : cache->Elements())
      if (cell && cell->gameObject().activeSelf()) out.push_back(cell);
    return out;
  }
  // The "?" marks a cell without an amount component or text, so a wiring mistake fails as a
  // readable mismatch instead of a null access.
  static std::string AmountOf(ItemUI* cell) {
    auto* amount = cell->gameObject().GetComponent<CurrencyRewardUi>();
    return amount && amount->value ? amount->value->text() : std::string("?");
  }
  static float ScaleOf(ItemUI* cell) { return cell->transform().localScale().x; }

  RewardSession session;
  platform::ServiceBinding<ISession> binding;
  RewardPopUpUI* panel = nullptr;
  RewardPresenter* presenter = nullptr;
};

// Gold is 100 + 50 = 150. Diamond is 5 + 2147483000 + 1000 = 2147484005, above the 32-bit limit of
// 2147483647, so the sum must stop there and not wrap to a negative amount. The null entry is
// skipped and takes no place in the result.
TEST(RewardMerge, OneCopyPerCurrencyInOrderOfFirstAppearance) {
  const auto gold = Amount(100, CurrencyID::Gold);
  const std::vector<CurrencyPtr> in = {gold,
                                       nullptr,
                                       Amount(5, CurrencyID::Diamond),
                                       Amount(50, CurrencyID::Gold),
                                       Amount(2147483000, CurrencyID::Diamond),
                                       Amount(1000, CurrencyID::Diamond)};
  const auto merged = RewardPopUpUI::MergeCurrencies(in);
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0]->currencyId, static_cast<int32_t>(CurrencyID::Gold));
  EXPECT_EQ(merged[0]->value, 150);
  EXPECT_EQ(merged[1]->value, 2147483647) << "a sum past the 32-bit range stays at its limit";
  EXPECT_EQ(gold->value, 100) << "the inputs are not changed";
  // Even the first amount of a currency is copied. Adding into the caller's object would change a
  // reward that its owner may still use.
  EXPECT_NE(merged[0].get(), gold.get());
  EXPECT_TRUE(RewardPopUpUI::MergeCurrencies({}).empty());
}

// The two amounts are appended separately, so the merge has to happen over what the panel
// collected, at the latest when Process shows it.
TEST_F(RewardPanel, TwoAmountsOfOneCurrencyShowAsOneCell) {
  panel->AppendCurrency(Amount(100, CurrencyID::Gold));
  panel->AppendCurrency(Amount(50, CurrencyID::Gold));
  EXPECT_EQ(panel->Process(), presenter);
  const auto cells = Shown(panel->currencyElements);
  ASSERT_EQ(cells.size(), 1u);
  EXPECT_EQ(AmountOf(cells[0]), "150");
}

// The zero amount and the hidden currency come first in the list on purpose: if they used up a
// pop-in step, the diamond cell would start late and the total delay would grow.
TEST_F(RewardPanel, SkippedCurrenciesTakeNoPopInStep) {
  const std::vector<CurrencyPtr> currencies = {Amount(0, CurrencyID::Gold), Amount(10, kHiddenCurrency),
                                               Amount(5, CurrencyID::Diamond)};
  const std::vector<EquipmentPtr> items = {Reward("sword")};
  panel->DisplayReward(&items, &currencies);
  const auto shownCurrencies = Shown(panel->currencyElements);
  const auto shownItems = Shown(panel->specificElements);
  ASSERT_EQ(shownCurrencies.size(), 1u);
  ASSERT_EQ(shownItems.size(), 1u);
  EXPECT_EQ(AmountOf(shownCurrencies[0]), "5");
  // Two cells are shown and each adds a step of 0.25 s: the diamond starts at 0, the item at 0.25,
  // and the total ends at 0.5. Counting the two skipped currencies would give 1.0.
  EXPECT_EQ(panel->delayPopupTime, 0.5f);
  // 0.2 s in: the diamond cell (no delay) has popped in; the item (0.25 s) has not started.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_FLOAT_EQ(ScaleOf(shownCurrencies[0]), 1.0f);
  EXPECT_FLOAT_EQ(ScaleOf(shownItems[0]), 0.25f);
  // Another 12 frames bring the time to about 0.4 s, past the item's end at 0.25 + 0.1 = 0.35 s.
  for (int i = 0; i < 12; ++i) Frame();
  EXPECT_FLOAT_EQ(ScaleOf(shownItems[0]), 1.0f);
}

// The list overload filters while collecting: of three entries the hidden one and the null are
// dropped and one stays. The overload for a single amount stores what it gets, so the count rises
// to 2 although that currency is hidden as well.
TEST_F(RewardPanel, HiddenCurrenciesAreDroppedFromAListButNotFromOneAmount) {
  const std::vector<CurrencyPtr> list = {Amount(3, kHiddenCurrency), nullptr, Amount(4, CurrencyID::Gold)};
  panel->AppendCurrencyData(&list);
  ASSERT_EQ(panel->currencies.size(), 1u);
  panel->AppendCurrencyData(Amount(3, kHiddenCurrency));
  // A null item is ignored and not stored, which is why the item list is still empty below.
  panel->AppendEquipment(nullptr);
  EXPECT_EQ(panel->currencies.size(), 2u);
  EXPECT_TRUE(panel->equips.empty());
  // The display filters hidden currencies a second time, so the one stored through the single
  // overload does not reach the screen.
  panel->Process();
  EXPECT_EQ(Shown(panel->currencyElements).size(), 1u) << "the display drops it again";
}

// Follows two rewards through the queue. Process shows the first, the second Process only queues
// its reward because the panel is busy, the first close brings up the queued one, and the second
// close finds an empty queue and hides the panel.
TEST_F(RewardPanel, ARewardDuringAnotherWaitsForItsTurn) {
  panel->AppendEquipment(Reward("first"));
  panel->Process();
  // Fetching the panel again clears only what it collected; the first reward stays on screen.
  panel->Run(presenter);
  // Clear empties the collected lists only. If it touched the visible cells or the queue, the next
  // caller preparing a reward would wipe the one the player is looking at.
  panel->Clear();
  panel->AppendEquipment(Reward("second"));
  // The presenter is returned even when the reward is only queued, so the return value does not
  // tell whether it is on screen yet; WaitingCount does.
  EXPECT_EQ(panel->Process(), presenter);
  ASSERT_EQ(Shown(panel->specificElements).size(), 1u);
  EXPECT_EQ(Shown(panel->specificElements)[0]->Cache->id.str(), "first");
  EXPECT_EQ(panel->WaitingCount(), 1u);

  // The player closes the window: the second reward shows and its window opens again.
  presenter->viewState = ViewState::Ready;
  // With the window marked as not open beforehand, the open state checked below can only come from
  // the panel reopening it. The cells change within this call.
  panel->ClosePopUp();
  ASSERT_EQ(Shown(panel->specificElements).size(), 1u);
  EXPECT_EQ(Shown(panel->specificElements)[0]->Cache->id.str(), "second");
  EXPECT_TRUE(panel->IsShown());
  // The window is checked one frame later than the cells; callers should not expect it to be open
  // as soon as ClosePopUp returns.
  Frame();
  EXPECT_TRUE(presenter->IsOpen());

  panel->ClosePopUp();
  EXPECT_FALSE(panel->IsShown());
  EXPECT_EQ(panel->rewardCanvas->alpha(), 0.0f);
}

// Init may be called again, as the fixture has already done it once. A second run must neither add
// cells nor add markers to the rewarded list, or each cell would be tracked twice.
TEST_F(RewardPanel, InitBuildsTheCachesOnceAndLeavesThePanelHidden) {
  const int cells = panel->currencyElements->Count();
  const size_t markers = panel->rewarded.size();
  panel->Init();
  EXPECT_EQ(panel->currencyElements->Count(), cells);
  EXPECT_EQ(panel->rewarded.size(), markers);
  EXPECT_EQ(markers, 2u) << "one cell of each of the two caches";
  EXPECT_FALSE(panel->IsShown());
  // Nothing was appended, yet the panel becomes visible. Callers that do not want an empty panel
  // have to check before calling Process.
  panel->Process();
  EXPECT_TRUE(panel->IsShown()) << "an empty reward still shows the panel";
  EXPECT_EQ(panel->rewardCanvas->alpha(), 1.0f);
}

// Equal bounds collapse to one number, "x3", and different bounds show both. In season 5 a
// character title resolves to id 8 and a clan title to id 7; other classes such as Card have no
// title and give no value.
TEST(BoxPreviewTexts, AmountsTitlesAndBoxIcons) {
  EXPECT_EQ(RewardPopUpUI::AmountLabel(3, 3), "x3");
  EXPECT_EQ(RewardPopUpUI::AmountLabel(2, 5), "x2 - x5");
  EXPECT_EQ(RewardPopUpUI::RewardTitleId(BM::ItemClass::CharacterTitle, 5), 8);
  EXPECT_EQ(RewardPopUpUI::RewardTitleId(BM::ItemClass::ClanTitle, 5), 7);
  EXPECT_EQ(RewardPopUpUI::RewardTitleId(BM::ItemClass::Card, 5), std::nullopt);
  struct Case {
    BM::EquipmentType type;
    const char* name;
  } cases[] = {
      {BM::EquipmentType::Body, "Box Skin"}, {BM::EquipmentType::Horse, "Box Horse"}, {BM::EquipmentType::All, "Gift"}};
  // Body and Horse boxes take a fixed name from their type and ignore their own text "Gift"; the
  // All type falls back to that text.
  for (const Case& c : cases) {
    BM::Box box;
    box.boxType = c.type;
    auto name = std::make_shared<BM::LanguageItem>();
    name->Name = "Gift";
    box.languageItem = {name};
    EXPECT_EQ(RewardPopUpUI::GetFormatName(box), c.name);
  }
}

// Currencies here do not go through the cell cache: each one fills a fixed slot found by its type,
// so the test registers a gold and a diamond slot. Cards use the item cache and write their
// amounts into the level text.
TEST_F(RewardPanel, RandomPacksShowTheirAmountLabelsAndCurrencyRanges) {
  auto* gold = platform::UIBuilder::CreateRect("Gold", root)->gameObject().AddComponent<CurrencyRewardUi>();
  gold->type = CurrencyID::Gold;
  gold->parent = &gold->gameObject();
  gold->value = platform::UIBuilder::CreateText("Value", &gold->gameObject(), "");
  auto* diamond = platform::UIBuilder::CreateRect("Diamond", root)->gameObject().AddComponent<CurrencyRewardUi>();
  diamond->type = CurrencyID::Diamond;
  diamond->parent = &diamond->gameObject();
  diamond->value = platform::UIBuilder::CreateText("Value", &diamond->gameObject(), "");
  panel->currencyRewardUi = {gold, diamond};
  const auto pack = [](BM::ItemClass kind, int32_t id, int32_t min, int32_t max) {
    auto p = std::make_shared<BM::RandomPack>();
    p->itemClass = kind, p->itemId = id, p->minNumber = min, p->maxNumber = max;
    return p;
  };
  // An empty list is refused with a null result, unlike an empty reward passed to Process, which
  // still returns the presenter.
  EXPECT_EQ(panel->DisplayRandomPack({}, false), nullptr);
  // The template has no level text, so cells that already exist get one here, before the panel
  // writes labels into them.
  for (auto& cell : panel->specificElements->Elements())
    if (cell) cell->level = platform::UIBuilder::CreateText("Level", &cell->gameObject(), "");
  // The two cards will need cells 0 and 1, but Init built only one. Asking for both indexes brings
  // up the second in advance, and the check on the level text keeps a cell from getting two
  // labels.
  for (int i = 0; i < 2; ++i)
    if (ItemUI* cell = panel->specificElements->GetElement(i); cell && !cell->level)
      cell->level = platform::UIBuilder::CreateText("Level", &cell->gameObject(), "");
  EXPECT_EQ(panel->DisplayRandomPack(
                {pack(BM::ItemClass::Card, 1, 3, 3), pack(BM::ItemClass::Card, 2, 2, 5),
                 pack(BM::ItemClass::Currency, 1, 1000, 5000), pack(BM::ItemClass::Currency, 2, 1000, 1000)},
                false),
            presenter);
  const auto items = Shown(panel->specificElements);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->level->text(), "x3");
  EXPECT_EQ(items[1]->level->text(), "x2 - x5");
  // The range is expected through UIManager's own formatter, so the test does not depend on how
  // large numbers are shortened. With equal bounds, as for diamond, the plain number is expected
  // without that formatter.
  EXPECT_EQ(gold->value->text(), UIManager::FormatNumber(1000) + " - " + UIManager::FormatNumber(5000));
  EXPECT_EQ(diamond->value->text(), "1000");
  // Four entries at 0.25 s each make 1.0. The currency ranges count as steps although they fill
  // fixed slots and not cached cells.
  EXPECT_EQ(panel->delayPopupTime, 1.0f) << "two ranges and two items, one step each";
}

// A hub that names the season.
class SeasonHub : public BM::NullDataHub {
 public:
  // The record is shared and stays reachable from the test, so a test can set the season on it
  // directly.
  std::shared_ptr<BM::ServerConfig> config = std::make_shared<BM::ServerConfig>();
  std::shared_ptr<BM::ServerConfig> GetServerConfig() const override { return config; }
};

// The line is built from a dialog text and a title name, both looked up by id. Each record's text
// carries its loop index, so "d827" and "title 8" in the result show exactly which records were
// read.
TEST_F(RewardPanel, ATopRewardNamesTheTitleOfTheSeason) {
  SeasonHub hub;
  hub.config->seasonId = 5;
  platform::ServiceBinding<BM::IDataHub> hubBinding(&hub);
  BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
  // One language is enough, because each record below carries a single text.
  data.languageIDs = {12};
  for (int i = 0; i < 900; ++i) {
    auto text = std::make_shared<BM::LanguageItem>();
    text->Name = "d" + std::to_string(i);
    data.AddData<BM::Dialog>()->languageItem = {text};
  }
  for (int i = 0; i < 10; ++i) {
    auto name = std::make_shared<BM::LanguageItem>();
    name->Name = "title " + std::to_string(i);
    data.AddData<BM::CharacterTitle>()->languageItem = {name};
  }
  // The refresh comes after the records are added, so whatever it caches can include them.
  platform::GameObject::Create("UIManager")->AddComponent<UIManager>()->RefreshDataCaches();
  auto* host = panel->gameObject().AddComponent<UIElementHost>();
  auto* line = platform::UIBuilder::CreateText("Title", &panel->gameObject(), "");
  // The same line is registered twice under one type: as a text, through which the title is
  // written, and as a scene object, through which the line is shown or hidden.
  host->AddText(line, UIElementType::CharacterTitle);
  host->AddSceneObject(&line->gameObject(), UIElementType::CharacterTitle);
  panel->uIElementHost = host;
  const auto grant = [](BM::ItemClass kind) {
    auto p = std::make_shared<BM::ItemPack>();
    p->itemClass = kind;
    return std::vector<std::shared_ptr<BM::ItemPack>>{p};
  };
  // With season 5 the character title has id 8, hence "title 8"; the clan title below has id 7.
  panel->LoadRewardTitle(grant(BM::ItemClass::CharacterTitle));
  EXPECT_EQ(line->text(), "+1 d827: title 8");
  EXPECT_TRUE(line->gameObject().activeSelf());
  panel->LoadRewardTitle(grant(BM::ItemClass::ClanTitle));
  EXPECT_EQ(line->text(), "+1 d827: title 7");
  // A pack without a title must hide the line again, otherwise the title of the previous reward
  // would stay visible.
  panel->LoadRewardTitle(grant(BM::ItemClass::Card));
  EXPECT_FALSE(line->gameObject().activeSelf());
}

// ---- previews of what boxes give

// A hub that draws every pack at its lowest number and makes one plain item per unit, so a
// preview's cells can be counted.
class PreviewHub : public BM::NullDataHub {
 public:
  std::shared_ptr<BM::GameDataConfig> gameConfig = std::make_shared<BM::GameDataConfig>();
  std::shared_ptr<BM::ServerConfig> server = std::make_shared<BM::ServerConfig>();
  // The tests overwrite this list to decide which ids count as tier 4, independently of the item's
  // equipment type.
  std::vector<int32_t> tier4 = {362};
  std::shared_ptr<const BM::GameDataConfig> GetGameDataConfig() const override { return gameConfig; }
  std::shared_ptr<BM::ServerConfig> GetServerConfig() const override { return server; }
  // The draw ignores the chance and takes the lowest number, so results are the same on each run.
  // Any filtering by chance that a test sees is therefore done by the panel.
  platform::List<std::shared_ptr<BM::ItemPack>> GetItemPackFromRandomPacks(
      const platform::List<std::shared_ptr<BM::RandomPack>>& packs) override {
    platform::List<std::shared_ptr<BM::ItemPack>> out;
    for (const auto& p : packs) {
      auto made = std::make_shared<BM::ItemPack>();
      made->itemClass = p->itemClass, made->itemId = p->itemId, made->rareType = p->rareType;
      made->number = p->minNumber;
      out.push_back(made);
    }
    return out;
  }
  // Only Card packs become items, one for each unit: a pack of number 3 gives three entries with
  // the same id. Currency and Box packs give none here, so the panel has to handle them by another
  // way.
  platform::List<std::shared_ptr<BM::Equipment>> GetEquipmentsFromItemPacks(
      const platform::List<std::shared_ptr<BM::ItemPack>>& packs, bool) override {
    platform::List<std::shared_ptr<BM::Equipment>> out;
    for (const auto& p : packs)
      for (int32_t i = 0; p->itemClass == BM::ItemClass::Card && i < p->number; ++i) {
        auto e = std::make_shared<BM::Equipment>();
        e->id = "item " + std::to_string(p->itemId);
        e->itemId = p->itemId;
        // Item 15 is the one ingredient among the items made here; the top reward test relies on
        // it.
        e->equipmentType = p->itemId == 15 ? BM::EquipmentType::Ingredient : BM::EquipmentType::Weapons;
        out.push_back(e);
      }
    return out;
  }
  // This returns drawn amounts, while GetAllPossibleRandomPacks below returns the packs with their
  // ranges. A preview's content thus shows which of the two the panel asked for when the bounds
  // differ.
  platform::List<std::shared_ptr<BM::ItemPack>> GetItemPacksFromBox(const BM::Box& box) override {
    return GetItemPackFromRandomPacks(box.randomPacks);
  }
  platform::List<std::shared_ptr<BM::RandomPack>> GetAllPossibleRandomPacks(const BM::Box& box) override {
    return box.randomPacks;
  }
  bool IsTier4Ingredient(int32_t itemId) const override {
    return std::find(tier4.begin(), tier4.end(), itemId) != tier4.end();
  }
};

// Keeps the messages given to Notify in order. The other kinds of notice are swallowed, so an
// empty list proves only that Notify was not called.
class NoticeRecorder : public NullNoticeManager {
 public:
  std::vector<std::string> notices;
  void Notify(const std::string& message, std::function<void()>, std::function<void()>) override {
    notices.push_back(message);
  }
  void NotifyErrorCode(BM::ErrorCode, std::function<void()>) override {}
  void Toast(const std::string&) override {}
  void ShowMiddleNotice(const std::string&) override {}
};

// The chance is a percentage in these tests: a pack at 100 is a sure one. The number defaults to
// exactly one unit.
std::shared_ptr<BM::RandomPack> Pack(BM::ItemClass kind, int32_t id, float chance, int32_t min = 1, int32_t max = 1) {
  auto p = std::make_shared<BM::RandomPack>();
  p->itemClass = kind, p->itemId = id, p->chance = chance, p->minNumber = min, p->maxNumber = max;
  return p;
}

// Adds box data, a title line and the random cells to the reward panel. The base constructor has
// already run Init by the time the hub and notices are bound, so the parts that Init could not see
// are set up here. Each service is declared before its binding, for the same lifetime reason as
// the session.
class BoxPreview : public RewardPanel {
 protected:
  BoxPreview() : hubBinding(&hub), noticeBinding(&notices), data(BM::DataHolder::CreateInstance(BM::GameDataTypes())) {
    data.languageIDs = {12};
    // The titles expected below go up to dialog 1558, so the table has to reach past that id. As
    // each text is "d" and its index, a title names its dialog.
    for (int i = 0; i < 1600; ++i) {
      auto text = std::make_shared<BM::LanguageItem>();
      text->Name = "d" + std::to_string(i);
      data.AddData<BM::Dialog>()->languageItem = {text};
    }
    platform::GameObject::Create("UIManager")->AddComponent<UIManager>()->RefreshDataCaches();
    auto* host = panel->gameObject().AddComponent<UIElementHost>();
    title = platform::UIBuilder::CreateText("Title", &panel->gameObject(), "");
    host->AddText(title, UIElementType::Title);
    panel->uIElementHost = host;
    panel->itemUIRandom = Template("Random", false);
    // Init ran before this template existed, so the cache for box cells has to be built by hand.
    panel->randomElements.emplace(panel->itemUIRandom.get(), 1);
  }
  // The holder gives the record its id when it is added; tests pass the returned id on instead of
  // assuming a number, since one box can also be packed inside another.
  int32_t AddBox(BM::RandomType kind, std::vector<std::shared_ptr<BM::RandomPack>> packs,
                 BM::EquipmentType type = BM::EquipmentType::Horse) {
    auto box = data.AddData<BM::Box>();
    box->randomType = kind;
    box->boxType = type;
    box->randomPacks = std::move(packs);
    return box->id;
  }
  // A cell with no item bound to it shows up as "?", so it still counts in a comparison instead of
  // vanishing.
  std::vector<std::string> ShownIds(const std::optional<UIElementCache<ItemUI>>& cache) {
    std::vector<std::string> out;
    for (ItemUI* cell : Shown(cache)) out.push_back(cell->Cache ? cell->Cache->id.str() : std::string("?"));
    return out;
  }
  PreviewHub hub;
  platform::ServiceBinding<BM::IDataHub> hubBinding;
  NoticeRecorder notices;
  platform::ServiceBinding<INoticeManager> noticeBinding;
  BM::DataHolder& data;
  platform::Text* title = nullptr;
};

// Each call replaces the content of the one before, without Clear. The last case, which expects
// nothing, follows one with a box cell and so also proves that old cells are switched off.
TEST_F(BoxPreview, BoxKindsChooseTheTitleAndWhatIsCollected) {
  using BM::ItemClass;
  using BM::RandomType;
  // Only the packs at 100 are sure, so item 1 and currency 1 stay while the two at 40 are left
  // out. The amount shows as "500" because the hub draws the lower bound of 500 to 900.
  const int32_t checkbox =
      AddBox(RandomType::CheckBox, {Pack(ItemClass::Card, 1, 100), Pack(ItemClass::Card, 2, 40),
                                    Pack(ItemClass::Currency, 1, 100, 500, 900), Pack(ItemClass::Currency, 2, 40)});
  // No pack here is sure, yet both cards must appear, since an option box lets its packs count
  // whatever their chance. The hidden currency has a chance of 70 and is still dropped.
  const int32_t option = AddBox(RandomType::Option, {Pack(ItemClass::Card, 3, 10), Pack(ItemClass::Card, 4, 20),
                                                     Pack(ItemClass::Currency, kHiddenCurrency, 70, 8, 8)});
  const int32_t onePack = AddBox(RandomType::Option, {Pack(ItemClass::Card, 5, 100)});
  const int32_t innerBox = AddBox(RandomType::CheckBox, {Pack(ItemClass::Card, 6, 100)});
  // The inner box is not unpacked: the preview shows one cell for it, and item 6 inside it does
  // not appear.
  const int32_t withBox = AddBox(RandomType::CheckBox, {Pack(ItemClass::Box, innerBox, 100)});
  struct Case {
    const char* name;
    std::vector<int32_t> boxes;
    std::string title;
    std::vector<std::string> items;
    std::vector<std::string> currencies;
    size_t boxCells;
  } cases[] = {
      {"a checkbox box keeps its sure packs", {checkbox}, "d1558", {"item 1"}, {"500"}, 0},
      {"beside an option box every valid pack of it counts",
       {checkbox, option},
       "d552",
       {"item 1", "item 3", "item 4"},
       {"500"},
       0},
      {"a one-pack option box is collected as a checkbox one", {onePack}, "d552", {"item 5"}, {}, 0},
      {"a box pack becomes a box cell", {withBox}, "d1558", {}, {}, 1},
      {"unknown ids show nothing", {9999}, "d552", {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panel->DisplayBoxReward(c.boxes, false, false);
    EXPECT_EQ(title->text(), c.title);
    EXPECT_EQ(ShownIds(panel->specificElements), c.items);
    std::vector<std::string> amounts;
    for (ItemUI* cell : Shown(panel->currencyElements)) amounts.push_back(AmountOf(cell));
    EXPECT_EQ(amounts, c.currencies) << "a hidden currency never shows";
    EXPECT_EQ(Shown(panel->randomElements).size(), c.boxCells);
  }
  // Even the unknown id was skipped silently; no case here may raise a notice.
  EXPECT_TRUE(notices.notices.empty());
}

// The two flags pull in opposite directions here: with false and true the box appears as a single
// cell, with true and false its two packs are listed and the cell goes away.
TEST_F(BoxPreview, OptionBoxesShowTheirIconOrEveryPossiblePack) {
  const int32_t skins =
      AddBox(BM::RandomType::Option, {Pack(BM::ItemClass::Card, 1, 50), Pack(BM::ItemClass::Card, 2, 50)},
             BM::EquipmentType::Body);
  panel->DisplayBoxReward({skins}, false, true);
  EXPECT_EQ(Shown(panel->randomElements).size(), 1u);
  EXPECT_TRUE(ShownIds(panel->specificElements).empty());
  BM::RandomPack icon;
  icon.itemId = skins, icon.rareType = BM::RareType::Rare;
  // The cell's item stands for the box itself: its item id is the box id and its name comes from
  // the box type, so a Body box reads "Box Skin". An id without a box gives null, which callers
  // must check.
  const auto cell = RewardPopUpUI::BoxToEquipmentFromRandompack(icon);
  ASSERT_TRUE(cell);
  EXPECT_EQ(cell->id.str(), "Box Skin");
  EXPECT_EQ(cell->itemId, skins);
  EXPECT_EQ(cell->equipmentType, BM::EquipmentType::Body);
  icon.itemId = 9999;
  EXPECT_EQ(RewardPopUpUI::BoxToEquipmentFromRandompack(icon), nullptr);

  panel->DisplayBoxReward({skins}, true, false);
  EXPECT_EQ(ShownIds(panel->specificElements), (std::vector<std::string>{"item 1", "item 2"}));
  EXPECT_TRUE(Shown(panel->randomElements).empty());
  // The same flags that listed the packs a moment ago leave the option form empty, and the items
  // from the call before must disappear too.
  panel->DisplayOptionReward({skins}, true, false);
  EXPECT_TRUE(Shown(panel->specificElements).empty()) << "the option form shows box cells only";
  EXPECT_TRUE(Shown(panel->randomElements).empty());
  panel->DisplayOptionReward({skins}, false, true);
  EXPECT_EQ(Shown(panel->randomElements).size(), 1u);
}

// Covers the three ways the mail's own items behave: added after the box contents, dropped with
// them when no box is given, and shown alone when the configuration is not there.
TEST_F(BoxPreview, CheckboxRewardsAddTheMailsOwnItemsAndWaitForTheConfiguration) {
  const int32_t box = AddBox(BM::RandomType::CheckBox, {Pack(BM::ItemClass::Card, 1, 100)});
  const std::vector<EquipmentPtr> extraItems = {Reward("attached")};
  const std::vector<CurrencyPtr> extraGold = {Amount(100, CurrencyID::Gold), Amount(50, CurrencyID::Gold)};
  // The order is part of the contract: box contents first, attached items after. The attached gold
  // of 100 and 50 is merged into one cell of 150.
  panel->DisplayCheckboxReward({box}, &extraItems, &extraGold);
  EXPECT_EQ(ShownIds(panel->specificElements), (std::vector<std::string>{"item 1", "attached"}));
  ASSERT_EQ(Shown(panel->currencyElements).size(), 1u);
  EXPECT_EQ(AmountOf(Shown(panel->currencyElements)[0]), "150");

  // Without a box the attached item and gold are not shown either, though the panel itself is
  // visible. Mails that carry only attachments need another way to be shown.
  panel->DisplayCheckboxReward({}, &extraItems, &extraGold);
  EXPECT_TRUE(ShownIds(panel->specificElements).empty()) << "no box: an empty panel";
  EXPECT_EQ(panel->rewardCanvas->alpha(), 1.0f);

  // Without the game configuration boxes cannot be opened. Passing the same box twice gives two
  // notices, so they are counted per entry and not per distinct id, and the attached item still
  // shows.
  hub.gameConfig = nullptr;
  panel->DisplayCheckboxReward({box, box}, &extraItems, nullptr);
  EXPECT_EQ(ShownIds(panel->specificElements), std::vector<std::string>{"attached"});
  EXPECT_EQ(notices.notices, (std::vector<std::string>{"d838", "d838"})) << "one notice per box left out";
}

TEST_F(BoxPreview, BoxPacksAndTopRewards) {
  const size_t shownBefore = Shown(panel->specificElements).size();
  // Both overloads check the ids before they touch any cell, so a failed call returns null and
  // leaves the display as it was.
  EXPECT_EQ(panel->DisplayRandomPack(std::vector<int32_t>{9999}), nullptr);
  EXPECT_EQ(panel->DisplayRandomPack(9999), nullptr);
  EXPECT_EQ(Shown(panel->specificElements).size(), shownBefore) << "nothing changes";
  const int32_t box = AddBox(BM::RandomType::Option, {Pack(BM::ItemClass::Card, 1, 50, 2, 5)});
  EXPECT_EQ(panel->DisplayRandomPack(box), presenter);
  // The pack ranges from 2 to 5 but fills a single cell: this preview shows a pack once with its
  // range and does not make one item per unit.
  EXPECT_EQ(ShownIds(panel->specificElements).size(), 1u);
  // One bad id rejects the whole list, unlike DisplayBoxReward, which skips it.
  EXPECT_EQ(panel->DisplayRandomPack(std::vector<int32_t>{box, 9999}), nullptr) << "one unknown id shows nothing";

  // A draw with a currency that the row leaves out.
  const int32_t daily = AddBox(BM::RandomType::CheckBox, {Pack(BM::ItemClass::Currency, 23, 100, 7, 7),
                                                          Pack(BM::ItemClass::Currency, 1, 100, 4, 4)});
  panel->DisplayReward(std::vector<int32_t>{daily, daily}, CurrencyID::CyclicQuestPoint);
  ASSERT_EQ(Shown(panel->currencyElements).size(), 1u);
  EXPECT_EQ(AmountOf(Shown(panel->currencyElements)[0]), "8");
  // A row that embeds its panel draws again at once, though the panel is on screen.
  panel->DisplayReward(std::vector<int32_t>{daily}, CurrencyID::CyclicQuestPoint);
  ASSERT_EQ(Shown(panel->currencyElements).size(), 1u);
  EXPECT_EQ(AmountOf(Shown(panel->currencyElements)[0]), "4");
  // The second draw replaced the first at once and left nothing in the queue, unlike rewards that
  // go through Process.
  EXPECT_EQ(panel->WaitingCount(), 0u);

  // An empty list has no highest rarity, so the result falls back to Common.
  EXPECT_EQ(RewardPopUpUI::GetHighestRareTypeFromRandomPack({}), BM::RareType::Common);
}

// The VIP list and the help page append the boxes of a reward and process the pop-up; a design tool
// shows one box's packs.
TEST_F(BoxPreview, AppendedBoxesShowEveryPackTheyCanGiveBesideWhatWasAppendedDirectly) {
  using BM::ItemClass;
  const int32_t first = AddBox(BM::RandomType::Option, {Pack(ItemClass::Card, 1, 50, 2, 5)});
  const int32_t second =
      AddBox(BM::RandomType::CheckBox, {Pack(ItemClass::Card, 2, 100), Pack(ItemClass::Card, 3, 100)});
  // Compares item ids, because the previews here are of packs and not of named rewards. A cell
  // with nothing bound gives -1, which no expected list contains.
  const auto previewIds = [&] {
    std::vector<int32_t> ids;
    for (ItemUI* cell : Shown(panel->specificElements)) ids.push_back(cell->Cache ? cell->Cache->itemId : -1);
    return ids;
  };
  struct Case {
    const char* name;
    std::vector<int32_t> boxes;
    bool withItem;
    std::vector<int32_t> shown;
  };
  for (const Case& c :
       {Case{"one box", {first}, false, {1}}, Case{"two boxes in order", {second, first}, false, {2, 3, 1}},
        Case{"an unknown box is left out", {9999, first}, false, {1}},
        Case{"an appended item after the packs", {first}, true, {1, 7}}}) {
    // Appended boxes pile up until Clear, so without this each round would also show the boxes of
    // the rounds before.
    panel->Clear();
    // Boxes show in the order they were appended, not by id: second then first gives 2, 3, 1. An
    // unknown id is skipped and the rest still shows.
    for (int32_t id : c.boxes) panel->AppendBox(id);
    if (c.withItem) {
      auto item = Reward("direct");
      // Reward gives item id 1, the same as the first box's pack, so another id is needed to see
      // that the appended item comes last.
      item->itemId = 7;
      panel->AppendEquipment(item);
    }
    EXPECT_EQ(panel->Process(), presenter) << c.name;
    EXPECT_EQ(previewIds(), c.shown) << c.name;
  }
  // After a box preview a plain reward is shown at once, without waiting for a close, and nothing
  // of the boxes may be left beside it.
  panel->Clear();
  panel->AppendEquipment(Reward("plain"));
  panel->Process();
  EXPECT_EQ(ShownIds(panel->specificElements), std::vector<std::string>{"plain"})
      << "after Clear no box is left: a plain reward shows its own item";

  const auto box = data.GetData<BM::Box>(second);
  ASSERT_TRUE(box);
  // This takes the box record itself, with no append and no Process, and replaces the plain reward
  // on screen.
  panel->ShowBoxPacks(*box);
  EXPECT_EQ(previewIds(), (std::vector<int32_t>{2, 3}));
}

// The slot is the random template itself, not a cell of its cache. Whether an item goes there
// depends on its equipment type, and which sprite it gets depends on the tier-4 list; the test
// varies the two separately.
TEST_F(BoxPreview, TopRewardIngredientsTakeTheRandomSlotWithTheTier4Sprite) {
  auto db = std::make_shared<UIResourceDatabase>();
  db->ingredientT4 = platform::Sprite::CreateEmpty("ingredientT4", {64, 64});
  // The database is shared by the whole process, so it is set back to null at the end; otherwise
  // later tests would find these sprites.
  UIRes::SetDB(db);
  ItemUI* slot = panel->itemUIRandom.get();
  slot->icon = platform::UIBuilder::CreateImage("Icon", &slot->gameObject());
  const auto pack = [](int32_t id) {
    auto p = std::make_shared<BM::ItemPack>();
    p->itemClass = BM::ItemClass::Card, p->itemId = id, p->number = 1;
    return p;
  };
  // Item 15 is an ingredient in the hub above; the slot shows the tier-4 sprite only for a tier-4 id.
  hub.tier4 = {15};
  // The packs are split: item 1 goes to the item cells, and ingredient 15 goes to the slot and
  // must not appear among the items.
  panel->LoadRewardTop({pack(1), pack(15)}, nullptr);
  EXPECT_EQ(ShownIds(panel->specificElements), std::vector<std::string>{"item 1"});
  EXPECT_TRUE(slot->gameObject().activeSelf());
  EXPECT_EQ(slot->icon->sprite(), db->ingredientT4);
  // Item 15 is still an ingredient but no longer tier 4, so the slot has to lose the special
  // sprite set by the previous call.
  hub.tier4 = {};
  panel->LoadRewardTop({pack(15)}, nullptr);
  EXPECT_NE(slot->icon->sprite(), db->ingredientT4);
  // With no ingredient in the packs the slot must be switched off, as it is still active from the
  // call before.
  panel->LoadRewardTop({pack(1)}, nullptr);
  EXPECT_FALSE(slot->gameObject().activeSelf()) << "no ingredient: no random slot";
  UIRes::SetDB(nullptr);
}

}  // namespace RewardPopUpUITest
