#pragma once
// The configuration-driven arena (the table "NewArenaConfig"): position, entry costs, teams, phase
// durations, scoring, rewards, spawns and teleport points, and the conditions a player must meet to
// register or be queued again. The nested records are values (copied, not shared); like the
// arena itself they start with every number 0, flag false and text or list absent.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "core/utils/EnumNames.h"
#include "data/model/BaseData.h"
#include "data/model/BaseItem.h"
#include "data/model/CurrencyData.h"
#include "data/ports/RecordsForward.h"
#include "data/records/ErrorCode.h"
#include "data/records/MemberRole.h"
#include "data/records/WorldTypes.h"
#include "platform/engine/Vector.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(NewArenaType, int32_t, None = 0, TeamBattle = 1)
GAME_ENUM(TeamType, int32_t, Clan = 0, Random = 1, Manual = 2)

// The runtime area a player stands in.
struct RuntimeAreaInfo {
  platform::Str id;
  RuntimeAreaType type = RuntimeAreaType::Zone;
};

// What the entry conditions read of a live player (the player object implements it).
class INewArenaPlayer {
 public:
  virtual ~INewArenaPlayer() = default;
  virtual platform::Str GetUserName() const = 0;
  virtual int32_t GetTrophy() const = 0;
  virtual platform::Str GetClanId() const = 0;  // empty or null without a clan
  virtual MemberRole GetMemberRole() const = 0;
  // The runtime area the player stands in (refreshed once when not known), or none.
  virtual std::optional<RuntimeAreaInfo> GetRuntimeArea() const = 0;
  // Whether the player's land is the one of that exact name.
  virtual bool IsInLand(std::string_view landName) const = 0;
  // The VIP level of the player's stored character record (found through the data hub by user
  // name); none when the hub holds no such record.
  virtual std::optional<int32_t> GetCharacterVipLevel() const = 0;
};

// The runtime records of a battle that reward conditions read (the arena subsystem implements them).
class INewArenaMemberScore {
 public:
  virtual ~INewArenaMemberScore() = default;
  virtual int32_t GetScore() const = 0;
  virtual int32_t GetKillMobCount() const = 0;
  virtual int32_t GetKillPlayerCount() const = 0;
};
class INewArenaTeamScore {
 public:
  virtual ~INewArenaTeamScore() = default;
  virtual int32_t GetScore() const = 0;
};

struct EntryCost {
  bool isActive = false;
  platform::List<std::shared_ptr<CurrencyData>> cost = nullptr;
  bool isCostAll = false;

  GAME_RECORD(EntryCost, void, GAME_FIELD(isActive), GAME_FIELD(cost), GAME_FIELD(isCostAll))
};

struct TeamConfig {
  TeamType teamType = TeamType::Clan;
  int32_t minMembers = 0;
  int32_t maxMembers = 0;
  platform::List<platform::Str> teamName = nullptr;  // one per team for manual teams
  int32_t minTeams = 0;
  int32_t maxTeams = 0;

  GAME_RECORD(TeamConfig, void, GAME_FIELD(teamType), GAME_FIELD(minMembers), GAME_FIELD(maxMembers),
              GAME_FIELD(teamName), GAME_FIELD(minTeams), GAME_FIELD(maxTeams))

  // Manual teams count their names; the others their bounds.
  int32_t GetMaxTeamCount() const;
  int32_t GetMinTeamCount() const;
};

struct NewArenaCondition {
  GAME_NESTED_ENUM(NewArenaConditionType, int32_t, TrophyMin = 0, TrophyMax = 1, VipLevel = 2, HasClan = 3,
                   IsClanLeader = 4, StandingOnAreaType = 5, StandingOnAreaId = 6, StandingOnLand = 7, IsOnline = 8)

  NewArenaConditionType conditionType = NewArenaConditionType::TrophyMin;
  int32_t intValue = 0;
  platform::Str stringValue = nullptr;
  bool boolValue = false;
  RuntimeAreaType areatypeValue = RuntimeAreaType::Zone;
  bool isActive = false;

  GAME_RECORD(NewArenaCondition, void, GAME_FIELD(conditionType), GAME_FIELD(intValue), GAME_FIELD(stringValue),
              GAME_FIELD(boolValue), GAME_FIELD(areatypeValue), GAME_FIELD(isActive))

  // Success when the player meets the condition; else the condition's code, with a warning line.
  // `isActive` is not consulted here.
  ErrorCode Check(const INewArenaPlayer* player) const;
  // A stored character passes every condition.
  ErrorCode Check(const CharacterData& characterData) const;
};

struct NewArenaPickToBattleConditionConfig {
  platform::List<NewArenaCondition> conditions = nullptr;
  bool kickWhenConditionFails = false;
  bool isActive = false;

  GAME_RECORD(NewArenaPickToBattleConditionConfig, void, GAME_FIELD(conditions), GAME_FIELD(kickWhenConditionFails),
              GAME_FIELD(isActive))
};

