#pragma once
// The travel skill of the clan merchandise caravan (mobs/), found on the caravan object or one of
// its children. A caravan without one cannot be intercepted.
#include "platform/engine/GameObject.h"

class IMerchandiseSkill {
 public:
  virtual ~IMerchandiseSkill() = default;

  // The caravan arrived: it is no longer worth intercepting.
  virtual bool HasReachedDestination() const = 0;
  // The caravan was destroyed on its way.
  virtual void OnDead() = 0;
  // The caravan is on its way: its clan's village protection does not cover it.
  virtual bool IsRunning() const = 0;
  // The hub destroys the caravan's object: a run in progress ends and its protection comes back.
  virtual void OnDestroyBuilding() = 0;
  // Server: a leader's start; false, with nothing changed, when the caravan cannot set out now.
  virtual bool TryStartRun() = 0;

  // The skill of that object or its children; null for any other object.
  static IMerchandiseSkill* Of(const platform::GameObject& object) {
    return object.GetComponentInChildren<IMerchandiseSkill>(true);
  }
  static bool IsRunningOn(const platform::GameObject& object) {
    const IMerchandiseSkill* skill = Of(object);
    return skill && skill->IsRunning();
  }
};
