#include "session/NetworkAuthenticatorMMO.h"

#include <openssl/rand.h>

#include "core/log/BattleManagerLog.h"
#include "core/scene/SceneUtilsDevice.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsCommon.h"
#include "data/persistence/SecretHash.h"
#include "data/ports/IDataHub.h"
#include "data/records/AccountInfo.h"
#include "data/records/ServerConfig.h"
#include "events/IngameNotifyManager.h"
#include "net/NetworkPoolManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/MessageHandlers.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkReader.h"
#include "platform/replication/NetworkServer.h"
#include "session/AccountNames.h"
#include "session/ClientConnectionService.h"
#include "session/ClientManager.h"
#include "session/LoginGuardRules.h"
#include "session/LoginView.h"
#include "session/NetworkManagerMMO.h"
#include "session/OtpAttemptLimiter.h"
#include "session/OtpSecurityRules.h"
#include "session/ports/IMmoAdminApiManager.h"
#include "ui/UIManager.h"
#include "ui/ports/ISettingWindow.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::AuthenticateMethod;
using BM::ErrorType;
using BM::GameLogType;
using BM::LoginType;

namespace {

constexpr const char* kTag = "[NetworkAuthenticator] ";

void Info(const std::string& text) { BattleManagerLog::Log(GameLogType::Info, text); }

std::string Digest(std::string_view userName, std::string_view password) {
  return DataUtils::Md5Sum(std::string(userName) + std::string(password));
}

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
  const std::size_t last = account.rfind('_');
  return last == std::string_view::npos ? std::string() : std::string(account.substr(last + 1));
}

std::shared_ptr<BM::ServerConfig> ConfigToSend(BM::IDataHub& hub) {
  std::shared_ptr<BM::ServerConfig> config = hub.GetServerConfig();
  return config ? config : std::make_shared<BM::ServerConfig>();
}

}  // namespace

NetworkAuthenticatorMMO* NetworkAuthenticatorMMO::Find() {
  platform::NetworkManager* network = platform::NetworkManager::Instance();
  return network ? dynamic_cast<NetworkAuthenticatorMMO*>(network->authenticator.get()) : nullptr;
}

NetworkManagerMMO* NetworkAuthenticatorMMO::Manager() {
  if (!manager) manager = NetworkManagerMMO::Instance();
  return manager.get();
}

std::string NetworkAuthenticatorMMO::StripRegionSuffix(const std::string& account, const std::string& server) {
  return AccountNames::StripRegionSuffix(account, server);
}

bool NetworkAuthenticatorMMO::IsAllowedAccountName(std::string_view account) const {
  return AccountNames::IsAllowedAccountName(account, accountMaxLength);
}

void NetworkAuthenticatorMMO::NormalizeLoginMessage(Login1Msg& msg) {
  if (msg.loginType == LoginType::QuickLogin) {
    msg.loginType = LoginType::Login;
    msg.authenticateMethod = AuthenticateMethod::QuickLogin;
  } else if (msg.loginType == LoginType::Phone) {
    msg.loginType = LoginType::Login;
    msg.authenticateMethod = AuthenticateMethod::Phone;
  }
}

void NetworkAuthenticatorMMO::ConsumeRemaining(platform::NetworkReader& reader) {
  reader.SetPosition(reader.Position() + reader.Remaining());
}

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
  if (NetworkPoolManager* pools = NetworkPoolManager::Instance()) pools->Initialize();
  using platform::NetworkServer;
  using platform::RemoteClient;
  NetworkServer::RegisterRawHandler<Login1Msg>(
      [this](RemoteClient& c, platform::NetworkReader& r, int) { OnServerLogin1Raw(c, r); }, false);
  NetworkServer::RegisterHandler<BM::PhoneVerifyOtpMsg>(
      [this](RemoteClient& c, const BM::PhoneVerifyOtpMsg& m) { OnServerPhoneVerifyOtp(c, m); }, false);
  NetworkServer::RegisterHandler<BM::ForgetPasswordMsg>(
      [this](RemoteClient& c, const BM::ForgetPasswordMsg& m) {
        BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
        const std::string server = hub && hub->GetServerConfig() ? hub->GetServerConfig()->serverIndex.str() : "";
        HandleForgetPassword(c, AccountNames::AccountKey(m.account, server), m.email);
      },
      false);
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

