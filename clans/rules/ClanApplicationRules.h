#pragma once
// Two pure predicates of the server's clan commands: whether the caller belongs to the clan a
// command names, and whether an applicant belongs to no clan at all.
#include <string_view>

class ClanApplicationRules {
 public:
  // False for an empty caller clan; else exact equality.
  static bool IsCallerClan(std::string_view callerClanId, std::string_view clanName) {
    return !callerClanId.empty() && callerClanId == clanName;
  }
  // No clan in the stored record nor on the live player object.
  static bool IsApplicantFree(std::string_view storedClanId, std::string_view liveClanId) {
    return storedClanId.empty() && liveClanId.empty();
  }
};
