// The mob's step: the server tick, the simulation step in its order, target choice and drop,
// movement, death and revival.
#include <algorithm>
#include <cmath>

#include "characters/CharacterBody.h"
#include "characters/CharacterExtension.h"
#include "characters/CharacterPorts.h"
#include "characters/ports/ICharacterBuffs.h"
#include "characters/ports/ICharacterEffects.h"
#include "core/ports/ISoundManager.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/Clan.h"
#include "events/CharacterEvents.h"
#include "mobs/MobBehavior.h"
#include "mobs/MobManager.h"
#include "mobs/VisualRange.h"
#include "net/NetworkPoolManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/SideGuards.h"
#include "ui/ports/IFinalWarManager.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector2;
using platform::Vector3;

namespace {

// Vector equality's tolerance: a squared distance below this is no move.
constexpr float kSamePositionSqr = 9.9999994e-11f;
// A length below this counts as standing still: MoveTo then uses a zero direction instead of
// dividing by a tiny length, and ClientDisplayState leaves the facing as it is.
constexpr float kMinMovement = 1e-5f;

Vector2 Flat(Vector3 v) { return {v.x, v.y}; }

// The grid cell nearest to a point, with z ignored: (3.2, 7.8) falls in cell (3, 8).
platform::Vector2Int CellOf(Vector3 p) { return {KDR::Numeric::RoundToInt(p.x), KDR::Numeric::RoundToInt(p.y)}; }

// Only a character the final war can mark is ever out of it.
bool IsOutOfFinalWar(const CharacterBehavior& c) {
  const IFinalWarManager* war = platform::Service<IFinalWarManager>::Get();
  const IMarkerCharacter* marker = CharacterPorts::MarkerOf(&c);
  return war && marker && war->IsEliminated(*marker);
}

// The pairs a mob never fights and the characters out of the final war.
bool IsIgnored(const MobBehavior& mob, const CharacterBehavior* c) {
  // Null gives false here, so a caller that goes on to use the character has to test for null
  // itself.
  return c && (CharacterBehavior::IsMobTrapOrSiegeInteraction(&mob, c) || IsOutOfFinalWar(*c));
}

// Removes the entries that are gone or that `drop` says so, scanning from the last to the first.
template <class Drop>
bool RemoveFromBack(std::vector<platform::Ref<CharacterBehavior>>& list, Drop&& drop) {
  bool removed = false;
  // Going backwards, an erase shifts only entries already visited, so none is skipped. The test
  // runs before the decrement, which lets the unsigned index stop cleanly at zero and handles an
  // empty list.
  for (std::size_t i = list.size(); i-- > 0;) {
    CharacterBehavior* c = list[i].get();
    if (!c || drop(c)) {
      list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
      removed = true;
    }
  }
  return removed;
}

// Removes each entry that refers to `c`, duplicates included.
void RemoveCharacter(std::vector<platform::Ref<CharacterBehavior>>& list, const CharacterBehavior* c) {
  std::erase_if(list, [c](const platform::Ref<CharacterBehavior>& e) { return e.get() == c; });
}

}  // namespace

// ---- the server tick

void MobBehavior::ServerTick(float step) {
  if (!platform::GuardServer("System.Void MobBehavior::ServerTick(System.Single)")) return;
  const Vector3 position = transform().position();
  WorldManager* world = WorldManager::Existing();
  RuntimeLandData* land = world ? world->GetLandData(CellOf(position)) : nullptr;
  if (const IFinalWarManager* war = platform::Service<IFinalWarManager>::Get()) {
    const std::string_view landName = land ? std::string_view(land->LandName()) : std::string_view();
    if (const RuntimeAreaController* village = war->GetProtectedVillage(*this, landName)) {
      // The current position is passed twice, so this corrects where the mob stands rather than a
      // move. No result ends the tick before buffs, effects and the simulation step.
      const std::optional<Vector2> corrected =
          war->ResolveVillagePosition(village, land, Flat(position), Flat(position), false, false);
      if (!corrected) return;
      if ((*corrected - Flat(position)).sqrMagnitude() >= kSamePositionSqr) {
        const Vector3 placed{corrected->x, corrected->y, 0};
        transform().SetPosition(placed);
        // The anchor and the movement goal move with the mob. Otherwise ChaseTarget would measure
        // its leash from the old place and MoveTo would walk back towards the old goal.
        startPosition = targetMovement = placed;
        TargetToChase = nullptr;
      }
    }
  }
  const Containers& containers = ItemContainers();
  // Buffs and effects tick before Simulate, so the step already works with whatever they changed.
  if (containers.buffs) containers.buffs->ServerTick(step);
  if (containers.effects) containers.effects->ServerTick(step);
  // Holds the step only while Simulate runs. Simulate's early returns also come back here, so the
  // value is cleared on those paths too.
  serverTickDeltaTime = step;
  Simulate(step);
  serverTickDeltaTime = 0;
}

