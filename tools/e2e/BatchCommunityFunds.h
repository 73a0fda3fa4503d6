#pragma once
// Diamonds a step of the batch session needs, got as a player short of them gets them: the
// community window's first visit of a page pays its one-off reward.
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/e2e/BatchAccountSteps.h"

namespace Corvane::Testing {

class BatchCommunityFunds {
 public:
  // One frame, `elapsed` game seconds after the first: passed once the character holds `need`
  // diamonds (at once when it already does), failed when no page is left to visit or the reward
  // did not come within `answerSeconds`. `purpose` names what costs them ("founding").
  AccountStepVerdict Update(float elapsed, int64_t need, std::string_view purpose, float answerSeconds);
  // What was visited and how the diamonds moved; empty when nothing was.
  const std::string& Text() const { return text_; }

 private:
  bool visited_ = false;
  bool paid_ = false;
  float visitedAt_ = 0;
  std::string text_;
};

}  // namespace Corvane::Testing
