// The character record's own questions on its quest state: the tutorial, the daily and clan daily
// quest lists, the quests that may be offered and the difficulty tier play time unlocks.
#include <algorithm>

#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/ports/IQuestManager.h"
#include "data/records/CharacterData.h"
#include "data/records/DataHubQueries.h"
#include "data/records/Quest.h"
#include "data/rules/CharacterHub.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Service.h"

namespace KDR::DataModels::BaseModels {

namespace DU = ::KDR::DataModel::Utils::DataUtils;
namespace Num = ::KDR::Numeric;

namespace {

// The daily quest that is never offered as one.
constexpr int32_t kExcludedDailyQuestId = 357;

// Compares calendar dates, not elapsed hours: something created at 23:59 is a day old two minutes
// later. A clock set back gives false.
bool IsLaterDay(platform::DateTime now, const platform::Str& created) {
  return now.Date() > DU::StringToTime(created).Date();
}

// Changes the entries in place, so every holder of these shared records sees them as Rewarded; the
// list keeps its length.
void LockAll(platform::List<std::shared_ptr<QuestData>>& list) {
  for (const auto& entry : list)
    if (entry) entry->questState = QuestState::Rewarded;
}

// The result shares the quests with the static table instead of copying them, so callers must not
// alter them. A table that is not there gives an empty list.
template <class Keep>
std::vector<std::shared_ptr<Quest>> QuestsWhere(Keep keep) {
  std::vector<std::shared_ptr<Quest>> out;
  auto table = DataHolder::Instance().GetDatas<Quest>();
  if (!table) return out;
  for (const auto& quest : *table)
    if (quest && keep(*quest)) out.push_back(quest);
  return out;
}

}  // namespace

// A positive questNumber settles it without a lookup. Otherwise the current quest decides: one
// outside the tutorial means the tutorial is behind, a tutorial quest must be Rewarded, and a
// missing record or unknown quest id counts as not completed.
bool CharacterData::IsCompletedTutorial() const {
  if (questNumber > 0) return true;
  if (!questData || questData->questId == -1) return false;
  auto quest = DataHolder::Instance().GetData<Quest>(questData->questId);
  if (!quest) return false;
  if (!quest->IsTutorial()) return true;
  return questData->questState == QuestState::Rewarded;
}

bool CharacterData::IsDailyQuestOutdated(platform::DateTime now) const { return IsLaterDay(now, dailyQuestCreateTime); }

bool CharacterData::IsClanDailyQuestOutdated(platform::DateTime now) const {
  // The empty case is tested first, so an empty time counts as outdated without being parsed.
  return clanDailyQuestCreateTime.empty() || IsLaterDay(now, clanDailyQuestCreateTime);
}

bool CharacterData::IsClanDailyQuestPointOutdated(platform::DateTime now) const {
  return clanDailyQuestPointCreateTime.empty() || IsLaterDay(now, clanDailyQuestPointCreateTime);
}

void CharacterData::ResetClanDailyQuestPointData() {
  clanDailyQuestDataQuestPoint = platform::List<std::shared_ptr<QuestData>>();
  clanDailyQuestPointCreateTime = "";
}

void CharacterData::LockClanQuest() {
  LockAll(clanDailyQuestData);
  LockAll(clanDailyQuestDataQuestPoint);
}

void CharacterData::LockClanDailyQuestPoint() { LockAll(clanDailyQuestDataQuestPoint); }

double CharacterData::SeasonDaysNow() const {
  const platform::DateTime now = platform::DateTime::Now();
  // With no season start the current time stands in, giving exactly 0 days. The result keeps
  // fractions: 36 hours is 1.5 days, so a quest with dayAvailable 2 still waits.
  const platform::DateTime start = GetSeasonStartDate().value_or(now);
  return (now - start).TotalDays();
}

std::vector<std::shared_ptr<Quest>> CharacterData::GetDailyQuestsAvailable() const {
  const double days = SeasonDaysNow();
  const int32_t tier = GetHardness(Num::WrapAdd(totalPlayerTime, totalTimePlay));
  return QuestsWhere([&](const Quest& quest) {
    return quest.questCategory == QuestCategory::DailyQuest && quest.isAvailable && quest.id != kExcludedDailyQuestId &&
           quest.questType != QuestType::CompleteQuest && quest.questType != QuestType::ContinuosLogin &&
           quest.questType != QuestType::UsedQMInShop && quest.dayAvailable <= days && quest.hardness <= tier &&
           quest.IsGameEventRequirementSatisfied();
  });
}

std::vector<std::shared_ptr<Quest>> CharacterData::GetClanDailyQuestsAvailable() const {
  const double days = SeasonDaysNow();
  const int32_t tier = GetHardness(Num::WrapAdd(totalPlayerTime, totalTimePlay));
  IQuestManager* checker = platform::Service<IQuestManager>::Get();
  // The manager is prepared with this character before its properties are read, because the
  // conditions below are checked against them.
  if (checker) checker->Prepare(*this);
  const QuestModule::QuestProperties* properties = checker ? checker->Properties() : nullptr;
  return QuestsWhere([&](const Quest& quest) {
    if (quest.questCategory != QuestCategory::ClanDailyQuest || !quest.isAvailable || quest.dayAvailable > days ||
        quest.hardness > tier || !quest.IsGameEventRequirementSatisfied())
      return false;
    for (const auto& condition : quest.questReciveConditions) {
      if (!condition) continue;
      // Every condition must hold. Without properties a quest with any condition is withheld,
      // while one with none can still be offered.
      if (!properties || !condition->Check(*properties)) return false;
    }
    return true;
  });
}

// Counts the thresholds reached, each one inclusive: 32'399 gives 0, 90'000 gives 2, and 277'200
// or more gives 7, the highest tier.
int32_t CharacterData::GetHardness(int32_t totalTimes) {
  static constexpr int32_t kTierStarts[] = {32'400, 90'000, 133'200, 176'400, 190'800, 234'000, 277'200};
  int32_t tier = 0;
  for (int32_t start : kTierStarts)
    if (totalTimes >= start) ++tier;
  return tier;
}

}  // namespace KDR::DataModels::BaseModels
