/*
 * Applies the quest rules to a character's record: it fills in missing or outdated quests, pays
 * claims, prices and performs rerolls, runs the cyclic quest and builds the answers. The Ensure
 * functions create records through CreateQuestDataByQuestConfig, which takes the goal from a
 * QuestManager prepared for that character. CompleteQuests hands each id to ClaimOne, which
 * checks, pays, advances the record and then counts the claim. The Quote functions change nothing
 * and take no payment; ApplyReroll and AbandonCyclicQuest do the change without asking for the
 * price. Character records are changed in memory only, so the caller has to store them; clan
 * points are saved here.
 */
#include "quests/protocol/QuestService.h"

#include <algorithm>
#include <set>

#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/EnumNames.h"
#include "data/model/BaseItem.h"
#include "data/ports/IDataHub.h"
#include "data/records/Clan.h"
#include "data/records/DataHubQueries.h"
#include "data/records/GameDataConfig.h"
#include "data/rules/CharacterHub.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "quests/rules/QuestManager.h"
#include "quests/rules/QuestOrdering.h"
#include "quests/rules/QuestProgress.h"
#include "quests/rules/QuestReciveConditionRules.h"
#include "quests/rules/QuestRecords.h"

namespace QuestService {

using BM::CurrencyID;
using BM::ErrorCode;
using BM::GameLogType;
using BM::Quest;
using BM::QuestData;
using BM::QuestState;
using QuestPtr = std::shared_ptr<QuestData>;
using QuestList = BM::QuestDataList;

namespace {

namespace DU = ::KDR::DataModel::Utils::DataUtils;

void Log(GameLogType type, const std::string& text) { BattleManagerLog::Log(type, "[QuestService] " + text); }

std::shared_ptr<Quest> Definition(int32_t questId) { return BM::DataHolder::Instance().GetData<Quest>(questId); }

BM::IDataHub* Hub() { return platform::Service<BM::IDataHub>::Get(); }

// The available quests of a category that `keep` accepts, in table order.
template <class Keep>
std::vector<std::shared_ptr<Quest>> Offered(QuestCategory category, Keep keep) {
  std::vector<std::shared_ptr<Quest>> out;
  auto table = BM::DataHolder::Instance().GetDatas<Quest>();
  // A missing table looks like a category with nothing on offer, so callers need no separate test
  // for it.
  if (!table) return out;
  for (const auto& quest : *table)
    if (quest && quest->isAvailable && quest->questCategory == category && keep(*quest)) out.push_back(quest);
  return out;
}

std::vector<std::shared_ptr<Quest>> Offered(QuestCategory category) {
  return Offered(category, [](const Quest&) { return true; });
}

// Ids count whatever the state of the record, so a rewarded quest that is still listed is held
// too.
std::set<int32_t> HeldIds(const QuestList& list) {
  std::set<int32_t> ids;
  if (!list.IsNull())
    for (const auto& q : list)
      if (q) ids.insert(q->questId);
  return ids;
}

// Up to `count` of the candidates, drawn without repeats; the draw's order.
std::vector<std::shared_ptr<Quest>> Draw(std::vector<std::shared_ptr<Quest>> candidates, std::size_t count) {
  // The candidates come in by value, so erasing a drawn one leaves the caller's list alone. Five
  // candidates with a count of 3 give three quests; two candidates give both and the loop ends
  // early.
  std::vector<std::shared_ptr<Quest>> out;
  while (!candidates.empty() && out.size() < count) {
    const auto at = static_cast<std::size_t>(platform::Random::Range(0, static_cast<int32_t>(candidates.size())));
    out.push_back(candidates[at]);
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
  }
  return out;
}

// An id of -1 marks a record that exists but holds no quest, so a non-null pointer alone does not
// mean there is a quest.
bool IsRunning(const QuestPtr& q) { return q && q->questId != -1 && q->questState == QuestState::Inprogress; }

// The snapshot of the character, mapped anew.
QuestManager* Prepared(const CharacterData& c) { return QuestManager::ServerGetInstance(c); }

// Every record of the list is Common and carries the same creation time, since one `now` serves
// them all.
QuestList NewList(const std::vector<std::shared_ptr<Quest>>& quests, const CharacterData& c, platform::DateTime now) {
  QuestList list{};
  for (const auto& quest : quests) list.push_back(CreateQuestDataByQuestConfig(*quest, c, BM::RareType::Common, now));
  return list;
}

// ---- the categories' offers

bool EnsureDaily(CharacterData& c, platform::DateTime now) {
  // A missing set and an outdated one are handled alike: quests, points, reroll count and the
  // point quest are all replaced together, so points earned on the old set cannot count towards
  // the new one. Unclaimed quests of the old set are lost.
  if (!c.HasNoDailyQuest() && !c.IsDailyQuestOutdated(now)) return false;
  c.dailyQuestDatas = NewList(Draw(QuestFactory::GetDailyQuestsAvailable(c), kDailyQuestCount), c, now);
  c.dailyQuestPoint = 0;
  c.dailyQuestRerollNumber = 0;
  // The blank record goes in first so that yesterday's point quest does not survive when its
  // definition is not found.
  c.dailyQuestDataQuestPoint = std::make_shared<QuestData>();
  if (const auto point = Definition(kDailyQuestPointQuestId))
    c.dailyQuestDataQuestPoint = CreateQuestDataByQuestConfig(*point, c, BM::RareType::Common, now);
  c.dailyQuestCreateTime = DU::TimeToString(now);
  return true;
}

bool EnsureAchievements(CharacterData& c, platform::DateTime now) {
  bool changed = false;
  if (c.achievements.IsNull() || c.achievements.empty()) {
    c.achievements = NewList(Offered(QuestCategory::Achivement), c, now);
    changed = true;
  }
  // Checked apart from the list above, so an account that has its achievements but no point quest
  // gets only the point quest and keeps its progress.
  if (!c.achievementQuestPointQuestData || c.achievementQuestPointQuestData->questId == -1) {
    const auto points = Offered(QuestCategory::AchievementQuestPoint);
    if (!points.empty()) {
      c.achievementQuestPointQuestData = CreateQuestDataByQuestConfig(*points.front(), c, BM::RareType::Common, now);
      changed = true;
    }
  }
  return changed;
}

bool EnsureTeamBattle(CharacterData& c, platform::DateTime now) {
  if (!c.achievementsTeamBattle.IsNull() && !c.achievementsTeamBattle.empty()) return false;
  c.achievementsTeamBattle = NewList(Offered(QuestCategory::AchievementTeamBattle), c, now);
  // When nothing is on offer the list becomes empty but no change is reported.
  return !c.achievementsTeamBattle.empty();
}

// The free login line first, then the VIP one: the first quest of each that no other one leads to.
bool EnsureLogin(CharacterData& c, platform::DateTime now) {
  bool changed = false;
  if (c.continuousLogin.IsNull() || c.continuousLogin.empty()) {
    QuestList lines{};
    for (bool vip : {false, true}) {
      // A line holds one record at a time. Only its starting quest is created here; after a claim
      // Advance puts the next quest of the chain in the same place. The order of the two flags
      // fixes the order of the lines in the list.
      const auto starts = Offered(QuestCategory::ContinuousLogin,
                                  [vip](const Quest& q) { return q.isVipRequire == vip && !q.isPreviousQuest; });
      if (!starts.empty()) lines.push_back(CreateQuestDataByQuestConfig(*starts.front(), c, BM::RareType::Common, now));
    }
    c.continuousLogin = lines;
    changed = !lines.empty();
  }
  // The point quest is filled in separately, so it is also added to an account whose lines already
  // exist.
  if (!c.questDataLogin || c.questDataLogin->questId == -1)
    if (const auto point = Definition(kLoginQuestPointQuestId)) {
      c.questDataLogin = CreateQuestDataByQuestConfig(*point, c, BM::RareType::Common, now);
      changed = true;
    }
  return changed;
}

bool EnsureBeginner(CharacterData& c, platform::DateTime now) {
  // Any real id blocks a new start, even on a rewarded record. The last quest of the chain stays
  // in place as Rewarded, and this test keeps the chain from beginning again.
  if (c.beginnerQuestData && c.beginnerQuestData->questId != -1) return false;
  const auto first = Definition(kFirstBeginnerQuestId);
  if (!first || !first->isAvailable) return false;
  c.beginnerQuestData = CreateQuestDataByQuestConfig(*first, c, BM::RareType::Common, now);
  return true;
}

bool IsTutorialCompleted(const CharacterData& c, int32_t questId) {
  return !c.listTutorialCompleted.IsNull() && std::find(c.listTutorialCompleted.begin(), c.listTutorialCompleted.end(),
                                                        questId) != c.listTutorialCompleted.end();
}

// The first tutorial quest not done yet whose previous quest is done and whose conditions hold.
std::shared_ptr<Quest> NextTutorial(const CharacterData& c) {
  // One snapshot serves the whole loop, as nothing in it changes the character. Without a manager
  // no quest passes the condition test and the result is null.
  QuestManager* manager = Prepared(c);
  for (const auto& quest : Offered(QuestCategory::Tutorial)) {
    if (IsTutorialCompleted(c, quest->id)) continue;
    // The previous quest must be in the completed list; being the current tutorial is not enough.
    // Callers therefore record a finished quest before they ask for the next one.
    if (quest->isPreviousQuest && !IsTutorialCompleted(c, quest->previousQuestId)) continue;
    if (!manager || !KDR::QuestModule::CheckReciveConditions(quest->questReciveConditions, manager->questProperties()))
      continue;
    return quest;
  }
  return nullptr;
}

bool EnsureTutorial(CharacterData& c, platform::DateTime now) {
  // A rewarded tutorial counts as a free slot. This is how a quest whose conditions did not hold
  // at the last claim is still handed out later, once they do.
  if (c.tutorial && c.tutorial->questId != -1 && c.tutorial->questState != QuestState::Rewarded) return false;
  const auto next = NextTutorial(c);
  if (!next) return false;
  c.tutorial = CreateQuestDataByQuestConfig(*next, c, BM::RareType::Common, now);
  return true;
}

bool EnsureClanDaily(CharacterData& c, platform::DateTime now) {
  // Without a clan nothing is created, and records left from an earlier clan are not touched
  // either.
  if (c.clanId.empty()) return false;
  bool changed = false;
  if (c.HasNoClanDailyQuest() || c.IsClanDailyQuestOutdated(now)) {
    c.clanDailyQuestData = NewList(Draw(c.GetClanDailyQuestsAvailable(), kClanDailyQuestCount), c, now);
    c.clanDailyQuestCreateTime = DU::TimeToString(now);
    changed = true;
  }
  // The point quests have their own creation time and expire apart from the daily ones, so either
  // part can be renewed alone. They are not drawn: the whole offer of the category is given.
  if (c.HasNoClanDailyQuestPoint() || c.IsClanDailyQuestPointOutdated(now)) {
    c.clanDailyQuestDataQuestPoint = NewList(Offered(QuestCategory::ClanDailyQuestPoint), c, now);
    c.clanDailyQuestPointCreateTime = DU::TimeToString(now);
    changed = true;
  }
  return changed;
}

// ---- claims

// The reward boxes of the record's step: its level's, else the quest's own box.
std::vector<std::shared_ptr<BM::Box>> RewardBoxes(const Quest& quest, const QuestData& q) {
  std::vector<std::shared_ptr<BM::Box>> boxes;
  const auto& registry = BM::DataHolder::Instance();
  // The level is read from the record as it stands, so this must run before Advance raises it. A
  // level that lists no boxes pays nothing; the quest's own box is used only when there is no
  // level at all. Ids without a box definition are skipped.
  if (const auto level = quest.GetLevel(q)) {
    if (!level->boxIds.IsNull())
      for (int32_t id : level->boxIds)
        if (auto box = registry.GetData<BM::Box>(id)) boxes.push_back(box);
  } else if (auto box = registry.GetData<BM::Box>(quest.boxId)) {
    boxes.push_back(box);
  }
  return boxes;
}

// A quest reward that could hand out the premium currency is refused before anything is paid.
bool RewardAllowed(const std::vector<std::shared_ptr<BM::Box>>& boxes) {
  // When quests may pay the premium currency no box is looked at. Otherwise one box that contains
  // it refuses the whole step, so a step is not paid in part.
  if (BM::IsQMRewardSourceAllowed(BM::BoxSourceType::Quest)) return true;
  for (const auto& box : boxes)
    if (BM::InspectBoxForCurrency(box.get(), CurrencyID::QMCoin).found) return false;
  return true;
}

// The answer of the clan quest-point claim: "<the caller's clan>|<the record's creation time>",
// naming a clan that exists.
bool ClanPointAnswerMatches(const CharacterData& c, const QuestData& q, std::string_view answer) {
  const std::size_t bar = answer.find('|');
  // Exactly one bar is accepted: "abc|T" is split into "abc" and "T", while "abc" and "abc|T|x"
  // both fail.
  if (bar == std::string_view::npos || answer.find('|', bar + 1) != std::string_view::npos) return false;
  const std::string_view clan = answer.substr(0, bar), created = answer.substr(bar + 1);
  // The empty clan is refused explicitly, because for a character without a clan "|T" would
  // otherwise match its empty clan id. The creation time is compared as text with the stored one.
  if (clan.empty() || clan != std::string_view(c.clanId.str()) || created != std::string_view(q.created.str()))
    return false;
  BM::IDataHub* hub = Hub();
  return hub && hub->GetClanData(clan) != nullptr;
}

std::shared_ptr<BM::Equipment> HandedItem(const CharacterData& c, std::string_view id) {
  if (id.empty()) return nullptr;
  // Only the character's own items are searched, the inventory before the worn equipment. An id
  // that is not held gives null and the claim goes on as if no item had been named.
  for (const BM::EquipmentList* list : {&c.inventory, &c.equipments})
    if (!list->IsNull())
      for (const auto& item : *list)
        if (item && std::string_view(item->id.str()) == id) return item;
  return nullptr;
}

void RemoveItem(CharacterData& c, const std::shared_ptr<BM::Equipment>& item) {
  for (BM::EquipmentList* list : {&c.inventory, &c.equipments})
    if (!list->IsNull()) {
      // Matched by pointer, so `item` must be the object HandedItem found in these same lists; a
      // copy with the same id would not be removed.
      auto it = std::find(list->begin(), list->end(), item);
      if (it != list->end()) {
        list->erase(it);
        return;
      }
    }
}

// The next quest of a chain, as a fresh record; null at its end.
QuestPtr NextInChain(const Quest& quest, const CharacterData& c, platform::DateTime now) {
  if (!quest.isNextQuest) return nullptr;
  const auto next = Definition(quest.nextQuestId);
  return next && next->isAvailable ? CreateQuestDataByQuestConfig(*next, c, BM::RareType::Common, now) : nullptr;
}

// Puts `replacement` where `old` is in the category's records.
void Replace(CharacterData& c, QuestCategory category, const QuestPtr& old, const QuestPtr& replacement) {
  // Reading and writing through QuestRecords lets the same code serve the beginner slot and the
  // login list. `old` is matched by pointer, so it has to be the record that is held, and the
  // changed list must be written back.
  QuestList list = QuestRecords::GetQuestDatas(category, c);
  for (auto& q : list)
    if (q == old) q = replacement;
  QuestRecords::SetQuestDatas(category, c, list);
}

// A paid step: a multi-level quest moves to its next level (a fresh goal), else it is done; the
// chains of the login, beginner and tutorial lines go on with their next quest.
void Advance(CharacterData& c, QuestCategory category, const QuestPtr& q, const Quest& quest, platform::DateTime now) {
  q->lastUpdate = DU::TimeToString(now);
  // Levels count from 0. With three levels, a claim at level 0 tests 1 < 3 and moves to level 1; a
  // claim at level 2 tests 3 < 3 and falls through to the end of the quest.
  if (quest.isMultiLevel && !quest.levels.IsNull() && q->questLevel + 1 < static_cast<int32_t>(quest.levels.size())) {
    ++q->questLevel;
    ++q->receivedStep;
    q->completedStep = 0;
    // The goal is set after the level has been raised, on a new snapshot that includes what was
    // just paid. The state stays Inprogress, so the next level can be claimed in its turn.
    if (QuestManager* manager = Prepared(c)) manager->SetQuestValue(*q, quest);
    return;
  }
  // Set before the chain is followed. If there is no next quest, this record stays where it is and
  // a further claim is refused by its state.
  q->questState = QuestState::Rewarded;
  switch (category) {
    case QuestCategory::ContinuousLogin:
    case QuestCategory::Beginner:
      if (QuestPtr next = NextInChain(quest, c, now)) Replace(c, category, q, next);
      break;
    case QuestCategory::Tutorial:
      if (c.listTutorialCompleted.IsNull()) c.listTutorialCompleted = platform::List<int32_t>{};
      // The id must be in the list before NextTutorial runs, or that search could return the quest
      // that was just finished.
      if (!IsTutorialCompleted(c, quest.id)) c.listTutorialCompleted.push_back(quest.id);
      if (QuestPtr next = NextInChain(quest, c, now)) {
        // The chain's own next quest wins over the search. When neither gives one, the rewarded
        // record stays and EnsureTutorial tries again on a later request.
        c.tutorial = next;
      } else if (const auto following = NextTutorial(c)) {
        c.tutorial = CreateQuestDataByQuestConfig(*following, c, BM::RareType::Common, now);
      }
      break;
    default: break;
  }
}

void AddClanPoints(const CharacterData& c, int32_t points) {
  // No hub, no clan or an unknown clan means the points are dropped without an error; the member's
  // claim stays paid.
  BM::IDataHub* hub = Hub();
  const auto clan = hub && !c.clanId.empty() ? hub->GetClanData(c.clanId.str()) : nullptr;
  if (!clan) return;
  // Added in 64 bits and then capped, so a clan close to INT32_MAX stops there instead of wrapping
  // to a negative total.
  clan->clanDailyQuestPoint =
      static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(clan->clanDailyQuestPoint) + points, INT32_MAX));
  hub->SaveClanData(*clan);
}

