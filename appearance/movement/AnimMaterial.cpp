/*
 * Flashes a renderer by tweening two shader properties through its property block. ImpactAnim
 * starts two sequences that run side by side, and their getters and setters go through
 * GetFloatProperty and SetFloatProperty, so both share the one materialPropertyBlock. Without a
 * renderer no tween starts.
 */
#include "appearance/movement/AnimMaterial.h"

#include "platform/media/Renderer.h"
#include "platform/media/Shader.h"
#include "platform/widgets/Tween.h"

namespace KDRMovement {

int32_t CONSTANTSHADER::offsetUvYID() {
  static const int32_t id = platform::Shader::PropertyToID("_OffsetUvY");
  return id;
}

int32_t CONSTANTSHADER::hitEffectBlendID() {
  static const int32_t id = platform::Shader::PropertyToID("_HitEffectBlend");
  return id;
}

void AnimMaterial::Start() {
  if (!red) red = GetComponent<platform::Renderer>();
}

float AnimMaterial::GetFloatProperty(int32_t id) {
  // Refreshes the shared block from the renderer first; without a renderer the value comes from
  // whatever the block last held.
  if (red) red->GetPropertyBlock(materialPropertyBlock);
  return materialPropertyBlock.GetFloat(id);
}

void AnimMaterial::SetFloatProperty(int32_t id, float value) {
  if (!red) return;
  // Setting a block replaces the renderer's whole block, so the current one is read first to keep
  // its other properties.
  red->GetPropertyBlock(materialPropertyBlock);
  materialPropertyBlock.SetFloat(id, value);
  red->SetPropertyBlock(materialPropertyBlock);
}

void AnimMaterial::ImpactAnim() {
  if (!red) return;
  using platform::Tweens;
  const int32_t uv = CONSTANTSHADER::offsetUvYID();
  const int32_t blend = CONSTANTSHADER::hitEffectBlendID();
  auto get = [this](int32_t id) { return [this, id] { return GetFloatProperty(id); }; };
  auto set = [this](int32_t id) { return [this, id](float v) { SetFloatProperty(id, v); }; };
  platform::Sequence uvFlash = Tweens::NewSequence();
  uvFlash.Append(Tweens::To(get(uv), set(uv), -0.08f, 0.2f)).Append(Tweens::To(get(uv), set(uv), 0.0f, 0.2f));
  // Linked to this component, because the getters and setters capture this and must not outlive
  // it.
  uvFlash.SetLink(this);
  platform::Sequence blendFlash = Tweens::NewSequence();
  blendFlash.Append(Tweens::To(get(blend), set(blend), 1.0f, 0.1f).SetLoops(2))
      .Append(Tweens::To(get(blend), set(blend), 0.0f, 0.1f));
  blendFlash.SetLink(this);
}

}  // namespace KDRMovement
