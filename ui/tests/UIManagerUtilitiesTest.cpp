/*
 * Checks small helpers of the UI manager: chat input, click strategies, delayed actions, the
 * hidden-body flag and feature routes. The fixture boots the scene and empties the log before each
 * test, so a test only sets up the state it is about.
 */
#include <gtest/gtest.h>

#include "UIManagerScene.h"
#include "data/records/GameDataConfig.h"
#include "ui/gating/FeatureRegister.h"
#include "ui/manager/ClickStrategies.h"

namespace ui_manager_utilities_test {

using namespace svctest;

class UIManagerUtilitiesTest : public UIManagerSceneTest {
 protected:
  void SetUp() override {
    UIManagerSceneTest::SetUp();
    ASSERT_TRUE(BootAndClear());
  }
};

TEST_F(UIManagerUtilitiesTest, ChatInputIsTrimmedAndCutAtTheConfiguredLimit) {
  const std::string hundred(100, 'a');
  struct Case {
    // Trimming has to come before cutting. Cut first, "  hello world " with a limit of 5 would end
    // as "hel" instead of "hello".
    int32_t limit;
    std::string in, out;
  } cases[] = {
      {100, "  " + hundred + "\t\n", hundred},  // exactly the limit after trimming
      {100, hundred + "b", hundred},
      {5, "  hello world ", "hello"},
      {5, "abc", "abc"},
      {3, "Việt Nam", "Việ"},  // characters, not bytes
      {2,
       "a\xF0\x9F\x98\x80"
       "b",
       "a"},  // an emoji counts two and is never split
      {0, "abc", ""},
  };
  for (const Case& c : cases) {
    fakes.battle.config->chatLimitText = c.limit;
    EXPECT_EQ(manager->HandleInput(c.in), c.out) << c.limit << " " << c.in;
  }
  // Without a config the default of 100 applies, so 103 characters come back as 100. A configured
  // limit of 0 is different: it gives an empty string.
  fakes.battle.config = nullptr;
  EXPECT_EQ(manager->HandleInput(hundred + "xyz"), hundred) << "the default limit";
}

class Strategy : public platform::Component, public IPrioritisedClick {
 public:
  int32_t priority = 0;
  int32_t clickPriority() const override { return priority; }
};

TEST_F(UIManagerUtilitiesTest, TheHighestPriorityStrategyWinsAndTheLaterOnTies) {
  ClickStrategies& s = manager->Clicks();
  EXPECT_EQ(s.GetCurrent(), nullptr);
  auto make = [](int p) {
    auto* c = platform::GameObject::Create("s" + std::to_string(p))->AddComponent<Strategy>();
    c->priority = p;
    return c;
  };
  Strategy* three = make(3);
  Strategy* fiveA = make(5);
  Strategy* fiveB = make(5);
  for (auto* c : {three, fiveA, fiveB}) s.Add(c);
  EXPECT_EQ(s.GetCurrent(), fiveB);
  // Adding a strategy again makes it the latest one, so fiveA now wins the tie against fiveB.
  s.Add(fiveA);
  EXPECT_EQ(s.GetCurrent(), fiveA);
  EXPECT_EQ(s.Current(), fiveA);
  // One Remove must be enough although fiveA was added twice; an entry left behind would still
  // beat three.
  s.Remove(fiveA);
  s.Remove(fiveB);
  EXPECT_EQ(s.GetCurrent(), three);
  // The priority is read when the current strategy is looked up, not when it is added, and a
  // strategy at -1 is not chosen even when it is the last one left.
  three->priority = -1;
  EXPECT_EQ(s.GetCurrent(), nullptr);
  s.Add(three);
  manager->Reload();
  EXPECT_EQ(s.Current(), nullptr);
}

TEST_F(UIManagerUtilitiesTest, ADelayedActionRunsAfterItsGameTime) {
  int runs = 0;
  manager->DoActionDelay([&] { ++runs; }, 0.5f);
  // Its 0.1 seconds pass during the first Run, so an empty action has to be tolerated.
  manager->DoActionDelay(nullptr, 0.1f);
  Run(0.4f);
  EXPECT_EQ(runs, 0);
  Run(0.2f);
  EXPECT_EQ(runs, 1);
}

TEST_F(UIManagerUtilitiesTest, HiddenBodiesAreOffInANewContext) {
  EXPECT_FALSE(UIManager::IsHidenBody());
  UIManager::SetIsHidenBody(true);
  EXPECT_TRUE(UIManager::IsHidenBody());
  {
    // The flag belongs to the engine in scope. The second engine starts with it off, and when the
    // scope ends the first engine is current again with its flag still on.
    platform::Engine other(platform::EngineOptions{"other", true, -1});
    platform::EngineScope scope(other);
    EXPECT_FALSE(UIManager::IsHidenBody());
    other.Shutdown();
  }
  EXPECT_TRUE(UIManager::IsHidenBody());
}

TEST_F(UIManagerUtilitiesTest, FeatureRoutesAreFoundById) {
  FeatureRoute clan, shop, clanAgain;
  clan.id = FeatureId::Clan;
  shop.id = FeatureId::Shop;
  clanAgain.id = FeatureId::Clan;
  manager->featureRoutes = {clan, shop, clanAgain};
  const FeatureRoute* found = manager->FindFeatureRouteElement(static_cast<int32_t>(FeatureId::Clan));
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->routes, clan.routes) << "the first one";
  EXPECT_EQ(manager->FindFeatureRouteElement(99), nullptr);
}

}  // namespace ui_manager_utilities_test
