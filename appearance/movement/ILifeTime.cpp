/*
 * Reads lifetimes live from an emitter or a trail; a missing component counts as 0 seconds.
 */
#include "appearance/movement/ILifeTime.h"

#include "platform/media/ParticleSystem.h"
#include "platform/media/TrailRenderer.h"

float ParticleLifeTime::Time() const {
  platform::ParticleSystem* p = particle.get();
  return p ? p->startLifetime : 0.0f;
}

void ParticleLifeTime::Awake() {
  if (!particle) particle = GetComponent<platform::ParticleSystem>();
  // A snapshot taken once, while Time() follows later changes to the component.
  time = Time();
}

float TrailLifeTime::Time() const {
  platform::TrailRenderer* t = trailRenderer.get();
  return t ? t->time : 0.0f;
}

void TrailLifeTime::Awake() {
  if (!trailRenderer) trailRenderer = GetComponent<platform::TrailRenderer>();
  time = Time();
}
