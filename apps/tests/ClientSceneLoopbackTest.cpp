// The composed client against the composed server (as game-server starts it, on the built-in
// world) over the loopback transport (ClientLoopback.h): registered and logged in
// as a player's client is, the scene's services answer as a player's client needs them
// to: a notice's confirmation runs its action, a clan reply reaches the clan manager, the artifact
// NPC's button opens its window, the local player has its health bar under a running HUD system,
// and the world view recycles its tiles around the camera.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "apps/common/AppCommon.h"
#include "apps/common/ClientComposition.h"
#include "apps/tests/ClientLoopback.h"
#include "apps/tests/ServerSceneRun.h"
#include "arenas/events/EventManager.h"
#include "characters/CharacterBody.h"
#include "characters/PlayerBehavior.h"
#include "clans/client/ClientClanManager.h"
#include "clans/protocol/ClanMembershipCommands.h"
#include "data/ports/IDataHub.h"
#include "data/ports/INoticeManager.h"
#include "data/records/ErrorCode.h"
#include "events/IngameNotifyManager.h"
#include "hud/framework/HUDSystem.h"
#include "hud/main/HUDView.h"
#include "hud/widgets/HealthBar.h"
#include "mobs/MobBehavior.h"
#include "net/GameSynDataBehavior.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Environment.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkServer.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/widgets/Selectable.h"
#include "server/tests/LoginTestWorld.h"
#include "social/notices/ToastView.h"
#include "ui/UIManager.h"
#include "ui/manager/NpcButtons.h"
#include "ui/ports/IArtifactWindow.h"
#include "ui/ports/ICharacterCamera.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IHud.h"
#include "ui/ports/IWorldView.h"
#include "ui/widgets/ToastUI.h"
#include "world/generation/RuntimeLandData.h"
#include "world/view/MapManager.h"
#include "world/view/MapObject.h"

