/*
 * Gives characters timed stat effects or health and keeps a mob's reward buff in step between
 * server and clients. The area, sight and owner abilities build one effect per trigger and apply
 * it on the server. The reward ability draws its buff when it is initialised and again at each
 * reset, publishes the index through the sync component, and pays out when triggered with a living
 * player as last killer. Clients look the reward up by that replicated index.
 */
#include "mobs/BuffAbilities.h"

#include <algorithm>

#include "characters/CharacterExtension.h"
#include "data/ports/IDataHub.h"
#include "mobs/AbilityDraws.h"
#include "mobs/AbilityEffects.h"
#include "mobs/MobBehavior.h"
#include "mobs/MovementAbilities.h"
#include "mobs/VisualRange.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/SideGuards.h"

namespace KDR::Ability {

using CharacterType = CharacterBehavior::CharacterType;

// ---- area buff

bool BuffAbility::Trigger() {
  if (!platform::NetworkServer::active()) return false;
  StartCoroutine(BuffRoutine());
  return true;
}

platform::Routine BuffAbility::BuffRoutine() {
  if (delay > 0) {
    co_yield platform::WaitForSeconds{delay};
    // The check belongs to the wait, during which the owner may have died or vanished. Without a
    // delay BuffAround runs at once and asks only that the owner exists.
    if (!CharacterExtension::IsAlive(owner.get())) co_return;
  }
  BuffAround();
}

void BuffAbility::BuffAround() {
  CharacterBehavior* self = owner.get();
  if (!self) return;
  const EffectPtr effect = MakeTimedEffect(stats, duration, buffId);
  SpawnAbilityVfx(*self, vfxTemplateName, self->Position2D());
  if (canBuffOwner) AddTimedEffectIfNew(*self, effect);
  // The circle is centred on the ability's own transform, whereas the effect object appears at the
  // owner's position.
  const platform::Vector3 at = transform().position();
  const int32_t count = AreaAttackRules::Overlap({at.x, at.y}, radius, targetLayer, hitColliderBuffer);
  const platform::Str& ownClan = self->clanId.Value();
  // Clan mates are passed over below. Without this flag, an owner with no clan would match each
  // character that also has an empty clan id.
  const bool ownerHasClan = !ownClan.str().empty();
  int32_t counter = 1;
  for (int32_t i = 0; i < count; ++i) {
    platform::Collider2D* collider = hitColliderBuffer[static_cast<std::size_t>(i)];
    CharacterBehavior* character = collider ? collider->gameObject().GetComponent<CharacterBehavior>() : nullptr;
    // The owner is recognised by user name and skipped, since canBuffOwner alone decides whether
    // it is buffed.
    if (!character || character->userName.Value() == self->userName.Value()) continue;
    if (!CharacterExtension::IsAlive(character) || !AreaAttackRules::IsOutsideClosedArena(*character)) continue;
    if (ownerHasClan && character->clanId.Value() == ownClan) continue;
    // A character that already carries the effect uses up no place.
    if (!AddTimedEffectIfNew(*character, effect)) continue;
    if (numberTarget <= 0) continue;
    // The counter starts at 1 and is raised before the comparison. With numberTarget 3 the first
    // receiver makes it 2 and the second makes it 3, which ends the loop after two.
    if (++counter >= numberTarget) break;
  }
}

// ---- sight buff and heal

bool BuffTargetAbility::Trigger() {
  if (!platform::NetworkServer::active()) return false;
  if (MobBehavior* mob = OwnerMob(*this)) {
    if (useBuffHP)
      BuffHP(*mob);
    else
      BuffStats(*mob);
  }
  return true;
}

void BuffTargetAbility::BuffHP(MobBehavior& mob) {
  if (!platform::GuardServer("System.Void KDR.Ability.BuffTargetAbility::BuffHP(MobBehavior)")) return;
  VisualRange* range = mob.visualRange.get();
  if (!range) return;
  int32_t healed = 0;
  for (const platform::Ref<CharacterBehavior>& seen : range->Targets) {
    // Only characters actually healed count towards the limit, so empty or full-health entries do
    // not use up a place. A limit of 0 heals nobody.
    if (healed >= numberTarget) break;
    CharacterBehavior* character = seen.get();
    if (!character || character->IsFullHealth()) continue;
    character->AddHealth(hpBasicValue);
    character->ClientRpcHeal(character->Position2D(), hpBasicValue);
    ++healed;
  }
}

void BuffTargetAbility::BuffStats(MobBehavior& mob) {
  VisualRange* range = mob.visualRange.get();
  if (!range) return;
  const EffectPtr effect = MakeTimedEffect(stats, duration, buffId);
  // Here the limit counts list positions: with numberTarget 2 and an empty first entry, only the
  // second is buffed. A negative limit becomes 0 before the unsigned cast.
  const std::size_t places = std::min(range->Targets.size(), static_cast<std::size_t>(std::max(numberTarget, 0)));
  for (std::size_t i = 0; i < places; ++i)
    if (CharacterBehavior* character = range->Targets[i].get()) AddTimedEffect(*character, effect);
}

// ---- stat change on the owner

bool StatChangeAbility::Trigger() {
  CharacterBehavior* self = owner.get();
  if (!self) return true;
  double seconds = duration;
  // A duration of 0 takes the mob's remaining life: maxLivetime 60 and liveTime 45 give 15
  // seconds. For an owner that is not a mob it stays 0.
  if (duration == 0)
    if (const MobBehavior* mob = OwnerMob(*this)) seconds = mob->maxLivetime - mob->liveTime;
  const EffectPtr effect = MakeTimedEffect(stats, seconds, self->mobId);
  if (platform::NetworkServer::active()) AddTimedEffect(*self, effect);
  return true;
}

// ---- reward buff on death

void GiveBuffOnDeathSyncBehavior::SetSelectedBuffIndex(int32_t index) {
  if (!platform::GuardServer("System.Void KDR.Ability.GiveBuffOnDeathSyncBehavior::SetSelectedBuffIndex(System.Int32)"))
    return;
  selectedBuffIndex = index;
}

void GiveBuffOnDeathSyncBehavior::ResetBuffIndex() {
  if (!platform::GuardServer("System.Void KDR.Ability.GiveBuffOnDeathSyncBehavior::ResetBuffIndex()")) return;
  selectedBuffIndex = -1;
}

void GiveBuffOnDeathSyncBehavior::OnStartClient() {
  // Announces a choice that was already set when the object starts on this client; -1 means none
  // and raises nothing.
  if (selectedBuffIndex.Value() >= 0) OnBuffIndexChanged.Raise(selectedBuffIndex.Value());
}

void GiveBuffOnDeathSyncBehavior::OnSelectedBuffIndexChanged(int32_t, int32_t newValue) {
  // A reset reaches listeners as -1 here, so they must accept that value.
  if (isClient()) OnBuffIndexChanged.Raise(newValue);
}

namespace {
bool RewardBuffHubExists() { return platform::Service<KDR::DataModels::BaseModels::IDataHub>::Get() != nullptr; }
}  // namespace

void GiveBuffOnDeathAbility::Init(CharacterBehavior* character) {
  Ability::Init(character);
  if (!RewardBuffHubExists()) return;
  SelectRandomBuff();
  SyncBuffIndexToClient();
}

void GiveBuffOnDeathAbility::ResetAbility(bool resetTriggerNumber) {
  Ability::ResetAbility(resetTriggerNumber);
  hasTriggered = false;
  SelectRandomBuff();
  SyncBuffIndexToClient();
}

void GiveBuffOnDeathAbility::SelectRandomBuff() {
  // Buff and index are cleared together, so they never describe different choices.
  if (possibleBuffs.empty()) {
    selectedBuff.reset();
    selectedBuffIndex = -1;
    return;
  }
  selectedBuffIndex = AbilityDraws::Range(0, static_cast<int32_t>(possibleBuffs.size()));
  // Keeps the index inside the list even if a draw returned its upper bound.
  selectedBuffIndex = std::clamp(selectedBuffIndex, 0, static_cast<int32_t>(possibleBuffs.size()) - 1);
  // This is a copy, so later edits to possibleBuffs do not alter the reward already drawn.
  selectedBuff = possibleBuffs[static_cast<std::size_t>(selectedBuffIndex)];
}

void GiveBuffOnDeathAbility::SyncBuffIndexToClient() {
  GiveBuffOnDeathSyncBehavior* sync = syncBehavior.get();
  if (!sync || selectedBuffIndex < 0 || !platform::NetworkServer::active()) return;
  sync->SetSelectedBuffIndex(selectedBuffIndex);
}

bool GiveBuffOnDeathAbility::Trigger() {
  if (!platform::NetworkServer::active() || !RewardBuffHubExists() || hasTriggered) return false;
  CharacterBehavior* self = owner.get();
  if (!self) return false;
  if (!selectedBuff) {
    platform::Debug::LogWarning("GiveBuffOnDeathAbility on " + self->gameObject().name() + " has no buff selected!");
    return false;
  }
  CharacterBehavior* killer = self->lastKiller.get();
  if (!killer || !CharacterExtension::IsAlive(killer) || !killer->IsType(CharacterType::Player)) return false;
  // A killer who already has this buff gains nothing new, yet the reward still counts as given.
  AddTimedEffectIfNew(*killer, MakeTimedEffect(selectedBuff->stats, selectedBuff->duration, selectedBuff->buffId));
  if (selectedBuffIndex < static_cast<int32_t>(vfxTemplateNames.size()))
    SpawnAbilityVfx(*self, vfxTemplateNames[static_cast<std::size_t>(selectedBuffIndex)], self->Position2D());
  // Set only after a payout, so a trigger refused above leaves the reward open for this life.
  hasTriggered = true;
  return true;
}

int32_t GiveBuffOnDeathAbility::GetSelectedBuffIndex() const {
  const GiveBuffOnDeathSyncBehavior* sync = syncBehavior.get();
  // Reads the replicated index and not the local selectedBuffIndex, so a client sees the server's
  // draw.
  return sync ? sync->selectedBuffIndex.Value() : -1;
}

const BuffAbilityData* GiveBuffOnDeathAbility::GetBuffData(int32_t index) const {
  if (index < 0 || index >= static_cast<int32_t>(possibleBuffs.size())) return nullptr;
  // The pointer leads into possibleBuffs and becomes invalid when that vector is resized or
  // replaced.
  return &possibleBuffs[static_cast<std::size_t>(index)];
}

const BuffAbilityData* GiveBuffOnDeathAbility::GetSelectedBuffData() const {
  return GetBuffData(GetSelectedBuffIndex());
}

const platform::Str* GiveBuffOnDeathAbility::GetSelectedBuffVfxName() const {
  const int32_t index = GetSelectedBuffIndex();
  if (index < 0 || index >= static_cast<int32_t>(vfxTemplateNames.size())) return nullptr;
  return &vfxTemplateNames[static_cast<std::size_t>(index)];
}

}  // namespace KDR::Ability
