/*
 * Decides whether a building counts as clan storage, whether a member may use it and how many
 * slots it opens. The checks keep no state; PartsStat yields a slot total that UsableSlots can
 * turn into a count.
 */
#include "clans/rules/ClanStorageRules.h"

#include <cmath>

#include "data/records/Stat.h"

bool ClanStorageRules::IsClanStorageBuilding(CharacterType characterType, int32_t mobId,
                                             std::string_view buildingClanId, std::string_view callerClanId,
                                             bool allowPetStable) {
  if (static_cast<int32_t>(characterType) != CharacterTypeBuilding) return false;
  // Without the empty check, a caller with no clan would match a building with no clan.
  if (callerClanId.empty() || buildingClanId != callerClanId) return false;
  return mobId == kStorageMobId || (allowPetStable && mobId == kPetStableMobId);
}

bool ClanStorageRules::HasStorageAccess(MemberRole role, bool storePermission, int32_t clanScore,
                                        int32_t scoreRequirement) {
  if (role == MemberRole::Leader) return true;
  return storePermission && clanScore >= scoreRequirement;
}

int32_t ClanStorageRules::UsableSlots(float slotStat) {
  // The negated comparison also catches NaN.
  if (!(slotStat > 0)) return 0;
  // Capping before the cast keeps huge values out of the integer conversion; 12.9 goes on to
  // become 12.
  if (slotStat >= static_cast<float>(kMaxStorageSlots)) return kMaxStorageSlots;
  return static_cast<int32_t>(std::floor(slotStat));
}

float ClanStorageRules::PartsStat(const EquipmentList& parts, StatType statType) {
  KDR::DataModels::BaseModels::StatData sheet;
  for (const auto& part : parts)
    if (part) sheet.AddStats(part->GetStats(part->level), KDR::DataModels::BaseModels::EquipmentType::All);
  return sheet.GetStat(statType)->value;
}
