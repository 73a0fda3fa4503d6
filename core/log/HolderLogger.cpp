#include "core/log/HolderLogger.h"

#include <string>

#include "core/log/LogText.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"

namespace KDR::Log {

void HolderLogger::Initialize() {
  deInit = false;
  for (platform::Component* c : platform::FindObjectsOfType<platform::Component>()) {
    // Another hub is skipped too: two hubs would start and feed each other without end.
    if (c == this || dynamic_cast<HolderLogger*>(c)) continue;
    if (auto* sink = dynamic_cast<ILogger*>(c)) loggers.push_back({c, sink});
    if (auto* service = dynamic_cast<IService*>(c)) {
      services.push_back({c, service});
      service->Initialize();
    }
  }
  platform::Debug::Log("[HolderLogger] Initialized: Found " + std::to_string(loggers.size()) + " loggers, " +
                       std::to_string(services.size()) + " services");
}

void HolderLogger::Deinitialize() {
  if (deInit) return;
  deInit = true;
  for (std::size_t i = 0; i < services.size(); ++i)
    if (IService* s = services[i].get()) s->Deinitialize();
  loggers.clear();
  services.clear();
  platform::Debug::Log("[HolderLogger] Deinitialized");
}

void HolderLogger::Tick() {
  if (deInit) return;
  for (std::size_t i = 0; i < services.size(); ++i)
    if (IService* s = services[i].get()) s->Tick();
}

namespace {

// Every text of a record leaves the hub with its control characters escaped, so no sink can be
// handed a forged line; a null text stays null.
void EscapeLogField(platform::Str& text) {
  if (!text.IsNull() && !IsPrintableLogText(text.str())) text = EscapeControlCharacters(text.str());
}

}  // namespace

void HolderLogger::LogAudit(const AuditLogEntry& auditLogEntry) {
  if (deInit) return;
  AuditLogEntry entry = auditLogEntry;
  for (platform::Str* text : {&entry.Username, &entry.Server, &entry.Description, &entry.ActionValue,
                              &entry.ActionObject, &entry.Timestamp, &entry.CharacterName})
    EscapeLogField(*text);
  for (std::size_t i = 0; i < loggers.size(); ++i)
    if (ILogger* l = loggers[i].get()) l->LogAudit(entry);
}

void HolderLogger::LogSystem(const SystemLogEntry& systemLogEntry) {
  if (deInit) return;
  SystemLogEntry entry = systemLogEntry;
  EscapeLogField(entry.Description);
  EscapeLogField(entry.Server);
  for (std::size_t i = 0; i < loggers.size(); ++i)
    if (ILogger* l = loggers[i].get()) l->LogSystem(entry);
}

}  // namespace KDR::Log
