/*
 * Carries combat and effect displays from the server to the clients. A sender packs its arguments
 * under a signature text, and the handler registered for that text in RegisterDisplayCalls runs on
 * the receiving side, where it spawns a pooled effect, raises an event for other code to draw, or
 * does both. Broadcast calls go out through SendRpc, while those meant for one player go through
 * SendTargetRpc with a connection. Projectile calls also carry the time of the shot, so that a
 * late client can shorten the flight. Missing pools, effects and services make a handler skip that
 * part of the display without an error.
 */
#include <algorithm>
#include <cmath>

#include "characters/CharacterBehavior.h"
#include "characters/ports/ICharacterBody.h"
#include "core/ports/IAutoDestroy.h"
#include "core/ports/ICharacterHealth.h"
#include "core/ports/IEntityMove.h"
#include "core/ports/ISoundManager.h"
#include "core/utils/Numeric.h"
#include "data/records/NoticeRecords.h"
#include "data/records/Stat.h"
#include "events/CharacterEvents.h"
#include "events/NoticeViews.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/engine/Service.h"
#include "platform/engine/Time.h"
#include "platform/media/EffectPools.h"
#include "platform/replication/NetworkTime.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/replication/SideGuards.h"

using KDR::DataModels::BaseModels::StatType;
using platform::Vector2;

namespace {

namespace Sig {
// Each signature is used twice: the sender passes it with its Fnv1a32 hash, and
// RegisterDisplayCalls registers the handler under it. Both sides take the text from this one
// constant, so a change here moves them together, but a server and a client built with different
// texts would no longer agree on the hash.
constexpr std::string_view SpawnObject =
    "System.Void CharacterBehavior::ClientRpcSpawnObject(System.String,System.String,Vector2,System.Boolean)";
constexpr std::string_view SpawnMovementObject =
    "System.Void CharacterBehavior::ClientRpcSpawnMovementObject(System.String,Vector2,Vector2,System.Single,System."
    "Double)";
constexpr std::string_view SpawnHommingMovementObject =
    "System.Void CharacterBehavior::ClientRpcSpawnHommingMovementObject(System.String,Vector2,Vector2,System.Single,"
    "System.UInt32,System.UInt32,System.Double)";
constexpr std::string_view CancelHommingMovementObject =
    "System.Void CharacterBehavior::ClientRpcCancelHommingMovementObject(System.UInt32)";
constexpr std::string_view SpawnMovementPredict =
    "System.Void CharacterBehavior::ClientRpcSpawnMovementPredict(System.String,System.String,System.String,Vector2,"
    "Vector2,System.Single,System.Single,System.Double)";
constexpr std::string_view SpawnRadiusObject =
    "System.Void CharacterBehavior::ClientRpcSpawnRadiusObject(System.String,System.String,Vector2,System.Single,"
    "System.Single)";
constexpr std::string_view NormalAttackAoE = "System.Void CharacterBehavior::RpcNormalAttackAoE(Vector2,System.Single)";
constexpr std::string_view Heal = "System.Void CharacterBehavior::ClientRpcHeal(Vector2,System.Int32)";
constexpr std::string_view Reward = "System.Void CharacterBehavior::RpcReward(RemoteClient,NotifyData)";
constexpr std::string_view Dodge = "System.Void CharacterBehavior::RpcDodge(RemoteClient,Vector2,System.Boolean)";
constexpr std::string_view LifeSteal =
    "System.Void CharacterBehavior::RpcLifeSteal(RemoteClient,Vector2,System.Boolean,System.Int32)";
constexpr std::string_view CounterAttack =
    "System.Void CharacterBehavior::RpcCounterAttack(RemoteClient,Vector2,System.Boolean,System.Int32)";
constexpr std::string_view NormalDamage =
    "System.Void CharacterBehavior::RpcNormalDamage(RemoteClient,Vector2,System.Boolean,System.Int32)";
constexpr std::string_view FuryDamage =
    "System.Void CharacterBehavior::RpcFuryDamage(RemoteClient,Vector2,System.Boolean,System.Int32)";
constexpr std::string_view CriticalDamage =
    "System.Void CharacterBehavior::RpcCriticalDamage(RemoteClient,Vector2,System.Boolean,System.Int32)";
constexpr std::string_view CriticalBonusDamage =
    "System.Void CharacterBehavior::RpcCriticalBonusDamage(RemoteClient,Vector2,System.Boolean,System.Int32)";
}  // namespace Sig

constexpr int kChannel = 0;

bool ServerSide(std::string_view signature) { return platform::GuardServer(signature); }

// Tries the shared effect pools first, then the object pools. In the second case poolName alone
// picks the object and templateName merely becomes its name. Returns null when neither has the
// pool, so callers must test the result.
platform::GameObject* SpawnFromPool(std::string_view poolName, std::string_view templateName, Vector2 at) {
  // A shared effect pool holds its templates by name; the names come from the server and are only
  // looked up, never loaded.
  if (platform::EffectPools::Holds(poolName, templateName))
    return platform::EffectPools::Spawn(poolName, templateName, {at.x, at.y, 0});
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  if (!pools.HasPool(poolName)) return nullptr;
  platform::GameObject* go = pools.Get(poolName, {at.x, at.y, 0});
  if (go) go->SetName(std::string(templateName));
  return go;
}

// Passes null through, so a failed spawn and an object without the effect component look the same
// to the caller and need one test.
IAutoDestroy* DisplayEffectOf(platform::GameObject* go) { return go ? go->GetComponent<IAutoDestroy>() : nullptr; }

}  // namespace