struct NewArenaRewardCondition {
  GAME_NESTED_ENUM(RewardConditionType, int32_t, ScoreMin = 0, KillMobCountMin = 1, KillPlayerCountMin = 2,
                   TeamScoreMin = 3)

  RewardConditionType conditionType = RewardConditionType::ScoreMin;
  int32_t intValue = 0;
  bool isActive = false;

  GAME_RECORD(NewArenaRewardCondition, void, GAME_FIELD(conditionType), GAME_FIELD(intValue), GAME_FIELD(isActive))

  // An inactive condition passes; without a member it fails.
  bool Check(const INewArenaMemberScore* member, const INewArenaTeamScore* team) const;
};

struct NewArenaRewardConfig {
  std::shared_ptr<Box> rewardBox;
  platform::List<NewArenaRewardCondition> conditions = nullptr;
  bool isSatisfyAllCondition = false;
  bool isActive = false;

  GAME_RECORD(NewArenaRewardConfig, void, GAME_FIELD(rewardBox), GAME_FIELD(conditions),
              GAME_FIELD(isSatisfyAllCondition), GAME_FIELD(isActive))

  // Inactive: false. No conditions: true. Else all of them, or any one of them.
  bool CheckConditions(const INewArenaMemberScore* member, const INewArenaTeamScore* team) const;
};

struct NewArenaRewardGroup {
  platform::List<NewArenaRewardConfig> rewards = nullptr;
  bool allowMultipleRewards = false;
  bool isActive = false;

  GAME_RECORD(NewArenaRewardGroup, void, GAME_FIELD(rewards), GAME_FIELD(allowMultipleRewards), GAME_FIELD(isActive))
};

struct ArenaSpawnConfig {
  struct SpawnCondition {
    GAME_NESTED_ENUM(SpawnConditionType, int32_t, Time = 0, Score = 1)

    SpawnConditionType conditionType = SpawnConditionType::Time;
    int32_t conditionValue = 0;

    GAME_RECORD(SpawnCondition, void, GAME_FIELD(conditionType), GAME_FIELD(conditionValue))
  };

  int32_t cardId = 0;
  int32_t level = 0;
  platform::Str landName = nullptr;
  platform::Str areaName = nullptr;
  platform::Vector2 pos;
  platform::Vector2 randomRange;
  bool useWorldCoords = false;
  int32_t teamIndex = 0;
  int32_t killTeamScore = 0;
  int32_t killMemberScore = 0;
  int32_t count = 0;
  bool countForTieBreak = false;
  platform::List<SpawnCondition> spawnConditions = nullptr;

  GAME_RECORD(ArenaSpawnConfig, void, GAME_FIELD(cardId), GAME_FIELD(level), GAME_FIELD(landName), GAME_FIELD(areaName),
              GAME_FIELD(pos), GAME_FIELD(randomRange), GAME_FIELD(useWorldCoords), GAME_FIELD(teamIndex),
              GAME_FIELD(killTeamScore), GAME_FIELD(killMemberScore), GAME_FIELD(count), GAME_FIELD(countForTieBreak),
              GAME_FIELD(spawnConditions))
};

struct ArenaTeleportPointData {
  platform::Vector2 pos;
  platform::Vector2 randomRange;
  float heatup = 0;
  float cooldown = 0;
  platform::Str landName = nullptr;
  platform::Str areaName = nullptr;

  GAME_RECORD(ArenaTeleportPointData, void, GAME_FIELD(pos), GAME_FIELD(randomRange), GAME_FIELD(heatup),
              GAME_FIELD(cooldown), GAME_FIELD(landName), GAME_FIELD(areaName))
};

struct ArenaTeleportPoints {
  bool isActive = false;
  platform::List<ArenaTeleportPointData> points = nullptr;

  GAME_RECORD(ArenaTeleportPoints, void, GAME_FIELD(isActive), GAME_FIELD(points))
};

struct NewArenaTeamResult {
  platform::Str teamId = nullptr;
  bool isWinner = false;

  GAME_RECORD(NewArenaTeamResult, void, GAME_FIELD(teamId), GAME_FIELD(isWinner))

  NewArenaTeamResult() = default;
  NewArenaTeamResult(platform::Str id, bool win) : teamId(std::move(id)), isWinner(win) {}
};

struct NewArenaConfig : BaseData {
  GAME_NESTED_ENUM(NoReviveKickMode, int32_t, None = 0, KickOnRevive = 1, KickOnDeath = 2)

