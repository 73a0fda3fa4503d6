#pragma once
// The travel skill of the clan merchandise caravan (mobs/), found on the caravan object or one of
// its children. A caravan without one cannot be intercepted.
class IMerchandiseSkill {
 public:
  virtual ~IMerchandiseSkill() = default;

  // The caravan arrived: it is no longer worth intercepting.
  virtual bool HasReachedDestination() const = 0;
  // The caravan was destroyed on its way.
  virtual void OnDead() = 0;
};
