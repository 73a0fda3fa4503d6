/*
 * Stores a batch of reward notices one at a time, without the character context.
 */
#include "events/ports/ISession.h"

#include "data/records/NoticeRecords.h"

// Pure virtual in the class, so this body runs only through a qualified call.
void ISession::AddHistoryRewards(const std::vector<KDR::DataModels::BaseModels::NotifyData>& notices,
                                 const std::shared_ptr<KDR::DataModels::BaseModels::CharacterHistoryContext>&) {
  for (const auto& notice : notices) AddHistoryReward(notice);
}
