#pragma once
// A character's health (`CharacterHealth`, items/) as its health bar reads it: the character's
// health component implements it.
#include <algorithm>
#include <cstdint>

class ICharacterHealth {
 public:
  virtual ~ICharacterHealth() = default;
  virtual int32_t value() const = 0;
  virtual int32_t maxValue() const = 0;
  // value / maxValue clamped to 0..1; 0 when maxValue is 0 or less.
  virtual float GetRatio() const {
    const int32_t max = maxValue();
    if (max <= 0) return 0;
    return std::clamp(static_cast<float>(value()) / static_cast<float>(max), 0.0f, 1.0f);
  }
};
