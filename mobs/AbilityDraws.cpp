/*
 * Serves ability draws from the newest living script, or from the engine's generator. Scripts form
 * a stack through `previous_`, so they must be destroyed in reverse order of creation.
 */
#include "mobs/AbilityDraws.h"

#include "platform/engine/Random.h"

namespace KDR::Ability {
namespace {
AbilityDraws::Script* activeAbilityScript = nullptr;
}  // namespace

AbilityDraws::Script::Script(std::deque<float> values) : values_(std::move(values)), previous_(activeAbilityScript) {
  activeAbilityScript = this;
}

AbilityDraws::Script::~Script() { activeAbilityScript = previous_; }

float AbilityDraws::Range(float minInclusive, float maxInclusive) {
  // A used-up inner script falls through to the generator, not to the outer script.
  if (activeAbilityScript && !activeAbilityScript->values_.empty()) {
    const float v = activeAbilityScript->values_.front();
    activeAbilityScript->values_.pop_front();
    return v;
  }
  return platform::Random::Range(minInclusive, maxInclusive);
}

int32_t AbilityDraws::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (activeAbilityScript && !activeAbilityScript->values_.empty()) {
    const float v = activeAbilityScript->values_.front();
    activeAbilityScript->values_.pop_front();
    // 2.9 gives 2, and scripted values are not held to the bounds.
    return static_cast<int32_t>(v);
  }
  return platform::Random::Range(minInclusive, maxExclusive);
}

}  // namespace KDR::Ability
