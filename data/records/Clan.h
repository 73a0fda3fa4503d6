#pragma once
// A clan as the server's hub keeps it and clients receive it: currencies (score, trophies, clan
// diamonds, daily quest points), village and buildings, members and roles, protection and
// recruitment; with the role rules, the level and the limits that follow from it. Also the member,
// recruitment and summary records, and the clan state a player carries back from a Final War
// server.
//
// Leadership is the `leader` field, not a member entry: the named leader holds every right even
// when missing from the member list, and a member entry with the Leader role holds none of the
// leader's.
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/utils/EnumNames.h"
#include "data/model/BaseModel.h"
#include "data/model/CurrencyData.h"
#include "data/ports/RecordsForward.h"
#include "data/records/MemberRole.h"
#include "data/records/QuestData.h"
#include "platform/records/DateTime.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(ClanRecruitType, int32_t, Auto = 1, Permission = 2, All = 3)
GAME_ENUM(ClanRecruitElement, int32_t, PlayerTrophy = 1, VipLevel = 2, MobNumber = 3, BossNumber = 4)

struct ClanMember : BaseModel {
  platform::Str playerName = "";
  MemberRole memberRole = MemberRole::Member;
  bool storePermission = false;  // may take from the clan store

  GAME_MODEL(ClanMember, BaseModel, GAME_FIELD(playerName), GAME_FIELD(memberRole), GAME_FIELD(storePermission))

  // A leader may take from the store.
  ClanMember(std::string_view name, MemberRole role) : ClanMember() {
    playerName = platform::Str(name);
    memberRole = role;
    storePermission = role == MemberRole::Leader;
  }
};

struct ClanRecruitCondition : BaseModel {
  bool isEnable = false;
  ClanRecruitElement recruitElementType = static_cast<ClanRecruitElement>(0);
  int32_t requireValue = 0;

  GAME_MODEL(ClanRecruitCondition, BaseModel, GAME_FIELD(isEnable), GAME_FIELD(recruitElementType),
             GAME_FIELD(requireValue))

  ClanRecruitCondition(bool enable, ClanRecruitElement elementType, int32_t value) : ClanRecruitCondition() {
    isEnable = enable;
    recruitElementType = elementType;
    requireValue = value;
  }
};

struct ClanRecruitment : BaseModel {
  bool isCruiting = false;  // recruiting is open
  ClanRecruitType recruitType = static_cast<ClanRecruitType>(0);
  platform::List<std::shared_ptr<ClanRecruitCondition>> recruitConditions;

  GAME_MODEL(ClanRecruitment, BaseModel, GAME_FIELD(isCruiting), GAME_FIELD(recruitType), GAME_FIELD(recruitConditions))

  // A copy owns copies of the conditions.
  ClanRecruitment(const ClanRecruitment& other);
  ClanRecruitment& operator=(const ClanRecruitment& other);
  ClanRecruitment(ClanRecruitment&&) = default;
  ClanRecruitment& operator=(ClanRecruitment&&) = default;
};

struct ClanData : BaseModel {
  // The clans of the world's non-player factions.
  static constexpr std::string_view kAssassinClan = "Assassin";
  static constexpr std::string_view kRoyalForceClan = "Royal Force";
  static constexpr std::string_view kOrcRevengeClan = "Orc Revenge";
  // The item whose ClanSlot stat gives extra member places.
  static constexpr int32_t kClanSlotItemId = 133;

  platform::Str finalWarGrantKey = "";  // the clan's grant key on a Final War server
  platform::Str clanName = "";          // unique: the clan's key
  platform::Str serverName = "";
  int32_t seasonId = 0;
  int32_t diamond = 0;           // ClanDiamond
  int32_t score = 0;             // ClanScore; gives the level
  platform::Str villageId = "";  // empty: no village
  int32_t killBossNumber = 0;
  float clanSlot = 0;  // extra member places
  platform::List<platform::Str> clanBuildings;
  platform::List<platform::Str> areaClashBuildings;
  platform::List<std::shared_ptr<ClanMember>> clanMembers;
  platform::Str leader = "";  // the leader's player name
  platform::Str lastSave = "";
  platform::Str lastUpdate = "";
  bool isReset = false;  // reset at a season change and not yet rebuilt
  bool isSave = false;   // marked for saving
  platform::Str villageDate = "";
  platform::Str abandondate = "";
  int32_t trophy = 0;  // ClanTrophy
  platform::Str clanDailyTrophyClaimPeriod = "";
  int32_t inviteNumber = 0;
  platform::Str protectionTime = "";  // end of the village protection; empty: never protected
  int32_t protectionNumber = 0;       // protections bought
  int32_t arenaCount = 0;
  int32_t clanDailyQuestPoint = 0;  // ClanDailyQuestPoint
  platform::Str clanDailyQuestPointResetTime = "";
  int32_t numberMemberOnCreateDailyQuestPoint = 0;
  int32_t lastReductTrophyDayUtc = 0;
  std::shared_ptr<ClanRecruitment> clanRecruitment = std::make_shared<ClanRecruitment>();
  platform::List<platform::Str> requestJoinClans;

