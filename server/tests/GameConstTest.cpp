// The fixed id sets and their membership tests.
#include <gtest/gtest.h>

#include <set>

#include "server/datahub/GameConst.h"

namespace {

TEST(GameConst, EventItemSetHoldsEveryEventConstantOnce) {
  EXPECT_EQ(GameConst::EventItemSetSize(), 259u);
  EXPECT_TRUE(GameConst::IsEventItem(980)) << "listed twice, still a member";
  EXPECT_TRUE(GameConst::IsEventItem(EventConstants::TOURNAMENT_HAIR_0));
  EXPECT_FALSE(GameConst::IsEventItem(1456)) << "a tournament mob is no event item";
}

}  // namespace
