// The hub's accounts: the live records and their save queue, the decisions of a login or a
// registration, the send limit of phone one-time codes, and the identity an account needs for the
// wallet.
//
// Stored credentials are the client's digest (the wire form) kept as a salted slow hash; a
// presented digest is checked against it in constant time. Neither the digest nor its hash is
// written to a log line. Every address used for limits is the connection's own.
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>

#include "core/scene/SceneUtilsDevice.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/Utf8.h"
#include "data/persistence/AdapterStorage.h"
#include "data/persistence/SecretHash.h"
#include "data/records/AccountInfo.h"
#include "data/records/AuthMessages.h"
#include "data/records/CharacterData.h"
#include "data/records/GameDataConfig.h"
#include "data/records/ServerConfig.h"
#include "data/records/WalletData.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/PeerConnection.h"
#include "platform/savefile/DeploymentSettings.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/EconomyManager.h"
#include "session/AccountNames.h"
#include "session/LoginGuardRules.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::AuthenticateMethod;
using BM::ErrorType;
using BM::GameLogType;
using BM::LoginType;

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A missing text passes; a present one must be at most `limit` UTF-16 units.
bool WithinLimit(const platform::Str& text, std::size_t limit) {
  return text.IsNull() || KDR::Utf8::Utf16Length(text) <= limit;
}

}  // namespace

// ---- settings

namespace {

std::optional<bool> ReadFlag(const std::string& name) {
  const std::optional<std::string> text = platform::DeploymentSetting(name);
  if (!text) return std::nullopt;
  std::string value;
  for (char c : *text) value += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (value == "1" || value == "true" || value == "on" || value == "yes") return true;
  if (value == "0" || value == "false" || value == "off" || value == "no") return false;
  BattleManagerLog::Log(GameLogType::Warning, "[BattleManager] " + name + " is not on or off: the default stays");
  return std::nullopt;
}

std::optional<int64_t> ReadNumber(const std::string& name, int64_t least, int64_t most) {
  const std::optional<std::string> text = platform::DeploymentSetting(name);
  if (!text) return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  if (ec != std::errc() || end != text->data() + text->size() || value < least || value > most) {
    BattleManagerLog::Log(GameLogType::Warning, "[BattleManager] " + name + " is not a number from " +
                                                    std::to_string(least) + " to " + std::to_string(most) +
                                                    ": the default stays");
    return std::nullopt;
  }
  return value;
}

}  // namespace

void BattleManager::ReadLoginSettings() {
  if (auto admin = platform::DeploymentSetting("GAME_ADMIN_ACCOUNT")) adminName = *admin;
  if (auto on = ReadFlag("GAME_ALLOW_REGISTRATION")) canRegister = *on;
  if (auto on = ReadFlag("GAME_ALLOW_QUICK_LOGIN")) canQuickLogin = *on;
  if (auto on = ReadFlag("GAME_ALLOW_DEV_PLATFORM_LOGIN")) allowDevelopmentPlatforms = *on;
  if (auto n = ReadNumber("GAME_PASSWORD_HASH_ITERATIONS", 1, KDR::Persistence::kMaxSecretIterations))
    secretIterations = static_cast<uint32_t>(*n);
  if (auto n = ReadNumber("GAME_MAX_LOGIN_FAILURES", 1, 1000)) loginLimits.maxFailures = static_cast<int32_t>(*n);
  if (auto n = ReadNumber("GAME_MAX_ADDRESS_LOGIN_FAILURES", 1, 1000000))
    loginLimits.maxAddressFailures = static_cast<int32_t>(*n);
  if (auto n = ReadNumber("GAME_MAX_ACCOUNTS_PER_ADDRESS", 1, 1000000)) maxDeviceSameIP = static_cast<int32_t>(*n);
}

// ---- records

std::shared_ptr<BattleManager::AccountInfo> BattleManager::GetAccountInfo(std::string_view userName) {
  if (userName.empty()) return nullptr;
  if (auto it = accountInfos.find(userName); it != accountInfos.end()) return it->second;
  std::shared_ptr<AccountInfo> stored = KDR::Persistence::AdapterStorage::singleton().GetAccount(userName);
  if (!stored) return nullptr;
  // The hub keeps its own copy: changes reach the store only through the save queue.
  std::shared_ptr<AccountInfo> live = stored->Clone();
  accountInfos[std::string(userName)] = live;
  return live;
}

