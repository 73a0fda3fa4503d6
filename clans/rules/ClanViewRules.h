#pragma once
// The clan window's rules on the clan it shows: the members' display order, the member count
// against the cap, and whether the player may leave.
#include <cstdint>
#include <memory>
#include <string>

#include "data/records/CharacterRecords.h"
#include "platform/records/Nullable.h"

class ClanViewRules {
 public:
  using CharacterBriefList = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>>;

  // Highest first by clan score − role × 10000 + 100000 (leaders, then co-leaders, then members, each
  // by clan score below 10000); equal keys keep the list's order; null entries are left out. The key
  // is worked out in 64 bits, so no score wraps round into another group.
  static CharacterBriefList SortMembers(const CharacterBriefList& members);
  // "count/cap" with the cap raised to the next whole number.
  static std::string MemberCountText(int32_t memberCount, float maxMember);
  // Anyone but the leader; the leader too without clan data or alone in the clan.
  static bool CanLeave(bool isLeader, bool hasClanData, int32_t memberCount);
};
