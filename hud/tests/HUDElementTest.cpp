/*
 * Drives a probe HUD element through its states and compares the state, the hook calls it
 * recorded, the object's active flag and the captured log lines. Elements come from the shared
 * fixture, and several tests clear the recorded changes after setup so that only the step under
 * test is counted. The last two tests turn to a panel's refresh, which relies on the same lock
 * rule, and to the logger whose lines the others read.
 */
#include <gtest/gtest.h>

#include "HUDTestSupport.h"

namespace hud_element_test {

using hudtest::ProbeElement;
using S = HUDElementState;

class HUDElementTest : public hudtest::HUDTest {};

TEST_F(HUDElementTest, StartsOffAndUninitialised) {
  ProbeElement* e = MakeElement(HUDElementId::Quest);
  EXPECT_EQ(e->CurrentState(), S::Off);
  EXPECT_FALSE(e->IsInitialized());
}

TEST_F(HUDElementTest, TransitionsBetweenStates) {
  struct Case {
    S from, to, expected;
    bool hookCalled;
    bool visible;
  };
  // Lock can be entered from On or Off, but SetState cannot leave it: the last two rows expect the
  // state to stay Lock and the hook to stay silent. The object is active in On alone.
  const Case cases[] = {
      {S::Off, S::On, S::On, true, true},      {S::On, S::Off, S::Off, true, false},
      {S::On, S::Lock, S::Lock, true, false},  {S::Off, S::Lock, S::Lock, true, false},
      {S::Lock, S::On, S::Lock, false, false}, {S::Lock, S::Off, S::Lock, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(KDR::EnumName(c.from)) + " -> " + std::string(KDR::EnumName(c.to)));
    // A new element per row is needed because one left in Lock would refuse the next row's
    // SetState.
    ProbeElement* e = MakeElement(HUDElementId::Quest);
    e->SetState(c.from);
    // Reaching the start state may fire the hook too. In the On to Off row the count would be 2
    // instead of 1 without this.
    e->changes.clear();
    e->SetState(c.to);
    EXPECT_EQ(e->CurrentState(), c.expected);
    EXPECT_EQ(e->changes.size(), c.hookCalled ? 1u : 0u);
    EXPECT_EQ(e->gameObject().activeSelf(), c.visible);
  }
}

TEST_F(HUDElementTest, SameStateReappliesVisibilityWithoutHook) {
  ProbeElement* e = MakeElement(HUDElementId::Quest);
  e->SetState(S::On);
  e->changes.clear();
  e->gameObject().SetActive(false);  // hidden behind the system's back
  e->SetState(S::On);
  EXPECT_TRUE(e->gameObject().activeSelf());
  EXPECT_TRUE(e->changes.empty());
}

TEST_F(HUDElementTest, LockRefusesChangesAndKeepsTheWidget) {
  ProbeElement* e = MakeElement(HUDElementId::Quest);
  e->SetState(S::Lock);
  // Lock had hidden the object. Showing it again by hand reveals whether the refused call below
  // still touches visibility, which would hide it.
  e->gameObject().SetActive(true);
  e->SetState(S::On);
  EXPECT_EQ(e->CurrentState(), S::Lock);
  EXPECT_TRUE(e->gameObject().activeSelf());  // untouched
  EXPECT_EQ(Logged("[HUD][Element] Element 'Quest' is LOCKED, cannot change to On"), 1u);
}

TEST_F(HUDElementTest, UnlockLeavesLockForOffOnly) {
  ProbeElement* e = MakeElement(HUDElementId::Quest);
  e->SetState(S::On);
  e->changes.clear();
  e->Unlock();
  EXPECT_EQ(e->CurrentState(), S::On);
  EXPECT_TRUE(e->changes.empty());
  EXPECT_EQ(Logged("Unlocking"), 0u);

  e->SetState(S::Lock);
  e->changes.clear();
  e->Unlock();
  EXPECT_EQ(e->CurrentState(), S::Off);
  ASSERT_EQ(e->changes.size(), 1u);
  EXPECT_EQ(e->changes[0], std::make_pair(S::Lock, S::Off));
  EXPECT_FALSE(e->gameObject().activeSelf());
}

TEST_F(HUDElementTest, ClicksActOnlyWhileOn) {
  ProbeElement* e = MakeElement(HUDElementId::Quest);
  for (S state : {S::Off, S::Lock}) {
    e->Unlock();
    e->SetState(state);
    e->HandleClick();
  }
  EXPECT_EQ(e->clicked, 0);
  // The loop ends in Lock, so without this Unlock the change to On would be refused and the click
  // ignored.
  e->Unlock();
  e->SetState(S::On);
  e->HandleClick();
  EXPECT_EQ(e->clicked, 1);
}

TEST_F(HUDElementTest, InitializesOnce) {
  ProbeElement* e = MakeElement(HUDElementId::Quest);
  e->Initialize();
  e->Initialize();
  EXPECT_EQ(e->initialized, 1);
  EXPECT_TRUE(e->IsInitialized());
  EXPECT_EQ(Logged("[HUD][Element] Element 'Quest' already initialized, skipping"), 1u);
}

TEST_F(HUDElementTest, RefreshSkipsLockedButNotUninitialised) {
  ProbeElement* e = MakeElement(HUDElementId::Quest);
  // Initialize has not been called here, yet the refresh counts.
  e->Refresh();
  EXPECT_EQ(e->refreshed, 1);
  e->SetState(S::Lock);
  e->Refresh();
  EXPECT_EQ(e->refreshed, 1);
}

TEST_F(HUDElementTest, PanelRefreshesLiveUnlockedElementsInOrder) {
  ProbeElement* a = MakeElement(HUDElementId::Quest);
  ProbeElement* locked = MakeElement(HUDElementId::Automation);
  locked->SetState(S::Lock);
  HUDPanel* panel = MakePanel(HUDPanelPosition::MiddleCenter, {a, locked, nullptr});
  panel->RefreshAll();
  EXPECT_EQ(a->refreshed, 1);
  EXPECT_EQ(locked->refreshed, 0);
  // The empty slot counts as an element, although RefreshAll passes over it.
  EXPECT_EQ(panel->ElementCount(), 3);
}

TEST_F(HUDElementTest, LoggerSwitchSilencesInformationOnly) {
  HUDLogger::Log("Cat", "visible");
  EXPECT_EQ(Logged("<color=yellow>[HUD][Cat] visible</color>"), 1u);
  HUDLogger::Log("plain");
  EXPECT_EQ(Logged("<color=yellow>[HUD] plain</color>"), 1u);

  HUDLogger::SetEnabled(false);
  HUDLogger::Log("Cat", "hidden");
  HUDLogger::LogError("Cat", "broken");
  HUDLogger::LogError("bare");
  HUDLogger::SetEnabled(true);
  EXPECT_EQ(Logged("hidden"), 0u);
  EXPECT_EQ(Logged("[HUD][Cat] broken"), 1u);
  EXPECT_EQ(Logged("[HUD] bare"), 1u);
  EXPECT_EQ(Logged("<color=yellow>[HUD][Cat] broken"), 0u);  // errors are not coloured
}

}  // namespace hud_element_test
