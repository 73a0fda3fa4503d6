/*
 * Runs both ends of the login handshake. The client sends one login message built from the
 * session's fields; the server checks it, answers with a success, a redirect, a code request or an
 * error, and then accepts or rejects the connection. Password recovery and account changes go
 * through the same object. Slow hashes and store lookups answer through callbacks, so server work
 * is split into steps: stepsUnderWay_ marks a connection whose step is waiting,
 * pendingPhoneLogins_ holds the code it must still enter, and onlinePlayers in the network manager
 * ties its id to an account.
 */
#include "session/NetworkAuthenticatorMMO.h"

#include <openssl/rand.h>

#include <filesystem>
#include <limits>

#include "core/log/BattleManagerLog.h"
#include "core/scene/SceneUtilsDevice.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsCommon.h"
#include "data/ports/IDataHub.h"
#include "data/records/AccountInfo.h"
#include "data/records/ServerConfig.h"
#include "events/IngameNotifyManager.h"
#include "net/NetworkPoolManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/engine/Task.h"
#include "platform/replication/MessageHandlers.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkServer.h"
#include "session/AccountNames.h"
#include "session/ClientConnectionService.h"
#include "session/ClientManager.h"
#include "session/LoginGuardRules.h"
#include "session/LoginLockJournal.h"
#include "session/LoginView.h"
#include "session/NetworkManagerMMO.h"
#include "session/OtpAttemptLimiter.h"
#include "session/OtpSecurityRules.h"
#include "session/WalletPinLockout.h"
#include "session/ports/IMmoAdminApiManager.h"
#include "ui/UIManager.h"
#include "ui/ports/ISeasonWindows.h"
#include "ui/ports/ISettingWindow.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::AuthenticateMethod;
using BM::ErrorType;
using BM::GameLogType;
using BM::LoginType;

namespace {

// Put in front of the server's log lines and concatenated as a std::string, because two character
// pointers cannot be joined with +.
constexpr const char* kTag = "[NetworkAuthenticator] ";

void Info(const std::string& text) { BattleManagerLog::Log(GameLogType::Info, text); }

// The wire form of a password: the MD5 text of name and password joined in that order, so
// Digest("bob", "x1") hashes "bobx1". Client and server both call this, and the name has to be the
// one without its region suffix on both sides; a digest made over "bob_2" would not match one made
// over "bob".
std::string Digest(std::string_view userName, std::string_view password) {
  return DataUtils::Md5Sum(std::string(userName) + std::string(password));
}

// Makes two lower-case hex characters of each random byte, high half first: 0xA7 gives "a7", and
// 16 bytes give 32 characters. When RAND_bytes reports failure the result is the empty string,
// since nothing has been appended yet.
std::string RandomHex(std::size_t bytes) {
  std::string out;
  std::vector<unsigned char> raw(bytes);
  if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) return out;
  static constexpr char kHex[] = "0123456789abcdef";
  for (unsigned char b : raw) {
    out += kHex[b >> 4];
    out += kHex[b & 15];
  }
  return out;
}

// The original server of an account key: the part after its last "_".
std::string ServerOf(std::string_view account) {
  // Splitting at the last "_" lets the name itself contain one: "a_b_3" gives "3". A key without
  // "_" gives an empty string, and so does one that ends in it, because substr at the very end of
  // a string is allowed and empty.
  const std::size_t last = account.rfind('_');
  return last == std::string_view::npos ? std::string() : std::string(account.substr(last + 1));
}

// Puts a default-made configuration in place of a missing one, so callers can read serverIndex
// through the result, or send it, without a null check.
std::shared_ptr<BM::ServerConfig> ConfigToSend(BM::IDataHub& hub) {
  std::shared_ptr<BM::ServerConfig> config = hub.GetServerConfig();
  return config ? config : std::make_shared<BM::ServerConfig>();
}

}  // namespace

// Constructor and destructor are defined here because this file includes the full LoginLockJournal
// type, which lockJournal_ needs in order to destroy what it owns.
NetworkAuthenticatorMMO::NetworkAuthenticatorMMO() = default;
NetworkAuthenticatorMMO::~NetworkAuthenticatorMMO() = default;

// Goes through the network manager's current authenticator. The result is null when there is no
// manager, no authenticator, or one of another type, so callers have to test it.
NetworkAuthenticatorMMO* NetworkAuthenticatorMMO::Find() {
  platform::NetworkManager* network = platform::NetworkManager::Instance();
  return network ? dynamic_cast<NetworkAuthenticatorMMO*>(network->authenticator.get()) : nullptr;
}

// Looks the network manager up on first use and keeps it; while none exists the lookup is repeated
// at the next call. The result can be null, and the callers here test it before use.
NetworkManagerMMO* NetworkAuthenticatorMMO::Manager() {
  if (!manager) manager = NetworkManagerMMO::Instance();
  return manager.get();
}

std::string NetworkAuthenticatorMMO::StripRegionSuffix(const std::string& account, const std::string& server) {
  return AccountNames::StripRegionSuffix(account, server);
}

// Applies the shared name rule with this object's accountMaxLength, so a changed limit takes
// effect for logins and for linked names alike.
bool NetworkAuthenticatorMMO::IsAllowedAccountName(std::string_view account) const {
  return AccountNames::IsAllowedAccountName(account, accountMaxLength);
}

// Moves quick login and phone login out of loginType and into authenticateMethod: {QuickLogin, x}
// becomes {Login, QuickLogin}, and {Phone, x} becomes {Login, Phone}. OnServerLogin1 must call
// this before it branches, because its phone branch tests authenticateMethod alone. Other login
// types pass through unchanged, with the method the client sent.
void NetworkAuthenticatorMMO::NormalizeLoginMessage(Login1Msg& msg) {
  if (msg.loginType == LoginType::QuickLogin) {
    msg.loginType = LoginType::Login;
    msg.authenticateMethod = AuthenticateMethod::QuickLogin;
  } else if (msg.loginType == LoginType::Phone) {
    msg.loginType = LoginType::Login;
    msg.authenticateMethod = AuthenticateMethod::Phone;
  }
}

// Moves the position to the end of the data: at position 10 with 30 bytes remaining it goes to 40.
// After a failed read this keeps the leftover bytes from being taken for a further message.
void NetworkAuthenticatorMMO::ConsumeRemaining(platform::NetworkReader& reader) {
  reader.SetPosition(reader.Position() + reader.Remaining());
}

// Reads ahead without consuming: the first two strings are skipped, the third is the version and
// the fourth the platform. The order must follow the field order of the login message on the wire.
// Whatever happens, the reader goes back to where it stood, so the full read that follows starts
// at the first field. Both outputs are cleared when a read throws, and the result is true only if
// neither is empty.
bool NetworkAuthenticatorMMO::TryPeekLoginVersion(platform::NetworkReader& reader, std::string& version,
                                                  std::string& platform) {
  const std::size_t start = reader.Position();
  version.clear();
  platform.clear();
  bool ok = false;
  try {
    reader.ReadString();
    reader.ReadString();
    version = reader.ReadString().str();
    platform = reader.ReadString().str();
    ok = !version.empty() && !platform.empty();
  } catch (const std::exception&) {
    version.clear();
    platform.clear();
  }
  reader.SetPosition(start);
  return ok;
}

// ==== server ====

void NetworkAuthenticatorMMO::OnStartServer() {
  // The pools are made ready before a handler is registered, so no login can arrive ahead of them.
  // The client does the same when its login succeeds.
  if (NetworkPoolManager* pools = NetworkPoolManager::Instance()) pools->Initialize();
  // A journal that already exists is kept if the server is started again without a stop;
  // OnStopServer drops it, and the next start makes a new one. It is handed the three shared
  // limiters, the same objects the login, code and PIN checks consult, so locks are counted in one
  // place.
  if (!lockJournal_)
    lockJournal_ = std::make_unique<LoginLockJournal>(
        (std::filesystem::path(platform::Application::persistentDataPath()) / LoginLockJournal::kFileName).string(),
        OtpAttemptLimiter::Shared(), AccountLoginThrottle::Shared(), WalletPinLockout::Shared(),
        accountChangeLimits.account);
  using platform::NetworkServer;
  using platform::RemoteClient;
  // Login is taken raw so that OnServerLogin1Raw can catch an unreadable message itself and answer
  // it with an error. The false passed here and in the next three registrations lets a message
  // through before the connection has logged in; the account-change handlers further down leave it
  // out.
  NetworkServer::RegisterRawHandler<Login1Msg>(
      [this](RemoteClient& c, platform::NetworkReader& r, int) { OnServerLogin1Raw(c, r); }, false);
  NetworkServer::RegisterHandler<BM::PhoneVerifyOtpMsg>(
      [this](RemoteClient& c, const BM::PhoneVerifyOtpMsg& m) { OnServerPhoneVerifyOtp(c, m); }, false);
  // The client sends the bare account name, and the key is completed with this server's own index.
  // Without a hub or a configuration the index is empty.
  NetworkServer::RegisterHandler<BM::ForgetPasswordMsg>(
      [this](RemoteClient& c, const BM::ForgetPasswordMsg& m) {
        BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
        const std::string server = hub && hub->GetServerConfig() ? hub->GetServerConfig()->serverIndex.str() : "";
        HandleForgetPassword(c, AccountNames::AccountKey(m.account, server), m.email);
      },
      false);
  // Built like the request handler above: both must form the same key from the same name, or the
  // code stored by the first message would not be found by the second.
  NetworkServer::RegisterHandler<BM::VerifyForgetPasswordMsg>(
      [this](RemoteClient& c, const BM::VerifyForgetPasswordMsg& m) {
        BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
        const std::string server = hub && hub->GetServerConfig() ? hub->GetServerConfig()->serverIndex.str() : "";
        HandleVerifyForgetPassword(c, AccountNames::AccountKey(m.account, server), m.email, m.otp, m.newPassword);
      },
      false);
  // Account changes only on a connection that logged in, for its own account.
  NetworkServer::RegisterHandler<BM::ChangePassMsg1>(
      [this](RemoteClient& c, const BM::ChangePassMsg1& m) { OnServerChangePass1(c, m); });
  NetworkServer::RegisterHandler<BM::LinkAccountMsg1>(
      [this](RemoteClient& c, const BM::LinkAccountMsg1& m) { OnServerLinkAccount1(c, m); });
  NetworkServer::RegisterHandler<BM::UpdateInfoMsg>(
      [this](RemoteClient& c, const BM::UpdateInfoMsg& m) { OnServerUpdateInfo(c, m); });
}

