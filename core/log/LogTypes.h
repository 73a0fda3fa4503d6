/*
 * Defines the codes of log lines and audited actions and the two records that carry them to the
 * sinks. BattleManagerLog fills an AuditLogEntry and passes it to the bound ILogger. HolderLogger
 * copies a record of either kind, escapes its texts and gives the copy to its live sinks, and
 * ConsoleLogger turns it into one line. AppendEnumName puts the codes into those lines by name, so
 * renaming a value changes the log text even when its number stays.
 */
#pragma once
// The log codes and records: the type of a log line, the code of an audited action, and the two
// records the log hub fans out. The numbers are stored and sent; a value left out is reserved.
#include <cstdint>

#include "core/utils/EnumNames.h"
#include "platform/records/DateTime.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// BattleManagerLog drops Debug lines before formatting them. A save summary is logged as Warning
// when a save failed and as Info otherwise.
GAME_ENUM(GameLogType, int32_t, Error = 0, Success = 1, Debug = 2, Info = 3, UserTracking = 4, GameInit = 5,
          GameEvent = 6, Suspect = 7, Admin = 8, Warning = 9)

// 2, 51, 53, 100, 101, 103 and 122 are reserved. Names print as they stand, misspellings included.
GAME_ENUM(LogAction, int32_t, BuyMira = 0, BuyAnbe = 1, BuyArena = 3, CreateOrder = 4, UpdateOrder = 5,
          CompleteOrder = 6, SellEquipmentDiamond = 7, LostEquipment = 8, MoveToWallet = 9, TakeFromWallet = 10,
          CraftSuccess = 11, Merge = 12, MergeEvent = 13, ExchangeShard = 14, ChangeName = 15, CompleteLevel = 16,
          CompleteQuest = 17, NewQuest = 18, RollFree = 19, RollQM = 20, ReciveEquipment = 21, ReciveCurrency = 22,
          ReciveVipStat = 23, Trophy = 24, ClanTrophy = 25, BuyShopQM = 26, InputCode = 27, CraftFail = 28,
          NumberIngredientSuccess = 29, NumberIngredientFail = 30, ReciveEndSeasonReward = 31, ServerStarted = 32,
          ServerStopped = 33, EventStarted = 34, EventEnded = 35, PlayerKilled = 36, ItemDropOnDeath = 37,
          GoldLostOnDeath = 38, TrophyLostOnDeath = 39, ItemLootFromKill = 40, BuildingDestroyed = 41,
          BuildingItemDropped = 42, BuildingRoyaltyDropped = 43, BuildingRevive = 44, UseSkin = 45, SwitchSkinSet = 46,
          ClanStorageDeposit = 47, ClanStorageWithdraw = 48, SellCraftedItem = 49, SuspiciousActivity = 50,
          CaptchaFailed = 52, BuyAutoFeature = 54, ChangeLand = 55, FindChest = 56, FindKey = 57, OpenChest = 58,
          SpawnBoss = 59, KillBoss = 60, RollEvent = 61, PlayerLogin = 62, PlayerLogout = 63, WatchAd = 64,
          AbandonQuest = 65, QuestReward = 66, ClanCreate = 67, ClanJoin = 68, ClanLeave = 69, ClanAbandonVillage = 70,
          ClanDestroyBuilding = 71, ClanProtectStart = 72, ClanProtectEnd = 73, ClanCaptureVillage = 74,
          ClanMerchandise = 75, ClanVillageLost = 76, ClanDiamond = 77, ClanScore = 78, ClanRoyalty = 79, ClanChat = 80,
          ClanQuestPoint = 81, ClanDataUpdated = 82, ClanStorageLost = 83, ClanMemberKicked = 84,
          ClanMemberPromoted = 85, ClanMemberDemoted = 86, ClanStoragePermission = 87, ClanBuildingRevive = 88,
          CreateBuilding = 89, UpgradeBuilding = 90, Register = 91, LoginSuccess = 92, LoginFailed = 93,
          ChangePassword = 94, LinkAccount = 95, ForgotPasswordOTP = 96, VerifyOTP = 97, DeleteAccount = 98,
          IPLimited = 99, AdFraud = 102, BanAccount = 104, JailPlayer = 105, PayToEscapeJail = 106,
          CaptchaTriggered = 107, CaptchaSuccess = 108, WalletTokenChange = 109, CreatePin = 110, UpdatePin = 111,
          RemovePin = 112, AddEmail = 113, VerifyAddEmail = 114, AddPhone = 115, VerifyAddPhone = 116,
          RemovePhone = 117, VerifyRemovePhone = 118, SellShard = 119, MergeIngredient = 120, Teleport = 121,
          SetAutoSetting = 123, SetTargetFarm = 124, SetTargetMove = 125, BatchSetAutoSetting = 126,
          AdminGrantBox = 127, AdminGrantCurrency = 128, AdminGrantItem = 129, AdminGrantQM = 130,
          AdminTransferAccount = 131, AdminAdjustPlayerStat = 132, AdminAdjustWallet = 133, SaveSuccess = 134,
          SaveError = 135, SendGiftComplete = 136, EditClanRecruitment = 137, SaveEquipmentSet = 138,
          SwitchEquipmentSet = 139, CosmeticSkinExchangeNotFound = 140, StaleCosmeticSkinRoll = 141)

}  // namespace KDR::DataModels::BaseModels

