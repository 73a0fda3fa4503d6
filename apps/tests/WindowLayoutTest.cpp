// Every window of the composed client, logged in to the composed server over the loopback
// transport, opened with the session's data as the gallery opens it: on the portrait reference
// screen and on a landscape one it lies inside the screen and its panel, its texts fit and are big
// enough to read, its controls do not lie over each other, a list with rows shows them, and a tap on
// each of its buttons reaches the button and runs what it is bound to.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "appearance/PreviewCharacterUi.h"
#include "appearance/ui/EquipmentSetUI.h"
#include "apps/common/ClientComposition.h"
#include "apps/common/WindowGallery.h"
#include "apps/tests/ClientLoopback.h"
#include "apps/tests/ServerSceneRun.h"
#include "apps/tests/WindowChecks.h"
#include "arenas/newarena/NewArena.h"
#include "arenas/newarena/NewArenaManager_Client.h"
#include "arenas/newarena/NewArenaManager_Server.h"
#include "arenas/newarena/NewArenaProxy.h"
#include "arenas/seasons/SeasonEventCalls.h"
#include "arenas/ui/EventView.h"
#include "arenas/ui/LeaderboardV2View.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterEquipments.h"
#include "characters/ports/ICharacterItems.h"
#include "clans/placement/BuildingListView.h"
#include "clans/placement/BuildingPlacementController.h"
#include "clans/placement/BuildingPlacementGhost.h"
#include "clans/placement/WorldPlacementController.h"
#include "clans/ui/ClanManagerView.h"
#include "clans/ui/ClanSearchPanel.h"
#include "clans/ui/HatchPetView.h"
#include "data/model/ItemPack.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/ChatRecords.h"
#include "data/records/Clan.h"
#include "data/records/Dialog.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Item.h"
#include "data/records/ItemPrices.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/LootRecords.h"
#include "data/records/NoticeRecords.h"
#include "data/static/DataHolder.h"
#include "events/ClientCurrencyManager.h"
#include "events/ClientQuestManager.h"
#include "events/IngameNotifyManager.h"
#include "events/NoticeViews.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "hud/main/HUDView.h"
#include "hud/map/MapVillagePanel.h"
#include "hud/map/ObjectSelection.h"
#include "hud/map/WorldMapView.h"
#include "hud/widgets/TimeCountDown.h"
#include "hud/windows/MyCharacterInfoView.h"
#include "hud/windows/SurvivalBattleHUDView.h"
#include "hud/windows/SurvivalBattleUI.h"
#include "items/actions/ItemCommands.h"
#include "items/ui/CraftView.h"
#include "items/ui/IngredientUI.h"
#include "items/ui/IngredientView.h"
#include "items/ui/ItemUI.h"
#include "items/ui/StatUI.h"
#include "market/PackagePurchaseView.h"
#include "market/ShopView.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Service.h"
#include "platform/media/RenderTexture.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/records/Json.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/InputField.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/TapPoint.h"
#include "platform/widgets/Text.h"
#include "quests/events/SeasonUI.h"
#include "quests/profile/ChangeNameView.h"
#include "quests/ui/QuestView.h"
#include "server/datahub/BattleManager.h"
#include "server/tests/LoginTestWorld.h"
#include "session/ClientManager.h"
#include "session/LoginView.h"
#include "session/NetworkManagerMMO.h"
#include "social/chat/ChatLink.h"
#include "social/chat/ChatView.h"
#include "social/notices/HistoryRewardView.h"
#include "social/notices/NotificationView.h"
#include "tools/e2e/BatchCraftSteps.h"
#include "tools/e2e/BatchStepSupport.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIElementHost.h"
#include "ui/UIManager.h"
#include "ui/ports/IUIResourceDatabase.h"
#include "ui/widgets/BagUI.h"
#include "ui/widgets/BoxUI.h"
#include "ui/widgets/TabsUI.h"
#include "uiscene/Captions.h"
#include "world/manager/WorldManager.h"

namespace window_layout_test {

using namespace login_test;
using server_scene_test::ServerSceneRun;

struct Screenful {
  const char* name;
  int width, height;
};
constexpr Screenful kPortrait{"portrait", 1080, 1920};
constexpr Screenful kLandscape{"landscape", 1920, 1080};

class WindowLayoutTest : public client_loopback::ClientLoopback {
 protected:
  // Registered and logged in as a player does, until the login initialisation has completed.
  void LogIn(const std::string& user) {
    ASSERT_NO_FATAL_FAILURE(ClientLoopback::LogIn(user, /*builtInResources=*/true));
    Tick(60);
    // A new character's bag is empty: it wins an item, as from a kill, for the windows that show
    // one.
    const int given = server.In([] {
      int players = 0;
      for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>()) {
        if (!player->connectionToClient()) continue;
        auto item = std::make_shared<KDR::DataModels::BaseModels::Equipment>();
        item->itemId = kGivenItem;
        player->AddEquipmentsOnKill({item}, {});
        ++players;
      }
      return players;
    });
    ASSERT_EQ(given, 1) << "the server holds the player";
    Tick(60);
  }
  static constexpr int32_t kGivenItem = 12;
  void SetScreen(const Screenful& screen) {
    InClient([&] { platform::Screen::SetResolution(screen.width, screen.height); });
    Tick(2);
  }
  // The gallery's window, opened and given its moment to fill and settle.
  BaseView* Open(const app::GalleryWindow& entry) {
    BaseView* view = InClient([&] { return app::OpenGalleryWindow(*parts.ui, entry); });
    Tick(40);
    return view && InClient([&] { return view->IsOpen(); }) ? view : nullptr;
  }

  // Frames of both sides, for what a tap sent to arrive.
  void Settle() {
    for (int i = 0; i < 12; ++i) {
      server.Tick();
      client->engine.Tick(ServerSceneRun::kDt);
    }
  }
  // A tap on each of the open window's buttons, the window opened again as the gallery opens it
  // after each tap.
  window_checks::TapReport TapEveryButton(BaseView& view, const app::GalleryWindow& entry) {
    platform::EngineScope scope(client->engine);
    return window_checks::TapEveryControl(
        view,
        [&]() -> BaseView* {
          BaseView* again = nullptr;
          {
            platform::EngineScope outer(client->engine);
            again = app::OpenGalleryWindow(*parts.ui, entry);
          }
          // A window that opens after a moment (the link notice) is given a few frames more.
          for (int i = 0; i < 12 || (i < 30 && again && !again->IsOpen()); ++i) {
            server.Tick();
            client->engine.Tick(ServerSceneRun::kDt);
          }
          return again && again->IsOpen() ? again : nullptr;
        },
        [&] { Settle(); });
  }

  // A tap at the middle of a control, through the hit test, as a finger's; false where it is hidden.
  bool TapControl(platform::GameObject* control) {
    return InClient([&] {
      auto* rect = control ? platform::RectTransform::Of(*control) : nullptr;
      auto* events = platform::EventSystem::Instance();
      if (!rect || !events || !control->activeInHierarchy()) return false;
      platform::Canvas::ForceUpdateCanvases();
      events->Tap(rect->worldRect().center());
      return true;
    });
  }
  // Each open window but `keep` (and the HUD's own) put away, as a player puts away what the land's
  // arrival opened (its notices, the naming window) before tapping what lies under them.
  void PutAwayWindows(const BaseView* keep = nullptr) {
    InClient([&] {
      for (const auto& ref : parts.ui->Views())
        if (BaseView* open = ref.get();
            open && open != keep && open->IsOpen() && !open->IsDefaultView() && !open->isBlockManagerRayscast)
          open->Close();
    });
  }
  // The server's account of the logged-in player.
  std::string Account() {
    return server.In([] {
      for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>())
        if (player->connectionToClient()) return player->authenticatedAccount();
      return std::string();
    });
  }

  // With GAME_LAYOUT_TEST_PICTURES=<folder>, the screen as it is now, as <folder>/<name>.png.
  void Picture(const std::string& name) {
    const char* folder = std::getenv("GAME_LAYOUT_TEST_PICTURES");
    if (!folder || !*folder) return;
    const std::string error = InClient(
        [&] { return platform::ScreenCapture::WritePng(client->engine, std::string(folder) + "/" + name + ".png"); });
    EXPECT_EQ(error, "") << name;
  }
};

// A window the gallery names as still unlaid is reported with its reason, and not checked.
bool Unlaid(const app::GalleryWindow& entry) {
  if (!entry.unlaid) return false;
  std::cout << "[ UNLAID   ] " << entry.name << ": " << entry.unlaid << std::endl;
  return true;
}

std::string Lines(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& line : faults) all += "\n  " + line;
  return all;
}

// The gallery's table holds every window of the scene, so that no window goes unchecked.
TEST_F(WindowLayoutTest, TheGalleryHoldsEveryWindowOfTheScene) {
  ASSERT_NO_FATAL_FAILURE(Compose("gia", /*builtInResources=*/true));
  InClient([&] {
    for (platform::Canvas* canvas : {parts.ui->gateCanvas.get(), parts.ui->loginCanvas.get()}) {
      ASSERT_NE(canvas, nullptr);
      for (const auto& child : canvas->gameObject().children()) {
        // The login view is checked before the player is in, below.
        if (!child->GetComponent<BaseView>() || child->name() == "LoginView") continue;
        const auto windows = app::GalleryWindows();
        const bool listed = std::any_of(windows.begin(), windows.end(),
                                        [&](const app::GalleryWindow& w) { return child->name() == w.name; });
        EXPECT_TRUE(listed) << child->name() << " is a window of the scene and not in the gallery";
      }
    }
  });
}

// Each of the game's questions and answers is a help dialog with its question and its answer in
// every language the game speaks.
TEST_F(WindowLayoutTest, EachQuestionOfTheHelpHasItsAnswerInEveryLanguage) {
  ASSERT_NO_FATAL_FAILURE(Compose("faq", /*builtInResources=*/true));
  namespace BM = KDR::DataModels::BaseModels;
  InClient([&] {
    const auto& pages = parts.ui->fAQDataHolder.faqGeneral;
    EXPECT_FALSE(pages.empty());
    for (const FAQDataSORef& page : pages) {
      ASSERT_NE(page, nullptr);
      SCOPED_TRACE(page->dialogId);
      const auto dialog = BM::DataHolder::Instance().GetData<BM::Dialog>(page->dialogId);
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->dialogType, BM::DialogType::Help);
      ASSERT_GE(dialog->languageItem.size(), 2u);
      for (const auto& language : dialog->languageItem) {
        ASSERT_NE(language, nullptr);
        EXPECT_FALSE(language->Name.empty());
        EXPECT_FALSE(language->Description.empty());
      }
    }
  });
}

// Before the player is in, the login view shows alone, and it lies on the screen legibly.
TEST_F(WindowLayoutTest, TheLoginViewShowsAloneAndLegibly) {
  ASSERT_NO_FATAL_FAILURE(Compose("lia", /*builtInResources=*/true));
  for (const Screenful& screen : {kPortrait, kLandscape}) {
    SCOPED_TRACE(screen.name);
    SetScreen(screen);
    InClient([&] {
      BaseView* login = app::FindGalleryWindow(*parts.ui, "LoginView");
      ASSERT_NE(login, nullptr);
      EXPECT_TRUE(login->IsOpen());
      // The game's windows the boot opens stay out of sight, and out of reach, behind it.
      const auto* cover = parts.ui->gateCanvas->GetComponent<platform::CanvasGroup>();
      const bool gateHidden = cover && cover->alpha() <= 0 && !cover->blocksRaycasts();
      for (const auto& view : parts.ui->Views())
        if (view && view->IsOpen() && view->gameObject().parent() == &parts.ui->gateCanvas->gameObject() && !gateHidden)
          ADD_FAILURE() << view->gameObject().name() << " shows before the player is in";
      const std::vector<std::string> faults = window_checks::GeometryFaults(*login);
      EXPECT_TRUE(faults.empty()) << Lines(faults);
    });
    Picture(std::string("LoginView-") + screen.name);
  }
}

class WindowLayoutOnScreen : public WindowLayoutTest, public ::testing::WithParamInterface<Screenful> {};

