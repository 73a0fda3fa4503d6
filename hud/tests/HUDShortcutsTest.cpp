// The area-dependent buttons, the trap repair time, the notification dots and the first-visit zone
// warnings with their banner.
#include <gtest/gtest.h>

#include "HUDFeatureTestSupport.h"
#include "hud/main/WarningUI.h"

namespace hud_shortcuts_test {

using namespace hudfeaturetest;
using BM::RuntimeAreaType;
using BM::RuntimeZoneType;

class HUDShortcutsTest : public HUDFeatureTest {
 protected:
  // Craft and NPC buttons start hidden because RefreshZoneButtons depends on both: a hidden craft
  // button is scaled in, and a visible NPC button keeps the craft button away.
  HUDShortcutsTest() {
    view->craftButton = craft = MakeButton("Craft");
    view->buttonNPC = npc = MakeButton("Npc");
    view->watchButtonUI = watch = MakeButton("Watch");
    view->hidenBodyButtonUI = body = MakeButton("HiddenBody");
    view->skills.endProtectionButton = protection = MakeButton("Protection");
    craft->gameObject().SetActive(false);
    npc->gameObject().SetActive(false);
  }
  static bool Shown(const TabButtonUI* b) { return b->gameObject().activeSelf(); }
  // The panel, its CanvasGroup and the title are in place before OnInitialize runs. The banner is
  // handed to the shortcuts last, so OnCheckWarning meets only a finished one.
  WarningUI* MakeWarning() {
    platform::GameObject* root = MakeObject("Warning");
    auto* warning = root->AddComponent<WarningUI>();
    warning->panel = MakeObject("Panel", root);
    warning->panel->AddComponent<platform::CanvasGroup>();
    warning->title = MakeText("Title", warning->panel.get());
    warning->OnInitialize();
    view->shortcuts.warningUI = warning;
    return warning;
  }

