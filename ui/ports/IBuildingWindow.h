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
  virtual bool OpenOnBuilding(platform::Component& building) {
    (void)building;
    return false;
  }

  // The user name of the building shown (`targetBuilding`); empty for none.
  virtual std::string TargetBuildingUserName() const { return {}; }
  // The building's tabs are shown again (the window closes when the building is gone).
  virtual void Reload() {}
  // The storage building `building` (its player object) changed: it becomes the target, its stats
  // are computed again and the window reloads.
  virtual void OnOtherStorageChange(platform::Component& building) { (void)building; }
  // The information panel exists.
  virtual bool HasBuildingInfo() const { return false; }
  // The information panel: the player's bag and ingredients on the storage tab, the forge tab, the
  // forge and pet stable tabs.
  virtual void ReloadPlayer() {}
  virtual void OnPlayerInventoryUpdated(const EquipmentPtr& equipment) { (void)equipment; }
  virtual void OnPlayerIngredientUpdated(const EquipmentPtr& equipment) { (void)equipment; }
  // A forge craft's verdict, for the forge tab.
  virtual void OnForgeCraftSuccess(const std::string& equipmentId,
                                   const std::vector<std::string>& ingredientCraftSuccess,
                                   const std::vector<std::string>& ingredientCraftFail) {
    (void)equipmentId, (void)ingredientCraftSuccess, (void)ingredientCraftFail;
  }
  virtual void OnForgeCraftFail() {}

  // A building reply the clan manager accepted (parts of a building, an upgrade or a repair): the
  // tab showing that building redraws from it.
  virtual void HandleServerCallback(const KDR::DataModels::BaseModels::BuildingResponse& response) { (void)response; }
  // The window is open.
  virtual bool IsBuildingWindowOpen() const { return false; }
  virtual void CloseBuildingWindow() {}
  // The pet stable tab of the open window, when it shows that building.
  virtual void ReloadPetStableSlot(const KDR::DataModels::BaseModels::ClanPetStableResponse& response) {
    (void)response;
  }
  virtual void SetSpeedUpPending(bool pending) { (void)pending; }
  // The tab the information panel shows (0 general, 1 storage, 2 pet stable, 3 forge); -1 without
  // the panel.
  virtual int32_t ShownTab() const { return -1; }
  // The storage tab draws again (the local player's storage permission changed).
  virtual void LoadTabStorage() {}
  // The pet stable tab: the lock of that pet was stored.
  virtual void OnLockPetResult(const std::string& itemId, bool lock) { (void)itemId, (void)lock; }
};
