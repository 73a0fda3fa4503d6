#pragma once
// The component of every pooled combat effect and floating text: returns its object to its pool
// after a fixed time or at the end of a floating-text animation, resizes area effects and plays the
// floating-text animations the effect player picks.
#include <string>
#include <vector>

#include "core/ports/IAutoDestroy.h"
#include "platform/engine/Component.h"

namespace platform {
class ParticleSystem;
class RichText;
}  // namespace platform

class AutoDestroy : public platform::Component, public IAutoDestroy {
 public:
  float delayTime = 1;  // negative: never returns by itself
  std::string poolName;
  platform::Ref<platform::RichText> floatingLabel;
  bool useTween = false;
  float timeStopVFX2 = 0;
  platform::Ref<platform::ParticleSystem> radius;
  std::vector<platform::Ref<platform::ParticleSystem>> psScaleableList;
  platform::Ref<platform::ParticleSystem> objectVFX2;
  platform::Ref<platform::ParticleSystem> objectVFX3;
  platform::Ref<platform::GameObject> objectVFX;

  // Each scalable emitter gets |main - its size| + startSize, then the main one startSize.
  void SetSize(float startSize);
  void PlayVFX(const std::string& text);
  void PlayVFX() override;
  bool SetRadiusEmitter(float startSize, float startLifetime, const platform::Vector3* position) override;
  bool SetStartColor(platform::Color color) override;
  void PlayTextVFX(const std::string& text);
  void PlayNormal(const std::string& text, bool left);
  void PlayCrit(const std::string& text, bool left);
  void PlayCritBonus(const std::string& text, bool left);
  void ReturnToPool();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Routine TimedReturn();
  platform::Routine StopSubEmitters();
  // Alpha 1 and the text; previous animations of this effect end first.
  platform::Transform* PrepareLabel(const std::string& text);
  void FadeThenReturn(float delay, float duration);
  // The quick settle of a critical number: from `from` to a point drawn in the given ranges.
  void PlaySettle(const std::string& text, platform::Vector3 from, float xA, float xB, float yA, float yB);
};
