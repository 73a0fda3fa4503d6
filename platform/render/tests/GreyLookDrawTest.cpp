// The grey UI material's look: each kind of graphic drawn three times off screen, with the grey
// material, with none and with another material. The grey one shows only shades of grey, as bright
// as the coloured one; the other two keep their colours. The frame's background is black, so that
// the edges blended over it stay grey where the graphic is.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/Material.h"
#include "platform/media/Resources.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/tests/PicturePng.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"

namespace grey_look_draw_test {

using namespace platform;

constexpr int kSize = 200;

// A sprite over a texture of its own pixels: its left half `left`, its right half `right`.
SpriteRef Halves(Color32 left, Color32 right, int w = 20, int h = 20) {
  auto texture = Texture2D::Create(w, h, TextureFormat::RGBA32, false);
  std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = x < w / 2 ? left : right;
  texture->SetPixels32(pixels);
  texture->Apply();
  return Sprite::Create(texture, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, {0.5f, 0.5f}, 20);
}

using render_test_files::WriteHalvesPng;

// What the frame shows of one drawn graphic: how many of its pixels are lit, how far the most
// coloured strays from grey, and their mean brightness.
struct Seen {
  int lit = 0;
  int chroma = 0;
  double luma = 0;
};
Seen Look(const FrameRenderer& frame, const GameObject& graphic) {
  Seen seen;
  double sum = 0;
  for (const DrawItem& item : frame.drawList().items) {
    if (item.source != &graphic) continue;
    const Rect& r = item.bounds;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); ++y)
      for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); ++x) {
        const Color32 c = frame.PixelAt(x, y);
        if (c.r + c.g + c.b < 12) continue;
        ++seen.lit;
        seen.chroma = std::max({seen.chroma, std::abs(c.r - c.g), std::abs(c.g - c.b), std::abs(c.r - c.b)});
        sum += 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
      }
  }
  if (seen.lit > 0) seen.luma = sum / seen.lit;
  return seen;
}

bool ListedGrey(const FrameRenderer& frame, const GameObject& graphic) {
  for (const DrawItem& item : frame.drawList().items)
    if (item.source == &graphic) return item.grey;
  return false;
}

struct Kind {
  const char* name;
  // Makes the graphic at `place` under `canvas`; the resources folder holds picture files.
  std::function<Graphic*(GameObject& canvas, const RectPlacement& place, const std::filesystem::path& resources)> make;
};

const Kind kKinds[] = {
    {"a picture of its own pixels",
     [](GameObject& canvas, const RectPlacement& place, const std::filesystem::path&) -> Graphic* {
       return UIBuilder::CreateImage("Picture", &canvas, place, Halves({230, 30, 30, 255}, {30, 200, 60, 255}));
     }},
    {"a white picture tinted",
     [](GameObject& canvas, const RectPlacement& place, const std::filesystem::path&) -> Graphic* {
       Image* image =
           UIBuilder::CreateImage("Tinted", &canvas, place, Halves({255, 255, 255, 255}, {255, 255, 255, 255}));
       image->SetColor(Color(0.2f, 0.4f, 1));
       return image;
     }},
    {"a plain colour",
     [](GameObject& canvas, const RectPlacement& place, const std::filesystem::path&) -> Graphic* {
       Image* image = UIBuilder::CreateImage("Plain", &canvas, place);
       image->SetColor(Color(1, 0.5f, 0));
       return image;
     }},
    {"a radial fill",
     [](GameObject& canvas, const RectPlacement& place, const std::filesystem::path&) -> Graphic* {
       Image* image = UIBuilder::CreateImage("Fill", &canvas, place, Halves({40, 60, 240, 255}, {240, 200, 20, 255}));
       image->SetType(Image::Type::Filled);
       image->SetFillMethod(Image::FillMethod::Radial360);
       image->SetFillAmount(0.6f);
       return image;
     }},
    {"a picture from its file",
     [](GameObject& canvas, const RectPlacement& place, const std::filesystem::path& resources) -> Graphic* {
       platform::testing::WriteFileBytes(
           resources / "Sprites" / "Badge.json",
           R"({"texture": {"name": "Badge", "width": 20, "height": 10}, "pixelsPerUnit": 10,
                                             "sprites": [{"name": "Whole", "rect": [0, 0, 20, 10]}]})");
       WriteHalvesPng(resources / "Sprites" / "Badge.png", 20, 10, {250, 40, 160, 255}, {20, 220, 220, 255});
       SpriteRef sprite = Resources::LoadSprite("Sprites/Badge[Whole]");
       return sprite ? UIBuilder::CreateImage("File", &canvas, place, sprite) : nullptr;
     }},
    {"a picture without pixels",
     [](GameObject& canvas, const RectPlacement& place, const std::filesystem::path&) -> Graphic* {
       auto texture = Texture2D::Create(8, 8, TextureFormat::RGBA32, false);
       texture->name = "NotAnyPicture";
       return UIBuilder::CreateImage("Placeholder", &canvas, place,
                                     Sprite::Create(texture, Rect{0, 0, 8, 8}, {0.5f, 0.5f}, 8));
     }},
    {"a text",
     [](GameObject& canvas, const RectPlacement& place, const std::filesystem::path&) -> Graphic* {
       Text* text = UIBuilder::CreateText("Label", &canvas, "HHH", place, 28);
       text->SetColor(Color(0.1f, 0.9f, 0.2f));
       return text;
     }},
};