// ---- the simulation step

void MobBehavior::Simulate(float step) {
  const WorldManager* world = WorldManager::Existing();
  if (!world || !world->IsMapInitialized() || !isInitialized) return;
  // Comes before any choice of target, so neither the fight target, the chase target nor the
  // sensing list carries an ignored character into the rest of the step.
  ClearIgnoredCombatTargets();

  CharacterBody* body = body_.get();
  // While the body is not shown it just keeps up with the mob's position, and the step ends
  // without death checks, movement or attacks.
  if (body && !body->isShowBody) {
    body->SetPosition(transform().position());
    return;
  }

  const bool server = OnServer();
  const bool client = OnClient();
  if (server) {
    RefreshAreaDataIfNeeded(step);
    // Zeroing the health before ServerCheckDead makes a summon without a valid summoner die in
    // this same step.
    if (isSummonMob && !IsSummonerValidForCurrentFrame()) SetHealth(0);
    ServerCheckDead();
    if (characterState != CharacterState::Dead) {
      // A positive idleTime1 holds the mob in Idle and skips abilities, movement and attacks. With
      // 1 left and steps of 0.25, three steps are idle and the fourth reaches 0 and carries on.
      idleTime1 -= step;
      if (idleTime1 > 0) {
        SetCharacterState(CharacterState::Idle);
        return;
      }
      abilitySet.UpdateAll(step);
    }
  } else if (client) {
    ClientCheckDead();
    if (characterState != CharacterState::Dead) abilitySet.UpdateAll(step);
  }

  // Health is read again after the abilities ran, so a mob they brought below 1 stops here as
  // well. deadTime grows on each such step, and revival waits until it exceeds reviveTime.
  if (GetHealth() < 1) {
    deadTime += step;
    SetCharacterState(CharacterState::Dead);
    if (client) SetupVisual();
    if (server && canRevive && deadTime > reviveTime) Revive();
    return;
  }

  if (server) OnServerSimulate(step);

  // A new target is needed when there is none or when the current one is no longer in `enermies`.
  // A target set without being listed there is therefore replaced as soon as the list has entries.
  if (!enermies.empty() && (!enermy || !HasEnemy(enermy.get()))) {
    enermy = SelectTarget(enermies, true);
    if (canChase && enermy) TargetToChase = &enermy->gameObject();
  }

  // At most one kind of movement runs per step: following a summoner comes before chasing, and
  // chasing before roaming. With movementByAbility set, none of them runs.
  if (!movementByAbility) {
    if (isSummonMob) {
      FollowSummoner();
    } else if (canChase) {
      ChaseTarget();
    } else if (canMove) {
      Roam();
    }
  }

  if (visualRange) PickFromVisualRange();

  if (server) {
    const float stop = GetMovementStopDistance();
    // Squared lengths are compared to avoid a square root: a stop distance of 0.5 means moving
    // only while the squared distance is above 0.25. A mob within that distance does not call
    // MoveTo, so timeMove stands still too.
    if ((transform().position() - targetMovement).sqrMagnitude() > stop * stop) {
      MoveTo(targetMovement);
      UpdateLandData(false);
    }
  } else if (client && platform::Time::frameCount() % 10 == 0) {
    UpdateLandData(false);
  }

  if (client) {
    ClientDisplayState();
    if (!MobBehaviorRaise::Simulate(healTime, heal, CharacterExtension::IsAlive(this), IsFullHealth(), Position2D()))
      healTime += step;
    ClientCheckDameOverTime();
  }
  if (server) ServerStateAndRegeneration(step);

  // Attacking before DropTarget lets a target killed by this step's hit be released in the same
  // step.
  Attack(step);
  DropTarget();

  if (mobId == ShieldIgnoringMobId) {
    if (CharacterBehavior* target = enermy.get(); target && target->HasAutoShield()) {
      // The target leaves both lists; left in either one, it could be offered as a candidate
      // again.
      RemoveCharacter(enermies, target);
      if (VisualRange* range = visualRange.get()) range->OnRemoveEnermy(target);
    }
    enermy = nullptr;
  }

  if (isLiveTime) liveTime += step;

  if (client) {
    SetupVisual();
    UpdateIcons();
  }
}

