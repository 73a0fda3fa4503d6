/*
 * Shared steps for the clan commands: finding out who is calling, moving a character into or out
 * of a clan, and building the lists sent to clients. Membership is held in several places, namely
 * the clan's member list, the character record and the live player object. AddMember and
 * RemoveMember change and save the first two, and SyncLiveMembership then copies the record to the
 * live player. The load functions fill a ClanCaller and return false when the command cannot go
 * on.
 */
#include "clans/protocol/ClanCommandSupport.h"

#include <algorithm>
#include <set>

#include "characters/PlayerBehavior.h"
#include "clans/rules/ClanMembershipRules.h"
#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "platform/engine/Service.h"

namespace ClanCommandSupport {
namespace {

// Removes all entries with that name, duplicates included, and reports whether the list changed,
// so AddMember can save just the clans it touched.
bool RemoveName(platform::List<platform::Str>& list, std::string_view name) {
  const auto before = list.size();
  list.erase(std::remove_if(list.begin(), list.end(), [&](const platform::Str& s) { return s.str() == name; }),
             list.end());
  return list.size() != before;
}

}  // namespace

void LogClanRefusal(std::string_view command, const std::string& name, std::string_view why) {
  BattleManagerLog::Log(BM::GameLogType::Info,
                        "[ClanCommands] " + std::string(command) + " refused for '" + name + "': " + std::string(why));
}

bool LoadCaller(PlayerBehavior& player, int32_t apiToken, std::string_view command, ClanCaller& caller) {
  caller.name = player.ServerAccountFor(apiToken, command);
  return LoadCallerRecords(command, caller);
}

bool LoadConnectionCaller(PlayerBehavior& player, std::string_view command, ClanCaller& caller) {
  caller.name = player.authenticatedAccount();
  // This reports the reason; the refusal itself comes from LoadCallerRecords, which returns false
  // for an empty name without a log line.
  if (caller.name.empty()) LogClanRefusal(command, caller.name, "the connection has no account");
  return LoadCallerRecords(command, caller);
}

bool LoadCallerRecords(std::string_view command, ClanCaller& caller) {
  if (caller.name.empty()) return false;
  caller.hub = platform::Service<BM::IDataHub>::Get();
  if (!caller.hub) return false;
  caller.character = caller.hub->GetCharacterData(caller.name);
  if (!caller.character) {
    LogClanRefusal(command, caller.name, "no character record");
    return false;
  }
  const std::string clanId = caller.character->clanId.str();
  if (!BM::ClanData::IsNoClanOrClanNPC(caller.character->clanId)) {
    // The clan id on the record is not enough: the clan must exist and list the caller as a
    // member. Otherwise the load still succeeds with caller.clan left unset, so commands that need
    // a clan have to test it.
    auto clan = caller.hub->GetClanData(clanId);
    if (clan && clan->GetClanMember(caller.name)) caller.clan = std::move(clan);
  }
  return true;
}

bool NamesOwnClan(const ClanCaller& caller, std::string_view clanName) {
  // The test for an empty name keeps a clan record without a name from matching an empty argument.
  return caller.clan && caller.clan->clanName.str() == clanName && !clanName.empty();
}

// Leave times are written and cooldowns measured through this one function, so both are in UTC on
// the hub's clock.
platform::DateTime HubNowUtc(const BM::IDataHub& hub) { return hub.LocalNow().ToUniversalTime(); }

std::optional<platform::TimeSpan> JoinCooldownLeft(const BM::IDataHub& hub, const BM::CharacterData& character) {
  const auto config = hub.GetGameDataConfig();
  const float cooldown = config ? config->joinClanCooldown : ClanMembershipRules::kDefaultJoinClanCooldownSeconds;
  return ClanMembershipRules::GetJoinClanRemanningTime(HubNowUtc(hub), character.leaveClanTime.str(), cooldown);
}

PlayerBehavior* OnlinePlayer(const BM::IDataHub& hub, std::string_view userName) {
  if (userName.empty()) return nullptr;
  // Null for a character that is offline and also for one whose behavior is not a PlayerBehavior.
  return dynamic_cast<PlayerBehavior*>(hub.FindPlayerBehavior(userName));
}

// Both the record and the live player must be without a clan, since the two differ until
// SyncLiveMembership has run. An offline character is judged by the record alone.
bool IsFree(const BM::IDataHub& hub, const BM::CharacterData& character) {
  const PlayerBehavior* live = OnlinePlayer(hub, character.id.str());
  const std::string liveClan = live ? live->NetworkclanId().str() : std::string();
  return character.clanId.empty() && liveClan.empty();
}

void AddMember(BM::IDataHub& hub, BM::ClanData& clan, BM::CharacterData& character, BM::MemberRole role) {
  const std::string name = character.id.str();
  clan.AddClanMember(std::make_shared<BM::ClanMember>(name, role));
  // Joining settles the application here, and the loop below withdraws those made to other clans,
  // so no other clan can still accept this character from an old request.
  RemoveName(clan.requestJoinClans, name);
  for (const auto& applied : character.appliedClans) {
    // The joined clan was handled through the reference above and is saved at the end.
    if (applied.str() == clan.clanName.str()) continue;
    if (auto other = hub.GetClanData(applied.str()); other && RemoveName(other->requestJoinClans, name))
      hub.SaveClanData(*other);
  }
  character.appliedClans.clear();
  ResetClanQuestForJoin(hub, character);
  character.clanId = clan.clanName;
  character.memberRole = role;
  hub.SaveClanData(clan);
  hub.SaveCharacterData(character);
}

// Takes the character out, passes the leadership on if needed, and saves both records. The live
// player is not touched, so SyncLiveMembership is needed for the leaver and for a new leader.
void RemoveMember(BM::IDataHub& hub, BM::ClanData& clan, BM::CharacterData& character) {
  const std::string name = character.id.str();
  clan.RemoveClanMember(name);
  // Checked after the removal, so the leaver cannot be chosen as successor.
  if (clan.leader.str() == name) {
    std::shared_ptr<BM::ClanMember> next;
    for (const auto& m : clan.clanMembers)
      if (m && (!next || static_cast<int32_t>(m->memberRole) < static_cast<int32_t>(next->memberRole))) next = m;
    // When nobody is left the leader becomes empty, and the clan record is still saved, not
    // deleted.
    clan.leader = next ? next->playerName : platform::Str("");
    if (next) {
      next->memberRole = BM::MemberRole::Leader;
      next->storePermission = true;
      // The role is kept both in the member list and in the successor's own record, so both must
      // change or they would disagree.
      if (auto record = hub.GetCharacterData(next->playerName.str())) {
        record->memberRole = BM::MemberRole::Leader;
        hub.SaveCharacterData(*record);
      }
    }
  }
  character.LockClanQuest();
  // Must come before clanId is cleared in the leaver's record, alongside the leave time from which
  // JoinCooldownLeft counts.
  character.lastClanId = clan.clanName;
  character.clanId = platform::Str("");
  character.memberRole = BM::MemberRole::Member;
  character.leaveClanTime = platform::Str(KDR::DataModel::Utils::DataUtils::TimeToString(HubNowUtc(hub)));
  hub.SaveClanData(clan);
  hub.SaveCharacterData(character);
}

void ResetClanQuestForJoin(const BM::IDataHub& hub, BM::CharacterData& character) {
  const platform::DateTime now = HubNowUtc(hub);
  // Quests that are still current are kept, so leaving and joining again on the same day brings no
  // fresh set. An empty creation time means there is nothing to reset.
  if (!character.clanDailyQuestCreateTime.empty() && character.IsClanDailyQuestOutdated(now)) {
    character.clanDailyQuestData = platform::List<std::shared_ptr<BM::QuestData>>();
    character.clanDailyQuestCreateTime = "";
  }
  if (!character.clanDailyQuestPointCreateTime.empty() && character.IsClanDailyQuestPointOutdated(now))
    character.ResetClanDailyQuestPointData();
}

// Reads the record from the hub, so it belongs after the change to that record. Does nothing if
// the player is offline or has no record.
void SyncLiveMembership(BM::IDataHub& hub, std::string_view userName) {
  PlayerBehavior* live = OnlinePlayer(hub, userName);
  auto record = hub.GetCharacterData(userName);
  if (!live || !record) return;
  live->NetworkclanId(record->clanId);
  live->NetworkmemberRole(record->memberRole);
}

platform::List<std::shared_ptr<BM::CharacterBrief>> MemberBriefs(BM::IDataHub& hub, const BM::ClanData& clan) {
  platform::List<std::shared_ptr<BM::CharacterBrief>> out;
  for (const auto& member : clan.clanMembers) {
    if (!member) continue;
    auto record = hub.GetCharacterData(member->playerName.str());
    // A member without a character record is left out, so the result can be shorter than the
    // member list.
    if (!record) continue;
    auto brief = std::make_shared<BM::CharacterBrief>(*record, member.get());
    brief->isOnline = OnlinePlayer(hub, member->playerName.str()) != nullptr;
    out.push_back(std::move(brief));
  }
  return out;
}

std::shared_ptr<BM::ClanSearchDataBrief> BuildClanSearchDataBrief(const BM::ClanData& clan) {
  // The recruitment is copied, so the brief does not share an object with the clan record that may
  // change later.
  auto recruitment = clan.clanRecruitment ? std::make_shared<BM::ClanRecruitment>(*clan.clanRecruitment) : nullptr;
  return std::make_shared<BM::ClanSearchDataBrief>(clan.clanName.str(), clan.leader.str(), clan.trophy,
                                                   clan.GetNumberMember(), static_cast<int32_t>(clan.GetMaxMember()),
                                                   clan.GetBuildingNumber(), clan.arenaCount, std::move(recruitment));
}

BM::ClanSearchDataBriefList BuildBuildClanSearchDataBriefs(BM::IDataHub& hub, const BM::CharacterData& character) {
  BM::ClanSearchDataBriefList out;
  if (character.appliedClans.empty()) {
    BattleManagerLog::Log(BM::GameLogType::Error, "[BuildBuildClanSearchDataBriefs] AppliedClan - " +
                                                      character.id.str() + " have not applied to any clan!");
    return out;
  }
  for (const auto& name : character.appliedClans)
    if (auto clan = hub.GetClanData(name.str())) out.push_back(BuildClanSearchDataBrief(*clan));
  return out;
}

BM::RequestJoinClanDataList BuildRequestJoinClanData(BM::IDataHub& hub, const BM::ClanData& clan) {
  BM::RequestJoinClanDataList out;
  for (const auto& name : clan.requestJoinClans) {
    auto record = hub.GetCharacterData(name.str());
    if (!record) continue;
    out.push_back(std::make_shared<BM::RequestJoinClanData>(
        name.str(), std::make_shared<BM::CharacterBrief>(*record, nullptr), clan.clanName.str(), record->trophy,
        record->killMobNumber, record->killBossNumber, true));
  }
  return out;
}

// The enabled conditions must all hold. An empty list, or one with nothing enabled, lets everyone
// pass.
bool PassAllClanRecruitConditions(const BM::CharacterData& character,
                                  const platform::List<std::shared_ptr<BM::ClanRecruitCondition>>& conditions) {
  for (const auto& condition : conditions) {
    if (!condition || !condition->isEnable) continue;
    int64_t have = 0;
    switch (condition->recruitElementType) {
      case BM::ClanRecruitElement::PlayerTrophy: have = character.trophy; break;
      case BM::ClanRecruitElement::VipLevel: have = character.GetVipLevel(); break;
      case BM::ClanRecruitElement::MobNumber: have = character.killMobNumber; break;
      case BM::ClanRecruitElement::BossNumber: have = character.killBossNumber; break;
      // An enabled condition of an unknown kind refuses the character, since it cannot be checked.
      default: return false;
    }
    // Reaching the required value is enough: 100 trophies pass a requirement of 100, 99 do not.
    if (have < condition->requireValue) return false;
  }
  return true;
}

bool IsValidRecruitment(const BM::ClanRecruitment& recruitment) {
  // The type is compared as a number because a value from a client may lie outside the enum's
  // named range.
  const auto type = static_cast<int32_t>(recruitment.recruitType);
  if (type < static_cast<int32_t>(BM::ClanRecruitType::Auto) || type > static_cast<int32_t>(BM::ClanRecruitType::All))
    return false;
  std::set<int32_t> seen;
  for (const auto& condition : recruitment.recruitConditions) {
    if (!condition) return false;
    const auto element = static_cast<int32_t>(condition->recruitElementType);
    // Disabled conditions are held to the same rules. Since kinds run from 1 to 4 and may not
    // repeat, at most four conditions pass; kinds 1, 3, 1 fail at the third.
    if (element < 1 || element > 4 || !seen.insert(element).second || condition->requireValue < 0) return false;
  }
  return true;
}

// Clears the application on both sides but saves neither, so the caller has to save the clan and
// the character.
void WithdrawApplication(BM::ClanData& clan, BM::CharacterData& character) {
  RemoveName(clan.requestJoinClans, character.id.str());
  RemoveName(character.appliedClans, clan.clanName.str());
}

}  // namespace ClanCommandSupport
