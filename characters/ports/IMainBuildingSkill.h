#pragma once
// The royalty skill of a village's main building (mobs/), found on the building object or one of
// its children. A main building without one keeps no royalty.
#include <cstdint>

class IMainBuildingSkill {
 public:
  virtual ~IMainBuildingSkill() = default;

  virtual void Add(int32_t value) = 0;
  virtual void Sub(int32_t value) = 0;
};
