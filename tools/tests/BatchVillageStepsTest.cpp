// The file the village step of the batch session leaves for the next run, read back as outside
// input: only what this client writes is taken.
#include "tools/e2e/BatchVillageSteps.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace batch_village_steps_test {

using namespace Corvane::Testing::VillageSteps;

TEST(BatchVillageSteps, TheKeptVillageAndBuildingReadBackOnlyAsWritten) {
  const Kept written{"-75_0", "Building_-71_4_e2epartner_0"};
  const auto back = ParseKept(KeptText(written));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->village, written.village);
  EXPECT_EQ(back->building, written.building);
  const char* refused[] = {
      "",
      "village=-75_0",
      "village= building=b1",
      "village=-75_0 building=",
      "building=b1 village=-75_0",
      "village=-75_0 building=../../etc",
      "village=-75 0 building=b1",
      "village=-75_0 building=b1 extra",
      "clan=e2epartner_0",
  };
  for (const char* text : refused) EXPECT_FALSE(ParseKept(text)) << text;
  EXPECT_TRUE(ParseKept("village=75_0 building=b1\r\n")) << "a line end of either kind";
}

// The member who does not lead walks from guard to guard round the hall, never within a player's
// reach of it (a blow of its own would fell the hall and lose the village), and gets to the guard.
TEST(BatchVillageSteps, AMemberWalksRoundTheHallToEachGuardNeverWithinReachOfIt) {
  const platform::Vector2 centre{-75, 0};
  // The nearest the straight walk from `a` to `b` comes to the hall's centre.
  const auto closest = [&](platform::Vector2 a, platform::Vector2 b) {
    const platform::Vector2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = len2 > 0 ? std::clamp(((centre.x - a.x) * ab.x + (centre.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0;
    return (a + ab * t - centre).magnitude();
  };
  struct Case {
    const char* what;
    platform::Vector2 from, guard;
  };
  const Case cases[] = {
      {"a guard on the member's side", {-86, 0}, {-80, 1}},
      {"a guard by the hall on the member's side", {-86, 0}, {-77, 0.5f}},
      {"a guard straight across the hall", {-86, 0}, {-66, 0}},
      {"a guard round a corner", {-86, 2}, {-75, 8}},
      {"the member near the hall, the guard across", {-78, 0}, {-70, -1}},
      {"the member on the hall", {-75, 0.05f}, {-70, 6}},
  };
  constexpr float kReach = 1.5f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform::Vector2 at = c.from;
    bool arrived = false;
    for (int leg = 0; leg < 8 && !arrived; ++leg) {
      const platform::Vector2 next = AroundTheHall(centre, at, c.guard);
      EXPECT_GE((next - centre).magnitude(), kHallKeep - 0.01f) << "leg " << leg;
      // A walk that begins inside the keep (the member was pulled in) leaves it outward.
      if ((at - centre).magnitude() >= kHallKeep - 0.01f) {
        EXPECT_GT(closest(at, next), 2 * kReach) << "leg " << leg;
      }
      // Within a player's reach of the guard (kept out of the hall's), the walk has arrived.
      arrived = (next - c.guard).magnitude() <= std::max(kReach, kHallKeep - (c.guard - centre).magnitude() + 0.01f);
      at = next;
    }
    EXPECT_TRUE(arrived) << "stopped at " << at.x << ", " << at.y;
  }
}

}  // namespace batch_village_steps_test
