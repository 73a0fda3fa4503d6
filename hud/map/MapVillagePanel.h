#pragma once
// The places layer of the map: the fixed places, the villages of the map view and the buildings
// of a running area clash, each a marker that hands its selection to the host.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/records/ClanBuildingRecords.h"
#include "hud/map/ObjectSelection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "ui/UIElementCache.h"

class BaseView;
class TabButtonUI;
class UIElementHost;
namespace platform {
class CanvasGroup;
}

class MapVillagePanel : public platform::Component {
 public:
  using OnItemSelected = std::function<void(ObjectSelection&)>;
  using AreaClashMapData = KDR::DataModels::BaseModels::AreaClashMapData;
  static constexpr int kVillageMarkers = 5;
  static constexpr int kAreaClashMarkers = 20;
  static constexpr const char* kAreaClashName = "Area Clash";

  platform::Ref<UIElementHost> uiElementHost;
  platform::Ref<TabButtonUI> mainVillage, pvp, clanWar, freeForAll;
  platform::Ref<TabButtonUI> fireCraft, orcVillage, whiteVillage, areaClash;
  platform::Ref<platform::CanvasGroup> mapVillage;
  std::vector<platform::Ref<TabButtonUI>> defaultList;
  platform::Ref<BaseView> parentView;

  void CachingUIElementType();
  void Initialize(BaseView* view);
  void EnableMap();
  void DisableMap();
  void SetupMapElement(OnItemSelected onItemSelected);
  void SetupAreaClashMap(const std::vector<AreaClashMapData>* mapData, OnItemSelected onItemSelected);
  void ClearAreaClashMap();
  void ClearSelected();

  UIElementCache<TabButtonUI>* areaClashMarkers() { return uiAreaClash_.get(); }
  UIElementCache<TabButtonUI>* orcVillageMarkers() { return uiOrcVillage_.get(); }

 private:
  void SetMarkers(const std::vector<platform::Vector3>& positions, UIElementCache<TabButtonUI>& pool,
                  const std::string& name, const OnItemSelected& onItemSelected);
  void SetFixedPlace(TabButtonUI* button, platform::Vector2 position, int32_t nameDialog,
                     const OnItemSelected& onItemSelected);

  std::unique_ptr<UIElementCache<TabButtonUI>> uiFireCraft_, uiOrcVillage_, uiWhiteVillage_, uiAreaClash_;
  // The host's selection callback of the last setup, for the markers not yet set up.
  std::shared_ptr<OnItemSelected> onItemSelected_ = std::make_shared<OnItemSelected>();
};
