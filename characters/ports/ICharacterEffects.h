#pragma once
// The running effects of a character (`CharacterEffects`, items/), found beside the character on
// its scene object. A character without one has no effects.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/utils/StatType.h"
#include "data/ports/RecordsForward.h"

namespace KDR::DataModels::BaseModels {
struct Effect;
}

class ICharacterEffects {
 public:
  virtual ~ICharacterEffects() = default;
  virtual int32_t Count() const = 0;
  // The sum of the running effects' stats.
  virtual const KDR::DataModels::BaseModels::StatData& EffectData() const = 0;
  // An effect of that id is running.
  virtual bool HaveEffect(int32_t effectId) const = 0;
  // The running effects, for their icons.
  virtual std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Effect>> GetEffects() const = 0;
  // The largest running effect on that stat, in per cent.
  virtual float GetEffectMax(KDR::DataModels::BaseModels::StatType statType) const = 0;
  // Server: the effects become the record's, and every later change is written back to it.
  virtual void LoadCharacterData(const std::shared_ptr<KDR::DataModels::BaseModels::CharacterData>& record) = 0;
  // Every effect ends (a pooled character starts its next life without them).
  virtual void ResetEffects() = 0;
  // Server: the effect runs from now on; one of the same id already running stays as it is.
  virtual void AddEffect(std::shared_ptr<KDR::DataModels::BaseModels::Effect> effect) = 0;
  // Server: the effect of that id ends now.
  virtual void RemoveEffect(int32_t effectId) = 0;
  // Server: one step of the effects' clocks, `step` seconds long.
  virtual void ServerTick(float step) = 0;
};