// Only the top is capped: INT32_MAX plus 1 stays INT32_MAX. A negative sum below the range is not
// handled, which is enough for the small positive steps added here.
int32_t Plus(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(a) + b, INT32_MAX));
}

// What a paid quest of the category counts besides its own state.
void CountPaid(CharacterData& c, QuestCategory category, const QuestData& q, ClaimResult& result,
               platform::DateTime now) {
  // Runs after the record has been advanced. Categories that keep no counter fall to the default
  // and count nothing.
  switch (category) {
    case QuestCategory::DailyQuest: c.dailyQuestPoint = Plus(c.dailyQuestPoint, kQuestPointsPerClaim); break;
    case QuestCategory::Achivement:
      c.achievementQuestPoint = Plus(c.achievementQuestPoint, kQuestPointsPerClaim);
      break;
    case QuestCategory::ContinuousLogin:
      c.loginPoint = Plus(c.loginPoint, 1);
      result.loginPoint = c.loginPoint;
      break;
    case QuestCategory::ClanDailyQuest: AddClanPoints(c, kClanPointsPerClaim); break;
    case QuestCategory::CyclicQuest: c.cyclicQuestPoint = Plus(c.cyclicQuestPoint, 1); break;
    case QuestCategory::CyclicQuestPoint:
      // Claiming the point quest is what ends a cyclic run. The run's quest stops being
      // Inprogress, which lets NewCyclicQuest start another, and its points go back to zero so
      // they do not carry over.
      if (c.questData) c.questData->questState = QuestState::Rewarded;
      c.cyclicQuestPoint = 0;
      c.questNumber = Plus(c.questNumber, 1);
      c.questScore = Plus(c.questScore, 1);
      result.questScore = c.questScore;
      break;
    case QuestCategory::Beginner:
      // `q` is still the claimed record, although the character may already hold the next quest.
      // Taking the maximum keeps progress from moving back when an earlier step is claimed late.
      c.progress = std::max(c.progress, PlayerCallRegistry::BeginnerQuestStep(q.questId));
      (void)now;
      break;
    default: break;
  }
}

