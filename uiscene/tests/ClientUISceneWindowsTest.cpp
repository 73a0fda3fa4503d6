// Every window of the client's scene finds, as it initialises, each part it looks up by role: a
// look-up that finds nothing is logged as "<Find...> <role> is null", and a window with such a line
// has a part a player cannot see or press. The parts the scene wires itself work when pressed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "arenas/ui/ColosseumView.h"
#include "characters/PlayerBehavior.h"
#include "data/ports/IDataHub.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Stat.h"
#include "data/static/DataHolder.h"
#include "data/testing/InMemoryDataHub.h"
#include "hud/main/HUDView.h"
#include "items/ui/CraftView.h"
#include "items/ui/StatUI.h"
#include "items/ui/StatUiHolder.h"
#include "items/ui/TooltipView.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "quests/ui/DailyQuestPanel.h"
#include "quests/ui/DailyQuestUI.h"
#include "quests/ui/DailyQuestsView.h"
#include "social/chat/AnnouncementView.h"
#include "ui/BaseView.h"
#include "ui/UIElementHost.h"
#include "ui/UIElementType.h"
#include "ui/widgets/BagUI.h"
#include "ui/widgets/RegisterPanel.h"
#include "uiscene/ClientUIScene.h"

namespace client_ui_scene_windows_test {

namespace BM = KDR::DataModels::BaseModels;

// A window of the scene and the failed look-ups logged while it initialised.
struct ViewLookups {
  std::string view;
  std::vector<std::string> missing;
};

class ClientUISceneWindows : public ::testing::Test {
 protected:
  void SetUp() override {
    hub.gameDataConfig = std::make_shared<BM::GameDataConfig>();
    scene.AddLoginWindow();
    scene.AddGameWindows();
  }

  // Initialises each window of `canvas` in turn (a window that initialises the windows inside it
  // answers for their look-ups too) and gathers what each one failed to find.
  std::vector<ViewLookups> InitialiseEach(const platform::Canvas& canvas) {
    std::vector<ViewLookups> views;
    for (BaseView* view : canvas.gameObject().GetComponentsInChildren<BaseView>(true)) {
      if (view->GetState() != ViewState::None) continue;
      platform::LogCapture log;
      view->StartCoroutine(view->InitializeInternal(nullptr));
      engine.Tick(0.1f);
      ViewLookups found{view->gameObject().name(), {}};
      for (const std::string& line : log.Texts())
        if (line.find(" is null") != std::string::npos) found.missing.push_back(line);
      views.push_back(std::move(found));
    }
    return views;
  }

