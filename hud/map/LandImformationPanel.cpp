/*
 * Fills the zone panel in two stages. Init takes the widgets from the element registry and
 * remembers where the gold block stands; SetupLandByRuntime then writes the dialog texts for one
 * zone. The equipment block is active just in PVP zones, so a setup for a known zone type both
 * toggles that block and places the gold block to match. Init has to come before the first setup,
 * because setup moves the very block whose starting position Init records.
 */
#include "hud/map/LandImformationPanel.h"

#include "hud/map/MapDialog.h"

#include "core/scene/SceneUtilsWidgets.h"
#include "core/utils/Numeric.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"

namespace SceneUtils = KDR::Scene::SceneUtils;
using KDR::DataModels::BaseModels::CombatZoneType;

namespace {}  // namespace

void LandImformationPanel::Init() {
  if (UIElementHost* host = uiElementHost.get()) {
    whiteMapColor = host->FindColor(UIElementType::WhiteZone);
    greenMapColor = host->FindColor(UIElementType::GreenZone);
    undeadMapColor = host->FindColor(UIElementType::UndeadZone);
    nameMapTxt = host->FindText(UIElementType::Title);
    descriptionTxt = host->FindText(UIElementType::Description);
    bgImage = host->FindImage(UIElementType::Background);
    goldTitleTxt = host->FindText(UIElementType::Gold, 1);
    goldRateTxt = host->FindText(UIElementType::Gold, 0);
    equipmentTitleTxt = host->FindText(UIElementType::Equipment, 1);
    equipmentDropTxt = host->FindText(UIElementType::Equipment, 0);
  }
  // Despite the field's name this is the gold block's position, the one used in PVP zones. Running
  // Init again after a non-PVP setup would record the adjusted position instead.
  if (platform::RectTransform* gold = parentGoldTxt.get()) defaultEquimentTextPos = gold->anchoredPosition();
}

void LandImformationPanel::SetupLandByRuntime(RuntimeZoneType type, const ZoneConfig& zoneConfig) {
  zoneType = type;
  int32_t nameDialog = 0;
  // A zone type with no name dialog gets placeholder texts and returns before its config is read.
  switch (type) {
    case RuntimeZoneType::Grass: nameDialog = 878; break;
    case RuntimeZoneType::Undead: nameDialog = 879; break;
    case RuntimeZoneType::White: nameDialog = 877; break;
    default:
      SceneUtils::SetText(nameMapTxt, "Unknown Zone");
      SceneUtils::SetText(goldRateTxt, "-");
      SceneUtils::SetText(equipmentDropTxt, "-");
      SceneUtils::SetText(descriptionTxt, "-");
      return;
  }
  const bool pvp = zoneConfig.CombatZoneType == CombatZoneType::PVP;
  SceneUtils::SetText(descriptionTxt,
                      "<color=yellow>" + MapDialog(nameDialog) + "</color> : " + MapDialog(pvp ? 880 : 881));
  // The rate is a fraction: 0.25 times 100 is shown as 25%.
  SceneUtils::SetText(goldTitleTxt, MapDialog(884) + " <color=yellow>" +
                                        KDR::Numeric::ToText(zoneConfig.GoldLostRate * 100.0f) + "%</color> " +
                                        MapDialog(885));
  if (platform::GameObject* equipment = parentEquipmentTxt.get()) equipment->SetActive(pvp);
  // Both cases set the position outright, so going from a non-PVP zone back to a PVP one restores
  // the recorded place.
  if (platform::RectTransform* gold = parentGoldTxt.get())
    gold->SetAnchoredPosition(pvp ? defaultEquimentTextPos : adjustEquimentTextPos);
  if (pvp)
    SceneUtils::SetText(equipmentTitleTxt, MapDialog(882) + " <color=yellow>" +
                                               std::to_string(zoneConfig.EquipmentLostAmount) + "</color> " +
                                               MapDialog(883));
}