  int32_t arenaId = 0;
  platform::Str landName = nullptr;
  platform::Vector2 arenaPosition;  // centre
  platform::Vector2 arenaRadius;    // extent along x and y
  EntryCost entryCost;
  EntryCost reEnterCost;
  NewArenaType arenaType = NewArenaType::None;
  TeamConfig teamConfig;
  bool usingStamina = false;
  bool allowRegisterDuringBattle = false;
  bool allowUnregisterDuringBattle = false;
  float unregisterDuringBattleCooldownSeconds = 0;
  bool endBattleIfAllOffline = false;
  bool isArenaLoop = false;
  bool autoRequeueAfterBattle = false;
  bool tieBreakIncludePlayers = false;
  float registerLockSecondsBeforeEnd = 0;
  float registerLockSecondsDuringBattle = 0;
  bool enableMatchHistory = false;
  platform::List<NewArenaCondition> registerConditions = nullptr;
  platform::List<NewArenaCondition> requeueConditions = nullptr;
  NewArenaPickToBattleConditionConfig pickToBattleCondition;
  float registerDuration = 0;  // seconds
  float matchmakingDuration = 0;
  float battleDuration = 0;
  float endDuration = 0;
  int32_t scorePerKillPlayer_Team = 0;
  int32_t scorePerKillPlayer_Member = 0;
  int32_t winScore = 0;
  platform::List<NewArenaRewardGroup> winRewardGroups = nullptr;
  platform::List<NewArenaRewardGroup> loseRewardGroups = nullptr;
  int32_t reviveAmount = 0;  // revives per player
  NoReviveKickMode noReviveKickMode = NoReviveKickMode::None;
  platform::List<ArenaSpawnConfig> spawnConfigs = nullptr;
  platform::List<platform::Vector2> customProxyPositions = nullptr;
  ArenaTeleportPoints registerTelePoints;
  ArenaTeleportPoints battleTelePoints;
  ArenaTeleportPoints deadTelePoints;
  ArenaTeleportPoints reviveTelePoints;
  ArenaTeleportPoints endBattleTelePoints;
  ArenaTeleportPointData quitBattleTelePoint;

  GAME_MODEL(NewArenaConfig, BaseData, GAME_FIELD(arenaId), GAME_FIELD(landName), GAME_FIELD(arenaPosition),
             GAME_FIELD(arenaRadius), GAME_FIELD(entryCost), GAME_FIELD(reEnterCost), GAME_FIELD(arenaType),
             GAME_FIELD(teamConfig), GAME_FIELD(usingStamina), GAME_FIELD(allowRegisterDuringBattle),
             GAME_FIELD(allowUnregisterDuringBattle), GAME_FIELD(unregisterDuringBattleCooldownSeconds),
             GAME_FIELD(endBattleIfAllOffline), GAME_FIELD(isArenaLoop), GAME_FIELD(autoRequeueAfterBattle),
             GAME_FIELD(tieBreakIncludePlayers), GAME_FIELD(registerLockSecondsBeforeEnd),
             GAME_FIELD(registerLockSecondsDuringBattle), GAME_FIELD(enableMatchHistory),
             GAME_FIELD(registerConditions), GAME_FIELD(requeueConditions), GAME_FIELD(pickToBattleCondition),
             GAME_FIELD(registerDuration), GAME_FIELD(matchmakingDuration), GAME_FIELD(battleDuration),
             GAME_FIELD(endDuration), GAME_FIELD(scorePerKillPlayer_Team), GAME_FIELD(scorePerKillPlayer_Member),
             GAME_FIELD(winScore), GAME_FIELD(winRewardGroups), GAME_FIELD(loseRewardGroups), GAME_FIELD(reviveAmount),
             GAME_FIELD(noReviveKickMode), GAME_FIELD(spawnConfigs), GAME_FIELD(customProxyPositions),
             GAME_FIELD(registerTelePoints), GAME_FIELD(battleTelePoints), GAME_FIELD(deadTelePoints),
             GAME_FIELD(reviveTelePoints), GAME_FIELD(endBattleTelePoints), GAME_FIELD(quitBattleTelePoint))

  // The conditions in order; Success when all pass, else the first failing code.
  static ErrorCode CheckConditions(const platform::List<NewArenaCondition>& conditions, const INewArenaPlayer* player);
};

// A player record for tests and tools.
struct InMemoryNewArenaPlayer : INewArenaPlayer {
  platform::Str userName = "";
  int32_t trophy = 0;
  platform::Str clanId = "";
  MemberRole memberRole = MemberRole::Member;
  std::optional<RuntimeAreaInfo> runtimeArea;
  platform::Str landName = nullptr;
  std::optional<int32_t> characterVipLevel;

  platform::Str GetUserName() const override { return userName; }
  int32_t GetTrophy() const override { return trophy; }
  platform::Str GetClanId() const override { return clanId; }
  MemberRole GetMemberRole() const override { return memberRole; }
  std::optional<RuntimeAreaInfo> GetRuntimeArea() const override { return runtimeArea; }
  bool IsInLand(std::string_view name) const override { return !landName.IsNull() && landName == name; }
  std::optional<int32_t> GetCharacterVipLevel() const override { return characterVipLevel; }
};

}  // namespace KDR::DataModels::BaseModels
