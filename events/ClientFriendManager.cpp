/*
 * Holds the local player's friend lists and turns friend replies into window updates and notices.
 * Requests go out through the local character and change nothing here; the lists change when a
 * FriendListUpdatedEvent arrives, and the outcome of an operation comes separately as a
 * FriendOperationResultEvent. Awake settles which manager is the instance, and Start relies on
 * that before it subscribes.
 */
#include "events/ClientFriendManager.h"

#include "events/ClientManagerPorts.h"
#include "events/EventDispatcher.h"
#include "events/IngameNotifyManager.h"
#include "platform/engine/GameObject.h"

using KDR::DataModels::BaseModels::ErrorCode;

void ClientFriendManager::Awake() {
  ClientFriendManager* current = Instance();
  if (current && current != this) {
    // Removes the whole scene object, not just this component.
    platform::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
}

void ClientFriendManager::Start() {
  // A duplicate that still gets here must not subscribe, or each reply would be handled twice.
  if (Instance() != this) return;
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientFriendManager::HandleFriendListUpdated));
  EventDispatcher::Register(GAME_EVENT_HANDLER(this, &ClientFriendManager::HandleFriendOperationResult));
}

// The handlers stay for the whole run; they go only with the object, so the bus never calls a
// destroyed manager.
void ClientFriendManager::OnDestroy() {
  // A duplicate leaves here, so its end touches neither the real manager's handlers nor the
  // instance. The check must come before ClearInstanceIf, which would make it fail.
  if (Instance() != this) return;
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientFriendManager::HandleFriendListUpdated));
  EventDispatcher::Unregister(GAME_EVENT_HANDLER(this, &ClientFriendManager::HandleFriendOperationResult));
  ClearInstanceIf(this);
}

namespace {

// Sends through the local player object with the current token; nothing without a character.
template <class... A>
void SendFriendRequest(void (IPlayerCommands::*request)(A...), const std::string& target) {
  // The token is read at the moment of sending. Without a character the request is dropped, not
  // queued.
  if (ILocalPlayer* c = ClientManagerPorts::LocalCharacter()) (c->*request)(target, ClientManagerPorts::ApiToken());
}

}  // namespace

void ClientFriendManager::RequestAddFriend(const std::string& targetUserId) {
  SendFriendRequest(&IPlayerCommands::RequestAddFriend, targetUserId);
}

void ClientFriendManager::RequestRemoveFriend(const std::string& targetUserId) {
  SendFriendRequest(&IPlayerCommands::RequestRemoveFriend, targetUserId);
}

void ClientFriendManager::RequestAcceptFriend(const std::string& targetUserId) {
  SendFriendRequest(&IPlayerCommands::RequestAcceptFriend, targetUserId);
}

void ClientFriendManager::RequestRejectFriend(const std::string& targetUserId) {
  SendFriendRequest(&IPlayerCommands::RequestRejectFriend, targetUserId);
}

void ClientFriendManager::RequestRefreshFriendList() {
  // Calls the character directly because this request has no target, which SendFriendRequest would
  // pass.
  if (ILocalPlayer* c = ClientManagerPorts::LocalCharacter()) c->RequestGetFriendList(ClientManagerPorts::ApiToken());
}

void ClientFriendManager::HandleFriendListUpdated(const FriendListUpdatedEvent& event) {
  const FriendListSnapshot& snapshot = event.snapshot;
  // A null list means "not sent" and keeps the held one, while an empty list replaces it. With
  // null friends and an empty incomingPending, the friends stay and the incoming requests are
  // cleared.
  if (!snapshot.friends.IsNull()) friends_ = snapshot.friends;
  if (!snapshot.incomingPending.IsNull()) incomingPending_ = snapshot.incomingPending;
  if (!snapshot.outgoingPending.IsNull()) outgoingPending_ = snapshot.outgoingPending;
  if (!snapshot.blocked.IsNull()) blocked_ = snapshot.blocked;
  if (IFriendWindow* window = ClientManagerPorts::View<IFriendWindow>())
    window->ReloadTabs(friends_, incomingPending_, outgoingPending_);
}

void ClientFriendManager::HandleFriendOperationResult(const FriendOperationResultEvent& event) {
  // Without a character the result is dropped, failures included.
  if (!ClientManagerPorts::LocalCharacter()) return;
  IFriendWindow* window = ClientManagerPorts::View<IFriendWindow>();
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  auto toast = [notices](const std::string& text) {
    if (notices) notices->OnToastView(text);
  };
  // Without a notice manager the text is empty; the tab and dot changes below still happen.
  auto dialog = [notices](int32_t id) { return notices ? notices->GetDialogContent(id) : std::string(); };

  if (event.errorCode != ErrorCode::Success) {
    if (notices) notices->OnToastView(event.errorCode);
    // A failure shows its code's notice and stops, so no tab or dot changes for it.
    return;
  }
  const std::string owner = event.ownerCharacterName;
  const std::string target = event.targetCharacterName;
  switch (event.operationType) {
    case FriendOperationType::Add: toast(dialog(kDialogAdded) + target); break;
    case FriendOperationType::Remove: toast(target + dialog(kDialogRemoved)); break;
    case FriendOperationType::Accept:
      // For owner Ann and target Bob: "Ann ", the joining word, " Bob", then the accepted text.
      // The other messages add no spaces of their own.
      toast(owner + " " + dialog(kDialogAnd) + " " + target + dialog(kDialogAccepted));
      if (window && window->IsOpen()) window->SwitchTab(0);
      break;
    case FriendOperationType::ReceiveInvite:
      toast(owner + dialog(kDialogInviteReceived));
      if (window && window->IsOpen()) {
        // An open window goes straight to tab 1 and needs no marks.
        window->SwitchTab(1);
      } else {
        if (window) window->ActiveNotifyNewRequest(true);
        // Set even when no friend window exists, so the request still leaves a mark.
        ClientManagerPorts::SetDot(kFriendDot, true);
        if (IHudMenuDots* hud = ClientManagerPorts::View<IHudMenuDots>()) {
          hud->ActiveNewNotifyHUDMenu(true);
          hud->ActiveNewNotify(IHudMenuDots::kFriendElement, true);
        }
      }
      break;
    case FriendOperationType::RejectInvite: toast(dialog(kDialogRejected) + target); break;
    default:  // Block, Unblock, Get, HasBeenRemove show nothing
      break;
  }
}
