// The quest guide's walking on a manual clock, with a fake session, UI manager, HUD and map: the
// joystick points at the target until the character is within 0.5, the panel shows the distance
// cut to a whole number, and the guides find their NPC, fire-craft spot or ingredient.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/NavigationManager.h"
#include "data/records/Card.h"
#include "data/records/QuestData.h"
#include "events/ClientQuestManager.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullLocalPlayer.h"
#include "events/testing/NullSession.h"
#include "events/testing/NullUIManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "ui/BaseView.h"
#include "ui/ports/IHUDView.h"
#include "ui/testing/NullHudWorld.h"
#include "world/view/MapManager.h"

namespace navigation_manager_test {

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector2;
using platform::Vector3;

// Position and load flag are plain fields, so a case moves or unloads the character by assignment
// between two frames.
class GuidedPlayer : public NullLocalPlayer {
 public:
  Vector2 at;
  bool initialized = true;
  bool isInitialized() const override { return initialized; }
  Vector2 position() const override { return at; }
};

// Accepts one token, "tok" unless a case assigns another; a guide called with a different string
// is refused by the comparison in IsCorrectClientToken.
class GuideSession : public NullSession {
 public:
  GuidedPlayer player;
  std::string token = "tok";
  ILocalPlayer* myCharacter() override { return &player; }
  std::string GetClientToken() const override { return token; }
  bool IsCorrectClientToken(std::string_view t) const override { return t == token; }
};

class GuideUi : public NullUIManager {
 public:
  // Each SetJoystickValues call is appended, so the size tells how often the stick was written and
  // the last entry where it points now.
  std::vector<Vector2> joystick;
  std::shared_ptr<BM::Card> card;
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t) override { return {}; }
  // Answers for the id of the one card held and gives null for other ids, or while no card is set.
  std::shared_ptr<BM::Card> GetCard(int32_t itemId) const override {
    return card && card->id == itemId ? card : nullptr;
  }
  void SetJoystickValues(float x, float y) override { joystick.push_back({x, y}); }

 protected:
  void* FindViewAs(std::type_index, Cast, std::string_view) override { return nullptr; }
};

class GuideHud : public BaseView, public NullHudWorld {
 public:
  // -1 stands for a closed panel and for a distance not yet shown. Closing resets openKind but
  // leaves shown at its last value.
  int32_t openKind = -1, shown = -1;
  void OnGetGameDataConfig(std::shared_ptr<const BM::GameDataConfig>) override {}
  void OnLocalPlayerLandTypeChange(BM::LandType) override {}
  KDR::Signal<std::string>& OnClickNavigationStop() override { return stop_; }
  void OpenNavigationPanel(int32_t kind) override { openKind = kind; }
  void SetNavigationDistance(int32_t distance) override { shown = distance; }
  void CloseNavigationPanel() override { openKind = -1; }

 private:
  KDR::Signal<std::string> stop_;
};

class NavigationManagerTest : public ::testing::Test {
 protected:
  // The objects are created in the body, when the members below, the session and UI bindings among
  // them, already exist.
  NavigationManagerTest() : scope_(engine_) {
    nav_ = platform::GameObject::Create("NavigationManager")->AddComponent<NavigationManager>();
    hud_ = platform::GameObject::Create("HUDView")->AddComponent<GuideHud>();
    nav_->SetHudView(hud_);
  }
  void Frame() { engine_.Tick(1.0f / 60); }

  // The order of these members matters: scope_ is built from engine_, and each binding points at
  // the object declared just before it, so destruction in reverse order ends a binding before its
  // target. On the manual clock time moves only when a test ticks.
  platform::Engine engine_{{.name = "client", .manualClock = true}};
  platform::EngineScope scope_;
  GuideSession session_;
  platform::ServiceBinding<ISession> sessionBinding_{&session_};
  GuideUi ui_;
  platform::ServiceBinding<IUIManager> uiBinding_{&ui_};
  NavigationManager* nav_ = nullptr;
  GuideHud* hud_ = nullptr;
  platform::LogCapture log_;
};

