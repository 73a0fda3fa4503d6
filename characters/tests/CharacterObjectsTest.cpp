// What a tap on the world opens: the window of a building of the own clan (not while a building is
// being placed), another player's profile, the guard's help and the jailer's unlock window; taps
// on nothing, on a skill's area or on what the settings block open nothing. The return to the
// login window removes every character object, inactive ones too.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PlayerTestFakes.h"
#include "characters/CharacterBody.h"
#include "characters/CharacterObjects.h"
#include "characters/PlayerBehavior.h"
#include "data/records/Quest.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "events/testing/NullUIManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"
#include "ui/ports/IBuildingWindow.h"
#include "ui/ports/IFAQWindow.h"
#include "ui/ports/IOtherCharacterInfoWindow.h"
#include "ui/ports/IUnlockJailWindow.h"
#include "ui/ports/IWorldPlacementController.h"
#include "ui/testing/NullBuildingWindow.h"
#include "ui/testing/NullFAQWindow.h"
#include "ui/testing/NullOtherCharacterInfoWindow.h"
#include "ui/testing/NullUnlockJailWindow.h"
#include "ui/testing/UIFakes.h"

namespace character_objects_test {

namespace BM = KDR::DataModels::BaseModels;
using chartest::CallLog;
using platform::GameObject;

// The tests tell objects apart by these names, so each name given to Put or Create is also the
// expected log text.
std::string NameOf(platform::Component& c) { return c.gameObject().name(); }

// Records which building it was opened on. This window and the profile window are opened through
// their own methods, so those opens are logged here and not by Ui::OpenView.
class BuildingWindow : public platform::Component, public NullBuildingWindow {
 public:
  // AddComponent passes no arguments, so the fixture sets this afterwards. It must be set before
  // the first tap, as OpenOnBuilding uses it unchecked.
  CallLog* log = nullptr;
  void OnPlayerEquipmentRemoved(const EquipmentPtr&) override {}
  bool OpenOnBuilding(platform::Component& building) override {
    log->push_back("building " + NameOf(building));
    return true;
  }
};
class ProfileWindow : public platform::Component, public NullOtherCharacterInfoWindow {
 public:
  CallLog* log = nullptr;
  bool OpenOnCharacter(platform::Component& character) override {
    log->push_back("profile " + NameOf(character));
    return true;
  }
};
// The help and jail windows record nothing themselves; opening them goes through Ui::OpenView,
// which logs "open FaqWindow" or "open JailWindow".
class FaqWindow : public platform::Component, public NullFAQWindow {};
class JailWindow : public platform::Component, public NullUnlockJailWindow {};

class Ui : public NullUIManager {
 public:
  explicit Ui(CallLog& log) : log_(log) {}
  std::vector<platform::Component*> views;
  IShopPanel* GetShopUI(BM::ShopId) override { return nullptr; }
  std::string GetDialog(int32_t) override { return {}; }
  bool OpenView(platform::Component& view) override {
    log_.push_back("open " + NameOf(view));
    return true;
  }

 protected:
  // Tries the cast on each view in turn and returns the first that fits. The type and name
  // arguments are ignored, so two views that fit the same interface would hide one another.
  void* FindViewAs(std::type_index, Cast as, std::string_view) override {
    for (platform::Component* view : views)
      if (void* found = as(*view)) return found;
    return nullptr;
  }

