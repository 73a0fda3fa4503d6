// The HUD layout editor: pending edits per mode, apply, reset, the before-close question, the
// greying of group children and locked elements.
#include <gtest/gtest.h>

#include "ActionNotices.h"
#include "HUDWindowTestSupport.h"
#include "core/storage/LocalPrefs.h"
#include "hud/settings/SettingHudLayoutPanel.h"
#include "platform/savefile/SaveCodecJson.h"

namespace setting_hud_layout_panel_test {

using hudtest::D;
using hudtest::ProbeElement;
using Id = HUDElementId;
using S = HUDElementState;
using Mode = HUDLayoutSettingMode;

// Runs the editor against a HUDSystem whose seven elements are probes. A Tap goes through the
// toggle into the editor's pending edits, and the result can then be read in three places: the
// saved layout (Stored), the system's live layout (Current) and the element itself (CurrentState).
class SettingHudLayoutPanelTest : public hudtest::HUDTest {
 protected:
  // One list feeds both maps, so elements and slots always hold the same ids. The greying test
  // needs both groups, a child of each (HistoryLog under FunctionGroup, PotionSkill under
  // SkillGroup) and Avatar, which belongs to neither.
  static constexpr Id kIds[] = {Id::Avatar,     Id::FunctionGroup, Id::Automation, Id::Quest,
                                Id::HistoryLog, Id::SkillGroup,    Id::PotionSkill};

  SettingHudLayoutPanelTest() {
    system = MakeSystem();
    system->Initialize();
    std::vector<HUDElement*> list;
    for (Id id : kIds) list.push_back(elements[id] = MakeElement(id));
    // The elements are registered before CompleteInitialConfigLoad, so they are already known to
    // the system when the first load is declared complete.
    system->RegisterPanel(MakePanel(HUDPanelPosition::MiddleCenter, list));
    system->CompleteInitialConfigLoad();

    auto* go = platform::GameObject::Create("HudLayout");
    editor = go->AddComponent<SettingHudLayoutPanel>();
    editor->applyButton = platform::GameObject::Create("Apply", go)->AddComponent<platform::Button>();
    editor->resetButton = platform::GameObject::Create("Reset", go)->AddComponent<platform::Button>();
    // The greying test compares this pointer with the graphic's material. Left null, opening logs
    // a complaint, which NoHudSystemTest counts.
    editor->materialGrey = std::make_shared<platform::Material>();
    auto* panel = platform::GameObject::Create("Panel", go)->AddComponent<SettingHudPanelSlot>();
    panel->panelPosition = HUDPanelPosition::TopRight;
    panel->panelLabel = platform::GameObject::Create("Label", &panel->gameObject())->AddComponent<platform::Text>();
    for (Id id : kIds) {
      // The label below starts out empty. The object's name is not what the label test reads: the
      // text has to be written when the editor opens.
      auto* slotGo = platform::GameObject::Create(std::string(KDR::EnumName(id)), &panel->gameObject());
      auto* slot = slotGo->AddComponent<SettingHudElementSlot>();
      slot->elementId = id;
      slot->toggle = platform::GameObject::Create("Toggle", slotGo)->AddComponent<platform::Toggle>();
      slot->labelText = platform::GameObject::Create("Label", slotGo)->AddComponent<platform::Text>();
      panel->elementSlots.emplace_back(slot);
      slots[id] = slot;
    }
    editor->panelSlots.emplace_back(panel);
    this->panel = panel;
  }
  // The player taps an element's toggle.
  void Tap(Id id) { slots.at(id)->toggle->SetIsOn(!slots.at(id)->toggle->isOn()); }
  bool Toggled(Id id) const { return slots.at(id)->toggle->isOn(); }
  bool ApplyEnabled() const { return editor->applyButton->interactable(); }
  // Reads the layout afresh from LocalPrefs, so it shows what was really saved and not what the
  // system holds in memory. A mode with no saved layout, or a layout without the element, gives -1
  // instead of a null dereference.
  static S Stored(Mode mode, Id id) {
    auto layout = LocalPrefs::Load<std::shared_ptr<HUDLayoutConfig>>(HUDLayoutConfig::GetSaveKey(mode));
    const HUDElementConfigEntry* entry = layout ? layout->GetEntry(id) : nullptr;
    return entry ? entry->defaultState : static_cast<S>(-1);
  }
  // Reads the live layout, which pending edits do not change. There is no null check, so the id
  // must be in that mode's layout.
  S Current(Mode mode, Id id) const { return system->GetLayoutConfig(mode)->GetEntry(id)->defaultState; }

