// The HUD system inside a booted UI: the UI manager initialises it, the HUD window registers its
// panel, and the window rebuild after a layout change runs once per outermost burst.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "CardTestSupport.h"
#include "hud/framework/HUDElement.h"
#include "hud/framework/HUDPanel.h"
#include "hud/framework/HUDSystem.h"
#include "hud/map/MobBossGuideUI.h"
#include "platform/media/Sprite.h"
#include "platform/testing/DataFolderTest.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/BaseView.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/assets/AssetManager.h"
#include "ui/manager/BootSequence.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/testing/NullHudWindow.h"
#include "ui/testing/NullInventoryWindow.h"
#include "ui/testing/UIFakes.h"

namespace hud_system_scene_test {

using Id = HUDElementId;
using S = HUDElementState;
using Mode = HUDLayoutSettingMode;

// Stands in for the HUD window and records what the HUD system asks of it: the layout modes in
// order and the number of group rebuilds. A rebuild flagged as a minimize call fails the test at
// once.
class HudView : public BaseView, public NullHudWindow {
 public:
  HudView() { SetIsDefaultView(true); }
  bool CanLoadBeforePlayer() const override { return true; }
  bool IsMinimizeMode() const override { return false; }
  void ApplyLayoutMode(int mode) override { layoutModes.push_back(mode); }
  std::vector<int> layoutModes;
  bool IsMenuPanelOpen() const override { return false; }
  void ReloadHUDGroups(bool isMinimizeModeCall) override {
    ++groupReloads;
    EXPECT_FALSE(isMinimizeModeCall);
  }
  int groupReloads = 0;
  // Holds -1 until the window first opens, then keeps the rebuild count of that moment. Later
  // openings do not overwrite it, so 0 proves that no rebuild came before the first opening.
  int reloadsWhenOpened = -1;

 protected:
  // The UI manager opens this window last, just before it ends the HUD's first load.
  void OnLoadDataUI(BaseViewParamRef param) override {
    BaseView::OnLoadDataUI(std::move(param));
    if (reloadsWhenOpened < 0) reloadsWhenOpened = groupReloads;
  }
};

// Counts openings and item loads separately, so a test can tell a bag that merely opened from one
// that was also filled.
class InventoryView : public BaseView, public NullInventoryWindow {
 public:
  void OnCharacterSet() override {}
  void SetDragDropEnabled(bool) override {}
  void LoadData(const std::vector<EquipmentPtr>&, int32_t) override { ++loads; }
  int opens = 0, loads = 0;

 protected:
  void OnLoadDataUI(BaseViewParamRef param) override {
    BaseView::OnLoadDataUI(std::move(param));
    ++opens;
  }
};

// An element that can act on the HUD from inside an apply.
class HookElement : public HUDElement {
 public:
  std::function<void()> onChange;

 protected:
  void OnStateChanged(HUDElementState, HUDElementState) override {
    // The hook is taken out before it runs. It may change states itself, and a change that came
    // back to this element would otherwise run it again without end.
    if (auto hook = std::exchange(onChange, nullptr)) hook();
  }
};

// Builds the canvases, the two windows and one HUD panel in the constructor, but no UI manager. A
// test calls Boot for that and must stop if it returns false, since the HUD would not be fully
// loaded.
class HUDSystemSceneTest : public platform::testing::DataFolderTest {
 protected:
  HUDSystemSceneTest() {
    env().SetVariable("ENCRYPTION_PASSWORD", "0123456789abcdefghijABCDEFGHIJ");
    env().SetVariable("LANGUAGE", "en");
    fakes.session.player = &fakes.player;
    main = platform::UIBuilder::CreateCanvas("Main");
    gate = platform::UIBuilder::CreateCanvas("Gate");
    login = platform::UIBuilder::CreateCanvas("Login");
    hudView = AddView<HudView>("HUDView");
    inventoryView = AddView<InventoryView>("InventoryView");

    auto* panelObject = platform::GameObject::Create("MiddlePanel", &hudView->gameObject());
    auto* panel = panelObject->AddComponent<HUDPanel>();
    panel->panelPosition = HUDPanelPosition::MiddleCenter;
    // InventoryGroup and EquipmentGroup are elements whose changes rebuild the HUD groups; Quest
    // is the one without such a side effect, for comparison.
    for (Id id : {Id::InventoryGroup, Id::EquipmentGroup, Id::Quest}) {
      auto* element =
          platform::GameObject::Create(std::string(KDR::EnumName(id)), panelObject)->AddComponent<HookElement>();
      element->elementId = id;
      elements[id] = element;
      panel->elements.emplace_back(element);
    }
    hudView->hudPanels.emplace_back(panel);
  }
  // Shuts the engine down while the fakes still exist. They are members of this class and are
  // destroyed before the base class, so objects left running until then could reach a dead session
  // or player.
  void TearDown() override { engine_.Shutdown(); }