 private:
  CallLog& log_;
  // Creating a Ui also binds it as the IUIManager, so the fixture needs no separate binding for
  // it.
  platform::ServiceBinding<IUIManager> binding_{this};
};

// Lets a test choose the NPC type that GetNpcType reports; it stays empty until set.
class Npc : public CharacterBehavior {
 public:
  std::optional<BM::NpcType> type;
  std::optional<BM::NpcType> GetNpcType() const override { return type; }
};

class CharacterObjectsTest : public ::testing::Test {
 protected:
  // scope_ is entered before the later members are built, so the bindings and all objects created
  // below belong to this test's engine.
  CharacterObjectsTest() : scope_(engine_) {
    // "c1" is the own clan from here on: a building with that id is the player's, one with "c2" is
    // not.
    me_.clan = "c1";
    session_.player = &me_;
    camera_ = GameObject::Create("Camera")->AddComponent<platform::Camera>();
    camera_->transform().SetPosition({0, 0, -10});
    camera_->orthographicSize = 20;  // every character below is on screen
    objects_ = GameObject::Create("CharacterObjects")->AddComponent<CharacterObjects>();
    // The order of the names fixes the order of ui_.views. The two lines after the loop rely on
    // it: index 0 is the building window and index 1 the profile window.
    for (const char* name : {"BuildingWindow", "ProfileWindow", "FaqWindow", "JailWindow"}) {
      GameObject* go = GameObject::Create(name);
      platform::Component* view = nullptr;
      if (std::string(name) == "BuildingWindow") view = go->AddComponent<BuildingWindow>();
      if (std::string(name) == "ProfileWindow") view = go->AddComponent<ProfileWindow>();
      if (std::string(name) == "FaqWindow") view = go->AddComponent<FaqWindow>();
      if (std::string(name) == "JailWindow") view = go->AddComponent<JailWindow>();
      ui_.views.push_back(view);
    }
    ui_.views[0]->gameObject().GetComponent<BuildingWindow>()->log = &log_;
    ui_.views[1]->gameObject().GetComponent<ProfileWindow>()->log = &log_;
  }

  // A character of that type at x on the line y = 0, with its contact circle.
  template <class T = PlayerBehavior>
  T* Put(const std::string& name, BM::CharacterType type, float x, const std::string& clan = "") {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<platform::NetworkIdentity>();
    T* character = go->template AddComponent<T>();
    character->characterType = type;
    character->clanId = platform::Str(clan);
    // The collider is what a tap can hit; without one the character would not be found at its
    // position.
    go->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
    go->transform().SetPosition({x, 0, 0});
    return character;
  }
  // OnWorldTap takes a screen position while the tests think in world x, so the point goes through
  // the camera first. The result is OnWorldTap's own answer, whether the tap was handled.
  bool Tap(float x, bool blockPlayers = false, bool blockBuildings = false) {
    const platform::Vector3 screen = camera_->WorldToScreenPoint({x, 0, 0});
    return objects_->OnWorldTap({screen.x, screen.y}, blockPlayers, blockBuildings);
  }

