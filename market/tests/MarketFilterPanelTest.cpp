// The filter panel: which rows and options the filter options offer, how taps change the draft, the
// notice of an emptied row, the labels of the groups, and clearing one tab.
#include <gtest/gtest.h>

#include "characters/tests/PlayerTestFakes.h"
#include "market/MarketFilterClientState.h"
#include "market/MarketFilterOptionUI.h"
#include "market/tests/MarketTestSupport.h"
#include "market/tests/MarketWindowParts.h"
#include "platform/engine/Engine.h"
#include "platform/widgets/Toggle.h"
#include "ui/assets/UIRes.h"

namespace market_filter_panel_test {

using namespace market_test;
using BM::MarketFilterSettings;
using Panel = MarketFilterPanel;

// Drives a MarketFilterPanel with its filter settings and client state supplied by the fixture.
// The constructor builds, initialises and opens the panel on tab 0; each panel test then renders,
// clicks option toggles and reads the outcome from the draft in `state`, from the panel's rows and
// from `log`. The apply and close callbacks, the fake UI and the fake notices share that one log.
// Render has to come before a tap, because options are looked up among the rows the panel holds at
// that moment.
class MarketFilterPanelTest : public ::testing::Test {
 protected:
  MarketFilterPanelTest() {
    settings->item->groups = {Group("Horse", {EquipmentType::Horse}), Group("Pet", {EquipmentType::Pet})};
    settings->item->stats = {StatType::Damage, StatType::Health};
    panel = MakeFilterPanel(platform::GameObject::Create("Window"));
    panel->Initialize([this] { log.push_back("apply"); }, [this] { log.push_back("close"); });
    panel->Open(0);
  }
  void Render() { panel->Render(settings.get(), state); }
  // The options of a row, by object name.
  std::vector<std::string> Options(int32_t row) const {
    std::vector<std::string> names;
    // A row may hold null entries, so both lookups step over them.
    for (const auto& o : panel->rows[row])
      if (o) names.push_back(o->gameObject().name());
    return names;
  }
  MarketFilterOptionUI* Option(int32_t row, const std::string& name) const {
    for (const auto& o : panel->rows[row])
      if (o && o->gameObject().name() == name) return o.get();
    return nullptr;
  }
  void Tap(int32_t row, const std::string& name) {
    MarketFilterOptionUI* o = Option(row, name);
    // A fatal assertion leaves only this helper: the calling test carries on after a missing
    // option, so its later checks may fail as well.
    ASSERT_NE(o, nullptr) << name;
    o->toggle->Click();
  }
  bool Shown(int32_t row) const { return panel->groups[row]->activeSelf(); }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }

  // Members are constructed in this order and destroyed in reverse. The engine and its scope
  // therefore exist before the constructor body creates game objects, and they outlive everything
  // declared after them.
  platform::Engine engine{platform::EngineOptions{"market-panel", true, -1}};
  platform::EngineScope scope{engine};
  // Declared ahead of the two fakes because both are constructed from it.
  chartest::CallLog log;
  chartest::FakeUi ui{log};
  chartest::FakeNotices notices{log};
  std::shared_ptr<MarketFilterSettings> settings = std::make_shared<MarketFilterSettings>();
  std::shared_ptr<MarketFilterClientState> state = std::make_shared<MarketFilterClientState>();
  Panel* panel = nullptr;
};

TEST_F(MarketFilterPanelTest, RowsOfferWhatTheOptionsAllowOnceEachInTheirOrder) {
  // 12 comes twice and before 3: the row must keep the order of first appearance and drop the
  // repeat, giving 12, 3.
  settings->item->stats = {static_cast<StatType>(12), static_cast<StatType>(3), static_cast<StatType>(12)};
  // Any and Shard must not become options. Diamond (Option_2) stays ahead of Gold (Option_1), as
  // listed here.
  settings->ingredient->currencies = {MarketSellCurrency::Diamond, MarketSellCurrency::Any, MarketSellCurrency::Shard,
                                      MarketSellCurrency::Gold};
  Render();
  EXPECT_EQ(Options(Panel::GroupRow), (std::vector<std::string>{"All", "Option_Horse", "Option_Pet"}));
  EXPECT_EQ(Options(Panel::RarityRow),
            (std::vector<std::string>{"All", "Option_0", "Option_1", "Option_2", "Option_3"}));
  EXPECT_EQ(Options(Panel::ItemStatRow), (std::vector<std::string>{"All", "Option_12", "Option_3"}));
  EXPECT_EQ(Options(Panel::IngredientCurrencyRow), (std::vector<std::string>{"All", "Option_2", "Option_1"}));
  EXPECT_TRUE(Options(Panel::ItemCurrencyRow).empty());
  EXPECT_FALSE(Shown(Panel::ItemCurrencyRow)) << "the item market has no currency choice";
  EXPECT_TRUE(Shown(Panel::GroupRow));

  // A group id two entries share, and a disabled one, are never offered; nothing left hides the row.
  settings->item->groups = {Group("Horse", {EquipmentType::Horse}), Group("Horse", {EquipmentType::Horse}),
                            Group("Pet", {EquipmentType::Pet}, false)};
  settings->item->rarityEnabled = false;
  // This renders a panel that is already filled, so the options of the first render have to
  // disappear and not just stay unextended.
  Render();
  // Neither Horse entry survives, rather than one of the two being kept. With Pet disabled nothing
  // is left, and then not even All is offered.
  EXPECT_FALSE(Shown(Panel::GroupRow));
  EXPECT_TRUE(Options(Panel::GroupRow).empty());
  EXPECT_FALSE(Shown(Panel::RarityRow));
}

