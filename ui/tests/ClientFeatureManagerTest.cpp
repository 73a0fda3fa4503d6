/*
 * Tests how feature configs, a progress score and route elements together decide what a player can
 * reach. The manager takes its configs when its object becomes active and starts them locked;
 * LoadFeatureRoutes then ties elements to features, and OnLoadFeatureDataRuntime weighs the score
 * against each config and shows or hides the tied elements. A click on a guarded button ends
 * either in the element's own listeners, recorded in clicks, or in a notice, recorded in the
 * fakes' log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/gating/ClientFeatureManager.h"
#include "ui/gating/RouteElementUI.h"
#include "ui/testing/UIFakes.h"

namespace client_feature_manager_test {

class ClientFeatureManagerTest : public uitest::UITest {
 protected:
  ClientFeatureManager* MakeManager(std::vector<FeatureConfigRef> configs) {
    auto* go = platform::GameObject::Create("Features");
    // The object is inactive while the component is added, so the manager's start-up waits for
    // SetActive(true) and finds featureConfigs already filled.
    go->SetActive(false);
    auto* m = go->AddComponent<ClientFeatureManager>();
    m->featureConfigs = std::move(configs);
    go->SetActive(true);
    return m;
  }
  static FeatureConfigRef Config(FeatureId id, int score, ForceFeatureState force = ForceFeatureState::None) {
    auto c = std::make_shared<FeatureConfig>();
    c->id = id;
    c->requireProgressScore = score;
    c->forceState = force;
    return c;
  }
  // An element with a button whose own listeners write to `clicks`.
  RouteElementUI* Element(RouteElementType type, const std::string& name, bool withButton = true) {
    auto* go = platform::GameObject::Create(name);
    auto* e = go->AddComponent<RouteElementUI>();
    e->elementType = type;
    if (withButton) {
      auto* b = go->AddComponent<platform::Button>();
      // Two listeners with different marks show that the guard runs all the wrapped ones, in order
      // and once each.
      b->onClick.AddListener([this, name] { clicks.push_back(name + ".a"); });
      b->onClick.AddListener([this, name] { clicks.push_back(name + ".b"); });
      e->button = b;
    }
    return e;
  }
  int Notices() const {
    int n = 0;
    // Only the exact locked-feature text counts, so other notices in the log do not disturb the
    // number.
    for (const auto& l : fakes.log) n += l == "notice Bạn chưa mở khóa tính năng này!" ? 1 : 0;
    return n;
  }

  uitesting::UIFakes fakes;
  std::vector<std::string> clicks;
};

TEST_F(ClientFeatureManagerTest, ScoreAndForcedStatesDecideEachFeature) {
  // A score equal to the requirement unlocks, 50 of 50, and one point less does not. The forced
  // states win over any score: 9999 stays locked against a need of 0, and 0 unlocks against a need
  // of 100.
  struct Case {
    ForceFeatureState force;
    int required, score;
    bool unlocked;
  } cases[] = {
      {ForceFeatureState::None, 50, 50, true},
      {ForceFeatureState::None, 50, 49, false},
      {ForceFeatureState::ForceLock, 0, 9999, false},
      {ForceFeatureState::ForceUnlock, 100, 0, true},
  };
  for (const Case& c : cases) {
    auto* m = MakeManager({Config(FeatureId::Market, c.required, c.force)});
    EXPECT_FALSE(m->CanAccess(FeatureId::Market)) << "every feature starts locked";
    m->OnLoadFeatureDataRuntime(c.score);
    EXPECT_EQ(m->CanAccess(FeatureId::Market), c.unlocked) << c.required << " " << c.score;
    EXPECT_FALSE(m->CanAccess(FeatureId::Clan)) << "unregistered";
    // The manager has to go before the next case, because a second one beside it would remove
    // itself.
    platform::DestroyImmediate(&m->gameObject());
  }
}

TEST_F(ClientFeatureManagerTest, AnUnknownForcedValueKeepsTheStateAndALowerScoreLocksAgain) {
  // The needed score of 0 would unlock this feature if the odd value were treated as None, so its
  // staying locked shows that the state is left alone.
  auto odd = Config(FeatureId::Quest, 0, static_cast<ForceFeatureState>(9));
  auto* m = MakeManager({Config(FeatureId::Shop, 10), odd});
  m->OnLoadFeatureDataRuntime(10);
  EXPECT_TRUE(m->CanAccess(FeatureId::Shop));
  EXPECT_FALSE(m->CanAccess(FeatureId::Quest));
  // Each call decides afresh from the score it is given: 3 is below the needed 10, so the earlier
  // unlock is taken back.
  m->OnLoadFeatureDataRuntime(3);
  EXPECT_FALSE(m->CanAccess(FeatureId::Shop));
}

TEST_F(ClientFeatureManagerTest, TheFirstConfigOfAnIdWinsAndASecondManagerGoes) {
  platform::LogCapture capture;
  auto* m = MakeManager({Config(FeatureId::Wallet, 10), Config(FeatureId::Wallet, 0)});
  EXPECT_TRUE(capture.Contains("Feature Wallet already registered!"));
  // A score of 5 tells the two configs apart: the second, which needs 0, would unlock, while the
  // first, which needs 10, stays locked.
  m->OnLoadFeatureDataRuntime(5);
  EXPECT_FALSE(m->CanAccess(FeatureId::Wallet));
  MakeManager({});
  // The frame lets the second manager's removal take place before the instance is read.
  Frame();
  EXPECT_EQ(ClientFeatureManager::Instance(), m);
}

TEST_F(ClientFeatureManagerTest, GuardedButtonsRunTheirListenersOnlyWhileUnlocked) {
  auto* m = MakeManager({Config(FeatureId::Clan, 20)});
  RouteElementUI* menu = Element(RouteElementType::MenuButton, "menu");
  RouteElementUI* hud = Element(RouteElementType::HUD, "hud");
  FeatureRoute route;
  route.id = FeatureId::Clan;
  route.routes->emplace_back(menu);
  route.routes->emplace_back(hud);
  // The route is bound after the buttons have their listeners, since those are what the guard
  // wraps. Binding also writes the feature id into the element.
  m->LoadFeatureRoutes({route});
  EXPECT_EQ(menu->featureId, FeatureId::Clan);

  // Click returns true although no listener ran: the button took the click, and the guard answered
  // it with the notice.
  EXPECT_TRUE(menu->button->Click());
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(Notices(), 1);
  EXPECT_TRUE(hud->button->Click()) << "HUD elements are not guarded";
  EXPECT_EQ(clicks, (std::vector<std::string>{"hud.a", "hud.b"}));

  clicks.clear();
  m->OnLoadFeatureDataRuntime(20);
  // The guard reads the state at the moment of the click, so the same binding lets the listeners
  // through once the score reaches 20.
  menu->button->Click();
  EXPECT_EQ(clicks, (std::vector<std::string>{"menu.a", "menu.b"}));
  EXPECT_EQ(Notices(), 1);

  // Binding twice wraps twice: still one run, or one notice.
  m->LoadFeatureRoutes({route});
  clicks.clear();
  menu->button->Click();
  EXPECT_EQ(clicks, (std::vector<std::string>{"menu.a", "menu.b"}));
  m->OnLoadFeatureDataRuntime(0);
  EXPECT_FALSE(menu->gameObject().activeSelf()) << "a locked feature hides its elements";
  // Locking has hidden the element, so it is shown again by hand to prove that the guard refuses
  // the click by itself.
  menu->gameObject().SetActive(true);
  clicks.clear();
  menu->button->Click();
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(Notices(), 2);
}

TEST_F(ClientFeatureManagerTest, ElementsFollowTheStateAndUnknownRoutesDenyEveryClick) {
  platform::LogCapture capture;
  auto* m = MakeManager({Config(FeatureId::Friend, 5)});
  // An element without a button only follows the feature's visibility; it has no click to guard.
  RouteElementUI* view = Element(RouteElementType::View, "view", false);
  RouteElementUI* tab = Element(RouteElementType::TabButton, "tab");
  RouteElementUI* orphan = Element(RouteElementType::ViewButton, "orphan");
  FeatureRoute friends;
  friends.id = FeatureId::Friend;
  friends.routes->emplace_back(view);
  friends.routes->emplace_back(tab);
  FeatureRoute unknown;
  // No config exists for this id. Binding logs that, yet still guards the button, and the guard
  // then has nothing that could unlock it.
  unknown.id = FeatureId::Leaderboard;
  unknown.routes->emplace_back(orphan);
  m->LoadFeatureRoutes({friends, unknown});
  EXPECT_TRUE(capture.Contains("Feature Leaderboard doesn't exist!"));
  EXPECT_EQ(m->Register()->Get(FeatureId::Friend)->featureRoute, friends.routes) << "the route's own list";
  EXPECT_TRUE(view->gameObject().activeSelf()) << "authored visibility until the first score";

  m->OnLoadFeatureDataRuntime(4);
  EXPECT_FALSE(view->gameObject().activeSelf());
  EXPECT_FALSE(tab->gameObject().activeSelf());
  m->OnLoadFeatureDataRuntime(5);
  EXPECT_TRUE(view->gameObject().activeSelf());
  EXPECT_TRUE(tab->gameObject().activeSelf());
  // No feature state drives this element, so it stays visible through both scores while its clicks
  // are refused.
  EXPECT_TRUE(orphan->gameObject().activeSelf());

  orphan->button->Click();
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(Notices(), 1);
}

}  // namespace client_feature_manager_test
