#pragma once
// The game's authenticator: the login handshake every connection passes before its player object
// exists, and the account exchanges around it (change password, link a quick-login account to a
// name and password, password recovery, phone one-time codes). Both sides are here.
//
// Client: builds the login message from the session manager's fields and reacts to each answer.
// Server: takes the login apart and leaves the decisions on accounts to the data hub's port; the
// one-time codes of phone logins are made, kept hashed and checked here, per connection. Every
// address used for limits is the connection's own; secrets never reach a log line.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "data/records/AuthMessages.h"
#include "data/records/LoginValidationResult.h"
#include "platform/engine/Object.h"
#include "platform/records/DateTime.h"
#include "platform/replication/NetworkAuthenticator.h"
#include "session/LoginValidationService.h"

namespace platform {
class NetworkReader;
}

class LoginLockJournal;
class NetworkManagerMMO;

class NetworkAuthenticatorMMO : public platform::NetworkAuthenticator {
 public:
  using Login1Msg = KDR::DataModels::BaseModels::Login1Msg;
  using ErrorType = KDR::DataModels::BaseModels::ErrorType;

  // The phone messaging service's template of the one-time code message.
  static constexpr const char* PhoneOtpTemplateId = "152568";
  static constexpr const char* PhoneOtpTemplateKey = "otp";
  // Seconds between two recovery codes to one account.
  static constexpr int32_t kRecoveryCodeCooldownSeconds = 60;

  platform::Ref<NetworkManagerMMO> manager;
  int32_t accountMaxLength = 16;
  // Failures of password changes and account links on logged-in connections.
  LoginValidationService::Limits accountChangeLimits;

  NetworkAuthenticatorMMO();
  ~NetworkAuthenticatorMMO() override;

  static NetworkAuthenticatorMMO* Find();

  // ---- client
  void OnPhoneVerifyOtp(const std::string& account, const std::string& phoneNumber, const std::string& otp);
  void OnChangePass(const std::string& account, const std::string& password, const std::string& newPassword);
  // `credential` is the current account's wire credential (the session keeps no typed password).
  void OnLinkAccount(const std::string& account, const std::string& credential, const std::string& newAccount,
                     const std::string& newPassword);
  void OnForgetPass(const std::string& account, const std::string& email);
  void OnVerifyForgetPass(const std::string& account, const std::string& email, const std::string& otp,
                          const std::string& newPassword);
  static std::string StripRegionSuffix(const std::string& account, const std::string& server);
  // The login message as the session's fields make it.
  static Login1Msg BuildLoginMessage();

  // ---- server
  static void ConsumeRemaining(platform::NetworkReader& reader);
  static bool TryPeekLoginVersion(platform::NetworkReader& reader, std::string& version, std::string& platform);
  static void NormalizeLoginMessage(Login1Msg& msg);
  virtual bool IsAllowedAccountName(std::string_view account) const;
  // The connection went away: its pending code goes with it.
  void OnServerDisconnected(platform::RemoteClient* connection);

  // The server's login limits are kept across restarts in the data folder (LoginLockJournal).
  void OnStartServer() override;
  void OnStopServer() override;
  void OnServerAuthenticate(platform::RemoteClient* connection) override;
  void OnStartClient() override;
  void OnClientAuthenticate() override;

 private:
  struct PendingPhoneLogin {
    Login1Msg msg;
    std::string sanitizedPhone;
    std::string codeHash;
    platform::DateTime issuedAt;
    bool sending = true;
  };

