// What the arena and ranking steps of the batch session decide by: the file a run leaves for the
// next (read back as outside input), the result the HUD's banners tell and the points a player
// counts with.
#include "tools/e2e/BatchArenaSteps.h"

#include <gtest/gtest.h>

namespace batch_arena_steps_test {

using namespace Corvane::Testing::ArenaSteps;

TEST(BatchArenaSteps, OnlyARankingThisClientWroteIsReadBack) {
  const struct Case {
    const char* text;
    std::optional<Kept> kept;
  } cases[] = {
      {"score=3 coins=3 points=20", Kept{3, 3, 20}},
      {"score=0 coins=12 points=5\r\n", Kept{0, 12, 5}},
      {"score=3 coins=3", std::nullopt},
      {"score=3 coins=3 points=20 rank=1", std::nullopt},
      {"score=-3 coins=3 points=20", std::nullopt},
      {"score=3  coins=3 points=20", std::nullopt},
      {"coins=3 score=3 points=20", std::nullopt},
      {"score=99999999999 coins=3 points=20", std::nullopt},
      {"score= coins=3 points=20", std::nullopt},
      {"clan=e2epartner_0", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseKept(c.text), c.kept) << c.text;
}

TEST(BatchArenaSteps, WhatARunKeepsReadsBackTheSame) {
  for (const Kept& kept : {Kept{}, Kept{7, 12, 1}, Kept{2147483647, 0, 100}})
    EXPECT_EQ(ParseKept(KeptText(kept)), kept) << KeptText(kept);
}

TEST(BatchArenaSteps, TheBannersTellTheResultAndAnUnplayedPlayerCountsTen) {
  EXPECT_EQ(ResultText(0), "won");
  EXPECT_EQ(ResultText(1), "lost");
  EXPECT_EQ(ResultText(2), "drew");
  EXPECT_EQ(ResultText(-1), "no result");
  EXPECT_EQ(EffectivePoints(0), 10);
  EXPECT_EQ(EffectivePoints(5), 5);
  EXPECT_EQ(EffectivePoints(1), 1);
  // Only the floor of 1 ends the event: an unplayed player's 0 counts as 10.
  for (const auto& [points, out] : {std::pair{0, false}, {1, true}, {5, false}, {20, false}})
    EXPECT_EQ(OutOfEvent(points), out) << points;
}

}  // namespace batch_arena_steps_test
