/*
 * Boots a UI scene with a small dialog table and checks how the progress bar writes its count, its
 * slider value and its glow. SetUp registers the dialog rows before it creates the bar and
 * connects the bar's parts by hand. A plain display is read straight after the call, while an
 * animated one is moved on with Run and sampled mid-way and after its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "UISceneTest.h"
#include "data/records/Dialog.h"
#include "data/static/DataHolder.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/widgets/ProgressUI.h"

namespace widgets_progress_ui_test {

using KDR::DataModels::BaseModels::DataHolder;
using KDR::DataModels::BaseModels::Dialog;
using KDR::DataModels::BaseModels::GameDataTypes;
using KDR::DataModels::BaseModels::LanguageItem;

class ProgressUITest : public uitest::UISceneTest {
 protected:
  void SetUp() override {
    DataHolder& data = DataHolder::CreateInstance(GameDataTypes());
    data.languageIDs = {12};
    // Fills the table up to and including kCompleteDialog, so that this index exists; the last row
    // holds the text a full bar shows.
    for (int i = 0; i <= ProgressUI::kCompleteDialog; ++i) {
      auto text = std::make_shared<LanguageItem>();
      text->Name = i == ProgressUI::kCompleteDialog ? "Completed!" : "row " + std::to_string(i);
      data.AddData<Dialog>()->languageItem = {text};
    }
    ASSERT_TRUE(Boot());
    platform::GameObject* go = platform::GameObject::Create("Progress", &mainCanvas->gameObject());
    bar = go->AddComponent<ProgressUI>();
    bar->txtTitle = platform::GameObject::Create("Title", go)->AddComponent<platform::Text>();
    bar->txtProgress = platform::GameObject::Create("Count", go)->AddComponent<platform::Text>();
    bar->slider = platform::GameObject::Create("Slider", go)->AddComponent<platform::Slider>();
    bar->glowFill = platform::GameObject::Create("Glow", go)->AddComponent<platform::Image>();
    // Just the alpha is cleared, so a glow seen later has to come from the animation.
    platform::Color clear = bar->glowFill->color();
    clear.a = 0;
    bar->glowFill->SetColor(clear);
  }
  std::string Count() const { return bar->txtProgress->text(); }
  float Value() const { return bar->slider->value(); }
  float Glow() const { return bar->glowFill->color().a; }
  void Run(float seconds) {
    // Rounding in the sum can add a frame, so the time is approximate; mid-way checks use ranges
    // and the final ones wait well past the end.
    for (float t = 0; t < seconds; t += 0.05f) Frame(0.05f);
  }

  ProgressUI* bar = nullptr;
};

TEST_F(ProgressUITest, InitAndPlainDisplayWriteTheCountAtOnce) {
  bar->txtTitle->SetText("Old");
  bar->Init(-1, -1, "");
  EXPECT_EQ(bar->txtTitle->text(), "Old") << "an empty title keeps the shown one";
  EXPECT_EQ(Count(), "0/0");
  bar->Init(0, 50, "Kill slimes");
  EXPECT_EQ(bar->txtTitle->text(), "Kill slimes");
  // Init leaves the count at 0/0 even when 50 is passed; the range arrives with DisplayProgress.
  EXPECT_EQ(Count(), "0/0");
  EXPECT_FLOAT_EQ(bar->slider->maxValue(), 0) << "the display sets the range to 0..max";

  // 12.5 keeps its fraction and whole numbers show none. For 12 of 10 the text keeps the real
  // count while the slider stops at min(12, 10) = 10.
  struct Case {
    float current, max;
    const char* text;
  } cases[] = {{3, 10, "3/10"}, {12.5f, 20, "12.5/20"}, {12, 10, "12/10"}};
  for (const Case& c : cases) {
    bar->DisplayProgress(c.current, c.max, false);
    EXPECT_EQ(Count(), c.text);
    EXPECT_FLOAT_EQ(bar->slider->maxValue(), c.max);
    EXPECT_FLOAT_EQ(Value(), std::min(c.current, c.max)) << c.text;
  }
}

TEST_F(ProgressUITest, TheAnimationFillsTheBarAndFlashesTheGlowOnce) {
  bar->DisplayProgress(3, 10, true);
  EXPECT_EQ(Count(), "3/10");
  EXPECT_FLOAT_EQ(Value(), 0) << "the fill starts from where the bar was";
  Run(0.4f);
  EXPECT_GT(Value(), 0);
  EXPECT_LT(Value(), 3);
  EXPECT_GT(Glow(), 0.6f) << "the glow rises over the first half of the fill";
  // Brings the total to about 1.2 s, longer than the fill takes.
  Run(0.8f);
  EXPECT_FLOAT_EQ(Value(), 3);
  EXPECT_LT(Glow(), 0.05f) << "and gone again at its end";

  bar->DisplayProgress(12, 10, true);
  // Differs from the plain display, which writes 12/10 for the same numbers.
  EXPECT_EQ(Count(), "Completed!") << "a count at or past the maximum shows the complete text";
  Run(1.2f);
  EXPECT_FLOAT_EQ(Value(), 10) << "filled to the slider's maximum";
}

TEST_F(ProgressUITest, ANewAnimationReplacesTheRunningOne) {
  bar->DisplayProgress(8, 10, true);
  // The fill towards 8 is still running here, so the next call has to take over from it.
  Run(0.3f);
  bar->DisplayProgress(2, 10, true);
  Run(1.2f);
  EXPECT_FLOAT_EQ(Value(), 2) << "the first fill's completion does not overwrite the second";
  EXPECT_EQ(Count(), "2/10");
}

}  // namespace widgets_progress_ui_test
