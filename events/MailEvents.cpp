/*
 * Turns mail, friend, shop and player-info replies into events on EventDispatcher. Four mail
 * actions share RaiseOnSuccess, which sends either the event or the error notice, never both; the
 * other replies are raised without looking at their code.
 */
#include "events/MailEvents.h"

#include "events/EventDispatcher.h"

namespace BM = KDR::DataModels::BaseModels;

namespace {

// Works for any reply with an ErrorCode member, and the reply itself becomes the event.
template <class Reply>
void RaiseOnSuccess(const Reply& reply, const ErrorNotice& notice) {
  if (reply.ErrorCode != BM::ErrorCode::Success) {
    // An empty callback is allowed; the failure then passes without notice or event.
    if (notice) notice(reply.ErrorCode);
    return;
  }
  EventDispatcher::Raise(reply);
}

}  // namespace

namespace PlayerBehaviorRaise {

void RpcClaimAllMail(const BM::ClaimAllMailDatasResponse& reply, const ErrorNotice& notice) {
  RaiseOnSuccess(reply, notice);
}
void RpcCreateMail(const BM::CreateMailDataResponse& reply, const ErrorNotice& notice) {
  RaiseOnSuccess(reply, notice);
}
void RpcDeleteAllMail(const BM::DeleteAllMailDatasResponse& reply, const ErrorNotice& notice) {
  RaiseOnSuccess(reply, notice);
}
void RpcUpdateStateMail(const BM::UpdateMailDataResponse& reply, const ErrorNotice& notice) {
  RaiseOnSuccess(reply, notice);
}
void RpcInitGetMailDatas(const BM::InitMailDatasResponse& reply) { EventDispatcher::Raise(reply); }

void TargetFriendOperationResult(const platform::Str& localUserName, const BM::AddFriendResponse& reply,
                                 const std::function<void(const BM::FriendListSnapshot&)>& updateFriendCache) {
  // The cache is refreshed before either event, so a listener that reads it finds this snapshot
  // and not the previous list.
  if (updateFriendCache) updateFriendCache(reply.Snapshot);
  EventDispatcher::Raise(BM::FriendListUpdatedEvent{localUserName, reply.Snapshot});
  EventDispatcher::Raise(BM::FriendOperationResultEvent{reply.OwnerCharacterName, reply.TargetCharacterName,
                                                        reply.OperationType, reply.ErrorCode});
}

// A null shopData still raises the event, so listeners must check the pointer.
void RpcGetShopData(std::shared_ptr<BM::ShopData> shopData) { EventDispatcher::Raise(OnGetShop{std::move(shopData)}); }
void RpcGetPlayerInfoSimpleResult(const BM::PlayerInfoSimple& reply) { EventDispatcher::Raise(reply); }

}  // namespace PlayerBehaviorRaise