void NetworkAuthenticatorMMO::OnStopServer() { lockJournal_.reset(); }

// Nothing to do when a connection opens: the client speaks first, with the message
// OnClientAuthenticate sends, and the login handler takes it from there.
void NetworkAuthenticatorMMO::OnServerAuthenticate(platform::RemoteClient*) {}

// Drops what is kept under this connection's id. A step still waiting on a hash or the store is
// not cancelled; ResumeLater finds the connection gone and skips it, so its EndStep does not run
// and the mark has to be cleared here.
void NetworkAuthenticatorMMO::OnServerDisconnected(platform::RemoteClient* connection) {
  if (!connection) return;
  pendingPhoneLogins_.erase(connection->connectionId());
  stepsUnderWay_.erase(connection->connectionId());
}

// The single way to turn a request down. The error goes out before ServerReject, so it is queued
// while the connection still stands. With causesDisconnect false the connection, its pending code
// and its step mark are kept, which is what lets a player try a second code. With true both
// entries are erased, so an iterator or reference into pendingPhoneLogins_ must not be used after
// the call. The reason text is for the log and is not sent.
void NetworkAuthenticatorMMO::Refuse(platform::RemoteClient& connection, ErrorType error, bool causesDisconnect,
                                     std::string_view why) {
  Info(std::string(kTag) + "Login refused on " + connection.ToString() + ": " + std::string(why));
  if (NetworkManagerMMO* network = Manager())
    network->ServerSendError(&connection, error, causesDisconnect);
  else
    connection.Send(BM::ErrorMsg{error, causesDisconnect});
  if (causesDisconnect) {
    pendingPhoneLogins_.erase(connection.connectionId());
    stepsUnderWay_.erase(connection.connectionId());
    ServerReject(&connection);
  }
}

// Enters the account under the connection id before ServerAccept, so whatever acceptance sets off
// can already ask AccountOf. After AcceptOnceStored this writes the same value a second time,
// which changes nothing.
void NetworkAuthenticatorMMO::Accept(platform::RemoteClient& connection, const std::string& account) {
  if (NetworkManagerMMO* network = Manager()) network->onlinePlayers[connection.connectionId()] = account;
  Info(std::string(kTag) + "Login accepted for " + account + " on " + connection.ToString());
  ServerAccept(&connection);
}

namespace {

// A step of the handshake that runs once a slow hash or the store has answered (a frame or more
// later): it runs only while the authenticator and the connection are both still there. Connection ids are never
// reused, so a later connection cannot receive another's answer.
template <class Step>
auto ResumeLater(NetworkAuthenticatorMMO* self, platform::RemoteClient& connection, Step step) {
  // Keeps the connection's id and not its address, because the object may be destroyed before the
  // answer comes. Steps therefore receive the connection as an argument and must not capture the
  // reference from the calling method. The lambda is mutable so that a step can move its own
  // captures.
  return [ref = platform::Ref<NetworkAuthenticatorMMO>(self), id = connection.connectionId(),
          step = std::move(step)](auto&&... args) mutable {
    NetworkAuthenticatorMMO* auth = ref.get();
    platform::RemoteClient* c = platform::NetworkServer::FindConnection(id);
    // When either one is gone the answer is dropped without a trace: nothing is sent, and clean-up
    // written inside the step does not run. Bookkeeping tied to the connection must also be
    // cleared in OnServerDisconnected.
    if (auth && c) step(*auth, *c, std::forward<decltype(args)>(args)...);
  };
}

}  // namespace

// Marks the connection as waiting for an answer. The result is false if it was marked already, and
// the set then stays as it was, since the marks do not nest: one EndStep clears the mark however
// often BeginStep was called. Login paths ignore the result because OnServerLogin1Raw has turned
// marked connections away beforehand; handlers that a client can call at will test it.
bool NetworkAuthenticatorMMO::BeginStep(platform::RemoteClient& connection) {
  return stepsUnderWay_.insert(connection.connectionId()).second;
}

// Run first in a resumed step, before a follow-up method that may mark the connection again. Left
// out, the mark would stay and the connection's next request would be turned away as a second one.
void NetworkAuthenticatorMMO::EndStep(platform::RemoteClient& connection) {
  stepsUnderWay_.erase(connection.connectionId());
}

// Calls back once the hub reports whether the changes made so far are stored. Make the change and
// call SaveAccount first, then this. Without a hub the answer is false and comes at once, inside
// this call. If the connection or this object is gone by then, the callback is not run, so it must
// not hold work the account depends on.
void NetworkAuthenticatorMMO::OnceStored(platform::RemoteClient& connection,
                                         std::function<void(platform::RemoteClient&, bool stored)> answer) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return answer(connection, false);
  hub->WhenStored([self = platform::Ref<NetworkAuthenticatorMMO>(this), id = connection.connectionId(),
                   answer = std::move(answer)](bool stored) {
    platform::RemoteClient* c = platform::NetworkServer::FindConnection(id);
    if (self && c) answer(*c, stored);
  });
}

// Enters the account as online before waiting for the store, which reserves it: a second
// connection logging in to the same account meanwhile finds it through ConnectionOf and is
// refused, and a second login on this connection is refused through AccountOf. Once stored, the
// success message goes out first and the acceptance follows. An empty logAction leaves out the log
// line. Capturing this is sound because OnceStored checks the object before calling.
void NetworkAuthenticatorMMO::AcceptOnceStored(platform::RemoteClient& connection, const std::string& account,
                                               std::function<void(platform::RemoteClient&)> sendSuccess,
                                               std::string logAction) {
  if (NetworkManagerMMO* network = Manager()) network->onlinePlayers[connection.connectionId()] = account;
  OnceStored(connection, [this, account, sendSuccess = std::move(sendSuccess), logAction = std::move(logAction)](
                             platform::RemoteClient& c, bool stored) {
    // The reservation is taken back before the refusal, so the player can try again without being
    // told the account is already online.
    if (!stored) {
      if (NetworkManagerMMO* network = Manager()) network->onlinePlayers.erase(c.connectionId());
      Refuse(c, ErrorType::ServerMaintenance, true, "the account could not be stored");
      return;
    }
    sendSuccess(c);
    if (!logAction.empty()) Info(std::string(kTag) + logAction + " of " + account);
    Accept(c, account);
  });
}

// Reads the message inside a try block, because its bytes come from a client that has not logged
// in. Malformed data ends in a LoginFail and a disconnect, with the rest of the reader consumed,
// and no exception leaves the handler.
void NetworkAuthenticatorMMO::OnServerLogin1Raw(platform::RemoteClient& connection, platform::NetworkReader& reader) {
  std::string version, platformName;
  TryPeekLoginVersion(reader, version, platformName);
  Login1Msg msg;
  try {
    msg = platform::MessageHandlers::ReadWhole<Login1Msg>(reader);
  } catch (const std::exception&) {
    ConsumeRemaining(reader);
    Refuse(connection, ErrorType::LoginFail, true, "unreadable login message");
    return;
  }
  // One login per connection, and none while the previous one waits for its hash.
  if (connection.isAuthenticated || (Manager() && !Manager()->AccountOf(&connection).empty()) ||
      stepsUnderWay_.count(connection.connectionId())) {
    Refuse(connection, ErrorType::LoginFail, true, "a second login on one connection");
    return;
  }
  OnServerLogin1(connection, std::move(msg));
}

// Sorts one login message by kind. The order matters: normalising comes first because the branches
// read its result, a waiting phone code is dropped because a new login replaces it, and the name
// check stands ahead of every lookup. Recovery requests may also arrive in this message form, and
// then use msg.account as the full key. What is left is a password login, a quick login or a
// registration, which the validation service decides.
void NetworkAuthenticatorMMO::OnServerLogin1(platform::RemoteClient& connection, Login1Msg msg) {
  NormalizeLoginMessage(msg);
  pendingPhoneLogins_.erase(connection.connectionId());
  if (!IsAllowedAccountName(msg.account)) {
    Refuse(connection, ErrorType::UsernameFormatFail, true, "account name");
    return;
  }
  if (msg.loginType == LoginType::ForgetPass) {
    HandleForgetPassword(connection, msg.account, msg.email);
    return;
  }
  if (msg.loginType == LoginType::VerifyForgetPass) {
    HandleVerifyForgetPassword(connection, msg.account, msg.email, msg.otp, msg.password);
    return;
  }
  if (msg.authenticateMethod == AuthenticateMethod::Phone) {
    HandlePhoneLogin(connection, msg);
    return;
  }
  // The result can be ignored here, since a connection with a step under way has been refused
  // before this method is called. The mark holds off another login until the validation answers.
  BeginStep(connection);
  const std::string action = msg.loginType == LoginType::Register ? "Register" : "Login";
  // The message and the action word are copied into the step, because the answer may come after
  // this method has returned. The action word only ends up in the log.
  LoginValidationService::ValidateLoginOrRegister(
      msg, connection.address(),
      ResumeLater(this, connection,
                  [msg, action](NetworkAuthenticatorMMO& auth, platform::RemoteClient& c,
                                const BM::LoginValidationResult& result) {
                    auth.EndStep(c);
                    auth.HandleLoginValidationResult(c, msg, result, action);
                  }));
}

