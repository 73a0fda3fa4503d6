/*
 * Pure calculations on their arguments: no state is kept and the clock is passed in as `now`, so
 * calls need no order and the same input gives the same result.
 */
#include "clans/BuildingRules.h"

#include <algorithm>

#include "core/time/DataUtilsTime.h"

namespace BuildingRules {

int32_t Tier(int32_t totalLevel) {
  if (totalLevel < 13) return 0;
  if (totalLevel <= 21) return 1;
  if (totalLevel <= 26) return 2;
  return 3;
}

// Texts are appended to a string that starts the text: GCC 12 at -O3 misreads `" " + text`.
std::string SpriteSuffix(int32_t totalLevel) {
  // Tiers count from 0 but sprite names from 1: total level 22 is tier 2 and gives " Level3",
  // while IconSuffix gives " 2".
  return std::string(" Level").append(std::to_string(Tier(totalLevel) + 1));
}

std::string IconSuffix(int32_t totalLevel) { return std::string(" ").append(std::to_string(Tier(totalLevel))); }

float RoyaltyRatio(int32_t royalty, int32_t maxRoyalty) {
  if (maxRoyalty <= 0) return 0.0f;
  // The casts come before the division, as 5 / 20 in integers would give 0 instead of 0.25.
  return std::clamp(static_cast<float>(royalty) / static_cast<float>(maxRoyalty), 0.0f, 1.0f);
}

int32_t RepairValue(int32_t destroyValue, int32_t divisor) {
  // The test also keeps a divisor of 0 from being divided by: 100 with divisor 3 gives 33, with 0
  // it stays 100.
  return divisor < 2 ? destroyValue : destroyValue / divisor;
}

std::optional<double> VillageAgeHours(std::string_view villageDate, platform::DateTime now) {
  platform::DateTime date;
  if (!KDR::DataModel::Utils::DataUtils::TryStringToUtcTime(villageDate, date)) return std::nullopt;
  return (now.ToUniversalTime() - date.ToUniversalTime()).TotalHours();
}

bool VillageOldEnough(std::string_view villageDate, platform::DateTime now, int32_t hours) {
  if (villageDate.empty()) return true;
  const std::optional<double> age = VillageAgeHours(villageDate, now);
  // A text that does not parse has no age and fails here, unlike the empty one above.
  return age && *age >= hours;
}

std::string CooldownText(int32_t seconds) {
  // Without the clamp a negative count would put minus signs into the text.
  seconds = std::max(0, seconds);
  auto two = [](int32_t v) { return std::string(v < 10 ? "0" : "").append(std::to_string(v)); };
  return two(seconds / 60) + ":" + two(seconds % 60);
}

bool IsAreaClash(std::string_view buildingId) { return buildingId.starts_with(kAreaClashPrefix); }

}  // namespace BuildingRules