void NetworkAuthenticatorMMO::OnServerAuthenticate(platform::RemoteClient*) {}

void NetworkAuthenticatorMMO::OnServerDisconnected(platform::RemoteClient* connection) {
  if (connection) pendingPhoneLogins_.erase(connection->connectionId());
}

void NetworkAuthenticatorMMO::Refuse(platform::RemoteClient& connection, ErrorType error, bool causesDisconnect,
                                     std::string_view why) {
  Info(std::string(kTag) + "Login refused on " + connection.ToString() + ": " + std::string(why));
  if (NetworkManagerMMO* network = Manager())
    network->ServerSendError(&connection, error, causesDisconnect);
  else
    connection.Send(BM::ErrorMsg{error, causesDisconnect});
  if (causesDisconnect) {
    pendingPhoneLogins_.erase(connection.connectionId());
    ServerReject(&connection);
  }
}

void NetworkAuthenticatorMMO::Accept(platform::RemoteClient& connection, const std::string& account) {
  if (NetworkManagerMMO* network = Manager()) network->onlinePlayers[connection.connectionId()] = account;
  Info(std::string(kTag) + "Login accepted for " + account + " on " + connection.ToString());
  ServerAccept(&connection);
}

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

void NetworkAuthenticatorMMO::AcceptOnceStored(platform::RemoteClient& connection, const std::string& account,
                                               std::function<void(platform::RemoteClient&)> sendSuccess,
                                               std::string logAction) {
  if (NetworkManagerMMO* network = Manager()) network->onlinePlayers[connection.connectionId()] = account;
  OnceStored(connection, [this, account, sendSuccess = std::move(sendSuccess), logAction = std::move(logAction)](
                             platform::RemoteClient& c, bool stored) {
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
  if (connection.isAuthenticated || (Manager() && !Manager()->AccountOf(&connection).empty())) {
    Refuse(connection, ErrorType::LoginFail, true, "a second login on one connection");
    return;
  }
  OnServerLogin1(connection, std::move(msg));
}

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
  HandleLoginValidationResult(connection, msg,
                              LoginValidationService::ValidateLoginOrRegister(msg, connection.address()),
                              msg.loginType == LoginType::Register ? "Register" : "Login");
}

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
  if (!result.Success || !result.AccountInfo || !hub) {
    Refuse(connection, result.Success ? ErrorType::ServerMaintenance : result.ErrorType, true, result.LogReason);
    return;
  }
  BM::AccountInfo& account = *result.AccountInfo;
  const std::string key = account.username.str();
  if (NetworkManagerMMO* network = Manager(); network && network->ConnectionOf(key)) {
    Refuse(connection, ErrorType::AccountAlreadyOnline, true, "already online");
    return;
  }
  hub->OnLoginAccepted(msg, account, connection.address());
  // A new account is confirmed only once it is stored.
  AcceptOnceStored(
      connection, key,
      [config = ConfigToSend(*hub), server = account.currentServer](platform::RemoteClient& c) {
        c.Send(BM::LoginSuccessMsg{config, server});
      },
      std::string(successLogAction));
}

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
  if (!KDR::Scene::SceneUtils::TryNormalizeVietnamPhoneNumber(msg.phoneNumber, sanitized, formatted) ||
      msg.account != AccountNames::AccountKey(AccountNames::BuildPhoneUsername(sanitized), ServerOf(msg.account))) {
    Refuse(connection, ErrorType::PhoneLoginFail, true, "phone number and account do not match");
    return;
  }
  const std::string address = connection.address();
  const platform::DateTime now = hub->LocalNow();
  std::shared_ptr<BM::AccountInfo> account = hub->GetAccountInfo(msg.account);
  if (account && !msg.password.empty()) {
    if (KDR::Persistence::VerifySecret(account->password, msg.password)) {
      if (auto refused = LoginValidationService::CheckAccountState(*account, ConfigToSend(*hub)->serverIndex.str())) {
        HandleLoginValidationResult(connection, msg, *refused, "PhoneLogin");
        return;
      }
      if (NetworkManagerMMO* network = Manager(); network && network->ConnectionOf(account->username.str())) {
        Refuse(connection, ErrorType::AccountAlreadyOnline, true, "already online");
        return;
      }
      hub->OnLoginAccepted(msg, *account, address);
      AcceptOnceStored(
          connection, account->username.str(),
          [success = BM::PhoneLoginSuccessMsg{ConfigToSend(*hub), account->currentServer, account->username,
                                              account->phoneNumber, platform::Str("")}](platform::RemoteClient& c) {
            c.Send(success);
          },
          "");
      return;
    }
    // A password the account no longer has (another device took over): a code decides.
    LoginValidationService::RegisterPasswordFailure(msg, address, now, accountChangeLimits);
  }
  OtpAttemptLimiter& limiter = OtpAttemptLimiter::Shared();
  if (limiter.IsLocked(OtpSecurityRules::PhoneKey(msg.account, address), now) ||
      limiter.IsLocked(OtpSecurityRules::PhoneAccountKey(msg.account), now)) {
    Refuse(connection, ErrorType::PhoneOtpRateLimited, true, "code attempts locked");
    return;
  }
  if (hub->GetPhoneOtpZnsRateLimit(address, sanitized) != BM::PhoneOtpRateLimitResult::Success) {
    Refuse(connection, ErrorType::PhoneOtpRateLimited, true, "code sends limited");
    return;
  }
  IMmoAdminApiManager* messages = platform::Service<IMmoAdminApiManager>::Get();
  if (!messages) {
    Refuse(connection, ErrorType::PhoneLoginFail, true, "no phone messaging service");
    return;
  }
  const std::string code = OtpSecurityRules::GenerateOtp();
  PendingPhoneLogin pending;
  pending.msg = msg;
  pending.sanitizedPhone = sanitized;
  pending.codeHash = hub->ProtectSecret(code);
  pending.issuedAt = now;
  pendingPhoneLogins_[connection.connectionId()] = std::move(pending);

  // The answer comes later: the connection may be gone by then.
  const int id = connection.connectionId();
  platform::Ref<NetworkAuthenticatorMMO> self(this);
  auto find = [self, id]() -> std::pair<NetworkAuthenticatorMMO*, platform::RemoteClient*> {
    NetworkAuthenticatorMMO* auth = self.get();
    platform::RemoteClient* c = platform::NetworkServer::FindConnection(id);
    if (!auth || !c || !auth->pendingPhoneLogins_.count(id)) return {nullptr, nullptr};
    return {auth, c};
  };
  messages->SendZns(
      sanitized, PhoneOtpTemplateId, {{PhoneOtpTemplateKey, code}},
      [find, address, sanitized] {
        auto [auth, c] = find();
        if (!auth) return;
        if (BM::IDataHub* h = platform::Service<BM::IDataHub>::Get()) h->RecordPhoneOtpZnsSent(address, sanitized);
        PendingPhoneLogin& p = auth->pendingPhoneLogins_[c->connectionId()];
        p.sending = false;
        Info("[PhoneLogin] OTP sent for " + p.msg.account.str());
        c->Send(BM::PhoneOtpRequiredMsg{p.msg.account, platform::Str(sanitized)});
      },
      [find](int32_t code, const std::string&) {
        auto [auth, c] = find();
        if (auth) auth->Refuse(*c, ErrorType::PhoneLoginFail, true, "code not sent (" + std::to_string(code) + ")");
      },
      [find] {
        auto [auth, c] = find();
        if (auth) auth->Refuse(*c, ErrorType::PhoneLoginFail, true, "code not sent (time-out)");
      });
}

