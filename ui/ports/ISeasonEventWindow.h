#pragma once
// The season event window (`EventView`): the server's event replies, and what the local player's
// bag and ingredients tell it of their changes while it is open (the window hands them to the
// current event's panel, when there is one).
#include <memory>

#include "data/model/ModelEnums.h"
#include "data/ports/RecordsForward.h"

namespace KDR::DataModels::BaseModels {
struct SeasonEventResponse;
}

class ISeasonEventWindow {
 public:
  virtual ~ISeasonEventWindow() = default;
  virtual void HandleServerResponse(const KDR::DataModels::BaseModels::SeasonEventResponse& response) = 0;
  // Shows the window.
  virtual void Open() = 0;
  // The tuning record arrived with the running season event (open window or not).
  virtual void OnHaveGameDataConfig(KDR::DataModels::BaseModels::SeasonEventType seasonEventType) = 0;
  // The server sent the roll counters (kept on the client session); an open window shows the price.
  virtual void OnGetRollCost() = 0;

  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  virtual void OnPlayerInventoryChange() = 0;
  virtual void OnPlayerIngredientChange() = 0;
  virtual void OnPlayerEquipmentChange(const EquipmentPtr& equipment) = 0;
  virtual void OnRemoveIngredient(const EquipmentPtr& equipment) = 0;
  virtual void OnSetIngredient(const EquipmentPtr& equipment) = 0;
};
