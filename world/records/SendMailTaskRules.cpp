/*
 * Settles who an admin mail comes from and goes to, and writes its audit line; the functions share
 * no state, so the caller carries the resolved names from one to the next.
 */
#include "world/records/SendMailTaskRules.h"

#include <algorithm>

#include "core/log/BattleManagerLog.h"

namespace SendMailTaskRules {

std::optional<std::string> ResolveSender(std::string_view requested, std::span<const std::string> systemSenders) {
  // Comes before the default below, because front() on an empty span is undefined.
  if (systemSenders.empty()) return std::nullopt;
  if (requested.empty()) return systemSenders.front();
  if (std::find(systemSenders.begin(), systemSenders.end(), requested) == systemSenders.end()) return std::nullopt;
  return std::string(requested);
}

std::vector<std::string> ResolveReceivers(std::span<const std::string> receivers, std::string_view taskUserName) {
  std::vector<std::string> out;
  for (const std::string& r : receivers)
    if (!r.empty()) out.push_back(r);
  // The fallback looks at the filtered list: two empty names for a task of alice give alice alone.
  // Duplicates stay, and without any name the result is empty.
  if (out.empty() && !taskUserName.empty()) out.emplace_back(taskUserName);
  return out;
}

void AuditSendMail(std::string_view adminUserName, std::string_view sender, std::span<const std::string> receivers,
                   std::string_view title) {
  std::string to;
  for (const std::string& r : receivers) to += (to.empty() ? "" : ", ") + r;
  BattleManagerLog::Log(BattleManagerLog::GameLogType::UserTracking,
                        "[AdminTask] SendMail by " + std::string(adminUserName) + " as " + std::string(sender) +
                            " to " + to + ": " + std::string(title));
}

}  // namespace SendMailTaskRules
