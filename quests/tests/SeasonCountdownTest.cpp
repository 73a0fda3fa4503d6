// The season countdown lines: the worked cases of the builder, and the countdown component's
// input, refresh and clearing on the frame clock.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "data/rules/CharacterHub.h"
#include "data/testing/InMemoryDataHub.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "quests/events/SeasonEventCountdown.h"

namespace season_countdown_test {

using platform::DateTime;
using platform::TimeSpan;

// A fixed start at noon, so the expected lines do not depend on the machine's clock; the text
// tests derive their other instants from it.
const DateTime kStart(2024, 3, 5, 12, 0, 0);

// Works backwards from the end: the current time passed on is end minus left. With the default
// ten-day length, five days and three hours left means four days and 21 hours after the start.
// Keep left within length, or the instant falls before the start and the not-started text comes
// back instead.
std::string Line(TimeSpan left, std::optional<int32_t> threshold, bool showDuration = false,
                 TimeSpan length = TimeSpan::FromDays(10)) {
  const DateTime end = kStart + length;
  return SeasonEventCountdown::BuildDisplayText(kStart, end, end - left, threshold, showDuration, "NS", "END", "L", "U",
                                                "D", "DU");
}

TEST(SeasonCountdownText, ThresholdCases) {
  struct Case {
    const char* what;
    TimeSpan left;
    std::optional<int32_t> threshold;
    const char* expected;
  };
  // The day count truncates and the clock part holds only what is left over from whole days, so 1
  // day 02:03:04 is not written as 26 hours. With threshold 0, ten hours are already above the
  // limit, so the clock is dropped, and with no whole day to show only the label remains. Zero
  // time left still counts as running and gives 00:00:00, not the end text.
  const Case cases[] = {
      {"days only, far from the end", TimeSpan::FromDays(5) + TimeSpan::FromHours(3), 2, "L5 U"},
      {"days and the clock near the end",
       TimeSpan::FromDays(1) + TimeSpan::FromHours(2) + TimeSpan::FromMinutes(3) + TimeSpan::FromSeconds(4), 2,
       "L 1 U 02:03:04"},
      {"the clock alone under a day", TimeSpan::FromMinutes(40), 2, "L 00:40:00"},
      {"threshold 0, ten hours left", TimeSpan::FromHours(10), 0, "L"},
      {"at the end instant", TimeSpan::Zero(), 0, "L 00:00:00"},
      {"no threshold", TimeSpan::FromHours(1), std::nullopt, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Line(c.left, c.threshold), c.expected) << c.what;
  // At the start instant the time-left form counts.
  EXPECT_EQ(Line(TimeSpan::FromDays(10), 2), "L10 U");
}

TEST(SeasonCountdownText, BeforeTheStartAndAfterTheEnd) {
  const DateTime end = kStart + TimeSpan::FromDays(3.5);
  const DateTime before = kStart - TimeSpan::FromHours(1);
  auto text = [&](DateTime at, bool showDuration, DateTime to) {
    return SeasonEventCountdown::BuildDisplayText(kStart, to, at, 2, showDuration, "NS", "END", "L", "U", "D", "DU");
  };
  EXPECT_EQ(text(before, false, end), "NS");
  // Together with the next check this pins rounding of halves to the even neighbour: 3.5 goes up
  // to 4, while 2.5 goes down to 2, where ordinary half-up rounding would give 3.
  EXPECT_EQ(text(before, true, end), "NS | D4 DU") << "3.5 days round to 4";
  EXPECT_EQ(text(before, true, kStart + TimeSpan::FromDays(2.5)), "NS | D2 DU") << "2.5 days round to 2";
  EXPECT_EQ(text(end + TimeSpan::FromSeconds(1), true, end), "END");
}

TEST(SeasonCountdownText, TheTimePartShowsUpToTheThreshold) {
  // The limit is inclusive: exactly two days still shows the clock, one second more does not.
  // Without a threshold the answer is false even with nothing left.
  EXPECT_TRUE(SeasonEventCountdown::ShouldShowTimePart(TimeSpan::FromDays(2), 2));
  EXPECT_FALSE(SeasonEventCountdown::ShouldShowTimePart(TimeSpan::FromDays(2) + TimeSpan::FromSeconds(1), 2));
  EXPECT_FALSE(SeasonEventCountdown::ShouldShowTimePart(TimeSpan::Zero(), std::nullopt));
}

class SeasonCountdownComponent : public ::testing::Test {
 protected:
  SeasonCountdownComponent() {
    platform::GameObject* go = platform::GameObject::Create("Countdown");
    text = go->AddComponent<platform::Text>();
    countdown = go->AddComponent<SeasonEventCountdown>();
  }
  // A real second of frames.
  void Second() {
    // Eleven ticks of 0.1 make 1.1 seconds; the extra frame keeps float rounding from leaving the
    // once-a-second refresh just short of due.
    for (int i = 0; i < 11; ++i) engine.Tick(0.1f);
  }
  // The engine comes before the scope that refers to it, and both exist before the constructor
  // body creates its game object. Keep this order, which also ends the scope before the engine.
  platform::Engine engine{platform::EngineOptions{"countdown-test", true, -1}};
  platform::EngineScope scope{engine};
  KDR::DataModels::BaseModels::InMemoryDataHub hub;
  platform::Text* text = nullptr;
  SeasonEventCountdown* countdown = nullptr;
};

TEST_F(SeasonCountdownComponent, NoThresholdClearsAndAHiddenCountdownWaitsToBeShown) {
  // The component runs on the real clock here, so the end lies an hour beyond five days. With
  // exactly five days, the first moment that passed would drop the whole-day count to 4.
  const DateTime now = DateTime::Now();
  countdown->ResetCountdown(now - TimeSpan::FromDays(1), now + TimeSpan::FromDays(5) + TimeSpan::FromHours(1), 2,
                            false);
  ASSERT_TRUE(countdown->hasInput());
  EXPECT_EQ(text->text(), "5 ") << "days only, with no dialog texts loaded";
  // Overwriting the text by hand proves that the next value was written by a refresh and not
  // merely left over.
  text->SetText("stale");
  Second();
  EXPECT_EQ(text->text(), "5 ") << "refreshed once a second";

  countdown->gameObject().SetActive(false);
  text->SetText("hidden");
  Second();
  EXPECT_EQ(text->text(), "hidden") << "no refresh while hidden";
  // No frame is ticked between this call and the check, so the text has to be written by the
  // activation itself.
  countdown->gameObject().SetActive(true);
  EXPECT_EQ(text->text(), "5 ") << "shown again, written at once";

  countdown->ResetCountdown(now, now + TimeSpan::FromDays(1), std::nullopt, false);
  EXPECT_FALSE(countdown->hasInput());
  EXPECT_EQ(text->text(), "");
  text->SetText("after");
  Second();
  EXPECT_EQ(text->text(), "after") << "the refresh stopped";
}

}  // namespace season_countdown_test