  template <class V>
  V* AddView(const std::string& name) {
    auto* rect = platform::UIBuilder::CreateRect(name, &gate->gameObject(), platform::RectPlacement::Stretch());
    platform::GameObject& go = rect->gameObject();
    auto* view = go.AddComponent<V>();
    view->uiElementHost = go.AddComponent<UIElementHost>();
    view->FadeGroup = go.AddComponent<platform::CanvasGroup>();
    return view;
  }
  void Frame() { engine_.Tick(1.0f / 60.0f); }
  bool Boot() {
    platform::GameObject* go = platform::GameObject::Create("UIManager");
    // The object stays inactive until the canvases, the HUD system and the clock are in place, so
    // that start-up does not begin half wired. Activating it below sets the boot going.
    go->SetActive(false);
    auto* hudObject = platform::GameObject::Create("HUDSystem", go);
    system = hudObject->AddComponent<HUDSystem>();
    system->registry = hudObject->AddComponent<HUDElementRegistry>();
    manager = go->AddComponent<UIManager>();
    manager->mainCanvas = main;
    manager->gateCanvas = gate;
    manager->loginCanvas = login;
    manager->hudSystem = system;
    manager->Startup().SetClock([] { return 0.0; });
    go->SetActive(true);
    // Boot spreads over several frames. The limit of 300, or 5 s at 60 frames a second, turns a
    // stuck boot into a false result instead of an endless loop.
    for (int i = 0; i < 300 && !manager->InitializedComplete(); ++i) Frame();
    return manager->InitializedComplete();
  }

