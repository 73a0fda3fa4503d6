#pragma once
// The argument checks of the game server's test commands: shifting the server clock, setting one's
// own role, scheduling a test event, and making crafted gear with chosen stats. Each Validate...
// answers a refusal text (sent back to the tester, nothing changed) or none when the arguments pass.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/StatType.h"
#include "data/model/ModelEnums.h"

enum class ServerTestOwnRole : int32_t { None = 0, Player = 1, Mod = 2 };

struct ServerTestGearStat {
  KDR::DataModels::BaseModels::StatType statType = KDR::DataModels::BaseModels::StatType::Health;
  float value = 0;
  bool operator==(const ServerTestGearStat&) const = default;
};

using Refusal = std::optional<std::string>;

struct ServerTestClockRules {
  static constexpr int MaxUtcOffsetDays = 45;
  static constexpr int MaxUtcOffsetMinutes = 64800;
  static constexpr std::string_view RoleServerId = "Dev";
  static constexpr std::string_view RoleAccountSuffix = "_Dev";
  static constexpr int MaxRoleNameLength = 16;
  // The user-name prefix of the studio's test accounts: the setting "GAME_TEST_ACCOUNT_PREFIX".
  static std::string RoleAccountPrefix();
  // The exact test-account names that may set their own role: the setting "GAME_TEST_ROLE_ACCOUNTS"
  // (names separated by commas). Every account of the dev server carries the suffix, so the suffix
  // alone would let any of them make itself a moderator.
  static std::vector<std::string> RoleAccounts();

  static std::string Safe(std::string_view text);
  static Refusal ValidateDevServer(std::string_view serverId);
  static Refusal ValidateUtcOffsetMinutes(int64_t minutes);
  static bool ShouldPullFlagsBack(int64_t minutesBefore, int64_t minutesAfter) {
    return minutesBefore != 0 && minutesAfter == 0;
  }
  static int32_t FlagAfterClockReset(int32_t flag, int32_t realTodayUtc) {
    return flag < realTodayUtc ? flag : realTodayUtc;
  }
  static Refusal ValidateSetOwnRole(std::string_view roleName, std::string_view serverId, std::string_view userName,
                                    ServerTestOwnRole& role);
  static Refusal ValidateChaosScheduleConfig(int32_t configId, bool configExists, bool configIsChaos);
};

struct ServerTestCraftedGearRules {
  static constexpr double MaxStatValue = 1000000.0;
  static constexpr int MaxLevel = 9;
  static constexpr int MaxCount = 5;
  static constexpr int MaxStatsPerItem = 8;
  static constexpr int MaxStatSpecLength = 256;
  static const std::vector<KDR::DataModels::BaseModels::EquipmentType>& CraftableGearTypes();
  static const std::vector<KDR::DataModels::BaseModels::StatType>& AllowedStats();

  static bool IsCraftableGearType(KDR::DataModels::BaseModels::EquipmentType equipmentType);
  static bool IsAllowedStat(KDR::DataModels::BaseModels::StatType statType);
  static std::string Safe(std::string_view text) { return ServerTestClockRules::Safe(text); }
  static std::string Format(const std::vector<ServerTestGearStat>* stats);
  static Refusal ValidateCard(bool cardExists, bool useForCraft,
                              KDR::DataModels::BaseModels::EquipmentType equipmentType);
  static Refusal TryParseStats(std::string_view spec, std::vector<ServerTestGearStat>& stats);
  static Refusal ValidateParameters(KDR::DataModels::BaseModels::RareType rareType, int32_t level, int32_t count);
  static std::string ResolveMadeBy(const std::string& characterName, const std::string& userName) {
    return characterName.empty() ? userName : characterName;
  }
  static bool HasRoom(int32_t currentCount, int32_t finalSlots, int32_t count) {
    return currentCount >= 0 && count > 0 && int64_t{currentCount} + count <= finalSlots;
  }
  static Refusal Validate(bool cardExists, bool useForCraft, KDR::DataModels::BaseModels::EquipmentType equipmentType,
                          KDR::DataModels::BaseModels::RareType rareType, int32_t level, int32_t count,
                          std::string_view statSpec, int32_t inventoryCount, int32_t inventoryFinalSlots,
                          std::vector<ServerTestGearStat>& stats);
};
