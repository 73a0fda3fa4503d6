/*
 * Runs the life of a pooled effect icon: SetUp fills and shows it, Update counts it down while
 * `isSetUp` holds, and ReturnToPool stops the countdown and gives it back.
 */
#include "hud/widgets/EffectStatusUI.h"

#include "hud/widgets/HealthBar.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ObjectPool.h"

void EffectStatusUI::SetUp(double duration, platform::SpriteRef sprite, bool isBuff, HealthBar* bar,
                           const std::string& pool) {
  endTime = duration;
  if (platform::SpriteRenderer* icon = effectIcon.get()) icon->sprite = std::move(sprite);
  healthBar = bar;
  poolName = pool;
  isSetUp = true;
  if (platform::SpriteRenderer* bg = background.get()) bg->color = isBuff ? buffColor : debuffColor;
  gameObject().SetActive(true);
}

void EffectStatusUI::ReturnToPool() {
  isSetUp = false;
  platform::ObjectPools& pools = platform::ObjectPools::Current();
  // An icon that came from no pool (or a pool since removed) is only hidden.
  if (!pools.HasPool(poolName) || !pools.Return(poolName, &gameObject())) gameObject().SetActive(false);
}

void EffectStatusUI::Update() {
  if (!isSetUp) return;
  endTime -= platform::Time::deltaTime();
  // Zero left still counts as running, so a duration of 0 lasts until the first frame with a
  // positive delta.
  if (endTime >= 0) return;
  // Leaves the bar before returning, so the bar does not keep an icon the pool may hand out again.
  if (HealthBar* bar = healthBar.get()) bar->RemoveEffect(this);
  ReturnToPool();
}
