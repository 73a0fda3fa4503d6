/*
 * Takes an effect instance from its named pool, places it under the parent, resets what the
 * previous use left behind and starts a timed routine that hands it back. The routine runs on a
 * separate object that survives scene loads, so the return does not depend on the effect or its
 * parent staying active.
 */
#include "ui/UIEffectPool.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"
#include "platform/media/Animator.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "ui/KDRCoroutines.h"
#include "ui/UIExtension.h"

namespace {

// Runs the despawn routines: they must outlive the effect's own object and its parent.
class UIEffectPoolRunner : public platform::Component {};

const platform::ContextLocal<platform::Ref<UIEffectPoolRunner>> kRunner;

UIEffectPoolRunner* Runner() {
  platform::Ref<UIEffectPoolRunner>& slot = kRunner.Get();
  if (!slot) {
    platform::GameObject* go = platform::GameObject::Create("UIEffectPool");
    platform::DontDestroyOnLoad(go);
    slot = go->AddComponent<UIEffectPoolRunner>();
  }
  return slot.get();
}

// Parameters are by value because the routine outlives the call to Spawn, and so Spawn's local
// pool name. Pool and instance are looked up after the wait, as either may have gone meanwhile.
platform::Routine DespawnAfter(std::string poolName, platform::Ref<platform::GameObject> instance, float lifetime) {
  co_yield KDRCoroutines::WaitFor(lifetime);
  platform::ObjectPool* pool = platform::ObjectPools::Current().Find(poolName);
  platform::GameObject* go = instance.get();
  if (!pool || !go || !pool->Owns(go) || pool->IsFree(go)) co_return;  // already handed back
  pool->Return(go);
}

void ResetInteraction(platform::GameObject& root) {
  for (auto* group : root.GetComponentsInChildren<platform::CanvasGroup>(true)) {
    group->SetAlpha(1);
    UIExtension::SetCanvasInteractable(group, false);
    group->SetBlocksRaycasts(false);
  }
  for (auto* graphic : root.GetComponentsInChildren<platform::Graphic>(true)) {
    platform::Color c = graphic->color();
    c.a = 1;
    graphic->SetColor(c);
    graphic->SetRaycastTarget(false);
  }
}

void RestartAnimation(platform::GameObject& root) {
  for (auto* animator : root.GetComponentsInChildren<platform::Animator>(true)) {
    animator->SetEnabled(true);
    animator->Rebind();
    // Play starts the current state of layer 0 at time 0; the zero-length update applies that pose
    // now, so the last use's pose is not drawn first.
    animator->Play(animator->currentStateHash(0), 0, 0);
    animator->Update(0);
  }
}

}  // namespace

platform::RectTransform* UIEffectPool::Spawn(const std::string& templateName, platform::RectTransform* parent,
                                             platform::Vector2 anchoredPosition, float lifetime) {
  if (!parent || templateName.empty()) return nullptr;
  const std::string poolName = PoolFor(templateName);
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  if (!pools.HasPool(poolName)) return nullptr;
  platform::GameObject* go = pools.Get(poolName);
  if (!go) return nullptr;
  auto* rect = go->GetComponent<platform::RectTransform>();
  if (!rect) {
    // Hand the instance back, or it would stay taken from the pool with no routine to return it.
    pools.Return(poolName, go);
    return nullptr;
  }
  platform::Transform& t = go->transform();
  t.SetParent(&parent->transform(), false);
  rect->SetAnchoredPosition(anchoredPosition);
  t.localRotation = platform::Quaternion::identity();
  t.SetLocalScale(platform::Vector3::one());
  t.SetLocalPosition(t.localPosition().WithZ(0));
  t.SetAsLastSibling();
  ResetInteraction(*go);
  RestartAnimation(*go);
  // A lifetime of 0 would make WaitFor end without yielding; raised to 0.01 it waits at least one
  // frame.
  Runner()->StartCoroutine(
      DespawnAfter(poolName, platform::Ref<platform::GameObject>(go), std::max(lifetime, kMinLifetime)));
  return rect;
}
