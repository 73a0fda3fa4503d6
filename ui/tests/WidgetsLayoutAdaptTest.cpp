/*
 * Checks the widgets that fit themselves to the screen: bar width, panel size, grid cells, tablet
 * scaling and name labels that shrink to nothing when names are hidden. Most tests set a
 * resolution, build a component on an inactive object through Make(), fill its fields and then
 * activate it. Timed behaviour is driven by stepping frames, so the number and length of those
 * frames are part of what is checked. The panel test also follows a size along its whole path,
 * from panel to grid to inventory level cells.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/testing/NullHiddenNameButton.h"
#include "ui/tests/UISceneTest.h"
#include "ui/widgets/AdjustWidth.h"
#include "ui/widgets/ChangeCellGridLayout.h"
#include "ui/widgets/ElementUiScaler.h"
#include "ui/widgets/FontSize.h"
#include "ui/widgets/ResponsivePanelSize.h"

namespace widgets_layout_adapt_test {

using namespace platform;

namespace layouttest {

// Known to the UI manager by its class name, like the game's HUD.
class HUDView : public uitest::RecordingView, public NullHiddenNameButton {
 public:
  HUDView() { SetIsDefaultView(true); }
  bool CanLoadBeforePlayer() const override { return true; }
  std::vector<bool> hiddenSprites;
  void OnChangeSpriteHiddenName(bool isHidden) override { hiddenSprites.push_back(isHidden); }
};

// Records each size it is given, so a test can check how often the panel reports as well as what
// it reports.
class LevelCells : public Component, public IInventorySlotLevelCells {
 public:
  std::vector<Vector2> sizes;
  void AdjustLevelCellSize(float x, float y) override { sizes.push_back({x, y}); }
};

class WidgetsLayoutAdaptTest : public uitest::UISceneTest {
 protected:
  // A component of type T on an inactive object, activated by the caller once it is set up.
  template <class T>
  T* Make(const char* name, Vector2 size = {100, 100}) {
    RectTransform* rect = UIBuilder::CreateRect(name, &mainCanvas->gameObject(), RectPlacement::At({}, size));
    rect->gameObject().SetActive(false);
    return rect->gameObject().template AddComponent<T>();
  }
  void Seconds(float s, float dt = 0.1f) {
    // The small margin absorbs float drift in the running sum. Half a second at 0.1 should be five
    // frames; a sum landing just under 0.5 would otherwise run a sixth.
    for (float t = 0; t < s - 1e-4f; t += dt) Frame(dt);
  }
};

TEST_F(WidgetsLayoutAdaptTest, AdjustWidthSpansTheScreenAcrossTheOrientation) {
  Screen::SetResolution(1080, 1920);
  mainCanvas->SetScaleFactor(2);
  // Widths are in canvas units, so pixels are divided by the scale factor of 2: 1080 / 2 = 540
  // upright and 1920 / 2 = 960 sideways. An orientation that is neither gives width 0, and the
  // height of 70 is kept in each case.
  const std::vector<std::pair<Screen::Orientation, float>> cases = {
      {Screen::Orientation::Portrait, 540},      {Screen::Orientation::PortraitUpsideDown, 540},
      {Screen::Orientation::LandscapeLeft, 960}, {Screen::Orientation::LandscapeRight, 960},
      {Screen::Orientation::Unknown, 0},         {Screen::Orientation::AutoRotation, 0},
  };
  auto* adjust = Make<AdjustWidth>("bar", {10, 70});
  adjust->targetElement = adjust->GetComponent<RectTransform>();
  for (auto [orientation, width] : cases) {
    SCOPED_TRACE(static_cast<int>(orientation));
    Screen::SetOrientation(orientation);
    adjust->Init(mainCanvas);
    EXPECT_FLOAT_EQ(adjust->targetElement->sizeDelta().x, width);
    EXPECT_FLOAT_EQ(adjust->targetElement->sizeDelta().y, 70);
  }
  adjust->Adjust(nullptr);  // no canvas yet: left as it is
  EXPECT_FLOAT_EQ(adjust->targetElement->sizeDelta().y, 70);
}

TEST_F(WidgetsLayoutAdaptTest, ThePanelFollowsTheAspectRatioWithinTheCanvas) {
  auto* panel = Make<ResponsivePanelSize>("panel");
  struct Case {
    float screenW, screenH, canvasW, scale;
    Vector2 size;
  };
  // The reference ratio is 1080 / 1920 = 0.5625. For 1536 x 2048 the ratio is 0.75, so the factor
  // is 0.5625 / 0.75 = 0.75, giving 1080 × 0.75 = 810 by 160 × 0.75 = 120. The canvas limit is its
  // width divided by the scale, as in 1800 / 2 = 900, and it cuts only the width.
  const std::vector<Case> cases = {
      {1080, 1920, 1080, 1, {1080, 160}},  // the reference phone
      {1536, 2048, 1536, 1, {810, 120}},   // a 0.75 tablet shrinks both ways
      {1080, 1920, 900, 1, {900, 160}},    // never wider than the canvas
      {1080, 1920, 1800, 2, {900, 160}},   // in canvas units
      {1000, 0, 1000, 1, {1000, 160}},     // no height: no ratio to follow
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenW);
    uitest::ExpectVec(panel->PanelSize(c.screenW, c.screenH, c.canvasW, c.scale), c.size);
  }
}

TEST_F(WidgetsLayoutAdaptTest, ThePanelResizesItselfItsGridsAndTheLevelCellsOnItsFirstFrame) {
  StartManager();
  Screen::SetResolution(1536, 2048);
  auto* panel = Make<ResponsivePanelSize>("panel");
  auto* cells = panel->gameObject().AddComponent<LevelCells>();
  auto* gridHolder = Make<ChangeCellGridLayout>("grid");
  // With its own start-up run switched off, the grid gets its cell size from the panel alone, so
  // the 90 checked below must have come down from there.
  gridHolder->runOnAwake = false;
  gridHolder->gridLayoutGroup = gridHolder->gameObject().AddComponent<GridLayoutGroup>();
  // A missing entry is passed over.
  panel->ChangeCellGridLayout = std::vector<Ref<ChangeCellGridLayout>>{nullptr, gridHolder};
  // The panel hands on the cell size that its grids worked out, which is why the list is emptied
  // later to see zeros arrive.
  panel->InventorySlotUI = cells;
  gridHolder->gameObject().SetActive(true);
  panel->gameObject().SetActive(true);
  Frame();
  uitest::ExpectVec(panel->GetComponent<RectTransform>()->size(), {810, 120});
  ASSERT_EQ(cells->sizes.size(), 1u);
  uitest::ExpectVec(cells->sizes[0], {90, 90});  // 120 × 810 / 1080
  uitest::ExpectVec(gridHolder->gridLayoutGroup->cellSize(), {90, 90});

  // Nothing again until a second has passed; an empty grid list passes (0, 0).
  panel->ChangeCellGridLayout = List<Ref<ChangeCellGridLayout>>{};
  Seconds(0.5f);
  EXPECT_EQ(cells->sizes.size(), 1u);
  // Together with the first half second this makes 1.1 seconds, just past the one-second interval,
  // so exactly one more report is due.
  Seconds(0.6f);
  ASSERT_EQ(cells->sizes.size(), 2u);
  uitest::ExpectVec(cells->sizes[1], {0, 0});
}

TEST_F(WidgetsLayoutAdaptTest, TheElementScalerScalesOnlyTabletShapedScreens) {
  mainCanvas->gameObject().AddComponent<CanvasScaler>();
  StartManager();
  struct Case {
    int w, h;
    float scale;
  };
  // 1200 x 1800 has a ratio of 0.67 and stays at 1, while 1536 x 2048 at 0.75 counts as a tablet
  // and scales by 2048 / 1920, about 1.067. The limit between the two lies somewhere in that gap.
  for (const Case& c : std::vector<Case>{{1080, 1920, 1}, {1200, 1800, 1}, {1536, 2048, 2048.0f / 1920.0f}}) {
    SCOPED_TRACE(c.w);
    Screen::SetResolution(c.w, c.h);
    auto* scaler = Make<ElementUiScaler>("icon");
    // Starting from 3 makes even a write of 1 visible, so the phone cases prove that the scale was
    // set and not just left at its default.
    scaler->transform().SetLocalScale(Vector3{3, 3, 3});
    scaler->gameObject().SetActive(true);
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(scaler->transform().localScale().x, 3);  // the first check waits a second
    Seconds(0.2f);
    EXPECT_NEAR(scaler->transform().localScale().x, c.scale, 1e-4f);
    EXPECT_NEAR(scaler->transform().localScale().z, c.scale, 1e-4f);
    EXPECT_EQ(scaler->isIpad, c.scale != 1);
  }
}

TEST_F(WidgetsLayoutAdaptTest, TheElementScalerWithoutACanvasScalerStops) {
  StartManager();
  LogCapture log;
  auto* scaler = Make<ElementUiScaler>("icon");
  scaler->gameObject().SetActive(true);
  Frame();
  EXPECT_TRUE(log.Contains("PerElementUiScaler: icon's root Canvas has no CanvasScaler!"));
  // A tablet shape that would scale the element if the check still ran. After 1.5 seconds, beyond
  // the first check, the scale is still 1, so the component has stopped.
  Screen::SetResolution(1536, 2048);
  Seconds(1.5f);
  EXPECT_FLOAT_EQ(scaler->transform().localScale().x, 1);
}

TEST_F(WidgetsLayoutAdaptTest, TheGridTakesItsCellsFromItsParentAndFreezes) {
  RectTransform* parent = UIBuilder::CreateRect("parent", &mainCanvas->gameObject(), RectPlacement::At({}, {540, 300}));
  auto* layout = Make<ChangeCellGridLayout>("grid");
  layout->gridLayoutGroup = layout->gameObject().AddComponent<GridLayoutGroup>();
  layout->parentRectArea = parent;
  layout->gameObject().SetActive(true);  // runs on awake
  // The cell side is 120 × parent width / 1080, so a parent 540 wide gives 60. The parent's height
  // of 300 plays no part.
  uitest::ExpectVec(layout->gridLayoutGroup->cellSize(), {60, 60});
  EXPECT_TRUE(layout->gridLayoutGroup->enabled());
  // The grid component stays enabled for the layout pass and is switched off afterwards. From then
  // on the cells keep their places until a new size enables it again.
  for (int i = 0; i < 3; ++i) Frame();
  EXPECT_FALSE(layout->gridLayoutGroup->enabled());
  EXPECT_TRUE(layout->gameObject().activeSelf());

  // The same size again: no rebuild, the grid stays frozen.
  uitest::ExpectVec(layout->AdjustCellSize(540), {60, 60});
  EXPECT_FALSE(layout->gridLayoutGroup->enabled());

  // A new size rebuilds at the frame's end, then freezes and (as authored) hides the object.
  layout->disableAfterCompleteLayout = true;
  // The new cell size is returned and applied within the call, but the freeze waits for the frame,
  // so the grid is still enabled on the next line.
  uitest::ExpectVec(layout->AdjustCellSize(1080), {120, 120});
  EXPECT_TRUE(layout->gridLayoutGroup->enabled());
  uitest::ExpectVec(layout->gridLayoutGroup->cellSize(), {120, 120});
  Frame();
  EXPECT_FALSE(layout->gridLayoutGroup->enabled());
  EXPECT_FALSE(layout->gameObject().activeSelf());

  // The width is divided by this reference, so zero is refused: the call returns (0, 0) and the
  // last applied cells of 120 remain.
  layout->referenceWidth = 0;  // an unusable authored reference leaves the grid alone
  uitest::ExpectVec(layout->AdjustCellSize(500), {0, 0});
  uitest::ExpectVec(layout->gridLayoutGroup->cellSize(), {120, 120});
}

TEST_F(WidgetsLayoutAdaptTest, ANameLabelFollowsTheNameHidingSwitch) {
  auto* hud = AddView<HUDView>("HUD");
  ASSERT_TRUE(Boot());
  // Names are hidden before the label exists. The label must therefore read the current state when
  // it is enabled; waiting for the next change would leave it at 22.
  UIManager::OnClickFontSizeZero(true);
  RichText* label = UIBuilder::CreateRichText("name", &mainCanvas->gameObject(), "Knight", {}, 22);
  label->gameObject().SetActive(false);
  auto* fontSize = label->gameObject().AddComponent<FontSize>();
  fontSize->richText = label;
  fontSize->originalSize = 22;
  label->gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(label->fontSize(), 0);  // enabled while names are hidden
  UIManager::OnClickFontSizeZero(false);
  EXPECT_FLOAT_EQ(label->fontSize(), 22);
  EXPECT_EQ(hud->hiddenSprites, (std::vector<bool>{true, false}));

  label->gameObject().SetActive(false);  // a disabled label no longer follows
  UIManager::OnClickFontSizeZero(true);
  EXPECT_FLOAT_EQ(label->fontSize(), 22);
  // Three switches but only two records: the last one comes while the label is disabled and
  // reaches neither the label nor the HUD.
  EXPECT_EQ(hud->hiddenSprites.size(), 2u);
}

TEST_F(WidgetsLayoutAdaptTest, TheOriginalSizeComesFromTheRichLabelElseThePlainOne) {
  auto* fontSize = Make<FontSize>("label");
  fontSize->textLegacy = UIBuilder::CreateText("plain", &mainCanvas->gameObject(), "x", {}, 18);
  // Called directly because Make() leaves the object inactive. With only the plain label set its
  // size of 18 is taken; once both are set the rich label's 30 wins.
  fontSize->UpdateOriginalSize();
  EXPECT_FLOAT_EQ(fontSize->originalSize, 18);
  fontSize->richText = UIBuilder::CreateRichText("rich", &mainCanvas->gameObject(), "x", {}, 30);
  fontSize->UpdateOriginalSize();
  EXPECT_FLOAT_EQ(fontSize->originalSize, 30);
}

}  // namespace layouttest

}  // namespace widgets_layout_adapt_test