// Turns a validation result into an answer. A redirect is tested first and ends the connection
// with its own message instead of an error. ContinuePhoneLogin and FinishPhoneAccount also come
// here with the result of CheckAccountState, so a blocked account gets the same answer whichever
// way it logs in.
void NetworkAuthenticatorMMO::HandleLoginValidationResult(platform::RemoteClient& connection, const Login1Msg& msg,
                                                          const BM::LoginValidationResult& result,
                                                          std::string_view successLogAction) {
  if (result.Redirect) {
    Info(std::string(kTag) + "Redirect of " + msg.account.str() + " to " + result.RedirectServer);
    connection.Send(BM::LoginRedirectMsg{platform::Str(result.RedirectServer), platform::Str(result.RedirectReason)});
    ServerReject(&connection);
    return;
  }
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // A result that claims success without an account, or a hub that has gone, is answered as
  // ServerMaintenance; a real refusal keeps the error the validation chose.
  if (!result.Success || !result.AccountInfo || !hub) {
    Refuse(connection, result.Success ? ErrorType::ServerMaintenance : result.ErrorType, true, result.LogReason);
    return;
  }
  BM::AccountInfo& account = *result.AccountInfo;
  const std::string key = account.username.str();
  // The name is compared after validation, with the user name from the account record and not the
  // text the client sent, because onlinePlayers is filled with that same key.
  if (NetworkManagerMMO* network = Manager(); network && network->ConnectionOf(key)) {
    Refuse(connection, ErrorType::AccountAlreadyOnline, true, "already online");
    return;
  }
  hub->OnLoginAccepted(msg, account, connection.address());
  // A new account is confirmed only once it is stored.
  AcceptOnceStored(
      connection, key,
      [config = ConfigToSend(*hub), server = account.currentServer](platform::RemoteClient& c) {
        // Configuration and server name were copied when the login was validated, so the message
        // does not depend on the hub or the record still being there when the store answers.
        c.Send(BM::LoginSuccessMsg{config, server});
      },
      std::string(successLogAction));
}

// First half of a phone login: the checks that need no account record. The general login check
// runs first, then the number is normalised and compared with the account name, and the record is
// asked for last. ContinuePhoneLogin takes over when the store has answered.
void NetworkAuthenticatorMMO::HandlePhoneLogin(platform::RemoteClient& connection, const Login1Msg& msg) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) {
    Refuse(connection, ErrorType::ServerMaintenance, true, "ServerOnly");
    return;
  }
  const BM::LoginValidationResult allowed = hub->CheckLoginAllowed(msg, connection.address());
  if (!allowed.Success) {
    Refuse(connection, allowed.ErrorType, true, allowed.LogReason);
    return;
  }
  std::string sanitized, formatted;
  // The account name of a phone login is not taken on trust: it is rebuilt from the normalised
  // number and the server part of the name that was sent, and must come out identical. Otherwise a
  // code sent to one number could open the account of another.
  if (!KDR::Scene::SceneUtils::TryNormalizeVietnamPhoneNumber(msg.phoneNumber, sanitized, formatted) ||
      msg.account != AccountNames::AccountKey(AccountNames::BuildPhoneUsername(sanitized), ServerOf(msg.account))) {
    Refuse(connection, ErrorType::PhoneLoginFail, true, "phone number and account do not match");
    return;
  }
  // The store may answer in a later frame: the connection takes no other login meanwhile.
  BeginStep(connection);
  hub->GetAccountInfoLater(msg.account,
                           ResumeLater(this, connection,
                                       [msg, sanitized](NetworkAuthenticatorMMO& auth, platform::RemoteClient& c,
                                                        std::shared_ptr<BM::AccountInfo> account, bool failed) {
                                         auth.EndStep(c);
                                         // A store that could not be asked is kept apart from an
                                         // account that does not exist. Taken for a missing
                                         // account, it would lead on to a code and then to the
                                         // creation of an account that may already be there.
                                         if (failed) return auth.RefuseStoreUnavailable(c);
                                         auth.ContinuePhoneLogin(c, msg, sanitized, std::move(account));
                                       }));
}

void NetworkAuthenticatorMMO::RefuseStoreUnavailable(platform::RemoteClient& connection) {
  Refuse(connection, ErrorType::ServerMaintenance, true, "the store could not be asked for the account");
}

// Chooses between two ways in: the password this device got from an earlier phone login, or a
// fresh code. A wrong password is not answered with an error here but leads to the code, so a
// phone whose password was replaced can still log in. A null account also goes to the code and is
// created after the code has been proved.
void NetworkAuthenticatorMMO::ContinuePhoneLogin(platform::RemoteClient& connection, const Login1Msg& msg,
                                                 const std::string& sanitized,
                                                 std::shared_ptr<BM::AccountInfo> account) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return Refuse(connection, ErrorType::ServerMaintenance, true, "ServerOnly");
  const std::string address = connection.address();
  const platform::DateTime now = hub->LocalNow();
  // The device's generated password logs in without a code; a password the account no longer has
  // (another device took over), or one that may not be tried now, leaves it to a code.
  if (!account || msg.password.empty() ||
      LoginValidationService::BeginPasswordAttempt(msg.account, address, now, accountChangeLimits)) {
    SendPhoneLoginCode(connection, msg, sanitized);
    return;
  }
  // From here the password attempt is open and has to be closed with EndPasswordAttempt: as Right
  // or Failed when the hash answers, or as Abandoned when the check could not be started.
  BeginStep(connection);
  auto checked = ResumeLater(
      this, connection, [msg, sanitized](NetworkAuthenticatorMMO& auth, platform::RemoteClient& c, bool right) {
        auth.EndStep(c);
        BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
        if (!hub) return auth.Refuse(c, ErrorType::ServerMaintenance, true, "ServerOnly");
        using Outcome = AccountLoginThrottle::Outcome;
        // Fetched again by name, since the record may have been removed or replaced while the hash
        // was computed. The attempt counts as right only if the password matched and the account
        // still exists.
        std::shared_ptr<BM::AccountInfo> account = hub->GetAccountInfo(msg.account);
        LoginValidationService::EndPasswordAttempt(msg.account, c.address(), hub->LocalNow(), auth.accountChangeLimits,
                                                   right && account ? Outcome::Right : Outcome::Failed);
        if (!right || !account) return auth.SendPhoneLoginCode(c, msg, sanitized);
        if (auto refused = LoginValidationService::CheckAccountState(*account, ConfigToSend(*hub)->serverIndex.str()))
          return auth.HandleLoginValidationResult(c, msg, *refused, "PhoneLogin");
        if (NetworkManagerMMO* network = auth.Manager(); network && network->ConnectionOf(account->username.str()))
          return auth.Refuse(c, ErrorType::AccountAlreadyOnline, true, "already online");
        hub->OnLoginAccepted(msg, *account, c.address());
        auth.AcceptOnceStored(
            c, account->username.str(),
            [success = BM::PhoneLoginSuccessMsg{ConfigToSend(*hub), account->currentServer, account->username,
                                                account->phoneNumber, platform::Str("")}](platform::RemoteClient& to) {
              to.Send(success);
            },
            "");
      });
  // A false result is the busy case: the check was not taken on, so the step mark and the open
  // attempt are cleared here. Abandoned records that the password was not judged, so being busy is
  // not reported as a wrong password.
  if (!hub->VerifySecretLater(account->password.str(), msg.password.str(), std::move(checked))) {
    EndStep(connection);
    LoginValidationService::EndPasswordAttempt(msg.account, address, now, accountChangeLimits,
                                               AccountLoginThrottle::Outcome::Abandoned);
    Refuse(connection, LoginValidationService::kBusyError, true, LoginValidationService::kBusyReason);
  }
}