// One quest of the claim; the error when it is not paid.
ErrorCode ClaimOne(CharacterData& c, const BM::CompleteQuestRequest& request, int32_t questId, ClaimResult& result,
                   platform::DateTime now) {
  const QuestCategory category = request.QuestCategory;
  // From here to the box loop nothing is changed, so every refusal leaves the character as it was.
  // A new check belongs before that loop.
  const QuestPtr q = QuestRecords::FindQuest(category, c, questId);
  if (!q) return ErrorCode::DataNotExist;
  // A claimed record pays nothing, however often it is asked for.
  if (q->questState != QuestState::Inprogress) return ErrorCode::InvalidState;
  const auto quest = Definition(questId);
  if (!quest) return ErrorCode::QuestConfigNull;
  // A paid cyclic step leaves the record Inprogress and only raises completedStep, so the state
  // test above does not cover the time between two steps. This one does.
  if (category == QuestCategory::CyclicQuest && !q->IsStepOngoing()) return ErrorCode::InvalidState;
  const std::string_view answer = request.Anwser.IsNull() ? std::string_view() : std::string_view(request.Anwser.str());
  if (category == QuestCategory::ClanDailyQuestPoint && questId == kClanPointClaimQuestId &&
      !ClanPointAnswerMatches(c, *q, answer))
    return ErrorCode::AnswerMismatch;
  // Prepared again for each quest, so the check sees what earlier quests of the same request have
  // paid or removed.
  QuestManager* manager = Prepared(c);
  if (!manager) return ErrorCode::UnknownError;
  const auto item = HandedItem(c, request.EquipmentId.IsNull() ? std::string_view() : request.EquipmentId.str());
  const BM::QuestCheckResult check = manager->CheckQuest(*q, item.get(), answer, std::nullopt, std::nullopt);
  if (check.errorCode != ErrorCode::Success) return check.errorCode;
  // The boxes are chosen while the record is still at the completed level. After Advance the same
  // call would give the next level's boxes.
  const auto boxes = RewardBoxes(*quest, *q);
  if (!RewardAllowed(boxes)) {
    Log(GameLogType::Error, c.id.str() + " quest " + std::to_string(questId) +
                                ": its reward would pay the premium "
                                "currency; nothing was paid");
    return ErrorCode::UnknownError;
  }
  for (const auto& box : boxes) {
    auto got = c.ReceiveBox(box.get(), BM::BoxSourceType::Quest, false);
    for (const auto& e : got.equipments) result.response.EquipmentsReward.push_back(e);
    for (const auto& a : got.currencies) result.response.CurrenciesReward.push_back(a);
  }
  // Also read before Advance, since the flag belongs to the level just completed. The item is
  // taken only after the boxes have been received, when the claim can no longer be refused.
  const auto level = quest->GetLevel(*q);
  if (item && level && level->removeItemOnSubmit) RemoveItem(c, item);
  // A cyclic quest does not advance by itself. The step is marked done here, GetOrAddCyclicStep
  // opens the next one after its wait, and the run ends with the claim of the point quest.
  if (category == QuestCategory::CyclicQuest) {
    ++q->completedStep;
    q->lastUpdate = DU::TimeToString(now);
  } else {
    Advance(c, category, q, *quest, now);
  }
  // Must follow Advance, which has by now put the second beginner quest in the slot. If there is
  // none, this is still the first quest, now Rewarded.
  if (category == QuestCategory::Beginner && questId == kFirstBeginnerQuestId)
    result.beginnerStep1Next = c.beginnerQuestData;
  CountPaid(c, category, *q, result, now);
  Log(GameLogType::UserTracking,
      c.id.str() + " claimed quest " + std::to_string(questId) + " of " + KDR::EnumName(category));
  return ErrorCode::Success;
}

