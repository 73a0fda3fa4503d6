#pragma once
// A provider of ICharacterBuffs that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/ICharacterBuffs.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterBuffs : public ICharacterBuffs {
 public:
  int32_t Count() const override { return {}; }
  const KDR::DataModels::BaseModels::StatData& BuffData() const override {
    static KDR::DataModels::BaseModels::StatData value;
    return value;
  }
  void LoadCharacterData(const std::shared_ptr<KDR::DataModels::BaseModels::CharacterData>& record) override {
    (void)record;
  }
  void ResetBuffs() override {}
  void ServerTick(float step) override { (void)step; }
};

#pragma GCC diagnostic pop
