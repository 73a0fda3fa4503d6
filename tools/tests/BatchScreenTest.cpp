// The batch client's screen: logged in to a server over the loopback transport with the scene the
// program builds, held before its logout, its screen written as a PNG and read back. Whatever of
// the world, the player (its figure, name and health bar), the HUD and the open windows (the
// mailbox among them, opened as a player opens it) the scene holds is probed in the picture where
// the scene puts it; what the scene does not hold yet is named in the output.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "apps/common/AppCommon.h"
#include "apps/common/ClientComposition.h"
#include "characters/CharacterBody.h"
#include "events/ClientWindows.h"
#include "hud/widgets/HealthBar.h"
#include "platform/engine/Camera.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/render/ScreenCapture.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Screen.h"
#include "server/tests/LoginTestWorld.h"
#include "social/news/NewsPictureDecoder.h"
#include "tools/e2e/BatchClientScene.h"
#include "tools/e2e/BatchSessionJourney.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IHUDView.h"
#include "world/view/MapManager.h"

namespace batch_screen_test {

using namespace login_test;
using Corvane::Testing::BatchSessionJourney;

constexpr platform::Color32 kBackground{20, 23, 28, 255};

bool Near(platform::Color32 a, platform::Color32 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

struct Picture {
  NewsPicture pixels;
  platform::Color32 At(platform::Vector2 p) const {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) return {};
    return pixels.pixels[static_cast<std::size_t>(y) * pixels.width + x];
  }
  // Pixels of the area (screen pixels, bottom-left origin) near `color`.
  int CountNear(platform::Rect area, platform::Color32 color, int tolerance) const {
    int found = 0;
    for (int y = std::max(0, static_cast<int>(area.yMin())); y < std::min(pixels.height, static_cast<int>(area.yMax()));
         ++y)
      for (int x = std::max(0, static_cast<int>(area.xMin()));
           x < std::min(pixels.width, static_cast<int>(area.xMax())); ++x)
        found += Near(pixels.pixels[static_cast<std::size_t>(y) * pixels.width + x], color, tolerance);
    return found;
  }
};

// A world point's screen pixel through the camera, on the whole screen.
platform::Vector2 OnScreen(const platform::Camera& camera, platform::Vector2 world) {
  const platform::Vector3 eye = camera.transform().position();
  const float perUnit = static_cast<float>(platform::Screen::height()) / (2 * camera.orthographicSize);
  return {static_cast<float>(platform::Screen::width()) / 2 + (world.x - eye.x) * perUnit,
          static_cast<float>(platform::Screen::height()) / 2 + (world.y - eye.y) * perUnit};
}

TEST(BatchScreen, TheLoggedInClientsScreenShowsWhatItsSceneHolds) {
  LoginWorld world{"loopback"};
  world.StartServer();
  ScratchContext client("screen-client");
  Corvane::Testing::BatchClientParts parts;
  LogicWorld::In(client, [&] {
    platform::Engine& engine = platform::Engine::Current();
    engine.SetBatchMode(true);
    engine.environment().SetCommandLineArgs(
        std::vector<std::string>{"game-client", "-e2eAutoLogin", "-username=sky", "-password=pw-sky"});
    Corvane::Testing::BatchClientOptions options;
    options.transport = std::make_shared<platform::LoopbackTransport>(world.loopback());
    options.playerTemplate = app::PlayerTemplate();
    options.spawnTemplates = app::SceneSpawnTemplates();
    options.port = world.port;
    options.timeLimit = 300;
    parts = app::ComposeBatchClient(options);
    ASSERT_NE(parts.journey, nullptr);
    parts.journey->quitWhenDone = false;
    parts.journey->mineTiles = 0;
    parts.journey->holdBeforeLogout = true;
  });
  BatchSessionJourney& journey = *parts.journey;
  for (int i = 0; i < 60 * 300 && !journey.Holding() && !journey.Finished(); ++i) {
    world.Tick();
    client.engine.Tick(LoginWorld::kDt);
  }
  ASSERT_TRUE(journey.Holding()) << journey.Summary();
  // The mailbox opened as a player opens it, so that a window with widgets of its own shows.
  LogicWorld::In(client, [&] {
    BaseView* mail = parts.ui->FindBaseViewWith<IMailBoxWindow>();
    ASSERT_NE(mail, nullptr);
    ASSERT_EQ(parts.ui->OpenView<BaseView>(mail), mail);
  });
  for (int i = 0; i < 5; ++i) {
    world.Tick();
    client.engine.Tick(LoginWorld::kDt);
  }

  const std::string path = (client.scratch.path() / "shots" / "last-screen.png").string();
  ASSERT_EQ(LogicWorld::In(client, [&] { return platform::ScreenCapture::WritePng(client.engine, path); }), "");
  const std::string bytes = platform::testing::ReadFileBytes(path);
  auto decoded = NewsPictureDecoder::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 1 << 14);
  ASSERT_TRUE(decoded) << path;
  const Picture picture{*decoded};