// Every window of the gallery, with what the session holds, in both screens.
TEST_P(WindowLayoutOnScreen, EveryWindowLiesOnTheScreenLegibly) {
  ASSERT_NO_FATAL_FAILURE(LogIn("wia"));
  SetScreen(GetParam());
  for (const app::GalleryWindow& entry : app::GalleryWindows()) {
    SCOPED_TRACE(entry.name);
    if (Unlaid(entry)) continue;
    BaseView* view = Open(entry);
    if (!view) {
      ADD_FAILURE() << entry.name << " does not open";
      continue;
    }
    const std::vector<std::string> faults = InClient([&] { return window_checks::GeometryFaults(*view); });
    EXPECT_TRUE(faults.empty()) << entry.name << Lines(faults);
    Picture(std::string(entry.name) + "-" + GetParam().name);
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowLayoutOnScreen, ::testing::Values(kPortrait, kLandscape),
                         [](const ::testing::TestParamInfo<Screenful>& info) { return std::string(info.param.name); });

// What a window the gallery opens says, beyond its geometry: each row names a window and what a
// player finds missing in it, one line a fault.
struct FilledWindow {
  const char* name;
  std::vector<std::string> (*faults)(BaseView& view);
};

platform::Text* ChildText(platform::Component& owner, const char* name) {
  platform::Transform* child = owner.transform().Find(name);
  return child ? child->gameObject().GetComponent<platform::Text>() : nullptr;
}

// Each place of the map names itself by its pin, in its selection's words, and not over the pin
// (the area clash's buildings, close together, are named by a tap).
std::vector<std::string> UnnamedPlaces(BaseView& view) {
  auto* map = dynamic_cast<WorldMapView*>(&view);
  MapVillagePanel* places = map ? map->mapVillagePanel.get() : nullptr;
  if (!places) return {"the map has no places layer"};
  std::vector<std::string> faults;
  int named = 0;
  platform::Canvas::ForceUpdateCanvases();
  for (ObjectSelection* place : places->gameObject().GetComponentsInChildren<ObjectSelection>(false)) {
    if (place->gameObject().name() == "AreaClash") continue;
    const std::string path = window_checks::PathOf(place->gameObject());
    platform::Text* name = ChildText(*place, ObjectSelection::kNameLabel);
    if (!name || !name->gameObject().activeInHierarchy()) {
      faults.push_back(path + ": the place shows no name");
      continue;
    }
    if (name->text().empty() || name->text() != place->name)
      faults.push_back(path + ": reads \"" + std::string(name->text()) + "\" for the place " + place->name);
    const platform::Rect pin = platform::RectTransform::Of(place->gameObject())->worldRect();
    const platform::Rect label = platform::RectTransform::Of(name->gameObject())->worldRect();
    if (label.xMin() < pin.xMax() - 1 && pin.xMin() < label.xMax() - 1 && label.yMin() < pin.yMax() - 1 &&
        pin.yMin() < label.yMax() - 1)
      faults.push_back(path + ": its name lies over its pin");
    ++named;
  }
  if (named < 4) faults.push_back("the map names " + std::to_string(named) + " places, fewer than its fixed four");
  return faults;
}

// A daily event's state ("Starts in", "Ends in") is followed by its time.
std::vector<std::string> UntimedSeasonStates(BaseView& view) {
  std::vector<std::string> faults;
  int states = 0;
  // The daily events follow the wall clock: late in the day every one of them may have ended, and
  // then no cell has a state to show.
  int live = 0;
  for (SeasonUI* cell : view.gameObject().GetComponentsInChildren<SeasonUI>(false))
    if (cell->GetEventState() == EventState::Preparation || cell->GetEventState() == EventState::InProgress) ++live;
  for (SeasonUI* cell : view.gameObject().GetComponentsInChildren<SeasonUI>(false))
    for (UIElementHost* group : {cell->beforeHost.get(), cell->runningHost.get()}) {
      if (!group || !group->gameObject().activeInHierarchy()) continue;
      ++states;
      platform::Text* label = group->FindText(UIElementType::Label);
      platform::Text* time = group->FindText(UIElementType::Time);
      if (!label || std::string(label->text()).empty())
        faults.push_back(window_checks::PathOf(group->gameObject()) + ": a state with no label");
      if (!time || std::string(time->text()).empty())
        faults.push_back(window_checks::PathOf(group->gameObject()) + ": \"" +
                         (label ? std::string(label->text()) : std::string()) + "\" with no time");
    }
  if (states == 0 && live > 0)
    faults.push_back("the daily list shows no state of its " + std::to_string(live) + " coming or running events");
  return faults;
}

std::vector<std::string> SilentNotice(BaseView& view) {
  auto* notice = dynamic_cast<NotificationView*>(&view);
  platform::Text* text = notice ? notice->description.get() : nullptr;
  if (!text || !text->gameObject().activeInHierarchy() || std::string(text->text()).empty())
    return {"the notice says nothing"};
  return {};
}

// The bag has the character's ingredient places, and shows what it holds.
std::vector<std::string> UnfilledIngredients(BaseView& view) {
  auto* bag = dynamic_cast<IngredientView*>(&view);
  IngredientUI* grid = bag ? bag->ingredientUI.get() : nullptr;
  const ILocalPlayer* player = UIManager::LocalPlayer();
  if (!grid || !player) return {"no ingredient grid or no player"};
  std::vector<std::string> faults;
  const int32_t places = player->GetFinalIngredientSlot();
  if (places < 1 || grid->slotNumber != places)
    faults.push_back("the grid has " + std::to_string(grid->slotNumber) + " places, the character " +
                     std::to_string(places));
  const std::size_t held = player->GetContainerItems(ILocalPlayer::ItemContainer::Ingredient).size();
  std::size_t shown = 0;
  for (ItemUI* cell : grid->ItemUIs())
    if (cell && !cell->Empty() && cell->gameObject().activeInHierarchy()) ++shown;
  if (shown != held)
    faults.push_back("the grid shows " + std::to_string(shown) + " ingredients of " + std::to_string(held));
  return faults;
}

std::vector<std::string> NoEgg(BaseView& view) {
  auto* hatch = dynamic_cast<HatchPetView*>(&view);
  platform::Image* egg = hatch ? hatch->eggSprite.get() : nullptr;
  if (!egg || !egg->gameObject().activeInHierarchy() || !egg->sprite()) return {"the window shows no egg"};
  return {};
}

constexpr FilledWindow kFilledWindows[] = {
    {"WorldMapView", &UnnamedPlaces},
    {"SeasonProgressView", &UntimedSeasonStates},
    {IngameNotifyManager::LINK_NOTICE_VIEW, &SilentNotice},
    {"IngredientView", &UnfilledIngredients},
    {"HatchPetView", &NoEgg},
};

TEST_F(WindowLayoutTest, EachWindowShowsWhatItIsFilledWith) {
  ASSERT_NO_FATAL_FAILURE(LogIn("fia"));
  SetScreen(kPortrait);
  for (const FilledWindow& row : kFilledWindows) {
    SCOPED_TRACE(row.name);
    const app::GalleryWindow* entry = nullptr;
    for (const app::GalleryWindow& window : app::GalleryWindows())
      if (std::string_view(window.name) == row.name) entry = &window;
    ASSERT_NE(entry, nullptr) << row.name << " is not in the gallery";
    BaseView* view = Open(*entry);
    ASSERT_NE(view, nullptr) << row.name << " does not open";
    const std::vector<std::string> faults = InClient([&] { return row.faults(*view); });
    EXPECT_TRUE(faults.empty()) << row.name << Lines(faults);
  }
}

// The batch client's gallery draws each window that opens into its folder, one picture a window,
// and says when it is done.
TEST_F(WindowLayoutTest, TheGalleryWritesAPictureOfEachWindowThatOpens) {
  ASSERT_NO_FATAL_FAILURE(LogIn("gal"));
  const std::filesystem::path folder = scratch.path() / "gallery";
  std::filesystem::create_directories(folder);
  bool done = false;
  app::WindowGallery* gallery = InClient([&] {
    auto* g = platform::GameObject::Create("WindowGallery")->AddComponent<app::WindowGallery>();
    g->folder = folder.string();
    g->settleFrames = 3;
    g->done = [&done] { done = true; };
    return g;
  });
  Tick(static_cast<int>(app::GalleryWindows().size()) * 10 + 60, [&] { return done; });
  ASSERT_TRUE(done) << "the gallery went through its windows";
  const int written = InClient([&] { return gallery->written(); });
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".png" && std::filesystem::file_size(entry.path()) > 0) ++files;
  EXPECT_EQ(files, written);
  for (const char* window : {"MailBoxView", "TeleportView", "ItemView", "IngredientView"})
    EXPECT_TRUE(std::filesystem::exists(folder / (std::string(window) + ".png"))) << window;
  // The windows it opened are closed again.
  EXPECT_FALSE(InClient([&] { return app::FindGalleryWindow(*parts.ui, "MailBoxView")->IsOpen(); }));
}

// A character that fell before the gallery starts is revived through the HUD's revive, as a player
// taps it, and the windows that close on a death are pictured with it standing again.
TEST_F(WindowLayoutTest, TheGalleryRevivesAFallenCharacterBeforeItsPictures) {
  ASSERT_NO_FATAL_FAILURE(LogIn("gdd"));
  server.In([] {
    for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>())
      if (player->connectionToClient()) player->SetHealth(0);
  });
  const auto down = [&] {
    return InClient([] {
      const ILocalPlayer* player = UIManager::LocalPlayer();
      return player && player->health() < 1;
    });
  };
  Tick(120, down);
  ASSERT_TRUE(down()) << "the character fell";
  const std::filesystem::path folder = scratch.path() / "gallery";
  std::filesystem::create_directories(folder);
  platform::LogCapture log;
  bool done = false;
  InClient([&] {
    auto* g = platform::GameObject::Create("WindowGallery")->AddComponent<app::WindowGallery>();
    g->folder = folder.string();
    g->settleFrames = 3;
    g->done = [&done] { done = true; };
  });
  Tick(app::WindowGallery::kReviveFrames + static_cast<int>(app::GalleryWindows().size()) * 10 + 60,
       [&] { return done; });
  ASSERT_TRUE(done) << "the gallery went through its windows";
  EXPECT_TRUE(log.Contains("revived through the HUD first"));
  EXPECT_FALSE(down()) << "the character stands again";
  EXPECT_FALSE(log.Contains("the character is dead, and the window closes")) << Lines(log.Texts());
  for (const char* window : {"InventoryView", "MyCharacterInfoView", "ShopIAPView", "MarketPlaceView"})
    EXPECT_TRUE(std::filesystem::exists(folder / (std::string(window) + ".png"))) << window;
}

// A tap on each button of each window reaches it and runs what it is bound to; a button bound to
// nothing fails, so a new unbound button fails this test.
TEST_F(WindowLayoutTest, EveryButtonOfEveryWindowRunsItsHandlerWhenTapped) {
  ASSERT_NO_FATAL_FAILURE(LogIn("tia"));
  SetScreen(kPortrait);
  int tapped = 0;
  for (const app::GalleryWindow& entry : app::GalleryWindows()) {
    SCOPED_TRACE(entry.name);
    if (Unlaid(entry)) continue;
    BaseView* view = Open(entry);
    if (!view) {
      ADD_FAILURE() << entry.name << " does not open";
      continue;
    }
    const window_checks::TapReport report = TapEveryButton(*view, entry);
    tapped += report.tapped;
    for (const std::string& path : report.untried)
      std::cout << "[ UNTRIED  ] " << path << ": the window did not open again after the tap before" << std::endl;
    EXPECT_TRUE(report.faults.empty()) << entry.name << Lines(report.faults);
  }
  EXPECT_GT(tapped, 0);
}

// The gallery's entry of the window of that name.
const app::GalleryWindow& GalleryEntry(std::string_view name) {
  for (const app::GalleryWindow& entry : app::GalleryWindows())
    if (name == entry.name) return entry;
  ADD_FAILURE() << name << " is not in the gallery";
  return app::GalleryWindows().front();
}

// The leaderboard window has a tab for each event the server ranks, each named after its own board
// in the player's language, and a tab shows the rows of its own event's ranking, also when it is
// picked sooner after the last than the server answers a connection's next request.
TEST_F(WindowLayoutTest, EachLeaderboardTabNamesItsOwnBoardAndShowsItsOwnRanking) {
  namespace BM = KDR::DataModels::BaseModels;
  ASSERT_NO_FATAL_FAILURE(LogIn("lbt"));
  SetScreen(kPortrait);
  auto* board = dynamic_cast<LeaderboardV2View*>(Open(GalleryEntry("LeaderboardV2View")));
  ASSERT_NE(board, nullptr) << "the window opens with its tabs";
  struct Tab {
    int32_t event = 0;
    std::string label, name;
    bool clan = false;
    platform::GameObject* button = nullptr;
  };
  const std::vector<Tab> tabs = InClient([&] {
    std::vector<Tab> out;
    for (std::size_t i = 0; i < board->tabButtons.size() && i < board->gameEventHasLeaderboard.size(); ++i) {
      const GameEventData& event = *board->gameEventHasLeaderboard[i];
      const auto config = BM::DataHolder::Instance().GetData<BM::LeaderboardConfig>(event.leaderboardConfig);
      Tab tab;
      tab.event = std::stoi(event.id.str());
      tab.label = board->tabLabels[i] ? board->tabLabels[i]->text() : std::string();
      tab.name = config ? config->GetName(UIManager::GetLanguageID()).str() : std::string();
      tab.clan = config && config->leaderboardType == BM::LeaderboardType::Clan;
      tab.button = board->tabButtons[i] ? &board->tabButtons[i]->gameObject() : nullptr;
      out.push_back(tab);
    }
    return out;
  });
  ASSERT_GE(tabs.size(), 2u);
  std::set<std::string> labels;
  for (const Tab& tab : tabs) {
    SCOPED_TRACE(tab.event);
    EXPECT_FALSE(tab.name.empty()) << "the event's board is one the server ranks";
    EXPECT_EQ(tab.label, tab.name);
    EXPECT_TRUE(labels.insert(tab.label).second) << tab.label << " names two tabs";
  }
  // A player ranked on each player board, one of its own.
  const auto ranked = [](int32_t event) { return "Ranked" + std::to_string(event); };
  server.In([&] {
    for (const Tab& tab : tabs)
      if (!tab.clan) server.scene.hub->leaderboardScores[tab.event][ranked(tab.event)] = 7;
  });
  // From the last tab back: the first tap comes right after the opening asked for the first board.
  int shown = 0;
  for (auto tab = tabs.rbegin(); tab != tabs.rend(); ++tab) {
    if (tab->clan) continue;
    SCOPED_TRACE(tab->label);
    ASSERT_TRUE(TapControl(tab->button));
    const auto answered = [&] {
      return board->currentGameEventConfigId == tab->event && !board->loadingShown && !board->playerRows.empty() &&
             board->playerRows.front()->characterName.str() == ranked(tab->event);
    };
    Tick(300, answered);
    EXPECT_TRUE(InClient(answered))
        << "the tab's rows are its own event's ranking: the window shows board " << InClient([&] {
             return std::to_string(board->currentGameEventConfigId) + (board->loadingShown ? ", still loading" : "") +
                    ", first row '" +
                    (board->playerRows.empty() ? std::string() : board->playerRows.front()->characterName.str()) + "'";
           });
    // The list shows while the event runs; a cover says why it does not otherwise.
    InClient([&] {
      const LeaderboardRowWidgets& first = board->rowWidgets.front();
      if (board->coverDialog != 0) return;
      ASSERT_TRUE(first.root && first.root->activeInHierarchy());
      EXPECT_EQ(first.name->text(), ranked(tab->event));
      ++shown;
    });
  }
  std::cout << "[ INFO     ] " << shown << " running boards listed their rows" << std::endl;
}

