#pragma once
// The arithmetic of clan buildings that client and server share: sprite tiers by total level, the
// royalty bar's fill, the repair price from the destroy value, the village's age before a destroy
// and the repair cooldown text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/records/DateTime.h"

namespace BuildingRules {

inline constexpr int32_t kMainBuildingMobId = 126;
inline constexpr int32_t kMerchandiseMobId = 218;
inline constexpr int32_t kDefaultMaxRoyalty = 20;
inline constexpr int32_t kProtectionMinClanLevel = 10;
inline constexpr std::string_view kAreaClashPrefix = "area_clash_pool_";

// 0 below 13, 1 to 21, 2 to 26, 3 from 27 on.
int32_t Tier(int32_t totalLevel);
// " Level1" .. " Level4": the world sprite's suffix.
std::string SpriteSuffix(int32_t totalLevel);
// " 0" .. " 3": the window icon's suffix.
std::string IconSuffix(int32_t totalLevel);

// royalty / maximum within 0..1; a maximum of 0 or below gives an empty bar.
float RoyaltyRatio(int32_t royalty, int32_t maxRoyalty);

// The destroy value divided by the divisor (integer division); a divisor below 2 counts as 1.
int32_t RepairValue(int32_t destroyValue, int32_t divisor);

// The village's age in hours at `now`: none for a text that does not read as a UTC time.
std::optional<double> VillageAgeHours(std::string_view villageDate, platform::DateTime now);
// A destroy is allowed: no village date, or a readable one at least `hours` old.
bool VillageOldEnough(std::string_view villageDate, platform::DateTime now, int32_t hours);

// "MM:SS" of the seconds left (negative counts as 0; minutes keep counting past 99).
std::string CooldownText(int32_t seconds);

// The building id names an area-clash building.
bool IsAreaClash(std::string_view buildingId);

}  // namespace BuildingRules
