/*
 * Accepts every analytics report and drops it, so code under test can report freely while nothing
 * is sent or stored.
 */
#pragma once
// A provider of IAnalyticsManager that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "session/ports/IAnalyticsManager.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

// All pure virtual methods of the interface have a body here, so the class can be created as it
// is. A new pure virtual method there needs an empty body here, or this class and the fakes that
// don't supply one become abstract and stop compiling.
class NullAnalyticsManager : public IAnalyticsManager {
 public:
  void BeginInitialization() override {}
  void ReportCenterLandReached() override {}
  void ReportPremiumSpending(int32_t amount, std::string_view destination) override { (void)amount, (void)destination; }
  void ReportMarketOrderCreated(std::string_view orderId, int32_t itemId, int32_t price,
                                int32_t equipmentType) override {
    (void)orderId, (void)itemId, (void)price, (void)equipmentType;
  }
  void ReportMarketOrderUpdated(std::string_view orderId, int32_t oldPrice, int32_t newPrice, bool isCancel) override {
    (void)orderId, (void)oldPrice, (void)newPrice, (void)isCancel;
  }
  void ReportMarketOrderCompleted(std::string_view orderId, int32_t itemId, int32_t price, bool isBuyer) override {
    (void)orderId, (void)itemId, (void)price, (void)isBuyer;
  }
  void ReportSeasonEventRollClick(std::string_view seasonEventType, bool isFree, int32_t cost) override {
    (void)seasonEventType, (void)isFree, (void)cost;
  }
  void ReportVipLevelUp(int32_t vipLevel) override { (void)vipLevel; }
};

#pragma GCC diagnostic pop
