/*
 * Accepts audit and system records and discards them; Flush, which empties the buffer, is the one
 * method with an effect. The class still implements both ILogger and IService, so HolderLogger
 * finds it by type, lists it as a sink and a service, and calls it like the others.
 */
#pragma once
// The file sink. Its operations write nothing in this build; the fields are its configuration.
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "core/log/ILogger.h"
#include "core/log/IService.h"
#include "platform/engine/Component.h"
#include "platform/records/DateTime.h"

namespace KDR::Log {

class FileLogger : public platform::Component, public ILogger, public IService {
 public:
  void Initialize() override {}
  void Deinitialize() override {}
  void Tick() override {}
  void LogAudit(const AuditLogEntry&) override {}
  void LogSystem(const SystemLogEntry&) override {}

  void InitLogFile() {}
  void CloseCurrentFile() {}
  void RotateFile() {}
  // Drops the buffered lines.
  void Flush() {
    // Flush takes the lock itself, and std::mutex is not recursive, so a caller must not already
    // hold it.
    std::lock_guard<std::mutex> lock(lockObj);
    buffer.clear();
  }

  std::string logDirectory = "Logs";
  int32_t flushSize = 50;
  float flushInterval = 1.0f;
  float rotateInterval = 300.0f;
  std::string currentFilePath;
  platform::DateTime currentFileTime;
  std::FILE* currentWriter = nullptr;
  std::vector<std::string> buffer;
  float flushTimer = 0;
  float rotateTimer = 0;
  bool isInitialized = false;

 private:
  std::mutex lockObj;
};

}  // namespace KDR::Log
