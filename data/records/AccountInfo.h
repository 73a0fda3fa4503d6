#pragma once
// The login account, the holder's identity, the reply of the account's e-mail, phone and password
// operations, and the server's wrong-login and address bookkeeping.
//
// `password`, `emailOTP` and `phoneOTP` never leave the server: a copy for a client comes from
// ForClient(), which carries them empty. The server's store keeps them only as salted hashes
// (data/persistence/SecretHash.h); the wire and JSON layout of the fields is unchanged.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/storage/AuthenticateMethod.h"
#include "core/utils/EnumNames.h"
#include "data/model/BaseModel.h"
#include "data/records/ErrorCode.h"
#include "platform/records/DateTime.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"
#include "platform/replication/WireCodec.h"

namespace KDR::DataModels::BaseModels {

GAME_ENUM(AccountInfoResponseType, int32_t, None = 0, AddEmail = 1, VerifyAddEmail = 2, RemoveEmail = 3,
          VerifyRemoveEmail = 4, AddPhone = 5, VerifyAddPhone = 6, RemovePhone = 7, VerifyRemovePhone = 8,
          ForgotPassword = 9, VerifyForgotPassowrd = 10)

struct IdentityInfo : BaseModel {
  platform::Str fullName = nullptr;
  platform::Str dateOfBirth = nullptr;
  platform::Str identityNumber = nullptr;
  platform::Str issuedDate = nullptr;
  platform::Str issuedPlace = nullptr;
  platform::Str address = nullptr;
  platform::Str gender = nullptr;

  GAME_MODEL(IdentityInfo, BaseModel, GAME_FIELD(fullName), GAME_FIELD(dateOfBirth), GAME_FIELD(identityNumber),
             GAME_FIELD(issuedDate), GAME_FIELD(issuedPlace), GAME_FIELD(address), GAME_FIELD(gender))
};

struct AccountInfo : BaseModel {
  GAME_NESTED_ENUM(AccountState, int32_t, Active = 0, TRANSFER_PENDING = 1, InActive = 2)

  platform::Str username = "";
  platform::Str password = "";  // server only
  platform::Str deviceId = "";
  platform::Str pushNotiId = "";
  platform::Str email = "";
  platform::Str submitEmail = "";  // waiting for verification
  platform::Str emailOTP = "";     // server only
  platform::DateTime lastOTPTime;
  platform::Str phoneNumber = "";
  platform::Str submitPhoneNumber = "";
  platform::Str phoneOTP = "";  // server only
  platform::DateTime lastPhoneOtpTime;
  AuthenticateMethod authenticateMethod = AuthenticateMethod::Corvane;
  platform::Str googleId = "";
  platform::Str facebookId = "";
  platform::Str appleId = "";
  platform::Str created = "";
  platform::Str lastlogin = "";
  platform::Str lastSave = "";
  platform::Str originalServer = "";
  platform::Str currentServer = "";
  platform::Str platform = "";
  platform::Str version = "";
  platform::Str ip = "";
  bool deleted = false;
  bool banned = false;
  platform::Str countryCode = "";
  platform::Str countryName = "";
  platform::Str publisher = "";
  int32_t bannedReason = 0;
  AccountState accountState = AccountState::Active;
  std::shared_ptr<IdentityInfo> identityInfo;

  GAME_MODEL(AccountInfo, BaseModel, GAME_FIELD(username), GAME_FIELD(password, ::platform::kSecret),
             GAME_FIELD(deviceId), GAME_FIELD(pushNotiId), GAME_FIELD(email), GAME_FIELD(submitEmail),
             GAME_FIELD(emailOTP, ::platform::kSecret), GAME_FIELD(lastOTPTime), GAME_FIELD(phoneNumber),
             GAME_FIELD(submitPhoneNumber), GAME_FIELD(phoneOTP, ::platform::kSecret), GAME_FIELD(lastPhoneOtpTime),
             GAME_FIELD(authenticateMethod), GAME_FIELD(googleId), GAME_FIELD(facebookId), GAME_FIELD(appleId),
             GAME_FIELD(created), GAME_FIELD(lastlogin), GAME_FIELD(lastSave), GAME_FIELD(originalServer),
             GAME_FIELD(currentServer), GAME_FIELD(platform), GAME_FIELD(version), GAME_FIELD(ip), GAME_FIELD(deleted),
             GAME_FIELD(banned), GAME_FIELD(countryCode), GAME_FIELD(countryName), GAME_FIELD(publisher),
             GAME_FIELD(bannedReason), GAME_FIELD(accountState), GAME_FIELD(identityInfo))