TEST_F(NavigationManagerTest, TheStickPointsAtTheTargetUntilWithinHalfAUnit) {
  struct Case {
    float away;
    bool stops;
  };
  // The limit includes 0.5 itself: there the stick is set to (0, 0) and the trip ends. At 0.51 the
  // stick is (1, 0), a full unit long and not scaled to the 0.51 left.
  for (const Case c : {Case{0.5f, true}, Case{0.51f, false}}) {
    SCOPED_TRACE(c.away);
    ui_.joystick.clear();
    nav_->Go({c.away, 0, 0}, "tok");
    EXPECT_EQ(hud_->openKind, NavigationManager::AutoMovePanelKind);
    Frame();
    ASSERT_FALSE(ui_.joystick.empty());
    EXPECT_EQ(ui_.joystick.back(), c.stops ? Vector2(0, 0) : Vector2(1, 0));
    EXPECT_EQ(nav_->IsInAutoMode(), !c.stops);
    // The arrived case has ended its own trip within the frame; the other is stopped by hand, and
    // both must leave the panel closed.
    if (!c.stops) {
      nav_->Stop();
    }
    EXPECT_EQ(hud_->openKind, -1);
  }
}

TEST_F(NavigationManagerTest, TheDistanceShownIsCutAndNothingRunsWithoutALoadedPlayerOrTheToken) {
  nav_->Go({3, 4, 0}, "stale");
  EXPECT_FALSE(nav_->IsInAutoMode()) << "another client token";
  nav_->Go({0, 3.9f, 0}, "tok");
  session_.player.initialized = false;
  Frame();
  // The unloaded frame writes neither stick nor distance but keeps the trip: once the character is
  // loaded, the next frame walks on without a second Go.
  EXPECT_TRUE(ui_.joystick.empty());
  EXPECT_EQ(hud_->shown, -1);
  session_.player.initialized = true;
  Frame();
  EXPECT_EQ(hud_->shown, 3) << "3.9 away";
  // Exactly one entry: neither the refused Go, the accepted one nor the unloaded frame wrote to
  // the stick.
  ASSERT_EQ(ui_.joystick.size(), 1u);
  EXPECT_EQ(ui_.joystick.back(), Vector2(0, 1));
}

TEST_F(NavigationManagerTest, TheGuidesFindTheirNpcFireCraftSpotAndIngredient) {
  // An NPC: without the cyclic quest nothing; a type without a name does nothing.
  nav_->GoNPC(BM::NpcType::Shop, "tok");
  EXPECT_EQ(log_.Count("Quest data Error"), 1u);
  auto* quests = platform::GameObject::Create("Quests")->AddComponent<ClientQuestManager>();
  auto quest = std::make_shared<BM::QuestData>();
  quest->questId = 4;
  quests->SetCyclicQuestData(quest);
  // The cyclic quest is set by now, so its absence can no longer be what stops this call.
  nav_->GoNPC(BM::NpcType::Guard, "tok");
  EXPECT_FALSE(nav_->IsInAutoMode());
  EXPECT_EQ(NavigationManager::NpcName(BM::NpcType::Teleport), "Branwyn");

  // Fire craft: none on the map logs and stays; else the nearest, the first on a tie.
  auto* map = platform::GameObject::Create("Map")->AddComponent<MapManager>();
  nav_->GoToFireCraft("tok");
  EXPECT_EQ(log_.Count("No nearest Fire Craft found!"), 1u);
  EXPECT_FALSE(nav_->IsInAutoMode());
  session_.player.at = {0, 0};
  // From (0, 0) the spots are 10, 4 and 4 away. The two nearest tie, and (0, -4) wins because it
  // comes before (4, 0) in the list.
  map->FireCraftLocation = {{10, 0, 0}, {0, -4, 0}, {4, 0, 0}};
  nav_->GoToFireCraft("tok");
  EXPECT_TRUE(nav_->IsInAutoMode());
  EXPECT_EQ(nav_->targetPosition, Vector3(0, -4, 0));
  // Leaves auto mode, so that the next check for no trip cannot be answered by this one.
  nav_->Stop();

  // An ingredient: a card of another type does nothing.
  ui_.card = std::make_shared<BM::Card>();
  ui_.card->id = 77;
  ui_.card->equipmentType = BM::EquipmentType::Weapons;
  nav_->GoToIngredient(77, "tok");
  EXPECT_FALSE(nav_->IsInAutoMode());
  // Only the type changes on the same card, so the type alone decides between the refusal above
  // and the trip below.
  ui_.card->equipmentType = BM::EquipmentType::Ingredient;
  nav_->GoToIngredient(77, "tok");
  EXPECT_TRUE(nav_->IsInAutoMode()) << "to the map's place for it, (0, 0) when it knows none";
}

}  // namespace navigation_manager_test