// Each price a window shows stands beside the picture of the currency it is paid in: the shop
// keeper's boxes, the premium shop's, the season event's paid roll and the rename, whose price
// follows the character's record through a rename.
TEST_F(WindowLayoutTest, EachPriceShowsItsAmountBesideItsCurrencysPicture) {
  namespace BM = KDR::DataModels::BaseModels;
  ASSERT_NO_FATAL_FAILURE(LogIn("pri"));
  SetScreen(kPortrait);
  const std::string account = Account();
  // The rename's price as the server weighs it, from the character's record.
  const auto renamePrice = [&] {
    return server.In([&] {
      const auto record = server.scene.hub->GetCharacterData(account);
      const auto config = server.scene.hub->gameDataConfig();
      return static_cast<int32_t>(
          PlayerBehavior::GetChangeNameCost(config ? config->costChangeName : BM::GameDataConfig{}.costChangeName,
                                            record ? record->changeNameNumber : 0));
    });
  };
  struct Price {
    std::string what;
    platform::Text* text = nullptr;
    platform::Image* icon = nullptr;
    BM::CurrencyData cost;
  };
  const auto boxes = [](const std::vector<platform::Ref<BoxUI>>& cells, std::vector<Price>& out) {
    for (const auto& ref : cells)
      if (BoxUI* cell = ref.get(); cell && cell->item && !cell->item->cost.empty() && cell->item->cost.front())
        out.push_back(
            {cell->item->GetName(0).str(), cell->price.get(), cell->iconCost.get(), *cell->item->cost.front()});
  };
  int32_t rename = renamePrice();
  struct Row {
    const char* window;
    std::function<std::vector<Price>(BaseView&)> prices;
  };
  const Row rows[] = {
      {"ShopView",
       [&](BaseView& view) {
         std::vector<Price> out;
         std::vector<platform::Ref<BoxUI>> shown;
         for (BoxUI* cell : view.gameObject().GetComponentsInChildren<BoxUI>(false)) shown.emplace_back(cell);
         boxes(shown, out);
         return out;
       }},
      {"ShopIAPView",
       [&](BaseView& view) {
         std::vector<Price> out;
         if (auto* shop = dynamic_cast<ShopView*>(&view)) boxes(shop->coinUiSlots, out);
         return out;
       }},
      {"EventView",
       [](BaseView& view) {
         auto* event = dynamic_cast<EventView*>(&view);
         auto* gacha = event ? dynamic_cast<MergeGachaEventUIHandle*>(event->eventUIHandle.get()) : nullptr;
         if (!gacha) return std::vector<Price>{};
         return std::vector<Price>{{"the paid roll", gacha->paidRollPriceText.get(), gacha->paidRollPriceIcon.get(),
                                    SeasonEventCalls::ClientGetRollCost()}};
       }},
      {"ChangeNameView",
       [&](BaseView& view) {
         auto* window = dynamic_cast<ChangeNameView*>(&view);
         UIElementHost* host = window ? window->playerDiamondMono.get() : nullptr;
         if (!host) return std::vector<Price>{};
         return std::vector<Price>{{"the rename", host->FindText(UIElementType::Cost),
                                    host->FindImage(UIElementType::Diamond),
                                    BM::CurrencyData(rename, BM::CurrencyID::Diamond)}};
       }},
  };
  const auto check = [&](const Row& row) {
    SCOPED_TRACE(row.window);
    BaseView* view = Open(GalleryEntry(row.window));
    ASSERT_NE(view, nullptr);
    // A shop's boxes arrive with the server's reply.
    Tick(200, [&] { return !row.prices(*view).empty(); });
    InClient([&] {
      const std::vector<Price> prices = row.prices(*view);
      EXPECT_FALSE(prices.empty()) << "the window shows a price";
      const IUIResourceDatabase* db = platform::Service<IUIResourceDatabase>::Get();
      ASSERT_NE(db, nullptr);
      for (const Price& price : prices) {
        SCOPED_TRACE(price.what);
        ASSERT_NE(price.text, nullptr);
        ASSERT_NE(price.icon, nullptr);
        EXPECT_EQ(price.text->text(), std::to_string(price.cost.value));
        const platform::SpriteRef sprite = db->CurrencySprite(price.cost.GetCurrencyType());
        EXPECT_NE(sprite, nullptr) << "currency " << price.cost.currencyId << " has a picture";
        EXPECT_NE(sprite, db->DefaultIcon());
        EXPECT_EQ(price.icon->sprite(), sprite) << "the price's picture is its currency's";
        EXPECT_EQ(price.icon->gameObject().activeInHierarchy(), price.text->gameObject().activeInHierarchy());
      }
    });
    InClient([&] { view->Close(); });
    Tick(10);
  };
  for (const Row& row : rows) check(row);

  // A rename through the window: the next one costs what the record now says.
  BaseView* view = Open(GalleryEntry("ChangeNameView"));
  ASSERT_NE(view, nullptr);
  auto* window = dynamic_cast<ChangeNameView*>(view);
  ASSERT_NE(window, nullptr);
  platform::GameObject* button = InClient([&]() -> platform::GameObject* {
    window->changeNameInputField->SetText("Renamed" + account.substr(0, 3));
    TabButtonUI* rename = window->buttonChangeName.get();
    return rename && rename->uiButton ? &rename->uiButton->gameObject() : nullptr;
  });
  ASSERT_TRUE(TapControl(button));
  Tick(300, [&] { return !window->IsOpen(); });
  ASSERT_FALSE(InClient([&] { return window->IsOpen(); })) << "the rename went through and closed the window";
  rename = renamePrice();
  EXPECT_GT(rename, 0) << "a second rename is paid for";
  check(rows[3]);
}

// The login calendar and the achievements the quest window needs, as the client holds them.
bool HoldsLoginAndAchievements() {
  const ClientQuestManager* quests = ClientQuestManager::Instance();
  const auto& login = quests ? quests->GetContinuousLoginQuestDatas() : nullptr;
  const auto& achievements = quests ? quests->GetAchievements() : nullptr;
  return login && !login->empty() && achievements && !achievements->empty();
}

// The gallery's way to open the window of that name, or null.
BaseView* (*GalleryOpener(std::string_view name))(UIManager&, BaseView&) {
  for (const app::GalleryWindow& entry : app::GalleryWindows())
    if (name == entry.name) return entry.open;
  return nullptr;
}

// A line of the reward history that names another character (a market order's buyer) shows that
// character's face and name when its row is tapped, inside the window and legibly.
TEST_F(WindowLayoutTest, ATappedHistoryRowShowsItsCharacter) {
  ASSERT_NO_FATAL_FAILURE(LogIn("hra"));
  namespace BM = KDR::DataModels::BaseModels;
  InClient([&] {
    auto buyer = std::make_shared<BM::CharacterHistoryContext>();
    buyer->characterName = "Mirabel";
    buyer->equipments = BM::CharacterHistoryContext::Visuals{};
    const BM::NotifyData sold =
        HistoryRewardView::CreateNotifyData(BM::CurrencyData(250, BM::CurrencyID::Gold), BM::BoxSourceType::None,
                                            BM::NotifyType::SoldItem, BM::HistoryLogActionType::Add);
    platform::Service<ISession>::Get()->AddHistoryRewards({sold}, buyer);
  });
  for (const Screenful& screen : {kPortrait, kLandscape}) {
    SCOPED_TRACE(screen.name);
    SetScreen(screen);
    auto* history = dynamic_cast<HistoryRewardView*>(Open(app::GalleryWindow{"HistoryRewardView"}));
    ASSERT_NE(history, nullptr);
    const bool tapped = InClient([&] {
      const auto& rows = history->Cells();
      HistoryRewardCell* row = rows.empty() ? nullptr : rows.front().get();
      if (!row || !row->button) return false;
      row->button->onClick.Invoke();
      return true;
    });
    ASSERT_TRUE(tapped) << "the history shows the line";
    Tick(10);
    EXPECT_TRUE(InClient([&] { return history->detailCharacterPanel->activeInHierarchy(); }));
    EXPECT_EQ(InClient([&] { return std::string(history->detailCharacterName->text()); }), "Mirabel");
    const std::vector<std::string> faults = InClient([&] { return window_checks::GeometryFaults(*history); });
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    Picture(std::string("HistoryRewardView-character-") + screen.name);
  }
}

// A quick-login guest's settings offer the page that links the guest to an account of its own: it
// lies on both screens legibly and runs what each of its buttons is bound to.
TEST_F(WindowLayoutTest, TheGuestsLinkPageLiesOnTheScreenAndRunsItsButtons) {
  ASSERT_NO_FATAL_FAILURE(Compose("gla", /*builtInResources=*/true));
  InClient([&] { parts.loginView->quickLogin->onClick.Invoke(); });
  Tick(60 * 60, [&] { return parts.session->IsLoginInitCompleted() || parts.session->IsLoginInitFailed(); });
  ASSERT_TRUE(InClient([&] { return parts.session->IsLoginInitCompleted(); })) << "the guest is in";
  Tick(60);
  const app::GalleryWindow entry{"LinkAccountView", GalleryOpener("LinkAccountView")};
  for (const Screenful& screen : {kPortrait, kLandscape}) {
    SCOPED_TRACE(screen.name);
    SetScreen(screen);
    BaseView* view = Open(entry);
    ASSERT_NE(view, nullptr) << "the guest's settings open at the link page";
    const std::vector<std::string> faults = InClient([&] { return window_checks::GeometryFaults(*view); });
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    EXPECT_TRUE(InClient([&] {
      BaseView* page = app::FindGalleryWindow(*parts.ui, "LinkAccountView");
      return page && page->gameObject().activeInHierarchy();
    })) << "the link page shows";
    Picture(std::string("LinkAccountView-guest-") + screen.name);
  }
  SetScreen(kPortrait);
  BaseView* view = Open(entry);
  ASSERT_NE(view, nullptr);
  const window_checks::TapReport report = TapEveryButton(*view, entry);
  EXPECT_GT(report.tapped, 0);
  EXPECT_TRUE(report.faults.empty()) << Lines(report.faults);
  for (const std::string& path : report.untried) ADD_FAILURE() << path << " was not tried";
}

// The windows of the lands' gates open only where their gate stands, and the quest window only
// with the quests a character is given once out of the beginner land: the character is put in each
// land, as a trip there leaves it, and each window lies on both screens legibly and runs what each
// of its buttons is bound to.
TEST_F(WindowLayoutTest, EachLandsGateWindowLiesOnTheScreenAndRunsItsButtonsInItsLand) {
  ASSERT_NO_FATAL_FAILURE(LogIn("lga"));
  // The ship land's server buttons and its move button are bound by the window only while they show
  // a server (the loopback server offers none to move to): hidden, they are not counted unbound.
  const std::vector<std::string> shipBoundWhenShown = {"ShipLandView/ChooseServer/Servers/ServerUI: ",
                                                       "ShipLandView/Detail/Move: "};
  const struct {
    const char* land;
    LandKind kind;
    const char* window;
    const std::vector<std::string>* boundWhenShown;
    // The window shows the quests the character is given once it has left the beginner land.
    bool quests = false;
  } cases[] = {{"CenterLand", LandKind::Center, "ShipLandView", &shipBoundWhenShown},
               {"CenterLand", LandKind::Center, "DailyQuestsView", nullptr, true},
               {"ShipLand", LandKind::Ship, "ShipLandView", &shipBoundWhenShown},
               {"UndeadLand", LandKind::Undead, "TeleportBackToCenterLandView", nullptr},
               {"WarLand", LandKind::War, "TeleportBattleModeView", nullptr},
               {"SurvivalLand", LandKind::Survival, "TeleportBattleModeView", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.window) + " in " + c.land);
    const auto putThere = [&] {
      const bool moved = server.In([&] {
        for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>())
          if (player->connectionToClient())
            return player->TeleportToLand(std::string_view(c.land), std::string_view(), {0, 0}, false,
                                          PlayerBehavior::TeleportMode::Normal, 0, false);
        return false;
      });
      EXPECT_TRUE(moved) << "the server puts the character in " << c.land;
      Tick(200, [&] {
        return InClient([&] {
          ILocalPlayer* me = parts.session->myCharacter();
          return me && me->land() == c.kind;
        });
      });
      if (c.quests) Tick(200, [&] { return InClient(HoldsLoginAndAchievements); });
    };
    putThere();
    ASSERT_TRUE(InClient([&] {
      ILocalPlayer* me = parts.session->myCharacter();
      return me && me->land() == c.kind;
    })) << "the character stands in "
        << c.land;
    if (c.quests) {
      ASSERT_TRUE(InClient(HoldsLoginAndAchievements)) << "the server gave the quests";
    }
    // As the gallery opens it, checked here.
    const app::GalleryWindow entry{c.window, GalleryOpener(c.window)};
    for (const Screenful& screen : {kPortrait, kLandscape}) {
      SCOPED_TRACE(screen.name);
      SetScreen(screen);
      BaseView* view = Open(entry);
      ASSERT_NE(view, nullptr) << c.window << " opens";
      const std::vector<std::string> faults = InClient([&] { return window_checks::GeometryFaults(*view); });
      EXPECT_TRUE(faults.empty()) << c.window << Lines(faults);
      Picture(std::string(c.window) + "-" + c.land + "-" + screen.name);
    }
    SetScreen(kPortrait);
    BaseView* view = Open(entry);
    ASSERT_NE(view, nullptr);
    const auto settle = [&] {
      for (int i = 0; i < 12; ++i) {
        server.Tick();
        client->engine.Tick(ServerSceneRun::kDt);
      }
    };
    const window_checks::TapReport report = [&] {
      platform::EngineScope scope(client->engine);
      return window_checks::TapEveryControl(
          *view,
          [&]() -> BaseView* {
            // A trip the tap sent took the character away: it is put back first.
            settle();
            {
              platform::EngineScope outer(client->engine);
              putThere();
            }
            BaseView* again = nullptr;
            {
              platform::EngineScope outer(client->engine);
              again = app::OpenGalleryWindow(*parts.ui, entry);
            }
            settle();
            return again && again->IsOpen() ? again : nullptr;
          },
          settle);
    }();
    EXPECT_GT(report.tapped, 0);
    std::vector<std::string> faults;
    for (const std::string& fault : report.faults) {
      const bool hiddenUntilBound = c.boundWhenShown && fault.ends_with("bound to nothing") &&
                                    std::any_of(c.boundWhenShown->begin(), c.boundWhenShown->end(),
                                                [&](const std::string& path) { return fault.starts_with(path); });
      if (!hiddenUntilBound) faults.push_back(fault);
    }
    EXPECT_TRUE(faults.empty()) << c.window << Lines(faults);
    for (const std::string& path : report.untried) ADD_FAILURE() << path << " was not tried";
  }
}