// Works out the shown state on the client. Attack depends on the distance between the two bodies,
// not the transforms that the server compares; otherwise the mob runs if its transform has moved
// since lastPosition and idles if not.
void MobBehavior::ClientDisplayState() {
  CharacterBody* body = body_.get();
  CharacterBehavior* target = enermy.get();
  const ICharacterBody* targetBody = target ? target->Body() : nullptr;
  const Vector3 position = transform().position();
  const Vector3 before = lastPosition;
  CharacterState state;
  if (target && body && targetBody && canAttack &&
      (Flat(body->Position()) - Flat(targetBody->Position())).magnitude() < attackRange) {
    state = CharacterState::Attack;
  } else {
    state = (Flat(position) - Flat(lastPosition)).magnitude() > 0 ? CharacterState::Run : CharacterState::Idle;
    lastPosition = position;
  }
  ClientSetCharacterState(state);
  const Vector3 moved = position - before;
  if (moved.magnitude() >= kMinMovement) {
    // Only the sign of x decides the facing. A move of (-3, 4) gives -0.6 and turns the mob left,
    // while a purely vertical move keeps the old direction.
    const float x = moved.x / moved.magnitude();
    if (x > 0) direction = Direction::R;
    if (x < 0) direction = Direction::L;
  }
}

// Sets the state after movement and just before Attack, which acts only on CharacterState::Attack.
// Reach is measured between transforms, and a target exactly at attackRange counts as in reach.
void MobBehavior::ServerStateAndRegeneration(float step) {
  CharacterBehavior* target = enermy.get();
  const bool inReach =
      target && (target->transform().position() - transform().position()).sqrMagnitude() <= attackRange * attackRange;
  SetCharacterState(inReach && canAttack ? CharacterState::Attack : CharacterState::Idle);
  // A positive `heal` works until health is full; a negative one drains the mob while it is alive,
  // through the same AddHealth call. healTime keeps growing while nothing is due, so the first
  // pulse after a wound can come at once.
  const bool regenerate = (heal > 0 && !IsFullHealth()) || (heal < 0 && CharacterExtension::IsAlive(this));
  if (healTime > 1 && regenerate) {
    healTime = 0;
    AddHealth(KDR::Numeric::ToInt32(heal));
  } else {
    healTime += step;
  }
  CheckDameOverTime(step);
}

void MobBehavior::Attack(float step) {
  if (characterState != CharacterState::Attack) {
    // With isDelayAttack, leaving the Attack state discards the time gathered, so the next fight
    // starts with a full wait. Other mobs keep it and may strike sooner.
    if (isDelayAttack) hitTime = 0;
    return;
  }
  if (OnClient()) {
    const CharacterBehavior* target = enermy.get();
    const ICharacterBody* own = body_.get();
    const ICharacterBody* theirs = target ? target->Body() : nullptr;
    // The 0.3 dead zone keeps the mob from flipping left and right when the target is almost
    // straight above or below it.
    if (own && theirs && std::fabs(theirs->Position().x - own->Position().x) > 0.3f)
      direction = theirs->Position().x > own->Position().x ? Direction::R : Direction::L;
  }
  if (!OnServer()) return;
  // The timer must exceed hitSpeed, not just equal it. With hitSpeed 1 and steps of 0.5 it goes
  // 0.5, 1, 1.5, and the fourth call strikes.
  if (hitTime <= hitSpeed) {
    hitTime += step;
    return;
  }
  hitTime = 0;
  if (!enermy) return;
  if (KDR::Ability::OnAttackAbility* onAttack = abilitySet.onAttackAbility.get()) onAttack->CheckAbility();
  // The target is read only after CheckAbility, because the ability may have changed or cleared
  // it.
  CharacterBehavior* target = enermy.get();
  if (!target) return;
  // The chance of an area hit is drawn only when multitarget is at least 10; otherwise the single
  // target is hit.
  if (multitarget >= 10 && platform::Random::value() < GetNormalAttackAoEChance())
    LogicHitAoe();
  else
    LogicHitTarget(target);
}

