/*
 * Checks the value rules of textures, sprites and materials without an engine: how pixels are
 * stored and read back per format, which sizes and rectangles are accepted, and what a copied
 * material shares with its source. Bad input is answered in different ways: a texture constructor
 * throws, bulk calls and Reinitialize return false, and sprite factories log and return null.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Debug.h"
#include "platform/media/Material.h"
#include "platform/media/Sprite.h"
#include "platform/media/Texture2D.h"

namespace media_test {

using namespace platform;

TEST(Texture2DTest, PixelsByFormatAndWrapMode) {
  Texture2D t(4, 2, TextureFormat::ARGB32, false);
  EXPECT_EQ(t.GetPixels32().size(), 8u);
  EXPECT_EQ(t.GetPixel(0, 0), Color::clear());
  t.SetPixel(3, 1, Color(1, 0.5f, 0, 0.25f));
  Color32 p = t.GetPixel32(3, 1);
  EXPECT_EQ(p, (Color32{255, 128, 0, 64}));  // 127.5 rounds to even
  // Clamp reads the nearest edge pixel; repeat wraps around.
  EXPECT_EQ(t.GetPixel32(9, 5), p);
  // The texture is 4 by 2, so (-1, -1) and (7, 3) both wrap to (3, 1).
  t.wrapMode = TextureWrapMode::Repeat;
  EXPECT_EQ(t.GetPixel32(-1, -1), p);
  EXPECT_EQ(t.GetPixel32(7, 3), p);
  t.SetPixel(-1, 0, Color::white());  // outside: ignored
  t.SetPixel(4, 0, Color::white());
  // Writes do not follow the wrap mode: under Repeat, x = 4 would otherwise have landed here.
  EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));

  Texture2D rgb(2, 2, TextureFormat::RGB24);
  rgb.SetPixel(0, 0, Color(0.2f, 0.4f, 0.6f, 0));
  // RGB24 stores no alpha, so the 0 written is lost and the pixel reads as opaque.
  EXPECT_EQ(rgb.GetPixel32(0, 0).a, 255);
  Texture2D alpha(1, 1, TextureFormat::Alpha8);
  alpha.SetPixel(0, 0, Color(0, 0, 0, 0.5f));
  // Alpha8 keeps alpha alone, and the colour reads as white.
  EXPECT_EQ(alpha.GetPixel32(0, 0), (Color32{255, 255, 255, 128}));
  // Levels follow the larger side: 256 halves eight times down to 1, which makes nine with the
  // full size.
  EXPECT_EQ(Texture2D(256, 64).mipmapCount(), 9);
  EXPECT_EQ(Texture2D(256, 64, TextureFormat::RGBA32, false).mipmapCount(), 1);
}

TEST(Texture2DTest, BulkAccessAndBadSizes) {
  Texture2D t(2, 1);
  EXPECT_FALSE(t.SetPixels32({Color32{1, 2, 3, 4}}));  // wrong count: nothing changes
  EXPECT_TRUE(t.SetPixels({Color::white(), Color::black()}));
  EXPECT_EQ(t.GetPixels()[1], Color::black());
  EXPECT_THROW(Texture2D(-1, 4), std::invalid_argument);
  EXPECT_THROW(Texture2D(Texture2D::kMaxSize + 1, 1), std::invalid_argument);
  // A refused size leaves the texture as it was, so the width checked next is still 2.
  EXPECT_FALSE(t.Reinitialize(1, -5, TextureFormat::RGBA32, false));
  EXPECT_EQ(t.width(), 2);
  EXPECT_TRUE(t.Reinitialize(3, 3, TextureFormat::RGB24, false));
  EXPECT_EQ(t.GetPixels32().size(), 9u);

  Texture2D empty(0, 0);
  EXPECT_EQ(empty.GetPixel(0, 0), Color::clear());
  // The second argument gives up the readable pixels: reads then return clear, and a write fails
  // even with the right count of 9.
  t.Apply(true, true);
  EXPECT_EQ(t.applyCount(), 1);
  EXPECT_FALSE(t.isReadable());
  EXPECT_EQ(t.GetPixel32(0, 0), (Color32{0, 0, 0, 0}));
  EXPECT_FALSE(t.SetPixels32(std::vector<Color32>(9)));
}

TEST(SpriteTest, CreatedOnlyInsideItsTexture) {
  auto tex = Texture2D::Create(64, 32);
  tex->name = "atlas";
  auto s = Sprite::Create(tex, Rect{0, 0, 32, 32}, {0.5f, 0.5f}, 100);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->name, "atlas");
  // The pivot goes in as a fraction and comes out in pixels, 0.5 * 32 = 16; the size is in units,
  // 32 / 100 = 0.32.
  EXPECT_EQ(s->pivot(), (Vector2{16, 16}));
  EXPECT_EQ(s->boundsSize(), (Vector2{0.32f, 0.32f}));

  LogCapture log;
  // 40 + 32 = 72 reaches past the width of 64. The next ones fail on an empty rectangle, zero
  // pixels per unit, a missing texture and a negative size, with one log line each.
  EXPECT_EQ(Sprite::Create(tex, Rect{40, 0, 32, 32}, {0.5f, 0.5f}), nullptr);
  EXPECT_EQ(Sprite::Create(tex, Rect{0, 0, 0, 32}, {0.5f, 0.5f}), nullptr);
  EXPECT_EQ(Sprite::Create(tex, Rect{0, 0, 8, 8}, {0.5f, 0.5f}, 0), nullptr);
  EXPECT_EQ(Sprite::Create(nullptr, Rect{0, 0, 8, 8}, {0.5f, 0.5f}), nullptr);
  EXPECT_EQ(Sprite::CreateEmpty("x", {-1, 2}), nullptr);
  EXPECT_EQ(log.Count("Sprite."), 5u);
  auto e = Sprite::CreateEmpty("icon", {10, 20});
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->texture(), nullptr);
  EXPECT_EQ(e->rect().height, 20);
}

TEST(MaterialTest, CopiesAreIndependent) {
  auto m = Material::Create("UI/Shine", "shine");
  m->SetFloat("_ShineLocation", 0.25f);
  auto copy = Material::Instantiate(m);
  copy->SetFloat("_ShineLocation", 1);
  EXPECT_EQ(m->GetFloat("_ShineLocation"), 0.25f);
  EXPECT_EQ(copy->GetFloat("_ShineLocation"), 1);
  EXPECT_EQ(copy->shader, "UI/Shine");
  EXPECT_FALSE(m->HasProperty("_Missing"));
  // A property that was never set reads as 0, and the main colour as white, so HasProperty is what
  // tells unset from zero.
  EXPECT_EQ(m->GetFloat("_Missing"), 0);
  EXPECT_EQ(m->color(), Color::white());
  m->SetMainColor(Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(m->color(), Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(Material::Instantiate(nullptr), nullptr);
}

}  // namespace media_test