// Makes a code, keeps its hash and sends the plain code by phone message. Locks, the sending limit
// and the presence of the message service are tested before the hash is asked for, so a request
// that cannot succeed costs no slow hash. The entry in pendingPhoneLogins_ is made before sending
// starts and is what the later callbacks and OnServerPhoneVerifyOtp look for.
void NetworkAuthenticatorMMO::SendPhoneLoginCode(platform::RemoteClient& connection, const Login1Msg& msg,
                                                 const std::string& sanitized) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return Refuse(connection, ErrorType::ServerMaintenance, true, "ServerOnly");
  const std::string address = connection.address();
  const platform::DateTime now = hub->LocalNow();
  OtpAttemptLimiter& limiter = OtpAttemptLimiter::Shared();
  // Two locks are asked: one for the account from this address, and one for the account from
  // anywhere, so wrong codes spread over many addresses still add up.
  if (limiter.IsLocked(OtpSecurityRules::PhoneKey(msg.account, address), now) ||
      limiter.IsLocked(OtpSecurityRules::PhoneAccountKey(msg.account), now))
    return Refuse(connection, ErrorType::PhoneOtpRateLimited, true, "code attempts locked");
  if (hub->GetPhoneOtpZnsRateLimit(address, sanitized) != BM::PhoneOtpRateLimitResult::Success)
    return Refuse(connection, ErrorType::PhoneOtpRateLimited, true, "code sends limited");
  if (!platform::Service<IMmoAdminApiManager>::Get())
    return Refuse(connection, ErrorType::PhoneLoginFail, true, "no phone messaging service");
  const std::string code = OtpSecurityRules::GenerateOtp();
  BeginStep(connection);
  auto hashed =
      ResumeLater(this, connection,
                  [msg, sanitized, code, address, now](NetworkAuthenticatorMMO& auth, platform::RemoteClient& c,
                                                       std::string codeHash) {
                    auth.EndStep(c);
                    IMmoAdminApiManager* messages = platform::Service<IMmoAdminApiManager>::Get();
                    // An empty hash means none could be made. Without this test an entry would be
                    // stored that no code could be checked against.
                    if (codeHash.empty() || !messages)
                      return auth.Refuse(c, ErrorType::PhoneLoginFail, true, "no code was made");
                    PendingPhoneLogin pending;
                    pending.msg = msg;
                    pending.sanitizedPhone = sanitized;
                    pending.codeHash = std::move(codeHash);
                    // The code's age counts from the request, before hashing and delivery, so a
                    // slow message uses up part of the time the player has to enter it.
                    pending.issuedAt = now;
                    auth.pendingPhoneLogins_[c.connectionId()] = std::move(pending);
                    // The answer comes later still: the connection may be gone by then.
                    const int id = c.connectionId();
                    platform::Ref<NetworkAuthenticatorMMO> self(&auth);
                    // Looks everything up afresh for the three sending callbacks and gives two
                    // nulls if something is missing. The pending entry is part of the test: if the
                    // connection stands but its code was dropped, a late sending result must not
                    // refuse it.
                    auto find = [self, id]() -> std::pair<NetworkAuthenticatorMMO*, platform::RemoteClient*> {
                      NetworkAuthenticatorMMO* a = self.get();
                      platform::RemoteClient* connection = platform::NetworkServer::FindConnection(id);
                      if (!a || !connection || !a->pendingPhoneLogins_.count(id)) return {nullptr, nullptr};
                      return {a, connection};
                    };
                    messages->SendZns(
                        sanitized, PhoneOtpTemplateId, {{PhoneOtpTemplateKey, code}},
                        [find, address, sanitized] {
                          auto [a, connection] = find();
                          if (!a) return;
                          // The send is recorded only from the success callback, so a message that
                          // failed or timed out is not entered against the address and number.
                          if (BM::IDataHub* h = platform::Service<BM::IDataHub>::Get())
                            h->RecordPhoneOtpZnsSent(address, sanitized);
                          PendingPhoneLogin& p = a->pendingPhoneLogins_[connection->connectionId()];
                          // Opens the entry for checking: OnServerPhoneVerifyOtp refuses codes
                          // while sending is set. It is cleared before the client is told to show
                          // its code boxes, so the first code typed is accepted for checking.
                          p.sending = false;
                          Info("[PhoneLogin] OTP sent for " + p.msg.account.str());
                          connection->Send(BM::PhoneOtpRequiredMsg{p.msg.account, platform::Str(sanitized)});
                        },
                        [find](int32_t error, const std::string&) {
                          auto [a, connection] = find();
                          if (a)
                            a->Refuse(*connection, ErrorType::PhoneLoginFail, true,
                                      "code not sent (" + std::to_string(error) + ")");
                        },
                        [find] {
                          auto [a, connection] = find();
                          if (a) a->Refuse(*connection, ErrorType::PhoneLoginFail, true, "code not sent (time-out)");
                        });
                  });
  // When the hash is not taken on, no pending entry exists yet, so ending the step and refusing is
  // all the clean-up needed.
  if (!hub->ProtectSecretLater(code, std::move(hashed))) {
    EndStep(connection);
    Refuse(connection, LoginValidationService::kBusyError, true, LoginValidationService::kBusyReason);
  }
}

// Starts the check of a typed code. It needs a pending entry whose message has gone out and whose
// account is the one named in the request; anything else ends the connection. The entry stays in
// place during the check, and FinishPhoneVerify decides what becomes of it.
void NetworkAuthenticatorMMO::OnServerPhoneVerifyOtp(platform::RemoteClient& connection,
                                                     const BM::PhoneVerifyOtpMsg& msg) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  auto it = pendingPhoneLogins_.find(connection.connectionId());
  if (!hub || it == pendingPhoneLogins_.end() || it->second.sending || msg.account != it->second.msg.account) {
    Refuse(connection, ErrorType::PhoneLoginFail, true, "no code waits on this connection");
    return;
  }
  // One code at a time: a second one sent before the first is answered waits for nothing.
  if (!BeginStep(connection)) {
    // This refusal does not disconnect, and so leaves the mark and the pending code alone: the
    // check already running goes on and still gives its answer.
    Refuse(connection, LoginValidationService::kBusyError, false, "a code is being checked");
    return;
  }
  // Copied out because the entry can disappear while the hash is checked. FinishPhoneVerify gets
  // the same copy and compares it with the entry it then finds.
  const std::string stored = it->second.codeHash;
  auto checked =
      ResumeLater(this, connection, [stored](NetworkAuthenticatorMMO& auth, platform::RemoteClient& c, bool matches) {
        auth.EndStep(c);
        auth.FinishPhoneVerify(c, stored, matches);
      });
  if (!hub->VerifySecretLater(stored, msg.otp.str(), std::move(checked))) {
    EndStep(connection);
    Refuse(connection, LoginValidationService::kBusyError, false, LoginValidationService::kBusyReason);
  }
}

// Judges the checked code and, if it holds, starts replacing the account's password. The entry is
// looked up again because time has passed since the check began. A match counts only if the entry
// still has the hash that was checked, so a result for one code cannot pass for another.
void NetworkAuthenticatorMMO::FinishPhoneVerify(platform::RemoteClient& connection, const std::string& checkedHash,
                                                bool matches) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  auto it = pendingPhoneLogins_.find(connection.connectionId());
  if (!hub || it == pendingPhoneLogins_.end()) {
    Refuse(connection, ErrorType::PhoneLoginFail, true, "no code waits on this connection");
    return;
  }
  PendingPhoneLogin& pending = it->second;
  const std::string account = pending.msg.account.str();
  // Evaluate sees the match, the time the code was issued and both limiter keys, so age and
  // earlier wrong tries can refuse even a correct code. The result must be acted on before the
  // entry is touched.
  const OtpCheckResult result =
      OtpSecurityRules::Evaluate(OtpAttemptLimiter::Shared(), OtpSecurityRules::PhoneAccountKey(account),
                                 OtpSecurityRules::PhoneKey(account, connection.address()),
                                 matches && pending.codeHash == checkedHash, pending.issuedAt, hub->LocalNow());
  switch (result) {
    case OtpCheckResult::Ok: break;
    // A wrong code is the one failure that keeps the connection: the entry survives and the player
    // may type again. An expired or locked code disconnects, which erases the entry, so a new
    // login is needed to get another code.
    case OtpCheckResult::Invalid: Refuse(connection, ErrorType::PhoneOtpInvalid, false, "wrong code"); return;
    case OtpCheckResult::Expired: Refuse(connection, ErrorType::PhoneOtpInvalid, true, "code expired"); return;
    default: Refuse(connection, ErrorType::PhoneOtpRateLimited, true, "code attempts locked"); return;
  }
  // The values are copied before the erase, because pending refers to the entry being removed.
  // Erasing it here makes the code good for one login: a repeat finds nothing waiting.
  const Login1Msg login = pending.msg;
  const std::string phone = pending.sanitizedPhone;
  pendingPhoneLogins_.erase(it);

  // The device keeps a password of the server's making for its next phone login.
  const std::string generated = RandomHex(16);
  // What is hashed and stored is the digest, not the generated text, because the client will send
  // the digest at its next login. Both sides must use the same name for it: the server strips the
  // suffix from the account key here, and OnClientPhoneLoginSuccess strips it before making its
  // own digest.
  const std::string digest = Digest(AccountNames::StripRegionSuffix(account, ServerOf(account)), generated);
  BeginStep(connection);
  auto hashed = ResumeLater(
      this, connection,
      [login, phone, generated](NetworkAuthenticatorMMO& auth, platform::RemoteClient& c, std::string stored) {
        auth.EndStep(c);
        BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
        if (!hub || stored.empty()) return auth.Refuse(c, ErrorType::PhoneLoginFail, true, "no password was made");
        // The step was ended a few lines above, so the connection is marked again for the store
        // lookup; without it a second login could start between the hash and the record's arrival.
        auth.BeginStep(c);
        hub->GetAccountInfoLater(
            login.account,
            ResumeLater(&auth, c,
                        [login, phone, generated, stored](NetworkAuthenticatorMMO& a, platform::RemoteClient& c2,
                                                          std::shared_ptr<BM::AccountInfo> record, bool failed) {
                          a.EndStep(c2);
                          if (failed) return a.RefuseStoreUnavailable(c2);
                          a.FinishPhoneAccount(c2, login, phone, generated, stored, std::move(record));
                        }));
      });
  if (!hub->ProtectSecretLater(digest, std::move(hashed))) {
    EndStep(connection);
    Refuse(connection, LoginValidationService::kBusyError, true, LoginValidationService::kBusyReason);
  }
}

// Last part of a phone login that used a code. An existing account gets the new password hash and
// the proved number; a missing one is created with them. The account's state is checked before the
// record is changed, so a refused account keeps its old password. Replacing the password also
// means a device holding the previous one will be asked for a code next time.
void NetworkAuthenticatorMMO::FinishPhoneAccount(platform::RemoteClient& c, const Login1Msg& login,
                                                 const std::string& phone, const std::string& generated,
                                                 const std::string& stored, std::shared_ptr<BM::AccountInfo> record) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return Refuse(c, ErrorType::PhoneLoginFail, true, "ServerOnly");
  const std::string name = login.account.str();
  if (record) {
    if (auto refused = LoginValidationService::CheckAccountState(*record, ConfigToSend(*hub)->serverIndex.str()))
      return HandleLoginValidationResult(c, login, *refused, "PhoneLogin");
    record->password = stored;
    record->phoneNumber = phone;
    hub->SaveAccount(record);
  } else {
    // Works on a copy so that the normalised number, and not the text the client sent, goes into
    // the new account.
    Login1Msg creation = login;
    creation.phoneNumber = phone;
    record = hub->TryCreatePhoneAccount(creation, stored, c.address());
    if (!record) return Refuse(c, ErrorType::PhoneLoginFail, true, "no phone account could be made");
  }
  if (NetworkManagerMMO* network = Manager(); network && network->ConnectionOf(name))
    return Refuse(c, ErrorType::AccountAlreadyOnline, true, "already online");
  hub->OnLoginAccepted(login, *record, c.address());
  // The device's new password works only once it is stored.
  AcceptOnceStored(
      c, name,
      [success = BM::PhoneLoginSuccessMsg{ConfigToSend(*hub), record->currentServer, record->username,
                                          platform::Str(phone), platform::Str(generated)}](platform::RemoteClient& to) {
        to.Send(success);
      },
      "");
}

