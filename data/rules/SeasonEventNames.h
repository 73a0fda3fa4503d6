#pragma once
// The season event's name in sprite and asset names: "Event" for the full moon, else the kind's
// name ("None" without one).
#include <string>

#include "data/model/ModelEnums.h"

class SeasonEventNames {
 public:
  static std::string NameOf(KDR::DataModels::BaseModels::SeasonEventType type);
  // The running tuning configuration's season event.
  static std::string Current();
};