// A page of the help and a mob's page of the wiki: a page without a picture keeps no empty room
// for one, and says what it says right under its title; a page with one shows it there.
TEST_F(WindowLayoutTest, AGuidePageGivesAMissingPicturesRoomToItsText) {
  ASSERT_NO_FATAL_FAILURE(LogIn("gpa"));
  SetScreen(kPortrait);
  for (const char* name : {"WikiView", "WikipediaView"}) {
    SCOPED_TRACE(name);
    const app::GalleryWindow entry{name, GalleryOpener(name)};
    BaseView* view = Open(entry);
    ASSERT_NE(view, nullptr);
    Tick(5);
    InClient([&] {
      const auto rectOf = [&](const char* part) -> platform::Rect {
        platform::Transform* found = view->transform().Find(part);
        auto* rect = found ? platform::RectTransform::Of(found->gameObject()) : nullptr;
        return rect ? rect->worldRect() : platform::Rect{};
      };
      platform::Transform* icon = view->transform().Find("Icon");
      ASSERT_NE(icon, nullptr);
      auto* image = icon->gameObject().GetComponent<platform::Image>();
      const bool picture = image && image->enabled() && image->sprite();
      const platform::Rect title = rectOf("Name"), text = rectOf("Description"), room = rectOf("Icon");
      // Canvas units: the room between the title's foot and the text's head.
      const float scale = static_cast<float>(platform::Screen::width()) / 1080.0f;
      const float between = (title.yMin() - text.yMax()) / scale;
      if (picture) {
        EXPECT_GT(between, room.height / scale * 0.9f) << "the picture stands between the title and the text";
      } else {
        EXPECT_LT(between, 60.0f) << "the text stands right under the title";
      }
      EXPECT_EQ(std::string_view(name) == "WikipediaView", picture) << "a mob's page has its picture, a question none";
    });
    InClient([&] { view->Close(); });
    Tick(5);
  }
}

// The survival battle's overlay, as the server drives it: the server opens the battle (as its
// season event would), two players sign up by the battle's herald and the server's answer opens the
// overlay with the wait's notice; once the two are matched the battle's land carries the match to
// the first, whose overlay shows its match panel with the battle's state, time, the players alive
// and its kills. Each lies on both screens legibly, clear of the HUD's controls, and takes no tap
// meant for the world.
TEST_F(WindowLayoutTest, TheSurvivalBattlesOverlayLiesOnTheScreenWhileThePlayerWaitsForTheMatch) {
  // The second player logs in first, in a client of its own, and stays in while the first plays.
  ASSERT_NO_FATAL_FAILURE(ClientLoopback::LogIn("sbb", /*builtInResources=*/true));
  std::unique_ptr<login_test::ScratchContext> other = std::move(client);
  const std::shared_ptr<void> ending(nullptr, [&](void*) {
    if (other) LogicWorld::In(*other, [] { platform::Engine::Current().Shutdown(); });
  });
  ASSERT_NO_FATAL_FAILURE(ClientLoopback::LogIn("sba", /*builtInResources=*/true));
  static constexpr int32_t kSurvival = 6;
  using Phase = KDR::DataModels::BaseModels::ArenaPhase;
  const auto settle = [&] {
    for (int i = 0; i < 12; ++i) {
      server.Tick();
      client->engine.Tick(ServerSceneRun::kDt);
      other->engine.Tick(ServerSceneRun::kDt);
    }
  };
  const auto until = [&](const std::function<bool()>& done) {
    for (int i = 0; i < 60 && !InClient(done); ++i) settle();
    return InClient(done);
  };
  NewArena* arena = nullptr;
  // The battle opens for ten minutes.
  ASSERT_TRUE(server.In([&] {
    NewArenaManager_Server* arenas = NewArenaManager_Server::Instance();
    if (!arenas || !arenas->TryGetArena(kSurvival, arena) || !arena) return false;
    // The player stands in the battle's land, by its sign-up point (where the battle's news
    // reaches), and can pay the entry.
    const platform::Vector2 signUp = arena->Config()->arenaPosition + platform::Vector2{0, 6};
    for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>())
      if (player->connectionToClient()) {
        player->AddGold(10000);
        if (!player->TeleportToLand(std::string_view("SurvivalLand"), std::string_view(), signUp, true,
                                    PlayerBehavior::TeleportMode::Normal, 0, false))
          return false;
      }
    arena->StartArena(600.0f);
    return arena->CurrentPhase() == Phase::Init;
  })) << "the server holds the survival battle and opens it";
  const auto clientPhase = [&] {
    NewArenaProxy* proxy = nullptr;
    return NewArenaManager_Client::TryGetProxy(kSurvival, proxy) && proxy ? proxy->GetCurrentPhase() : Phase::Closing;
  };
  ASSERT_TRUE(until([&] {
    ILocalPlayer* me = parts.session->myCharacter();
    return me && me->land() == LandKind::Survival && clientPhase() == Phase::Init;
  })) << "the client stands in the battle's land and hears that the battle is open (land "
      << InClient([&] {
           ILocalPlayer* me = parts.session->myCharacter();
           return me ? static_cast<int>(me->land()) : -1;
         })
      << ", phase " << KDR::EnumName(InClient(clientPhase)) << ", proxy " << InClient([] {
           NewArenaProxy* proxy = nullptr;
           return NewArenaManager_Client::TryGetProxy(kSurvival, proxy) && proxy;
         })
      << ")";

  auto* overlay = InClient([&] { return parts.ui->FindView<SurvivalBattleHUDView>(); });
  ASSERT_NE(overlay, nullptr);
  InClient([&] {
    ISession* session = platform::Service<ISession>::Get();
    ILocalPlayer* me = session ? session->myCharacter() : nullptr;
    ASSERT_NE(me, nullptr);
    me->RequestRegisterNewArena(session->GetApiToken(), kSurvival, -1, -1);
  });
  LogicWorld::In(*other, [&] {
    ISession* session = platform::Service<ISession>::Get();
    ILocalPlayer* me = session ? session->myCharacter() : nullptr;
    ASSERT_NE(me, nullptr);
    me->RequestRegisterNewArena(session->GetApiToken(), kSurvival, -1, -1);
  });
  const auto shows = [&](const platform::GameObject* part) {
    return overlay->IsOpen() && part && part->activeInHierarchy();
  };
  ASSERT_TRUE(until([&] { return shows(overlay->notify.get()); }))
      << "the server's answer to the sign-up opens the overlay with the wait's notice";
  const auto check = [&](const char* state, platform::GameObject* shown) {
    for (const Screenful& screen : {kPortrait, kLandscape}) {
      SCOPED_TRACE(std::string(state) + " " + screen.name);
      SetScreen(screen);
      settle();
      const std::vector<std::string> faults = InClient([&] { return window_checks::GeometryFaults(*overlay); });
      EXPECT_TRUE(faults.empty()) << "SurvivalBattleHUDView" << Lines(faults);
      // It stands over the world, not over a control of the HUD beside it.
      InClient([&] {
        auto* notice = platform::RectTransform::Of(*shown);
        auto* hud = parts.ui->FindView<HUDView>();
        ASSERT_TRUE(notice && hud);
        const platform::Rect over = notice->worldRect();
        for (platform::Button* button : hud->gameObject().GetComponentsInChildren<platform::Button>(false)) {
          auto* rect = platform::RectTransform::Of(button->gameObject());
          if (!rect) continue;
          const platform::Rect r = rect->worldRect();
          const bool overlaps =
              r.xMin() < over.xMax() && over.xMin() < r.xMax() && r.yMin() < over.yMax() && over.yMin() < r.yMax();
          EXPECT_FALSE(overlaps) << "the notice lies over the HUD's " << window_checks::PathOf(button->gameObject());
        }
      });
      Picture(std::string("SurvivalBattleHUDView-") + state + "-" + screen.name);
    }
    SetScreen(kPortrait);
    settle();
    // An overlay beside the HUD: nothing in it is a control, and the world keeps its taps.
    const window_checks::TapReport report = [&] {
      platform::EngineScope scope(client->engine);
      return window_checks::TapEveryControl(*overlay,
                                            [&]() -> BaseView* { return overlay->IsOpen() ? overlay : nullptr; });
    }();
    EXPECT_EQ(report.tapped, 0) << state;
    EXPECT_TRUE(report.faults.empty()) << state << Lines(report.faults);
    EXPECT_TRUE(InClient([&] { return overlay->isBlockManagerRayscast; }));
  };
  EXPECT_FALSE(InClient([&] { return overlay->contentNotify->text().empty(); }))
      << "the notice says how long the wait is";
  check("waiting", overlay->notify.get());

  // The two are matched: the battle starts once its matchmaking has run.
  ASSERT_TRUE(until([&] {
    NewArenaProxy* proxy = nullptr;
    return NewArenaManager_Client::TryGetProxy(kSurvival, proxy) && proxy && proxy->GetMembers().size() == 2;
  })) << "the client hears both players signed up";
  server.In([&] { arena->SetPhase(Phase::Matchmaking); });
  for (int i = 0; i < 300 && server.In([&] { return arena->CurrentPhase(); }) != Phase::Battle; ++i) settle();
  ASSERT_EQ(server.In([&] { return arena->CurrentPhase(); }), Phase::Battle) << "the server matches the two";
  SurvivalBattleUI* panel = overlay->survivalBattleUI.get();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(until([&] { return clientPhase() == Phase::Battle && shows(&panel->gameObject()); }))
      << "the client, in the battle's land, holds the battle's state and its overlay shows the match panel (phase "
      << KDR::EnumName(InClient(clientPhase)) << ")";
  InClient([&] {
    EXPECT_FALSE(overlay->notify->activeInHierarchy()) << "the wait is over";
    EXPECT_EQ(panel->stateMatch->text(), UIManager::GetDialog(1015));
    EXPECT_EQ(panel->aliveText->text(), UIManager::GetDialog(1203));
    EXPECT_EQ(panel->alive->text(), "2") << "both fighters stand";
    EXPECT_EQ(panel->kill->text(), "0") << "the player has felled no one yet";
    ASSERT_NE(panel->timeCountDown.get(), nullptr);
    ASSERT_NE(panel->timeCountDown->timeCountdown.get(), nullptr);
  });
  // The countdown writes its first figure a moment after it starts.
  EXPECT_TRUE(until([&] { return !panel->timeCountDown->timeCountdown->text().empty(); }))
      << "the time the battle has left";
  check("battle", &panel->gameObject());
}

