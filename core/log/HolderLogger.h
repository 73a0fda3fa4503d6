#pragma once
// The log hub of a scene: collects the scene's sinks and services when started and fans every
// record out to the sinks in the order found. It owns neither: they are components of the scene,
// and one destroyed meanwhile is skipped.
#include <vector>

#include "core/log/ILogger.h"
#include "core/log/IService.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace KDR::Log {

class HolderLogger : public platform::Component, public ILogger, public IService {
 public:
  // Appends every other active component that is a sink or a service (services are started at
  // once, in the engine's order), then logs what it found.
  void Initialize() override;
  // Shuts the services down, forgets everything; every operation then does nothing.
  void Deinitialize() override;
  void Tick() override;
  void LogAudit(const AuditLogEntry& auditLogEntry) override;
  void LogSystem(const SystemLogEntry& systemLogEntry) override;

  std::size_t LoggerCount() const { return loggers.size(); }
  std::size_t ServiceCount() const { return services.size(); }
  bool IsDeinitialized() const { return deInit; }

 private:
  template <class I>
  struct Entry {
    platform::Ref<platform::Component> owner;
    I* item;
    I* get() const { return owner ? item : nullptr; }
  };
  std::vector<Entry<ILogger>> loggers;
  std::vector<Entry<IService>> services;
  bool deInit = false;
};

}  // namespace KDR::Log
