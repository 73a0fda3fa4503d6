// Small known scenes drawn off screen, 200 x 200 pixels, their pixels probed. World scenes look
// through a camera at the origin that shows 20 pixels a unit (the origin at pixel (100, 100));
// canvas scenes have a canvas of the frame's size, so canvas points are pixels. Each case is one
// scene and what must (and must not) show where. With GAME_RENDER_TEST_PICTURES=<folder> each
// scene's frame is written there as a PNG, for a person to look at.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/RenderTexture.h"
#include "platform/media/Resources.h"
#include "platform/media/SortingGroup.h"
#include "platform/media/SortingLayer.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/TrailRenderer.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/tests/PicturePng.h"
#include "platform/testing/ScratchFolder.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/UIBuilder.h"

namespace frame_renderer_test {

using namespace platform;

// The probes' numbers are written for this size and for WorldCamera's half height of 5 units: 200
// pixels over 10 units make the 20 in Wx and Wy. Changing either moves what the probes look at.
constexpr int kSize = 200;
// What the probes expect where nothing is drawn. Half-transparent white over it gives (255 + 20) /
// 2, (255 + 23) / 2 and (255 + 28) / 2, the {138, 139, 142} that two cases look for.
constexpr Color32 kBackground{20, 23, 28, 255};
constexpr Color32 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};
constexpr Color32 kYellow{255, 255, 0, 255}, kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255};
constexpr Color32 kGrey{128, 128, 128, 255};

// A sprite over a texture of its own pixels; `pixel(x, y)` from the bottom-left.
SpriteRef PixelSprite(int w, int h, float ppu, const std::function<Color32(int, int)>& pixel,
                      Vector2 pivot = {0.5f, 0.5f}, SpriteBorder border = {}) {
  auto texture = Texture2D::Create(w, h, TextureFormat::RGBA32, false);
  std::vector<Color32> pixels(static_cast<std::size_t>(w) * h);
  // Rows go in from the bottom up, so pixel (12, 1) of a picture 30 wide lands at index 42.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels[static_cast<std::size_t>(y) * w + x] = pixel(x, y);
  texture->SetPixels32(pixels);
  texture->Apply();
  return Sprite::Create(texture, Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, pivot, ppu, border);
}
// The defaults make a square of one unit, 20 pixels on screen; 40 x 40 at the same density makes
// two units, which is how the overlap scenes get sprites wider than their spacing.
SpriteRef Solid(Color32 c, int w = 20, int h = 20, float ppu = 20, Vector2 pivot = {0.5f, 0.5f}) {
  return PixelSprite(
      w, h, ppu, [c](int, int) { return c; }, pivot);
}
Color ToColor(Color32 c) { return Texture2D::ToColor(c); }

// What must hold of the drawn frame.
struct Probe {
  // At wants a pixel within 3 of the colour on each channel and Differs one further off than 12.
  // Has needs 5 pixels within 24 of the colour inside the area, Lacks none there, LacksOutside
  // none in the rest of the frame. Varied needs 3 pixels more than 60 away from the one at
  // `other`.
  enum class Kind { At, Differs, Has, Lacks, LacksOutside, Varied } kind;
  Rect area;  // a point for At and Differs
  Color32 color;
  const char* what;
  Vector2 other;  // Varied: the area holds pixels unlike this one's
};
// Only the corner of the area is read, cut down to whole pixels, so At(Wx(-4.5f), 100, ...) looks
// at pixel (10, 100).
Probe At(float x, float y, Color32 c, const char* what) { return {Probe::Kind::At, {x, y, 1, 1}, c, what, {}}; }
Probe Differs(float x, float y, Color32 c, const char* what) {
  return {Probe::Kind::Differs, {x, y, 1, 1}, c, what, {}};
}
Probe Has(Rect r, Color32 c, const char* what) { return {Probe::Kind::Has, r, c, what, {}}; }
Probe Lacks(Rect r, Color32 c, const char* what) { return {Probe::Kind::Lacks, r, c, what, {}}; }
Probe LacksOutside(Rect r, Color32 c, const char* what) { return {Probe::Kind::LacksOutside, r, c, what, {}}; }
Probe Varied(Rect r, Vector2 unlike, const char* what) { return {Probe::Kind::Varied, r, {}, what, unlike}; }
// A world point's pixel.
float Wx(float x) { return 100 + 20 * x; }
// Pixels count upwards from the bottom row, as world y does: y = 2 is pixel row 140.
float Wy(float y) { return 100 + 20 * y; }
Probe WorldAt(float x, float y, Color32 c, const char* what) { return At(Wx(x), Wy(y), c, what); }

