/*
 * Checks how nested canvas groups combine along the way from an object up to the root. The fixture
 * builds a chain of three groups with a leaf below them; the tests change single groups and read
 * the effective alpha, interactable and raycast values at several depths. The last test puts a
 * button on the leaf and shows that the combined state decides whether a click reaches its
 * listeners.
 */
#include <gtest/gtest.h>

#include "UITestSupport.h"

namespace canvas_group_test {

using namespace platform;

class CanvasGroupTest : public uitest::UITest {
 protected:
  // root > outer(group) > middle(group) > inner(group) > leaf
  void SetUp() override {
    outer = UIBuilder::CreateRect("outer", root)->gameObject().AddComponent<CanvasGroup>();
    middle = UIBuilder::CreateRect("middle", &outer->gameObject())->gameObject().AddComponent<CanvasGroup>();
    inner = UIBuilder::CreateRect("inner", &middle->gameObject())->gameObject().AddComponent<CanvasGroup>();
    leaf = &UIBuilder::CreateRect("leaf", &inner->gameObject())->gameObject();
  }
  CanvasGroup *outer = nullptr, *middle = nullptr, *inner = nullptr;
  GameObject* leaf = nullptr;
};

TEST_F(CanvasGroupTest, AlphaMultipliesDownToTheFirstGroupThatIgnoresItsParents) {
  outer->SetAlpha(0.5f);
  middle->SetAlpha(0.5f);
  inner->SetAlpha(0.8f);
  // All three groups count: 0.5 * 0.5 * 0.8 = 0.2. The middle object is not affected by the inner
  // group below it, so it gets 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.2f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(&middle->gameObject()), 0.25f);
  middle->SetIgnoreParentGroups(true);
  // The walk upwards ends with the middle group, whose own alpha still counts: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.4f);
  // A disabled group takes no part.
  inner->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.5f);
  // The root has no group on it or above it, so it keeps full alpha.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(root), 1.0f);

  // Alpha is held within 0..1, and NaN must not get through, as it would spoil every product below
  // the group.
  outer->SetAlpha(1.7f);
  EXPECT_EQ(outer->alpha(), 1.0f);
  outer->SetAlpha(-1);
  EXPECT_EQ(outer->alpha(), 0.0f);
  outer->SetAlpha(std::nanf(""));
  EXPECT_EQ(outer->alpha(), 0.0f);
}

TEST_F(CanvasGroupTest, InteractableAndRaycastsAreAndedThroughTheGroups) {
  EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));
  outer->SetInteractable(false);
  outer->SetBlocksRaycasts(false);
  EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf));
  EXPECT_FALSE(CanvasGroup::EffectiveBlocksRaycasts(leaf));
  // The inner group cuts the leaf off from the outer one, while the middle object still inherits
  // the refusal.
  inner->SetIgnoreParentGroups(true);
  EXPECT_TRUE(CanvasGroup::EffectiveInteractable(leaf));
  EXPECT_TRUE(CanvasGroup::EffectiveBlocksRaycasts(leaf));
  EXPECT_FALSE(CanvasGroup::EffectiveInteractable(&middle->gameObject()));
  // Ignoring the parents does not lift a group's own setting.
  inner->SetInteractable(false);
  EXPECT_FALSE(CanvasGroup::EffectiveInteractable(leaf));
}

TEST_F(CanvasGroupTest, SelectablesReadTheirEffectiveInteractableState) {
  Button* b = UIBuilder::CreateButton("b", leaf);
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  EXPECT_TRUE(b->IsInteractable());
  EXPECT_TRUE(b->Click());

  // The button's own flag stays true; the group two levels up is enough to disable it.
  middle->SetInteractable(false);
  EXPECT_FALSE(b->IsInteractable());
  EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
  EXPECT_FALSE(b->Click());
  inner->SetIgnoreParentGroups(true);
  EXPECT_TRUE(b->Click());

  b->SetInteractable(false);
  EXPECT_FALSE(b->Click());
  b->SetInteractable(true);
  leaf->SetActive(false);
  EXPECT_FALSE(b->Click());
  leaf->SetActive(true);
  b->SetEnabled(false);
  EXPECT_FALSE(b->Click());
  // Two clicks passed: the first one, and the one after the inner group began to ignore its
  // parents.
  EXPECT_EQ(clicks, 2);
}

}  // namespace canvas_group_test
