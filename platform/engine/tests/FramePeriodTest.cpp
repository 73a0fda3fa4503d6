#include "platform/engine/FramePeriod.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace frame_period_test {

using platform::FramePeriodStats;

// The period's text carries both the real-time and the CPU figures, and reads back as written.
TEST(FramePeriod, APeriodsTextReadsBack) {
  FramePeriodStats period;
  // Real time: 594 frames of 6.1 ms and 12 of 20.1 ms (over a 60 Hz frame): the p99 (the 600th) is
  // a long one. On the CPU: 600 of 4.1 ms, 5 of 7.1 ms and one of 9.1 ms: the p99 is a short one,
  // the upper edge of its bucket.
  for (int i = 0; i < 594; ++i) period.wall.Record(0.0061);
  for (int i = 0; i < 12; ++i) period.wall.Record(0.0201);
  for (int i = 0; i < 600; ++i) period.cpu.Record(0.0041);
  for (int i = 0; i < 5; ++i) period.cpu.Record(0.0071);
  period.cpu.Record(0.0091);
  const std::string text = platform::FormatFramePeriod(period, 10.004);
  EXPECT_EQ(text,
            "Frames 606 in 10.00 s: mean 6.38 ms, p50 6.25 ms, p99 20.10 ms, max 20.10 ms, over 16.6 ms 12, CPU mean "
            "4.13 ms, p99 4.25 ms, max 9.10 ms");
  const auto read = platform::ParseFramePeriod(text);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->frames, 606u);
  EXPECT_DOUBLE_EQ(read->seconds, 10.00);
  EXPECT_DOUBLE_EQ(read->meanMs, 6.38);
  EXPECT_DOUBLE_EQ(read->p50Ms, 6.25);
  EXPECT_DOUBLE_EQ(read->p99Ms, 20.10);
  EXPECT_DOUBLE_EQ(read->maxMs, 20.10);
  EXPECT_EQ(read->over, 12u);
  EXPECT_DOUBLE_EQ(read->cpuMeanMs, 4.13);
  EXPECT_DOUBLE_EQ(read->cpuP99Ms, 4.25);
  EXPECT_DOUBLE_EQ(read->cpuMaxMs, 9.10);

  // A text that is not a whole period's (cut short, or another log line) reads as nothing.
  for (const std::string& other : {text.substr(0, text.find(", CPU")), std::string("Frames"), std::string(),
                                   std::string("Listening on port 7777")})
    EXPECT_FALSE(platform::ParseFramePeriod(other)) << other;
}

// Spends at least `cpuSeconds` of its thread's CPU in the frame `frame`, and quits after `last`.
class Spender : public platform::Component {
 public:
  int frame = 0, busyFrame = 2, last = 4;
  double cpuSeconds = 0.003;

 protected:
  void Update() override {
    if (++frame == busyFrame)
      for (const double until = platform::ThreadCpuSeconds() + cpuSeconds; platform::ThreadCpuSeconds() < until;) {}
    if (frame == last) platform::Engine::Current().Quit();
  }
};

// The frame loop gives each frame its time on the CPU beside its real time: the work of a frame that
// keeps the CPU busy shows there, and never more than the frame's real time.
TEST(FramePeriod, TheFrameLoopTakesEachFramesCpuTime) {
  platform::Engine engine(platform::EngineOptions{"frames", false, 1000});
  platform::EngineScope scope(engine);
  Spender* spender = platform::GameObject::Create("spender")->AddComponent<Spender>();
  ASSERT_EQ(engine.Run(), 0);
  EXPECT_EQ(spender->frame, spender->last);
  const FramePeriodStats stats = platform::TakeFramePeriod(engine);
  EXPECT_EQ(stats.wall.frames, 4u);
  EXPECT_EQ(stats.cpu.frames, 4u);
  EXPECT_GE(stats.cpu.maxSeconds, spender->cpuSeconds);
  EXPECT_LE(stats.cpu.totalSeconds, stats.wall.totalSeconds);
  EXPECT_LE(stats.cpu.maxSeconds, stats.wall.maxSeconds);
  // Taken: the next period starts empty.
  EXPECT_EQ(platform::TakeFramePeriod(engine).cpu.frames, 0u);
  engine.Shutdown();
}

}  // namespace frame_period_test
