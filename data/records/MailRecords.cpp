/*
 * Enters the mail records, replies, state and lists in the wire table, each under a fixed name.
 */
#include "data/records/MailRecords.h"

#include "data/records/WireRegistration.h"

namespace KDR::DataModels::BaseModels {

void RegisterMailWireTypes() {
  // Mails and item packs are entered as shared pointers, the replies below as plain values.
  RegisterWireType<std::shared_ptr<MailData>>("MailData");
  RegisterWireType<std::shared_ptr<ItemPack>>("KDR.DataModels.BaseModels.ItemPack");
  RegisterWireType<InitMailDatasResponse>("InitMailDatasResponse");
  RegisterWireType<CreateMailDataResponse>("CreateMailDataResponse");
  RegisterWireType<UpdateMailDataResponse>("UpdateMailDataResponse");
  RegisterWireType<ClaimAllMailDatasResponse>("ClaimAllMailDatasResponse");
  RegisterWireType<DeleteAllMailDatasResponse>("DeleteAllMailDatasResponse");
  RegisterWireType<MailState>("MailState");
  RegisterWireType<MailDataList>("List<MailData>");
  // The list name repeats the element's registered name, namespace included.
  RegisterWireType<platform::List<std::shared_ptr<ItemPack>>>("List<KDR.DataModels.BaseModels.ItemPack>");
}

}  // namespace KDR::DataModels::BaseModels