// ---- server senders

void CharacterBehavior::SpawnObject(const Str& templateName, const Str& poolName, Vector2 position, bool isVFX) {
  // The guard comes before the send, so a call on the wrong side ends here and nothing goes out.
  // The other Spawn senders and the cancel below follow the same pattern.
  if (!ServerSide(Sig::SpawnObject)) return;
  SendRpc(Sig::SpawnObject, platform::Fnv1a32(Sig::SpawnObject), kChannel, true, templateName, poolName, position,
          isVFX);
}

void CharacterBehavior::SpawnMovementObject(const Str& templateName, Vector2 start, Vector2 end, float duration,
                                            double shotTimestamp) {
  if (!ServerSide(Sig::SpawnMovementObject)) return;
  // The argument order here must match the parameter order of
  // UserCode_ClientRpcSpawnMovementObject, since the values are packed and unpacked by position.
  // The same holds for each sender and its handler.
  SendRpc(Sig::SpawnMovementObject, platform::Fnv1a32(Sig::SpawnMovementObject), kChannel, true, templateName, start,
          end, duration, shotTimestamp);
}

// The target travels as a network id, not as a pointer, because a pointer means nothing in another
// process. The projectileId is what a later CancelHommingMovementObject uses to name this same
// projectile, so the caller has to keep it.
void CharacterBehavior::SpawnHommingMovementObject(const Str& templateName, Vector2 start, Vector2 end, float duration,
                                                   uint32_t targetNetId, uint32_t projectileId, double shotTimestamp) {
  if (!ServerSide(Sig::SpawnHommingMovementObject)) return;
  SendRpc(Sig::SpawnHommingMovementObject, platform::Fnv1a32(Sig::SpawnHommingMovementObject), kChannel, true,
          templateName, start, end, duration, targetNetId, projectileId, shotTimestamp);
}

void CharacterBehavior::CancelHommingMovementObject(uint32_t projectileId) {
  if (!ServerSide(Sig::CancelHommingMovementObject)) return;
  SendRpc(Sig::CancelHommingMovementObject, platform::Fnv1a32(Sig::CancelHommingMovementObject), kChannel, true,
          projectileId);
}

// Announces the projectile and its impact in one message: templateName flies from start to end,
// and templateNamePredict is shown at end once the flight is over. The client times the second
// part itself, so no further message is needed on arrival.
void CharacterBehavior::SpawnMovementPredict(const Str& templateName, const Str& templateNamePredict,
                                             const Str& poolName, Vector2 start, Vector2 end, float duration,
                                             float radius, double shotTimestamp) {
  if (!ServerSide(Sig::SpawnMovementPredict)) return;
  SendRpc(Sig::SpawnMovementPredict, platform::Fnv1a32(Sig::SpawnMovementPredict), kChannel, true, templateName,
          templateNamePredict, poolName, start, end, duration, radius, shotTimestamp);
}

