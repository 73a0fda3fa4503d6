/*
 * Strikes everything inside a circle on the server, once or in timed waves. A routine fixes the
 * centre or impact point first, waits, makes sure the owner still exists and lives, and only then
 * asks physics which colliders overlap. Each character found passes a filter, takes damage through
 * AddHealth and, if that killed it, is settled in the same pass. AreaAttackRules holds the damage,
 * arena and gold arithmetic that the strikes share. Each ability keeps its own collider buffer and
 * reuses it for each strike, so its contents mean nothing once the next overlap has run.
 */
#include "mobs/AreaAttackAbilities.h"

#include <algorithm>
#include <numeric>

#include "characters/CharacterExtension.h"
#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "mobs/AbilityDraws.h"
#include "mobs/AbilityEffects.h"
#include "mobs/MobBehavior.h"
#include "mobs/MovementAbilities.h"
#include "mobs/VisualRange.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Service.h"
#include "platform/physics2d/ContactFilter2D.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkTime.h"

namespace KDR::Ability {

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector2;
using platform::Vector3;
using CharacterType = CharacterBehavior::CharacterType;

// ---- shared rules

int32_t AreaAttackRules::Damage(int32_t basicDamage, int32_t percentDamage, int32_t maxHealth) {
  // The division comes first, so the percentage works on whole hundreds of health. With basic 400,
  // 5 per cent and a maximum of 1,250 the result is 400 + 12 * 5 = 460; below 100 maximum health
  // the percentage adds nothing.
  return basicDamage + maxHealth / 100 * percentDamage;
}

bool AreaAttackRules::IsOutsideClosedArena(const CharacterBehavior& character) {
  // Arena -1 stands for no arena at all. A character whose id is neither -1 nor kOpenArenaId is
  // skipped by the filters below.
  const int32_t arena = character.GetArenaId();
  return arena == -1 || arena == kOpenArenaId;
}

bool AreaAttackRules::BothInOpenArena(const CharacterBehavior& a, const CharacterBehavior& b) {
  return a.GetArenaId() == kOpenArenaId && b.GetArenaId() == kOpenArenaId;
}

void AreaAttackRules::TakeGoldOnKill(PlayerBehavior& player, float goldOnKill) {
  const int64_t gold = player.GetGold();
  if (gold <= 0) return;
  // The product is truncated and then clamped to 0..gold, so neither a factor above 1 nor float
  // rounding of a large sum can raise the player's gold. Holding 105 with a factor of 0.9 leaves
  // 94.
  const int64_t kept = std::clamp<int64_t>(static_cast<int64_t>(goldOnKill * static_cast<float>(gold)), 0, gold);
  player.SetGold(static_cast<int32_t>(kept));
  // The gold is read back after SetGold, so the loss reported is what really left the player: 105
  // - 94 = 11. A factor of 1 still sends a message, with an amount of 0.
  const int64_t taken = gold - player.GetGold();
  const PlayerBehavior::CurrencyList lost{
      BM::CurrencyData(static_cast<int32_t>(std::max<int64_t>(taken, 0)), BM::CurrencyID::Gold)};
  player.RpcLooted(player.connectionToClient(), lost, {});
}

int32_t AreaAttackRules::Overlap(Vector2 center, float radius, int32_t targetLayer, HitBuffer& buffer) {
  const platform::ContactFilter2D filter =
      platform::ContactFilter2D::TriggersIncluded().WithLayerMask(Ability::GetTargetLayerMask(targetLayer));
  // Only the first entries, up to the returned count, belong to this call; later slots may still
  // hold colliders from an earlier strike.
  return platform::OverlapCircleNonAlloc(center, radius, filter, buffer);
}

// The gold is taken before the save, so the stored record already has the reduced amount. The save
// happens in the open arena too, where the gold is left alone.
void AreaAttackRules::SettlePlayerKill(PlayerBehavior& player, const CharacterBehavior& owner, float goldOnKill) {
  if (!BothInOpenArena(player, owner)) TakeGoldOnKill(player, goldOnKill);
  CharacterBehavior::SavePlayerObject(&player);
}

namespace {

// Yields null for an empty slot or for an object without a CharacterBehavior, and callers skip
// both.
CharacterBehavior* AreaHitCharacter(platform::Collider2D* collider) {
  return collider ? collider->gameObject().GetComponent<CharacterBehavior>() : nullptr;
}

void MarkAreaAdHit(CharacterBehavior& character, const CharacterBehavior& owner, int32_t damage) {
  // A blocked hit arrives here as 0 damage and must not count as a hit for the ad cooldown.
  if (damage <= 0) return;
  if (PlayerBehavior* player = character.AsPlayer()) player->MarkHitForAdCooldown(&owner);
}

}  // namespace

// ---- shock wave

bool ShockWaveAbility::Trigger() {
  if (platform::NetworkServer::active()) StartCoroutine(ShockWaveRoutine());
  return true;
}

platform::Routine ShockWaveAbility::ShockWaveRoutine() {
  CharacterBehavior* start = owner.get();
  if (!start) co_return;
  // The centre is settled once, before the first wait, so all waves land around the same point
  // even if the owner is moved meanwhile. A random offset is likewise drawn once for the whole
  // attack, not per wave.
  Vector2 center = start->Position2D();
  if (useRandomOffset) {
    center.x += AbilityDraws::Range(minOffsetCenter.x, maxOffsetCenter.x);
    center.y += AbilityDraws::Range(minOffsetCenter.y, maxOffsetCenter.y);
  } else {
    center = center + Vector2(offsetCenter.x, offsetCenter.y);
  }
  // The idle time adds up all entries of wavesDelay, including those beyond waveCount. An owner
  // that is not a mob gets no pause and no effect object, but its waves still strike.
  if (MobBehavior* mob = OwnerMob(*this)) {
    // The mob stands still, its abilities paused, for the whole attack.
    mob->idleTime1 = std::accumulate(wavesDelay.begin(), wavesDelay.end(), 0.0f);
    SpawnAbilityVfx(*mob, vfxTemplateName, center);
  }
  // The shortest of the three lengths wins, so that k is a valid index into both lists. A negative
  // waveCount is raised to 0 before the cast, since as an unsigned value it would become enormous.
  const std::size_t waves =
      std::min({static_cast<std::size_t>(std::max(waveCount, 0)), radius.size(), wavesDelay.size()});
  for (std::size_t k = 0; k < waves; ++k) {
    // Each delay counts from the wave before it: delays of 1 and 0.5 strike 1 and 1.5 seconds
    // after the start.
    co_yield platform::WaitForSeconds{wavesDelay[k]};
    // The owner may have died or been removed during the wait, so it is looked up again instead of
    // reusing `start`. Its death cancels the remaining waves.
    CharacterBehavior* current = owner.get();
    if (!current || !CharacterExtension::IsAlive(current)) co_return;
    StrikeWave(center, radius[k]);
  }
}

void ShockWaveAbility::StrikeWave(Vector2 center, float waveRadius) {
  CharacterBehavior* self = owner.get();
  if (!self) return;
  const int32_t count = AreaAttackRules::Overlap(center, waveRadius, targetLayer, hitColliderBuffer);
  for (int32_t i = 0; i < count; ++i)
    if (CharacterBehavior* character = AreaHitCharacter(hitColliderBuffer[static_cast<std::size_t>(i)]))
      StrikePlayer(*self, *character);
}

void ShockWaveAbility::StrikePlayer(CharacterBehavior& self, CharacterBehavior& character) {
  if (!CharacterExtension::IsAlive(&character) || !character.IsType(CharacterType::Player)) return;
  if (!AreaAttackRules::IsOutsideClosedArena(character) || character.IsWatchingAd()) return;
  if (!self.CanAttack(&character) || self.IsSameTeam(character)) return;
  // Temporary invincibility turns the hit into 0 damage without leaving the method, so the steps
  // below still run for it.
  const int32_t damage = self.ShouldBlockDamageByTemporaryInvincible(&character)
                             ? 0
                             : AreaAttackRules::Damage(basicDamage, percentDamage, character.GetMaxHealth());
  MarkAreaAdHit(character, self, damage);
  character.AddHealth(-damage);
  if (character.GetHealth() >= 1) return;
  if (PlayerBehavior* player = character.AsPlayer()) AreaAttackRules::SettlePlayerKill(*player, self, goldOnKill);
}

// ---- aimed shots

bool AreaShotAbility::Trigger() {
  if (platform::NetworkServer::active()) StartCoroutine(AreaShotRoutine());
  return true;
}

platform::Routine AreaShotAbility::AreaShotRoutine() {
  MobBehavior* mob = OwnerMob(*this);
  VisualRange* range = mob ? mob->visualRange.get() : nullptr;
  // The shot needs a mob with a sight range; for other owners the routine ends before any effect
  // is shown.
  if (!range) co_return;
  std::vector<CharacterBehavior*> candidates;
  for (const platform::Ref<CharacterBehavior>& seen : range->Targets)
    if (CharacterBehavior* c = seen.get(); c && CharacterExtension::IsAlive(c) && mob->CanAttack(c))
      candidates.push_back(c);
  if (candidates.empty()) co_return;
  CharacterBehavior* target =
      candidates[static_cast<std::size_t>(AbilityDraws::Range(0, static_cast<int32_t>(candidates.size())))];
  const Vector2 at = mob->Position2D();
  // Sight may still list a character that has moved beyond the range. If the drawn one has, the
  // shot is dropped and no other candidate is tried.
  if (Vector2::Distance(at, target->Position2D()) > range->GetRange()) co_return;
  SpawnAbilityVfx(*mob, laucherTemplateName, at);
  // The impact point is fixed now, while the strike comes after the delay, so a target that walks
  // out of the circle in time is not hit. Whoever stands there when the delay ends is struck
  // instead.
  const Vector2 impact = triggerAoeOnOwnerPos ? at : target->Position2D();
  if (!aoeTemplateName.str().empty()) {
    if (useSpawnMoveObject)
      mob->SpawnMovementObject(aoeTemplateName, at, impact, delay, platform::NetworkTime::time());
    else
      SpawnAbilityVfx(*mob, aoeTemplateName, impact);
  }
  if (delay > 0) co_yield platform::WaitForSeconds{delay};
  // Only the owner is looked up again. `target` must not be used after the wait, because that
  // character may be gone by then.
  CharacterBehavior* current = owner.get();
  if (!current || !CharacterExtension::IsAlive(current)) co_return;
  StrikeCircle(*current, impact);
}

void AreaShotAbility::ApplyDebuff(CharacterBehavior& character) const {
  // Buff id 0 means that no debuff is configured.
  if (buffAbilityData.buffId == 0) return;
  AddTimedEffectIfNew(character,
                      MakeTimedEffect(buffAbilityData.stats, buffAbilityData.duration, buffAbilityData.buffId));
}

// True means the character is left alone. The shield tests apply only with ignoreTargetHaveShield
// set: protection time then spares any character, the automatic shield only players. The team
// test, which includes clan mates, applies only with dontTargetMyTeam.
bool ShotAoeAbility::Spares(CharacterBehavior& self, CharacterBehavior& character) const {
  if (!self.CanAttack(&character)) return true;
  if (ignoreTargetHaveShield) {
    if (character.GetProtectionTime() > 0) return true;
    if (character.IsType(CharacterType::Player) && character.HasAutoShield()) return true;
  }
  if (!CharacterExtension::IsAlive(&character) || !AreaAttackRules::IsOutsideClosedArena(character)) return true;
  if (!character.IsType(CharacterType::Player) && !character.IsType(CharacterType::Mob)) return true;
  if (character.IsWatchingAd()) return true;
  return dontTargetMyTeam && self.IsSameTeamIncludeClan(character);
}

void ShotAoeAbility::StrikeCircle(CharacterBehavior& self, Vector2 impact) {
  const int32_t count = AreaAttackRules::Overlap(impact, radius, targetLayer, hitColliderBuffer);
  for (int32_t i = 0; i < count; ++i) {
    CharacterBehavior* character = AreaHitCharacter(hitColliderBuffer[static_cast<std::size_t>(i)]);
    if (!character || Spares(self, *character)) continue;
    // The debuff comes before the invincibility check, so a character that takes 0 damage can
    // still receive it.
    ApplyDebuff(*character);
    const int32_t damage = self.ShouldBlockDamageByTemporaryInvincible(character)
                               ? 0
                               : AreaAttackRules::Damage(basicDamage, percentDamage, character->GetMaxHealth());
    MarkAreaAdHit(*character, self, damage);
    character->AddHealth(-damage);
    PlayerBehavior* player = character->AsPlayer();
    if (!player || character->GetHealth() > 0) continue;
    // In the open arena the victim keeps its gold and the event manager, if there is one, is told
    // of the kill.
    if (AreaAttackRules::BothInOpenArena(*player, self)) {
      if (IEventManager* events = platform::Service<IEventManager>::Get())
        events->OnKillInArena(&self, player, player->GetArenaId());
    } else if (goldOnKill != 1) {
      // A factor of exactly 1 would take nothing, so the gold step and its loss message are
      // skipped for it.
      AreaAttackRules::TakeGoldOnKill(*player, goldOnKill);
    }
    CharacterBehavior::SavePlayerObject(player);
  }
}

void SummonShotAoeAbility::Init(CharacterBehavior* character) {
  AreaShotAbility::Init(character);
  // The cast gives null when the owner is not a mob, and StrikeCircle then returns without
  // striking.
  mobBehavior = platform::Ref<MobBehavior>(dynamic_cast<MobBehavior*>(character));
}

int32_t SummonShotAoeAbility::CappedDamage(const CharacterBehavior& target) const {
  const bool structure = target.IsType(CharacterType::Mob) || target.IsType(CharacterType::Building);
  // With basic 400, 10 per cent, a cap of 3000 and a maximum health of 50,000, a player would take
  // 400 + 500 * 10 = 5400 and is capped at 3000. A building with the same health takes 400 + 500 *
  // 1 = 900.
  return std::min(AreaAttackRules::Damage(basicDamage, structure ? 1 : percentDamage, target.GetMaxHealth()), maxDmg);
}

bool SummonShotAoeAbility::Spares(CharacterBehavior& character) const {
  MobBehavior* summon = mobBehavior.get();
  // Unlike ShotAoeAbility, the shield and team tests here depend on no setting, and buildings are
  // valid targets.
  if (!summon || !summon->CanAttack(&character)) return true;
  if (character.GetProtectionTime() > 0) return true;
  if (character.IsType(CharacterType::Player) && character.HasAutoShield()) return true;
  // The summoner is never hit.
  if (character.userName.Value() == summon->summonerName) return true;
  if (summon->IsSameTeamIncludeClan(character)) return true;
  if (!CharacterExtension::IsAlive(&character) || !AreaAttackRules::IsOutsideClosedArena(character)) return true;
  if (!character.IsType(CharacterType::Player) && !character.IsType(CharacterType::Mob) &&
      !character.IsType(CharacterType::Building))
    return true;
  return character.IsWatchingAd();
}

void SummonShotAoeAbility::StrikeCircle(CharacterBehavior& self, Vector2 impact) {
  MobBehavior* summon = mobBehavior.get();
  if (!summon) return;
  const int32_t count = AreaAttackRules::Overlap(impact, radius, targetLayer, hitColliderBuffer);
  for (int32_t i = 0; i < count; ++i) {
    CharacterBehavior* character = AreaHitCharacter(hitColliderBuffer[static_cast<std::size_t>(i)]);
    if (!character || Spares(*character)) continue;
    ApplyDebuff(*character);
    // The cap is applied before GetDamage sees the figure, so it limits that call's input and not
    // its result.
    int32_t damage = CappedDamage(*character);
    if (useDealDamage)
      damage = summon->GetDamage(character, static_cast<float>(damage));
    else if (summon->ShouldBlockDamageByTemporaryInvincible(character))
      damage = 0;
    if (character->IsType(CharacterType::Player)) MarkAreaAdHit(*character, self, damage);
    character->AddHealth(-damage);
    if (character->GetHealth() >= 1) continue;
    // The kill goes through the summon's own HandleKillTarget; the gold factor and the save used
    // by the other two attacks play no part here.
    self.HandleKillTarget(&self, character);
    BattleManagerLog::Log(BM::GameLogType::Info, "[SummonShotAoeAbility] " + character->userName.Value().str() +
                                                     " kill by summoner of " + summon->summonerName.str());
  }
}

}  // namespace KDR::Ability
