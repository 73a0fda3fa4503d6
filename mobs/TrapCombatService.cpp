/*
 * Decides who may set a trap off and who is hurt by it, tells nearby players to draw the
 * explosion, and deals the damage. CanTrigger needs an Armed trap while CanDamage, the effect
 * broadcast and Detonate need a Triggered one, so the state must change between the contact and
 * the explosion. Both eligibility checks end in CanAttack, which shuts out the owner and the clan,
 * and both pass over a target already under an effect of the trap's element.
 */
#include "mobs/TrapCombatService.h"

#include <algorithm>
#include <unordered_set>

#include "characters/CharacterMap.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/ports/ICharacterEffects.h"
#include "characters/ports/IMerchandiseSkill.h"
#include "data/ports/IDataHub.h"
#include "mobs/TrapBehavior.h"
#include "net/MMOSpatialInterestManagement.h"
#include "platform/engine/Physics2D.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/PeerConnection.h"
#include "platform/replication/SideGuards.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::StatType;
using TrapState = TrapBehavior::TrapState;

namespace {

constexpr int32_t kFireEffect = 999, kFreezeEffect = 899, kPoisonEffect = 814, kWindEffect = 1732;

// A missing data hub counts like maintenance: no trap is set off and none deals damage.
bool HubAllowsTrapCombat() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  return hub && !hub->IsMaintenance();
}

// A trap without a clan has no clan mates, so two empty clan ids do not protect a target.
bool IsOfTrapClan(const TrapBehavior& trap, const CharacterBehavior& candidate) {
  return !trap.clanId->empty() && candidate.clanId.Value() == trap.clanId.Value();
}

}  // namespace

bool TrapBehavior::IsSupportedCombatTarget(const CharacterBehavior* player) {
  if (!player) return false;
  if (player->characterType == CharacterType::Player) return true;
  // A building is a target only while its merchandise skill runs, as told by the character itself
  // or by the skill lookup on its object; either one is enough.
  return player->characterType == CharacterType::Building && player->IsMerchandiseBuilding() &&
         (player->IsMerchandiseSkillRunning() || IMerchandiseSkill::IsRunningOn(player->gameObject()));
}

// An element matches when the trap has its direct or over-time stat and the target carries its
// effect. With fireStat 0 and fireDot 5, a target under kFireEffect matches; a trap with only
// freeze stats does not match that target. A character without an effects component never matches.
bool TrapBehavior::HasMatchingElementEffect(const CharacterBehavior* player) const {
  const ICharacterEffects* effects = player ? player->GetComponent<ICharacterEffects>() : nullptr;
  if (!effects) return false;
  if ((fireStat > 0 || fireDot > 0) && effects->HaveEffect(kFireEffect)) return true;
  if ((freezeStat > 0 || freezeDoT > 0) && effects->HaveEffect(kFreezeEffect)) return true;
  if ((poisonStat > 0 || StatValueOf(StatType::PoisonDoT) > 0) && effects->HaveEffect(kPoisonEffect)) return true;
  return windStat > 0 && effects->HaveEffect(kWindEffect);
}

// The trap's own exclusions come first and the base class rule has the last word, so a target must
// pass both.
bool TrapBehavior::CanAttack(CharacterBehavior* target) {
  if (!target || !target->AsPlayer() || !IsSupportedCombatTarget(target)) return false;
  if (target->userName.Value() == ownerCharacterId.Value()) return false;
  if (IsOfTrapClan(*this, *target)) return false;
  return CharacterBehavior::CanAttack(target);
}

bool TrapBehavior::CanTrigger(CharacterBehavior* candidate) {
  if (state.Value() != TrapState::Armed || !candidate) return false;
  PlayerBehavior* player = candidate->AsPlayer();
  if (!player || !IsSupportedCombatTarget(candidate)) return false;
  if (!HubAllowsTrapCombat()) return false;
  if (candidate->userName.Value() == ownerCharacterId.Value()) return false;
  if (IsOfTrapClan(*this, *candidate)) return false;
  // The shield keeps its bearer from setting the trap off. CanDamage does not ask for it itself,
  // so this test concerns the contact, not the blast.
  if (player->IsAutoShieldActived()) return false;
  if (HasMatchingElementEffect(candidate)) return false;
  return CanAttack(candidate);
}

bool TrapBehavior::CanDamage(CharacterBehavior* player) {
  return state.Value() == TrapState::Triggered && player && !HasMatchingElementEffect(player) && CanAttack(player);
}