  // The three properties of the clan travel in its JSON only.
  GAME_MODEL(ClanData, BaseModel, GAME_FIELD(finalWarGrantKey, ::platform::kNotOnWire), GAME_FIELD(clanName),
             GAME_FIELD(serverName), GAME_FIELD(seasonId), GAME_FIELD(diamond), GAME_FIELD(score),
             GAME_FIELD(villageId), GAME_FIELD(killBossNumber), GAME_FIELD(clanSlot), GAME_FIELD(clanBuildings),
             GAME_FIELD(areaClashBuildings, ::platform::kNotOnWire), GAME_FIELD(clanMembers), GAME_FIELD(leader),
             GAME_FIELD(lastSave), GAME_FIELD(lastUpdate), GAME_FIELD(isReset), GAME_FIELD(isSave),
             GAME_FIELD(villageDate), GAME_FIELD(abandondate), GAME_FIELD(trophy),
             GAME_FIELD(clanDailyTrophyClaimPeriod, ::platform::kNotOnWire), GAME_FIELD(inviteNumber),
             GAME_FIELD(protectionTime), GAME_FIELD(protectionNumber), GAME_FIELD(arenaCount),
             GAME_FIELD(clanDailyQuestPoint), GAME_FIELD(clanDailyQuestPointResetTime),
             GAME_FIELD(numberMemberOnCreateDailyQuestPoint), GAME_FIELD(lastReductTrophyDayUtc),
             GAME_FIELD(clanRecruitment), GAME_FIELD(requestJoinClans))

  // ---- village and buildings
  bool HasVillage() const { return !villageId.empty(); }
  bool DontHaveVillage() const { return !HasVillage(); }
  int32_t GetBuildingNumber() const { return static_cast<int32_t>(clanBuildings.size()); }
  const platform::List<platform::Str>& GetBuildingIds() const { return clanBuildings; }

  // ---- members
  platform::List<std::shared_ptr<ClanMember>>& GetClanMembers() { return clanMembers; }
  int32_t GetNumberMember() const { return static_cast<int32_t>(clanMembers.size()); }
  // The first member of exactly that name, or null.
  std::shared_ptr<ClanMember> GetClanMember(std::string_view name) const;
  // Ignores a null member or one without a name; a name already taken logs an error and changes
  // nothing.
  void AddClanMember(std::shared_ptr<ClanMember> clanMember);
  void RemoveClanMember(std::string_view name);
  bool IsRole(std::string_view name, MemberRole memberRole) const;
  // The leaders and co-leaders among the members, in list order.
  platform::List<std::shared_ptr<ClanMember>> GetModerators() const;
  // Keeps the first member of each name (and drops null entries), in order of first appearance.
  void FixMember();
  // Keeps the record itself, not a copy.
  void EditRecruitmentInfo(std::shared_ptr<ClanRecruitment> recruitmentInfo);

  // No clan (absent or empty) or one of the non-player clans; agrees with the characters' test of
  // a player clan.
  static bool IsNoClanOrClanNPC(const platform::Str& clanId);
  // One of the three non-player clans, by exact name.
  static bool IsNpcClanName(std::string_view clanName);

  // ---- rights: `name` is a player name; an empty name holds none
  bool IsLeader(std::string_view name) const;
  bool IsCoLeader(std::string_view name) const;
  bool CanInvite(std::string_view name) const { return IsModerator(name); }
  bool CanGiveStorePermission(std::string_view name) const { return IsModerator(name); }
  bool CanBuild(std::string_view name) const { return IsModerator(name); }
  bool CanUpgrade(std::string_view name) const { return IsModerator(name); }
  bool CanLockItemOnStorage(std::string_view name) const { return IsModerator(name); }
  bool CanSetProtect(std::string_view name) const { return IsModerator(name); }
  bool CanRegisterArena(std::string_view name) const { return IsModerator(name); }
  bool CanGetOrEditRecruitmentInfo(std::string_view name) const { return IsModerator(name); }
  bool CanKickMember(std::string_view name) const { return IsLeader(name); }
  bool CanDestroy(std::string_view name) const { return IsLeader(name); }
  bool CanPromote(std::string_view name) const { return IsLeader(name); }
  bool CanDemote(std::string_view name) const { return IsLeader(name); }
  bool CanStartMerchandise(std::string_view name) const { return IsLeader(name); }

