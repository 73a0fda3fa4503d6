/*
 * Runs one effect from start to end, whichever of the two particle kinds buffParticle holds.
 * Process places and starts it, then WaitDead polls it between yields until nothing is alive,
 * while ForceFinish cuts it short. Both ways end in Finish.
 */
#include "ui/widgets/VfxUI.h"

#include "platform/media/ParticleSystem.h"

namespace {

// The media layer's emitter with the emitters below it, as one effect.
class VfxUIMediaParticles final : public IUIParticleSystem {
 public:
  explicit VfxUIMediaParticles(platform::ParticleSystem& root) : root_(root) {}
  void Play() override { root_.Play(true); }
  bool IsPlaying() const override { return root_.isPlaying(); }
  bool IsAlive() const override {
    for (const platform::ParticleSystem* p : root_.GetComponentsInChildren<platform::ParticleSystem>(true))
      if (p->IsAlive()) return true;
    return false;
  }
  void StopAndClear() override { root_.Stop(true, true); }

 private:
  platform::ParticleSystem& root_;
};

// Calls `use` with the effect's particles; nothing without any.
template <class F>
void WithVfxParticles(platform::Component* component, F&& use) {
  // A null component, or one of neither kind, fails both casts and `use` is not called.
  if (auto* own = dynamic_cast<IUIParticleSystem*>(component)) return use(*own);
  if (auto* media = dynamic_cast<platform::ParticleSystem*>(component)) {
    VfxUIMediaParticles adapter(*media);
    use(adapter);
  }
}

}  // namespace

void VfxUI::Process(platform::Transform* target, std::function<void()> callback) {
  if (target) transform().SetPosition(target->position());
  // Replaces a callback still pending from an earlier Process, which then never runs.
  onFinish = std::move(callback);
  WithVfxParticles(buffParticle.get(), [](IUIParticleSystem& ps) { ps.Play(); });
  if (playingRoutine) StopCoroutine(playingRoutine);
  playingRoutine = StartCoroutine(WaitDead());
}

platform::Routine VfxUI::WaitDead() {
  for (;;) {
    // Stays false without particles, so the callback still comes, on the first pass.
    bool alive = false;
    WithVfxParticles(buffParticle.get(), [&alive](IUIParticleSystem& ps) { alive = ps.IsAlive(); });
    if (!alive) break;
    co_yield nullptr;
  }
  Finish();
}

void VfxUI::ForceFinish() {
  WithVfxParticles(buffParticle.get(), [](IUIParticleSystem& ps) {
    if (ps.IsPlaying()) ps.StopAndClear();
  });
  // Stopped before Finish, since its callback may call Process and start a new wait.
  StopAllCoroutines();
  playingRoutine = {};
  Finish();
}

void VfxUI::Finish() {
  if (!onFinish) return;
  // Emptied before the call, so a callback that sets a new onFinish through Process does not lose
  // it.
  auto callback = std::move(onFinish);
  onFinish = nullptr;
  callback();
}
