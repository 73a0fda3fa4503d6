// The file the village step of the batch session leaves for the next run, read back as outside
// input: only what this client writes is taken.
#include "tools/e2e/BatchVillageSteps.h"

#include <gtest/gtest.h>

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

}  // namespace batch_village_steps_test
