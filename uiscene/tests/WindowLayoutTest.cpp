// The placer puts a window's parts where its table says, for the screen as it is: rows down a
// panel centred in the safe area, parts beside each other sharing their row, a part over another,
// list and text rows sharing the height left, columns in landscape; it dresses each part (a
// caption from the dialog table, a picture that draws nothing without its sprite), lays the window
// out again when the screen turns, and names a part its table lists and the window lacks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/model/BaseData.h"
#include "data/records/Dialog.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "social/help/LanguageUI.h"
#include "uiscene/WindowLayout.h"

namespace window_layout_test {

namespace BM = KDR::DataModels::BaseModels;
using platform::Rect;
using window_layout::Flow;
using window_layout::Role;
using window_layout::Spot;
using window_layout::Table;

constexpr int32_t kCloseDialog = 2;

constexpr Spot kRowSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = kCloseDialog},
    {.path = "Name", .role = Role::Label, .width = -2},
    {.path = "Count", .role = Role::Value, .width = 200, .flow = Flow::Beside},
    {.path = "List", .role = Role::List, .height = -2},
    {.path = "Empty", .role = Role::Caption, .flow = Flow::Over},
    {.path = "Notes", .role = Role::Text, .flow = Flow::Column},
    {.path = "Picture", .role = Role::Icon},
    {.path = "Ok", .role = Role::Button, .caption = kCloseDialog},
};
constexpr Table kTable{.spots = kRowSpots, .panel = {1000, 1600}, .landscape = {1600, 900}};

class WindowLayoutTest : public ::testing::Test {
 protected:
  WindowLayoutTest() {
    for (int i = 0; i < 3; ++i) {
      auto text = std::make_shared<BM::LanguageItem>();
      text->Name = "dialog " + std::to_string(i);
      data.AddData<BM::Dialog>()->languageItem = {text};
    }
    platform::Screen::SetResolution(1080, 1920);
    canvas = platform::UIBuilder::CreateCanvas("Canvas", platform::Vector2{1080, 1920});
    canvas->gameObject().AddComponent<platform::CanvasScaler>()->uiScaleMode =
        platform::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    canvas->gameObject().AddComponent<window_layout::ScreenFit>();
    root = &platform::UIBuilder::CreateRect("Window", &canvas->gameObject(), platform::RectPlacement::Stretch())
                ->gameObject();
    for (const char* name : {"Title", "Name", "Count", "Empty", "Notes"})
      platform::UIBuilder::CreateText(name, root, "text");
    platform::UIBuilder::CreateScrollView("List", root, {}, 0);
    platform::UIBuilder::CreateImage("Picture", root);
    platform::UIBuilder::CreateButton("Ok", root, {}, "Ok");
  }

  Rect RectOf(const char* path) const {
    platform::Transform* t = root->transform().Find(path);
    return t ? platform::RectTransform::Of(&t->gameObject())->worldRect() : Rect{};
  }
  platform::Text* TextAt(const char* path) const {
    platform::Transform* t = root->transform().Find(path);
    return t ? t->gameObject().GetComponentInChildren<platform::Text>(true) : nullptr;
  }
  void Turn(int width, int height) {
    platform::Screen::SetResolution(width, height);
    engine.Tick(0.1f);
    engine.Tick(0.1f);
  }

  platform::Engine engine{platform::EngineOptions{"window-layout", true}};
  platform::EngineScope scope{engine};
  BM::DataHolder& data = BM::DataHolder::CreateInstance(BM::GameDataTypes());
  platform::Canvas* canvas = nullptr;
  platform::GameObject* root = nullptr;
};

bool Inside(Rect inner, Rect outer) {
  return inner.x >= outer.x - 0.01f && inner.y >= outer.y - 0.01f && inner.xMax() <= outer.xMax() + 0.01f &&
         inner.yMax() <= outer.yMax() + 0.01f;
}