  platform::Engine engine_{{.name = "client", .manualClock = true}};
  platform::EngineScope scope_;
  // log_ holds only what the windows and the UI open. The player, session and world fakes write to
  // ignored_, so their entries cannot disturb the exact comparisons.
  CallLog log_, ignored_;
  Ui ui_{log_};
  uitesting::FakeLocalPlayer me_{ignored_};
  uitesting::FakeSession session_{ignored_};
  uitesting::FakeWorldProviders world_{ignored_};
  // Declared after the fakes they point to, so the bindings are released first on destruction.
  platform::ServiceBinding<ISession> sessionBinding_{&session_};
  platform::ServiceBinding<IWorldPlacementController> placementBinding_{&world_};
  platform::Camera* camera_ = nullptr;
  CharacterObjects* objects_ = nullptr;
};

TEST_F(CharacterObjectsTest, ATapOpensTheWindowOfWhatItHits) {
  Put("OwnTower", BM::CharacterType::Building, -4, "c1");
  Put("OtherTower", BM::CharacterType::Building, -2, "c2");
  Put("Bob", BM::CharacterType::Player, 0, "c2");
  Put<Npc>("Guard", BM::CharacterType::Npc, 2)->type = BM::NpcType::Guard;
  Put<Npc>("Jailer", BM::CharacterType::Npc, 4)->type = BM::NpcType::Jail;
  Put<Npc>("Trader", BM::CharacterType::Npc, 3)->type = BM::NpcType::Trader;

  // handled and opened are separate results. A tap can be handled and still open nothing, as on a
  // blocked player or on empty ground; among these cases only the running placement returns false.
  struct Case {
    float x;
    bool blockPlayers, blockBuildings, placing;
    bool handled;
    CallLog opened;
  };
  // The flags are narrow. With blockPlayers set, Bob at 0 opens nothing, yet the jailer at 4 still
  // opens his window, so the flag covers players and not NPCs.
  const Case cases[] = {
      {-4, false, false, false, true, {"building OwnTower"}},
      {-4, false, false, true, false, {}},  // a placement keeps the tap
      {-4, false, true, false, true, {}},
      {-2, false, false, false, true, {}},  // another clan's building
      {0, false, false, false, true, {"profile Bob"}},
      {0, true, false, false, true, {}},
      {2, false, false, false, true, {"open FaqWindow"}},
      {4, true, false, false, true, {"open JailWindow"}},
      {3, false, false, false, true, {}},
      {7, false, false, false, true, {}},  // nothing there
  };
  for (const Case& c : cases) {
    log_.clear();
    // Set in every round, so the one placement case does not carry over into the next.
    world_.placing = c.placing;
    EXPECT_EQ(Tap(c.x, c.blockPlayers, c.blockBuildings), c.handled) << "x " << c.x;
    EXPECT_EQ(log_, c.opened) << "x " << c.x;
  }

  log_.clear();
  // Now the player's clan and the tower's are both empty. A bare comparison would find them equal
  // and treat the tower as the player's own.
  me_.clan.clear();
  Put("NoClanTower", BM::CharacterType::Building, 6, "");
  EXPECT_TRUE(Tap(6));
  EXPECT_TRUE(log_.empty()) << "an empty clan id is no clan";
}

TEST_F(CharacterObjectsTest, ATapFindsTheCharacterUnderASkillAreaAndThroughItsBody) {
  GameObject* area = GameObject::Create("SkillArea");
  // With radius 3 the area covers the origin, where Bob also stands. It has no character of its
  // own, so the search must go past it and not stop at the first collider.
  area->AddComponent<platform::CircleCollider2D>()->SetRadius(3);
  PlayerBehavior* bob = Put("Bob", BM::CharacterType::Player, 0);
  EXPECT_EQ(CharacterObjects::CharacterAt({0, 0}, platform::Physics2D::AllLayers), bob);

  // A figure drawn apart from its character, with its own collider on a child.
  GameObject* figure = GameObject::Create("Figure");
  auto* body = figure->AddComponent<CharacterBody>();
  // Ann herself stands at 20 and her figure's hit box at 10. A hit at 10 can therefore reach her
  // only through the body that LoadData tied to her.
  body->LoadData(Put("Ann", BM::CharacterType::Player, 20));
  // A child of the figure, so the collider's own object has no body; the lookup has to go up to
  // the parent to find it.
  GameObject* hitBox = GameObject::Create("HitBox", figure);
  hitBox->AddComponent<platform::BoxCollider2D>();
  hitBox->transform().SetPosition({10, 0, 0});
  // Stops the test on null, because the next line dereferences the result.
  ASSERT_NE(CharacterObjects::CharacterAt({10, 0}, platform::Physics2D::AllLayers), nullptr);
  EXPECT_EQ(CharacterObjects::CharacterAt({10, 0}, platform::Physics2D::AllLayers)->gameObject().name(), "Ann");

  area->GetComponent<platform::CircleCollider2D>()->layer = 3;
  // The mask has only bit 3 set, the layer the area was just moved to. Bob's collider was not
  // moved, so the tap finds the area alone: handled, with no profile opened.
  objects_->infoLayerMask = 1 << 3;
  EXPECT_TRUE(Tap(0));
  EXPECT_TRUE(log_.empty()) << "only the tap layers count";
}

TEST_F(CharacterObjectsTest, TheWayBackToLoginRemovesEveryCharacterObject) {
  Put("Bob", BM::CharacterType::Player, 0);
  // Inactive on purpose: a search over active objects alone would leave this one behind.
  Put("Tower", BM::CharacterType::Building, 2)->gameObject().SetActive(false);
  // Has no character component, so it shows that the removal picks character objects and does not
  // empty the scene.
  GameObject* keep = GameObject::Create("Keep");
  objects_->DestroyAllCharacterObjects();
  // The lookups come after a tick, so objects whose removal waits for the end of the frame are
  // gone by then.
  engine_.Tick(0.02f);
  EXPECT_EQ(GameObject::FindIncludingInactive("Bob"), nullptr);
  // The lookup must include inactive objects. An ordinary search could miss the tower even if it
  // were still there, and the check would prove nothing.
  EXPECT_EQ(GameObject::FindIncludingInactive("Tower"), nullptr);
  EXPECT_EQ(GameObject::FindIncludingInactive("Keep"), keep);
}

}  // namespace character_objects_test
