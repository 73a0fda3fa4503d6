/*
 * Shows or hides one dot for a feature key, at once or with a scale animation. The dot manager
 * knows the component from enable to disable, and a state change starts a coroutine that replaces
 * the one still running. A tap goes back to the manager, which either recomputes its dots or hides
 * this key.
 */
#include "social/notices/NotifyDotComponent.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

// Fast at first, then slowing: u = 0.5 already gives 1 - 0.25 = 0.75.
float NotifyDotComponent::Ease(float u) {
  // The last step may pass the end; the curve turns back after 1, so u is held there.
  const float rest = 1 - std::clamp(u, 0.0f, 1.0f);
  return std::clamp(1 - rest * rest, 0.0f, 1.0f);
}

void NotifyDotComponent::SetDotActive(bool active) {
  if (active == isActive) return;
  // Recorded before the dot object is looked up, so IsActive answers correctly even when no dot is
  // set.
  isActive = active;
  platform::GameObject* dot = dotObject.get();
  if (!dot) return;
  if (!enableAnimation) {
    dot->SetActive(active);
    return;
  }
  // Two running animations would both write the scale, and an old shrink could switch off a dot
  // that has just been shown.
  StopAnimation();
  animationCoroutine = StartCoroutine(AnimateDot(active));
}

void NotifyDotComponent::StopAnimation() {
  if (animationCoroutine) StopCoroutine(animationCoroutine);
  animationCoroutine = {};
}

platform::Routine NotifyDotComponent::AnimateDot(bool show) {
  platform::GameObject* dot = dotObject.get();
  if (!dot) co_return;
  // Shown while shrinking too, so that the shrink can be seen.
  dot->SetActive(true);
  const platform::Vector3 from = show ? platform::Vector3::zero() : platform::Vector3::one();
  const platform::Vector3 to = show ? platform::Vector3::one() : platform::Vector3::zero();
  // A speed of 0 or less would never end; it shows the end state at once.
  const float duration = pulseSpeed > 0 ? 1 / pulseSpeed : 0;
  float elapsed = 0;
  dot->transform().SetLocalScale(from);
  while (elapsed < duration) {
    // Time is added before the scale is set, so the first pass already moves the dot. When
    // shrinking, half the time gives f = 0.75 and a scale of 0.25.
    elapsed += platform::Time::deltaTime();
    const float f = Ease(elapsed / duration);
    dot->transform().SetLocalScale(from + (to - from) * f);
    co_yield nullptr;
    // Looked up again after each wait, because the object may have been destroyed in the meantime.
    dot = dotObject.get();
    if (!dot) co_return;
  }
  dot->transform().SetLocalScale(to);
  if (!show) dot->SetActive(false);
  animationCoroutine = {};
}

void NotifyDotComponent::OnClick() {
  if (!isActive || featureKey.empty()) return;
  KDR::Manager::Client::NotifyDotManager* manager = KDR::Manager::Client::NotifyDotManager::Instance();
  if (!manager) return;
  // The dot is part of the prefix: a key of just "Quest" is hidden like any other.
  if (featureKey.starts_with("Quest.") || featureKey.starts_with("Mail.")) {
    manager->RefreshAllNotifications();
    return;
  }
  manager->HideDot(featureKey);
}

void NotifyDotComponent::OnEnable() {
  if (KDR::Manager::Client::NotifyDotManager* manager = KDR::Manager::Client::NotifyDotManager::Instance())
    manager->Register(this);
}

void NotifyDotComponent::OnDisable() {
  if (KDR::Manager::Client::NotifyDotManager* manager = KDR::Manager::Client::NotifyDotManager::Existing())
    manager->Unregister(this);
  StopAnimation();
}
