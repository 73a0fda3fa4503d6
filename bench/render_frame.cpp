// One full frame drawn off screen, portrait 1080 x 1920 with SDL's software renderer: the built-in
// world (resources/World/WorldConfig.json) through the client's map view around a player at the
// middle of its first land, the player with its figure, name and health bar, and a HUD over it.
// The client's scene holds no HUD widgets yet, so the HUD is a stand-in laid out as a main screen
// is: a top bar with the avatar, level and three currencies, six skill buttons with cooldown
// rounds, a minimap, five chat lines with colour tags and a joystick.
//
// BM_RenderFrame: FrameRenderer::Draw, the scene walk, the sort and the drawing (frame_ms). Beside
// it, in the same run, the same number of pictures and text lines drawn straight through SDL onto a
// picture of the same size, each at the place the frame put it, the text set beforehand as the
// renderer keeps it (sdl_ms): what the renderer adds over SDL's own cost is the difference.
//
// BM_RenderFrameAnimated: the same scene with the world's figures in it, as the client draws them
// from the pictures scripts/make-pictures makes: the player's figure of the rig with its paper
// doll, and twenty monsters and NPCs around it, each frame an engine tick and a draw. The figures
// stand still (their animators off: still_ms), then play their states (animated_ms), alternating
// within the run; animated_over_still is what animating costs over drawing the same pictures.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "appearance/BodyTemplates.h"
#include "appearance/FigureLook.h"
#include "characters/CharacterBodySprites.h"
#include "core/utils/EnumNames.h"
#include "data/records/WorldLandRecords.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/media/Resources.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/render/FrameRenderer.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/UIBuilder.h"
#include "world/ServerWorld.h"
#include "world/manager/WorldManager.h"
#include "world/view/MapManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace platform;

constexpr int kWidth = 1080, kHeight = 1920;
constexpr float kFrame = 1.0f / 60.0f;

// Every tile sprite name the map view may ask for (type, then stage or variant), cut from one
// atlas of 16-pixel cells of their own colours.
std::vector<SpriteRef> TileSprites() {
  auto atlas = Texture2D::Create(512, 512, TextureFormat::RGBA32, false);
  std::vector<Color32> pixels(512 * 512);
  for (int y = 0; y < 512; ++y)
    for (int x = 0; x < 512; ++x) {
      const int cell = (y / 16) * 32 + x / 16;
      const bool edge = x % 16 == 0 || y % 16 == 0;
      pixels[static_cast<std::size_t>(y) * 512 + x] =
          Color32{static_cast<uint8_t>(60 + cell * 37 % 160), static_cast<uint8_t>(90 + cell * 53 % 140),
                  static_cast<uint8_t>(40 + cell * 71 % 120), static_cast<uint8_t>(edge ? 200 : 255)};
    }
  atlas->SetPixels32(pixels);
  atlas->Apply();
  std::vector<SpriteRef> sprites;
  int cell = 0;
  for (int type = 0; type < 80; ++type) {
    const std::string name = KDR::EnumName(static_cast<KDR::DataModels::BaseModels::MapType>(type));
    for (int k = -1; k < 20; ++k, ++cell) {
      const float x = static_cast<float>(cell % 32 * 16), y = static_cast<float>(cell / 32 % 32 * 16);
      SpriteRef s = Sprite::Create(atlas, Rect{x, y, 16, 16}, {0.5f, 0.5f}, 16);
      s->name = k < 0 ? name : name + std::to_string(k);
      sprites.push_back(std::move(s));
    }
  }
  return sprites;
}

SpriteRef Solid(Color32 c, int w, int h, float ppu, SpriteBorder border = {}) {
  auto t = Texture2D::Create(w, h, TextureFormat::RGBA32, false);
  t->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(w) * h, c));
  t->Apply();
  return Sprite::Create(t, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, ppu, border);
}

struct FrameScene {
  Engine engine{{.name = "bench", .manualClock = true}};
  EngineScope scope{engine};
  std::unique_ptr<FrameRenderer> renderer;

