/*
 * Checks three kinds of HUD element: groups that hand their state down to children, buttons that
 * act only while On, and adapters that turn state changes and clicks into listener calls. They
 * share the same state rules: a locked element refuses On and Off, and Unlock takes it to Off,
 * from where it has to be switched on again. Initialize comes before the state changes because it
 * sets up children and click listeners. Groups are tested without a HUD system and with one, since
 * the system's layout decides which children a group's On may reach.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HUDTestSupport.h"
#include "hud/framework/HUDButtonElement.h"
#include "hud/framework/HUDElementAdapter.h"
#include "hud/framework/HUDGroupElement.h"
#include "ui/TabButtonUI.h"

namespace hud_element_kinds_test {

using hudtest::ProbeElement;
using Id = HUDElementId;
using S = HUDElementState;

class HUDElementKindsTest : public hudtest::HUDTest {
 protected:
  // FunctionGroup with Automation, an empty slot and Quest.
  HUDGroupElement* MakeGroup() {
    group = MakeElement<HUDGroupElement>(Id::FunctionGroup);
    automation = MakeElement(Id::Automation, &group->gameObject());
    quest = MakeElement(Id::Quest, &group->gameObject());
    // The empty slot in the middle is deliberate. Initialising has to report it and go on, and the
    // slots keep their numbers, so Quest is logged as [2] and the total of 3 counts slots rather
    // than live children.
    group->childElements = {automation, nullptr, quest};
    return group;
  }
  HUDGroupElement* group = nullptr;
  ProbeElement* automation = nullptr;
  ProbeElement* quest = nullptr;
};

TEST_F(HUDElementKindsTest, GroupInitialisesItsChildrenAndReportsEverySlot) {
  MakeGroup()->Initialize();
  EXPECT_EQ(group->ElementType(), HUDElementType::CustomGroup);
  EXPECT_EQ(automation->initialized, 1);
  EXPECT_EQ(quest->initialized, 1);
  EXPECT_EQ(Logged("[HUD][Group] Group 'FunctionGroup' initialized child [0]: Automation"), 1u);
  EXPECT_EQ(Logged("[HUD][Group] Group 'FunctionGroup' has null child at index 1"), 1u);
  EXPECT_EQ(Logged("[HUD][Group] Group 'FunctionGroup' initialized child [2]: Quest"), 1u);
  EXPECT_EQ(Logged("[HUD][Group] Group 'FunctionGroup' initialized with 3 children"), 1u);

  // A group without children is logged but still counts as initialised.
  auto* empty = MakeElement<HUDGroupElement>(Id::SkillGroup);
  empty->Initialize();
  EXPECT_EQ(Logged("[HUD][Group] Group 'SkillGroup' has no child elements"), 1u);
  EXPECT_TRUE(empty->IsInitialized());
}

TEST_F(HUDElementKindsTest, GroupPassesOffAndLockDownAndOnBringsBackWhatIsAllowed) {
  MakeGroup()->Initialize();
  // Without a HUD system every child counts as allowed.
  group->SetState(S::On);
  EXPECT_EQ(automation->CurrentState(), S::On);
  EXPECT_EQ(quest->CurrentState(), S::On);
  group->SetState(S::Off);
  EXPECT_EQ(automation->CurrentState(), S::Off);
  EXPECT_EQ(quest->CurrentState(), S::Off);
  // The lock reaches each child as a lock of its own, so every child has to be unlocked separately
  // later on.
  group->SetState(S::Lock);
  EXPECT_EQ(automation->CurrentState(), S::Lock);
  EXPECT_EQ(quest->CurrentState(), S::Lock);
  group->Unlock();  // the children stay locked: Off cannot undo a Lock
  EXPECT_EQ(automation->CurrentState(), S::Lock);
  // Takes only Automation to Off, so the group's next On can reach it, while Quest is still locked
  // and refuses.
  automation->Unlock();
  group->SetState(S::On);
  EXPECT_EQ(automation->CurrentState(), S::On);
  EXPECT_EQ(quest->CurrentState(), S::Lock);

  // Quest is skipped because it is still locked.
  group->Refresh();
  EXPECT_EQ(automation->refreshed, 1);
  EXPECT_EQ(quest->refreshed, 0);
}

TEST_F(HUDElementKindsTest, GroupOnOutsideAnApplyFollowsTheLayout) {
  HUDSystem* system = MakeSystem();
  // The order matters: the system is set up, the group's panel is registered, and completing the
  // config load then applies the layout, which turns the group and Automation on.
  system->Initialize();
  MakeGroup()->Initialize();
  system->RegisterPanel(MakePanel(HUDPanelPosition::MiddleCenter, {group}));
  system->CompleteInitialConfigLoad();
  ASSERT_EQ(group->CurrentState(), S::On);
  EXPECT_EQ(automation->CurrentState(), S::On);
  EXPECT_EQ(quest->CurrentState(), S::Off);  // its entry is Off
  // Repeats Off and On by hand after the layout was applied. Automation comes back, but Quest
  // stays off because the group asks the layout again; without a system, as in the test before,
  // both would go on.
  group->SetState(S::Off);
  group->SetState(S::On);
  EXPECT_EQ(automation->CurrentState(), S::On);
  EXPECT_EQ(quest->CurrentState(), S::Off);
}

TEST_F(HUDElementKindsTest, ButtonActsOnlyWhileOnAndHidesItsRoot) {
  auto* buttonObject = platform::GameObject::Create("Button");
  auto* element = MakeElement<HUDButtonElement>(Id::HistoryLog, buttonObject);
  element->button = buttonObject->AddComponent<platform::Button>();
  auto* badge = platform::GameObject::Create("Badge", buttonObject);
  element->notificationBadge = badge;
  int actions = 0;
  element->OnClickAction.Subscribe([&] { ++actions; });
  element->Initialize();
  EXPECT_EQ(element->ElementType(), HUDElementType::Button);
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(Logged("[HUD][Button] Button 'HistoryLog' click listener registered"), 1u);

  element->SetState(S::On);
  EXPECT_TRUE(element->Button()->interactable());
  EXPECT_TRUE(element->Button()->Click());
  EXPECT_EQ(actions, 1);
  // The second call changes nothing, so a single log line is expected.
  element->SetNotification(true);
  element->SetNotification(true);
  EXPECT_EQ(Logged("Button 'HistoryLog' notification: True"), 1u);

  // Off has to switch off the object that carries the button as well as the element's own object,
  // and make the button itself unusable.
  element->SetState(S::Off);
  EXPECT_FALSE(buttonObject->activeSelf());
  EXPECT_FALSE(element->gameObject().activeSelf());
  EXPECT_FALSE(element->Button()->interactable());
  // Calls the handler directly, past the button's interactable flag, to show that the element
  // checks its own state as well. The count stays at 1.
  element->HandleClick();
  EXPECT_EQ(actions, 1);

  // An element without a button logs the lack during Initialize and carries on.
  auto* bare = MakeElement<HUDButtonElement>(Id::Quest);
  bare->Initialize();
  EXPECT_EQ(Logged("[HUD][Button] Button 'Quest' has no Button component"), 1u);
}

TEST_F(HUDElementKindsTest, ButtonInsideATabButtonHidesTheWholeTab) {
  auto* tab = platform::GameObject::Create("Tab");
  tab->AddComponent<TabButtonUI>();
  auto* element = MakeElement<HUDButtonElement>(Id::Quest, tab);
  element->Initialize();
  element->SetState(S::On);
  EXPECT_TRUE(tab->activeSelf());
  element->SetState(S::Lock);
  EXPECT_FALSE(tab->activeSelf());
  EXPECT_FALSE(element->gameObject().activeSelf());

  // An explicit root wins over the tab.
  auto* root = platform::GameObject::Create("Root");
  // Set after Initialize and still respected, so the root is looked up when the state is applied.
  // Unlock leads to Off, which hides the new root.
  element->visibilityRoot = root;
  element->Unlock();
  EXPECT_FALSE(root->activeSelf());
}

TEST_F(HUDElementKindsTest, AdapterRaisesItsListenersInOrder) {
  auto* adapter = MakeElement<HUDElementAdapter>(Id::Merchandise);
  adapter->elementType = HUDElementType::InfoDisplay;
  // The state changes then reach the listeners without touching the object's visibility.
  adapter->useSetActive = false;
  std::vector<std::string> heard;
  adapter->onActivated.AddListener([&] { heard.push_back("activated"); });
  adapter->onDeactivated.AddListener([&] { heard.push_back("deactivated"); });
  adapter->onLocked.AddListener([&] { heard.push_back("locked"); });
  adapter->onUnlocked.AddListener([&] { heard.push_back("unlocked"); });
  adapter->onClicked.AddListener([&] { heard.push_back("clicked"); });
  adapter->OnStateChange.Subscribe([&](S from, S to) {
    heard.push_back(std::string("change ") + std::string(KDR::EnumName(from)) + ">" + std::string(KDR::EnumName(to)));
  });
  adapter->OnStateChanged([&](S to) { heard.push_back("now " + std::string(KDR::EnumName(to))); });
  adapter->OnClick.Subscribe([&] { heard.push_back("click"); });
  adapter->Initialize();
  EXPECT_EQ(adapter->ElementType(), HUDElementType::InfoDisplay);
  EXPECT_EQ(Logged("[HUD][Adapter] Adapter 'Merchandise' initialized on 'Merchandise'"), 1u);

  // The steps run in sequence on one adapter, and each starts from the state the step before left
  // behind.
  struct Step {
    std::function<void()> act;
    std::vector<std::string> expected;
  };
  // Within a change the transition is heard first, then the new state, then the named listener.
  // Unlock from Lock passes through Off and so raises "deactivated" before "unlocked". A click
  // while locked and an On while locked raise nothing.
  const Step steps[] = {
      {[&] { adapter->SetState(S::On); }, {"change Off>On", "now On", "activated"}},
      {[&] { adapter->HandleClick(); }, {"click", "clicked"}},
      {[&] { adapter->SetState(S::Lock); }, {"change On>Lock", "now Lock", "locked"}},
      {[&] { adapter->HandleClick(); }, {}},
      {[&] { adapter->Unlock(); }, {"change Lock>Off", "now Off", "deactivated", "unlocked"}},
      {[&] { adapter->SetState(S::Lock); }, {"change Off>Lock", "now Lock", "locked"}},
      {[&] { adapter->SetState(S::On); }, {}},  // refused
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    // Emptied before each step, so a silent step compares against an empty list.
    heard.clear();
    steps[i].act();
    EXPECT_EQ(heard, steps[i].expected) << "step " << i;
  }
  // Visibility is left to the listeners.
  EXPECT_TRUE(adapter->gameObject().activeSelf());
  adapter->useSetActive = true;
  // The adapter is already locked after the last steps, so setting the same state once more still
  // has to apply the visibility.
  adapter->SetState(S::Lock);
  EXPECT_FALSE(adapter->gameObject().activeSelf());
}

}  // namespace hud_element_kinds_test
