#include "events/ports/ISession.h"

#include "data/records/NoticeRecords.h"

void ISession::AddHistoryRewards(const std::vector<KDR::DataModels::BaseModels::NotifyData>& notices) {
  for (const auto& notice : notices) AddHistoryReward(notice);
}