// Takes the strongest stat, not the sum: fire 12 with poison 30 gives 30. Starting at 0 means
// negative stats count for nothing, and a result of 0 tells Detonate that the trap is not
// elemental.
float TrapBehavior::GetElementalPower() const {
  float power = 0;
  for (StatType type : {StatType::PoisonStat, StatType::PoisonDoT, StatType::FreezeStat, StatType::FreezeDoT,
                        StatType::FireStat, StatType::FireDot, StatType::Wind})
    power = std::max(power, StatValueOf(type));
  return power;
}

// Hits and kills are put down to the placer while that player is present and active, otherwise to
// the trap, so the result is never null.
CharacterBehavior* TrapBehavior::ResolveDamageSource() {
  PlayerBehavior* placer = owner.get();
  if (placer && placer->gameObject().activeInHierarchy()) return placer;
  return this;
}

void TrapBehavior::BroadcastExplosionVfx() {
  if (!platform::GuardServer("System.Void TrapBehavior::BroadcastExplosionVfx()")) return;
  // Must be called while the trap is still Triggered; in any other state nothing is sent.
  if (state.Value() != TrapState::Triggered || !characterMap) return;
  auto* interest = dynamic_cast<MMOSpatialInterestManagement*>(platform::NetworkServer::interestManagement());
  if (!interest) return;
  const float radius = static_cast<float>(std::max(0, interest->visRange));
  const platform::Vector3 at = transform().position();
  // The member list serves as a reusable buffer. It is emptied before the query and again at the
  // end, so no connection pointers are kept between explosions.
  explosionVfxRecipients.clear();
  interest->QueryConnections(at, radius, explosionVfxRecipients);
  const std::string_view signature = PlayerCallRegistry::RequirePlayerSignature("RpcTrapExplosionVfx");
  for (platform::RemoteClient* connection : explosionVfxRecipients) {
    if (!connection || !connection->isReady || !connection->identity()) continue;
    PlayerBehavior* player = connection->identity()->GetComponent<PlayerBehavior>();
    if (!player || player->characterType != CharacterType::Player || !player->gameObject().activeInHierarchy())
      continue;
    if (player->gameObject().scene() != gameObject().scene() || !player->characterMap) continue;
    // Equal coordinates can belong to another land or arena, so nearness alone does not make a
    // player a witness.
    if (player->GetLandType() != GetLandType() || player->GetArenaId() != GetArenaId()) continue;
    const platform::Vector3 p = player->transform().position();
    const float dx = p.x - at.x, dy = p.y - at.y, dz = p.z - at.z;
    // The distance is checked exactly, on all three axes, for what the query returned. With a
    // radius of 10, an offset of (6, 8, 0) gives 100 against 100 and is still served.
    if (dx * dx + dy * dy + dz * dz > radius * radius) continue;
    player->SendToOwner(signature, mobId, at, ExplosionRadius(), explosionVfxTemplateName);
  }
  explosionVfxRecipients.clear();
}

void TrapCombatService::Detonate(TrapBehavior* trap) {
  if (!platform::GuardServer("System.Void TrapCombatService::Detonate(TrapBehavior)")) return;
  if (!trap || trap->State() != TrapState::Triggered || !HubAllowsTrapCombat()) return;
  const float power = trap->GetElementalPower();
  // With neither elemental power nor a positive Damage stat there is nothing to deal, so the
  // physics query is spared.
  if (power <= 0 && !(trap->StatValueOf(StatType::Damage) > 0)) return;
  const platform::Vector3 at = trap->transform().position();
  std::vector<platform::Collider2D*> found =
      platform::Physics2D::OverlapCircleAll({at.x, at.y}, trap->ExplosionRadius());
  // The cap counts colliders, not players: a player with three colliders in the circle uses three
  // of the 64 places.
  if (found.size() > MaxAoeColliders) found.resize(MaxAoeColliders);
  std::unordered_set<const PlayerBehavior*> handled;
  CharacterBehavior* source = trap->ResolveDamageSource();
  for (platform::Collider2D* collider : found) {
    if (!collider) continue;
    PlayerBehavior* player = collider->GetComponentInParent<PlayerBehavior>();
    // A player with several colliders in the circle is hit once.
    if (!player || !handled.insert(player).second || !trap->CanDamage(player)) continue;
    // An empty optional, rather than 0, tells GetDamage that no elemental power applies.
    const int32_t damage = trap->GetDamage(player, power > 0 ? std::optional<float>(power) : std::optional<float>());
    if (damage <= 0) continue;
    player->MarkHitForAdCooldown(source);
    player->AddHealth(-damage);
    // Health is read back after the change, so the kill depends on what is left and not on the
    // damage figure.
    if (player->GetHealth() < 1) trap->HandleKillTarget(source, player);
  }
}