void BattleManager::SaveAccount(const std::shared_ptr<AccountInfo>& account) {
  if (account) saveAccountInfos.Add(account);
}

void BattleManager::SaveAccount(AccountInfo& account) {
  if (auto it = accountInfos.find(account.username); it != accountInfos.end() && it->second.get() == &account)
    SaveAccount(it->second);
}

void BattleManager::BlockAccount(std::string_view userName, bool block) {
  if (auto account = GetAccountInfo(userName)) {
    account->banned = block;
    SaveAccount(account);
  }
}

void BattleManager::DeleteAccount(std::string_view userName, bool deleted) {
  if (auto account = GetAccountInfo(userName)) {
    account->deleted = deleted;
    SaveAccount(account);
  }
}

std::string BattleManager::ProtectSecret(std::string_view secret) const {
  return KDR::Persistence::HashSecret(secret, secretIterations);
}

// ---- the login message

bool BattleManager::ValidateLoginMsg(const Login1Msg& msg) {
  if (msg.account.empty() || !WithinLimit(msg.account, 128)) return false;
  const bool needsPassword = (msg.loginType == LoginType::Login || msg.loginType == LoginType::Register) &&
                             msg.authenticateMethod != AuthenticateMethod::Phone;
  if (needsPassword && msg.password.empty()) return false;
  return WithinLimit(msg.password, 128) && WithinLimit(msg.version, 6) && WithinLimit(msg.platform, 20) &&
         WithinLimit(msg.originalServer, 32) && WithinLimit(msg.targetServer, 32) && WithinLimit(msg.ipAddress, 45) &&
         WithinLimit(msg.devideId, 64) && WithinLimit(msg.email, 128) && WithinLimit(msg.phoneNumber, 20) &&
         WithinLimit(msg.otp, 6);
}

std::shared_ptr<BattleManager::AccountInfo> BattleManager::CreateAccountFromLoginMessage(const Login1Msg& msg) const {
  auto account = std::make_shared<AccountInfo>();
  account->username = msg.account;
  account->password = ProtectSecret(msg.password);
  if (!msg.devideId.empty()) account->deviceId = msg.devideId;
  const std::string now = DataUtils::TimeToString(localNow());
  account->created = now;
  account->lastlogin = now;
  account->originalServer = GetOriginalServer(msg.account);
  account->currentServer = ServerIndexText();
  account->platform = msg.platform.IsNull() ? platform::Str("") : msg.platform;
  account->version = msg.version.IsNull() ? platform::Str("") : msg.version;
  account->authenticateMethod = msg.authenticateMethod;
  return account;
}

void BattleManager::UpdateAccountLoginMetadata(AccountInfo& account, const Login1Msg& msg,
                                               std::string_view remoteAddress) {
  account.ip = LoginGuardRules::NormalizeRemoteAddress(remoteAddress);
  // A message without a device id keeps the one the account has.
  if (!msg.devideId.empty()) account.deviceId = msg.devideId;
  if (!msg.platform.IsNull()) account.platform = msg.platform;
  if (!msg.version.IsNull()) account.version = msg.version;
  account.authenticateMethod = msg.authenticateMethod;
  SaveAccount(account);
}

std::string BattleManager::ServerIndexText() const { return serverConfig ? serverConfig->serverIndex.str() : ""; }

std::string BattleManager::GetOriginalServer(std::string_view userName) const {
  const std::size_t last = userName.rfind('_');
  if (last == std::string_view::npos) return ServerIndexText();
  return std::string(userName.substr(last + 1));
}

bool BattleManager::IsAdminAccountName(std::string_view accountName) const {
  // Exact names only: a prefix would make "admin_anything" an administrator.
  return !accountName.empty() && !adminName.empty() && accountName == adminName;
}

std::string BattleManager::GetQuickAccountUserName() {
  return AccountNames::GuestUserName(KDR::Scene::SceneUtils::GetDeviceID());
}

int32_t BattleManager::GetNumberIP(std::string_view ip) const {
  if (ip.empty()) return 0;
  auto it = ipDatas.find(ip);
  return it == ipDatas.end() ? 0 : static_cast<int32_t>(it->second.usernames.size());
}

bool BattleManager::IsIpBanned(std::string_view ip) const {
  return bannedIps.count(LoginGuardRules::NormalizeRemoteAddress(ip)) != 0;
}