  platform::Engine engine{platform::EngineOptions{"ui-scene-lookups", true}};
  platform::EngineScope scope{engine};
  BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
  BM::InMemoryDataHub hub;
  platform::ServiceBinding<BM::IDataHub> hubBinding{&hub};
  ClientUIScene scene;
};

TEST_F(ClientUISceneWindows, EveryWindowFindsEachPartItLooksUp) {
  // The windows that once lacked parts, so that the walk below is known to reach them.
  const std::vector<std::string> expected = {"AccountIdentityView",
                                             "AnnouncementView",
                                             "ArtifactView",
                                             "AssasinView",
                                             "CaptchaView",
                                             "CharacterInfoView",
                                             "CraftView",
                                             "EndSeasonView",
                                             "EventView",
                                             "HUDView",
                                             "HatchPetView",
                                             "HelpViewPopup",
                                             "HistoryRewardView",
                                             "MarketPlaceView",
                                             "MobBossGuideView",
                                             "MyCharacterInfoView",
                                             "NpcClanView",
                                             "PackagePurchaseView",
                                             "RoyalForceView",
                                             "SeasonInfoView",
                                             "ShipLandView",
                                             "SocialView",
                                             "SurvivalBattleHUDView",
                                             "TeleportBackToCenterLandView",
                                             "TeleportUndeadView",
                                             "TooltipView",
                                             "TutorialView",
                                             "UnlockJailView",
                                             "WalletView",
                                             "WikiView",
                                             "WikipediaView",
                                             "WorldMapView"};
  std::vector<ViewLookups> views = InitialiseEach(*scene.gate);
  for (ViewLookups& view : InitialiseEach(*scene.login)) views.push_back(std::move(view));
  std::vector<std::string> seen;
  for (const ViewLookups& view : views) {
    seen.push_back(view.view);
    for (const std::string& line : view.missing) ADD_FAILURE() << view.view << ": " << line;
  }
  for (const std::string& name : expected)
    EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name << " is not a window of the scene";
}

// A window draws over those before it among its canvas's children. The code windows open over the
// window that asks for a code (the PIN over the vault's sale), so none of the game's windows but the
// tooltip may stand after them.
TEST_F(ClientUISceneWindows, TheCodeWindowsStandOverTheWindowsThatAskForACode) {
  const platform::Transform& gate = scene.gate->transform();
  const auto indexOf = [&](const char* name) {
    const platform::Transform* found = gate.Find(name);
    return found ? found->GetSiblingIndex() : -1;
  };
  for (const char* code : {"PinView", "OTPView"}) {
    const int at = indexOf(code);
    ASSERT_GE(at, 0) << code;
    for (int i = at + 1; i < gate.childCount(); ++i) {
      const platform::GameObject& after = gate.GetChild(i)->gameObject();
      if (after.name() == "TooltipView" || after.name() == "PinView" || after.name() == "OTPView") continue;
      EXPECT_EQ(after.GetComponent<BaseView>(), nullptr) << after.name() << " stands over " << code;
    }
  }
  for (const char* asks : {"WalletView", "MarketPlaceView", "AccountIdentityView", "ShopView"})
    if (indexOf(asks) >= 0) {
      EXPECT_LT(indexOf(asks), indexOf("PinView")) << asks;
    }
}

TEST_F(ClientUISceneWindows, APressAroundTheAnnouncementPanelClosesTheWindow) {
  auto* window = platform::FindObjectOfType<AnnouncementView>(true);
  ASSERT_NE(window, nullptr);
  window->StartCoroutine(window->InitializeInternal(nullptr));
  engine.Tick(0.1f);
  ASSERT_TRUE(window->IsOpen());
  platform::GameObject* area = window->uiElementHost->FindSceneObject(UIElementType::Close);
  ASSERT_NE(area, nullptr);
  auto* press = area->GetComponent<platform::Button>();
  ASSERT_NE(press, nullptr);
  press->onClick.Invoke();
  EXPECT_FALSE(window->IsOpen());
}

// A help page's tooltip has no ingredient: the box hides the ingredient's row, not itself; its close
// button hides the box.
TEST_F(ClientUISceneWindows, TheTooltipBoxHidesOnlyItsIngredientRowAndClosesByItsButton) {
  auto* tip = platform::FindObjectOfType<TooltipView>(true);
  ASSERT_NE(tip, nullptr);
  tip->StartCoroutine(tip->InitializeInternal(nullptr));
  engine.Tick(0.1f);
  ASSERT_NE(tip->tooltip.get(), nullptr);
  tip->SetActiveTooltip(true);
  tip->SetData("Title", "What it does", nullptr);
  EXPECT_TRUE(tip->tooltip->activeSelf());
  ASSERT_NE(tip->txtIngredient.get(), nullptr);
  EXPECT_FALSE(tip->txtIngredient->transform().parent()->gameObject().activeSelf());
  ASSERT_NE(tip->btnClose.get(), nullptr);
  tip->btnClose->uiButton->onClick.Invoke();
  EXPECT_FALSE(tip->tooltip->activeSelf());
}

TEST_F(ClientUISceneWindows, TheHudsStatRowsShowEachStatOfTheCharacterOnceAndHealthOverItsWhole) {
  auto* hud = platform::FindObjectOfType<HUDView>(true);
  ASSERT_NE(hud, nullptr);
  auto* holder = dynamic_cast<StatUiHolder*>(hud->statUiHolder.get());
  ASSERT_NE(holder, nullptr);
  holder->Init();
  BM::StatData stats;
  stats.GetStat(BM::StatType::Health)->value = 120;
  stats.GetStat(BM::StatType::Damage)->value = 15;
  stats.GetStat(BM::StatType::Critical)->value = 7;
  holder->Display(&stats, 100, 1);
  std::vector<std::pair<BM::StatType, std::string>> shown;
  for (const auto& row : holder->statUIs)
    if (row && row->gameObject().activeSelf()) shown.emplace_back(row->statType, row->value->text());
  // The character lacks the other stats: their rows stay hidden rather than repeat one value.
  EXPECT_EQ(shown,
            (std::vector<std::pair<BM::StatType, std::string>>{
                {BM::StatType::Health, "100/120"}, {BM::StatType::Damage, "15.0"}, {BM::StatType::Critical, "7"}}));
}

// The quest window's daily rows stand under each other in its scrolled list, none over another,
// across the panel, the first at the list's top, each with its claim button inside it.
TEST_F(ClientUISceneWindows, TheDailyQuestRowsStandUnderEachOtherInsideTheQuestWindow) {
  auto* window = platform::FindObjectOfType<DailyQuestsView>(true);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(window->dailyQuest.get(), nullptr);
  platform::GameObject* frame = window->gameObject().FindInChildren("Frame");
  ASSERT_NE(frame, nullptr);
  platform::Canvas::ForceUpdateCanvases();
  const platform::Rect panel = platform::RectTransform::Of(*frame)->worldRect();
  const auto& rows = window->dailyQuest->dailyQuestUIs;
  ASSERT_GE(rows.size(), 2u);
  float lastTop = panel.yMax() + 1;
  for (const auto& row : rows) {
    const platform::Rect r = platform::RectTransform::Of(row->gameObject())->worldRect();
    EXPECT_GT(r.height, 0.0f);
    EXPECT_LE(r.yMax(), lastTop) << row->gameObject().name() << " reaches over the row above it";
    EXPECT_TRUE(r.x >= panel.x && r.xMax() <= panel.xMax()) << row->gameObject().name() << " leaves the panel";
    if (&row == &rows.front()) {
      EXPECT_TRUE(r.y >= panel.y && r.yMax() <= panel.yMax()) << row->gameObject().name() << " leaves the panel";
    }
    lastTop = r.yMin();
    platform::GameObject* claim = row->gameObject().FindInChildren("Claim");
    ASSERT_NE(claim, nullptr);
    const platform::Rect c = platform::RectTransform::Of(*claim)->worldRect();
    EXPECT_TRUE(r.Contains(c.center())) << row->gameObject().name();
  }
}

// The arena's windows hold what a player registers with and follows a match by: the colosseum
// window's register and cancel buttons and team table, and the HUD's countdowns and result banners,
// hidden until a match shows them, each banner for its few seconds.
TEST_F(ClientUISceneWindows, TheColosseumWindowAndTheHudHoldWhatAMatchShows) {
  const auto find = [&]<class View>(View*) -> View* {
    const auto found = scene.gate->gameObject().GetComponentsInChildren<View>(true);
    return found.size() == 1 ? found.front() : nullptr;
  };
  // The colosseum's window and the clan war's, one each.
  std::vector<std::string> arenas;
  for (ColosseumView* colosseum : scene.gate->gameObject().GetComponentsInChildren<ColosseumView>(true)) {
    arenas.push_back(colosseum->gameObject().name());
    RegisterPanel* panel = colosseum->registerPanel.get();
    ASSERT_TRUE(panel) << arenas.back();
    EXPECT_TRUE(panel->buttonRegister && panel->buttonCancel && colosseum->arenaUI) << arenas.back();
  }
  EXPECT_EQ(arenas, (std::vector<std::string>{"ColosseumView", "ClanWarView"}));

  HUDView* hud = find(static_cast<HUDView*>(nullptr));
  ASSERT_TRUE(hud);
  HUDMatchOverlay& match = hud->matchOverlay;
  ASSERT_TRUE(match.arenaWin && match.arenaLose && match.arenaDraw && match.countdownTopText &&
              match.countdownMiddleText && match.matchDurationProgress);
  const auto shown = [&] {
    return std::vector<bool>{match.arenaWin->activeSelf(), match.arenaLose->activeSelf(),
                             match.arenaDraw->activeSelf()};
  };
  EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
  for (int kind = 0; kind < 3; ++kind) {
    SCOPED_TRACE(kind);
    hud->ShowResultBanner(kind);
    engine.Tick(0.1f);
    std::vector<bool> only(3, false);
    only[static_cast<std::size_t>(kind)] = true;
    EXPECT_EQ(shown(), only);
    for (int i = 0; i < 50; ++i) engine.Tick(0.1f);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false})) << "gone after its seconds";
  }
}

