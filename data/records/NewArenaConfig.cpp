/*
 * Decides whether a player may enter or be queued for an arena, and whether a member has earned a
 * reward. Player conditions are tested one by one against the player interface and yield an error
 * code, with a warning logged for a failure; a list of them stops at the first code other than
 * Success. Reward conditions yield only true or false and are combined by their reward as "all" or
 * "any". Nothing here changes the configuration, the player or the scores.
 */
#include "data/records/NewArenaConfig.h"

#include <string>

#include "core/log/BattleManagerLog.h"
#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(NewArenaConfig)

namespace {

using Type = NewArenaCondition::NewArenaConditionType;

// Logs the reason and hands the code back, so a failing case can do both in one return statement.
ErrorCode Fail(ErrorCode code, const std::string& text) {
  BattleManagerLog::Log(GameLogType::Warning, "[NewArenaCondition] " + text);
  return code;
}

std::string Num(int64_t n) { return std::to_string(n); }

}  // namespace

int32_t TeamConfig::GetMaxTeamCount() const {
  // Manual teams have the same minimum and maximum: three names give 3 for both, whatever
  // `minTeams` and `maxTeams` hold.
  return teamType == TeamType::Manual ? static_cast<int32_t>(teamName.size()) : maxTeams;
}

int32_t TeamConfig::GetMinTeamCount() const {
  return teamType == TeamType::Manual ? static_cast<int32_t>(teamName.size()) : minTeams;
}

ErrorCode NewArenaCondition::Check(const INewArenaPlayer* player) const {
  if (!player) {
    BattleManagerLog::Log(GameLogType::Warning, "[NewArenaCondition] Check failed because playerBehavior is null");
    return ErrorCode::OpponentOffline;
  }
  const std::string who = player->GetUserName().str();
  switch (conditionType) {
    case Type::TrophyMin: {
      int32_t trophy = player->GetTrophy();
      // Both trophy bounds are inclusive. With `intValue` 100, a player with 100 trophies passes
      // TrophyMin and TrophyMax, while 99 fails the first and 101 the second.
      if (trophy >= intValue) return ErrorCode::Success;
      return Fail(ErrorCode::TrophyInvalid, who + " failed TrophyMin: " + Num(trophy) + " < " + Num(intValue));
    }
    case Type::TrophyMax: {
      int32_t trophy = player->GetTrophy();
      if (trophy <= intValue) return ErrorCode::Success;
      return Fail(ErrorCode::TrophyOutOfRange, who + " failed TrophyMax: " + Num(trophy) + " > " + Num(intValue));
    }
    case Type::VipLevel: {
      std::optional<int32_t> vip = player->GetCharacterVipLevel();
      // A missing character record is told apart from a level that is too low: the first gives
      // UnknownError, the second VipRequire. The test must come before `*vip` is read.
      if (!vip)
        return Fail(ErrorCode::UnknownError,
                    who + " failed VipLevel: character data missing (" + EnumName(ErrorCode::UnknownError) + ")");
      if (*vip >= intValue) return ErrorCode::Success;
      return Fail(ErrorCode::VipRequire, who + " failed VipLevel: " + Num(*vip) + " < " + Num(intValue) + " (" +
                                             EnumName(ErrorCode::VipRequire) + ")");
    }
    case Type::HasClan: {
      bool inClan = !player->GetClanId().empty();
      // `boolValue` picks the direction here: true demands a clan, false demands that the player
      // has none.
      if (boolValue == inClan) return ErrorCode::Success;
      return Fail(ErrorCode::InvalidClan,
                  who + (boolValue ? " failed HasClan: requires clan (" : " failed HasClan: must not have clan (") +
                      EnumName(ErrorCode::InvalidClan) + ")");
    }
    case Type::IsClanLeader: {
      // Unlike HasClan, a false `boolValue` does not reverse the test; it lets everyone pass,
      // leaders included.
      if (!boolValue || player->GetMemberRole() == MemberRole::Leader) return ErrorCode::Success;
      return Fail(ErrorCode::DontHavePermissionToRegister,
                  who + " failed IsClanLeader: not leader (" + EnumName(ErrorCode::DontHavePermissionToRegister) + ")");
    }
    case Type::StandingOnAreaType: {
      auto area = player->GetRuntimeArea();
      // A player with no known area fails, and the message then shows an empty text in place of
      // the area type.
      if (area && area->type == areatypeValue) return ErrorCode::Success;
      return Fail(ErrorCode::InvalidPosition,
                  who + " failed StandingOnAreaType: " + (area ? EnumName(area->type) : "") +
                      " != " + EnumName(areatypeValue) + " (" + EnumName(ErrorCode::InvalidPosition) + ")");
    }
    case Type::StandingOnAreaId: {
      auto area = player->GetRuntimeArea();
      if (area && area->id == stringValue) return ErrorCode::Success;
      return Fail(ErrorCode::InvalidPosition, who + " failed StandingOnAreaId: " + (area ? area->id.str() : "") +
                                                  " != " + stringValue.str() + " (" +
                                                  EnumName(ErrorCode::InvalidPosition) + ")");
    }
    case Type::StandingOnLand: {
      // The null test comes first, so a condition without a land name fails and IsInLand is not
      // asked.
      if (!stringValue.IsNull() && player->IsInLand(stringValue)) return ErrorCode::Success;
      return Fail(ErrorCode::InvalidPosition, who + " failed StandingOnLand: not in " + stringValue.str() + " (" +
                                                  EnumName(ErrorCode::InvalidPosition) + ")");
    }
    // The null check at the top has already answered this one: an absent player got
    // OpponentOffline there.
    case Type::IsOnline: return ErrorCode::Success;
  }
  // Reached when `conditionType` holds a number outside the enum, such as 9. The condition then
  // fails instead of letting the player through.
  return Fail(ErrorCode::UnknownError,
              who + " failed unknown condition type " + Num(static_cast<int32_t>(conditionType)));
}

