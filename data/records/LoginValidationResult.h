#pragma once
// The outcome of validating one login message on the server: accepted with the account, sent on
// to the server the account lives on, or refused with the error the client is shown. And the
// answer of the send limit of phone one-time codes.
#include <memory>
#include <string>
#include <utility>

#include "data/records/AccountInfo.h"
#include "data/records/AuthMessages.h"

namespace KDR::DataModels::BaseModels {

enum class PhoneOtpRateLimitResult : int32_t { Success = 0, IpLimited = 1, PhoneCooldown = 2 };

struct LoginValidationResult {
  bool Success = false;
  bool Redirect = false;
  std::string RedirectServer;
  std::string RedirectReason;
  ::KDR::DataModels::BaseModels::ErrorType ErrorType = ::KDR::DataModels::BaseModels::ErrorType::LoginFail;
  std::shared_ptr<::KDR::DataModels::BaseModels::AccountInfo> AccountInfo;
  std::string LogReason;

  static LoginValidationResult Accepted(std::shared_ptr<::KDR::DataModels::BaseModels::AccountInfo> account) {
    LoginValidationResult result;
    result.Success = true;
    result.AccountInfo = std::move(account);
    return result;
  }
  static LoginValidationResult Rejected(::KDR::DataModels::BaseModels::ErrorType errorType, std::string logReason) {
    LoginValidationResult result;
    result.ErrorType = errorType;
    result.LogReason = std::move(logReason);
    return result;
  }
  static LoginValidationResult RedirectTo(std::string server, std::string reason) {
    LoginValidationResult result;
    result.Redirect = true;
    result.RedirectServer = std::move(server);
    result.RedirectReason = reason;
    result.LogReason = std::move(reason);
    return result;
  }
};

}  // namespace KDR::DataModels::BaseModels
