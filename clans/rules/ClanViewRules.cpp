/*
 * Prepares a clan's member list and count for display and decides who may leave. SortMembers ranks
 * by MemberSortKey and returns a new list, leaving its input as it was.
 */
#include "clans/rules/ClanViewRules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/records/Clan.h"

namespace {

namespace BM = KDR::DataModels::BaseModels;

// A brief without clan member data ranks as a plain Member. Role value 1 with score 500 gives 500
// - 10000 + 100000 = 90500.
int64_t MemberSortKey(const BM::CharacterBrief& brief) {
  const int64_t role = static_cast<int64_t>(brief.clanMember ? brief.clanMember->memberRole : BM::MemberRole::Member);
  return static_cast<int64_t>(brief.clanScore) - role * 10000 + 100000;
}

}  // namespace

ClanViewRules::CharacterBriefList ClanViewRules::SortMembers(const CharacterBriefList& members) {
  std::vector<std::shared_ptr<BM::CharacterBrief>> sorted;
  for (const auto& brief : members)
    if (brief) sorted.push_back(brief);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const auto& a, const auto& b) { return MemberSortKey(*a) > MemberSortKey(*b); });
  CharacterBriefList out;
  for (auto& brief : sorted) out.push_back(std::move(brief));
  return out;
}

std::string ClanViewRules::MemberCountText(int32_t memberCount, float maxMember) {
  // A cap of 29.2 shows as 30, and an infinite or NaN cap as 0. The clamp below keeps the integer
  // cast in range.
  const double cap = std::isfinite(maxMember) ? std::ceil(static_cast<double>(maxMember)) : 0.0;
  std::string text = std::to_string(memberCount);
  text += "/";
  text += std::to_string(static_cast<int64_t>(std::clamp(cap, -2147483648.0, 2147483647.0)));
  return text;
}

bool ClanViewRules::CanLeave(bool isLeader, bool hasClanData, int32_t memberCount) {
  return !isLeader || !hasClanData || memberCount <= 1;
}
