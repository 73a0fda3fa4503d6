#pragma once
// The server's login validation front: the decision on a login or registration (made by the data
// hub, which holds the accounts), the state checks of a found account, and the failure
// bookkeeping of password logins on the context's attempt limiter. Every address here is the
// connection's own, never one a message names.
//
// Without an account store (no data hub in the engine context) every login is refused with
// ServerMaintenance and the lock questions answer false.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/records/LoginValidationResult.h"
#include "platform/records/DateTime.h"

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
  };

  static bool IsEditorPlatform(std::string_view platform);
  // Open registration, an administrator's name, or a development machine where the server allows
  // development machines (a server setting, off by default; the client's platform text alone
  // decides nothing).
  static bool IsAccountCreationAllowed(bool canRegister, bool isAdminAccountName, std::string_view platform,
                                       bool allowDevelopmentPlatforms = false);

  static LoginValidationResult ValidateLoginOrRegister(const Login1Msg& msg, std::string_view remoteAddress);
  // A found account that may not play here: deleted, banned, moving, inactive, or living on another
  // server (a redirect). None when it may.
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

  static std::string AddressKey(std::string_view remoteAddress);
  static std::string PairKey(std::string_view account, std::string_view remoteAddress);
};
