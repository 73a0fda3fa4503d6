#pragma once
// The mail, friend, shop and player-info events. The mail replies' records and the season summary
// (data/records/MailRecords.h, SeasonRecords.h) are events themselves; the friend and shop events
// below are the catalogue's own.
//
// A failed mail action (claim all, create, delete all, state update) reaches the player as the
// notice of its code and never as an event. The notice belongs to the notice front, which this
// folder does not depend on: the raisers take it as a callback, which the player object fills with
// the notice front's error notice.
#include <cstdint>
#include <functional>
#include <memory>

#include "data/records/ErrorCode.h"
#include "data/records/FriendRecords.h"
#include "data/records/MailRecords.h"
#include "data/records/SeasonRecords.h"
#include "data/records/ShopRecords.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// The friend list of the player `ownerUserId` after a friend operation.
struct FriendListUpdatedEvent {
  platform::Str ownerUserId = nullptr;
  FriendListSnapshot snapshot;

  GAME_RECORD(FriendListUpdatedEvent, void, GAME_FIELD(ownerUserId), GAME_FIELD(snapshot))
};

// The outcome of one friend operation; the friend manager judges the code.
struct FriendOperationResultEvent {
  platform::Str ownerCharacterName = nullptr;
  platform::Str targetCharacterName = nullptr;
  FriendOperationType operationType = FriendOperationType::Add;
  ::KDR::DataModels::BaseModels::ErrorCode errorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;

  GAME_RECORD(FriendOperationResultEvent, void, GAME_FIELD(ownerCharacterName), GAME_FIELD(targetCharacterName),
              GAME_FIELD(operationType), GAME_FIELD(errorCode))
};

}  // namespace KDR::DataModels::BaseModels

// One shop's offer (the reply's record, wrapped; may be null).
struct OnGetShop {
  std::shared_ptr<KDR::DataModels::BaseModels::ShopData> shopData;

  GAME_RECORD(OnGetShop, void, GAME_FIELD(shopData))
};

// Shows the notice of a failed reply's code.
using ErrorNotice = std::function<void(KDR::DataModels::BaseModels::ErrorCode)>;

namespace PlayerBehaviorRaise {

// Raised only on Success; any other code goes to `notice` instead.
void RpcClaimAllMail(const KDR::DataModels::BaseModels::ClaimAllMailDatasResponse& reply, const ErrorNotice& notice);
void RpcCreateMail(const KDR::DataModels::BaseModels::CreateMailDataResponse& reply, const ErrorNotice& notice);
void RpcDeleteAllMail(const KDR::DataModels::BaseModels::DeleteAllMailDatasResponse& reply, const ErrorNotice& notice);
void RpcUpdateStateMail(const KDR::DataModels::BaseModels::UpdateMailDataResponse& reply, const ErrorNotice& notice);
// Raised whatever its code: the mail manager judges it.
void RpcInitGetMailDatas(const KDR::DataModels::BaseModels::InitMailDatasResponse& reply);

// Every friend reply, whatever its code: the friend cache is refreshed from the snapshot, then the
// list event (for `localUserName`, the local player object's user name), then the result event.
void TargetFriendOperationResult(
    const platform::Str& localUserName, const KDR::DataModels::BaseModels::AddFriendResponse& reply,
    const std::function<void(const KDR::DataModels::BaseModels::FriendListSnapshot&)>& updateFriendCache);

void RpcGetShopData(std::shared_ptr<KDR::DataModels::BaseModels::ShopData> shopData);
void RpcGetPlayerInfoSimpleResult(const KDR::DataModels::BaseModels::PlayerInfoSimple& reply);

}  // namespace PlayerBehaviorRaise
