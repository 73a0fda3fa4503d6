/*
 * Turns a quest and a character record into a done flag and a capped current/require pair.
 * ClientGetQuestDataProgress gathers counters from the session, the quest manager and the local
 * player, then hands them to GetQuestDataProgress, which picks one number by quest type. Unless a
 * type decides completion itself, the quest is done when that number reaches requireValue.
 */
#include "hud/windows/QuestsHelpers.h"

#include <algorithm>

#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/Quest.h"
#include "data/records/QuestData.h"
#include "events/ClientQuestManager.h"
#include "events/ports/ISession.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::QuestType;

namespace {

constexpr int32_t kElixirQuestId = 324;
constexpr int32_t kCraftedItemId = 32;
constexpr int32_t kSkippedItemId = 31;

// Rarity and level are minimums, and each listed stat has to be present on the item; when a stat
// type occurs twice on it, the first entry is the one compared.
bool Qualifies(const BM::Equipment& item, const BM::Quest& quest, const BM::QuestData& questData) {
  if (static_cast<int32_t>(item.rareType) < static_cast<int32_t>(quest.rareRequire)) return false;
  if (item.level < quest.levelRequire) return false;
  for (const auto& required : questData.requireStatValues) {
    if (!required) continue;
    const auto it = std::find_if(item.stats.begin(), item.stats.end(),
                                 [&](const auto& s) { return s && s->statType == required->statType; });
    if (it == item.stats.end()) return false;
    // Leaves about one percent of slack: a requirement of 100 is met by 99.5 (scaled to 100.495)
    // but not by 98 (98.98).
    if (required->value > 1.01f * (*it)->GetValue(item.level, item.equipmentType)) return false;
  }
  return true;
}

// Counts entries across the given lists, so an item present in two of them counts twice. The lists
// are borrowed pointers and must not be null.
int32_t CountQualifying(const std::vector<const BM::EquipmentList*>& containers, const BM::Quest& quest,
                        const BM::QuestData& questData, bool skipCrafted) {
  int32_t count = 0;
  for (const BM::EquipmentList* list : containers)
    for (const auto& item : *list) {
      if (!item || BM::Card::IsDefaultSkin(item->itemId) || item->itemId == kSkippedItemId) continue;
      if (skipCrafted && item->itemId == kCraftedItemId) continue;
      if (Qualifies(*item, quest, questData)) ++count;
    }
  return count;
}

}  // namespace

QuestDataProgress QuestsHelpers::ClientGetQuestDataProgress(const Quest& quest, QuestData& questData) {
  ISession* session = platform::Service<ISession>::Get();
  const auto character = session ? session->myCharacterData() : nullptr;
  if (!character) {
    platform::Debug::LogWarning("[QuestsHelpers] ClientGetQuestDataProgress runs on clients only");
    return {};
  }
  QuestProgressCounts counts;
  counts.pvpCount = session->myPvPCount();
  counts.clanWarCount = session->GetMyClanWarCount();
  counts.seasonQMShop = session->mySeasonQMShop();
  if (ClientQuestManager* quests = ClientQuestManager::Instance()) counts.questScore = quests->GetQuestScore();
  // Without a local player these three stay empty rather than 0, which lets MiraPurchase and
  // MergeIngredient tell a missing count from a real zero.
  if (ILocalPlayer* me = session->myCharacter()) {
    counts.todayHitMapNumber = me->todayHitMapNumber();
    counts.mirraPurchase = me->mirraPurchaseNumber();
    counts.mergeNumber = me->mergeNumber();
  }
  return GetQuestDataProgress(quest, questData, *character, counts);
}

