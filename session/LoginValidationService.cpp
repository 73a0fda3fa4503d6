#include "session/LoginValidationService.h"

#include "data/ports/IDataHub.h"
#include "data/records/AccountInfo.h"
#include "platform/engine/Service.h"
#include "session/LoginGuardRules.h"
#include "session/OtpAttemptLimiter.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ErrorType;

bool LoginValidationService::IsEditorPlatform(std::string_view platform) {
  return platform == "OSXEditor" || platform == "WindowsEditor" || platform == "LinuxEditor";
}

bool LoginValidationService::IsAccountCreationAllowed(bool canRegister, bool isAdminAccountName,
                                                      std::string_view platform, bool allowDevelopmentPlatforms) {
  return canRegister || isAdminAccountName || (allowDevelopmentPlatforms && IsEditorPlatform(platform));
}

LoginValidationService::LoginValidationResult LoginValidationService::ValidateLoginOrRegister(
    const Login1Msg& msg, std::string_view remoteAddress) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return LoginValidationResult::Rejected(ErrorType::ServerMaintenance, "ServerOnly");
  return hub->ValidateLoginOrRegister(msg, remoteAddress);
}

std::optional<LoginValidationService::LoginValidationResult> LoginValidationService::CheckAccountState(
    const AccountInfo& account, std::string_view thisServer) {
  using State = AccountInfo::AccountState;
  if (account.deleted) return LoginValidationResult::Rejected(ErrorType::AccountDeleted, "Deleted");
  if (account.banned) return LoginValidationResult::Rejected(ErrorType::AccountBanned, "Banned");
  if (account.accountState == State::TRANSFER_PENDING)
    return LoginValidationResult::Rejected(ErrorType::TransferInProgress, "TransferPending");
  if (account.accountState == State::InActive)
    return LoginValidationResult::Rejected(ErrorType::AccountLocked, "Inactive");
  if (!account.currentServer.empty() && account.currentServer != thisServer)
    return LoginValidationResult::RedirectTo(account.currentServer, "AccountOnOtherServer");
  return std::nullopt;
}

std::string LoginValidationService::AddressKey(std::string_view remoteAddress) {
  return "login-address:" + LoginGuardRules::NormalizeRemoteAddress(remoteAddress);
}

std::string LoginValidationService::PairKey(std::string_view account, std::string_view remoteAddress) {
  return "login:" + LoginGuardRules::LockKey(account, LoginGuardRules::NormalizeRemoteAddress(remoteAddress));
}

bool LoginValidationService::IsPasswordRetryLocked(const Login1Msg& msg, std::string_view remoteAddress,
                                                   platform::DateTime now) {
  return IsLoginLocked(msg.account, remoteAddress, now) || IsAddressLocked(remoteAddress, now);
}

bool LoginValidationService::IsLoginLocked(std::string_view account, std::string_view remoteAddress,
                                           platform::DateTime now) {
  if (!platform::Service<BM::IDataHub>::Get()) return false;
  return OtpAttemptLimiter::Shared().IsLocked(PairKey(account, remoteAddress), now);
}

bool LoginValidationService::IsAddressLocked(std::string_view remoteAddress, platform::DateTime now) {
  if (!platform::Service<BM::IDataHub>::Get()) return false;
  return OtpAttemptLimiter::Shared().IsLocked(AddressKey(remoteAddress), now);
}

bool LoginValidationService::RegisterPasswordFailure(const Login1Msg& msg, std::string_view remoteAddress,
                                                     platform::DateTime now, const Limits& limits) {
  return RegisterLoginFailure(msg.account, remoteAddress, now, limits);
}

bool LoginValidationService::RegisterLoginFailure(std::string_view account, std::string_view remoteAddress,
                                                  platform::DateTime now, const Limits& limits) {
  OtpAttemptLimiter& limiter = OtpAttemptLimiter::Shared();
  limiter.RegisterFailure(AddressKey(remoteAddress), now, limits.maxAddressFailures, limits.addressWindowSeconds,
                          limits.addressLockSeconds);
  if (account.empty()) return false;
  return limiter.RegisterFailure(PairKey(account, remoteAddress), now, limits.maxFailures, limits.failureWindowSeconds,
                                 limits.lockSeconds);
}

void LoginValidationService::ClearLoginFailures(std::string_view account, std::string_view remoteAddress) {
  OtpAttemptLimiter::Shared().Reset(PairKey(account, remoteAddress));
}
