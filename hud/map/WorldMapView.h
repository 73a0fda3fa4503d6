#pragma once
// The full-screen map of the centre land: its rings, places, villages, area-clash buildings and
// zone-by-zone item maps, the player's position, the rules of a tapped zone and, for players with
// the auto-move bonus, the walk to a tapped marker.
#include <cstdint>
#include <string>

#include "data/records/WorldConfigRecords.h"
#include "data/records/WorldTypes.h"
#include "hud/map/LandImformationPanel.h"
#include "hud/map/MapIngredientPanel.h"
#include "hud/map/MapScale.h"
#include "hud/map/MapVillagePanel.h"
#include "hud/map/ObjectSelection.h"
#include "platform/engine/Object.h"
#include "ui/BaseView.h"
#include "ui/ports/IWorldMapWindow.h"

class RuntimeLandData;
class TabButtonUI;
class TabsUI;
namespace platform {
class CanvasGroup;
class DragDrop;
class GameObject;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace platform

class WorldMapView : public BaseView, public IWorldMapWindow {
 public:
  using ZoneConfig = KDR::DataModels::BaseModels::ZoneConfig;
  using RuntimeZoneType = KDR::DataModels::BaseModels::RuntimeZoneType;
  static constexpr int32_t kTabPlaces = 0, kTabIngredient = 1, kTabEventItem = 2;

  ZoneConfig grassZoneConfig, undeadZoneConfig, whiteZoneConfig;
  // The pan handler of the map picture; the window gives it its speed and clamp.
  platform::Ref<platform::DragDrop> dragDrop;
  platform::Ref<platform::RectTransform> parentRect;
  platform::Ref<TabsUI> tabsUi;
  platform::Ref<MapVillagePanel> mapVillagePanel;
  platform::Ref<MapIngredientPanel> mapIngredientPanel, mapEventItemPanel;
  platform::Ref<LandImformationPanel> landImformationPanel;
  platform::Ref<TabButtonUI> myPos, buttonGoto, buttonUnlockIngredientMap, buttonUnlockEventItemMap;
  platform::Ref<platform::Text> description;
  platform::Ref<platform::CanvasGroup> fadeGroup;
  platform::Ref<platform::GameObject> mapHolder;
  platform::Ref<platform::Slider> zoom;
  platform::Ref<platform::Image> greenZone, whiteZone, undeadZone;
  platform::Ref<TabButtonUI> selected;
  float initScale = 1;
  std::string areaClashMapRequestedEventKey;

  void RefreshAreaClashMap() override;
  void ReloadVipPermission();
  void OnTabChange(int index);
  void NotifyNotDropEventItem();
  // A tap on the event-item tab: the notice that event items do not drop, while they do not.
  void OnClickEventItemTab();
  // Each closes the window, says what the bonus does and opens the automation window's buy tab on it.
  void OnClickPreviewIngredientMap();
  void OnClickPreviewEventItemMap();
  void OnClickPreviewAutoMove();
  void OnClickObjectSelection(ObjectSelection& selection);
  void OnClickMove();
  void UpdateMyPosition();
  void ShowLandInfo(RuntimeZoneType zoneType);
  // The zoom slider moved to v: the picture's scale, the drag speed, the recentring below 1.1.
  void OnZoomChanged(float value);
  // Rings, scale and item layers for the centre land.
  void SetupCenterLand(const RuntimeLandData& centerLand);

  // The pan handler's speed and clamp, and its start position.
  float dragSpeed() const { return dragSpeed_; }
  const MapScale::DragArea& dragArea() const { return dragArea_; }

 protected:
  void CachingUIElementType() override;
  platform::Routine OnInitialize() override;
  void OnLoadDataUI(BaseViewParamRef param) override;
  void OnUpdate() override;
  void OnClosed() override;

 private:
  void ClearSelectedUI();
  void SetDragArea();
  void ResetDragPosition();
  void ShowArenaIcon();
  void GetLandConfig();
  void ShowLandInfoAtPlayerPosition();
  void SetupMapTab(int32_t bonusType, int tab, TabButtonUI* unlockButton, bool eventItemMap);
  void OnClickPreview(int32_t noticeDialog, int32_t bonusType);
  bool DropsEventItems() const;
  float VipValue(int32_t bonusType) const;
  platform::Routine FadeIn();

  float dragSpeed_ = 0;
  MapScale::DragArea dragArea_;
  platform::Vector3 mapStartPosition_;
  bool zoomBound_ = false;
};
