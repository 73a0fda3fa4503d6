#pragma once
// While a scene object is copied: which original object or component each copy stands for, so that
// a copied component's references into the copied tree point at the copies. References to anything
// outside that tree stay as they are.
#include <unordered_map>

#include "platform/engine/Object.h"

namespace platform {

class CloneMap {
 public:
  void Add(const Object* original, Object* copy) { copies_[original] = copy; }
  // The copy of `original`, or null when it lies outside the copied tree.
  template <class T>
  T* CopyOf(const T* original) const {
    auto it = copies_.find(original);
    return it == copies_.end() ? nullptr : dynamic_cast<T*>(it->second);
  }
  // Points `ref` at the copy of what it names, when that was copied.
  template <class T>
  void Remap(Ref<T>& ref) const {
    if (T* copy = CopyOf<T>(ref.get())) ref = copy;
  }

 private:
  std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace platform
