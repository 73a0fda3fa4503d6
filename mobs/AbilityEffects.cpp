/*
 * Makes timed effects, adds them to characters and spawns pooled effect objects. An effect is
 * built first and then added, and its clock already runs in between.
 */
#include "mobs/AbilityEffects.h"

#include "core/time/DataUtilsTime.h"
#include "items/containers/CharacterEffects.h"

namespace KDR::Ability {

EffectPtr MakeTimedEffect(const KDR::DataModels::BaseModels::StatList& stats, double seconds, int32_t effectId) {
  auto effect = std::make_shared<KDR::DataModels::BaseModels::Effect>();
  effect->stats = stats;
  // The end is a fixed moment, so one effect given to several characters ends for all of them
  // together, whenever each received it.
  effect->endTime =
      platform::Str(KDR::DataModel::Utils::DataUtils::TimeToString(CharacterEffects::ClockNow().AddSeconds(seconds)));
  effect->effectId = effectId;
  return effect;
}

CharacterEffects* EffectsOf(CharacterBehavior& character) { return character.GetComponent<CharacterEffects>(); }

bool AddTimedEffect(CharacterBehavior& character, const EffectPtr& effect) {
  CharacterEffects* effects = EffectsOf(character);
  if (!effects) return false;
  effects->AddEffect(effect);
  effects->OnUpdateEffects();
  return true;
}

bool AddTimedEffectIfNew(CharacterBehavior& character, const EffectPtr& effect) {
  CharacterEffects* effects = EffectsOf(character);
  // A character that already has the id keeps its present effect and end time; nothing is
  // extended.
  if (!effects || effects->HaveEffect(effect->effectId)) return false;
  return AddTimedEffect(character, effect);
}

void SpawnAbilityVfx(CharacterBehavior& owner, const platform::Str& templateName, platform::Vector2 at) {
  if (templateName.str().empty()) return;
  owner.SpawnObject(templateName, platform::Str(kAbilityVfxPool), at, true);
}

}  // namespace KDR::Ability
