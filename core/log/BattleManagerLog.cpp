/*
 * Writes console log lines, hands audit records to the bound sink and keeps a running summary of
 * saves. The static calls share one settings object per context, which holds the server name
 * stamped on audits. The save part works on instance members: HandleSaveComplete adds up results
 * until LogSaveSummary writes them as one line and starts over.
 */
#include "core/log/BattleManagerLog.h"

#include <cctype>

#include "core/log/ILogger.h"
#include "core/time/DataUtilsTime.h"
#include "core/time/DateTimeFormat.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Service.h"

using KDR::DataModels::BaseModels::GameLogType;

namespace {

struct AuditSettings {
  std::string serverName = "DefaultServer";
};

// The holder is a function static, built on the first call, so it is ready even for callers that
// run during static initialization.
AuditSettings& Settings() {
  static const platform::ContextLocal<AuditSettings> settings;
  return settings.Get();
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: tolower is undefined for negative values other than EOF, which a plain char
  // can hold for bytes above 0x7F.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

void BattleManagerLog::SaveSummary::Reset() { *this = SaveSummary(); }

// Leaves hasError out, so LogSaveSummary has to test that flag separately.
bool BattleManagerLog::SaveSummary::HasAnyData() const {
  return characters > 0 || accounts > 0 || clans > 0 || wallets > 0 || orders > 0 || auctions > 0 || arenas > 0 ||
         walletTransactions > 0 || gameEvents > 0;
}

std::string BattleManagerLog::SaveSummary::ToSummaryString() const {
  const std::pair<const char*, int32_t> parts[] = {
      {"Characters:", characters}, {"Accounts:", accounts}, {"Clans:", clans},   {"Wallets:", wallets},
      {"Orders:", orders},         {"Auctions:", auctions}, {"Arenas:", arenas}, {"WalletTx:", walletTransactions},
      {"Events:", gameEvents}};
  std::string out;
  for (const auto& [label, count] : parts) {
    if (count <= 0) continue;
    if (!out.empty()) out += ", ";
    out += label;
    out += std::to_string(count);
  }
  return out;
}

void BattleManagerLog::Log(GameLogType gameLogType, std::string_view description) {
  // Returns before the clock is read or any text is built, so a Debug line costs little more than
  // the call.
  if (gameLogType == GameLogType::Debug) return;
  std::string line = KDR::Time::ToText(platform::DateTime::Now());
  line += " - ";
  KDR::AppendEnumName(line, gameLogType);
  line += " - ";
  // The system's own lines may span several (the download summaries); the audit records, which
  // carry the player-given fields to the sinks, are escaped by the log hub.
  line += description;
  platform::Debug::Log(line);
}

void BattleManagerLog::Log(std::string_view username, LogAction logAction, std::string_view description,
                           std::string_view actionObject, std::string_view value) {
  // The empty character name marks an action of the account itself; ConsoleLogger then leaves out
  // the parentheses.
  LogAudit(LogScope::Player, username, {}, logAction, description, actionObject, value);
}

void BattleManagerLog::LogAudit(LogScope scope, std::string_view username, std::string_view characterName,
                                LogAction logAction, std::string_view description, std::string_view actionObject,
                                std::string_view value) {
  AuditSettings& settings = Settings();
  KDR::Log::ILogger* sink = platform::Service<KDR::Log::ILogger>::Get();
  // Without a sink the call ends before any text is copied.
  if (!sink) return;
  AuditLogEntry entry;
  entry.Scope = scope;
  entry.Username = std::string(username);
  entry.Server = settings.serverName;
  entry.ActionType = logAction;
  entry.Description = std::string(description);
  entry.ActionValue = std::string(value);
  entry.ActionObject = std::string(actionObject);
  // Audit times are UTC, while the console lines of Log use the local Now().
  entry.Timestamp = KDR::DataModel::Utils::DataUtils::TimeToString(platform::DateTime::UtcNow());
  entry.CharacterName = std::string(characterName);
  sink->LogAudit(entry);
}

void BattleManagerLog::LogWithTrace(std::string_view message) { Log(GameLogType::Info, message); }

void BattleManagerLog::L(std::string_view value) { Log(GameLogType::Debug, value); }

void BattleManagerLog::SetServerName(std::string name) { Settings().serverName = std::move(name); }

std::string BattleManagerLog::ServerName() { return Settings().serverName; }

void BattleManagerLog::HandleSaveComplete(std::string_view saveType, int32_t count, bool success) {
  if (!success) {
    // A failure adds nothing to the counts, and counts gathered earlier stay. A second failure
    // replaces the first message, so the summary names the last one.
    saveSummary.hasError = true;
    saveSummary.errorMessage = "Failed to save " + std::string(saveType);
    LastSaveStatus = saveSummary.errorMessage;
    LastSaveError = saveSummary.errorMessage;
    return;
  }
  // Paired by index with names below, so both lists must keep the same order. For example, "Clans"
  // matches names[2] and adds to fields[2], which is clans.
  int32_t SaveSummary::*const fields[] = {
      &SaveSummary::characters, &SaveSummary::accounts, &SaveSummary::clans,  &SaveSummary::wallets,
      &SaveSummary::orders,     &SaveSummary::auctions, &SaveSummary::arenas, &SaveSummary::walletTransactions,
      &SaveSummary::gameEvents};
  const char* names[] = {"characters", "accounts",           "clans",     "wallets", "orders", "auctions",
                         "arenas",     "walletTransactions", "gameEvents"};
  // An unknown type matches no name and changes no count, though the status text below is still
  // updated. A negative count adds 0.
  for (std::size_t i = 0; i < std::size(names); ++i)
    if (SameText(saveType, names[i])) saveSummary.*fields[i] += count > 0 ? count : 0;
  LastSaveStatus = "Saved " + std::to_string(count) + " " + std::string(saveType);
}

void BattleManagerLog::LogSaveSummary() {
  // A failure alone is enough to log: with no counts, a failed clan save still gives a Warning
  // line ending in "Error: Failed to save clans".
  if (saveSummary.HasAnyData() || saveSummary.hasError) {
    std::string text = "[BattleManager] Save summary: " + saveSummary.ToSummaryString();
    if (saveSummary.hasError) text += " | Error: " + saveSummary.errorMessage;
    Log(saveSummary.hasError ? GameLogType::Warning : GameLogType::Info, text);
  }
  // Runs even when nothing was logged. LastSaveStatus and LastSaveError are outside the summary
  // and keep their values.
  saveSummary.Reset();
}