  FrameScene() {
    Debug::SetConsoleOutput(false);
    Screen::SetResolution(kWidth, kHeight);
    std::string error;
    auto config = ServerWorld::ReadConfig(
        engine.environment().resourcesPath() + "/" + std::string(ServerWorld::kConfigFile), error);
    if (!config) throw std::runtime_error("the built-in world does not read: " + error);
    const KDR::DataModels::BaseModels::LandConfigStruct& land = config->landConfigs.front();
    const Vector3 centre{static_cast<float>(land.landCenter.x), static_cast<float>(land.landCenter.y), 0};
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->orthographicSize = 11;
    camera->transform().SetPosition({centre.x + 3, centre.y + 2, -10});
    // The tile sprites are the view's before it wakes.
    GameObject* viewObject = GameObject::Create("MapManager");
    viewObject->SetActive(false);
    auto* view = viewObject->AddComponent<MapManager>();
    view->sprites = TileSprites();
    viewObject->SetActive(true);
    WorldManager* world = WorldManager::Instance();
    world->SetDefaultWorldConfig(config);
    world->InitializeMapData(true, 1);
    view->LoadMapTile();

    // The player, its name over it and its health bar above that.
    GameObject* player = GameObject::Create("Player");
    player->transform().SetPosition({centre.x + 3, centre.y + 2, 0});
    auto* figure = GameObject::Create("Figure", player)->AddComponent<SpriteRenderer>();
    figure->sprite = Solid({230, 200, 160, 255}, 32, 48, 32);
    figure->sortingOrder = 1000;
    GameObject* name = GameObject::Create("Name", player);
    name->transform().SetLocalPosition({0, 1.1f, 0});
    name->transform().SetLocalScale({0.01f, 0.01f, 1});
    Text* label = name->AddComponent<Text>();
    label->SetText("e2e_player");
    label->SetFontSize(40);
    label->SetAlignment(TextAnchor::MiddleCenter);
    RectTransform::Of(name)->SetSizeDelta({400, 50});
    auto* bar = GameObject::Create("HealthBar", player)->AddComponent<SpriteRenderer>();
    bar->sprite = Solid({40, 220, 60, 255}, 64, 8, 64);
    bar->transform().SetLocalPosition({0, 1.5f, 0});
    bar->sortingOrder = 1001;

    BuildHud();
    engine.Tick(kFrame);
    renderer = FrameRenderer::CreateOffscreen(kWidth, kHeight, &error);
    if (!renderer) throw std::runtime_error(error);
  }

  void BuildHud() {
    auto* canvas = UIBuilder::CreateCanvas("HUD", {kWidth, kHeight});
    GameObject* root = &canvas->gameObject();
    const SpriteRef frame = Solid({30, 40, 60, 230}, 24, 24, 100, SpriteBorder{8, 8, 8, 8});
    const SpriteRef icon = Solid({250, 210, 60, 255}, 32, 32, 100);
    Image* top = UIBuilder::CreateImage("TopBar", root,
                                        RectPlacement{{0, -70}, {-40, 120}, {0, 1}, {1, 1}, {0.5f, 0.5f}}, frame);
    top->SetType(Image::Type::Sliced);
    GameObject* bar = &top->gameObject();
    UIBuilder::CreateImage("Avatar", bar, RectPlacement::At({-440, 0}, {100, 100}), icon)->SetPreserveAspect(true);
    UIBuilder::CreateText("Level", bar, "Lv. 12", RectPlacement::At({-330, 20}, {120, 40}), 32);
    for (int i = 0; i < 3; ++i) {
      UIBuilder::CreateImage("Currency", bar, RectPlacement::At({-120.0f + i * 200, 0}, {48, 48}), icon);
      UIBuilder::CreateText("Amount", bar, std::to_string(12345 * (i + 1)),
                            RectPlacement::At({-30.0f + i * 200, 0}, {130, 40}), 30);
    }
    for (int i = 0; i < 6; ++i) {
      Image* button = UIBuilder::CreateImage(
          "Skill", root, RectPlacement::At({200.0f + (i % 3) * 130, -650.0f + (i / 3) * 130}, {110, 110}), frame);
      button->SetType(Image::Type::Sliced);
      UIBuilder::CreateImage("Icon", &button->gameObject(), RectPlacement::At({0, 0}, {80, 80}), icon);
      Image* cooldown = UIBuilder::CreateImage("Cooldown", &button->gameObject(), RectPlacement::At({0, 0}, {80, 80}));
      cooldown->SetColor(Color(0, 0, 0, 0.6f));
      cooldown->SetType(Image::Type::Filled);
      cooldown->SetFillAmount(0.15f * static_cast<float>(i));
      UIBuilder::CreateText("Key", &button->gameObject(), std::to_string(i + 1), RectPlacement::At({35, -35}, {40, 40}),
                            26);
    }
    RawImage* minimap = UIBuilder::CreateRect("Minimap", root, RectPlacement::At({380, 650}, {260, 260}))
                            ->gameObject()
                            .AddComponent<RawImage>();
    minimap->SetColor(Color(0.2f, 0.5f, 0.3f, 0.9f));
    Image* chat = UIBuilder::CreateImage("Chat", root, RectPlacement::At({-260, -560}, {520, 260}), frame);
    chat->SetType(Image::Type::Sliced);
    for (int i = 0; i < 5; ++i)
      UIBuilder::CreateText("Line", &chat->gameObject(),
                            "<color=#FFDE00>player" + std::to_string(i) + "</color>: hello there, who sells boots?",
                            RectPlacement::At({0, 100.0f - i * 48}, {500, 44}), 26);
    UIBuilder::CreateImage("Joystick", root, RectPlacement::At({-380, -800}, {220, 220}), frame)
        ->SetType(Image::Type::Sliced);
    UIBuilder::CreateImage("Knob", root, RectPlacement::At({-360, -780}, {90, 90}), icon);
  }
};