// Tells whose action an audit records. ConsoleLogger prints it after the action, as in
// "[BuyMira-Player]".
GAME_ENUM(LogScope, int32_t, Player = 0, Clan = 1, System = 2)

// Who did what, for audits. Every field starts at its zero value: texts null, scope Player, action 0.
struct AuditLogEntry {
  // BattleManagerLog's account overload sets Player; other callers of LogAudit choose the scope
  // themselves.
  LogScope Scope = LogScope::Player;
  // Null means not set, which differs from empty: HolderLogger leaves a null text null when it
  // escapes the record.
  platform::Str Username = nullptr;
  // Stamped by BattleManagerLog::LogAudit from the name given to SetServerName. ConsoleLogger does
  // not print it.
  platform::Str Server = nullptr;
  // The default is a real action, not a "none" value, so an entry whose action was left unset
  // reads as BuyMira.
  KDR::DataModels::BaseModels::LogAction ActionType = KDR::DataModels::BaseModels::LogAction::BuyMira;
  platform::Str Description = nullptr;  // often key=value pairs joined by ';'
  platform::Str ActionValue = nullptr;  // the amount, as text
  // Like ActionValue, it reaches the sinks but is not part of the console line.
  platform::Str ActionObject = nullptr;
  // Already text, made from UTC time by the writer, so ConsoleLogger adds it unchanged;
  // SystemLogEntry carries a DateTime instead.
  platform::Str Timestamp = nullptr;  // the canonical timestamp text
  // Empty or null when the action belongs to the account and not to one character.
  platform::Str CharacterName = nullptr;

  // Lists the fields a second time for the record macro, so a field added above needs its entry
  // here too.
  GAME_RECORD(AuditLogEntry, void, GAME_FIELD(Scope), GAME_FIELD(Username), GAME_FIELD(Server), GAME_FIELD(ActionType),
              GAME_FIELD(Description), GAME_FIELD(ActionValue), GAME_FIELD(ActionObject), GAME_FIELD(Timestamp),
              GAME_FIELD(CharacterName))
};

// A typed diagnostic line.
struct SystemLogEntry {
  // Error is the zero value, so an entry whose type was left unset is shown as an error.
  KDR::DataModels::BaseModels::GameLogType LogType = KDR::DataModels::BaseModels::GameLogType::Error;
  platform::Str Description = nullptr;
  // Kept as a time value; ConsoleLogger::SystemLine turns it into text when it builds the line.
  platform::DateTime Timestamp;
  // Escaped by HolderLogger along with Description, but absent from the console line.
  platform::Str Server = nullptr;

  GAME_RECORD(SystemLogEntry, void, GAME_FIELD(LogType), GAME_FIELD(Description), GAME_FIELD(Timestamp),
              GAME_FIELD(Server))
};
