#pragma once
// A character's health (`CharacterHealth`, items/): the character's health component implements it.
// Its health bar, the combat rules and the mobs read and change it, and the character (characters/)
// reaches it only through it. A character without one is answered at the call site.
#include <algorithm>
#include <cstdint>

class ICharacterHealth {
 public:
  virtual ~ICharacterHealth() = default;
  // The current and the maximum hit points (`value`, `maxValue`).
  virtual int32_t GetValue() const = 0;
  virtual int32_t GetMaxValue() const = 0;
  // value / maxValue clamped to 0..1; 0 when maxValue is 0 or less.
  virtual float GetRatio() const = 0;
  // At full health: value >= maxValue - 1.
  virtual bool IsFull() const = 0;
  // Sets the current hit points as they are (a revive, a regeneration, the hub's own change).
  virtual void SetValue(int32_t value) = 0;
  // Server: adds `amount` (negative takes away), the result kept within 0..maxValue.
  virtual void AddValue(int32_t amount) = 0;
  virtual void SetFull() = 0;
  // The character's stats were computed again: the maximum follows its Health stat.
  virtual void OnUpdateStats() = 0;
};