  // ---- level, limits and costs
  // trunc((score / 300)^0.7) + 1, single precision; 1 for a negative score.
  int32_t GetClanLevel() const;
  // Per cent of the progress bar's target trunc((level / 0.7)^(1 / 0.7)) x 300.
  float CalculateProgressToNextLevel() const;
  static int32_t ProgressTarget(int32_t level);
  // 100000 for the Assassin and Royal Force clans; else clanSlot + min(level, 14) + 3.
  float GetMaxMember() const;
  // 20 on a Final War server; else level + 1 within [1, maxClanBuilding] of the configuration in
  // force (the default 15 when none is installed).
  int32_t GetMaxBuilding() const;
  // 5000 x (protections bought + 1).
  int32_t GetProtectionCost() const;
  bool IsProtected(platform::DateTime now) const;
  // The six hours before the protection ends.
  bool IsPreparation() const { return IsPreparation(platform::DateTime::Now()); }
  bool IsPreparation(platform::DateTime now) const;
  // Whole seconds from now until six hours before the protection ends, at least 0.
  int32_t GetPrepreparationTime() const { return GetPrepreparationTime(platform::DateTime::Now()); }
  int32_t GetPrepreparationTime(platform::DateTime now) const;
  // From the clan-slot item (133): its ClanSlot stat.
  void UpdateClanSlot(const Equipment& equipment);

  // ---- currencies
  // False without a hub; else HaveEnoughClanCurrencyData.
  bool HaveEnoughMoney(const CurrencyData& cost) const;
  // A ClanScore amount only: added to the score, with an info line.
  void AddClanScore(const CurrencyData& currencyData);

  // ---- season reset and daily quest points
  void Reset(int32_t id);
  bool HasEnoughMemberForCreateDailyQuestPoint(int32_t require) const;
  // The points were last reset on an earlier UTC day than `now`, or never.
  bool IsClanDailyQuestPointOutdated(platform::DateTime now) const;
  // Points to 0, the reset time to `now`, the member count recorded.
  void ResetClanDailyQuestPoint(platform::DateTime now);

 private:
  bool IsModerator(std::string_view name) const { return IsLeader(name) || IsCoLeader(name); }
};

// The clan's currency checks: false for a null clan or cost; true for an amount of 0; otherwise
// whether the clan holds at least the absolute amount of ClanTrophy, ClanScore, ClanDiamond or
// ClanDailyQuestPoint. Any other currency is false, and the legacy Diamond also logs a warning.
bool HaveEnoughClanCurrencyData(const ClanData* clanData, const CurrencyData* currencyData);

struct ClanDataBrief : BaseModel {
  platform::Str clanName = "";
  int32_t score = 0;
  int32_t level = 0;
  int32_t numberMember = 0;
  int32_t numberBuilding = 0;
  int32_t trophy = 0;

  GAME_MODEL(ClanDataBrief, BaseModel, GAME_FIELD(clanName), GAME_FIELD(score), GAME_FIELD(level),
             GAME_FIELD(numberMember), GAME_FIELD(numberBuilding), GAME_FIELD(trophy))

  explicit ClanDataBrief(const ClanData& clanData);
};

struct ClanSearchDataBrief : BaseModel {
  platform::Str clanName = "";
  platform::Str leader = "";
  int32_t clanTrophy = 0;
  int32_t member = 0;
  int32_t maxMember = 0;
  int32_t building = 0;
  int32_t clanArenaCount = 0;
  std::shared_ptr<ClanRecruitment> clanRecruitment;

  GAME_MODEL(ClanSearchDataBrief, BaseModel, GAME_FIELD(clanName), GAME_FIELD(leader), GAME_FIELD(clanTrophy),
             GAME_FIELD(member), GAME_FIELD(maxMember), GAME_FIELD(building), GAME_FIELD(clanArenaCount),
             GAME_FIELD(clanRecruitment))

  ClanSearchDataBrief(std::string_view name, std::string_view leaderName, int32_t trophy, int32_t memberCount,
                      int32_t maxMemberCount, int32_t buildingCount, int32_t arenaCount,
                      std::shared_ptr<ClanRecruitment> recruitment);
};

// The clan state a player leaves on the home server while on a Final War server.
struct FinalWarReturnData {
  platform::Str originServer = "";
  platform::Str originClan = "";
  MemberRole memberRole = MemberRole::Member;
  bool storePermission = false;
  int32_t clanScore = 0;
  platform::Str leaveClanTime = "";
  platform::List<std::shared_ptr<QuestData>> clanDailyQuestData = nullptr;
  platform::List<std::shared_ptr<QuestData>> clanDailyQuestDataQuestPoint = nullptr;
  platform::Str clanDailyQuestCreateTime = "";
  platform::Str clanDailyQuestPointCreateTime = "";
  bool departureCompleted = false;
  platform::Str entryKey = "";
  platform::Str returnKey = "";

  GAME_RECORD(FinalWarReturnData, void, GAME_FIELD(originServer), GAME_FIELD(originClan), GAME_FIELD(memberRole),
              GAME_FIELD(storePermission), GAME_FIELD(clanScore), GAME_FIELD(leaveClanTime),
              GAME_FIELD(clanDailyQuestData), GAME_FIELD(clanDailyQuestDataQuestPoint),
              GAME_FIELD(clanDailyQuestCreateTime), GAME_FIELD(clanDailyQuestPointCreateTime),
              GAME_FIELD(departureCompleted), GAME_FIELD(entryKey), GAME_FIELD(returnKey))
};

}  // namespace KDR::DataModels::BaseModels
