#pragma once
// The analytics manager (`AnalyticsManager`, backend/): every analytics provider starts in the background
// when the boot asks. Reached through platform::Service<IAnalyticsManager>::Get(); null while that
// service is not running, and the boot then goes on without it.
#include <cstdint>
#include <string_view>

class IAnalyticsManager {
 public:
  virtual ~IAnalyticsManager() = default;
  // Starts once; a second call does nothing.
  virtual void BeginInitialization() = 0;
  // The local player reached the central land.
  virtual void ReportCenterLandReached() {}
  // The player spent `amount` of the premium currency on `destination` ("revive_clan_village", ...).
  virtual void ReportPremiumSpending(int32_t amount, std::string_view destination) { (void)amount, (void)destination; }
};
