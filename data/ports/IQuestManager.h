#pragma once
// The quest rules (`QuestManager`, quests/) as the records, the client managers and the character
// base ask them: the check of one quest's goal for a prepared character, a receive condition against
// a snapshot of quest properties, and the server's kill progress of the quests. Without a provider
// no quest check passes, no condition holds and no kill counts towards a quest.
#include <cstdint>

#include "data/ports/RecordsForward.h"

class IPlayerBehavior;  // net/ports/IPlayerBehavior.h

namespace KDR::QuestModule {
class QuestProperties;
class QuestReciveConditionBase;
}  // namespace KDR::QuestModule

namespace KDR::DataModels::BaseModels {

struct QuestCheckResult;  // data/records/QuestData.h

class IQuestManager {
 public:
  virtual ~IQuestManager() = default;
  // Maps the quest properties from that character (`QuestManager.ServerGetInstance`).
  virtual void Prepare(const CharacterData& characterData) = 0;
  // Client: maps them from the local player (`QuestManager.ClientGetInstance`); callers map once,
  // then check any number of quests.
  virtual void PrepareLocalPlayer() = 0;
  // Whether the quest's goal is met for the prepared character: no item, an empty answer, no area
  // or zone.
  virtual QuestCheckResult CheckQuest(const QuestData& questData) = 0;
  // Client: whether that item counts towards the local player's quest (`CheckQuest` with the item, an
  // empty answer, no area or zone), the quest properties refreshed from the local player first.
  // Without a rule for it the item counts towards nothing.
  virtual QuestCheckResult CheckItemQuest(const QuestData& questData, const Equipment& equipment) = 0;
  // The properties of the prepared character, for the receive conditions; null before Prepare.
  virtual const ::KDR::QuestModule::QuestProperties* Properties() const = 0;
  // Whether a receive condition holds for that snapshot.
  virtual bool Check(const ::KDR::QuestModule::QuestReciveConditionBase& condition,
                     const ::KDR::QuestModule::QuestProperties& properties) const = 0;
  // Server: the player killed a mob of that id; the kill-specific quests that track it count one
  // step and the owner is told of the change.
  virtual void CheckKillMobProgress(IPlayerBehavior& killer, int32_t mobId) = 0;
};

}  // namespace KDR::DataModels::BaseModels
