/*
 * Runs two firing loops that share one pattern. Trigger callbacks keep Targets up to date, and
 * Step counts idleTimer down each frame, settles currentTarget and starts a shot. The shot is
 * drawn at once through the shooter, while its effect waits in a coroutine for the flight time, so
 * whatever is read after the wait has to be checked again. The single shot follows one character
 * to its hit; the area shot fixes a point at firing and searches that point when it lands.
 * OnUpdateStats feeds both loops with range and blast size.
 */
#include "mobs/ShotSkill.h"

#include <algorithm>
#include <limits>

#include "characters/CharacterExtension.h"
#include "mobs/MobBehavior.h"
#include "mobs/SiegeUnitBehavior.h"
#include "mobs/StatSyncBehavior.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "platform/replication/NetworkTime.h"
#include "world/manager/MonsterHelper.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::StatType;
using CharacterType = CharacterBehavior::CharacterType;

namespace {

// One counter per engine context; 0 stands for the first id, 1.
uint32_t& ProjectileCounter() {
  static const platform::ContextLocal<uint32_t> next;
  return next.Get();
}

// Leaves z out, so a difference in depth does not lengthen a flight.
float PlanarDistance(platform::Vector3 a, platform::Vector3 b) {
  return platform::Vector2{a.x - b.x, a.y - b.y}.magnitude();
}

platform::Vector2 Planar(platform::Vector3 v) { return {v.x, v.y}; }

bool IsCaravan(const CharacterBehavior& c) {
  return c.IsType(CharacterType::Building) && c.mobId == GameConst::MACHANDISE_BUILDING;
}

}  // namespace

// ---- single shots

uint32_t ShotSkill::AllocateProjectileId(uint32_t& next) {
  // With next at 0xFFFFFFFF the call returns that value and leaves 0 behind; the following call
  // reads 0, draws again, returns 1 and leaves 2. Zero has to stay unused because SpawnVfxOnTarget
  // returns it for a straight shot.
  uint32_t id = next++;
  if (id == 0) id = next++;
  return id;
}

uint32_t ShotSkill::AllocateProjectileId() {
  uint32_t& next = ProjectileCounter();
  if (next == 0) next = 1;
  return AllocateProjectileId(next);
}

void ShotSkill::SetNextProjectileId(uint32_t next) { ProjectileCounter() = next; }

// The synchronised value takes precedence over the owner's own stat whenever syncRange is set.
float ShotSkill::Range() const { return syncRange ? syncRange->Value() : OwnerStat(StatType::Range); }

void ShotSkill::OnUpdateStats() {
  const float range = Range();
  ApplyRangeColliderRadius(rangeCollider.get(), range);
  CharacterBehavior* owner = characterBehavior.get();
  if (!owner || !owner->IsSiegeUnit()) return;
  // Only a siege unit has its trigger switched by range. At range 0 the collected targets are
  // dropped here as well, so Step finds an empty list and cannot go on firing at characters listed
  // earlier.
  if (platform::CircleCollider2D* trigger = rangeCollider.get()) trigger->SetEnabled(range > 0);
  if (range <= 0) {
    Targets.clear();
    currentTarget = nullptr;
  }
  // Zero is passed on too: it is what clears the unit's visual targets and halts its rescans.
  if (auto* unit = dynamic_cast<SiegeUnitBehavior*>(owner)) unit->ApplyAttackRange(range);
}

void ShotSkill::OnTriggerEnter2D(platform::Collider2D& other) {
  // The glow comes before the client check because a pure client needs it too, while the target
  // list below is not kept there.
  UpdateAreaGlowForLocalPlayer(other, true);
  if (IsPureClient()) return;
  CharacterBehavior* c = CharacterOf(other);
  CharacterBehavior* owner = characterBehavior.get();
  if (!c || !owner || c == owner) return;
  const bool bySiegeUnit = owner->IsSiegeUnit();
  // With canTargetMob off, an ordinary mob is listed only if it has a clan, or if the owner is a
  // siege unit and the mob takes siege damage. Siege units and summoned mobs skip this filter and
  // are judged later by IsTargetEligible.
  if (!canTargetMob && c->IsType(CharacterType::Mob) && !c->IsSiegeUnit() && !c->IsSummonMob()) {
    const bool allowed = (bySiegeUnit && c->CanTakeDamageSiegeAsMob()) || !c->clanId->empty();
    if (!allowed) return;
  }
  if (IsCaravan(*c) && !bySiegeUnit) return;
  // A character with several colliders enters several times but is listed once.
  if (!HasTarget(c)) Targets.emplace_back(c);
}

