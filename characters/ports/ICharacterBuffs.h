#pragma once
// The running buffs of a character (`CharacterBuffs`, items/), found beside the character on its
// scene object. A character without one has no buffs.
#include <cstdint>
#include <memory>

#include "data/ports/RecordsForward.h"

class ICharacterBuffs {
 public:
  virtual ~ICharacterBuffs() = default;
  virtual int32_t Count() const = 0;
  // The sum of the running buffs' stats.
  virtual const KDR::DataModels::BaseModels::StatData& BuffData() const = 0;
  // Server: the buffs become the record's, and every later change is written back to it.
  virtual void LoadCharacterData(const std::shared_ptr<KDR::DataModels::BaseModels::CharacterData>& record) = 0;
  // Every buff ends (a pooled character starts its next life without them).
  virtual void ResetBuffs() = 0;
  // Server: one step of the buffs' clocks, `step` seconds long.
  virtual void ServerTick(float step) = 0;
};
