/*
 * Presses, taps and drags widgets with simulated pointer events, lets time pass in 10 ms frames,
 * and compares what the widgets report and where they leave their objects. The fixture's Seconds
 * turns a duration into frames, so delayed outcomes and tweens move on when a test runs time. Hold
 * buttons and menus are put together on an inactive object and activated afterwards, so they wake
 * with their fields set. Listeners write to logs or counters captured by reference, which the
 * assertions read once enough time has passed. A derived fixture builds expandable menus and reads
 * their item positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/widgets/EditIcon.h"
#include "ui/widgets/ExpandableMain.h"
#include "ui/widgets/HoldButton.h"
#include "ui/widgets/KDRButton.h"
#include "ui/widgets/ScrollDragHandler.h"

namespace widgets_press_test {

using namespace platform;

constexpr float kDt = 0.01f;

class WidgetsPressTest : public uitest::UITest {
 protected:
  // Rounds to the nearest whole number of frames, since a float quotient may land just below an
  // integer and would lose a frame if truncated: 0.3 s gives about 30 + 0.5, cut to 30. A length
  // of zero runs no frame.
  void Seconds(float s) {
    for (int i = 0, n = static_cast<int>(s / kDt + 0.5f); i < n; ++i) Frame(kDt);
  }
  // The listeners keep a reference to `log`, so the log has to outlive every event the button can
  // still raise.
  HoldButton* Hold(std::vector<std::string>& log) {
    // At the screen's centre (540, 960).
    Button* button = UIBuilder::CreateButton("hold", root, RectPlacement::At({0, 0}, {200, 100}));
    // Inactive while it is assembled, so that the component finds progressImage already set when
    // it wakes.
    button->gameObject().SetActive(false);
    auto* hold = button->gameObject().AddComponent<HoldButton>();
    hold->progressImage = button->GetComponent<Image>();
    // Starts part full, so that the emptying at activation can be seen; a fill of 0 from the
    // outset would prove nothing.
    hold->progressImage->SetFillAmount(0.7f);
    button->gameObject().SetActive(true);
    hold->onClick.AddListener([&log] { log.push_back("click"); });
    hold->onLongPress.AddListener([&log] { log.push_back("long"); });
    return hold;
  }
  EventSystem& events() { return *EventSystem::Instance(); }
};

TEST_F(WidgetsPressTest, AHoldButtonTellsATapFromALongPress) {
  struct Case {
    float held;
    bool interactable;
    std::vector<std::string> fired;
  };
  // The lengths lie on both sides of the long-press limit: 0.3 s is still a click and 0.6 s is
  // already long. The last two rows repeat both with interaction off, where neither event may
  // fire.
  const std::vector<Case> cases = {
      {0.05f, true, {"click"}}, {0.3f, true, {"click"}}, {0.6f, true, {"long"}}, {0.3f, false, {}}, {0.6f, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    std::vector<std::string> log;
    HoldButton* hold = Hold(log);
    hold->button->SetInteractable(c.interactable);
    events().PointerDown({540, 960});
    Seconds(c.held);
    events().PointerUp({540, 960});
    // Frames after the release give a delayed outcome time to reach the log, and would also show a
    // second, unwanted one.
    Seconds(0.3f);
    EXPECT_EQ(log, c.fired);
    EXPECT_FLOAT_EQ(hold->progressImage->fillAmount(), 0);
    // The next case puts a new button at the same point, so the old one is destroyed and a frame
    // is run before the next press lands there.
    Destroy(&hold->gameObject());
    Frame(kDt);
  }
}

TEST_F(WidgetsPressTest, TheProgressImageFillsWhileHeld) {
  std::vector<std::string> log;
  HoldButton* hold = Hold(log);
  EXPECT_FLOAT_EQ(hold->progressImage->fillAmount(), 0);  // emptied when made
  events().PointerDown({540, 960});
  Seconds(0.25f);
  // Half full after 0.25 s means a full bar at about 0.5 s. One frame then adds 0.01 / 0.5 = 0.02,
  // so the tolerance allows for about three frames.
  EXPECT_NEAR(hold->progressImage->fillAmount(), 0.5f, 0.06f);
  EXPECT_TRUE(log.empty());
  Seconds(0.5f);  // the long press fired while still held: once, and the fill is reset
  EXPECT_EQ(log, std::vector<std::string>{"long"});
  EXPECT_FLOAT_EQ(hold->progressImage->fillAmount(), 0);
  // Releasing after the long press has fired must add neither a click nor a second long press.
  events().PointerUp({540, 960});
  Seconds(0.3f);
  EXPECT_EQ(log, std::vector<std::string>{"long"});
}

TEST_F(WidgetsPressTest, EachPressOfAHoldButtonHasItsOwnOutcome) {
  // A quick tap, then a long hold that begins before the tap's first check.
  std::vector<std::string> log;
  Hold(log);
  events().PointerDown({540, 960});
  Seconds(0.03f);
  events().PointerUp({540, 960});
  Seconds(0.03f);
  // The second press starts 0.06 s after the first. If both shared one state, the tap's check
  // could take the new press for the old one still held, and the click would be lost.
  events().PointerDown({540, 960});
  Seconds(0.8f);
  events().PointerUp({540, 960});
  Seconds(0.3f);
  EXPECT_EQ(log, (std::vector<std::string>{"click", "long"}));
}

TEST_F(WidgetsPressTest, AKdrButtonTellsASingleFromADoubleClick) {
  struct Case {
    std::vector<float> clicksAt;
    int singles, doubles;
  };
  // A gap of 0.2 s makes a pair and one of 0.4 s does not, so the double-click window ends between
  // them. In the last row the clicks at 0 and 0.1 s pair up, and the one at 0.2 s counts as a
  // single although it follows just 0.1 s later.
  const std::vector<Case> cases = {
      {{0}, 1, 0}, {{0, 0.2f}, 0, 1}, {{0, 0.4f}, 2, 0}, {{0, 0.1f, 0.2f}, 1, 1},  // the third begins a new click
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicksAt.size());
    auto* button = UIBuilder::CreateImage("kdr", root)->gameObject().AddComponent<KDRButton>();
    int singles = 0, doubles = 0;
    button->onSingleClick.AddListener([&] { ++singles; });
    button->onDoubleClick.AddListener([&] { ++doubles; });
    float now = 0;
    for (float at : c.clicksAt) {
      // clicksAt holds times from the start while Seconds takes a length, so the difference is
      // run: 0, 10 and 10 frames for {0, 0.1, 0.2}.
      Seconds(at - now);
      now = at;
      // Calling the handler directly goes past hit testing, so the buttons of earlier cases, which
      // stay under root, cannot take the click.
      button->OnClick();
    }
    // A single click is reported only once no partner has come in time, so the counts are
    // complete, and isClick is back to false, only after this wait.
    Seconds(0.5f);
    EXPECT_EQ(singles, c.singles);
    EXPECT_EQ(doubles, c.doubles);
    EXPECT_FALSE(button->isClick);
  }
}

TEST_F(WidgetsPressTest, AKdrButtonTakesTapsAndIgnoresThemWhenNotInteractable) {
  auto* button = UIBuilder::CreateImage("kdr", root, RectPlacement::At({-240, -660}, {100, 100})  // at (300, 300)
                                        )
                     ->gameObject()
                     .AddComponent<KDRButton>();
  int singles = 0, doubles = 0;
  button->onSingleClick.AddListener([&] { ++singles; });
  button->onDoubleClick.AddListener([&] { ++doubles; });
  events().Tap({300, 300});
  Seconds(0.1f);
  events().Tap({300, 300});
  Seconds(0.5f);
  EXPECT_EQ(doubles, 1);
  EXPECT_EQ(singles, 0);
  button->interactable = false;
  events().Tap({300, 300});
  // The wait is needed although nothing should happen: a single click is reported late, so a check
  // right after the tap would pass even if the tap had been accepted.
  Seconds(0.5f);
  EXPECT_EQ(singles, 0);
}

TEST_F(WidgetsPressTest, TheDragHandlerReportsTheDragAndWhetherOneIsUnderWay) {
  auto* handler = UIBuilder::CreateImage("list", root, RectPlacement::At({-40, -460}, {400, 400})  // at (500, 500)
                                         )
                      ->gameObject()
                      .AddComponent<ScrollDragHandler>();
  int begins = 0, steps = 0;
  bool draggingDuringStep = false;
  handler->OnBeginDragEvent.AddListener([&](PointerEventData&) { ++begins; });
  handler->OnDragEvent.AddListener([&](PointerEventData&) {
    ++steps;
    // Sampled inside the step, because the drag is over by the time Drag returns and IsDragging is
    // false again.
    draggingDuringStep = handler->IsDragging();
  });
  events().Drag({500, 500}, {500, 650}, 4);
  EXPECT_EQ(begins, 1);
  EXPECT_GE(steps, 1);
  EXPECT_TRUE(draggingDuringStep);
  EXPECT_FALSE(handler->IsDragging());
}

// Fixture for the expanding menu. Menu hands it back inactive, so a test can still change items or
// durations and then starts it by activating its object.
class ExpandableMenuTest : public WidgetsPressTest {
 protected:
  ExpandableMain* Menu(int items) {
    GameObject* holder = &UIBuilder::CreateRect("menu", root)->gameObject();
    holder->SetActive(false);
    auto* menu = holder->AddComponent<ExpandableMain>();
    menu->mainButton = UIBuilder::CreateRect("main", holder, RectPlacement::At({100, 50}, {80, 80}));
    menu->parentItem = &UIBuilder::CreateRect("items", holder)->gameObject();
    for (int i = 0; i < items; ++i) {
      // Made far from the button, so an item the menu failed to place would still read (-500,
      // -500) and fail the position checks.
      Image* img = UIBuilder::CreateImage("item" + std::to_string(i), menu->parentItem.get(),
                                          RectPlacement::At({-500, -500}, {60, 60}));
      auto* item = img->gameObject().AddComponent<ExpandableItem>();
      item->img = img;
      item->RectTrans();
    }
    // The step from one item to the next. With the button at (100, 50), item i ends at (100, 50 +
    // 100 * i), so four items stand at y = 50, 150, 250 and 350.
    menu->spacing = {0, 100};
    // All three last 0.2 s, so the 0.3 s waits in the tests outlast them.
    menu->expandDuration = menu->collapseDuration = menu->expandFadeDuration = 0.2f;
    menu->expandEase = menu->collapseEase = Ease::Linear;
    return menu;
  }
  // Menu does not fill menuItems; the menu does so itself once it is active, so call this only
  // after activation.
  static Vector2 At(ExpandableMain* menu, int i) { return menu->menuItems[i]->RectTrans()->anchoredPosition(); }
};

TEST_F(ExpandableMenuTest, ItStartsExpandedInALineFromTheMainButton) {
  ExpandableMain* menu = Menu(4);
  menu->gameObject().SetActive(true);
  Frame(kDt);
  EXPECT_TRUE(menu->isExpanded);
  EXPECT_EQ(menu->itemsCount, 4);
  Seconds(0.3f);
  for (int i = 0; i < 4; ++i) uitest::ExpectVec(At(menu, i), Vector2{100, 50.0f + 100.0f * i});
  EXPECT_FLOAT_EQ(menu->menuItems[2]->img->color().a, 1);

  menu->ToggleMenu();
  Seconds(0.3f);
  // Item 0 has no offset and stays on the button; the others come back to it.
  for (int i = 0; i < 4; ++i) uitest::ExpectVec(At(menu, i), {100, 50});
}

TEST_F(ExpandableMenuTest, AHiddenItemIsSkippedAndTheNextTakesItsPlace) {
  ExpandableMain* menu = Menu(4);
  // Reached through the hierarchy, as menuItems is not filled before activation.
  menu->parentItem->transform().GetChild(1)->gameObject().SetActive(false);
  menu->gameObject().SetActive(true);
  Seconds(0.3f);
  uitest::ExpectVec(At(menu, 0), {100, 50});
  // Item 2 keeps its index in menuItems but takes the second place, 50 + 100 = 150, and item 3
  // moves up to 250.
  uitest::ExpectVec(At(menu, 2), {100, 150});
  uitest::ExpectVec(At(menu, 3), {100, 250});

  // Shown again: a reload moves the line apart.
  menu->menuItems[1]->gameObject().SetActive(true);
  menu->Reload();
  Seconds(0.3f);
  for (int i = 0; i < 4; ++i) uitest::ExpectVec(At(menu, i), Vector2{100, 50.0f + 100.0f * i});
}

TEST_F(ExpandableMenuTest, ExpandingWhileCollapsingEndsExpanded) {
  ExpandableMain* menu = Menu(3);
  // With a collapse of 1 s, the second toggle, 0.1 s later, comes when it is one tenth done.
  menu->collapseDuration = 1;
  menu->gameObject().SetActive(true);
  Seconds(0.3f);
  menu->ToggleMenu();
  Seconds(0.1f);
  menu->ToggleMenu();
  // Longer than the whole collapse: one that was still running would have pulled the items back to
  // the button by now.
  Seconds(1.2f);
  uitest::ExpectVec(At(menu, 2), {100, 250});
}

TEST_F(ExpandableMenuTest, ForceReloadOfACollapsedMenuLaysOutEveryActiveItemFromTheButton) {
  ExpandableMain* menu = Menu(3);
  menu->gameObject().SetActive(true);
  Seconds(0.3f);
  menu->ToggleMenu();
  Seconds(0.3f);
  menu->ForceReload();
  Seconds(0.3f);
  // The items are spread out although the flag stays false, so the forced layout does not change
  // the menu's state.
  EXPECT_FALSE(menu->isExpanded);
  for (int i = 0; i < 3; ++i) uitest::ExpectVec(At(menu, i), Vector2{100, 50.0f + 100.0f * i});
}

TEST_F(WidgetsPressTest, EditIconResizesMovesAndReMaterialsTheIcons) {
  GameObject* container = &UIBuilder::CreateRect("container", root)->gameObject();
  std::vector<RectTransform*> icons;
  for (int i = 0; i < 2; ++i) {
    GameObject* slot = &UIBuilder::CreateRect("slot", container)->gameObject();
    // Takes child index 0, so that the icon becomes child 1, the one childIndex selects below.
    UIBuilder::CreateRect("frame", slot);
    icons.push_back(UIBuilder::CreateImage("icon", slot)->rectTransform());
  }
  GameObject* bare = &UIBuilder::CreateRect("bare", container)->gameObject();  // no child number 1
  UIBuilder::CreateImage("hidden", bare)->gameObject().SetActive(false);
  auto* edit = container->AddComponent<EditIcon>();
  edit->childIndex = 1;
  edit->sizeX = 40;
  edit->sizeY = 30;
  edit->localMove = {7, 9};
  edit->material = Material::Create("UI/Grey", "grey");
  edit->GetChild();
  // Two slots and the bare object. The bare one is listed as well, so the edits have to step over
  // its missing child 1.
  EXPECT_EQ(edit->allChild.size(), 3u);
  edit->EditChildIcon();
  edit->MoveChild();
  edit->ChangeImageMaterial();
  for (RectTransform* icon : icons) {
    uitest::ExpectVec(icon->sizeDelta(), {40, 30});
    uitest::ExpectVec(icon->anchoredPosition(), {7, 9});
  }
  // `true` takes in inactive objects. The hidden image is child 0 of its parent and must change
  // too, so the material change goes by image and not by childIndex.
  for (Image* img : container->GetComponentsInChildren<Image>(true)) {
    EXPECT_EQ(img->material(), edit->material);
    EXPECT_FALSE(img->raycastTarget());
  }
  edit->childIndex = -3;  // out of range: nothing to edit
  edit->EditChildIcon();
}

}  // namespace widgets_press_test