// The frame's pictures and text straight through SDL: each quad from one atlas at the frame's
// place, each text line as one set text.
struct PlainSdl {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* atlas = nullptr;
  TTF_Font* font = nullptr;
  std::vector<SDL_FRect> rects;
  std::vector<SDL_Texture*> texts;
  std::vector<SDL_FRect> textRects;

  explicit PlainSdl(const DrawList& list) {
    TTF_Init();
    surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_Surface* cells = SDL_CreateRGBSurfaceWithFormat(0, 512, 512, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(cells, nullptr, 0xff4a7a3aU);
    atlas = SDL_CreateTextureFromSurface(renderer, cells);
    SDL_FreeSurface(cells);
    SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
    font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24);
    for (const DrawQuad& q : list.quads)
      rects.push_back(SDL_FRect{q.dest.x, static_cast<float>(kHeight) - q.dest.yMax(), q.dest.width, q.dest.height});
    for (const DrawItem& item : list.items) {
      if (item.kind != DrawKind::TextLine || !font) continue;
      std::string line;
      for (uint32_t i = item.firstRun; i < item.firstRun + item.runCount; ++i) line += list.RunText(list.runs[i]);
      SDL_Surface* set = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
      if (!set) continue;
      texts.push_back(SDL_CreateTextureFromSurface(renderer, set));
      textRects.push_back(SDL_FRect{item.bounds.x, static_cast<float>(kHeight) - item.bounds.yMax(),
                                    static_cast<float>(set->w), static_cast<float>(set->h)});
      SDL_FreeSurface(set);
    }
  }
  ~PlainSdl() {
    for (SDL_Texture* t : texts) SDL_DestroyTexture(t);
    if (font) TTF_CloseFont(font);
    SDL_DestroyTexture(atlas);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
  }
  void Draw() {
    SDL_SetRenderDrawColor(renderer, 20, 23, 28, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect cell{0, 0, 16, 16};
    for (const SDL_FRect& r : rects) SDL_RenderCopyF(renderer, atlas, &cell, &r);
    for (std::size_t i = 0; i < texts.size(); ++i) SDL_RenderCopyF(renderer, texts[i], nullptr, &textRects[i]);
    SDL_RenderFlush(renderer);
  }
};

void BM_RenderFrame(benchmark::State& state) {
  FrameScene scene;
  scene.renderer->Draw(scene.engine);  // textures and set text made once, as a running client has them
  constexpr int kFrames = 20;
  double frame = 0;
  for (auto _ : state) {
    const auto begin = Clock::now();
    for (int i = 0; i < kFrames; ++i) scene.renderer->Draw(scene.engine);
    frame = std::chrono::duration<double, std::milli>(Clock::now() - begin).count() / kFrames;
  }
  const DrawList& list = scene.renderer->drawList();
  PlainSdl plain(list);
  plain.Draw();
  const auto begin = Clock::now();
  for (int i = 0; i < kFrames; ++i) plain.Draw();
  const double sdl = std::chrono::duration<double, std::milli>(Clock::now() - begin).count() / kFrames;
  const FrameDrawStats& stats = scene.renderer->stats();
  state.counters["frame_ms"] = frame;
  state.counters["sdl_ms"] = sdl;
  state.counters["pictures"] = stats.pictures + stats.plain + stats.placeholders;
  state.counters["quads"] = static_cast<double>(list.quads.size());
  state.counters["text_lines"] = stats.textLines;
  state.counters["overhead"] = frame / sdl;
}

// The figures of the animated scene, about the player at `at`: its rig with the default body and
// eyes, and monsters and NPCs of the built-in data around it.
std::vector<Animator*> AddFigures(Vector3 at) {
  std::vector<Animator*> animators;
  GameObject* player = BodyTemplates::BuildMount(BodyTemplates::kUnit, false);
  player->transform().SetPosition({at.x - 1.5f, at.y, 0});
  auto* doll = player->GetComponent<CharacterBodySprites>();
  for (const auto& [layer, sheet] : {std::pair{7, "Icons/Items/Body/Body_0"}, std::pair{8, "Icons/Items/Eye/Eye_0"}})
    if (auto sprites = Resources::LoadAllSprites(sheet))
      CharacterBodySprites::SetSpriteList(doll->spriteLists[static_cast<std::size_t>(layer)].itemList, *sprites);
  player->SetActive(true);
  auto* rig = player->GetComponent<Animator>();
  rig->Play("run");
  animators.push_back(rig);
  const char* names[] = {"Field Slime",     "Orc",       "Red Dragon",       "White Wolf",  "Snow Bear",
                         "Spider Overlord", "Astromoth", "Monoeye",          "Slither",     "Axe Orc",
                         "Viking King",     "Spectre",   "Snailu",           "Tyrannosaur", "Ogre Shaman",
                         "Orc King",        "Branwyn",   "Village Governor", "Tessa",       "Vesper"};
  int k = 0;
  for (const char* name : names) {
    FigureLook* figure =
        FigureLook::Create(name, nullptr, FigureLook::SheetPath(FigureLook::kCharacters, name), 1000 + k);
    figure->transform().SetPosition(
        {at.x - 6 + static_cast<float>(k % 5) * 3, at.y - 5 + static_cast<float>(k / 5) * 3, 0});
    figure->animator->Play(k % 2 ? "run" : "attack");
    animators.push_back(figure->animator.get());
    ++k;
  }
  return animators;
}

void BM_RenderFrameAnimated(benchmark::State& state) {
  FrameScene scene;
  const Vector3 at = GameObject::Find("Player")->transform().position();
  const std::vector<Animator*> animators = AddFigures(at);
  scene.engine.Tick(kFrame);
  scene.renderer->Draw(scene.engine);  // the pictures loaded once, as a running client has them
  constexpr int kFrames = 20;
  auto frames = [&](bool animated) {
    for (Animator* a : animators) a->SetEnabled(animated);
    const auto begin = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
      scene.engine.Tick(kFrame);
      scene.renderer->Draw(scene.engine);
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count() / kFrames;
  };
  double still = 0, animated = 0;
  for (auto _ : state) {
    still += frames(false);
    animated += frames(true);
  }
  const double runs = static_cast<double>(state.iterations());
  const FrameDrawStats& stats = scene.renderer->stats();
  state.counters["still_ms"] = still / runs;
  state.counters["animated_ms"] = animated / runs;
  state.counters["animated_over_still"] = animated / still;
  state.counters["pictures"] = stats.pictures + stats.plain + stats.placeholders;
  state.counters["placeholders"] = stats.placeholders;
}

}  // namespace

BENCHMARK(BM_RenderFrame)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderFrameAnimated)->Iterations(5)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