void CharacterBehavior::SpawnRadiusObject(const Str& templateName, const Str& poolName, Vector2 start, float duration,
                                          float radius) {
  if (!ServerSide(Sig::SpawnRadiusObject)) return;
  SendRpc(Sig::SpawnRadiusObject, platform::Fnv1a32(Sig::SpawnRadiusObject), kChannel, true, templateName, poolName,
          start, duration, radius);
}

// Has no guard of its own; LogicHitAoe calls it after passing the server guard. Despite the prefix
// shared with the targeted calls below, this is a broadcast and takes no connection.
void CharacterBehavior::RpcNormalAttackAoE(Vector2 targetPos, float radius) {
  SendRpc(Sig::NormalAttackAoE, platform::Fnv1a32(Sig::NormalAttackAoE), kChannel, true, targetPos, radius);
}

void CharacterBehavior::ClientRpcHeal(Vector2 position, int32_t value) {
  SendRpc(Sig::Heal, platform::Fnv1a32(Sig::Heal), kChannel, true, position, value);
}

void CharacterBehavior::RpcReward(platform::RemoteClient* connection, const NotifyData& notifyData) {
  SendTargetRpc(connection, Sig::Reward, platform::Fnv1a32(Sig::Reward), kChannel, notifyData);
}

// Targeted calls go to the one connection given. LogicHitTarget sends a dodge up to twice, with
// isEnemy true for the attacker's client and false for the target's, and skips a side that has no
// connection.
void CharacterBehavior::RpcDodge(platform::RemoteClient* connection, Vector2 position, bool isEnemy) {
  SendTargetRpc(connection, Sig::Dodge, platform::Fnv1a32(Sig::Dodge), kChannel, position, isEnemy);
}

void CharacterBehavior::RpcLifeSteal(platform::RemoteClient* connection, Vector2 position, bool isEnemy,
                                     int32_t value) {
  SendTargetRpc(connection, Sig::LifeSteal, platform::Fnv1a32(Sig::LifeSteal), kChannel, position, isEnemy, value);
}

void CharacterBehavior::RpcCounterAttack(platform::RemoteClient* connection, Vector2 position, bool isEnemy,
                                         int32_t value) {
  SendTargetRpc(connection, Sig::CounterAttack, platform::Fnv1a32(Sig::CounterAttack), kChannel, position, isEnemy,
                value);
}

void CharacterBehavior::RpcNormalDamage(platform::RemoteClient* connection, Vector2 position, bool isEnemy,
                                        int32_t value) {
  SendTargetRpc(connection, Sig::NormalDamage, platform::Fnv1a32(Sig::NormalDamage), kChannel, position, isEnemy,
                value);
}

void CharacterBehavior::RpcFuryDamage(platform::RemoteClient* connection, Vector2 position, bool isEnemy,
                                      int32_t value) {
  SendTargetRpc(connection, Sig::FuryDamage, platform::Fnv1a32(Sig::FuryDamage), kChannel, position, isEnemy, value);
}

void CharacterBehavior::RpcCriticalDamage(platform::RemoteClient* connection, Vector2 position, bool isEnemy,
                                          int32_t value) {
  SendTargetRpc(connection, Sig::CriticalDamage, platform::Fnv1a32(Sig::CriticalDamage), kChannel, position, isEnemy,
                value);
}

void CharacterBehavior::RpcCriticalBonusDamage(platform::RemoteClient* connection, Vector2 position, bool isEnemy,
                                               int32_t value) {
  SendTargetRpc(connection, Sig::CriticalBonusDamage, platform::Fnv1a32(Sig::CriticalBonusDamage), kChannel, position,
                isEnemy, value);
}

// ---- client bodies

void CharacterBehavior::UserCode_ClientRpcSpawnObject(Str templateName, Str poolName, Vector2 position, bool isVFX) {
  // The object is spawned whether or not isVFX is set; the flag decides just whether its effect is
  // started.
  IAutoDestroy* effect = DisplayEffectOf(SpawnFromPool(poolName.str(), templateName.str(), position));
  if (isVFX && effect) effect->PlayVFX();
}

void CharacterBehavior::UserCode_ClientRpcSpawnMovementObject(Str templateName, Vector2 start, Vector2 end,
                                                              float duration, double shotTimestamp) {
  CharacterBehaviorRaise::ClientRpcSpawnMovementObject(templateName, start, end, duration, shotTimestamp);
}

