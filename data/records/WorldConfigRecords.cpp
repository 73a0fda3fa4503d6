/*
 * Fills the wire table for the world configuration: zone types first, then the configuration
 * itself, lands, areas and their lists. The zone group is a function of its own that the larger
 * one calls; running both, in either order, still leaves one entry per type.
 */
#include "data/records/WorldConfigRecords.h"

#include "data/records/RectShape_New.h"
#include "data/records/WorldLandRecords.h"

#include "data/records/WireRegistration.h"
#include "data/records/WorldTypes.h"

namespace KDR::DataModels::BaseModels {

void RegisterZoneConfigWireTypes() {
  RegisterWireType<ZoneConfig>("ZoneConfig");
  RegisterWireType<ZoneTileWeight>("ZoneTileWeight");
  RegisterWireType<CombatZoneType>("CombatZoneType");
  // The names are fixed text, not derived from the C++ types: this enumeration is not nested here,
  // yet its entry carries the RuntimeAreaController prefix.
  RegisterWireType<AssignTeamType>("RuntimeAreaController.AssignTeamType");
  RegisterWireType<RuntimeAreaType>("RuntimeAreaController.RuntimeAreaType");
}

void RegisterWorldConfigWireTypes() {
  RegisterZoneConfigWireTypes();
  RegisterWireType<RectShape_New>("RectShape_New");
  // Registered as a shared pointer, unlike the land structs, which are entered by value.
  RegisterWireType<std::shared_ptr<WorldConfig>>("WorldConfig");
  RegisterWireType<LandConfigStruct>("LandConfigStruct");
  RegisterWireType<LandAreaConfigStruct>("LandAreaConfigStruct");
  RegisterWireType<LandAreaConfigStruct::SpawnMode>("LandAreaConfigStruct.SpawnMode");
  RegisterWireType<LandAreaConfigStruct::SpawnAction>("LandAreaConfigStruct.SpawnAction");
  RegisterWireType<platform::List<LandConfigStruct>>("List<LandConfigStruct>");
  RegisterWireType<platform::List<LandAreaConfigStruct>>("LandAreaConfigStruct[]");
}

}  // namespace KDR::DataModels::BaseModels
