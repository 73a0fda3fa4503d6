/*
 * Drives the event system with simulated taps, moves, drags and scrolls, and checks which objects
 * are hit and which events reach them in what order. Recorder components write what they receive
 * into a list that the running fixture owns and lends out through a global pointer; a test acts,
 * then takes the list and compares it. Later tests use real widgets instead (scroll view, button,
 * input field, slider) and check their state or callbacks. Positions are screen pixels with y
 * growing upwards, while boxes are placed by their offset from the screen centre.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "UITestSupport.h"
#include "platform/widgets/TapPoint.h"

namespace event_system_test {

using namespace platform;

// Points at the running fixture's list, and is null between fixtures; recorders drop their events
// while it is null.
std::vector<std::string>* gEvents = nullptr;

// Records every pointer event it receives as "<object>.<event>".
class Recorder : public UIBehaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler,
                 public IScrollHandler {
 public:
  // Details that the event names cannot carry: where the latest drag event was, and the click
  // count of the latest click.
  Vector2 lastPosition;
  int lastClickCount = 0;
  void OnPointerEnter(PointerEventData&) override { Note("enter"); }
  void OnPointerExit(PointerEventData&) override { Note("exit"); }
  void OnPointerDown(PointerEventData&) override { Note("down"); }
  void OnPointerUp(PointerEventData&) override { Note("up"); }
  void OnPointerClick(PointerEventData& e) override {
    lastClickCount = e.clickCount;
    Note("click");
  }
  void OnInitializePotentialDrag(PointerEventData&) override { Note("init"); }
  void OnBeginDrag(PointerEventData&) override { Note("begin"); }
  void OnDrag(PointerEventData& e) override {
    lastPosition = e.position;
    Note("drag");
  }
  void OnEndDrag(PointerEventData&) override { Note("end"); }
  void OnDrop(PointerEventData&) override { Note("drop"); }
  void OnScroll(PointerEventData&) override { Note("scroll"); }

 private:
  void Note(const char* what) {
    if (gEvents) gEvents->push_back(gameObject().name() + "." + what);
  }
};

// Refuses every position, so that a graphic it applies to cannot be hit while it is enabled.
class Blocker : public UIBehaviour, public ICanvasRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2) const override { return false; }
};

class EventSystemTest : public uitest::UITest {
 protected:
  EventSystemTest() { gEvents = &events; }
  // Runs before the list and the base fixture are destroyed, so a recorder that gets an event
  // during the teardown finds null rather than a dead list.
  ~EventSystemTest() override { gEvents = nullptr; }
  // Names of all objects hit at a point, in the order the raycast gives them, so front() is the
  // topmost one.
  std::vector<std::string> Names(Vector2 p) {
    std::vector<std::string> out;
    for (auto& r : EventSystem::Instance()->RaycastAll(p)) out.push_back(r.gameObject->name());
    return out;
  }
  // Empties the list as well, so the next comparison sees just the events since this call.
  std::vector<std::string> Take() {
    auto e = events;
    events.clear();
    return e;
  }
  Image* Box(const char* name, GameObject* parent, Vector2 at, Vector2 size = {200, 200}) {
    return UIBuilder::CreateImage(name, parent, RectPlacement::At(at, size));
  }
  std::vector<std::string> events;
  const Vector2 center{540, 960};
};

TEST_F(EventSystemTest, HitsAreSortedTopmostFirst) {
  Image* a = Box("a", root, {0, 0});
  Box("c", &a->gameObject(), {0, 0}, {50, 50});
  Image* b = Box("b", root, {50, 0});
  // Box a spans x 440..640, c 515..565 and b 490..690, so the centre is in all three. As a later
  // sibling, b is drawn over a and a's child c; a child is in turn drawn over its parent.
  EXPECT_EQ(Names(center), (std::vector<std::string>{"b", "c", "a"}));
  // Left of b's edge at 490 and of c's at 515, so a alone is hit.
  EXPECT_EQ(Names({445, 960}), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(Names({10, 10}).empty());

  // Moving b to the front of the sibling list draws it first, which puts it beneath a's whole
  // subtree.
  b->transform().SetAsFirstSibling();
  EXPECT_EQ(Names(center), (std::vector<std::string>{"c", "a", "b"}));

  // A canvas drawn later in order wins over everything of the first.
  Canvas* top = UIBuilder::CreateCanvas("top");
  Box("overlay", &top->gameObject(), {0, 0}, {10, 10});
  EXPECT_EQ(Names(center).front(), "overlay");
  // An order below the first canvas's sends the overlay to the very end, although its canvas was
  // created later.
  top->SetSortingOrder(-1);
  EXPECT_EQ(Names(center).back(), "overlay");
  // A nested canvas that sorts itself draws by its own order.
  auto* nested =
      UIBuilder::CreateRect("nested", &a->gameObject(), RectPlacement::Stretch())->gameObject().AddComponent<Canvas>();
  Box("inNested", &nested->gameObject(), {0, 0}, {10, 10});
  // Without the override the order set next would not lift the nested canvas out of its parent's
  // sorting.
  nested->SetOverrideSorting(true);
  nested->SetSortingOrder(5);
  EXPECT_EQ(Names(center).front(), "inNested");
}

TEST_F(EventSystemTest, WhatCountsAsAHit) {
  Image* a = Box("a", root, {0, 0});
  Image* c = Box("c", &a->gameObject(), {0, 0}, {50, 50});
  Image* b = Box("b", root, {50, 0});
  // Box b is on top at the centre, so taking it out of the hits uncovers c and a.
  b->SetRaycastTarget(false);
  EXPECT_EQ(Names(center), (std::vector<std::string>{"c", "a"}));
  b->SetRaycastTarget(true);
  b->SetEnabled(false);
  EXPECT_EQ(Names(center), (std::vector<std::string>{"c", "a"}));
  b->gameObject().SetActive(false);
  EXPECT_EQ(Names(center), (std::vector<std::string>{"c", "a"}));

  // A group that does not block raycasts hides its subtree, except below a group that ignores it.
  auto* group = a->gameObject().AddComponent<CanvasGroup>();
  // Box c has no group of its own yet, so it vanishes together with a.
  group->SetBlocksRaycasts(false);
  EXPECT_TRUE(Names(center).empty());
  auto* own = c->gameObject().AddComponent<CanvasGroup>();
  own->SetIgnoreParentGroups(true);
  EXPECT_EQ(Names(center), (std::vector<std::string>{"c"}));
  group->SetBlocksRaycasts(true);
  // Any raycast filter above a graphic can refuse the hit.
  auto* blocker = a->gameObject().AddComponent<Blocker>();
  // The group on c ignores parent groups, but that does not free it from a filter on its parent.
  EXPECT_TRUE(Names(center).empty());
  blocker->SetEnabled(false);
  EXPECT_EQ(Names(center), (std::vector<std::string>{"c", "a"}));
}

TEST_F(EventSystemTest, ClippedRowsOfAScrollViewAreNotHit) {
  ScrollView view = UIBuilder::CreateScrollView("list", root, RectPlacement::At({}, {300, 200}), 1000);
  auto* group = view.content->gameObject().AddComponent<VerticalLayoutGroup>();
  // With the group neither stretching nor setting heights, the rows keep their own 100 pixels, on
  // which the positions below rely.
  group->SetChildForceExpandHeight(false);
  group->SetChildControlHeight(false);
  for (int i = 0; i < 10; ++i)
    UIBuilder::CreateImage("row" + std::to_string(i), &view.content->gameObject(), RectPlacement::At({}, {300, 100}));
  // All rows were created at the same place; the rebuild stacks them now, before the raycasts read
  // their positions.
  LayoutRebuilder::ForceRebuildLayoutImmediate(view.content);
  // The view spans y 860..1060; row 0 is at 960..1060, row 3 at 660..760, outside.
  EXPECT_EQ(Names({540, 1000}).front(), "row0");
  // The point lies inside row 3 but below the view's lower edge at 860, so the clipping alone must
  // refuse it.
  EXPECT_EQ(Names({540, 700}), std::vector<std::string>{});
}

TEST_F(EventSystemTest, ATapPointIsWhereTheTargetIsTopmost) {
  EventSystem* es = EventSystem::Instance();
  Image* button = Box("button", root, {0, 0});
  Image* label = Box("label", &button->gameObject(), {0, 0}, {50, 50});
  // Its own label counts as the button.
  EXPECT_EQ(FindTapPoint(*es, button->gameObject()), std::optional<Vector2>(center));
  // Covered in the middle: a point off the cover, which then hits the button first.
  Image* cover = Box("cover", root, {0, 0}, {120, 120});
  // The cover spans 120 of the button's 200 pixels and leaves a rim 40 wide. The label lies wholly
  // beneath the cover, so a point on the rim hits the button itself.
  const auto aside = FindTapPoint(*es, button->gameObject());
  ASSERT_TRUE(aside.has_value());
  EXPECT_EQ(Names(*aside).front(), "button");
  // Covered whole, hidden, or taking no hits: no point.
  cover->gameObject().GetComponent<RectTransform>()->SetSizeDelta({400, 400});
  EXPECT_EQ(FindTapPoint(*es, button->gameObject()), std::nullopt);
  cover->gameObject().SetActive(false);
  button->SetRaycastTarget(false);
  // The label has to stop taking hits too: as a child it counts as the button and would still give
  // a point.
  label->SetRaycastTarget(false);
  EXPECT_EQ(FindTapPoint(*es, button->gameObject()), std::nullopt);
  button->SetRaycastTarget(true);
  button->gameObject().SetActive(false);
  EXPECT_EQ(FindTapPoint(*es, button->gameObject()), std::nullopt);
}

TEST_F(EventSystemTest, ATapPressesAndClicks) {
  Image* a = Box("a", root, {0, 0});
  a->gameObject().AddComponent<Recorder>();
  EventSystem* es = EventSystem::Instance();
  es->Tap(center, 0);
  // A touch stops hovering when it is lifted, hence the exit after the click.
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.enter", "a.down", "a.init", "a.up", "a.click", "a.exit"}));

  // Released elsewhere: no click.
  es->PointerDown(center, 0);
  // The release hits nothing, yet the pressed object still gets its up event; a click needs the
  // release to be over it as well.
  es->PointerUp({10, 10}, 0);
  auto e = Take();
  EXPECT_EQ(std::count(e.begin(), e.end(), "a.click"), 0);
  EXPECT_EQ(std::count(e.begin(), e.end(), "a.up"), 1);

  // Presses close together count up, and the count starts again after a pause.
  auto* rec = a->GetComponent<Recorder>();
  // Lets the earlier presses grow old. Otherwise the next tap could continue their count and the
  // one after it would not be the second.
  Frame(0.5f);
  es->Tap(center, 0);
  Frame(0.1f);
  es->Tap(center, 0);
  EXPECT_EQ(rec->lastClickCount, 2);
  Frame(0.5f);
  es->Tap(center, 0);
  EXPECT_EQ(rec->lastClickCount, 1);
}

TEST_F(EventSystemTest, EventsGoToTheNearestHandlerAbove) {
  Image* panel = Box("panel", root, {0, 0}, {400, 400});
  panel->gameObject().AddComponent<Recorder>();
  Image* icon = Box("icon", &panel->gameObject(), {0, 0}, {50, 50});
  EventSystem* es = EventSystem::Instance();
  es->PointerDown(center, 0);
  es->PointerUp(center, 0);
  auto e = Take();
  EXPECT_NE(std::find(e.begin(), e.end(), "panel.click"), e.end());
  // The raycast result names the graphic really hit, the icon, even though the panel above it
  // handled the click.
  EXPECT_EQ(es->GetPointerData(0)->pointerCurrentRaycast.gameObject.get(), &icon->gameObject());
}

TEST_F(EventSystemTest, DraggingPastTheThresholdDragsAndDrops) {
  Image* source = Box("source", root, {-200, 0});
  source->gameObject().AddComponent<Recorder>();
  Image* target = Box("target", root, {200, 0});
  target->gameObject().AddComponent<Recorder>();
  EventSystem* es = EventSystem::Instance();
  es->PointerDown({340, 960}, 0);
  es->PointerMove({345, 960}, 0);  // under the 10-pixel threshold
  EXPECT_EQ(Take(), (std::vector<std::string>{"source.enter", "source.down", "source.init"}));
  // Now 60 pixels from the press: this one move sends both the begin and the first drag event. The
  // next move changes the hovered object before it sends its drag event.
  es->PointerMove({400, 960}, 0);
  es->PointerMove({740, 960}, 0);
  es->PointerUp({740, 960}, 0);
  // On release the source gets its up event first, then the target its drop, and the source's end
  // comes after that, so a drop handler runs while the drag has not yet ended.
  EXPECT_EQ(Take(), (std::vector<std::string>{"source.begin", "source.drag", "source.exit", "target.enter",
                                              "source.drag", "source.up", "target.drop", "source.end", "target.exit"}));
  EXPECT_EQ(source->GetComponent<Recorder>()->lastPosition, (Vector2{740, 960}));
  // Pointer 0 is a lifted touch and is over nothing, though its last position was on the target.
  EXPECT_FALSE(es->IsPointerOverGameObject(0));

  // The mouse hovers without a press.
  es->PointerMove({340, 960}, -1);
  es->PointerMove({740, 960}, -1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"source.enter", "source.exit", "target.enter"}));
  EXPECT_TRUE(es->IsPointerOverGameObject(-1));
}

TEST_F(EventSystemTest, ADragThatStartsOnAButtonScrollsTheListInstead) {
  ScrollView view = UIBuilder::CreateScrollView("list", root, RectPlacement::At({}, {300, 200}), 1000);
  // Clamping without inertia makes the content's position follow from the pointer's travel alone,
  // with no glide or spring added to it.
  view.scroll->movementType = ScrollRect::MovementType::Clamped;
  view.scroll->inertia = false;
  // Anchored to the top centre of the content, the row starts at y 960..1060, so the tap at 1010
  // is in its middle.
  Button* button = UIBuilder::CreateButton("row", &view.content->gameObject(),
                                           RectPlacement{{0, -50}, {300, 100}, {0.5f, 1}, {0.5f, 1}});
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  EventSystem* es = EventSystem::Instance();
  es->Tap({540, 1010}, 0);
  EXPECT_EQ(clicks, 1);

  // The drag takes over once past the threshold (at 1035), so the content follows the last 75 pixels.
  es->Drag({540, 1010}, {540, 1110}, 4, 0);
  // The press began on the button, but once the list is dragged it neither clicks nor stays
  // pressed.
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(view.content->anchoredPosition().y, 75);
  EXPECT_FALSE(button->isPointerDown());

  // The row now spans 1035..1135, visible up to the view's top at 1060. A button that is not
  // interactable takes the tap but does nothing.
  es->Tap({540, 1050}, 0);
  EXPECT_EQ(clicks, 2);
  button->SetInteractable(false);
  es->Tap({540, 1050}, 0);
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, SelectionFollowsPresses) {
  InputField* field = UIBuilder::CreateInputField("field", root, RectPlacement::At({0, 100}, {300, 40}));
  Button* other = UIBuilder::CreateButton("other", root, RectPlacement::At({0, -100}, {300, 40}));
  std::vector<std::string> ends;
  field->onEndEdit.AddListener([&](const std::string& s) { ends.push_back(s); });
  EventSystem* es = EventSystem::Instance();
  // The field lies 100 above the centre, at y 1060, and the button 100 below it, at y 860.
  es->Tap({540, 1060}, 0);
  EXPECT_TRUE(field->isFocused());
  EXPECT_EQ(es->currentSelectedGameObject(), &field->gameObject());
  field->TypeText("hi");
  // Pressing another widget takes the focus from the field, which reports the typed text once as
  // its end of editing.
  es->Tap({540, 860}, 0);
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"hi"}));
  EXPECT_EQ(es->currentSelectedGameObject(), &other->gameObject());
  EXPECT_EQ(other->currentSelectionState(), SelectionState::Selected);
  // Pressing empty space clears the selection.
  es->Tap({10, 10}, 0);
  EXPECT_EQ(es->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, SlidersFollowThePointer) {
  SliderParts parts = UIBuilder::CreateSlider("s", root, RectPlacement::At({}, {200, 20}));
  std::vector<float> seen;
  parts.slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  EventSystem* es = EventSystem::Instance();
  // The slider spans x 440..640.
  es->PointerDown({490, 960}, 0);
  es->PointerMove({590, 960}, 0);
  es->PointerMove({900, 960}, 0);
  es->PointerUp({900, 960}, 0);
  // Values are the distance from the left end over the width of 200: the press gives 50 / 200 =
  // 0.25, the first move 150 / 200 = 0.75. At x 900 the pointer is past the end and the value
  // stops at 1; the release there reports nothing new.
  EXPECT_EQ(seen, (std::vector<float>{0.25f, 0.75f, 1.0f}));
}

TEST_F(EventSystemTest, ScrollWheelAndHandlersThatThrow) {
  // Stands before the recorder on the same object, so its exception comes while another handler
  // still waits for the click.
  class Thrower : public UIBehaviour, public IPointerClickHandler {
   public:
    void OnPointerClick(PointerEventData&) override { throw std::runtime_error("click handler failed"); }
  };
  Image* a = Box("a", root, {0, 0});
  a->gameObject().AddComponent<Thrower>();
  a->gameObject().AddComponent<Recorder>();
  EventSystem* es = EventSystem::Instance();
  // Created before the tap so that it catches the message logged during it.
  LogCapture log;
  es->Tap(center, 0);
  es->Scroll(center, {0, 1});
  EXPECT_TRUE(log.Contains("click handler failed"));
  auto e = Take();
  // The exception is logged instead of ending the dispatch: the recorder still gets this click,
  // and the scroll sent afterwards arrives too.
  EXPECT_NE(std::find(e.begin(), e.end(), "a.click"), e.end());
  EXPECT_NE(std::find(e.begin(), e.end(), "a.scroll"), e.end());
}

}  // namespace event_system_test