void NetworkAuthenticatorMMO::OnServerPhoneVerifyOtp(platform::RemoteClient& connection,
                                                     const BM::PhoneVerifyOtpMsg& msg) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  auto it = pendingPhoneLogins_.find(connection.connectionId());
  if (!hub || it == pendingPhoneLogins_.end() || it->second.sending || msg.account != it->second.msg.account) {
    Refuse(connection, ErrorType::PhoneLoginFail, true, "no code waits on this connection");
    return;
  }
  PendingPhoneLogin& pending = it->second;
  const std::string account = pending.msg.account.str();
  const std::string address = connection.address();
  const platform::DateTime now = hub->LocalNow();
  const bool matches = !msg.otp.empty() && KDR::Persistence::VerifySecret(pending.codeHash, msg.otp);
  const OtpCheckResult result =
      OtpSecurityRules::Evaluate(OtpAttemptLimiter::Shared(), OtpSecurityRules::PhoneAccountKey(account),
                                 OtpSecurityRules::PhoneKey(account, address), matches, pending.issuedAt, now);
  switch (result) {
    case OtpCheckResult::Ok: break;
    case OtpCheckResult::Invalid: Refuse(connection, ErrorType::PhoneOtpInvalid, false, "wrong code"); return;
    case OtpCheckResult::Expired: Refuse(connection, ErrorType::PhoneOtpInvalid, true, "code expired"); return;
    default: Refuse(connection, ErrorType::PhoneOtpRateLimited, true, "code attempts locked"); return;
  }
  const Login1Msg login = pending.msg;
  const std::string phone = pending.sanitizedPhone;
  pendingPhoneLogins_.erase(it);

  // The device keeps a password of the server's making for its next phone login.
  const std::string generated = RandomHex(16);
  const std::string digest = Digest(AccountNames::StripRegionSuffix(account, ServerOf(account)), generated);
  std::shared_ptr<BM::AccountInfo> record = hub->GetAccountInfo(account);
  if (record) {
    if (auto refused = LoginValidationService::CheckAccountState(*record, ConfigToSend(*hub)->serverIndex.str())) {
      HandleLoginValidationResult(connection, login, *refused, "PhoneLogin");
      return;
    }
    record->password = hub->ProtectSecret(digest);
    record->phoneNumber = phone;
    hub->SaveAccount(record);
  } else {
    Login1Msg creation = login;
    creation.phoneNumber = phone;
    record = hub->TryCreatePhoneAccount(creation, digest, address);
    if (!record) {
      Refuse(connection, ErrorType::PhoneLoginFail, true, "no phone account could be made");
      return;
    }
  }
  if (NetworkManagerMMO* network = Manager(); network && network->ConnectionOf(account)) {
    Refuse(connection, ErrorType::AccountAlreadyOnline, true, "already online");
    return;
  }
  hub->OnLoginAccepted(login, *record, address);
  // The device's new password works only once it is stored.
  AcceptOnceStored(
      connection, account,
      [success = BM::PhoneLoginSuccessMsg{ConfigToSend(*hub), record->currentServer, record->username,
                                          platform::Str(phone), platform::Str(generated)}](platform::RemoteClient& c) {
        c.Send(success);
      },
      "");
}

