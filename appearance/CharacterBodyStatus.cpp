/*
 * Turns a status into material values and an animation speed. SetUp gathers the renderers,
 * SetUpMaterial gives them a shared copy of the material, and UpdateStatus then changes only that
 * copy and the animator.
 */
#include "appearance/CharacterBodyStatus.h"

#include "platform/engine/GameObject.h"
#include "platform/media/Animator.h"
#include "platform/media/Resources.h"

namespace {

std::shared_ptr<platform::Texture2D> RampTexture(const char* name) {
  const platform::SpriteRef sprite = platform::Resources::LoadSprite(name);
  return sprite ? sprite->texture() : nullptr;
}

}  // namespace

CharacterBodyStatus::Look CharacterBodyStatus::LookOf(BodyStatus status) {
  switch (status) {
    case BodyStatus::Poison: return {1, 0.1f, 1};
    case BodyStatus::Fire: return {1, 0.5f, 1};
    case BodyStatus::Freeze: return {1, 0.1f, 0.5f};
    case BodyStatus::Wind: return {1, 0.1f, 1};
    case BodyStatus::Normal:
    default: return {0, 1, 1};
  }
}

// Ramps that were assigned beforehand are kept; only empty ones are loaded by name, and a sprite
// that is not found leaves its ramp null.
void CharacterBodyStatus::Awake() {
  if (material) SetUpMaterial();
  if (!overlayFreezeTexture) overlayFreezeTexture = RampTexture("palleteIce");
  if (!overlayPoisonTexture) overlayPoisonTexture = RampTexture("palette-gameboy");
  if (!overlayFireTexture) overlayFireTexture = RampTexture("palleteFire");
  if (!overlayWindTexture) overlayWindTexture = RampTexture("palette-wind");
}

void CharacterBodyStatus::SetUp() {
  // Cleared first, so a repeated call replaces the list instead of doubling it.
  spriteRenderer.clear();
  if (const platform::GameObject* root = target.get())
    for (platform::SpriteRenderer* r : root->GetComponentsInChildren<platform::SpriteRenderer>(true))
      spriteRenderer.emplace_back(r);
}

void CharacterBodyStatus::SetUpMaterial() {
  // Working on a copy keeps this figure's tint away from others that use the same material. Only
  // renderers already collected by SetUp receive it.
  materialInstance = platform::Material::Instantiate(material);
  for (const auto& ref : spriteRenderer)
    if (platform::SpriteRenderer* r = ref.get()) r->sharedMaterial = materialInstance;
}

void CharacterBodyStatus::UpdateStatus(BodyStatus newStatus, platform::Animator* animator) {
  // A call without material or animator leaves the stored status as it was, so the same status can
  // still take effect later.
  if (!material || !animator || newStatus == status) return;
  status = newStatus;
  // Covers a material assigned after Awake; Display uses the copy without checking it.
  if (!materialInstance) SetUpMaterial();
  Display(newStatus, *animator);
}

void CharacterBodyStatus::Display(BodyStatus shown, platform::Animator& animator) {
  const Look look = LookOf(shown);
  materialInstance->SetFloat(kColorRampBlend, look.blend);
  materialInstance->SetFloat(kColorRampLuminosity, look.luminosity);
  animator.speed = look.animationSpeed;
  switch (shown) {
    case BodyStatus::Poison: materialInstance->SetTexture(kColorRampTex, overlayPoisonTexture); break;
    case BodyStatus::Fire: materialInstance->SetTexture(kColorRampTex, overlayFireTexture); break;
    case BodyStatus::Freeze: materialInstance->SetTexture(kColorRampTex, overlayFreezeTexture); break;
    case BodyStatus::Wind: materialInstance->SetTexture(kColorRampTex, overlayWindTexture); break;
    default: break;  // the last ramp stays
  }
}
