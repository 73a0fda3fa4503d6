/*
 * Runs a real HUDSystem on the fakes of HUDTest and checks how it settles an element's state from
 * three inputs: the layout entry of the current mode, the entry of the element's group and the
 * runtime wish of the game. StartSystem builds one panel of probe elements; the tests then push
 * wishes, player edits and mode switches through the system and read the result from the elements,
 * the stored layouts or the captured log. The order Initialize, RegisterPanel,
 * CompleteInitialConfigLoad matters, because the system counts as applying its configuration until
 * the last call. The expected values rest on the default layouts, so a changed default entry shows
 * up here first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "HUDTestSupport.h"
#include "core/storage/LocalPrefs.h"
#include "hud/framework/HUDGroupElement.h"
#include "hud/framework/HUDLayoutConfig.h"
#include "platform/savefile/SaveCodecJson.h"

namespace hud_system_test {

using hudtest::ProbeElement;
using Id = HUDElementId;
using S = HUDElementState;
using Mode = HUDLayoutSettingMode;

// A HUD system over the default layouts, with one panel holding an element for each id below.
class HUDSystemTest : public hudtest::HUDTest {
 protected:
  // The ids cover different places in the default layout: FunctionGroup governs Automation,
  // SkillGroup governs PotionSkill, and Merchandise has no entry at all. Id::Build is absent, and
  // the tests use it as the id that nobody registered.
  static constexpr Id kIds[] = {Id::Avatar,     Id::FunctionGroup, Id::Automation,  Id::Quest,
                                Id::HistoryLog, Id::SkillGroup,    Id::PotionSkill, Id::Merchandise};

  // The system is initialised before the panel registers, so registration finds the loaded layouts
  // and applies them at once. Pass false to stop inside the initial load; the test then has to end
  // it with CompleteInitialConfigLoad itself.
  void StartSystem(bool completeLoad = true) {
    system = MakeSystem();
    system->Initialize();
    std::vector<HUDElement*> list;
    // One pointer goes into both the lookup map and the panel's list, so StateOf reads the very
    // element that the system drives.
    for (Id id : kIds) list.push_back(elements[id] = MakeElement(id));
    system->RegisterPanel(MakePanel(HUDPanelPosition::MiddleCenter, list));
    if (completeLoad) system->CompleteInitialConfigLoad();
  }
  // at() throws for an id that StartSystem did not create. A test that builds its own system
  // leaves the map empty and must read its own element pointers instead.
  S StateOf(Id id) const { return elements.at(id)->CurrentState(); }
  bool Shown(Id id) const { return elements.at(id)->gameObject().activeSelf(); }
  // Reads the layout back from the preferences and not from the system, so a check on it proves
  // that an edit was saved and not just held in memory.
  static std::shared_ptr<HUDLayoutConfig> Stored(Mode mode) {
    return LocalPrefs::Load<std::shared_ptr<HUDLayoutConfig>>(HUDLayoutConfig::GetSaveKey(mode));
  }

  HUDSystem* system = nullptr;
  std::map<Id, ProbeElement*> elements;
};

TEST_F(HUDSystemTest, InitialisesOnceAndBindsItselfAsTheHud) {
  StartSystem(false);
  EXPECT_EQ(HUDSystem::Instance(), system);
  EXPECT_EQ(platform::Service<IHud>::Get(), system);
  EXPECT_TRUE(system->IsApplyingConfig());
  // The data folder starts empty, so these counts are those of the default layouts. Adding an
  // entry to a default layout changes this line.
  EXPECT_EQ(Logged("[HUD][System] Config loaded: normal=32, minimize=32, placement=32 entries"), 1u);
  system->Initialize();
  EXPECT_EQ(Logged("[HUD][System] HUDSystem already initialized, skipping"), 1u);
  // Panels are applied at once during the first load.
  EXPECT_EQ(StateOf(Id::Automation), S::On);
  EXPECT_EQ(StateOf(Id::Quest), S::Off);
  system->CompleteInitialConfigLoad();
  EXPECT_FALSE(system->IsApplyingConfig());
  EXPECT_EQ(Logged("Initial config load completed and post-layout refresh flushed"), 1u);

  int32_t state = -1;
  EXPECT_TRUE(system->TryGetElementState(static_cast<int32_t>(Id::Quest), state));
  // Quest is Off here, so the integer interface reports S::Off as 1. Renumbering HUDElementState
  // would break this check.
  EXPECT_EQ(state, 1);
  // Build has no registered element, and the lookup answers false for it.
  EXPECT_FALSE(system->TryGetElementState(static_cast<int32_t>(Id::Build), state));
}

TEST_F(HUDSystemTest, ASecondSystemRemovesItself) {
  StartSystem();
  auto* go = platform::GameObject::Create("Another");
  auto* second = go->AddComponent<HUDSystem>();
  // One tick gives the new component time to notice the existing instance. The checks then show
  // that neither the singleton nor the IHud binding moved; the second pointer is not read again,
  // as its object may be gone.
  Frame();
  EXPECT_EQ(HUDSystem::Instance(), system);
  EXPECT_EQ(platform::Service<IHud>::Get(), system);
  (void)second;
}

TEST_F(HUDSystemTest, WithoutInitialiseModesDoNothingButPanelsRegister) {
  system = MakeSystem();
  ProbeElement* quest = MakeElement(Id::Quest);
  system->RegisterPanel(MakePanel(HUDPanelPosition::MiddleCenter, {quest}));
  system->ApplyLayoutSettingMode(Mode::Minimize);
  system->EnterPlacementSettingMode();
  system->CompleteInitialConfigLoad();
  EXPECT_EQ(system->CurrentSettingMode(), Mode::Normal);
  EXPECT_EQ(system->GetElement(Id::Quest), quest);
  // With no layout loaded there is nothing to forbid Quest, so the wish alone decides and turns it
  // On. After Initialize the same wish would leave it Off.
  EXPECT_TRUE(system->TrySetElementRuntimeState(Id::Quest, S::On));
  EXPECT_EQ(quest->CurrentState(), S::On);
}

// The effective state of an element, from its layout entry, its group and the game's wish, step by
// step on one running HUD.
TEST_F(HUDSystemTest, ResolvesLayoutGroupAndWish) {
  StartSystem();
  struct Step {
    const char* what;
    std::function<void(HUDSystem&)> act;
    Id id;
    S expected;
  };
  // The inner lambda captures by value because it runs long after the factory's parameters are
  // gone.
  auto wish = [](Id id, S s) { return [=](HUDSystem& h) { h.TrySetElementRuntimeState(id, s); }; };
  auto user = [](Id id, S s) { return [=](HUDSystem& h) { h.SetElementUserState(id, s); }; };
  // Applying the mode that is already current recomputes the states, so a step after it shows what
  // is remembered and what was only a momentary state.
  auto reapply = [](HUDSystem& h) { h.ApplyLayoutSettingMode(Mode::Normal); };
  // The rows build on each other and cannot be reordered. Automation, for example, starts On by
  // its entry, goes Off by a wish and stays Off through a reapply; later FunctionGroup Off keeps
  // it hidden although its entry and its wish are both On, until the group is On again and the
  // layout is reapplied.
  const Step steps[] = {
      {"the layout shows Automation", [](HUDSystem&) {}, Id::Automation, S::On},
      {"the layout hides Quest", [](HUDSystem&) {}, Id::Quest, S::Off},
      {"a wish Off hides what the layout shows", wish(Id::Automation, S::Off), Id::Automation, S::Off},
      {"the wish Off holds across an apply", reapply, Id::Automation, S::Off},
      {"a wish On shows it again", wish(Id::Automation, S::On), Id::Automation, S::On},
      {"a wish On cannot show what the layout hides", wish(Id::Quest, S::On), Id::Quest, S::Off},
      {"the game wishes Quest Off", wish(Id::Quest, S::Off), Id::Quest, S::Off},
      {"the player's On shows it at once", user(Id::Quest, S::On), Id::Quest, S::On},
      {"and forgets the wish", reapply, Id::Quest, S::On},
      {"FunctionGroup Off", user(Id::FunctionGroup, S::Off), Id::FunctionGroup, S::Off},
      {"forbids its child whatever its entry says", reapply, Id::Automation, S::Off},
      {"a wish On for the child stays Off", wish(Id::Automation, S::On), Id::Automation, S::Off},
      {"FunctionGroup back On", user(Id::FunctionGroup, S::On), Id::FunctionGroup, S::On},
      {"lets its child back", reapply, Id::Automation, S::On},
      {"SkillGroup Off", user(Id::SkillGroup, S::Off), Id::SkillGroup, S::Off},
      {"forbids PotionSkill", reapply, Id::PotionSkill, S::Off},
      {"an entry in Lock", user(Id::HistoryLog, S::Lock), Id::HistoryLog, S::Lock},
      {"refuses a wish", wish(Id::HistoryLog, S::On), Id::HistoryLog, S::Lock},
      {"and an apply", reapply, Id::HistoryLog, S::Lock},
      {"and the player's On", user(Id::HistoryLog, S::On), Id::HistoryLog, S::Lock},
      {"an element outside the layout takes a wish Off", wish(Id::Merchandise, S::Off), Id::Merchandise, S::Off},
      {"and a wish On", wish(Id::Merchandise, S::On), Id::Merchandise, S::On},
  };
  for (const Step& step : steps) {
    step.act(*system);
    EXPECT_EQ(StateOf(step.id), step.expected) << step.what;
  }
  // Lock also leaves the game object inactive, so a locked element is as invisible as one that is
  // Off.
  EXPECT_FALSE(Shown(Id::HistoryLog));
  EXPECT_TRUE(Shown(Id::Quest));
  EXPECT_FALSE(system->TrySetElementRuntimeState(Id::Build, S::On));
}

TEST_F(HUDSystemTest, EditOfAnotherModeIsSavedAndLeavesTheScreen) {
  StartSystem();
  // The overload with a mode edits that mode's layout. Normal is on screen, so Quest stays Off
  // there until Minimize is applied below.
  system->SetElementUserState(Mode::Minimize, Id::Quest, S::On);
  EXPECT_EQ(StateOf(Id::Quest), S::Off);
  EXPECT_EQ(Stored(Mode::Minimize)->GetEntry(Id::Quest)->defaultState, S::On);
  EXPECT_EQ(Stored(Mode::Normal)->GetEntry(Id::Quest)->defaultState, S::Off);
  EXPECT_EQ(Logged("User state changed: 'Quest' -> On (Minimize, saved)"), 1u);
  system->ApplyLayoutSettingMode(Mode::Minimize);
  EXPECT_EQ(StateOf(Id::Quest), S::On);
  EXPECT_EQ(StateOf(Id::HistoryLog), S::Off);
  system->SetElementUserState(Id::Build, S::On);
  // One call with an unknown id logs twice, since the layout entry and the element are looked up
  // separately and both are missing.
  EXPECT_EQ(Logged("Element 'Build' not found in config"), 1u);
  EXPECT_EQ(Logged("Cannot set state: element 'Build' not found"), 1u);
}

TEST_F(HUDSystemTest, PlacementHidesEverythingAndReturnsToTheModeBefore) {
  StartSystem();
  // Placement is entered from Minimize and not from the initial Normal, so the return at the end
  // cannot be mistaken for a fallback to the default mode.
  system->ApplyLayoutSettingMode(Mode::Minimize);
  system->ApplyLayoutSettingMode(Mode::Placement);
  EXPECT_TRUE(system->IsPlacementSettingModeActive());
  for (Id id : kIds) EXPECT_EQ(StateOf(id), S::Off) << KDR::EnumName(id);
  // A panel that arrives during placement is hidden too, also its elements the layout lacks.
  ProbeElement* late = MakeElement(Id::Merchandise);
  ProbeElement* chat = MakeElement(Id::NormalChat);
  late->SetState(S::On);
  // Setting late On beforehand makes its Off below the work of the registration. Its id is already
  // taken by an element of the first panel, so two elements share Merchandise here.
  system->RegisterPanel(MakePanel(HUDPanelPosition::TopRight, {late, chat}));
  EXPECT_EQ(late->CurrentState(), S::Off);
  EXPECT_EQ(chat->CurrentState(), S::Off);

  system->EnterPlacementSettingMode();  // already in it: the mode to return to stays
  // Had the repeated entry replaced the remembered mode, this exit would lead back to Placement
  // and not to Minimize.
  system->ExitPlacementSettingMode();
  EXPECT_EQ(system->CurrentSettingMode(), Mode::Minimize);
  EXPECT_EQ(StateOf(Id::PotionSkill), S::On);
  EXPECT_EQ(StateOf(Id::HistoryLog), S::Off);
  EXPECT_EQ(chat->CurrentState(), S::On);
  system->ExitPlacementSettingMode();  // not in placement: nothing
  EXPECT_EQ(system->CurrentSettingMode(), Mode::Minimize);
}

TEST_F(HUDSystemTest, ResetRebuildsTheModeAndAppliesItWhenCurrent) {
  StartSystem();
  system->SetElementUserState(Id::Quest, S::On);
  system->SetElementUserState(Mode::Minimize, Id::Quest, S::On);
  system->ResetConfig(Mode::Minimize);
  EXPECT_EQ(StateOf(Id::Quest), S::On);  // Minimize is not shown
  EXPECT_EQ(Stored(Mode::Minimize)->GetEntry(Id::Quest)->defaultState, S::Off);
  // Without an argument the reset takes the current mode, Normal, so Quest leaves the screen as
  // well as the stored layout.
  system->ResetConfig();
  EXPECT_EQ(StateOf(Id::Quest), S::Off);
  EXPECT_EQ(Stored(Mode::Normal)->GetEntry(Id::Quest)->defaultState, S::Off);
  EXPECT_EQ(Logged("Config reset to default and applied (Normal)"), 1u);
  EXPECT_EQ(Logged("Config reset to default and applied (Minimize)"), 1u);
}

// A group child takes its state only through its group: the group turning On during an apply
// leaves the children to the apply.
TEST_F(HUDSystemTest, GroupsFollowTheLayoutDuringAndAfterTheFirstLoad) {
  system = MakeSystem();
  system->Initialize();
  auto* group = MakeElement<HUDGroupElement>(Id::FunctionGroup);
  ProbeElement* automation = MakeElement(Id::Automation, &group->gameObject());
  ProbeElement* quest = MakeElement(Id::Quest, &group->gameObject());
  group->childElements = {automation, quest};
  group->Initialize();
  // Only the group is listed in the panel; the two children are reached through its childElements.
  system->RegisterPanel(MakePanel(HUDPanelPosition::MiddleCenter, {group}));
  EXPECT_EQ(group->CurrentState(), S::On);
  EXPECT_EQ(automation->CurrentState(), S::Off);  // the first load leaves the children alone
  system->CompleteInitialConfigLoad();
  EXPECT_EQ(automation->CurrentState(), S::On);
  EXPECT_EQ(quest->CurrentState(), S::Off);

  system->SetElementUserState(Id::FunctionGroup, S::Off);
  EXPECT_EQ(automation->CurrentState(), S::Off);
  // Outside an apply the group brings back only what the layout allows.
  group->SetState(S::On);
  EXPECT_EQ(automation->CurrentState(), S::Off);  // its group's entry is Off in the layout
  // The player's edit runs as an apply: the group leaves its children to the next one.
  system->SetElementUserState(Id::FunctionGroup, S::On);
  // The edit turns the group On while Automation is still Off from before. The apply that follows
  // then decides per child: Automation returns by its own entry, Quest stays Off by its own.
  EXPECT_EQ(automation->CurrentState(), S::Off);
  system->ApplyLayoutSettingMode(Mode::Normal);
  EXPECT_EQ(automation->CurrentState(), S::On);
  EXPECT_EQ(quest->CurrentState(), S::Off);
}

}  // namespace hud_system_test