void NetworkAuthenticatorMMO::OnServerChangePass1(platform::RemoteClient& connection, const BM::ChangePassMsg1& msg) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  NetworkManagerMMO* network = Manager();
  const std::string key = network ? network->AccountOf(&connection) : std::string();
  auto fail = [&](std::string_view why) { Refuse(connection, ErrorType::ChangePassFail, false, why); };
  if (!hub || key.empty() || msg.account != key) return fail("not this connection's account");
  const platform::DateTime now = hub->LocalNow();
  const std::string lockName = "change:" + key;
  if (LoginValidationService::IsLoginLocked(lockName, connection.address(), now)) return fail("attempts locked");
  std::shared_ptr<BM::AccountInfo> account = hub->GetAccountInfo(key);
  if (!account || !KDR::Persistence::VerifySecret(account->password, msg.password)) {
    LoginValidationService::RegisterLoginFailure(lockName, connection.address(), now, accountChangeLimits);
    return fail("current password");
  }
  if (!LoginGuardRules::IsAcceptablePassword(msg.newPassword)) return fail("new password");
  LoginValidationService::ClearLoginFailures(lockName, connection.address());
  account->password = hub->ProtectSecret(msg.newPassword);
  hub->SaveAccount(account);
  OnceStored(connection, [this, key](platform::RemoteClient& c, bool stored) {
    if (!stored) return Refuse(c, ErrorType::ChangePassFail, false, "the new password could not be stored");
    Info(std::string(kTag) + "Password changed for " + key);
    c.Send(BM::ChangePassSuccessMsg{platform::Str(key)});
  });
}

