#pragma once
// The server's own counting of quest steps that no counter of the character holds: kills of the
// mob a kill-specific quest names, and meetings with the NPC a meet-NPC quest names. The player
// object keeps, per category, the mob ids its kill-specific quests track, so a kill of any other
// mob costs a look-up only. Changed records are saved and their category's changes pushed to the
// owner once stored.
#include <cstdint>

#include "data/records/CharacterData.h"
#include "data/records/Quest.h"
#include "data/records/QuestWireRecords.h"

class PlayerBehavior;

namespace QuestProgress {

using CharacterData = KDR::DataModels::BaseModels::CharacterData;
using NpcType = KDR::DataModels::BaseModels::NpcType;
using Quest = KDR::DataModels::BaseModels::Quest;
using QuestCategory = KDR::DataModels::BaseModels::QuestCategory;
using QuestData = KDR::DataModels::BaseModels::QuestData;
using QuestDataList = KDR::DataModels::BaseModels::QuestDataList;
using QuestType = KDR::DataModels::BaseModels::QuestType;

// The kind of the record's current step: its level's, else the quest's own.
QuestType StepType(const Quest& quest, const QuestData& questData);
// The tracked mob ids of that category rebuilt from the record's quests of it.
void InitQuestKillMobSpecific(PlayerBehavior& player, const CharacterData& characterData, QuestCategory category);
// The same for every category the player object tracks.
void InitKillTracking(PlayerBehavior& player, const CharacterData& characterData);
// A new record's mob joins its category's tracking when its step counts kills of one mob.
void AddKillMobTrackingForQuest(PlayerBehavior& player, const QuestData& questData, const Quest& quest,
                                QuestCategory category);
// One step more on every running kill-specific record of that mob that has steps left; the
// changed records are appended to `changed`. True when any changed.
bool TryUpdateQuestKillMob(const QuestDataList& questDatas, int32_t mobId, QuestDataList& changed);
// A kill of that mob by the player.
void CheckKillMobProgress(PlayerBehavior& player, CharacterData& characterData, int32_t mobId);
// One step more on the category's running meet-NPC records of that NPC kind with steps left.
bool TryUpdateMeetNPCQuestProgress(CharacterData& characterData, QuestCategory category, NpcType npcType,
                                   QuestDataList& changed);
// Saves the record and, once stored, tells the owner of the category's changed records.
void SaveAndPush(PlayerBehavior& player, CharacterData& characterData, QuestCategory category,
                 const QuestDataList& changed);

}  // namespace QuestProgress