// Releases a target that is dead, out of keeping distance or no longer valid. That distance is the
// sensing range, or attackRange for a mob without one: with range 4, a target at 5 is dropped (25
// > 16) and one at exactly 4 is kept.
void MobBehavior::DropTarget() {
  CharacterBehavior* target = enermy.get();
  if (!target) {
    enermy = nullptr;
    return;
  }
  const VisualRange* range = visualRange.get();
  const float keep = range ? range->GetRange() : attackRange;
  const bool dead = target->GetHealth() < 1;
  const bool far = (target->transform().position() - transform().position()).sqrMagnitude() > keep * keep;
  if (!dead && !far && IsCurrentTargetValid(target)) return;
  RemoveCharacter(enermies, target);
  // Only a dead target is also taken out of the sensing range here; a living one that is dropped
  // stays in that list.
  if (dead)
    if (VisualRange* r = visualRange.get()) r->OnRemoveEnermy(target);
  enermy = nullptr;
}

// ---- targets

CharacterBehavior* MobBehavior::SelectTarget(std::span<const platform::Ref<CharacterBehavior>> candidates,
                                             bool applyTeamFilter) {
  // The team rule needs both the mob's setting and the caller's request. Simulate asks for it when
  // choosing from `enermies`; ChaseTarget does not when choosing from the sensing range.
  const bool teamFilter = applyTeamFilter && onlyTargetByTeamId;
  const Str ownTeam = teamFilter ? GetTeamId() : Str("");
  // The first candidate to pass wins, so list order decides and distance plays no part.
  for (const platform::Ref<CharacterBehavior>& candidate : candidates) {
    CharacterBehavior* c = candidate.get();
    if (!c || IsIgnored(*this, c)) continue;
    if (mobId == ShieldIgnoringMobId && c->HasAutoShield()) continue;
    // A mob with no team skips this filter. For a mob of team "A", candidates with no team or team
    // "A" are passed over and one of team "B" can be taken.
    if (teamFilter && !ownTeam.empty()) {
      const Str theirs = c->GetTeamId();
      if (theirs.empty() || theirs == ownTeam) continue;
    }
    return c;
  }
  return nullptr;
}

// Looks only at the ignore rules; DropTarget tests health and distance itself.
bool MobBehavior::IsCurrentTargetValid(const CharacterBehavior* target) {
  return target && !IsMobTrapOrSiegeInteraction(this, target) && !IsOutOfFinalWar(*target);
}

// A null or ignored character leaves the current target unchanged. Call AddCandidate first, or
// Simulate may replace the target because it is not in `enermies`.
void MobBehavior::SetEnermy(CharacterBehavior* target) {
  if (!target || IsIgnored(*this, target)) return;
  enermy = target;
}

// Keeps null and duplicates out of the list. New entries go to the end, so SelectTarget considers
// them last.
void MobBehavior::AddCandidate(CharacterBehavior* target) {
  if (target && !HasEnemy(target)) enermies.emplace_back(target);
}

