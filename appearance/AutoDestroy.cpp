/*
 * Ends a pooled effect in one of two ways. On enabling, a timer coroutine waits and hands the
 * object back, unless useTween is set; the floating-text methods instead return it when their fade
 * completes. Each text animation starts in PrepareLabel, which kills the tweens linked to this
 * component, then links its own tweens and finishes through FadeThenReturn. Disabling kills the
 * linked tweens too, so none of them goes on moving an object that waits in its pool.
 */
#include "appearance/AutoDestroy.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Random.h"
#include "platform/media/EffectPools.h"
#include "platform/media/ParticleSystem.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Tween.h"

using platform::Tweens;
using platform::Vector3;

void AutoDestroy::OnEnable() {
  if (useTween) return;
  StartCoroutine(TimedReturn());
  // Both sub-emitters must be set for the timed stop to start at all; with only one of them
  // nothing stops it early.
  if (objectVFX2 && objectVFX3) StartCoroutine(StopSubEmitters());
}

void AutoDestroy::OnDisable() { Tweens::Kill(this); }

platform::Routine AutoDestroy::TimedReturn() {
  if (delayTime < 0) co_return;
  co_yield platform::WaitForSeconds{delayTime};
  // PlayVFX switches objectVFX on again, so a reused object does not show its old visual before it
  // is played.
  if (objectVFX) objectVFX->SetActive(false);
  ReturnToPool();
}

platform::Routine AutoDestroy::StopSubEmitters() {
  co_yield platform::WaitForSeconds{timeStopVFX2};
  if (objectVFX2) objectVFX2->Stop(true);
  if (objectVFX3) objectVFX3->Stop(true);
}

void AutoDestroy::SetSize(float startSize) {
  // The old main size is read before anything changes, because the gaps are measured against it.
  // With a main of 2, a listed emitter of 1.5 and a startSize of 3, the emitter becomes 0.5 + 3 =
  // 3.5 and the main 3. Without a main emitter the old size counts as 0.
  float main = radius ? radius->startSize : 0.0f;
  for (auto& e : psScaleableList)
    if (e) e->startSize = std::fabs(main - e->startSize) + startSize;
  if (radius) radius->startSize = startSize;
}

// A negative lifetime keeps the emitter's current one and a null position leaves it in place; the
// size is always written. False means there is no main emitter and nothing was changed.
bool AutoDestroy::SetRadiusEmitter(float startSize, float startLifetime, const platform::Vector3* position) {
  platform::ParticleSystem* main = radius.get();
  if (!main) return false;
  if (startLifetime >= 0) main->startLifetime = startLifetime;
  main->startSize = startSize;
  if (position) main->transform().SetPosition(*position);
  return true;
}

void AutoDestroy::PlayVFX(const std::string& text) {
  if (objectVFX) objectVFX->SetActive(true);
  PlayTextVFX(text);
}

void AutoDestroy::PlayVFX() {
  if (objectVFX) objectVFX->SetActive(true);
  if (objectVFX2) objectVFX2->Play();
  if (objectVFX3) objectVFX3->Play();
}

// Emitters on inactive children are coloured too, so a part that is switched on later already has
// the colour. False means no emitter was found.
bool AutoDestroy::SetStartColor(platform::Color color) {
  std::vector<platform::ParticleSystem*> emitters =
      gameObject().GetComponentsInChildren<platform::ParticleSystem>(true);
  for (platform::ParticleSystem* emitter : emitters) emitter->startColor = color;
  return !emitters.empty();
}

void AutoDestroy::ReturnToPool() { platform::EffectPools::Return(poolName, &gameObject()); }

platform::Transform* AutoDestroy::PrepareLabel(const std::string& text) {
  Tweens::Kill(this);
  platform::RichText* label = floatingLabel.get();
  if (!label) return nullptr;
  platform::Color c = label->color();
  c.a = 1;
  label->SetColor(c);
  label->SetText(text);
  return &label->transform();
}