  std::vector<std::string> missing;
  LogicWorld::In(client, [&] {
    EXPECT_EQ(picture.pixels.width, platform::Screen::width());
    EXPECT_EQ(picture.pixels.height, platform::Screen::height());
    // The world, through the main camera: the tiles the map view shows.
    platform::Camera* camera = platform::Camera::main();
    if (!camera) missing.push_back("a camera: the world is not drawn");
    int tiles = 0;
    if (MapManager* view = MapManager::Instance(); view && camera) {
      for (const auto& tile : view->maps) {
        const MapObject* shown = tile.get();
        const platform::SpriteRenderer* r = shown ? shown->spriteRenderer.get() : nullptr;
        if (!r || !r->sprite || !r->isActiveAndEnabled()) continue;
        const platform::Vector2 at = OnScreen(*camera, r->WorldBounds().center());
        if (at.x < 0 || at.y < 0 || at.x >= picture.pixels.width || at.y >= picture.pixels.height) continue;
        ++tiles;
        EXPECT_FALSE(Near(picture.At(at), kBackground, 4)) << "a tile at " << at.x << ", " << at.y;
      }
    }
    if (tiles == 0) missing.push_back("the map view's tiles");

    // The player: its figure, its name and its health bar.
    platform::NetworkIdentity* player = platform::NetworkClient::localPlayer();
    ASSERT_NE(player, nullptr);
    int figure = 0;
    for (platform::SpriteRenderer* r : player->gameObject().GetComponentsInChildren<platform::SpriteRenderer>()) {
      if (!r->sprite || !r->enabled() || r->color.a <= 0 || !camera) continue;
      ++figure;
      const platform::Vector2 at = OnScreen(*camera, r->WorldBounds().center());
      EXPECT_FALSE(Near(picture.At(at), kBackground, 4)) << r->gameObject().name();
    }
    if (figure == 0) missing.push_back("the player's figure (no sprite renderer on it)");
    CharacterBody* body = player->gameObject().GetComponentInChildren<CharacterBody>();
    platform::Text* name = body ? body->playerNameText.get() : nullptr;
    if (name && camera && name->isActiveAndEnabled() && !name->text().empty()) {
      const platform::Rect box = name->rectTransform()->worldRect();
      const platform::Vector2 a = OnScreen(*camera, {box.xMin(), box.yMin()});
      const platform::Vector2 b = OnScreen(*camera, {box.xMax(), box.yMax()});
      EXPECT_GT(picture.CountNear({a.x, a.y, b.x - a.x, b.y - a.y}, platform::Texture2D::ToColor32(name->color()), 24),
                3)
          << "the player's name '" << name->text() << "'";
    } else {
      missing.push_back("the player's name label");
    }
    auto* bar = body ? dynamic_cast<HealthBar*>(body->healthBar.get()) : nullptr;
    if (bar && bar->bar && bar->bar->sprite && camera) {
      const platform::Vector2 at = OnScreen(*camera, bar->bar->WorldBounds().center());
      EXPECT_FALSE(Near(picture.At(at), kBackground, 4)) << "the health bar";
    } else {
      missing.push_back("the player's health bar");
    }

    // The HUD and every other open window: each image it shows is in the picture.
    UIManager* ui = parts.ui;
    ASSERT_NE(ui, nullptr);
    int hudImages = 0, windowImages = 0;
    BaseView* hud = ui->FindBaseViewWith<IHudWindow>();
    for (const platform::Ref<BaseView>& ref : ui->Views()) {
      BaseView* view = ref.get();
      if (!view || !view->IsOpen()) continue;
      for (platform::Image* image : view->gameObject().GetComponentsInChildren<platform::Image>()) {
        if (!image->enabled() || image->color().a <= 0.5f ||
            platform::CanvasGroup::EffectiveAlpha(&image->gameObject()) <= 0.5f)
          continue;
        const platform::Rect r = image->rectTransform()->worldRect();
        if (!(r.width >= 2) || !(r.height >= 2)) continue;
        ++(view == hud ? hudImages : windowImages);
        EXPECT_FALSE(Near(picture.At(r.center()), kBackground, 4))
            << view->gameObject().name() << "/" << image->gameObject().name();
      }
    }
    if (hudImages == 0) missing.push_back("the HUD's widgets (its window holds no image)");
    EXPECT_GT(windowImages, 0) << "the mailbox shows";
  });
  std::string all;
  for (const std::string& m : missing) all += "\n  " + m;
  if (!all.empty()) std::cout << "The client's scene does not hold yet:" << all << "\n";
  RecordProperty("missing", all);

  journey.ReleaseLogout();
  for (int i = 0; i < 60 * 60 && !journey.Finished(); ++i) {
    world.Tick();
    client.engine.Tick(LoginWorld::kDt);
  }
  EXPECT_EQ(journey.ExitCode(), BatchSessionJourney::kSucceeded) << journey.Summary();
  LogicWorld::In(client, [] { platform::Engine::Current().Shutdown(); });
}

}  // namespace batch_screen_test
