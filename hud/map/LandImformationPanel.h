#pragma once
// The rules of one zone: its name and combat rule, the gold it costs to die there and, where
// players may kill, the equipment that drops.
#include "data/records/WorldConfigRecords.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector.h"

class UIElementHost;
namespace platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

class LandImformationPanel : public platform::Component {
 public:
  using ZoneConfig = KDR::DataModels::BaseModels::ZoneConfig;
  using RuntimeZoneType = KDR::DataModels::BaseModels::RuntimeZoneType;

  platform::Ref<UIElementHost> uiElementHost;
  platform::Vector2 defaultEquimentTextPos, adjustEquimentTextPos;
  platform::Ref<platform::RectTransform> parentGoldTxt;
  platform::Ref<platform::GameObject> parentEquipmentTxt;
  platform::Color whiteMapColor, greenMapColor, undeadMapColor;
  platform::Ref<platform::Text> nameMapTxt, goldRateTxt, equipmentDropTxt, descriptionTxt, goldTitleTxt,
      equipmentTitleTxt;
  platform::Ref<platform::Image> bgImage;
  RuntimeZoneType zoneType = RuntimeZoneType::None;

  void Init();
  void SetupLandByRuntime(RuntimeZoneType type, const ZoneConfig& zoneConfig);
};
