#pragma once
// The status tint of a character's drawn object: every sprite renderer of the figure shares one
// copy of a colour-ramp material, whose blend, luminosity and ramp texture, with the animation
// speed, show Normal, Poison, Fire, Freeze (at half speed) or Wind. Without the authored material
// nothing is ever tinted.
#include <memory>
#include <vector>

#include "characters/ports/ICharacterBodyStatus.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/media/Material.h"
#include "platform/media/SpriteRenderer.h"
#include "platform/media/Texture2D.h"

class CharacterBodyStatus : public platform::Component, public ICharacterBodyStatus {
 public:
  static constexpr const char* kColorRampBlend = "_ColorRampBlend";
  static constexpr const char* kColorRampLuminosity = "_ColorRampLuminosity";
  static constexpr const char* kColorRampTex = "_ColorRampTex";

  // One row of the status table.
  struct Look {
    float blend;
    float luminosity;
    float animationSpeed;
  };
  static Look LookOf(BodyStatus status);

  std::vector<platform::Ref<platform::SpriteRenderer>> spriteRenderer;
  platform::Ref<platform::GameObject> target;
  platform::MaterialRef material;
  BodyStatus status = BodyStatus::Normal;
  platform::MaterialRef materialInstance;
  std::shared_ptr<platform::Texture2D> overlayFreezeTexture, overlayPoisonTexture, overlayFireTexture,
      overlayWindTexture;

  void UpdateStatus(BodyStatus newStatus, platform::Animator* animator) override;
  BodyStatus Status() const override { return status; }
  // Authoring: every sprite renderer under `target`, inactive ones included.
  void SetUp();
  void SetUpMaterial();

 protected:
  void Awake() override;

 private:
  void Display(BodyStatus shown, platform::Animator& animator);
};
