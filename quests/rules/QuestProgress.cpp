/*
 * Counts kills and NPC meetings straight into the completedStep of the character's running quest
 * records. The Init functions fill the player's mob ids per category from those records, and
 * CheckKillMobProgress uses the ids to decide which categories to search. A kill-specific record
 * whose mob is not among the ids gets no kills, so the ids must be brought up to date when records
 * change. SaveAndPush stores the result before the owner hears of it.
 */
#include "quests/rules/QuestProgress.h"

#include <algorithm>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Service.h"
#include "quests/rules/QuestRecords.h"

namespace BM = KDR::DataModels::BaseModels;

namespace QuestProgress {

namespace {

// Can give null for an unknown id; the callers here skip such a record.
std::shared_ptr<Quest> Definition(int32_t questId) { return BM::DataHolder::Instance().GetData<Quest>(questId); }

bool Running(const QuestData& q) { return q.questState == BM::QuestState::Inprogress; }

std::string NowText() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  return KDR::DataModel::Utils::DataUtils::TimeToString(hub ? hub->LocalNow() : platform::DateTime::Now());
}

// The mob a kill-specific record counts: its own, else its step's or quest's.
int32_t TrackedMob(const Quest& quest, const QuestData& q) {
  // Zero is a valid mob id and only a negative one means none. A record with mobId 12 counts mob
  // 12 even if its level names another; with -1 the level decides.
  if (q.mobId >= 0) return q.mobId;
  if (auto level = quest.GetLevel(q)) return level->mobId;
  return quest.mobId;
}

}  // namespace

QuestType StepType(const Quest& quest, const QuestData& questData) {
  if (auto level = quest.GetLevel(questData)) return level->questType;
  return quest.questType;
}

void InitQuestKillMobSpecific(PlayerBehavior& player, const CharacterData& characterData, QuestCategory category) {
  auto it = player.killMobSpesificMobIds.find(category);
  // The map's existing keys decide which categories are tracked; one without an entry is left
  // alone.
  if (it == player.killMobSpesificMobIds.end()) return;
  // Emptied before refilling, so mobs of quests that are no longer running drop out.
  it->second.clear();
  for (const auto& q : QuestRecords::GetQuestDatas(category, characterData)) {
    const auto quest = q && Running(*q) ? Definition(q->questId) : nullptr;
    if (quest) AddKillMobTrackingForQuest(player, *q, *quest, category);
  }
}

void InitKillTracking(PlayerBehavior& player, const CharacterData& characterData) {
  // The call empties and refills the ids of the category being visited but adds no key of its own,
  // so the loop over the map stays valid.
  for (const auto& [category, ids] : player.killMobSpesificMobIds)
    InitQuestKillMobSpecific(player, characterData, category);
}

void AddKillMobTrackingForQuest(PlayerBehavior& player, const QuestData& questData, const Quest& quest,
                                QuestCategory category) {
  if (StepType(quest, questData) != QuestType::KillMobSpecific) return;
  player.AddMobSpecific(category, TrackedMob(quest, questData));
}

bool TryUpdateQuestKillMob(const QuestDataList& questDatas, int32_t mobId, QuestDataList& changed) {
  bool any = false;
  for (const auto& q : questDatas) {
    // Stops the count at the goal: with requireValue 5, a record at 4 goes to 5 and the next kill
    // passes it by. The state stays Inprogress here, so this test and not Running ends the
    // counting.
    if (!q || !Running(*q) || q->completedStep >= q->requireValue) continue;
    const auto quest = Definition(q->questId);
    // The tracked ids belong to the whole category, so each record's kind and mob are checked
    // again before it is raised.
    if (!quest || StepType(*quest, *q) != QuestType::KillMobSpecific || TrackedMob(*quest, *q) != mobId) continue;
    // Raises the character's own record through its pointer. The entry added to changed is that
    // same record, so the save and the push both see the new step.
    ++q->completedStep;
    q->lastUpdate = NowText();
    changed.push_back(q);
    any = true;
  }
  return any;
}

void CheckKillMobProgress(PlayerBehavior& player, CharacterData& characterData, int32_t mobId) {
  for (const auto& [category, ids] : player.killMobSpesificMobIds) {
    if (std::find(ids.begin(), ids.end(), mobId) == ids.end()) continue;
    // Made anew for each category because one update message carries a single category.
    QuestDataList changed{};
    if (TryUpdateQuestKillMob(QuestRecords::GetQuestDatas(category, characterData), mobId, changed))
      SaveAndPush(player, characterData, category, changed);
  }
}

// Only changes the records in memory; saving and telling the owner is left to the caller, who can
// pass changed on to SaveAndPush.
bool TryUpdateMeetNPCQuestProgress(CharacterData& characterData, QuestCategory category, NpcType npcType,
                                   QuestDataList& changed) {
  bool any = false;
  for (const auto& q : QuestRecords::GetQuestDatas(category, characterData)) {
    if (!q || !Running(*q) || q->completedStep >= q->requireValue) continue;
    const auto quest = Definition(q->questId);
    if (!quest || StepType(*quest, *q) != QuestType::MeetNPC) continue;
    const auto level = quest->GetLevel(*q);
    // The step's level decides the NPC when there is one; the quest's own npcRequire serves only
    // without a level.
    if ((level ? level->npcRequire : quest->npcRequire) != npcType) continue;
    ++q->completedStep;
    q->lastUpdate = NowText();
    changed.push_back(q);
    any = true;
  }
  return any;
}

void SaveAndPush(PlayerBehavior& player, CharacterData& characterData, QuestCategory category,
                 const QuestDataList& changed) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // Without a hub nothing is stored or sent, though the raised steps stay in the record.
  if (!hub) return;
  hub->SaveCharacterData(characterData);
  BM::UpdateMultiQuestData update;
  update.Category = category;
  update.QuestDataChange = changed;
  // The callback may run after this function has returned, so it holds its own copy of the update
  // and a Ref that is tested before use, as the player object may be gone by then. A failed save
  // sends nothing.
  hub->WhenStored([ref = platform::Ref<PlayerBehavior>(&player), update](bool stored) {
    if (stored && ref) ref->SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcSimpleQuestData"), update);
  });
}

}  // namespace QuestProgress
