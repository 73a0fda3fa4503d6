#pragma once
// Which clan buildings hold the clan's items: the clan storage, and the pet stable where the caller
// allows it, of the caller's own clan.
#include <cstdint>
#include <string_view>

#include "data/records/CharacterKinds.h"

class ClanStorageRules {
 public:
  using CharacterType = KDR::DataModels::BaseModels::CharacterType;

  static constexpr int32_t CharacterTypeBuilding = 4;
  static constexpr int32_t kStorageMobId = 171;
  static constexpr int32_t kPetStableMobId = 2368;

  // A building of the caller's clan (ids compared exactly; an empty caller clan owns nothing) that is
  // the storage, or the pet stable when `allowPetStable`.
  static bool IsClanStorageBuilding(CharacterType characterType, int32_t mobId, std::string_view buildingClanId,
                                    std::string_view callerClanId, bool allowPetStable);
};
