// The batch client's screen: logged in over the loopback transport to a server that serves the
// built-in world, with the scene and the built-in pictures the program has, held before its logout,
// its screen written as a PNG and read back. The picture is probed where the scene puts things, not
// compared whole: the tiles of the world around the player in their own pictures' colours, the
// player's figure, its name and its health bar, the HUD's buttons in their pictures down the right
// edge, and the mailbox, opened as a player opens it, with its widgets.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/common/AppCommon.h"
#include "apps/common/ClientComposition.h"
#include "characters/CharacterBody.h"
#include "data/records/CharacterData.h"
#include "data/records/Stat.h"
#include "events/ClientWindows.h"
#include "hud/main/HUDView.h"
#include "hud/widgets/HealthBar.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Environment.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/render/PictureFiles.h"
#include "platform/render/ScreenCapture.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Screen.h"
#include "server/tests/LoginTestWorld.h"
#include "social/news/NewsPictureDecoder.h"
#include "social/notices/NotificationView.h"
#include "tools/e2e/BatchClientScene.h"
#include "tools/e2e/BatchSessionJourney.h"
#include "ui/BaseView.h"
#include "ui/TabButtonUI.h"
#include "ui/UIManager.h"
#include "ui/ports/IHUDView.h"
#include "world/ServerWorld.h"
#include "world/view/MapManager.h"

namespace batch_screen_test {

using namespace login_test;
namespace BM = KDR::DataModels::BaseModels;
using Corvane::Testing::BatchSessionJourney;

constexpr platform::Color32 kBackground{20, 23, 28, 255};

bool Near(platform::Color32 a, platform::Color32 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string Describe(platform::Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
         std::to_string(c.a) + ")";
}

// Decoded pixels, bottom-left origin (screen pixels, or a texture's pixels).
struct Picture {
  NewsPicture pixels;
  platform::Color32 At(platform::Vector2 p) const {
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    if (x < 0 || y < 0 || x >= pixels.width || y >= pixels.height) return {};
    return pixels.pixels[static_cast<std::size_t>(y) * pixels.width + x];
  }
  // The mean colour of the area's pixels (transparent ones left out; none there: clear).
  platform::Color32 Mean(platform::Rect area) const {
    long sum[3] = {0, 0, 0}, n = 0;
    for (int y = std::max(0, static_cast<int>(area.yMin())); y < std::min(pixels.height, static_cast<int>(area.yMax()));
         ++y)
      for (int x = std::max(0, static_cast<int>(area.xMin()));
           x < std::min(pixels.width, static_cast<int>(area.xMax())); ++x) {
        const platform::Color32 c = pixels.pixels[static_cast<std::size_t>(y) * pixels.width + x];
        if (c.a < 255) continue;
        sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, ++n;
      }
    if (n == 0) return {};
    return {static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n), static_cast<uint8_t>(sum[2] / n), 255};
  }
  // Pixels of the area near `color`.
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

std::optional<Picture> ReadPicture(const std::string& path) {
  const std::string bytes = platform::testing::ReadFileBytes(path);
  auto decoded = NewsPictureDecoder::Decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), 1 << 14);
  if (!decoded) return std::nullopt;
  return Picture{*decoded};
}

// The built-in pictures of the sprite sheets, by texture name, as the renderer finds them.
class SheetPictures {
 public:
  // The colour of the sprite's picture at (u, v), each 0..1 of its rectangle from the bottom left;
  // none when its sheet has no picture.
  std::optional<platform::Color32> At(const platform::Sprite& sprite, float u, float v) {
    const Picture* sheet = Sheet(sprite.texture() ? sprite.texture()->name : std::string());
    if (!sheet) return std::nullopt;
    const platform::Rect& r = sprite.rect();
    return sheet->At({r.x + r.width * u, r.y + r.height * v});
  }
  // The mean colour of the middle `part` (0..1 each way) of the sprite's picture.
  std::optional<platform::Color32> Middle(const platform::Sprite& sprite, float part) {
    const Picture* sheet = Sheet(sprite.texture() ? sprite.texture()->name : std::string());
    if (!sheet) return std::nullopt;
    const platform::Rect& r = sprite.rect();
    return sheet->Mean(
        {r.x + r.width * (1 - part) / 2, r.y + r.height * (1 - part) / 2, r.width * part, r.height * part});
  }

