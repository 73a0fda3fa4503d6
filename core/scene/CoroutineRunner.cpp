/*
 * Keeps one runner component per engine context in a slot and starts or stops routines on it.
 * Awake fills the slot and OnDestroy empties it; starting makes a runner on demand, while stopping
 * only looks one up.
 */
#include "core/scene/CoroutineRunner.h"

#include "platform/engine/Engine.h"

namespace {
const platform::ContextLocal<platform::Ref<CoroutineRunner>> instanceSlot;
}

CoroutineRunner* CoroutineRunner::Present() { return instanceSlot.Get().get(); }

CoroutineRunner* CoroutineRunner::Instance() {
  if (CoroutineRunner* r = Present()) return r;
  auto* go = platform::GameObject::Create("CoroutineRunner");
  auto* runner = go->AddComponent<CoroutineRunner>();  // Awake registers it
  if (Present() != runner) instanceSlot.Set(runner);
  platform::DontDestroyOnLoad(go);
  return runner;
}

void CoroutineRunner::Awake() {
  CoroutineRunner* current = Present();
  if (!current) {
    instanceSlot.Set(this);
    platform::DontDestroyOnLoad(&gameObject());
  } else if (current != this) {
    // A second runner removes its own object, so the registered one keeps its routines.
    platform::Destroy(&gameObject());
  }
}

void CoroutineRunner::OnDestroy() {
  // A duplicate being destroyed must not clear the slot of the registered runner.
  if (Present() == this) instanceSlot.Set(nullptr);
}

platform::RoutineHandle CoroutineRunner::Run(platform::Routine routine) {
  return Instance()->StartCoroutine(std::move(routine));
}

void CoroutineRunner::Stop(const platform::RoutineHandle& handle) {
  if (!handle) return;
  if (CoroutineRunner* r = Present()) r->StopCoroutine(handle);
}

void CoroutineRunner::StopAll() {
  if (CoroutineRunner* r = Present()) r->StopAllCoroutines();
}
