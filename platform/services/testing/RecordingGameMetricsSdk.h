/*
 * Flattens each call into a prefix and its arguments and appends it to one list, so a test can
 * check the order of calls of different kinds by comparing plain strings.
 */
#pragma once
// Tests only: a game-analytics SDK that records every call as one text, bound while it lives.
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Service.h"
#include "platform/services/GameMetricsSdk.h"

namespace platform::testing {

class RecordingGameMetricsSdk final : public IGameMetricsSdk {
 public:
  void Initialize() override { calls.push_back("start"); }
  void SetCustomDimension03(const std::string& value) override { calls.push_back("dimension03:" + value); }
  void AddDesignEvent(const std::string& eventId) override {
    // Thrown before the push, so a refused design event leaves no entry in `calls`.
    if (throwOnEvent) throw std::runtime_error("design event refused");
    calls.push_back("design:" + eventId);
  }
  void AddBusinessEvent(const std::string& currency, int32_t amount, const std::string& itemType,
                        const std::string& itemId, const std::string& cartType) override {
    // For example, ("USD", 499, "pack", "gems", "shop") is recorded as
    // "business:USD|499|pack|gems|shop".
    calls.push_back("business:" + currency + "|" + std::to_string(amount) + "|" + itemType + "|" + itemId + "|" +
                    cartType);
  }

  std::vector<std::string> calls;
  bool throwOnEvent = false;

 private:
  ServiceBinding<IGameMetricsSdk> binding_{this};
};

}  // namespace platform::testing
