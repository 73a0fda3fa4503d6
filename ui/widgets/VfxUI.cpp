#include "ui/widgets/VfxUI.h"

IUIParticleSystem* VfxUI::Particles() const { return dynamic_cast<IUIParticleSystem*>(buffParticle.get()); }

void VfxUI::Process(platform::Transform* target, std::function<void()> callback) {
  if (target) transform().SetPosition(target->position());
  onFinish = std::move(callback);
  if (IUIParticleSystem* ps = Particles()) ps->Play();
  if (playingRoutine) StopCoroutine(playingRoutine);
  playingRoutine = StartCoroutine(WaitDead());
}

platform::Routine VfxUI::WaitDead() {
  for (;;) {
    IUIParticleSystem* ps = Particles();
    if (!ps || !ps->IsAlive()) break;
    co_yield nullptr;
  }
  Finish();
}

void VfxUI::ForceFinish() {
  if (IUIParticleSystem* ps = Particles(); ps && ps->IsPlaying()) ps->StopAndClear();
  StopAllCoroutines();
  playingRoutine = {};
  Finish();
}

void VfxUI::Finish() {
  if (!onFinish) return;
  auto callback = std::move(onFinish);
  onFinish = nullptr;
  callback();
}
