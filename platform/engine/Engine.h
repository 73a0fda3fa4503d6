#pragma once
// An engine context: one server or one client. It owns its scenes, clock, dispatcher, routines,
// random generator, environment and single instances, so one process can run several side by side.
//
// Frame order (Tick): time advances; posted completions run; scene loads progress; Start of the
// components that became active; Update; routines; LateUpdate; end-of-frame routines; deferred destroys.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Dispatcher.h"
#include "platform/engine/EngineForward.h"
#include "platform/engine/Environment.h"
#include "platform/engine/FrameStats.h"
#include "platform/engine/Object.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/routines/RoutineScheduler.h"

namespace platform {

class SceneManager;
class WorkerPool;

struct EngineOptions {
  std::string name = "engine";
  // A manual clock advances real time only by Tick(dt) and AdvanceRealTime; tests use it.
  bool manualClock = false;
  int targetFrameRate = -1;
};

class Engine {
 public:
  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The context running now on this thread: the one inside Tick/Run or an EngineScope, else the
  // process's default context.
  static Engine& Current();
  static Engine* CurrentOrNull();

  // Exactly one frame of `unscaledDelta` seconds.
  void Tick(float unscaledDelta);
  // Frames paced in real time at the target frame rate (60 when not positive) until Quit().
  int Run();
  // How long the frames Run ticked since the last call took (the work, not the wait after it).
  FrameStats TakeFrameStats();
  void Quit(int exitCode = 0);
  bool quitRequested() const { return quitRequested_; }
  // Calls OnApplicationQuit on every component, then destroys every object. Idempotent.
  void Shutdown();

  const std::string& name() const { return options_.name; }
  bool isPlaying() const { return playing_; }
  bool isBatchMode() const { return batchMode_; }
  void SetBatchMode(bool on) { batchMode_ = on; }
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  // Clock.
  const FrameTimes& frameTimes() const { return times_; }
  float deltaTime() const { return deltaTime_; }
  float unscaledDeltaTime() const { return unscaledDeltaTime_; }
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
  double realtimeSinceStartup() const;
  void AdvanceRealTime(double seconds);  // manual clock only

  MainThreadDispatcher& dispatcher() { return dispatcher_; }
  Environment& environment() { return environment_; }
  RoutineScheduler& routines() { return routines_; }
  RandomGenerator& random() { return random_; }
  SceneManager& scenes() { return *scenes_; }

  // Per-context storage behind ContextLocal<T>.
  template <class T>
  T& Slot(std::size_t index) {
    std::shared_ptr<void>& s = RawSlot(index);
    if (!s) s = std::make_shared<T>();
    return *static_cast<T*>(s.get());
  }
  std::shared_ptr<void>& RawSlot(std::size_t index) {
    if (index >= slots_.size()) slots_.resize(index + 1);
    return slots_[index];
  }
  // Expires when this context is destroyed.
  std::weak_ptr<const void> LifeToken() const { return life_; }
  // The worker pools made in this context: on a manual clock each frame waits until they are idle
  // before it runs the posted completions (WorkerPool registers itself).
  void AddWorkerPool(WorkerPool* pool);
  void RemoveWorkerPool(WorkerPool* pool);

  // Every live component in creation order (entries of destroyed ones are null until the frame ends).
  const std::vector<Component*>& components() const { return components_; }
  std::size_t ObjectCount() const { return objectCount_; }

 private:
  friend class GameObject;
  friend class Component;
  friend class SceneManager;
  friend class EngineScope;
  friend struct ObjectOps;

  void Register(Component* c);
  void Unregister(Component* c);
  void Activate(Component* c);
  void RunAwakeSuspended(const std::function<void()>& build);
  void QueueDestroy(Object* target, GameObject* go, Component* c, double delay);
  void ProcessDestroys();
  void Compact();
  void StartComponents();
  void CallHook(Component* c, void (Component::*hook)());
  // The per-frame hooks a component left to the defaults, by its place in components_.
  static constexpr uint8_t kIdleUpdate = 1, kIdleLateUpdate = 2;
  // Calls the hook of each of the first `count` components that has it and is started, active
  // and enabled, in list order.
  void CallFrameHook(std::size_t count, uint8_t idle, void (Component::*hook)());
  void LeaveHook(const Component* c, uint8_t hook);
  void ResumeHook(const Component* c, uint8_t hook);

  EngineOptions options_;
  FrameTimes times_;
  float deltaTime_ = 0, unscaledDeltaTime_ = 0, timeScale_ = 1;
  double manualRealTime_ = 0;
  double startSteady_ = 0;
  int targetFrameRate_ = -1;
  bool playing_ = true;
  bool batchMode_ = false;
  bool quitRequested_ = false;
  int exitCode_ = 0;
  bool shutDown_ = false;
  FrameStats frameStats_;

  MainThreadDispatcher dispatcher_;
  Environment environment_;
  RoutineScheduler routines_;
  RandomGenerator random_;
  std::unique_ptr<SceneManager> scenes_;
  std::vector<std::shared_ptr<void>> slots_;
  std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
  std::vector<WorkerPool*> workerPools_;

  std::vector<Component*> components_;
  std::vector<uint8_t> idleHooks_;    // beside components_
  std::vector<uint32_t> dueScratch_;  // the places a frame hook's walk calls, kept for the next
  // Places in components_ of those not started yet, in order: a frame looks only at them for Start.
  std::vector<std::size_t> unstarted_;
  bool componentsDirty_ = false;
  std::size_t objectCount_ = 0;
  int awakeSuspended_ = 0;
  std::vector<Ref<Component>> pendingAwake_;
  struct PendingDestroy {
    Ref<Object> target;
    GameObject* go;
    Component* component;
    double at;
  };
  std::vector<PendingDestroy> pendingDestroy_;
};

// Makes `engine` the current context for the scope's lifetime.
class EngineScope {
 public:
  explicit EngineScope(Engine& engine);
  ~EngineScope();
  EngineScope(const EngineScope&) = delete;
  EngineScope& operator=(const EngineScope&) = delete;

 private:
  Engine* previous_;
};

}  // namespace platform
