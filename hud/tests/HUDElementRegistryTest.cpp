/*
 * Checks the registry that finds HUD elements by id and by kind, and panels by position.
 * Registering an element enters it under both its id and its kind, so replacing, repeating or
 * removing one is checked on both sides. Operations on many elements go through the registered
 * ones and still obey the rules of each element, such as refusing On while locked. A destroyed
 * element may remain registered and then has to be passed over.
 */
#include <gtest/gtest.h>

#include "HUDTestSupport.h"
#include "hud/framework/HUDGroupElement.h"

namespace hud_element_registry_test {

using hudtest::ProbeElement;
using Id = HUDElementId;
using S = HUDElementState;

class HUDElementRegistryTest : public hudtest::HUDTest {
 protected:
  HUDElementRegistryTest() {
    registry = platform::GameObject::Create("Registry")->AddComponent<HUDElementRegistry>();
    registry->Initialize();
  }
  HUDElementRegistry* registry = nullptr;
};

TEST_F(HUDElementRegistryTest, LooksUpByIdAndKindAndRefusesNone) {
  ProbeElement* quest = MakeElement(Id::Quest);
  ProbeElement* none = MakeElement(Id::None);
  registry->RegisterElement(quest);
  registry->RegisterElement(none);
  registry->RegisterElement(nullptr);
  EXPECT_EQ(registry->GetElement(Id::Quest), quest);
  EXPECT_EQ(registry->GetElement<ProbeElement>(Id::Quest), quest);
  // The element exists but is of another class, so the typed lookup gives null instead of a
  // wrongly cast pointer.
  EXPECT_EQ(registry->GetElement<HUDGroupElement>(Id::Quest), nullptr);
  EXPECT_FALSE(registry->HasElement(Id::None));
  EXPECT_EQ(registry->GetElement(Id::Automation), nullptr);
  // Neither the element with the None id nor the null pointer is counted.
  EXPECT_EQ(registry->ElementCount(), 1);
  EXPECT_EQ(Logged("[HUD][Registry] Element on 'None' has None ID, skipping"), 1u);
  EXPECT_EQ(Logged("[HUD][Registry] Cannot register null element"), 1u);
}

TEST_F(HUDElementRegistryTest, ASecondElementUnderAnIdReplacesTheFirst) {
  ProbeElement* first = MakeElement(Id::Quest);
  ProbeElement* second = MakeElement(Id::Quest);
  registry->RegisterElement(first);
  registry->RegisterElement(second);
  EXPECT_EQ(registry->GetElement(Id::Quest), second);
  // The list by kind has to drop the first element as well, or an operation on all buttons would
  // still reach the replaced one.
  EXPECT_EQ(registry->GetElementsByType(HUDElementType::Button), std::vector<HUDElement*>{second});
  EXPECT_EQ(Logged("[HUD][Registry] Duplicate element ID: 'Quest', overwriting"), 1u);
}

TEST_F(HUDElementRegistryTest, TheSameElementTwiceIsListedOnce) {
  ProbeElement* quest = MakeElement(Id::Quest);
  registry->RegisterElement(quest);
  registry->RegisterElement(quest);
  EXPECT_EQ(registry->ElementCount(), 1);
  EXPECT_EQ(registry->GetElementsByType(HUDElementType::Button).size(), 1u);
  // Registering the same element again is still logged as a duplicate, although it is listed only
  // once.
  EXPECT_EQ(Logged("Duplicate element ID: 'Quest'"), 1u);
}

TEST_F(HUDElementRegistryTest, AskingForAKindNobodyHasStoresNothing) {
  registry->RegisterElement(MakeElement(Id::Quest));
  EXPECT_TRUE(registry->GetElementsByType(HUDElementType::ChestDisplay).empty());
  // The status lists the kinds the registry holds. If the lookup above had stored an empty list
  // for ChestDisplay, it would show up here.
  registry->LogStatus();
  EXPECT_EQ(Logged("  Type Button: 1 elements"), 1u);
  EXPECT_EQ(Logged("  Type ChestDisplay"), 0u);
}

TEST_F(HUDElementRegistryTest, PanelsRegisterTheirElementsAndGroupsTheirChildren) {
  auto* group = MakeElement<HUDGroupElement>(Id::FunctionGroup);
  // The group is not initialised in this test, so its kind is set by hand.
  group->elementType = HUDElementType::CustomGroup;
  ProbeElement* child = MakeElement(Id::Automation, &group->gameObject());
  // Registering has to step over the empty slot and must not descend into the group again through
  // its own entry, which would never end.
  group->childElements = {child, nullptr, group};  // an empty slot, and the group itself
  HUDPanel* panel = MakePanel(HUDPanelPosition::MiddleCenter, {group});
  registry->RegisterPanel(panel);
  registry->RegisterPanel(nullptr);
  EXPECT_EQ(registry->GetPanel(HUDPanelPosition::MiddleCenter), panel);
  EXPECT_FALSE(registry->HasPanel(HUDPanelPosition::TopLeft));
  EXPECT_EQ(registry->GetElement(Id::Automation), child);
  EXPECT_EQ(registry->GetElement(Id::FunctionGroup), group);
  EXPECT_EQ(Logged("[HUD][Registry] Cannot register null panel"), 1u);
}

TEST_F(HUDElementRegistryTest, StateOperationsReachLiveElementsOnly) {
  ProbeElement* quest = MakeElement(Id::Quest);
  ProbeElement* gone = MakeElement(Id::Automation);
  registry->RegisterElement(quest);
  registry->RegisterElement(gone);
  // Destroyed at once but not unregistered, so the registry still holds an entry for Automation
  // when the next calls come.
  platform::DestroyImmediate(&gone->gameObject());

  EXPECT_TRUE(registry->TrySetElementState(Id::Quest, S::On));
  EXPECT_FALSE(registry->TrySetElementState(Id::Automation, S::On));
  // This variant returns nothing; an unknown id is only visible in the log.
  registry->SetElementState(Id::HistoryLog, S::On);
  EXPECT_EQ(Logged("[HUD][Registry] Cannot set state: element 'HistoryLog' not found"), 1u);

  registry->SetTypeState(HUDElementType::Button, S::Lock);
  EXPECT_EQ(quest->CurrentState(), S::Lock);
  // The text stops before the number, so the count itself is not checked.
  EXPECT_EQ(Logged("Set all Button elements to Lock (count="), 1u);
  registry->SetAllElementsState(S::On);  // locked: refused
  EXPECT_EQ(quest->CurrentState(), S::Lock);
}

TEST_F(HUDElementRegistryTest, RefreshAllSkipsUninitialisedAndLocked) {
  ProbeElement* fresh = MakeElement(Id::Quest);
  ProbeElement* ready = MakeElement(Id::Automation);
  ProbeElement* locked = MakeElement(Id::HistoryLog);
  // All three are registered, so a missing refresh can only come from the state of the element:
  // Quest was never initialised, HistoryLog is initialised but locked.
  for (ProbeElement* e : {fresh, ready, locked}) registry->RegisterElement(e);
  ready->Initialize();
  locked->Initialize();
  locked->SetState(S::Lock);
  registry->RefreshAll();
  EXPECT_EQ(fresh->refreshed, 0);
  EXPECT_EQ(ready->refreshed, 1);
  EXPECT_EQ(locked->refreshed, 0);
}

TEST_F(HUDElementRegistryTest, UnregisterForgetsTheElement) {
  registry->RegisterElement(MakeElement(Id::Quest));
  // Neither the None id nor an id nobody registered has any effect. The log is checked before the
  // real removal, because that one writes the same word.
  registry->UnregisterElement(Id::None);
  registry->UnregisterElement(Id::Automation);
  EXPECT_EQ(Logged("Unregistered"), 0u);
  registry->UnregisterElement(Id::Quest);
  EXPECT_FALSE(registry->HasElement(Id::Quest));
  EXPECT_TRUE(registry->GetElementsByType(HUDElementType::Button).empty());
  EXPECT_EQ(Logged("[HUD][Registry] Unregistered element: 'Quest'"), 1u);
}

}  // namespace hud_element_registry_test
