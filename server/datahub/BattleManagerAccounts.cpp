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
#include "platform/records/Fields.h"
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

// The equal sizes checked first are what make b[i] valid in the loop. The casts to unsigned char
// matter because std::tolower has no defined result for a negative char, which a byte above 127 is
// where char is signed. The comparison goes byte by byte, which suits the short codes it is used
// for.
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

// Has three outcomes: on, off, and nullopt for "leave the member as it is". Case is folded first,
// so "Yes" turns a flag on, but nothing is trimmed: " on" or "2" logs a warning and counts as not
// set. An absent setting is silent.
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

// Both bounds are inclusive. Nullopt stands for an absent setting as well as a refused one; only
// the refused one leaves a warning, so the caller just keeps its default.
std::optional<int64_t> ReadNumber(const std::string& name, int64_t least, int64_t most) {
  const std::optional<std::string> text = platform::DeploymentSetting(name);
  if (!text) return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), value);
  // The end pointer must reach the end of the text: "12x" parses as 12 but stops at the x and is
  // refused. Empty text, a leading "+" or a space, and a value too large for int64_t all come back
  // as an error code.
  if (ec != std::errc() || end != text->data() + text->size() || value < least || value > most) {
    BattleManagerLog::Log(GameLogType::Warning, "[BattleManager] " + name + " is not a number from " +
                                                    std::to_string(least) + " to " + std::to_string(most) +
                                                    ": the default stays");
    return std::nullopt;
  }
  return value;
}

}  // namespace

// Each member changes only when its setting is present and passes its range, so the defaults
// survive a mistyped value. The upper bounds given here for the int32_t members keep those casts
// from losing anything; a new setting needs a bound that does the same.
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
  if (auto n = ReadNumber("GAME_SECRET_WORKERS", 1, 64)) secretWorkers = static_cast<int32_t>(*n);
  if (auto n = ReadNumber("GAME_SECRET_QUEUE", 1, 100000)) secretQueueCapacity = static_cast<int32_t>(*n);
}

void BattleManager::ReadMarketSettings() {
  // Accepts 0 up to 86400 seconds, one day; 0 is a valid value here, unlike the counts read for
  // the login, which start at 1.
  if (auto n = ReadNumber("GAME_ORDER_READY_SECONDS", 0, 24 * 60 * 60)) orderReadySeconds = static_cast<float>(*n);
}

// ---- records

std::shared_ptr<BattleManager::AccountInfo> BattleManager::GetAccountInfo(std::string_view userName) {
  if (userName.empty()) return nullptr;
  // The live record wins over the store, since it may hold changes that are still waiting in the
  // save queue. Only a name not held yet costs a store request, and the caller waits for that
  // answer; the login path uses GetAccountInfoLater instead.
  if (auto it = accountInfos.find(userName); it != accountInfos.end()) return it->second;
  return HoldStoredAccount(std::string(userName), KDR::Persistence::AdapterStorage::singleton().GetAccount(userName));
}

std::shared_ptr<BattleManager::AccountInfo> BattleManager::HoldStoredAccount(const std::string& userName,
                                                                             std::shared_ptr<AccountInfo> stored) {
  // Looked up again because a deferred store answer may arrive after another request has already
  // put the record here. Replacing it would leave two live objects for one name, and the pointer
  // comparisons in SaveAccount and CheckPasswordLogin would then fail for the older one.
  if (auto it = accountInfos.find(userName); it != accountInfos.end()) return it->second;
  if (!stored) return nullptr;
  // The hub keeps its own copy: changes reach the store only through the save queue.
  std::shared_ptr<AccountInfo> live = stored->Clone();
  accountInfos[userName] = live;
  return live;
}

// The callback gets a record, or null with failed false when no account has the name, or null with
// failed true when the store could not answer. It may run before this method returns, for an empty
// or an already held name, so a caller must have its own state in order before calling.
void BattleManager::GetAccountInfoLater(std::string_view userName,
                                        std::function<void(std::shared_ptr<AccountInfo>, bool failed)> done) {
  if (userName.empty()) return done(nullptr, false);
  if (auto it = accountInfos.find(userName); it != accountInfos.end()) return done(it->second, false);
  platform::Ref<BattleManager> self(this);
  // The name is copied because the view may point at text that is gone by the time the store
  // answers.
  std::string name(userName);
  KDR::Persistence::AdapterStorage::singleton().GetAccountLater(
      name, [self, name, done = std::move(done)](std::shared_ptr<AccountInfo> stored, bool failed) {
        BattleManager* hub = self.get();
        // When the hub is gone the callback is dropped without a call, so nothing may depend on
        // done running during shutdown.
        if (!hub) return;
        if (failed) {
          // One held meanwhile is the answer; else nothing is known of the name.
          if (auto it = hub->accountInfos.find(name); it != hub->accountInfos.end()) return done(it->second, false);
          return done(nullptr, true);
        }
        done(hub->HoldStoredAccount(name, std::move(stored)), false);
      });
}