// Each channel is compared on its own and alpha is left out. One channel beyond the tolerance is
// enough to make two colours differ.
bool Near(Color32 a, Color32 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The scene of one case, built in a fresh engine context.
struct Scene {
  // The engine is here for scenes that need time to pass: its clock is manual, so nothing moves on
  // unless the scene ticks it.
  Engine& engine;
  platform::testing::ScratchFolder& folder;
  // The camera stands at z = -10 and sprites lie at z = 0 or beyond, so a larger z is farther
  // away. orthographicSize is half the height shown.
  Camera* WorldCamera() {
    auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->transform().SetPosition({0, 0, -10});
    camera->orthographicSize = 5;
    return camera;
  }
  // RectPlacement::At offsets count from the canvas centre, pixel (100, 100). At({-50, 60}, {80,
  // 20}) therefore covers x 10 to 90 and y 150 to 170, the sum behind the canvas probes below.
  GameObject* Canvas(int order = 0) {
    auto* canvas = UIBuilder::CreateCanvas("Canvas", {kSize, kSize});
    canvas->SetSortingOrder(order);
    return &canvas->gameObject();
  }
  SpriteRenderer* Sprite(const char* name, SpriteRef sprite, Vector3 at, const char* layer = "Default", int order = 0) {
    auto* r = GameObject::Create(name)->AddComponent<SpriteRenderer>();
    r->sprite = std::move(sprite);
    r->transform().SetPosition(at);
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
};

struct Case {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  // Runs inside the test, once the engine's scope is open and the renderer exists.
  std::function<void(Scene&)> build;
  std::vector<Probe> probes;
  // Checked for each case, so a scene that loses a picture's pixels fails even where no probe
  // looks.
  int placeholders = 0;  // pictures drawn without pixels
};

// Indexed by (y + 1) * 3 + x + 1 for x and y from -1 to 1: tile (-1, -1) is 0, tile (1, 0) is 5.
// The colours lie far more than the tolerance of 3 apart, so a tile in the wrong place or order is
// noticed.
const Color32 kPalette[9] = {{200, 40, 40, 255},  {40, 200, 40, 255},  {40, 40, 200, 255},
                             {200, 200, 40, 255}, {200, 40, 200, 255}, {40, 200, 200, 255},
                             {240, 140, 30, 255}, {120, 60, 20, 255},  {250, 250, 250, 255}};

// A tile reaches 0.75 units above and below its centre. The probe at y + 0.5 thus lies both in its
// own tile and in the one above, which starts at y + 0.25, and only the right order shows the
// expected colour.
std::vector<Probe> TileProbes() {
  std::vector<Probe> probes;
  // Where a tile overlaps the one above it, the lower row is in front.
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      probes.push_back(WorldAt(static_cast<float>(x), y + 0.5f, kPalette[(y + 1) * 3 + x + 1], "tile"));
  // The top row ends at 1.75, so 2.5 is clear of it.
  probes.push_back(WorldAt(0, 2.5f, kBackground, "above the grid"));
  return probes;
}

// Filled during static initialisation, in the order of definition, so the palette and helpers it
// uses stand above it. The build functions are only stored here; they create objects later, when a
// test has an engine.
const Case kCases[] = {
    {"TileGridInItsColoursAndOrder",
     [](Scene& s) {
       s.WorldCamera();
       // Each tile is half a cell taller than its cell, up into the row above; made top row last,
       // so scene order alone would put the upper rows in front.
       for (int y = -1; y <= 1; ++y)
         for (int x = -1; x <= 1; ++x) {
           // The orders are 10, 0 and -10 from the bottom row to the top one, so a lower row is
           // drawn later.
           auto* tile = s.Sprite("Tile", Solid(kPalette[(y + 1) * 3 + x + 1]),
                                 {static_cast<float>(x), static_cast<float>(y), 0}, "Default", -y * 10);
           tile->transform().SetLocalScale({1, 1.5f, 1});
         }
     },
     TileProbes()},
    {"OverlappingSpritesByLayerOrderAndDepth",
     [](Scene& s) {
       // The probes take Default to lie below both named layers, in the order Default, Ground,
       // Characters.
       SortingLayer::SetLayers({"Ground", "Characters"});
       s.WorldCamera();
       // Red covers x from -3 to -1 and blue from -2.5 to -0.5, so -1.75 lies in both and -0.75 in
       // blue alone. The orders -5 and 100 pull the other way: a renderer that compared orders
       // before layers would show blue.
       s.Sprite("OnTopByLayer", Solid(kRed, 40, 40), {-2, 2, 0}, "Characters", -5);
       s.Sprite("UnderByLayer", Solid(kBlue, 40, 40), {-1.5f, 2, 0}, "Ground", 100);
       // Same layer, so the order decides: green spans 0.5 to 2.5 and yellow 1 to 3, which puts
       // 1.75 in the overlap and 2.75 in yellow only.
       s.Sprite("OnTopByOrder", Solid(kGreen, 40, 40), {1.5f, 2, 0}, "Default", 2);
       s.Sprite("UnderByOrder", Solid(kYellow, 40, 40), {2, 2, 0}, "Default", 1);
       // Layer and order are equal here, which leaves the distance: 10 units from the camera
       // against 15.
       s.Sprite("Nearer", Solid(kWhite, 40, 40), {-2, -2, 0});
       s.Sprite("Farther", Solid(kBlack, 40, 40), {-1.5f, -2, 5});
       // Order 10 against -20 would put grey in front if the unknown name ranked with Ground or
       // above it.
       s.Sprite("UnknownLayerIsDefault", Solid(kGrey, 40, 40), {1.5f, -2, 0}, "Nowhere", 10);
       s.Sprite("GroundOverDefault", Solid(kBlue, 40, 40), {2, -2, 0}, "Ground", -20);
     },
     {WorldAt(-1.75f, 2, kRed, "a later layer over an earlier one, whatever the orders"),
      WorldAt(-0.75f, 2, kBlue, "the lower sprite outside the overlap"),
      WorldAt(1.75f, 2, kGreen, "the higher order in front"), WorldAt(2.75f, 2, kYellow, "the lower order beside it"),
      WorldAt(-1.75f, -2, kWhite, "the nearer in front, though made first"),
      WorldAt(1.75f, -2, kBlue, "an unknown layer draws on Default, under Ground")}},
    {"MirroredTintedAndPivotedSprites",
     [](Scene& s) {
       s.WorldCamera();
       // White on the left half, black on the right; 2 x 1 units.
       auto halves = PixelSprite(20, 10, 10, [](int x, int) { return x < 10 ? kWhite : kBlack; });
       // The tint multiplies the picture, so the white half takes the colour and the black half
       // stays black. That tells the halves apart after mirroring: unflipped, red would be on the
       // left, at -2.5.
       auto* flipped = s.Sprite("Flipped", halves, {-2, 2, 0});
       flipped->flipX = true;
       flipped->color = ToColor(kRed);
       auto* scaled = s.Sprite("NegativeScale", halves, {2, 2, 0});
       scaled->transform().SetLocalScale({-1, 1, 1});
       scaled->color = ToColor(kGreen);
       // The negative scale and flipX cancel out, so the white half, now blue, is back on the
       // left.
       auto* both = s.Sprite("FlippedTwice", halves, {-2, -2, 0});
       both->transform().SetLocalScale({-1, 1, 1});
       both->flipX = true;
       both->color = ToColor(kBlue);
       auto* faded = s.Sprite("HalfSeeThrough", Solid(kWhite), {2, -2, 0});
       faded->color = Color(1, 1, 1, 0.5f);
       // With its pivot in the corner the square covers x 0 to 1 and y -4.5 to -3.5. A centred
       // pivot would spread it to x = -0.5 and down to -5.
       s.Sprite("CornerPivot", Solid(kYellow, 20, 20, 20, {0, 0}), {0, -4.5f, 0});
     },
     {WorldAt(-2.5f, 2, kBlack, "flipX shows the right half on the left"), WorldAt(-1.5f, 2, kRed, "tinted white"),
      WorldAt(1.5f, 2, kBlack, "a negative scale mirrors"), WorldAt(2.5f, 2, kGreen, "tinted white"),
      WorldAt(-2.5f, -2, kBlue, "mirrored twice: as drawn"), WorldAt(-1.5f, -2, kBlack, "mirrored twice: as drawn"),
      WorldAt(2, -2, Color32{138, 139, 142, 255}, "half over the background"),
      WorldAt(0.5f, -4, kYellow, "placed by its bottom-left pivot"),
      WorldAt(-0.5f, -4, kBackground, "nothing left of the pivot")}},
    {"TurnedAndMirroredParentsCarryWhatLiesBelowThem",
     [](Scene& s) {
       s.WorldCamera();
       // White on the left half, black on the right; 2 x 1 units, one unit right of its parent.
       auto halves = PixelSprite(20, 10, 10, [](int x, int) { return x < 10 ? kWhite : kBlack; });
       // A half turn about y (a figure facing the other way): the child lands mirrored on the left.
       GameObject* facing = GameObject::Create("Facing");
       facing->transform().SetPosition({-2, 2, 0});
       // The components are x, y, z, w, so this is a half turn about y. It takes the child's
       // offset from +1 to -1: its centre is at x = -3, it covers -4 to -2, and its black half is
       // on the left.
       facing->transform().localRotation = Quaternion{0, 1, 0, 0};
       auto* mirrored = GameObject::Create("Mirrored", facing)->AddComponent<SpriteRenderer>();
       mirrored->sprite = halves;
       mirrored->transform().SetLocalPosition({1, 0, 0});
       // A quarter turn about z: the child one unit above, turned with it (its long side upright).
       GameObject* turned = GameObject::Create("Turned");
       turned->transform().SetPosition({2, -2, 0});
       // The turn takes the offset (1, 0) to (0, 1), so the child's centre is (2, -1). It stands
       // upright over x 1.5 to 2.5 and y -2 to 0, with its left half, tinted red, at the bottom.
       turned->transform().localRotation = Quaternion::EulerZ(90);
       auto* carried = GameObject::Create("Carried", turned)->AddComponent<SpriteRenderer>();
       carried->sprite = halves;
       carried->color = ToColor(kRed);
       carried->transform().SetLocalPosition({1, 0, 0});
     },
     {WorldAt(-3.5f, 2, kBlack, "mirrored: the right half on the left"),
      WorldAt(-2.5f, 2, kWhite, "mirrored: the left half on the right"),
      WorldAt(-0.5f, 2, kBackground, "not where the unturned parent would put it"),
      WorldAt(2, -1.5f, kRed, "carried up by the turn, its left half below"),
      WorldAt(2, -0.5f, kBlack, "its right half above"), WorldAt(2.75f, -1, kBackground, "upright, one unit wide"),
      WorldAt(3.5f, -2, kBackground, "not where the unturned parent would put it")}},
    {"SortingGroupsDrawTheirRenderersAsOne",
     [](Scene& s) {
       s.WorldCamera();
       // The front group (order 5): a green part under a red one, by their own orders; the back
       // group (order 1) under both, though its part's order is far higher.
       auto group = [](const char* name, int order, Vector3 at) {
         // The group's order ranks it against other groups, while the orders set by `part` count
         // only within the group.
         GameObject* go = GameObject::Create(name);
         go->transform().SetPosition(at);
         go->AddComponent<SortingGroup>()->sortingOrder = order;
         return go;
       };
       auto part = [](GameObject* parent, Color32 c, Vector3 at, int order) {
         auto* r = GameObject::Create("Part", parent)->AddComponent<SpriteRenderer>();
         r->sprite = Solid(c, 40, 40);
         r->transform().SetLocalPosition(at);
         r->sortingOrder = order;
       };
       // Red spans x -1 to 1, green -0.5 to 1.5 and blue 0.5 to 2.5. All three meet at 0.75, green
       // and blue at 1.25, and blue is alone at 2.25. Sorting the parts by their own orders in one
       // list would put blue, with 100, in front.
       GameObject* front = group("Front", 5, {0, 0, 0});
       part(front, kRed, {0, 0, 0}, 10);
       part(front, kGreen, {0.5f, 0, 0}, -3);
       part(group("Back", 1, {1.5f, 0, 0}), kBlue, {0, 0, 0}, 100);
     },
     {WorldAt(0.75f, 0, kRed, "the higher part of a group over its lower one"),
      WorldAt(1.25f, 0, kGreen, "the front group's part over the back group's, whatever their own orders"),
      WorldAt(2.25f, 0, kBlue, "the back group beside it")}},
    {"SpritesFarLargerThanTheFrameShowTheirPartOfIt",
     [](Scene& s) {
       s.WorldCamera();
       // 4 x 4 pixels in quarters, 400 units a side (8000 pixels): the frame sees its middle.
       const auto quarters = [](int x, int y) { return y < 2 ? (x < 2 ? kRed : kGreen) : (x < 2 ? kBlue : kYellow); };
       // 4 pixels at 0.01 pixels a unit make 400 units. Scaled whole, the picture would be 8000 x
       // 8000 pixels, 256 million bytes at four a pixel, so this case exercises drawing only the
       // texels in the frame. The quarters meet at the origin, so a wrong choice of texels shows
       // as a wrong colour.
       s.Sprite("Ground", PixelSprite(4, 4, 0.01f, quarters), {0, 0, 0});
       // White on the left, black on the right, mirrored, off to the left: its right edge, which
       // shows its white, reaches one unit into the frame.
       const auto halves = [](int x, int) { return x < 2 ? kWhite : kBlack; };
       // It covers x -404 to -4 while the frame begins at -5. Only its last unit shows, pixels 0
       // to 20, and flipX has to be applied before the visible texels are picked or that strip
       // would be black.
       auto* mirrored = s.Sprite("MirroredHalves", PixelSprite(4, 4, 0.01f, halves), {-204, 0, 0}, "Default", 1);
       mirrored->flipX = true;
     },
     {WorldAt(1, -1, kGreen, "the lower right quarter"), WorldAt(1, 1, kYellow, "the upper right quarter"),
      WorldAt(-2, 1, kBlue, "the upper left quarter"), WorldAt(-2, -1, kRed, "the lower left quarter"),
      WorldAt(-4.5f, 1, kWhite, "the mirrored picture's edge shows its left half"),
      WorldAt(-4.5f, -1, kWhite, "the mirrored picture's edge shows its left half"),
      WorldAt(-3.5f, 1, kBlue, "the ground beyond the mirrored picture's edge")}},
    {"WindowTextInsideItsRectAndClippedByItsMask",
     [](Scene& s) {
       GameObject* canvas = s.Canvas();
       // Covers x 40 to 160 and y 70 to 130, the rectangle the title's probes use.
       Image* panel = UIBuilder::CreateImage("Window", canvas, RectPlacement::At({0, 0}, {120, 60}));
       panel->SetColor(Color(0, 0, 0.4f));
       panel->gameObject().AddComponent<RectMask2D>();
       Text* label =
           UIBuilder::CreateText("Title", &panel->gameObject(), "WWWWWWWWWWWWWWWWWW", RectPlacement::Stretch(), 20);
       label->SetColor(ToColor(kYellow));
       // Keeps the title on one line, wider than the window, so that the mask has something to
       // cut. Wrapped text could pass without any clipping.
       label->SetHorizontalOverflow(HorizontalWrapMode::Overflow);
       label->SetAlignment(TextAnchor::MiddleLeft);
       // A wrapped label with no mask stays in its own rectangle.
       Text* note =
           UIBuilder::CreateText("Note", canvas, "alpha beta gamma delta", RectPlacement::At({0, -70}, {100, 40}), 16);
       // The note hangs on the canvas, beside the masked window, so only its own wrapping keeps it
       // within x 50 to 150 and y 10 to 50.
       note->SetColor(ToColor(kWhite));
     },
     {Has(Rect{40, 70, 120, 60}, kYellow, "the title inside the window"),
      LacksOutside(Rect{40, 70, 120, 60}, kYellow, "the title's overflow is clipped at the window's edge"),
      At(45, 125, Color32{0, 0, 102, 255}, "the window behind it"), Has(Rect{50, 10, 100, 40}, kWhite, "the note"),
      LacksOutside(Rect{50, 10, 100, 40}, kWhite, "the wrapped note inside its rectangle")}},
    {"NineSlicedPanelKeepsItsCorners",
     [](Scene& s) {
       GameObject* canvas = s.Canvas();
       // 30 x 30: red 10 x 10 corners, green edges, a blue middle.
       auto frame = PixelSprite(
           30, 30, 100,
           [](int x, int y) {
             // The outer ten pixels on each side count as edge: x 0 to 9 and 20 to 29, the same
             // width as the border given below.
             const bool edgeX = x < 10 || x >= 20, edgeY = y < 10 || y >= 20;
             return edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue);
           },
           {0.5f, 0.5f}, SpriteBorder{10, 10, 10, 10});
       Image* panel = UIBuilder::CreateImage("Panel", canvas, RectPlacement::At({0, 0}, {160, 100}), frame);
       // The panel covers x 20 to 180 and y 50 to 150. Stretched as one picture its corners would
       // be about 53 x 33 pixels, and the probes at (35, 55) and (25, 65) would find red instead
       // of green.
       panel->SetType(Image::Type::Sliced);
     },
     {At(25, 55, kRed, "bottom-left corner"), At(35, 55, kGreen, "bottom edge past the corner's 10 pixels"),
      At(25, 65, kGreen, "left edge above the corner"), At(175, 145, kRed, "top-right corner"),
      At(165, 145, kGreen, "top edge"), At(100, 100, kBlue, "the middle stretched"),
      At(15, 100, kBackground, "outside the panel")}},
    {"DisabledAndHiddenObjectsAreNotDrawn",
     [](Scene& s) {
       GameObject* canvas = s.Canvas();
       Image* panel = UIBuilder::CreateImage("Panel", canvas, RectPlacement::At({0, 0}, {160, 160}));
       // The grey panel lies behind the hidden images, so one that is drawn by mistake covers the
       // grey at its probe.
       panel->SetColor(ToColor(kGrey));
       GameObject* p = &panel->gameObject();
       UIBuilder::CreateImage("Inactive", p, RectPlacement::At({-50, 50}, {40, 40}))->gameObject().SetActive(false);
       UIBuilder::CreateImage("DisabledImage", p, RectPlacement::At({50, 50}, {40, 40}))->SetEnabled(false);
       // The child stays active and enabled itself; only the state of its parent keeps it from
       // showing.
       RectTransform* parent = UIBuilder::CreateRect("InactiveParent", p, RectPlacement::At({-50, -50}, {40, 40}));
       UIBuilder::CreateImage("Child", &parent->gameObject(), RectPlacement::Stretch());
       parent->gameObject().SetActive(false);
       // Nothing here is inactive or disabled. The image below is hidden by the group's alpha
       // alone, which applies to what lies under it.
       RectTransform* group = UIBuilder::CreateRect("SeeThroughGroup", p, RectPlacement::At({50, -50}, {40, 40}));
       group->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0);
       UIBuilder::CreateImage("Child", &group->gameObject(), RectPlacement::Stretch());
       // Shows that the panel's children are drawn at all; without it a renderer that skipped them
       // would pass the grey probes.
       UIBuilder::CreateImage("Shown", p, RectPlacement::At({0, 0}, {20, 20}))->SetColor(ToColor(kGreen));
       // In the world too.
       s.WorldCamera();
       // At x = -4.5 and 4.5 the sprites would fill pixels 0 to 20 and 180 to 200, just beside the
       // panel, so it cannot hide one that is wrongly drawn.
       s.Sprite("InactiveSprite", Solid(kRed), {-4.5f, 0, 0})->gameObject().SetActive(false);
       s.Sprite("DisabledSprite", Solid(kRed), {4.5f, 0, 0})->SetEnabled(false);
     },
     {At(50, 150, kGrey, "an inactive object"), At(150, 150, kGrey, "a disabled image"),
      At(50, 50, kGrey, "below an inactive parent"), At(150, 50, kGrey, "below a canvas group of alpha 0"),
      At(100, 100, kGreen, "an active image"), At(Wx(-4.5f), 100, kBackground, "an inactive sprite"),
      At(Wx(4.5f), 100, kBackground, "a disabled sprite")}},
    {"FilledAndAspectKeepingImages",
     [](Scene& s) {
       GameObject* canvas = s.Canvas();
       // The bar spans x 10 to 90, so half of it ends at 50, between the probes at 15 and 85.
       Image* bar = UIBuilder::CreateImage("Bar", canvas, RectPlacement::At({-50, 60}, {80, 20}), Solid(kRed));
       bar->SetType(Image::Type::Filled);
       bar->SetFillMethod(Image::FillMethod::Horizontal);
       bar->SetFillAmount(0.5f);
       Image* rising = UIBuilder::CreateImage("Rising", canvas, RectPlacement::At({50, 60}, {20, 60}), Solid(kGreen));
       rising->SetType(Image::Type::Filled);
       rising->SetFillMethod(Image::FillMethod::Vertical);
       // Origin 1 of a vertical fill is the top. The image spans y 130 to 190 and a quarter of it
       // is 15 pixels, so only 175 to 190 is filled.
       rising->SetFillOrigin(1);
       rising->SetFillAmount(0.25f);
       // A quarter round from the bottom, clockwise: the lower-left quarter.
       Image* cooldown =
           UIBuilder::CreateImage("Cooldown", canvas, RectPlacement::At({-50, -50}, {60, 60}), Solid(kBlue));
       // No origin is set, so the round starts at its default, the bottom, and going clockwise
       // from there it first passes the lower left.
       cooldown->SetType(Image::Type::Filled);
       cooldown->SetFillMethod(Image::FillMethod::Radial360);
       cooldown->SetFillAmount(0.25f);
       Image* icon =
           UIBuilder::CreateImage("Icon", canvas, RectPlacement::At({50, -50}, {60, 60}), Solid(kYellow, 40, 20));
       // The 40 x 20 picture fits the 60 x 60 box at 60 x 30, which fills y 35 to 65. The probe at
       // y = 75 is in the box but above the picture.
       icon->SetPreserveAspect(true);
     },
     {At(15, 160, kRed, "the filled left half"), At(85, 160, kBackground, "the empty right half"),
      At(150, 185, kGreen, "filled from the top down"), At(150, 150, kBackground, "not yet below"),
      At(35, 35, kBlue, "the lower-left quarter"), At(65, 65, kBackground, "the rest of the round"),
      At(65, 35, kBackground, "the lower-right quarter"), At(35, 65, kBackground, "the upper-left quarter"),
      At(150, 50, kYellow, "the picture's middle"), At(150, 75, kBackground, "the room its proportions leave above")}},
    {"PlainImagesAreCutByTheirTypeToo",
     [](Scene& s) {
       GameObject* canvas = s.Canvas();
       // A cooldown's shade: no sprite, half round from the top, clockwise: the right half.
       Image* shade = UIBuilder::CreateImage("Shade", canvas, RectPlacement::At({0, 40}, {100, 100}));
       shade->SetColor(ToColor(kGreen));
       shade->SetType(Image::Type::Filled);
       // Origin 2 of a full round is the top, so half a turn clockwise covers the right side. The
       // probes at x = 130 and 70 lie at the height of the centre, y = 140, on either side of it.
       shade->SetFillOrigin(2);
       shade->SetFillAmount(0.5f);
       Image* bar = UIBuilder::CreateImage("Bar", canvas, RectPlacement::At({0, -60}, {100, 20}));
       bar->SetColor(ToColor(kRed));
       bar->SetType(Image::Type::Filled);
       bar->SetFillMethod(Image::FillMethod::Horizontal);
       // Origin 1 of a horizontal fill is the right end: of x 50 to 150 the last 25 pixels are
       // filled, from 125 on.
       bar->SetFillOrigin(1);
       bar->SetFillAmount(0.25f);
     },
     {At(130, 140, kGreen, "the right half of the round"), At(70, 140, kBackground, "not the left half"),
      At(140, 40, kRed, "the right quarter of the bar"), At(110, 40, kBackground, "the rest of the bar")}},
    {"CanvasesByOrderAndGroupAlpha",
     [](Scene& s) {
       // Red covers x 20 to 100 and blue 80 to 160, so the probe at 90 lies in both. The front
       // canvas is made first, which keeps the order of creation from giving the right answer by
       // chance.
       UIBuilder::CreateImage("Front", s.Canvas(5), RectPlacement::At({-40, 0}, {80, 80}))->SetColor(ToColor(kRed));
       UIBuilder::CreateImage("Back", s.Canvas(1), RectPlacement::At({20, 0}, {80, 80}))->SetColor(ToColor(kBlue));
       GameObject* canvas = s.Canvas(10);
       RectTransform* group = UIBuilder::CreateRect("Group", canvas, RectPlacement::At({60, 60}, {40, 40}));
       // The image below is opaque white, so the blend its probe expects can only come from the
       // group's alpha.
       group->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.5f);
       UIBuilder::CreateImage("Black", canvas, RectPlacement::At({60, -60}, {40, 40}))->SetColor(ToColor(kBlack));
       Image* half = UIBuilder::CreateImage("Half", &group->gameObject(), RectPlacement::Stretch());
       half->SetColor(ToColor(kWhite));
     },
     {At(90, 100, kRed, "the canvas of the higher order in front, though made first"),
      At(130, 100, kBlue, "the lower canvas beside it"),
      At(160, 160, Color32{138, 139, 142, 255}, "a canvas group's alpha over the background")}},
    {"PicturesWithoutPixelsAsNamedPlaceholders",
     [](Scene& s) {
       GameObject* canvas = s.Canvas();
       // The sprite has a name and a size but no pixels. Its placeholder fills x 20 to 180 and y
       // 60 to 140. The name is looked for in a band around y = 100, and (100, 130), above that
       // band, serves as the plain ground it is compared with.
       UIBuilder::CreateImage("Stone", canvas, RectPlacement::At({0, 0}, {160, 80}),
                              Sprite::CreateEmpty("Stone", {32, 32}));
     },
     {Differs(100, 130, kBackground, "a colour of its own"), Differs(100, 130, kWhite, "not a white picture"),
      Varied(Rect{30, 95, 140, 10}, {100, 130}, "the name written on it"),
      Varied(Rect{20, 90, 3, 20}, {100, 130}, "its outline"), At(10, 100, kBackground, "outside it")},
     1},
    {"RichTextColours",
     [](Scene& s) {
       GameObject* canvas = s.Canvas();
       Text* t = UIBuilder::CreateText("Label", canvas, "<color=#ff0000>HHHH</color><color=yellow>HHHH</color>",
                                       RectPlacement::At({0, 0}, {200, 40}), 30);
       // White would show wherever a tag was not applied, which is what the last probe rules out.
       t->SetColor(ToColor(kWhite));
     },
     {Has(Rect{0, 80, 60, 40}, kRed, "the first tag's colour"), Has(Rect{60, 80, 60, 40}, kYellow, "the second's"),
      Lacks(Rect{0, 0, 200, 200}, kWhite, "the label's own colour nowhere")}},
    {"ScrollViewRowsClippedByTheViewport",
     [](Scene& s) {
       GameObject* canvas = s.Canvas();
       ScrollView view = UIBuilder::CreateScrollView("List", canvas, RectPlacement::At({0, 0}, {100, 100}), 300);
       view.scroll->GetComponent<Image>()->SetColor(ToColor(kBlack));
       // Rows are 50 apart, measured from the top of the content, with centres at y = 125, 75, 25
       // and so on. The viewport ends at y = 50. The third row covers 5 to 45, so both lower
       // probes lie where it would show if it were not clipped.
       for (int i = 0; i < 6; ++i)
         UIBuilder::CreateImage("Row", &view.content->gameObject(),
                                RectPlacement{{0, -25 - 50.0f * i}, {0, 40}, {0, 1}, {1, 1}, {0.5f, 0.5f}})
             ->SetColor(ToColor(i % 2 ? kGreen : kRed));
     },
     {At(100, 125, kRed, "the first row"), At(100, 75, kGreen, "the second row"),
      At(100, 40, kBackground, "the rows below the viewport"), At(100, 10, kBackground, "further down")}},
    {"ACameraWithATargetDrawsOnlyIntoTheRawImageShowingIt",
     [](Scene& s) {
       s.WorldCamera();
       s.Sprite("Here", Solid(kBlue), {0, 0, 0});
       // A stage far off, filmed by a camera of its own at 20 pixels a unit in an 80-pixel image:
       // a green figure and, half out of the picture, a red one; a white one off it whole.
       s.Sprite("Figure", Solid(kGreen), {1000, 0, 0});
       // The camera sees x 998 to 1002 and this square covers 1001.25 to 1002.25. Its first three
       // quarters show, at pixels 175 to 190, and the rest has to be cut at the picture's edge.
       s.Sprite("Beside", Solid(kRed), {1001.75f, 0, 0});
       s.Sprite("Away", Solid(kWhite), {1004, 0, 0});
       auto* camera = GameObject::Create("PreviewCamera")->AddComponent<Camera>();
       camera->transform().SetPosition({1000, 0, -10});
       // A half height of 2 shows 4 units over the 80 pixels of the image, hence 20 pixels a unit.
       camera->orthographicSize = 2;
       camera->targetTexture = RenderTexture::Create();
       GameObject* canvas = s.Canvas();
       // Covers x and y from 100 to 200, under the camera's picture. The blue sprite spans 90 to
       // 110, so its probe at (95, 95) stays clear of the panel.
       UIBuilder::CreateImage("Panel", canvas, RectPlacement::At({50, 50}, {100, 100}))->SetColor(ToColor(kBlack));
       auto* picture = UIBuilder::CreateRect("Mannequin", canvas, RectPlacement::At({50, 50}, {80, 80}))
                           ->gameObject()
                           .AddComponent<RawImage>();
       // The shared texture is the only link between the camera and the place where its view
       // appears.
       picture->SetTexture(camera->targetTexture);
       // Over the picture, as the canvas orders it.
       UIBuilder::CreateImage("Badge", canvas, RectPlacement::At({30, 30}, {10, 10}))->SetColor(ToColor(kYellow));
     },
     {At(95, 95, kBlue, "the screen's camera still draws the world"), At(150, 150, kGreen, "the figure"),
      LacksOutside(Rect{110, 110, 80, 80}, kGreen, "the figure only in the picture"),
      Has(Rect{170, 140, 20, 20}, kRed, "the part of its neighbour the camera sees"),
      LacksOutside(Rect{110, 110, 80, 80}, kRed, "cut at the picture's edge"),
      Lacks(Rect{0, 0, 200, 200}, kWhite, "what lies beyond the camera's view"),
      At(120, 170, kBlack, "nothing of the picture's own where the stage is empty"),
      At(130, 130, kYellow, "what the canvas draws after it lies over it")}},
    {"WorldLabelsAndTrails",
     [](Scene& s) {
       s.WorldCamera();
       GameObject* character = GameObject::Create("Character");
       character->transform().SetPosition({0, 2, 0});
       GameObject* name = GameObject::Create("Name", character);
       Text* label = name->AddComponent<Text>();
       label->SetText("MMMM");
       label->SetColor(ToColor(kYellow));
       label->SetFontSize(20);
       label->SetAlignment(TextAnchor::MiddleCenter);
       // 100 x 25 at a scale of 0.04 is 4 x 1 units, or 80 x 20 pixels around (100, 140): the box
       // the label's probes search.
       RectTransform::Of(name)->SetSizeDelta({100, 25});
       name->transform().SetLocalScale({0.04f, 0.04f, 1});  // 4 x 1 units
       auto* trail = GameObject::Create("Bolt")->AddComponent<TrailRenderer>();
       trail->startWidth = trail->endWidth = 0.5f;
       trail->startColor = trail->endColor = ToColor(kRed);
       // 17 positions with a tick after each, about 0.28 s in all. The trail is built from where
       // its object has been over time, so setting only the last position would leave nothing to
       // draw.
       for (float x = -4; x <= 4; x += 0.5f) {
         trail->transform().SetPosition({x, -2, 0});
         s.engine.Tick(1.0f / 60);
       }
     },
     {Has(Rect{Wx(-2), Wy(1.5f), 80, 20}, kYellow, "the label over the character"),
      LacksOutside(Rect{Wx(-2), Wy(1.5f), 80, 20}, kYellow, "the label within its box"),
      WorldAt(-3, -2, kRed, "the trail's way"), WorldAt(2, -2, kRed, "the trail's way"),
      WorldAt(0, -3, kBackground, "beside the trail")}},
};

