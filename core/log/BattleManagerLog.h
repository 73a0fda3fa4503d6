#pragma once
// The game's one log call, the audit calls and the save summary. The server's data hub derives
// from this class, so BattleManager::Log(...) reads as everywhere; code below the hub calls
// BattleManagerLog::Log(...). The calls need no hub instance.
//
//   BattleManagerLog::Log(GameLogType::Info, "[TaskManagement] Enabling maintenance mode.");
//     -> console: "03/05/2024 16:07:08 - Info - [TaskManagement] Enabling maintenance mode."
//
// The audit overloads that take a CharacterData, a PlayerBehavior or a ClanData come with those
// records; they forward to LogAudit with the subject's user name and character name (and
// LogScope::Clan for a clan).
#include <cstdint>
#include <string>
#include <string_view>

#include "core/log/LogTypes.h"

class BattleManagerLog {
 public:
  using GameLogType = KDR::DataModels::BaseModels::GameLogType;
  using LogAction = KDR::DataModels::BaseModels::LogAction;

  // Counts of the records written by one save pass.
  struct SaveSummary {
    int32_t characters = 0;
    int32_t accounts = 0;
    int32_t clans = 0;
    int32_t wallets = 0;
    int32_t orders = 0;
    int32_t auctions = 0;
    int32_t arenas = 0;
    int32_t walletTransactions = 0;
    int32_t gameEvents = 0;
    bool hasError = false;
    std::string errorMessage;

    void Reset();
    bool HasAnyData() const;
    // "Characters:3, Wallets:1": the counts above 0, in field order; "" when none.
    std::string ToSummaryString() const;
  };

  static constexpr float SAVE_SUMMARY_INTERVAL = 30.0f;

  // A Debug line is dropped; every other type is one information line on the console.
  static void Log(GameLogType gameLogType, std::string_view description);
  // Audit of an account's action.
  static void Log(std::string_view username, LogAction logAction, std::string_view description,
                  std::string_view actionObject, std::string_view value);
  // The one audit writer: an AuditLogEntry stamped with the server name and the UTC timestamp text,
  // handed to the audit sink: the running context's platform::Service<KDR::Log::ILogger> (the
  // server's log hub binds one). With no sink it writes nothing.
  static void LogAudit(LogScope scope, std::string_view username, std::string_view characterName, LogAction logAction,
                       std::string_view description, std::string_view actionObject, std::string_view value);
  static void LogWithTrace(std::string_view message);
  // The client debug trace: a Debug line, so nothing is written.
  static void L(std::string_view value);

  // The name audits carry in `Server`; "DefaultServer" until set.
  static void SetServerName(std::string name);
  static std::string ServerName();

  // One save of `count` records of `saveType` ("characters", "accounts", "clans", "wallets",
  // "orders", "auctions", "arenas", "walletTransactions", "gameEvents"; case ignored) ended.
  void HandleSaveComplete(std::string_view saveType, int32_t count, bool success);
  // Logs the summary when it holds anything, then starts a new one.
  void LogSaveSummary();

  SaveSummary saveSummary;
  std::string LastSaveStatus = "No save yet";
  std::string LastSaveError;
  float timeSaveSummary = 0;
};