void AutoDestroy::FadeThenReturn(float delay, float duration) {
  platform::RichText* label = floatingLabel.get();
  // Without a label, an empty value tween of the same length stands in for the fade, so the object
  // still goes back to its pool on time.
  auto fade = label ? Tweens::Fade(label, 0, duration) : Tweens::Value(1, 0, duration, [](float) {});
  fade.SetDelay(delay).SetLink(this).OnComplete([this] { ReturnToPool(); });
}

void AutoDestroy::PlayTextVFX(const std::string& text) {
  platform::Transform* label = PrepareLabel(text);
  if (label) {
    label->SetLocalPosition(Vector3(0, 0.5f, 0));
    // The rise runs from 1 s to 1.5 s and the fade from 1.2 s to 1.5 s, so both end together.
    Tweens::MoveLocal(label, Vector3(0, 1, 0), 0.5f).SetDelay(1).SetLink(this);
  }
  FadeThenReturn(1.2f, 0.3f);
}

void AutoDestroy::PlayNormal(const std::string& text, bool left) {
  platform::Transform* label = PrepareLabel(text);
  platform::Transform* self = &transform();
  const Vector3 from = self->localPosition();
  const float s = left ? -0.4f : 0.4f;
  // From x = 2 with left set, the hop lands at 1.6 and the fall ends at 1.2, one unit lower. The
  // hop takes 0.3 s and the fall 0.5 s, ending at 0.8 s just as the fade does.
  const Vector3 landing(from.x + s, from.y, 0);
  Tweens::Value(0, 1, 0.3f, [self, from, landing](float t) {
    Vector3 p = Vector3::Lerp(from, landing, t);
    p.y += 0.5f * 4 * t * (1 - t);  // one jump of height 0.5
    self->SetLocalPosition(Vector3(p.x, p.y, 0));
  }).SetLink(this);
  Tweens::MoveLocal(self, Vector3(from.x + 2 * s, from.y - 1, 0), 0.5f).SetDelay(0.3f).SetLink(this);
  if (label) {
    label->SetLocalScale(Vector3(1.2f, 1.2f, 1.2f));
    Tweens::Scale(label, 0.5f, 0.8f).SetLink(this);
  }
  FadeThenReturn(0.4f, 0.4f);
}

void AutoDestroy::PlaySettle(const std::string& text, Vector3 from, float xA, float xB, float yA, float yB) {
  platform::Transform* label = PrepareLabel(text);
  platform::Transform* self = &transform();
  self->SetLocalPosition(from);
  // Callers may pass the bounds in either order: PlayCrit gives x - s first, which is the larger
  // one when s is negative.
  const float x = platform::Random::Range(std::min(xA, xB), std::max(xA, xB));
  const float y = platform::Random::Range(std::min(yA, yB), std::max(yA, yB));
  Tweens::MoveLocal(self, Vector3(x, y, 0), 0.1f).SetLink(this);
  if (label) {
    label->SetLocalScale(Vector3(1.5f, 1.5f, 1.5f));
    Tweens::Scale(label, 1.0f, 0.1f).SetLink(this);
  }
  FadeThenReturn(0.5f, 0.3f);
}

void AutoDestroy::PlayCrit(const std::string& text, bool left) {
  // The resting position is read before PlaySettle moves the object. From (0, 0) with left set,
  // the number starts at (0.5, 0.2) and settles at x between -0.5 and 0 and y between 0 and 0.2.
  const Vector3 at = transform().localPosition();
  const float s = left ? 0.5f : -0.5f;
  PlaySettle(text, Vector3(at.x + s, at.y + 0.2f, 0), at.x - s, at.x, at.y, at.y + 0.2f);
}

void AutoDestroy::PlayCritBonus(const std::string& text, bool left) {
  const Vector3 at = transform().localPosition();
  // The sign is opposite to PlayCrit's, so with the same `left` the two numbers start on opposite
  // sides, and this one settles higher, 0.5 to 0.7 above the resting point.
  const float s = left ? -0.5f : 0.5f;
  PlaySettle(text, Vector3(at.x + s, at.y + 0.9f, 0), at.x - s, at.x, at.y + 0.5f, at.y + 0.7f);
}