void ShotSkill::OnTriggerExit2D(platform::Collider2D& other) {
  UpdateAreaGlowForLocalPlayer(other, false);
  if (!isInitialized) return;
  if (CharacterBehavior* c = CharacterOf(other)) RemoveTarget(c);
}

// Membership in Targets is part of the test, so a remembered currentTarget that has left the range
// stops being eligible.
bool ShotSkill::IsTargetEligible(CharacterBehavior* target) {
  CharacterBehavior* owner = characterBehavior.get();
  return target && owner && HasTarget(target) && owner->CanAttack(target) && !owner->IsSameTeam(*target);
}

uint32_t ShotSkill::SpawnVfxOnTarget(CharacterBehavior& target, platform::Vector3 aim, CharacterBehavior& shooter,
                                     float flightTime, double shotTime) {
  const platform::Vector2 start = Planar(transform().position());
  const platform::Str name(templateName);
  if (movementMode == ShotMovementMode::Normal) {
    shooter.SpawnMovementObject(name, start, Planar(aim), flightTime, shotTime);
    return 0;
  }
  const uint32_t projectileId = AllocateProjectileId();
  shooter.SpawnHommingMovementObject(name, start, Planar(aim), flightTime, target.netId(), projectileId, shotTime);
  return projectileId;
}

