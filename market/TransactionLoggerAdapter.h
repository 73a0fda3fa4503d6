#pragma once
// The shops' purchase audit: one record per checked purchase, with what really happened (prices,
// currency, success or the reason of a refusal), handed to the log hub as an audit line whose texts
// are key=value pairs joined by ';'.
#include <cstdint>

#include "core/log/ILogger.h"
#include "platform/records/Nullable.h"

namespace KDR::Shop::Models {

struct TransactionAuditEntry {
  AuditLogEntry Base;  // who, where and when
  platform::Str ShopId = nullptr;
  int32_t ItemId = 0;
  int32_t BasePrice = 0;
  int32_t FinalPrice = 0;
  platform::Str Currency = nullptr;
  bool Success = false;
  platform::Str Reason = nullptr;     // absent on success
  platform::Str Promotion = nullptr;  // the offer's promotion label; absent without one
};

}  // namespace KDR::Shop::Models

namespace KDR::Shop::Interfaces {

class ITransactionLogger {
 public:
  virtual ~ITransactionLogger() = default;
  virtual void LogTransaction(const Models::TransactionAuditEntry& entry) = 0;
};

}  // namespace KDR::Shop::Interfaces

namespace KDR::Shop::Logging {

struct AuditLogFactory {
  // Description "Currency=..;Success=True|False", value the final price, object
  // "Item=..;Shop=..;Promotion=..;Reason=..".
  static AuditLogEntry ToAuditLog(const Models::TransactionAuditEntry& tx);
};

class TransactionLoggerAdapter : public Interfaces::ITransactionLogger {
 public:
  // Over that sink, which outlives the adapter.
  explicit TransactionLoggerAdapter(KDR::Log::ILogger* logger) : logger(logger) {}
  // Over the running context's log hub, looked up at each record (the hub's scene object may go
  // before the shop core).
  TransactionLoggerAdapter() = default;
  // Nothing without a log hub.
  void LogTransaction(const Models::TransactionAuditEntry& entry) override;

 private:
  KDR::Log::ILogger* logger = nullptr;
};

}  // namespace KDR::Shop::Logging
