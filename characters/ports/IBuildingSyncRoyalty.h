#pragma once
// The synchronised royalty of a main building (`BuildingSyncRoyalty`, clans/), on the building's
// player object. A building without one keeps no royalty.
#include <cstdint>

class IBuildingSyncRoyalty {
 public:
  virtual ~IBuildingSyncRoyalty() = default;
  virtual int32_t GetRoyalty() const = 0;
  // Server: the new value reaches every client.
  virtual void SetRoyalty(int32_t value) = 0;
};
