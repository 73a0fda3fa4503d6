// The server's side of the quest manager: a fresh record's goal, and the kill counted towards the
// quests that track the mob.
#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "platform/engine/Random.h"
#include "quests/rules/QuestManager.h"
#include "quests/rules/QuestProgress.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::QuestType;

namespace {

// A number from the level's range, both ends included (given the wrong way round, swapped).
int32_t Roll(int32_t minNumber, int32_t maxNumber) {
  // After the swap the smaller bound comes first, so a level with 9 and 4 is drawn as 4 to 9.
  if (maxNumber < minNumber) std::swap(minNumber, maxNumber);
  if (minNumber == maxNumber) return minNumber;
  // Range leaves out its upper bound, hence the extra one: 3 to 5 becomes Range(3, 6). The sum is
  // made in 64 bits because INT32_MAX + 1 would overflow an int32_t, and the cap keeps the cast
  // within range.
  const int64_t top = static_cast<int64_t>(maxNumber) + 1;
  return platform::Random::Range(minNumber, static_cast<int32_t>(std::min<int64_t>(top, INT32_MAX)));
}

// Adds in 64 bits and clamps, so a counter near INT32_MAX stops at the limit. A wrapped sum would
// turn negative and put the goal below the counter it starts from.
int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT32_MIN, INT32_MAX));
}

// The counter a count rule of that kind reads; none for a kind whose goal is a plain amount.
std::optional<int32_t> Counter(const KDR::QuestModule::QuestProperties& p, const BM::QuestLevelData& level) {
  // A kind answered here has its goal measured from the counter's value at this moment; a kind
  // that gets nullopt is measured from zero. Moving a kind from one group to the other changes
  // what its fresh records store in both initialValue and requireValue.
  switch (level.questType) {
    case QuestType::KillMobNumber: return p.killMobNumber;
    case QuestType::KillBossNumber: return p.killBossNumber;
    case QuestType::OpenChestNumber: return p.chestNumber;
    case QuestType::KillPlayerNumber: return p.killPlayerNumber;
    case QuestType::PVPCount: return p.arenaCount;
    case QuestType::ClanWarCount: return p.clanArenaCount;
    case QuestType::SpendQMInShop:
    case QuestType::UsedQMInShop: return p.seasonQMShop;
    case QuestType::BuyIAP: return p.seasonIapValue;
    case QuestType::TotalArenaCount: return Add(p.arenaCount, p.clanArenaCount);
    case QuestType::Minning: return p.todayHitMap;
    case QuestType::MiraPurchase: return p.miraPurchaseNumber;
    case QuestType::MergeIngredient: return p.mergeNumber;
    case QuestType::HaveCurrency:
      // Among the currencies only CraftScore has a running counter here. For the others the goal
      // is the plain amount.
      if (level.currencyRequire == BM::CurrencyID::CraftScore) return p.craftNumber;
      return std::nullopt;
    default: return std::nullopt;
  }
}

}  // namespace

// Reads questProperties_ without mapping it, so the snapshot must already belong to the record's
// owner. Otherwise the goal would start from another character's counters.
void QuestManager::SetQuestValue(QuestData& questData, const Quest& quest) {
  std::shared_ptr<QuestLevelData> level = quest.GetLevel(questData);
  if (!level) {
    // The return comes before any write, so the record keeps the values it had. A quest without
    // levels goes on with one built from its own fields.
    if (quest.isMultiLevel) {
      BattleManagerLog::Log(BM::GameLogType::Error, "[Quest][QuestManger][SetQuestValue] level is null");
      return;
    }
    level = LevelFromQuest(quest);
  }
  // Rolled once and used for the whole goal; calling this again on the same record draws a new
  // number.
  const int32_t target = Roll(level->minNumber, level->maxNumber);
  questData.mobId = level->mobId;
  questData.requireRareType = level->rareRequire;
  questData.requireText = level->anwser.IsNull() ? platform::Str("") : level->anwser;
  // The list starts empty and each stat is copied into a new object, so a later change to the
  // record does not reach the level's own stats.
  questData.requireStatValues = BM::StatValueList{};
  if (!level->stats.IsNull())
    for (const auto& stat : level->stats)
      if (stat) questData.requireStatValues.push_back(std::make_shared<BM::StatValue>(*stat));
  questData.totalStep = quest.isMultiLevel && !quest.levels.IsNull() ? static_cast<int32_t>(quest.levels.size()) : 1;
  // With 120 mobs already killed and a target of 30, initialValue is 120 and requireValue 150, so
  // earlier kills do not count. Without a counter the same target gives 0 and 30.
  if (const std::optional<int32_t> counter = Counter(questProperties_, *level)) {
    questData.initialValue = *counter;
    questData.requireValue = Add(*counter, target);
  } else {
    questData.initialValue = 0;
    // A typed answer is one step whatever number the level rolled.
    questData.requireValue = level->questType == QuestType::Text ? 1 : target;
  }
}

void QuestManager::CheckKillMobProgress(IPlayerBehavior& killer, int32_t mobId) {
  auto* player = dynamic_cast<PlayerBehavior*>(&killer);
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto record = hub && player ? hub->GetCharacterData(killer.GetUserName()) : nullptr;
  // The record is fetched only when the cast succeeded, so past this line player is known to be
  // non-null too.
  if (!record) return;
  // Has to live until the count and the save are done, so it is a named local and not a temporary.
  ServingScope serving(*player);
  QuestProgress::CheckKillMobProgress(*player, *record, mobId);
}