// Holds on to the current target as long as it is alive and eligible, even if another comes
// nearer: with the current one at distance 6, a newcomer at 2 is ignored. Only when the current
// one fails is the list searched, and the result, null included, is stored in currentTarget.
CharacterBehavior* ShotSkill::PickTarget() {
  if (IsTargetEligible(currentTarget.get()) && CharacterExtension::IsAlive(currentTarget.get()))
    return currentTarget.get();
  currentTarget = nullptr;
  CharacterBehavior* best = nullptr;
  float bestDistance = std::numeric_limits<float>::infinity();
  const platform::Vector3 at = transform().position();
  for (const auto& ref : Targets) {
    CharacterBehavior* c = ref.get();
    if (!CharacterExtension::IsAlive(c) || !IsTargetEligible(c)) continue;
    const float d = (c->transform().position() - at).magnitude();
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  currentTarget = best;
  return best;
}

float ShotSkill::ShotPeriod() const {
  const float hitSpeed = syncHitSpeed ? syncHitSpeed->Value() : OwnerStat(StatType::HitSpeed);
  // The floor keeps a hit speed of 0 from firing on every frame. The argument order matters: a NaN
  // hit speed compares false, so std::max returns its first argument, 0.25.
  return std::max(kMinShotPeriod, hitSpeed);
}

bool ShotSkill::Step(float deltaTime) {
  if (!isServer() || !IsAlive()) return false;
  // The timer runs on below zero while there is nothing to shoot, so a target that appears after a
  // long pause is fired at without further waiting.
  idleTimer -= deltaTime;
  if (idleTimer > 0 || Targets.empty()) return false;
  CharacterBehavior* target = PickTarget();
  CharacterBehavior* owner = characterBehavior.get();
  if (!target || !owner) return false;
  // Reloaded only once a target is found; a failed pick is tried again on the next frame.
  idleTimer = ShotPeriod();
  const platform::Vector3 aim = target->transform().position();
  // At speed 10 a target 25 units away gives 2.5 seconds. A speed of zero or less means no flight
  // time instead of a division by zero.
  const float flightTime = shotSpeed > 0 ? PlanarDistance(aim, transform().position()) / shotSpeed : 0.0f;
  SpawnVfxOnTarget(*target, aim, *owner, flightTime, platform::NetworkTime::time());
  ++shotsFired_;
  // A mob resolves its hits in its own attack; the skill of any other owner lands them.
  if (!owner->IsMobBehavior()) StartCoroutine(Land(platform::Ref<CharacterBehavior>(target), flightTime));
  return true;
}

// The target is held as a Ref because it may be destroyed during the flight. Owner and target are
// looked up and checked for life again after the wait, but range is not: a target that walked out
// of the trigger meanwhile is still passed to LogicHitTarget.
platform::Routine ShotSkill::Land(platform::Ref<CharacterBehavior> target, float flightTime) {
  co_yield platform::WaitForSeconds{flightTime};
  CharacterBehavior* owner = characterBehavior.get();
  CharacterBehavior* hit = target.get();
  if (!owner || !hit || !IsAlive() || !CharacterExtension::IsAlive(hit)) co_return;
  owner->LogicHitTarget(hit);
}

void ShotSkill::Update() { Step(platform::Time::deltaTime()); }

// ---- area shots

void ShotSkillAoE::OnUpdateStats() {
  const float range = syncRange ? syncRange->Value() : OwnerStat(StatType::Range);
  ApplyRangeColliderRadius(rangeCollider.get(), range);
  // The stat is a diameter and radiusAoE its half: a stat of 3 gives a blast radius of 1.5, used
  // both for the drawn circle and for the search in Blast.
  radiusAoE = (syncRadius ? syncRadius->Value() : OwnerStat(StatType::Radius)) * 0.5f;
}

void ShotSkillAoE::OnTriggerEnter2D(platform::Collider2D& other) {
  UpdateAreaGlowForLocalPlayer(other, true);
  if (IsPureClient()) return;
  CharacterBehavior* c = CharacterOf(other);
  if (!c || c == characterBehavior.get()) return;
  // Stricter than the single shot: a mob that is neither summoned nor in a clan is refused whoever
  // the owner is.
  if (c->IsType(CharacterType::Mob) && !c->IsSummonMob() && c->clanId->empty()) return;
  if (IsCaravan(*c)) return;
  if (!HasTarget(c)) Targets.emplace_back(c);
}

void ShotSkillAoE::OnTriggerExit2D(platform::Collider2D& other) {
  UpdateAreaGlowForLocalPlayer(other, false);
  if (!isInitialized) return;
  if (CharacterBehavior* c = CharacterOf(other)) RemoveTarget(c);
}

CharacterBehavior* ShotSkillAoE::NearestAttackable() {
  CharacterBehavior* owner = characterBehavior.get();
  if (!owner) return nullptr;
  const platform::CircleCollider2D* trigger = rangeCollider.get();
  // With a trigger radius of 5 a listed target at 5.9 can be chosen and one at 6 cannot. Without a
  // trigger the limit is 1.
  float best = (trigger ? trigger->radius() : 0.0f) + 1;
  CharacterBehavior* chosen = nullptr;
  const platform::Vector3 at = transform().position();
  for (const auto& ref : Targets) {
    CharacterBehavior* c = ref.get();
    if (!c || !owner->CanAttack(c)) continue;
    const float d = (c->transform().position() - at).magnitude();
    if (d < best) {
      best = d;
      chosen = c;
    }
  }
  return chosen;
}

bool ShotSkillAoE::Step(float deltaTime) {
  // A host is left out: only a dedicated server fires.
  if (!isServer() || isClient() || !IsAlive()) return false;
  idleTimer -= deltaTime;
  if (Targets.empty() || !(idleTimer < 0)) return false;
  CharacterBehavior* owner = characterBehavior.get();
  if (CharacterBehavior* current = currentTarget.get(); current && (!HasTarget(current) || !owner->CanAttack(current)))
    currentTarget = nullptr;
  if (!currentTarget) {
    CharacterBehavior* nearest = NearestAttackable();
    if (CharacterExtension::IsAlive(nearest)) currentTarget = nearest;
  }
  bool started = false;
  if (CharacterBehavior* current = currentTarget.get(); current && current->GetHealth() > 0) {
    StartCoroutine(Shot());
    started = true;
  }
  // Reloaded even when no shot started, so a failed attempt costs a full period, unlike in
  // ShotSkill. A hit speed of 1.5 gives 4 seconds between attempts.
  idleTimer = (syncHitSpeed ? syncHitSpeed->Value() : OwnerStat(StatType::HitSpeed)) + 2.5f;
  return started;
}

void ShotSkillAoE::Update() { Step(platform::Time::deltaTime()); }

void ShotSkillAoE::SpawnVfxOnTarget(platform::Vector3 aim, CharacterBehavior& shooter, float flightTime,
                                    double shotTime) {
  shooter.SpawnMovementPredict(platform::Str(bulletTemplateName), platform::Str(vfxBulletRangeTemplate),
                               platform::Str("VFX"), Planar(transform().position()), Planar(aim), flightTime, radiusAoE,
                               shotTime);
}

// The aim point is read once, before the wait, so a target that moves on can escape the blast and
// others standing there can be hit.
platform::Routine ShotSkillAoE::Shot() {
  CharacterBehavior* target = currentTarget.get();
  CharacterBehavior* owner = characterBehavior.get();
  if (!target || !owner) co_return;
  const platform::Ref<CharacterBehavior> aimed(target);
  const platform::Vector3 aim = target->transform().position();
  const float flightTime = shotSpeed > 0 ? PlanarDistance(aim, owner->transform().position()) / shotSpeed : 0.0f;
  const double shotTime = platform::NetworkTime::time();
  const bool shown =
      target->AsPlayer() ||
      (target->IsType(CharacterType::Mob) && (MonsterHelper::IsOrcRevenge(target->mobId) || target->IsSummonMob())) ||
      target->IsType(CharacterType::Building);
  // Governs the drawing only; a shot that is not shown still waits out its flight and explodes.
  if (shown) SpawnVfxOnTarget(aim, *owner, flightTime, shotTime);
  co_yield platform::WaitForSeconds{flightTime};
  CharacterBehavior* now = aimed.get();
  if (!now || !CharacterExtension::IsAlive(now) || !CharacterExtension::IsAlive(characterBehavior.get()))
    RemoveTarget(now);
  // Reached whether or not the target survived the flight; its death only takes it off the list.
  Blast(aim);
}

// Players qualify without a CanAttack test, whereas buildings need one and are hit only by a
// summoned mob's blast. Anyone watching an ad or with an arena id other than -1 is spared.
bool ShotSkillAoE::IsBlastTarget(CharacterBehavior& c) {
  CharacterBehavior* owner = characterBehavior.get();
  if (!owner || !CharacterExtension::IsAlive(&c) || c.IsWatchingAd() || c.GetArenaId() != -1) return false;
  switch (c.characterType) {
    case CharacterType::Player: return true;
    case CharacterType::Mob: return MonsterHelper::IsOrcRevenge(c.mobId);
    case CharacterType::Building: return owner->IsSummonMob() && c.mobId != kCaravanCardId && owner->CanAttack(&c);
    default: return false;
  }
}

int32_t ShotSkillAoE::Blast(platform::Vector3 aim) {
  CharacterBehavior* owner = characterBehavior.get();
  if (!owner) return 0;
  // Searches the physics world at landing time, not Targets. The buffer holds 64 colliders, not
  // characters, so in a dense crowd characters with several colliders use up places and the rest
  // go unhit.
  const int32_t count = platform::OverlapCircleNonAlloc(
      Planar(aim), radiusAoE, platform::ContactFilter2D::TriggersIncluded(), hitColliderBuffer);
  int32_t hits = 0;
  std::vector<const CharacterBehavior*> done;
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(hitColliderBuffer.size()); ++i) {
    platform::Collider2D* collider = hitColliderBuffer[static_cast<std::size_t>(i)];
    CharacterBehavior* c = collider ? CharacterOf(*collider) : nullptr;
    // A character with several colliders is hit once.
    if (!c || std::find(done.begin(), done.end(), c) != done.end() || !IsBlastTarget(*c)) continue;
    done.push_back(c);
    owner->LogicHitTarget(c);
    ++hits;
  }
  return hits;
}