void CharacterBehavior::UserCode_ClientRpcSpawnHommingMovementObject(Str templateName, Vector2 start, Vector2 end,
                                                                     float duration, uint32_t targetNetId,
                                                                     uint32_t projectileId, double shotTimestamp) {
  // Nothing is spawned here. The handler passes the message on as an event, and the cancel below
  // does the same with the projectile id.
  CharacterBehaviorRaise::ClientRpcSpawnHommingMovementObject(templateName, start, end, duration, targetNetId,
                                                              projectileId, shotTimestamp);
}

void CharacterBehavior::UserCode_ClientRpcCancelHommingMovementObject(uint32_t projectileId) {
  CharacterBehaviorRaise::ClientRpcCancelHommingMovementObject(projectileId);
}

// Takes the time the message spent on its way off the flight. A shot stamped 10.0 with duration 1
// and handled at 10.3 has 0.7 left. A stamp ahead of the local clock counts as no delay, and a
// message later than the whole flight gives 0, not a negative time. Both times must come from the
// same clock.
float CharacterBehavior::RemainingFlightTime(double now, double shotTimestamp, float duration) {
  const double elapsed = std::max(0.0, now - shotTimestamp);
  return static_cast<float>(std::max(0.0, static_cast<double>(duration) - elapsed));
}

// Effect sizes are a diameter plus a margin: radius 2 gives 5 for an impact and 4.5 for a normal
// attack.
float CharacterBehavior::ImpactEffectSize(float radius) { return radius * 2 + 1; }
float CharacterBehavior::NormalAttackEffectSize(float radius) { return radius * 2 + 0.5f; }

void CharacterBehavior::UserCode_ClientRpcSpawnMovementPredict(Str templateName, Str templateNamePredict, Str poolName,
                                                               Vector2 start, Vector2 end, float duration, float radius,
                                                               double shotTimestamp) {
  // Without this pool neither the projectile nor the impact is shown.
  if (!platform::ObjectPools::Current().HasPool(poolName.str())) return;
  const float remaining = RemainingFlightTime(platform::NetworkTime::time(), shotTimestamp, duration);
  if (platform::GameObject* go = SpawnFromPool(poolName.str(), templateName.str(), start)) {
    if (IEntityMove* move = go->GetComponent<IEntityMove>()) {
      // The callback runs when the move is done, after this handler has returned, so it holds its
      // own copy of the pool name.
      std::string pool = poolName.str();
      move->InitMove({start.x, start.y, 0}, {end.x, end.y, 0}, remaining,
                     [pool](platform::GameObject& moved) { platform::EffectPools::Return(pool, &moved); });
    }
  }
  // Started even when no projectile could be spawned, so the impact still shows. The delay is the
  // time left, computed afresh so that it fits the present moment, while the last argument is the
  // full flight time and becomes the lifetime given to the effect.
  StartCoroutine(SpawnMovementPredictVfx(templateNamePredict, poolName, end, radius,
                                         RemainingFlightTime(platform::NetworkTime::time(), shotTimestamp, duration),
                                         duration));
}

// The parameters are taken by value because the coroutine keeps them in its frame across the wait.
// References would point at the handler's arguments, which are gone by the time it resumes.
platform::Routine CharacterBehavior::SpawnMovementPredictVfx(Str templateNamePredict, Str poolName, Vector2 end,
                                                             float radius, float delay, float lifetime) {
  co_yield platform::WaitForSeconds{delay};
  // Checked again because the pools may have changed during the wait.
  if (!platform::ObjectPools::Current().HasPool(poolName.str())) co_return;
  IAutoDestroy* effect = DisplayEffectOf(SpawnFromPool(poolName.str(), templateNamePredict.str(), end));
  const platform::Vector3 at(end.x, end.y, 0);
  // The effect is played when the emitter accepts the size, so a refused setup shows nothing even
  // though the object was spawned.
  if (effect && effect->SetRadiusEmitter(ImpactEffectSize(radius), lifetime, &at)) effect->PlayVFX();
}

