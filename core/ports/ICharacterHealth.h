#pragma once
// A character's health (`CharacterHealth`, items/) as its health bar, the combat rules and the
// mobs read and change it: the character's health component implements it. The writers default to
// what a component that keeps nothing of its own would do.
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
  // At full health: value >= maxValue - 1.
  virtual bool IsFull() const { return value() >= maxValue() - 1; }

  // Server: the replicated setter of `value`.
  virtual void SetValue(int32_t health) { (void)health; }
  // Server: adds `amount` (negative takes away), the result kept within 0..maxValue.
  virtual void AddValue(int32_t amount) {
    const int64_t next = static_cast<int64_t>(value()) + amount;
    SetValue(static_cast<int32_t>(std::clamp<int64_t>(next, 0, std::max(0, maxValue()))));
  }
  virtual void SetFull() { SetValue(maxValue()); }
  // The owner's stats changed: `maxValue` follows its final Health stat.
  virtual void OnUpdateStats() {}
};
