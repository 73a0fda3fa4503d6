#pragma once
// Which clan buildings hold the clan's items: the clan storage, and the pet stable where the caller
// allows it, of the caller's own clan; who may use them; and how many slots a storage's parts open.
#include <cstdint>
#include <string_view>

#include "core/utils/StatType.h"
#include "data/records/CharacterKinds.h"
#include "data/records/Equipment.h"
#include "data/records/MemberRole.h"

class ClanStorageRules {
 public:
  using CharacterType = KDR::DataModels::BaseModels::CharacterType;
  using EquipmentList = KDR::DataModels::BaseModels::EquipmentList;
  using MemberRole = KDR::DataModels::BaseModels::MemberRole;
  using StatType = KDR::DataModels::BaseModels::StatType;

  static constexpr int32_t CharacterTypeBuilding = 4;
  static constexpr int32_t kStorageMobId = 171;
  static constexpr int32_t kPetStableMobId = 2368;
  // No storage grid has more slots than this, whatever its parts give.
  static constexpr int32_t kMaxStorageSlots = 56;
  // The clan score a member other than the leader needs (the tuning value's default).
  static constexpr int32_t kDefaultStorageScoreRequirement = 500;

  // A building of the caller's clan (ids compared exactly; an empty caller clan owns nothing) that is
  // the storage, or the pet stable when `allowPetStable`.
  static bool IsClanStorageBuilding(CharacterType characterType, int32_t mobId, std::string_view buildingClanId,
                                    std::string_view callerClanId, bool allowPetStable);
  // The leader always; another member with the storage permission and at least the required clan
  // score.
  static bool HasStorageAccess(MemberRole role, bool storePermission, int32_t clanScore, int32_t scoreRequirement);
  // A slot stat as usable slots: rounded down into 0..56 (a value that is no number gives none).
  static int32_t UsableSlots(float slotStat);
  // The sum of that stat over the parts at their levels.
  static float PartsStat(const EquipmentList& parts, StatType statType);
};