void CharacterBehavior::UserCode_ClientRpcSpawnRadiusObject(Str templateName, Str poolName, Vector2 start,
                                                            float duration, float radius) {
  if (!platform::ObjectPools::Current().HasPool(poolName.str())) return;
  // The lambda captures nothing and gets its values as parameters, which are copied into the
  // coroutine frame. Captures would live in the temporary lambda object, which is destroyed at the
  // end of this statement, before the wait is over.
  StartCoroutine([](CharacterBehavior*, Str name, Str pool, Vector2 at, float wait, float size) -> platform::Routine {
    co_yield platform::WaitForSeconds{wait};
    if (IAutoDestroy* effect = DisplayEffectOf(SpawnFromPool(pool.str(), name.str(), at))) {
      const platform::Vector3 where(at.x, at.y, 0);
      // The same duration serves twice, first as the wait before the effect appears and then as
      // the time handed to the emitter. Unlike the predicted impact, the effect plays whatever
      // SetRadiusEmitter returns.
      effect->SetRadiusEmitter(ImpactEffectSize(size), wait, &where);
      effect->PlayVFX();
    }
  }(this, templateName, poolName, start, duration, radius));
}

void CharacterBehavior::UserCode_RpcNormalAttackAoE(Vector2 targetPos, float radius) {
  if (IAutoDestroy* effect = DisplayEffectOf(SpawnFromPool("VFX", "VFXMultitarget", targetPos))) {
    effect->SetRadiusEmitter(NormalAttackEffectSize(radius), -1, nullptr);
    effect->PlayVFX();
  }
}

void CharacterBehavior::UserCode_ClientRpcHeal(Vector2 position, int32_t value) {
  // The event uses where this character stands on the client now, while the effect below appears
  // at the position the server sent. The two can differ when the character has moved.
  CharacterBehaviorRaise::ClientRpcHeal(value, Position2D());
  if (IAutoDestroy* effect = DisplayEffectOf(SpawnFromPool("VFX", "VFXHealSingleTarget", position))) effect->PlayVFX();
}

void CharacterBehavior::UserCode_RpcReward(platform::RemoteClient*, NotifyData notifyData) {
  // The reward notice is dropped when there is no UI manager or the left toast view is not found;
  // nothing is queued for later.
  if (IUIManager* ui = platform::Service<IUIManager>::Get())
    if (IToastView* toast = ui->FindViewWith<IToastView>("ToastViewLeft")) toast->Load(notifyData, true);
}

void CharacterBehavior::UserCode_RpcDodge(platform::RemoteClient*, Vector2 position, bool isEnemy) {
  CharacterBehaviorRaise::RpcDodge(position, isEnemy);
}

void CharacterBehavior::UserCode_RpcLifeSteal(platform::RemoteClient*, Vector2, bool, int32_t value) {
  // The sent position and enemy flag are ignored; the event is raised at this character's own
  // position on the receiving client.
  CharacterBehaviorRaise::RpcLifeSteal(value, Position2D());
}

void CharacterBehavior::UserCode_RpcCounterAttack(platform::RemoteClient*, Vector2 position, bool isEnemy,
                                                  int32_t value) {
  // The sound comes with each of the damage displays. A dodge and a life steal raise their events
  // without it.
  PlayHitSound();
  CharacterBehaviorRaise::RpcCounterAttack(position, isEnemy, value);
}

void CharacterBehavior::UserCode_RpcNormalDamage(platform::RemoteClient*, Vector2 position, bool isEnemy,
                                                 int32_t value) {
  PlayHitSound();
  CharacterBehaviorRaise::RpcNormalDamage(position, isEnemy, value);
}

void CharacterBehavior::UserCode_RpcFuryDamage(platform::RemoteClient*, Vector2 position, bool isEnemy, int32_t value) {
  PlayHitSound();
  CharacterBehaviorRaise::RpcFuryDamage(position, isEnemy, value);
}

void CharacterBehavior::UserCode_RpcCriticalDamage(platform::RemoteClient*, Vector2 position, bool isEnemy,
                                                   int32_t value) {
  PlayHitSound();
  CharacterBehaviorRaise::RpcCriticalDamage(position, isEnemy, value);
}

void CharacterBehavior::UserCode_RpcCriticalBonusDamage(platform::RemoteClient*, Vector2 position, bool isEnemy,
                                                        int32_t value) {
  PlayHitSound();
  CharacterBehaviorRaise::RpcCriticalBonusDamage(position, isEnemy, value);
}

void CharacterBehavior::PlayHitSound() const {
  if (hitPlayerSounds.empty()) return;
  if (ISoundManager* sound = platform::Service<ISoundManager>::Get())
    sound->PlaySounds(hitPlayerSounds, 0, 1, false, false);
}

