#pragma once
// A behaviour attached to a scene object. The engine calls its hooks in this order: Awake (once, when
// its object is first active), OnEnable (each time it becomes active and enabled), Start (once, before
// its first Update), Update and LateUpdate (each frame while active and enabled), OnDisable, OnDestroy
// (once, when destroyed after Awake). A hook that throws is logged and the frame goes on.
#include <string>
#include <vector>

#include "platform/engine/EngineForward.h"
#include "platform/engine/Object.h"
#include "platform/routines/Routine.h"

namespace platform {

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Runs the routine's first step now; refused (empty handle, warning) when this component's object is
  // not active. Every routine of a component stops when its object is deactivated or destroyed.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(const RoutineHandle& handle);
  void StopAllCoroutines();

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  // After this object (or an ancestor) moved to another parent; after a child was added or removed.
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}
  // After each change of `enabled`, awake or not (OnEnable and OnDisable come only while awake and
  // active).
  virtual void OnEnabledChanged() {}
  // For an Update that has nothing to do until something it follows changes: the engine stops
  // calling it until WakeUpdate, which costs a crowd of sleepers nothing each frame, where an
  // early return would still read each one. Whoever changes what it follows wakes it.
  void SleepUpdate();
  void WakeUpdate();

 private:
  friend class Engine;
  friend class GameObject;
  friend struct ObjectOps;
  // The defaults tell the engine that this component does nothing each frame, and it is not called
  // for them again: a crowd brings tens of thousands of components, most without either. Private,
  // so that no override calls one as its base's and is taken for a component that does nothing.
  virtual void Update();
  virtual void LateUpdate();
  void SyncEnableState();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awakened_ = false;
  bool started_ = false;
  bool onEnabled_ = false;  // OnEnable called without a matching OnDisable
  bool destroying_ = false;
  std::size_t engineIndex_ = 0;
};

}  // namespace platform

// The component's look-up templates are defined beside GameObject's: a unit that sees only this
// header would leave them undefined, and an optimised build that inlines them everywhere else
// emits no copy to link against.
#include "platform/engine/GameObject.h"  // IWYU pragma: export