// ---- rerolls

std::vector<std::shared_ptr<Quest>> RerollCandidates(const CharacterData& c, QuestCategory category) {
  // The quest being rerolled is itself held, so it can never be drawn as its own replacement. With
  // 1, 2 and 3 held and a pool of 1 to 5, only 4 and 5 remain.
  const std::set<int32_t> held = HeldIds(QuestRecords::GetQuestDatas(category, c));
  const auto notHeld = [&held](const std::shared_ptr<Quest>& q) { return held.count(q->id) == 0; };
  std::vector<std::shared_ptr<Quest>> pool;
  switch (category) {
    case QuestCategory::DailyQuest: pool = QuestFactory::GetDailyQuestsAvailable(c); break;
    case QuestCategory::ClanDailyQuest: pool = c.GetClanDailyQuestsAvailable(); break;
    default: pool = Offered(category); break;
  }
  std::vector<std::shared_ptr<Quest>> out;
  for (const auto& q : pool)
    if (q && notHeld(q)) out.push_back(q);
  return out;
}

RerollQuote Refused(ErrorCode code, std::string message) {
  RerollQuote quote;
  quote.errorCode = code;
  quote.errorMessage = std::move(message);
  return quote;
}

int32_t Times(int32_t base, int32_t count) {
  // The price grows by one base each time: a base of 10 costs 10 at count 0, 20 at count 1 and 30
  // at count 2. It is worked out in 64 bits, and a negative result becomes 0.
  const int64_t price = static_cast<int64_t>(base) * (static_cast<int64_t>(count) + 1);
  return static_cast<int32_t>(std::clamp<int64_t>(price, 0, INT32_MAX));
}

}  // namespace

