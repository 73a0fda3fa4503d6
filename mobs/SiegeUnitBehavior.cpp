/*
 * Decides what a siege unit may attack, which target it takes and how far it reaches. CanAttack is
 * the common gate: both SelectTarget and IsCurrentTargetValid go through it. The reach comes from
 * the shooting skill: RefreshAttackRange has the skill recompute its stats, and the skill calls
 * back into ApplyAttackRange. A positive range in turn lets TickVisualRescan run, which looks for
 * new targets while none is chased.
 */
#include "mobs/SiegeUnitBehavior.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "characters/CharacterBody.h"
#include "mobs/ShotSkill.h"
#include "mobs/VisualRange.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/replication/NetworkServer.h"

using CharacterType = CharacterBehavior::CharacterType;

void SiegeUnitBehavior::OnStartServer() {
  MobBehavior::OnStartServer();
  canAttackOtherMob = false;
  if (VisualRange* range = visualRange.get()) {
    range->CanTargetBuilding = true;
    range->canTargetMob = false;
  }
  // Units started together rescan at different moments.
  visualRescanTimer = platform::Random::Range(0.0f, VisualRescanInterval);
}

// A unit without a user clan attacks nothing. The base class is asked last, so the checks here can
// only narrow what it allows.
bool SiegeUnitBehavior::CanAttack(CharacterBehavior* target) {
  if (!target) return false;
  const std::string_view ownClan = clanId.Value().str();
  if (ownClan.empty() || !IsUserClan(ownClan)) return false;
  if (target->IsType(CharacterType::Building)) {
    const std::string_view theirs = target->clanId.Value().str();
    if (theirs.empty() || !IsUserClan(theirs)) return false;
  } else if (!target->CanTakeDamageSiegeAsMob()) {
    return false;
  }
  // Needed for both branches above, since neither compares the two clans.
  if (clanId.Value() == target->clanId.Value()) return false;
  if (IsBuildingAttackBlockedByVillageProtection(target)) return false;
  return MobBehavior::CanAttack(target);
}

float SiegeUnitBehavior::GetMovementStopDistance() const {
  if (!TargetToChase) return minDistanceMovement;
  // With a minimum of 1 and a range of 6 the unit halts 6 away and shoots from there; at range 0
  // it closes in to 1.
  return std::max(minDistanceMovement, attackRange);
}

void SiegeUnitBehavior::OnServerSimulate(float step) { TickVisualRescan(step); }

bool SiegeUnitBehavior::IsCurrentTargetValid(const CharacterBehavior* target) {
  auto* mutableTarget = const_cast<CharacterBehavior*>(target);
  if (CanAttack(mutableTarget)) return true;
  // The chase is dropped only if it concerns this very target. Clearing it also lets the rescan
  // timer run again.
  if (target && TargetToChase.get() == &target->gameObject()) TargetToChase = nullptr;
  return false;
}

bool SiegeUnitBehavior::NearlyEqual(float a, float b) {
  const float scale = std::max(std::fabs(a), std::fabs(b));
  // The tolerance is a millionth of the larger value: 100 and 100.00005 count as equal. The tiny
  // floor is there for two zeros, where the strict comparison would otherwise be 0 < 0 and fail.
  return std::fabs(a - b) < std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min());
}

bool SiegeUnitBehavior::IsStableTieBreakBefore(const CharacterBehavior* candidate, const CharacterBehavior* selected) {
  if (!selected) return true;
  if (!candidate) return false;
  // Code-unit order: std::string_view compares bytes as unsigned characters.
  return candidate->userName.Value().str() < selected->userName.Value().str();
}

CharacterBehavior* SiegeUnitBehavior::SelectTarget(std::span<const platform::Ref<CharacterBehavior>> candidates,
                                                   bool applyTeamFilter) {
  float best = std::numeric_limits<float>::infinity();
  CharacterBehavior* selected = nullptr;
  const platform::Vector3 at = transform().position();
  for (const platform::Ref<CharacterBehavior>& ref : candidates) {
    CharacterBehavior* c = ref.get();
    if (!c || !CanAttack(c)) continue;
    if (applyTeamFilter && IsSameTeam(*c)) continue;
    const float d = (c->transform().position() - at).sqrMagnitude();
    // The first acceptable candidate always enters here, because a finite distance is never nearly
    // equal to the infinite start value. Squared distances give the same order as real ones
    // without a square root.
    if (d < best && !NearlyEqual(d, best)) {
      selected = c;
      best = d;
    } else if (NearlyEqual(d, best) && IsStableTieBreakBefore(c, selected)) {
      selected = c;
      best = d;
    }
  }
  return selected;
}

bool SiegeUnitBehavior::TickVisualRescan(float step) {
  VisualRange* range = visualRange.get();
  if (!range || attackRange <= 0) {
    visualRescanTimer = 0;
    return false;
  }
  // A chase pauses the timer without resetting it: after 6 idle seconds and a chase, 4 more are
  // enough.
  if (TargetToChase) return false;
  visualRescanTimer += step;
  if (visualRescanTimer < VisualRescanInterval) return false;
  visualRescanTimer = 0;
  if (!platform::NetworkServer::active()) return false;
  range->RescanOverlaps();
  return true;
}

void SiegeUnitBehavior::ApplyAttackRange(float range) {
  attackRange = range;
  if (range <= 0)
    if (VisualRange* visual = visualRange.get()) visual->Targets.clear();
  if (CharacterBody* body = MobBody()) body->UpdateArea(range);
}

void SiegeUnitBehavior::RefreshAttackRange() {
  // Looked up only while the reference is empty, then kept. Without a skill the attack range stays
  // as it was.
  if (!rangeSkill) rangeSkill = GetComponentInChildren<ShotSkill>(true);
  if (ShotSkill* skill = rangeSkill.get()) skill->OnUpdateStats();
}