  // The fakes are declared before the bindings that point at them. Members are built in order and
  // destroyed in reverse, so both services are bound before the constructor body runs and are
  // unbound before the fakes go.
  hudtest::FakeUI ui;
  hudtest::ActionNotices notices;
  platform::ServiceBinding<IUIManager> uiBinding{&ui};
  platform::ServiceBinding<INoticeManager> noticeBinding{&notices};
  HUDSystem* system = nullptr;
  SettingHudLayoutPanel* editor = nullptr;
  SettingHudPanelSlot* panel = nullptr;
  std::map<Id, ProbeElement*> elements;
  std::map<Id, SettingHudElementSlot*> slots;
};

// The later tests lean on these starting values: in Normal, Automation is on and Quest is off.
// Apply is disabled because nothing is pending, while reset is available from the start.
TEST_F(SettingHudLayoutPanelTest, OpeningShowsTheStoredLayoutOfTheCurrentMode) {
  editor->OnOpen();
  EXPECT_EQ(editor->CurrentSettingMode(), Mode::Normal);
  EXPECT_TRUE(Toggled(Id::Automation));
  EXPECT_FALSE(Toggled(Id::Quest));
  EXPECT_EQ(slots[Id::HistoryLog]->labelText->text(), "HistoryLog");
  EXPECT_EQ(panel->panelLabel->text(), "TopRight");
  EXPECT_FALSE(ApplyEnabled());
  EXPECT_TRUE(editor->resetButton->interactable());
  EXPECT_EQ(Logged("[Settings] SettingHudLayoutPanel opened"), 1u);
}

TEST_F(SettingHudLayoutPanelTest, EditsArePendingPerModeAndApplyTouchesOnlyTheCurrentOne) {
  editor->OnOpen();
  Tap(Id::Automation);  // Normal: off
  EXPECT_TRUE(ApplyEnabled());
  editor->OnClickMinimizeSetting();
  EXPECT_EQ(editor->CurrentSettingMode(), Mode::Minimize);
  // Read before the tap instead of being written in as a constant, so the expectations further
  // down hold whichever way Minimize starts.
  const bool minimizeAvatar = Toggled(Id::Avatar);
  Tap(Id::Avatar);  // Minimize: flipped
  editor->OnClickNormalSetting();
  EXPECT_FALSE(Toggled(Id::Automation)) << "Normal's edit comes back";
  EXPECT_TRUE(editor->HasPendingChanges(Mode::Minimize));

  // Two edits are pending at this point, one in each mode. Only Normal's is applied, which is why
  // the log below counts 1 change and Minimize's live Avatar still has its value from before the
  // tap.
  editor->OnApplyClicked();
  EXPECT_EQ(Stored(Mode::Normal, Id::Automation), S::Off);
  EXPECT_EQ(elements[Id::Automation]->CurrentState(), S::Off);
  EXPECT_FALSE(editor->HasPendingChanges(Mode::Normal));
  EXPECT_FALSE(ApplyEnabled());
  EXPECT_TRUE(editor->HasPendingChanges(Mode::Minimize)) << "the other mode's edit stays pending";
  EXPECT_EQ(Current(Mode::Minimize, Id::Avatar), minimizeAvatar ? S::On : S::Off);
  EXPECT_EQ(Logged("[Settings] Applied 1 changes (Normal)"), 1u);

  // Closing asks (1313); OK applies Minimize's edit too, then closes.
  int closed = 0;
  editor->CheckSaveBeforeClose([&] { ++closed; });
  ASSERT_EQ(notices.Last(), D(1313));
  EXPECT_EQ(closed, 0);
  // The close callback is held until the question is answered; OK first applies the pending edit
  // and then runs it. One change is logged, since Normal's edit was already applied above.
  ASSERT_TRUE(notices.Answer(true));
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Stored(Mode::Minimize, Id::Avatar), minimizeAvatar ? S::Off : S::On);
  EXPECT_FALSE(editor->HasAnyPendingChanges());
  EXPECT_EQ(Logged("[Settings] Applied 1 pending changes before close"), 1u);
}

TEST_F(SettingHudLayoutPanelTest, CloseCheckCancelKeepsTheEditsAndNoEditsCloseAtOnce) {
  editor->OnOpen();
  int closed = 0;
  // With nothing pending the callback runs inside the call and no notice is shown.
  editor->CheckSaveBeforeClose([&] { ++closed; });
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(notices.shown.empty());

  Tap(Id::Quest);
  editor->CheckSaveBeforeClose([&] { ++closed; });
  ASSERT_TRUE(notices.Answer(false));
  // Cancel closes the window as well: one close came from the check without edits and one from
  // this answer. What Cancel skips is the apply.
  EXPECT_EQ(closed, 2);
  // Off, and not the -1 of a missing entry, means a Normal layout is already in storage although
  // no apply has run in this test.
  EXPECT_EQ(Stored(Mode::Normal, Id::Quest), S::Off) << "Cancel applies nothing";
  EXPECT_TRUE(editor->HasAnyPendingChanges()) << "and the edit is asked about again";
}