// Proves that the player knows the current password before an account change, then calls then. The
// account comes from the connection and not from the message. lockName keeps the counters apart:
// "change:bob_2" and "link:bob_2" are counted separately from each other. Failures do not
// disconnect, because the player is in the game while changing the account, and they share one
// error type with the reason left to the log.
void NetworkAuthenticatorMMO::CheckAccountCredential(
    platform::RemoteClient& connection, const std::string& lockName, const std::string& credential, ErrorType failure,
    std::function<void(NetworkAuthenticatorMMO&, platform::RemoteClient&)> then) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  NetworkManagerMMO* network = Manager();
  const std::string key = network ? network->AccountOf(&connection) : std::string();
  std::shared_ptr<BM::AccountInfo> account = hub && !key.empty() ? hub->GetAccountInfo(key) : nullptr;
  if (!account) return Refuse(connection, failure, false, "not this connection's account");
  const std::string address = connection.address();
  if (LoginValidationService::BeginPasswordAttempt(lockName, address, hub->LocalNow(), accountChangeLimits))
    return Refuse(connection, failure, false, "attempts locked");
  // The attempt was opened just above, so it is closed as Abandoned when another step is under
  // way; otherwise it would stay open although no password was looked at.
  if (!BeginStep(connection)) {
    LoginValidationService::EndPasswordAttempt(lockName, address, hub->LocalNow(), accountChangeLimits,
                                               AccountLoginThrottle::Outcome::Abandoned);
    return Refuse(connection, failure, false, "a change is under way");
  }
  auto checked =
      ResumeLater(this, connection,
                  [lockName, failure, then](NetworkAuthenticatorMMO& auth, platform::RemoteClient& c, bool right) {
                    // The step ends before then runs, because then usually marks the connection
                    // again through HashThen. The other order would clear the new mark while its
                    // hash is still being computed.
                    auth.EndStep(c);
                    BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
                    if (!hub) return auth.Refuse(c, failure, false, "ServerOnly");
                    LoginValidationService::EndPasswordAttempt(
                        lockName, c.address(), hub->LocalNow(), auth.accountChangeLimits,
                        right ? AccountLoginThrottle::Outcome::Right : AccountLoginThrottle::Outcome::Failed);
                    if (!right) return auth.Refuse(c, failure, false, "current credential");
                    then(auth, c);
                  });
  if (!hub->VerifySecretLater(account->password.str(), credential, std::move(checked))) {
    EndStep(connection);
    LoginValidationService::EndPasswordAttempt(lockName, address, hub->LocalNow(), accountChangeLimits,
                                               AccountLoginThrottle::Outcome::Abandoned);
    Refuse(connection, failure, false, LoginValidationService::kBusyReason);
  }
}

// Hashes a new secret and passes the stored form on. It ignores BeginStep's result, so the caller
// must have ended its own step first, as CheckAccountCredential and CheckRecoveryCode do. Failures
// are sent without a disconnect; then runs only with a hash that is not empty.
void NetworkAuthenticatorMMO::HashThen(
    platform::RemoteClient& connection, const std::string& secret, ErrorType failure,
    std::function<void(NetworkAuthenticatorMMO&, platform::RemoteClient&, const std::string& stored)> then) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return Refuse(connection, failure, false, "ServerOnly");
  BeginStep(connection);
  auto hashed = ResumeLater(
      this, connection, [failure, then](NetworkAuthenticatorMMO& auth, platform::RemoteClient& c, std::string stored) {
        auth.EndStep(c);
        if (stored.empty()) return auth.Refuse(c, failure, false, "no hash was made");
        then(auth, c, stored);
      });
  if (!hub->ProtectSecretLater(secret, std::move(hashed))) {
    EndStep(connection);
    Refuse(connection, failure, false, LoginValidationService::kBusyReason);
  }
}

// Works in three waits: check the current password, hash the new one, wait for the store. Nothing
// is written until the first two have succeeded, and the client hears of success only after the
// third. The new password is tested for form first, which costs nothing.
void NetworkAuthenticatorMMO::OnServerChangePass1(platform::RemoteClient& connection, const BM::ChangePassMsg1& msg) {
  // The connection's account is the one changed: the message's account text is the client's word
  // (a quick-login client knows its guest name, not the account's).
  NetworkManagerMMO* network = Manager();
  const std::string key = network ? network->AccountOf(&connection) : std::string();
  if (key.empty()) return Refuse(connection, ErrorType::ChangePassFail, false, "no account on this connection");
  if (!LoginGuardRules::IsAcceptablePassword(msg.newPassword))
    return Refuse(connection, ErrorType::ChangePassFail, false, "new password");
  const std::string newPassword = msg.newPassword.str();
  CheckAccountCredential(
      connection, "change:" + key, msg.password.str(), ErrorType::ChangePassFail,
      [key, newPassword](NetworkAuthenticatorMMO& auth, platform::RemoteClient& c) {
        // Only the key and the new password are carried over, not the account record; the record
        // is fetched again after the hash, since it may have been replaced or removed in between.
        auth.HashThen(c, newPassword, ErrorType::ChangePassFail,
                      [key](NetworkAuthenticatorMMO& a, platform::RemoteClient& c2, const std::string& stored) {
                        BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
                        std::shared_ptr<BM::AccountInfo> account = hub ? hub->GetAccountInfo(key) : nullptr;
                        if (!account) return a.Refuse(c2, ErrorType::ChangePassFail, false, "no account");
                        account->password = stored;
                        hub->SaveAccount(account);
                        // OnceStored answers only while this authenticator lasts.
                        a.OnceStored(c2, [self = &a, key](platform::RemoteClient& c3, bool saved) {
                          if (!saved)
                            return self->Refuse(c3, ErrorType::ChangePassFail, false,
                                                "the new password could not be stored");
                          Info(std::string(kTag) + "Password changed for " + key);
                          c3.Send(BM::ChangePassSuccessMsg{platform::Str(key)});
                        });
                      });
      });
}

// Gives the account a new name and password after the current one has been proved. The steps are
// those of a password change, with a rename in the middle. The old key is captured at the start
// and used for the rename; afterwards the record is found only under the new name.
void NetworkAuthenticatorMMO::OnServerLinkAccount1(platform::RemoteClient& connection, const BM::LinkAccountMsg1& msg) {
  NetworkManagerMMO* network = Manager();
  const std::string key = network ? network->AccountOf(&connection) : std::string();
  if (key.empty()) return Refuse(connection, ErrorType::LinkAccountFail, false, "no account on this connection");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const bool reserved = hub && hub->IsReservedAccountName(msg.newAccount);
  // The server part of the new name must be that of the current key: from "guest7_2" the name
  // "bob_2" can be linked and "bob_3" cannot, so linking does not move an account to another
  // server. Names the hub reserves are refused even when their form is right.
  if (!IsAllowedAccountName(msg.newAccount) || ServerOf(msg.newAccount) != ServerOf(key) || reserved ||
      !LoginGuardRules::IsAcceptablePassword(msg.newPassword))
    return Refuse(connection, ErrorType::LinkAccountFail, false,
                  reserved ? "name not allowed" : "new name or password");
  const std::string newAccount = msg.newAccount.str();
  const std::string newPassword = msg.newPassword.str();
  CheckAccountCredential(
      connection, "link:" + key, msg.password.str(), ErrorType::LinkAccountFail,
      [key, newAccount, newPassword](NetworkAuthenticatorMMO& auth, platform::RemoteClient& c) {
        auth.HashThen(
            c, newPassword, ErrorType::LinkAccountFail,
            [key, newAccount](NetworkAuthenticatorMMO& auth, platform::RemoteClient& c2, const std::string& stored) {
              BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
              NetworkManagerMMO* network = auth.Manager();
              if (!hub || !network) return;
              // The name is tried only now, after the password check and the hash. If it is taken,
              // the rename reports false and the method stops before the password is written, so
              // the account stays as it was.
              if (!hub->RenameAccount(key, newAccount))
                return auth.Refuse(c2, ErrorType::LinkAccountFail, false, "new name taken");
              // Looked up under the new name, because the rename has already taken effect.
              // Password hash and login method are then changed together and saved once.
              std::shared_ptr<BM::AccountInfo> linked = hub->GetAccountInfo(newAccount);
              if (linked) {
                linked->password = stored;
                linked->authenticateMethod = AuthenticateMethod::Corvane;
                hub->SaveAccount(linked);
              }
              auth.OnceStored(c2, [self = &auth, key, newAccount](platform::RemoteClient& c3, bool saved) {
                if (!saved)
                  return self->Refuse(c3, ErrorType::LinkAccountFail, false, "the linked account could not be stored");
                // The online entry moves to the new name only after the store has confirmed it.
                // From then on AccountOf gives the new key for this connection, and later changes
                // act on the renamed account.
                if (NetworkManagerMMO* manager = self->Manager())
                  manager->onlinePlayers[c3.connectionId()] = newAccount;
                Info(std::string(kTag) + "Account " + key + " linked to " + newAccount);
                c3.Send(BM::LinkAccountSuccessMsg{platform::Str(newAccount)});
              });
            });
      });
}

