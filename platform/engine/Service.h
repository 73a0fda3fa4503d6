#pragma once
// The seam between subsystems. A later subsystem is reached through an interface named after its
// provider (a port); the running engine context holds at most one provider per port.
//
//   class DataHub : public IDataHub { platform::ServiceBinding<IDataHub> binding_{this}; ... };
//   if (IDataHub* hub = platform::Service<IDataHub>::Get()) hub->...;   // null: not running
//
// A binding binds into the context that is running when it is made and unbinds from that same
// context when it goes, putting back the provider it displaced (so a test's fake bound in a scope
// restores the real one). A provider that is an engine object reads null once it is destroyed.
// Nothing is process-wide: a server and clients in one process each see only their own providers.
#include <memory>

#include "platform/engine/ContextLocal.h"
#include "platform/engine/Object.h"

namespace platform {

// An interface pointer that reads null once the engine object behind it (when it is one) is gone,
// or once the binding that stored it is gone.
template <class I>
class WeakInterface {
 public:
  WeakInterface() = default;
  WeakInterface(I* service) { Reset(service); }  // NOLINT: reads like a pointer

  void Reset(I* service, std::weak_ptr<const void> binding = {}, const void* bindingId = nullptr) {
    ptr_ = service;
    life_.reset();
    tracked_ = false;
    binding_ = std::move(binding);
    bindingId_ = bindingId;
    if (const auto* object = dynamic_cast<const Object*>(service)) {
      life_ = object->LifeToken();
      tracked_ = true;
    }
  }
  I* get() const {
    if (!ptr_ || (tracked_ && life_.expired())) return nullptr;
    if (bindingId_ && binding_.expired()) return nullptr;
    return ptr_;
  }
  explicit operator bool() const { return get() != nullptr; }
  const void* bindingId() const { return bindingId_; }

 private:
  I* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
  bool tracked_ = false;
  std::weak_ptr<const void> binding_;
  const void* bindingId_ = nullptr;
};

template <class I>
class ServiceBinding;

template <class I>
class Service {
 public:
  // The provider of I in the running context, or null.
  static I* Get() { return Slot().Get().get(); }
  static I* Get(Engine& context) { return Slot().Get(context).get(); }

 private:
  friend class ServiceBinding<I>;
  static const ContextLocal<WeakInterface<I>>& Slot() {
    static const ContextLocal<WeakInterface<I>> slot;
    return slot;
  }
};

template <class I>
class ServiceBinding {
 public:
  // Binds `provider` (which may be null: then nothing is bound) into the running context.
  explicit ServiceBinding(I* provider) : context_(&CurrentContext()), provider_(provider) {
    if (!provider_) return;
    contextLife_ = ContextLife(*context_);
    WeakInterface<I>& slot = Service<I>::Slot().Get(*context_);
    previous_ = slot;
    slot.Reset(provider_, alive_, this);
  }
  ~ServiceBinding() {
    if (!provider_ || contextLife_.expired()) return;
    WeakInterface<I>& slot = Service<I>::Slot().Get(*context_);
    if (slot.bindingId() == this) slot = previous_;
  }
  ServiceBinding(const ServiceBinding&) = delete;
  ServiceBinding& operator=(const ServiceBinding&) = delete;

  I* provider() const { return provider_; }

 private:
  Engine* context_;
  std::weak_ptr<const void> contextLife_;
  I* provider_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  WeakInterface<I> previous_;
};

}  // namespace platform
