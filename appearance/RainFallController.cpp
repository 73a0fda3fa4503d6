/*
 * Runs a pooled rain effect from its announcement to its return. An announcement hands new data to
 * the effect if it is still active in this context, or else spawns one, stores its data and plays
 * it. Playing chains two waits, one for the rain and one for the stopping animation, before the
 * object goes back. Data must be set before playing, and disabling the object clears it, so a
 * respawned effect starts empty.
 */
#include "appearance/RainFallController.h"

#include "core/log/BattleManagerLog.h"
#include "platform/engine/Debug.h"
#include "platform/media/Animator.h"
#include "platform/media/EffectPools.h"

namespace {
platform::Ref<RainFallController>& CurrentRainSlot() {
  static const platform::ContextLocal<platform::Ref<RainFallController>> slot;
  return slot.Get();
}
}  // namespace

RainFallController* RainFallController::currentRain() { return CurrentRainSlot().get(); }

void RainFallController::OnRainAnnounced(platform::Vector2 at, float rainDuration, float size) {
  if (!platform::EffectPools::HasPool(platform::EffectPools::kShared)) {
    platform::Debug::LogWarning("[RainFallController] no \"VFX\" pool - skipping the rain");
    return;
  }
  RainFallController* rain = currentRain();
  // The slot may still hold a rain that is back in its pool, so the active check decides whether
  // there is one to move.
  if (rain && rain->gameObject().activeInHierarchy()) {
    rain->ReUseVFX(at, rainDuration, size);
    return;
  }
  platform::GameObject* go =
      platform::EffectPools::Spawn(platform::EffectPools::kShared, kTemplate, platform::Vector3(at));
  rain = go ? go->GetComponent<RainFallController>() : nullptr;
  if (!rain) {
    if (go) platform::EffectPools::Return(platform::EffectPools::kShared, go);
    return;
  }
  CurrentRainSlot() = rain;
  rain->SetRainFallData(at, rainDuration, size);
  rain->PlayVFX();
}

void RainFallController::SetRainFallData(platform::Vector2 at, float rainDuration, float rainRadius) {
  position = at;
  duration = rainDuration;
  radius = rainRadius;
  isSetData = true;
}

void RainFallController::ReturnToPool() { platform::EffectPools::Return(poolName, &gameObject()); }

void RainFallController::PlayVFX() {
  if (!isSetData) {
    BattleManagerLog::Log(KDR::DataModels::BaseModels::GameLogType::Error, kNoDataError);
    return ReturnToPool();
  }
  // Also refuses NaN, which compares false with everything.
  if (!(duration >= 1) || !(radius >= 1)) {
    BattleManagerLog::Log(KDR::DataModels::BaseModels::GameLogType::Error, kBadDataError);
    return ReturnToPool();
  }
  if (!anim) return ReturnToPool();
  anim->Play(animPlayState);
  transform().SetPosition(platform::Vector3(position.x, position.y, 0));
  StartCoroutine(RainThenStop());
}

platform::Routine RainFallController::RainThenStop() {
  co_yield platform::WaitForSeconds{duration};
  StopVFX();
}

void RainFallController::StopVFX() {
  if (!isSetData || !anim) return ReturnToPool();
  // Cancels a pending RainThenStop, which would otherwise stop the effect a second time when
  // called early.
  StopAllCoroutines();
  anim->Play(animStopState);
  StartCoroutine(StopThenReturn());
}

platform::Routine RainFallController::StopThenReturn() {
  co_yield platform::WaitForSeconds{timeStopBeforeDespawn};
  ReturnToPool();  // deactivating it clears its data
}

void RainFallController::ReUseVFX(platform::Vector2 at, float rainDuration, float rainRadius) {
  // Drops the old rain's waits; left running, they would return the object to the pool in the
  // middle of the move.
  StopAllCoroutines();
  StartCoroutine(MoveRain(at, rainDuration, rainRadius));
}

platform::Routine RainFallController::MoveRain(platform::Vector2 at, float rainDuration, float rainRadius) {
  co_yield nullptr;
  if (anim) anim->Play(animStopState);
  co_yield platform::WaitForSeconds{timeStopBeforeDespawn};
  // False, because this coroutine is itself still running. PlayVFX then checks the new data: a
  // radius of 0.5 sends the effect back to its pool.
  ClearData(false);
  SetRainFallData(at, rainDuration, rainRadius);
  PlayVFX();
}

void RainFallController::ClearData(bool stopRoutines) {
  if (stopRoutines) StopAllCoroutines();
  duration = 0;
  radius = 0;
  position = platform::Vector2();
  if (anim) {
    anim->Rebind();
    anim->Update(0);
  }
  isSetData = false;
}

void RainFallController::OnDisable() { ClearData(true); }