// With the grey material only shades of grey, as bright as without; with none, or another
// material, the graphic's own colours.
TEST(GreyLookDraw, TheGreyMaterialDrawsEachKindOfGraphicInShadesOfGrey) {
  const struct {
    const char* name;
    MaterialRef material;
    bool grey;
  } looks[] = {
      {"grey", Material::Create(Material::GreyShader, "UIGrey"), true},
      {"no material", nullptr, false},
      {"another material", Material::Create("UI/Shine"), false},
  };
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    platform::testing::ScratchFolder resources("resources");
    Engine engine{{.name = "grey", .manualClock = true}};
    EngineScope scope(engine);
    engine.environment().SetResourcesPath(resources.str());
    GameObject& canvas = UIBuilder::CreateCanvas("Canvas", {kSize, kSize})->gameObject();
    std::vector<Graphic*> drawn;
    for (int i = 0; i < 3; ++i) {
      Graphic* graphic = kind.make(canvas, RectPlacement::At({-62.0f + 62.0f * i, 0}, {56, 56}), resources.path());
      ASSERT_NE(graphic, nullptr);
      graphic->SetMaterial(looks[i].material);
      drawn.push_back(graphic);
    }
    std::string error;
    auto frame = FrameRenderer::CreateOffscreen(kSize, kSize, &error);
    ASSERT_NE(frame, nullptr) << error;
    frame->background = Color(0, 0, 0, 1);
    frame->Draw(engine);
    if (const char* dump = std::getenv("GAME_RENDER_TEST_PICTURES"))
      frame->WritePng(std::string(dump) + "/grey-" + kind.name + ".png");
    const Seen plain = Look(*frame, drawn[1]->gameObject());
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(looks[i].name);
      const Seen seen = Look(*frame, drawn[static_cast<std::size_t>(i)]->gameObject());
      EXPECT_EQ(ListedGrey(*frame, drawn[static_cast<std::size_t>(i)]->gameObject()), looks[i].grey);
      ASSERT_GT(seen.lit, 20) << "it is drawn";
      if (looks[i].grey) {
        EXPECT_LE(seen.chroma, 3) << "only shades of grey";
        EXPECT_NEAR(seen.luma, plain.luma, 6) << "as bright as in colour";
      } else {
        EXPECT_GE(seen.chroma, 80) << "its own colours";
      }
    }
    engine.Shutdown();
  }
}

}  // namespace grey_look_draw_test
