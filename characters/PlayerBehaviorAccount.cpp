// The account's security commands of the player object: the account record, country and
// publisher, the wallet PIN, the e-mail and phone links confirmed by one-time codes, and the
// identity form. The client side turns each reply into session state and notices; the server side
// decides every request itself, for the account its connection logged in as.
#include <algorithm>
#include <cctype>
#include <set>

#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/Culture.h"
#include "core/utils/Utf8.h"
#include "data/ports/IDataHub.h"
#include "data/records/LoginValidationResult.h"
#include "data/records/WalletData.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ISession.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/PeerConnection.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/replication/SideGuards.h"
#include "session/ClientManager.h"
#include "session/NetworkManagerMMO.h"
#include "session/OtpAttemptLimiter.h"
#include "session/OtpSecurityRules.h"
#include "session/ports/IMmoAdminApiManager.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IAccountIdentityWindow.h"
#include "ui/ports/ISettingWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::AccountInfoResponseType;
using BM::ErrorCode;
using BM::GameLogType;
using platform::Str;

namespace {

// The client request wrappers, the server replies and RegisterAccountCalls build their call names
// from this prefix, so a change here must reach both ends of the connection together.
constexpr std::string_view kSig = "System.Void PlayerBehavior::";

// The bounds of what a client may store in its account.
constexpr std::size_t kMaxCountryLength = 64;
// Country and publisher limits are counted in UTF-16 units by LongerThan, while the e-mail limit
// below is a byte count of the UTF-8 text.
constexpr std::size_t kMaxPublisherLength = 64;
constexpr std::size_t kMaxEmailLength = 128;
constexpr std::size_t kMaxIdentityJsonBytes = 4096;
// Compared with the byte size of the text, which equals the digit count because IsPinText lets
// through nothing but ASCII digits.
constexpr std::size_t kWalletPassCodeLength = 4;
// A new code to the same address or number waits this long.
constexpr double kOtpResendSeconds = 60;

std::string Signature(std::string_view method, std::string_view params) {
  return std::string(kSig) + std::string(method) + "(" + std::string(params) + ")";
}

// Null, empty and whitespace-only text all count as blank; the null test comes first, so the text
// is read only when there is one.
bool Blank(const Str& s) { return s.IsNull() || KDR::Culture::Trim(s.str()).empty(); }
// A text of exactly `units` passes. A character outside the basic plane, such as most emoji,
// counts as two units.
bool LongerThan(const Str& s, std::size_t units) { return KDR::Utf8::Utf16Length(s.str()) > units; }

void Notify(int32_t dialogId) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(dialogId);
}