bool BattleManager::IsAccountOnline(std::string_view userName) const { return GetPlayerBehavior(userName) != nullptr; }

void BattleManager::NoteAccountMadeFrom(std::string_view address, std::string_view userName) {
  auto it = ipDatas.find(address);
  if (it == ipDatas.end())
    ipDatas.emplace(std::string(address), IpData(userName));
  else
    it->second.usernames.push_back(platform::Str(userName));
}

// ---- the decisions

bool BattleManager::TryValidateExistingLoginAccount(const Login1Msg& msg, const std::shared_ptr<AccountInfo>& account) {
  return account && KDR::Persistence::VerifySecret(account->password, msg.password);
}

bool BattleManager::TryLogin1(const Login1Msg& msg, const std::shared_ptr<AccountInfo>& account) {
  return TryValidateExistingLoginAccount(msg, account);
}

std::shared_ptr<BattleManager::AccountInfo> BattleManager::TryCreateRegisteredAccount(
    const Login1Msg& msg, const std::shared_ptr<AccountInfo>& existing, std::string_view remoteAddress) {
  if (existing || GetAccountInfo(msg.account)) return nullptr;
  const std::string address = LoginGuardRules::NormalizeRemoteAddress(remoteAddress);
  if (GetNumberIP(address) >= maxDeviceSameIP) return nullptr;
  auto account = CreateAccountFromLoginMessage(msg);
  account->ip = address;
  accountInfos[account->username.str()] = account;
  NoteAccountMadeFrom(address, account->username);
  SaveAccount(account);
  return account;
}

std::shared_ptr<BattleManager::AccountInfo> BattleManager::TryCreateQuickLoginAccount(
    const Login1Msg& msg, const std::shared_ptr<AccountInfo>& existing, std::string_view remoteAddress) {
  if (msg.authenticateMethod != AuthenticateMethod::QuickLogin) return nullptr;
  return TryCreateRegisteredAccount(msg, existing, remoteAddress);
}

std::shared_ptr<BattleManager::AccountInfo> BattleManager::TryCreatePhoneAccount(const Login1Msg& msg,
                                                                                 std::string_view passwordDigest,
                                                                                 std::string_view remoteAddress) {
  if (!LoginValidationService::IsAccountCreationAllowed(canRegister, IsAdminAccountName(msg.account), msg.platform,
                                                        allowDevelopmentPlatforms))
    return nullptr;
  Login1Msg copy = msg;
  copy.password = platform::Str(passwordDigest);
  copy.authenticateMethod = AuthenticateMethod::Phone;
  auto account = TryCreateRegisteredAccount(copy, nullptr, remoteAddress);
  if (!account) return nullptr;
  account->phoneNumber = msg.phoneNumber;
  return account;
}

bool BattleManager::RenameAccount(std::string_view userName, std::string_view newUserName) {
  if (userName == newUserName || newUserName.empty() || GetAccountInfo(newUserName)) return false;
  std::shared_ptr<AccountInfo> account = GetAccountInfo(userName);
  if (!account) return false;
  const std::string newName(newUserName);
  // The old name keeps a deleted record in the store, so it never logs in again.
  auto gone = account->Clone();
  gone->deleted = true;
  gone->password = "";
  accountInfos[std::string(userName)] = gone;
  SaveAccount(gone);
  account->username = newName;
  accountInfos[newName] = account;
  SaveAccount(account);
  if (auto it = characterDatas.find(userName); it != characterDatas.end()) {
    auto character = it->second;
    characterDatas.erase(it);
    character->id = newName;
    characterDatas[newName] = character;
    SaveCharacterData(*character);
  }
  if (auto it = walletDatas.find(userName); it != walletDatas.end()) {
    auto wallet = it->second;
    walletDatas.erase(it);
    wallet->userName = newName;
    walletDatas[newName] = wallet;
    SaveWalletData(*wallet);
  }
  return true;
}

