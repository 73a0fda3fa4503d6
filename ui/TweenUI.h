#pragma once
// The small reusable UI animations of the windows: a punch scale, an eased scale-in, a canvas-group
// fade, a slide to a designed place and back, a spin step, a shine sweep through a material property
// and instant moves. One component runs at most one scale-or-move tween and one sequence at a time:
// a new one kills the old, so repeated taps never stack. Fades are not tracked.
#include <string>
#include <vector>

#include "platform/media/Material.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Tween.h"

class TweenUI : public platform::Component {
 public:
  float scale = 1.3f;
  float upTime = 0.15f;
  float downTime = 0.15f;
  platform::Transform* myTransform = nullptr;  // own transform unless the designer set one
  platform::Tween tweener;
  platform::Sequence sequence;
  platform::Ref<platform::RectTransform> myRectArea;
  platform::Vector2 targetRectMove;
  float rectMoveDuration = 0;
  bool useFadeOnRectMove = false;
  platform::Vector2 originalAnchoredPos;
  platform::Ref<platform::CanvasGroup> fadeGroup;
  float startAlpha = 0;
  float endAlpha = 0;
  float fadeDuration = 0;
  bool useRotation = false;
  float rotationSpeed = 0;
  bool useLeftRoation = false;
  float startScale = 0.25f;
  float endScale = 1;
  float scaleDuration = 1;
  platform::Ease ease = platform::Ease::Linear;
  std::vector<platform::Ref<platform::Image>> shineImage;
  platform::MaterialRef material;
  platform::MaterialRef materialInstance;
  float shineStartLocation = 0;
  float shineEndLocation = 1;
  float shineDuration = 0;
  float shineDelay = 0;
  bool disableMaskOnShine = true;
  std::string propertyName = "_ShineLocation";

  void TweenScale();
  void RecoverScale();
  void TweenScaleWithEase(float delayTime);
  void Fade(float delayTime);
  void RecoverAlpha();
  void MoveRect();
  void RecoverMoveRect();
  void ScaleAndFade();
  // One spin step by the frame's time; the owner calls it every frame.
  void LoopRatation();
  void Shine();
  void RecoverMaterial();
  void ForceMove(platform::Vector2 position);
  // To the world position of the drop target's rectangle; `idTarget` is not used.
  void ForceMove(int idTarget, platform::Component* dragTarget);

 protected:
  void Awake() override;

 private:
  void SetShineMaskable(bool on);
};
