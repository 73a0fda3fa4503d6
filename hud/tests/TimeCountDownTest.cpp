/*
 * Checks how seconds become clock texts and how a countdown widget drives its number, its two bars
 * and its group. The simpler tests call one method and read the result at once. The countdown
 * tests start a routine, move time on with Run and then read the text, fill and visibility. The
 * moments they read at matter, because the first number appears 0.2 seconds after the start and
 * the following ones a second apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "HUDTestSupport.h"
#include "hud/widgets/TimeCountDown.h"
#include "hud/widgets/UiTimeHelper.h"

namespace time_count_down_test {

// Four different values, so the colour of the bar tells which band of the remaining share was
// chosen.
const platform::Color kNormal{0, 1, 0}, kMedium{1, 1, 0}, kDanger{1, 0, 0}, kDefault{0.5f, 0.5f, 0.5f};

class TimeCountDownTest : public hudtest::HUDTest {
 protected:
  TimeCountDownTest() {
    auto* root = platform::GameObject::Create("Countdown");
    widget = root->AddComponent<TimeCountDown>();
    widget->timeCountdown = platform::GameObject::Create("Text", root)->AddComponent<platform::Text>();
    widget->progress = platform::GameObject::Create("Bar", root)->AddComponent<platform::Image>();
    widget->progressShadow = platform::GameObject::Create("Shadow", root)->AddComponent<platform::Image>();
    // The group is a sibling of the text and bars here, so hiding it does not touch their own
    // active state and the tests can check each apart.
    widget->parent = platform::GameObject::Create("Group", root);
    widget->normalColor = kNormal;
    widget->mediumColor = kMedium;
    widget->dangerColor = kDanger;
    widget->defaultColor = kDefault;
    widget->isUseColorProgress = true;
  }
  std::string Text() const { return widget->timeCountdown->text(); }
  float Fill() const { return widget->progress->fillAmount(); }
  float ShadowFill() const { return widget->progressShadow->fillAmount(); }
  platform::Color BarColor() const { return widget->progress->color(); }
  bool GroupShown() const { return widget->parent->activeSelf(); }
  bool TextShown() const { return widget->timeCountdown->gameObject().activeSelf(); }

  TimeCountDown* widget = nullptr;
};

TEST(UiTimeHelperTest, FormatsMinutesAndHours) {
  struct Case {
    float seconds;
    const char* minutes;
    const char* hours;
  };
  // Fractions are cut off, so 59.9 stays at 59. Without hours the minutes run on past 60: 3725 is
  // 62 * 60 + 5 and reads "62:05", while the long form splits it into 1 hour, 2 minutes and 5
  // seconds. Fields grow when two digits are too few, as in "100:00".
  const Case cases[] = {
      {0, "00:00", "00:00:00"},     {59, "00:59", "00:00:59"},        {59.9f, "00:59", "00:00:59"},
      {65, "01:05", "00:01:05"},    {600, "10:00", "00:10:00"},       {3725, "62:05", "01:02:05"},
      {6000, "100:00", "01:40:00"}, {360000, "6000:00", "100:00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UiTimeHelper::CalculateTime(c.seconds), c.minutes) << c.seconds;
    EXPECT_EQ(UiTimeHelper::CalculateTimeHaveHour(c.seconds), c.hours) << c.seconds;
  }
  // Unset targets are skipped.
  UiTimeHelper::UpdateTimeText(5, platform::Ref<platform::Text>());
  UiTimeHelper::UpdateTimeTextHaveHour(5, platform::Ref<platform::Text>());
}

TEST_F(TimeCountDownTest, WritesTimeTextsIntoWidgets) {
  UiTimeHelper::UpdateTimeText(65, widget->timeCountdown);
  EXPECT_EQ(Text(), "01:05");
  UiTimeHelper::UpdateTimeTextHaveHour(3725, widget->timeCountdown);
  EXPECT_EQ(Text(), "01:02:05");
  // The string form writes its argument unchanged, with no time formatting.
  UiTimeHelper::UpdateTimeText("as is", widget->timeCountdown);
  EXPECT_EQ(Text(), "as is");
  // A fractional start keeps its decimal, while the 30 below is written without one.
  widget->OnLoadDataCountdown(12.5f);
  EXPECT_EQ(Text(), "12.5");
  widget->OnLoadDataCountdown(30);
  EXPECT_EQ(Text(), "30");
  EXPECT_FLOAT_EQ(Fill(), 1);
  // Joining late fills both bars by the share left: 15 / 60 = 0.25.
  widget->OnReconnectCountdown(15, 60);
  EXPECT_EQ(Text(), "15");
  EXPECT_FLOAT_EQ(Fill(), 0.25f);
  EXPECT_FLOAT_EQ(ShadowFill(), 0.25f);
}

TEST_F(TimeCountDownTest, ColoursTheBarByTheShareLeft) {
  struct Case {
    float value, max;
    platform::Color expected;
  };
  // Half the time left still counts as normal and a quarter still as medium, so both limits belong
  // to the better band. 10 / 60 is about 0.17 and falls to danger. A value of zero or less, or a
  // maximum of zero, gives the default colour and no division.
  const Case cases[] = {{40, 60, kNormal}, {30, 60, kNormal}, {20, 60, kMedium}, {15, 60, kMedium},
                        {10, 60, kDanger}, {0, 60, kDefault}, {5, 0, kDefault},  {-1, 60, kDefault}};
  for (const Case& c : cases) {
    widget->UseColorProgress(c.value, c.max);
    EXPECT_EQ(BarColor(), c.expected) << c.value << "/" << c.max;
  }
  widget->progressShadow->SetColor(kNormal);
  widget->UseColorProgress(10, 60);
  EXPECT_EQ(widget->progressShadow->color(), kNormal);  // only the front bar is recoloured
}

TEST_F(TimeCountDownTest, SetProgressClampsAndShowsTheGroup) {
  struct Case {
    float current, max, fill;
  };
  // The fill stays between 0 and 1: 15 / 10 is cut to 1 and -3 / 10 raised to 0. A maximum of 0
  // gives an empty bar.
  const Case cases[] = {{5, 0, 0}, {15, 10, 1}, {5, 10, 0.5f}, {-3, 10, 0}};
  for (const Case& c : cases) {
    // Hidden before each call, so the last check proves that SetProgress shows the group again.
    widget->parent->SetActive(false);
    widget->SetProgress(c.current, c.max);
    EXPECT_FLOAT_EQ(Fill(), c.fill) << c.current << "/" << c.max;
    EXPECT_FLOAT_EQ(ShadowFill(), c.fill);
    EXPECT_TRUE(GroupShown());
  }
  widget->progress = nullptr;
  widget->SetProgress(1, 2);  // an unset bar is skipped
  EXPECT_FLOAT_EQ(ShadowFill(), 0.5f);
}

TEST_F(TimeCountDownTest, CountsDownOneRealSecondApartAndEmptiesTheBar) {
  widget->CountdownWithProgress(3, 6);
  EXPECT_EQ(BarColor(), kNormal);
  Run(0.1f);
  EXPECT_EQ(Text(), "");  // the first number comes after 0.2 s
  // Together with the 0.1 above this makes 0.25 seconds, just past the first number. Each further
  // whole second then lands shortly after the next one.
  Run(0.15f);
  EXPECT_EQ(Text(), "3");
  EXPECT_TRUE(TextShown());
  EXPECT_TRUE(GroupShown());
  EXPECT_NEAR(Fill(), 3.0f / 6, 0.05f);  // joined late: the bar starts at 3/6
  Run(1);
  EXPECT_EQ(Text(), "2");
  Run(1);
  EXPECT_EQ(Text(), "1");
  EXPECT_NEAR(Fill(), 1.0f / 6, 0.05f);
  // The second of the number 1 has run out. The end hides the text and the group, empties the bar
  // and clears the running state.
  Run(1);
  EXPECT_FALSE(TextShown());
  EXPECT_FLOAT_EQ(Fill(), 0);
  EXPECT_FALSE(GroupShown());
  EXPECT_FALSE(widget->IsCountingDown());
}

TEST_F(TimeCountDownTest, ABarWithoutMaximumRunsFromFull) {
  widget->isUseColorProgress = false;
  // With no maximum given, the start value takes its place: the bar begins near 2 / 2 and stands
  // near 1 / 2 one second later.
  widget->CountdownWithProgress(2, UiTimeHelper::kNoMaximum);
  Run(0.25f);
  EXPECT_GT(Fill(), 0.95f);
  Run(1);
  EXPECT_NEAR(Fill(), 0.5f, 0.05f);
  Run(1.1f);
  EXPECT_FLOAT_EQ(Fill(), 0);
  EXPECT_FALSE(GroupShown());
}

TEST_F(TimeCountDownTest, AStartBelowOneShowsNothing) {
  widget->CountdownWithProgress(0, 60);
  // The colour is set within the call, before any time passes; 0 of 60 is the default band.
  EXPECT_EQ(BarColor(), kDefault);
  Run(0.5f);
  EXPECT_FALSE(TextShown());
}

TEST_F(TimeCountDownTest, ANewCountdownReplacesTheRunningOne) {
  widget->CountdownWithProgress(9, 60);
  Run(0.5f);
  // If the first routine went on, its 8 and 7 would mix with the 5, 4 and 3 expected here.
  widget->CountdownWithProgress(5, 60);
  Run(0.5f);
  EXPECT_EQ(Text(), "5");
  Run(1);
  EXPECT_EQ(Text(), "4");
  Run(1);
  EXPECT_EQ(Text(), "3");
}

// Routines left running after a reset would write over the next owner's text.
TEST_F(TimeCountDownTest, ResetStopsTheCountdownAndShowsTheEmptyLook) {
  widget->CountdownWithProgress(5, 10);
  Run(0.5f);
  ASSERT_EQ(Text(), "5");
  widget->ResetUI();
  EXPECT_FALSE(widget->IsCountingDown());
  EXPECT_EQ(Text(), "---");
  // The empty look is a full bar in the default colour, not an empty one.
  EXPECT_FLOAT_EQ(Fill(), 1);
  EXPECT_FLOAT_EQ(ShadowFill(), 1);
  EXPECT_EQ(BarColor(), kDefault);
  // Long enough for two more numbers, so a routine that survived the reset would have replaced the
  // dashes.
  Run(2);
  EXPECT_EQ(Text(), "---");
  EXPECT_FLOAT_EQ(Fill(), 1);
}

}  // namespace time_count_down_test