void MobBehavior::ClearIgnoredCombatTargets() {
  const auto ignored = [this](const CharacterBehavior* c) { return IsIgnored(*this, c); };
  bool removed = RemoveFromBack(enermies, ignored);
  // The removal stands on the left of `||` so that it runs even when the first list already lost
  // an entry.
  if (VisualRange* range = visualRange.get()) removed = RemoveFromBack(range->Targets, ignored) || removed;
  bool targetCleared = false, chaseDropped = false;
  if (CharacterBehavior* target = enermy.get(); target && ignored(target)) {
    enermy = nullptr;
    targetCleared = true;
  }
  if (platform::GameObject* chased = TargetToChase.get())
    if (ignored(chased->GetComponent<CharacterBehavior>())) {
      TargetToChase = nullptr;
      chaseDropped = true;
    }
  // The mob halts where it stands if its fight or chase target was cleared, or if a removal leaves
  // it with neither. Losing a mere candidate does not disturb a mob that still has one of them.
  // The zeroed refresh timer lets the next chase take its goal at once.
  if (chaseDropped || targetCleared || (removed && !enermy && !TargetToChase)) {
    targetMovement = transform().position();
    chaseTargetRefreshTimer = 0;
    timeMove = 0;
  }
}

void MobBehavior::PickFromVisualRange() {
  VisualRange* range = visualRange.get();
  // Acts only when there is no target, and looks at the front entry alone; if that one cannot be
  // attacked, nothing is picked in this step.
  if (!range || enermy || range->Targets.empty()) return;
  CharacterBehavior* first = range->Targets.front().get();
  if (!first || !CanAttack(first)) return;
  AddCandidate(first);
  SetEnermy(first);
}

// ---- movement

void MobBehavior::ChaseTarget() {
  VisualRange* range = visualRange.get();
  if (!range) return;
  const float step = MobDeltaTime();
  timeBack += step;
  const bool nobodyInSight = range->Targets.empty();
  // timeBack restarts at each return, so for maxTimeReturn afterwards the mob patrols and picks no
  // chase target from its range. A TargetToChase set elsewhere is still handled below.
  if ((!TargetToChase && nobodyInSight) || timeBack < maxTimeReturn) {
    PatrolMovement();
  } else if (!TargetToChase) {
    if (CharacterBehavior* picked = SelectTarget(range->Targets, false)) TargetToChase = &picked->gameObject();
  }
  platform::GameObject* chasedObject = TargetToChase.get();
  if (!chasedObject) return;
  CharacterBehavior* chased = chasedObject->GetComponent<CharacterBehavior>();
  // The chased character becomes the fight target if there is none. Listing it first makes
  // Simulate's HasEnemy test accept it.
  if (!enermy && chased) {
    AddCandidate(chased);
    SetEnermy(chased);
  }
  const float leash = chaseRadius * chaseRadius;
  // The leash runs from startPosition: with chaseRadius 5, a mob 6 away has 36 > 25 and turns
  // back. An empty sensing range ends the chase too. A static mob only restarts timeBack and keeps
  // its chase target.
  if ((transform().position() - startPosition).sqrMagnitude() > leash || range->Targets.empty()) {
    if (isStaticPos)
      timeBack = 0;
    else
      ReturnToStart();
    return;
  }
  // The goal is renewed at intervals, and in between the mob heads for the last recorded position.
  // A goal beyond the leash sends a non-static mob home before it gets there.
  chaseTargetRefreshTimer -= step;
  if (chaseTargetRefreshTimer > 0) return;
  chaseTargetRefreshTimer = CHASE_TARGET_REFRESH_INTERVAL;
  targetMovement = chasedObject->transform().position();
  if ((targetMovement - startPosition).sqrMagnitude() > leash && !isStaticPos) ReturnToStart();
}

// Gives up the chase and picks a random goal in a square around the start: from (10, 10) with
// radius 5, x and y each fall between 5 and 15. MoveTo limits the position on the way.
void MobBehavior::ReturnToStart() {
  timeBack = 0;
  TargetToChase = nullptr;
  timeMove = 0;
  const float dx = platform::Random::Range(-radius, radius);
  const float dy = platform::Random::Range(-radius, radius);
  targetMovement = {startPosition.x + dx, startPosition.y + dy, startPosition.z};
}

void MobBehavior::PatrolMovement() { WanderAround(isStaticPos ? originalPos : startPosition); }

// Centred on the mob's present place, so it can drift over time, whereas PatrolMovement stays
// around a fixed point.
void MobBehavior::Roam() { WanderAround(isStaticPos ? originalPos : transform().position()); }

