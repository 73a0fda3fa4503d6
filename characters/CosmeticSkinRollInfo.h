#pragma once
// The cosmetic skin rolls made on one server day, per rollable part (hair, face hair, eyes, body).
// The session keeps one, filled from the server's reply; the cosmetic shop reads it.
#include <cstdint>

#include "data/model/BaseModel.h"
#include "data/model/ModelEnums.h"
#include "platform/records/Fields.h"

struct CosmeticSkinRollInfo : KDR::DataModels::BaseModels::BaseModel {
  using EquipmentType = KDR::DataModels::BaseModels::EquipmentType;

  int32_t cosmeticHairRollCount = 0;
  int32_t cosmeticFaceHairRollCount = 0;
  int32_t cosmeticEyeRollCount = 0;
  int32_t cosmeticBodyRollCount = 0;
  int32_t serverDay = 0;

  GAME_MODEL(CosmeticSkinRollInfo, KDR::DataModels::BaseModels::BaseModel, GAME_FIELD(cosmeticHairRollCount),
             GAME_FIELD(cosmeticFaceHairRollCount), GAME_FIELD(cosmeticEyeRollCount), GAME_FIELD(cosmeticBodyRollCount),
             GAME_FIELD(serverDay))

  // Only the four rollable parts have a count: any other type reads 0, rolls free and changes
  // nothing.
  int32_t GetRollCount(EquipmentType type) const;
  void SetRollCount(EquipmentType type, int32_t number);
  bool IsFreeRoll(EquipmentType type) const { return GetRollCount(type) == 0; }
  void IncreaseRollCount(EquipmentType type);
  void ResetRollCounts();
  // A missing source clears all five fields.
  void CopyFrom(const CosmeticSkinRollInfo* source);

 private:
  int32_t* CountOf(EquipmentType type);
};
