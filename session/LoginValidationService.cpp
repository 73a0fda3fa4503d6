/*
 * Decides whether a login may go ahead and keeps count of failed password checks. Account
 * decisions rest on the data hub, while locks and counts live in the shared limiter and throttle
 * under keys built from account and address. BeginPasswordAttempt reserves a place under those
 * limits, and EndPasswordAttempt gives it back, turning it into a failure, a reset or nothing. An
 * attempt that was let through must therefore be ended once, with the same account and address.
 */
#include "session/LoginValidationService.h"

#include <map>

#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "data/ports/IDataHub.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "session/LoginGuardRules.h"
#include "session/OtpAttemptLimiter.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ErrorType;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;

bool LoginValidationService::IsEditorPlatform(std::string_view platform) {
  return platform == "OSXEditor" || platform == "WindowsEditor" || platform == "LinuxEditor";
}

bool LoginValidationService::IsAccountCreationAllowed(bool canRegister, bool isAdminAccountName,
                                                      std::string_view platform, bool allowDevelopmentPlatforms) {
  return canRegister || isAdminAccountName || (allowDevelopmentPlatforms && IsEditorPlatform(platform));
}

LoginValidationService::LoginValidationResult LoginValidationService::Busy() {
  return LoginValidationResult::Rejected(kBusyError, kBusyReason);
}

void LoginValidationService::ValidateLoginOrRegister(const Login1Msg& msg, std::string_view remoteAddress,
                                                     std::function<void(const LoginValidationResult&)> done) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) {
    if (done) done(LoginValidationResult::Rejected(ErrorType::ServerMaintenance, "ServerOnly"));
    return;
  }
  hub->ValidateLoginOrRegister(msg, remoteAddress, std::move(done));
}

// The first check that matches decides, so an account both deleted and banned answers
// AccountDeleted. Without a hub the checks for a running transfer and for the character's lock are
// skipped.
std::optional<LoginValidationService::LoginValidationResult> LoginValidationService::CheckAccountState(
    const AccountInfo& account, std::string_view thisServer) {
  using State = AccountInfo::AccountState;
  if (account.deleted) return LoginValidationResult::Rejected(ErrorType::AccountDeleted, "Deleted");
  if (account.banned) return LoginValidationResult::Rejected(ErrorType::AccountBanned, "Banned");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (hub && hub->IsTransferring(account.username.str()))
    return LoginValidationResult::Rejected(ErrorType::TransferInProgress, "TransferPending");
  if (account.accountState == State::TRANSFER_PENDING) {
    // No transfer of it is under way here, and one that a server carries out ends in a single
    // step: the account was left waiting for a transfer that never happened, and plays here again.
    if (!hub) return LoginValidationResult::Rejected(ErrorType::TransferInProgress, "TransferPending");
    // The change is made on the record the hub returns, since the one passed in is const. Whether
    // or not both are the same object, account is not InActive afterwards, so the checks for the
    // character's lock and the server still follow.
    if (auto live = hub->GetAccountInfo(account.username.str())) {
      live->accountState = State::Active;
      hub->SaveAccount(live);
    }
    BattleManagerLog::Log(BM::GameLogType::Warning, "[LoginValidationService] " + account.username.str() +
                                                        " was waiting for a server transfer that no server carries "
                                                        "out; it is active again");
  }
  if (account.accountState == State::InActive)
    return LoginValidationResult::Rejected(ErrorType::AccountLocked, "Inactive");
  // The lock time is kept as text, and an empty one means no lock. The comparison is strict, so a
  // lock that ends exactly at the current time no longer holds.
  if (hub)
    if (const auto character = hub->GetCharacterData(account.username.str()); character && !character->lockTime.empty())
      if (DataUtils::StringToTime(character->lockTime.str()) > hub->CurrentTime())
        return LoginValidationResult::Rejected(ErrorType::AccountLocked, "Locked");
  // An account with no server recorded is accepted here rather than redirected.
  if (!account.currentServer.empty() && account.currentServer != thisServer)
    return LoginValidationResult::RedirectTo(account.currentServer, "AccountOnOtherServer");
  return std::nullopt;
}

// Connections with a blank address all share the key "login-address:unknown", and so one failure
// count.
std::string LoginValidationService::AddressKey(std::string_view remoteAddress) {
  return "login-address:" + LoginGuardRules::NormalizeRemoteAddress(remoteAddress);
}

// The address is normalised first, so different spellings that reduce to the same text share a
// count: "bob" with a blank address gives "login:bob_unknown". The prefix keeps pairs apart from
// address keys in the same limiter.
std::string LoginValidationService::PairKey(std::string_view account, std::string_view remoteAddress) {
  return "login:" + LoginGuardRules::LockKey(account, LoginGuardRules::NormalizeRemoteAddress(remoteAddress));
}

bool LoginValidationService::IsPasswordRetryLocked(const Login1Msg& msg, std::string_view remoteAddress,
                                                   platform::DateTime now) {
  return IsLoginLocked(msg.account, remoteAddress, now) || IsAddressLocked(remoteAddress, now);
}

