/*
 * Keeps a component's enabled state and its hooks in step, and hands per-frame calls and
 * coroutines to the engine, which is reached through the owning object.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace platform {

Component::Component() = default;

// The default Update is a sleep that nothing wakes.
void Component::Update() { SleepUpdate(); }
void Component::LateUpdate() { engine().LeaveHook(this, Engine::kIdleLateUpdate); }
void Component::SleepUpdate() {
  // Without an object there is no engine to reach, so the call does nothing.
  if (gameObject_) engine().LeaveHook(this, Engine::kIdleUpdate);
}
void Component::WakeUpdate() {
  if (gameObject_) engine().ResumeHook(this, Engine::kIdleUpdate);
}
Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }
Engine& Component::engine() const { return gameObject_->engine(); }
const std::string& Component::name() const { return gameObject_->name(); }

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroying_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // OnEnabledChanged comes before OnEnable or OnDisable and does not need Awake.
  if (gameObject_) OnEnabledChanged();
  if (awakened_) SyncEnableState();
}

void Component::SyncEnableState() {
  bool want = awakened_ && isActiveAndEnabled();
  if (want == onEnabled_) return;
  // The state is stored before the hook runs, so a hook that calls SetEnabled itself compares
  // against the new state and the pairs stay matched.
  onEnabled_ = want;
  engine().CallHook(this, want ? &Component::OnEnable : &Component::OnDisable);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroying_) {
    Debug::LogWarning("Coroutine couldn't be started because the the game object '" +
                      (gameObject_ ? gameObject_->name() : std::string()) + "' is inactive!");
    return {};
  }
  // The routine is started with this component as its owner, which is how StopAllCoroutines finds
  // it.
  return engine().routines().Start(std::move(routine), this, LifeToken());
}

void Component::StopCoroutine(const RoutineHandle& handle) { engine().routines().Stop(handle); }
void Component::StopAllCoroutines() { engine().routines().StopAllOf(this); }

}  // namespace platform
