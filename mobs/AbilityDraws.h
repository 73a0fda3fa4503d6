#pragma once
// The random draws of the abilities, in one place so a test can script them: while a script lives,
// each draw takes its next value (a whole-number draw truncates it), then the engine's generator
// takes over.
#include <cstdint>
#include <deque>

namespace KDR::Ability {

class AbilityDraws {
 public:
  // Both bounds included.
  static float Range(float minInclusive, float maxInclusive);
  // The upper bound excluded; `minInclusive` when the range is empty.
  static int32_t Range(int32_t minInclusive, int32_t maxExclusive);

  class Script {
   public:
    explicit Script(std::deque<float> values);
    ~Script();
    Script(const Script&) = delete;
    Script& operator=(const Script&) = delete;
    std::size_t left() const { return values_.size(); }

   private:
    friend class AbilityDraws;
    std::deque<float> values_;
    Script* previous_ = nullptr;
  };
};

}  // namespace KDR::Ability
