#pragma once
// The replies of clan building actions and of the clan pet stable, the building map of the
// area-clash event and the clan daily-quest points, with the wire table entries of their family
// (BoxSuggestion lives in CharacterRecords.h).
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "data/records/ErrorCode.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// 2 to 5 name nothing.
GAME_ENUM(BuildingResponseType, int32_t, None = 0, Get = 1, Upgrade = 6, ReceiveBlessingBuff = 7, Repair = 8)
GAME_ENUM(ClanPetStableResponseType, int32_t, None = 0, Get = 1, PutEgg = 2, FeedEgg = 3, HatchEgg = 4, SpeedUpEgg = 5)

struct CreateBuildingResponse {
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;

  GAME_RECORD(CreateBuildingResponse, void, GAME_FIELD(ErrorCode))
};

// One building action: which, its result, the building, the equipment now in it, its level and
// the clan's diamonds.
struct BuildingResponse {
  BuildingResponseType Type = BuildingResponseType::None;
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;
  platform::Str Id = nullptr;
  EquipmentList Equipments = nullptr;
  int32_t Level = 0;
  int32_t ClanDiamond = 0;

  GAME_RECORD(BuildingResponse, void, GAME_FIELD(Type), GAME_FIELD(ErrorCode), GAME_FIELD(Id), GAME_FIELD(Equipments),
              GAME_FIELD(Level), GAME_FIELD(ClanDiamond))
};

// The results for one or for all clan buildings.
struct GetBuildingEquipmentResponse {
  platform::List<BuildingResponse> datas = nullptr;

  GAME_RECORD(GetBuildingEquipmentResponse, void, GAME_FIELD(datas))
};

// One pet-stable action; each of EggMetas times the egg whose equipment id is its guId.
struct ClanPetStableResponse {
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;
  ClanPetStableResponseType Type = ClanPetStableResponseType::None;
  platform::Str BuildingId = nullptr;
  EquipmentList Eggs = nullptr;
  EquipmentList Pets = nullptr;
  platform::List<std::shared_ptr<BoxSuggestion>> EggMetas = nullptr;
  std::shared_ptr<Equipment> UpdatedEgg;
  std::shared_ptr<Equipment> HatchedPet;

  GAME_RECORD(ClanPetStableResponse, void, GAME_FIELD(ErrorCode), GAME_FIELD(Type), GAME_FIELD(BuildingId),
              GAME_FIELD(Eggs), GAME_FIELD(Pets), GAME_FIELD(EggMetas), GAME_FIELD(UpdatedEgg), GAME_FIELD(HatchedPet))
};

// One building card at a world position of the area-clash map.
struct AreaClashMapData {
  platform::Str buildingId = nullptr;
  int32_t cardId = 0;
  float posX = 0;
  float posY = 0;

  GAME_RECORD(AreaClashMapData, void, GAME_FIELD(buildingId), GAME_FIELD(cardId), GAME_FIELD(posX), GAME_FIELD(posY))
};

// The clan's daily-quest points after a change.
struct ClanQuestPointResponse {
  int32_t Value = 0;

  GAME_RECORD(ClanQuestPointResponse, void, GAME_FIELD(Value))
};

// The records above, BoxSuggestion, their enumerations and lists. Idempotent.
void RegisterClanBuildingWireTypes();

}  // namespace KDR::DataModels::BaseModels
