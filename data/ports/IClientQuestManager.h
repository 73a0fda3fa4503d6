#pragma once
// The client quest manager (`ClientQuestManager`, events/) as the backend's notices and the player
// object ask it: the player's cyclic quest, and the beginner and main-line quests whose meet-NPC
// steps the local player counts on entering an NPC. Reached through
// platform::Service<IClientQuestManager>::Get(); null before the manager exists.
#include <memory>

#include "data/ports/RecordsForward.h"

class IClientQuestManager {
 public:
  virtual ~IClientQuestManager() = default;
  // The cyclic quest record (`cyclicQuestData`); null before it has arrived.
  virtual std::shared_ptr<const KDR::DataModels::BaseModels::QuestData> cyclicQuestData() const = 0;
  // The held beginner quest record and its definition; null before they arrived. The record is the
  // manager's own: a step counted on it shows in every window.
  virtual std::shared_ptr<KDR::DataModels::BaseModels::QuestData> beginnerQuestData() const = 0;
  virtual std::shared_ptr<const KDR::DataModels::BaseModels::Quest> beginnerQuest() const = 0;
  // The same for the current quest of the main line (`tutorial`, `myTutorial`).
  virtual std::shared_ptr<KDR::DataModels::BaseModels::QuestData> tutorialQuestData() const = 0;
  virtual std::shared_ptr<const KDR::DataModels::BaseModels::Quest> tutorialQuest() const = 0;
};