void NetworkAuthenticatorMMO::OnServerLinkAccount1(platform::RemoteClient& connection, const BM::LinkAccountMsg1& msg) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  NetworkManagerMMO* network = Manager();
  const std::string key = network ? network->AccountOf(&connection) : std::string();
  auto fail = [&](std::string_view why) { Refuse(connection, ErrorType::LinkAccountFail, false, why); };
  if (!hub || key.empty() || msg.account != key) return fail("not this connection's account");
  const platform::DateTime now = hub->LocalNow();
  const std::string lockName = "link:" + key;
  if (LoginValidationService::IsLoginLocked(lockName, connection.address(), now)) return fail("attempts locked");
  std::shared_ptr<BM::AccountInfo> account = hub->GetAccountInfo(key);
  if (!account || !KDR::Persistence::VerifySecret(account->password, msg.password)) {
    LoginValidationService::RegisterLoginFailure(lockName, connection.address(), now, accountChangeLimits);
    return fail("current credential");
  }
  if (!IsAllowedAccountName(msg.newAccount) || ServerOf(msg.newAccount) != ServerOf(key) ||
      !LoginGuardRules::IsAcceptablePassword(msg.newPassword))
    return fail("new name or password");
  if (!hub->RenameAccount(key, msg.newAccount)) return fail("new name taken");
  LoginValidationService::ClearLoginFailures(lockName, connection.address());
  std::shared_ptr<BM::AccountInfo> linked = hub->GetAccountInfo(msg.newAccount);
  if (linked) {
    linked->password = hub->ProtectSecret(msg.newPassword);
    linked->authenticateMethod = AuthenticateMethod::Corvane;
    hub->SaveAccount(linked);
  }
  OnceStored(connection, [this, key, newAccount = msg.newAccount](platform::RemoteClient& c, bool stored) {
    if (!stored) return Refuse(c, ErrorType::LinkAccountFail, false, "the linked account could not be stored");
    if (NetworkManagerMMO* network = Manager()) network->onlinePlayers[c.connectionId()] = newAccount.str();
    Info(std::string(kTag) + "Account " + key + " linked to " + newAccount.str());
    c.Send(BM::LinkAccountSuccessMsg{newAccount});
  });
}

