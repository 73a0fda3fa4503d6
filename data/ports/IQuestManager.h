#pragma once
#include "data/ports/RecordsForward.h"
// The quest rules (`QuestManager`, quests/) as the records and the client managers ask them: the
// check of one quest's goal for a prepared character, and a receive condition against a snapshot
// of quest properties. Without a provider no quest check passes and no condition holds.

namespace KDR::QuestModule {
class QuestProperties;
class QuestReciveConditionBase;
}  // namespace KDR::QuestModule

namespace KDR::DataModels::BaseModels {

struct QuestCheckResult;  // data/records/QuestData.h

class IQuestManager {
 public:
  virtual ~IQuestManager() = default;
  // Resets the quest properties for that character (`QuestManager.ServerGetInstance`).
  virtual void Prepare(const CharacterData& characterData) = 0;
  // Whether the quest's goal is met for the prepared character (on a client: the local one): no
  // item, an empty answer, no area or zone.
  virtual QuestCheckResult CheckQuest(const QuestData& questData) = 0;
  // Client: whether that item counts towards the local player's quest (`CheckQuest` with the item, an
  // empty answer, no area or zone), the quest properties refreshed from the local player first.
  // Without a rule for it the item counts towards nothing.
  virtual QuestCheckResult CheckItemQuest(const QuestData& questData, const Equipment& equipment);
  // The properties of the prepared character, for the receive conditions; null before Prepare.
  virtual const ::KDR::QuestModule::QuestProperties* Properties() const = 0;
  // Whether a receive condition holds for that snapshot.
  virtual bool Check(const ::KDR::QuestModule::QuestReciveConditionBase& condition,
                     const ::KDR::QuestModule::QuestProperties& properties) const = 0;
};

}  // namespace KDR::DataModels::BaseModels
