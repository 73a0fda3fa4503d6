#pragma once
// The analytics manager (`AnalyticsManager`, backend/): every analytics provider starts in the background
// when the boot asks. Reached through platform::Service<IAnalyticsManager>::Get(); null while that
// service is not running, and the boot then goes on without it.
class IAnalyticsManager {
 public:
  virtual ~IAnalyticsManager() = default;
  // Starts once; a second call does nothing.
  virtual void BeginInitialization() = 0;
};
