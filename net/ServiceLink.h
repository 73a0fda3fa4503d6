#pragma once
// Links from the network layer to services of later subsystems, which implement small interfaces
// declared next to the code that uses them.
//
// WeakInterface<I> holds a service by its interface and reads null once the engine object behind it
// (when it is one) has been destroyed. ServiceLink<I> is the one service of that interface in the
// running engine context: the implementation sets itself when it wakes and clears itself when it
// goes.
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Object.h"

template <class I>
class WeakInterface {
 public:
  WeakInterface() = default;
  WeakInterface(I* service) { Reset(service); }  // NOLINT: reads like a pointer

  void Reset(I* service) {
    ptr_ = service;
    life_.reset();
    tracked_ = false;
    if (const auto* object = dynamic_cast<const platform::Object*>(service)) {
      life_ = object->LifeToken();
      tracked_ = true;
    }
  }
  I* get() const {
    if (!ptr_ || (tracked_ && life_.expired())) return nullptr;
    return ptr_;
  }
  explicit operator bool() const { return get() != nullptr; }

 private:
  I* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
  bool tracked_ = false;
};

template <class I>
class ServiceLink {
 public:
  static I* Get() { return slot().Get().get(); }
  // Null clears the link.
  static void Set(I* service) { slot().Get().Reset(service); }
  static void ClearIf(I* service) {
    if (Get() == service) Set(nullptr);
  }

 private:
  static const platform::ContextLocal<WeakInterface<I>>& slot() {
    static const platform::ContextLocal<WeakInterface<I>> s;
    return s;
  }
};