// Another player's profile opens on a second player in sight, as a tap on that player opens it: it
// lies on both screens legibly and each of its buttons runs what it is bound to.
TEST_F(WindowLayoutTest, AnotherPlayersProfileLiesOnTheScreenAndRunsItsButtons) {
  // The second player logs in first, in a client of its own, and stays in while the first plays.
  ASSERT_NO_FATAL_FAILURE(ClientLoopback::LogIn("opb", /*builtInResources=*/true));
  std::unique_ptr<login_test::ScratchContext> other = std::move(client);
  // Its engine ends with the test, as the first one's does.
  const std::shared_ptr<void> ending(nullptr, [&](void*) {
    if (other) LogicWorld::In(*other, [] { platform::Engine::Current().Shutdown(); });
  });
  ASSERT_NO_FATAL_FAILURE(ClientLoopback::LogIn("opa", /*builtInResources=*/true));
  const auto settle = [&] {
    for (int i = 0; i < 12; ++i) {
      server.Tick();
      client->engine.Tick(ServerSceneRun::kDt);
      other->engine.Tick(ServerSceneRun::kDt);
    }
  };
  const auto othersInSight = [&] {
    return InClient([] {
      int count = 0;
      for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>())
        if (!player->isLocalPlayer()) ++count;
      return count;
    });
  };
  for (int i = 0; i < 40 && othersInSight() == 0; ++i) settle();
  ASSERT_GT(othersInSight(), 0) << "the first player sees the second";
  const app::GalleryWindow* entry = nullptr;
  for (const app::GalleryWindow& row : app::GalleryWindows())
    if (std::string_view(row.name) == "CharacterInfoView") entry = &row;
  ASSERT_NE(entry, nullptr);
  const auto open = [&]() -> BaseView* {
    BaseView* view = nullptr;
    {
      platform::EngineScope outer(client->engine);
      view = app::OpenGalleryWindow(*parts.ui, *entry);
    }
    settle();
    return view && InClient([&] { return view->IsOpen(); }) ? view : nullptr;
  };
  for (const Screenful& screen : {kPortrait, kLandscape}) {
    SCOPED_TRACE(screen.name);
    SetScreen(screen);
    BaseView* view = open();
    ASSERT_NE(view, nullptr) << "the profile opens";
    const std::vector<std::string> faults = InClient([&] { return window_checks::GeometryFaults(*view); });
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    Picture(std::string("CharacterInfoView-") + screen.name);
  }
  SetScreen(kPortrait);
  BaseView* view = open();
  ASSERT_NE(view, nullptr);
  const window_checks::TapReport report = [&] {
    platform::EngineScope scope(client->engine);
    return window_checks::TapEveryControl(*view, open, settle);
  }();
  EXPECT_GT(report.tapped, 0);
  EXPECT_TRUE(report.faults.empty()) << Lines(report.faults);
  for (const std::string& path : report.untried) ADD_FAILURE() << path << " was not tried";
}

// The clan's building windows open only to a clan's member in the village the clan holds: the
// character founds a clan, which is given a village of the centre land and diamonds as a capture and
// the clan's operator leave its store, and stands in the village; the HUD's build button opens the
// build menu, whose entry places a building, and a tap on the building in the world opens its
// window. Each window lies on both screens legibly and runs what each of its buttons is bound to.
TEST_F(WindowLayoutTest, TheClanBuildingWindowsLieOnTheScreenAndRunTheirButtonsInTheClansVillage) {
  ASSERT_NO_FATAL_FAILURE(LogIn("cbw"));
  constexpr const char* kClanName = "Masons";
  struct Plot {
    std::string village;
    platform::Vector2 at;
  };
  const std::optional<Plot> plot = server.In([&]() -> std::optional<Plot> {
    BattleManager* hub = server.scene.hub;
    WorldManager* world = WorldManager::Existing();
    PlayerBehavior* me = nullptr;
    for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>())
      if (player->connectionToClient()) me = player;
    if (!hub || !world || !me) return std::nullopt;
    const RuntimeLandData* centre = world->GetLandData(std::string_view("CenterLand"));
    std::shared_ptr<KDR::DataModels::BaseModels::VillageData> village;
    for (const auto& v : world->GetAllOrcVillageDatas())
      if (v && world->GetLandData(platform::Vector2Int{v->centerPosX, v->centerPosY}) == centre) {
        village = v;
        break;
      }
    if (!village || !hub->CreateClan(kClanName, nullptr, me->GetUserName())) return std::nullopt;
    auto clan = hub->GetClanData(kClanName);
    if (!clan) return std::nullopt;
    clan->villageId = village->id;
    clan->diamond = 1000000;
    hub->SaveClanData(*clan);
    if (IEventManager* events = platform::Service<IEventManager>::Get()) events->DisableOrcInVillage(village->id.str());
    me->NetworkclanId(platform::Str(kClanName));
    const platform::Vector2 at{static_cast<float>(village->centerPosX) + 4,
                               static_cast<float>(village->centerPosY) + 4};
    if (!me->TeleportToLand(std::string_view("CenterLand"), std::string_view(), at, true,
                            PlayerBehavior::TeleportMode::Normal, 0, false))
      return std::nullopt;
    return Plot{village->id.str(), at};
  });
  ASSERT_TRUE(plot) << "the server holds a village of the centre land, and the character's clan takes it";
  Tick(300, [&] {
    ILocalPlayer* me = parts.session->myCharacter();
    return me && me->land() == LandKind::Center && me->clanId() == kClanName;
  });
  InClient([&] {
    if (auto* clans = platform::Service<IClientClanManager>::Get()) clans->RequestInitGetClanData();
  });
  Tick(600, [&] {
    auto* clans = platform::Service<IClientClanManager>::Get();
    return clans && clans->clanData() && clans->clanData()->villageId.str() == plot->village;
  });
  ASSERT_TRUE(InClient([&] {
    auto* clans = platform::Service<IClientClanManager>::Get();
    return clans && clans->clanData() && clans->clanData()->villageId.str() == plot->village;
  })) << "the client knows its clan's village";

  const auto tap = [&](platform::GameObject* control) { return TapControl(control); };
  const auto buildButton = [&]() -> platform::GameObject* {
    auto* hud = parts.ui->FindView<HUDView>();
    TabButtonUI* button = hud ? hud->buildButtonUI.get() : nullptr;
    return button && button->uiButton ? &button->uiButton->gameObject() : nullptr;
  };
  Tick(600, [&] {
    platform::GameObject* button = buildButton();
    return button && button->activeInHierarchy();
  });
  const auto settle = [&] {
    for (int i = 0; i < 12; ++i) {
      server.Tick();
      client->engine.Tick(ServerSceneRun::kDt);
    }
  };
  const auto checkOnBothScreens = [&](BaseView* view, const char* name) {
    for (const Screenful& screen : {kPortrait, kLandscape}) {
      SCOPED_TRACE(screen.name);
      SetScreen(screen);
      Tick(10);
      const std::vector<std::string> faults = InClient([&] { return window_checks::GeometryFaults(*view); });
      EXPECT_TRUE(faults.empty()) << name << Lines(faults);
      Picture(std::string(name) + "-" + screen.name);
    }
    SetScreen(kPortrait);
    Tick(10);
  };

  // The build menu, by the HUD's build button.
  BaseView* menu = InClient([&] { return app::FindGalleryWindow(*parts.ui, "BuildingListView"); });
  ASSERT_NE(menu, nullptr);
  const auto openMenu = [&]() -> BaseView* {
    if (!InClient([&] { return menu->IsOpen(); })) {
      // The button shows again a moment after a placement ends.
      Tick(300, [&] {
        platform::GameObject* button = buildButton();
        return button && button->activeInHierarchy();
      });
      if (!tap(buildButton())) return nullptr;
      Tick(60, [&] { return menu->IsOpen(); });
    }
    return InClient([&] { return menu->IsOpen(); }) ? menu : nullptr;
  };
  ASSERT_NE(openMenu(), nullptr) << "the HUD's build button opens the build menu in the clan's village";
  Tick(60);
  ASSERT_FALSE(InClient([&] { return dynamic_cast<BuildingListView*>(menu)->ShownCardIds().empty(); }))
      << "the build menu lists the buildings";
  checkOnBothScreens(menu, "BuildingListView");
  {
    // The menu's buildings start a placement each: it is put away before the next tap.
    const auto putAway = [&] {
      InClient([&] {
        if (BuildingPlacementController* placing = BuildingPlacementController::Instance();
            placing && placing->IsPlacing())
          if (BuildingPlacementGhost* ghost = placing->ghostView.get(); ghost && ghost->cancelButton)
            ghost->cancelButton->Click();
      });
      settle();
    };
    const window_checks::TapReport report = [&] {
      platform::EngineScope scope(client->engine);
      return window_checks::TapEveryControl(
          *menu,
          [&]() -> BaseView* {
            platform::EngineScope outer(client->engine);
            putAway();
            return openMenu();
          },
          settle);
    }();
    EXPECT_GT(report.tapped, 0);
    EXPECT_TRUE(report.faults.empty()) << "BuildingListView" << Lines(report.faults);
    for (const std::string& path : report.untried) ADD_FAILURE() << path << " was not tried";
    putAway();
  }

  // A building, placed through the menu's first entry and the placement's confirm button.
  ASSERT_NE(openMenu(), nullptr);
  ASSERT_TRUE(InClient([&] {
    auto* list = dynamic_cast<BuildingListView*>(menu);
    for (BuildingUI* entry : list->GetComponentsInChildren<BuildingUI>())
      if (entry->cardId != 0 && entry->buildButton)
        if (auto* button = dynamic_cast<platform::Button*>(entry->buildButton->selectable.get());
            button && button->Click())
          return true;
    return false;
  })) << "an entry of the build menu takes a press";
  ASSERT_TRUE(InClient([&] {
    BuildingPlacementController* placing = BuildingPlacementController::Instance();
    return placing && placing->IsPlacing() && placing->IsValid();
  })) << "the entry starts a placement on a free cell beside the character";
  // A finger on the world at a screen point, as the batch session's steps give one: false where a
  // window's part lies there. Its press and release take the two frames after it.
  const auto tapWorld = [&](platform::Vector2 at) {
    const bool tapped = InClient([&] { return Corvane::Testing::StepSupport::TapWorldAt(at); });
    EXPECT_TRUE(tapped) << InClient([] { return Corvane::Testing::StepSupport::LastMiss(); });
    Tick(3);
    return tapped;
  };
  // The preview draws its confirm button in the world: a tap on its picture confirms, once the
  // windows over the world are put away (which leaves the placement running).
  PutAwayWindows(menu);
  Tick(2);
  const std::optional<platform::Vector2> confirmAt = InClient([&]() -> std::optional<platform::Vector2> {
    BuildingPlacementGhost* ghost = BuildingPlacementController::Instance()->ghostView.get();
    const platform::SpriteRenderer* picture = ghost ? ghost->confirmButtonRenderer.get() : nullptr;
    if (!picture || !picture->sprite || !picture->gameObject().activeInHierarchy()) return std::nullopt;
    const platform::Vector2 middle = picture->WorldBounds().center();
    return WorldPlacementController::ScreenPointOf({middle.x, middle.y, 0});
  });
  ASSERT_TRUE(confirmAt) << "the preview draws its confirm button where the camera shows it";
  ASSERT_TRUE(tapWorld(*confirmAt)) << "no window lies over the preview's confirm button";
  EXPECT_TRUE(InClient([&] {
    BuildingPlacementController* placing = BuildingPlacementController::Instance();
    return placing && (placing->IsSubmitting() || !placing->IsPlacing());
  })) << "the tap on the confirm button sent the placement";
  const auto building = [&]() -> CharacterBehavior* {
    for (CharacterBehavior* c : platform::FindObjectsOfType<CharacterBehavior>())
      if (c && c->IsType(KDR::DataModels::BaseModels::CharacterType::Building) &&
          c->NetworkclanId().str() == kClanName && platform::Vector2::Distance(c->Position2D(), plot->at) < 6)
        return c;
    return nullptr;
  };
  Tick(600, [&] {
    BuildingPlacementController* placing = BuildingPlacementController::Instance();
    return building() && !(placing && (placing->IsPlacing() || placing->IsSubmitting()));
  });
  ASSERT_NE(InClient(building), nullptr) << "the placed building stands in the village";
  InClient([&] { menu->Close(); });
  Tick(30);

  // The building's window, by a tap on the building in the world.
  BaseView* window = InClient([&] { return app::FindGalleryWindow(*parts.ui, "BuildingView"); });
  ASSERT_NE(window, nullptr);
  const auto openWindow = [&]() -> BaseView* {
    if (!InClient([&] { return window->IsOpen(); })) {
      // A tap reaches the world only past the windows.
      PutAwayWindows();
      Tick(30);
      const std::optional<platform::Vector2> spot = InClient([&]() -> std::optional<platform::Vector2> {
        CharacterBehavior* at = building();
        const platform::Camera* camera = platform::Camera::main();
        if (!at || !camera) return std::nullopt;
        const platform::Vector3 screen = camera->WorldToScreenPoint({at->Position2D().x, at->Position2D().y, 0});
        return platform::Vector2{screen.x, screen.y};
      });
      if (!spot || !tapWorld(*spot)) return nullptr;
      Tick(60, [&] { return window->IsOpen(); });
    }
    return InClient([&] { return window->IsOpen(); }) ? window : nullptr;
  };
  ASSERT_NE(openWindow(), nullptr) << "a tap on the clan's building opens its window";
  Tick(60);
  checkOnBothScreens(window, "BuildingView");
  {
    // The general tab shows the building as the server holds it: a new building at the full health
    // its parts add up to, and a row naming each part.
    struct Held {
      int32_t health = 0, max = 0;
      float partsHealth = 0;
      std::vector<int32_t> parts;
      std::vector<KDR::DataModels::BaseModels::CurrencyData> upgrades;
    };
    const Held held = server.In([&] {
      Held out;
      for (CharacterBehavior* c : platform::FindObjectsOfType<CharacterBehavior>())
        if (c && c->IsType(KDR::DataModels::BaseModels::CharacterType::Building) &&
            c->NetworkclanId().str() == kClanName) {
          out.health = static_cast<int32_t>(c->GetHealth());
          out.max = c->GetMaxHealth();
          if (auto record = server.scene.hub->GetCharacterData(c->userName.Value().str()))
            for (const auto& part : record->equipments)
              if (part) {
                out.parts.push_back(part->itemId);
                out.partsHealth += part->GetStat(KDR::DataModels::BaseModels::StatType::Health);
                out.upgrades.push_back(KDR::DataModels::BaseModels::ItemPrices::GetUpgradeCost(*part));
              }
        }
      return out;
    });
    ASSERT_FALSE(held.parts.empty()) << "the building stands with the parts its card lists";
    EXPECT_EQ(held.max, static_cast<int32_t>(held.partsHealth)) << "its maximum is its parts' health";
    EXPECT_EQ(held.health, held.max) << "a new building stands at full health";
    InClient([&] {
      std::string health;
      std::vector<std::string> rows;
      for (platform::Text* text : window->gameObject().GetComponentsInChildren<platform::Text>(false)) {
        const std::string path = window_checks::PathOf(text->gameObject());
        if (path.ends_with("/General/Health")) health = text->text();
        if (path.find("/General/Parts/Part") != std::string::npos && path.ends_with("/Name"))
          rows.push_back(text->text());
      }
      EXPECT_EQ(health, std::to_string(held.health) + "/" + std::to_string(held.max));
      ASSERT_EQ(rows.size(), held.parts.size()) << "a row a part";
      for (std::size_t i = 0; i < rows.size(); ++i) {
        auto card = KDR::DataModels::BaseModels::DataHolder::Instance().GetData<KDR::DataModels::BaseModels::Card>(
            held.parts[i]);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(rows[i].starts_with(card->GetName(0).str())) << rows[i];
      }
      // The stats the parts add up to stand each beside its picture, the health among them; each
      // part's upgrade names its price beside the picture of the clan's diamonds.
      namespace BM = KDR::DataModels::BaseModels;
      const IUIResourceDatabase* db = platform::Service<IUIResourceDatabase>::Get();
      ASSERT_NE(db, nullptr);
      const auto textBeside = [](const platform::Image& icon, const char* name) -> std::string {
        platform::GameObject* parent = icon.gameObject().parent();
        platform::Transform* at = parent ? parent->transform().Find(name) : nullptr;
        auto* text = at ? at->gameObject().GetComponentInChildren<platform::Text>(true) : nullptr;
        return text ? text->text() : std::string();
      };
      std::string healthTotal;
      std::vector<std::string> upgrades;
      for (platform::Image* image : window->gameObject().GetComponentsInChildren<platform::Image>(false)) {
        const std::string path = window_checks::PathOf(image->gameObject());
        if (path.find("/General/Stats/Stat") != std::string::npos && path.ends_with("/Icon")) {
          EXPECT_NE(image->sprite(), nullptr) << path;
          if (image->sprite() == db->StatSprite(BM::StatType::Health)) healthTotal = textBeside(*image, "Value");
        }
        if (path.find("/General/Parts/Part") != std::string::npos && path.ends_with("/CostIcon")) {
          EXPECT_EQ(image->sprite(), db->CurrencySprite(BM::CurrencyID::ClanDiamond)) << path;
          EXPECT_NE(image->sprite(), db->DefaultIcon()) << path;
          upgrades.push_back(textBeside(*image, "Upgrade"));
        }
      }
      EXPECT_EQ(healthTotal, StatUI::GetText(BM::StatType::Health, held.partsHealth));
      ASSERT_EQ(upgrades.size(), held.upgrades.size()) << "the leader may upgrade every part of a new building";
      for (std::size_t i = 0; i < upgrades.size(); ++i) {
        EXPECT_EQ(held.upgrades[i].GetCurrencyType(), BM::CurrencyID::ClanDiamond);
        EXPECT_EQ(upgrades[i], UIManager::GetDialog(caption::kUpgrade) + " " + std::to_string(held.upgrades[i].value));
      }
    });
  }
  const window_checks::TapReport report = [&] {
    platform::EngineScope scope(client->engine);
    return window_checks::TapEveryControl(
        *window,
        [&]() -> BaseView* {
          platform::EngineScope outer(client->engine);
          settle();
          // What the tap before opened over the window (a confirmation) is put away.
          PutAwayWindows(window);
          settle();
          return openWindow();
        },
        settle);
  }();
  EXPECT_GT(report.tapped, 0);
  EXPECT_TRUE(report.faults.empty()) << "BuildingView" << Lines(report.faults);
  for (const std::string& path : report.untried)
    std::cout << "[ UNTRIED  ] " << path << ": the building's window did not open again after the tap before"
              << std::endl;
}

