/*
 * Drives toggles, sliders, scrollbars, dropdowns and images through their setters and simulated
 * clicks, then compares the resulting value, the look and the notifications. Widgets are built
 * under the fixture's canvas, and listeners append to a vector, so one final comparison shows both
 * which changes were announced and which stayed silent. Steps within a test build on each other: a
 * value left by one call is the starting point of the next, so reordering them changes the
 * expected results.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "UITestSupport.h"

using uitest::ExpectVec;

namespace widget_value_test {

using namespace platform;

class WidgetValueTest : public uitest::UITest {};

// ---- Toggle and ToggleGroup

TEST_F(WidgetValueTest, ToggleNotifiesOnChangeOnly) {
  // Only two of these calls are heard: the first SetIsOn and the click. The repeated SetIsOn
  // changes nothing, the silent one skips listeners, and the click on a non-interactable toggle is
  // refused and returns false.
  Toggle* t = UIBuilder::CreateToggle("t", root);
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  t->SetIsOn(true);
  t->SetIsOn(true);
  t->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(t->isOn());
  EXPECT_TRUE(t->Click());
  EXPECT_TRUE(t->isOn());
  t->SetInteractable(false);
  EXPECT_FALSE(t->Click());
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
}

// Two switches side by side each draw their mark only while on, whichever way the state changed,
// and a mark given later shows the state the switch already has.
TEST_F(WidgetValueTest, EachToggleMarksItsOwnState) {
  Toggle* music = UIBuilder::CreateToggle("music", root, {}, true);
  Toggle* sound = UIBuilder::CreateToggle("sound", root, {}, false);
  const auto marked = [](Toggle* t) { return t->graphic() && t->graphic()->enabled(); };
  // The steps are cumulative: each starts from the state the previous one left, and the two flags
  // are the states expected after it. The first does nothing, so it checks the toggles as created.
  const struct {
    const char* step;
    std::function<void()> run;
    bool music, sound;
  } steps[] = {
      {"made", [] {}, true, false},
      {"a click on each", [&] { music->Click(), sound->Click(); }, false, true},
      {"set without a word", [&] { music->SetIsOnWithoutNotify(true); }, true, true},
      {"set off", [&] { sound->SetIsOn(false); }, true, false},
      {"a new mark", [&] { sound->SetGraphic(UIBuilder::CreateImage("mark", &sound->gameObject())); }, true, false},
  };
  for (const auto& s : steps) {
    s.run();
    EXPECT_EQ(marked(music), s.music) << s.step;
    EXPECT_EQ(marked(sound), s.sound) << s.step;
    // The checks above compare with the table; these tie the mark to the toggle's own state, so a
    // wrong table entry can't hide a mismatch.
    EXPECT_EQ(marked(music), music->isOn()) << s.step;
    EXPECT_EQ(marked(sound), sound->isOn()) << s.step;
  }
}

// Three toggles, all created off, in one group. Each change is logged as index and sign, so "1+"
// means toggle 1 reported on.
class ToggleGroupTest : public uitest::UITest {
 protected:
  void SetUp() override {
    group = UIBuilder::CreateRect("group", root)->gameObject().AddComponent<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
      toggles.push_back(UIBuilder::CreateToggle("t" + std::to_string(i), &group->gameObject(), {}, false, group));
      // The index is captured by value because the loop variable is gone by the time a listener
      // runs.
      toggles.back()->onValueChanged.AddListener(
          [this, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
  }
  std::vector<bool> States() const {
    std::vector<bool> s;
    for (auto* t : toggles) s.push_back(t->isOn());
    return s;
  }
  // Which toggles draw their mark.
  std::vector<bool> Marks() const {
    std::vector<bool> s;
    for (auto* t : toggles) s.push_back(t->graphic() && t->graphic()->enabled());
    return s;
  }
  ToggleGroup* group = nullptr;
  std::vector<Toggle*> toggles;
  std::vector<std::string> log;
};

TEST_F(ToggleGroupTest, StartsWithOneOnAndKeepsExactlyOne) {
  Frame();  // the group's start makes its state valid
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  // Drops anything logged during the start, so the next comparison covers the switch alone.
  log.clear();

  toggles[1]->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(Marks(), States());
  // The order matters: the toggle going off is heard before the one coming on.
  EXPECT_EQ(log, (std::vector<std::string>{"0-", "1+"}));
  EXPECT_EQ(group->GetFirstActiveToggle(), toggles[1]);

  // The last one on cannot be switched off; its listeners hear the unchanged state.
  log.clear();
  toggles[1]->SetIsOn(false);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(log, (std::vector<std::string>{"1+"}));

  // Without notification the others go off silently too.
  log.clear();
  toggles[2]->SetIsOnWithoutNotify(true);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(Marks(), States()) << "the one switched off silently drops its mark";
  EXPECT_TRUE(log.empty());

  // A click on the one that is on does not switch it off.
  EXPECT_FALSE(toggles[2]->Click());
  EXPECT_TRUE(toggles[2]->isOn());
}

TEST_F(ToggleGroupTest, SwitchOffAllowedAndMembership) {
  // Must come before the frame, or the group's start would switch the first toggle on, as in the
  // test above.
  group->SetAllowSwitchOff(true);
  Frame();
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  toggles[0]->SetIsOn(true);
  toggles[0]->SetIsOn(false);
  EXPECT_FALSE(group->AnyTogglesOn());

  toggles[0]->SetIsOn(true);
  toggles[1]->SetIsOn(true);
  group->SetAllTogglesOff(false);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));

  // A toggle that leaves the group is on its own; one that joins while on turns the others off.
  toggles[0]->SetIsOn(true);
  // Outside the group, toggle 2 can be on together with toggle 0. On rejoining while on, it wins
  // and toggle 0 goes off.
  toggles[2]->SetGroup(nullptr);
  toggles[2]->SetIsOn(true);
  EXPECT_EQ(States(), (std::vector<bool>{true, false, true}));
  toggles[2]->SetGroup(group);
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // Inactive toggles take no part.
  toggles[2]->gameObject().SetActive(false);
  // Deactivating toggle 2 takes it out of the group's list, from 3 to 2, so switching toggle 0 on
  // leaves its state alone.
  EXPECT_EQ(group->toggles().size(), 2u);
  toggles[0]->SetIsOn(true);
  EXPECT_TRUE(toggles[2]->isOn());
}

// ---- Slider and Scrollbar

TEST_F(WidgetValueTest, SliderClampsRoundsAndNotifies) {
  SliderParts parts = UIBuilder::CreateSlider("s", root, RectPlacement::At({}, {200, 20}), 0, 10, 0);
  Slider* s = parts.slider;
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s->SetWholeNumbers(true);
  // In whole numbers 3.4 becomes 3, and the repeat is no change. 12 clamps to the maximum of 10,
  // and the silent 5 is not recorded.
  s->SetValue(3.4f);
  s->SetValue(3.4f);
  s->SetValue(12);
  s->SetValueWithoutNotify(5);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0.5f);
  ExpectVec(parts.fill->anchorMax(), {0.5f, 1});
  ExpectVec(parts.handle->anchorMin(), {0.5f, 0});
  s->SetMaxValue(4);  // the value follows the bound
  // A NaN value and an infinite bound are both ignored: the value stays 4 and nothing is notified.
  // The recorded 4 comes from lowering the maximum.
  s->SetValue(std::nanf(""));
  s->SetMinValue(INFINITY);
  EXPECT_EQ(seen, (std::vector<float>{3, 10, 4}));
  EXPECT_FLOAT_EQ(s->value(), 4);

  s->SetWholeNumbers(false);
  s->SetNormalizedValue(0.25f);
  EXPECT_FLOAT_EQ(s->value(), 1);
  // A quarter of the range 0 to 4 is 1. Mirrored, the fill grows from the right edge, so it spans
  // 1 - 0.25 = 0.75 to 1.
  s->SetDirection(SliderDirection::RightToLeft);
  ExpectVec(parts.fill->anchorMin(), {0.75f, 0});
  ExpectVec(parts.fill->anchorMax(), {1, 1});
  s->SetMinValue(4);
  EXPECT_FLOAT_EQ(s->normalizedValue(), 0);  // equal bounds
  // The quotient of a progress with a zero requirement (infinite) clamps to the maximum.
  s->SetMinValue(0);
  s->SetValue(5.0f / 0.0f);
  EXPECT_FLOAT_EQ(s->value(), 4);
}

TEST_F(WidgetValueTest, FilledFillImagesShowTheValueAsFillAmount) {
  SliderParts parts = UIBuilder::CreateSlider("s", root, RectPlacement::At({}, {200, 20}));
  Image* fill = parts.fill->GetComponent<Image>();
  // A Filled image shows the value through its fill amount, so its anchors stay stretched over the
  // whole area instead of shrinking to 0.3.
  fill->SetType(Image::Type::Filled);
  parts.slider->SetValue(0.3f);
  EXPECT_FLOAT_EQ(fill->fillAmount(), 0.3f);
  ExpectVec(parts.fill->anchorMax(), {1, 1});
}

TEST_F(WidgetValueTest, ScrollbarStepsAndHandle) {
  Image* track = UIBuilder::CreateImage("bar", root, RectPlacement::At({}, {20, 400}));
  RectTransform* area = UIBuilder::CreateRect("area", &track->gameObject(), RectPlacement::Stretch());
  RectTransform* handle =
      UIBuilder::CreateImage("handle", &area->gameObject(), RectPlacement::Stretch())->rectTransform();
  auto* bar = track->gameObject().AddComponent<Scrollbar>();
  bar->SetDirection(SliderDirection::BottomToTop);
  bar->SetHandleRect(handle);
  bar->SetSize(0.25f);
  std::vector<float> seen;
  bar->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  bar->SetValue(0.5f);
  // The handle covers 0.25 of the track, leaving 0.75 to travel. At value 0.5 it starts at 0.5 *
  // 0.75 = 0.375 and ends at 0.625.
  EXPECT_NEAR(handle->anchorMin().y, 0.375f, 1e-6);
  EXPECT_NEAR(handle->anchorMax().y, 0.625f, 1e-6);
  bar->SetNumberOfSteps(3);
  bar->SetValue(0.3f);  // the nearest of 0, 0.5, 1
  // Before this, 0.3 snapped to 0.5, the value already held, so nothing was heard. 0.8 snaps to 1
  // and is notified; 7 clamps to 1 and is no change.
  bar->SetValue(0.8f);
  bar->SetValue(7);
  bar->SetValueWithoutNotify(0);
  EXPECT_EQ(seen, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(bar->value(), 0);
}

// ---- Dropdown

TEST_F(WidgetValueTest, DropdownValueCaptionAndOptions) {
  Dropdown* d = UIBuilder::CreateDropdown("d", root, RectPlacement::At({}, {200, 40}), {"a", "b", "c"});
  std::vector<int> seen;
  d->onValueChanged.AddListener([&](int v) { seen.push_back(v); });
  EXPECT_EQ(d->captionText()->text(), "a");
  d->SetValue(2);
  d->SetValue(5);   // clamps to 2: no change
  d->SetValue(-3);  // clamps to 0
  d->SetValueWithoutNotify(1);
  // The silent change still updates the caption; only the listeners are skipped.
  EXPECT_EQ(d->captionText()->text(), "b");
  EXPECT_EQ(seen, (std::vector<int>{2, 0}));

  auto sprite = Sprite::CreateEmpty("icon", {16, 16});
  Image* captionImage = UIBuilder::CreateImage("img", &d->gameObject());
  d->SetCaptionImage(captionImage);
  // The selected option "b" has no sprite, so the caption image is disabled rather than left
  // blank. Choosing "d" at index 3 enables it.
  EXPECT_FALSE(captionImage->enabled());
  d->AddOptions(std::vector<Dropdown::OptionData>{{"d", sprite}});
  d->SetValue(3);
  EXPECT_EQ(captionImage->sprite(), sprite);
  EXPECT_TRUE(captionImage->enabled());

  d->ClearOptions();
  EXPECT_EQ(d->value(), 0);
  EXPECT_EQ(d->captionText()->text(), "");
  d->SetValue(1);  // nothing to choose from
  EXPECT_EQ(d->value(), 0);
  d->AddOptions(std::vector<std::string>{"x", "y"});
  // The value was already 0, so filling the empty list must refresh the caption without any
  // SetValue.
  EXPECT_EQ(d->captionText()->text(), "x");

  EXPECT_FALSE(d->SelectOption(1));  // the list is closed
  EXPECT_TRUE(d->Show());
  // Choosing an option also closes the list, which is why isExpanded is false right after.
  EXPECT_TRUE(d->SelectOption(1));
  EXPECT_FALSE(d->isExpanded());
  EXPECT_EQ(d->value(), 1);
  d->SetInteractable(false);
  EXPECT_FALSE(d->Show());
}

TEST_F(WidgetValueTest, FindReachesInactiveChildren) {
  RectTransform* panel = UIBuilder::CreateRect("panel", root);
  Text* hidden = UIBuilder::CreateText("Title", &UIBuilder::CreateRect("inner", panel)->gameObject(), "t");
  // Deactivates "inner", the parent, so the text is inactive through its ancestor and not by its
  // own flag.
  hidden->gameObject().parent()->SetActive(false);
  EXPECT_EQ(UIBuilder::Find<Text>(root, "Title"), hidden);
  EXPECT_EQ(UIBuilder::Find<Image>(root, "Title"), nullptr);
  EXPECT_EQ(UIBuilder::Find<Text>(nullptr, "Title"), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Text>(), nullptr);  // the engine's own search skips it
}

// ---- Image

TEST_F(WidgetValueTest, ImageFillAndNativeSize) {
  Image* img = UIBuilder::CreateImage("img", root);
  img->SetFillAmount(1.5f);
  EXPECT_EQ(img->fillAmount(), 1);
  img->SetFillAmount(-0.5f);
  EXPECT_EQ(img->fillAmount(), 0);
  img->SetFillAmount(std::nanf(""));
  EXPECT_EQ(img->fillAmount(), 0);
  img->SetFillAmount(0.25f);
  EXPECT_EQ(img->fillAmount(), 0.25f);

  EXPECT_EQ(img->preferredWidth(), 0);
  img->SetSprite(Sprite::CreateEmpty("s", {64, 32}, 200));
  // 64 pixels at 200 per unit, times the canvas reference of 100, gives 32. Raising the reference
  // to 200 below gives 64 without setting the sprite again.
  EXPECT_FLOAT_EQ(img->preferredWidth(), 32);
  EXPECT_FLOAT_EQ(img->preferredHeight(), 16);
  img->SetNativeSize();
  ExpectVec(img->rectTransform()->size(), {32, 16});
  canvas->referencePixelsPerUnit = 200;
  EXPECT_FLOAT_EQ(img->preferredWidth(), 64);
}

}  // namespace widget_value_test
