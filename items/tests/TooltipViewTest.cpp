// The tooltip box: what a press on a stat row, a cap row, a help page or empty space shows, and
// where the box opens near the screen's edges.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/ports/IDevice.h"
#include "items/ui/StatUI.h"
#include "items/ui/TooltipView.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Screen.h"
#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/TooltipFAQ.h"
#include "ui/UIManager.h"
#include "ui/testing/UIFakes.h"

namespace TooltipViewTest {

namespace BM = KDR::DataModels::BaseModels;
using BM::StatType;

// Builds a page whose icon is a fresh, empty 32 by 32 sprite named after the question, so a test
// can tell by comparing icons which page an image was filled from.
FAQDataSORef TooltipTestPage(const std::string& question, WikiType type = WikiType::FAQ) {
  auto page = std::make_shared<FAQDataSO>();
  page->question = question;
  page->wikiType = type;
  page->icon = platform::Sprite::CreateEmpty(question + "Icon", {32, 32});
  return page;
}

// The fixture puts a tooltip window under the test's root canvas and wires by hand the widgets the
// view needs. Presses go through a fake device, and results are read from the widgets.
class TooltipViewTest : public uitest::UITest {
 protected:
  TooltipViewTest() : device(log), deviceBinding(&device) {
    platform::UIBuilder::CreateEventSystem();
    platform::GameObject* managerObject = platform::GameObject::Create("UIManager");
    // The object is switched off before the component is added, so UIManager is never attached to
    // an active object here.
    managerObject->SetActive(false);
    manager = managerObject->AddComponent<UIManager>();
    // Defense has two separate pages, one for the stat icon and one for the ingredient icon, so a
    // mix-up of the two lookups would show. Luck deliberately stays unlisted: a test below relies
    // on finding no page for it.
    manager->fAQDataHolder.statWikis.push_back({"defense", StatType::Defense, defensePage});
    manager->fAQDataHolder.ingredientWikis.push_back({"defense", StatType::Defense, ingredientPage});

    // Anchors from 0 to 1 with a size of zero stretch the window over its whole parent.
    platform::RectPlacement whole;
    whole.anchorMin = {0, 0};
    whole.anchorMax = {1, 1};
    whole.size = {0, 0};
    auto* windowRect = platform::UIBuilder::CreateRect("Tooltip", root, whole);
    view = windowRect->gameObject().AddComponent<TooltipView>();
    view->uiManager = manager;
    platform::RectPlacement boxPlace;
    // The edge test depends on this size: 200 wide and 100 high decide which positions leave too
    // little room.
    boxPlace.size = {200, 100};
    auto* box = platform::UIBuilder::CreateRect("Box", &windowRect->gameObject(), boxPlace);
    view->tooltip = &box->gameObject();
    view->fadeGroupTooltip = box->gameObject().AddComponent<platform::CanvasGroup>();
    view->txtStat = platform::UIBuilder::CreateText("Title", &box->gameObject(), "");
    view->txtInfo = platform::UIBuilder::CreateText("Info", &box->gameObject(), "");
    view->txtInfoRectArea = platform::RectTransform::Of(view->txtInfo->gameObject());
    view->txtCurrent = platform::UIBuilder::CreateText("Current", &box->gameObject(), "");
    view->txtMaxStat = platform::UIBuilder::CreateText("Max", &box->gameObject(), "");
    view->imageStat = platform::UIBuilder::CreateImage("StatIcon", &box->gameObject());
    // The ingredient icon and label share this parent, so the tests check the row's own active
    // flag instead of both children.
    auto* ingredientRow = platform::UIBuilder::CreateRect("IngredientRow", &box->gameObject());
    ingredientRowObject = &ingredientRow->gameObject();
    view->imageIngredient = platform::UIBuilder::CreateImage("IngredientIcon", ingredientRowObject);
    view->txtIngredient = platform::UIBuilder::CreateText("IngredientLabel", ingredientRowObject, "");
    // The box starts hidden, so a visible box in a test is the result of that test's press.
    view->SetActiveTooltip(false);
  }