// A new character is offered the package of the item table: the HUD's strip shows the offer and a
// tap on it opens its purchase window. Without the coins a tap on the buy button is refused with a
// notice and nothing is bought; with them it asks to confirm, and the OK buys the box on the server,
// takes the price, and the sold-out offer leaves the strip and closes the window.
TEST_F(WindowLayoutTest, APackageOfferIsRefusedWithoutCoinsAndBoughtWithThemThroughItsWindow) {
  ASSERT_NO_FATAL_FAILURE(LogIn("pka"));
  namespace BM = KDR::DataModels::BaseModels;
  const std::string account = Account();
  ASSERT_FALSE(account.empty());
  auto* window = dynamic_cast<PackagePurchaseView*>(
      Open(app::GalleryWindow{"PackagePurchaseView", GalleryOpener("PackagePurchaseView")}));
  ASSERT_NE(window, nullptr) << "the strip shows the offer, and a tap on it opens its window";
  const std::string offer = InClient([&] { return window->boxSuggest ? window->boxSuggest->guId.str() : ""; });
  const int32_t price = InClient([&] {
    const auto item = BM::DataHolder::Instance().GetData<BM::Item>(window->boxSuggest->itemId);
    return item && !item->cost.empty() ? item->cost.front()->value : 0;
  });
  ASSERT_GT(price, 0);
  const auto notice = [&] {
    return InClient([&]() -> INotificationView* {
      auto* view = parts.ui->FindViewWith<INotificationView>(IngameNotifyManager::NOTICE_VIEW);
      return view && view->IsOpen() ? view : nullptr;
    });
  };
  const auto held = [&] { return InClient([&] { return parts.session->GetBoxSuggestion(offer) != nullptr; }); };
  const auto coins = [&] { return server.In([&] { return server.scene.hub->GetWalletData(account)->token; }); };
  const auto gold = [&] { return server.In([&] { return server.scene.hub->GetCharacterData(account)->gold; }); };
  const auto buy = [&] {
    ASSERT_TRUE(TapControl(InClient([&] { return &window->purchaseButton->gameObject(); })));
    Settle();
  };

  ASSERT_LT(coins(), price) << "a new character has not the coins";
  buy();
  INotificationView* refusal = notice();
  ASSERT_NE(refusal, nullptr) << "the refusal shows";
  EXPECT_FALSE(InClient([&] {
    return refusal->cancelButton() && refusal->cancelButton()->gameObject().activeInHierarchy();
  })) << "a refusal asks nothing";
  ASSERT_TRUE(TapControl(InClient([&] { return &refusal->okButton()->gameObject(); })));
  Settle();
  EXPECT_TRUE(held());
  EXPECT_TRUE(InClient([&] { return window->IsOpen(); }));

  const int32_t goldBefore = gold();
  server.In([&] { server.scene.hub->AddToken(*server.scene.hub->GetWalletData(account), price, "test", ""); });
  Tick(300, [&] {
    return InClient([&] {
      const auto* currencies = KDR::Manager::Client::ClientCurrencyManager::Existing();
      return currencies && currencies->GetCurrencyValue(BM::CurrencyID::QMCoin) >= price;
    });
  });
  buy();
  INotificationView* confirmation = notice();
  ASSERT_NE(confirmation, nullptr) << "the payment is confirmed first";
  EXPECT_TRUE(held()) << "nothing is bought before the OK";
  ASSERT_TRUE(TapControl(InClient([&] { return &confirmation->okButton()->gameObject(); })));
  Tick(300, [&] { return !held(); });
  EXPECT_FALSE(held()) << "the sold-out offer leaves the client's list";
  EXPECT_EQ(coins(), 0) << "the price is taken once";
  EXPECT_GT(gold(), goldBefore) << "the box's gold is given";
  EXPECT_FALSE(InClient([&] { return window->IsOpen(); })) << "the window closes with its offer";
}

