#pragma once
// Per-context statics without the engine's header: ContextLocal<T> holds one value per engine
// context, SingleInstance<T> the one manager of the running context.
#include <cstddef>
#include <memory>

#include "platform/engine/EngineForward.h"
#include "platform/engine/Object.h"

namespace platform {

std::size_t NextContextSlot();
// The running context (the one inside Tick/Run or an EngineScope, else the process's default).
Engine& CurrentContext();
// Storage slot `index` of a context; empty until first use.
std::shared_ptr<void>& ContextSlot(Engine& engine, std::size_t index);
// Expires when that context is destroyed.
std::weak_ptr<const void> ContextLife(Engine& engine);

// A static that has one value per engine context: `static ContextLocal<Ref<Foo>> instance;`.
template <class T>
class ContextLocal {
 public:
  ContextLocal() : index_(NextContextSlot()) {}
  T& Get() const { return Get(CurrentContext()); }
  T& Get(Engine& e) const {
    std::shared_ptr<void>& s = ContextSlot(e, index_);
    if (!s) s = std::make_shared<T>();
    return *static_cast<T*>(s.get());
  }
  void Set(T v) const { Get() = std::move(v); }

 private:
  std::size_t index_;
};

// The single-instance helper for managers reached through a static Instance(): the instance of the
// context that is running now.
template <class T>
class SingleInstance {
 public:
  static T* Instance() { return slot().Get().get(); }
  static bool HasInstance() { return Instance() != nullptr; }

 protected:
  static void SetInstance(T* value) { slot().Set(Ref<T>(value)); }
  static void ClearInstanceIf(T* value) {
    if (slot().Get().get() == value) slot().Set(Ref<T>());
  }

 private:
  static const ContextLocal<Ref<T>>& slot() {
    static const ContextLocal<Ref<T>> s;
    return s;
  }
};

}  // namespace platform