BattleManager::LoginValidationResult BattleManager::CheckLoginAllowed(const Login1Msg& msg,
                                                                      std::string_view remoteAddress) {
  using Result = LoginValidationResult;
  const std::string address = LoginGuardRules::NormalizeRemoteAddress(remoteAddress);
  if (!ValidateLoginMsg(msg)) return Result::Rejected(ErrorType::UsernameFormatFail, "MessageFields");
  if (GetIsMaintenance() && !IsAdminAccountName(msg.account))
    return Result::Rejected(ErrorType::ServerMaintenance, "Maintenance");
  if (!IsSupportVersion(msg.version, msg.platform)) return Result::Rejected(ErrorType::OutDated, "Version");
  if (IsIpBanned(address)) return Result::Rejected(ErrorType::IPBanned, "AddressBanned");
  const platform::DateTime now = localNow();
  if (LoginValidationService::IsAddressLocked(address, now))
    return Result::Rejected(ErrorType::IPLimited, "AddressLocked");
  if (LoginValidationService::IsLoginLocked(msg.account, address, now))
    return Result::Rejected(ErrorType::PasswordLimited, "AccountLocked");
  return Result::Accepted(nullptr);
}

BattleManager::LoginValidationResult BattleManager::ValidateLoginOrRegister(const Login1Msg& msg,
                                                                            std::string_view remoteAddress) {
  using Result = LoginValidationResult;
  const std::string address = LoginGuardRules::NormalizeRemoteAddress(remoteAddress);
  if (Result allowed = CheckLoginAllowed(msg, address); !allowed.Success) return allowed;
  const bool isAdmin = IsAdminAccountName(msg.account);

  if (msg.authenticateMethod == AuthenticateMethod::QuickLogin) return ValidateQuickLogin(msg, address, isAdmin);
  if (msg.authenticateMethod != AuthenticateMethod::Corvane)
    return Result::Rejected(ErrorType::LoginFail, "MethodNotServed");
  if (msg.loginType == LoginType::Register) return ValidateRegistration(msg, address, isAdmin);
  if (msg.loginType == LoginType::Login) return ValidateAccountLogin(msg, address);
  return Result::Rejected(ErrorType::LoginFail, "LoginTypeNotServed");
}

BattleManager::LoginValidationResult BattleManager::ValidateRegistration(const Login1Msg& msg, std::string_view address,
                                                                         bool isAdmin) {
  using Result = LoginValidationResult;
  if (GetAccountInfo(msg.account)) return Result::Rejected(ErrorType::AccountExisted, "AccountExists");
  if (!LoginValidationService::IsAccountCreationAllowed(canRegister, isAdmin, msg.platform, allowDevelopmentPlatforms))
    return Result::Rejected(ErrorType::RegisterDisabled, "RegisterDisabled");
  auto account = TryCreateRegisteredAccount(msg, nullptr, address);
  if (!account) return Result::Rejected(ErrorType::IPLimited, "AccountsPerAddress");
  return Result::Accepted(account);
}

BattleManager::LoginValidationResult BattleManager::ValidateAccountLogin(const Login1Msg& msg,
                                                                         std::string_view address) {
  using Result = LoginValidationResult;
  std::shared_ptr<AccountInfo> account = GetAccountInfo(msg.account);
  if (!account) {
    LoginValidationService::RegisterLoginFailure({}, address, localNow(), loginLimits);
    return Result::Rejected(ErrorType::AccountNotExist, "NoAccount");
  }
  if (!TryLogin1(msg, account)) {
    const bool locked = LoginValidationService::RegisterPasswordFailure(msg, address, localNow(), loginLimits);
    return Result::Rejected(locked ? ErrorType::PasswordLimited : ErrorType::LoginFail, "WrongPassword");
  }
  if (auto refused = LoginValidationService::CheckAccountState(*account, ServerIndexText())) return *refused;
  return Result::Accepted(account);
}

