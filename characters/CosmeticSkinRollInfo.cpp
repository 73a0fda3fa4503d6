/*
 * Keeps the roll counts by mapping an equipment type to its field in one place, CountOf, through
 * which the getter, the setter and the increment all go. A new rollable part therefore needs a
 * case there, and also a line in ResetRollCounts and in CopyFrom, which name the fields
 * themselves.
 */
#include "characters/CosmeticSkinRollInfo.h"

#include "core/utils/Numeric.h"
#include "data/model/BaseModelImpl.h"

using KDR::DataModels::BaseModels::EquipmentType;

GAME_MODEL_DEFINE(CosmeticSkinRollInfo)

int32_t* CosmeticSkinRollInfo::CountOf(EquipmentType type) {
  switch (type) {
    case EquipmentType::Hair: return &cosmeticHairRollCount;
    case EquipmentType::FaceHair: return &cosmeticFaceHairRollCount;
    case EquipmentType::Eye: return &cosmeticEyeRollCount;
    case EquipmentType::Body: return &cosmeticBodyRollCount;
    default: return nullptr;
  }
}

int32_t CosmeticSkinRollInfo::GetRollCount(EquipmentType type) const {
  // The cast only lets the const getter share CountOf; nothing is written through the pointer.
  const int32_t* count = const_cast<CosmeticSkinRollInfo*>(this)->CountOf(type);
  return count ? *count : 0;
}

void CosmeticSkinRollInfo::SetRollCount(EquipmentType type, int32_t number) {
  if (int32_t* count = CountOf(type)) *count = number;
}

void CosmeticSkinRollInfo::IncreaseRollCount(EquipmentType type) {
  // The count comes from the server and may already stand at the top of the range.
  if (int32_t* count = CountOf(type)) *count = KDR::Numeric::WrapAdd(*count, 1);
}

void CosmeticSkinRollInfo::ResetRollCounts() {
  // The day is cleared along with the counts, since they belong to it.
  cosmeticHairRollCount = cosmeticFaceHairRollCount = cosmeticEyeRollCount = cosmeticBodyRollCount = serverDay = 0;
}

void CosmeticSkinRollInfo::CopyFrom(const CosmeticSkinRollInfo* source) {
  if (!source) {
    ResetRollCounts();
    return;
  }
  cosmeticHairRollCount = source->cosmeticHairRollCount;
  cosmeticFaceHairRollCount = source->cosmeticFaceHairRollCount;
  cosmeticEyeRollCount = source->cosmeticEyeRollCount;
  cosmeticBodyRollCount = source->cosmeticBodyRollCount;
  serverDay = source->serverDay;
}
