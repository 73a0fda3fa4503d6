// The settings window's tab panels: each is started with the window, loaded when the window opens on
// its tab and when its tab is selected, and closed with the window; the HUD layout tab's frame picks
// the editor's mode by its tabs and asks dialog 1313 on closing with unapplied edits of either mode.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "hud/settings/SettingHudLayoutPanel.h"
#include "hud/settings/SettingView.h"
#include "hud/tests/ViewTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Toggle.h"
#include "social/settings/Setting_HudLayoutPanel.h"
#include "ui/ports/ISettingPanel.h"
#include "ui/testing/NullSettingPanel.h"

namespace setting_panels_test {

using hudtest::D;
using Id = HUDElementId;
using Mode = HUDLayoutSettingMode;

// Stands in for a tab panel and logs the window's calls in order, so a test can compare whole
// sequences.
class PanelProbe : public platform::Component, public NullSettingPanel {
 public:
  std::vector<std::string> calls;
  std::function<void()> closeWindow;
  void InitializePanel(std::function<void()> close) override {
    calls.push_back("init");
    // The callback is kept and not called here, so that a test can close the window from the
    // panel's side later.
    closeWindow = std::move(close);
  }
  void OnLoadPanel() override { calls.push_back("load"); }
  void OnClosePanel() override { calls.push_back("close"); }
};

class SettingPanelsTest : public hudtest::ViewTest {
 protected:
  // The HUD system comes first, with its elements registered and its configuration loaded, because
  // the editor works on that layout. The window and its panels are then wired completely before
  // Start, which passes the first calls on to them.
  SettingPanelsTest() {
    system = MakeSystem();
    system->Initialize();
    std::vector<HUDElement*> list;
    for (Id id : {Id::Avatar, Id::Quest}) list.push_back(MakeElement(id));
    system->RegisterPanel(MakePanel(HUDPanelPosition::MiddleCenter, list));
    system->CompleteInitialConfigLoad();

    view = platform::GameObject::Create("Setting")->AddComponent<SettingView>();
    view->uiSound.clear();
    auto* editorGo = platform::GameObject::Create("HudLayout", &view->gameObject());
    editor = editorGo->AddComponent<SettingHudLayoutPanel>();
    editor->applyButton = platform::GameObject::Create("Apply", editorGo)->AddComponent<platform::Button>();
    editor->resetButton = platform::GameObject::Create("Reset", editorGo)->AddComponent<platform::Button>();
    editor->materialGrey = std::make_shared<platform::Material>();
    auto* slots = platform::GameObject::Create("Panel", editorGo)->AddComponent<SettingHudPanelSlot>();
    // The slots repeat the position and the two element ids registered with the HUD system above,
    // so that each toggle stands for an element that exists there.
    slots->panelPosition = HUDPanelPosition::MiddleCenter;
    for (Id id : {Id::Avatar, Id::Quest}) {
      auto* slotGo = platform::GameObject::Create(std::string(KDR::EnumName(id)), &slots->gameObject());
      auto* slot = slotGo->AddComponent<SettingHudElementSlot>();
      slot->elementId = id;
      slot->toggle = platform::GameObject::Create("Toggle", slotGo)->AddComponent<platform::Toggle>();
      slot->labelText = platform::GameObject::Create("Label", slotGo)->AddComponent<platform::Text>();
      slots->elementSlots.emplace_back(slot);
      toggles[id] = slot->toggle.get();
    }
    editor->panelSlots.emplace_back(slots);
    view->hudLayoutPanel = editor;

    gameplay = platform::GameObject::Create("GamePlay", &view->gameObject())->AddComponent<PanelProbe>();
    profile = platform::GameObject::Create("Profile", &view->gameObject())->AddComponent<PanelProbe>();
    frame = platform::GameObject::Create("Frame", &view->gameObject())->AddComponent<Setting_HudLayoutPanel>();
    frame->settingHudLayoutPanel = editor;
    // The place in this list decides which tab a panel belongs to. The first entry is null, so the
    // window also has to get through starting, opening and closing with a tab that has no panel.
    view->tabPanels = {nullptr, gameplay, profile, frame};
    Start(view);
    EXPECT_EQ(gameplay->calls, (std::vector<std::string>{"init", "close"})) << "started, then closed as every view";
    // The calls made while starting are dropped, so each test's log begins with its own actions.
    gameplay->calls.clear();
    profile->calls.clear();
  }
  // Flips the toggle with a notifying set, as a player's press would, so the editor takes it as an
  // edit. An id without a slot makes at() throw.
  void Tap(Id id) { toggles.at(id)->SetIsOn(!toggles.at(id)->isOn()); }

