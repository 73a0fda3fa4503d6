#pragma once
// A character's health (`CharacterHealth`, items/): the character's health component implements it.
// Its health bar, the combat rules and the mobs read and change it, and the character (characters/)
// reaches it only through it. The writers default to what a component that keeps nothing would do.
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
  // At full health: value >= maxValue - 1.
  virtual bool IsFull() const { return GetValue() >= GetMaxValue() - 1; }
  // Sets the current hit points as they are (a revive, a regeneration, the hub's own change).
  virtual void SetValue(int32_t value) { (void)value; }
  // Server: adds `amount` (negative takes away), the result kept within 0..maxValue.
  virtual void AddValue(int32_t amount) {
    const int64_t next = static_cast<int64_t>(GetValue()) + amount;
    SetValue(static_cast<int32_t>(std::clamp<int64_t>(next, 0, std::max(0, GetMaxValue()))));
  }
  virtual void SetFull() { SetValue(GetMaxValue()); }
  // The character's stats were computed again: the maximum follows its Health stat.
  virtual void OnUpdateStats() {}
};
