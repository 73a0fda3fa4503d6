#pragma once
// The server's login validation front: the decision on a login or registration (made by the data
// hub, which holds the accounts), the state checks of a found account, and the failure
// bookkeeping of password checks on the context's attempt limiter and account throttle. Every
// address here is the connection's own, never one a message names.
//
// A password check is an attempt: it begins before the slow hash is computed, when the pair of
// account and address, the address and the account are asked whether it may be made, and counts
// towards each of their limits from then on, so a burst of attempts cannot outrun the limits
// while their hashes are computed; it ends when the hash has answered.
//
// Without an account store (no data hub in the engine context) every login is refused with
// ServerMaintenance and the lock questions answer false.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "data/records/LoginValidationResult.h"
#include "platform/records/DateTime.h"
#include "session/AccountLoginThrottle.h"

class LoginValidationService {
 public:
  using Login1Msg = KDR::DataModels::BaseModels::Login1Msg;
  using AccountInfo = KDR::DataModels::BaseModels::AccountInfo;
  using LoginValidationResult = KDR::DataModels::BaseModels::LoginValidationResult;

  // Failed password logins of one account from one address before the pair is locked, and the
  // failures of one address over every account before the address is.
  struct Limits {
    int32_t maxFailures = 5;
    int32_t failureWindowSeconds = 900;
    int32_t lockSeconds = 900;
    int32_t maxAddressFailures = 50;
    int32_t addressWindowSeconds = 3600;
    int32_t addressLockSeconds = 3600;
    // Failures of one account from any address slow its next attempts.
    AccountLoginThrottle::Limits account;
  };
  // What an attempt is answered with while a busy server cannot check it: the client shows it as
  // a request on cool-down, to be tried again. Nothing is counted.
  static constexpr auto kBusyError = KDR::DataModels::BaseModels::ErrorType::PhoneOtpRateLimited;
  static constexpr const char* kBusyReason = "busy, try again";
  static LoginValidationResult Busy();

  static bool IsEditorPlatform(std::string_view platform);
  // Open registration, an administrator's name, or a development machine where the server allows
  // development machines (a server setting, off by default; the client's platform text alone
  // decides nothing).
  static bool IsAccountCreationAllowed(bool canRegister, bool isAdminAccountName, std::string_view platform,
                                       bool allowDevelopmentPlatforms = false);

  // The hub's decision; `done` runs once (at once without a hub or for a quick refusal).
  static void ValidateLoginOrRegister(const Login1Msg& msg, std::string_view remoteAddress,
                                      std::function<void(const LoginValidationResult&)> done);
  // A found account that may not play here: deleted, banned, moving, inactive, its character locked
  // by a moderator or an operator until a time still to come, or living on another server (a
  // redirect). None when it may.
  static std::optional<LoginValidationResult> CheckAccountState(const AccountInfo& account,
                                                                std::string_view thisServer);

  // ---- the failure bookkeeping (the limiter of the running context)
  static bool IsPasswordRetryLocked(const Login1Msg& msg, std::string_view remoteAddress, platform::DateTime now);
  static bool IsLoginLocked(std::string_view account, std::string_view remoteAddress, platform::DateTime now);
  static bool IsAddressLocked(std::string_view remoteAddress, platform::DateTime now);
  // Counts a failure on the pair and on the address; true when the pair is locked after it.
  static bool RegisterPasswordFailure(const Login1Msg& msg, std::string_view remoteAddress, platform::DateTime now,
                                      const Limits& limits);
  static bool RegisterLoginFailure(std::string_view account, std::string_view remoteAddress, platform::DateTime now,
                                   const Limits& limits);
  static void ClearLoginFailures(std::string_view account, std::string_view remoteAddress);

  // ---- password attempts
  // The refusal of an attempt that may not be made now: the address locked or at its limit with
  // the attempts under way (IPLimited), the pair likewise (PasswordLimited), the account still
  // waiting after its failures (PasswordLimited). None when it may: it is then under way until
  // EndPasswordAttempt.
  static std::optional<LoginValidationResult> BeginPasswordAttempt(std::string_view account,
                                                                   std::string_view remoteAddress,
                                                                   platform::DateTime now, const Limits& limits);
  // How the attempt's check ended: a failure counts on the pair, the address and the account (true
  // when the pair is locked after it); a right password forgets the pair's and the account's
  // failures; an abandoned attempt (never checked: the server was busy) counts nothing.
  static bool EndPasswordAttempt(std::string_view account, std::string_view remoteAddress, platform::DateTime now,
                                 const Limits& limits, AccountLoginThrottle::Outcome outcome);
  static int32_t AttemptsUnderWay(std::string_view key);

  static std::string AddressKey(std::string_view remoteAddress);
  static std::string PairKey(std::string_view account, std::string_view remoteAddress);
};
