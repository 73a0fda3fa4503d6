/*
 * Names the chat and jail-unlock types for the wire, turns coordinates into link text, reads
 * integer pairs from text, and prices an early release from jail. The jail rules keep no state:
 * TryGetCost works from the seconds left, which RemainingSentenceHours first rounds up to whole
 * hours.
 */
#include "data/records/ChatRecords.h"

#include <cmath>
#include <limits>

#include "data/records/WireRegistration.h"

namespace KDR::DataModels::BaseModels {

void RegisterChatWireTypes() {
  RegisterWireType<std::shared_ptr<ChatData>>("ChatData");
  RegisterWireType<ChatID>("ChatID");
  RegisterWireType<JailUnlockRules::Rejection>("JailUnlockRules.Rejection");
  RegisterWireType<platform::List<std::shared_ptr<ChatData>>>("List<ChatData>");
}

namespace {

// A coordinate in whole units toward zero; beyond the 32-bit range it stays at the range's end.
int64_t WholeUnits(float value) {
  // NaN fails both comparisons and gives 0.
  if (!std::isfinite(value))
    return value > 0 ? std::numeric_limits<int32_t>::max() : value < 0 ? std::numeric_limits<int32_t>::min() : 0;
  // A double holds both 32-bit limits exactly; a float would round 2147483647 up to 2147483648.
  const double whole = std::trunc(static_cast<double>(value));
  if (whole >= std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (whole <= std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int64_t>(whole);
}

}  // namespace

std::string ChatPositionText(float x, float y) {
  // Appended piece by piece: GCC 12 at -O3 takes the prefix-insert of `"[" + text` for an overflow.
  std::string text = "[";
  text += std::to_string(WholeUnits(x));
  text += ',';
  text += std::to_string(WholeUnits(y));
  text += ']';
  return text;
}

std::string ChatPositionLinkText(std::string_view label, float x, float y) {
  return std::string(label) + " " + ChatPositionText(x, y);
}

bool TryReadChatPosition(std::string_view text, int32_t& x, int32_t& y) {
  int32_t found[2] = {0, 0};
  int count = 0;
  std::size_t i = 0;
  while (count < 2 && i < text.size()) {
    // A minus counts only directly before a digit: "-3" reads as -3, "- 3" as 3.
    const bool negative = text[i] == '-' && i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9';
    if (!negative && (text[i] < '0' || text[i] > '9')) {
      ++i;
      continue;
    }
    if (negative) ++i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      value = value * 10 + (text[i] - '0');
      // Testing after each digit keeps the 64-bit value from overflowing. One above the maximum
      // passes here so that -2147483648 can be read; the check after the sign rejects +2147483648.
      if (value > static_cast<int64_t>(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) return false;
    found[count++] = static_cast<int32_t>(value);
  }
  if (count < 2) return false;
  // Written only on success, so a false return leaves the caller's x and y as they were.
  x = found[0];
  y = found[1];
  return true;
}

int32_t JailUnlockRules::RemainingSentenceHours(double remainingSeconds) {
  if (!std::isfinite(remainingSeconds) || !(remainingSeconds > 0)) return 0;
  const double hours = std::ceil(remainingSeconds / SecondsPerHour);
  // The largest count is 2147483646, so a real number of hours never equals UnlockAllHours.
  return hours > 2147483646.0 ? 0 : static_cast<int32_t>(hours);
}

bool JailUnlockRules::TryGetCost(int32_t hours, double remainingSeconds, int32_t costPerHour, int32_t& cost) {
  cost = 0;
  const int32_t remaining = RemainingSentenceHours(remainingSeconds);
  if (costPerHour < 1 || remaining < 1) return false;
  // With 5400 seconds left at 100 an hour, UnlockAllHours becomes 2 hours and costs 200; asking
  // for 3 is refused.
  const int32_t asked = hours == UnlockAllHours ? remaining : hours;
  if (asked < 1 || asked > remaining) return false;
  const uint64_t total = static_cast<uint64_t>(costPerHour) * static_cast<uint64_t>(asked);
  if (total >= 2147483648ULL) return false;
  cost = static_cast<int32_t>(total);
  return true;
}

double JailUnlockRules::SecondsToRemove(int32_t hours, double remainingSeconds) {
  // Releasing all takes the exact seconds, not the rounded-up hours: 5400 rather than 7200.
  return hours == UnlockAllHours ? remainingSeconds : static_cast<double>(hours) * SecondsPerHour;
}

}  // namespace KDR::DataModels::BaseModels
