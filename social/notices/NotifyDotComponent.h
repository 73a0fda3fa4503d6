#pragma once
// One red dot on a button or tab: shows the state of its key in the dot manager with a short
// ease-out grow or shrink, and clears the key when tapped. Quest and mail keys are recomputed rather
// than cleared, so their dot stays while something still waits.
#include <string>

#include "events/NotifyDotManager.h"
#include "platform/engine/Object.h"
#include "platform/routines/Routine.h"

class NotifyDotComponent : public KDR::Manager::Client::NotifyDotListener {
 public:
  // ---- set with the scene
  std::string featureKey;  // the key shown (featureId() answers it)
  platform::Ref<platform::GameObject> dotObject;
  bool enableAnimation = true;
  float pulseSpeed = 1;  // the animation lasts 1 / pulseSpeed seconds

  // ---- state
  bool isActive = false;
  platform::RoutineHandle animationCoroutine;

  // The ease-out of the animation at u of its time: 1 - (1 - u)^2 with u held to [0, 1].
  static float Ease(float u);

  std::string featureId() const override { return featureKey; }
  void SetDotActive(bool active) override;
  bool IsActive() const { return isActive; }
  void OnClick();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StopAnimation();
  platform::Routine AnimateDot(bool show);
};
