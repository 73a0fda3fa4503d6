#pragma once
// The clan building window (`BuildingView`) and its information panel (`buildingInfoUI`): follows the
// items of the local player's containers and of the clan's buildings while it is open.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/ports/RecordsForward.h"
#include "platform/engine/EngineForward.h"

namespace KDR::DataModels::BaseModels {
struct BuildingResponse;
struct ClanPetStableResponse;
}  // namespace KDR::DataModels::BaseModels

class IBuildingWindow {
 public:
  using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
  virtual ~IBuildingWindow() = default;
  virtual void OnPlayerEquipmentRemoved(const EquipmentPtr& equipment) = 0;
  // Shows that building (its player object, tapped in the world) and opens the window; false when
  // the window stays closed.
  virtual bool OpenOnBuilding(platform::Component& building) = 0;

  // The user name of the building shown (`targetBuilding`); empty for none.
  virtual std::string TargetBuildingUserName() const = 0;
  // The building's tabs are shown again (the window closes when the building is gone).
  virtual void Reload() = 0;
  // The storage building `building` (its player object) changed: it becomes the target, its stats
  // are computed again and the window reloads.
  virtual void OnOtherStorageChange(platform::Component& building) = 0;
  // The information panel exists.
  virtual bool HasBuildingInfo() const = 0;
  // The information panel: the player's bag and ingredients on the storage tab, the forge tab, the
  // forge and pet stable tabs.
  virtual void ReloadPlayer() = 0;
  virtual void OnPlayerInventoryUpdated(const EquipmentPtr& equipment) = 0;
  virtual void OnPlayerIngredientUpdated(const EquipmentPtr& equipment) = 0;
  // A forge craft's verdict, for the forge tab.
  virtual void OnForgeCraftSuccess(const std::string& equipmentId,
                                   const std::vector<std::string>& ingredientCraftSuccess,
                                   const std::vector<std::string>& ingredientCraftFail) = 0;
  virtual void OnForgeCraftFail() = 0;

  // A building reply the clan manager accepted (parts of a building, an upgrade or a repair): the
  // tab showing that building redraws from it.
  virtual void HandleServerCallback(const KDR::DataModels::BaseModels::BuildingResponse& response) = 0;
  // The window is open.
  virtual bool IsBuildingWindowOpen() const = 0;
  virtual void CloseBuildingWindow() = 0;
  // The pet stable tab of the open window, when it shows that building.
  virtual void ReloadPetStableSlot(const KDR::DataModels::BaseModels::ClanPetStableResponse& response) = 0;
  virtual void SetSpeedUpPending(bool pending) = 0;
  // The tab the information panel shows (0 general, 1 storage, 2 pet stable, 3 forge); -1 without
  // the panel.
  virtual int32_t ShownTab() const = 0;
  // The storage tab draws again (the local player's storage permission changed).
  virtual void LoadTabStorage() = 0;
  // The pet stable tab: the lock of that pet was stored.
  virtual void OnLockPetResult(const std::string& itemId, bool lock) = 0;
};
