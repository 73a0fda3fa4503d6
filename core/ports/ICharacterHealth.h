#pragma once
// A character's health (`CharacterHealth`, items/): the character's health component implements it.
// Its health bar reads it, and the character (characters/) reaches it only through it: the revive
// and the regeneration write the current value, the stat refresh hands over the Health stat.
#include <algorithm>
#include <cstdint>

class ICharacterHealth {
 public:
  virtual ~ICharacterHealth() = default;
  // The current and the maximum hit points (`value`, `maxValue`).
  virtual int32_t GetValue() const = 0;
  virtual int32_t GetMaxValue() const = 0;
  // value / maxValue clamped to 0..1; 0 when maxValue is 0 or less.
  virtual float GetRatio() const {
    const int32_t max = GetMaxValue();
    if (max <= 0) return 0;
    return std::clamp(static_cast<float>(GetValue()) / static_cast<float>(max), 0.0f, 1.0f);
  }
  // Sets the current hit points as they are (a revive, a regeneration, the hub's own change).
  virtual void SetValue(int32_t value) { (void)value; }
  // The character's stats were computed again: the maximum follows its Health stat.
  virtual void OnUpdateStats() {}
};