// ---- offers

std::shared_ptr<QuestData> CreateQuestDataByQuestConfig(const Quest& quest, const CharacterData& c,
                                                        BM::RareType rareType, platform::DateTime now) {
  auto q = std::make_shared<QuestData>();
  q->questId = quest.id;
  q->questRareType = rareType;
  q->questState = QuestState::Inprogress;
  q->questLevel = 0;
  // One step received and none completed: the first step is open from the start, without a call to
  // GetOrAddCyclicStep.
  q->receivedStep = 1;
  q->completedStep = 0;
  q->created = q->lastUpdate = DU::TimeToString(now);
  // Comes last, so the record already has its id and level when the goal is set. Without a manager
  // the record is still returned, with its goal values at their defaults.
  if (QuestManager* manager = Prepared(c)) manager->SetQuestValue(*q, quest);
  return q;
}

bool EnsureQuests(CharacterData& c, QuestCategory category, platform::DateTime now) {
  // A quest category and its point category share one function, so asking for either fills both.
  // The result tells the caller whether the character changed and needs storing.
  switch (category) {
    case QuestCategory::Tutorial: return EnsureTutorial(c, now);
    case QuestCategory::DailyQuest:
    case QuestCategory::DailyQuestPoint: return EnsureDaily(c, now);
    case QuestCategory::Achivement:
    case QuestCategory::AchievementQuestPoint: return EnsureAchievements(c, now);
    case QuestCategory::ContinuousLogin:
    case QuestCategory::ContinuousLoginQuestPoint: return EnsureLogin(c, now);
    case QuestCategory::Beginner: return EnsureBeginner(c, now);
    case QuestCategory::AchievementTeamBattle: return EnsureTeamBattle(c, now);
    case QuestCategory::ClanDailyQuest:
    case QuestCategory::ClanDailyQuestPoint: return EnsureClanDaily(c, now);
    default: return false;  // the cyclic quest is chosen by the player; the others hold nothing
  }
}

