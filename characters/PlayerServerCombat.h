#pragma once
// The server's side of a player's fight that the player object leaves to the features: the revive
// command and the artifact skill. Served once at start-up, with the other feature calls.

#include <cstdint>

#include "platform/records/DateTime.h"

class PlayerBehavior;
namespace KDR::DataModels::BaseModels {
struct Equipment;
}

namespace PlayerServerCombat {

// A dead sender comes back to life where it fell, at full health; a living one changes nothing.
void Revive(PlayerBehavior& player, bool far, int32_t apiToken);

// Why a skill command changed nothing.
enum class SkillRefusal { None, NotLoggedIn, Dead, NoArtifact, NotOnPvp, CoolingDown };
// The worn artifact's skill, where the sender may fight other players and its cooldown is over: the
// next use moves on by the artifact's CoolDown stat, and once that is stored the skill acts (heals,
// buffs the caster's side or debuffs the other within its Radius, at most NumberTarget of them) and
// every observer sees it. A refusal changes nothing.
SkillRefusal UseSkill(PlayerBehavior& player, int32_t apiToken);
// The area skills: heal the caster's side by the artifact's Health stat; give it, or the characters
// the caster may attack, the artifact's effect stats for its Duration.
void LogicBuffHealthAoe(PlayerBehavior& caster, const KDR::DataModels::BaseModels::Equipment& artifact);
void LogicBuffAoe(PlayerBehavior& caster, const KDR::DataModels::BaseModels::Equipment& artifact,
                  platform::DateTime now);
void LogicDebuffAOE(PlayerBehavior& caster, const KDR::DataModels::BaseModels::Equipment& artifact,
                    platform::DateTime now);

void ServeCombatCalls();

}  // namespace PlayerServerCombat