  // A widget at `screen` (pixels from the lower-left corner) that carries the tooltip source T.
  template <class T>
  T* Source(platform::Vector2 screen) {
    platform::RectPlacement place;
    // Positions count from the middle of a 1080 by 1920 canvas, hence the shift by half of each
    // side: the screen point {100, 100} becomes {-440, -860}.
    place.position = {screen.x - 540, screen.y - 960};
    // With 40 by 40 pixels around its centre, a source at {100, 100} covers 80 to 120 on both
    // axes, which is why a press at {110, 110} hits it.
    place.size = {40, 40};
    auto* image = platform::UIBuilder::CreateImage("Source", root, place);
    return image->gameObject().AddComponent<T>();
  }
  StatUI* Row(platform::Vector2 screen, StatType type, StatUI::StatValueType valueType) {
    StatUI* row = Source<StatUI>(screen);
    row->statType = type;
    row->statValueType = valueType;
    return row;
  }
  void Press(platform::Vector2 screen) {
    // OnClickScreen takes no position, so the fake device must hold the point before the handler
    // is called.
    device.at = screen;
    view->OnClickScreen();
  }
  // Being active and being visible are separate: the box can be active while its alpha is still 0,
  // so tests that care about visibility read both.
  bool BoxShown() const { return view->tooltip->activeSelf(); }
  float BoxAlpha() const { return view->fadeGroupTooltip->alpha(); }
  platform::Vector2 BoxPivot() const { return platform::RectTransform::Of(view->tooltip.get())->pivot(); }
  bool Shown(platform::Component* c) const { return c->gameObject().activeSelf(); }

