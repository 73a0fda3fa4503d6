/*
 * Decides which quest kinds count as default achievements and looks up a quest's level by index.
 */
#include "data/records/Quest.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(QuestLevelData)
GAME_MODEL_DEFINE(Quest)

bool Quest::IsDefaultAchievement(QuestType type) {
  switch (type) {
    case QuestType::MidSeasonTopPlayer:
    case QuestType::MidSeasonTopClan:
    case QuestType::EndSeasonTopPlayer:
    case QuestType::EndSeasonTopClan:
    case QuestType::TotalArenaCount:
    case QuestType::QuestScore: return true;
    // A kind added to the enumeration later lands here until it is listed above.
    default: return false;
  }
}

std::shared_ptr<QuestLevelData> Quest::GetLevel(int32_t questLevel) const {
  if (!isMultiLevel || levels.IsNull()) return nullptr;
  // With three levels, index 2 gives the last one and 3 gives null.
  if (questLevel < 0 || static_cast<std::size_t>(questLevel) >= levels.size()) return nullptr;
  return levels[static_cast<std::size_t>(questLevel)];
}

}  // namespace KDR::DataModels::BaseModels