  HUDSystem* system = nullptr;
  SettingView* view = nullptr;
  SettingHudLayoutPanel* editor = nullptr;
  PanelProbe *gameplay = nullptr, *profile = nullptr;
  Setting_HudLayoutPanel* frame = nullptr;
  std::map<Id, platform::Toggle*> toggles;
};

TEST_F(SettingPanelsTest, PanelsStartWithTheWindowLoadOnTheirTabAndCloseWithIt) {
  view->Load();
  // The whole list is compared, so a second "init" on opening would fail as well.
  EXPECT_EQ(gameplay->calls, std::vector<std::string>{"load"}) << "the gameplay switches load on opening";
  EXPECT_TRUE(profile->calls.empty());
  view->OnTabChange(SettingView::TAB_PROFILE);
  EXPECT_EQ(profile->calls, std::vector<std::string>{"load"});
  view->Close();
  // Only the last entry is checked from here on, since the earlier calls stay in the log.
  EXPECT_EQ(profile->calls.back(), "close");
  view->Load();
  EXPECT_EQ(profile->calls.back(), "load") << "the window opens again on the tab it was left on";

  // The close the panels were given really closes the window.
  ASSERT_TRUE(view->IsOpen());
  // The check that the window is open comes first, because on a window already closed the next
  // expectation would pass without the callback doing anything.
  profile->closeWindow();
  EXPECT_FALSE(view->IsOpen());
}

TEST_F(SettingPanelsTest, TheLayoutFramePicksTheModeAndAsksBeforeClosingWithEditsOfEitherMode) {
  view->Load();
  view->OnTabChange(SettingView::TAB_HUD_LAYOUT);
  EXPECT_EQ(editor->CurrentSettingMode(), Mode::Normal);
  frame->OnTabChange(Setting_HudLayoutPanel::TAB_MINIMIZE);
  EXPECT_EQ(editor->CurrentSettingMode(), Mode::Minimize);
  // The unknown index is tried from Minimize on purpose: from Normal, a silent fall back to Normal
  // would go unnoticed.
  frame->OnTabChange(7);
  EXPECT_EQ(editor->CurrentSettingMode(), Mode::Minimize) << "another index changes nothing";

  // An edit of the minimised layout only still asks; Cancel closes and drops nothing stored.
  const bool before = toggles[Id::Avatar]->isOn();
  // The toggle's state was read and is now flipped in Minimize mode. The switch to Normal then
  // leaves the edit pending in the mode that is not shown, so the question can only come from a
  // check of both modes.
  Tap(Id::Avatar);
  frame->OnTabChange(Setting_HudLayoutPanel::TAB_NORMAL);
  EXPECT_FALSE(editor->HasPendingChanges(Mode::Normal));
  view->CheckSaveBeforeClose();
  ASSERT_EQ(notices.Last(), D(1313));
  EXPECT_TRUE(view->IsOpen()) << "the window waits for the answer";
  ASSERT_TRUE(notices.Answer(false));
  EXPECT_FALSE(view->IsOpen());
  view->Load();
  view->OnTabChange(SettingView::TAB_HUD_LAYOUT);
  frame->OnTabChange(Setting_HudLayoutPanel::TAB_MINIMIZE);
  // The editor is back in Minimize mode before this comparison, since the earlier state was read
  // in that mode.
  EXPECT_EQ(toggles[Id::Avatar]->isOn(), before) << "the next opening shows the last applied layout";

  // Without edits the window closes at once.
  notices.shown.clear();
  // The window is still open from the second Load and nothing has been tapped since. That no
  // question appears also shows that the cancelled edit is no longer pending.
  view->CheckSaveBeforeClose();
  EXPECT_FALSE(view->IsOpen());
  EXPECT_TRUE(notices.shown.empty());
}

}  // namespace setting_panels_test