ClaimResult CompleteQuests(CharacterData& c, const BM::CompleteQuestRequest& request, platform::DateTime now) {
  ClaimResult result;
  // Both lists start empty rather than null, so a claim that pays nothing still answers with
  // lists.
  result.response.EquipmentsReward = BM::EquipmentList{};
  result.response.CurrenciesReward = platform::List<std::shared_ptr<BM::CurrencyData>>{};
  const QuestCategory category = request.QuestCategory;
  // Checked before any record is looked at. The size limit bounds the work a single request can
  // cause, since each id takes its own snapshot and check.
  if (!QuestRecords::IsKnownCategory(category) || category == QuestCategory::DailyReward ||
      request.QuestWantToComplete.IsNull() || request.QuestWantToComplete.size() > kMaxListedIds) {
    result.errorCode = ErrorCode::InvalidParams;
    result.response.Data.CompleteQuestCategory = category;
    result.response.Data.QuestDatas = QuestList{};
    result.response.Data.QuestIdsCompleted = platform::List<int32_t>{};
    return result;
  }
  std::set<int32_t> seen;
  for (int32_t questId : request.QuestWantToComplete) {
    // A multi-level quest stays Inprogress after a claim, so a repeated id could pay a second
    // level in the same request. The ids 5, 5 are handled as one claim.
    if (!seen.insert(questId).second) continue;
    const ErrorCode code = ClaimOne(c, request, questId, result, now);
    if (code == ErrorCode::Success)
      result.paid = true;
    else
      result.errorCode = code;
  }
  // One paid quest makes the whole answer a success, and the errors of the others are dropped. If
  // none was paid, the error of the last refused id remains.
  if (result.paid) result.errorCode = ErrorCode::Success;
  // Built after the loop, so it shows next levels and chain successors instead of the records that
  // were claimed.
  result.response.Data = QuestRecords::CreateGetQuestDataReponse(c, category);
  return result;
}

RerollQuote QuoteReroll(const CharacterData& c, int32_t questId, QuestCategory category, platform::DateTime now) {
  const auto config = BM::GameDataConfigOrDefault();
  const QuestPtr q = QuestRecords::FindQuest(category, c, questId);
  // Also covers a quest that was not found, since IsRunning is false for null.
  if (!IsRunning(q)) return Refused(ErrorCode::DataNotExist, "No quest to reroll");
  const auto quest = Definition(questId);
  if (!quest) return Refused(ErrorCode::QuestConfigNull, "Quest config not found");
  if (!quest->canReroll) return Refused(ErrorCode::InvalidState, "The quest cannot be rerolled");
  RerollQuote quote;
  quote.current = q;
  switch (category) {
    case QuestCategory::DailyQuest:
      // The count goes back to zero with each new daily set, so the price starts again from the
      // base cost.
      quote.price =
          BM::CurrencyData(Times(config->RerollDailyQuestCostQM, c.dailyQuestRerollNumber), CurrencyID::QMCoin);
      break;
    case QuestCategory::Achivement:
      quote.price =
          BM::CurrencyData(Times(config->RerollAchievementCostQM, c.achievementRerollNumber), CurrencyID::QMCoin);
      break;
    case QuestCategory::ClanDailyQuest:
      if (c.clanId.empty()) return Refused(ErrorCode::ClanNotJoin, "Not in a clan");
      // Priced by the quest's own skip count, not by a count on the character. ApplyReroll hands
      // that count on to the replacement, raised by one, so rerolling the same place again costs
      // more while the other quests keep their price.
      quote.price = BM::CurrencyData(Times(config->RerollClanDailyQuestCostQM, q->skipNumber), CurrencyID::QMCoin);
      break;
    case QuestCategory::CyclicQuest: {
      if (!q->IsStepOngoing()) return Refused(ErrorCode::InvalidState, "No step to skip");
      // The only category here that is paid in Diamond. The cost depends on `now`, so a quote made
      // later can differ; a negative cost becomes 0.
      quote.price =
          BM::CurrencyData(std::max(0, q->GetRerollCost(c.cyclicQuestRerollNumber, now)), CurrencyID::Diamond);
      const double left = q->GetNextQuestTime(now).TotalSeconds();
      // A wait that is already over gives 0, and the cap keeps the conversion from double within
      // the range of int32_t.
      quote.remainingSeconds = left > 0 ? static_cast<int32_t>(std::min<double>(left, INT32_MAX)) : 0;
      break;
    }
    default: return Refused(ErrorCode::InvalidParams, "This quest category cannot be rerolled");
  }
  // Asked before a price is returned, because ApplyReroll cannot replace anything without a
  // candidate and the caller would have charged for nothing.
  if (RerollCandidates(c, category).empty()) return Refused(ErrorCode::DataNotExist, "No other quest to reroll to");
  return quote;
}

RerollQuote QuoteRerollOther(const CharacterData& caller, const CharacterData& target, int32_t questId,
                             QuestCategory category) {
  if (category != QuestCategory::ClanDailyQuest) return Refused(ErrorCode::InvalidParams, "Only clan daily quests");
  if (caller.id == target.id) return Refused(ErrorCode::InvalidParams, "Reroll your own quest instead");
  // The empty and non-player clans are refused first: two characters without a clan have equal
  // clan ids and would pass the comparison.
  if (caller.clanId.empty() || BM::ClanData::IsNoClanOrClanNPC(caller.clanId) || caller.clanId != target.clanId)
    return Refused(ErrorCode::InvalidClan, "Not a member of the same clan");
  const QuestPtr q = QuestRecords::FindQuest(category, target, questId);
  if (!IsRunning(q)) return Refused(ErrorCode::DataNotExist, "The member holds no such quest");
  const auto quest = Definition(questId);
  if (!quest) return Refused(ErrorCode::QuestConfigNull, "Quest config not found");
  if (!quest->canReroll) return Refused(ErrorCode::InvalidState, "The quest cannot be rerolled");
  // The candidates are the target's, as the new quest goes into the target's list; what the caller
  // holds does not matter.
  if (RerollCandidates(target, category).empty()) return Refused(ErrorCode::DataNotExist, "No other quest");
  RerollQuote quote;
  quote.current = q;
  // The price comes from the quest alone. Neither the caller's nor the target's reroll count
  // enters into it.
  quote.price = q->GetRerollSkipCost();
  return quote;
}