void BattleManager::RefreshAccountFromStore(const std::shared_ptr<AccountInfo>& account, std::function<void()> then) {
  KDR::Persistence::AdapterStorage& store = KDR::Persistence::AdapterStorage::singleton();
  // A store shared with the server the account names may have changed it since; one that is not
  // answers what this server stored. Asked later either way: whether that server shares the store
  // would be a question to the database on the frame.
  if (saveAccountInfos.Contains(account.get())) return then();
  platform::Ref<BattleManager> self(this);
  // The answer is copied into the existing object rather than put in its place, so everyone who
  // holds the pointer sees the new values and the record keeps its identity. A null answer,
  // whether from a failure or an unknown name, leaves the live values, and the continuation runs
  // all the same.
  store.GetAccountLater(account->username.str(),
                        [self, account, then = std::move(then)](std::shared_ptr<AccountInfo> stored, bool) {
                          BattleManager* hub = self.get();
                          if (!hub) return;
                          // A change of its own queued while the store was asked is the newer.
                          if (stored && !hub->saveAccountInfos.Contains(account.get()))
                            platform::CopyObject(*account, *stored);
                          then();
                        });
}

// Only queues the record; a null pointer is ignored. Code that changes a live record has to call
// this, or the change stays in memory.
void BattleManager::SaveAccount(const std::shared_ptr<AccountInfo>& account) {
  if (account) saveAccountInfos.Add(account);
}

void BattleManager::SaveAccount(AccountInfo& account) {
  // Queues only when the reference is the very object held under its name. A copy or a clone is
  // passed over silently, so that it can't overwrite the live record in the store.
  if (auto it = accountInfos.find(account.username); it != accountInfos.end() && it->second.get() == &account)
    SaveAccount(it->second);
}

// Works for an account that is not loaded, since GetAccountInfo fetches it, and does nothing for
// an unknown name. It changes the record alone; a session already running is not ended here.
void BattleManager::BlockAccount(std::string_view userName, bool block) {
  if (auto account = GetAccountInfo(userName)) {
    account->banned = block;
    SaveAccount(account);
  }
}

// Sets or clears a mark and removes nothing: the record stays under its name, so a registration of
// that name is still refused as existing.
void BattleManager::DeleteAccount(std::string_view userName, bool deleted) {
  if (auto account = GetAccountInfo(userName)) {
    account->deleted = deleted;
    SaveAccount(account);
  }
}

// Hashes on the calling thread, with a cost that grows with secretIterations. Registrations go
// through ProtectSecretLater so the frame doesn't wait for it.
std::string BattleManager::ProtectSecret(std::string_view secret) const {
  return KDR::Persistence::HashSecret(secret, secretIterations);
}

// ---- the login message

bool BattleManager::ValidateLoginMsg(const Login1Msg& msg) {
  if (msg.account.empty() || !WithinLimit(msg.account, 128)) return false;
  // A phone login proves itself with a code, so it may come without a password. For the other
  // methods an empty password is refused here, before any account is looked up.
  const bool needsPassword = (msg.loginType == LoginType::Login || msg.loginType == LoginType::Register) &&
                             msg.authenticateMethod != AuthenticateMethod::Phone;
  if (needsPassword && msg.password.empty()) return false;
  // A null text passes each of these limits, so code behind this check still has to expect null in
  // the optional fields. What the check does guarantee is a bounded length for each text that
  // later gets stored or looked up.
  return WithinLimit(msg.password, 128) && WithinLimit(msg.version, 6) && WithinLimit(msg.platform, 20) &&
         WithinLimit(msg.originalServer, 32) && WithinLimit(msg.targetServer, 32) && WithinLimit(msg.ipAddress, 45) &&
         WithinLimit(msg.devideId, 64) && WithinLimit(msg.email, 128) && WithinLimit(msg.phoneNumber, 20) &&
         WithinLimit(msg.otp, 6);
}

// Builds the record and nothing more: it is neither put in accountInfos nor queued, which the
// callers do. storedPassword must already be the salted hash, because it is written to the record
// as given.
std::shared_ptr<BattleManager::AccountInfo> BattleManager::CreateAccountFromLoginMessage(
    const Login1Msg& msg, std::string_view storedPassword) const {
  auto account = std::make_shared<AccountInfo>();
  account->username = msg.account;
  account->password = platform::Str(storedPassword);
  if (!msg.devideId.empty()) account->deviceId = msg.devideId;
  // Taken once so that the creation time and the first login time of a new account are the same
  // text.
  const std::string now = DataUtils::TimeToString(localNow());
  account->created = now;
  account->lastlogin = now;
  account->originalServer = GetOriginalServer(msg.account);
  account->currentServer = ServerIndexText();
  // A null platform or version becomes an empty text, so a new record starts without nulls in
  // these two fields.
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
  // This is the overload taking a reference, so the new values reach the store only if the account
  // passed in is the live record.
  SaveAccount(account);
}

