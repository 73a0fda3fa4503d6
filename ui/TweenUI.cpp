/*
 * Starts short tweens on a transform, rectangle, canvas group or material, and sets resting values
 * back on request. Scale and slide tweens share one handle, so starting a slide also ends a
 * running scale; fades and shine sweeps keep no handle. Awake must run first, since it supplies
 * the default transform and the place a slide returns to.
 */
#include "ui/TweenUI.h"

#include <cmath>

#include "platform/engine/Debug.h"
#include "platform/engine/Instantiate.h"
#include "platform/engine/Time.h"

using platform::Tweens;

// Records the slide's home once, so myRectArea must be set by now; with a rectangle assigned
// later, originalAnchoredPos would still hold its default.
void TweenUI::Awake() {
  if (!myTransform) myTransform = &transform();
  if (myRectArea) originalAnchoredPos = myRectArea->anchoredPosition();
}

void TweenUI::TweenScale() {
  tweener.Kill();
  tweener = Tweens::Scale(myTransform, scale, upTime).OnComplete([this] { RecoverScale(); });
}

void TweenUI::RecoverScale() { tweener = Tweens::Scale(myTransform, 1.0f, downTime); }

// Sets startScale at once, so the object waits at that size through any delay instead of showing
// its old one.
void TweenUI::TweenScaleWithEase(float delayTime) {
  tweener.Kill();
  transform().SetLocalScale(platform::Vector3{startScale, startScale, startScale});
  tweener = Tweens::Scale(&transform(), endScale, scaleDuration).SetEase(ease);
  if (delayTime > 0) tweener.SetDelay(delayTime);
  if (useFadeOnRectMove) Fade(0);
}

void TweenUI::Fade(float delayTime) {
  platform::CanvasGroup* group = fadeGroup.get();
  if (!group) return;
  // Set before the delay, so the group holds startAlpha until the fade begins.
  group->SetAlpha(startAlpha);
  Tweens::Fade(group, endAlpha, fadeDuration).SetDelay(delayTime);
}

void TweenUI::RecoverAlpha() {
  if (platform::CanvasGroup* group = fadeGroup.get()) group->SetAlpha(startAlpha);
}

void TweenUI::MoveRect() {
  if (!myRectArea) {
    platform::Debug::Log("myRectArea null");
    return;
  }
  if (tweener.IsActive()) tweener.Kill();
  // targetRectMove is an absolute anchored position, so a repeated call heads for the same place
  // instead of moving further.
  tweener = Tweens::AnchorPos(myRectArea.get(), targetRectMove, rectMoveDuration);
  if (useFadeOnRectMove) Fade(0);
}

void TweenUI::RecoverMoveRect() {
  // A slide still under way would carry the rectangle off again.
  if (tweener.IsActive()) tweener.Kill();
  if (myRectArea) myRectArea->SetAnchoredPosition(originalAnchoredPos);
  if (useFadeOnRectMove) RecoverAlpha();
}

void TweenUI::ScaleAndFade() {
  sequence.Kill();
  sequence = Tweens::NewSequence();
  sequence.Append(Tweens::Scale(myTransform, scale, upTime)).AppendCallback([this] { RecoverScale(); });
  sequence.SetLink(this);
  if (platform::CanvasGroup* group = fadeGroup.get()) {
    group->SetAlpha(startAlpha);
    Tweens::Fade(group, endAlpha, fadeDuration);
  }
}

void TweenUI::LoopRatation() {
  platform::RectTransform* rect = myRectArea.get();
  if (!rect) return;
  platform::Transform& t = rect->transform();
  // A turn by a about z has z = sin(a/2) and w = cos(a/2), so twice the arctangent gives a, here
  // in degrees. At 30 degrees, speed 90 and a 0.02 s frame, the step is 1.8: the result is 31.8,
  // or 28.2 with useLeftRoation.
  const float angle = 2.0f * std::atan2(t.localRotation.z, t.localRotation.w) * 57.29577951308232f;
  const float step = rotationSpeed * platform::Time::deltaTime();
  t.localRotation = platform::Quaternion::EulerZ(useLeftRoation ? angle - step : angle + step);
}

void TweenUI::SetShineMaskable(bool on) {
  for (auto& ref : shineImage)
    if (platform::Image* img = ref.get()) img->SetMaskable(on);
}

void TweenUI::Shine() {
  if (material && !materialInstance) {
    // One copy per component, so that the sweeps of different boxes never disturb each other.
    materialInstance = platform::Material::Instantiate(material);
    for (auto& ref : shineImage)
      if (platform::Image* img = ref.get()) img->SetMaterial(materialInstance);
  }
  if (disableMaskOnShine) SetShineMaskable(false);
  // The setter captures its own material reference and property name, so it needs nothing from
  // this component while the sweep runs; with no material it does nothing.
  platform::MaterialRef target = materialInstance;
  const std::string property = propertyName;
  platform::Tween sweep = Tweens::Value(shineStartLocation, shineEndLocation, shineDuration,
                                        [target, property](float v) {
                                          if (target) target->SetFloat(property, v);
                                        })
                              .SetDelay(shineDelay)
                              .SetLink(this);
  // Masking stays off through the delay and the sweep and comes back at completion.
  if (disableMaskOnShine) sweep.OnComplete([this] { SetShineMaskable(true); });
}

void TweenUI::RecoverMaterial() {
  if (materialInstance) materialInstance->SetFloat(propertyName, shineStartLocation);
}

void TweenUI::ForceMove(platform::Vector2 position) { transform().SetPosition({position.x, position.y, 0}); }

void TweenUI::ForceMove(int /*idTarget*/, platform::Component* dragTarget) {
  if (!dragTarget) return;
  platform::RectTransform* rect = dragTarget->gameObject().GetComponent<platform::RectTransform>();
  transform().SetPosition(rect ? rect->transform().position() : dragTarget->transform().position());
}

namespace {

// A pop-in copied with its row (list caches grow by copying a template row): the copy keeps the
// designed timings; references into the copied tree point at the copy's own parts.
platform::Component* CopyTweenUI(const platform::Component& original, platform::GameObject& target,
                                 platform::CloneMap& map) {
  const auto& from = static_cast<const TweenUI&>(original);
  auto* to = target.AddComponent<TweenUI>();
  if (!to) return nullptr;
  to->scale = from.scale, to->upTime = from.upTime, to->downTime = from.downTime;
  to->startScale = from.startScale, to->endScale = from.endScale, to->scaleDuration = from.scaleDuration;
  to->ease = from.ease;
  to->fadeGroup = from.fadeGroup;
  to->startAlpha = from.startAlpha, to->endAlpha = from.endAlpha, to->fadeDuration = from.fadeDuration;
  to->useFadeOnRectMove = from.useFadeOnRectMove;
  // The copied group reference still points at the original's group; it can be swapped only once
  // the copies exist.
  map.AfterCopy([copy = platform::Ref<TweenUI>(to)](const platform::CloneMap& copies) {
    if (TweenUI* c = copy.get()) c->fadeGroup = copies.CopyOrSelf(c->fadeGroup.get());
  });
  return to;
}

[[maybe_unused]] const bool kTweenUiCopies = platform::ComponentCopies::Register(typeid(TweenUI), &CopyTweenUI);

}  // namespace