BattleManager::LoginValidationResult BattleManager::ValidateQuickLogin(const Login1Msg& msg, std::string_view address,
                                                                       bool isAdmin) {
  using Result = LoginValidationResult;
  if (!canQuickLogin && !isAdmin) return Result::Rejected(ErrorType::QuickLoginDisabled, "QuickLoginDisabled");
  const std::string server = GetOriginalServer(msg.account);
  const std::string guest = AccountNames::StripRegionSuffix(msg.account, server);
  if (!AccountNames::IsGuestUserName(guest) || guest.size() != 11)
    return Result::Rejected(ErrorType::UsernameFormatFail, "GuestName");
  // The credential finds the account: the guest name only groups the accounts made from one
  // device, each under the name or the name with a number, and never logs in by itself.
  std::string freeName;
  for (int32_t i = 0; i < maxQuickLoginAccountsPerGuestName; ++i) {
    const std::string name = AccountNames::AccountKey(i == 0 ? guest : guest + std::to_string(i), server);
    std::shared_ptr<AccountInfo> account = GetAccountInfo(name);
    if (!account) {
      if (freeName.empty()) freeName = name;
      break;
    }
    if (account->authenticateMethod != AuthenticateMethod::QuickLogin || !TryValidateExistingLoginAccount(msg, account))
      continue;
    if (auto refused = LoginValidationService::CheckAccountState(*account, ServerIndexText())) return *refused;
    return Result::Accepted(account);
  }
  if (freeName.empty()) {
    LoginValidationService::RegisterLoginFailure({}, address, localNow(), loginLimits);
    return Result::Rejected(ErrorType::QuickLoginDisabled, "GuestNamesTaken");
  }
  if (!LoginValidationService::IsAccountCreationAllowed(canRegister, isAdmin, msg.platform, allowDevelopmentPlatforms))
    return Result::Rejected(ErrorType::RegisterDisabled, "RegisterDisabled");
  Login1Msg named = msg;
  named.account = freeName;
  auto account = TryCreateQuickLoginAccount(named, nullptr, address);
  if (!account) return Result::Rejected(ErrorType::IPLimited, "AccountsPerAddress");
  return Result::Accepted(account);
}

void BattleManager::OnLoginAccepted(const Login1Msg& msg, AccountInfo& account, std::string_view remoteAddress) {
  LoginValidationService::ClearLoginFailures(account.username, remoteAddress);
  account.lastlogin = DataUtils::TimeToString(localNow());
  UpdateAccountLoginMetadata(account, msg, remoteAddress);
}

// ---- the players of the connections

void BattleManager::AddPlayerForConnection(platform::RemoteClient* connection, platform::GameObject* player) {
  if (connection) characters[connection->connectionId()] = player;
}

void BattleManager::OnDisconnected(platform::RemoteClient* connection) {
  if (!connection) return;
  const auto it = characters.find(connection->connectionId());
  if (it == characters.end()) return;
  // The next log-in starts where this one ended: the position the server moved the player to,
  // kept only once the object holds the stored character.
  const platform::GameObject* object = it->second.get();
  const auto* player = object ? object->GetComponent<IPlayerBehavior>() : nullptr;
  if (player && player->IsDataInitialized())
    if (const auto record = GetCharacterData(player->GetUserName())) {
      const platform::Vector2 at = player->Position();
      if (std::isfinite(at.x) && std::isfinite(at.y)) {
        record->posX = at.x;
        record->posY = at.y;
        SaveCharacterData(*record);
      }
    }
  characters.erase(it);
}

// ---- the send limit of phone one-time codes

PhoneOtpLimiter::Limits BattleManager::PhoneOtpLimits() const {
  return {phoneOtpMaxMessagesPerIp, phoneOtpIpWindowSeconds, phoneOtpPhoneCooldownSeconds};
}

BattleManager::PhoneOtpRateLimitResult BattleManager::GetPhoneOtpZnsRateLimit(std::string_view ipAddress,
                                                                              std::string_view phoneNumber) {
  return phoneOtpLimiter_.Check(ipAddress, phoneNumber, PhoneOtpLimits(), localNow());
}

void BattleManager::RecordPhoneOtpZnsSent(std::string_view ipAddress, std::string_view phoneNumber) {
  phoneOtpLimiter_.Record(ipAddress, phoneNumber, PhoneOtpLimits(), localNow());
  EconomyManager::RecordPhoneOtpSent();
}

// ---- the identity the wallet needs

bool BattleManager::IsVietnamServer() {
  BattleManager* hub = Instance();
  return hub && hub->HaveGameDataConfig() && hub->gameDataConfig()->IsVietnamPublisher();
}

bool BattleManager::IsVietnamAccount(const AccountInfo* account) {
  if (!account || !IsVietnamServer()) return false;
  return EqualsIgnoreCase(account->countryCode, "VN") || EqualsIgnoreCase(account->publisher, "VietNam");
}

bool BattleManager::HasRequiredWalletIdentity(const AccountInfo* account, bool isVietnamFallback) {
  if (!account) return false;
  const bool needsPhone =
      isVietnamFallback || IsVietnamAccount(account) || (account->countryCode.empty() && !account->phoneNumber.empty());
  if (needsPhone) return !account->phoneNumber.empty();
  return !account->email.empty() && DataUtils::IsValidEmail(account->email);
}