TEST_F(MarketFilterPanelTest, TapsWriteTheDraftSortedAndASecondCurrencyReplacesTheFirst) {
  Render();
  Tap(Panel::ItemStatRow, "Option_1");  // Damage
  Tap(Panel::ItemStatRow, "Option_0");  // Health
  // Ticked as 1 then 0 and listed in the settings as Damage, Health, yet stored as 0, 1: the draft
  // sorts by enum value.
  EXPECT_EQ(state->Draft->item->stats, (platform::List<StatType>{StatType::Health, StatType::Damage}));
  EXPECT_TRUE(Option(Panel::ItemStatRow, "Option_0")->IsOn());
  EXPECT_FALSE(Option(Panel::ItemStatRow, "All")->IsOn());
  EXPECT_EQ(panel->counts[Panel::ItemStatRow]->text(), "2");

  // Ingredient rows can be tapped while tab 0 is open, since one render fills the rows of both
  // tabs.
  Tap(Panel::IngredientCurrencyRow, "Option_1");
  Tap(Panel::IngredientCurrencyRow, "Option_2");
  // The draft holds a single currency, not a list, so the second tap overwrites Gold.
  EXPECT_EQ(state->Draft->ingredient->currency, MarketSellCurrency::Diamond);
  EXPECT_FALSE(Option(Panel::IngredientCurrencyRow, "Option_1")->IsOn()) << "only Diamond stays ticked";
  EXPECT_TRUE(Option(Panel::IngredientCurrencyRow, "Option_2")->IsOn());

  Tap(Panel::GroupRow, "Option_Pet");
  Tap(Panel::GroupRow, "Option_Horse");
  // Pet was tapped first; the stored order does not depend on the order of taps.
  EXPECT_EQ(state->Draft->item->equipmentGroups, (platform::List<platform::Str>{"Horse", "Pet"}));
  Tap(Panel::GroupRow, "All");
  EXPECT_TRUE(state->Draft->item->equipmentGroups.empty()) << "all values clears the row";
  EXPECT_TRUE(Option(Panel::GroupRow, "All")->IsOn());
  // With nothing ticked the counter shows a dialog text in place of a number. The fake UI renders
  // a dialog id as "d" followed by the id.
  EXPECT_EQ(panel->counts[Panel::GroupRow]->text(), "d1365");
}

TEST_F(MarketFilterPanelTest, UntickingTheLastValueShowsTheNoticeAndLeavesTheRowUnrestricted) {
  Render();
  Tap(Panel::RarityRow, "Option_2");
  EXPECT_FALSE(panel->notice->activeSelf());
  // The second tap on the same option unticks the row's sole value. An empty list means no
  // restriction, so All comes back on and the player is told by both the notice and a toast.
  Tap(Panel::RarityRow, "Option_2");
  EXPECT_TRUE(state->Draft->item->rarities.empty());
  EXPECT_TRUE(panel->notice->activeSelf());
  EXPECT_TRUE(Logged("toast d1570"));
  EXPECT_TRUE(Option(Panel::RarityRow, "All")->IsOn());
  Tap(Panel::RarityRow, "Option_1");
  EXPECT_FALSE(panel->notice->activeSelf()) << "a tick hides it";
}

TEST_F(MarketFilterPanelTest, ClearEmptiesOnlyTheCurrentTabAndTheButtonsAreTheWindows) {
  Render();
  Tap(Panel::RarityRow, "Option_3");
  Tap(Panel::IngredientStatRow, "Option_1");
  // Both tabs now have one tick each; the tab chosen here decides which of them the clear button
  // empties.
  panel->tabsUI->SetTab(1);
  panel->clearButton->Click();
  EXPECT_TRUE(state->Draft->ingredient->stats.empty());
  EXPECT_EQ(state->Draft->item->rarities, platform::List<RareType>{RareType::Legendary});
  panel->applyButton->Click();
  panel->dimButton->Click();
  // The whole log is compared, so a line written by the taps or by clearing would fail the test
  // too.
  EXPECT_EQ(log, (chartest::CallLog{"apply", "close"}));
  panel->SetBusy(true);
  EXPECT_FALSE(panel->applyButton->interactable());
  EXPECT_FALSE(panel->input->interactable());
}

TEST_F(MarketFilterPanelTest, AGroupIsLabelledByItsDialogElseByItsTypesWithTheirCount) {
  // Two types would earn a "+1" suffix if the label were built from them, which makes its absence
  // beside the dialog text visible.
  auto named = Group("Named", {EquipmentType::Horse, EquipmentType::Pet});
  named->dialogId = 123;
  EXPECT_EQ(Panel::GroupLabel(*named), "d123") << "no suffix beside a dialog text";
  // Without one: the resource database's dialog of the first type, else the type's name.
  const auto typeLabel = [](EquipmentType type) {
    // The expected text goes through the same lookup, so the test does not depend on which types
    // have a dialog in the resource database.
    const auto dialog = UIRes::FindUIElement<EquipmentType, int32_t>(type);
    return dialog > 0 ? "d" + std::to_string(dialog) : std::string(KDR::EnumName(type));
  };
  // Distinct types are Horse, Pet and Boot. The first gives the name and the other two give "+2";
  // the repeated Horse is not counted.
  auto bare = Group("Bare", {EquipmentType::Horse, EquipmentType::Pet, EquipmentType::Horse, EquipmentType::Boot});
  EXPECT_EQ(Panel::GroupLabel(*bare), typeLabel(EquipmentType::Horse) + " +2") << "the further distinct types";
  EXPECT_EQ(Panel::GroupLabel(*Group("One", {EquipmentType::Pet})), typeLabel(EquipmentType::Pet));
}

}  // namespace market_filter_panel_test
