/*
 * Carries out the clan rules declared in the header: membership, roles, limits, protection,
 * currency checks and the season reset. Level is not stored but worked out from the score on each
 * call, and the member and building limits follow from it. Protection is a stored end time as
 * text, against which the time queries compare a given moment. The daily quest points work as a
 * pair of calls: IsClanDailyQuestPointOutdated tells whether a reset is due and
 * ResetClanDailyQuestPoint stamps the new time. The brief records are snapshots taken from these
 * values.
 */
#include "data/records/Clan.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/model/BaseModelImpl.h"
#include "data/records/DataHubQueries.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"

namespace KDR::DataModels::BaseModels {

namespace DU = ::KDR::DataModel::Utils::DataUtils;
namespace Num = ::KDR::Numeric;

GAME_MODEL_DEFINE(ClanMember)
GAME_MODEL_DEFINE(ClanRecruitCondition)
GAME_MODEL_DEFINE(ClanRecruitment)
GAME_MODEL_DEFINE(ClanData)
GAME_MODEL_DEFINE(ClanDataBrief)
GAME_MODEL_DEFINE(ClanSearchDataBrief)

namespace {

constexpr float kLevelExponent = 0.7f;
constexpr int32_t kScorePerStep = 300;
constexpr int32_t kProtectionPrice = 5000;
constexpr int32_t kFinalWarMaxBuilding = 20;
constexpr float kNpcClanMaxMember = 100000.0f;
constexpr double kPreparationHours = 6;

// A null list stays null and null entries keep their place, so a copy has the same shape as its
// source.
platform::List<std::shared_ptr<ClanRecruitCondition>> CopyConditions(
    const platform::List<std::shared_ptr<ClanRecruitCondition>>& conditions) {
  if (conditions.IsNull()) return nullptr;
  platform::List<std::shared_ptr<ClanRecruitCondition>> out;
  out.reserve(conditions.size());
  for (const auto& condition : conditions)
    out.push_back(condition ? std::make_shared<ClanRecruitCondition>(*condition) : nullptr);
  return out;
}

}  // namespace

// ---- ClanRecruitment

ClanRecruitment::ClanRecruitment(const ClanRecruitment& other) : ClanRecruitment() { *this = other; }

// The copy constructor also runs through here, so a field added to ClanRecruitment must be added
// to this list or copies lose it.
ClanRecruitment& ClanRecruitment::operator=(const ClanRecruitment& other) {
  if (this != &other) {
    isCruiting = other.isCruiting;
    recruitType = other.recruitType;
    recruitConditions = CopyConditions(other.recruitConditions);
  }
  return *this;
}

// ---- members

std::shared_ptr<ClanMember> ClanData::GetClanMember(std::string_view name) const {
  // The null test comes before the name is viewed as text. The comparison is exact, including
  // case.
  for (const auto& member : clanMembers)
    if (member && !member->playerName.IsNull() && std::string_view(member->playerName) == name) return member;
  return nullptr;
}

void ClanData::AddClanMember(std::shared_ptr<ClanMember> clanMember) {
  if (!clanMember || clanMember->playerName.empty()) return;
  // This check keeps names unique, which lookup and removal by name count on: both act on the
  // first match only.
  if (GetClanMember(clanMember->playerName)) {
    BattleManagerLog::Log(GameLogType::Error, "ClanData - void AddClanMember - Add member fail");
    return;
  }
  clanMembers.push_back(std::move(clanMember));
}

void ClanData::RemoveClanMember(std::string_view name) {
  auto it = std::find_if(clanMembers.begin(), clanMembers.end(), [&](const std::shared_ptr<ClanMember>& member) {
    return member && !member->playerName.IsNull() && std::string_view(member->playerName) == name;
  });
  if (it != clanMembers.end()) clanMembers.erase(it);
}

// Looks at every entry, whereas GetClanMember stops at the first of that name. With duplicate
// names the two can therefore disagree about a role.
bool ClanData::IsRole(std::string_view name, MemberRole memberRole) const {
  return std::any_of(clanMembers.begin(), clanMembers.end(), [&](const std::shared_ptr<ClanMember>& member) {
    return member && !member->playerName.IsNull() && std::string_view(member->playerName) == name &&
           member->memberRole == memberRole;
  });
}

// Goes by the entries' roles alone and not by the `leader` field, so a named leader without a
// Leader or Coleader entry is missing here yet still passes IsLeader. The list shares the member
// records with the clan.
platform::List<std::shared_ptr<ClanMember>> ClanData::GetModerators() const {
  platform::List<std::shared_ptr<ClanMember>> out;
  for (const auto& member : clanMembers)
    if (member && (member->memberRole == MemberRole::Leader || member->memberRole == MemberRole::Coleader))
      out.push_back(member);
  return out;
}

void ClanData::FixMember() {
  std::set<std::string> seen;
  platform::List<std::shared_ptr<ClanMember>> kept;
  // insert reports false for a name already seen, so entries A, B, A become A, B. Kept entries are
  // moved out, which leaves clanMembers with empty pointers until the assignment below.
  for (auto& member : clanMembers)
    if (member && seen.insert(member->playerName.str()).second) kept.push_back(std::move(member));
  clanMembers = std::move(kept);
  BattleManagerLog::Log(GameLogType::Debug, "Fix Member");
}

void ClanData::EditRecruitmentInfo(std::shared_ptr<ClanRecruitment> recruitmentInfo) {
  clanRecruitment = std::move(recruitmentInfo);
}

bool ClanData::IsNpcClanName(std::string_view clanName) {
  return clanName == kAssassinClan || clanName == kRoyalForceClan || clanName == kOrcRevengeClan;
}

bool ClanData::IsNoClanOrClanNPC(const platform::Str& clanId) { return clanId.empty() || IsNpcClanName(clanId); }

// ---- rights

bool ClanData::IsLeader(std::string_view name) const { return !name.empty() && std::string_view(leader) == name; }

// The co-leader right comes from the member entry, unlike the leader's, which comes from the
// `leader` field.
bool ClanData::IsCoLeader(std::string_view name) const { return !name.empty() && IsRole(name, MemberRole::Coleader); }

// ---- level, limits and costs

int32_t ClanData::GetClanLevel() const {
  // Integer division drops the part step first: a score of 299 is 0 steps and level 1, while 3000
  // is 10 steps, 10^0.7 is about 5.01, and the level is 6.
  const auto steps = static_cast<float>(score / kScorePerStep);
  // A negative score has no real power: it counts as level 1 (ToInt32 gives 0 for NaN).
  return Num::WrapAdd(Num::ToInt32(std::pow(steps, kLevelExponent)), 1);
}

int32_t ClanData::ProgressTarget(int32_t level) {
  const float exponent = 1.0f / kLevelExponent;
  const float base = static_cast<float>(level) / kLevelExponent;
  // For level 2: 2 / 0.7 is about 2.857, raised to 1 / 0.7 about 4.48, cut to 4, times 300 gives
  // 1200.
  return Num::WrapMul(Num::ToInt32(std::pow(base, exponent)), kScorePerStep);
}

float ClanData::CalculateProgressToNextLevel() const {
  const int32_t target = ProgressTarget(GetClanLevel());
  // The score counts from 0, not from the start of the current level: a score of 600 is level 2
  // with target 1200, so 50 per cent.
  return static_cast<float>(score) / static_cast<float>(target) * 100.0f;
}

float ClanData::GetMaxMember() const {
  if (clanName == kAssassinClan || clanName == kRoyalForceClan) return kNpcClanMaxMember;
  // Levels above 14 add no more places, so without extra slots the limit stops at 17. Level 6 with
  // 2 extra slots gives 11.
  return clanSlot + static_cast<float>(std::min(GetClanLevel(), 14)) + 3.0f;
}

int32_t ClanData::GetMaxBuilding() const {
  // On a Final War server neither the level nor the configuration matters.
  if (IsFinalWar()) return kFinalWarMaxBuilding;
  const int32_t upper = GameDataConfigOrDefault()->maxClanBuilding;
  const int32_t count = Num::WrapAdd(GetClanLevel(), 1);
  // The lower bound is tested first, as a clamp whose bounds a configuration may cross.
  if (count < 1) return 1;
  // With an upper limit of 15, level 6 allows 7 buildings and level 20 allows 15.
  return count > upper ? upper : count;
}

int32_t ClanData::GetProtectionCost() const {
  // The first protection costs 5000; after two bought, the next costs 15000.
  return Num::WrapAdd(Num::WrapMul(protectionNumber, kProtectionPrice), kProtectionPrice);
}

bool ClanData::IsProtected(platform::DateTime now) const {
  // The end moment itself still counts as protected.
  return !protectionTime.empty() && DU::StringToTime(protectionTime) >= now;
}

// True up to and including six hours before the end, and false during those last six hours. With
// an end at 18:00 it holds at 11:00 and 12:00 but not at 13:00, when IsProtected is still true.
bool ClanData::IsPreparation(platform::DateTime now) const {
  return !protectionTime.empty() && DU::StringToTime(protectionTime).AddHours(-kPreparationHours) >= now;
}

int32_t ClanData::GetPrepreparationTime(platform::DateTime now) const {
  if (protectionTime.empty()) return 0;
  const platform::TimeSpan left = DU::StringToTime(protectionTime).AddHours(-kPreparationHours) - now;
  // With an end at 18:00 and now 11:00, an hour remains until 12:00: 3600. Once that point has
  // passed the difference is negative and 0 is returned.
  return std::max(0, Num::ToInt32(left.TotalSeconds()));
}

void ClanData::UpdateClanSlot(const Equipment& equipment) {
  // The stat replaces the old value instead of adding to it, so repeated calls do not pile up
  // places. Other items leave clanSlot alone.
  if (equipment.itemId == kClanSlotItemId) clanSlot = equipment.GetStat(StatType::ClanSlot);
}

// ---- currencies

bool HaveEnoughClanCurrencyData(const ClanData* clanData, const CurrencyData* currencyData) {
  if (!clanData || !currencyData) return false;
  // Tested before the currency type, so an amount of 0 passes even for a currency a clan cannot
  // hold.
  if (currencyData->value == 0) return true;
  // The sign is ignored: -50 and 50 both need 50. Widening first matters for -2147483648, whose
  // absolute value does not fit 32 bits.
  const int64_t amount = std::llabs(static_cast<int64_t>(currencyData->value));
  switch (currencyData->GetCurrencyType()) {
    case CurrencyID::ClanTrophy: return clanData->trophy >= amount;
    case CurrencyID::ClanScore: return clanData->score >= amount;
    case CurrencyID::ClanDiamond: return clanData->diamond >= amount;
    case CurrencyID::ClanDailyQuestPoint: return clanData->clanDailyQuestPoint >= amount;
    case CurrencyID::Diamond:
      BattleManagerLog::Log(GameLogType::Warning,
                            Num::FormatText("[TryAddClanCurrencyData] Legacy Diamond(id=2) detected for clan '{0}'. "
                                            "Is this should be ClanDiamond?(id={1})",
                                            clanData->clanName.str(), static_cast<int32_t>(CurrencyID::ClanDiamond)));
      return false;
    default: return false;
  }
}

bool ClanData::HaveEnoughMoney(const CurrencyData& cost) const {
  // Without a hub even an amount of 0 is refused, unlike in the free function.
  if (!DataHub()) return false;
  return HaveEnoughClanCurrencyData(this, &cost);
}

void ClanData::AddClanScore(const CurrencyData& currencyData) {
  if (currencyData.GetCurrencyType() != CurrencyID::ClanScore) return;
  // A negative value lowers the score, and with it possibly the level and the limits that follow.
  score = Num::WrapAdd(score, currencyData.value);
  BattleManagerLog::Log(GameLogType::Info,
                        Num::FormatText("[ClanData.AddClanScore] ClanName={0} Value={1} NewScore={2}", clanName.str(),
                                        currencyData.value, score));
}

// ---- season reset and daily quest points

void ClanData::Reset(int32_t id) {
  // The clan's name, server, recruitment record and join requests are not touched by the reset.
  villageId = "";
  diamond = 0;
  score = 0;
  seasonId = id;
  killBossNumber = 0;
  // The extra member places are gone until UpdateClanSlot sets them again.
  clanSlot = 0;
  clanBuildings.clear();
  if (!areaClashBuildings.IsNull()) areaClashBuildings.clear();
  clanMembers.clear();
  // Cleared along with the members, because IsLeader reads only this field: a name left here would
  // keep every leader right.
  leader = "";
  lastUpdate = DU::TimeToString(platform::DateTime::Now());
  isReset = true;
  villageDate = "";
  abandondate = "";
  protectionTime = "";
  // An empty time makes IsClanDailyQuestPointOutdated return true, so the next check finds a reset
  // due.
  clanDailyQuestPointResetTime = "";
  trophy = 0;
  inviteNumber = 0;
  protectionNumber = 0;
  arenaCount = 0;
  clanDailyQuestPoint = 0;
  numberMemberOnCreateDailyQuestPoint = 0;
}

bool ClanData::HasEnoughMemberForCreateDailyQuestPoint(int32_t require) const { return GetNumberMember() >= require; }

bool ClanData::IsClanDailyQuestPointOutdated(platform::DateTime now) const {
  if (clanDailyQuestPointResetTime.empty()) return true;
  // Days are compared, not elapsed time: a reset at 23:59 is outdated two minutes later, at 00:01.
  return DU::TimeToRunningNumber(DU::StringToTime(clanDailyQuestPointResetTime)) < DU::TimeToRunningNumber(now);
}

void ClanData::ResetClanDailyQuestPoint(platform::DateTime now) {
  clanDailyQuestPoint = 0;
  clanDailyQuestPointResetTime = DU::TimeToString(now);
  // The count is fixed at this moment; members who join or leave later do not change it.
  numberMemberOnCreateDailyQuestPoint = GetNumberMember();
}

// ---- summaries

ClanDataBrief::ClanDataBrief(const ClanData& clanData) : ClanDataBrief() {
  clanName = clanData.clanName;
  score = clanData.score;
  trophy = clanData.trophy;
  // Worked out once here; later changes to the clan's score do not reach the brief.
  level = clanData.GetClanLevel();
  numberMember = clanData.GetNumberMember();
  numberBuilding = clanData.GetBuildingNumber();
}

ClanSearchDataBrief::ClanSearchDataBrief(std::string_view name, std::string_view leaderName, int32_t trophy,
                                         int32_t memberCount, int32_t maxMemberCount, int32_t buildingCount,
                                         int32_t arenaCount, std::shared_ptr<ClanRecruitment> recruitment)
    : ClanSearchDataBrief() {
  clanName = platform::Str(name);
  leader = platform::Str(leaderName);
  clanTrophy = trophy;
  member = memberCount;
  maxMember = maxMemberCount;
  building = buildingCount;
  clanArenaCount = arenaCount;
  // The recruitment record is shared with whoever else holds the pointer, not copied.
  clanRecruitment = std::move(recruitment);
}

}  // namespace KDR::DataModels::BaseModels
