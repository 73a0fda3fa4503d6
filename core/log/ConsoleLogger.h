#pragma once
// The console sink: one line per record on the engine's console, an exact repeat of the line
// before dropped. Audit and system lines share the memory of the last line. Any thread may call it.
#include <mutex>
#include <string>

#include "core/log/ILogger.h"
#include "core/log/IService.h"
#include "platform/engine/Component.h"

namespace KDR::Log {

class ConsoleLogger : public platform::Component, public ILogger, public IService {
 public:
  void Initialize() override {}
  void Deinitialize() override {}
  void Tick() override {}
  // "[BuyMira-Player] 2024-03-05T09:07:08.250Z alice (Al) - sold"
  void LogAudit(const AuditLogEntry& auditLogEntry) override;
  // "03/05/2024 16:07:08 - Info - text"
  void LogSystem(const SystemLogEntry& systemLogEntry) override;

  static std::string AuditLine(const AuditLogEntry& entry);
  static std::string SystemLine(const SystemLogEntry& entry);

 private:
  void Write(std::string line);

  std::mutex lockObj;
  std::string lastLogLine;
};

}  // namespace KDR::Log
