// Where the clan-village revive step makes the two members meet: the point of the free-for-all
// arena nearest to the village's revive place, kept inside the arena's edges, so that the leader's
// walk back after each revive ends where the server counts it in the arena.
#include "tools/e2e/BatchFarReviveSteps.h"

#include <gtest/gtest.h>

namespace batch_far_revive_steps_test {

using namespace Corvane::Testing::FarReviveSteps;

TEST(BatchFarReviveSteps, TheMeetingPointIsTheArenasNearestPointInsideItsEdges) {
  // The centre land's free-for-all arena: centre (-25, -40), half size (8, 6).
  const platform::Vector2 centre{-25, -40}, half{8, 6};
  struct Case {
    platform::Vector2 from;
    platform::Vector2 expected;
    const char* what;
  };
  const Case cases[] = {
      {{-75, -2}, {-31.5f, -35.5f}, "a village up and to the left: the near corner"},
      {{-25, 0}, {-25, -35.5f}, "straight above: the near edge's middle"},
      {{40, -80}, {-18.5f, -44.5f}, "down and to the right: the far corner"},
      {{-28, -41}, {-28, -41}, "a point inside stays"},
  };
  for (const Case& c : cases) {
    const platform::Vector2 got = NearestInside(centre, half, c.from, 1.5f);
    EXPECT_FLOAT_EQ(got.x, c.expected.x) << c.what;
    EXPECT_FLOAT_EQ(got.y, c.expected.y) << c.what;
  }
  // An arena narrower than the inset on one axis: its middle on that axis.
  const platform::Vector2 narrow = NearestInside(centre, {1, 6}, {-75, -2}, 1.5f);
  EXPECT_FLOAT_EQ(narrow.x, -25);
  EXPECT_FLOAT_EQ(narrow.y, -35.5f);
}

TEST(BatchFarReviveSteps, TheVillageRevivesBelowItsMainBuilding) {
  const platform::Vector2 place = RevivePlace({-75, 0});
  EXPECT_FLOAT_EQ(place.x, -75);
  EXPECT_FLOAT_EQ(place.y, -2) << "the main building covers the centre and the cell below it";
}

}  // namespace batch_far_revive_steps_test
