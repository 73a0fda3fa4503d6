#include "data/records/ChatRecords.h"

#include <cmath>

#include "data/records/WireRegistration.h"

namespace KDR::DataModels::BaseModels {

void RegisterChatWireTypes() {
  RegisterWireType<std::shared_ptr<ChatData>>("ChatData");
  RegisterWireType<ChatID>("ChatID");
  RegisterWireType<JailUnlockRules::Rejection>("JailUnlockRules.Rejection");
  RegisterWireType<platform::List<std::shared_ptr<ChatData>>>("List<ChatData>");
}

int32_t JailUnlockRules::RemainingSentenceHours(double remainingSeconds) {
  if (!std::isfinite(remainingSeconds) || !(remainingSeconds > 0)) return 0;
  const double hours = std::ceil(remainingSeconds / SecondsPerHour);
  return hours > 2147483646.0 ? 0 : static_cast<int32_t>(hours);
}

bool JailUnlockRules::TryGetCost(int32_t hours, double remainingSeconds, int32_t costPerHour, int32_t& cost) {
  cost = 0;
  const int32_t remaining = RemainingSentenceHours(remainingSeconds);
  if (costPerHour < 1 || remaining < 1) return false;
  const int32_t asked = hours == UnlockAllHours ? remaining : hours;
  if (asked < 1 || asked > remaining) return false;
  const uint64_t total = static_cast<uint64_t>(costPerHour) * static_cast<uint64_t>(asked);
  if (total >= 2147483648ULL) return false;
  cost = static_cast<int32_t>(total);
  return true;
}

double JailUnlockRules::SecondsToRemove(int32_t hours, double remainingSeconds) {
  return hours == UnlockAllHours ? remainingSeconds : static_cast<double>(hours) * SecondsPerHour;
}

}  // namespace KDR::DataModels::BaseModels