void MobBehavior::WanderAround(Vector3 centre) {
  const float step = MobDeltaTime();
  const bool arrived =
      (transform().position() - targetMovement).sqrMagnitude() < minDistanceMovement * minDistanceMovement;
  // A goal not yet reached is kept until timeMove, which MoveTo advances, passes 10; this frees a
  // mob that cannot get there.
  if (!arrived && timeMove <= 10) return;
  timeMove = 0;
  if (timeWait > maxTimeWait) {
    // A fresh wait is drawn for each new goal, with averageTimeWait as its upper bound rather than
    // its mean.
    maxTimeWait = platform::Random::Range(0.0f, averageTimeWait);
    timeWait = 0;
    const float dx = platform::Random::Range(-radius, radius);
    const float dy = platform::Random::Range(-radius, radius);
    targetMovement = Clamped({centre.x + dx, centre.y + dy, centre.z});
  } else {
    timeWait += step;
  }
}

// Limits x and y through ClampPosition and puts the point at z 0.
platform::Vector3 MobBehavior::Clamped(Vector3 point) {
  const Vector2 clamped = ClampPosition(Flat(point), true);
  return {clamped.x, clamped.y, 0};
}

bool MobBehavior::InProtectedVillage() {
  const IFinalWarManager* war = platform::Service<IFinalWarManager>::Get();
  if (!war) return false;
  const RuntimeLandData* land = GetRuntimeLandData();
  return war->GetProtectedVillage(*this, land ? std::string_view(land->LandName()) : std::string_view()) != nullptr;
}

// Places the mob directly at its offset from the summoner, without using speed. It stays put when
// there is no summoner.
void MobBehavior::FollowSummoner() {
  const CharacterBehavior* s = summoner.get();
  if (!s) return;
  const Vector3 wanted = s->transform().position() + offsetToSummonner;
  const Vector3 current = transform().position();
  Vector3 placed;
  if (InProtectedVillage()) {
    const Vector2 valid = ValidateMovement(Flat(current), Flat(wanted));
    placed = {valid.x, valid.y, 0};
  } else {
    placed = Clamped(wanted);
  }
  // With goal and position equal, Simulate does not call MoveTo afterwards. Saving the old place
  // in lastPosition lets ClientDisplayState see the shift as running.
  targetMovement = placed;
  lastPosition = current;
  transform().SetPosition(placed);
}

void MobBehavior::MoveTo(Vector3 point) {
  if (!platform::GuardServer("System.Void MobBehavior::MoveTo(Vector3)")) return;
  const float step = MobDeltaTime();
  if (speed > 0) {
    const Vector3 position = transform().position();
    const Vector3 delta = point - position;
    const float length = delta.magnitude();
    const Vector3 direction3 = length < kMinMovement ? Vector3{} : delta / length;
    // The step is direction times speed times time: from (0, 0) towards (3, 4) with speed 2 and
    // time 0.5, the mob goes 1 unit to (0.6, 0.8).
    const float distance = speed * step;
    // Inside a protected village the whole move from old to new place is validated; elsewhere only
    // the end point is clamped.
    if (InProtectedVillage()) {
      const Vector2 valid = ValidateMovement(Flat(position), Flat(position + direction3 * distance));
      transform().SetPosition({valid.x, valid.y, 0});
    } else {
      const Vector3 moved = position + direction3 * distance;
      const Vector2 clamped = ClampPosition(Flat(moved), true);
      transform().SetPosition({clamped.x, clamped.y, moved.z});
    }
  }
  // Counted even at speed 0, so WanderAround's time limit still runs out for a mob that cannot
  // move.
  timeMove += step;
}

void MobBehavior::RefreshAreaDataIfNeeded(float step) {
  areaRefreshTimer -= step;
  const platform::Vector2Int cell = CellOf(transform().position());
  // Land data is refreshed on the first call, on entering another cell, or when the timer runs
  // out; otherwise the step skips the work.
  if (hasAreaCheckPosition && cell == lastAreaCheckPosition && areaRefreshTimer > 0) return;
  areaRefreshTimer = AREA_REFRESH_INTERVAL;
  lastAreaCheckPosition = cell;
  hasAreaCheckPosition = true;
  UpdateLandData(false);
}

