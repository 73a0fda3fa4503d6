#pragma once
// The end-of-season window (`EndSeasonView`): what the season reset took from the player (a fang
// flag, the items, the currencies they were turned into), shown when the server sends it.
#include <memory>

#include "data/ports/RecordsForward.h"
#include "platform/records/Nullable.h"

class IEndSeasonWindow {
 public:
  virtual ~IEndSeasonWindow() = default;
  // Keeps the three and opens the window.
  virtual void ShowSeasonReset(
      bool haveFang, platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>> equipments,
      platform::List<std::shared_ptr<KDR::DataModels::BaseModels::CurrencyData>> currencies) = 0;
};
