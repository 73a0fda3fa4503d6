/*
 * Checks a reward milestone's buttons, marks, dimming and progress bar, and a countdown label that
 * switches from seconds to minutes and stops at zero. Milestone() wires a complete widget by hand,
 * after which a test calls Init and then SetState or SetProgress and reads the parts back through
 * the fixture's pointers. The counter is started with SetUp and writes its label when a frame
 * runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/widgets/UIBuilder.h"
#include "platform/widgets/tests/UITestSupport.h"
#include "ui/widgets/CounterUI.h"
#include "ui/widgets/RewardProgressUI.h"

namespace widgets_counter_test {

using namespace platform;

// A milestone with both claim buttons, both completed marks, the dimmed group, the score label,
// a bar and a claim button.
class WidgetsCounterTest : public uitest::UITest {
 protected:
  // Parts are registered by element type and index, which is how the widget finds them later. Each
  // call builds a new milestone under `root` and points the fixture's fields at its parts, so the
  // fields describe only the latest one.
  RewardProgressUI* Milestone() {
    RectTransform* rect = UIBuilder::CreateRect("milestone", root);
    auto* ui = rect->gameObject().AddComponent<RewardProgressUI>();
    GameObject& self = rect->gameObject();
    for (int i = 0; i < 2; ++i) {
      claim[i] = &UIBuilder::CreateRect("claim", &self)->gameObject();
      done[i] = &UIBuilder::CreateRect("completed", &self)->gameObject();
      ui->AddSceneObject(claim[i], UIElementType::Claim, i);
      ui->AddSceneObject(done[i], UIElementType::Completed, i);
    }
    mode = UIBuilder::CreateRect("mode", &self)->gameObject().AddComponent<CanvasGroup>();
    ui->AddCanvasGroup(mode, UIElementType::Mode);
    score = UIBuilder::CreateRichText("score", &self, "");
    ui->AddRichText(score, UIElementType::Score);
    ui->slider = UIBuilder::CreateSlider("bar", &self).slider;
    Button* button = UIBuilder::CreateButton("claimButton", &self);
    auto* tab = button->gameObject().AddComponent<TabButtonUI>();
    tab->uiButton = button;
    ui->buttonClaimReward = tab;
    return ui;
  }
  GameObject* claim[2] = {};
  GameObject* done[2] = {};
  CanvasGroup* mode = nullptr;
  RichText* score = nullptr;
};

TEST_F(WidgetsCounterTest, InitHidesTheClaimButtonsAndTheSecondMark) {
  RewardProgressUI* ui = Milestone();
  ui->Init(3);
  EXPECT_EQ(ui->id, 3);
  EXPECT_FALSE(claim[0]->activeSelf());
  EXPECT_FALSE(claim[1]->activeSelf());
  EXPECT_FALSE(done[1]->activeSelf());
  // Init leaves the first mark as it was built; SetState is what shows or hides it according to
  // the quest's state.
  EXPECT_TRUE(done[0]->activeSelf());
}

TEST_F(WidgetsCounterTest, TheStateDecidesButtonsMarkAndDimming) {
  struct Case {
    DailyQuestState state;
    bool claimable, mark;
    float alpha;
  };
  const std::vector<Case> cases = {
      {DailyQuestState::Completed, true, false, 1.0f},
      {DailyQuestState::InProgress, false, false, 0.5f},
      {DailyQuestState::Rewarded, false, true, 0.5f},
      // Leaves the dimming as it was.
      {DailyQuestState::CanBeReward, false, false, 0.25f},
      // A number from a reply that names no state.
      {static_cast<DailyQuestState>(9), false, false, 0.25f},
  };
  for (const Case& c : cases) {
    RewardProgressUI* ui = Milestone();
    ui->Init(1);
    // 0.25 is a value that no state sets (they use 1 or 0.5), so finding it afterwards proves that
    // the dimming was left alone. It has to be set after Init and before SetState.
    mode->SetAlpha(0.25f);
    ui->SetState(c.state);
    SCOPED_TRACE(static_cast<int>(c.state));
    EXPECT_EQ(claim[0]->activeSelf(), c.claimable);
    EXPECT_EQ(claim[1]->activeSelf(), c.claimable);
    EXPECT_EQ(done[0]->activeSelf(), c.mark);
    EXPECT_FLOAT_EQ(mode->alpha(), c.alpha);
  }
}

TEST_F(WidgetsCounterTest, ProgressFillsTheBarAndShowsTheRequiredScore) {
  RewardProgressUI* ui = Milestone();
  ui->Init(0);
  // The arguments are current, lower bound and required score. The bar runs from 20 to 120 with
  // its value at 40, and the label shows the required 120, not the current score.
  ui->SetProgress(40, 20, 120);
  EXPECT_EQ(score->text(), "120");
  EXPECT_FLOAT_EQ(ui->slider->minValue(), 20);
  EXPECT_FLOAT_EQ(ui->slider->maxValue(), 120);
  EXPECT_FLOAT_EQ(ui->slider->value(), 40);
  ui->SetRequire(75);
  EXPECT_EQ(score->text(), "75");

  ui->slider = nullptr;  // a milestone without a bar
  ui->SetProgress(1, 0, 5);
  EXPECT_EQ(score->text(), "5");
}

TEST_F(WidgetsCounterTest, AClaimClickReportsTheMilestoneOnceHoweverOftenItWasInitialised) {
  RewardProgressUI* ui = Milestone();
  std::vector<int> clicked;
  ui->onClick = [&](int id) { clicked.push_back(id); };
  ui->Init(3);
  // The second Init must not add a second click handler, or one click would report the milestone
  // twice and `clicked` would be {3, 3}.
  ui->Init(3);
  ASSERT_TRUE(ui->buttonClaimReward->uiButton->Click());
  EXPECT_EQ(clicked, std::vector<int>{3});

  ui->onClick = nullptr;  // no callback: nothing to report, nothing breaks
  EXPECT_TRUE(ui->buttonClaimReward->uiButton->Click());
}

TEST_F(WidgetsCounterTest, TheCounterShowsSecondsThenMinutesAndStopsAtZero) {
  struct Case {
    float given;
    const char* shown;
    bool stillUpdating;
  };
  // Fractions are cut, not rounded: 59.7 shows 59. From 1000 on, whole minutes are shown, so 1000
  // / 60 = 16.67 gives "16m" while 999.9 still gives "999". Zero, negative values and 0.5, which
  // cuts to 0, show "0" and end the updates.
  const std::vector<Case> cases = {
      {59.7f, "59", true}, {125, "125", true}, {999.9f, "999", true}, {1000, "16m", true},
      {3600, "60m", true}, {0, "0", false},    {-4, "0", false},      {0.5f, "0", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    RichText* label = UIBuilder::CreateRichText("count", root, "");
    GameObject& holder = UIBuilder::CreateRect("counter", root)->gameObject();
    // Starts inactive to show that SetUp itself activates the counter's object; an inactive one
    // would get no frame updates.
    holder.SetActive(false);
    auto* counter = holder.AddComponent<CounterUI>();
    counter->countdownText = label;
    counter->SetUp(c.given);
    EXPECT_TRUE(holder.activeSelf());
    Frame();
    EXPECT_EQ(label->text(), c.shown);
    EXPECT_EQ(counter->isSetUp, c.stillUpdating);
  }
}

TEST_F(WidgetsCounterTest, ARunOutCounterWritesZeroOnceAndThenLeavesTheLabel) {
  RichText* label = UIBuilder::CreateRichText("count", root, "");
  auto* counter = UIBuilder::CreateRect("counter", root)->gameObject().AddComponent<CounterUI>();
  counter->countdownText = label;
  counter->SetUp(0);
  Frame();
  EXPECT_EQ(label->text(), "0");
  // A foreign text makes any further write visible. If the counter still ran after reaching zero,
  // the next frame would put "0" back.
  label->SetText("other");
  Frame();
  EXPECT_EQ(label->text(), "other");
}

}  // namespace widgets_counter_test
