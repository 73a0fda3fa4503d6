#pragma once
// The diamonds a character pays to found a clan: a tuning value of the data hub, which binds this
// port beside itself (an IDataHub method would touch most of the tree).
#include <cstdint>

class IClanFoundingCost {
 public:
  virtual ~IClanFoundingCost() = default;
  virtual int32_t CreateClanCost() const = 0;
};
