/*
 * Enters the player action types into the wire table: records first, then enumerations, then
 * lists. Each C++ type is paired with a fixed string, and a list is a type of its own, so it needs
 * an entry even when its element already has one.
 */
#include "data/records/PlayerActionRecords.h"

#include "data/model/ModelEnums.h"
#include "data/records/AutomationSetting.h"
#include "data/records/WireRegistration.h"
#include "data/records/WorldRecords.h"

namespace KDR::DataModels::BaseModels {

void RegisterPlayerActionWireTypes() {
  // The shared_ptr is part of the registered type: the settings are registered as pointers, while
  // TeleportData below is registered as a plain value.
  RegisterWireType<std::shared_ptr<AutomationSetting>>("KDR.DataModels.BaseModels.AutomationSetting");
  RegisterWireType<std::shared_ptr<AutoSettingElement>>("KDR.DataModels.BaseModels.AutoSettingElement");
  RegisterWireType<TeleportData>("TeleportData");
  RegisterWireType<std::shared_ptr<TransferServerListSnapshot>>("TransferServerListSnapshot");
  RegisterWireType<TransferServerOption>("TransferServerOption");

  RegisterWireType<AutoType>("KDR.DataModels.BaseModels.AutoType");
  RegisterWireType<AutomationState>("AutomationState");
  RegisterWireType<TrapPlacementResult>("TrapPlacementResult");
  RegisterWireType<TrapRepairResult>("TrapRepairResult");
  RegisterWireType<TrapState>("TrapState");
  RegisterWireType<TeleportData::TeleportMode>("TeleportData.TeleportMode");
  RegisterWireType<ServerType>("KDR.DataModels.BaseModels.ServerType");
  RegisterWireType<MapItemState>("MapItemState");
  RegisterWireType<SkinCosmeticSource>("PlayerBehavior.SkinCosmeticSource");

  RegisterWireType<platform::List<std::shared_ptr<AutoSettingElement>>>(
      "KDR.DataModels.BaseModels.AutoSettingElement[]");
  // RareType and int32_t get no single entry in this function, only their lists do.
  RegisterWireType<platform::List<RareType>>("KDR.DataModels.BaseModels.RareType[]");
  RegisterWireType<platform::List<int32_t>>("System.Int32[]");
  RegisterWireType<platform::List<TransferServerOption>>("TransferServerOption[]");
}

}  // namespace KDR::DataModels::BaseModels