std::shared_ptr<QuestData> ApplyReroll(CharacterData& c, QuestCategory category, const QuestData& current,
                                       platform::DateTime now) {
  // The replacement is drawn only now, so a quote does not say which quest will come. With no
  // candidate the result is null and nothing has been changed.
  const auto drawn = Draw(RerollCandidates(c, category), 1);
  if (drawn.empty()) return nullptr;
  QuestPtr fresh = CreateQuestDataByQuestConfig(*drawn.front(), c, current.questRareType, now);
  if (category == QuestCategory::CyclicQuest) {
    // The step is skipped, not the run: the steps done and the step's place stay.
    fresh->questLevel = std::min(current.questLevel, std::max(0, fresh->totalStep - 1));
    fresh->receivedStep = current.receivedStep;
    fresh->completedStep = current.completedStep;
    // Raised only after the level above was limited by the new quest's own length. From level 4 of
    // 6 steps to a quest of 3 steps, the level becomes min(4, 2) = 2, while the run keeps its 6
    // steps.
    fresh->totalStep = std::max(fresh->totalStep, current.totalStep);
    fresh->created = current.created;
  }
  // Carried over from the old record, so the count follows the place in the list and not the quest
  // in it.
  fresh->skipNumber = Plus(current.skipNumber, 1);
  QuestList list = QuestRecords::GetQuestDatas(category, c);
  // Matched by id and state, since `current` arrives as a plain reference and not as the list's
  // pointer. The loop stops at the first match, so one record at most is replaced.
  for (auto& q : list)
    if (q && q->questId == current.questId && q->questState == current.questState) {
      q = fresh;
      break;
    }
  QuestRecords::SetQuestDatas(category, c, list);
  QuestRecords::SetRerollNumber(Plus(QuestRecords::GetRerollNumber(category, c), 1), category, c);
  return fresh;
}

// ---- the cyclic quest

bool NewCyclicQuest(CharacterData& c, BM::RareType rareType, platform::DateTime now) {
  const int32_t pointId = QuestFactory::FromRareTypeToCyclicQuestPointQuestId(rareType);
  const auto pointQuest = pointId < 0 ? nullptr : Definition(pointId);
  // A negative id means the rarity has no point quest. A run still Inprogress blocks a new one
  // until its point quest is claimed or the run is abandoned. All refusals come before the first
  // change.
  if (!pointQuest || IsRunning(c.questData)) return false;
  const auto drawn = Draw(Offered(QuestCategory::CyclicQuest), 1);
  if (drawn.empty()) return false;
  c.questData = CreateQuestDataByQuestConfig(*drawn.front(), c, rareType, now);
  c.cyclicQuestDataQuestPoint = CreateQuestDataByQuestConfig(*pointQuest, c, rareType, now);
  // Replaces the goal the definition gave. Each paid step adds one cyclic point, so a run of 5
  // steps needs 5 points before its point quest is met. The cyclic quest must therefore be created
  // first.
  c.cyclicQuestDataQuestPoint->requireValue = c.questData->totalStep;
  c.cyclicQuestPoint = 0;
  c.cyclicQuestRerollNumber = 0;
  return true;
}

bool GetOrAddCyclicStep(CharacterData& c, platform::DateTime now) {
  const QuestPtr& q = c.questData;
  // A new step opens only when the last one is paid and the run has steps left. False means
  // nothing changed, which includes a wait that is not over yet.
  if (!IsRunning(q) || q->IsStepOngoing() || q->completedStep >= q->totalStep) return false;
  if (q->GetNextQuestTime(now).TotalSeconds() > 0) return false;
  const auto quest = Definition(q->questId);
  if (!quest) return false;
  // The level counts from 0 and the received step from 1. With 2 steps completed the level becomes
  // 2 and the received step 3, which is the third step.
  q->questLevel = q->completedStep;
  q->receivedStep = Plus(q->completedStep, 1);
  q->lastUpdate = DU::TimeToString(now);
  if (QuestManager* manager = Prepared(c)) manager->SetQuestValue(*q, *quest);
  return true;
}

std::optional<BM::CurrencyData> QuoteAbandon(const CharacterData& c) {
  // No value means there is nothing to abandon, which differs from a price of 0.
  if (!IsRunning(c.questData)) return std::nullopt;
  return BM::CurrencyData(std::max(0, c.questData->GetAbandonCost()), CurrencyID::Diamond);
}

void AbandonCyclicQuest(CharacterData& c) {
  // Blank records rather than null ones. The counts of finished runs, questNumber and questScore,
  // are left alone, because an abandoned run was not completed.
  c.questData = std::make_shared<QuestData>();
  c.cyclicQuestDataQuestPoint = std::make_shared<QuestData>();
  c.cyclicQuestPoint = 0;
  c.cyclicQuestRerollNumber = 0;
}

BM::NewCyclicQuestPointReponse CyclicState(const CharacterData& c) {
  BM::NewCyclicQuestPointReponse response;
  response.CyclicQuest = c.questData;
  response.CyclicQuestPoint = c.cyclicQuestDataQuestPoint;
  response.QuestPoint = c.cyclicQuestPoint;
  response.RerollNumber = c.cyclicQuestRerollNumber;
  return response;
}

// ---- answers

BM::GetQuestEvent QuestEventOf(const CharacterData& c, const std::vector<QuestCategory>& categories, bool isInit) {
  BM::GetQuestEvent event;
  event.dataResponses = platform::List<BM::GetQuestDataResponse>{};
  event.isInit = isInit;
  // Only reads what the character holds, so EnsureQuests has to run first for new quests to
  // appear. Unknown categories are skipped without an error.
  for (QuestCategory category : categories)
    if (QuestRecords::IsKnownCategory(category))
      event.dataResponses.push_back(QuestRecords::CreateGetQuestDataReponse(c, category));
  return event;
}