  // ---- server steps
  void OnServerLogin1Raw(platform::RemoteClient& connection, platform::NetworkReader& reader);
  void OnServerLogin1(platform::RemoteClient& connection, Login1Msg msg);
  void HandlePhoneLogin(platform::RemoteClient& connection, const Login1Msg& msg);
  // The phone login once the store answered for its account (null: none).
  void ContinuePhoneLogin(platform::RemoteClient& connection, const Login1Msg& msg, const std::string& sanitized,
                          std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> account);
  // A checked code's login once the store answered for its account: that one takes the device's
  // new password (`stored` its hash), else a new phone account is made.
  void FinishPhoneAccount(platform::RemoteClient& connection, const Login1Msg& login, const std::string& phone,
                          const std::string& generated, const std::string& stored,
                          std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> record);
  // The recovery request and the code's check once the store answered for the account (null: none).
  void AskRecoveryCode(platform::RemoteClient& connection, const std::string& accountName, const std::string& email,
                       std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> account);
  void CheckRecoveryCode(platform::RemoteClient& connection, const std::string& accountName, const std::string& email,
                         const std::string& otp, const std::string& newPassword,
                         std::shared_ptr<KDR::DataModels::BaseModels::AccountInfo> account);
  // The store could not be asked for the login's account: refused, nothing decided on a guess.
  void RefuseStoreUnavailable(platform::RemoteClient& connection);
  void HandleLoginValidationResult(platform::RemoteClient& connection, const Login1Msg& msg,
                                   const KDR::DataModels::BaseModels::LoginValidationResult& result,
                                   std::string_view successLogAction);
  void OnServerPhoneVerifyOtp(platform::RemoteClient& connection,
                              const KDR::DataModels::BaseModels::PhoneVerifyOtpMsg& msg);
  void OnServerChangePass1(platform::RemoteClient& connection, const KDR::DataModels::BaseModels::ChangePassMsg1& msg);
  void OnServerLinkAccount1(platform::RemoteClient& connection,
                            const KDR::DataModels::BaseModels::LinkAccountMsg1& msg);
  void HandleForgetPassword(platform::RemoteClient& connection, const std::string& account, const std::string& email);
  void HandleVerifyForgetPassword(platform::RemoteClient& connection, const std::string& account,
                                  const std::string& email, const std::string& otp, const std::string& newPassword);
  void OnServerUpdateInfo(platform::RemoteClient& connection, const KDR::DataModels::BaseModels::UpdateInfoMsg& msg);
  void SendPhoneLoginCode(platform::RemoteClient& connection, const Login1Msg& msg, const std::string& sanitized);
  void FinishPhoneVerify(platform::RemoteClient& connection, const std::string& checkedHash, bool matches);
  // The logged-in connection's account credential checked off the frame under the attempt limits
  // of `lockName`, then `then`; a refusal is answered with `failure`.
  void CheckAccountCredential(platform::RemoteClient& connection, const std::string& lockName,
                              const std::string& credential, ErrorType failure,
                              std::function<void(NetworkAuthenticatorMMO&, platform::RemoteClient&)> then);
  // The stored form of `secret`, made off the frame, then `then`; a refusal is answered with `failure`.
  void HashThen(platform::RemoteClient& connection, const std::string& secret, ErrorType failure,
                std::function<void(NetworkAuthenticatorMMO&, platform::RemoteClient&, const std::string& stored)> then);
  // One slow step per connection at a time: false when one is under way already.
  bool BeginStep(platform::RemoteClient& connection);
  void EndStep(platform::RemoteClient& connection);
  void Refuse(platform::RemoteClient& connection, ErrorType error, bool causesDisconnect, std::string_view why);
  void Accept(platform::RemoteClient& connection, const std::string& account);
  // `answer(connection, stored)` once what the handler queued is stored, while the connection lasts.
  void OnceStored(platform::RemoteClient& connection, std::function<void(platform::RemoteClient&, bool stored)> answer);
  // An accepted login: the account is held for the connection at once (a second login of it is
  // refused), `sendSuccess` and the acceptance follow once the account is stored, and a failed write
  // refuses the login.
  void AcceptOnceStored(platform::RemoteClient& connection, const std::string& account,
                        std::function<void(platform::RemoteClient&)> sendSuccess, std::string logAction);
  NetworkManagerMMO* Manager();

  // ---- client answers
  void OnClientLoginSuccess(const KDR::DataModels::BaseModels::LoginSuccessMsg& msg);
  void OnClientPhoneLoginSuccess(const KDR::DataModels::BaseModels::PhoneLoginSuccessMsg& msg);
  void OnClientLoginRedirect(const KDR::DataModels::BaseModels::LoginRedirectMsg& msg);
  void OnPhoneOtpRequired(const KDR::DataModels::BaseModels::PhoneOtpRequiredMsg& msg);
  void OnClientChangePassSuccess(const KDR::DataModels::BaseModels::ChangePassSuccessMsg& msg);
  void OnClientLinkAccountSuccess(const KDR::DataModels::BaseModels::LinkAccountSuccessMsg& msg);
  void OnForgetPasswordSuccess(const KDR::DataModels::BaseModels::ForgetPasswordSuccessMsg& msg);
  void OnVerifyForgetPasswordSuccess(const KDR::DataModels::BaseModels::VerifyForgetPasswordSuccessMsg& msg);
  void StoreServerConfig(const std::shared_ptr<KDR::DataModels::BaseModels::ServerConfig>& config);
  void SendUpdateInfo(const std::string& account);

  std::map<int, PendingPhoneLogin> pendingPhoneLogins_;
  // Connections whose login, code or account change waits for a slow hash.
  std::set<int> stepsUnderWay_;
  std::unique_ptr<LoginLockJournal> lockJournal_;
};