namespace {

// Too many wrong recovery codes of the account, from this address or from all of them.
bool RecoveryLocked(const std::string& accountName, const std::string& address, platform::DateTime now) {
  OtpAttemptLimiter& limiter = OtpAttemptLimiter::Shared();
  return limiter.IsLocked(OtpSecurityRules::EmailKey(accountName, address), now) ||
         limiter.IsLocked(OtpSecurityRules::EmailAccountKey(accountName), now);
}

// Keeps the recovery code's hash on the account (unless the record was replaced meanwhile) and
// mails the code once that is stored.
void StoreRecoveryCode(const std::string& accountName, const std::string& email,
                       const std::shared_ptr<BM::AccountInfo>& account, const std::string& code,
                       const std::string& codeHash) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // Compares the pointers, not the contents: a record loaded anew under the same name counts as
  // another one, and a code written to the old object would not be found by CheckRecoveryCode.
  if (!hub || hub->GetAccountInfo(accountName) != account) return;
  // The new hash replaces an earlier one, so a code mailed before stops working. The time is set
  // together with it, because both the code's age and the cooldown for the next request are
  // measured from it.
  account->emailOTP = codeHash;
  account->lastOTPTime = hub->LocalNow();
  hub->SaveAccount(account);
  // The callback takes no connection, since the client has had its answer and has probably gone.
  // The plain code lives only in these captures until it is mailed; the account holds its hash.
  hub->WhenStored([accountName, email, code](bool saved) {
    if (!saved) {
      Info(std::string(kTag) + "The recovery code of " + accountName + " could not be stored; none was sent");
      return;
    }
    IMmoAdminApiManager* messages = platform::Service<IMmoAdminApiManager>::Get();
    if (!messages) {
      Info(std::string(kTag) + "The recovery code of " + accountName + " was not sent (no e-mail service)");
      return;
    }
    messages->SendOtp(
        code, email, accountName, [] {},
        [accountName](int32_t error, const std::string&) {
          Info(std::string(kTag) + "The recovery code of " + accountName + " was not sent (" + std::to_string(error) +
               ")");
        },
        [accountName] {
          Info(std::string(kTag) + "The recovery code of " + accountName + " was not sent (time-out)");
        });
  });
}

}  // namespace

// Recovery answers tell nothing: whether the account exists and holds that e-mail, every request
// costs the same slow hash and gets the same answer once it is done, before any store work, so that
// a matching pair does not answer one store sync later than one that matches nothing. A matching
// request's code is stored after the answer and goes out by mail once it is stored; its outcome is
// logged, never answered.
void NetworkAuthenticatorMMO::HandleForgetPassword(platform::RemoteClient& connection, const std::string& accountName,
                                                   const std::string& email) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  auto fail = [&](std::string_view why) { Refuse(connection, ErrorType::ForgetPassFail, true, why); };
  if (!hub) return fail("ServerOnly");
  // Without a mail service no code can go out, whatever the request names.
  if (!platform::Service<IMmoAdminApiManager>::Get()) return fail("no e-mail service");
  const platform::DateTime now = hub->LocalNow();
  if (RecoveryLocked(accountName, connection.address(), now)) return fail("code attempts locked");
  // The mark set here is kept through the lookup and on into AskRecoveryCode, which ends it after
  // the hash. Only the branch for a failed lookup ends it in this method.
  if (!BeginStep(connection)) return fail("a request is under way");
  hub->GetAccountInfoLater(accountName,
                           ResumeLater(this, connection,
                                       [accountName, email](NetworkAuthenticatorMMO& auth, platform::RemoteClient& c,
                                                            std::shared_ptr<BM::AccountInfo> account, bool failed) {
                                         if (!failed)
                                           return auth.AskRecoveryCode(c, accountName, email, std::move(account));
                                         auth.EndStep(c);
                                         auth.Refuse(c, ErrorType::ForgetPassFail, true,
                                                     "the store could not be asked for the account");
                                       }));
}

// Second half of a recovery request, entered with the step mark still set. A code is made and
// hashed whether or not the pair matches, and the result of the comparison only travels along as
// sends. The cooldown is treated the same way: a request made too soon gets the usual answer, but
// no new code is stored or mailed.
void NetworkAuthenticatorMMO::AskRecoveryCode(platform::RemoteClient& connection, const std::string& accountName,
                                              const std::string& email, std::shared_ptr<BM::AccountInfo> account) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // Differs from the helper in HandleForgetPassword in that it ends the step first, because this
  // method took over a connection already marked.
  auto fail = [&](std::string_view why) {
    EndStep(connection);
    Refuse(connection, ErrorType::ForgetPassFail, true, why);
  };
  if (!hub) return fail("ServerOnly");
  const platform::DateTime now = hub->LocalNow();
  // An account without an e-mail matches nothing, not even a request with an empty address, and a
  // deleted account counts as no match. The comparison is exact, so a difference in upper and
  // lower case is enough to fail it.
  const bool matched = account && !account->email.empty() && account->email == email && !account->deleted;
  // A code sent a moment ago still stands.
  const bool recent = matched && account->lastOTPTime != platform::DateTime() && !(now < account->lastOTPTime) &&
                      (now - account->lastOTPTime).TotalSeconds() < kRecoveryCodeCooldownSeconds;
  const std::string code = OtpSecurityRules::GenerateOtp();
  // The account pointer is held from before the hash until the code is stored, which lets
  // StoreRecoveryCode notice that the record has been replaced. sends is settled now, so the code
  // path that answers has no decision left to make.
  auto hashed = ResumeLater(this, connection,
                            [accountName, email, account, sends = matched && !recent, code](
                                NetworkAuthenticatorMMO& auth, platform::RemoteClient& c, std::string codeHash) {
                              auth.EndStep(c);
                              BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
                              if (!hub) return auth.Refuse(c, ErrorType::ForgetPassFail, true, "ServerOnly");
                              Info(std::string(kTag) + "Password recovery asked on " + c.ToString());
                              c.Send(BM::ForgetPasswordSuccessMsg{platform::Str(accountName), platform::Str(email)});
                              // An unmatched pair, a code still in its cooldown and a hash that
                              // failed all stop here, after the success message has gone out, so
                              // the client cannot tell them apart.
                              if (!sends || codeHash.empty()) return;
                              // Stored from the next frame on, once this one has sent the answer: no store work stands
                              // before an answer, whether the pair matches or not.
                              if (platform::TaskScheduler* next = platform::TaskScheduler::FromCurrentContext())
                                next->Post([accountName, email, account, code, codeHash] {
                                  StoreRecoveryCode(accountName, email, account, code, codeHash);
                                });
                            });
  if (!hub->ProtectSecretLater(code, std::move(hashed))) fail(LoginValidationService::kBusyReason);
}

// Opens the second recovery step, in which the player sends the code and a new password. The
// password's form is tested before the lookup, so that refusal depends on the message alone and
// says nothing about the account. Like the request step, it hands a marked connection on, here to
// CheckRecoveryCode.
void NetworkAuthenticatorMMO::HandleVerifyForgetPassword(platform::RemoteClient& connection,
                                                         const std::string& accountName, const std::string& email,
                                                         const std::string& otp, const std::string& newPassword) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  auto fail = [&](std::string_view why) { Refuse(connection, ErrorType::VerifyForgetPassFail, true, why); };
  if (!hub) return fail("ServerOnly");
  // newPassword is the digest the client made, so the rule is applied to that text and not to what
  // the player typed.
  if (!LoginGuardRules::IsAcceptablePassword(newPassword)) return fail("new password");
  const platform::DateTime now = hub->LocalNow();
  if (RecoveryLocked(accountName, connection.address(), now)) return fail("code attempts locked");
  if (!BeginStep(connection)) return fail("a request is under way");
  hub->GetAccountInfoLater(
      accountName,
      ResumeLater(this, connection,
                  [accountName, email, otp, newPassword](NetworkAuthenticatorMMO& auth, platform::RemoteClient& c,
                                                         std::shared_ptr<BM::AccountInfo> account, bool failed) {
                    if (!failed)
                      return auth.CheckRecoveryCode(c, accountName, email, otp, newPassword, std::move(account));
                    auth.EndStep(c);
                    auth.Refuse(c, ErrorType::VerifyForgetPassFail, true,
                                "the store could not be asked for the account");
                  }));
}

// Checks the mailed code, then hashes and stores the new password. It works on the record fetched
// by the caller and tests twice that this is still the account's record: after the code check and
// again after the hash. Failures disconnect, apart from the ones HashThen reports itself.
void NetworkAuthenticatorMMO::CheckRecoveryCode(platform::RemoteClient& connection, const std::string& accountName,
                                                const std::string& email, const std::string& otp,
                                                const std::string& newPassword,
                                                std::shared_ptr<BM::AccountInfo> account) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) {
    EndStep(connection);
    return Refuse(connection, ErrorType::VerifyForgetPassFail, true, "ServerOnly");
  }
  const bool matched = account && !account->email.empty() && account->email == email;
  // An unmatched pair is checked against a code nobody has, and counts as a wrong code: the answer
  // and its time are the same.
  const std::string stored = matched ? account->emailOTP.str() : std::string();
  auto checked = ResumeLater(
      this, connection,
      [accountName, account, matched, stored, newPassword](NetworkAuthenticatorMMO& auth, platform::RemoteClient& c,
                                                           bool right) {
        auth.EndStep(c);
        BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
        if (!hub) return auth.Refuse(c, ErrorType::VerifyForgetPassFail, true, "ServerOnly");
        // True if the record is the same object as before and still holds the hash the code was
        // checked against. If a newer code was stored during the check, the old one no longer
        // counts, even though it matched when the check began.
        const bool current =
            matched && hub->GetAccountInfo(accountName) == account && account->emailOTP.str() == stored;
        // Called for unmatched pairs too, so a guess at an unknown account is counted like a wrong
        // code. Such a pair passes a default time in place of a real one, and right && current is
        // false for it.
        const OtpCheckResult result =
            OtpSecurityRules::Evaluate(OtpAttemptLimiter::Shared(), OtpSecurityRules::EmailAccountKey(accountName),
                                       OtpSecurityRules::EmailKey(accountName, c.address()), right && current,
                                       current ? account->lastOTPTime : platform::DateTime(), hub->LocalNow());
        if (result != OtpCheckResult::Ok) {
          // Some results make the code worthless; it is then erased from the account and saved, so
          // later tries cannot use it. A result that does not call for this leaves the code in
          // place for another attempt.
          if (current && OtpSecurityRules::ShouldDiscardPending(result)) {
            account->emailOTP = "";
            hub->SaveAccount(account);
          }
          return auth.Refuse(c, ErrorType::VerifyForgetPassFail, true, "code " + KDR::EnumName(result));
        }
        auth.HashThen(
            c, newPassword, ErrorType::VerifyForgetPassFail,
            [accountName, account](NetworkAuthenticatorMMO& a, platform::RemoteClient& c2, const std::string& hash) {
              BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
              if (!hub || hub->GetAccountInfo(accountName) != account)
                return a.Refuse(c2, ErrorType::VerifyForgetPassFail, true, "the account changed meanwhile");
              // Password, code and code time change together in one save. Clearing the code makes
              // it good for one recovery, and resetting the time ends the cooldown, so a new code
              // can be asked for at once.
              account->password = hash;
              account->emailOTP = "";
              account->lastOTPTime = platform::DateTime();
              hub->SaveAccount(account);
              a.OnceStored(c2, [self = &a, accountName](platform::RemoteClient& c3, bool saved) {
                if (!saved)
                  return self->Refuse(c3, ErrorType::VerifyForgetPassFail, true,
                                      "the new password could not be stored");
                Info(std::string(kTag) + "Password recovered for " + accountName);
                c3.Send(BM::VerifyForgetPasswordSuccessMsg{platform::Str(accountName)});
              });
            });
      });
  if (!hub->VerifySecretLater(stored, otp, std::move(checked))) {
    EndStep(connection);
    Refuse(connection, ErrorType::VerifyForgetPassFail, true, LoginValidationService::kBusyReason);
  }
}

