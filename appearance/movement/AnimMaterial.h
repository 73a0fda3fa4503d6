#pragma once
// A hit flash on the renderer of its object, through its per-renderer property block.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/media/MaterialPropertyBlock.h"

namespace platform {
class Renderer;
}

namespace KDRMovement {

// The shader constants of the effect materials; the ids are looked up once, on first use.
struct CONSTANTSHADER {
  static int32_t offsetUvYID();
  static constexpr const char* offsetUvYID_ON = "OFFSETUV_ON";
  static int32_t hitEffectBlendID();
  static constexpr const char* hitEffectBlendID_ON = "HITEFFECT_ON";
};

class AnimMaterial : public platform::Component {
 public:
  platform::Ref<platform::Renderer> red;
  platform::MaterialPropertyBlock materialPropertyBlock;

  // "_OffsetUvY" down to -0.08 and back to 0 (0.2 s each); "_HitEffectBlend" up to 1 twice and back
  // to 0 (0.1 s each).
  void ImpactAnim();
  float GetFloatProperty(int32_t id);
  void SetFloatProperty(int32_t id, float value);

 protected:
  void Start() override;
};

}  // namespace KDRMovement