void NetworkAuthenticatorMMO::HandleForgetPassword(platform::RemoteClient& connection, const std::string& accountName,
                                                   const std::string& email) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  auto fail = [&](std::string_view why) { Refuse(connection, ErrorType::ForgetPassFail, true, why); };
  if (!hub) return fail("ServerOnly");
  const std::string address = connection.address();
  const platform::DateTime now = hub->LocalNow();
  OtpAttemptLimiter& limiter = OtpAttemptLimiter::Shared();
  if (limiter.IsLocked(OtpSecurityRules::EmailKey(accountName, address), now) ||
      limiter.IsLocked(OtpSecurityRules::EmailAccountKey(accountName), now))
    return fail("code attempts locked");
  std::shared_ptr<BM::AccountInfo> account = hub->GetAccountInfo(accountName);
  // A missing account or another e-mail gets the answer a sent code gets, so that the recovery
  // cannot tell which accounts exist or which e-mail they hold; no code is made.
  // Every answer that a code was sent waits for the store, so an unmatched account waits as a matched one.
  auto answerSent = [this, accountName, email](platform::RemoteClient& c, bool stored) {
    if (!stored) return Refuse(c, ErrorType::ForgetPassFail, true, "the code could not be stored");
    c.Send(BM::ForgetPasswordSuccessMsg{platform::Str(accountName), platform::Str(email)});
  };
  if (!account || account->email.empty() || account->email != email || account->deleted) {
    Info(std::string(kTag) + "Password recovery asked for an unmatched account on " + connection.ToString());
    OnceStored(connection, answerSent);
    return;
  }
  // A code sent a moment ago still stands; a refusal here would tell the caller the e-mail matched.
  if (account->lastOTPTime != platform::DateTime() &&
      (now - account->lastOTPTime).TotalSeconds() < kRecoveryCodeCooldownSeconds && !(now < account->lastOTPTime)) {
    Info(std::string(kTag) + "Password recovery asked again within the cool-down on " + connection.ToString());
    OnceStored(connection, answerSent);
    return;
  }
  IMmoAdminApiManager* messages = platform::Service<IMmoAdminApiManager>::Get();
  if (!messages) return fail("no e-mail service");
  const std::string code = OtpSecurityRules::GenerateOtp();
  account->emailOTP = hub->ProtectSecret(code);
  account->lastOTPTime = now;
  hub->SaveAccount(account);
  const int id = connection.connectionId();
  platform::Ref<NetworkAuthenticatorMMO> self(this);
  messages->SendOtp(
      code, email, accountName,
      [self, id, answerSent] {
        platform::RemoteClient* c = platform::NetworkServer::FindConnection(id);
        if (self && c) self->OnceStored(*c, answerSent);
      },
      [self, id](int32_t, const std::string&) {
        platform::RemoteClient* c = platform::NetworkServer::FindConnection(id);
        if (self && c) self->Refuse(*c, ErrorType::ForgetPassFail, true, "code not sent");
      },
      [self, id] {
        platform::RemoteClient* c = platform::NetworkServer::FindConnection(id);
        if (self && c) self->Refuse(*c, ErrorType::ForgetPassFail, true, "code not sent (time-out)");
      });
}

void NetworkAuthenticatorMMO::HandleVerifyForgetPassword(platform::RemoteClient& connection,
                                                         const std::string& accountName, const std::string& email,
                                                         const std::string& otp, const std::string& newPassword) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  auto fail = [&](std::string_view why) { Refuse(connection, ErrorType::VerifyForgetPassFail, true, why); };
  if (!hub) return fail("ServerOnly");
  std::shared_ptr<BM::AccountInfo> account = hub->GetAccountInfo(accountName);
  if (!account || account->email.empty() || account->email != email) return fail("account and e-mail do not match");
  const platform::DateTime now = hub->LocalNow();
  const bool matches = !otp.empty() && KDR::Persistence::VerifySecret(account->emailOTP, otp);
  const OtpCheckResult result = OtpSecurityRules::Evaluate(
      OtpAttemptLimiter::Shared(), OtpSecurityRules::EmailAccountKey(accountName),
      OtpSecurityRules::EmailKey(accountName, connection.address()), matches, account->lastOTPTime, now);
  if (result != OtpCheckResult::Ok) {
    if (OtpSecurityRules::ShouldDiscardPending(result)) {
      account->emailOTP = "";
      hub->SaveAccount(account);
    }
    return fail("code " + KDR::EnumName(result));
  }
  if (!LoginGuardRules::IsAcceptablePassword(newPassword)) return fail("new password");
  account->password = hub->ProtectSecret(newPassword);
  account->emailOTP = "";
  account->lastOTPTime = platform::DateTime();
  hub->SaveAccount(account);
  OnceStored(connection, [this, accountName](platform::RemoteClient& c, bool stored) {
    if (!stored) return Refuse(c, ErrorType::VerifyForgetPassFail, true, "the new password could not be stored");
    Info(std::string(kTag) + "Password recovered for " + accountName);
    c.Send(BM::VerifyForgetPasswordSuccessMsg{platform::Str(accountName)});
  });
}