// Asks only for a lock already set; attempts still under way are not considered, unlike in
// BeginPasswordAttempt.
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
  // The address is counted before the empty-account return, so failures that name no account still
  // count against it. The result is dropped because the return value speaks for the pair alone.
  limiter.RegisterFailure(AddressKey(remoteAddress), now, limits.maxAddressFailures, limits.addressWindowSeconds,
                          limits.addressLockSeconds);
  if (account.empty()) return false;
  return limiter.RegisterFailure(PairKey(account, remoteAddress), now, limits.maxFailures, limits.failureWindowSeconds,
                                 limits.lockSeconds);
}

void LoginValidationService::ClearLoginFailures(std::string_view account, std::string_view remoteAddress) {
  // The address keeps its failures: a right password for one account must not wipe out what the
  // same address failed on others.
  OtpAttemptLimiter::Shared().Reset(PairKey(account, remoteAddress));
}

// ---- password attempts

namespace {

// The attempts under way per limiter key, in this context.
using AttemptsUnderWayMap = std::map<std::string, int32_t, std::less<>>;

AttemptsUnderWayMap& AttemptsOfContext() {
  static const platform::ContextLocal<AttemptsUnderWayMap> perContext;
  return perContext.Get();
}

// An entry is erased when it falls to zero, so the map holds only keys with attempts under way.
// Lowering a key that is not there does nothing, which keeps counts from going negative.
void AddUnderWay(std::string_view key, int32_t delta) {
  AttemptsUnderWayMap& all = AttemptsOfContext();
  auto it = all.find(key);
  if (it == all.end()) {
    if (delta > 0) all.emplace(std::string(key), delta);
    return;
  }
  it->second += delta;
  if (it->second <= 0) all.erase(it);
}

// Locked, or at its limit once the attempts under way are counted as failures.
bool AttemptKeyAtLimit(std::string_view key, platform::DateTime now, int32_t maxFailures) {
  OtpAttemptLimiter& limiter = OtpAttemptLimiter::Shared();
  // With a maximum of 5, three failures and one attempt under way make 4, so one more may begin;
  // with two under way the sum is 5 and the next is refused, though no lock has been set yet.
  return limiter.IsLocked(key, now) ||
         limiter.FailuresInWindow(key, now) + LoginValidationService::AttemptsUnderWay(key) >= maxFailures;
}

}  // namespace

int32_t LoginValidationService::AttemptsUnderWay(std::string_view key) {
  const AttemptsUnderWayMap& all = AttemptsOfContext();
  auto it = all.find(key);
  return it == all.end() ? 0 : it->second;
}

// Nothing is added to the counts under way until all three checks have passed, so a refused
// attempt leaves nothing there to undo and must not be passed to EndPasswordAttempt. The throttle
// is asked last because a successful TryBegin is matched by End; asked earlier, it could be left
// open by a refusal from the limiter.
std::optional<LoginValidationService::LoginValidationResult> LoginValidationService::BeginPasswordAttempt(
    std::string_view account, std::string_view remoteAddress, platform::DateTime now, const Limits& limits) {
  const std::string address = AddressKey(remoteAddress);
  const std::string pair = PairKey(account, remoteAddress);
  if (AttemptKeyAtLimit(address, now, limits.maxAddressFailures))
    return LoginValidationResult::Rejected(ErrorType::IPLimited, "AddressLocked");
  if (AttemptKeyAtLimit(pair, now, limits.maxFailures))
    return LoginValidationResult::Rejected(ErrorType::PasswordLimited, "AccountLocked");
  if (!AccountLoginThrottle::Shared().TryBegin(account, now, limits.account))
    return LoginValidationResult::Rejected(ErrorType::PasswordLimited, "AccountThrottled");
  AddUnderWay(address, 1);
  AddUnderWay(pair, 1);
  return std::nullopt;
}

// The keys are rebuilt from the arguments, so other texts than at the beginning would lower the
// wrong counts. The attempt leaves the counts under way before a failure is registered, so it is
// not held in both. With a maximum of 5 and four failures on the pair, a Failed outcome brings the
// fifth.
bool LoginValidationService::EndPasswordAttempt(std::string_view account, std::string_view remoteAddress,
                                                platform::DateTime now, const Limits& limits,
                                                AccountLoginThrottle::Outcome outcome) {
  AddUnderWay(AddressKey(remoteAddress), -1);
  AddUnderWay(PairKey(account, remoteAddress), -1);
  AccountLoginThrottle::Shared().End(account, now, outcome, limits.account);
  switch (outcome) {
    case AccountLoginThrottle::Outcome::Failed: return RegisterLoginFailure(account, remoteAddress, now, limits);
    case AccountLoginThrottle::Outcome::Right: ClearLoginFailures(account, remoteAddress); return false;
    case AccountLoginThrottle::Outcome::Abandoned: return false;
  }
  return false;
}
