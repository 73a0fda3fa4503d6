/*
 * Formats audit and system records as single lines of text and prints them through Write, which
 * holds the lock and drops repeats.
 */
#include "core/log/ConsoleLogger.h"

#include "core/time/DateTimeFormat.h"
#include "platform/engine/Debug.h"

namespace KDR::Log {

std::string ConsoleLogger::AuditLine(const AuditLogEntry& entry) {
  std::string line = "[";
  AppendEnumName(line, entry.ActionType);
  line += "-";
  AppendEnumName(line, entry.Scope);
  line += "] ";
  line += entry.Timestamp;
  line += " ";
  line += entry.Username;
  // A null or empty character name leaves out the parentheses.
  if (!entry.CharacterName.empty()) {
    line += " (";
    line += entry.CharacterName;
    line += ")";
  }
  line += " - ";
  line += entry.Description;
  return line;
}

std::string ConsoleLogger::SystemLine(const SystemLogEntry& entry) {
  std::string line = Time::ToText(entry.Timestamp);
  line += " - ";
  AppendEnumName(line, entry.LogType);
  line += " - ";
  line += entry.Description;
  return line;
}

void ConsoleLogger::LogAudit(const AuditLogEntry& auditLogEntry) { Write(AuditLine(auditLogEntry)); }

void ConsoleLogger::LogSystem(const SystemLogEntry& systemLogEntry) { Write(SystemLine(systemLogEntry)); }

void ConsoleLogger::Write(std::string line) {
  // Held through the print as well, so lines appear in the order in which they were compared.
  std::lock_guard<std::mutex> lock(lockObj);
  // Compares with the last printed line alone: A, A, B, A prints A, B, A.
  if (line == lastLogLine) return;
  lastLogLine = std::move(line);
  platform::Debug::Log(lastLogLine);
}

}  // namespace KDR::Log