void NetworkAuthenticatorMMO::OnServerUpdateInfo(platform::RemoteClient& connection, const BM::UpdateInfoMsg& msg) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  NetworkManagerMMO* network = Manager();
  const std::string key = network ? network->AccountOf(&connection) : std::string();
  // The connection's account only: the message's names are the client's word.
  if (!hub || key.empty()) return;
  std::shared_ptr<BM::AccountInfo> account = hub->GetAccountInfo(key);
  if (!account) return;
  if (!msg.pushNoti.empty() && msg.pushNoti.size() <= 4096) account->pushNotiId = msg.pushNoti;
  if (!msg.deviveId.empty() && msg.deviveId.size() <= 64) account->deviceId = msg.deviveId;
  hub->SaveAccount(account);
}

// ==== client ====

void NetworkAuthenticatorMMO::OnStartClient() {
  using platform::NetworkClient;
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

NetworkAuthenticatorMMO::Login1Msg NetworkAuthenticatorMMO::BuildLoginMessage() {
  Login1Msg msg;
  ClientManager* session = ClientManager::Instance();
  if (!session) return msg;
  const std::string account = AccountNames::AccountKey(session->myUsername, session->originalServer);
  const std::string saved = session->GetTargetServerForAccount(session->myUsername, session->originalServer);
  std::string target;
  if (saved.empty() || saved == session->originalServer) {
    target = session->GetActiveRegionId();
    platform::Debug::Log("No Routing " + account + " " + target);
  } else {
    target = saved;
    platform::Debug::Log("Routing " + account + " " + target);
  }
  msg.account = account;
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

void NetworkAuthenticatorMMO::StoreServerConfig(const std::shared_ptr<BM::ServerConfig>& config) {
  if (ClientManager* session = ClientManager::Instance()) {
    session->serverConfig = config;
    session->serverConfigHaveData = true;
  }
  if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get()) hub->SetServerConfig(config);
}

void NetworkAuthenticatorMMO::SendUpdateInfo(const std::string& account) {
  ClientManager* session = ClientManager::Instance();
  if (!session) return;
  platform::NetworkClient::Send(BM::UpdateInfoMsg{platform::Str(account), platform::Str(session->GetPassword()),
                                                  platform::Str(KDR::Scene::SceneUtils::GetDeviceID()),
                                                  platform::Str(session->pushTokenId)});
}

void NetworkAuthenticatorMMO::OnClientLoginSuccess(const BM::LoginSuccessMsg& msg) {
  NetworkManagerMMO::OnLoginSuccessReceived().Raise(msg);
  if (NetworkPoolManager* pools = NetworkPoolManager::Instance()) pools->Initialize();
  Info("Client Logged ");
  StoreServerConfig(msg.serverConfig);
  ClientManager* session = ClientManager::Instance();
  if (session) {
    session->ResetRedirectCount();
    if (!session->myUsername.empty() && session->HasCredential())
      session->SaveLocalLoginAccount(session->authenticateMethod, session->myUsername, session->GetPassword(),
                                     session->originalServer, "",
                                     session->GetTargetServerForAccount(session->myUsername, session->originalServer));
    SendUpdateInfo(AccountNames::AccountKey(session->myUsername, session->originalServer));
  }
  ClientAccept();
}

void NetworkAuthenticatorMMO::OnClientPhoneLoginSuccess(const BM::PhoneLoginSuccessMsg& msg) {
  NetworkManagerMMO::OnLoginSuccessReceived().Raise(BM::LoginSuccessMsg{msg.serverConfig, msg.currentServer});
  if (NetworkPoolManager* pools = NetworkPoolManager::Instance()) pools->Initialize();
  Info("Client Phone Logged ");
  StoreServerConfig(msg.serverConfig);
  ClientManager* session = ClientManager::Instance();
  if (session) {
    session->ResetRedirectCount();
    session->myUsername = AccountNames::StripRegionSuffix(msg.account, session->originalServer);
    session->myPhoneNumber = msg.phoneNumber;
    if (!msg.generatedPassword.empty()) session->UseCredential(Digest(session->myUsername, msg.generatedPassword));
    if (session->HasCredential())
      session->SaveLocalLoginAccount(AuthenticateMethod::Phone, session->myUsername, session->GetPassword(),
                                     session->originalServer, msg.phoneNumber,
                                     session->GetTargetServerForAccount(session->myUsername, session->originalServer));
    SendUpdateInfo(msg.account);
  }
  ClientAccept();
}

void NetworkAuthenticatorMMO::OnClientLoginRedirect(const BM::LoginRedirectMsg& msg) {
  Info("[NetworkAuthenticator] LoginRedirect received. currentServer=" + msg.currentServer.str() +
       ", reason=" + msg.reason.str());
  NetworkManagerMMO::OnErrorReceived().Raise(BM::ErrorMsg{ErrorType::LoginFail, true});
}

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

void NetworkAuthenticatorMMO::OnForgetPass(const std::string& account, const std::string& email) {
  ClientManager* session = ClientManager::Instance();
  platform::NetworkClient::Send(BM::ForgetPasswordMsg{
      platform::Str(account), platform::Str(email), platform::Str(ClientManager::GetVersion()),
      platform::Str(KDR::Scene::SceneUtils::GetDeviceOS()), platform::Str(session ? session->myIp : std::string()),
      platform::Str(KDR::Scene::SceneUtils::GetDeviceID())});
}

void NetworkAuthenticatorMMO::OnVerifyForgetPass(const std::string& account, const std::string& email,
                                                 const std::string& otp, const std::string& newPassword) {
  ClientManager* session = ClientManager::Instance();
  platform::NetworkClient::Send(BM::VerifyForgetPasswordMsg{
      platform::Str(account), platform::Str(email), platform::Str(otp), platform::Str(Digest(account, newPassword)),
      platform::Str(ClientManager::GetVersion()), platform::Str(KDR::Scene::SceneUtils::GetDeviceOS()),
      platform::Str(session ? session->myIp : std::string()), platform::Str(KDR::Scene::SceneUtils::GetDeviceID())});
}

void NetworkAuthenticatorMMO::OnClientChangePassSuccess(const BM::ChangePassSuccessMsg&) {
  Info("Client Change Pass Success");
  if (UIManager* ui = UIManager::instance())
    if (ISettingWindow* settings = ui->FindViewWith<ISettingWindow>()) settings->OnChangePassSuccess();
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(37);
  ClientConnectionService::Disconnect(ClientDisconnectReason::ChangePassword, true);
}

void NetworkAuthenticatorMMO::OnClientLinkAccountSuccess(const BM::LinkAccountSuccessMsg&) {
  Info("Client Link Account Success");
  if (UIManager* ui = UIManager::instance())
    if (ISettingWindow* settings = ui->FindViewWith<ISettingWindow>()) settings->OnLinkAccountViewSuccess();
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(232);
  ClientConnectionService::Disconnect(ClientDisconnectReason::LinkAccount, true);
}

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