// GoogleTest finds this by its argument type and prints the case's name in messages instead of the
// bytes of the struct.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FrameRendererCase : public ::testing::TestWithParam<Case> {};

// Each case gets its own engine, folder and renderer, so layers, canvases and textures of one
// scene do not reach the next. The scene is built and drawn once, and the probes then read that
// one frame.
TEST_P(FrameRendererCase, DrawsWhatTheSceneHolds) {
  const Case& c = GetParam();
  platform::testing::ScratchFolder folder("render");
  Engine engine{{.name = "render", .manualClock = true}};
  // Objects are created without naming an engine, so the scope must be open before the scene is
  // built.
  EngineScope scope(engine);
  // An empty folder of its own, so that no downloaded file on the machine can change what a scene
  // shows.
  engine.environment().SetPersistentDataPath(folder.str());
  std::string error;
  auto renderer = FrameRenderer::CreateOffscreen(kSize, kSize, &error);
  ASSERT_NE(renderer, nullptr) << error;
  Scene scene{engine, folder};
  c.build(scene);
  renderer->Draw(engine);
  // Without a font, text is left undrawn and probes such as Lacks would still pass, so a font
  // error has to fail the case by itself.
  EXPECT_EQ(renderer->textError(), "");
  // Written before the checks, so that a failing scene leaves its picture too.
  if (const char* dump = std::getenv("GAME_RENDER_TEST_PICTURES"))
    renderer->WritePng(std::string(dump) + "/" + c.name + ".png");
  EXPECT_EQ(renderer->stats().placeholders, c.placeholders);
  for (const Probe& p : c.probes) {
    SCOPED_TRACE(p.what);
    const int x0 = static_cast<int>(p.area.x), y0 = static_cast<int>(p.area.y);
    switch (p.kind) {
      case Probe::Kind::At: {
        const Color32 got = renderer->PixelAt(x0, y0);
        // The plus signs turn the byte-sized channels into numbers; without them they would print
        // as characters.
        EXPECT_TRUE(Near(got, p.color, 3))
            << "at (" << x0 << ", " << y0 << "): " << +got.r << " " << +got.g << " " << +got.b << ", not " << +p.color.r
            << " " << +p.color.g << " " << +p.color.b;
        break;
      }
      case Probe::Kind::Differs: {
        const Color32 got = renderer->PixelAt(x0, y0);
        EXPECT_FALSE(Near(got, p.color, 12)) << "at (" << x0 << ", " << y0 << ")";
        break;
      }
      case Probe::Kind::Has:
      case Probe::Kind::Lacks:
      case Probe::Kind::LacksOutside: {
        // The whole frame is counted once for these three kinds, which differ only in the count
        // they test afterwards.
        int inside = 0, outside = 0;
        for (int y = 0; y < kSize; ++y)
          for (int x = 0; x < kSize; ++x) {
            // Wider than the tolerance of At, since the edges of letters are blended with what
            // lies behind them.
            if (!Near(renderer->PixelAt(x, y), p.color, 24)) continue;
            // A pixel is placed by its centre, so one on the border of the area clearly belongs to
            // one side: pixel 160 counts as 160.5, outside an area that ends at 160.
            ++(p.area.Contains(Vector2{x + 0.5f, y + 0.5f}) ? inside : outside);
          }
        if (p.kind == Probe::Kind::Has) {
          // Asks for a few pixels rather than one, so that a stray blended pixel does not pass for
          // text.
          EXPECT_GE(inside, 5);
        } else if (p.kind == Probe::Kind::Lacks) {
          EXPECT_EQ(inside, 0);
        } else {
          EXPECT_EQ(outside, 0);
        }
        break;
      }
      case Probe::Kind::Varied: {
        const Color32 base = renderer->PixelAt(static_cast<int>(p.other.x), static_cast<int>(p.other.y));
        int unlike = 0;
        for (int y = y0; y < y0 + static_cast<int>(p.area.height); ++y)
          for (int x = x0; x < x0 + static_cast<int>(p.area.width); ++x)
            unlike += !Near(renderer->PixelAt(x, y), base, 60);
        EXPECT_GE(unlike, 3);
        break;
      }
    }
  }
  engine.Shutdown();
}