BM::PlayerInfoSimple PlayerInfoOf(const CharacterData& c, bool haveLoginSeasonPass) {
  BM::PlayerInfoSimple info;
  info.NumberLoginOnSeason = c.numberLoginOnSeason;
  info.SeasonQmShop = c.seasonQMShop;
  info.PvpCount = c.arenaCount;
  info.ClanWarCount = c.clanArenaCount;
  // A VIP account is shown as having the pass even without the login line.
  info.IsHaveLoginBattlePass = haveLoginSeasonPass || c.isVip;
  return info;
}

BM::OtherClanDailyQuestDatas OtherClanDailyQuests(const CharacterData& caller) {
  BM::OtherClanDailyQuestDatas out;
  out.datas = platform::List<BM::GetClanDailyQuestDataResponse>{};
  BM::IDataHub* hub = Hub();
  if (!hub || caller.clanId.empty() || BM::ClanData::IsNoClanOrClanNPC(caller.clanId)) return out;
  const auto clan = hub->GetClanData(caller.clanId.str());
  if (!clan || clan->clanMembers.IsNull()) return out;
  for (const auto& member : clan->clanMembers) {
    // A member's playerName is used as the character id, both to leave out the caller and to load
    // the record.
    if (!member || member->playerName == caller.id) continue;
    const auto record = hub->GetCharacterData(member->playerName.str());
    // The member's own record decides: someone the clan still lists but whose record names another
    // clan is left out.
    if (!record || record->clanId != caller.clanId) continue;
    BM::GetClanDailyQuestDataResponse entry;
    entry.data = QuestRecords::CreateGetQuestDataReponse(*record, QuestCategory::ClanDailyQuest);
    entry.username = member->playerName;
    out.datas.push_back(std::move(entry));
  }
  return out;
}

// ---- repair

bool FixQuest(CharacterData& c, platform::DateTime now, int32_t rewardBoxId) {
  bool changed = false;
  const std::string id = c.id.str();
  const std::string nowText = DU::TimeToString(now);
  // Progress 0 does not fit an account that has finished a run and is out of the starting land, so
  // it is set to the end of the beginner steps.
  if (c.progress == 0 && c.questNumber >= 1 && c.landId != "BeginnerLand") {
    c.progress = PlayerCallRegistry::MAX_BEGINNER_PROGRESS_POINT;
    BattleManagerLog::Log(GameLogType::UserTracking, id + " Fix progress");
    changed = true;
  }
  const QuestPtr q = c.questData;
  // Taken once, before the repairs below change the state, so the later blocks still see true
  // after the first one has closed the quest. Their tests on the point quest keep them apart.
  const bool running = q && q->questState == QuestState::Inprogress;
  if (running && c.questNumber == 0) {
    q->questState = QuestState::Rewarded;
    c.cyclicQuestDataQuestPoint = std::make_shared<QuestData>();
    // The Rewarded state matters for the rest of this function: with None the conversion below
    // would build a new point quest, and with Inprogress the last block could act on it.
    c.cyclicQuestDataQuestPoint->questState = QuestState::Rewarded;
    c.cyclicQuestDataQuestPoint->lastUpdate = c.cyclicQuestDataQuestPoint->created = nowText;
    c.cyclicQuestPoint = 0;
    // Raising the count from 0 also keeps a second call from paying this reward again.
    c.questNumber = Plus(c.questNumber, 1);
    c.questScore = Plus(c.questScore, 1);
    if (const auto box = BM::DataHolder::Instance().GetData<BM::Box>(rewardBoxId))
      c.ReceiveBox(box.get(), BM::BoxSourceType::Quest, false);
    c.diamond = Plus(c.diamond, 100);
    BattleManagerLog::Log(GameLogType::UserTracking, id + " Force complete Kai tutorial");
    BattleManagerLog::Log(GameLogType::UserTracking, id + "Fix progress");
    c.progress = PlayerCallRegistry::MAX_BEGINNER_PROGRESS_POINT;
    changed = true;
  }
  // Converts a run that has no point quest. Its steps become cyclic points and its quest becomes a
  // single step: 3 of 5 steps done turns into 3 points towards a goal of 5.
  if (running && (!c.cyclicQuestDataQuestPoint || c.cyclicQuestDataQuestPoint->questState == QuestState::None)) {
    auto point = std::make_shared<QuestData>();
    point->questId = QuestFactory::FromRareTypeToCyclicQuestPointQuestId(q->questRareType);
    point->questState = QuestState::Inprogress;
    point->receivedStep = 0;
    point->questLevel = 0;
    point->questRareType = q->questRareType;
    point->lastUpdate = point->created = nowText;
    if (const auto quest = Definition(point->questId))
      if (QuestManager* manager = Prepared(c)) manager->SetQuestValue(*point, *quest);
    // Set after SetQuestValue so that the run's length wins over the configured goal. This line
    // and the next two must read the old step counts before they are reset below.
    point->requireValue = q->totalStep;
    c.cyclicQuestDataQuestPoint = point;
    c.cyclicQuestPoint = q->completedStep;
    q->receivedStep = 0;
    q->completedStep = 0;
    q->totalStep = 1;
    q->lastUpdate = nowText;
    BattleManagerLog::Log(GameLogType::UserTracking, id + " Convert Old quest Kai data to new quest");
    changed = true;
  }
  // Can also apply to a run converted just above, when all its steps were already done.
  if (running && c.cyclicQuestDataQuestPoint && c.cyclicQuestDataQuestPoint->questState == QuestState::Inprogress &&
      c.cyclicQuestPoint >= c.cyclicQuestDataQuestPoint->requireValue) {
    // Only the run's quest is closed. The point quest stays Inprogress, which ClaimOne requires,
    // so the player can still claim its reward.
    q->questState = QuestState::Rewarded;
    BattleManagerLog::Log(GameLogType::UserTracking, id + " force complete quest Kai");
    changed = true;
  }
  return changed;
}

}  // namespace QuestService
