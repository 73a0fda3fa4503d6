#pragma once
// Which characters stand in a range trigger, counted by their colliders: a character with two
// colliders enters once, at its first collider, and leaves once, when its last collider has left.
// Keyed by instance ids, which are never given twice, so a destroyed collider never matches a new one.
#include <map>
#include <set>

#include "platform/engine/Object.h"

class RangeMembership {
 public:
  // True when this is the character's first collider inside.
  bool Enter(const platform::Object& collider, const platform::Object& character) {
    std::set<int>& colliders = inside_[character.GetInstanceID()];
    const bool first = colliders.empty();
    colliders.insert(collider.GetInstanceID());
    return first;
  }
  // True when this was the character's last collider inside.
  bool Exit(const platform::Object& collider, const platform::Object& character) {
    auto it = inside_.find(character.GetInstanceID());
    if (it == inside_.end()) return false;
    if (it->second.erase(collider.GetInstanceID()) == 0) return false;
    if (!it->second.empty()) return false;
    inside_.erase(it);
    return true;
  }
  bool Contains(const platform::Object& character) const { return inside_.count(character.GetInstanceID()) != 0; }
  void Clear() { inside_.clear(); }

 private:
  std::map<int, std::set<int>> inside_;
};
