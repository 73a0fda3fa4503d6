// Labels over world objects (a figure's name over its clan's) never overprint: where figures stand
// together the higher labels rise over the lower ones, each figure's labels as one block, the same
// way in every frame; labels with room, and the screen's texts, keep their places.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/media/RenderTexture.h"
#include "platform/media/Sprite.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/Texture2D.h"
#include "platform/render/DrawList.h"
#include "platform/render/FrameCollector.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/RawImage.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/TextOutline.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/WorldLabelRoom.h"

namespace world_labels_test {

using namespace platform;

constexpr int kSize = 400;

// A figure's labels as the client's bodies make them: the name 0.3 units over the clan's, each
// 40-point text a hundredth of a unit to the point, under one anchor.
GameObject* Figure(const std::string& name, Vector2 at) {
  GameObject* root = GameObject::Create(name);
  root->transform().SetPosition({at.x, at.y, 0});
  GameObject* anchor = GameObject::Create("NameAnchor", root);
  for (const auto& [label, y] : {std::pair{name, 1.55f}, std::pair{"Clan of " + name, 1.25f}}) {
    Text* text = UIBuilder::CreateText(label, anchor, label);
    text->transform().SetLocalPosition({0, y, 0});
    text->transform().SetLocalScale({0.01f, 0.01f, 1});
    text->SetFontSize(40);
    text->SetAlignment(TextAnchor::MiddleCenter);
    text->rectTransform()->SetSizeDelta({400, 50});
  }
  return root;
}

struct Line {
  std::string text;  // the text object's name
  std::string holder;
  Rect box;
};

std::vector<Line> WorldLines(Engine& engine) {
  DrawList frame;
  FrameCollector().Collect(engine, kSize, kSize, frame);
  std::vector<Line> lines;
  for (const DrawItem& item : frame.items)
    if (item.kind == DrawKind::TextLine && item.source)
      lines.push_back({item.source->name(), item.source->transform().parent()->gameObject().name(), item.bounds});
  return lines;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

struct Case {
  const char* name;
  std::vector<std::pair<std::string, Vector2>> figures;
  // The figures whose labels stay where they stand alone.
  std::vector<std::string> unmoved;
};

class WorldLabels : public ::testing::TestWithParam<Case> {};

TEST_P(WorldLabels, NeverOverprintAndMoveAsBlocks) {
  const Case& c = GetParam();
  Engine engine(EngineOptions{"world-labels", true});
  EngineScope scope(engine);
  auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  camera->transform().SetPosition({0, 0, -10});
  camera->orthographicSize = 5;
  std::vector<GameObject*> figures;
  for (const auto& [name, at] : c.figures) {
    figures.push_back(Figure(name, at));
    figures.back()->SetActive(false);
  }
  // Where each figure's labels stand with the figure alone.
  std::map<std::string, Rect> alone;
  for (GameObject* figure : figures) {
    figure->SetActive(true);
    for (const Line& line : WorldLines(engine)) alone[line.text] = line.box;
    figure->SetActive(false);
  }
  for (GameObject* figure : figures) figure->SetActive(true);
  const std::vector<Line> together = WorldLines(engine);
  ASSERT_EQ(together.size(), 2 * figures.size());

  for (std::size_t i = 0; i < together.size(); ++i)
    for (std::size_t j = i + 1; j < together.size(); ++j)
      EXPECT_FALSE(Overlap(together[i].box, together[j].box)) << together[i].text << " overprints " << together[j].text;
  for (const Line& line : together) {
    SCOPED_TRACE(line.text);
    EXPECT_EQ(line.box.x, alone[line.text].x) << "it rises, never slides aside";
    EXPECT_GE(line.box.y, alone[line.text].y) << "it never sinks onto its figure";
  }
  // A figure's name stays over its clan's, the two as close as they can stand.
  for (const auto& [name, at] : c.figures) {
    const Line* top = nullptr;
    const Line* clan = nullptr;
    for (const Line& line : together) {
      if (line.text == name) top = &line;
      if (line.text == "Clan of " + name) clan = &line;
    }
    ASSERT_TRUE(top && clan) << name;
    EXPECT_GT(top->box.y, clan->box.y) << name;
    EXPECT_LE(top->box.y - clan->box.yMax(), 3) << name << ": its labels kept together";
  }
  for (const std::string& name : c.unmoved)
    for (const Line& line : together)
      if (line.holder == "NameAnchor" && (line.text == name || line.text == "Clan of " + name)) {
        EXPECT_EQ(line.box.y, alone[line.text].y) << line.text << " moved";
      }
  // The same scene stacks the same way in the next frame.
  const std::vector<Line> again = WorldLines(engine);
  ASSERT_EQ(again.size(), together.size());
  for (std::size_t i = 0; i < again.size(); ++i) EXPECT_EQ(again[i].box.y, together[i].box.y) << again[i].text;
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, WorldLabels,
    ::testing::Values(
        Case{"OneFigure", {{"Keeper", {0, 0}}}, {"Keeper"}},
        // Names as wide as each other (digits share one width): equal boxes, the
        // first drawn keeps its place.
        Case{"ThreeOnOneSpot", {{"Keeper 1", {0, 0}}, {"Keeper 2", {0, 0}}, {"Keeper 3", {0, 0}}}, {"Keeper 1"}},
        Case{"TheLowerKeepsItsPlace",
             {{"Upper", {0.2f, 0.4f}}, {"Lower", {-0.3f, 0}}, {"Middle", {0.5f, 0.2f}}},
             {"Lower"}},
        Case{"ApartNothingMoves",
             {{"Left", {-3.5f, 0}}, {"Right", {3.5f, 0}}, {"Up", {0, 3}}},
             {"Left", "Right", "Up"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(WorldLabels, ScreenTextsKeepTheirPlaces) {
  Engine engine(EngineOptions{"world-labels-screen", true});
  EngineScope scope(engine);
  Canvas* canvas = UIBuilder::CreateCanvas("Canvas", Vector2{kSize, kSize});
  for (const char* name : {"First", "Second"})
    UIBuilder::CreateText(name, &canvas->gameObject(), name, RectPlacement::At({0, 0}, {200, 40}), 30);
  DrawList frame;
  FrameCollector().Collect(engine, kSize, kSize, frame);
  std::vector<Rect> boxes;
  for (const DrawItem& item : frame.items)
    if (item.kind == DrawKind::TextLine) boxes.push_back(item.bounds);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].y, boxes[1].y) << "a window's texts stand where its layout puts them";
}

// A figure's labels, its bar (kept clear of labels, with its own text) and another figure standing
// just below, with the least label height of the context at `least` of the shorter side; each
// label's line, the bar's and the screen text's as drawn.
struct Drawn {
  Rect name, clan, bar, barText, lowerName, screenText;
  float nameRim = 0, clanRim = 0;
};
Drawn DrawBarScene(float least, bool lower = true) {
  Engine engine(EngineOptions{"world-labels-bar", true});
  EngineScope scope(engine);
  SetLeastWorldTextShare(least);
  auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  camera->transform().SetPosition({0, 0, -10});
  camera->orthographicSize = 5;
  GameObject* upper = Figure("Upper", {0, 0.6f});
  for (const char* label : {"Upper", "Clan of Upper"})
    upper->transform().Find("NameAnchor")->Find(label)->gameObject().AddComponent<TextOutline>();
  GameObject* bar = GameObject::Create("HealthBar", upper);
  bar->transform().SetLocalPosition({0, 0.3f, 0});
  bar->AddComponent<LabelsKeepClear>();
  auto texture = std::make_shared<Texture2D>(4, 4);
  auto* sprite = GameObject::Create("Bar", bar)->AddComponent<SpriteRenderer>();
  sprite->sprite = Sprite::Create(texture, Rect{0, 0, 4, 4}, {0.5f, 0.5f}, 4);
  Text* percent = UIBuilder::CreateText("Percent", bar, "80%");
  percent->transform().SetLocalScale({0.01f, 0.01f, 1});
  percent->SetFontSize(20);
  if (lower) Figure("Lower", {0, -0.6f});
  Canvas* canvas = UIBuilder::CreateCanvas("Canvas", Vector2{kSize, kSize});
  UIBuilder::CreateText("Screen", &canvas->gameObject(), "Screen", RectPlacement::At({0, 0}, {200, 40}), 10);
  DrawList frame;
  FrameCollector().Collect(engine, kSize, kSize, frame);
  Drawn drawn;
  for (const DrawItem& item : frame.items) {
    if (!item.source) continue;
    const std::string& name = item.source->name();
    const std::string holder = item.source->transform().parent() ? item.source->parent()->name() : "";
    if (name == "Upper") drawn.name = item.bounds, drawn.nameRim = item.outlinePixels;
    if (name == "Clan of Upper") drawn.clan = item.bounds, drawn.clanRim = item.outlinePixels;
    if (name == "Lower") drawn.lowerName = item.bounds;
    if (name == "Bar") drawn.bar = item.bounds;
    if (name == "Percent") drawn.barText = item.bounds;
    if (name == "Screen") drawn.screenText = item.bounds;
  }
  return drawn;
}

TEST(WorldLabels, AreDrawnNoSmallerThanTheLeastRimmedAndClearOfTheBarsWhichKeepTheirPlaces) {
  const Drawn own = DrawBarScene(0);
  const float least = 0.1f;  // 40 pixels of the 400 square
  const Drawn enlarged = DrawBarScene(least);
  EXPECT_LT(own.name.height, 40) << "the labels as they are: 40 points a hundredth of a unit, 5 units a half screen";
  EXPECT_NEAR(enlarged.name.height, least * kSize, 1) << "a small label is drawn at the least height";
  EXPECT_NEAR(enlarged.name.center().x, own.name.center().x, 0.5f) << "about its place";
  EXPECT_EQ(enlarged.screenText.height, own.screenText.height) << "a window's text keeps its size";
  EXPECT_GT(enlarged.nameRim, 0);
  EXPECT_GT(enlarged.clanRim, 0);
  const Drawn alone[] = {DrawBarScene(0, false), DrawBarScene(least, false)};
  for (const Drawn* d : {&own, &enlarged}) {
    const Drawn& without = alone[d == &own ? 0 : 1];
    ASSERT_GT(d->bar.width, 0) << "the bar is drawn";
    EXPECT_EQ(d->bar.y, without.bar.y) << "the bar keeps its place";
    EXPECT_EQ(d->barText.y, without.barText.y) << "and its own text with it";
    EXPECT_FALSE(Overlap(d->lowerName, d->bar)) << "the figure below rises over the bar, not onto it";
  }
}

}  // namespace world_labels_test

namespace world_labels_test {

// A camera filming a stage into a picture that a raw image shows (a window's preview of a figure)
// draws the stage's labels no wider than the picture holds about their place, however small the
// least height makes them grow, so that a name is never cut at the picture's sides; the screen's
// camera still draws its own at the least height.
TEST(WorldLabels, InACamerasPictureFitAcrossThePicture) {
  Engine engine(EngineOptions{"world-labels-picture", true});
  EngineScope scope(engine);
  const float least = 0.1f;  // 40 pixels of the 400 square
  SetLeastWorldTextShare(least);
  auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  camera->transform().SetPosition({0, 0, -10});
  camera->orthographicSize = 5;
  Figure("Here", {0, -1});
  // Far off, 30 pixels a unit in a 120-pixel picture: the labels grow over three times to the
  // least height, wider than the picture.
  Figure("Mannequin", {1000, -1});
  auto* preview = GameObject::Create("PreviewCamera")->AddComponent<Camera>();
  preview->transform().SetPosition({1000, 0, -10});
  preview->orthographicSize = 2;
  preview->targetTexture = RenderTexture::Create();
  Canvas* canvas = UIBuilder::CreateCanvas("Canvas", Vector2{kSize, kSize});
  auto* picture = UIBuilder::CreateRect("Picture", &canvas->gameObject(), RectPlacement::At({100, 100}, {120, 120}))
                      ->gameObject()
                      .AddComponent<RawImage>();
  picture->SetTexture(preview->targetTexture);
  DrawList frame;
  FrameCollector().Collect(engine, kSize, kSize, frame);
  const Rect shown = RectTransform::Of(picture->gameObject())->worldRect();
  // Each camera lists every label: the screen's ones on the screen, the stage's cut to the picture.
  std::map<std::string, Rect> lines;
  for (const DrawItem& item : frame.items)
    if (item.kind == DrawKind::TextLine && item.source &&
        (item.clip >= 0) == (item.source->name().find("Mannequin") != std::string::npos))
      lines[item.source->name()] = item.bounds;
  ASSERT_EQ(lines.size(), 4u) << "each label is drawn, in the picture and on the screen";
  EXPECT_NEAR(lines["Here"].height, least * kSize, 1) << "the screen's label at the least height";
  for (const char* label : {"Mannequin", "Clan of Mannequin"}) {
    SCOPED_TRACE(label);
    const Rect& line = lines[label];
    EXPECT_GE(line.x, shown.x - 0.5f) << "the label's letters stay inside the picture's left side";
    EXPECT_LE(line.xMax(), shown.xMax() + 0.5f) << "and its right side";
    EXPECT_NEAR(line.center().x, shown.center().x, 0.5f) << "about its place";
    EXPECT_GT(line.height, 12) << "grown as far as the picture holds";
  }
  EXPECT_NEAR(lines["Clan of Mannequin"].width, shown.width, 1) << "the wider label fills the picture across";
}

}  // namespace world_labels_test
