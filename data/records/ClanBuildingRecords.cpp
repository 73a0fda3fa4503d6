/*
 * Enters the clan building, pet-stable, area-clash and clan-quest types in the wire table, records
 * first, then enumerations, then lists.
 */
#include "data/records/ClanBuildingRecords.h"

#include "data/records/WireRegistration.h"

namespace KDR::DataModels::BaseModels {

void RegisterClanBuildingWireTypes() {
  RegisterWireType<CreateBuildingResponse>("CreateBuildingResponse");
  RegisterWireType<BuildingResponse>("BuildingResponse");
  RegisterWireType<GetBuildingEquipmentResponse>("GetBuildingEquipmentResponse");
  RegisterWireType<ClanPetStableResponse>("ClanPetStableResponse");
  // BoxSuggestion is entered as the shared pointer that EggMetas holds, while the replies around
  // it are entered as plain values.
  RegisterWireType<std::shared_ptr<BoxSuggestion>>("KDR.DataModels.BaseModels.BoxSuggestion");
  RegisterWireType<AreaClashMapData>("AreaClashMapData");
  RegisterWireType<ClanQuestPointResponse>("ClanQuestPointResponse");

  RegisterWireType<BuildingResponseType>("BuildingResponseType");
  RegisterWireType<ClanPetStableResponseType>("ClanPetStableResponseType");
  RegisterWireType<CountdownType>("KDR.DataModels.BaseModels.CountdownType");

  // A list is a C++ type of its own and needs its own entry; its name wraps the element's name, as
  // BuildingResponse becomes List<BuildingResponse>.
  RegisterWireType<platform::List<BuildingResponse>>("List<BuildingResponse>");
  RegisterWireType<platform::List<std::shared_ptr<BoxSuggestion>>>("List<KDR.DataModels.BaseModels.BoxSuggestion>");
  RegisterWireType<platform::List<AreaClashMapData>>("List<AreaClashMapData>");
  RegisterWireType<EquipmentList>("List<KDR.DataModels.BaseModels.Equipment>");
}

}  // namespace KDR::DataModels::BaseModels
