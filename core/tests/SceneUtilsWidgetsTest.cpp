/*
 * Checks the scene UI helpers by calling them on real widgets and textures and reading back the
 * resulting state. The widget tests build small trees under the fixture's root, and many also pass
 * an empty Ref, which the helpers must ignore. The picture tests need no fixture: they feed in
 * textures whose red and green channels hold each pixel's own x and y, so an output pixel tells
 * which source pixel it came from. Two small components record what the helpers do to them, one
 * counting enable changes and the other logging animator calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "core/scene/SceneUtilsWidgets.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Environment.h"
#include "platform/widgets/tests/UITestSupport.h"

namespace scene_utils_widgets_test {

using namespace KDR::Scene::SceneUtils;
using platform::Color;
using platform::GameObject;
using platform::Ref;
using platform::Texture2D;
using platform::TextureFormat;
using platform::UIBuilder;
using platform::Vector2;

// Makes redundant activation visible. Adding it to an active object already fires OnEnable, so the
// count starts at 1, and a helper that toggled the object needlessly would move one of the
// counters.
class EnableCounter : public platform::Component {
 public:
  int enables = 0, disables = 0;

 protected:
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

// Stands in for an animator in the helper calls. It derives from Component only, so the helpers
// must accept any type that offers these method signatures. Each call becomes one string, which
// lets a test compare the arguments and the order in a single check.
class FakeAnimator : public platform::Component {
 public:
  void SetTrigger(int hash) { calls.push_back("trigger " + std::to_string(hash)); }
  void SetTrigger(const std::string& name) { calls.push_back("trigger " + name); }
  void Play(int hash) { calls.push_back("play " + std::to_string(hash)); }
  void SetBool(int hash, bool on) { calls.push_back("bool " + std::to_string(hash) + (on ? " on" : " off")); }
  std::vector<std::string> calls;
};

// Adds nothing to its base; the widget tests get root, engine and Frame() through it.
class SceneUtilsWidgetsTest : public uitest::UITest {};

TEST_F(SceneUtilsWidgetsTest, SetActiveChangesOnlyWhatDiffersAndSkipsMissingTargets) {
  GameObject* go = GameObject::Create("Panel", root);
  auto* counter = go->AddComponent<EnableCounter>();
  ASSERT_EQ(counter->enables, 1);

  EXPECT_FALSE(SetActiveResult(Ref<GameObject>(go), true));  // already active: nothing happens
  SetActive(Ref<platform::Component>(counter), true);
  EXPECT_EQ(counter->enables, 1);
  EXPECT_EQ(counter->disables, 0);

  // The Component overload acts on the object that owns the component, so go itself turns
  // inactive. The result says whether the state changed: true here, false for the repeated call
  // two lines down.
  EXPECT_TRUE(SetActiveResult(Ref<platform::Component>(counter), false));
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(SetActiveResult(Ref<GameObject>(go), false));
  SetActive(Ref<GameObject>(go), true);
  EXPECT_EQ(counter->enables, 2);

  // Both Refs are taken while the object is still alive, because afterwards go and counter are
  // dangling pointers. This covers targets that were destroyed, as distinct from the default Refs
  // below that never had one.
  Ref<GameObject> gone(go);
  Ref<platform::Component> goneComponent(counter);
  platform::DestroyImmediate(go);
  EXPECT_FALSE(SetActiveResult(gone, true));
  EXPECT_FALSE(SetActiveResult(goneComponent, true));
  SetActive(gone, false);
  SetActive(Ref<GameObject>(), false);
  SetActiveUISceneObject(Ref<platform::UIBehaviour>(), false);

  // The unconditional form writes the flag.
  auto* image = UIBuilder::CreateImage("Image", root);
  SetActiveUISceneObject(Ref<platform::UIBehaviour>(image), false);
  EXPECT_FALSE(image->gameObject().activeSelf());
}

TEST_F(SceneUtilsWidgetsTest, TextSetters) {
  auto* label = UIBuilder::CreateText("Label", root, "");
  auto* rich = UIBuilder::CreateRichText("Rich", root, "");
  SetText(Ref<platform::Text>(label), -12);
  EXPECT_EQ(label->text(), "-12");
  SetText(Ref<platform::Text>(label), "done");
  EXPECT_EQ(label->text(), "done");
  // The pieces are joined in order with no separator.
  SetText(Ref<platform::RichText>(rich), std::vector<std::string>{"a", "b", "c"});
  EXPECT_EQ(rich->text(), "abc");
  SetText(Ref<platform::RichText>(rich), "<b>bold</b>");
  EXPECT_EQ(rich->GetParsedText(), "bold");  // the game's own markup stays markup
  EXPECT_EQ(GetText({"x", "", "yz"}), "xyz");
  SetText(Ref<platform::Text>(), "nothing happens");
  SetText(Ref<platform::RichText>(), std::vector<std::string>{"a"});
}

TEST_F(SceneUtilsWidgetsTest, PlayerTextIsShownAsTypedAndCannotAddMarkup) {
  auto* rich = UIBuilder::CreateRichText("Chat", root, "");
  auto* label = UIBuilder::CreateText("Name", root, "");
  // The samples cover balanced tags, a link, a colour tag left open, stray brackets and noparse
  // tags. The one with a closing noparse tag matters most: if the text were simply wrapped in a
  // noparse block, that tag would end the block early and make the bold tag after it live.
  const char* typed[] = {
      "<b>big</b>", "<link=\"buy\">free gems</link>", "<color=#ff0000>admin", "a</noparse><b>x", "<<>>", "plain 3 < 4",
      "<noparse>"};
  for (const char* t : typed) {
    SCOPED_TRACE(t);
    SetPlayerText(Ref<platform::RichText>(rich), t);
    // Equality works both ways: no typed character may vanish as a tag, and no character added by
    // the escaping may show up on screen.
    EXPECT_EQ(rich->GetParsedText(), t);
    EXPECT_EQ(rich->linkCount(), 0);
    SetPlayerText(Ref<platform::Text>(label), t);
    EXPECT_EQ(label->GetParsedText(), t);
  }
  // Text without tags must come back unchanged, with no wrapper around it.
  EXPECT_EQ(EscapeRichText("no tags"), "no tags");
}

TEST(SceneUtilsHtmlColour, ParsesTheStandardForms) {
  // In the short forms each digit is doubled, so the 8 in #0F08 means 0x88, which is 136 / 255.
  // Without alpha digits the alpha is 1. Names match whatever their case, but only known spellings
  // count: grey parses and gray does not. Hex digits without the leading # are refused.
  const struct {
    const char* text;
    bool ok;
    Color color;
  } cases[] = {
      {"#FF0000", true, {1, 0, 0, 1}},
      {"#00ff0080", true, {0, 1, 0, 128 / 255.0f}},
      {"#F00", true, {1, 0, 0, 1}},
      {"#0F08", true, {0, 1, 0, 136 / 255.0f}},
      {"red", true, {1, 0, 0, 1}},
      {"Orange", true, {1, 165 / 255.0f, 0, 1}},
      {"grey", true, {0.5019608f, 0.5019608f, 0.5019608f, 1}},
      {"#GG0000", false, {}},
      {"#12345", false, {}},
      {"", false, {}},
      {"FF0000", false, {}},
      {"gray", false, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The starting value equals none of the expected colours, so a parser that returned true
    // without writing its result would be caught. After a refusal only the return value is
    // checked, not what out holds.
    Color out{0.25f, 0.25f, 0.25f, 0.25f};
    EXPECT_EQ(TryParseHtmlString(c.text, out), c.ok);
    if (c.ok) {
      EXPECT_TRUE(out == c.color);
    }
  }
}

TEST_F(SceneUtilsWidgetsTest, ColourTextSettersKeepTheColourWhenTheTextDoesNotParse) {
  auto* label = UIBuilder::CreateText("Label", root, "x");
  AddColorWithoutChangingTextFormat(Ref<platform::Text>(label), "#00FF00");
  EXPECT_TRUE(label->color() == Color(0, 1, 0, 1));
  AddColorWithoutChangingTextFormat(Ref<platform::Text>(label), "not a colour");
  EXPECT_TRUE(label->color() == Color(0, 1, 0, 1));
  auto* rich = UIBuilder::CreateRichText("Rich", root, "x");
  AddColorWithoutChangingRichTextFormat(Ref<platform::RichText>(rich), "navy");
  EXPECT_TRUE(rich->color() == Color(0, 0, 128 / 255.0f, 1));
}

TEST_F(SceneUtilsWidgetsTest, StretchAnchors) {
  using Op = void (*)(const Ref<platform::RectTransform>&);
  // Where min and max differ on an axis the rect stretches with its parent, and a sizeDelta of 0
  // means it fills the parent exactly. Where they are equal the rect sticks to that edge and
  // sizeDelta is its real size. So Left keeps the starting width of 200 and gives up its height,
  // while Top keeps the height of 50 and gives up its width.
  const struct {
    const char* name;
    Op op;
    Vector2 pivot, min, max, sizeDelta;
  } cases[] = {
      {"All", &SetStretchAnchorAll, {0.5f, 0.5f}, {0, 0}, {1, 1}, {0, 0}},
      {"Left", &SetStretchAnchorLeft, {0, 0.5f}, {0, 0}, {0, 1}, {200, 0}},
      {"Bottom", &SetStretchAnchorBottom, {0.5f, 0}, {0, 0}, {1, 0}, {0, 50}},
      {"Right", &SetStretchAnchorRight, {1, 0.5f}, {1, 0}, {1, 1}, {200, 0}},
      {"Top", &SetStretchAnchorTop, {0.5f, 1}, {0, 1}, {1, 1}, {0, 50}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rect starts away from the origin so that the reset of anchoredPosition to zero can be
    // seen.
    auto* rect = UIBuilder::CreateRect(c.name, root, platform::RectPlacement::At({30, 40}, {200, 50}));
    c.op(Ref<platform::RectTransform>(rect));
    uitest::ExpectVec(rect->pivot(), c.pivot);
    uitest::ExpectVec(rect->anchorMin(), c.min);
    uitest::ExpectVec(rect->anchorMax(), c.max);
    uitest::ExpectVec(rect->anchoredPosition(), {0, 0});
    uitest::ExpectVec(rect->sizeDelta(), c.sizeDelta);
  }
  SetStretchAnchorAll(Ref<platform::RectTransform>());  // missing: nothing
}

TEST_F(SceneUtilsWidgetsTest, SetAndStretchToParentSizeMovesUnderTheParent) {
  auto* parent = UIBuilder::CreateRect("Parent", root, platform::RectPlacement::At({100, 50}, {300, 120}));
  auto* rect = UIBuilder::CreateRect("Child", root, platform::RectPlacement::At({-20, 10}, {10, 10}));
  SetAndStretchToParentSize(Ref<platform::RectTransform>(rect), Ref<platform::RectTransform>(parent));
  EXPECT_EQ(rect->transform().parent(), &parent->transform());
  uitest::ExpectVec(rect->anchorMin(), {1, 0});
  uitest::ExpectVec(rect->anchorMax(), {0, 1});
  uitest::ExpectVec(rect->pivot(), {0.5f, 0.5f});
  // The size is taken from the parent, 300 by 120, and not from the child's own 10 by 10.
  uitest::ExpectVec(rect->sizeDelta(), {300, 120});
  SetAndStretchToParentSize(Ref<platform::RectTransform>(rect), Ref<platform::RectTransform>());
}

TEST_F(SceneUtilsWidgetsTest, ValueAndGraphicSetters) {
  auto parts = UIBuilder::CreateSlider("Slider", root, {}, 0, 1, 0);
  // The two-number form sets the ratio, 3 / 4 = 0.75. Integer division would give 0 here, and also
  // for the 1 / 4 fill below.
  SetSlider(Ref<platform::Slider>(parts.slider), 3, 4);
  EXPECT_FLOAT_EQ(parts.slider->value(), 0.75f);
  SetSlider(Ref<platform::Slider>(parts.slider), 0.5f);
  EXPECT_FLOAT_EQ(parts.slider->value(), 0.5f);

  auto* image = UIBuilder::CreateImage("Bar", root);
  SetFill(Ref<platform::Image>(image), 1, 4);
  EXPECT_FLOAT_EQ(image->fillAmount(), 0.25f);
  SetColor(Ref<platform::Graphic>(image), Color(0.2f, 0.4f, 0.6f, 1));
  // Only the alpha changes; red, green and blue stay as SetColor left them.
  SetApha(Ref<platform::Graphic>(image), 0.5f);
  EXPECT_TRUE(image->color() == Color(0.2f, 0.4f, 0.6f, 0.5f));

  // Every image below, inactive ones included.
  GameObject* panel = GameObject::Create("Panel", root);
  auto* a = UIBuilder::CreateImage("A", panel);
  // B is a child of A and is switched off next, so the call on A reaches it only if the search
  // goes down the tree and includes inactive objects.
  auto* b = UIBuilder::CreateImage("B", &a->gameObject());
  b->gameObject().SetActive(false);
  SetSelectableForImages(Ref<platform::Component>(a), false);
  EXPECT_FALSE(a->raycastTarget());
  EXPECT_FALSE(b->raycastTarget());
  // The null entry sits before b, so the check on b also proves that the loop carries on past it.
  SetRaycast({a, nullptr, b}, true);
  EXPECT_TRUE(b->raycastTarget());
  auto grey = platform::Material::Create("UI/Grey");
  SetMaterial({a, b}, grey);
  EXPECT_EQ(b->material(), grey);
  auto sprite = platform::Sprite::CreateEmpty("s", {4, 4});
  SetSpriteForImage(Ref<platform::Image>(a), sprite);
  EXPECT_EQ(a->sprite(), sprite);
}

TEST_F(SceneUtilsWidgetsTest, AnimationSettersSkipAMissingAnimator) {
  auto* animator = GameObject::Create("Anim", root)->AddComponent<FakeAnimator>();
  Ref<FakeAnimator> ref(animator);
  SetTrigger(ref, 7);
  SetTrigger(ref, std::string("Open"));
  Play(ref, 3);
  SetBool(ref, 4, true);
  // Comparing the whole log also rules out extra or reordered calls.
  EXPECT_EQ(animator->calls, (std::vector<std::string>{"trigger 7", "trigger Open", "play 3", "bool 4 on"}));
  SetTrigger(Ref<FakeAnimator>(), 1);
}

TEST_F(SceneUtilsWidgetsTest, PointerAndScreenTests) {
  // Must come before the first PointerMove, since it tests the state in which no pointer position
  // is known.
  EXPECT_FALSE(IsPointerOverUIObject());  // no pointer yet
  UIBuilder::CreateImage("Target", root, platform::RectPlacement::At({0, 0}, {100, 100}));
  auto* events = platform::EventSystem::Instance();
  ASSERT_NE(events, nullptr);
  // The target is 100 units square around the screen centre, so this point hits it, while (10, 10)
  // near the corner misses.
  events->PointerMove({540, 960});  // the centre of the screen
  EXPECT_TRUE(IsPointerOverUIObject());
  events->PointerMove({10, 10});
  EXPECT_FALSE(IsPointerOverUIObject());

  auto* inside = UIBuilder::CreateRect("Inside", root, platform::RectPlacement::At({0, 0}, {100, 100}));
  // The centre at (540, 960) puts the screen edges 540 to each side and 960 up and down. High
  // reaches 950 + 50 = 1000, past the top, and Wide reaches 520 + 50 = 570, past the side.
  // Sticking out partly is enough to count as out.
  auto* high = UIBuilder::CreateRect("High", root, platform::RectPlacement::At({0, 950}, {100, 100}));
  auto* wide = UIBuilder::CreateRect("Wide", root, platform::RectPlacement::At({520, 0}, {100, 100}));
  EXPECT_FALSE(IsUIOutOfScreen(*inside, false));
  EXPECT_FALSE(IsUIOutOfScreen(*inside, true));
  EXPECT_TRUE(IsUIOutOfScreen(*high, false));
  // With true the overflow at the top is ignored, while Wide still counts as out because it
  // crosses a side edge.
  EXPECT_FALSE(IsUIOutOfScreen(*high, true));
  EXPECT_TRUE(IsUIOutOfScreen(*wide, true));
}

TEST_F(SceneUtilsWidgetsTest, SnapBringsTheChildIntoView) {
  auto view = UIBuilder::CreateScrollView("List", root, platform::RectPlacement::At({0, 0}, {400, 400}), 1000);
  auto* row =
      UIBuilder::CreateRect("Row", &view.content->gameObject(), platform::RectPlacement::At({30, -300}, {50, 50}));
  // In the view's own space the content's pivot (its top-left corner) is at (-200, 200) and the row,
  // 30 right of and 300 below the content's centre (which is 500 below its top), at (30, -600).
  uitest::ExpectVec(SnapTo(*view.scroll, *row), {-230, 800});
  // On an axis that does not scroll, SnapToNew gives back the content's present coordinate, so x
  // stays -200 here and y stays 200 in the next case.
  view.scroll->horizontal = false;
  uitest::ExpectVec(SnapToNew(*view.scroll, *row), {-200, 800});
  view.scroll->horizontal = true;
  view.scroll->vertical = false;
  uitest::ExpectVec(SnapToNew(*view.scroll, *row), {-230, 200});
}

TEST_F(SceneUtilsWidgetsTest, PreferredHeightWrapsAtThePanelWidth) {
  auto* panel =
      UIBuilder::CreateRect("Panel", root, platform::RectPlacement::At({0, 0}, {40, 10}));  // 8 characters a line
  auto* text = UIBuilder::CreateText("Desc", root, "", {}, 10);                             // 5 units a character
  float oneLine = GetPreferredHeight("abc", *panel, *text, nullptr);
  platform::TextGenerator generator;
  // "aaaa bbbb" needs 9 characters and a line holds 8, so each word gets its own line: 3 lines of
  // 10 make 30. The panel's height of 10 does not cap the result. A generator may be passed in or
  // left null.
  float threeLines = GetPreferredHeight("aaaa bbbb cccc", *panel, *text, &generator);
  EXPECT_FLOAT_EQ(oneLine, 10);
  EXPECT_FLOAT_EQ(threeLines, 30);
  // With its tags the string has 11 characters and would not fit on one line; only the 4 visible
  // ones are measured.
  EXPECT_FLOAT_EQ(GetPreferredHeight("<b>aaaa</b>", *panel, *text, nullptr), 10);  // tags take no room
}

TEST_F(SceneUtilsWidgetsTest, AvatarWithoutAWebAddressHidesTheImage) {
  // Each entry misses being a plain https address in its own way: empty, another scheme,
  // unencrypted http in either case, words before the scheme, or a space inside.
  const char* addresses[] = {"",
                             "ftp://pictures/a.png",
                             "HTTP://upper.case/a.png",
                             "http://plain.example/a.png",
                             "see https://pictures.example/a.png",
                             "https://pictures.example/a b.png"};
  for (const char* address : addresses) {
    SCOPED_TRACE(address);
    // A new, active image is made on each pass, so finding it inactive shows that this very call
    // hid it. No frame runs in between, so the hiding happens within the call.
    auto* image = UIBuilder::CreateImage("Avatar", root);
    SetAvatar(Ref<platform::Image>(image), address, nullptr);
    EXPECT_FALSE(image->gameObject().activeSelf());
  }
}

TEST_F(SceneUtilsWidgetsTest, AvatarWhoseDownloadFailsEndsHidden) {
  // Set before SetAvatar, so that anything stored under the persistent data path lands in the
  // test's temporary folder.
  engine.environment().SetPersistentDataPath(testing::TempDir() + "/avatar-test");
  auto* image = UIBuilder::CreateImage("Avatar", root);
  // The address points at this machine, on a port where normally nothing listens, so the download
  // fails without needing an outside network.
  SetAvatar(Ref<platform::Image>(image), "https://127.0.0.1:1/none.png", nullptr);
  EXPECT_TRUE(image->gameObject().activeSelf());  // unchanged while the download runs
  // Frames have to run for the failure to reach the image, and the sleep gives the download real
  // time to fail. The loop stops as soon as the image is hidden; after 500 rounds, at least 2.5
  // seconds, it gives up and the check below fails instead of hanging.
  for (int i = 0; i < 500 && image->gameObject().activeSelf(); ++i) {
    Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(image->gameObject().activeSelf());
}

// ---- pictures

// A picture whose pixel (x, y) encodes its own position.
std::shared_ptr<Texture2D> Numbered(int w, int h) {
  // Positions are stored in 8 bits, so they repeat beyond 255: x = 299 is stored as 43. Tests on
  // larger pictures should check only positions up to 255. The alpha of 255 keeps every pixel made
  // here distinct from a cleared one.
  auto tex = Texture2D::Create(w, h, TextureFormat::RGBA32, false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      tex->SetPixel32(x, y, platform::Color32{static_cast<uint8_t>(x), static_cast<uint8_t>(y), 7, 255});
  return tex;
}
platform::Color32 At(const std::shared_ptr<Texture2D>& t, int x, int y) { return t->GetPixel32(x, y); }
// Cleared means that all four channels are zero, not just the alpha.
bool Clear(const std::shared_ptr<Texture2D>& t, int x, int y) { return At(t, x, y) == platform::Color32{0, 0, 0, 0}; }

TEST(SceneUtilsPictures, CropSquareTakesTheCentredSquare) {
  auto wide = CropSquare(Numbered(300, 200));
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->width(), 200);
  EXPECT_EQ(wide->height(), 200);
  EXPECT_EQ(wide->format(), TextureFormat::ARGB32);
  EXPECT_FALSE(wide->hasMipChain());
  // The surplus width is split evenly, (300 - 200) / 2 = 50, so output columns 0 to 199 come from
  // source columns 50 to 249. Rows are not shifted.
  EXPECT_EQ(At(wide, 0, 0).r, 50);
  EXPECT_EQ(At(wide, 199, 10).r, 249);
  EXPECT_EQ(At(wide, 199, 10).g, 10);

  auto tall = CropSquare(Numbered(20, 31));
  EXPECT_EQ(tall->width(), 20);
  // The odd surplus of 11 rounds down, so rows 5 to 24 are kept, with 5 rows dropped below them
  // and 6 above.
  EXPECT_EQ(At(tall, 3, 0).g, 5);  // (31 - 20) / 2
  EXPECT_EQ(At(tall, 3, 0).r, 3);
}

TEST(SceneUtilsPictures, CropCircleOfTheWholePicture) {
  auto circle = CropCircle(Numbered(100, 60));  // r = 40, centre (50, 30)
  ASSERT_TRUE(circle);
  EXPECT_EQ(circle->width(), 100);
  EXPECT_EQ(circle->height(), 60);
  // The rim belongs to the circle: x = 90 lies exactly 40 from the centre and stays, while x = 91
  // is cleared. The picture keeps its full size, and pixels outside the circle become transparent.
  EXPECT_EQ(At(circle, 90, 30).r, 90);
  EXPECT_TRUE(Clear(circle, 91, 30));
  EXPECT_EQ(At(circle, 10, 30).r, 10);
  EXPECT_TRUE(Clear(circle, 9, 30));
  EXPECT_EQ(At(circle, 50, 0).g, 0);  // 30 from the centre
  EXPECT_TRUE(Clear(circle, 0, 0));
}

TEST(SceneUtilsPictures, CropsAroundAPointWriteEveryPixel) {
  auto source = Numbered(50, 50);
  // The expected corner fits cutting the centre to (20, 10) and then taking off 5 / 2 = 2.
  auto square = CropSquare(source, {20.7f, 10.2f}, 5);  // x0 = 18, y0 = 8
  ASSERT_TRUE(square);
  EXPECT_EQ(square->width(), 5);
  EXPECT_EQ(square->height(), 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(At(square, x, y).r, 18 + x);
      EXPECT_EQ(At(square, x, y).g, 8 + y);
    }

  auto disc = CropCircle(source, {20.5f, 10.5f}, 4);  // x0 = 18, y0 = 8, radius 2 around the true point
  ASSERT_TRUE(disc);
  EXPECT_EQ(disc->width(), 4);
  int kept = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Distances run from the uncut centre, so the disc sits off-centre in its 4 by 4 output. Row
      // 0 and column 0 are 2.5 away and fully cleared, and (1, 1) gives 2.25 + 2.25 = 4.5, over
      // the limit of 4. That leaves 8 pixels kept.
      float dx = 18 + x - 20.5f, dy = 8 + y - 10.5f;
      bool inside = 4.0f >= dx * dx + dy * dy;
      if (inside) {
        ++kept;
        EXPECT_EQ(At(disc, x, y).r, 18 + x);
      } else {
        EXPECT_TRUE(Clear(disc, x, y));
      }
    }
  // Without this the loop could pass on cleared pixels alone.
  EXPECT_GT(kept, 0);

  // Reaching past an edge reads the source's clamped border.
  auto corner = CropSquare(source, {0, 0}, 4);
  // The crop starts at source (-2, -2). Output 0 reads -2, which clamps to 0, and output 3 reads
  // 1.
  EXPECT_EQ(At(corner, 0, 0).r, 0);
  EXPECT_EQ(At(corner, 3, 3).r, 1);
}

TEST(SceneUtilsPictures, ResizeByScaleAndByShorterSide) {
  // The type of the first argument picks the overload: a float is a scale, an int is the wanted
  // length of the shorter side. The two also differ in output format, RGB24 here and ARGB32 below.
  auto half = Resize(0.5f, Numbered(5, 4));  // (int)2.5 by 2
  ASSERT_TRUE(half);
  EXPECT_EQ(half->width(), 2);
  EXPECT_EQ(half->height(), 2);
  EXPECT_EQ(half->format(), TextureFormat::RGB24);
  EXPECT_FALSE(half->hasMipChain());
  EXPECT_EQ(At(half, 1, 1).r, 2);  // nearest neighbour: source (2, 2)
  EXPECT_EQ(At(half, 1, 1).g, 2);

  auto grown = Resize(10, Numbered(20, 5));  // scale 2 on the shorter side
  ASSERT_TRUE(grown);
  EXPECT_EQ(grown->width(), 40);
  EXPECT_EQ(grown->height(), 10);
  EXPECT_EQ(grown->format(), TextureFormat::ARGB32);
  // Each source pixel covers a 2 by 2 block, so (7, 3) maps back to 7 / 2 = 3 and 3 / 2 = 1, both
  // rounded down.
  EXPECT_EQ(At(grown, 7, 3).r, 3);
  EXPECT_EQ(At(grown, 7, 3).g, 1);
}

TEST(SceneUtilsPictures, ClearColorDecompressAndSprite) {
  auto source = Numbered(4, 4);
  // This is the only pure red pixel, since every other one has 7 in blue. It alone must be
  // cleared.
  source->SetPixel32(1, 2, {255, 0, 0, 255});
  auto cleared = ClearColor(source, Color(1, 0, 0, 1));
  ASSERT_TRUE(cleared);
  EXPECT_TRUE(Clear(cleared, 1, 2));
  EXPECT_EQ(At(cleared, 2, 2).r, 2);

  auto copy = DeCompress(source);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->format(), TextureFormat::RGBA32);
  EXPECT_TRUE(copy->hasMipChain());
  EXPECT_TRUE(copy->isReadable());
  EXPECT_EQ(At(copy, 3, 1).r, 3);
  EXPECT_TRUE(source->isReadable());

  auto sprite = CreateSprite(source);
  ASSERT_TRUE(sprite);
  EXPECT_TRUE(sprite->rect() == (platform::Rect{0, 0, 4, 4}));
  // The pivot is in pixels, so (2, 2) is the middle of the 4 by 4 picture.
  uitest::ExpectVec(sprite->pivot(), {2, 2});
  EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100);
}

TEST(SceneUtilsPictures, SizesThatMakeNoPictureAreRefused) {
  // Must exist before the first refused call, or the messages would not be counted.
  platform::LogCapture capture;
  auto source = Numbered(8, 4);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(Resize(nan, source), nullptr);
  EXPECT_EQ(Resize(0.0f, source), nullptr);
  EXPECT_EQ(Resize(100000.0f, source), nullptr);
  EXPECT_EQ(Resize(0.01f, source), nullptr);  // rounds down to nothing
  // The int 0 takes the shorter-side overload, whereas 0.0f above takes the scale one, so both
  // need their own check for zero.
  EXPECT_EQ(Resize(0, source), nullptr);
  EXPECT_EQ(CropSquare(source, {1, 1}, 0), nullptr);
  EXPECT_EQ(CropCircle(source, {nan, 1}, 4), nullptr);
  EXPECT_EQ(CropSquare(nullptr), nullptr);
  EXPECT_EQ(ClearColor(nullptr, Color::white()), nullptr);
  EXPECT_EQ(CreateSprite(nullptr), nullptr);
  // A source with no width has a shorter side of 0, so no finite scale could bring it to 4.
  EXPECT_EQ(Resize(4, Texture2D::Create(0, 4)), nullptr);
  // The eleven refused calls above must together log at least eleven tagged messages, so a refusal
  // should not be silent.
  EXPECT_GE(capture.Count("[SceneUtils]"), 11u);
}

}  // namespace scene_utils_widgets_test
