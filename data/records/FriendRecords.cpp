/*
 * Ties the C++ types of the friend messages to their wire names, all in one function.
 */
#include "data/records/FriendRecords.h"

#include "data/records/CharacterKinds.h"
#include "data/records/WireRegistration.h"

namespace KDR::DataModels::BaseModels {

void RegisterFriendWireTypes() {
  // The reply and the gift request are registered as shared_ptr, the snapshot and its entries as
  // plain values.
  RegisterWireType<std::shared_ptr<AddFriendResponse>>("ServerFriendManager.AddFriendResponse");
  RegisterWireType<FriendListSnapshot>("FriendListSnapshot");
  RegisterWireType<FriendEntry>("FriendEntry");
  RegisterWireType<std::shared_ptr<FriendSendGiftData>>("FriendSendGiftData");
  RegisterWireType<FriendOperationType>("FriendOperationType");
  RegisterWireType<CharacterRole>("CharacterRole");
  RegisterWireType<FriendEntryList>("List<FriendEntry>");
}

}  // namespace KDR::DataModels::BaseModels
