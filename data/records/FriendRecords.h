#pragma once
// The friend manager's reply to a friend operation with the owner's whole friend list afterwards,
// the friend gift request, and the wire table entries of the friend family (FriendEntry lives in
// CharacterRecords.h).
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/records/CharacterRecords.h"
#include "data/records/ErrorCode.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(FriendOperationType, int32_t, Add = 0, Remove = 1, Accept = 2, Block = 3, Unblock = 4, Get = 5,
          ReceiveInvite = 6, RejectInvite = 7, HasBeenRemove = 8)

using FriendEntryList = platform::List<FriendEntry>;

struct FriendListSnapshot {
  FriendEntryList friends = nullptr;
  FriendEntryList incomingPending = nullptr;  // invitations received
  FriendEntryList outgoingPending = nullptr;  // invitations sent
  FriendEntryList blocked = nullptr;

  GAME_RECORD(FriendListSnapshot, void, GAME_FIELD(friends), GAME_FIELD(incomingPending), GAME_FIELD(outgoingPending),
              GAME_FIELD(blocked))
};

// The server friend manager's reply (ServerFriendManager.AddFriendResponse); OperationType says
// which operation it reports.
struct AddFriendResponse {
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;
  platform::Str OwnerCharacterName = nullptr;
  platform::Str TargetCharacterName = nullptr;
  FriendListSnapshot Snapshot;
  FriendOperationType OperationType = FriendOperationType::Add;

  GAME_RECORD(AddFriendResponse, void, GAME_FIELD(ErrorCode), GAME_FIELD(OwnerCharacterName),
              GAME_FIELD(TargetCharacterName), GAME_FIELD(Snapshot), GAME_FIELD(OperationType))
};

// The equipment to give, the receiving player and the wallet pass code; the pass code is checked on
// the server and never logged.
struct FriendSendGiftData {
  platform::Str equipmentId = "";
  platform::Str reciever = "";
  platform::Str passCode = "";

  GAME_RECORD(FriendSendGiftData, void, GAME_FIELD(equipmentId), GAME_FIELD(reciever),
              GAME_FIELD(passCode, ::platform::kSecret))
};

// The records above, FriendEntry, their enumeration and lists, and CharacterRole. Idempotent.
void RegisterFriendWireTypes();

}  // namespace KDR::DataModels::BaseModels