// Fills the same poison, fire and health inputs as the server's CheckDameOverTime, so a change to
// how one of them is gathered belongs in the other too. No health is changed here; the numbers go
// to the event code together with the timer and the frame time.
void CharacterBehavior::ClientCheckDameOverTime() {
  if (!isClient()) return;
  CharacterBehaviorRaise::DamageOverTimeStats stats;
  if (statData) stats.poisonDoT = statData->GetStat(StatType::PoisonDoT)->value;
  stats.poisonDefence = poisonDefense;
  stats.fireDoT = fireDot;
  // Without a health component currentHealth keeps its default value.
  if (const ICharacterHealth* health = GetComponent<ICharacterHealth>()) stats.currentHealth = health->GetValue();
  // The body's position is preferred because it can differ from that of the character object,
  // which is the fallback.
  if (const ICharacterBody* body = Body()) {
    const platform::Vector3 p = body->Position();
    stats.bodyPosition = {p.x, p.y};
  } else {
    stats.bodyPosition = Position2D();
  }
  CharacterBehaviorRaise::ClientCheckDameOverTime(damageOverTimeTimer, platform::Time::deltaTime(), stats);
}

// Ties each signature to its handler, and must run before the first of these calls arrives. The
// form has to match the sender: what goes out through SendRpc is registered with RegisterRpc, and
// what goes out through SendTargetRpc with RegisterTargetRpc, whose handlers take a connection as
// their first parameter. A new display call needs a signature, a sender, a handler and a line
// here.
void CharacterBehavior::RegisterDisplayCalls() {
  using platform::RemoteProcedureCalls;
  RemoteProcedureCalls::RegisterRpc(Sig::SpawnObject, &CharacterBehavior::UserCode_ClientRpcSpawnObject);
  RemoteProcedureCalls::RegisterRpc(Sig::SpawnMovementObject,
                                    &CharacterBehavior::UserCode_ClientRpcSpawnMovementObject);
  RemoteProcedureCalls::RegisterRpc(Sig::SpawnHommingMovementObject,
                                    &CharacterBehavior::UserCode_ClientRpcSpawnHommingMovementObject);
  RemoteProcedureCalls::RegisterRpc(Sig::CancelHommingMovementObject,
                                    &CharacterBehavior::UserCode_ClientRpcCancelHommingMovementObject);
  RemoteProcedureCalls::RegisterRpc(Sig::SpawnMovementPredict,
                                    &CharacterBehavior::UserCode_ClientRpcSpawnMovementPredict);
  RemoteProcedureCalls::RegisterRpc(Sig::SpawnRadiusObject, &CharacterBehavior::UserCode_ClientRpcSpawnRadiusObject);
  RemoteProcedureCalls::RegisterRpc(Sig::NormalAttackAoE, &CharacterBehavior::UserCode_RpcNormalAttackAoE);
  RemoteProcedureCalls::RegisterRpc(Sig::Heal, &CharacterBehavior::UserCode_ClientRpcHeal);
  RemoteProcedureCalls::RegisterTargetRpc(Sig::Reward, &CharacterBehavior::UserCode_RpcReward);
  RemoteProcedureCalls::RegisterTargetRpc(Sig::Dodge, &CharacterBehavior::UserCode_RpcDodge);
  RemoteProcedureCalls::RegisterTargetRpc(Sig::LifeSteal, &CharacterBehavior::UserCode_RpcLifeSteal);
  RemoteProcedureCalls::RegisterTargetRpc(Sig::CounterAttack, &CharacterBehavior::UserCode_RpcCounterAttack);
  RemoteProcedureCalls::RegisterTargetRpc(Sig::NormalDamage, &CharacterBehavior::UserCode_RpcNormalDamage);
  RemoteProcedureCalls::RegisterTargetRpc(Sig::FuryDamage, &CharacterBehavior::UserCode_RpcFuryDamage);
  RemoteProcedureCalls::RegisterTargetRpc(Sig::CriticalDamage, &CharacterBehavior::UserCode_RpcCriticalDamage);
  RemoteProcedureCalls::RegisterTargetRpc(Sig::CriticalBonusDamage,
                                          &CharacterBehavior::UserCode_RpcCriticalBonusDamage);
}
