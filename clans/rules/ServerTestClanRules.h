#pragma once
// The argument checks of the server's clan test commands (set a clan's score, trophy or diamonds,
// stamp or shift the trophy reduction day, open a short village protection window): each check
// answers an empty optional when the arguments are accepted, else the refusal text the command
// answers with.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/records/DateTime.h"

enum class ServerTestClanCurrency : int32_t { None = 0, Score = 1, Trophy = 2, Diamond = 3 };

class ServerTestClanRules {
 public:
  static constexpr int32_t MaxClanScore = 10'000'000;
  static constexpr int32_t MaxClanTrophy = 10'000'000;
  static constexpr int32_t MaxClanDiamond = 100'000'000;
  static constexpr int32_t MaxReductFlagDaysAhead = 30;
  static constexpr int32_t MaxReductionDayOffset = 30;
  static constexpr int32_t MaxVillageProtectionMinutes = 30;
  static constexpr int32_t MinVillageProtectionWindowSeconds = 60;
  static constexpr int32_t ReductionSkipped = 0;
  static constexpr int32_t ReductionStamped = 1;
  static constexpr int32_t ReductionReduced = 2;
  static constexpr std::size_t MaxCurrencyNameLength = 16;

  using Refusal = std::optional<std::string>;

  static int32_t MaxValueFor(ServerTestClanCurrency currency);
  // "score"/"clanscore", "trophy"/"clantrophy", "diamond"/"clandiamond" in any case, blanks around
  // allowed; the value within 0..the currency's limit.
  static Refusal ValidateSetClanCurrency(std::string_view currencyName, int64_t value,
                                         ServerTestClanCurrency& currency);
  // target - current in 64 bits; false (delta 0) when it does not fit 32 bits.
  static bool TryComputeDelta(int32_t current, int32_t target, int32_t& delta);
  static Refusal ValidateReductFlag(int32_t day, int32_t today);
  static Refusal ValidateReductionDayOffset(int32_t offset);
  static Refusal ValidateVillageProtectionMinutes(int32_t minutes);
  static std::string ReductionResultName(int32_t result);
  // From one second before now (not before 00:00:00 of now's UTC day) to `minutes` after now (not
  // after 23:59:59 of that day); refused when shorter than the minimum window.
  static Refusal ResolveVillageProtectionWindow(platform::DateTime nowUtc, int32_t minutes, platform::DateTime& start,
                                                platform::DateTime& end);

 private:
  // A refused name echoed safely: its first 24 characters, control characters as "?".
  static std::string Safe(std::string_view text);
};