namespace client_scene_loopback_test {

using namespace login_test;
using server_scene_test::ServerSceneRun;

class ClientSceneLoopbackTest : public client_loopback::ClientLoopback {};

// A notice with buttons: the one pressed runs its own action, the other's stays unrun, and the
// notice closes.
TEST_F(ClientSceneLoopbackTest, ANoticesConfirmationRunsTheActionOfTheButtonPressed) {
  ASSERT_NO_FATAL_FAILURE(LogIn("nia"));
  const struct {
    const char* press;
    bool okRuns, cancelRuns;
  } cases[] = {{"ok", true, false}, {"cancel", false, true}};
  for (const auto& c : cases) {
    bool ok = false, cancel = false;
    InClient([&] {
      INoticeManager* notices = platform::Service<INoticeManager>::Get();
      ASSERT_NE(notices, nullptr);
      notices->Notify(
          "Sell it?", [&ok] { ok = true; }, [&cancel] { cancel = true; });
    });
    Tick(5);
    InClient([&] {
      auto* view = UIManager::instance()->FindViewWith<INotificationView>(IngameNotifyManager::NOTICE_VIEW);
      ASSERT_NE(view, nullptr) << c.press;
      ASSERT_TRUE(view->IsOpen()) << c.press;
      platform::Button* button = std::string(c.press) == "ok" ? view->okButton() : view->cancelButton();
      ASSERT_NE(button, nullptr) << c.press;
      EXPECT_TRUE(button->Click()) << c.press;
    });
    Tick(5);
    EXPECT_EQ(ok, c.okRuns) << c.press;
    EXPECT_EQ(cancel, c.cancelRuns) << c.press;
    InClient([&] {
      auto* view = UIManager::instance()->FindViewWith<INotificationView>(IngameNotifyManager::NOTICE_VIEW);
      EXPECT_FALSE(view->IsOpen()) << c.press;
    });
  }
}

// A reply's error code reads as its text in the player's language, never as the code's name.
TEST_F(ClientSceneLoopbackTest, ErrorNoticesShowTheirCodesTexts) {
  ASSERT_NO_FATAL_FAILURE(LogIn("eda", true));
  InClient([&] {
    ASSERT_NE(parts.notices, nullptr);
    using KDR::DataModels::BaseModels::ErrorCode;
    EXPECT_EQ(parts.notices->ErrorText(ErrorCode::InsufficientMoney), "You do not have enough money.");
    EXPECT_EQ(parts.notices->ErrorText(ErrorCode::ApplyClanSuccess), "Your application was sent to the clan.");
  });
}

// A clan founding goes to the server and its clan reply comes back to the client clan manager:
// refused for want of diamonds (a toast, and still no clan), or founded (the clan's record held).
TEST_F(ClientSceneLoopbackTest, TheServersClanRepliesReachTheClientClanManager) {
  const struct {
    const char* user;
    int32_t diamonds;
    bool founded;
  } cases[] = {{"cia", 0, false}, {"cyd", 1000, true}};
  for (const auto& c : cases) {
    server.In([&] {
      bool isNew = false;
      const auto record = server.scene.hub->LoadOrCreateCharacterData(std::string(c.user) + "_LocalServer", isNew);
      ASSERT_NE(record, nullptr);
      record->diamond = c.diamonds;
    });
    ASSERT_NO_FATAL_FAILURE(LogIn(c.user)) << c.user;
    ClientClanManager* clans = InClient([] { return ClientClanManager::Instance(); });
    ASSERT_NE(clans, nullptr);
    EXPECT_EQ(clans, parts.clans);
    EXPECT_EQ(InClient([] { return platform::Service<IClientClanManager>::Get(); }),
              static_cast<IClientClanManager*>(clans));
    auto toastRows = [&] {
      return InClient([] {
        auto* toast = UIManager::instance()->FindView<ToastView>("ToastView");
        return toast && toast->anchor ? toast->anchor->transform().childCount() : std::size_t{0};
      });
    };
    // The login's own toasts expire on their own clock while the reply is awaited, which could hide
    // the refusal's row from a count taken over them: they are let go first.
    InClient([] {
      auto* toast = UIManager::instance()->FindView<ToastView>("ToastView");
      if (!toast || !toast->anchor) return;
      platform::Transform& rows = toast->anchor->transform();
      for (int i = 0; i < rows.childCount(); ++i)
        if (auto* row = rows.GetChild(i)->gameObject().GetComponent<ToastUI>()) row->time = row->closeTime + 1;
    });
    Tick(60, [&] { return toastRows() == 0; });
    const std::size_t before = toastRows();
    ASSERT_EQ(before, 0u) << "the login's toasts were let go";
    PlayerBehavior* player = Player();
    ASSERT_NE(player, nullptr);
    const std::string name = std::string("Clan") + c.user;
    InClient([&] { ClanMembershipCommands::RequestCreateClan(*player, name, nullptr, player->GetApiToken()); });
    Tick(60 * 60, [&] { return clans->HaveData() || toastRows() > before; });
    const auto clan = InClient([&] { return clans->clanData(); });
    if (c.founded) {
      ASSERT_NE(clan, nullptr) << c.user;
      EXPECT_TRUE(InClient([&] { return clans->HaveData(); }));
      EXPECT_NE(clan->clanName.str().find(name), std::string::npos) << clan->clanName.str();
    } else {
      EXPECT_EQ(clan, nullptr) << c.user;
      EXPECT_GT(toastRows(), before) << "the refusal's toast";
    }
  }
}

// Standing by the artifact NPC shows the HUD's NPC button; pressing it opens the artifact window.
TEST_F(ClientSceneLoopbackTest, TheArtifactNpcsButtonOpensTheArtifactWindow) {
  ASSERT_NO_FATAL_FAILURE(LogIn("ada"));
  InClient([&] {
    UIManager* ui = UIManager::instance();
    BaseView* artifact = ui->FindBaseViewWith<IArtifactWindow>();
    ASSERT_NE(artifact, nullptr);
    EXPECT_FALSE(artifact->IsOpen());
    ui->Npc().OnEnterArtifact();
    auto* hud = ui->FindViewWith<IHudContextButtons>();
    ASSERT_NE(hud, nullptr);
    platform::GameObject* npcButton = hud->ContextButton(0);
    ASSERT_NE(npcButton, nullptr);
    EXPECT_TRUE(npcButton->activeSelf());
    platform::Button* press = npcButton->GetComponent<platform::Button>();
    ASSERT_NE(press, nullptr);
    EXPECT_TRUE(press->Click());
  });
  Tick(5);
  InClient([&] { EXPECT_TRUE(UIManager::instance()->FindBaseViewWith<IArtifactWindow>()->IsOpen()); });
}

// The local player's body carries its health bar, linked to its health and to the player, and the
// HUD system runs its layout for the UI manager.
TEST_F(ClientSceneLoopbackTest, TheLocalPlayerHasItsHealthBarAndTheHudSystemRuns) {
  ASSERT_NO_FATAL_FAILURE(LogIn("hal"));
  PlayerBehavior* player = Player();
  ASSERT_NE(player, nullptr);
  InClient([&] {
    auto* body = player->gameObject().GetComponentInChildren<CharacterBody>(true);
    ASSERT_NE(body, nullptr);
    auto* bar = dynamic_cast<HealthBar*>(body->healthBar.get());
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(bar->health.get(), nullptr) << "linked to the player's health";
    EXPECT_EQ(bar->characterBehavior.get(), static_cast<platform::Component*>(player));
    EXPECT_NE(body->characterBodyStatus.get(), nullptr) << "the figure's status tint";

    auto* hud = dynamic_cast<HUDSystem*>(platform::Service<IHud>::Get());
    ASSERT_NE(hud, nullptr);
    EXPECT_TRUE(hud->IsInitialized());
    EXPECT_EQ(UIManager::instance()->HUDSystem(), static_cast<IHud*>(hud));
  });
}

// The world view lays its tile pool around the camera once the login's lands are there; when the
// camera moves, the same tile objects show the cells around its new place.
TEST_F(ClientSceneLoopbackTest, TheWorldViewRecyclesItsTilesAroundTheCamera) {
  ASSERT_NO_FATAL_FAILURE(LogIn("wen"));
  Tick(60, [] { return MapManager::Instance() && MapManager::Instance()->isInitialize; });
  // The tile objects of the window and the cells they show. The window follows the camera in
  // steps of a unit, so a cell shown may lie one cell beyond the window around the camera itself.
  struct Window {
    std::set<const void*> objects;
    std::set<std::pair<int, int>> cells;
    std::size_t outside = 0;
  };
  auto window = [&] {
    return InClient([] {
      Window w;
      MapManager* view = MapManager::Instance();
      const platform::Vector3 at = view->MainCamera->transform().position();
      const int fx = static_cast<int>(std::floor(at.x)), fy = static_cast<int>(std::floor(at.y));
      for (std::size_t i = 0; i < view->WindowTileCount(); ++i) {
        MapObject* tile = view->maps[i].get();
        w.objects.insert(tile);
        if (!tile || !tile->mapData) continue;
        const platform::Vector2Int cell = tile->mapData->pos;
        w.cells.insert({cell.x, cell.y});
        if (cell.x < fx - view->maxScreenX - 1 || cell.x > fx + view->maxScreenX ||
            cell.y < fy - view->maxScreenY - 1 || cell.y > fy + view->maxScreenY)
          ++w.outside;
      }
      return w;
    });
  };
  ASSERT_TRUE(InClient([] { return MapManager::Instance() && MapManager::Instance()->isInitialize; }));
  EXPECT_EQ(InClient([] { return platform::Service<IWorldView>::Get(); }),
            InClient([] { return static_cast<IWorldView*>(MapManager::Instance()); }));
  const Window first = window();
  EXPECT_FALSE(first.cells.empty()) << "the land's tiles around the camera";
  EXPECT_EQ(first.outside, 0u);
  const std::size_t pool = InClient([] { return MapManager::Instance()->maps.size(); });

  // The camera leaves the player for a place 6 cells right and 3 up, as a village placement does.
  const platform::Vector3 start = InClient([] { return MapManager::Instance()->MainCamera->transform().position(); });
  InClient([&] {
    ICharacterCamera* camera = platform::Service<ICharacterCamera>::Get();
    ASSERT_NE(camera, nullptr);
    camera->SetMode(FlowMode::LockPlacementVillage, {start.x + 6, start.y + 3},
                    MapManager::Instance()->MainCamera->orthographicSize);
  });
  Tick(120);
  const platform::Vector3 end = InClient([] { return MapManager::Instance()->MainCamera->transform().position(); });
  EXPECT_NEAR(end.x - start.x, 6, 0.01);
  EXPECT_NEAR(end.y - start.y, 3, 0.01);
  const Window moved = window();
  EXPECT_EQ(moved.objects, first.objects) << "the same tile objects";
  EXPECT_EQ(InClient([] { return MapManager::Instance()->maps.size(); }), pool) << "the pool never grows";
  EXPECT_EQ(moved.outside, 0u) << "every tile shown lies around the camera's new place";
  std::size_t newCells = 0;
  for (const auto& cell : moved.cells) newCells += first.cells.count(cell) == 0;
  EXPECT_GT(newCells, 0u) << "tiles that fell off one edge show the cells coming in at the other";
}

}  // namespace client_scene_loopback_test

