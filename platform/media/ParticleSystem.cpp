/*
 * Tracks an emitter with two flags and a timer: playing and emitting go on together, a plain stop
 * ends only emitting, and Update drops playing once the lifetime has passed since. The public
 * calls either fan out to the emitters found below or act on this one alone.
 */
#include "platform/media/ParticleSystem.h"

#include "platform/engine/Time.h"

namespace platform {

bool ParticleSystem::IsAlive() const { return emitting_ || (playing_ && sinceStop_ < startLifetime); }

void ParticleSystem::PlaySelf() {
  playing_ = true;
  emitting_ = true;
  sinceStop_ = 0;
}

void ParticleSystem::StopSelf(bool clear) {
  emitting_ = false;
  sinceStop_ = 0;
  if (clear) playing_ = false;
}

void ParticleSystem::Play(bool withChildren) {
  if (!withChildren) return PlaySelf();
  for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) p->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  if (!withChildren) return StopSelf(clear);
  for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) p->StopSelf(clear);
}

void ParticleSystem::Clear(bool withChildren) {
  auto clearOne = [](ParticleSystem* p) {
    // An emitter still emitting stays playing; only a stopped one has its wait cut short.
    if (!p->emitting_) p->playing_ = false;
  };
  if (!withChildren) return clearOne(this);
  for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) clearOne(p);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) PlaySelf();
}

void ParticleSystem::Update() {
  if (!playing_ || emitting_) return;
  sinceStop_ += Time::deltaTime();
  if (sinceStop_ >= startLifetime) playing_ = false;
}

}  // namespace platform
