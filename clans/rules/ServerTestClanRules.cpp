/*
 * Checks command arguments and works out the values derived from them, without applying anything.
 * A refusal comes back as text and an empty optional means accepted, so callers must test the
 * result before using the output parameters. ResolveVillageProtectionWindow runs the plain minutes
 * check first and then adds the stricter needs of opening a window.
 */
#include "clans/rules/ServerTestClanRules.h"

#include <algorithm>
#include <cctype>
#include <limits>

int32_t ServerTestClanRules::MaxValueFor(ServerTestClanCurrency currency) {
  switch (currency) {
    case ServerTestClanCurrency::Score: return MaxClanScore;
    case ServerTestClanCurrency::Trophy: return MaxClanTrophy;
    case ServerTestClanCurrency::Diamond: return MaxClanDiamond;
    default: return 0;
  }
}

std::string ServerTestClanRules::Safe(std::string_view text) {
  std::string out(text.substr(0, std::min<std::size_t>(text.size(), 24)));
  for (char& c : out)
    if (std::iscntrl(static_cast<unsigned char>(c))) c = '?';
  return out;
}

ServerTestClanRules::Refusal ServerTestClanRules::ValidateSetClanCurrency(std::string_view currencyName, int64_t value,
                                                                          ServerTestClanCurrency& currency) {
  // Stays None on each refusal; the parsed currency is assigned after the range check has passed.
  currency = ServerTestClanCurrency::None;
  const auto unknown = [&] { return "unknown currency " + Safe(currencyName); };
  const std::size_t first = currencyName.find_first_not_of(" \t\r\n\v\f");
  // The length limit applies to the text as typed, blanks included, and is tested before the name
  // is copied.
  if (first == std::string_view::npos || currencyName.size() > MaxCurrencyNameLength) return unknown();
  const std::size_t last = currencyName.find_last_not_of(" \t\r\n\v\f");
  std::string name(currencyName.substr(first, last - first + 1));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  ServerTestClanCurrency selected = ServerTestClanCurrency::None;
  if (name == "score" || name == "clanscore") selected = ServerTestClanCurrency::Score;
  if (name == "trophy" || name == "clantrophy") selected = ServerTestClanCurrency::Trophy;
  if (name == "diamond" || name == "clandiamond") selected = ServerTestClanCurrency::Diamond;
  if (selected == ServerTestClanCurrency::None) return unknown();
  const int32_t limit = MaxValueFor(selected);
  // Compared in 64 bits, so a value too large for 32 bits is refused here instead of wrapping into
  // range.
  if (value < 0 || value > limit) return "value out of range 0-" + std::to_string(limit);
  currency = selected;
  return std::nullopt;
}

bool ServerTestClanRules::TryComputeDelta(int32_t current, int32_t target, int32_t& delta) {
  // From -1 to 2147483647 the difference is 2147483648, one more than 32 bits can hold, so that
  // pair is refused.
  const int64_t wide = static_cast<int64_t>(target) - current;
  if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
    delta = 0;
    return false;
  }
  delta = static_cast<int32_t>(wide);
  return true;
}

ServerTestClanRules::Refusal ServerTestClanRules::ValidateReductFlag(int32_t day, int32_t today) {
  // Widened before the addition, so a day number near the 32-bit maximum cannot overflow.
  const int64_t latest = static_cast<int64_t>(today) + MaxReductFlagDaysAhead;
  if (day >= 0 && day <= latest) return std::nullopt;
  return "flag out of range 0-" + std::to_string(latest);
}

ServerTestClanRules::Refusal ServerTestClanRules::ValidateReductionDayOffset(int32_t offset) {
  if (offset >= 0 && offset <= MaxReductionDayOffset) return std::nullopt;
  return "dayOffset out of range 0-" + std::to_string(MaxReductionDayOffset);
}

ServerTestClanRules::Refusal ServerTestClanRules::ValidateVillageProtectionMinutes(int32_t minutes) {
  if (minutes >= 0 && minutes <= MaxVillageProtectionMinutes) return std::nullopt;
  return "minutes out of range 0-" + std::to_string(MaxVillageProtectionMinutes);
}

std::string ServerTestClanRules::ReductionResultName(int32_t result) {
  switch (result) {
    case ReductionSkipped: return "Skipped";
    case ReductionStamped: return "Stamped";
    case ReductionReduced: return "Reduced";
    default: return "Unavailable";
  }
}

ServerTestClanRules::Refusal ServerTestClanRules::ResolveVillageProtectionWindow(platform::DateTime nowUtc,
                                                                                 int32_t minutes,
                                                                                 platform::DateTime& start,
                                                                                 platform::DateTime& end) {
  start = platform::DateTime();
  end = platform::DateTime();
  if (auto refused = ValidateVillageProtectionMinutes(minutes)) return refused;
  // Zero passes the shared minutes check but cannot open a window, so it is refused separately.
  if (minutes == 0) return "minutes must be 1-" + std::to_string(MaxVillageProtectionMinutes) + " to open a window";
  const platform::DateTime dayStart = nowUtc.Date();
  const platform::DateTime dayEnd = dayStart.AddSeconds(86399);
  // At 12:00:00 with 10 minutes the window is 11:59:59 to 12:10:00. Both ends are held within
  // now's UTC day.
  start = std::max(nowUtc.AddSeconds(-1), dayStart);
  end = std::min(nowUtc.AddMinutes(minutes), dayEnd);
  // Just the cut at the day's end can make the window too short. With 10 minutes asked, 23:58:30
  // leaves 23:58:29 to 23:59:59, 90 seconds, and passes; 23:59:30 leaves 30 seconds and is
  // refused. One minute at 00:00:00 gives exactly 60 and passes.
  if ((end - start).TotalSeconds() < MinVillageProtectionWindowSeconds)
    return std::string("too close to 00:00 UTC, retry after midnight");
  return std::nullopt;
}