QuestDataProgress QuestsHelpers::GetQuestDataProgress(const Quest& quest, QuestData& questData, const CharacterData& c,
                                                      const QuestProgressCounts& counts) {
  int32_t a = 0;
  std::optional<bool> fixedDone;  // rows that decide completion themselves
  // This id is tested before the quest type, so its type has no effect. Items 900 to 905 count, as
  // do items with the crafted id that name a maker.
  if (quest.id == kElixirQuestId) {
    for (const auto& item : c.inventory)
      if (item &&
          ((item->itemId >= 900 && item->itemId <= 905) || (item->itemId == kCraftedItemId && !item->madeBy.empty())))
        ++a;
  } else {
    switch (quest.questType) {
      case QuestType::KillMobNumber: a = c.killMobNumber; break;
      case QuestType::KillBossNumber: a = c.killBossNumber; break;
      case QuestType::OpenChestNumber: a = c.chestNumber; break;
      case QuestType::KillPlayerNumber: a = c.killPlayerNumber; break;
      case QuestType::TrophyNumber: a = c.trophy; break;
      case QuestType::CraftNumber: a = c.craftNumber; break;
      case QuestType::GoldNumber: a = c.gold; break;
      case QuestType::DiamondNumber: a = c.diamond; break;
      case QuestType::ShardNumber: a = c.shard; break;
      case QuestType::ArenaCoinNumber: a = c.arenaCoin; break;
      case QuestType::Login:
        // Written into the caller's record, so it stays 1 after the call; require below reads it
        // and the result is 1/1.
        questData.requireValue = 1;
        a = 1;
        fixedDone = true;
        break;
      case QuestType::PVPCount: a = counts.pvpCount; break;
      case QuestType::ClanWarCount: a = counts.clanWarCount; break;
      case QuestType::SpendQMInShop:
      case QuestType::UsedQMInShop: a = counts.seasonQMShop; break;
      case QuestType::KillMobSpecific: a = questData.completedStep; break;
      case QuestType::MidSeasonTopPlayer:
      case QuestType::MidSeasonTopClan:
      case QuestType::EndSeasonTopPlayer:
      case QuestType::EndSeasonTopClan:
        // Here the step has to equal the requirement exactly, and progress is all or nothing: step
        // 2 of 3 shows 0.
        fixedDone = questData.completedStep == questData.requireValue;
        a = *fixedDone ? questData.completedStep : 0;
        break;
      case QuestType::TotalArenaCount: a = counts.pvpCount + counts.clanWarCount; break;
      case QuestType::Minning: a = counts.todayHitMapNumber.value_or(0); break;
      case QuestType::HaveEquipment: a = CountQualifying({&c.equipments}, quest, questData, false); break;
      case QuestType::HaveIngredient: a = CountQualifying({&c.ingredients}, quest, questData, false); break;
      case QuestType::HaveInventory: a = CountQualifying({&c.inventory}, quest, questData, false); break;
      case QuestType::MeetNPC:
      case QuestType::MeetRuntimeArea:
        fixedDone = questData.completedStep >= questData.requireValue;
        a = *fixedDone ? 1 : 0;
        break;
      // A missing count means not done, even where requireValue is 0 and the plain comparison
      // would pass.
      case QuestType::MiraPurchase:
        if (counts.mirraPurchase)
          a = *counts.mirraPurchase;
        else
          fixedDone = false;
        break;
      case QuestType::MergeIngredient:
        if (counts.mergeNumber)
          a = *counts.mergeNumber;
        else
          fixedDone = false;
        break;
      case QuestType::QuestScore: a = counts.questScore; break;
      case QuestType::HaveEquipmentOrInventory:
        a = CountQualifying({&c.equipments, &c.inventory}, quest, questData, false);
        break;
      // The one type that leaves crafted-id items out of the count.
      case QuestType::UpgradeItem: a = CountQualifying({&c.equipments, &c.inventory}, quest, questData, true); break;
      // Types without a case are not done, whatever they require.
      default: fixedDone = false; break;
    }
  }
  // Read after the switch, because Login changes it there.
  const int32_t require = questData.requireValue;
  // A count of 7 against 5 gives done with 5/5.
  return {fixedDone.value_or(a >= require), std::min(a, require), require};
}
