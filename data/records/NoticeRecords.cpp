/*
 * Enters the notice record and four enumerations into the wire table, each under a fixed string
 * that does not follow a C++ rename.
 */
#include "data/records/NoticeRecords.h"

#include "data/records/WireRegistration.h"

namespace KDR::DataModels::BaseModels {

void RegisterNoticeWireTypes() {
  RegisterWireType<NotifyData>("NotifyData");
  RegisterWireType<Sender>("UIManager.Sender");
  RegisterWireType<BoxSourceType>("KDR.DataModels.BaseModels.BoxSourceType");
  RegisterWireType<NotifyType>("NotifyType");
  RegisterWireType<HistoryLogActionType>("HistoryLogActionType");
}

}  // namespace KDR::DataModels::BaseModels
