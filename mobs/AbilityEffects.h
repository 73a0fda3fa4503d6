#pragma once
// What the abilities that put timed stat effects or effect objects on characters share: the effect
// built from stats and a duration, added to a character's effects, and the pooled effect object.
#include <cstdint>
#include <memory>

#include "characters/CharacterBehavior.h"
#include "data/records/CharacterRecords.h"
#include "platform/engine/Vector.h"

class CharacterEffects;

namespace KDR::Ability {

using EffectPtr = std::shared_ptr<KDR::DataModels::BaseModels::Effect>;

// The stats under `effectId`, ending `seconds` from now on the effects' clock.
EffectPtr MakeTimedEffect(const KDR::DataModels::BaseModels::StatList& stats, double seconds, int32_t effectId);
// The character's effects component, or null.
CharacterEffects* EffectsOf(CharacterBehavior& character);
// Adds the effect; false without an effects component.
bool AddTimedEffect(CharacterBehavior& character, const EffectPtr& effect);
// Adds it only to a character with an effects component that lacks that effect id.
bool AddTimedEffectIfNew(CharacterBehavior& character, const EffectPtr& effect);
// The pool every ability effect object comes from.
inline constexpr const char* kAbilityVfxPool = "VFX";
// The owner shows the pooled effect at the point, when a name is set.
void SpawnAbilityVfx(CharacterBehavior& owner, const platform::Str& templateName, platform::Vector2 at);

}  // namespace KDR::Ability
