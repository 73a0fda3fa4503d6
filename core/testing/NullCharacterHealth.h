#pragma once
// A provider of ICharacterHealth that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "core/ports/ICharacterHealth.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterHealth : public ICharacterHealth {
 public:
  int32_t GetValue() const override { return {}; }
  int32_t GetMaxValue() const override { return {}; }
  float GetRatio() const override {
    const int32_t max = GetMaxValue();
    if (max <= 0) return 0;
    return std::clamp(static_cast<float>(GetValue()) / static_cast<float>(max), 0.0f, 1.0f);
  }
  bool IsFull() const override { return GetValue() >= GetMaxValue() - 1; }
  void SetValue(int32_t value) override { (void)value; }
  void AddValue(int32_t amount) override {
    const int64_t next = static_cast<int64_t>(GetValue()) + amount;
    SetValue(static_cast<int32_t>(std::clamp<int64_t>(next, 0, std::max(0, GetMaxValue()))));
  }
  void SetFull() override { SetValue(GetMaxValue()); }
  void OnUpdateStats() override {}
};

#pragma GCC diagnostic pop