// An offer the server no longer sells, though the client still shows it, is refused with the
// reason in a notice after the confirmation, and nothing is taken; an offer that has ended there
// also leaves the client's list and closes its window.
TEST_F(WindowLayoutTest, APackageOfferTheServerRefusesIsAnsweredWithItsReason) {
  namespace BM = KDR::DataModels::BaseModels;
  struct Case {
    const char* what;
    void (*onServer)(BM::BoxSuggestion& offer);
    int32_t dialog;
    bool leaves;
  };
  const Case cases[] = {
      // The offer stays through the first, so the second finds it.
      {"without a price", [](BM::BoxSuggestion& o) { o.price = nullptr; }, 2861, false},
      {"sold out", [](BM::BoxSuggestion& o) { o.count = 0; }, 2860, true},
  };
  ASSERT_NO_FATAL_FAILURE(LogIn("pkr"));
  const std::string account = Account();
  ASSERT_FALSE(account.empty());
  const auto notice = [&] {
    return InClient([&]() -> INotificationView* {
      auto* view = parts.ui->FindViewWith<INotificationView>(IngameNotifyManager::NOTICE_VIEW);
      return view && view->IsOpen() ? view : nullptr;
    });
  };
  const auto says = [&](INotificationView* view, const std::string& text) {
    return InClient([&] {
      for (platform::Text* t : view->sceneObject()->GetComponentsInChildren<platform::Text>(false))
        if (t->text() == text) return true;
      return false;
    });
  };
  const auto coins = [&] { return server.In([&] { return server.scene.hub->GetWalletData(account)->token; }); };
  server.In([&] { server.scene.hub->AddToken(*server.scene.hub->GetWalletData(account), 1000, "test", ""); });
  Tick(300, [&] {
    return InClient([&] {
      const auto* currencies = KDR::Manager::Client::ClientCurrencyManager::Existing();
      return currencies && currencies->GetCurrencyValue(BM::CurrencyID::QMCoin) >= 1000;
    });
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto* window = dynamic_cast<PackagePurchaseView*>(
        Open(app::GalleryWindow{"PackagePurchaseView", GalleryOpener("PackagePurchaseView")}));
    ASSERT_NE(window, nullptr) << "the strip shows the offer, and a tap on it opens its window";
    const std::string offer = InClient([&] { return window->boxSuggest->guId.str(); });
    const auto held = [&] { return InClient([&] { return parts.session->GetBoxSuggestion(offer) != nullptr; }); };
    // The server's own copy of the offer changes; the client's stays as it was.
    server.In([&] {
      for (auto& stored : server.scene.hub->GetCharacterData(account)->boxSuggestions)
        if (stored && stored->guId.str() == offer) {
          auto changed = std::make_shared<BM::BoxSuggestion>(*stored);
          c.onServer(*changed);
          stored = changed;
        }
    });
    const int32_t before = coins();
    ASSERT_TRUE(TapControl(InClient([&] { return &window->purchaseButton->gameObject(); })));
    Settle();
    INotificationView* confirmation = notice();
    ASSERT_NE(confirmation, nullptr) << "the payment is confirmed first";
    ASSERT_TRUE(TapControl(InClient([&] { return &confirmation->okButton()->gameObject(); })));
    const std::string reason = InClient([&] { return UIManager::GetDialog(c.dialog); });
    ASSERT_NE(reason, "");
    Tick(300, [&] {
      INotificationView* shown = notice();
      return shown && says(shown, reason);
    });
    INotificationView* refusal = notice();
    ASSERT_NE(refusal, nullptr) << "the refusal shows";
    EXPECT_TRUE(says(refusal, reason)) << "it says why";
    EXPECT_EQ(coins(), before) << "nothing is taken";
    EXPECT_EQ(held(), !c.leaves);
    EXPECT_EQ(InClient([&] { return window->IsOpen(); }), !c.leaves);
    ASSERT_TRUE(TapControl(InClient([&] { return &refusal->okButton()->gameObject(); })));
    Settle();
    InClient([&] {
      if (window->IsOpen()) window->Close();
    });
    Tick(30);
  }
}

// The equipment-set tab of the character window lists the bag beside the sets, its first cell the
// item the character carries, as a tap on the tab's button shows it.
TEST_F(WindowLayoutTest, TheEquipmentSetTabListsTheBag) {
  ASSERT_NO_FATAL_FAILURE(LogIn("esb"));
  auto* window = dynamic_cast<MyCharacterInfoView*>(Open(app::GalleryWindow{"MyCharacterInfoView"}));
  ASSERT_NE(window, nullptr);
  platform::GameObject* tab = InClient([&]() -> platform::GameObject* {
    TabsUI* tabs = window->tabsUI.get();
    if (!tabs || tabs->buttons.size() <= MyCharacterInfoView::TAB_EQUIPMENT_SET) return nullptr;
    TabButtonUI* button = tabs->buttons[MyCharacterInfoView::TAB_EQUIPMENT_SET].get();
    return button && button->uiButton ? &button->uiButton->gameObject() : nullptr;
  });
  ASSERT_TRUE(TapControl(tab)) << "the tab's button shows";
  Tick(40);
  // The items of the bag's cells that a tap reaches (nothing lies over them).
  const std::vector<int32_t> listed = InClient([&] {
    std::vector<int32_t> ids;
    auto* sets = dynamic_cast<EquipmentSetUI*>(window->equipmentSetUI.get());
    IngredientUI* bag = sets ? sets->inventoryUI.get() : nullptr;
    platform::Canvas::ForceUpdateCanvases();
    if (bag)
      for (ItemUI* cell : bag->ItemUIs()) {
        if (!cell || cell->Empty() || !cell->gameObject().activeInHierarchy()) continue;
        const auto hits = platform::EventSystem::Instance()->RaycastAll(
            platform::RectTransform::Of(cell->gameObject())->worldRect().center());
        platform::GameObject* top = hits.empty() ? nullptr : hits.front().gameObject.get();
        for (platform::Transform* at = top ? &top->transform() : nullptr; at; at = at->parent())
          if (at == &cell->transform()) {
            ids.push_back(cell->Cache->itemId);
            break;
          }
      }
    return ids;
  });
  EXPECT_EQ(listed, std::vector<int32_t>{kGivenItem}) << "the bag's item is listed where a tap reaches it";
  const std::vector<std::string> faults = InClient([&] { return window_checks::GeometryFaults(*window); });
  EXPECT_TRUE(faults.empty()) << Lines(faults);
  Picture("MyCharacterInfoView-sets");
}

// A craft made as a person makes it in the craft window (the item and the ingredient double-tapped
// in its bag, its craft button and each confirmation tapped) leaves the window shut by a tap on its
// Close, with nothing of it left open over the HUD.
TEST_F(WindowLayoutTest, AfterACraftTheCraftWindowClosesWithATapOnItsClose) {
  ASSERT_NO_FATAL_FAILURE(LogIn("cfa"));
  namespace BM = KDR::DataModels::BaseModels;
  constexpr int32_t kPotion = 32, kSap = 64;
  server.In([] {
    for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>()) {
      if (!player->connectionToClient()) continue;
      auto potion = std::make_shared<BM::Equipment>();
      potion->itemId = kPotion;
      player->AddEquipmentsOnKill({potion}, {BM::CurrencyData(1000, BM::CurrencyID::Gold)});
      auto sap = std::make_shared<BM::Equipment>();
      sap->id = "sap-cfa";
      sap->itemId = kSap;
      sap->equipmentType = BM::EquipmentType::Ingredient;
      sap->state = BM::EquipmentState::Ingredient;
      if (ICharacterItems* ingredients = player->GetItemContainer(ItemContainerKind::Ingredient))
        ingredients->AddEquipment(sap);
    }
  });
  Tick(120);
  auto* craft = InClient([&] { return parts.ui->FindView<CraftView>(); });
  ASSERT_NE(craft, nullptr);
  const auto held = [&](int32_t card, ItemContainerKind kind) {
    return InClient([&] {
      platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
      PlayerBehavior* me = local ? local->GetComponent<PlayerBehavior>() : nullptr;
      const ICharacterItems* items = me ? me->GetItemContainer(kind) : nullptr;
      for (const auto& e : items ? items->GetEquipments() : std::vector<std::shared_ptr<BM::Equipment>>{})
        if (e && e->itemId == card) return e->id.str();
      return std::string();
    });
  };
  const std::string potion = held(kPotion, ItemContainerKind::Inventory);
  const std::string sap = held(kSap, ItemContainerKind::Ingredient);
  ASSERT_FALSE(potion.empty()) << "the potion reached the bag";
  ASSERT_FALSE(sap.empty()) << "the sap reached the ingredients";
  PutAwayWindows();
  Tick(30);
  InClient([&] { parts.ui->OpenView(craft); });
  Tick(40);
  ASSERT_TRUE(InClient([&] { return craft->IsOpen(); }));

  // A tap where the hit test reaches the control, as a finger's; `times` taps at once make a
  // double tap. False, with what lies over it, where no point of it takes one.
  const auto tap = [&](platform::GameObject* control, int times = 1) {
    return InClient([&]() -> bool {
      platform::EventSystem* events = platform::EventSystem::Instance();
      if (!control || !events) return false;
      platform::Canvas::ForceUpdateCanvases();
      const auto at = platform::FindTapPoint(*events, *control);
      if (!at) {
        const auto hits = events->RaycastAll(platform::RectTransform::Of(*control)->worldRect().center());
        ADD_FAILURE() << control->name() << " takes no tap"
                      << (hits.empty() ? std::string() : ": it lies under " + hits.front().gameObject->name());
        return false;
      }
      for (int i = 0; i < times; ++i) events->Tap(*at);
      return true;
    });
  };
  const auto cell = [&](int tab, const std::string& id) {
    return InClient([&]() -> platform::GameObject* {
      auto* list = dynamic_cast<IngredientUI*>(tab == BagUI::TAB_INVENTORY ? craft->bagUI->inventoryUI.get()
                                                                           : craft->bagUI->ingredientUI.get());
      ItemUI* item = list ? list->GetItemUI(id) : nullptr;
      return item ? &item->gameObject() : nullptr;
    });
  };
  ASSERT_TRUE(tap(cell(BagUI::TAB_INVENTORY, potion), 2));
  Settle();
  ASSERT_TRUE(InClient([&] { return craft->equipmentCraftView->HaveEquipment(potion); }))
      << "the double tap put the potion into the slot";
  ASSERT_TRUE(tap(InClient([&]() -> platform::GameObject* {
    TabsUI* tabs = craft->bagUI->tabsUI.get();
    return tabs && tabs->buttons.size() > 1 ? &tabs->buttons[1]->uiButton->gameObject() : nullptr;
  })));
  Settle();
  ASSERT_TRUE(tap(cell(BagUI::TAB_INGREDIENT, sap), 2));
  Settle();
  ASSERT_TRUE(InClient([&] { return craft->ingredientCraftView->HaveEquipment(sap); }))
      << "the double tap put the sap into a cell";
  ASSERT_TRUE(tap(InClient([&] { return &craft->buttonCraft->gameObject(); })));
  Settle();
  for (int i = 0; i < 3 && !InClient([&] { return craft->isClick; }); ++i) {
    auto* notice = InClient([&]() -> INotificationView* {
      auto* view = parts.ui->FindViewWith<INotificationView>(IngameNotifyManager::NOTICE_VIEW);
      return view && view->IsOpen() ? view : nullptr;
    });
    ASSERT_NE(notice, nullptr) << "the craft button asks before it crafts";
    ASSERT_TRUE(tap(InClient([&] { return &notice->okButton()->gameObject(); })));
    Settle();
  }
  Tick(600, [&] { return !craft->isClick && craft->craftState == CraftView::CraftState::PostCraft; });
  ASSERT_EQ(InClient([&] { return craft->craftState; }), CraftView::CraftState::PostCraft) << "the server answered";
  Tick(60);
  EXPECT_TRUE(InClient([&] { return craft->itemView && craft->itemView->IsOpen(); }))
      << "the result shows the crafted item in the detail";

  // The window's own Close, not its detail's.
  ASSERT_TRUE(tap(InClient([&]() -> platform::GameObject* {
    for (platform::Button* button : craft->gameObject().GetComponentsInChildren<platform::Button>(true))
      if (button->gameObject().name() == "Close" && button->gameObject().parent() == &craft->gameObject())
        return &button->gameObject();
    return nullptr;
  })));
  Settle();
  EXPECT_FALSE(InClient([&] { return craft->IsOpen(); })) << "the Close's tap shut the window";
  InClient([&] {
    for (BaseView* part : craft->gameObject().GetComponentsInChildren<BaseView>(true))
      EXPECT_FALSE(part != craft && part->IsOpen()) << part->gameObject().name() << " stays open";
  });
}

}  // namespace window_layout_test

namespace window_layout_test {

// The drawn pictures of the character window's figure: each item drawn by a part of the preview's
// body, with the rectangle it is cut to.
struct FigureFrame {
  platform::Rect picture;  // the mannequin's picture on the frame
  std::vector<platform::Rect> drawn, cuts;
  std::vector<std::string> sprites;
  int elsewhere = 0;  // items of the body not cut to the picture
  // The labels over the figure (its name, clan and title) that have a text: what each reads, what
  // its drawn lines read, and each line's run of letters as measured.
  struct Label {
    std::string text, drawn;
    std::vector<platform::Rect> lines;
  };
  std::vector<Label> labels;
};

bool Holds(const platform::Rect& outer, const platform::Rect& inner) {
  constexpr float kSlack = 1;
  return inner.xMin() >= outer.xMin() - kSlack && inner.yMin() >= outer.yMin() - kSlack &&
         inner.xMax() <= outer.xMax() + kSlack && inner.yMax() <= outer.yMax() + kSlack;
}

// The own character window shows the player's figure, dressed in what it wears, inside the
// mannequin's picture and nowhere else on the frame; taking off a worn item shows in the next frame.
TEST_F(WindowLayoutTest, TheCharacterWindowShowsTheDressedFigureInItsMannequin) {
  // A name as long as a player gives, wider than the picture at the least height of the screen.
  ASSERT_NO_FATAL_FAILURE(LogIn("figurehead12"));
  SetScreen(kPortrait);
  auto* window = dynamic_cast<MyCharacterInfoView*>(Open(app::GalleryWindow{"MyCharacterInfoView"}));
  ASSERT_NE(window, nullptr);
  std::string error;
  auto renderer =
      InClient([&] { return platform::FrameRenderer::CreateOffscreen(kPortrait.width, kPortrait.height, &error); });
  ASSERT_NE(renderer, nullptr) << error;
  const auto draw = [&] {
    return InClient([&] {
      FigureFrame frame;
      renderer->Draw(client->engine);
      auto* preview = dynamic_cast<PreviewCharacterUi*>(window->previewCharacterUi.get());
      platform::GameObject* body = preview ? preview->characterBody.get() : nullptr;
      const platform::Transform* picture = preview ? preview->transform().Find("Picture") : nullptr;
      if (!body || !picture) return frame;
      // Root canvases take the screen's size: their units are the frame's pixels.
      frame.picture = platform::RectTransform::Of(picture->gameObject())->worldRect();
      const platform::DrawList& list = renderer->drawList();
      for (const platform::DrawItem& item : list.items) {
        bool ofBody = false;
        for (const platform::Transform* at = item.source ? &item.source->transform() : nullptr; at && !ofBody;
             at = at->parent())
          ofBody = at == &body->transform();
        if (!ofBody || item.kind != platform::DrawKind::Picture) continue;
        if (item.clip < 0) {
          ++frame.elsewhere;
          continue;
        }
        frame.drawn.push_back(item.bounds);
        frame.cuts.push_back(list.clips[static_cast<std::size_t>(item.clip)]);
        frame.sprites.push_back(item.name ? *item.name : std::string());
      }
      for (const platform::Text* label :
           {preview->playerNameText.get(), preview->clanNameText.get(), preview->titleText.get()}) {
        if (!label || label->text().empty() || !label->gameObject().activeInHierarchy()) continue;
        FigureFrame::Label& drawn = frame.labels.emplace_back();
        drawn.text = label->text();
        for (const platform::DrawItem& item : list.items) {
          // What the preview's camera draws in the picture (the screen's camera passes the lab by).
          if (item.kind != platform::DrawKind::TextLine || item.source != &label->gameObject() || item.clip < 0)
            continue;
          drawn.lines.push_back(item.bounds);
          for (uint32_t r = item.firstRun; r < item.firstRun + item.runCount; ++r) {
            if (!drawn.drawn.empty() && r == item.firstRun) drawn.drawn += ' ';
            drawn.drawn += list.RunText(list.runs[r]);
          }
        }
      }
      return frame;
    });
  };
  const FigureFrame dressed = draw();
  ASSERT_GT(dressed.picture.width, 100) << "the mannequin has room on the window";
  EXPECT_GE(dressed.drawn.size(), 3u) << "the figure's parts are drawn";
  EXPECT_EQ(dressed.elsewhere, 0) << "no part of the figure is drawn outside the picture";
  for (std::size_t i = 0; i < dressed.drawn.size(); ++i) {
    SCOPED_TRACE(dressed.sprites[i]);
    EXPECT_TRUE(Holds(dressed.picture, dressed.cuts[i])) << "cut to the picture";
    EXPECT_TRUE(Holds(dressed.picture, dressed.drawn[i])) << "the whole figure stands in the picture";
  }
  // The names over the figure read whole: every line drawn, each run of letters inside the picture.
  ASSERT_FALSE(dressed.labels.empty()) << "the figure's name shows over it";
  for (const FigureFrame::Label& label : dressed.labels) {
    SCOPED_TRACE(label.text);
    EXPECT_EQ(label.drawn, label.text) << "the whole label is drawn";
    for (const platform::Rect& line : label.lines) {
      EXPECT_GT(line.width, 0);
      EXPECT_TRUE(Holds(dressed.picture, line)) << "a line of the label runs past the picture's side";
    }
  }
  EXPECT_FALSE(InClient([&] {
    const platform::Camera* main = platform::Camera::main();
    return main && main->targetTexture;
  })) << "the screen's camera is not the preview's";

  // The worn weapon taken off, as the item window's button does.
  const std::string weapon = InClient([&] {
    ISession* session = platform::Service<ISession>::Get();
    const ILocalPlayer* me = session ? session->myCharacter() : nullptr;
    if (!me) return std::string();
    for (const auto& item : me->GetContainerItems(ILocalPlayer::ItemContainer::Equipped))
      if (item && item->equipmentType == KDR::DataModels::BaseModels::EquipmentType::Weapons) return item->id.str();
    return std::string();
  });
  ASSERT_FALSE(weapon.empty()) << "a new character wears a weapon";
  InClient([&] {
    auto* me = dynamic_cast<PlayerBehavior*>(ClientManager::Instance()->myCharacterObject());
    ItemCommands::RequestUnEquipItem(*me, weapon, platform::Service<ISession>::Get()->GetApiToken());
  });
  Tick(60 * 5, [&] {
    ISession* session = platform::Service<ISession>::Get();
    for (const auto& item : session->myCharacter()->GetContainerItems(ILocalPlayer::ItemContainer::Equipped))
      if (item && item->id.str() == weapon) return false;
    return true;
  });
  const FigureFrame bare = draw();
  EXPECT_NE(bare.sprites, dressed.sprites) << "the next frame shows the figure without its weapon";
  EXPECT_EQ(bare.elsewhere, 0);
  Picture("MyCharacterInfoView-figure");
}

}  // namespace window_layout_test

