/*
 * Tests the gate that keeps a window from taking input until the local player is ready, even
 * though the window is already visible. Booting installs the gates, and each frame they compare
 * their view's needs with the state of the player. While a gate blocks, requests to switch its
 * canvas group on or off are remembered and applied once it opens. The last test runs the same
 * canvas helpers on a group that has no gate.
 */
#include <gtest/gtest.h>

#include "UISceneTest.h"
#include "ui/UIExtension.h"
#include "ui/ViewSessionInputGate.h"

namespace input_gate_test {

using namespace uitest;
using platform::UIBuilder;

class InputGateTest : public UISceneTest {
 protected:
  // A window that opens before the player (and so is on screen) but takes input only with it, with a
  // button and two panels with groups of their own.
  void SetUp() override {
    bag = AddView<CharacterView>("Bag");
    button = UIBuilder::CreateButton("Use", &bag->gameObject(), platform::RectPlacement::At({0, 0}, {200, 200}));
    button->onClick.AddListener([this] { ++clicks; });
    hiddenPanel = AddPanel("Hidden");
    shownPanel = AddPanel("Shown");
    // The player exists but is not initialised, which is the state that must block. It is set
    // before the tests call Boot.
    fakes.session.player = &fakes.player;
    fakes.player.initialized = false;
  }
  platform::CanvasGroup* AddPanel(const std::string& name) {
    auto* rect = UIBuilder::CreateRect(name, &bag->gameObject());
    auto* group = rect->gameObject().AddComponent<platform::CanvasGroup>();
    // Such a group is not held back by the window's own group, so it would accept input while the
    // window is blocked unless it had a gate too.
    group->SetIgnoreParentGroups(true);
    return group;
  }
  // Asks the event system whether the button lies under a fixed screen point. Click is a separate
  // path, so the tests check both: input has to be stopped for pointer hits and for direct clicks.
  bool Hit() {
    auto hits = platform::EventSystem::Instance()->RaycastAll({540, 960});
    for (const auto& h : hits)
      if (h.gameObject.get() == &button->gameObject()) return true;
    return false;
  }

  CharacterView* bag = nullptr;
  platform::Button* button = nullptr;
  platform::CanvasGroup* hiddenPanel = nullptr;
  platform::CanvasGroup* shownPanel = nullptr;
  int clicks = 0;
};

// Goes through a full cycle: blocked at boot, opened by the player, and later blocked and opened
// again.
TEST_F(InputGateTest, AWindowThatNeedsThePlayerTakesNoInputUntilThePlayerIsReady) {
  ASSERT_TRUE(Boot());
  ASSERT_TRUE(bag->IsOpen());
  EXPECT_EQ(bag->FadeGroup->alpha(), 1);
  auto* gate = bag->gameObject().GetComponent<ViewSessionInputGate>();
  ASSERT_NE(gate, nullptr);
  EXPECT_TRUE(gate->blocked);
  EXPECT_FALSE(button->Click());
  EXPECT_FALSE(Hit());
  EXPECT_EQ(clicks, 0);

  // Requests made while blocked are remembered.
  UIExtension::SetCanvasInteractable(hiddenPanel, false);
  UIExtension::EnableCanvas(shownPanel);
  // EnableCanvas was recorded but not carried out; the group becomes interactable only when the
  // gate opens.
  EXPECT_FALSE(shownPanel->interactable());

  fakes.player.initialized = true;
  // The player's state is noticed during a frame, not at the moment the flag changes.
  Frame();
  EXPECT_FALSE(gate->blocked);
  EXPECT_TRUE(button->Click());
  EXPECT_TRUE(Hit());
  EXPECT_FALSE(hiddenPanel->interactable());
  EXPECT_TRUE(shownPanel->interactable());

  // While open, a change made on the group directly becomes the request.
  shownPanel->SetInteractable(false);
  // This frame lets the open gate adopt the direct change as its request. The two frames after it
  // close and open the gate again, and the group must come back switched off.
  Frame();
  fakes.player.initialized = false;
  Frame();
  fakes.player.initialized = true;
  Frame();
  EXPECT_FALSE(shownPanel->interactable());
}

// The gate on the panel already comes from Boot. A second Install must neither add components nor
// reset the stored request, so the request is first set to false, the opposite of its initial
// value.
TEST_F(InputGateTest, InstallingTwiceKeepsOneGateWithItsFirstGroupAndRequest) {
  ASSERT_TRUE(Boot());
  auto* gate = hiddenPanel->gameObject().GetComponent<ViewSessionInputGate>();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->sessionGroup.get(), hiddenPanel);
  EXPECT_TRUE(gate->requestedInteractable);
  gate->SetRequestedInteractable(false);
  // Called on the window, yet the checks are on its child panel: installing covers the groups
  // below the view.
  ViewSessionInputGate::Install(*bag);
  EXPECT_EQ(hiddenPanel->gameObject().GetComponents<ViewSessionInputGate>().size(), 1u);
  EXPECT_EQ(hiddenPanel->gameObject().GetComponents<platform::CanvasGroup>().size(), 1u);
  EXPECT_FALSE(gate->requestedInteractable);
  EXPECT_EQ(gate->owner.get(), bag);
}