 private:
  const Picture* Sheet(const std::string& name) {
    auto it = sheets_.find(name);
    if (it == sheets_.end()) {
      const std::string path = files_.Find(name);
      it = sheets_.emplace(name, path.empty() ? std::nullopt : ReadPicture(path)).first;
    }
    return it->second ? &*it->second : nullptr;
  }
  platform::PictureFiles files_;
  std::map<std::string, std::optional<Picture>> sheets_;
};

// A world point's screen pixel through the camera, on the whole screen.
platform::Vector2 OnScreen(const platform::Camera& camera, platform::Vector2 world) {
  const platform::Vector3 eye = camera.transform().position();
  const float perUnit = static_cast<float>(platform::Screen::height()) / (2 * camera.orthographicSize);
  return {static_cast<float>(platform::Screen::width()) / 2 + (world.x - eye.x) * perUnit,
          static_cast<float>(platform::Screen::height()) / 2 + (world.y - eye.y) * perUnit};
}

bool OnPicture(const Picture& picture, platform::Vector2 at) {
  return at.x >= 0 && at.y >= 0 && at.x < picture.pixels.width && at.y < picture.pixels.height;
}

bool Overlap(const platform::Rect& a, const platform::Rect& b) {
  return a.xMin() < b.xMax() - 0.5f && b.xMin() < a.xMax() - 0.5f && a.yMin() < b.yMax() - 0.5f &&
         b.yMin() < a.yMax() - 0.5f;
}

// Whether the point lies inside any of the rectangles.
bool Covered(platform::Vector2 at, const std::vector<platform::Rect>& rects) {
  for (const platform::Rect& r : rects)
    if (r.Contains(at)) return true;
  return false;
}