// Stores the push token and device id a client reports after login. It answers nothing, whether it
// succeeds or not, as the login does not wait for it.
void NetworkAuthenticatorMMO::OnServerUpdateInfo(platform::RemoteClient& connection, const BM::UpdateInfoMsg& msg) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  NetworkManagerMMO* network = Manager();
  const std::string key = network ? network->AccountOf(&connection) : std::string();
  // The connection's account only: the message's names are the client's word.
  if (!hub || key.empty()) return;
  std::shared_ptr<BM::AccountInfo> account = hub->GetAccountInfo(key);
  if (!account) return;
  // Empty or oversized values are passed over and the stored one stays: a token of 4096 characters
  // is kept, one of 4097 is ignored. The device id has its own limit of 64, and the two are judged
  // separately.
  if (!msg.pushNoti.empty() && msg.pushNoti.size() <= 4096) account->pushNotiId = msg.pushNoti;
  if (!msg.deviveId.empty() && msg.deviveId.size() <= 64) account->deviceId = msg.deviveId;
  hub->SaveAccount(account);
}

// ==== client ====

void NetworkAuthenticatorMMO::OnStartClient() {
  using platform::NetworkClient;
  // The client's handlers are registered with false because these answers arrive while the
  // connection is not yet accepted; the two login successes are what bring about ClientAccept.
  // They capture this, so the object must outlive the client that uses them.
  NetworkClient::RegisterHandler<BM::LoginSuccessMsg>([this](const BM::LoginSuccessMsg& m) { OnClientLoginSuccess(m); },
                                                      false);
  NetworkClient::RegisterHandler<BM::LoginRedirectMsg>(
      [this](const BM::LoginRedirectMsg& m) { OnClientLoginRedirect(m); }, false);
  NetworkClient::RegisterHandler<BM::ChangePassSuccessMsg>(
      [this](const BM::ChangePassSuccessMsg& m) { OnClientChangePassSuccess(m); }, false);
  NetworkClient::RegisterHandler<BM::LinkAccountSuccessMsg>(
      [this](const BM::LinkAccountSuccessMsg& m) { OnClientLinkAccountSuccess(m); }, false);
  NetworkClient::RegisterHandler<BM::ForgetPasswordSuccessMsg>(
      [this](const BM::ForgetPasswordSuccessMsg& m) { OnForgetPasswordSuccess(m); }, false);
  NetworkClient::RegisterHandler<BM::VerifyForgetPasswordSuccessMsg>(
      [this](const BM::VerifyForgetPasswordSuccessMsg& m) { OnVerifyForgetPasswordSuccess(m); }, false);
  NetworkClient::RegisterHandler<BM::PhoneOtpRequiredMsg>(
      [this](const BM::PhoneOtpRequiredMsg& m) { OnPhoneOtpRequired(m); }, false);
  NetworkClient::RegisterHandler<BM::PhoneLoginSuccessMsg>(
      [this](const BM::PhoneLoginSuccessMsg& m) { OnClientPhoneLoginSuccess(m); }, false);
}

// Copies the session's login fields into one message; LoginView must have filled them before the
// client starts. Without a session the message is returned with its default values;
// OnClientAuthenticate tests for the session first and does not get that far.
NetworkAuthenticatorMMO::Login1Msg NetworkAuthenticatorMMO::BuildLoginMessage() {
  Login1Msg msg;
  ClientManager* session = ClientManager::Instance();
  if (!session) return msg;
  const std::string account = AccountNames::AccountKey(session->myUsername, session->originalServer);
  const std::string saved = session->GetTargetServerForAccount(session->myUsername, session->originalServer);
  std::string target;
  // Picks the server to ask for. With original server "1", a remembered target "3" is used as it
  // stands, while an empty one or "1" itself means no transfer is known and the active region is
  // sent.
  if (saved.empty() || saved == session->originalServer) {
    target = session->GetActiveRegionId();
    platform::Debug::Log("No Routing " + account + " " + target);
  } else {
    target = saved;
    platform::Debug::Log("Routing " + account + " " + target);
  }
  msg.account = account;
  // A phone login without a remembered password sends an empty one. The server reads that as a
  // request for a code; a digest of nothing would be tried as a password and counted as a failed
  // attempt.
  msg.password = session->authenticateMethod == AuthenticateMethod::Phone && !session->HasCredential()
                     ? std::string()
                     : session->GetPassword();
  msg.version = ClientManager::GetVersion();
  msg.platform = KDR::Scene::SceneUtils::GetDeviceOS();
  msg.originalServer = session->originalServer;
  msg.targetServer = target;
  msg.ipAddress = session->myIp;
  msg.devideId = KDR::Scene::SceneUtils::GetDeviceID();
  msg.email = session->myEmail;
  msg.phoneNumber = session->myPhoneNumber;
  msg.otp = session->myOTP;
  msg.loginType = session->loginType;
  msg.authenticateMethod = session->authenticateMethod;
  return msg;
}

// Starts the handshake on the client. The message has to be built and sent before the password is
// sealed, and without a session the attempt is rejected at once instead of waiting for the
// time-out.
void NetworkAuthenticatorMMO::OnClientAuthenticate() {
  ClientManager* session = ClientManager::Instance();
  if (!session) {
    platform::Debug::LogError("[NetworkAuthenticator] no session to log in with");
    ClientReject();
    return;
  }
  platform::NetworkClient::Send(BuildLoginMessage());
  // From here on only the wire form of the password is held.
  session->SealPassword();
  platform::Debug::Log("login message was sent " + DataUtils::TimeToString(platform::DateTime::UtcNow()));
}

// Hands the server's configuration to the session, the data hub and the season windows. A null
// configuration is still passed to the first two, and the windows are then left as they are.
void NetworkAuthenticatorMMO::StoreServerConfig(const std::shared_ptr<BM::ServerConfig>& config) {
  if (ClientManager* session = ClientManager::Instance()) {
    session->serverConfig = config;
    session->serverConfigHaveData = true;
  }
  if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get()) hub->SetServerConfig(config);
  // The season windows name the server's season (shown as its number, one more than the id).
  UIManager* ui = UIManager::instance();
  if (!ui || !config) return;
  // Negative ids are refused, and so is the largest int32_t, because the number shown is the id
  // plus one: 2147483647 + 1 would overflow a signed integer. The largest id accepted is
  // 2147483646. The configuration itself stays stored.
  if (config->seasonId < 0 || config->seasonId == std::numeric_limits<int32_t>::max()) {
    platform::Debug::LogWarning(std::string("[NetworkAuthenticator] season id out of range: ") +
                                std::to_string(config->seasonId));
    return;
  }
  if (ISeasonProgressWindow* progress = ui->FindViewWith<ISeasonProgressWindow>())
    progress->OnSetSeasonId(config->seasonId);
  if (ISeasonInfoWindow* info = ui->FindViewWith<ISeasonInfoWindow>()) info->OnSetSeasonId(config->seasonId);
}

// Sent right after a successful login, before ClientAccept is called. The server goes by the
// account of the connection and uses only the device id and push token from this message.
void NetworkAuthenticatorMMO::SendUpdateInfo(const std::string& account) {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  platform::NetworkClient::Send(BM::UpdateInfoMsg{platform::Str(account), platform::Str(session->GetPassword()),
                                                  platform::Str(KDR::Scene::SceneUtils::GetDeviceID()),
                                                  platform::Str(session->pushTokenId)});
}

// Completes a password, quick or registration login on the client. Listeners are told first, then
// pools and configuration are made ready, the login is remembered, and ClientAccept comes last, so
// that whatever it starts finds the configuration in place.
void NetworkAuthenticatorMMO::OnClientLoginSuccess(const BM::LoginSuccessMsg& msg) {
  NetworkManagerMMO::OnLoginSuccessReceived().Raise(msg);
  if (NetworkPoolManager* pools = NetworkPoolManager::Instance()) pools->Initialize();
  Info("Client Logged ");
  StoreServerConfig(msg.serverConfig);
  ClientManager* session = ClientManager::Instance();
  if (session) {
    // Reaching a server ends the chain of redirects, so the count starts again from zero for the
    // next login.
    session->ResetRedirectCount();
    // Remembered only when there is both a name and a credential; half a login could not be used
    // to sign in again. What is saved is the credential in its sealed form, since SealPassword ran
    // when the login was sent.
    if (!session->myUsername.empty() && session->HasCredential())
      session->SaveLocalLoginAccount(session->authenticateMethod, session->myUsername, session->GetPassword(),
                                     session->originalServer, "",
                                     session->GetTargetServerForAccount(session->myUsername, session->originalServer));
    SendUpdateInfo(AccountNames::AccountKey(session->myUsername, session->originalServer));
  }
  ClientAccept();
}

