/*
 * Drives the shared UnlockManager with items built in code and checks when they unlock and what
 * they then show. An item takes part once it is registered, either by an explicit call or by being
 * enabled; score changes passed to the manager then decide its state, which reaches a target
 * object or fade group and the feature's notify dot. Items must be fully set up before they
 * register, because registering already evaluates and displays them.
 */
#include <gtest/gtest.h>

#include "events/NotifyDotManager.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/gating/UnlockManager.h"
#include "ui/testing/ArenaFakes.h"

namespace unlock_manager_test {

class DotComponent : public KDR::Manager::Client::NotifyDotListener {
 public:
  std::string key;
  std::string featureId() const override { return key; }
  // Ignored because the tests ask the dot manager for the state instead.
  void SetDotActive(bool) override {}
};

class UnlockManagerTest : public uitest::UITest {
 protected:
  // Only builds the item; the test registers it, so it can still change the conditions or the
  // target first.
  UnlockableItem* Item(const std::string& id, std::vector<UnlockCondition> conditions,
                       UnlockDisplayType display = UnlockDisplayType::SetActiveSceneObject) {
    auto* go = platform::GameObject::Create("item " + id);
    auto* item = go->AddComponent<UnlockableItem>();
    item->id = id;
    item->conditions = platform::List<UnlockCondition>(std::move(conditions));
    item->displayType = display;
    // The target is a separate object, so hiding it does not disable the item itself.
    item->targetSceneObject = platform::GameObject::Create("target " + id);
    return item;
  }
  static UnlockCondition Progress(int value) { return UnlockCondition{UnlockType::Progress, "progress", value}; }

  uitesting::UIFakes base;
  // Built on base, which therefore has to be declared first.
  uitesting::ArenaFakes fakes{base};
};

TEST_F(UnlockManagerTest, ConditionsPassAtTheirScoreAndUnlockingIsOneWay) {
  UnlockManager* manager = UnlockManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(UnlockManager::Instance(), manager);
  EXPECT_EQ(manager->gameObject().name(), "UnlockManager");

  UnlockableItem* zero = Item("zero", {Progress(0)});
  // Without a score the item is judged as if it were -1, the value a reload restores: -1 reaches
  // -5 but not 0, so this one opens on registering while zero stays locked.
  UnlockableItem* negative = Item("negative", {Progress(-5)});
  UnlockableItem* none = Item("none", {});
  UnlockableItem* absent = Item("absent", {});
  // A null list behaves like an empty one: having no conditions keeps an item locked instead of
  // opening it.
  absent->conditions = nullptr;
  // The value -10 lies below every score used here, so it is the None type that keeps this item
  // locked.
  UnlockableItem* typeNone = Item("typeNone", {UnlockCondition{UnlockType::None, "x", -10}});
  UnlockableItem* two = Item("two", {Progress(50), Progress(10)});
  for (auto* item : {zero, negative, none, absent, typeNone, two}) item->Register();

  EXPECT_FALSE(zero->isUnlocked) << "no score yet";
  EXPECT_FALSE(zero->targetSceneObject->activeSelf());
  EXPECT_TRUE(negative->isUnlocked);
  EXPECT_TRUE(negative->targetSceneObject->activeSelf());

  // The new score comes first, the previous one second. A score equal to the required value is
  // enough.
  manager->OnProgressChanged(0, -1);
  EXPECT_TRUE(zero->isUnlocked);
  EXPECT_TRUE(zero->targetSceneObject->activeSelf());
  EXPECT_FALSE(two->isUnlocked);
  manager->OnProgressChanged(1000, 0);
  EXPECT_TRUE(two->isUnlocked);
  EXPECT_FALSE(none->isUnlocked);
  EXPECT_FALSE(absent->isUnlocked);
  EXPECT_FALSE(typeNone->isUnlocked);
  EXPECT_TRUE(manager->IsFeatureUnlocked("two"));
  EXPECT_FALSE(manager->IsFeatureUnlocked("missing"));

  manager->OnProgressChanged(0, 1000);
  EXPECT_TRUE(two->isUnlocked) << "a lower score locks nothing";

  manager->OnReload();
  EXPECT_EQ(manager->currentProgress, -1);
  EXPECT_FALSE(two->isUnlocked);
  EXPECT_TRUE(two->targetSceneObject->activeSelf()) << "displays are not refreshed by a reload";
}

TEST_F(UnlockManagerTest, ASecondItemWithTheSameIdIsNotAddedButShowsItsLockedLook) {
  UnlockManager* manager = UnlockManager::Instance();
  UnlockableItem* first = Item("shop", {Progress(10)});
  // Its condition would pass at the score of 10 sent below, so its staying locked proves that the
  // manager does not track it.
  UnlockableItem* second = Item("shop", {Progress(0)});
  // Switched on by hand, so that finding it inactive later shows that Register hid it even though
  // the item was refused.
  second->targetSceneObject->SetActive(true);
  first->Register();
  second->Register();
  EXPECT_EQ(manager->Items().size(), 1u);
  EXPECT_EQ(second->unlockManager.get(), nullptr);
  EXPECT_FALSE(second->targetSceneObject->activeSelf());
  manager->OnProgressChanged(10, -1);
  EXPECT_FALSE(second->isUnlocked);
  first->UnRegister();
  EXPECT_TRUE(manager->Items().empty());
  EXPECT_EQ(first->unlockManager.get(), nullptr);
}

TEST_F(UnlockManagerTest, DisplaysAndTheFeatureDotFollowTheUnlock) {
  using KDR::Manager::Client::NotifyDotManager;
  NotifyDotManager* dots = NotifyDotManager::Instance();
  UnlockManager* manager = UnlockManager::Instance();
  UnlockableItem* faded = Item("faded", {Progress(5)}, UnlockDisplayType::SetAlphaFadeGroup);
  auto* group = faded->gameObject().AddComponent<platform::CanvasGroup>();
  faded->targetFadeGroup = group;
  // The dot is matched by comparing the component's featureId with the item's id. Here they agree;
  // for the second item they differ, so neither name lights up.
  faded->gameObject().AddComponent<DotComponent>()->key = "faded";
  UnlockableItem* otherDot = Item("other", {Progress(5)});
  otherDot->gameObject().AddComponent<DotComponent>()->key = "Hud.Menu.Other";
  faded->Register();
  otherDot->Register();
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  manager->OnProgressChanged(5, -1);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_TRUE(dots->IsDotActive("faded"));
  EXPECT_FALSE(dots->IsDotActive("Hud.Menu.Other"));
  EXPECT_FALSE(dots->IsDotActive("other"));
}

TEST_F(UnlockManagerTest, AutoRegisteringItemsFollowTheirEnabledState) {
  auto* go = platform::GameObject::Create("auto");
  // Kept inactive so that the id and the auto-register flag are set before the enabling hook reads
  // them.
  go->SetActive(false);
  auto* item = go->AddComponent<UnlockableItem>();
  item->id = "auto";
  item->isAutoRegister = true;
  go->SetActive(true);
  EXPECT_EQ(UnlockManager::Instance()->Items().size(), 1u);
  go->SetActive(false);
  EXPECT_TRUE(UnlockManager::Instance()->Items().empty());
}

}  // namespace unlock_manager_test
