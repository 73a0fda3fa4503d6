#pragma once
// Resumable per-frame routines on C++20 coroutines.
//
// A routine is an enumerator: MoveNext() runs it to its next wait and answers whether it goes on;
// Current() says what it waits for. Coroutine functions return Routine and use co_yield:
//
//   platform::Routine Blink() {
//     co_yield platform::WaitForSeconds{0.5f};
//     co_yield nullptr;                       // resume next frame
//     co_yield OtherRoutine();                // run it to its end first
//   }
//
// Hand-written routines implement IRoutine.
//
// GCC 12 destroys a lambda temporary twice when it is written inside a co_yield and captures by value
// something with a destructor (a string, a shared_ptr, a std::function): build such a wait in a named
// local first (`WaitUntil w{[s] {...}}; co_yield std::move(w);`). Captures by reference or of `this`
// are safe inline.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <variant>

namespace platform {

class IRoutine;
class RoutineState;

// A started routine; empty when a start was refused. Copies refer to the same routine.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
  explicit operator bool() const { return state_ != nullptr; }
  bool IsRunning() const;
  // True once the routine reached its own end (not when stopped or failed).
  bool IsDone() const;
  const std::shared_ptr<RoutineState>& state() const { return state_; }
  bool operator==(const RoutineHandle& o) const { return state_ == o.state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type;

  Routine() = default;
  explicit Routine(std::unique_ptr<IRoutine> impl);
  Routine(Routine&&) noexcept;
  Routine& operator=(Routine&&) noexcept;
  ~Routine();

  explicit operator bool() const { return impl_ != nullptr; }
  // Runs to the next wait; false once the routine has ended. A failure raised by the step propagates.
  bool MoveNext();
  // Rewinding is not supported: always throws std::logic_error.
  void Reset();
  IRoutine* get() const { return impl_.get(); }

 private:
  std::unique_ptr<IRoutine> impl_;
};

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForSeconds {
  float seconds = 0;
};  // scaled game time
struct WaitForSecondsRealtime {
  float seconds = 0;
};  // unscaled time
struct WaitUntil {
  std::function<bool()> predicate;
};
struct WaitWhile {
  std::function<bool()> predicate;
};

// What a routine waits for after a step. `Routine` is a nested routine that runs to its end first;
// `RoutineHandle` waits for an already started routine to end.
using Yield = std::variant<NextFrame, WaitForEndOfFrame, WaitForSeconds, WaitForSecondsRealtime, WaitUntil, WaitWhile,
                           Routine, RoutineHandle>;

class IRoutine {
 public:
  virtual ~IRoutine() = default;
  virtual bool MoveNext() = 0;
  virtual Yield& Current() = 0;
  virtual void Reset();
};

Yield& CurrentOf(Routine& r);

struct Routine::promise_type {
  Yield current;
  std::exception_ptr error;

  Routine get_return_object();
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() noexcept {}
  void unhandled_exception() noexcept { error = std::current_exception(); }

  std::suspend_always yield_value(std::nullptr_t) {
    current = NextFrame{};
    return {};
  }
  template <class T>
  std::suspend_always yield_value(T&& value) {
    current = Yield(std::forward<T>(value));
    return {};
  }
};

}  // namespace platform