// The phone counterpart of OnClientLoginSuccess. It raises the same event by building a
// LoginSuccessMsg from its own fields, so listeners need not know how the player logged in. In
// addition it takes the account name and number from the server's answer.
void NetworkAuthenticatorMMO::OnClientPhoneLoginSuccess(const BM::PhoneLoginSuccessMsg& msg) {
  NetworkManagerMMO::OnLoginSuccessReceived().Raise(BM::LoginSuccessMsg{msg.serverConfig, msg.currentServer});
  if (NetworkPoolManager* pools = NetworkPoolManager::Instance()) pools->Initialize();
  Info("Client Phone Logged ");
  StoreServerConfig(msg.serverConfig);
  ClientManager* session = ClientManager::Instance();
  if (session) {
    session->ResetRedirectCount();
    // Must come before the credential is made, because the digest is computed over this name. The
    // suffix is removed to match the name the server used for its own digest.
    session->myUsername = AccountNames::StripRegionSuffix(msg.account, session->originalServer);
    session->myPhoneNumber = msg.phoneNumber;
    // A generated password arrives only after a code was entered. Logging in with the remembered
    // password brings an empty text, and the credential already held is then kept.
    if (!msg.generatedPassword.empty()) session->UseCredential(Digest(session->myUsername, msg.generatedPassword));
    if (session->HasCredential())
      session->SaveLocalLoginAccount(AuthenticateMethod::Phone, session->myUsername, session->GetPassword(),
                                     session->originalServer, msg.phoneNumber,
                                     session->GetTargetServerForAccount(session->myUsername, session->originalServer));
    SendUpdateInfo(msg.account);
  }
  ClientAccept();
}

// Reports a redirect to the listeners as a failed login that ends the connection. The server's
// name and reason go into the log only.
void NetworkAuthenticatorMMO::OnClientLoginRedirect(const BM::LoginRedirectMsg& msg) {
  Info("[NetworkAuthenticator] LoginRedirect received. currentServer=" + msg.currentServer.str() +
       ", reason=" + msg.reason.str());
  NetworkManagerMMO::OnErrorReceived().Raise(BM::ErrorMsg{ErrorType::LoginFail, true});
}

// Runs when the server has sent a code. The session's local record is set to the phone-login state
// before the view is told, so the view can read account and number from it. The loading cover is
// taken away first, since the player now has to type.
void NetworkAuthenticatorMMO::OnPhoneOtpRequired(const BM::PhoneOtpRequiredMsg& msg) {
  Info("[PhoneLogin] OTP required for " + msg.account.str());
  if (ClientManager* session = ClientManager::Instance()) {
    session->accountInfoLocal.username = msg.account;
    session->accountInfoLocal.phoneNumber = msg.phoneNumber;
    session->SetAccountInfoLocalState(BM::AccountInfoState::PhoneLogin);
  }
  if (UIManager* ui = UIManager::instance()) {
    ui->SetGlobalLoadingActive(false);
    if (LoginView* view = ui->FindView<LoginView>()) view->OnPhoneOtpRequired();
  }
}

// Sends the typed code on the connection that asked for it: the server keeps the code under the
// connection id, so after a reconnect the login has to begin again. The account key must equal the
// one in the login message, or the server refuses it.
void NetworkAuthenticatorMMO::OnPhoneVerifyOtp(const std::string& account, const std::string& phoneNumber,
                                               const std::string& otp) {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  BM::PhoneVerifyOtpMsg msg;
  msg.account = AccountNames::AccountKey(account, session->originalServer);
  msg.phoneNumber = phoneNumber;
  msg.otp = otp;
  msg.version = ClientManager::GetVersion();
  msg.platform = KDR::Scene::SceneUtils::GetDeviceOS();
  msg.originalServer = session->originalServer;
  msg.targetServer = session->GetTargetServerForAccount(account, session->originalServer);
  msg.ipAddress = session->myIp;
  msg.devideId = KDR::Scene::SceneUtils::GetDeviceID();
  platform::NetworkClient::Send(msg);
}

// Takes both passwords as typed and sends their digests over the same account name. The new digest
// has to be made exactly as a later login will make it, as its hash is what the server stores.
void NetworkAuthenticatorMMO::OnChangePass(const std::string& account, const std::string& password,
                                           const std::string& newPassword) {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  platform::NetworkClient::Send(
      BM::ChangePassMsg1{platform::Str(AccountNames::AccountKey(account, session->originalServer)),
                         platform::Str(Digest(account, password)), platform::Str(Digest(account, newPassword)),
                         session->activeRegion.RegionId});
  platform::Debug::Log("change pass message was sent");
}

// Unlike OnChangePass, this takes the current credential in its wire form and sends it unchanged,
// because a quick-login player has no typed password. The new password is digested over the new
// name, since that is the name the next login will use.
void NetworkAuthenticatorMMO::OnLinkAccount(const std::string& account, const std::string& credential,
                                            const std::string& newAccount, const std::string& newPassword) {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  platform::NetworkClient::Send(BM::LinkAccountMsg1{
      platform::Str(AccountNames::AccountKey(account, session->originalServer)), platform::Str(credential),
      platform::Str(AccountNames::AccountKey(newAccount, session->originalServer)),
      platform::Str(Digest(newAccount, newPassword)), session->activeRegion.RegionId});
  platform::Debug::Log("link account message was sent");
}

// Sends the bare account name; the server adds its own index to form the key. Version, platform,
// address and device id go along, and a missing session only leaves the address empty.
void NetworkAuthenticatorMMO::OnForgetPass(const std::string& account, const std::string& email) {
  ClientManager* session = ClientManager::Instance();
  platform::NetworkClient::Send(BM::ForgetPasswordMsg{
      platform::Str(account), platform::Str(email), platform::Str(ClientManager::GetVersion()),
      platform::Str(KDR::Scene::SceneUtils::GetDeviceOS()), platform::Str(session ? session->myIp : std::string()),
      platform::Str(KDR::Scene::SceneUtils::GetDeviceID())});
}

// The digest is made over the bare account name, as at login, so the same name must be given here
// as in OnForgetPass. A name with its suffix would store a password that no later login could
// match.
void NetworkAuthenticatorMMO::OnVerifyForgetPass(const std::string& account, const std::string& email,
                                                 const std::string& otp, const std::string& newPassword) {
  ClientManager* session = ClientManager::Instance();
  platform::NetworkClient::Send(BM::VerifyForgetPasswordMsg{
      platform::Str(account), platform::Str(email), platform::Str(otp), platform::Str(Digest(account, newPassword)),
      platform::Str(ClientManager::GetVersion()), platform::Str(KDR::Scene::SceneUtils::GetDeviceOS()),
      platform::Str(session ? session->myIp : std::string()), platform::Str(KDR::Scene::SceneUtils::GetDeviceID())});
}

// The open window is told first and the connection is closed last. The session's old credential no
// longer fits the account, so the player logs in again with the new password.
void NetworkAuthenticatorMMO::OnClientChangePassSuccess(const BM::ChangePassSuccessMsg&) {
  Info("Client Change Pass Success");
  if (UIManager* ui = UIManager::instance())
    if (ISettingWindow* settings = ui->FindViewWith<ISettingWindow>()) settings->OnChangePassSuccess();
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(37);
  ClientConnectionService::Disconnect(ClientDisconnectReason::ChangePassword, true);
}

// The same order as after a password change: window, notice, disconnect. The account now has
// another name, so the session must log in afresh under it.
void NetworkAuthenticatorMMO::OnClientLinkAccountSuccess(const BM::LinkAccountSuccessMsg&) {
  Info("Client Link Account Success");
  if (UIManager* ui = UIManager::instance())
    if (ISettingWindow* settings = ui->FindViewWith<ISettingWindow>()) settings->OnLinkAccountViewSuccess();
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(232);
  ClientConnectionService::Disconnect(ClientDisconnectReason::LinkAccount, true);
}

// The request's connection has done its work and is closed; the code is sent later on a new one.
// Account and e-mail are therefore saved in the session and handed to the panel, because the
// server finds the code by account and not by connection. The view is reset before the panel
// opens, so the panel is shown over a view at rest.
void NetworkAuthenticatorMMO::OnForgetPasswordSuccess(const BM::ForgetPasswordSuccessMsg& msg) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(411);
  if (ClientManager* session = ClientManager::Instance()) session->SaveAccountInfoLocal(msg.account, msg.email);
  if (UIManager* ui = UIManager::instance())
    if (LoginView* view = ui->FindView<LoginView>()) {
      view->Reset();
      view->EnablePanelOTPForgotPassword(msg.account, msg.email);
    }
  ClientConnectionService::Disconnect(ClientDisconnectReason::ForgetPassword, true);
}

// Ends the recovery: the saved state is cleared first, so the code panel is not taken up again,
// then the view is reset and the panel closed. The player is left at the login window and signs in
// with the new password.
void NetworkAuthenticatorMMO::OnVerifyForgetPasswordSuccess(const BM::VerifyForgetPasswordSuccessMsg&) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(37);
  if (ClientManager* session = ClientManager::Instance()) session->SetAccountInfoLocalState(BM::AccountInfoState::None);
  if (UIManager* ui = UIManager::instance())
    if (LoginView* view = ui->FindView<LoginView>()) {
      view->Reset();
      view->DisablePanelOTPForgotPassword();
    }
  ClientConnectionService::Disconnect(ClientDisconnectReason::VerifyForgetPassword, true);
}
