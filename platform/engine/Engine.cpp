#include "platform/engine/Engine.h"

#include <atomic>
#include <chrono>
#include <thread>
#include <utility>

#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FramePeriod.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/WorkerPool.h"

namespace platform {

namespace {
thread_local Engine* tlsCurrent = nullptr;
std::atomic<std::size_t> nextSlot{0};

double SteadyNow() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

Engine& DefaultEngine() {
  // Never destroyed: objects made outside any context live for the whole process.
  static Engine* e = new Engine(EngineOptions{"default", false, -1});
  return *e;
}

// The CPU half of the frames Run ticked, in a slot of the context beside its own frame times: only
// what reports both (FramePeriod.h) needs to know of it.
FrameStats& FrameCpuStats(Engine& engine) {
  static const ContextLocal<FrameStats> stats;
  return stats.Get(engine);
}
}  // namespace

std::size_t NextContextSlot() { return nextSlot.fetch_add(1); }

EngineScope::EngineScope(Engine& engine) : previous_(tlsCurrent) { tlsCurrent = &engine; }
EngineScope::~EngineScope() { tlsCurrent = previous_; }

Engine& Engine::Current() { return tlsCurrent ? *tlsCurrent : DefaultEngine(); }
Engine* Engine::CurrentOrNull() { return tlsCurrent; }

Engine& CurrentContext() { return Engine::Current(); }
std::shared_ptr<void>& ContextSlot(Engine& engine, std::size_t index) { return engine.RawSlot(index); }
std::weak_ptr<const void> ContextLife(Engine& engine) { return engine.LifeToken(); }

Engine::Engine(EngineOptions options)
    : options_(std::move(options)),
      targetFrameRate_(options_.targetFrameRate),
      routines_(&times_, [](std::exception_ptr e) { Debug::LogException(e); }) {
  startSteady_ = SteadyNow();
  scenes_ = std::make_unique<SceneManager>(*this);
}

Engine::~Engine() {
  Shutdown();
  EngineScope scope(*this);
  scenes_.reset();
  life_.reset();
  slots_.clear();
}

void Engine::AddWorkerPool(WorkerPool* pool) {
  if (pool) workerPools_.push_back(pool);
}

void Engine::RemoveWorkerPool(WorkerPool* pool) { std::erase(workerPools_, pool); }

double Engine::realtimeSinceStartup() const {
  return options_.manualClock ? manualRealTime_ : SteadyNow() - startSteady_;
}

void Engine::AdvanceRealTime(double seconds) {
  if (options_.manualClock && seconds > 0) manualRealTime_ += seconds;
}

void Engine::Quit(int exitCode) {
  quitRequested_ = true;
  exitCode_ = exitCode;
}

void Engine::CallHook(Component* c, void (Component::*hook)()) {
  try {
    (c->*hook)();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
}

void Engine::CallFrameHook(std::size_t count, uint8_t idle, void (Component::*hook)()) {
  // The flags beside the list settle most components without reading them. The others lie all
  // over memory, each a wait of its own: the walk asks for the memory of a component some places
  // ahead of the one it calls, and for that of the object of one nearer (whose own memory is there
  // by then). Each is read from the list when it is asked for or called, so one removed meanwhile
  // is not. The list of places is taken out of the member while it is walked: a walk started from
  // a hook (a frame ticked inside a frame) gets its own.
  constexpr std::size_t kComponentAhead = 8, kObjectAhead = 4;
  std::vector<uint32_t> due = std::move(dueScratch_);
  due.clear();
  for (std::size_t i = 0; i < count; ++i)
    if (!(idleHooks_[i] & idle)) due.push_back(static_cast<uint32_t>(i));
  for (std::size_t k = 0; k < due.size(); ++k) {
    if (k + kComponentAhead < due.size()) __builtin_prefetch(components_[due[k + kComponentAhead]]);
    if (k + kObjectAhead < due.size())
      if (const Component* ahead = components_[due[k + kObjectAhead]]; ahead && ahead->gameObject_)
        __builtin_prefetch(&ahead->gameObject_->activeInHierarchy_);
    Component* c = components_[due[k]];
    if (c && c->started_ && c->isActiveAndEnabled()) CallHook(c, hook);
  }
  dueScratch_ = std::move(due);
}

void Engine::Register(Component* c) {
  c->engineIndex_ = components_.size();
  unstarted_.push_back(components_.size());
  components_.push_back(c);
  idleHooks_.push_back(0);
}

void Engine::LeaveHook(const Component* c, uint8_t hook) {
  if (c->engineIndex_ < components_.size() && components_[c->engineIndex_] == c) idleHooks_[c->engineIndex_] |= hook;
}

void Engine::ResumeHook(const Component* c, uint8_t hook) {
  if (c->engineIndex_ < components_.size() && components_[c->engineIndex_] == c) idleHooks_[c->engineIndex_] &= ~hook;
}

void Engine::Unregister(Component* c) {
  if (c->engineIndex_ < components_.size() && components_[c->engineIndex_] == c) {
    components_[c->engineIndex_] = nullptr;
    componentsDirty_ = true;
  }
}

void Engine::Activate(Component* c) {
  if (awakeSuspended_ > 0) {
    pendingAwake_.emplace_back(c);
    return;
  }
  if (c->destroying_ || !c->gameObject_->activeInHierarchy()) return;
  if (!c->awakened_) {
    Ref<Component> alive(c);
    c->awakened_ = true;
    CallHook(c, &Component::Awake);
    if (!alive || c->destroying_) return;  // Awake may destroy its own object at once
  }
  c->SyncEnableState();
}

void Engine::RunAwakeSuspended(const std::function<void()>& build) {
  ++awakeSuspended_;
  try {
    build();
  } catch (...) {
    Debug::LogException(std::current_exception());
  }
  --awakeSuspended_;
  if (awakeSuspended_ > 0) return;
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (auto& r : pending)
    if (Component* c = r.get()) Activate(c);
}

void Engine::QueueDestroy(Object* target, GameObject* go, Component* c, double delay) {
  pendingDestroy_.push_back({Ref<Object>(target), go, c, times_.time + (delay > 0 ? delay : 0)});
}

void Engine::ProcessDestroys() {
  if (pendingDestroy_.empty()) return;
  auto list = std::move(pendingDestroy_);
  pendingDestroy_.clear();
  for (auto& p : list) {
    if (!p.target) continue;
    if (p.at > times_.time) {
      pendingDestroy_.push_back(p);
      continue;
    }
    if (p.go)
      ObjectOps::DestroyImmediate(p.go);
    else
      ObjectOps::DestroyImmediate(p.component);
  }
}

void Engine::Compact() {
  if (!componentsDirty_) return;
  // Both lists keep their order, so the places of the unstarted ones move along in the same walk.
  std::size_t w = 0;
  std::size_t next = 0;  // in unstarted_, the first place not yet moved
  std::size_t kept = 0;
  for (std::size_t r = 0; r < components_.size(); ++r) {
    const bool unstarted = next < unstarted_.size() && unstarted_[next] == r;
    if (unstarted) ++next;
    if (Component* c = components_[r]) {
      if (unstarted) unstarted_[kept++] = w;
      c->engineIndex_ = w;
      idleHooks_[w] = idleHooks_[r];
      components_[w++] = c;
    }
  }
  components_.resize(w);
  idleHooks_.resize(w);
  unstarted_.resize(kept);
  componentsDirty_ = false;
}

void Engine::StartComponents() {
  // Those registered by a Start start next frame, as they would in a walk over every component.
  const std::size_t listed = unstarted_.size();
  std::size_t w = 0;
  for (std::size_t r = 0; r < listed; ++r) {
    const std::size_t at = unstarted_[r];
    Component* c = components_[at];
    if (!c) continue;
    if (!c->started_ && c->awakened_ && c->isActiveAndEnabled()) {
      c->started_ = true;
      CallHook(c, &Component::Start);
      continue;
    }
    if (!c->started_) unstarted_[w++] = at;
  }
  unstarted_.erase(unstarted_.begin() + static_cast<std::ptrdiff_t>(w),
                   unstarted_.begin() + static_cast<std::ptrdiff_t>(listed));
}

void Engine::Tick(float unscaledDelta) {
  EngineScope scope(*this);
  if (unscaledDelta < 0) unscaledDelta = 0;
  ++times_.frame;
  unscaledDeltaTime_ = unscaledDelta;
  deltaTime_ = unscaledDelta * timeScale_;
  times_.unscaledTime += unscaledDelta;
  times_.time += deltaTime_;
  if (options_.manualClock) manualRealTime_ += unscaledDelta;

  // A manual clock makes frames deterministic: what the pools were given last frame is done now.
  if (options_.manualClock)
    for (WorkerPool* pool : workerPools_) pool->WaitIdle();
  dispatcher_.Drain();
  scenes_->Update();

  const std::size_t n = components_.size();
  StartComponents();
  CallFrameHook(n, kIdleUpdate, &Component::Update);
  routines_.RunFrame();
  CallFrameHook(n, kIdleLateUpdate, &Component::LateUpdate);
  routines_.RunEndOfFrame();
  ProcessDestroys();
  Compact();
}

int Engine::Run() {
  EngineScope scope(*this);
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  FrameStats& cpuStats = FrameCpuStats(*this);
  while (!quitRequested_) {
    auto frameStart = clock::now();
    float dt = std::chrono::duration<float>(frameStart - last).count();
    last = frameStart;
    // The engine's maximum frame delta: a stall does not make game time leap.
    if (dt > 1.0f / 3.0f) dt = 1.0f / 3.0f;
    const double cpuStart = ThreadCpuSeconds();
    Tick(dt);
    // Taken within the frame's real time, so a frame's CPU time never exceeds its real time.
    cpuStats.Record(ThreadCpuSeconds() - cpuStart);
    frameStats_.Record(std::chrono::duration<double>(clock::now() - frameStart).count());
    int fps = targetFrameRate_ > 0 ? targetFrameRate_ : 60;
    auto next = frameStart + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
    std::this_thread::sleep_until(next);
  }
  return exitCode_;
}

FrameStats Engine::TakeFrameStats() { return std::exchange(frameStats_, FrameStats{}); }

FramePeriodStats TakeFramePeriod(Engine& engine) {
  FramePeriodStats period;
  period.wall = engine.TakeFrameStats();
  period.cpu = std::exchange(FrameCpuStats(engine), FrameStats{});
  return period;
}

void Engine::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  EngineScope scope(*this);
  for (std::size_t i = 0; i < components_.size(); ++i)
    if (Component* c = components_[i]; c && c->awakened_) CallHook(c, &Component::OnApplicationQuit);
  playing_ = false;
  scenes_->DestroyAll();
  routines_.StopAll();
  pendingDestroy_.clear();
  pendingAwake_.clear();
  Compact();
}

// ---- static views

float Time::time() { return static_cast<float>(Engine::Current().frameTimes().time); }
double Time::timeAsDouble() { return Engine::Current().frameTimes().time; }
float Time::deltaTime() { return Engine::Current().deltaTime(); }
float Time::unscaledTime() { return static_cast<float>(Engine::Current().frameTimes().unscaledTime); }
float Time::unscaledDeltaTime() { return Engine::Current().unscaledDeltaTime(); }
float Time::realtimeSinceStartup() { return static_cast<float>(Engine::Current().realtimeSinceStartup()); }
double Time::realtimeSinceStartupAsDouble() { return Engine::Current().realtimeSinceStartup(); }
int Time::frameCount() { return static_cast<int>(Engine::Current().frameTimes().frame); }
float Time::timeScale() { return Engine::Current().timeScale(); }
void Time::SetTimeScale(float s) { Engine::Current().SetTimeScale(s); }

bool Application::isPlaying() { return Engine::Current().isPlaying(); }
bool Application::isBatchMode() { return Engine::Current().isBatchMode(); }
int Application::targetFrameRate() { return Engine::Current().targetFrameRate(); }
void Application::SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }
void Application::Quit(int exitCode) { Engine::Current().Quit(exitCode); }
const std::string& Application::persistentDataPath() { return Engine::Current().environment().persistentDataPath(); }
const std::string& Application::resourcesPath() { return Engine::Current().environment().resourcesPath(); }
const std::string& Application::version() { return Engine::Current().environment().version(); }
const std::string& Application::productName() { return Engine::Current().environment().productName(); }

}  // namespace platform