namespace client_scene_loopback_test {

// The server spawns the world's event state once it listens and fills it from its arenas and
// bosses; every client holds the same values, wherever its player stands.
TEST_F(ClientSceneLoopbackTest, TheWorldEventStateReachesEveryClient) {
  ASSERT_NO_FATAL_FAILURE(LogIn("wren"));
  const auto serverState = [&] {
    return server.In([] {
      const auto* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
      return hub ? hub->GetGameSynDataBehavior() : nullptr;
    });
  };
  GameSynDataBehavior* onServer = serverState();
  ASSERT_NE(onServer, nullptr) << "spawned by the server";
  GameSynDataBehavior* onClient = InClient([] {
    const auto* hub = platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get();
    return hub ? hub->GetGameSynDataBehavior() : nullptr;
  });
  ASSERT_NE(onClient, nullptr) << "made on the client, known to its data hub";
  // The built-in world's first player arena and its clan-war arena.
  Tick(120);
  const auto vectors = [](platform::Vector2 v) { return std::to_string(v.x) + "," + std::to_string(v.y); };
  EXPECT_EQ(vectors(server.In([&] { return onServer->arenaPos0.Value(); })), vectors({-26, -20}));
  EXPECT_EQ(vectors(server.In([&] { return onServer->arenaPos1.Value(); })), vectors({0, -32}));
  EXPECT_EQ(vectors(InClient([&] { return onClient->arenaPos0.Value(); })), vectors({-26, -20}));
  EXPECT_EQ(vectors(InClient([&] { return onClient->arenaPos1.Value(); })), vectors({0, -32}));
  EXPECT_GE(InClient([&] { return onClient->arenaTime0.Value(); }), 0) << "an arena that exists is shown";

  // The HUD follows it: in the centre land the player arena's widget shows, at the arena's place.
  PlayerBehavior* traveller = server.In([]() -> PlayerBehavior* {
    for (platform::NetworkIdentity* identity : platform::NetworkServer::SpawnedObjects())
      if (auto* player = identity ? identity->GetComponent<PlayerBehavior>() : nullptr;
          player && player->GetUserName().starts_with("wren"))
        return player;
    return nullptr;
  });
  ASSERT_NE(traveller, nullptr);
  ASSERT_TRUE(server.In([&] {
    return traveller->TeleportToLand(platform::Str("CenterLand"), {1, 1}, true, PlayerBehavior::TeleportMode::Normal, 0,
                                     false);
  }));
  HUDView* hud = InClient([&] { return dynamic_cast<HUDView*>(parts.ui->FindViewWith<IHudContextButtons>()); });
  ASSERT_NE(hud, nullptr);
  const auto pvpWidget = [&] { return hud->pvpUi ? hud->pvpUi->FindSceneObject(UIElementType::Parent) : nullptr; };
  ASSERT_NE(InClient(pvpWidget), nullptr);
  Tick(60 * 10, [&] { return pvpWidget()->activeInHierarchy(); });
  EXPECT_TRUE(InClient([&] { return pvpWidget()->activeInHierarchy(); })) << "the player arena's widget shows";
  const std::string place = InClient([&] { return hud->pvpUi->FindText(UIElementType::Position)->text(); });
  EXPECT_NE(place.find("-26"), std::string::npos) << place;

  // A boss that appears is placed for the clients (where it roams, once a second), and its place is
  // cleared when it is gone.
  ASSERT_TRUE(server.In([] { return EventManager::Instance() && EventManager::Instance()->SpawnRedTRex(); }));
  const auto boss = [&] {
    return server.In([] {
      const platform::Vector3 at = EventManager::Instance()->redTRex->transform().position();
      return platform::Vector2{at.x, at.y};
    });
  };
  // The schedule may have let a boss out before: the place sent is this boss's once it is near it.
  const auto same = [&] {
    const platform::Vector2 sent = server.In([&] { return onServer->redTRexPos.Value(); });
    return sent != platform::Vector2{} && (sent - boss()).magnitude() < 5.0f &&
           vectors(InClient([&] { return onClient->redTRexPos.Value(); })) == vectors(sent);
  };
  bool followed = false;
  for (int i = 0; i < 240 && !followed; ++i) {
    Tick(1);
    followed = same();
  }
  EXPECT_TRUE(followed) << "the client holds the place the server sent";
  EXPECT_LT((InClient([&] { return onClient->redTRexPos.Value(); }) - boss()).magnitude(), 5.0f) << "where the boss is";
  server.In([] { EventManager::Instance()->redTRex->gameObject().SetActive(false); });
  Tick(120);
  EXPECT_EQ(vectors(InClient([&] { return onClient->redTRexPos.Value(); })), vectors({0, 0}));
}

}  // namespace client_scene_loopback_test
