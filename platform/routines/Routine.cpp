/*
 * Adapts C++20 coroutines to IRoutine, so a caller steps them and hand-written routines alike.
 * get_return_object wraps the coroutine frame in an object that owns and finally destroys it.
 * MoveNext resumes the frame, and co_yield leaves its wait in the promise, where Current reads it.
 */
#include "platform/routines/Routine.h"

#include <stdexcept>

namespace platform {

namespace {

class CoroutineRoutine final : public IRoutine {
 public:
  using Handle = std::coroutine_handle<Routine::promise_type>;
  explicit CoroutineRoutine(Handle h) : h_(h) {}
  ~CoroutineRoutine() override {
    if (h_) h_.destroy();
  }
  bool MoveNext() override {
    if (!h_ || h_.done()) return false;
    h_.resume();
    if (h_.promise().error) {
      // unhandled_exception parked this in the promise; clearing it first means the caller gets it
      // only once.
      auto e = h_.promise().error;
      h_.promise().error = nullptr;
      std::rethrow_exception(e);
    }
    return !h_.done();
  }
  Yield& Current() override { return h_.promise().current; }

 private:
  Handle h_;
};

}  // namespace

void IRoutine::Reset() { throw std::logic_error("Routine rewind is not supported"); }

Routine Routine::promise_type::get_return_object() {
  return Routine(std::make_unique<CoroutineRoutine>(std::coroutine_handle<promise_type>::from_promise(*this)));
}

Routine::Routine(std::unique_ptr<IRoutine> impl) : impl_(std::move(impl)) {}
Routine::Routine(Routine&&) noexcept = default;
Routine& Routine::operator=(Routine&&) noexcept = default;
Routine::~Routine() = default;

bool Routine::MoveNext() { return impl_ && impl_->MoveNext(); }
void Routine::Reset() {
  if (impl_) impl_->Reset();
  throw std::logic_error("Routine rewind is not supported");
}

Yield& CurrentOf(Routine& r) {
  static thread_local Yield none;
  if (!r.get()) {
    // Reset on each call, because an earlier caller may have changed the shared object through the
    // reference.
    none = NextFrame{};
    return none;
  }
  return r.get()->Current();
}

}  // namespace platform