// The craft window a fire craft's button opens holds what a craft needs: an item slot of one cell,
// ingredient cells (each with its result mark) for the most a craft level opens, the bag of the
// inventory and the ingredients to take both from, and the item detail. Without them the window
// opened empty and no craft could be made.
TEST_F(ClientUISceneWindows, TheCraftWindowHoldsItsSlotCellsBagAndDetail) {
  auto* window = platform::FindObjectOfType<CraftView>(true);
  ASSERT_NE(window, nullptr);
  window->StartCoroutine(window->InitializeInternal(nullptr));
  engine.Tick(0.1f);
  ASSERT_NE(window->equipmentCraftView.get(), nullptr);
  EXPECT_EQ(window->equipmentCraftView->numberSlotConfig, 1);
  ASSERT_NE(window->ingredientCraftView.get(), nullptr);
  const int32_t most = PlayerBehavior::CraftSlotFor(1 << 30, true);
  EXPECT_GE(window->ingredientCraftView->numberSlotConfig, most);
  EXPECT_GE(static_cast<int32_t>(window->ingredientCraftViewImage.size()), most);
  BagUI* bag = window->bagUI.get();
  ASSERT_NE(bag, nullptr);
  EXPECT_NE(dynamic_cast<IItemListUI*>(bag->inventoryUI.get()), nullptr);
  EXPECT_NE(dynamic_cast<IItemListUI*>(bag->ingredientUI.get()), nullptr);
  ASSERT_NE(bag->tabsUI.get(), nullptr);
  EXPECT_EQ(bag->tabsUI->buttons.size(), 2u) << "the inventory and the ingredients";
  EXPECT_NE(window->itemView.get(), nullptr);
}

}  // namespace client_ui_scene_windows_test
