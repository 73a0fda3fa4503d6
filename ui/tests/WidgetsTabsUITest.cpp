/*
 * Checks a tab bar, the help page it resolves for the current tab, its configuration check, and a
 * switch toggle. Build creates a bar, gives its buttons the active and inactive looks, initialises
 * it and then adds listeners that write events as text into one vector, so their order can be
 * compared. Tabs change through clicks, which can be vetoed, or through direct calls, which differ
 * in the events they raise. Most tests then compare the events, the current index, the visible
 * panels and the button states. The help tests reuse the same bar and add bindings to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/tests/WidgetsTestSupport.h"
#include "ui/widgets/SwitchToggle.h"
#include "ui/widgets/TabsUI.h"

using platform::Color;
using platform::GameObject;
using platform::UIBuilder;

namespace widgets_tabs_ui_test {

// Red with white text is the active look, grey with black text the inactive one.
const Color kRed{1, 0, 0, 1}, kGrey{0.5f, 0.5f, 0.5f, 1}, kWhite{1, 1, 1, 1}, kBlack{0, 0, 0, 1};

class TabsUITest : public uitest::UITest {
 protected:
  // A tab bar of `count` buttons (button 0 in the active look, the others inactive) over `count`
  // panels, initialised, with every event written to `events`.
  TabsUI* Build(int count, TabsUI::Transition transition = TabsUI::Transition::None, bool multitab = true) {
    widgetstest::TabBar bar = widgetstest::MakeTabBar(root, count);
    tabs = bar.tabs;
    for (int i = 0; i < count; ++i) {
      // Painted before Initialize, because the bar takes both looks from its buttons: kRed is set
      // here on button 0 alone, and the tint test later finds it on button 2.
      tabs->buttons[i]->uiImage->SetColor(i == 0 ? kRed : kGrey);
      tabs->buttons[i]->text->SetColor(i == 0 ? kWhite : kBlack);
      // Appends to the list, so a test that calls Build again has to clear `panels` first.
      panels.push_back(&bar.panels->transform().GetChild(i)->gameObject());
    }
    tabs->transition = transition;
    tabs->isMultitab = multitab;
    // Runs before Listen, so `events` holds just what later calls raise. Whether Initialize itself
    // is silent is checked where it is called again.
    tabs->Initialize();
    Listen();
    return tabs;
  }
  // Writes the event's name and index, such as "change 2". One shared vector keeps the order
  // between different events, which separate counters would lose.
  void Listen() {
    tabs->OnTabChange.AddListener([this](int i) { events.push_back("change " + std::to_string(i)); });
    tabs->OnTabChangeCompleted.AddListener([this](int i) { events.push_back("completed " + std::to_string(i)); });
    tabs->OnTabBlind.AddListener([this](int i) { events.push_back("blind " + std::to_string(i)); });
    tabs->OnLastTabSwitch.AddListener([this](int i) { events.push_back("last " + std::to_string(i)); });
  }
  // Reads each panel's own flag, so an inactive parent would not alter the result.
  std::vector<bool> PanelsShown() const {
    std::vector<bool> out;
    for (GameObject* p : panels) out.push_back(p->activeSelf());
    return out;
  }
  // The current tab's button is switched off and the others stay on, so this also tells which
  // button the bar treats as current.
  bool Interactable(int i) const { return tabs->buttons[i]->uiButton->interactable(); }

  TabsUI* tabs = nullptr;
  std::vector<GameObject*> panels;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;
using Shown = std::vector<bool>;

TEST_F(TabsUITest, InitializeStartsOnTabZeroWithOtherPanelsClosed) {
  Build(3);
  EXPECT_EQ(tabs->Current(), 0);
  EXPECT_EQ(tabs->buttonCount, 3);
  EXPECT_EQ(PanelsShown(), (Shown{true, false, false}));
  EXPECT_FALSE(Interactable(0));
  EXPECT_TRUE(Interactable(1));
  EXPECT_TRUE(events.empty());
}

TEST_F(TabsUITest, ClickRaisesLastChangeAndCompletedAroundTheSwitch) {
  Build(3);
  // Added after Listen, so its line follows "change 2". It still reads 0, because the index moves
  // only between the change and the completed event.
  tabs->OnTabChange.AddListener(
      [this](int) { events.push_back("current during change " + std::to_string(tabs->current)); });
  tabs->buttons[2]->uiButton->Click();
  // "last" carries the tab being left and the other two the tab being entered.
  EXPECT_EQ(events, (Events{"last 0", "change 2", "current during change 0", "completed 2"}));
  EXPECT_EQ(tabs->Current(), 2);
  EXPECT_EQ(tabs->previous, 0);
  EXPECT_EQ(PanelsShown(), (Shown{false, false, true}));
  EXPECT_TRUE(Interactable(0));
  EXPECT_FALSE(Interactable(2));
}

TEST_F(TabsUITest, ClickOnCurrentTabDoesNothingAndDoesNotAskTheVeto) {
  Build(3);
  int asked = 0;
  tabs->CanChangeTab = [&](int) {
    ++asked;
    return true;
  };
  // Goes straight to the handler, since button 0 is not interactable while its tab is current and
  // a click might already be stopped there.
  tabs->OnTabButtonClicked(0);
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(events.empty());
}

TEST_F(TabsUITest, VetoLeavesEverythingAsItWas) {
  Build(3);
  // Returning false refuses the change; here that happens for index 1 alone.
  tabs->CanChangeTab = [](int index) { return index != 1; };
  tabs->buttons[1]->uiButton->Click();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tabs->Current(), 0);
  EXPECT_EQ(PanelsShown(), (Shown{true, false, false}));
  EXPECT_FALSE(Interactable(0));
  EXPECT_TRUE(Interactable(1));

  // Programmatic changes are never vetoed, not even to the same tab.
  tabs->CanChangeTab = [](int) { return false; };
  tabs->SetTab(0);
  // Setting the current tab again still raises change and completed. There is no "last" event,
  // which comes with clicks and not with SetTab.
  EXPECT_EQ(events, (Events{"change 0", "completed 0"}));
  EXPECT_EQ(PanelsShown(), (Shown{true, false, false}));
}

TEST_F(TabsUITest, SilentBlindAndRefreshPathsRaiseOnlyTheirEvents) {
  Build(4);
  // Moves the index, the panels and the button states without raising an event.
  tabs->SetTabDefault(2);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tabs->Current(), 2);
  EXPECT_EQ(PanelsShown(), (Shown{false, false, true, false}));
  EXPECT_FALSE(Interactable(2));

  // Raises both events again for the tab that is already current; the index stays at 2.
  tabs->RefreshCurrentTab();
  EXPECT_EQ(events, (Events{"change 2", "completed 2"}));
  EXPECT_EQ(tabs->Current(), 2);

  events.clear();
  tabs->TabBlind(2);  // already current
  tabs->TabBlind(3);
  // One entry for two calls: naming the current tab raises nothing, and the move to tab 3 raises
  // "blind" in place of change and completed.
  EXPECT_EQ(events, (Events{"blind 3"}));
  EXPECT_EQ(PanelsShown(), (Shown{false, false, false, true}));
}

TEST_F(TabsUITest, IndicesOutsideTheButtonsAreIgnored) {
  Build(3);
  // Just below the range, the first index past three buttons, and one far beyond.
  for (int bad : {-1, 3, 100}) {
    tabs->SetTab(bad);
    tabs->OnTabButtonClicked(bad);
    tabs->TabBlind(bad);
    tabs->SetTabDefault(bad);
    tabs->SetTabVisible(bad, false);
    EXPECT_FALSE(tabs->IsValidTabIndex(bad));
  }
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tabs->Current(), 0);
  EXPECT_EQ(PanelsShown(), (Shown{true, false, false}));
}

TEST_F(TabsUITest, HidingTheCurrentTabMovesToTheFirstOtherUsableTab) {
  Build(4);
  tabs->SetTabVisible(1, false);  // not current: nothing moves
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tabs->Current(), 0);
  // Hiding a tab deactivates its button's object, which also takes the tab out of the search for a
  // replacement below.
  EXPECT_FALSE(tabs->buttons[1]->gameObject().activeSelf());

  tabs->SetTabVisible(0, false);  // tab 1 is hidden, so tab 2 takes over
  EXPECT_EQ(events, (Events{"change 2", "completed 2"}));
  EXPECT_EQ(tabs->Current(), 2);
  EXPECT_EQ(PanelsShown(), (Shown{false, false, true, false}));
}

TEST_F(TabsUITest, SingleContentNeverHidesTheSharedPanel) {
  Build(3, TabsUI::Transition::None, false);
  // In this mode contents[0] is the panel all tabs share, although three panels exist.
  ASSERT_EQ(tabs->contents[0].get(), panels[0]);
  tabs->OnTabButtonClicked(1);
  tabs->SetTab(2);
  // Tab 2 is current at this point, so hiding it sends the bar back to tab 0, which adds the last
  // two events.
  tabs->SetTabVisible(2, false);
  EXPECT_TRUE(panels[0]->activeSelf());
  EXPECT_EQ(events,
            (Events{"last 0", "change 1", "completed 1", "change 2", "completed 2", "change 0", "completed 0"}));
}

TEST_F(TabsUITest, ColorTintPaintsOnlyTheCurrentButtonActive) {
  Build(4, TabsUI::Transition::ColorTint);
  tabs->OnTabButtonClicked(2);
  // Looks at all four buttons, since 1 and 3 take no part in the change and must still show the
  // inactive look.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(tabs->buttons[i]->uiImage->color(), i == 2 ? kRed : kGrey);
    EXPECT_EQ(tabs->buttons[i]->text->color(), i == 2 ? kWhite : kBlack);
  }
}

TEST_F(TabsUITest, SpriteSwapSwapsTheTwoButtonsInvolved) {
  auto active = std::make_shared<platform::Sprite>(), inactive = std::make_shared<platform::Sprite>();
  // Starts without a transition, as the test's sprites are not on the buttons yet.
  Build(3, TabsUI::Transition::None);
  tabs->transition = TabsUI::Transition::SpriteSwap;
  tabs->buttons[0]->uiImage->SetSprite(active);
  tabs->buttons[1]->uiImage->SetSprite(inactive);
  tabs->buttons[2]->uiImage->SetSprite(inactive);
  // Has to follow the sprite assignments: the bar takes its active sprite from button 0 and its
  // inactive one from the others, so it must read them again.
  tabs->Initialize();
  tabs->OnTabButtonClicked(2);
  EXPECT_EQ(tabs->buttons[0]->uiImage->sprite(), inactive);
  EXPECT_EQ(tabs->buttons[2]->uiImage->sprite(), active);
  // The label colours change along with the sprites.
  EXPECT_EQ(tabs->buttons[0]->text->color(), kBlack);
  EXPECT_EQ(tabs->buttons[2]->text->color(), kWhite);
}

TEST_F(TabsUITest, TweenObjectSlidesTheMarkerAndFadesTheLabels) {
  Build(3, TabsUI::Transition::TweenObject);
  // At 10 by 4 the marker differs from the 80 by 40 expected at the end, so the size check can
  // pass only if the bar sets the size.
  auto* marker = UIBuilder::CreateRect("Marker", root, platform::RectPlacement::At({0.4f, 0}, {10, 4}));
  tabs->buttonTweenObj = marker;
  tabs->OnTabButtonClicked(2);
  // 30 frames of 0.02 s make 0.6 s, enough for the slide and the fade to end; the marker stops at
  // x = 200 for tab 2.
  for (int i = 0; i < 30; ++i) Frame(0.02f);
  uitest::ExpectVec(marker->anchoredPosition(), {200, 0});
  EXPECT_EQ(tabs->buttons[2]->text->color(), kWhite);
  EXPECT_EQ(tabs->buttons[0]->text->color(), kBlack);

  tabs->SetTabVisible(2, false);  // back to the first usable tab; the marker follows with its size
  for (int i = 0; i < 30; ++i) Frame(0.02f);
  EXPECT_EQ(tabs->Current(), 0);
  uitest::ExpectVec(marker->anchoredPosition(), {0, 0});
  uitest::ExpectVec(marker->sizeDelta(), {80, 40});
}

TEST_F(TabsUITest, InitializeAgainKeepsOneClickHandlerPerButton) {
  Build(3);
  tabs->OnTabButtonClicked(2);
  events.clear();
  // Called while tab 2 is current: the bar returns to tab 0 with its panel, and raises no event on
  // the way.
  tabs->Initialize();
  tabs->Initialize();
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(tabs->Current(), 0);
  EXPECT_EQ(PanelsShown(), (Shown{true, false, false}));
  tabs->buttons[1]->uiButton->Click();
  // One click gives one set of events, and "last 0" confirms that the current index had been
  // reset.
  EXPECT_EQ(events, (Events{"last 0", "change 1", "completed 1"}));
}

TEST_F(TabsUITest, ButtonsThatOutliveTheirTabBarNoLongerReachIt) {
  Build(3);
  // A plain pointer taken beforehand, since the button cannot be reached through `tabs` once the
  // bar is destroyed.
  platform::Button* button = tabs->buttons[1]->uiButton.get();
  platform::DestroyImmediate(&tabs->gameObject());
  // The bar has to take its listeners off the buttons when it is destroyed; one left behind would
  // call into a dead object at the click below.
  EXPECT_EQ(button->onClick.GetRuntimeListenerCount(), 0);
  button->Click();
  EXPECT_TRUE(events.empty());
}

TEST_F(TabsUITest, MissingButtonsAreWarnedAtInitialisation) {
  // Starts before Build, because the warning is raised while the bar is being set up.
  platform::LogCapture capture;
  // With a single button, index 0 is present and index 1 is the one reported.
  Build(1);
  EXPECT_TRUE(capture.Contains("TabsUI - Buttons missing index 1"));
  EXPECT_FALSE(capture.Contains("TabsUI - Buttons missing index 0"));
}

// ---- help pages

class TabsHelpTest : public TabsUITest {
 protected:
  // The tests compare pages as shared pointers, so two pages are equal only if they are the same
  // object; the name plays no part.
  static FAQDataSORef Page(const char* name) {
    auto p = std::make_shared<FAQDataSO>();
    p->name = name;
    p->dialogId = 1;
    return p;
  }
  // A null page or child means that none is set, so a test passes only the parts its case needs.
  static std::shared_ptr<TabHelpBinding> Bind(TabHelpMode mode, FAQDataSORef page = nullptr, TabsUI* child = nullptr) {
    auto b = std::make_shared<TabHelpBinding>();
    b->mode = mode;
    b->dialogSO = std::move(page);
    b->childTabsUI = child;
    return b;
  }
};

TEST_F(TabsHelpTest, CurrentTabDecidesTheHelpPage) {
  Build(3);
  FAQDataSORef own = Page("tab1");
  // One binding for each tab: tab 0 leaves the decision open, tab 1 has a page of its own, tab 2
  // turns help off.
  tabs->helpBindings = {Bind(TabHelpMode::Inherit), Bind(TabHelpMode::Override, own), Bind(TabHelpMode::Disabled)};
  struct Case {
    int tab;
    HelpResolveResult result;
    FAQDataSORef page;
  } cases[] = {{0, HelpResolveResult::Inherit, nullptr},
               {1, HelpResolveResult::Resolved, own},
               {2, HelpResolveResult::Disabled, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    tabs->SetTabDefault(c.tab);
    // Starts with a page in it, so the cases that expect nullptr also prove that the call clears
    // an old result.
    FAQDataSORef page = Page("stale");
    EXPECT_EQ(tabs->ResolveCurrentHelp(page), c.result);
    EXPECT_EQ(page, c.page);
  }
  // Override without a page, and a bar without bindings, decide nothing.
  tabs->helpBindings = {nullptr, Bind(TabHelpMode::Override), nullptr};
  tabs->SetTabDefault(1);
  FAQDataSORef page;
  EXPECT_EQ(tabs->ResolveCurrentHelp(page), HelpResolveResult::Inherit);
}

TEST_F(TabsHelpTest, NestedTabBarWinsAndCyclesAreCut) {
  Build(2);
  TabsUI* parent = tabs;
  GameObject* childHost = GameObject::Create("Child", root);
  // Inactive until initOnAwake is off: this child has been given no buttons or panels yet, so it
  // must not set itself up on waking.
  childHost->SetActive(false);
  TabsUI* child = childHost->AddComponent<TabsUI>();
  child->initOnAwake = false;
  childHost->SetActive(true);
  child->buttons = parent->buttons;  // only the index matters here
  FAQDataSORef parentPage = Page("parent"), childPage = Page("child");
  // Binding 0 has both a page and a child bar. The child is asked first, and the page serves when
  // the child decides nothing.
  parent->helpBindings = {Bind(TabHelpMode::Override, parentPage, child), Bind(TabHelpMode::Inherit)};
  child->helpBindings = {Bind(TabHelpMode::Override, childPage), Bind(TabHelpMode::Inherit)};
  FAQDataSORef page;
  EXPECT_EQ(parent->ResolveCurrentHelp(page), HelpResolveResult::Resolved);
  EXPECT_EQ(page, childPage);

  child->helpBindings[0]->mode = TabHelpMode::Inherit;  // the child has no say: the parent's page
  EXPECT_EQ(parent->ResolveCurrentHelp(page), HelpResolveResult::Resolved);
  EXPECT_EQ(page, parentPage);

  child->helpBindings[0]->childTabsUI = parent;  // a loop: cut, the parent's own binding answers
  EXPECT_EQ(parent->ResolveCurrentHelp(page), HelpResolveResult::Resolved);
  EXPECT_EQ(page, parentPage);
  TabsUI::Path path;
  EXPECT_TRUE(parent->HasHelpBindingCycle(path));
  std::string error;
  EXPECT_FALSE(parent->ValidateConfiguration(error));
  // The parent is otherwise in order, with two bindings for two buttons, so the loop is the first
  // rule it breaks.
  EXPECT_EQ(error, "help bindings contain a child TabsUI cycle");
}

// ---- design checks

TEST_F(TabsUITest, ValidateConfigurationReportsTheFirstBrokenRule) {
  // breakIt spoils a freshly built bar of three tabs. An empty error means that the check must
  // pass.
  struct Case {
    const char* name;
    std::function<void(TabsUI&)> breakIt;
    std::string error;
  };
  // Each entry after the first damages one thing and expects the message for it. Pushing button 0
  // a second time gives four entries for three child objects, and destroying panel 2 leaves two
  // contents for three buttons.
  const std::vector<Case> cases = {
      {"sound", [](TabsUI&) {}, ""},
      {"no button parent", [](TabsUI& t) { t.parentButton = nullptr; }, "parentButton is missing"},
      {"no content parent", [](TabsUI& t) { t.parentContent = nullptr; }, "parentContent is missing"},
      {"no buttons", [](TabsUI& t) { t.buttons.clear(); }, "buttons are missing"},
      {"too few button children", [](TabsUI& t) { t.buttons.push_back(t.buttons[0]); },
       "button parent child count is smaller than button array"},
      {"too few panels",
       [](TabsUI& t) { platform::DestroyImmediate(&t.parentContent->transform().GetChild(2)->gameObject()); },
       "content count is smaller than button count"},
      {"button without its control", [](TabsUI& t) { t.buttons[1]->uiButton = nullptr; },
       "button 1 or its uiButton is missing"},
      {"help count", [](TabsUI& t) { t.helpBindings = {std::make_shared<TabHelpBinding>()}; },
       "help binding count must match button count"},
      {"override without page",
       [](TabsUI& t) {
         // Three entries, two of them null, satisfy the count rule, so the check gets as far as
         // binding 2 and its missing page.
         t.helpBindings = {nullptr, nullptr, std::make_shared<TabHelpBinding>()};
         t.helpBindings[2]->mode = TabHelpMode::Override;
       },
       "help binding 2 overrides without a dialogSO"},
      {"self reference",
       [](TabsUI& t) {
         t.helpBindings = {nullptr, std::make_shared<TabHelpBinding>(), nullptr};
         // A bar that names itself as its child gets a message of its own, apart from the one for
         // a loop through other bars.
         t.helpBindings[1]->childTabsUI = &t;
       },
       "help binding 1 references its own TabsUI"},
      {"colour tint without images",
       [](TabsUI& t) {
         // Changed after Build, so the check meets the missing image and Initialize does not.
         t.transition = TabsUI::Transition::ColorTint;
         t.buttons[1]->uiImage = nullptr;
       },
       "transition ColorTint requires image references"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    panels.clear();
    Build(3);
    c.breakIt(*tabs);
    // The old text has to be replaced even on success: the sound bar must return true and leave
    // the message empty.
    std::string error = "stale";
    EXPECT_EQ(tabs->ValidateConfiguration(error), c.error.empty());
    EXPECT_EQ(error, c.error);
  }
  panels.clear();
  // A single button offers an active look but no second button to supply the inactive one.
  Build(1, TabsUI::Transition::SpriteSwap);
  std::string error;
  EXPECT_FALSE(tabs->ValidateConfiguration(error));
  EXPECT_EQ(error, "transition SpriteSwap requires at least two buttons");
}

// ---- switch

TEST_F(TabsUITest, SwitchMirrorsItsKnobAndSwapsSprites) {
  auto bgOn = std::make_shared<platform::Sprite>(), bgOff = std::make_shared<platform::Sprite>();
  auto knobOn = std::make_shared<platform::Sprite>(), knobOff = std::make_shared<platform::Sprite>();
  platform::Toggle* toggle = UIBuilder::CreateToggle("Switch", root);
  platform::Image* track = UIBuilder::CreateImage("Track", &toggle->gameObject());
  // (-20, 3) is the off position. The on position mirrors it on both axes, so it becomes (20, -3).
  platform::Image* knob =
      UIBuilder::CreateImage("Knob", &track->gameObject(), platform::RectPlacement::At({-20, 3}, {10, 10}));
  // Inactive while the references are set, so that the switch shows the right look as soon as it
  // wakes.
  toggle->gameObject().SetActive(false);
  auto* sw = toggle->gameObject().AddComponent<SwitchToggle>();
  // Just the knob is handed over; the track, whose sprite changes as well, is the knob's parent.
  sw->uiHandleRectArea = knob->gameObject().GetComponent<platform::RectTransform>();
  sw->backgroundActive = bgOn;
  sw->backgroundDefault = bgOff;
  sw->handleActive = knobOn;
  sw->handleDefault = knobOff;
  toggle->gameObject().SetActive(true);
  EXPECT_EQ(track->sprite(), bgOff);
  EXPECT_EQ(knob->sprite(), knobOff);

  toggle->SetIsOn(true);
  uitest::ExpectVec(sw->uiHandleRectArea->anchoredPosition(), {20, -3});
  EXPECT_EQ(track->sprite(), bgOn);
  EXPECT_EQ(knob->sprite(), knobOn);

  int heard = 0;
  toggle->onValueChanged.AddListener([&](bool) { ++heard; });
  // Moves the knob and swaps the sprites like a normal change, but the listener added above must
  // not hear of it.
  sw->SwitchWithOutNotify(false);
  EXPECT_EQ(heard, 0);
  EXPECT_FALSE(toggle->isOn());
  uitest::ExpectVec(sw->uiHandleRectArea->anchoredPosition(), {-20, 3});
  EXPECT_EQ(knob->sprite(), knobOff);
}

TEST_F(TabsUITest, SwitchCreatedOnShowsTheOnLook) {
  auto knobOn = std::make_shared<platform::Sprite>();
  // The last argument turns the toggle on before the switch exists. No change follows that could
  // announce it, so the switch has to read the state when it is activated.
  platform::Toggle* toggle = UIBuilder::CreateToggle("Switch", root, {}, true);
  platform::Image* track = UIBuilder::CreateImage("Track", &toggle->gameObject());
  platform::Image* knob =
      UIBuilder::CreateImage("Knob", &track->gameObject(), platform::RectPlacement::At({-20, 0}, {10, 10}));
  toggle->gameObject().SetActive(false);
  auto* sw = toggle->gameObject().AddComponent<SwitchToggle>();
  sw->uiHandleRectArea = knob->gameObject().GetComponent<platform::RectTransform>();
  // The other three sprites are left unset, and the knob must still get its own.
  sw->handleActive = knobOn;
  toggle->gameObject().SetActive(true);
  uitest::ExpectVec(sw->uiHandleRectArea->anchoredPosition(), {20, 0});
  EXPECT_EQ(knob->sprite(), knobOn);
  EXPECT_EQ(sw->Toggle(), toggle);
}

}  // namespace widgets_tabs_ui_test