TEST_F(SettingHudLayoutPanelTest, ToggleBackAndForthLeavesNothingPending) {
  editor->OnOpen();
  // The two elements start on opposite sides, Automation on and Quest off, so both directions are
  // covered. An edit is pending while it differs from the loaded value, so a second tap removes it
  // instead of adding another.
  for (Id id : {Id::Automation, Id::Quest}) {
    Tap(id);
    EXPECT_TRUE(ApplyEnabled()) << KDR::EnumName(id);
    EXPECT_TRUE(slots[id]->IsDirty());
    Tap(id);
    EXPECT_FALSE(ApplyEnabled()) << KDR::EnumName(id);
    EXPECT_FALSE(slots[id]->IsDirty());
    EXPECT_FALSE(editor->HasAnyPendingChanges());
  }
}

TEST_F(SettingHudLayoutPanelTest, AGroupSwitchedOffGreysItsChildrenWithoutTouchingThem) {
  editor->OnOpen();
  // Both children must start switched on; a child that is already off would look the same with its
  // group on or off.
  ASSERT_TRUE(slots[Id::HistoryLog]->PendingActive());
  ASSERT_TRUE(slots[Id::PotionSkill]->PendingActive());
  ASSERT_FALSE(SettingHudLayoutPanel::IsFunctionGroupChild(Id::Avatar) ||
               SettingHudLayoutPanel::IsSkillGroupChild(Id::Avatar));
  // The group to switch off, a child that must turn grey with it, and a child of the other group
  // that must not.
  struct Case {
    Id group, child, other;
  };
  for (const Case c : {Case{Id::FunctionGroup, Id::HistoryLog, Id::PotionSkill},
                       Case{Id::SkillGroup, Id::PotionSkill, Id::HistoryLog}}) {
    Tap(c.group);
    EXPECT_FALSE(slots[c.child]->IsDrawnActive()) << KDR::EnumName(c.group);
    EXPECT_TRUE(slots[c.child]->PendingActive()) << "the child's own value stays";
    EXPECT_TRUE(slots[c.other]->IsDrawnActive()) << "another group's child keeps its look";
    EXPECT_EQ(slots[Id::Avatar]->IsDrawnActive(), slots[Id::Avatar]->PendingActive()) << "outside both groups";
    // The group's own edit is the single pending one. Greying changes how the child is drawn, so
    // applying now would not save the child as off.
    EXPECT_EQ(editor->GetPendingStates(Mode::Normal, false)->size(), 1u);
    Tap(c.group);
    EXPECT_TRUE(slots[c.child]->IsDrawnActive());
    EXPECT_FALSE(editor->HasPendingChanges(Mode::Normal));
  }
  // The greying is a material swap on the preview graphics.
  auto* preview = platform::GameObject::Create("Preview", &slots[Id::HistoryLog]->gameObject());
  auto* graphic = preview->AddComponent<platform::Graphic>();
  slots[Id::HistoryLog]->graphicToGrey = preview;
  // Opening again, now that the slot has a preview to grey, starts the check from a freshly loaded
  // layout.
  editor->OnOpen();
  Tap(Id::FunctionGroup);
  EXPECT_EQ(graphic->material(), editor->materialGrey);
  Tap(Id::FunctionGroup);
  // The graphic was created without a material, so null here means the grey one has been taken off
  // again.
  EXPECT_EQ(graphic->material(), nullptr);
}

TEST_F(SettingHudLayoutPanelTest, ALockedElementLoadsOffAndSwitchingItOnUnlocksIt) {
  // The lock is set through the system before the editor opens, so the editor meets it as a loaded
  // value and not as an edit of its own.
  system->SetElementUserState(Mode::Normal, Id::Automation, S::Lock);
  ASSERT_EQ(elements[Id::Automation]->CurrentState(), S::Lock);
  editor->OnOpen();
  EXPECT_FALSE(Toggled(Id::Automation));
  Tap(Id::Automation);
  // A locked element is shown as off, so one tap asks for On. Applying that edit replaces Lock in
  // the saved layout and on the element.
  ASSERT_EQ(editor->GetPendingStates(Mode::Normal, false)->front(), std::make_pair(Id::Automation, S::On));
  editor->OnApplyClicked();
  EXPECT_EQ(Stored(Mode::Normal, Id::Automation), S::On);
  EXPECT_EQ(elements[Id::Automation]->CurrentState(), S::On) << "the element leaves Lock";
  EXPECT_TRUE(elements[Id::Automation]->gameObject().activeSelf());
}

