#pragma once
// The data hub's list of village sites that hold or are getting a viking camp
// (`villageVikingBehavior`) and the economy ledger's viking summon counters, as the camps'
// lifecycle manager (mobs/) keeps them in step. Bound by the server's data hub beside IDataHub.
#include <string>
#include <string_view>
#include <vector>

class IVikingVillageGate {
 public:
  virtual ~IVikingVillageGate() = default;

  // The gate list in its order; an id may appear more than once when older code added it twice.
  virtual std::vector<std::string> VillageVikingIds() const = 0;
  // Appends the id when it is absent.
  virtual void AddVillageVikingId(std::string_view villageId) = 0;
  // Removes every occurrence of the id.
  virtual void RemoveVillageVikingId(std::string_view villageId) = 0;

  virtual void RecordVikingAttempt() = 0;
  virtual void RecordVikingResult(bool success) = 0;
};