ErrorCode NewArenaCondition::Check(const CharacterData& /*characterData*/) const { return ErrorCode::Success; }

bool NewArenaRewardCondition::Check(const INewArenaMemberScore* member, const INewArenaTeamScore* team) const {
  if (!isActive) return true;
  // Needed even for TeamScoreMin, which reads only the team: without a member no active condition
  // can pass.
  if (!member) return false;
  switch (conditionType) {
    case RewardConditionType::ScoreMin: return member->GetScore() >= intValue;
    case RewardConditionType::KillMobCountMin: return member->GetKillMobCount() >= intValue;
    case RewardConditionType::KillPlayerCountMin: return member->GetKillPlayerCount() >= intValue;
    // The one case that reads the team. A null team fails it, while the member conditions work
    // without a team.
    case RewardConditionType::TeamScoreMin: return team && team->GetScore() >= intValue;
  }
  BattleManagerLog::Log(GameLogType::Warning,
                        "[NewArenaRewardCondition] Unknown condition type " + Num(static_cast<int32_t>(conditionType)));
  return false;
}

bool NewArenaRewardConfig::CheckConditions(const INewArenaMemberScore* member, const INewArenaTeamScore* team) const {
  if (!isActive) return false;
  // An empty list has to be settled before the loops, because the "any" loop would end in false
  // for it.
  if (conditions.empty()) return true;
  // With ScoreMin 3 and KillMobCountMin 1 both active, a member with score 5 and no mob kills
  // fails when all are required, but earns the reward when one is enough.
  if (isSatisfyAllCondition) {
    for (const auto& condition : conditions)
      if (!condition.Check(member, team)) return false;
    return true;
  }
  for (const auto& condition : conditions)
    if (condition.Check(member, team)) return true;
  return false;
}

ErrorCode NewArenaConfig::CheckConditions(const platform::List<NewArenaCondition>& conditions,
                                          const INewArenaPlayer* player) {
  for (const auto& condition : conditions) {
    ErrorCode code = condition.Check(player);
    // Later conditions are neither tested nor logged, so the order of the list decides which code
    // a player failing several of them receives. An empty list gives Success.
    if (code != ErrorCode::Success) return code;
  }
  return ErrorCode::Success;
}

}  // namespace KDR::DataModels::BaseModels