TEST_F(SettingHudLayoutPanelTest, ResetTouchesOnlyTheCurrentMode) {
  editor->OnOpen();
  Tap(Id::Automation);
  editor->OnApplyClicked();  // Normal's stored Automation: Off
  Tap(Id::Quest);            // and a pending Normal edit
  editor->OnClickMinimizeSetting();
  Tap(Id::Avatar);
  // Current does not see the pending tap, so this is Avatar's value from before the edit. Reset
  // has to drop the edit and leave that value in place.
  const S minimizeAvatar = Current(Mode::Minimize, Id::Avatar);
  editor->OnClickReset();
  EXPECT_FALSE(editor->HasPendingChanges(Mode::Minimize));
  EXPECT_EQ(Current(Mode::Minimize, Id::Avatar), minimizeAvatar);
  EXPECT_EQ(Stored(Mode::Normal, Id::Automation), S::Off) << "Normal's stored layout is untouched";
  EXPECT_TRUE(editor->HasPendingChanges(Mode::Normal)) << "and so are its pending edits";
  EXPECT_EQ(Logged("[Settings] Config reset to default (Minimize)"), 1u);
}

TEST_F(SettingHudLayoutPanelTest, ShowingTheTabAgainDropsEarlierEdits) {
  editor->OnOpen();
  Tap(Id::Quest);
  editor->OnClickMinimizeSetting();
  Tap(Id::Avatar);
  // The second opening starts over: it drops the edits of both modes and goes back to the system's
  // mode, Normal, although Minimize was on show.
  editor->OnOpen();
  EXPECT_FALSE(editor->HasAnyPendingChanges());
  EXPECT_EQ(editor->CurrentSettingMode(), Mode::Normal);
  EXPECT_FALSE(Toggled(Id::Quest));
}

TEST_F(SettingHudLayoutPanelTest, PlacementIsEditedButTheCloseCheckLooksAtNormalAndMinimize) {
  // The mode is entered before opening because the editor takes its starting mode from the system.
  system->EnterPlacementSettingMode();
  editor->OnOpen();
  EXPECT_EQ(editor->CurrentSettingMode(), Mode::Placement);
  Tap(Id::Automation);
  EXPECT_TRUE(editor->HasPendingChanges(Mode::Placement));
  // HasAnyPendingChanges looks at Normal and Minimize. A Placement edit is found only by asking
  // for that mode.
  EXPECT_FALSE(editor->HasAnyPendingChanges());
}

TEST_F(SettingHudLayoutPanelTest, AnElementTheLayoutDoesNotKnowIsHidden) {
  auto* slotGo = platform::GameObject::Create("Build", &panel->gameObject());
  auto* slot = slotGo->AddComponent<SettingHudElementSlot>();
  // WatchMode is not among kIds. This slot also has no toggle and no label, so opening has to cope
  // with both being null.
  slot->elementId = Id::WatchMode;
  panel->elementSlots.emplace_back(slot);
  editor->OnOpen();
  EXPECT_FALSE(slotGo->activeSelf());
  EXPECT_FALSE(slot->IsDirty());
}

// No HUDSystem is created here, so the editor has to open, apply and reset without one.
class NoHudSystemTest : public hudtest::HUDTest {};

TEST_F(NoHudSystemTest, TheLayoutEditorAppliesNothing) {
  // Only the bare component is made: no buttons, no panel slots and no grey material.
  auto* editor = platform::GameObject::Create("HudLayout")->AddComponent<SettingHudLayoutPanel>();
  editor->OnOpen();
  EXPECT_EQ(editor->CurrentSettingMode(), Mode::Normal);
  EXPECT_EQ(console.Count("Cannot load config - HUDSystem not available"), 1u);
  EXPECT_EQ(console.Count("materialGrey is null - assign UIManager grey material"), 1u);
  editor->OnApplyClicked();
  editor->OnApplyAllPendingClicked();
  // One message comes from each of the two apply calls. Reset, called next, must not report a
  // reset that did not happen.
  EXPECT_EQ(console.Count("[Settings] HUDSystem not available"), 2u);
  editor->OnClickReset();
  EXPECT_EQ(console.Count("Config reset"), 0u);
}

}  // namespace setting_hud_layout_panel_test
