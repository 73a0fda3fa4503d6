/*
 * Ties connections to accounts and player objects on the server, and turns the server's refusals
 * and redirects into client reactions. The shared state is onlinePlayers, which maps a connection
 * id to an account name: an entry must exist before OnServerAddPlayer runs, or the connection is
 * dropped, and OnServerDisconnect erases it. Refusals leave through ServerSendError as an
 * ErrorMsg. On the client, OnClientError raises the signal for subscribers and then, with a UI
 * present, resets the login view, shows what NoticeFor picked and disconnects if the message asks
 * for it. A redirect is saved for the account before the session is routed to the named server.
 */
#include "session/NetworkManagerMMO.h"

#include <cmath>

#include "core/log/BattleManagerLog.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/ErrorCode.h"
#include "events/IngameNotifyManager.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "session/AccountNames.h"
#include "session/ClientConnectionService.h"
#include "session/ClientManager.h"
#include "session/LoginView.h"
#include "session/NetworkAuthenticatorMMO.h"
#include "ui/UIManager.h"
#include "ui/ports/ISettingWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ErrorType;
using BM::GameLogType;

namespace {

struct Signals {
  KDR::Signal<const BM::ErrorMsg&> errorReceived;
  KDR::Signal<const BM::LoginSuccessMsg&> loginSuccessReceived;
};

// The function-local static is built on the first call, so code that subscribes during start-up
// cannot reach the signals before they exist.
Signals& S() {
  static const platform::ContextLocal<Signals> signals;
  return signals.Get();
}

// Plain ASCII ranges keep the answer independent of the locale. A byte of a multi-byte UTF-8
// character matches none of them and is refused, whether char is signed or not.
bool IsWordCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

// Gives null when there is no current manager or it is of another type, so callers must check the
// result.
NetworkManagerMMO* NetworkManagerMMO::Instance() {
  return dynamic_cast<NetworkManagerMMO*>(platform::NetworkManager::Instance());
}

KDR::Signal<const BM::ErrorMsg&>& NetworkManagerMMO::OnErrorReceived() { return S().errorReceived; }
KDR::Signal<const BM::LoginSuccessMsg&>& NetworkManagerMMO::OnLoginSuccessReceived() {
  return S().loginSuccessReceived;
}

// The limit counts bytes, which equals characters for any name that passes, since the allowed set
// is single-byte. With a limit of 5, "Ann_7" passes, "Ann_77" is too long and "Ann 7" fails at the
// space.
bool NetworkManagerMMO::IsAllowedCharacterName(std::string_view name) const {
  if (name.empty() || static_cast<int64_t>(name.size()) > characterNameMaxLength) return false;
  for (char c : name)
    if (!IsWordCharacter(c)) return false;
  return true;
}

// Used here for the log line of ServerSendError; the client receives the ErrorType itself. Errors
// that are not about logging in, such as ChangePassFail, fall through to None.
LoginRejectReason NetworkManagerMMO::ToLoginRejectReason(ErrorType errorType) {
  switch (errorType) {
    case ErrorType::UsernameFormatFail: return LoginRejectReason::UsernameFormatFail;
    case ErrorType::LoginFail: return LoginRejectReason::LoginFail;
    case ErrorType::OutDated: return LoginRejectReason::OutDated;
    case ErrorType::ServerMaintenance: return LoginRejectReason::ServerMaintenance;
    case ErrorType::PasswordLimited: return LoginRejectReason::PasswordLimited;
    case ErrorType::IPLimited: return LoginRejectReason::IPLimited;
    case ErrorType::AccountExisted: return LoginRejectReason::AccountExisted;
    case ErrorType::AccountNotExist: return LoginRejectReason::AccountNotExist;
    case ErrorType::AccountLocked: return LoginRejectReason::AccountLocked;
    case ErrorType::TransferInProgress: return LoginRejectReason::TransferInProgress;
    case ErrorType::RegisterDisabled: return LoginRejectReason::RegisterDisabled;
    case ErrorType::QuickLoginDisabled: return LoginRejectReason::QuickLoginDisabled;
    case ErrorType::AccountDeleted: return LoginRejectReason::AccountDeleted;
    case ErrorType::AccountBanned: return LoginRejectReason::AccountBanned;
    case ErrorType::AccountAlreadyOnline: return LoginRejectReason::AccountAlreadyOnline;
    case ErrorType::IPBanned: return LoginRejectReason::IPBanned;
    case ErrorType::PhoneLoginFail: return LoginRejectReason::PhoneLoginFail;
    case ErrorType::PhoneOtpInvalid: return LoginRejectReason::PhoneOtpInvalid;
    // Shares its reason with PhoneLoginFail, so in the log the two are told apart by the Error
    // field, not by Reason.
    case ErrorType::PhoneOtpRateLimited: return LoginRejectReason::PhoneLoginFail;
    default: return LoginRejectReason::None;
  }
}

// The kind decides how to read the result: number is a dialog number for Dialog and an ErrorCode
// value for ErrorCode, while Text uses the text and leaves number at 0. Check kind before using
// either field.
LoginErrorNotice NetworkManagerMMO::NoticeFor(ErrorType errorType, bool fromLoginButton) {
  using Kind = LoginErrorNotice::Kind;
  auto dialog = [](int32_t n) { return LoginErrorNotice{Kind::Dialog, n, {}}; };
  auto code = [](BM::ErrorCode c) { return LoginErrorNotice{Kind::ErrorCode, static_cast<int32_t>(c), {}}; };
  auto text = [](const char* t) { return LoginErrorNotice{Kind::Text, 0, t}; };
  switch (errorType) {
    case ErrorType::UsernameFormatFail: return dialog(33);
    // The same refusal has two dialogs: 31 if the login view's isLogin was set, 32 otherwise. A
    // failed account link also shows 32.
    case ErrorType::LoginFail: return dialog(fromLoginButton ? 31 : 32);
    case ErrorType::OutDated: return dialog(18);
    case ErrorType::ChangePassFail: return dialog(428);
    case ErrorType::ServerMaintenance: return dialog(152);
    case ErrorType::LinkAccountFail: return dialog(32);
    case ErrorType::PasswordLimited: return dialog(378);
    case ErrorType::IPLimited: return dialog(381);
    case ErrorType::AccountExisted: return dialog(400);
    case ErrorType::AccountNotExist: return dialog(401);
    case ErrorType::ForgetPassFail: return dialog(421);
    case ErrorType::VerifyForgetPassFail: return dialog(422);
    case ErrorType::AccountLocked: return dialog(508);
    case ErrorType::TransferInProgress: return dialog(1065);
    case ErrorType::RegisterDisabled: return code(BM::ErrorCode::RegisterDisabled);
    case ErrorType::QuickLoginDisabled: return code(BM::ErrorCode::QuickLoginDisabled);
    case ErrorType::AccountDeleted: return text("This account has been deleted.");
    case ErrorType::AccountBanned: return text("This account has been banned.");
    case ErrorType::AccountAlreadyOnline: return text("This account is already online.");
    case ErrorType::IPBanned: return text("This IP address has been banned.");
    case ErrorType::PhoneLoginFail: return code(BM::ErrorCode::UnknownError);
    case ErrorType::PhoneOtpInvalid: return code(BM::ErrorCode::OtpInvalid);
    case ErrorType::PhoneOtpRateLimited: return code(BM::ErrorCode::RequestOnCooldown);
    default: return {};
  }
}

// ---- server

void NetworkManagerMMO::ServerSendError(platform::RemoteClient* connection, ErrorType errorType,
                                        bool causesDisconnect) {
  const std::string id = connection ? std::to_string(connection->connectionId()) : std::string();
  BattleManagerLog::Log(GameLogType::Info, "[LoginReject] ConnId=" + id + " Error=" + KDR::EnumName(errorType) +
                                               " Reason=" + KDR::EnumName(ToLoginRejectReason(errorType)) +
                                               " Disconnect=" + (causesDisconnect ? "True" : "False"));
  // The flag is just data for the client; nothing is closed here. A caller that wants the
  // connection gone must call Disconnect() itself afterwards, as OnServerAddPlayer does. With a
  // null connection the refusal is still logged, with an empty id.
  if (connection) connection->Send(BM::ErrorMsg{errorType, causesDisconnect});
}

// An empty string means no account is held for this connection, and OnServerAddPlayer relies on
// that to turn it away. The lookup uses find, so asking adds no entry.
std::string NetworkManagerMMO::AccountOf(const platform::RemoteClient* connection) const {
  if (!connection) return {};
  auto it = onlinePlayers.find(connection->connectionId());
  return it == onlinePlayers.end() ? std::string() : it->second;
}

// Walks the entries and compares names exactly, including case. An entry whose connection can no
// longer be found is passed over: if ids 4 and 9 both hold the account and 4 is gone, 9 is still
// returned.
platform::RemoteClient* NetworkManagerMMO::ConnectionOf(std::string_view account) const {
  for (const auto& [id, name] : onlinePlayers)
    if (name == account)
      if (platform::RemoteClient* connection = platform::NetworkServer::FindConnection(id)) return connection;
  return nullptr;
}

platform::Transform* NetworkManagerMMO::GetStartPosition() {
  // Empty references go first, so that front() below yields a usable transform.
  std::erase_if(startPositions, [](const platform::Ref<platform::Transform>& t) { return !t; });
  if (startPositions.empty()) return nullptr;
  platform::Transform* start = startPositions.front().get();
  // This moves the start transform itself to the origin. Its own placement therefore does not
  // reach the player; its rotation does, through OnServerAddPlayer.
  start->SetPosition(platform::Vector3{0, 0, 0});
  return start;
}

// Accepts any position unchanged. An empty result would mean the player has no place, which
// OnServerAddPlayer answers with an error and a disconnect.
std::optional<platform::Vector3> NetworkManagerMMO::ResolveSpawnPosition(platform::Vector3 position,
                                                                         const std::string&) {
  return position;
}

// The object is created, placed, named and bound to its account before it is registered for the
// connection. From Instantiate on, each failing exit has to destroy the player, or it would stay
// in the world without an owner.
void NetworkManagerMMO::OnServerAddPlayer(platform::RemoteClient* connection) {
  if (!connection) return;
  const std::string account = AccountOf(connection);
  if (account.empty()) {
    connection->Disconnect();
    return;
  }
  if (connection->identity()) return;  // one player per connection
  platform::Transform* start = GetStartPosition();
  platform::GameObject* player = Instantiate(playerPrefab);
  if (!player) {
    platform::Debug::LogError("[NetworkManagerMMO] no player template: " + connection->ToString() + " gets no player");
    // The error has to go out before Disconnect(), while there is still a connection to carry it.
    ServerSendError(connection, ErrorType::LoginFail, true);
    connection->Disconnect();
    return;
  }
  // Without a start transform the new object's own position is used, so a missing start does not
  // block the login.
  const platform::Vector3 position = start ? start->position() : player->transform().position();
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const std::optional<platform::Vector3> spawn = ResolveSpawnPosition(position, account);
  if (!spawn) {
    // A player without a place would leave the client waiting for its own time-out.
    BattleManagerLog::Log(GameLogType::Warning, "[NetworkManagerMMO] No start position for " + connection->ToString());
    platform::Destroy(player);
    ServerSendError(connection, ErrorType::LoginFail, true);
    connection->Disconnect();
    return;
  }
  // Only x and y come from the resolver; z stays that of the start. A resolved (5, 3, 9) with a
  // start z of 0 puts the player at (5, 3, 0).
  player->transform().SetPosition(platform::Vector3{spawn->x, spawn->y, position.z});
  if (start) player->transform().localRotation = start->localRotation;
  player->SetName("Player [connId=" + std::to_string(connection->connectionId()) + "]");
  // The object answers for this account only, and its first state already names it.
  if (auto* playerObject = player->GetComponent<IPlayerBehavior>()) playerObject->SetAuthenticatedAccount(account);
  if (!platform::NetworkServer::AddPlayerForConnection(connection, player)) {
    platform::Destroy(player);
    connection->Disconnect();
    return;
  }
  // The hub hears of the player after registration has succeeded, so it is not handed an object
  // that the failure branch above destroys.
  if (hub) hub->AddPlayerForConnection(connection, player);
}

// The order matters: while the authenticator and the hub clean up, the onlinePlayers entry is
// still there, so AccountOf still names the account. Erasing it earlier would give them an empty
// name.
void NetworkManagerMMO::OnServerDisconnect(platform::RemoteClient* connection) {
  if (auto* auth = dynamic_cast<NetworkAuthenticatorMMO*>(authenticator.get())) auth->OnServerDisconnected(connection);
  if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get()) hub->OnDisconnected(connection);
  if (connection) onlinePlayers.erase(connection->connectionId());
  platform::NetworkServer::DestroyPlayerForConnection(connection);
}