TEST(BatchScreen, TheLoggedInClientsScreenShowsTheWorldThePlayerAndTheHud) {
  LoginWorld world{"loopback"};
  LogicWorld::In(*world.server, [] {
    std::string error;
    const auto config = ServerWorld::ReadConfig(
        platform::Environment().resourcesPath() + "/" + std::string(ServerWorld::kConfigFile), error);
    ASSERT_NE(config, nullptr) << error;
    ServerWorld::Create(config)->InitializeMapData(false, 4);
  });
  world.StartServer();
  // A new character wears nothing that gives it a speed, and the session walks first.
  LogicWorld::In(*world.server, [&] {
    bool isNew = false;
    const std::shared_ptr<BM::CharacterData> record = world.hub->LoadOrCreateCharacterData("sky_LocalServer", isNew);
    ASSERT_TRUE(record);
    auto speed = std::make_shared<BM::Stat>();
    speed->statType = BM::StatType::Speed;
    speed->value = 3;
    auto buff = std::make_shared<BM::Buff>();
    buff->buffId = 1;
    buff->remaninngTime = 24 * 3600;
    buff->stats.push_back(speed);
    record->buffs.push_back(buff);
  });
  ScratchContext client("screen-client");
  // The program's own resources: its built-in pictures among them.
  client.engine.environment().SetResourcesPath(platform::Environment().resourcesPath());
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
  // The notice of the first login's refusal (the account was registered after it) tapped away, as
  // a player taps it.
  LogicWorld::In(client, [&] {
    for (const platform::Ref<BaseView>& ref : parts.ui->Views())
      if (auto* notice = dynamic_cast<NotificationView*>(ref.get()); notice && notice->IsOpen()) {
        TabButtonUI* ok = notice->okButtonUI.get();
        ASSERT_TRUE(ok && ok->uiButton) << notice->gameObject().name();
        EXPECT_TRUE(ok->uiButton->Click());
      }
  });
  for (int i = 0; i < 30; ++i) {
    world.Tick();
    client.engine.Tick(LoginWorld::kDt);
  }
  LogicWorld::In(client, [&] {
    for (const platform::Ref<BaseView>& ref : parts.ui->Views())
      if (auto* notice = dynamic_cast<NotificationView*>(ref.get())) {
        EXPECT_FALSE(notice->IsOpen()) << notice->gameObject().name() << " closes on its OK";
      }
  });
  const std::string path = (client.scratch.path() / "shots" / "last-screen.png").string();
  const auto shoot = [&] {
    EXPECT_EQ(LogicWorld::In(client, [&] { return platform::ScreenCapture::WritePng(client.engine, path); }), "");
    return ReadPicture(path);
  };

  // The game's screen as the player sees it after the login, before any window opens.
  const std::optional<Picture> shot = shoot();
  ASSERT_TRUE(shot) << path;
  const Picture& picture = *shot;
  UIManager* ui = parts.ui;
  ASSERT_NE(ui, nullptr);
  LogicWorld::In(client, [&] {
    EXPECT_EQ(picture.pixels.width, platform::Screen::width());
    EXPECT_EQ(picture.pixels.height, platform::Screen::height());
    SheetPictures sheets;
    platform::Camera* camera = platform::Camera::main();
    ASSERT_NE(camera, nullptr);

    // What the HUD draws over the world: a tile or the figure under one of its images is not probed.
    std::vector<platform::Rect> overlays;
    BaseView* hud = ui->FindBaseViewWith<IHudWindow>();
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(hud->IsOpen());
    for (const platform::Ref<BaseView>& ref : ui->Views()) {
      BaseView* view = ref.get();
      if (!view || !view->IsOpen()) continue;
      for (platform::Graphic* g : view->gameObject().GetComponentsInChildren<platform::Graphic>())
        if (g->enabled() && g->color().a > 0) overlays.push_back(g->rectTransform()->worldRect());
    }

    // The world: every tile the view shows on the screen, in its own picture's colour at its centre.
    MapManager* view = MapManager::Instance();
    ASSERT_NE(view, nullptr);
    platform::NetworkIdentity* player = platform::NetworkClient::localPlayer();
    ASSERT_NE(player, nullptr);
    std::vector<platform::Rect> figures;
    for (platform::SpriteRenderer* r : player->gameObject().GetComponentsInChildren<platform::SpriteRenderer>())
      figures.push_back(r->WorldBounds());
    // Where a cell holds no tile of its own the ground of its land shows.
    int tiles = 0, inColour = 0, ground = 0;
    std::string firstOff;
    for (const auto& tile : view->maps) {
      const MapObject* shown = tile.get();
      const platform::SpriteRenderer* r = shown ? shown->spriteRenderer.get() : nullptr;
      if (!r || !r->isActiveAndEnabled()) continue;
      const platform::Vector2 cell = shown->transform().position();
      const platform::Vector2 at = OnScreen(*camera, cell);
      if (!OnPicture(picture, at) || Covered(at, overlays) || Covered(cell, figures)) continue;
      EXPECT_FALSE(Near(picture.At(at), kBackground, 4))
          << "the cell of '" << shown->spriteName << "' at " << at.x << ", " << at.y << " is drawn";
      if (!r->sprite) {
        ++ground;
        continue;
      }
      ++tiles;
      // The middle half of the tile against its picture's; a tree or a flower on the next cell may
      // reach over it.
      const std::optional<platform::Color32> own = sheets.Middle(*r->sprite, 0.5f);
      ASSERT_TRUE(own) << "the tiles' sheet has no picture";
      const platform::Rect bounds = r->WorldBounds();
      const platform::Vector2 a =
          OnScreen(*camera, {bounds.center().x - bounds.width / 4, bounds.center().y - bounds.height / 4});
      const platform::Vector2 b =
          OnScreen(*camera, {bounds.center().x + bounds.width / 4, bounds.center().y + bounds.height / 4});
      const platform::Color32 seen = picture.Mean({a.x, a.y, b.x - a.x, b.y - a.y});
      if (Near(seen, *own, 16))
        ++inColour;
      else if (firstOff.empty())
        firstOff = shown->spriteName + " at " + std::to_string(at.x) + ", " + std::to_string(at.y) + ": " +
                   Describe(seen) + " for " + Describe(*own);
    }
    EXPECT_GE(tiles, 60) << "the tiles of the world fill the screen around the player";
    EXPECT_GE(inColour, tiles * 8 / 10) << "most tiles show their own picture; the first that did not: " << firstOff;
    std::cout << tiles << " tiles probed (" << inColour << " in their pictures' colours), " << ground
              << " cells of bare ground\n";

    // The player: its figure in its picture, its name over it and its health bar above.
    CharacterBody* body = player->gameObject().GetComponentInChildren<CharacterBody>();
    ASSERT_NE(body, nullptr);
    auto* bar = dynamic_cast<HealthBar*>(body->healthBar.get());
    // The figure's layers overlap (an arm behind the body, the eyes a pixel or two on the head), so
    // a part may be covered at its centre: most of them show their own colour there.
    int figure = 0, shown = 0;
    std::string covered;
    for (platform::SpriteRenderer* r : player->gameObject().GetComponentsInChildren<platform::SpriteRenderer>()) {
      if (!r->sprite || !r->enabled() || r->color.a <= 0 || (bar && r == bar->bar.get())) continue;
      const platform::Vector2 at = OnScreen(*camera, r->WorldBounds().center());
      ASSERT_TRUE(OnPicture(picture, at)) << r->gameObject().name();
      const std::optional<platform::Color32> own = sheets.At(*r->sprite, 0.5f, 0.5f);
      ASSERT_TRUE(own) << "the figure '" << r->sprite->name << "' has no picture";
      if (own->a < 255) continue;
      ++figure;
      if (Near(picture.At(at), *own, 24))
        ++shown;
      else
        covered += " " + r->gameObject().name() + ": " + Describe(picture.At(at)) + " for " + Describe(*own) + ";";
    }
    EXPECT_GT(figure, 0) << "the player's figure is drawn";
    EXPECT_GE(shown * 2, figure) << shown << " of " << figure << " parts show their own colour; covered:" << covered;
    platform::Text* name = body->playerNameText.get();
    ASSERT_NE(name, nullptr);
    ASSERT_TRUE(name->isActiveAndEnabled());
    EXPECT_EQ(name->text(), "Hsky") << "the name the new account gave its character";
    const platform::Rect box = name->rectTransform()->worldRect();
    const platform::Vector2 a = OnScreen(*camera, {box.xMin(), box.yMin()});
    const platform::Vector2 b = OnScreen(*camera, {box.xMax(), box.yMax()});
    EXPECT_GT(picture.CountNear({a.x, a.y, b.x - a.x, b.y - a.y}, platform::Texture2D::ToColor32(name->color()), 24),
              20)
        << "the player's name '" << name->text() << "'";
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->bar, nullptr);
    ASSERT_NE(bar->bar->sprite, nullptr);
    const platform::Vector2 barAt = OnScreen(*camera, bar->bar->WorldBounds().center());
    const platform::Vector2 figureAt = OnScreen(*camera, body->transform().position());
    EXPECT_GT(barAt.y, figureAt.y) << "the health bar is above the figure";
    const platform::Color32 barColour = platform::Texture2D::ToColor32(bar->bar->color);
    EXPECT_TRUE(Near(picture.At(barAt), barColour, 24))
        << "the health bar: " << Describe(picture.At(barAt)) << " for " << Describe(barColour);

    // The HUD: each of its buttons shown in its picture, in two columns down the right edge under
    // the top bar or in the function group's rows along the bottom, none over another.
    std::vector<platform::Rect> buttons;
    auto* hudView = dynamic_cast<HUDView*>(hud);
    ASSERT_TRUE(hudView && hudView->rightAnchor && hudView->functionAnchor);
    std::vector<std::pair<TabButtonUI*, bool>> shownButtons;  // and whether it stands in the right column
    for (TabButtonUI* button : hudView->rightAnchor->gameObject().GetComponentsInChildren<TabButtonUI>())
      shownButtons.emplace_back(button, true);
    for (TabButtonUI* button : hudView->functionAnchor->gameObject().GetComponentsInChildren<TabButtonUI>())
      shownButtons.emplace_back(button, false);
    for (const auto& [button, column] : shownButtons) {
      platform::Image* image = button->GetComponent<platform::Image>();
      if (!image || !image->enabled() || platform::CanvasGroup::EffectiveAlpha(&image->gameObject()) <= 0.5f) continue;
      const std::string what = button->gameObject().name();
      ASSERT_NE(image->sprite(), nullptr) << what << " has no picture";
      const platform::Rect r = image->rectTransform()->worldRect();
      EXPECT_GE(r.width, 64) << what;
      EXPECT_GE(r.xMin(), column ? picture.pixels.width * 0.6f : 0) << what << " stands at its edge";
      EXPECT_LE(r.xMax(), picture.pixels.width) << what;
      EXPECT_LE(r.yMax(), picture.pixels.height * (column ? 0.95f : 0.3f)) << what << " stands in its place";
      EXPECT_GE(r.yMin(), column ? picture.pixels.height * 0.3f : 0) << what;
      for (const platform::Rect& other : buttons) EXPECT_FALSE(Overlap(other, r)) << what;
      buttons.push_back(r);
      // The plate's rim and its middle, in the picture's colours.
      for (const platform::Vector2 uv : {platform::Vector2{0.5f, 0.5f}, platform::Vector2{0.5f, 0.09f}}) {
        const std::optional<platform::Color32> own = sheets.At(*image->sprite(), uv.x, uv.y);
        ASSERT_TRUE(own) << what << ": the HUD's sheet has no picture";
        const platform::Color32 seen = picture.At({r.x + r.width * uv.x, r.y + r.height * uv.y});
        EXPECT_TRUE(Near(seen, *own, 24))
            << what << " at " << uv.x << ", " << uv.y << ": " << Describe(seen) << " for " << Describe(*own);
      }
    }
    EXPECT_GE(buttons.size(), 4u) << "the HUD shows its buttons";
  });

  // The mailbox opened as a player opens it: a window with widgets of its own over the HUD.
  LogicWorld::In(client, [&] {
    BaseView* mail = ui->FindBaseViewWith<IMailBoxWindow>();
    ASSERT_NE(mail, nullptr);
    ASSERT_EQ(ui->OpenView<BaseView>(mail), mail);
  });
  for (int i = 0; i < 5; ++i) {
    world.Tick();
    client.engine.Tick(LoginWorld::kDt);
  }
  const std::optional<Picture> withMail = shoot();
  ASSERT_TRUE(withMail);
  LogicWorld::In(client, [&] {
    BaseView* mail = ui->FindBaseViewWith<IMailBoxWindow>();
    int images = 0;
    for (platform::Image* image : mail->gameObject().GetComponentsInChildren<platform::Image>()) {
      if (!image->enabled() || image->color().a <= 0.5f ||
          platform::CanvasGroup::EffectiveAlpha(&image->gameObject()) <= 0.5f)
        continue;
      const platform::Rect r = image->rectTransform()->worldRect();
      if (!(r.width >= 2) || !(r.height >= 2)) continue;
      ++images;
      EXPECT_FALSE(Near(withMail->At(r.center()), kBackground, 4)) << image->gameObject().name();
    }
    EXPECT_GT(images, 0) << "the mailbox shows";
  });

  journey.ReleaseLogout();
  for (int i = 0; i < 60 * 60 && !journey.Finished(); ++i) {
    world.Tick();
    client.engine.Tick(LoginWorld::kDt);
  }
  EXPECT_EQ(journey.ExitCode(), BatchSessionJourney::kSucceeded) << journey.Summary();
  LogicWorld::In(client, [] { platform::Engine::Current().Shutdown(); });
}

}  // namespace batch_screen_test