  TabButtonUI *craft = nullptr, *npc = nullptr, *watch = nullptr, *body = nullptr, *protection = nullptr;
};

TEST_F(HUDShortcutsTest, FireCraftAreaScalesTheCraftButtonInAndLeavingScalesItOut) {
  player.areas = {RuntimeAreaType::FireCraft};
  // The button is active at once but starts at a scale of 0.15 and grows to 1 within the 0.3
  // seconds run below.
  view->shortcuts.RefreshZoneButtons();
  EXPECT_TRUE(Shown(craft));
  EXPECT_NEAR(craft->gameObject().transform().localScale().x, 0.15f, 1e-4f);
  for (const TabButtonUI* b : {watch, body, protection}) EXPECT_FALSE(Shown(b));
  Run(0.3f);
  EXPECT_FLOAT_EQ(craft->gameObject().transform().localScale().x, 1);
  view->shortcuts.RefreshZoneButtons();  // already shown: no new scale-in
  EXPECT_FLOAT_EQ(craft->gameObject().transform().localScale().x, 1);

  player.areas.clear();
  // Leaving only starts the scale-out. The button stays active until that ends, so it is still
  // shown right after the call and gone 0.3 seconds later.
  view->shortcuts.RefreshZoneButtons();
  EXPECT_TRUE(Shown(craft));
  Run(0.3f);
  EXPECT_FALSE(Shown(craft));
  EXPECT_FALSE(Shown(body));
}

TEST_F(HUDShortcutsTest, ZoneButtonsFollowTheAreaUnderThePlayer) {
  struct Case {
    const char* name;
    std::set<RuntimeAreaType> areas;
    LandKind land;
    bool npcShown;
    float hp;
    bool craft, watch, body;
  };
  // A visible NPC button or a dead player suppresses the craft button even in its own area. The
  // registration area offers both watch and hidden body, except that the war land withholds the
  // watch button.
  const Case cases[] = {
      {"fire craft beside an NPC", {RuntimeAreaType::FireCraft}, LandKind::Center, true, 100, false, false, false},
      {"fire craft while dead", {RuntimeAreaType::FireCraft}, LandKind::Center, false, 0, false, false, false},
      {"registration area", {RuntimeAreaType::RegisterZone}, LandKind::Center, false, 100, false, true, true},
      {"registration area in the war land",
       {RuntimeAreaType::RegisterZone},
       LandKind::War,
       false,
       100,
       false,
       false,
       true},
      {"elsewhere", {}, LandKind::Center, false, 100, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The visibilities are reset for every case, since the buttons outlive the loop pass. The
    // protection button is switched on so that its hiding can be seen.
    craft->gameObject().SetActive(false);
    npc->gameObject().SetActive(c.npcShown);
    protection->gameObject().SetActive(true);
    player.areas = c.areas;
    player.landKind = c.land;
    player.hp = c.hp;
    view->shortcuts.RefreshZoneButtons();
    EXPECT_EQ(Shown(craft), c.craft);
    EXPECT_EQ(Shown(watch), c.watch);
    EXPECT_EQ(Shown(body), c.body);
    // Only the cases with an area under the player expect the protection button to go. Elsewhere
    // its state is deliberately left unchecked.
    if (!c.areas.empty()) {
      EXPECT_FALSE(Shown(protection));
    }
  }
}

TEST_F(HUDShortcutsTest, TrapRepairTimeIsRedrawnOnlyWhenTheWholeSecondChanges) {
  view->shortcuts.buttonTrapRepair = MakeButton("Repair");
  platform::Text* left = MakeText("Left", &view->gameObject());
  view->shortcuts.trapRepairTimeLeft = left;
  // The deadline is built from the same clock the shortcuts read, which follows hub.now. The 95
  // seconds ahead therefore read exactly 00:01:35.
  const int64_t now = HUDShortcuts::GetTrapRepairNowUnixSeconds();
  TrapRepairState trap{TrapRepairState::kAwaitingRepair, now + 95};
  view->shortcuts.SetTrapRepairButtonState(true, false, &trap);
  EXPECT_EQ(left->text(), "00:01:35");
  EXPECT_TRUE(left->gameObject().activeSelf());
  EXPECT_EQ(view->shortcuts.buttonTrapRepair->text->text(), "10");
  EXPECT_TRUE(view->shortcuts.buttonTrapRepair->uiButton->interactable());

  // The marker reveals any redraw. After 400 ms the whole second is unchanged and the marker
  // survives; one second later 94 seconds remain and the text becomes 00:01:34.
  left->SetText("drawn");
  hub.now = hub.now.AddMilliseconds(400);
  view->shortcuts.SetTrapRepairButtonState(true, false, &trap);
  EXPECT_EQ(left->text(), "drawn");
  hub.now = hub.now.AddSeconds(1);
  view->shortcuts.SetTrapRepairButtonState(true, false, &trap);
  EXPECT_EQ(left->text(), "00:01:34");

  // Pending: shown but not pressable. Another state or no trap: no time.
  view->shortcuts.SetTrapRepairButtonState(true, true, &trap);
  EXPECT_FALSE(view->shortcuts.buttonTrapRepair->uiButton->interactable());
  // The deadline is the same and only the state differs, so the state alone clears the time. The
  // remembered second goes back to -1, so a later offer is not taken for one already drawn.
  TrapRepairState working{2, now + 95};
  view->shortcuts.SetTrapRepairButtonState(true, false, &working);
  EXPECT_EQ(left->text(), "");
  EXPECT_FALSE(left->gameObject().activeSelf());
  EXPECT_EQ(view->shortcuts.lastTrapRepairSeconds, -1);
  view->shortcuts.SetTrapRepairButtonState(false, false, nullptr);
  EXPECT_FALSE(Shown(view->shortcuts.buttonTrapRepair.get()));
}

TEST_F(HUDShortcutsTest, TheUIManagerReachesTheRepairAndContextButtonsThroughTheHudsPort) {
  view->shortcuts.buttonTrapRepair = MakeButton("Repair");
  platform::Text* left = MakeText("Left", &view->gameObject());
  view->shortcuts.trapRepairTimeLeft = left;
  IHudContextButtons& port = *view;
  const int64_t now = HUDShortcuts::GetTrapRepairNowUnixSeconds();

  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, which also exercises the hours that the
  // shorter deadline of the previous test leaves at zero.
  port.SetRepairButton(true, false, "trap_1", now + 3725);
  EXPECT_TRUE(Shown(view->shortcuts.buttonTrapRepair.get()));
  EXPECT_EQ(left->text(), "01:02:05") << "the offered trap's deadline drives the time left";
  port.SetRepairButton(true, true, "trap_1", now + 3725);
  EXPECT_FALSE(view->shortcuts.buttonTrapRepair->uiButton->interactable()) << "pending";
  port.SetRepairButton(false, false, "", 0);
  EXPECT_FALSE(Shown(view->shortcuts.buttonTrapRepair.get()));
  EXPECT_FALSE(left->gameObject().activeSelf());

  // The NPC button: its object, label and one action, replaced by the next.
  EXPECT_EQ(port.ContextButton(0), &npc->gameObject());
  // An index without a button gives null, so callers of the port have to check the result.
  EXPECT_EQ(port.ContextButton(2), nullptr);
  port.SetContextButtonLabel(0, "Talk");
  EXPECT_EQ(npc->text->text(), "Talk");
  int first = 0, second = 0;
  port.SetContextButtonAction(0, [&] { ++first; });
  // Setting an action replaces the one before. If actions were added up instead, a single click
  // would run both counters.
  port.SetContextButtonAction(0, [&] { ++second; });
  npc->gameObject().SetActive(true);
  EXPECT_TRUE(npc->uiButton->Click());
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(HUDShortcutsTest, GreyZoneWarningOncePerAccountAndServerWhiteOnceWhateverTheGrey) {
  WarningUI* warning = MakeWarning();
  // The first-visit flags are loaded before the first check, because OnCheckWarning decides by
  // them.
  view->shortcuts.LoadSettingIsFirstAnyZone();
  player.zone = RuntimeZoneType::Undead;
  view->shortcuts.OnCheckWarning();
  EXPECT_TRUE(warning->IsShowing());
  EXPECT_EQ(warning->title->text(), Dlg(879));
  // The flag is used up as soon as the banner appears, not when it fades, so leaving early does
  // not bring the warning back.
  EXPECT_FALSE(session.isFirstOnGreyZone());
  Run(5.6f);
  EXPECT_FALSE(warning->IsShowing());

  view->shortcuts.OnCheckWarning();  // still there: seen already
  EXPECT_FALSE(warning->IsShowing());
  // Loading again must find the stored mark for this account and server. A flag kept only in
  // memory would show the warning a second time.
  view->shortcuts.LoadSettingIsFirstAnyZone();  // reloaded for the same account and server
  view->shortcuts.OnCheckWarning();
  EXPECT_FALSE(warning->IsShowing());

  // White has a flag of its own, so having seen the grey warning does not use it up.
  player.zone = RuntimeZoneType::White;
  view->shortcuts.OnCheckWarning();
  EXPECT_TRUE(warning->IsShowing());
  EXPECT_EQ(warning->title->text(), Dlg(877));
  Run(5.6f);

  // Another account on this device sees the grey warning once more.
  session.account = "other|S1";
  // The flags have to be reloaded after the account changes. The new account has no stored mark,
  // so its grey warning is due again.
  view->shortcuts.LoadSettingIsFirstAnyZone();
  player.zone = RuntimeZoneType::Undead;
  view->shortcuts.OnCheckWarning();
  EXPECT_TRUE(warning->IsShowing());
}

TEST_F(HUDShortcutsTest, NoWarningDueLeavesTheBannerAndTheAnchorsAlone) {
  WarningUI* warning = MakeWarning();
  view->leftAnchor = platform::UIBuilder::CreateRect("Left", &view->gameObject());
  view->rightAnchor = platform::UIBuilder::CreateRect("Right", &view->gameObject());
  view->shortcuts.LoadSettingIsFirstAnyZone();
  struct Case {
    const char* name;
    LandKind land;
    std::optional<RuntimeZoneType> zone;
    bool loading;
  };
  // Each case has a different reason for silence: a zone without a warning, no zone at all, an
  // undead zone outside the land that warns about it, and flags that have not arrived yet.
  const Case cases[] = {{"grass zone", LandKind::Center, RuntimeZoneType::Grass, false},
                        {"no land", LandKind::Center, std::nullopt, false},
                        {"undead ring of another land", LandKind::Undead, RuntimeZoneType::Undead, false},
                        {"flags still loading", LandKind::Center, RuntimeZoneType::Undead, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    player.landKind = c.land;
    player.zone = c.zone;
    session.loadingFlags = c.loading;
    // Repeated checks must stay just as quiet as the first one.
    for (int i = 0; i < 3; ++i) view->shortcuts.OnCheckWarning();
    Run(0.3f);
    EXPECT_FALSE(warning->IsShowing());
    EXPECT_EQ(view->leftAnchor->anchoredPosition().x, 0);
    // The flag must survive, otherwise a check that showed nothing would use up the warning the
    // player has yet to see.
    EXPECT_TRUE(session.isFirstOnGreyZone());
  }
}

TEST_F(HUDShortcutsTest, BannerOfAnotherZoneKeepsItsTextsAndStillFades) {
  WarningUI* warning = MakeWarning();
  warning->title->SetText("layout title");
  // The sea zone has no texts of its own here, so the banner appears with whatever title the
  // layout holds.
  warning->OnLoadDataUI_LandType(RuntimeZoneType::Sea);
  EXPECT_TRUE(warning->IsShowing());
  EXPECT_EQ(warning->title->text(), "layout title");
  // The two runs bracket the banner's life: still showing at 5.4 seconds, gone at 5.6.
  Run(5.4f);
  EXPECT_TRUE(warning->IsShowing());
  Run(0.2f);
  EXPECT_FALSE(warning->IsShowing());
  // The panel's alpha is back at 1 after the fade, so the next warning does not open invisible.
  EXPECT_FLOAT_EQ(warning->panel->GetComponent<platform::CanvasGroup>()->alpha(), 1);
}

TEST_F(HUDShortcutsTest, NewQuestDotInTheBeginnerLandChangesNothing) {
  platform::GameObject* dot = MakeObject("QuestDot");
  dot->SetActive(false);
  view->shortcuts.shortcutNotifyDots.push_back({UIElementType::Quest, dot});
  // The binding exists and the call is the same as the later one, so only the beginner flag can
  // keep the dot dark.
  player.beginner = true;
  view->shortcuts.NotifyMenuPanel(HUDShortcuts::kNewQuest, true);
  EXPECT_FALSE(dot->activeSelf());
  player.beginner = false;
  view->shortcuts.NotifyMenuPanel(HUDShortcuts::kNewQuest, true);
  EXPECT_TRUE(dot->activeSelf());
  EXPECT_EQ(view->shortcuts.GetShortcutNotifyDot(UIElementType::Clan), nullptr);
  view->shortcuts.SetActiveShortcutNotify(UIElementType::Clan, true);  // no such dot: nothing
}

TEST_F(HUDShortcutsTest, ExpandCameraWithoutItsVipBonusNeverAsks) {
  // Without the bonus the click ends in a notice and nothing is sent. With it the request goes out
  // and the camera waits for the answer.
  view->shortcuts.OnClickZoomCameraNormal();
  EXPECT_TRUE(player.requests.empty());
  EXPECT_EQ(notices.shown, std::vector<std::string>{Dlg(1403)});
  player.vip[BM::VipBonusType::ExpandCamera] = 1;
  view->shortcuts.OnClickZoomCameraNormal();
  EXPECT_EQ(player.requests, std::vector<std::string>{"camera 7"});
  // A refusal produces a notice, and only an accepted request takes the camera out of its normal
  // mode.
  view->shortcuts.OnRequestUseExpandCameraCallback(false);
  EXPECT_EQ(notices.shown.back(), "middle " + Dlg(1395));
  view->shortcuts.OnRequestUseExpandCameraCallback(true);
  EXPECT_FALSE(view->isNormalCamera);
}

}  // namespace hud_shortcuts_test

namespace hud_shortcuts_test {

using namespace hudfeaturetest;

TEST_F(HUDShortcutsTest, ShortcutsClosedInTheShipLandOrTheFactionWarSayWhy) {
  struct Case {
    const char* name;
    bool ship;
    int32_t arena;
    // A pointer to the member function lets one table drive different click handlers through the
    // same loop.
    void (HUDShortcuts::*click)();
    std::vector<std::string> notices;
  };
  // Arena 5 is the faction war and closes the wallet, while arena 2 does not. The ship land closes
  // bag, wallet and automation, each with its own notice.
  const Case cases[] = {
      {"bag in the ship land", true, -1, &HUDShortcuts::OnClickBag, {Dlg(1053)}},
      {"wallet in the ship land", true, -1, &HUDShortcuts::OnClickWallet, {Dlg(831)}},
      {"wallet in the faction war", false, 5, &HUDShortcuts::OnClickWallet, {Dlg(831)}},
      {"wallet elsewhere", false, 2, &HUDShortcuts::OnClickWallet, {}},
      {"automation in the ship land", true, -1, &HUDShortcuts::OnClickAutoButton, {Dlg(899)}},
      {"automation elsewhere", false, -1, &HUDShortcuts::OnClickAutoButton, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list is emptied for every case and then compared as a whole, so an extra notice fails
    // the test just as a missing one does.
    notices.shown.clear();
    player.ship = c.ship;
    player.arena = c.arena;
    (view->shortcuts.*c.click)();
    EXPECT_EQ(notices.shown, c.notices);
  }
}

TEST_F(HUDShortcutsTest, StopNavigationStopsTheWalk) {
  view->shortcuts.OnClickStopNavigation();
  EXPECT_EQ(navigation.stops, 1);
}

}  // namespace hud_shortcuts_test