std::string BattleManager::ServerIndexText() const { return serverConfig ? serverConfig->serverIndex.str() : ""; }

std::string BattleManager::GetOriginalServer(std::string_view userName) const {
  // The part after the last underscore is the server: "my_name_2" gives "2", and "alice_" gives an
  // empty text. A name without an underscore belongs to this server. Nothing checks that the part
  // is a number, so "foo_bar" gives "bar".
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

// The address is looked up as given, so the caller must pass it normalized, unlike IsIpBanned,
// which does that itself. An empty address counts as 0.
int32_t BattleManager::GetNumberIP(std::string_view ip) const {
  if (ip.empty()) return 0;
  auto it = ipDatas.find(ip);
  return it == ipDatas.end() ? 0 : static_cast<int32_t>(it->second.usernames.size());
}

bool BattleManager::IsIpBanned(std::string_view ip) const {
  return bannedIps.count(LoginGuardRules::NormalizeRemoteAddress(ip)) != 0;
}

bool BattleManager::IsAccountOnline(std::string_view userName) const { return GetPlayerBehavior(userName) != nullptr; }

// Takes one place of the address's account limit. Names are not compared with those already there,
// so a second call for the same account would take another place; it belongs right where an
// account is made. The address must be normalized, as GetNumberIP finds it by exact text.
void BattleManager::NoteAccountMadeFrom(std::string_view address, std::string_view userName) {
  auto it = ipDatas.find(address);
  if (it == ipDatas.end())
    ipDatas.emplace(std::string(address), IpData(userName));
  else
    it->second.usernames.push_back(platform::Str(userName));
}

// ---- the decisions

namespace {

// The store could not be asked for the account: nothing is decided on a guess, the player may try
// again.
BM::LoginValidationResult StoreUnavailable() {
  return BM::LoginValidationResult::Rejected(ErrorType::ServerMaintenance, "StoreUnavailable");
}

}  // namespace

// The result depends on the two arguments alone, so the same installation arrives at the same name
// at each login. ValidateQuickLogin relies on that to recognise a name it handed out earlier.
std::string BattleManager::QuickLoginAccountName(std::string_view guestName, std::string_view credential) {
  // Six hexadecimal digits keep the installations of one device apart and the name short; the
  // stored hash still decides the login.
  return std::string(guestName) + DataUtils::Md5Sum("quick-login:" + std::string(credential)).substr(0, 6);
}

bool BattleManager::IsReservedAccountName(std::string_view accountName) const {
  // Without a configured administrator no name is reserved.
  if (accountName.empty() || adminName.empty()) return false;
  if (IsAdminAccountName(accountName)) return true;
  // A look-alike would pass for the administrator in chat and lists.
  const auto folded = [this](std::string_view name) {
    // Each name loses the suffix of its own server before folding, so a look-alike is caught
    // whichever server suffix it carries.
    return AccountNames::FoldedName(AccountNames::StripRegionSuffix(name, GetOriginalServer(name)));
  };
  return folded(accountName) == folded(adminName);
}

bool BattleManager::CanMakeAccountFrom(std::string_view address) const {
  // Accounts whose hash or store request is still running are not in ipDatas yet. Without counting
  // them, a burst of registrations from one address would all see the same low number. With a
  // limit of 5, 3 accounts noted and 1 under way, 4 < 5 lets one more start; the next sees 5 < 5
  // and is refused.
  int32_t underWay = 0;
  for (const auto& [name, from] : accountsBeingMade_)
    if (from == address) ++underWay;
  return GetNumberIP(address) + underWay < maxDeviceSameIP;
}

// Null means refused, without a reason; FinishRegistration works the reason out afterwards. On
// success the record is live, counted against its address and queued for saving before it is
// returned.
std::shared_ptr<BattleManager::AccountInfo> BattleManager::TryCreateRegisteredAccount(const Login1Msg& msg,
                                                                                      std::string_view storedPassword,
                                                                                      std::string_view remoteAddress,
                                                                                      bool storeAsked) {
  if (storedPassword.empty() || IsReservedAccountName(msg.account)) return nullptr;
  // With storeAsked the caller has just had the store's answer for this name, so looking among the
  // held records is enough and no second, waiting request is made. Passing true without having
  // asked could put a new account over a stored one.
  if (storeAsked ? accountInfos.count(msg.account.str()) > 0 : GetAccountInfo(msg.account) != nullptr) return nullptr;
  const std::string address = LoginGuardRules::NormalizeRemoteAddress(remoteAddress);
  if (GetNumberIP(address) >= maxDeviceSameIP) return nullptr;
  auto account = CreateAccountFromLoginMessage(msg, storedPassword);
  account->ip = address;
  accountInfos[account->username.str()] = account;
  NoteAccountMadeFrom(address, account->username);
  // Failures counted under the name while no account had it guarded no password: the new owner
  // starts without them.
  LoginValidationService::ClearLoginFailures(account->username.str(), address);
  AccountLoginThrottle::Shared().Forget(account->username.str());
  SaveAccount(account);
  return account;
}

// Passes storeAsked as true, so the caller must have asked the store for this name beforehand. The
// message is copied to set the method to phone, whatever the client wrote in it.
std::shared_ptr<BattleManager::AccountInfo> BattleManager::TryCreatePhoneAccount(const Login1Msg& msg,
                                                                                 std::string_view storedPassword,
                                                                                 std::string_view remoteAddress) {
  if (!LoginValidationService::IsAccountCreationAllowed(canRegister, false, msg.platform, allowDevelopmentPlatforms))
    return nullptr;
  Login1Msg copy = msg;
  copy.authenticateMethod = AuthenticateMethod::Phone;
  auto account = TryCreateRegisteredAccount(copy, storedPassword, remoteAddress, true);
  if (!account) return nullptr;
  account->phoneNumber = msg.phoneNumber;
  return account;
}

// The one way to make the administrator's account, as registrations refuse its name. It skips
// canRegister and the limit per address, and the record gets no address. On false, error holds the
// text for the operator.
bool BattleManager::CreateAdminAccount(std::string_view credential, std::string& error) {
  if (adminName.empty()) {
    error = "GAME_ADMIN_ACCOUNT is not set";
    return false;
  }
  if (!AccountNames::IsAllowedAccountName(adminName)) {
    error = "GAME_ADMIN_ACCOUNT is not an account name";
    return false;
  }
  if (!LoginGuardRules::IsAcceptablePassword(credential)) {
    error = "no password";
    return false;
  }
  // An existing account is never overwritten, so running the command twice doesn't change the
  // password.
  if (GetAccountInfo(adminName)) {
    error = "the account " + adminName + " exists";
    return false;
  }
  Login1Msg msg;
  msg.account = adminName;
  msg.authenticateMethod = AuthenticateMethod::Corvane;
  // The operator's command runs before the server serves anyone: the hash may take its time here.
  auto account = CreateAccountFromLoginMessage(msg, KDR::Persistence::HashSecret(credential, secretIterations));
  accountInfos[adminName] = account;
  SaveAccount(account);
  return true;
}

bool BattleManager::RenameAccount(std::string_view userName, std::string_view newUserName) {
  // A taken new name includes one whose record is marked deleted, so a name that was given up by
  // an earlier rename can't be taken over either.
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
    // The shared pointer is copied out before the erase, which invalidates the iterator and would
    // otherwise drop the map's hold on the record. The wallet below is moved the same way.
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
  // Comes first so that the checks below work on texts of bounded length.
  if (!ValidateLoginMsg(msg)) return Result::Rejected(ErrorType::UsernameFormatFail, "MessageFields");
  // The administrator gets past maintenance only; version, banned address and locks apply to that
  // name too.
  if (GetIsMaintenance() && !IsAdminAccountName(msg.account))
    return Result::Rejected(ErrorType::ServerMaintenance, "Maintenance");
  if (!IsSupportVersion(msg.version, msg.platform)) return Result::Rejected(ErrorType::OutDated, "Version");
  if (IsIpBanned(address)) return Result::Rejected(ErrorType::IPBanned, "AddressBanned");
  const platform::DateTime now = localNow();
  if (LoginValidationService::IsAddressLocked(address, now))
    return Result::Rejected(ErrorType::IPLimited, "AddressLocked");
  // The name's lock guards its password: a registration (of a name that has no account yet, or it
  // is refused as existing) tries none.
  if (msg.loginType != LoginType::Register && LoginValidationService::IsLoginLocked(msg.account, address, now))
    return Result::Rejected(ErrorType::PasswordLimited, "AccountLocked");
  // Accepted with a null account means "carry on", not a login. Only the password check or a
  // finished registration gives a result with an account in it.
  return Result::Accepted(nullptr);
}

// Ends in one call of done, at once for an early refusal or later when the store or a hash has
// answered, and in none if the hub goes away meanwhile. Code after this call can't assume either
// order.
void BattleManager::ValidateLoginOrRegister(const Login1Msg& msg, std::string_view remoteAddress, LoginDecision done) {
  using Result = LoginValidationResult;
  if (!done) return;
  const std::string address = LoginGuardRules::NormalizeRemoteAddress(remoteAddress);
  if (Result allowed = CheckLoginAllowed(msg, address); !allowed.Success) return done(allowed);
  if (msg.authenticateMethod == AuthenticateMethod::QuickLogin) return ValidateQuickLogin(msg, address, done);
  if (msg.authenticateMethod != AuthenticateMethod::Corvane)
    return done(Result::Rejected(ErrorType::LoginFail, "MethodNotServed"));
  if (msg.loginType == LoginType::Register) return ValidateRegistration(msg, address, done);
  // A name nobody holds is checked against a record nobody has: the answer, and the time it
  // takes, are a wrong password's.
  if (msg.loginType != LoginType::Login) return done(Result::Rejected(ErrorType::LoginFail, "LoginTypeNotServed"));
  platform::Ref<BattleManager> self(this);
  // Message, address and callback are captured by copy, since the caller's references may have
  // ended when the store answers.
  GetAccountInfoLater(msg.account, [self, msg, address, done](std::shared_ptr<AccountInfo> account, bool failed) {
    if (failed) return done(StoreUnavailable());
    if (BattleManager* hub = self.get()) hub->CheckPasswordLogin(msg, address, std::move(account), done);
  });
}

void BattleManager::ValidateRegistration(const Login1Msg& msg, const std::string& address, LoginDecision done) {
  using Result = LoginValidationResult;
  // The administrator's account is the operator's to make (the server's -createAdminAccount).
  if (IsReservedAccountName(msg.account))
    return done(Result::Rejected(ErrorType::UsernameFormatFail, "name not allowed"));
  // Refuses early, without a store request, when the same name is already being registered.
  if (accountsBeingMade_.count(msg.account)) return done(Result::Rejected(ErrorType::AccountExisted, "AccountExists"));
  platform::Ref<BattleManager> self(this);
  GetAccountInfoLater(msg.account, [self, msg, address, done](std::shared_ptr<AccountInfo> account, bool failed) {
    BattleManager* hub = self.get();
    if (!hub) return;
    if (failed) return done(StoreUnavailable());
    // The set is checked a second time because another registration of the name may have passed
    // the first check and started its hash while the store was being asked.
    if (account || hub->accountsBeingMade_.count(msg.account))
      return done(Result::Rejected(ErrorType::AccountExisted, "AccountExists"));
    // Asked after the existence check, so a taken name is answered as existing even while
    // registration is switched off.
    if (!LoginValidationService::IsAccountCreationAllowed(hub->canRegister, false, msg.platform,
                                                          hub->allowDevelopmentPlatforms))
      return done(Result::Rejected(ErrorType::RegisterDisabled, "RegisterDisabled"));
    // No call that waits stands between this count and the entry CreateAccountLater adds to
    // accountsBeingMade_, so the next registration sees this one counted.
    if (!hub->CanMakeAccountFrom(address)) return done(Result::Rejected(ErrorType::IPLimited, "AccountsPerAddress"));
    hub->CreateAccountLater(msg, address, done);
  });
}

// onWrong, when given, turns a wrong password from a refusal into a next step: the quick login
// uses it to go on and make an account. In that case the attempt is closed as abandoned, not
// failed.
void BattleManager::CheckPasswordLogin(const Login1Msg& msg, const std::string& address,
                                       std::shared_ptr<AccountInfo> account, LoginDecision done,
                                       std::function<void()> onWrong) {
  using Result = LoginValidationResult;
  using Outcome = AccountLoginThrottle::Outcome;
  // The limits count the attempt before its hash is computed, under the name asked for whether or
  // not it exists.
  const std::string name = account ? account->username.str() : msg.account.str();
  // Once this lets an attempt through, it has to be closed by EndPasswordAttempt, whatever the
  // outcome. A new way out of this method needs that call as well, or the attempt stays open in
  // the count.
  if (auto refused = LoginValidationService::BeginPasswordAttempt(name, address, localNow(), loginLimits))
    return done(*refused);
  // For an unknown name the text is empty, yet it still goes through VerifySecretLater below, so
  // that such a name takes the same path as a real one.
  std::string stored = account ? account->password.str() : std::string();
  platform::Ref<BattleManager> self(this);
  auto checked = [self, name, address, account, done, onWrong](bool right) {
    BattleManager* hub = self.get();
    if (!hub) return;
    const platform::DateTime now = hub->localNow();
    // The record may have gone or changed hands while its hash was checked: only the one checked counts.
    const auto held = hub->accountInfos.find(name);
    const bool current = account && held != hub->accountInfos.end() && held->second == account;
    // The attempt is closed as right before the account's state is looked at: a banned player with
    // the correct password is refused, but not counted as guessing.
    if (right && current) {
      LoginValidationService::EndPasswordAttempt(name, address, now, hub->loginLimits, Outcome::Right);
      // The state check comes only after a right password, so the specific refusal is not told to
      // someone who doesn't know it. It sits in a function of its own because it may have to wait
      // for a refresh of the record.
      auto decide = [self, account, done] {
        BattleManager* hub = self.get();
        if (!hub) return;
        if (auto refused = LoginValidationService::CheckAccountState(*account, hub->ServerIndexText()))
          return done(*refused);
        done(Result::Accepted(account));
      };
      // An account last held by another server may have been changed there, so its record is
      // refreshed before its state decides. One held by this server, or by none, is decided on the
      // live values.
      if (!account->currentServer.empty() && account->currentServer != hub->ServerIndexText())
        return hub->RefreshAccountFromStore(account, std::move(decide));
      return decide();
    }
    // Two cases meet here: a right password for a record that was replaced meanwhile, and a wrong
    // one that has a next step. Neither is a failed guess, so neither counts toward a lock.
    if (right || onWrong) {
      LoginValidationService::EndPasswordAttempt(name, address, now, hub->loginLimits, Outcome::Abandoned);
      if (!right) return onWrong();
      return done(Result::Rejected(ErrorType::LoginFail, "AccountChanged"));
    }
    // The failure that reaches the limit is itself answered as locked, so the player learns of the
    // lock at once and not at the next try.
    const bool locked =
        LoginValidationService::EndPasswordAttempt(name, address, now, hub->loginLimits, Outcome::Failed);
    done(Result::Rejected(locked ? ErrorType::PasswordLimited : ErrorType::LoginFail,
                          account ? "WrongPassword" : "NoAccount"));
  };
  // False means the work was not taken on and the callback won't decide this login, so the attempt
  // is given back and the client told to retry. done is still usable here because the callback
  // holds a copy of it.
  if (!VerifySecretLater(std::move(stored), msg.password.str(), std::move(checked))) {
    LoginValidationService::EndPasswordAttempt(name, address, localNow(), loginLimits, Outcome::Abandoned);
    done(LoginValidationService::Busy());
  }
}

void BattleManager::CreateAccountLater(Login1Msg msg, const std::string& address, LoginDecision done) {
  const std::string name = msg.account.str();
  std::string credential = msg.password.str();
  // Entered before the hash is started: from here on, other registrations of the name are refused
  // and the address's limit counts this one. Each later outcome has to take the entry out again,
  // or the name stays blocked.
  accountsBeingMade_[name] = address;
  platform::Ref<BattleManager> self(this);
  auto hashed = [self, msg, address, done](std::string stored) {
    if (BattleManager* hub = self.get()) hub->FinishRegistration(msg, address, std::move(stored), done);
  };
  if (!ProtectSecretLater(std::move(credential), std::move(hashed))) {
    accountsBeingMade_.erase(name);
    done(LoginValidationService::Busy());
  }
}

void BattleManager::FinishRegistration(const Login1Msg& msg, const std::string& address, std::string storedPassword,
                                       LoginDecision done) {
  using Result = LoginValidationResult;
  // An empty text is how a failed hash arrives. Storing it would make an account without a usable
  // password, so the name is released and the registration refused.
  if (storedPassword.empty()) {
    accountsBeingMade_.erase(msg.account.str());
    return done(Result::Rejected(ErrorType::ServerMaintenance, "HashFailed"));
  }
  // The name stays being made while the store is asked: another registration of it waits its turn.
  platform::Ref<BattleManager> self(this);
  // Asked again although ValidateRegistration did so, because the hash took time and a store can
  // be shared with another server that made the same name meanwhile.
  GetAccountInfoLater(msg.account, [self, msg, address, storedPassword = std::move(storedPassword), done](
                                       std::shared_ptr<AccountInfo> existing, bool failed) {
    BattleManager* hub = self.get();
    if (!hub) return;
    // Released before the result is examined, so that failure, an existing account and success all
    // leave the name free. The account is put in the live map within this same call, so no other
    // registration can slip in between.
    hub->accountsBeingMade_.erase(msg.account.str());
    if (failed) return done(StoreUnavailable());
    if (existing) return done(Result::Rejected(ErrorType::AccountExisted, "AccountExists"));
    if (auto account = hub->TryCreateRegisteredAccount(msg, storedPassword, address, true))
      return done(Result::Accepted(account));
    // Works out why nothing was made: if the name is held now, someone else got it; any other
    // refusal is reported as the address limit.
    done(hub->accountInfos.count(msg.account.str()) ? Result::Rejected(ErrorType::AccountExisted, "AccountExists")
                                                    : Result::Rejected(ErrorType::IPLimited, "AccountsPerAddress"));
  });
}

void BattleManager::ValidateQuickLogin(const Login1Msg& msg, const std::string& address, LoginDecision done) {
  using Result = LoginValidationResult;
  if (!canQuickLogin) return done(Result::Rejected(ErrorType::QuickLoginDisabled, "QuickLoginDisabled"));
  const std::string server = GetOriginalServer(msg.account);
  std::string guest = AccountNames::StripRegionSuffix(msg.account, server);
  // A client that was logged in once goes by the account's own name (the guest name and the
  // credential's mark); it stands for the same guest name when the mark is the credential's.
  constexpr std::size_t kGuestLength = 11;
  // A returning client sends a 17-character name, 11 of the guest name and 6 of the mark. The mark
  // is computed anew from the first 11 and the credential; if the whole matches, the name is cut
  // back to 11. With another credential it stays at 17 and is refused by the length check below.
  if (guest.size() > kGuestLength && QuickLoginAccountName(guest.substr(0, kGuestLength), msg.password) == guest)
    guest.resize(kGuestLength);
  if (!AccountNames::IsGuestUserName(guest) || guest.size() != kGuestLength)
    return done(Result::Rejected(ErrorType::UsernameFormatFail, "GuestName"));
  // The guest name only groups the installations of one device; the credential names the account.
  Login1Msg own = msg;
  // The server suffix is put back on, so the account stays with the server named in the message
  // and not with the one handling it.
  own.account = AccountNames::AccountKey(QuickLoginAccountName(guest, msg.password), server);
  // A guest account made before the credential named the account bears the guest name itself: it
  // is this installation's when the credential matches, else this one gets its own.
  Login1Msg legacyMsg = msg;
  legacyMsg.account = AccountNames::AccountKey(guest, server);
  platform::Ref<BattleManager> self(this);
  GetAccountInfoLater(own.account,
                      [self, own, legacyMsg, address, done](std::shared_ptr<AccountInfo> account, bool failed) {
                        if (failed) return done(StoreUnavailable());
                        if (BattleManager* hub = self.get())
                          hub->FinishQuickLogin(own, legacyMsg, address, std::move(account), done);
                      });
}

void BattleManager::FinishQuickLogin(const Login1Msg& own, const Login1Msg& legacyMsg, const std::string& address,
                                     std::shared_ptr<AccountInfo> account, LoginDecision done) {
  using Result = LoginValidationResult;
  // An account under the installation's own name settles the matter: a wrong credential there is
  // an ordinary failed login, with no fallback to the legacy name.
  if (account) return CheckPasswordLogin(own, address, account, done);
  platform::Ref<BattleManager> self(this);
  // Shared by two endings: no legacy account exists, or one exists but the credential doesn't open
  // it. The checks run inside, when the account is about to be made, since the store or a hash may
  // have taken time before that.
  auto make = [self, own, address, done] {
    BattleManager* hub = self.get();
    if (!hub) return;
    if (!LoginValidationService::IsAccountCreationAllowed(hub->canRegister, false, own.platform,
                                                          hub->allowDevelopmentPlatforms))
      return done(Result::Rejected(ErrorType::RegisterDisabled, "RegisterDisabled"));
    if (hub->accountsBeingMade_.count(own.account))
      return done(Result::Rejected(ErrorType::QuickLoginDisabled, "AccountBeingMade"));
    if (!hub->CanMakeAccountFrom(address)) return done(Result::Rejected(ErrorType::IPLimited, "AccountsPerAddress"));
    hub->CreateAccountLater(own, address, done);
  };
  GetAccountInfoLater(legacyMsg.account,
                      [self, legacyMsg, address, done, make](std::shared_ptr<AccountInfo> legacy, bool failed) {
                        BattleManager* hub = self.get();
                        if (!hub) return;
                        if (failed) return done(StoreUnavailable());
                        // Only an account made or last used by quick login counts as a legacy one.
                        // If the name belongs to any other method, it is left alone and a separate
                        // account is made.
                        if (legacy && legacy->authenticateMethod == AuthenticateMethod::QuickLogin)
                          return hub->CheckPasswordLogin(legacyMsg, address, legacy, done, make);
                        make();
                      });
}

// The login time is set before UpdateAccountLoginMetadata because that method queues the record;
// changed afterwards, it would depend on a later save.
void BattleManager::OnLoginAccepted(const Login1Msg& msg, AccountInfo& account, std::string_view remoteAddress) {
  LoginValidationService::ClearLoginFailures(account.username, remoteAddress);
  account.lastlogin = DataUtils::TimeToString(localNow());
  UpdateAccountLoginMetadata(account, msg, remoteAddress);
}

// ---- the players of the connections

void BattleManager::AddPlayerForConnection(platform::RemoteClient* connection, platform::GameObject* player) {
  if (!connection) return;
  // Filed by connection id, so a second player for the same connection replaces the first.
  // OnDisconnected finds the object through this entry.
  characters[connection->connectionId()] = player;
  // The account's online player: what the hub's own changes (currencies, admin grants, vault)
  // reach the live object through, so its replicated state and the record stay one.
  auto* online = player ? player->GetComponent<IPlayerBehavior>() : nullptr;
  // An object that has no user name yet can't be registered as anyone's online player, and
  // IsAccountOnline stays false for it.
  if (online && !online->GetUserName().empty())
    RegisterPlayerBehavior(online->GetUserName(), dynamic_cast<platform::Component*>(online));
}

// Returns whether the record was changed, which tells the caller to save it. Both coordinates are
// checked before either is written, so a NaN or infinite value leaves the whole stored position as
// it was.
bool BattleManager::TakePosition(const IPlayerBehavior& player, CharacterData& record) {
  if (!player.IsDataInitialized()) return false;
  const platform::Vector2 at = player.Position();
  if (!std::isfinite(at.x) || !std::isfinite(at.y)) return false;
  record.posX = at.x;
  record.posY = at.y;
  return true;
}

void BattleManager::OnDisconnected(platform::RemoteClient* connection) {
  if (!connection) return;
  const auto it = characters.find(connection->connectionId());
  // A connection that never got a player, or was already handled, ends here.
  if (it == characters.end()) return;
  // The next log-in starts where this one ended: the position the server moved the player to,
  // kept only once the object holds the stored character.
  const platform::GameObject* object = it->second.get();
  const auto* player = object ? object->GetComponent<IPlayerBehavior>() : nullptr;
  if (player)
    if (const auto record = GetCharacterData(player->GetUserName()); record && TakePosition(*player, *record))
      SaveCharacterData(*record);
  // Unregisters only if the registered player is this very object. When the same account has
  // already come back on a new connection, the late end of the old one must not take the new
  // player offline.
  if (player && GetPlayerBehavior(player->GetUserName()) == dynamic_cast<const platform::Component*>(player))
    UnregisterPlayerBehavior(player->GetUserName());
  // The session of a character that moved away is over.
  if (player && !GetCharacterData(player->GetUserName())) transfersUnderWay_.erase(player->GetUserName());
  // Comes last, as the iterator is needed until the object has been read.
  characters.erase(it);
}

// ---- the send limit of phone one-time codes

PhoneOtpLimiter::Limits BattleManager::PhoneOtpLimits() const {
  // Filled by position: message count, window in seconds, cooldown in seconds. Keep the order in
  // step with the Limits struct, as swapped values would still compile. Built for each call, so a
  // changed setting applies from the next one.
  return {phoneOtpMaxMessagesPerIp, phoneOtpIpWindowSeconds, phoneOtpPhoneCooldownSeconds};
}

BattleManager::PhoneOtpRateLimitResult BattleManager::GetPhoneOtpZnsRateLimit(std::string_view ipAddress,
                                                                              std::string_view phoneNumber) {
  return phoneOtpLimiter_.Check(ipAddress, phoneNumber, PhoneOtpLimits(), localNow());
}

// To be called once a code has really been sent, with the same address and number that were
// checked; the limiter can only hold back what was recorded here.
void BattleManager::RecordPhoneOtpZnsSent(std::string_view ipAddress, std::string_view phoneNumber) {
  phoneOtpLimiter_.Record(ipAddress, phoneNumber, PhoneOtpLimits(), localNow());
  EconomyManager::RecordPhoneOtpSent();
}

// ---- the identity the wallet needs

bool BattleManager::IsVietnamServer() {
  BattleManager* hub = Instance();
  // Without a hub or its game configuration the answer is no, so the account checks below then
  // treat nobody as Vietnamese.
  return hub && hub->HaveGameDataConfig() && hub->gameDataConfig()->IsVietnamPublisher();
}

bool BattleManager::IsVietnamAccount(const AccountInfo* account) {
  if (!account || !IsVietnamServer()) return false;
  // Either field is enough, in any case of letters, but only on a server whose publisher setting
  // says so: elsewhere an account with country "VN" is not counted.
  return EqualsIgnoreCase(account->countryCode, "VN") || EqualsIgnoreCase(account->publisher, "VietNam");
}

// Decides between phone and email, never accepting one in place of the other. An account with no
// country but a phone number needs only the phone. One with country "US" and a phone but no email
// fails, unless isVietnamFallback is set, and then an email alone would not do.
bool BattleManager::HasRequiredWalletIdentity(const AccountInfo* account, bool isVietnamFallback) {
  if (!account) return false;
  const bool needsPhone =
      isVietnamFallback || IsVietnamAccount(account) || (account->countryCode.empty() && !account->phoneNumber.empty());
  if (needsPhone) return !account->phoneNumber.empty();
  return !account->email.empty() && DataUtils::IsValidEmail(account->email);
}
