#include "clans/rules/ClanStorageRules.h"

bool ClanStorageRules::IsClanStorageBuilding(CharacterType characterType, int32_t mobId,
                                             std::string_view buildingClanId, std::string_view callerClanId,
                                             bool allowPetStable) {
  if (static_cast<int32_t>(characterType) != CharacterTypeBuilding) return false;
  if (callerClanId.empty() || buildingClanId != callerClanId) return false;
  return mobId == kStorageMobId || (allowPetStable && mobId == kPetStableMobId);
}
