#pragma once
// Trigger contacts between the 2D colliders of the running context. Once a frame (LateUpdate, after
// everything has moved) the scene's TriggerContacts finds every pair of participating colliders
// that overlap and of which at least one is a trigger, and tells the listeners on both objects
// when the pair starts touching, every frame while it keeps touching (only the listeners that
// handle stays), and when it stops. A pair whose collider was destroyed is forgotten without an
// end.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Physics2D.h"

namespace platform {

class GameObject;

// A component on a collider's object that hears its contacts; `other` is the touching collider.
class ITriggerListener2D {
 public:
  virtual ~ITriggerListener2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& other) { (void)other; }
  // Told only while HandlesTriggerStay() answers true (asked every step, on any of the threads the
  // step shares its work with, so it only reads): a crowd's touching pairs make stays the bulk of a
  // step, and most listeners ignore them.
  virtual void OnTriggerStay2D(Collider2D& other) { (void)other; }
  virtual bool HandlesTriggerStay() const { return false; }
  virtual void OnTriggerExit2D(Collider2D& other) { (void)other; }
};

class TriggerContacts : public Component {
 public:
  TriggerContacts();
  ~TriggerContacts() override;
  // Whether the two shapes overlap (edges touching count).
  static bool Overlaps(const Collider2D& a, const Collider2D& b);
  // One contact step; LateUpdate runs it every frame.
  void Step();
  std::size_t ContactCount() const { return contacts_.size(); }

 protected:
  void LateUpdate() override { Step(); }

 private:
  struct Pair {
    Ref<Collider2D> a, b;
  };
  struct Contact {
    std::pair<int, int> key;  // the two instance ids, lower first
    Pair pair;
  };
  // An object's listeners, kept from step to step until its components change.
  struct Listeners {
    uint64_t version = 0;
    uint64_t seenStep = 0;
    uint64_t staysStep = 0;  // the step `stays` was asked in
    bool stays = false;      // some listener handles stays
    std::vector<ITriggerListener2D*> all;
  };
  Listeners& ListenersOf(GameObject& object);
  bool WantsStays(GameObject& object);
  // Whether the object's listeners handle stays, when they are known from an earlier step; -1 when
  // they are not (or changed). Only reads, on any of the step's threads.
  int8_t KnownStays(const GameObject& object) const;
  template <class F>
  void Tell(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool staysOnly, F&& f);

  // A step's working lists, kept from step to step: a crowd's are large, and made anew each step
  // they would be mapped and faulted in again every frame.
  struct Scratch;
  std::unique_ptr<Scratch> scratch_;
  // In key order.
  std::vector<Contact> contacts_;
  std::unordered_map<int, Listeners> listeners_;  // by the object's instance id
  uint64_t step_ = 0;
};

}  // namespace platform
