/*
 * Maps a quest category to the fields of a character record that keep its quests, points and
 * rerolls. Two lookup templates give the address of the quest field, one for categories with a
 * single record and one for those with a list. Reading and replacing quests try the single slot
 * first and then the list, and a category found in neither reads as empty and ignores writes.
 * Quest records are held by shared pointer, so callers work on the character's own records and not
 * on clones.
 */
#include "quests/rules/QuestRecords.h"

#include <type_traits>

#include "data/ports/IDataHub.h"
#include "data/records/Clan.h"
#include "platform/engine/Service.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::QuestCategory;

namespace QuestRecords {

namespace {

using QuestPtr = std::shared_ptr<BM::QuestData>;

// The slot of a category kept as one record; null for a listed category. C is the record, const
// or not.
template <class C>
auto* Single(QuestCategory category, C& c) {
  using Slot = std::conditional_t<std::is_const_v<C>, const QuestPtr, QuestPtr>;
  // The return type is deduced, so every return must have the same pointer type. A bare nullptr
  // would not match the slot addresses; this typed null does.
  Slot* none = nullptr;
  switch (category) {
    case QuestCategory::Tutorial: return &c.tutorial;
    case QuestCategory::CyclicQuest: return &c.questData;
    case QuestCategory::Beginner: return &c.beginnerQuestData;
    case QuestCategory::DailyQuestPoint: return &c.dailyQuestDataQuestPoint;
    case QuestCategory::AchievementQuestPoint: return &c.achievementQuestPointQuestData;
    case QuestCategory::ContinuousLoginQuestPoint: return &c.questDataLogin;
    case QuestCategory::CyclicQuestPoint: return &c.cyclicQuestDataQuestPoint;
    default: return none;
  }
}

// Counterpart of Single for categories kept as a list. A category belongs in one of the two
// switches only: callers ask Single first, so one named in both would never reach its list.
template <class C>
auto* Listed(QuestCategory category, C& c) {
  using Slot = std::conditional_t<std::is_const_v<C>, const QuestDataList, QuestDataList>;
  Slot* none = nullptr;
  switch (category) {
    case QuestCategory::DailyQuest: return &c.dailyQuestDatas;
    case QuestCategory::Achivement: return &c.achievements;
    case QuestCategory::ContinuousLogin: return &c.continuousLogin;
    case QuestCategory::AchievementTeamBattle: return &c.achievementsTeamBattle;
    case QuestCategory::ClanDailyQuest: return &c.clanDailyQuestData;
    case QuestCategory::ClanDailyQuestPoint: return &c.clanDailyQuestDataQuestPoint;
    default: return none;
  }
}

}  // namespace

// The upper bound relies on ClanDailyQuestPoint having the highest value. A category added after
// it is refused until the bound is moved.
bool IsKnownCategory(QuestCategory category) {
  const auto value = static_cast<int32_t>(category);
  return value >= 0 && value <= static_cast<int32_t>(QuestCategory::ClanDailyQuestPoint) &&
         category != QuestCategory::All;
}

QuestDataList GetQuestDatas(QuestCategory category, const CharacterData& c) {
  QuestDataList out{};
  if (const QuestPtr* one = Single(category, c)) {
    // An unset slot gives an empty list, not a list with a null in it. Nulls are dropped from
    // listed categories too, so positions in the result may differ from those in the record.
    if (*one) out.push_back(*one);
  } else if (const QuestDataList* list = Listed(category, c)) {
    if (!list->IsNull())
      for (const auto& q : *list)
        if (q) out.push_back(q);
  }
  return out;
}

// For a single slot, a null or empty list or a null first entry stores a new QuestData, and
// entries after the first are ignored. For a listed category, a null list becomes an empty one,
// but null entries inside a list are kept.
void SetQuestDatas(QuestCategory category, CharacterData& c, const QuestDataList& questDatas) {
  if (QuestPtr* one = Single(category, c)) {
    *one = !questDatas.IsNull() && !questDatas.empty() && questDatas.front() ? questDatas.front()
                                                                             : std::make_shared<BM::QuestData>();
  } else if (QuestDataList* list = Listed(category, c)) {
    *list = questDatas.IsNull() ? QuestDataList{} : questDatas;
  }
}

int32_t GetQuestPointStatistic(QuestCategory category, const CharacterData& c) {
  switch (category) {
    case QuestCategory::DailyQuest:
    case QuestCategory::DailyQuestPoint: return c.dailyQuestPoint;
    case QuestCategory::Achivement:
    case QuestCategory::AchievementTeamBattle:
    case QuestCategory::AchievementQuestPoint: return c.achievementQuestPoint;
    // The login and cyclic pairs read different counters for the list and for its point category,
    // unlike the daily and achievement ones, so the two categories of such a pair are not
    // interchangeable here.
    case QuestCategory::ContinuousLogin: return c.numberLoginOnSeason;
    case QuestCategory::ContinuousLoginQuestPoint: return c.loginPoint;
    case QuestCategory::CyclicQuest: return c.cyclicQuestPoint;
    case QuestCategory::CyclicQuestPoint: return c.questScore;
    case QuestCategory::ClanDailyQuest:
    case QuestCategory::ClanDailyQuestPoint: {
      // These points belong to the clan, not to the character, and are looked up through the hub
      // on each call. Without a hub, a clan id or a matching clan the answer is 0.
      BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
      const auto clan = hub && !c.clanId.empty() ? hub->GetClanData(c.clanId.str()) : nullptr;
      return clan ? clan->clanDailyQuestPoint : 0;
    }
    default: return 0;
  }
}

int32_t GetRerollNumber(QuestCategory category, const CharacterData& c) {
  switch (category) {
    case QuestCategory::CyclicQuest: return c.cyclicQuestRerollNumber;
    case QuestCategory::DailyQuest: return c.dailyQuestRerollNumber;
    case QuestCategory::Achivement: return c.achievementRerollNumber;
    default: return 0;
  }
}

void SetRerollNumber(int32_t value, QuestCategory category, CharacterData& c) {
  switch (category) {
    case QuestCategory::CyclicQuest: c.cyclicQuestRerollNumber = value; break;
    case QuestCategory::DailyQuest: c.dailyQuestRerollNumber = value; break;
    case QuestCategory::Achivement: c.achievementRerollNumber = value; break;
    // The value is dropped for other categories, and GetRerollNumber goes on answering 0 for them.
    default: break;
  }
}

BM::GetQuestDataResponse CreateGetQuestDataReponse(const CharacterData& c, QuestCategory category) {
  BM::GetQuestDataResponse response;
  response.CompleteQuestCategory = category;
  response.QuestDatas = GetQuestDatas(category, c);
  response.RerollNumber = GetRerollNumber(category, c);
  response.QuestPointStatistic = GetQuestPointStatistic(category, c);
  response.QuestIdsCompleted = platform::List<int32_t>{};
  if (category == QuestCategory::Tutorial && !c.listTutorialCompleted.IsNull())
    response.QuestIdsCompleted = c.listTutorialCompleted;
  return response;
}

// Changes made through the returned record reach the character. If two records share the id, the
// first in the list is returned.
std::shared_ptr<BM::QuestData> FindQuest(QuestCategory category, const CharacterData& c, int32_t questId) {
  for (const auto& q : GetQuestDatas(category, c))
    if (q && q->questId == questId) return q;
  return nullptr;
}

}  // namespace QuestRecords