// ---- death and revival

void MobBehavior::ServerCheckDead() {
  // A mob already in the Dead state stops here, so the death steps below run once per death.
  if (characterState == CharacterState::Dead) return;
  if (!(GetHealth() < 1 || (isLiveTime && liveTime > maxLivetime))) return;
  SetCharacterState(CharacterState::Dead);
  // A mob that dies of old age may still have health; zeroing it makes Simulate's health test
  // treat it as dead too.
  SetHealth(0);
  abilitySet.CheckAll();
  if (gameObject().activeInHierarchy()) deadRoutine_ = StartCoroutine(OnDeadRoutine());
  SetupVisual();
}

// A mob that cannot revive goes back to the pool. One that can revive goes back only if it has a
// clan other than the royal one, and that clan's data is found and has no village; missing data
// keeps it in place.
bool MobBehavior::ShouldReturnToPoolOnDeath() const {
  if (!canRevive) return true;
  const std::string_view clan(clanId.Value());
  if (clan.empty() || clan == GameConst::ROYALFORCE_CLAN_KEY) return false;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::shared_ptr<BM::ClanData> data = hub ? hub->GetClanData(clan) : nullptr;
  return data && data->villageId.empty();
}

// The decision is made once, before the wait of timeReturnPool seconds, and is not checked again
// afterwards.
platform::Routine MobBehavior::OnDeadRoutine() {
  if (!ShouldReturnToPoolOnDeath()) co_return;
  co_yield platform::WaitForSeconds{timeReturnPool};
  ReturnToNetworkPool();
}

void MobBehavior::Revive() {
  deadTime = 0;
  SetCharacterState(CharacterState::Idle);
  DrawLifeTime();
  ResetMovementTarget();
  ResetBuffsAndEffects();
  OnUpdateStats();
  // Health comes last so that its value is read from the stats after OnUpdateStats has run.
  if (statData) SetHealth(KDR::Numeric::ToInt32(statData->GetStat(BM::StatType::Health)->value));
}

// Acts only when health and shown state disagree, so the death sound plays once per death and the
// visuals are set up again only on a change.
void MobBehavior::ClientCheckDead() {
  const bool noHealth = GetHealth() < 1;
  if (noHealth && characterState != CharacterState::Dead) {
    ClientSetCharacterState(CharacterState::Dead);
    if (ISoundManager* sound = platform::Service<ISoundManager>::Get())
      sound->PlaySounds(deadSounds, 0, 1, false, false);
  } else if (!noHealth && characterState == CharacterState::Dead) {
    ClientSetCharacterState(CharacterState::Idle);
  } else {
    return;
  }
  SetupVisual();
}

void MobBehavior::ReturnToNetworkPool() {
  if (!platform::GuardServer("System.Void MobBehavior::ReturnToNetworkPool()")) return;
  platform::GameObject& object = gameObject();
  // The mob is taken off each land's list and out of the MobManager before it is unspawned, so
  // neither keeps an object that is about to be reused or destroyed.
  if (WorldManager* world = WorldManager::Existing())
    for (const WorldManager::LandPtr& land : world->Lands())
      if (land) land->RemoveSpawnedMob(this);
  if (MobManager* manager = MobManager::Instance()) manager->Unregister(*this);
  platform::NetworkServer::UnSpawn(&object);
  NetworkPoolManager* pools = NetworkPoolManager::Instance();
  const std::string pool = PoolName();
  // The object goes back to the pool of its name if there is one; otherwise it is destroyed.
  if (pools && pools->HasPool(pool))
    pools->Return(pool, &object);
  else
    platform::NetworkServer::Destroy(&object);
}

void MobBehavior::DismissSummon() {
  if (!platform::GuardServer("System.Void MobBehavior::DismissSummon()")) return;
  // The summon fields are cleared before the return, so an object reused from the pool does not
  // start out tied to its old summoner.
  isSummonMob = false;
  summonerName = Str("");
  summoner = nullptr;
  ReturnToNetworkPool();
}
