/*
 * Turns an attack into lost health: GetDamage gives a base amount, ResolveHit applies dodge,
 * critical and defence, and the result goes through the character's health port. LogicHitTarget
 * handles one target, and LogicHitAoe sends each character gathered around the current enemy
 * through that same path. Both, like the damage-over-time tick, stop unless the server guard
 * passes. A hit that leaves the target below one health ends in HandleKillTarget, while the tick
 * stops short of killing.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "characters/CharacterBehavior.h"
#include "characters/CharacterExtension.h"
#include "core/ports/ICharacterHealth.h"
#include "core/utils/Numeric.h"
#include "data/records/Stat.h"
#include "events/CharacterEvents.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "platform/replication/SideGuards.h"
#include "ui/ports/IFinalWarManager.h"

using KDR::DataModels::BaseModels::StatType;

// ---- health ----
// The item subsystem's health component, through its port; a character without one has none.

const CharacterBehavior::HealthParts& CharacterBehavior::Healths() const {
  // The port is looked up again when the object's component version changes, so repeated health
  // calls need no new search. A missing component is remembered as null in the same way, which is
  // why the callers test the port.
  const uint64_t version = gameObject().componentsVersion();
  if (healthParts_.version != version) {
    healthParts_.port = GetComponent<ICharacterHealth>();
    healthParts_.version = version;
  }
  return healthParts_;
}

float CharacterBehavior::GetHealth() const {
  const ICharacterHealth* port = Healths().port;
  return port ? static_cast<float>(port->GetValue()) : 0.0f;
}

int32_t CharacterBehavior::GetMaxHealth() const {
  const ICharacterHealth* port = Healths().port;
  return port ? port->GetMaxValue() : 0;
}

float CharacterBehavior::GetHealthRatio() const {
  const ICharacterHealth* port = Healths().port;
  return port ? port->GetRatio() : 0.0f;
}

bool CharacterBehavior::IsFullHealth() const {
  const ICharacterHealth* port = Healths().port;
  return port ? port->IsFull() : false;
}

void CharacterBehavior::SetHealth(int32_t value) {
  if (ICharacterHealth* port = Healths().port) port->SetValue(value);
}

void CharacterBehavior::AddHealth(int32_t amount) {
  if (ICharacterHealth* port = Healths().port) port->AddValue(amount);
}

void CharacterBehavior::SetFullHealth() {
  if (ICharacterHealth* port = Healths().port) port->SetFull();
}

void CharacterBehavior::RefreshMaxHealth() {
  if (ICharacterHealth* port = Healths().port) port->OnUpdateStats();
}

// Gives the amount before dodge, critical and defence. An override replaces the Damage stat, and a
// barred pairing gives 0, which LogicHitTarget takes as no hit at all.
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
  // Above 50 the chance grows in a straight line: 325 gives 275 / 550 * 0.7 = 0.35, 600 gives 0.7,
  // and the cap of 1 is reached near 836. NaN gives 0.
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
  // Trophies start to count at 51, and then in full: 50 add nothing, 51 add 510.
  if (GetTrophy() >= 51) score += static_cast<float>(GetTrophy()) * 10;
  return score;
}

int32_t CharacterBehavior::DiamondRateForRoll(float rate, int32_t roll) {
  // Negated so that a NaN rate also gives 1. At rate 1.5 a roll of 0 to 49 gives 2 and a higher
  // one 1; at 2.25 a roll below 25 gives 3 and the rest give 2.
  if (!(rate > 1)) return 1;
  if (rate <= 2) return (rate - 1) * 100 > static_cast<float>(roll) ? 2 : 1;
  return (rate - 2) * 100 > static_cast<float>(roll) ? 3 : 2;
}

int32_t CharacterBehavior::GetDiamondRate() const {
  return DiamondRateForRoll(diamondRate, platform::Random::Range(0, 100));
}

// ---- the server's hit resolution ----

CharacterBehavior::HitOutcome CharacterBehavior::ResolveHit(int32_t damage, const CharacterBehavior& attacker,
                                                            const CharacterBehavior& target, float dodgeRoll,
                                                            float criticalRoll) {
  HitOutcome out;
  if (damage <= 0) return out;
  // Accuracy is taken off dodge point for point: dodge 30 against accuracy 10 leaves 20, so a roll
  // of 15 dodges and a roll of 20 does not.
  const float dodgeChance = std::max(0.0f, target.dodge - attacker.accuracy);
  if (dodgeRoll < dodgeChance) {
    out.dodged = true;
    return out;
  }
  double value = damage;
  if (criticalRoll < attacker.critical) {
    out.critical = true;
    value *= 1.5 + std::max(0.0f, attacker.criticalBonus) / 100.0;
  }
  // Base damage 100 with a critical and a bonus of 50 is 200 here, and defence 100 halves it to
  // 100. Negative defence counts as 0, and the floor of 1 below makes a hit that was not dodged
  // cost something however high the defence.
  value = value * 100.0 / (100.0 + std::max(0.0f, target.defense));
  out.damage = std::max(1, KDR::Numeric::ToInt32(value));
  return out;
}

void CharacterBehavior::LogicHitTarget(CharacterBehavior* target) {
  if (!platform::GuardServer("System.Void CharacterBehavior::LogicHitTarget(CharacterBehavior)")) return;
  if (!target || target == this || !CanAttack(target)) return;
  const int32_t damage = GetDamage(target, std::nullopt);
  if (damage <= 0) return;
  const HitOutcome hit =
      ResolveHit(damage, *this, *target, platform::Random::Range(0.0f, 100.0f), platform::Random::Range(0.0f, 100.0f));
  const platform::Vector2 at = target->Position2D();
  platform::RemoteClient* attackerView = connectionToClient();
  platform::RemoteClient* targetView = target->connectionToClient();
  if (hit.dodged) {
    if (attackerView) RpcDodge(attackerView, at, true);
    if (targetView) target->RpcDodge(targetView, at, false);
    return;
  }
  // Recorded before the health change, because a killing blow leads to HandleKillMob, which reads
  // the participants to hand out rewards.
  if (characterType == CharacterType::Player) target->AddParticipate(userName.Value());
  target->AddHealth(-hit.damage);
  const auto show = [&](CharacterBehavior& on, platform::RemoteClient* view, bool isEnemy) {
    if (!view) return;
    if (hit.critical)
      on.RpcCriticalDamage(view, at, isEnemy, hit.damage);
    else
      on.RpcNormalDamage(view, at, isEnemy, hit.damage);
  };
  show(*this, attackerView, true);
  show(*target, targetView, false);
  if (target->GetHealth() < 1) HandleKillTarget(this, target);
}

void CharacterBehavior::LogicHitAoe() {
  if (!platform::GuardServer("System.Void CharacterBehavior::LogicHitAoe()")) return;
  CharacterBehavior* primary = enermy.get();
  if (!primary) return;
  const platform::Vector2 centre = primary->Position2D();
  RpcNormalAttackAoE(centre, range);
  // The area's characters are gathered before any hit, since a hit may end a character.
  std::array<platform::Collider2D*, 32> found{};
  const int32_t count =
      platform::OverlapCircleNonAlloc(centre, range, platform::ContactFilter2D::TriggersIncluded(), found);
  std::array<platform::Ref<CharacterBehavior>, 32> targets{};
  std::size_t n = 0;
  // The main target goes in first, so it is hit first and keeps its slot even when the circle is
  // crowded.
  targets[n++] = primary;
  for (int32_t i = 0; i < count; ++i) {
    CharacterBehavior* c = found[static_cast<std::size_t>(i)]->gameObject().GetComponent<CharacterBehavior>();
    if (!c || c == this || c == primary) continue;
    // A character with several colliders in the circle would otherwise be hit once for each of
    // them.
    if (std::any_of(targets.begin(), targets.begin() + static_cast<std::ptrdiff_t>(n),
                    [c](const platform::Ref<CharacterBehavior>& t) { return t.get() == c; }))
      continue;
    if (n < targets.size()) targets[n++] = c;
  }
  for (std::size_t i = 0; i < n; ++i)
    if (CharacterBehavior* c = targets[i].get()) LogicHitTarget(c);
}

void CharacterBehavior::CheckDameOverTime(float step) {
  if (!platform::GuardServer("System.Void CharacterBehavior::CheckDameOverTime(System.Single)")) return;
  damageOverTimeTimer += step;
  if (damageOverTimeTimer <= 1.0f) return;
  // Time past the second is dropped, not carried over: steps of 0.4 tick at 1.2 and start again
  // from 0.
  damageOverTimeTimer = 0;
  if (!CharacterExtension::IsAlive(this)) return;
  CharacterBehaviorRaise::DamageOverTimeStats stats;
  if (statData) stats.poisonDoT = statData->GetStat(StatType::PoisonDoT)->value;
  stats.poisonDefence = poisonDefense;
  stats.fireDoT = fireDot;
  stats.currentHealth = KDR::Numeric::ToInt32(GetHealth());
  const CharacterBehaviorRaise::DamageOverTimeTick tick = CharacterBehaviorRaise::DamageOverTimeAmounts(stats);
  const int32_t total = std::max(0, tick.poison) + std::max(0, tick.fire);
  // Leaves at least 1 health, since no kill handling follows here: with 30 health and 50 due, 29
  // is taken.
  if (total > 0) AddHealth(-std::min(total, stats.currentHealth - 1));
}
