#pragma once
// The game-analytics service's SDK: design events named by one colon-separated id, revenue events
// and custom dimensions. Its account keys are its own settings. Main thread only; any call may throw
// what the SDK throws.
#include <cstdint>
#include <string>

namespace platform {

class IGameMetricsSdk {
 public:
  virtual ~IGameMetricsSdk() = default;
  virtual void Initialize() = 0;
  virtual void SetCustomDimension03(const std::string& value) = 0;
  virtual void AddDesignEvent(const std::string& eventId) = 0;
  // A revenue event: `amount` in cents of `currency`.
  virtual void AddBusinessEvent(const std::string& currency, int32_t amount, const std::string& itemType,
                                const std::string& itemId, const std::string& cartType) = 0;
};

}  // namespace platform
