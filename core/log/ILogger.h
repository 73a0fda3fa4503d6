#pragma once
// A log sink of the hub.
#include "core/log/LogTypes.h"

namespace KDR::Log {

class ILogger {
 public:
  virtual ~ILogger() = default;
  virtual void LogAudit(const AuditLogEntry& auditLogEntry) = 0;
  virtual void LogSystem(const SystemLogEntry& systemLogEntry) = 0;
};

}  // namespace KDR::Log
