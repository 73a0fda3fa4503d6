#pragma once
// The tab host of the building window: which of the four tabs (general, storage, pet stable,
// forge) the shown building offers, the tab shown, and the request object handed to the general
// tab. Only the general tab is hosted here; the other three come with their own windows' work and
// are chosen (and shown) by the same rules.
#include <cstdint>
#include <memory>
#include <string>

#include "data/ports/IBuildingEquipmentCache.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class BuildingGeneralTabUI;
class BuildingRequestHandle;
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

  platform::Ref<BuildingGeneralTabUI> generalUI;
  std::shared_ptr<BuildingRequestHandle> buildingRequestHandle;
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

  void Load(PlayerBehavior* target);
  void Reload(PlayerBehavior* target);
  void SetUpTab();
  void SetTab(int32_t index);
  void OnTabChange(int32_t index);
  void OnUpdate(float period);
  void OnManagerReload() { currentTab = TAB_GENERAL; }

 private:
  void CacheTarget(PlayerBehavior* target);
};