  // Declaration order matters here. The device is built from the log and the binding from the
  // device, and destruction runs the other way round, so the binding ends before the device it
  // points to.
  uitesting::CallLog log;
  uitesting::FakeDevice device;
  platform::ServiceBinding<IDevice> deviceBinding;
  // Both pages are initialised before the constructor body runs, which is what lets the body put
  // them into the manager's lists.
  FAQDataSORef defensePage = TooltipTestPage("Defense");
  FAQDataSORef ingredientPage = TooltipTestPage("Stone");
  UIManager* manager = nullptr;
  TooltipView* view = nullptr;
  platform::GameObject* ingredientRowObject = nullptr;
};

TEST_F(TooltipViewTest, AStatRowFillsTheBoxWithItsCapAndIngredientAndShowsItAfterTheLayoutSettles) {
  StatUI* row = Row({100, 100}, StatType::Defense, StatUI::StatValueType::Add);
  Press({110, 110});
  ASSERT_TRUE(BoxShown());
  EXPECT_EQ(view->currentTooltip.get(), row);
  EXPECT_FLOAT_EQ(BoxAlpha(), 0);  // placed only once its layout settled
  // The 450 is set neither by this test nor by the fixture; it reaches the box through the view's
  // own lookup of the Defense cap.
  EXPECT_EQ(view->txtMaxStat->text(), UIManager::GetDialog(TooltipView::dialogMaxId) + ": 450");
  EXPECT_TRUE(Shown(view->txtMaxStat.get()));
  EXPECT_TRUE(Shown(view->txtCurrent.get()));
  EXPECT_EQ(view->imageIngredient->sprite(), ingredientPage->icon);
  EXPECT_TRUE(ingredientRowObject->activeSelf());
  EXPECT_EQ(view->imageStat->sprite(), defensePage->icon);
  // Right after the press the alpha was 0; two frames later it must be 1.
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(BoxAlpha(), 1);
  // In the lower-left part of the screen the pivot {0, 0} makes the box grow to the right and
  // upwards.
  uitest::ExpectVec(platform::RectTransform::Of(view->tooltip.get())->pivot(), {0, 0});

  // The same row again keeps the box without filling it anew; empty space hides it.
  view->txtStat->SetText("kept");
  // A refill would overwrite the marker text, so its survival shows that the second press on the
  // same row left the contents alone.
  Press({110, 110});
  EXPECT_EQ(view->txtStat->text(), "kept");
  EXPECT_TRUE(BoxShown());
  // This point lies far outside the one source in the test, so it counts as empty space.
  Press({900, 1500});
  EXPECT_FALSE(BoxShown());
  EXPECT_EQ(view->currentTooltip.get(), nullptr);
}

TEST_F(TooltipViewTest, TheCapLineAddsTheBonusInGreenOnlyWhenThereIsOne) {
  struct Case {
    const char* base;
    const char* bonus;
    std::string line;
    bool shown;
  };
  const std::string label = UIManager::GetDialog(TooltipView::dialogMaxId);
  // The third case has neither base nor bonus: the line is still written, as the label and a
  // colon, but the widget is hidden. Text and visibility are therefore checked separately.
  for (const Case& c :
       {Case{"450", "", label + ": 450", true}, Case{"450", "50", label + ": 450 <color=green>+50</color>", true},
        Case{"", "", label + ": ", false}}) {
    view->SetData("Defense", "", "12.0", c.base, c.bonus, nullptr, nullptr);
    EXPECT_EQ(view->txtMaxStat->text(), c.line);
    EXPECT_EQ(Shown(view->txtMaxStat.get()), c.shown) << c.base;
  }
  // No body text, no icons: those parts are hidden.
  EXPECT_FALSE(Shown(view->txtInfo.get()));
  // The loop passed null for both icons each time, so this state is left by its last call.
  EXPECT_FALSE(Shown(view->imageStat.get()));
  EXPECT_FALSE(ingredientRowObject->activeSelf());
}

TEST_F(TooltipViewTest, ACapRowShowsMaxAndTheQuestionAndAStatWithoutAPageStaysInvisible) {
  // The Max value type turns the same stat into a cap row, with a prefixed title and an
  // explanation in place of the cap and current lines.
  Row({100, 100}, StatType::Defense, StatUI::StatValueType::Max);
  Press({110, 110});
  EXPECT_EQ(view->txtStat->text(), "Max Defense");
  EXPECT_EQ(view->txtInfo->text(), UIManager::GetFullDialog(TooltipView::kCapExplanationDialog).second + " Defense");
  EXPECT_FALSE(Shown(view->txtMaxStat.get()));
  EXPECT_FALSE(Shown(view->txtCurrent.get()));

  // This row covers 280 to 320 on both axes, clear of the first row, so the press cannot hit the
  // wrong source.
  Row({300, 300}, StatType::Luck, StatUI::StatValueType::Add);
  Press({310, 310});
  // The same two frames that bring a filled box to full alpha pass here, so an alpha of 0 is the
  // final state and not a pending one.
  Frame();
  Frame();
  EXPECT_TRUE(BoxShown());
  EXPECT_FLOAT_EQ(BoxAlpha(), 0);
}

TEST_F(TooltipViewTest, AHelpPageShowsItsQuestionAndAMobPageShowsNothing) {
  auto* faq = Source<TooltipFAQ>({100, 100});
  faq->faqdata = TooltipTestPage("How do I trade?");
  Press({110, 110});
  EXPECT_EQ(view->txtStat->text(), "How do I trade?");
  EXPECT_FALSE(Shown(view->txtCurrent.get()));
  EXPECT_FALSE(ingredientRowObject->activeSelf());
  EXPECT_EQ(view->imageIngredient->sprite(), nullptr);

  // Emptying the box first makes the mob check meaningful: what follows tests that a mob page does
  // not open it.
  Press({900, 1500});
  auto* mob = Source<TooltipFAQ>({500, 500});
  mob->faqdata = TooltipTestPage("Wolf", WikiType::Mob);
  Press({510, 510});
  EXPECT_FALSE(BoxShown());
  // The pressed source is remembered although nothing is shown for it.
  EXPECT_EQ(view->currentTooltip.get(), mob);
}

TEST_F(TooltipViewTest, NearTheRightEdgeTheBoxOpensLeftAndNearTheTopItOpensDown) {
  struct Case {
    platform::Vector2 at;
    platform::Vector2 pivot;
  };
  // The safe area is 1800 high, less than the canvas. From y 1750 plus the offset 20, a box 100
  // high would reach 1870, which passes 1800 but not 1920, so this case tests the safe area
  // itself.
  platform::Screen::SetSafeArea({0, 0, 1080, 1800});
  // From x 1000 plus 20, a box 200 wide would end at 1220, beyond 1080, so it must open to the
  // left; from x 100 it ends at 320 and fits.
  for (const Case& c :
       {Case{{100, 100}, {0, 0}}, Case{{1000, 100}, {1, 0}}, Case{{100, 1750}, {0, 1}}, Case{{1000, 1750}, {1, 1}}}) {
    auto* row = Row(c.at, StatType::Defense, StatUI::StatValueType::Add);
    // Calling the placement directly keeps presses, filling and the fade out of this test.
    view->Setposition(platform::RectTransform::Of(row->gameObject()), {20, 20});
    uitest::ExpectVec(BoxPivot(), c.pivot);
    // The pivot (not the position) flips, so the box's pivot sits at the source plus the offset.
    uitest::ExpectVec(view->tooltip->transform().position(), {c.at.x + 20, c.at.y + 20});
  }
  // The safe area is set through a static call and would otherwise carry over into later tests.
  platform::Screen::ResetSafeArea();
}

}  // namespace TooltipViewTest
