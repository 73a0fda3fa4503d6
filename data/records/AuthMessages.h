/*
 * Declares plain data records, one for each request or answer, with no behaviour of their own.
 * Each struct states its members twice: once as C++ fields with defaults and once in its
 * GAME_RECORD list, which also marks the secret ones. A new field therefore needs an entry in both
 * places, in the same position. Text fields start as null rather than empty, so an unset field can
 * be told apart from one set to an empty text.
 */
#pragma once
// The messages of the log-in handshake and of the account operations around it. They travel on
// their own, before the player object exists. Every message is written inline, field after field;
// only ServerConfig inside them carries a presence flag.
//
// The first four fields of Login1Msg (account, password, version, platform) stay first and in this
// order: the server reads the client's version and platform from them before it decodes the whole
// message. Passwords and one-time codes are marked secret so record maps and client JSON leave them
// out; on the wire the transport protects them.
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/records/AccountInfo.h"
#include "data/records/ServerConfig.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// The values are numbered explicitly because they are sent as numbers; add new ones at the end and
// leave the existing ones as they are.
GAME_ENUM(LoginType, int32_t, Login = 0, Register = 1, QuickLogin = 2, ForgetPass = 3, VerifyForgetPass = 4, Phone = 5)

GAME_ENUM(ErrorType, int32_t, UsernameFormatFail = 0, LoginFail = 1, OutDated = 2, ChangePassFail = 3,
          ServerMaintenance = 4, LinkAccountFail = 5, PasswordLimited = 6, IPLimited = 7, AccountExisted = 8,
          AccountNotExist = 9, ForgetPassFail = 10, VerifyForgetPassFail = 11, AccountLocked = 12,
          TransferInProgress = 13, RegisterDisabled = 14, QuickLoginDisabled = 15, AccountDeleted = 16,
          AccountBanned = 17, AccountAlreadyOnline = 18, IPBanned = 19, PhoneLoginFail = 20, PhoneOtpInvalid = 21,
          PhoneOtpRateLimited = 22)

// ---- client to server

struct Login1Msg {
  platform::Str account = nullptr;
  platform::Str password = nullptr;
  platform::Str version = nullptr;
  platform::Str platform = nullptr;
  platform::Str originalServer = nullptr;
  platform::Str targetServer = nullptr;
  platform::Str ipAddress = nullptr;
  // GAME_FIELD takes the member name as it is spelt. UpdateInfoMsg spells its own field deviveId,
  // so code that handles both messages has to use each spelling.
  platform::Str devideId = nullptr;
  platform::Str email = nullptr;
  platform::Str phoneNumber = nullptr;
  platform::Str otp = nullptr;
  // Login has the value 0, so a message whose sender leaves this field alone asks for a plain
  // log-in.
  LoginType loginType = LoginType::Login;
  AuthenticateMethod authenticateMethod = AuthenticateMethod::Corvane;

  // The list order matches the declaration order, which keeps account, password, version and
  // platform in front. Put a new field behind these four, never between them.
  GAME_RECORD(Login1Msg, void, GAME_FIELD(account), GAME_FIELD(password, ::platform::kSecret), GAME_FIELD(version),
              GAME_FIELD(platform), GAME_FIELD(originalServer), GAME_FIELD(targetServer), GAME_FIELD(ipAddress),
              GAME_FIELD(devideId), GAME_FIELD(email), GAME_FIELD(phoneNumber), GAME_FIELD(otp, ::platform::kSecret),
              GAME_FIELD(loginType), GAME_FIELD(authenticateMethod))
};

// Has no password or loginType; the otp takes the password's place as the secret field. Version
// and platform are the fourth and fifth fields here, not the third and fourth, so the early read
// that works on Login1Msg does not fit this layout.
struct PhoneVerifyOtpMsg {
  platform::Str account = nullptr;
  platform::Str phoneNumber = nullptr;
  platform::Str otp = nullptr;
  platform::Str version = nullptr;
  platform::Str platform = nullptr;
  platform::Str originalServer = nullptr;
  platform::Str targetServer = nullptr;
  platform::Str ipAddress = nullptr;
  platform::Str devideId = nullptr;

  GAME_RECORD(PhoneVerifyOtpMsg, void, GAME_FIELD(account), GAME_FIELD(phoneNumber),
              GAME_FIELD(otp, ::platform::kSecret), GAME_FIELD(version), GAME_FIELD(platform),
              GAME_FIELD(originalServer), GAME_FIELD(targetServer), GAME_FIELD(ipAddress), GAME_FIELD(devideId))
};

// Carries no secret at all: the account is named together with its email, and no password is sent.
struct ForgetPasswordMsg {
  platform::Str account = nullptr;
  platform::Str email = nullptr;
  platform::Str version = nullptr;
  platform::Str platform = nullptr;
  platform::Str ipAddress = nullptr;
  platform::Str devideId = nullptr;

  GAME_RECORD(ForgetPasswordMsg, void, GAME_FIELD(account), GAME_FIELD(email), GAME_FIELD(version),
              GAME_FIELD(platform), GAME_FIELD(ipAddress), GAME_FIELD(devideId))
};

// Repeats the six fields of ForgetPasswordMsg and adds the otp and the new password, both marked
// secret. The old password is not part of it.
struct VerifyForgetPasswordMsg {
  platform::Str account = nullptr;
  platform::Str email = nullptr;
  platform::Str otp = nullptr;
  platform::Str newPassword = nullptr;
  platform::Str version = nullptr;
  platform::Str platform = nullptr;
  platform::Str ipAddress = nullptr;
  platform::Str devideId = nullptr;

