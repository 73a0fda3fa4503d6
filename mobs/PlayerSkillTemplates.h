#pragma once
// Which building, tower or unit carries which skill is content: the rows' `skills` of the mob kinds'
// table (resources "Mobs/MobKinds"; a building card's row is read for its skills only). Each skill
// gets a child object "Skill" of its owner with the skill and its range trigger, wired to the stat
// synchronisers on the owner's object. The building templates and the mob templates both build
// through here.
#include <cstdint>

#include "mobs/MobKind.h"
#include "platform/engine/GameObject.h"

class CharacterBehavior;
class PlayerSkill;

namespace PlayerSkillTemplates {

// A new child "Skill" of `parent` carrying the row's skill for `character`, whose object holds the
// stat synchronisers; null (with a warning) for a kind this build does not know.
platform::Component* AddSkill(platform::GameObject& parent, CharacterBehavior& character,
                              const KDR::Mobs::MobSkillRow& row);
// Every skill of the row.
void AddSkills(platform::GameObject& parent, CharacterBehavior& character, const KDR::Mobs::MobKind& kind);
// The skills the built-in table gives the building card (read once per process).
void AddBuildingSkills(platform::GameObject& building, CharacterBehavior& character, int32_t cardId);

}  // namespace PlayerSkillTemplates
