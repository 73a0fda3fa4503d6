#pragma once
// The server's side of a player's fight that the player object leaves to the features: the revive
// commands (in place, in the clan village, paid), the end of protection, the clan revive timer and
// the artifact skill. Served once at start-up, with the other feature calls.

#include <cstdint>

#include "platform/records/DateTime.h"
#include "platform/records/Nullable.h"

class PlayerBehavior;
namespace KDR::DataModels::BaseModels {
struct Equipment;
}

namespace PlayerServerCombat {

// A dead sender comes back to life at full health: where it fell, or (`far`) in its clan's village
// for one of its free clan revives. A living sender, or a far revive without a village or a free
// revive, changes nothing.
void Revive(PlayerBehavior& player, bool far, int32_t apiToken);
// The paid far revive: in the clan village for the configuration's CostQMBuyReviveClan of the
// premium currency, once the wallet PIN is right, while the sender is dead, its clan has a village
// and it holds no free clan revive. Answered by RpcReviveClanVillageWithQM with the price paid
// once stored; a refusal changes nothing and answers 0 (a wrong PIN RpcWrongPassCode first).
void ReviveFarWithQM(PlayerBehavior& player, int32_t apiToken, platform::Str passcode);
// The sender gives up its protection; nothing when it has none.
void EndProtection(PlayerBehavior& player, int32_t apiToken);
// Answered by RpcGetTimeReviveClan: the seconds until the next free clan revive (the revives due
// granted first) and the time text of the last one granted.
void GetTimeReviveClan(PlayerBehavior& player, int32_t apiToken);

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