  // A deep copy for a client: the three server-only secrets are empty texts.
  std::shared_ptr<AccountInfo> ForClient() const;
  // A deep copy (through the record's JSON).
  std::shared_ptr<AccountInfo> Clone() const;
};

// The reply of an e-mail, phone or password operation.
struct AccountInfoResponse {
  AccountInfoResponseType ResponseType = AccountInfoResponseType::None;
  ::KDR::DataModels::BaseModels::ErrorCode ErrorCode = ::KDR::DataModels::BaseModels::ErrorCode::Success;
  std::shared_ptr<::KDR::DataModels::BaseModels::AccountInfo> AccountInfo;

  GAME_RECORD(AccountInfoResponse, void, GAME_FIELD(ResponseType), GAME_FIELD(ErrorCode), GAME_FIELD(AccountInfo))

  // "ResponseType AddEmail - Success".
  std::string ToString() const;
};

// The copy of an account that may go to a client: the three server-only secrets empty; null for
// null. The wire writer of AccountInfo applies the same rule, so no send path can leak them.
std::shared_ptr<AccountInfo> AccountInfoForClient(const AccountInfo& account);
std::shared_ptr<AccountInfo> AccountInfoForClient(const std::shared_ptr<AccountInfo>& account);

// Failed logins in a row of one account; ten lock it for 180 seconds.
struct LoginData : BaseModel {
  static constexpr int32_t kWrongLoginsBeforeLock = 10;
  static constexpr double kLockSeconds = 180;

  platform::Str username = "";
  int32_t wrongLogin = 0;
  platform::Str deviceID = "";
  platform::Str ipAddress = "";
  platform::DateTime lockTime;  // logins are refused until then

  GAME_MODEL(LoginData, BaseModel, GAME_FIELD(username), GAME_FIELD(wrongLogin), GAME_FIELD(deviceID),
             GAME_FIELD(ipAddress), GAME_FIELD(lockTime))

  LoginData(std::string_view user, std::string_view ip) : LoginData() {
    username = platform::Str(user);
    ipAddress = platform::Str(ip);
  }

  // One more wrong login; from the tenth on each restarts the 180 seconds.
  void Lock() { Lock(platform::DateTime::Now()); }
  void Lock(platform::DateTime now);
  bool IsLock() const { return IsLock(platform::DateTime::Now()); }
  bool IsLock(platform::DateTime now) const { return now < lockTime; }
  void Reset() { Reset(platform::DateTime::Now()); }
  void Reset(platform::DateTime now);
};

// The accounts seen from one address.
struct IpData : BaseModel {
  platform::List<platform::Str> usernames;

  GAME_MODEL(IpData, BaseModel, GAME_FIELD(usernames))

  explicit IpData(std::string_view user) : IpData() { usernames.push_back(platform::Str(user)); }
};

}  // namespace KDR::DataModels::BaseModels

// AccountInfo travels only from the server to the connection that owns the account: its writer
// writes password, emailOTP and phoneOTP as empty texts, whatever the record holds. The layout
// (every field, in field-list order) is unchanged; the reader is the generic one.
template <>
struct platform::WireCodec<std::shared_ptr<::KDR::DataModels::BaseModels::AccountInfo>> {
  static constexpr std::size_t kMinWireSize = 1;
  static void Write(NetworkWriter& writer, const std::shared_ptr<::KDR::DataModels::BaseModels::AccountInfo>& value);
  static std::shared_ptr<::KDR::DataModels::BaseModels::AccountInfo> Read(NetworkReader& reader);
};