// One to two digits, one to two digits and four digits, separated by "/"; a real calendar date.
std::optional<platform::DateTime> ParseBirthDate(std::string_view text) {
  // The order is day, month, year: "5/11/2001" fills parts with 5, 11 and 2001 and widths with 1,
  // 2 and 4, and is then tested as year 2001, month 11, day 5.
  int parts[3] = {0, 0, 0};
  std::size_t widths[3] = {0, 0, 0};
  int part = 0;
  for (char c : text) {
    if (c == '/') {
      // A third "/" is refused here, before `part` could index past the three-element arrays.
      if (++part > 2) return std::nullopt;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    parts[part] = parts[part] * 10 + (c - '0');
    // Stopping at the fifth digit of a part keeps the number at 99999 or less, so a long run of
    // digits cannot overflow the int.
    if (++widths[part] > 4) return std::nullopt;
  }
  // The widths catch empty parts: "//2001" has three parts but widths 0, 0 and 4. A two-digit year
  // is refused too, so no century is ever assumed.
  if (part != 2 || widths[0] < 1 || widths[0] > 2 || widths[1] < 1 || widths[1] > 2 || widths[2] != 4)
    return std::nullopt;
  // The date test must come before the constructor below, because 31/2/2001 has valid widths but
  // is no calendar day.
  if (!platform::DateTime::IsValidDate(parts[2], parts[1], parts[0])) return std::nullopt;
  return platform::DateTime(parts[2], parts[1], parts[0]);
}

// Checks the shape only: exactly one "@" with at least one character on each side, and no
// whitespace or control characters. "a@b" passes; "@b", "a@" and "a@b@c" do not. Whether the
// address exists is settled by the code mailed to it.
bool PlausibleEmail(std::string_view email) {
  if (email.empty() || email.size() > kMaxEmailLength) return false;
  const auto at = email.find('@');
  if (at == std::string_view::npos || at == 0 || at + 1 >= email.size() || email.find('@', at + 1) != email.npos)
    return false;
  return std::none_of(email.begin(), email.end(),
                      [](char c) { return std::isspace(static_cast<unsigned char>(c)) || c < 0x20; });
}

// Digits with an optional leading "+", 8 to 15 digits: the international form.
bool PlausiblePhone(std::string_view phone) {
  // Just one "+" is taken off, so a second one fails the digit test. The length is counted without
  // it: "+1234567" leaves seven digits and is refused.
  if (!phone.empty() && phone.front() == '+') phone.remove_prefix(1);
  return phone.size() >= 8 && phone.size() <= 15 &&
         std::all_of(phone.begin(), phone.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The phone messaging service takes the number without the leading "+".
std::string FormatPhoneForZns(std::string_view phone) {
  // Applied at the moment of sending; the account record and the rate limit calls use the number
  // as the player submitted it, after trimming.
  if (!phone.empty() && phone.front() == '+') phone.remove_prefix(1);
  return std::string(phone);
}

// Folds the limiter's verdicts into what the client is told: the three lock verdicts all read as a
// cooldown, and every remaining failure reads as a plain invalid code, so the client does not
// learn which check failed.
ErrorCode ErrorOf(OtpCheckResult result) {
  switch (result) {
    case OtpCheckResult::Ok: return ErrorCode::Success;
    case OtpCheckResult::Locked:
    case OtpCheckResult::LockedNow:
    case OtpCheckResult::AccountLockedNow: return ErrorCode::RequestOnCooldown;
    default: return ErrorCode::OtpInvalid;
  }
}

// A wallet PIN as a player types it: four digits, nothing else.
bool IsPinText(std::string_view text) {
  // Leading zeros are allowed because the PIN is handled as text: "0042" is valid, "42" is not.
  return text.size() == kWalletPassCodeLength &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A PIN as the pass-code panel sends it (typed) or as the PIN window derives it (its digest): the
// digest the hub checks. Empty when neither, so a malformed PIN is refused before any hash.
std::string PassCodeDigest(BM::IDataHub& hub, std::string_view passCode) {
  // The two forms cannot be confused, since a digest has 32 characters and a typed PIN four.
  // Anything of another length, or with a character outside its alphabet, falls through to the
  // empty result.
  const bool isDigest = passCode.size() == 32 && std::all_of(passCode.begin(), passCode.end(), [](char c) {
                          return std::isxdigit(static_cast<unsigned char>(c));
                        });
  if (isDigest) return std::string(passCode);
  if (!IsPinText(passCode)) return {};
  return hub.GenWalletPassCode(passCode);
}

}  // namespace

// ---- operations shared by both sides ----

std::shared_ptr<PlayerBehavior::AccountInfo> PlayerBehavior::CreateClientAccountInfo(const AccountInfo* source) {
  // Copies field by field, so this list decides what a client may see of its account. The code
  // hashes, their times, the phone number awaiting confirmation and the deleted flag stay on the
  // server; a field added to AccountInfo reaches the client only if it is also added here. A null
  // source gives null, which RpcAccountInfo and RpcIdentity rely on for refusals.
  if (!source) return nullptr;
  auto copy = std::make_shared<AccountInfo>();
  copy->username = source->username;
  copy->email = source->email;
  copy->submitEmail = source->submitEmail;
  copy->phoneNumber = source->phoneNumber;
  copy->countryCode = source->countryCode;
  copy->countryName = source->countryName;
  copy->publisher = source->publisher;
  copy->authenticateMethod = source->authenticateMethod;
  // The identity form is cloned rather than shared, so the copy being sent does not point into the
  // live record.
  if (source->identityInfo) copy->identityInfo = std::make_shared<IdentityInfo>(*source->identityInfo);
  return copy;
}

// Pure check of the form against a given day, with no access to the session or the hub;
// UserCode_CmdIdentity passes the hub's local time, so the client's clock has no say in the age.
bool PlayerBehavior::IsValidClientIdentity(const IdentityInfo* identity, platform::DateTime today) {
  if (!identity) return false;
  if (Blank(identity->fullName) || Blank(identity->dateOfBirth) || Blank(identity->address) || Blank(identity->gender))
    return false;
  if (LongerThan(identity->fullName, 100) || LongerThan(identity->address, 255) || LongerThan(identity->gender, 32))
    return false;
  // The document number, issue date and issue place have length limits but no blank test, so they
  // are optional.
  if (LongerThan(identity->identityNumber, 64) || LongerThan(identity->issuedDate, 32) ||
      LongerThan(identity->issuedPlace, 255))
    return false;
  const std::optional<platform::DateTime> birth = ParseBirthDate(identity->dateOfBirth.str());
  if (!birth) return false;
  const platform::DateTime day = today.Date();
  // The year difference is one too high until this year's birthday. On 10 March 2024, someone born
  // on 11 March 2006 gets 18 first; the day 18 years back is 10 March 2006, the birth date is
  // later, and the age drops to 17, which is refused. Born on 10 March 2006, the age stays 18 and
  // passes. A birth date in the future gives a negative age or zero and fails as well.
  int age = day.Year() - birth->Year();
  if (birth->Date() > day.AddYears(-age)) --age;
  return age > 17;
}

// Sends the code as the "otp" parameter of a message template. When there is no admin API the
// error callback runs before this method returns, so a caller must be ready for its answer at
// once; an empty callback is tolerated there.
void PlayerBehavior::SendPhoneOtpByZns(const std::string& otp, const std::string& formattedPhone,
                                       std::function<void()> onComplete,
                                       std::function<void(int32_t, const std::string&)> onError,
                                       std::function<void()> onTimeout) {
  IMmoAdminApiManager* admin = platform::Service<IMmoAdminApiManager>::Get();
  if (!admin) {
    if (onError) onError(-2, "no admin API is configured");
    return;
  }
  admin->SendZns(formattedPhone, PhoneOtpTemplateId, {{"otp", otp}}, std::move(onComplete), std::move(onError),
                 std::move(onTimeout));
}

// ---- client: the request wrappers ----

void PlayerBehavior::RequestUpdateCountry(int32_t apiToken, const std::string& countryName,
                                          const std::string& countryCode) {
  // The first signature names this wrapper and the second the server command it stands for, whose
  // text must equal the one in RegisterAccountCalls. The values follow in the order of the
  // parameter list, name before code; swapping the two strings would still compile.
  SendRequest(Signature("RequestUpdateCountry", "System.Int32,System.String,System.String"),
              Signature("CmdUpdateCountry", "System.Int32,System.String,System.String"), apiToken, Str(countryName),
              Str(countryCode));
}

// As with the country, the server stores the value without sending a reply, so the caller gets no
// confirmation.
void PlayerBehavior::RequestUpdatePublisher(int32_t apiToken, const std::string& publisher) {
  SendRequest(Signature("RequestUpdatePublisher", "System.Int32,System.String"),
              Signature("CmdUpdatePublisher", "System.Int32,System.String"), apiToken, Str(publisher));
}

// The command behind this wrapper is CmdCreatePassCode, so the names differ. It takes the typed
// four digits only; a digest is refused.
void PlayerBehavior::RequestCreateWalletPassCode(int32_t apiToken, const std::string& walletPassCode) {
  SendRequest(Signature("RequestCreateWalletPassCode", "System.Int32,System.String"),
              Signature("CmdCreatePassCode", "System.Int32,System.String"), apiToken, Str(walletPassCode));
}

// Answered by RpcForgotPassCode, and a success comes only after the mail has gone out and the new
// PIN is stored.
void PlayerBehavior::RequestForgotWalletPassCode(int32_t apiToken) {
  SendRequest(Signature("RequestForgotWalletPassCode", "System.Int32"),
              Signature("CmdForgotWalletPassCode", "System.Int32"), apiToken);
}

// The current PIN may be sent typed or as its digest, but the new one must be the four digits,
// because the server derives its digest itself.
void PlayerBehavior::RequestUpdateWalletPassCode(int32_t apiToken, const std::string& currentWalletPassCode,
                                                 const std::string& walletPassCode) {
  SendRequest(Signature("RequestUpdateWalletPassCode", "System.Int32,System.String,System.String"),
              Signature("CmdUpdatePassCode", "System.Int32,System.String,System.String"), apiToken,
              Str(currentWalletPassCode), Str(walletPassCode));
}

void PlayerBehavior::RequestRemovePin(int32_t apiToken, const std::string& walletPassCode) {
  SendRequest(Signature("RequestRemovePin", "System.Int32,System.String"),
              Signature("CmdRemovePin", "System.Int32,System.String"), apiToken, Str(walletPassCode));
}

void PlayerBehavior::RequestAddEmail(int32_t apiToken, const std::string& email) {
  SendRequest(Signature("RequestAddEmail", "System.Int32,System.String"),
              Signature("CmdAddEmail", "System.Int32,System.String"), apiToken, Str(email));
}

// Carries no API token: the server finds the account from the connection alone. The address is
// sent along to be compared with the one the server stored, not to choose it.
void PlayerBehavior::RequestVerifyAddEmail(const std::string& email, const std::string& otp) {
  SendRequest(Signature("RequestVerifyAddEmail", "System.String,System.String"),
              Signature("CmdVerifyAddEmail", "System.String,System.String"), Str(email), Str(otp));
}

// The address is not sent; the server mails the code to the one linked to the account.
void PlayerBehavior::RequestRemoveEmail() {
  SendRequest(Signature("RequestRemoveEmail", ""), Signature("CmdRemoveEmail", ""));
}

void PlayerBehavior::RequestVerifyRemoveEmail(const std::string& otp) {
  SendRequest(Signature("RequestVerifyRemoveEmail", "System.String"),
              Signature("CmdVerifyRemoveEmail", "System.String"), Str(otp));
}

void PlayerBehavior::RequestAddPhone(int32_t apiToken, const std::string& phoneNumber) {
  SendRequest(Signature("RequestAddPhone", "System.Int32,System.String"),
              Signature("CmdAddPhone", "System.Int32,System.String"), apiToken, Str(phoneNumber));
}

// Unlike the e-mail counterpart this carries just the code, as the server confirms the number it
// has on record.
void PlayerBehavior::RequestVerifyAddPhone(const std::string& otp) {
  SendRequest(Signature("RequestVerifyAddPhone", "System.String"), Signature("CmdVerifyAddPhone", "System.String"),
              Str(otp));
}

void PlayerBehavior::RequestRemovePhone(int32_t apiToken) {
  SendRequest(Signature("RequestRemovePhone", "System.Int32"), Signature("CmdRemovePhone", "System.Int32"), apiToken);
}

void PlayerBehavior::RequestVerifyRemovePhone(const std::string& otp) {
  SendRequest(Signature("RequestVerifyRemovePhone", "System.String"),
              Signature("CmdVerifyRemovePhone", "System.String"), Str(otp));
}

// The form travels as JSON text, which is why the wrapper's signature names IdentityInfo while the
// command's names a string. UserCode_CmdIdentity parses it again and applies its own checks.
void PlayerBehavior::RequestIdentity(int32_t apiToken, const IdentityInfo& identityInfo) {
  SendRequest(Signature("RequestIdentity", "System.Int32,KDR.DataModels.BaseModels.IdentityInfo"),
              Signature("CmdIdentity", "System.Int32,System.String"), apiToken,
              Str(platform::ToJsonText(identityInfo)));
}

// ---- client: the replies ----

void PlayerBehavior::UserCode_RpcGetAccountInfo(platform::RemoteClient*, std::shared_ptr<AccountInfo> accountInfo,
                                                bool isHavePassCode) {
  // The session receives the record before the prompt runs, so whatever the prompt opens finds the
  // new account data in place.
  if (ISession* session = platform::Service<ISession>::Get()) session->SetMyAccountInfo(accountInfo);
  if (ClientManager* client = ClientManager::Instance()) client->isHaveDataWalletPassCode = isHavePassCode;
  if (UIManager* ui = UIManager::instance()) ui->TryPromptRequiredPhoneIdentity(accountInfo.get());
}

// Answers both a created and a changed PIN. The PIN remembered on the client is dropped because it
// may be the one just replaced.
void PlayerBehavior::UserCode_RpcUpdatePassCode(platform::RemoteClient*) {
  if (ClientManager* client = ClientManager::Instance()) {
    client->isHaveDataWalletPassCode = true;
    client->walletPassCode.clear();
  }
  Notify(467);
}

// The general refusal of the PIN commands: it also arrives when a new PIN was malformed, a wallet
// was missing or a store failed. The has-PIN flag is left alone, since a refusal changes nothing
// in the wallet.
void PlayerBehavior::UserCode_RpcWrongPassCode(platform::RemoteClient*) {
  if (ClientManager* client = ClientManager::Instance()) client->walletPassCode.clear();
  Notify(472);
}

// A failure returns before any state is touched, so the remembered PIN survives it. On success the
// remembered PIN is the old one and must go, and an open settings window is closed.
void PlayerBehavior::UserCode_RpcForgotPassCode(platform::RemoteClient*, bool isSuccess) {
  if (!isSuccess) {
    Notify(490);
    return;
  }
  if (ClientManager* client = ClientManager::Instance()) client->walletPassCode.clear();
  if (UIManager* ui = UIManager::instance())
    if (BaseView* settings = ui->FindBaseViewWith<ISettingWindow>(); settings && settings->IsOpen()) settings->Close();
  Notify(489);
}

// Clears the flag and the remembered PIN together; one without the other would leave the client
// believing in a PIN the wallet no longer has.
void PlayerBehavior::UserCode_RpcRemovePassCode(platform::RemoteClient*) {
  if (ClientManager* client = ClientManager::Instance()) {
    client->isHaveDataWalletPassCode = false;
    client->walletPassCode.clear();
  }
  Notify(484);
}

void PlayerBehavior::UserCode_RpcAccountInfo(platform::RemoteClient*, AccountInfoResponse response) {
  if (UIManager* ui = UIManager::instance()) ui->HandleAccountInfoResponse(response);
}

void PlayerBehavior::UserCode_RpcIdentity(platform::RemoteClient*, bool success,
                                          std::shared_ptr<AccountInfo> accountInfo) {
  // The session's record is replaced only when the form was accepted and a record came with the
  // reply, so a refusal leaves the data shown so far.
  if (accountInfo && success)
    if (ISession* session = platform::Service<ISession>::Get()) session->SetMyAccountInfo(accountInfo);
  UIManager* ui = UIManager::instance();
  BaseView* view = ui ? ui->FindBaseViewWith<IAccountIdentityWindow>() : nullptr;
  // The window learns the outcome in both cases and before it is closed below. With no window the
  // cast is given null and yields null, so the notice still appears.
  if (auto* identity = dynamic_cast<IAccountIdentityWindow*>(view)) identity->SetIdentityChanged(success);
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (success) {
    if (notices) notices->Notify(823);
    if (view && view->IsOpen()) view->Close();
  } else if (notices) {
    notices->Notify(ErrorCode::UnknownError);
  }
}

// ---- server: the replies ----

void PlayerBehavior::RpcGetAccountInfo(const std::shared_ptr<AccountInfo>& accountInfo, bool isHavePassCode) {
  const std::string sig =
      Signature("RpcGetAccountInfo", "RemoteClient,KDR.DataModels.BaseModels.AccountInfo,System.Boolean");
  // Only the copy from CreateClientAccountInfo goes out, never the record the hub holds.
  SendTargetRpc(nullptr, sig, platform::Fnv1a32(sig), kCallChannel, CreateClientAccountInfo(accountInfo.get()),
                isHavePassCode);
}

void PlayerBehavior::RpcUpdatePassCode() {
  const std::string sig = Signature("RpcUpdatePassCode", "RemoteClient");
  SendTargetRpc(nullptr, sig, platform::Fnv1a32(sig), kCallChannel);
}

void PlayerBehavior::RpcWrongPassCode() {
  const std::string sig = Signature("RpcWrongPassCode", "RemoteClient");
  SendTargetRpc(nullptr, sig, platform::Fnv1a32(sig), kCallChannel);
}

void PlayerBehavior::RpcForgotPassCode(bool isSuccess) {
  const std::string sig = Signature("RpcForgotPassCode", "RemoteClient,System.Boolean");
  SendTargetRpc(nullptr, sig, platform::Fnv1a32(sig), kCallChannel, isSuccess);
}

void PlayerBehavior::RpcRemovePassCode() {
  const std::string sig = Signature("RpcRemovePassCode", "RemoteClient");
  SendTargetRpc(nullptr, sig, platform::Fnv1a32(sig), kCallChannel);
}

void PlayerBehavior::RpcAccountInfo(const AccountInfoResponse& response) {
  const std::string sig = Signature("RpcAccountInfo", "RemoteClient,KDR.DataModels.BaseModels.AccountInfoResponse");
  // Works on a copy of the response so that its account can be swapped for the client's version;
  // the caller's response keeps pointing at the live record. For an error response the account is
  // null and stays null.
  AccountInfoResponse sent = response;
  sent.AccountInfo = CreateClientAccountInfo(response.AccountInfo.get());
  SendTargetRpc(nullptr, sig, platform::Fnv1a32(sig), kCallChannel, sent);
}

// Call with a null record on failure; the client keeps its old data then.
void PlayerBehavior::RpcIdentity(bool success, const std::shared_ptr<AccountInfo>& accountInfo) {
  const std::string sig = Signature("RpcIdentity", "RemoteClient,System.Boolean,KDR.DataModels.BaseModels.AccountInfo");
  SendTargetRpc(nullptr, sig, platform::Fnv1a32(sig), kCallChannel, success,
                CreateClientAccountInfo(accountInfo.get()));
}

// ---- server: the sender ----

std::string PlayerBehavior::ServerAccountName(std::string_view commandName) const {
  // The name comes from the connection, never from a command's arguments, so a client cannot name
  // another account. An empty string means refused, and LoadAccount turns it into a context that
  // tests false. Commands with an API token come here through ServerAccountFor, the others
  // directly.
  const NetworkManagerMMO* network = NetworkManagerMMO::Instance();
  std::string account = network ? network->AccountOf(connectionToClient()) : std::string();
  if (account.empty())
    platform::Debug::LogWarning("[PlayerBehavior] " + std::string(commandName) +
                                " refused: the connection has no logged-in account");
  return account;
}

std::string PlayerBehavior::ServerAccountFor(int32_t apiToken, std::string_view commandName) const {
  // The token is checked first, then the login, then a transfer in progress. Each refusal gives an
  // empty name, so callers have one condition to test before they touch any data.
  if (!ServerValidateApiToken(apiToken, commandName)) return {};
  std::string account = ServerAccountName(commandName);
  // A character on its way to another server, or gone there, takes no more commands here.
  if (const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get(); hub && hub->IsTransferring(account)) {
    platform::Debug::LogWarning("[PlayerBehavior] " + std::string(commandName) + " refused: " + account +
                                " is moving to another server");
    return {};
  }
  return account;
}

namespace {

// What every account command needs on the server: the hub and the live account record.
struct AccountContext {
  // Null when no hub is registered; the commands test the whole context before using it.
  BM::IDataHub* hub = nullptr;
  // This is the hub's shared record, not a private copy: what a command writes here is visible to
  // others holding it, even before SaveAccount.
  std::shared_ptr<BM::AccountInfo> account;
  std::string name;
  // The name alone is not enough: it is filled in before the lookups, so a context with a name can
  // still be unusable.
  explicit operator bool() const { return hub && account; }
};

AccountContext LoadAccount(const std::string& name, std::string_view commandName) {
  AccountContext c;
  // An empty name is a refusal made earlier, so this returns without a warning of its own; the
  // warning below is for a logged-in account whose record cannot be loaded.
  if (name.empty()) return c;
  c.name = name;
  c.hub = platform::Service<BM::IDataHub>::Get();
  if (c.hub) c.account = c.hub->GetAccountInfo(name);
  if (!c) platform::Debug::LogWarning("[PlayerBehavior] " + std::string(commandName) + ": no account record");
  return c;
}

BM::AccountInfoResponse Response(AccountInfoResponseType type, ErrorCode error,
                                 std::shared_ptr<BM::AccountInfo> account = nullptr) {
  // The account is left null for errors. A success passes the live record, which RpcAccountInfo
  // replaces with the client's copy before sending.
  BM::AccountInfoResponse r;
  r.ResponseType = type;
  r.ErrorCode = error;
  r.AccountInfo = std::move(account);
  return r;
}

// Runs `reply(player, stored)` once what the command queued is stored (`stored` false: the write
// failed and the records are back as stored); not at all once the player is gone.
template <class Reply>
void AfterStored(BM::IDataHub& hub, PlayerBehavior& player, Reply reply) {
  // Call it after the save it waits for. The reply may run long after the command has returned, so
  // it must capture what it needs by value, and the player is held through a Ref that reads null
  // once the object is gone.
  hub.WhenStored([self = platform::Ref<PlayerBehavior>(&player), reply = std::move(reply)](bool stored) {
    if (PlayerBehavior* p = self.get()) reply(*p, stored);
  });
}

}  // namespace

// ---- server: account record, country, publisher ----

void PlayerBehavior::UserCode_CmdGetAccountInfo(int32_t apiToken) {
  AccountContext c = LoadAccount(ServerAccountFor(apiToken, "CmdGetAccountInfo"), "CmdGetAccountInfo");
  if (!c) return;
  // The PIN itself is not sent, just whether there is one; a missing wallet counts as having none.
  auto wallet = c.hub->GetWalletData(c.name);
  RpcGetAccountInfo(c.account, wallet && wallet->HasPassCode());
}

void PlayerBehavior::UserCode_CmdUpdateCountry(int32_t apiToken, Str countryName, Str countryCode) {
  AccountContext c = LoadAccount(ServerAccountFor(apiToken, "CmdUpdateCountry"), "CmdUpdateCountry");
  if (!c) return;
  // Both lengths are checked before either field is written, so an oversized value never leaves
  // half an update. They are measured before trimming, so surrounding spaces count towards the
  // limit.
  if (LongerThan(countryName, kMaxCountryLength) || LongerThan(countryCode, kMaxCountryLength)) return;
  c.account->countryName = Str(std::string(KDR::Culture::Trim(countryName.str())));
  c.account->countryCode = Str(std::string(KDR::Culture::Trim(countryCode.str())));
  c.hub->SaveAccount(c.account);
}

void PlayerBehavior::UserCode_CmdUpdatePublisher(int32_t apiToken, Str publisher) {
  AccountContext c = LoadAccount(ServerAccountFor(apiToken, "CmdUpdatePublisher"), "CmdUpdatePublisher");
  // Same rule as for the country: 64 units pass, 65 are dropped without a reply.
  if (!c || LongerThan(publisher, kMaxPublisherLength)) return;
  c.account->publisher = Str(std::string(KDR::Culture::Trim(publisher.str())));
  c.hub->SaveAccount(c.account);
}

// ---- server: the wallet PIN ----

namespace {

using SecretOutcome = BM::IDataHub::SecretOutcome;

// Stores the PIN digest (`remove`: takes the PIN away) off the frame and answers `answer(player,
// true)` once the wallet is stored; a refused or failed store answers false.
void StorePin(PlayerBehavior& player, BM::IDataHub& hub, const std::string& name, const std::string& digest,
              bool remove, std::function<void(PlayerBehavior&, bool)> answer) {
  // An empty digest is how a PIN is taken away, so without `remove` it is refused here; otherwise
  // a PIN that could not be hashed would delete the existing one.
  if (digest.empty() && !remove) return answer(player, false);
  platform::Ref<PlayerBehavior> self(&player);
  hub.SetWalletPassCodeLater(name, digest, [self, answer](SecretOutcome outcome) {
    // The player and the hub are looked up again because either may have gone while the work ran.
    // Without a player nobody is left to answer; without a hub the answer is false.
    PlayerBehavior* p = self.get();
    BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    if (!p) return;
    // Two stages must succeed: the hub accepts the new digest, and the wallet is then written.
    // Answering after the first alone would confirm a PIN that a failed write takes back.
    if (outcome != SecretOutcome::Done || !hub) return answer(*p, false);
    AfterStored(*hub, *p, answer);
  });
}

// The shared ending for a created and a changed PIN; it has the shape StorePin expects of its
// answer.
void ConfirmPinChange(PlayerBehavior& player, bool stored) {
  if (stored)
    player.RpcUpdatePassCode();
  else
    player.RpcWrongPassCode();
}

}  // namespace

void PlayerBehavior::ServerCheckWalletPin(BM::IDataHub& hub, const std::string& name, std::string_view passCode,
                                          std::string_view commandName, PinChecked then) {
  // Checks a PIN off the frame and hands the verdict to `then`, which may run before this method
  // returns or some time later. The callback gets the player as an argument because `this` may not
  // outlive the check. With an empty callback there is nobody to tell, and nothing is checked.
  if (!then) return;
  const auto wallet = hub.GetWalletData(name);
  // An account without a PIN passes at once. Commands that need one to exist, such as changing or
  // removing it, must test HasPassCode themselves before calling.
  if (!wallet || !wallet->HasPassCode()) return then(*this, true);
  platform::Ref<PlayerBehavior> self(this);
  // The PIN may come typed or already as a digest, since PassCodeDigest returns a digest
  // unchanged. The command name is copied into a string because the view it came in as may not be
  // valid by the time the callback runs.
  hub.CheckWalletPassCodeLater(name, PassCodeDigest(hub, passCode),
                               [self, name, command = std::string(commandName), then](SecretOutcome outcome) {
                                 PlayerBehavior* player = self.get();
                                 if (!player) return;
                                 // The caller gets false for a busy hub as well as for a wrong
                                 // PIN; only the log tells them apart.
                                 if (outcome != SecretOutcome::Done)
                                   BattleManagerLog::Log(
                                       GameLogType::Warning,
                                       "[PlayerBehavior] " + command + ": wallet PIN " +
                                           (outcome == SecretOutcome::Busy ? "not checked (busy)" : "refused") +
                                           " for " + name);
                                 then(*player, outcome == SecretOutcome::Done);
                               });
}

void PlayerBehavior::UserCode_CmdCreatePassCode(int32_t apiToken, Str walletPassCode) {
  const std::string name = ServerAccountFor(apiToken, "CmdCreatePassCode");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (name.empty() || !hub) return;
  auto wallet = hub->GetWalletData(name);
  // A PIN that exists is changed only with the current one (CmdUpdatePassCode); a new one is four
  // digits, refused otherwise before anything is hashed.
  if (!wallet || wallet->HasPassCode() || !IsPinText(walletPassCode.str())) return RpcWrongPassCode();
  // Should the digest come back empty, StorePin answers false and the client receives the refusal.
  StorePin(*this, *hub, name, hub->GenWalletPassCode(walletPassCode.str()), false, &ConfirmPinChange);
}

void PlayerBehavior::UserCode_CmdUpdatePassCode(int32_t apiToken, Str currentWalletPassCode, Str walletPassCode) {
  const std::string name = ServerAccountFor(apiToken, "CmdUpdatePassCode");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (name.empty() || !hub) return;
  auto wallet = hub->GetWalletData(name);
  // Every reason to refuse gets the same reply, so the client cannot tell a lock from a malformed
  // new PIN. The lock is tested before either PIN is hashed.
  if (!wallet || !wallet->HasPassCode() || hub->IsWalletPassCodeLocked(name) || !IsPinText(walletPassCode.str()))
    return RpcWrongPassCode();
  const std::string current = PassCodeDigest(*hub, currentWalletPassCode.str());
  // The new PIN's digest is made before the current PIN is checked, so a new PIN that cannot be
  // used is refused without a check being started.
  const std::string next = hub->GenWalletPassCode(walletPassCode.str());
  if (current.empty() || next.empty()) return RpcWrongPassCode();
  // The callback captures the new digest by value and fetches the hub afresh, because the
  // command's local variables are gone when the verdict arrives. The digest passed in is not
  // hashed a second time.
  ServerCheckWalletPin(*hub, name, current, "CmdUpdatePassCode", [name, next](PlayerBehavior& player, bool right) {
    BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    if (!right || !hub) return player.RpcWrongPassCode();
    StorePin(player, *hub, name, next, false, &ConfirmPinChange);
  });
}

void PlayerBehavior::UserCode_CmdRemovePin(int32_t apiToken, Str walletPassCode) {
  const std::string name = ServerAccountFor(apiToken, "CmdRemovePin");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (name.empty() || !hub) return;
  auto wallet = hub->GetWalletData(name);
  const std::string digest = PassCodeDigest(*hub, walletPassCode.str());
  // All of these are refused before the check starts. HasPassCode matters most here: without a
  // PIN, ServerCheckWalletPin would answer true.
  if (!wallet || !wallet->HasPassCode() || hub->IsWalletPassCodeLocked(name) || digest.empty())
    return RpcWrongPassCode();
  ServerCheckWalletPin(*hub, name, digest, "CmdRemovePin", [name](PlayerBehavior& player, bool right) {
    BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    if (!right || !hub) return player.RpcWrongPassCode();
    // The empty digest together with `remove` set to true is what tells StorePin to take the PIN
    // away.
    StorePin(player, *hub, name, "", true, [](PlayerBehavior& p, bool stored) {
      if (stored)
        p.RpcRemovePassCode();
      else
        p.RpcWrongPassCode();
    });
  });
}

// A forgotten PIN is replaced by a new random one sent to the account's confirmed e-mail; the old
// one stays until the mail has gone out, and one reset waits for the code interval.
void PlayerBehavior::UserCode_CmdForgotWalletPassCode(int32_t apiToken) {
  AccountContext c = LoadAccount(ServerAccountFor(apiToken, "CmdForgotWalletPassCode"), "CmdForgotWalletPassCode");
  if (!c) return;
  auto wallet = c.hub->GetWalletData(c.name);
  IMmoAdminApiManager* admin = platform::Service<IMmoAdminApiManager>::Get();
  const platform::DateTime now = c.hub->LocalNow();
  // MinValue stands for no request so far. A last time 45 seconds ago is refused, one exactly 60
  // seconds ago is not. A last time in the future, as after the clock was set back, does not block
  // the player.
  const bool tooSoon = lastForgotPasscodeAt_ != platform::DateTime::MinValue() && lastForgotPasscodeAt_ <= now &&
                       (now - lastForgotPasscodeAt_).TotalSeconds() < kOtpResendSeconds;
  if (!wallet || !wallet->HasPassCode() || c.account->email.empty() || !admin || tooSoon) {
    RpcForgotPassCode(false);
    return;
  }
  // Stamped before the mail is sent, so a failed or timed-out mail also uses up the interval, and
  // a second command cannot slip in while the first waits for the mail service.
  lastForgotPasscodeAt_ = now;
  // Starting at 1000 makes the number four digits without padding, the form IsPinText asks for
  // when the player types it in later.
  const std::string pin = std::to_string(OtpSecurityRules::NextInt(1000, 10000));
  platform::Ref<PlayerBehavior> self = this;
  admin->SendOtp(
      pin, c.account->email.str(), c.name,
      [self, pin, name = c.name] {
        // Runs when the mail has gone out, and only now is the old PIN replaced. The player's
        // success message waits for the wallet to be stored, not just for the mail.
        BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
        PlayerBehavior* player = self.get();
        if (!player) return;
        if (!hub) return player->RpcForgotPassCode(false);
        StorePin(*player, *hub, name, hub->GenWalletPassCode(pin), false,
                 [](PlayerBehavior& p, bool stored) { p.RpcForgotPassCode(stored); });
      },
      [self](int32_t, const std::string&) {
        // The Ref is tested when the callback runs, not when it is made, as the player may have
        // left while the mail was pending. The old PIN is untouched on this path.
        if (self) self->RpcForgotPassCode(false);
      },
      [self] {
        if (self) self->RpcForgotPassCode(false);
      });
}

// ---- server: e-mail and phone ----

namespace {

// Selects which fields of the account record a code belongs to: the e-mail and phone codes have
// separate hashes, times and limiter keys.
enum class Channel { Email, Phone };

// Accounts whose one-time code is being hashed or checked: one such piece of work per account at a
// time, so a burst of commands can neither send several codes nor outrun the attempt limiter.
std::set<std::string, std::less<>>& CodeWorkUnderWay() {
  // The entry is the account name without the channel, so an e-mail code being worked on also
  // holds back a phone code. Whoever inserts a name must erase it on every path, or the account
  // could request and verify nothing more in this context.
  static const platform::ContextLocal<std::set<std::string, std::less<>>> perContext;
  return perContext.Get();
}

std::string AddressOf(const PlayerBehavior& player) {
  // Empty when the player has no connection; the limiter keys and the phone rate limit are then
  // formed with an empty address.
  return player.connectionToClient() ? player.connectionToClient()->address() : std::string();
}

// Sends a fresh code for the account, keeping only its hash (made off the frame). With
// `setPending` the address or number awaiting confirmation becomes `destination`, taken only
// together with the code, so a refused request never pairs a new address with an older code.
void IssueOtp(PlayerBehavior& player, AccountContext& c, Channel channel, const std::string& destination,
              AccountInfoResponseType type, bool setPending = false) {
  const platform::DateTime now = c.hub->LocalNow();
  const platform::DateTime last = channel == Channel::Email ? c.account->lastOTPTime : c.account->lastPhoneOtpTime;
  // The wait applies only while a code is pending. A code used up by a correct answer is cleared,
  // so a player who confirmed an address after 20 seconds can ask for its removal right away.
  const bool hasCode = channel == Channel::Email ? !c.account->emailOTP.empty() : !c.account->phoneOTP.empty();
  // With a pending code sent at 12:00:00, a request at 12:00:59 is refused and one at 12:01:00
  // goes through. The second condition covers the time during hashing, when the record does not
  // yet show the new code.
  if ((hasCode && last <= now && (now - last).TotalSeconds() < kOtpResendSeconds) || CodeWorkUnderWay().count(c.name)) {
    player.RpcAccountInfo(Response(type, ErrorCode::RequestOnCooldown));
    return;
  }
  // Tested before any hashing, so no code is stored that could not be sent. The callback tests
  // again, as the service may be gone by then.
  if (!platform::Service<IMmoAdminApiManager>::Get()) {
    player.RpcAccountInfo(Response(type, ErrorCode::UnknownError));
    return;
  }
  const std::string ip = AddressOf(player);
  // A default-constructed result means the limit allows the message; any other value is a refusal.
  // Only the phone channel has this second limit, kept by sender address and number.
  if (channel == Channel::Phone && c.hub->GetPhoneOtpZnsRateLimit(ip, destination) != BM::PhoneOtpRateLimitResult{}) {
    player.RpcAccountInfo(Response(type, ErrorCode::RequestOnCooldown));
    return;
  }
  const std::string otp = OtpSecurityRules::GenerateOtp();
  platform::Ref<PlayerBehavior> self = &player;
  // Everything is captured by value, since `c`, `destination` and the player reference end with
  // the command. The plain code lives in these callbacks until it is sent; the record receives
  // just its hash.
  auto hashed = [self, otp, name = c.name, channel, destination, type, setPending, ip](std::string stored) {
    // Released first, ahead of every early return below, so a failure cannot leave the account
    // marked as busy.
    CodeWorkUnderWay().erase(name);
    PlayerBehavior* p = self.get();
    BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
    IMmoAdminApiManager* admin = platform::Service<IMmoAdminApiManager>::Get();
    if (!p) return;
    // The record is fetched again by name rather than taken from the command, because it may have
    // changed or been replaced while the hash was made.
    std::shared_ptr<BM::AccountInfo> account = hub ? hub->GetAccountInfo(name) : nullptr;
    // An empty hash means the code could not be protected; storing it would look like having no
    // code pending.
    if (!account || !admin || stored.empty()) return p->RpcAccountInfo(Response(type, ErrorCode::UnknownError));
    const platform::DateTime now = hub->LocalNow();
    if (channel == Channel::Email) {
      // Without `setPending`, as when a link is being removed, the address awaiting confirmation
      // is left as it is.
      if (setPending) account->submitEmail = Str(destination);
      account->emailOTP = Str(stored);
      account->lastOTPTime = now;
    } else {
      if (setPending) account->submitPhoneNumber = Str(destination);
      account->phoneOTP = Str(stored);
      account->lastPhoneOtpTime = now;
    }
    // Queued before the message is sent, so the record already holds the hash when the player
    // answers. The time is saved with it, so a message that fails to go out still starts the wait
    // for the next one.
    hub->SaveAccount(account);
    auto sent = [self, type, name, ip, destination, channel] {
      BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
      if (!hub) return;
      // Counted only when the service reports the message as sent, so failed attempts do not use
      // up the phone limit. It is counted even if the player has left by then.
      if (channel == Channel::Phone) hub->RecordPhoneOtpZnsSent(ip, destination);
      // The code is good only once its hash is stored.
      if (PlayerBehavior* p = self.get())
        AfterStored(*hub, *p, [type, name](PlayerBehavior& player, bool stored) {
          BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
          // The record is read again at this point, so the client sees the state after the write.
          player.RpcAccountInfo(stored && hub ? Response(type, ErrorCode::Success, hub->GetAccountInfo(name))
                                              : Response(type, ErrorCode::UnknownError));
        });
    };
    auto failed = [self, type](int32_t code, const std::string& text) {
      BattleManagerLog::Log(GameLogType::Warning,
                            "[PlayerBehavior] a one-time code could not be sent: " + std::to_string(code) + " " + text);
      if (self) self->RpcAccountInfo(Response(type, ErrorCode::UnknownError));
    };
    auto timedOut = [self, type] {
      if (self) self->RpcAccountInfo(Response(type, ErrorCode::UnknownError));
    };
    if (channel == Channel::Email)
      admin->SendOtp(otp, destination, name, sent, failed, timedOut);
    else
      p->SendPhoneOtpByZns(otp, FormatPhoneForZns(destination), sent, failed, timedOut);
  };
  // Marked before the work is handed over, so the callback finds the entry to erase however soon
  // it runs.
  CodeWorkUnderWay().insert(c.name);
  // False means the hub did not take the work, so the callback will not release the account and it
  // is done here. The client sees a cooldown and can try again.
  if (!c.hub->ProtectSecretLater(otp, std::move(hashed))) {
    CodeWorkUnderWay().erase(c.name);
    player.RpcAccountInfo(Response(type, ErrorCode::RequestOnCooldown));
  }
}

// A verify command's common end: the submitted code is checked off the frame through the limiter
// with the account's e-mail or phone keys; a right one lets `apply` change the account, which is
// saved and sent back once stored. Every other verdict is answered with its error.
void FinishVerify(PlayerBehavior& player, AccountContext& c, AccountInfoResponseType type, Channel channel,
                  const Str& otp, std::function<void(BM::AccountInfo&)> apply) {
  const std::string ip = AddressOf(player);
  const bool email = channel == Channel::Email;
  // Attempts are tracked under two keys: one for the account alone and one for the account
  // together with the sender's address. A lock on either stops the check.
  const std::string accountKey =
      email ? OtpSecurityRules::EmailAccountKey(c.name) : OtpSecurityRules::PhoneAccountKey(c.name);
  const std::string pairKey = email ? OtpSecurityRules::EmailKey(c.name, ip) : OtpSecurityRules::PhoneKey(c.name, ip);
  // A copy of the hash being checked, kept so that `decide` can notice a newer code that replaced
  // it in the meantime.
  const std::string stored = (email ? c.account->emailOTP : c.account->phoneOTP).str();
  OtpAttemptLimiter& limiter = OtpAttemptLimiter::Shared();
  // The verdict once the code is (or need not be) checked; the record is the live one of then.
  auto decide = [type, email, accountKey, pairKey, stored, apply](PlayerBehavior& p, const std::string& name,
                                                                  bool matches) {
    // The record is loaded again because the check may have taken several frames; changes made to
    // the old context could land on an outdated record.
    AccountContext live = LoadAccount(name, "verify");
    if (!live) return;
    // A reference into the record, so the assignment further down clears the field of the right
    // channel.
    Str& code = email ? live.account->emailOTP : live.account->phoneOTP;
    // A new code was sent while the old one was checked: only the one checked could match.
    if (code.str() != stored) matches = false;
    const platform::DateTime issued = email ? live.account->lastOTPTime : live.account->lastPhoneOtpTime;
    // The limiter has the last word: a matching code can still be refused for its age or a lock.
    // This runs for failed attempts too, which is how they come to be counted.
    const OtpCheckResult result = OtpSecurityRules::Evaluate(OtpAttemptLimiter::Shared(), accountKey, pairKey, matches,
                                                             issued, live.hub->LocalNow());
    // A right code is cleared at once so that it works only once, and a verdict may also demand
    // that the pending code be dropped. Any other wrong attempt leaves the code in place for
    // another try and saves nothing.
    if (result == OtpCheckResult::Ok || OtpSecurityRules::ShouldDiscardPending(result)) code = Str("");
    // Runs after the code is cleared and before the save, so the changed link and the used-up code
    // are stored together.
    if (result == OtpCheckResult::Ok) apply(*live.account);
    if (result == OtpCheckResult::Ok || OtpSecurityRules::ShouldDiscardPending(result))
      live.hub->SaveAccount(live.account);
    if (result != OtpCheckResult::Ok) return p.RpcAccountInfo(Response(type, ErrorOf(result)));
    AfterStored(*live.hub, p, [type, account = live.account](PlayerBehavior& player, bool saved) {
      player.RpcAccountInfo(saved ? Response(type, ErrorCode::Success, account)
                                  : Response(type, ErrorCode::UnknownError));
    });
  };
  const platform::DateTime now = c.hub->LocalNow();
  // A lock answers before the slow hash is worked out, and so does a code that cannot be right.
  if (limiter.IsLocked(pairKey, now) || limiter.IsLocked(accountKey, now)) return decide(player, c.name, false);
  // A second answer sent while the first is still being checked is turned away without reaching
  // the limiter, so it does not count as an attempt.
  if (CodeWorkUnderWay().count(c.name)) return player.RpcAccountInfo(Response(type, ErrorOf(OtpCheckResult::Locked)));
  // With no code pending, or a text longer than 16, the answer is certain without hashing. It
  // still goes through `decide`, so guessing this way counts as a failed attempt. The length is
  // taken before trimming.
  if (stored.empty() || otp.size() > 16) return decide(player, c.name, false);
  platform::Ref<PlayerBehavior> self(&player);
  CodeWorkUnderWay().insert(c.name);
  auto checked = [self, name = c.name, decide](bool matches) {
    CodeWorkUnderWay().erase(name);
    if (PlayerBehavior* p = self.get()) decide(*p, name, matches);
  };
  // The code is trimmed here, so spaces picked up when copying it from a message do no harm. When
  // the hub does not take the work, the account is released and the client may repeat the answer
  // with no attempt counted.
  if (!c.hub->VerifySecretLater(stored, std::string(KDR::Culture::Trim(otp.str())), std::move(checked))) {
    CodeWorkUnderWay().erase(c.name);
    player.RpcAccountInfo(Response(type, ErrorOf(OtpCheckResult::Locked)));
  }
}

}  // namespace

void PlayerBehavior::UserCode_CmdAddEmail(int32_t apiToken, Str email) {
  AccountContext c = LoadAccount(ServerAccountFor(apiToken, "CmdAddEmail"), "CmdAddEmail");
  if (!c) return;
  // Trimmed before it is checked and stored; the verify command trims its address as well, so
  // stray spaces on either side do not break the comparison.
  const std::string address(KDR::Culture::Trim(email.str()));
  if (!PlausibleEmail(address)) {
    RpcAccountInfo(Response(AccountInfoResponseType::AddEmail, ErrorCode::InvalidEmailAddress));
    return;
  }
  // A linked address is never overwritten: it must first be removed, which takes a code sent to
  // that address.
  if (!c.account->email.empty()) {
    RpcAccountInfo(Response(AccountInfoResponseType::AddEmail, ErrorCode::EmailAddressAlreadyExisted));
    return;
  }
  // The last argument stores the address as the one awaiting confirmation, which CmdVerifyAddEmail
  // later requires.
  IssueOtp(*this, c, Channel::Email, address, AccountInfoResponseType::AddEmail, true);
}

// The address confirmed is the one the server stored with the code, never the one the command
// carries: a client naming another address is refused and nothing changes.
void PlayerBehavior::UserCode_CmdVerifyAddEmail(Str email, Str otp) {
  AccountContext c = LoadAccount(ServerAccountName("CmdVerifyAddEmail"), "CmdVerifyAddEmail");
  if (!c) return;
  const auto type = AccountInfoResponseType::VerifyAddEmail;
  const std::string submitted = c.account->submitEmail.str();
  // Refused when nothing was submitted, when an address is already linked, or when the named
  // address differs. The comparison is exact, so a difference in upper and lower case is a
  // mismatch.
  if (submitted.empty() || !c.account->email.empty() || KDR::Culture::Trim(email.str()) != submitted) {
    BattleManagerLog::Log(GameLogType::Suspect,
                          "[PlayerBehavior] CmdVerifyAddEmail from " + c.name + " named an address it did not submit");
    RpcAccountInfo(Response(type, ErrorCode::InvalidEmailAddress));
    return;
  }
  // The callback changes the record only after FinishVerify has found the code right, and works on
  // the record loaded at that time.
  FinishVerify(*this, c, type, Channel::Email, otp, [submitted](BM::AccountInfo& account) {
    // Confirmed as it was submitted, even should another submission have come meanwhile.
    account.email = Str(submitted);
    account.submitEmail = Str("");
  });
}

void PlayerBehavior::UserCode_CmdRemoveEmail() {
  AccountContext c = LoadAccount(ServerAccountName("CmdRemoveEmail"), "CmdRemoveEmail");
  if (!c) return;
  if (c.account->email.empty()) {
    RpcAccountInfo(Response(AccountInfoResponseType::RemoveEmail, ErrorCode::DataNotExist));
    return;
  }
  // The code goes to the address being removed, so its mailbox must be reachable to give it up.
  // Nothing is set as pending, because no new address is involved.
  IssueOtp(*this, c, Channel::Email, c.account->email.str(), AccountInfoResponseType::RemoveEmail);
}

void PlayerBehavior::UserCode_CmdVerifyRemoveEmail(Str otp) {
  AccountContext c = LoadAccount(ServerAccountName("CmdVerifyRemoveEmail"), "CmdVerifyRemoveEmail");
  if (!c) return;
  const auto type = AccountInfoResponseType::VerifyRemoveEmail;
  // Refused before the code is looked at, so a command without a linked address costs no attempt.
  if (c.account->email.empty()) {
    RpcAccountInfo(Response(type, ErrorCode::DataNotExist));
    return;
  }
  FinishVerify(*this, c, type, Channel::Email, otp, [](BM::AccountInfo& account) { account.email = Str(""); });
}

void PlayerBehavior::UserCode_CmdAddPhone(int32_t apiToken, Str phoneNumber) {
  AccountContext c = LoadAccount(ServerAccountFor(apiToken, "CmdAddPhone"), "CmdAddPhone");
  if (!c) return;
  const std::string phone(KDR::Culture::Trim(phoneNumber.str()));
  // The check follows the trimming, so outer spaces are accepted, but spaces or dashes inside the
  // number are not.
  if (!PlausiblePhone(phone)) {
    RpcAccountInfo(Response(AccountInfoResponseType::AddPhone, ErrorCode::InvalidParams));
    return;
  }
  // As with the e-mail, the linked number has to be removed before another one can be added.
  if (!c.account->phoneNumber.empty()) {
    RpcAccountInfo(Response(AccountInfoResponseType::AddPhone, ErrorCode::DataAlreadyExisted));
    return;
  }
  IssueOtp(*this, c, Channel::Phone, phone, AccountInfoResponseType::AddPhone, true);
}

void PlayerBehavior::UserCode_CmdVerifyAddPhone(Str otp) {
  AccountContext c = LoadAccount(ServerAccountName("CmdVerifyAddPhone"), "CmdVerifyAddPhone");
  if (!c) return;
  const auto type = AccountInfoResponseType::VerifyAddPhone;
  // Needs a submitted number and no linked one; both conditions are tested before the attempt
  // limiter is involved.
  if (c.account->submitPhoneNumber.empty() || !c.account->phoneNumber.empty()) {
    RpcAccountInfo(Response(type, ErrorCode::PhoneNumberNotExist));
    return;
  }
  // The number is captured as it stands now, so the one confirmed is the one that was pending when
  // the player sent the code.
  FinishVerify(*this, c, type, Channel::Phone, otp,
               [submitted = c.account->submitPhoneNumber](BM::AccountInfo& account) {
                 account.phoneNumber = submitted;
                 account.submitPhoneNumber = Str("");
               });
}

void PlayerBehavior::UserCode_CmdRemovePhone(int32_t apiToken) {
  AccountContext c = LoadAccount(ServerAccountFor(apiToken, "CmdRemovePhone"), "CmdRemovePhone");
  if (!c) return;
  if (c.account->phoneNumber.empty()) {
    RpcAccountInfo(Response(AccountInfoResponseType::RemovePhone, ErrorCode::PhoneNumberNotExist));
    return;
  }
  // Sent to the linked number itself, so removing it takes access to that phone. The phone rate
  // limit applies here as it does when adding one.
  IssueOtp(*this, c, Channel::Phone, c.account->phoneNumber.str(), AccountInfoResponseType::RemovePhone);
}

void PlayerBehavior::UserCode_CmdVerifyRemovePhone(Str otp) {
  AccountContext c = LoadAccount(ServerAccountName("CmdVerifyRemovePhone"), "CmdVerifyRemovePhone");
  if (!c) return;
  const auto type = AccountInfoResponseType::VerifyRemovePhone;
  if (c.account->phoneNumber.empty()) {
    RpcAccountInfo(Response(type, ErrorCode::PhoneNumberNotExist));
    return;
  }
  // Clears only the linked number; the pending code has been cleared by FinishVerify before this
  // runs.
  FinishVerify(*this, c, type, Channel::Phone, otp, [](BM::AccountInfo& account) { account.phoneNumber = Str(""); });
}

// ---- server: the identity form ----

void PlayerBehavior::UserCode_CmdIdentity(int32_t apiToken, Str json) {
  AccountContext c = LoadAccount(ServerAccountFor(apiToken, "CmdIdentity"), "CmdIdentity");
  if (!c) return;
  // Text above the size limit is never parsed. It gives a null form, which the check below refuses
  // in the same way as one that does not parse or is invalid.
  std::shared_ptr<IdentityInfo> identity =
      json.size() <= kMaxIdentityJsonBytes ? platform::FromJsonText<IdentityInfo>(json.str()) : nullptr;
  if (!IsValidClientIdentity(identity.get(), c.hub->LocalNow())) {
    RpcIdentity(false, nullptr);
    return;
  }
  // The whole form is replaced, not merged, so optional fields left out this time are lost from
  // the earlier form.
  c.account->identityInfo = identity;
  c.hub->SaveAccount(c.account);
  // The client gets the record only if the write succeeded; otherwise it is told of the failure
  // with a null record and keeps the data it had.
  AfterStored(*c.hub, *this, [account = c.account](PlayerBehavior& player, bool stored) {
    player.RpcIdentity(stored, stored ? account : nullptr);
  });
}

// ---- deleting the player's data ----

void PlayerBehavior::RequestDeletePlayerData(int32_t apiToken) {
  // This form is sent directly with SendCommand, so the connection is tested here first; without
  // one, nothing happens.
  if (!platform::NetworkClient::isConnected()) return;
  const std::string sig = Signature("CmdDeletePlayerData", "System.Int32");
  SendCommand(sig, platform::Fnv1a32(sig), kCallChannel, true, apiToken);
}

// Shares its command name with the form above and differs only in the parameter list, which leads
// it to the handler that checks the PIN.
void PlayerBehavior::RequestDeletePlayerData(int32_t apiToken, const std::string& passCode) {
  SendRequest(Signature("RequestDeletePlayerData", "System.Int32,System.String"),
              Signature("CmdDeletePlayerData", "System.Int32,System.String"), apiToken, Str(passCode));
}

void PlayerBehavior::RpcDeletePlayerData() {
  const std::string sig = Signature("RpcDeletePlayerData", "RemoteClient");
  SendTargetRpc(nullptr, sig, platform::Fnv1a32(sig), kCallChannel);
}

namespace {

// Marks the account deleted (the login refuses it from now on) and audits it.
void DeleteAccountData(PlayerBehavior& player, AccountContext& c) {
  // Sets a mark and removes nothing: the record and the wallet stay stored.
  c.account->deleted = true;
  c.hub->SaveAccount(c.account);
  AfterStored(*c.hub, player, [name = c.name](PlayerBehavior& p, bool stored) {
    if (!stored) {
      // A failed write is reported with the PIN refusal, which clears the PIN remembered by the
      // client. The audit line and the confirmation below are reached only once the mark is
      // stored.
      p.RpcWrongPassCode();
      return;
    }
    BattleManagerLog::Log(GameLogType::Info, "[PlayerBehavior] " + name + " deleted the account's data");
    p.RpcDeletePlayerData();
  });
}

}  // namespace

// Without a PIN argument only an account without a wallet PIN may be deleted.
void PlayerBehavior::UserCode_CmdDeletePlayerData(int32_t apiToken) {
  AccountContext c = LoadAccount(ServerAccountFor(apiToken, "CmdDeletePlayerData"), "CmdDeletePlayerData");
  if (!c) return;
  auto wallet = c.hub->GetWalletData(c.name);
  // The PIN check belongs to the other form of the command, so a client cannot get round it by
  // leaving the PIN out.
  if (wallet && wallet->HasPassCode()) {
    RpcWrongPassCode();
    return;
  }
  DeleteAccountData(*this, c);
}

void PlayerBehavior::UserCode_CmdDeletePlayerDataWithPassCode(int32_t apiToken, Str passCode) {
  AccountContext c = LoadAccount(ServerAccountFor(apiToken, "CmdDeletePlayerData"), "CmdDeletePlayerData");
  if (!c) return;
  // The PIN goes in as received and is turned into its digest inside. An account without a PIN
  // passes this check and is deleted just as through the form without one.
  ServerCheckWalletPin(*c.hub, c.name, passCode.str(), "CmdDeletePlayerData",
                       [name = c.name](PlayerBehavior& player, bool right) {
                         if (!right) return player.RpcWrongPassCode();
                         // Loaded again because the check ran off the frame; the mark must be set
                         // on the record that is live now.
                         AccountContext live = LoadAccount(name, "CmdDeletePlayerData");
                         if (live) DeleteAccountData(player, live);
                       });
}

// ---- registration ----

void PlayerBehavior::RegisterAccountCalls() {
  using platform::RemoteProcedureCalls;
  // Each text must match the one the sender builds, character for character, including the
  // parameter types and their order. The compiler cannot see a mismatch, since both sides are
  // plain strings, so change a signature here and in its wrapper together.
  RemoteProcedureCalls::RegisterCommand(Signature("CmdGetAccountInfo", "System.Int32"),
                                        &PlayerBehavior::UserCode_CmdGetAccountInfo);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdUpdateCountry", "System.Int32,System.String,System.String"),
                                        &PlayerBehavior::UserCode_CmdUpdateCountry);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdUpdatePublisher", "System.Int32,System.String"),
                                        &PlayerBehavior::UserCode_CmdUpdatePublisher);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdCreatePassCode", "System.Int32,System.String"),
                                        &PlayerBehavior::UserCode_CmdCreatePassCode);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdForgotWalletPassCode", "System.Int32"),
                                        &PlayerBehavior::UserCode_CmdForgotWalletPassCode);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdUpdatePassCode", "System.Int32,System.String,System.String"),
                                        &PlayerBehavior::UserCode_CmdUpdatePassCode);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdRemovePin", "System.Int32,System.String"),
                                        &PlayerBehavior::UserCode_CmdRemovePin);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdAddEmail", "System.Int32,System.String"),
                                        &PlayerBehavior::UserCode_CmdAddEmail);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdVerifyAddEmail", "System.String,System.String"),
                                        &PlayerBehavior::UserCode_CmdVerifyAddEmail);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdRemoveEmail", ""), &PlayerBehavior::UserCode_CmdRemoveEmail);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdVerifyRemoveEmail", "System.String"),
                                        &PlayerBehavior::UserCode_CmdVerifyRemoveEmail);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdAddPhone", "System.Int32,System.String"),
                                        &PlayerBehavior::UserCode_CmdAddPhone);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdVerifyAddPhone", "System.String"),
                                        &PlayerBehavior::UserCode_CmdVerifyAddPhone);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdRemovePhone", "System.Int32"),
                                        &PlayerBehavior::UserCode_CmdRemovePhone);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdVerifyRemovePhone", "System.String"),
                                        &PlayerBehavior::UserCode_CmdVerifyRemovePhone);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdIdentity", "System.Int32,System.String"),
                                        &PlayerBehavior::UserCode_CmdIdentity);

  // The replies list RemoteClient first in their signatures, matching the first parameter of their
  // handlers. These texts pair up with the ones in the server's Rpc methods above.
  RemoteProcedureCalls::RegisterTargetRpc(
      Signature("RpcGetAccountInfo", "RemoteClient,KDR.DataModels.BaseModels.AccountInfo,System.Boolean"),
      &PlayerBehavior::UserCode_RpcGetAccountInfo);
  RemoteProcedureCalls::RegisterTargetRpc(Signature("RpcUpdatePassCode", "RemoteClient"),
                                          &PlayerBehavior::UserCode_RpcUpdatePassCode);
  RemoteProcedureCalls::RegisterTargetRpc(Signature("RpcWrongPassCode", "RemoteClient"),
                                          &PlayerBehavior::UserCode_RpcWrongPassCode);
  RemoteProcedureCalls::RegisterTargetRpc(Signature("RpcForgotPassCode", "RemoteClient,System.Boolean"),
                                          &PlayerBehavior::UserCode_RpcForgotPassCode);
  RemoteProcedureCalls::RegisterTargetRpc(Signature("RpcRemovePassCode", "RemoteClient"),
                                          &PlayerBehavior::UserCode_RpcRemovePassCode);
  RemoteProcedureCalls::RegisterTargetRpc(
      Signature("RpcAccountInfo", "RemoteClient,KDR.DataModels.BaseModels.AccountInfoResponse"),
      &PlayerBehavior::UserCode_RpcAccountInfo);
  RemoteProcedureCalls::RegisterTargetRpc(
      Signature("RpcIdentity", "RemoteClient,System.Boolean,KDR.DataModels.BaseModels.AccountInfo"),
      &PlayerBehavior::UserCode_RpcIdentity);

  // The same command name is registered twice on purpose: the parameter lists make the texts, and
  // so the hashes sent with them, differ, and each leads to its own handler.
  RemoteProcedureCalls::RegisterCommand(Signature("CmdDeletePlayerData", "System.Int32"),
                                        &PlayerBehavior::UserCode_CmdDeletePlayerData);
  RemoteProcedureCalls::RegisterCommand(Signature("CmdDeletePlayerData", "System.Int32,System.String"),
                                        &PlayerBehavior::UserCode_CmdDeletePlayerDataWithPassCode);
  RemoteProcedureCalls::RegisterTargetRpc(Signature("RpcDeletePlayerData", "RemoteClient"),
                                          &PlayerBehavior::UserCode_RpcDeletePlayerData);
}
