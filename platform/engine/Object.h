#pragma once
// Base of every engine object (scene objects and components), and Ref<T>, the reference that
// answers null once its object has been destroyed.
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  int GetInstanceID() const { return instanceId_; }
  // Expires when the object is freed; Ref<T> and routines watch it.
  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  std::shared_ptr<const int> life_;
  int instanceId_;
};

class MissingReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A non-owning reference to an engine object. Tests as false (and get() answers null) once the
// object has been destroyed, so a window may keep references to widgets that go away.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : ptr_(p) {   // NOLINT
    if (p) life_ = static_cast<const Object*>(p)->LifeToken();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}  // NOLINT

  T* get() const { return (ptr_ && !life_.expired()) ? ptr_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* p = get();
    if (!p) throw MissingReferenceError("The object of type has been destroyed or was never set");
    return p;
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* p) const { return get() == p; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<const void> life_;
};

// The engine's presence test: not null and not destroyed.
template <class T>
bool IsPresent(const Ref<T>& r) {
  return static_cast<bool>(r);
}

}  // namespace platform
