#include <cmath>

#include "characters/CharacterBehavior.h"
#include "core/utils/Numeric.h"
#include "data/records/Stat.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "ui/ports/IFinalWarManager.h"

using KDR::DataModels::BaseModels::StatType;

int32_t CharacterBehavior::GetDamage(const CharacterBehavior* target, std::optional<float> overrideDamage) const {
  if (target && characterType == CharacterType::Building && target->characterType == CharacterType::Trap) return 0;
  if (IsMobTrapOrSiegeInteraction(this, target)) return 0;
  if (target)
    if (const IFinalWarManager* war = platform::Service<IFinalWarManager>::Get())
      if (war->BlocksCombat(*this, *target)) return 0;
  float value = 0;
  if (overrideDamage) {
    value = *overrideDamage;
  } else if (statData) {
    value = statData->GetStat(StatType::Damage)->value;
  }
  if (value == 0) return 0;
  if (ShouldBlockDamageByTemporaryInvincible(target)) return 0;
  return KDR::Numeric::ToInt32(value);
}

float CharacterBehavior::GetFuryTriggerChance(float fury) {
  if (std::isnan(fury) || fury <= 50) return 0;
  return std::min((fury - 50) / 550 * 0.7f, 1.0f);
}

float CharacterBehavior::ScaleNonNegativeCombatStat(float value) {
  if (std::isnan(value) || value <= 0) return 0;
  return std::pow(value, 0.7f);
}

float CharacterBehavior::GetCloneScore() const {
  using KDR::Numeric::Div;
  float score = static_cast<float>(GetKillBossNumber()) * 10 + static_cast<float>(GetCraftNumber()) * 10 +
                static_cast<float>(GetChestNumber()) * 10 + static_cast<float>(GetClanScore()) +
                static_cast<float>(Div(GetKillMobNumber(), 3)) + static_cast<float>(Div(GetKillPlayerNumber(), 2));
  if (GetTrophy() >= 51) score += static_cast<float>(GetTrophy()) * 10;
  return score;
}

int32_t CharacterBehavior::DiamondRateForRoll(float rate, int32_t roll) {
  if (!(rate > 1)) return 1;
  if (rate <= 2) return (rate - 1) * 100 > static_cast<float>(roll) ? 2 : 1;
  return (rate - 2) * 100 > static_cast<float>(roll) ? 3 : 2;
}

int32_t CharacterBehavior::GetDiamondRate() const {
  return DiamondRateForRoll(diamondRate, platform::Random::Range(0, 100));
}