INSTANTIATE_TEST_SUITE_P(Scenes, FrameRendererCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace frame_renderer_test

namespace frame_renderer_files_test {

using namespace platform;
using frame_renderer_test::Near;

using render_test_files::WriteHalvesPng;

// A sheet's picture comes from its PNG: a downloaded data file before the built-in one; a sheet
// with neither shows placeholders.
TEST(FrameRendererFiles, SheetPicturesComeFromTheirPngFiles) {
  // `left` is the colour expected of Grass and `right` that of Water. The two files get different
  // colours, so the frame shows which one was read; without a file the colours go unused and both
  // sprites count as placeholders.
  const struct {
    const char* name;
    bool builtIn, downloaded;
    Color32 left, right;
    int placeholders;
  } cases[] = {
      {"built-in", true, false, {0, 255, 0, 255}, {0, 0, 255, 255}, 0},
      {"downloaded first", true, true, {255, 0, 0, 255}, {255, 255, 0, 255}, 0},
      {"neither", false, false, {0, 0, 0, 0}, {0, 0, 0, 0}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    platform::testing::ScratchFolder resources("resources"), data("data");
    // The sheet's description is written in all three cases, so the sprites load even without a
    // picture. Each is 10 x 10 pixels at 10 a unit, one unit square, cut from the left or the
    // right half.
    platform::testing::WriteFileBytes(resources.path() / "Sprites" / "Ground.json",
                                      R"({"texture": {"name": "Ground", "width": 20, "height": 10}, "pixelsPerUnit": 10,
                                          "sprites": [{"name": "Grass", "rect": [0, 0, 10, 10]},
                                                      {"name": "Water", "rect": [10, 0, 10, 10]}]})");
    if (c.builtIn)
      WriteHalvesPng(resources.path() / "Sprites" / "Ground.png", 20, 10, {0, 255, 0, 255}, {0, 0, 255, 255});
    if (c.downloaded) WriteHalvesPng(data.path() / "data" / "Ground.png", 20, 10, {255, 0, 0, 255}, {255, 255, 0, 255});
    Engine engine{{.name = "render", .manualClock = true}};
    EngineScope scope(engine);
    // Both paths are set before LoadSprite looks for the sheet.
    engine.environment().SetResourcesPath(resources.str());
    engine.environment().SetPersistentDataPath(data.str());
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->transform().SetPosition({0, 0, -10});
    camera->orthographicSize = 5;
    auto* grass = GameObject::Create("Grass")->AddComponent<SpriteRenderer>();
    grass->sprite = Resources::LoadSprite("Sprites/Ground[Grass]");
    grass->transform().SetPosition({-2, 0, 0});
    auto* water = GameObject::Create("Water")->AddComponent<SpriteRenderer>();
    water->sprite = Resources::LoadSprite("Sprites/Ground[Water]");
    water->transform().SetPosition({2, 0, 0});
    ASSERT_TRUE(grass->sprite && water->sprite);
    auto renderer = FrameRenderer::CreateOffscreen(200, 200);
    ASSERT_NE(renderer, nullptr);
    renderer->Draw(engine);
    EXPECT_EQ(renderer->stats().placeholders, c.placeholders);
    if (c.placeholders == 0) {
      // The sprites at x = -2 and 2 have their centres at pixels 60 and 140, the middle of a
      // single colour.
      EXPECT_TRUE(Near(renderer->PixelAt(60, 100), c.left, 2));
      EXPECT_TRUE(Near(renderer->PixelAt(140, 100), c.right, 2));
    }
    engine.Shutdown();
  }
}

// The built-in sheets carry pictures of their own: none of their sprites shows as a placeholder.
TEST(FrameRendererFiles, TheBuiltInSheetsHavePictures) {
  Engine engine{{.name = "render", .manualClock = true}};
  EngineScope scope(engine);
  auto* canvas = UIBuilder::CreateCanvas("Canvas", {400, 400});
  int shown = 0;
  for (const char* sheet : {"Sprites/UI/Currency", "Sprites/UI/Icons"}) {
    const auto sprites = Resources::LoadAllSprites(sheet);
    ASSERT_TRUE(sprites) << sheet;
    for (const SpriteRef& sprite : *sprites) {
      if (!sprite) continue;
      // Lays the sprites out in rows of ten, 40 pixels apart, so 32-pixel images do not touch.
      // Number 12 goes to column 2 of the second row, at (-100, 140).
      UIBuilder::CreateImage(sprite->name, &canvas->gameObject(),
                             RectPlacement::At({-180.0f + shown % 10 * 40, 180.0f - shown / 10 * 40}, {32, 32}),
                             sprite);
      ++shown;
    }
  }
  auto renderer = FrameRenderer::CreateOffscreen(400, 400);
  ASSERT_NE(renderer, nullptr);
  renderer->Draw(engine);
  // The comparisons below would also hold for sheets without a single sprite.
  EXPECT_GT(shown, 0);
  EXPECT_EQ(renderer->stats().pictures, shown);
  EXPECT_EQ(renderer->stats().placeholders, 0);
  engine.Shutdown();
}

// The frame as a PNG: the same pixels, the file's top row the frame's top; a folder that is not
// there is an error, and no file is left half written.
TEST(FrameRendererFiles, TheFrameIsWrittenAsAPng) {
  platform::testing::ScratchFolder folder("shots");
  Engine engine{{.name = "render", .manualClock = true}};
  EngineScope scope(engine);
  auto* canvas = UIBuilder::CreateCanvas("Canvas", {100, 50});
  // Anchored along the top edge with its pivot there, the strip spans the full width and the top
  // 10 rows, y 40 to 50 of the frame.
  UIBuilder::CreateImage("Top", &canvas->gameObject(), RectPlacement{{0, 0}, {0, 10}, {0, 1}, {1, 1}, {0.5f, 1}})
      ->SetColor(Color(1, 0, 0));
  auto renderer = FrameRenderer::CreateOffscreen(100, 50);
  ASSERT_NE(renderer, nullptr);
  renderer->Draw(engine);
  const std::string path = (folder.path() / "screen.png").string();
  std::string error;
  ASSERT_TRUE(renderer->WritePng(path, &error)) << error;
  SDL_Surface* read = IMG_Load(path.c_str());
  ASSERT_NE(read, nullptr) << IMG_GetError();
  // The loaded surface may have another pixel layout; this one has its bytes in the order red,
  // green, blue, alpha, four to a pixel, as the reads below assume.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
  ASSERT_NE(rgba, nullptr);
  EXPECT_EQ(rgba->w, 100);
  EXPECT_EQ(rgba->h, 50);
  // Row 2 of the file, counted from the top, is row 49 - 2 = 47 of the frame, counted from the
  // bottom. `pitch` is the length of a row in bytes, which may be more than 4 * 100.
  const auto* top = static_cast<const uint8_t*>(rgba->pixels) + 2 * rgba->pitch + 50 * 4;
  EXPECT_EQ(top[0], 255);
  EXPECT_EQ(top[1], 0);
  const Color32 frameTop = renderer->PixelAt(50, 47), frameBottom = renderer->PixelAt(50, 2);
  EXPECT_TRUE(Near(frameTop, Color32{255, 0, 0, 255}, 0));
  // Row 47 of the file is row 2 of the frame, below the strip. A file written upside down would
  // have the background at its top and fail both comparisons.
  const auto* bottom = static_cast<const uint8_t*>(rgba->pixels) + 47 * rgba->pitch + 50 * 4;
  // PNG keeps colours exactly, so no tolerance is allowed.
  EXPECT_TRUE(Near(Color32{bottom[0], bottom[1], bottom[2], 255}, frameBottom, 0));
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(read);

  EXPECT_FALSE(renderer->WritePng((folder.path() / "missing" / "screen.png").string(), &error));
  EXPECT_NE(error, "");
  // The folder must not have been created on the way to the error either.
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "missing"));
  engine.Shutdown();
}

}  // namespace frame_renderer_files_test
