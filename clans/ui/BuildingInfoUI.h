#pragma once
// The tab host of the building window: which of the four tabs (general, storage, pet stable,
// forge) the shown building offers, the tab shown, and the request objects handed to the general
// and storage tabs. The item changes of the local player reach the tab that is current.
#include <cstdint>
#include <memory>
#include <string>

#include "data/ports/IBuildingEquipmentCache.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class BuildingForgeTabUI;
class BuildingGeneralTabUI;
class BuildingPetStableTabUI;
class BuildingRequestHandle;
class BuildingStorageTabUI;
class ClanStorageRequestHandler;
class PlayerBehavior;

class BuildingInfoUI : public platform::Component {
 public:
  static constexpr int32_t TAB_GENERAL = 0;
  static constexpr int32_t TAB_STORAGE = 1;
  static constexpr int32_t TAB_PET_STABLE = 2;
  static constexpr int32_t TAB_FORGE = 3;
  static constexpr int32_t kTabCount = 4;
  static constexpr int32_t kStorageMobId = 171;
  static constexpr int32_t kPetStableMobId = 2368;
  static constexpr int32_t kForgeMobId = 3653;

  // The tab rules on what is known of the target: none, or its building id and mob id.
  static bool IsTabAvailable(int32_t tab, bool hasTarget, const std::string& buildingId, int32_t mobId);

  // The lock notice without the moderator's right.
  static constexpr int32_t kNoLockRightDialog = 320;

  platform::Ref<BuildingGeneralTabUI> generalUI;
  platform::Ref<BuildingStorageTabUI> storageUI;
  platform::Ref<BuildingPetStableTabUI> petStableUI;
  platform::Ref<BuildingForgeTabUI> forgeUI;
  std::shared_ptr<BuildingRequestHandle> buildingRequestHandle;
  std::shared_ptr<ClanStorageRequestHandler> clanStorageRequestHandler;
  platform::Ref<PlayerBehavior> targetBuilding;
  // The tab bar: its current index and which buttons show; the heading shows instead of the buttons
  // when fewer than two tabs are offered.
  int32_t currentTab = TAB_GENERAL;
  bool tabVisible[kTabCount] = {true, false, false, false};
  bool generalTextShown = true;

  int32_t CurrentTab() const { return currentTab; }
  bool IsTabAvailable(int32_t tab) const;
  int32_t CountAvailableTabs() const;
  int32_t ResolveTargetTab(int32_t requested) const;

  // Once, with the window: the tabs in order, then the tab bar.
  void Initialize();
  void Load(PlayerBehavior* target);
  void Reload(PlayerBehavior* target);
  void SetUpTab();
  void SetTab(int32_t index);
  void OnTabChange(int32_t index);
  void OnUpdate(float period);
  void OnManagerReload() { currentTab = TAB_GENERAL; }
  void CloseInactiveTabs(int32_t active);

  void LoadTabStorage();
  std::shared_ptr<KDR::DataModels::BaseModels::Equipment> GetStorageEquipment(const std::string& id) const;
  void OnClickLockItem();
  void ReloadPlayer();
  void OnPlayerInventoryUpdated(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& item);
  void OnPlayerIngredientUpdated(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& item);
  void OnPlayerEquipmentRemoved(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& item);

 private:
  void CacheTarget(PlayerBehavior* target);
};
