#pragma once
// Asynchronous tasks with continuations: a task ends once, by a result, a failure or cancellation.
// Completion sources are completed from any thread; continuations run on a scheduler (the engine's
// main-thread dispatcher by default) or inline.
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

namespace platform {

class TaskScheduler {
 public:
  virtual ~TaskScheduler() = default;
  virtual void Post(std::function<void()> job) = 0;
  // The running engine context's main-thread dispatcher; null outside any context.
  static TaskScheduler* FromCurrentContext();
};

enum class TaskStatus { Running, RanToCompletion, Faulted, Canceled };

class TaskCanceledError : public std::runtime_error {
 public:
  explicit TaskCanceledError(const void* task) : std::runtime_error("A task was canceled."), task_(task) {}
  const void* task() const { return task_; }

 private:
  const void* task_;
};

template <class T>
class TaskCompletionSource;

template <class T = void>
class Task {
 public:
  using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

  Task() = default;
  explicit operator bool() const { return state_ != nullptr; }
  TaskStatus status() const {
    std::lock_guard lock(state_->mutex);
    return state_->status;
  }
  bool IsCompleted() const { return status() != TaskStatus::Running; }
  bool IsFaulted() const { return status() == TaskStatus::Faulted; }
  bool IsCanceled() const { return status() == TaskStatus::Canceled; }
  std::exception_ptr Exception() const {
    std::lock_guard lock(state_->mutex);
    return state_->error;
  }
  const Value& Result() const {
    std::lock_guard lock(state_->mutex);
    if (state_->status != TaskStatus::RanToCompletion) throw std::logic_error("The task has no result");
    return *state_->result;
  }
  const void* id() const { return state_.get(); }

  // Runs `fn(task)` once the task has ended, on `scheduler` (inline when null). At once when it already has.
  void ContinueWith(std::function<void(const Task&)> fn, TaskScheduler* scheduler) const {
    auto self = *this;
    auto run = [self, fn = std::move(fn), scheduler]() {
      if (scheduler)
        scheduler->Post([self, fn] { fn(self); });
      else
        fn(self);
    };
    {
      std::lock_guard lock(state_->mutex);
      if (state_->status == TaskStatus::Running) {
        state_->continuations.push_back(std::move(run));
        return;
      }
    }
    run();
  }

  static Task FromResult(Value v) {
    TaskCompletionSource<T> s;
    s.SetResult(std::move(v));
    return s.task();
  }

 private:
  friend class TaskCompletionSource<T>;
  struct State {
    mutable std::mutex mutex;
    TaskStatus status = TaskStatus::Running;
    std::optional<Value> result;
    std::exception_ptr error;
    std::vector<std::function<void()>> continuations;
  };
  std::shared_ptr<State> state_;
};

template <class T = void>
class TaskCompletionSource {
 public:
  using Value = typename Task<T>::Value;
  TaskCompletionSource() { task_.state_ = std::make_shared<typename Task<T>::State>(); }
  Task<T> task() const { return task_; }
  bool SetResult(Value v = Value{}) {
    return Finish(TaskStatus::RanToCompletion, [&](auto& s) { s.result = std::move(v); });
  }
  bool SetException(std::exception_ptr e) {
    return Finish(TaskStatus::Faulted, [&](auto& s) { s.error = e; });
  }
  bool SetCanceled() {
    return Finish(TaskStatus::Canceled, [](auto&) {});
  }

 private:
  template <class F>
  bool Finish(TaskStatus status, F&& fill) {
    std::vector<std::function<void()>> cont;
    {
      auto& s = *task_.state_;
      std::lock_guard lock(s.mutex);
      if (s.status != TaskStatus::Running) return false;
      fill(s);
      s.status = status;
      cont.swap(s.continuations);
    }
    for (auto& c : cont) c();
    return true;
  }
  Task<T> task_;
};

}  // namespace platform
