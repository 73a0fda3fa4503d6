/*
 * Writes shader values to each live renderer through one reused property block; the heal flash is
 * a coroutine that lowers such a value every frame.
 */
#include "world/view/OutlineAble.h"

#include "platform/engine/Engine.h"

void OutlineAble::SetValue(int32_t id, float value) {
  for (const auto& ref : spriteRenderer) {
    platform::SpriteRenderer* r = ref.get();
    if (!r) continue;
    r->GetPropertyBlock(materialProperty);
    materialProperty.SetFloat(id, value);
    r->SetPropertyBlock(materialProperty);
  }
}

void OutlineAble::TriggerHealOutline() {
  // Without the stop, two flashes would write the same property in turn.
  if (healFlash_) StopCoroutine(healFlash_);
  healFlash_ = StartCoroutine(HealFlash());
}

platform::Routine OutlineAble::HealFlash() {
  float value = kHealFlashStart;
  SetValue(propertyHealID, value);
  while (value > 0) {
    co_yield nullptr;
    value -= platform::Time::deltaTime();
    SetValue(propertyHealID, value);
  }
}