// The inner canvas belongs to the nearest view above it and not to the outermost window. The view
// is nested before Boot, so that the gates are installed on the finished hierarchy.
TEST_F(InputGateTest, ANestedViewGatesItsOwnCanvases) {
  auto* item = AddView<LoginView>("ItemView");
  item->gameObject().SetParent(&bag->gameObject(), false);
  auto* nestedCanvas =
      platform::GameObject::Create("ItemCanvas", &item->gameObject())->AddComponent<platform::Canvas>();
  ASSERT_TRUE(Boot());
  auto* gate = nestedCanvas->gameObject().GetComponent<ViewSessionInputGate>();
  ASSERT_NE(gate, nullptr);
  EXPECT_EQ(gate->owner.get(), item);
  EXPECT_FALSE(gate->blocked);  // the nested view needs no player
  // Groups that follow their parents get no gate of their own.
  auto* follower =
      UIBuilder::CreateRect("Follower", &bag->gameObject())->gameObject().AddComponent<platform::CanvasGroup>();
  // The follower was created after Boot, so a new Install is needed before its lack of a gate
  // means anything.
  ViewSessionInputGate::Install(*bag);
  EXPECT_EQ(follower->gameObject().GetComponent<ViewSessionInputGate>(), nullptr);
}

// The player is still not initialised here, so an open gate shows that this view does not depend
// on it.
TEST_F(InputGateTest, TheLoginWindowIsInteractableAtOnce) {
  auto* loginView = AddView<LoginView>("Login", login);
  auto* enter = UIBuilder::CreateButton("Enter", &loginView->gameObject());
  ASSERT_TRUE(Boot());
  auto* gate = loginView->gameObject().GetComponent<ViewSessionInputGate>();
  ASSERT_NE(gate, nullptr);
  EXPECT_FALSE(gate->blocked);
  EXPECT_TRUE(enter->Click());
  // A gate without an owner blocks.
  auto* orphan = platform::GameObject::Create("Orphan")->AddComponent<ViewSessionInputGate>();
  EXPECT_FALSE(orphan->IsRaycastLocationValid({0, 0}));
}

// DisableCanvas and EnableCanvas change opacity, interaction and raycasts together, whereas Show
// and Hiden change opacity only. After Show a group can therefore be fully visible and still
// refuse input.
TEST(UIExtensionTest, CanvasOperationsWithoutAGate) {
  platform::Engine engine({.name = "ext", .manualClock = true});
  platform::EngineScope scope(engine);
  auto* group = platform::GameObject::Create("G")->AddComponent<platform::CanvasGroup>();
  UIExtension::DisableCanvas(group);
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_FALSE(group->interactable());
  EXPECT_FALSE(group->blocksRaycasts());
  UIExtension::Show(group);
  EXPECT_EQ(group->alpha(), 1);
  EXPECT_FALSE(group->interactable());  // opacity only
  UIExtension::EnableCanvas(group);
  EXPECT_TRUE(group->interactable());
  EXPECT_TRUE(group->blocksRaycasts());
  UIExtension::Hiden(group);
  EXPECT_EQ(group->alpha(), 0);
  // A null group is accepted and ignored.
  UIExtension::EnableCanvas(nullptr);
  engine.Shutdown();
}

}  // namespace input_gate_test