TEST_F(WindowLayoutTest, RowsGoDownThePanelAndShareTheirRowAndTheHeightLeft) {
  window_layout::Place(*root, kTable);
  const Rect panel = RectOf("Frame");
  EXPECT_FLOAT_EQ(panel.width, 1000);
  EXPECT_FLOAT_EQ(panel.height, 1600);
  EXPECT_FLOAT_EQ(panel.center().x, 540);
  EXPECT_FLOAT_EQ(panel.center().y, 960);
  const Rect title = RectOf("Title"), name = RectOf("Name"), count = RectOf("Count"), list = RectOf("List"),
             empty = RectOf("Empty"), notes = RectOf("Notes"), picture = RectOf("Picture"), ok = RectOf("Ok");
  for (const Rect& r : {title, name, count, list, notes, picture, ok}) EXPECT_TRUE(Inside(r, panel));
  // Top to bottom.
  EXPECT_GT(title.y, name.yMax());
  EXPECT_GT(name.y, list.yMax());
  EXPECT_GT(list.y, notes.yMax());
  EXPECT_GT(notes.y, picture.yMax());
  EXPECT_GT(picture.y, ok.yMax());
  // Beside: one row, the fixed width kept and the rest to the other.
  EXPECT_FLOAT_EQ(name.y, count.y);
  EXPECT_FLOAT_EQ(count.width, 200);
  EXPECT_LT(name.xMax(), count.x);
  // The list takes twice the text's share of the height left; the note stands over the list.
  EXPECT_NEAR(list.height, 2 * notes.height, 0.5f);
  EXPECT_EQ(empty, list);
  // A button keeps to its width, centred; an icon is square.
  EXPECT_FLOAT_EQ(ok.width, window_layout::kButtonWidth);
  EXPECT_NEAR(ok.center().x, 540, 0.01f);
  EXPECT_FLOAT_EQ(picture.width, picture.height);
}

TEST_F(WindowLayoutTest, PartsAreDressedForTheirRoles) {
  window_layout::Place(*root, kTable);
  // Captions from the dialog table, relabelled with the language.
  EXPECT_EQ(TextAt("Title")->text(), "dialog 2");
  EXPECT_EQ(TextAt("Ok")->text(), "dialog 2");
  EXPECT_NE(TextAt("Ok")->gameObject().GetComponent<LanguageUI>(), nullptr);
  for (const char* path : {"Title", "Name", "Notes", "Ok"})
    EXPECT_GE(TextAt(path)->fontSize(), window_layout::kLegibleTextSize) << path;
  // A picture without its sprite draws nothing; a button's plate draws as a colour.
  EXPECT_FALSE(root->transform().Find("Picture")->gameObject().GetComponent<platform::Image>()->drawnEmpty());
  EXPECT_TRUE(root->transform().Find("Ok")->gameObject().GetComponent<platform::Image>()->drawnEmpty());
  // The panel's backing lies under every part.
  EXPECT_EQ(root->transform().Find("Frame")->GetSiblingIndex(), 0);
}

TEST_F(WindowLayoutTest, InLandscapeTheColumnsStandSideBySideAndTheWindowFollowsTheScreen) {
  window_layout::Place(*root, kTable);
  Turn(1920, 1080);
  // The landscape canvas is 1080 units high.
  EXPECT_NEAR(root->GetComponent<platform::RectTransform>()->size().y, 1080, 0.5f);
  const Rect panel = RectOf("Frame");
  EXPECT_NEAR(panel.width, 1600, 0.5f);
  EXPECT_NEAR(panel.height, 900, 0.5f);
  const Rect list = RectOf("List"), notes = RectOf("Notes"), ok = RectOf("Ok");
  EXPECT_LT(list.xMax(), notes.x) << "the second column stands right of the first";
  EXPECT_GT(notes.yMax(), list.y) << "and begins at the top";
  for (const Rect& r : {list, notes, ok}) EXPECT_TRUE(Inside(r, panel));
  Turn(1080, 1920);
  EXPECT_NEAR(RectOf("Frame").height, 1600, 0.5f) << "back in portrait";
  EXPECT_GT(RectOf("List").y, RectOf("Notes").yMax());
}

TEST_F(WindowLayoutTest, ThePanelKeepsToTheSafeArea) {
  platform::Screen::SetSafeArea(Rect{0, 200, 1080, 1500});
  window_layout::Place(*root, kTable);
  const Rect panel = RectOf("Frame");
  EXPECT_GE(panel.y, 200);
  EXPECT_LE(panel.yMax(), 1700);
  platform::Screen::ResetSafeArea();
}

TEST_F(WindowLayoutTest, APartTheWindowLacksIsNamed) {
  static constexpr Spot kMissing[] = {{.path = "Nowhere/Button", .role = Role::Button}};
  static constexpr Table kLacking{.spots = kMissing, .panel = {600, 0}};
  platform::LogCapture log;
  window_layout::Place(*root, kLacking);
  EXPECT_TRUE(log.Contains("[WindowLayout] Window has no Nowhere/Button"));
}

}  // namespace window_layout_test