// ---- client

void NetworkManagerMMO::OnStartClient() {
  // Both handlers capture a plain this, so the manager has to outlive their registration.
  platform::NetworkClient::RegisterHandler<BM::ErrorMsg>([this](const BM::ErrorMsg& msg) { OnClientError(msg); },
                                                         false);
  platform::NetworkClient::RegisterHandler<BM::LoginRedirectMsg>(
      [this](const BM::LoginRedirectMsg& msg) { OnClientLoginRedirect(msg); }, false);
}

void NetworkManagerMMO::OnClientError(const ErrorMsg& msg) {
  BattleManagerLog::Log(GameLogType::Debug, "OnClientError: " + KDR::EnumName(msg.errorType));
  // Raised before the UI lookup, so subscribers get the error even when no UI exists.
  S().errorReceived.Raise(msg);
  UIManager* ui = UIManager::instance();
  if (!ui) return;
  LoginView* loginView = ui->FindView<LoginView>();
  // Read before Reset(), so the choice between dialogs 31 and 32 rests on the view's state when
  // the error arrived.
  const bool fromLoginButton = loginView && loginView->isLogin;
  if (loginView) loginView->Reset();

  ISettingWindow* settings = ui->FindViewWith<ISettingWindow>();
  // The settings window is told in addition to the notice below: a failed password change reaches
  // OnChangePassFail() and also shows dialog 428.
  if (settings && msg.errorType == ErrorType::ChangePassFail) settings->OnChangePassFail();
  if (settings && msg.errorType == ErrorType::LinkAccountFail) settings->OnLinkAccounFail();
  if (msg.errorType == ErrorType::OutDated) BattleManagerLog::Log(GameLogType::Debug, "Update required");

  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) {
    const LoginErrorNotice notice = NoticeFor(msg.errorType, fromLoginButton);
    switch (notice.kind) {
      case LoginErrorNotice::Kind::Dialog:
        // The outdated-client dialog takes two actions: the first opens the store link, the second
        // does nothing.
        if (msg.errorType == ErrorType::OutDated)
          notices->Notify(
              notice.number,
              [] {
                // The session is looked up when the action runs, not captured, because the dialog
                // may be answered after the session has gone.
                if (ClientManager* session = ClientManager::Instance()) session->OpenStoreLink();
              },
              [] {});
        else
          notices->Notify(notice.number);
        break;
      case LoginErrorNotice::Kind::ErrorCode: notices->Notify(static_cast<BM::ErrorCode>(notice.number)); break;
      case LoginErrorNotice::Kind::Text: notices->Notify(notice.text); break;
      case LoginErrorNotice::Kind::None: break;
    }
  }
  // Comes last, so the notice has been requested before the connection is closed.
  if (msg.causesDisconnect) ClientConnectionService::Disconnect(ClientDisconnectReason::Error, true);
}

void NetworkManagerMMO::OnClientLoginRedirect(const LoginRedirectMsg& msg) {
  BattleManagerLog::Log(GameLogType::Info, "[NetworkManagerMMO] Received LoginRedirectMsg. currentServer=" +
                                               msg.currentServer.str() + ", reason=" + msg.reason.str());
  ClientManager* session = ClientManager::Instance();
  if (!session || msg.currentServer.empty()) return;
  // The key is built from originalServer, not from the redirect's target, so a second redirect
  // overwrites the same record instead of starting another while name and original server stay the
  // same.
  const std::string key = AccountNames::AccountKey(session->myUsername, session->originalServer);
  // Stored before routing, so the record does not depend on the new connection succeeding.
  session->SaveCurrentServerForAccount(key, msg.currentServer);
  session->RouteToServer(msg.currentServer);
}

void NetworkManagerMMO::OnClientDisconnect() {
  // The service is told of the loss before StopClient() shuts the client down.
  ClientConnectionService::OnClientDisconnected();
  // The platform's client is over with its connection; the next login starts it again.
  StopClient();
}