  uitesting::UIFakes fakes;
  platform::Canvas *main = nullptr, *gate = nullptr, *login = nullptr;
  HudView* hudView = nullptr;
  InventoryView* inventoryView = nullptr;
  std::map<Id, HookElement*> elements;
  HUDSystem* system = nullptr;
  UIManager* manager = nullptr;
};

TEST_F(HUDSystemSceneTest, NothingIsRebuiltBeforeTheFirstLoadCompletes) {
  ASSERT_TRUE(Boot());
  EXPECT_TRUE(system->IsInitialized());
  EXPECT_FALSE(system->IsApplyingConfig());
  // The panel was applied while the views initialised, but the rebuild waited for the end.
  EXPECT_EQ(hudView->reloadsWhenOpened, 0);
  EXPECT_EQ(elements[Id::InventoryGroup]->CurrentState(), S::On);
  EXPECT_EQ(elements[Id::Quest]->CurrentState(), S::Off);
  // One rebuild closes the first load, however many elements were applied during it.
  EXPECT_EQ(hudView->groupReloads, 1);
  Frame();
  Frame();
  EXPECT_EQ(hudView->groupReloads, 2);  // the final refresh a frame later
  Frame();
  EXPECT_EQ(hudView->groupReloads, 2);
}

TEST_F(HUDSystemSceneTest, NestedBurstsRebuildOnce) {
  ASSERT_TRUE(Boot());
  Frame();
  Frame();
  // The two frames above let the delayed refresh after boot happen first; otherwise it could be
  // counted among the rebuilds measured here.
  const int before = hudView->groupReloads;
  // The player's edit arrives while the mode switch is applying.
  elements[Id::EquipmentGroup]->onChange = [this] { system->SetElementUserState(Id::InventoryGroup, S::On); };
  // Hiding EquipmentGroup fires the hook, which edits InventoryGroup inside the running apply. The
  // inner edit must not rebuild by itself: the outermost call does it once at its end, so the
  // count rises by 1 and not by 2.
  system->ApplyLayoutSettingMode(Mode::Minimize);  // Minimize hides EquipmentGroup
  EXPECT_EQ(elements[Id::EquipmentGroup]->CurrentState(), S::Off);
  EXPECT_EQ(hudView->groupReloads, before + 1);
  EXPECT_FALSE(system->IsApplyingConfig());
  // Two edits one after the other are two bursts.
  system->SetElementUserState(Id::EquipmentGroup, S::On);
  system->SetElementUserState(Id::EquipmentGroup, S::Off);
  // One rebuild from the mode switch and one from each of the two separate edits make 3.
  EXPECT_EQ(hudView->groupReloads, before + 3);
  // An edit of an element without side effects rebuilds nothing.
  system->SetElementUserState(Id::Quest, S::Off);
  EXPECT_EQ(hudView->groupReloads, before + 3);
}

TEST_F(HUDSystemSceneTest, InventoryGroupOffOpensNothingAndPlacementRemembersTheMode) {
  ASSERT_TRUE(Boot());
  Frame();
  Frame();
  // The bag is closed first, so that opening it again shows up in the counters.
  inventoryView->Close();
  const int opens = inventoryView->opens, loads = inventoryView->loads;
  system->SetElementUserState(Id::InventoryGroup, S::Off);
  EXPECT_EQ(inventoryView->opens, opens);
  system->SetElementUserState(Id::InventoryGroup, S::On);
  EXPECT_EQ(inventoryView->opens, opens + 1);
  EXPECT_EQ(inventoryView->loads, loads + 1) << "the bag that opens is loaded with the player's items";
  // A wish changes the element alone: no window opens.
  inventoryView->Close();
  // A runtime state goes through the same off and on as the user edits above, yet the opening
  // count has to stay at opens + 1.
  system->TrySetElementRuntimeState(Id::InventoryGroup, S::Off);
  system->TrySetElementRuntimeState(Id::InventoryGroup, S::On);
  EXPECT_EQ(inventoryView->opens, opens + 1);

  // Placement mode hides the inventory group for its duration. Leaving it must bring back both the
  // earlier layout mode and the element's state.
  system->EnterPlacementSettingMode();
  EXPECT_EQ(elements[Id::InventoryGroup]->CurrentState(), S::Off);
  system->ExitPlacementSettingMode();
  EXPECT_EQ(system->CurrentSettingMode(), Mode::Normal);  // the UI manager was not minimised
  EXPECT_EQ(elements[Id::InventoryGroup]->CurrentState(), S::On);
}

TEST_F(HUDSystemSceneTest, TheBossCardShowsItsMobWithTheHudReducedUntilItCloses) {
  ASSERT_TRUE(Boot());
  hudtest::FakeCards cards;
  cards.Add(301, "Red T-Rex", "Stomps.");
  auto* assets = platform::GameObject::Create("Assets")->AddComponent<AssetManager>();
  const platform::SpriteRef icon = platform::Sprite::CreateEmpty("Red T-Rex Icon", {4, 4});
  // The sprite is stored under the card's name followed by " Icon", the key under which the boss
  // card finds its picture.
  assets->sprites["Red T-Rex Icon"] = icon;

  platform::GameObject* cardObject = platform::GameObject::Create("BossCard", &main->gameObject());
  auto* boss = cardObject->AddComponent<MobBossGuideUI>();
  boss->uiElementHost = cardObject->AddComponent<UIElementHost>();
  auto* picture = platform::UIBuilder::CreateImage("Icon", cardObject);
  auto* name = platform::UIBuilder::CreateText("Name", cardObject, "");
  auto* description = platform::UIBuilder::CreateText("Description", cardObject, "");
  boss->uiElementHost->AddImage(picture, UIElementType::Icon);
  boss->uiElementHost->AddText(name, UIElementType::Name);
  boss->uiElementHost->AddText(description, UIElementType::Description);
  boss->Init();
  // Hidden after Init, so the checks below show whether Load itself opens the card.
  cardObject->SetActive(false);
  // Drops the modes recorded during boot, so the list holds only what the boss card causes.
  hudView->layoutModes.clear();

  // Nothing to show: no mob yet, then a mob no card knows.
  boss->Load();
  // The mob brings a name of its own, but id 999 has no card, and that alone keeps the window
  // closed and the HUD at full size.
  boss->SetMobInfo(MobInfo{999, "Ghost", nullptr, ""}).Load();
  EXPECT_FALSE(cardObject->activeSelf());
  EXPECT_TRUE(hudView->layoutModes.empty());

  // Only the id is given. Name and description come from card 301, and the picture is looked up by
  // that card's name.
  boss->SetMobInfo(MobInfo{301, "", nullptr, ""}).Load();
  EXPECT_TRUE(cardObject->activeSelf());
  EXPECT_EQ(name->text(), "Red T-Rex");
  EXPECT_EQ(description->text(), "Stomps.");
  EXPECT_EQ(picture->sprite(), icon);
  EXPECT_EQ(hudView->layoutModes, std::vector<int>{1});

  boss->Close();
  EXPECT_FALSE(cardObject->activeSelf());
  EXPECT_FALSE(boss->mobInfo.has_value());
  // Opening sent mode 1 to reduce the HUD and closing sends 0 to restore it. The order matters, as
  // a missing 0 would leave the HUD reduced after the card is gone.
  EXPECT_EQ(hudView->layoutModes, (std::vector<int>{1, 0}));
  boss->Load();  // the mob was forgotten
  EXPECT_FALSE(cardObject->activeSelf());
}

}  // namespace hud_system_scene_test
