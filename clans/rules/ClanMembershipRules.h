#pragma once
// The clan membership rules both sides share: the join cool-down after leaving a clan, its
// "00h00m00s" text, and the server's rule for the name of a new clan.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/records/DateTime.h"

namespace ClanMembershipRules {

inline constexpr float kDefaultJoinClanCooldownSeconds = 21600.0f;
// Characters of a clan name, before the server's suffix.
inline constexpr std::size_t kMaxClanNameLength = 16;

// The time left before the player may join a clan again: the leave time plus the cool-down, less
// now; none when that moment is not later than now or the leave time is empty or unreadable.
std::optional<platform::TimeSpan> GetJoinClanRemanningTime(platform::DateTime nowUtc, std::string_view leaveTime,
                                                           float cooldownSeconds = kDefaultJoinClanCooldownSeconds);
// Hours, minutes and seconds as "{0:D2}h{1:D2}m{2:D2}s" (days not shown); none gives "00h00m00s".
std::string CooldownText(const std::optional<platform::TimeSpan>& left);

enum class ClanNameProblem { None, Empty, TooLong, BadCharacter, BadWord, Reserved };
// A clan name as the player typed it: not blank, at most kMaxClanNameLength characters (code
// points), every character one the name fields accept (no line break, markup or marker
// character), no reserved clan name or server suffix; `hasBadWord` answers the bad-word check.
ClanNameProblem CheckNewClanName(std::string_view name, bool hasBadWord);
// The stored clan id: the name and the server's suffix "_<index>".
std::string ClanIdWithSuffix(std::string_view name, int32_t serverIndex);

}  // namespace ClanMembershipRules