  GAME_RECORD(VerifyForgetPasswordMsg, void, GAME_FIELD(account), GAME_FIELD(email),
              GAME_FIELD(otp, ::platform::kSecret), GAME_FIELD(newPassword, ::platform::kSecret), GAME_FIELD(version),
              GAME_FIELD(platform), GAME_FIELD(ipAddress), GAME_FIELD(devideId))
};

// Carries the current password beside the new one, and a serverRegion in place of the version,
// platform and device fields of the log-in messages.
struct ChangePassMsg1 {
  platform::Str account = nullptr;
  platform::Str password = nullptr;
  platform::Str newPassword = nullptr;
  platform::Str serverRegion = nullptr;

  GAME_RECORD(ChangePassMsg1, void, GAME_FIELD(account), GAME_FIELD(password, ::platform::kSecret),
              GAME_FIELD(newPassword, ::platform::kSecret), GAME_FIELD(serverRegion))
};

// Holds two pairs of credentials, the present account and the one to link. Both passwords are
// secret, while both account names stay visible in record maps.
struct LinkAccountMsg1 {
  platform::Str account = nullptr;
  platform::Str password = nullptr;
  platform::Str newAccount = nullptr;
  platform::Str newPassword = nullptr;
  platform::Str serverRegion = nullptr;

  GAME_RECORD(LinkAccountMsg1, void, GAME_FIELD(account), GAME_FIELD(password, ::platform::kSecret),
              GAME_FIELD(newAccount), GAME_FIELD(newPassword, ::platform::kSecret), GAME_FIELD(serverRegion))
};

// Sends the account and password along with the update, so the message identifies its sender
// without relying on an earlier one.
struct UpdateInfoMsg {
  platform::Str account = nullptr;
  platform::Str password = nullptr;
  platform::Str deviveId = nullptr;
  platform::Str pushNoti = nullptr;

  GAME_RECORD(UpdateInfoMsg, void, GAME_FIELD(account), GAME_FIELD(password, ::platform::kSecret), GAME_FIELD(deviveId),
              GAME_FIELD(pushNoti))
};

// ---- server to client

struct LoginSuccessMsg {
  // Null until the sender fills it. The presence flag tells the reader whether a config follows,
  // so a reader has to allow for null.
  std::shared_ptr<ServerConfig> serverConfig;
  platform::Str currentServer = nullptr;

  GAME_RECORD(LoginSuccessMsg, void, GAME_FIELD(serverConfig), GAME_FIELD(currentServer))
};

struct PhoneOtpRequiredMsg {
  platform::Str account = nullptr;
  platform::Str phoneNumber = nullptr;

  GAME_RECORD(PhoneOtpRequiredMsg, void, GAME_FIELD(account), GAME_FIELD(phoneNumber))
};

// Holds the two fields of LoginSuccessMsg in the same order, followed by the account data that
// belongs to a phone log-in.
struct PhoneLoginSuccessMsg {
  std::shared_ptr<ServerConfig> serverConfig;
  platform::Str currentServer = nullptr;
  platform::Str account = nullptr;
  platform::Str phoneNumber = nullptr;
  // Because it is secret, it is missing from record maps and client JSON; code that needs the
  // value has to read this member directly.
  platform::Str generatedPassword = nullptr;

  GAME_RECORD(PhoneLoginSuccessMsg, void, GAME_FIELD(serverConfig), GAME_FIELD(currentServer), GAME_FIELD(account),
              GAME_FIELD(phoneNumber), GAME_FIELD(generatedPassword, ::platform::kSecret))
};

// Carries no ServerConfig, unlike the two success messages; it has only a server name and a
// reason.
struct LoginRedirectMsg {
  platform::Str currentServer = nullptr;
  platform::Str reason = nullptr;

  GAME_RECORD(LoginRedirectMsg, void, GAME_FIELD(currentServer), GAME_FIELD(reason))
};

struct ErrorMsg {
  // The default is a real error with the value 0, not a neutral "none". A sender that forgets to
  // set it reports a username format failure.
  ErrorType errorType = ErrorType::UsernameFormatFail;
  // Off by default, so an error that should end the connection has to say so explicitly.
  bool causesDisconnect = false;

  GAME_RECORD(ErrorMsg, void, GAME_FIELD(errorType), GAME_FIELD(causesDisconnect))
};

// Echoes only the account; neither the old nor the new password is sent back.
struct ChangePassSuccessMsg {
  platform::Str account = nullptr;

  GAME_RECORD(ChangePassSuccessMsg, void, GAME_FIELD(account))
};

struct LinkAccountSuccessMsg {
  platform::Str account = nullptr;

  GAME_RECORD(LinkAccountSuccessMsg, void, GAME_FIELD(account))
};

// Echoes both values that ForgetPasswordMsg used to name the account.
struct ForgetPasswordSuccessMsg {
  platform::Str account = nullptr;
  platform::Str email = nullptr;

  GAME_RECORD(ForgetPasswordSuccessMsg, void, GAME_FIELD(account), GAME_FIELD(email))
};

struct VerifyForgetPasswordSuccessMsg {
  platform::Str account = nullptr;

  GAME_RECORD(VerifyForgetPasswordSuccessMsg, void, GAME_FIELD(account))
};

// The messages, ServerConfig and the three enumerations into the wire table. Idempotent.
void RegisterAuthMessageWireTypes();

}  // namespace KDR::DataModels::BaseModels
