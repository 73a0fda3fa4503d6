#pragma once
// The item layer of the map: one marker for each zone of the centre land that yields an
// ingredient (or an event item), its own zone rings and position marker for hosts that show the
// layer alone.
#include <cstdint>
#include <functional>
#include <memory>

#include "hud/map/MyPosition.h"
#include "hud/map/ObjectSelection.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"
#include "ui/UIElementCache.h"

class BaseView;
class RuntimeLandData;
class TabButtonUI;
class UIElementHost;
namespace platform {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace platform

class MapIngredientPanel : public platform::Component {
 public:
  using OnItemSelected = std::function<void(ObjectSelection&)>;
  static constexpr int kInitialMarkers = 10;

  platform::Ref<platform::GameObject> parent;
  platform::Ref<TabButtonUI> itemIngredient;
  platform::Ref<UIElementHost> uiElementHost;
  platform::Ref<MyPosition> myPosition;
  platform::Ref<platform::CanvasGroup> mapIngredientItem;
  platform::Ref<platform::GameObject> map;
  platform::Ref<platform::GameObject> mapZoneHolder;
  platform::Ref<platform::GameObject> ingredients;
  platform::Ref<platform::Image> greenZone, undeadZone, whiteZone, seaZone;
  int totalIngredientItem = 0;
  MapItem mapItem = MapItem::None;
  platform::Ref<BaseView> parentView;
  bool IsOpen = false;

  // The widgets from the registry (and the position marker's), and the marker pool.
  void CachingUIElementType();
  void Initialize(MapItem item, BaseView* view);

  void SetupIngredientItemMap(const RuntimeLandData& centerLand, int32_t totalZoneSize, OnItemSelected onItemSelected);
  void HideAllObjectOnLoadData();
  void EnableMap();
  void DisableMap();
  void EnableZoneMapBackground(const RuntimeLandData& centerLand);
  void DisableZoneMapBackground();
  void OnUpdate();
  void Close();
  // The marker of that item at that position; null when there is none.
  ObjectSelection* GetItemSelected(int32_t id, float x, float y) const;

  // The zone centres on one axis for zone size Z and zone count n: i*Z + Z/2 for i in [-n, n).
  static std::vector<int32_t> ZoneCentres(int32_t zoneSize, int32_t totalZoneSize);
  UIElementCache<TabButtonUI>* markers() { return uiIngredientItem_.get(); }

 private:
  std::unique_ptr<UIElementCache<TabButtonUI>> uiIngredientItem_;
  // The host's selection callback of the last fill, for the markers not yet filled.
  std::shared_ptr<OnItemSelected> onItemSelected_ = std::make_shared<OnItemSelected>();
};