namespace window_layout_test {

// A window that opens over the game has a close button, and a tap on it closes the window; the
// registration's naming window, which waits for a name, has none.
TEST_F(WindowLayoutTest, AWindowOverTheGameClosesWithATapOnItsCloseButton) {
  ASSERT_NO_FATAL_FAILURE(LogIn("clo"));
  SetScreen(kPortrait);
  struct Row {
    const char* window;
    const char* close;  // its path under the window; null: it has none
  };
  const Row rows[] = {
      {"HelpViewPopup", "Panel/Close"}, {"SeasonInfoView", "Close"}, {"ChangeNameView", "Close"}, {"WikiView", "Close"},
      {"ForceChangeNameView", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.window);
    const app::GalleryWindow* entry = nullptr;
    for (const app::GalleryWindow& each : app::GalleryWindows())
      if (std::string_view(each.name) == row.window) entry = &each;
    ASSERT_NE(entry, nullptr) << "the gallery opens it";
    BaseView* view = Open(*entry);
    ASSERT_NE(view, nullptr);
    platform::GameObject* close = InClient([&]() -> platform::GameObject* {
      const platform::Transform* found = view->transform().Find("Close");
      if (row.close) found = view->transform().Find(row.close);
      return found && found->gameObject().GetComponent<platform::Selectable>() ? &found->gameObject() : nullptr;
    });
    if (!row.close) {
      EXPECT_EQ(close, nullptr) << "it keeps the player until a name is chosen";
      InClient([&] { view->Close(); });
      Settle();
      continue;
    }
    ASSERT_TRUE(TapControl(close)) << "its close button shows";
    Settle();
    EXPECT_FALSE(InClient([&] { return view->IsOpen(); })) << "a tap on its close button closes it";
  }
}

}  // namespace window_layout_test

namespace window_layout_test {

// A window given what a player's session brings it (a mail, chat lines, an owned collectible, a
// search with no result) shows it: its texts readable on their plates, no blank square where a
// picture is missing, no picture stretched over a button, the texts a player looks for on the
// screen, and nothing of a list's row spilling onto the next.
TEST_F(WindowLayoutTest, AWindowShowsTheDataItIsGivenLegibly) {
  ASSERT_NO_FATAL_FAILURE(LogIn("dat"));
  SetScreen(kPortrait);
  namespace BM = KDR::DataModels::BaseModels;
  const std::string account = Account();
  const std::string me = InClient([] {
    ISession* session = platform::Service<ISession>::Get();
    return session && session->myCharacter() ? session->myCharacter()->characterName() : std::string();
  });
  ASSERT_FALSE(me.empty());
  constexpr int32_t kOwnedSkin = 100;  // an attack skin of the built-in cards
  const auto dialog = [&](int32_t id) { return InClient([&] { return UIManager::GetDialog(id); }); };
  const auto chatLine = [](BM::ChatID kind, const std::string& sender, const std::string& text) {
    auto line = std::make_shared<BM::ChatData>();
    line->ChatId = kind;
    line->SenderCharacterName = sender;
    line->PlayerChat = text;
    line->TimeSend = "2026-12-31 10:05:00";
    return line;
  };

  struct Row {
    const char* window;
    std::function<void()> give;           // before the window opens
    std::function<void(BaseView&)> then;  // once it is open
    std::vector<std::string> shows;       // texts the screen shows in it
  };
  const Row rows[] = {
      {"MailBoxView",
       [&] {
         server.In([&] {
           platform::List<std::shared_ptr<BM::ItemPack>> packs{};
           auto gold = std::make_shared<BM::ItemPack>();
           gold->itemClass = BM::ItemClass::Currency;
           gold->itemId = static_cast<int32_t>(BM::CurrencyID::Gold);
           gold->number = 25;
           packs.push_back(gold);
           server.scene.hub->CreateMail({account}, platform::ToJsonText(packs), "System", "Welcome gift", "for you");
         });
         Settle();
       },
       nullptr,
       {"Welcome gift"}},
      {"ChatView",
       nullptr,
       [&](BaseView& view) {
         auto* chat = dynamic_cast<ChatView*>(&view);
         ASSERT_NE(chat, nullptr);
         // Away from the beginner land the world's tab shows; its history comes with a tap on it.
         InClient([&] { chat->OnLocalPlayerLandTypeChange(BM::LandType::CenterLand); });
         ASSERT_TRUE(TapControl(InClient([&]() -> platform::GameObject* {
           TabsUI* tabs = chat->tabsUI.get();
           return tabs && tabs->buttons.size() > ChatView::TAB_GLOBAL_CHAT
                      ? &tabs->buttons[ChatView::TAB_GLOBAL_CHAT]->uiButton->gameObject()
                      : nullptr;
         }))) << "the world tab's button shows";
         Settle();
         InClient([&] {
           chat->OnHaveNewGlobalChat(chatLine(BM::ChatID::Global, "Bobbin", "hello from the square"), nullptr);
           chat->OnHaveNewGlobalChat(chatLine(BM::ChatID::Global, me, "and hello back to you"), nullptr);
           chat->OnHaveNewGlobalChat(
               chatLine(BM::ChatID::Global, "Bobbin",
                        "a longer line that wraps onto a second line of its bubble, as a chatty player writes"),
               nullptr);
         });
         Tick(20);
         // Each line's name, bubble and time lie inside its own row, so that no row reaches the next.
         InClient([&] {
           platform::Canvas::ForceUpdateCanvases();
           int rowsShown = 0;
           for (ChatLink* line : view.gameObject().GetComponentsInChildren<ChatLink>(false)) {
             if (!line->characterName || line->characterName->text().empty()) continue;
             ++rowsShown;
             const platform::Rect cell = platform::RectTransform::Of(line->gameObject())->worldRect();
             EXPECT_FALSE(line->time->text().empty()) << "a player's line shows its time";
             for (platform::Component* part : std::initializer_list<platform::Component*>{
                      line->characterName.get(), line->time.get(), line->messageBubble.get()}) {
               const platform::Rect own = platform::RectTransform::Of(part->gameObject())->worldRect();
               EXPECT_TRUE(own.y >= cell.y - 1 && own.yMax() <= cell.yMax() + 1)
                   << window_checks::PathOf(part->gameObject()) << " leaves its row";
             }
           }
           EXPECT_GE(rowsShown, 3) << "each line shows in a row of its own";
         });
       },
       {"Bobbin", "hello from the square", "and hello back to you"}},
      {"QuestView", nullptr, nullptr, {dialog(QuestView::kPickRarityDialog)}},
      {"MarketPlaceView", nullptr, nullptr, {}},
      {"ClanManagerView",
       nullptr,
       [&](BaseView& view) {
         auto* manager = dynamic_cast<ClanManagerView*>(&view);
         ASSERT_NE(manager, nullptr);
         ClanSearchPanel* search = InClient([&] { return manager->searchClanPanel.get(); });
         ASSERT_NE(search, nullptr);
         ASSERT_TRUE(TapControl(InClient([&]() -> platform::GameObject* {
           const platform::Transform* tab = manager->transform().Find("Controls/TabBar/TabSearch");
           return tab ? &tab->gameObject() : nullptr;
         }))) << "the search tab's button shows";
         Settle();
         InClient([&] { search->clanNameInputField->SetText("no such clan here"); });
         ASSERT_TRUE(TapControl(InClient([&] { return &search->searchButton->gameObject(); })));
         Settle();
         Tick(20);
       },
       {dialog(2226), dialog(2941), dialog(2218)}},
      {"CollectionView",
       [&] {
         server.In([&] {
           for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>()) {
             if (!player->connectionToClient()) continue;
             auto skin = std::make_shared<BM::Equipment>();
             skin->id = "skin-dat";
             skin->itemId = kOwnedSkin;
             skin->equipmentType = BM::EquipmentType::SkinAttack;
             if (ICharacterItems* book = player->GetItemContainer(ItemContainerKind::Collection))
               book->AddEquipment(skin);
           }
         });
         Tick(60);
       },
       [&](BaseView& view) {
         // The owned skin stands in a cell of its kind's grid, with its picture.
         InClient([&] {
           bool shown = false;
           for (ItemUI* cell : view.gameObject().GetComponentsInChildren<ItemUI>(false))
             if (cell->Cache && cell->Cache->itemId == kOwnedSkin && cell->gameObject().activeInHierarchy())
               for (platform::Image* picture : cell->gameObject().GetComponentsInChildren<platform::Image>(false))
                 shown = shown || (picture->sprite() && picture->enabled() && picture->color().a > 0.01f);
           EXPECT_TRUE(shown) << "the owned skin shows in the grid";
         });
       },
       {}},
  };
  // The data is given once; the windows are seen on both screens.
  for (const Screenful& screen : {kPortrait, kLandscape}) {
    SCOPED_TRACE(screen.name);
    SetScreen(screen);
    for (const Row& row : rows) {
      SCOPED_TRACE(row.window);
      PutAwayWindows();
      if (row.give && std::string_view(screen.name) == kPortrait.name) row.give();
      BaseView* view = Open(app::GalleryWindow{row.window});
      ASSERT_NE(view, nullptr) << row.window << " opens";
      if (row.then) {
        ASSERT_NO_FATAL_FAILURE(row.then(*view));
      }
      InClient([&] {
        platform::Canvas::ForceUpdateCanvases();
        std::vector<std::string> faults = window_checks::GeometryFaults(*view);
        for (std::string& look : window_checks::LookFaults(*view)) faults.push_back(std::move(look));
        EXPECT_TRUE(faults.empty()) << row.window << Lines(faults);
        const std::vector<std::string> drawn = window_checks::ShownTexts(*view);
        for (const std::string& wanted : row.shows) {
          EXPECT_FALSE(wanted.empty());
          EXPECT_TRUE(std::find(drawn.begin(), drawn.end(), wanted) != drawn.end())
              << row.window << " shows \"" << wanted << "\"";
        }
      });
      Picture(std::string(row.window) + "-data-" + screen.name);
    }
  }
}

}  // namespace window_layout_test

namespace window_layout_test {

namespace {

namespace BM = KDR::DataModels::BaseModels;

const PlayerBehavior* OwnPlayer() {
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  return local ? local->GetComponent<PlayerBehavior>() : nullptr;
}

bool InBag(const std::string& id) {
  const PlayerBehavior* me = OwnPlayer();
  const ICharacterItems* bag = me ? me->GetItemContainer(ItemContainerKind::Inventory) : nullptr;
  return bag && bag->FindEquipment(id);
}

std::shared_ptr<BM::Equipment> Boots() {
  const PlayerBehavior* me = OwnPlayer();
  const auto* worn = me ? me->GetComponent<ICharacterEquipments>() : nullptr;
  return worn ? worn->GetEquipped(BM::EquipmentType::Boot) : nullptr;
}

std::string WornBoots() {
  const auto boots = Boots();
  return boots ? boots->id.str() : std::string();
}

}  // namespace

// An item is handled through its detail, which a tap on its cell opens: in the bag along the
// screen's bottom, or in the character window's worn table, which the HUD's avatar opens. A tap on
// the detail's button then asks the server, as the batch session's steps ask it: a bag item sold
// leaves the bag, the worn boots come off into the bag, go on again from there and are upgraded.
TEST_F(WindowLayoutTest, AnItemsDetailOpensWithATapOnItsCellAndItsButtonsSellTakeOffAndPutOn) {
  ASSERT_NO_FATAL_FAILURE(LogIn("idt"));
  constexpr int32_t kPotion = 32;
  server.In([] {
    for (PlayerBehavior* player : platform::ObjectOps::FindObjectsOfType<PlayerBehavior>()) {
      if (!player->connectionToClient()) continue;
      auto potion = std::make_shared<BM::Equipment>();
      potion->itemId = kPotion;
      player->AddEquipmentsOnKill({potion}, {BM::CurrencyData(100000, BM::CurrencyID::Gold)});
    }
  });
  Tick(120);
  PutAwayWindows();
  Tick(30);
  const std::string sold = InClient([] {
    const PlayerBehavior* me = OwnPlayer();
    return me ? Corvane::Testing::SellableBagItem(*me, {}) : std::string();
  });
  const std::string boots = InClient([] { return WornBoots(); });
  const int32_t level = InClient([] { return Boots() ? Boots()->level : -1; });
  ASSERT_FALSE(sold.empty()) << "the bag shows an item the server buys back";
  ASSERT_FALSE(boots.empty()) << "a new character wears boots";
  using Taps = Corvane::Testing::ItemDetailTaps;
  struct Case {
    const char* what;
    std::string id;
    Taps::Button button;
    std::function<bool()> done;  // in the client
  };
  const Case cases[] = {
      {"a bag item's sale", sold, Taps::Button::Sell, [&] { return !InBag(sold); }},
      {"the boots taken off", boots, Taps::Button::Use, [&] { return InBag(boots) && WornBoots().empty(); }},
      {"the boots put on", boots, Taps::Button::Use, [&] { return !InBag(boots) && WornBoots() == boots; }},
      {"the boots upgraded", boots, Taps::Button::Upgrade, [&] { return Boots() && Boots()->level > level; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Taps taps;
    InClient([&] { taps.Start(c.id, c.button); });
    Tick(60 * 30, [&] { return taps.Update(ServerSceneRun::kDt) != Taps::State::Running; });
    ASSERT_EQ(InClient([&] { return taps.Update(0); }), Taps::State::Done) << InClient([&] { return taps.failure(); });
    Tick(600, c.done);
    EXPECT_TRUE(InClient(c.done)) << "the server answered the tap";
    EXPECT_FALSE(InClient([] { return Corvane::Testing::StepSupport::ShownWindow("ItemView") != nullptr; }))
        << "the detail is put away";
  }
}

}  // namespace window_layout_test
