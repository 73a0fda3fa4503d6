/*
 * Decides whether a mapped character snapshot allows a quest to be received. A list check walks
 * its entries and stops at the first refusal. Each entry is matched to its concrete type with
 * dynamic_cast, and its data is then compared with the snapshot. Item counts, currency amounts and
 * progress share one range test. The daily check also asks the event manager, and the season check
 * the data hub and the clock, so their answers can change while the snapshot stays the same.
 */
#include "quests/rules/QuestReciveConditionRules.h"

#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Service.h"

namespace KDR::QuestModule {

namespace BM = ::KDR::DataModels::BaseModels;

namespace {

// Bounds 1 and 3 accept 1 to 3 and refuse 4. Bounds 0 and 0 accept any count from 0 up, so a
// condition cannot ask for none this way.
bool InRange(int32_t n, int32_t min, int32_t max) { return n >= min && (max <= 0 || n <= max); }

// The amount of a currency as the snapshot holds it; 0 for one it does not hold.
int32_t Amount(const QuestProperties& p, BM::CurrencyID currency) {
  switch (currency) {
    case BM::CurrencyID::Gold: return p.gold;
    case BM::CurrencyID::Diamond: return p.diamond;
    case BM::CurrencyID::Shard: return p.shard;
    case BM::CurrencyID::ArenaCoin: return p.arenaCoin;
    case BM::CurrencyID::AchievementQuestPoint: return p.achievementQuestPoint;
    case BM::CurrencyID::DailyQuestPoint: return p.dailyQuestPoint;
    case BM::CurrencyID::PlayerTrophy: return p.trophy;
    case BM::CurrencyID::QuestScore: return p.questScore;
    case BM::CurrencyID::CraftScore: return p.craftNumber;
    case BM::CurrencyID::LoginPoint: return p.loginPoint;
    case BM::CurrencyID::TeamBattlePoint: return p.teamBattleArenaCount;
    case BM::CurrencyID::TeamBattleKillPoint: return p.killPlayerInTeamBattle;
    case BM::CurrencyID::CyclicQuestPoint: return p.cyclicQuestPoint;
    case BM::CurrencyID::MobFirecraftPoint: return p.killMobFireCraftNumber;
    case BM::CurrencyID::ClanDailyQuestPoint: return p.clanDailyQuestPoint;
    case BM::CurrencyID::Progress: return p.questProgress;
    // An unmapped currency still goes through the range test as 0: a minimum of 1 refuses it, a
    // minimum of 0 lets it pass.
    default: return 0;
  }
}

bool Equipment(const HaveEquipmentCondition& c, const QuestProperties& p) {
  int32_t count = 0;
  // Both lists feed one count and ids are not compared, so an item present in both would count
  // twice.
  for (const auto* list : {&p.equipments, &p.inventory})
    for (const auto& item : *list) {
      if (!item) continue;
      if (c.equipmentTypeRequire != BM::EquipmentType::All && item->equipmentType != c.equipmentTypeRequire) continue;
      // Rarity and level are minimums: with levelRequire 3, an item of level 3 or 5 goes on to the
      // next filter and one of level 2 is dropped.
      if (item->rareType < c.rareRequire || item->level < c.levelRequire) continue;
      if (c.isCrafted && !item->IsCrafted()) continue;
      if (c.minimunStatsRequire && item->GetStat(c.minimunStatsRequire->statType) < c.minimunStatsRequire->value)
        continue;
      ++count;
    }
  return InRange(count, c.minNumber, c.maxNumber);
}

// Only the presence of the required stat matters, not its amount. An ingredient whose stats list
// is null is never counted, whatever its rarity and level.
bool Ingredient(const HaveIngredientCondition& c, const QuestProperties& p) {
  int32_t count = 0;
  for (const auto& item : p.ingredients) {
    if (!item || item->rareType < c.rareRequire || item->level < c.levelRequire) continue;
    // A flag rather than a counter, so an ingredient carrying the stat twice still counts once.
    bool hasStat = false;
    if (!item->stats.IsNull())
      for (const auto& stat : item->stats) hasStat = hasStat || (stat && stat->statType == c.statTypeRequire);
    if (hasStat) ++count;
  }
  return InRange(count, c.minNumber, c.maxNumber);
}

bool Daily(const DailyCondition& c) {
  if (c.gameEventId == BM::GameEventId::None) return true;
  const IEventManager* events = platform::Service<IEventManager>::Get();
  IEventManager::EventInfo info;
  // A missing event manager, an unknown event and an event that is not running all refuse the
  // quest.
  if (!events || !events->TryGetEventInfo(c.gameEventId, info) || !info.isRunning) return false;
  // The minutes are multiplied by 60 before the comparison: 30 needs a Duration of at least 1800,
  // and exactly 1800 passes.
  return info.Duration >= static_cast<float>(c.minMinuteBeforeEnd) * 60.0f;
}

// Days since the season's start as the hub holds it, else as the snapshot's text gives it (a season
// of unknown start is on its first day).
bool Season(const SeasonCondition& c, const QuestProperties& p) {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const platform::DateTime now = hub ? hub->LocalNow() : platform::DateTime::Now();
  std::optional<platform::DateTime> start = hub ? hub->GetSeasonStartDate() : std::nullopt;
  const std::string text = p.GetStartSeasonDay();
  if (!start && !text.empty()) start = ::KDR::DataModel::Utils::DataUtils::StringToTime(text);
  // The day count is not rounded here: 1.5 days fails a dayUnlock of 2. Before the start it is
  // negative and fails even 0, while an unknown start gives 0 and passes 0.
  const double days = start ? (now - *start).TotalDays() : 0.0;
  return days >= static_cast<double>(c.dayUnlock);
}

}  // namespace

// The first matching type decides, so a type derived from another listed one must be tested before
// it. A new condition type needs its own branch, or it ends at the final false and blocks its
// quest.
bool CheckReciveCondition(const QuestReciveConditionBase& condition, const QuestProperties& p) {
  if (const auto* c = dynamic_cast<const CanDoQuestCondition*>(&condition)) return c->numQuestCanDo > 0;
  // An equality, not a mere requirement: haveClan false demands that the character has no clan.
  if (const auto* c = dynamic_cast<const ClanCondition*>(&condition)) return c->haveClan == !p.clanId.empty();
  if (const auto* c = dynamic_cast<const DailyCondition*>(&condition)) return Daily(*c);
  if (dynamic_cast<const DefaultCondition*>(&condition)) return true;
  if (const auto* c = dynamic_cast<const HaveCurrencyCondition*>(&condition))
    return InRange(Amount(p, c->currency), c->minValue, c->maxValue);
  if (const auto* c = dynamic_cast<const HaveEquipmentCondition*>(&condition)) return Equipment(*c, p);
  if (const auto* c = dynamic_cast<const HaveIngredientCondition*>(&condition)) return Ingredient(*c, p);
  if (const auto* c = dynamic_cast<const IsTournamentCondition*>(&condition))
    return c->isTournamentQuest == p.IsTournament();
  if (const auto* c = dynamic_cast<const MeetAreaCondition*>(&condition)) return p.runtimAreaType == c->runtimeAreaType;
  if (const auto* c = dynamic_cast<const MeetZoneCondition*>(&condition))
    return p.runtimeZoneType == c->runtimeZoneType;
  if (const auto* c = dynamic_cast<const ProgressCondition*>(&condition))
    return InRange(p.questProgress, c->minRequire, c->maxRequire);
  if (const auto* c = dynamic_cast<const SeasonCondition*>(&condition)) return Season(*c, p);
  return false;  // the base class names no condition
}

bool CheckReciveConditions(const platform::List<std::shared_ptr<QuestReciveConditionBase>>& conditions,
                           const QuestProperties& properties) {
  if (conditions.IsNull()) return true;
  for (const auto& condition : conditions)
    if (condition && !CheckReciveCondition(*condition, properties)) return false;
  return true;
}

}  // namespace KDR::QuestModule
