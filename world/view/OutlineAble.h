#pragma once
// An outline around a set of sprite renderers, switched through a shader value so the renderers keep
// sharing their material, and a short inner-outline flash (the heal flash).
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/media/MaterialPropertyBlock.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/routines/Routine.h"

class OutlineAble : public platform::Component {
 public:
  static constexpr const char* kOutlineAlpha = "_OutlineAlpha";
  static constexpr const char* kInnerOutlineAlpha = "_InnerOutlineAlpha";
  // The inner outline's value when a flash starts; it falls by the frame's duration each frame.
  static constexpr float kHealFlashStart = 0.8f;

  std::vector<platform::Ref<platform::SpriteRenderer>> spriteRenderer;
  platform::MaterialPropertyBlock materialProperty;
  const int32_t propertyID = platform::Shader::PropertyToID(kOutlineAlpha);
  const int32_t propertyHealID = platform::Shader::PropertyToID(kInnerOutlineAlpha);

  void EnableOutline() { SetValue(propertyID, 1); }
  void DisableOutline() { SetValue(propertyID, 0); }
  // Restarts the flash.
  void TriggerHealOutline();
  bool IsHealFlashRunning() const { return healFlash_.IsRunning(); }
  // Writes the value into every renderer that still exists, keeping its other overrides.
  void SetValue(int32_t id, float value);

 private:
  platform::Routine HealFlash();
  platform::RoutineHandle healFlash_;
};
