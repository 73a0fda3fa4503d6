#pragma once
// Copying a scene object with its children and components (the engine's Instantiate).
//
//   GameObject* copy = platform::Instantiate(rowTemplate, rowTemplate->parent());
//
// A component type takes part by registering a copy function (ComponentCopies::Register, usually
// from the .cpp file that defines the type): it adds a copy of the original's settings to the
// target object and may ask, through the CloneMap, for its references to be moved to the copies
// once the whole tree exists. A component whose type registered none is left out of the copy, with
// a warning. Listeners of widget events are not copied: a copy answers only what is added to it.
// The copies wake (Awake, OnEnable) only once the whole tree is copied and its references mended.
#include <concepts>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/GameObject.h"

namespace platform {

class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { copies_[original] = copy; }
  // The copy of `original`, or null when it lies outside the copied tree.
  template <class T>
  T* CopyOf(const T* original) const {
    auto it = copies_.find(original);
    return it == copies_.end() ? nullptr : dynamic_cast<T*>(it->second.get());
  }
  // The copy of `original` when it was copied, else `original` itself (a reference out of the tree).
  template <class T>
  T* CopyOrSelf(T* original) const {
    T* copy = CopyOf<T>(original);
    return copy ? copy : original;
  }
  // Runs once every object and component of the tree is copied.
  void AfterCopy(std::function<void(const CloneMap&)> fixup) { fixups_.push_back(std::move(fixup)); }
  void RunFixups() const;

 private:
  // Refs: a copy that an Awake destroyed at once reads null.
  std::unordered_map<const Object*, Ref<Object>> copies_;
  std::vector<std::function<void(const CloneMap&)>> fixups_;
};

struct ComponentCopies {
  // Adds a copy of `original` to `target` (inactive while the tree is built) and answers it.
  using CopyFn = Component* (*)(const Component& original, GameObject& target, CloneMap& map);
  // Keeps the copy function of one type; the last one given wins.
  static bool Register(std::type_index type, CopyFn fn);
  static CopyFn Find(std::type_index type);
};

// A copy of `original` named after it with "(Clone)" appended, under `parent` (a root of the
// active scene when null); active as the original is. Null for a null or destroyed original or a
// destroyed parent.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr);
// The same copy of the component's object, answering the copy of that component (null when its
// type cannot be copied).
Component* InstantiateComponent(const Component* original, GameObject* parent);
template <class T>
requires std::derived_from<T, Component> T* Instantiate(const T* original, GameObject* parent) {
  return dynamic_cast<T*>(InstantiateComponent(original, parent));
}

}  // namespace platform
