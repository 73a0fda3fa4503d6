/*
 * Behaves as a character with no running effects: the count is zero, the list is empty, lookups
 * find nothing, and adding, loading or ticking changes none of those answers.
 */
#pragma once
// A provider of ICharacterEffects that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/ICharacterEffects.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterEffects : public ICharacterEffects {
 public:
  int32_t Count() const override { return {}; }
  const KDR::DataModels::BaseModels::StatData& EffectData() const override {
    // The method returns a reference, so the object must outlive the call. Being static, it is one
    // object shared by every instance that does not override the method.
    static KDR::DataModels::BaseModels::StatData value;
    return value;
  }
  bool HaveEffect(int32_t effectId) const override {
    (void)effectId;
    return false;
  }
  std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Effect>> GetEffects() const override { return {}; }
  float GetEffectMax(KDR::DataModels::BaseModels::StatType statType) const override { return {}; }
  void LoadCharacterData(const std::shared_ptr<KDR::DataModels::BaseModels::CharacterData>& record) override {
    (void)record;
  }
  void ResetEffects() override {}
  void AddEffect(std::shared_ptr<KDR::DataModels::BaseModels::Effect> effect) override { (void)effect; }
  void RemoveEffect(int32_t effectId) override { (void)effectId; }
  void ServerTick(float step) override { (void)step; }
};

#pragma GCC diagnostic pop
