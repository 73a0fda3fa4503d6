// The executors that change accounts, moderate players, move players between clans and run server
// operations. An online player's live state follows the record the executor changed.
#include <algorithm>
#include <exception>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerJail.h"
#include "core/log/LogTypes.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/records/AccountInfo.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/ServerConfig.h"
#include "data/records/ServerInfo.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/records/Json.h"
#include "server/admin/TaskDetail.h"
#include "server/admin/TaskManagement.h"
#include "server/datahub/BattleManager.h"
#include "server/services/TournamentManager.h"

namespace server::admin {

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::GameLogType;
using BM::LogAction;
using BM::MemberRole;
using KDR::Numeric::FormatText;
using AccountState = BM::AccountInfo::AccountState;

namespace {

// The account as the hub holds it: a task on an account runs once the store answered for it
// (ExecuteTask), so one the hub does not hold is one the store has none of.
std::shared_ptr<BM::AccountInfo> HeldAccount(const BattleManager& hub, const std::string& userName) {
  // Uses find and not the index operator, which would add an empty entry for an unknown name and
  // make the hub appear to hold that account.
  auto it = hub.accountInfos.find(userName);
  return it == hub.accountInfos.end() ? nullptr : it->second;
}

// Brings a connected player in line with a record that was just changed; for an offline player it
// does nothing. It does not save, so callers store the record themselves.
void Refresh(BattleManager& hub, const std::string& username, const std::shared_ptr<BM::CharacterData>& record) {
  if (IPlayerBehavior* player = hub.GetOnlinePlayer(username)) player->LogicLoadCharacterData(record, false);
}

// Accepts a null record: the audit line is still written, with the character name left blank.
void AuditByRecordOrName(const std::string& username, const std::shared_ptr<BM::CharacterData>& record,
                         LogAction action, const std::string& description) {
  BattleManagerLog::LogAudit(LogScope::Player, username, record ? record->characterName.str() : std::string(), action,
                             description, "", "");
}

// Strips white space from both ends and keeps it inside: "  spam in chat " becomes "spam in chat",
// and a text of spaces alone becomes empty.
std::string Trim(std::string text) {
  // Taken as unsigned char because isspace is undefined for negative values, which bytes above
  // 0x7f can be when char is signed.
  const auto space = [](unsigned char c) { return std::isspace(c) != 0; };
  while (!text.empty() && space(text.front())) text.erase(text.begin());
  while (!text.empty() && space(text.back())) text.pop_back();
  return text;
}

bool IsBlank(const std::string& text) { return Trim(text).empty(); }

// A copy that shares nothing with the original.
std::shared_ptr<BM::Equipment> DeepCopy(const BM::Equipment& item) {
  // The trip through JSON text rebuilds nested objects too, where a plain copy would share
  // whatever the item holds by pointer. A field that the JSON form does not carry would not
  // survive.
  auto copy = platform::FromJsonText<BM::Equipment>(platform::ToJsonText(item));
  // Throws instead of returning null, so a wallet move stops in its catch block and does not lose
  // an item unnoticed.
  if (!copy) throw std::runtime_error("Could not copy item " + item.id.str());
  return copy;
}

}  // namespace

// ---- helpers

bool TaskManagement::IsQuickLoginAccount(const AccountInfo& account, std::string_view fullUsername) {
  // The stored login method decides first; the name pattern is a second way to qualify, for
  // accounts whose method says something else.
  if (account.authenticateMethod == BM::AuthenticateMethod::QuickLogin) return true;
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t cut = fullUsername.find('_', start);
    // The piece after the last "_" is added as well, possibly empty, so a name with n underscores
    // gives n + 1 parts.
    parts.push_back(fullUsername.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
    if (cut == std::string_view::npos) break;
    start = cut + 1;
  }
  // "Guest_ab12_3" splits into three filled parts and qualifies. "Guest__3" has an empty middle
  // part, "Guest_a_b_c" has four parts and "guest_a_3" differs in case, so none of these do.
  return parts.size() == 3 && parts[0] == "Guest" && !parts[1].empty() && !parts[2].empty();
}

std::string TaskManagement::PasswordCredential(BattleManager& hub, std::string_view userName,
                                               std::string_view password) {
  // "anna_s1" gives "anna"; a name without "_" is used whole, since substr up to npos takes
  // everything. The login name is part of the hashed text, so a credential cannot be carried over
  // to an account with another login name: it has to be computed again, as LinkAccountOnceAsked
  // does.
  const std::string_view login = userName.substr(0, userName.find('_'));
  return hub.ProtectSecret(DataUtils::Md5Sum(std::string(login) + std::string(password)));
}

// Changes only the character's side of the role. The clan's own member entry holds a second copy,
// which the caller has to change and save.
void TaskManagement::UpdateClanRoleOnCharacter(const std::string& username, MemberRole role) {
  BattleManager& hub = *BattleManager::Instance();
  auto record = hub.GetCharacterData(username);
  // A member without a character record is passed over silently, so one missing record does not
  // stop a change that covers several members.
  if (!record) return;
  record->memberRole = role;
  hub.SaveCharacterData(*record);
  Refresh(hub, username, record);
}

// Returns true when the player has left or was in no clan, and false with a text in error when
// leaving is refused. A refusal comes before the first change, so callers can report it without
// undoing anything.
bool TaskManagement::ExecuteLeaveClanCore(const std::string& username, bool bypassCooldown, bool lockClanQuest,
                                          std::string& error) {
  error.clear();
  BattleManager& hub = *BattleManager::Instance();
  auto record = hub.GetCharacterData(username);
  if (!record) {
    error = "Character not found";
    return false;
  }
  IPlayerBehavior* player = hub.GetOnlinePlayer(username);
  // For an online player the live clan id counts, otherwise the one in the record.
  // ExecuteAddClanRoleTask, ExecuteJoinClanTask and LinkAccountOnceAsked choose the same way.
  const std::string clanId = player ? player->GetClanId() : record->clanId.str();
  if (clanId.empty()) return true;
  // For these two names no clan record is looked up and no member entry removed; only the
  // character's own fields are reset below.
  if (clanId != "Assassin" && clanId != "Royal Force") {
    // When the clan record is gone, or does not list the player, there is nothing to remove, but
    // the character is still freed from the clan below.
    if (auto clan = hub.GetClanData(clanId); clan && clan->GetClanMember(username)) {
      // A leader who is the only member passes, since the count is then 1; with 2 or more members
      // the task has to name another leader first.
      if (clan->IsLeader(username) && clan->GetNumberMember() > 1) {
        error = "Leader cannot leave clan while clan still has other members";
        return false;
      }
      clan->RemoveClanMember(username);
      hub.SaveClanData(*clan);
    }
  }
  record->clanId = "";
  record->clanScore = 0;
  record->memberRole = MemberRole::Member;
  const bool playerClan = !BM::ClanData::IsNoClanOrClanNPC(platform::Str(clanId));
  // The time is kept only after leaving a player clan without the bypass. In the other cases it is
  // emptied, so no earlier leave time remains in the record.
  record->leaveClanTime = bypassCooldown || !playerClan ? std::string() : DataUtils::TimeToString(BattleManager::Now());
  if (lockClanQuest) record->LockClanQuest();
  // Saved with all clan fields already reset, and only then shown to the live player, so both see
  // the same finished state.
  hub.SaveCharacterData(*record);
  Refresh(hub, username, record);
  return true;
}

// ---- accounts

void TaskManagement::ExecuteBanAccountTask(const AdminTask& task) {
  // The hub is used without a null test here and in the other executors: ExecuteTask and its store
  // callback run an executor only while one exists.
  BattleManager& hub = *BattleManager::Instance();
  // Blocked before the connection is cut, so a player who reconnects at once meets the blocked
  // account. With no such account the step is skipped and the rest still runs.
  if (HeldAccount(hub, task.username)) hub.BlockAccount(task.username, true);
  hub.DisconnectPlayer(task.username);
  BattleManager::Log(task.username, LogAction::BanAccount, FormatText("TaskID:{0}|Action:Ban", {task.id}), "", "");
  CompleteTaskSuccess(task.id);
  // Created after the outcome has been handed to Report. It is a separate task under its own name,
  // so its fate does not touch the ban's.
  CreateFollowUpTask(task.username, "COMPLETE_BAN_ACCOUNT", "[TaskManagement] Complete Ban user ");
}

void TaskManagement::ExecuteUnbanAccountTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  // The character is optional here: without one there is no counter to clear, and the account is
  // still unblocked.
  if (auto record = hub.GetCharacterData(task.username)) {
    record->wrongCode = 0;
    // A cleared counter that is not saved comes back at the next start.
    hub.SaveCharacterData(*record);
  }
  if (HeldAccount(hub, task.username)) hub.BlockAccount(task.username, false);
  // Uses the same log action as a ban; only the Action part of the text tells the two apart.
  BattleManager::Log(task.username, LogAction::BanAccount, FormatText("TaskID:{0}|Action:Unban", {task.id}), "", "");
  CompleteTaskSuccess(task.id);
  CreateFollowUpTask(task.username, "COMPLETE_UNBAN_ACCOUNT", "[TaskManagement] Complete UnBan user ");
}

void TaskManagement::ExecuteEditEmailTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  // Has also accepts a null member, so a task can clear the address by sending null. A missing
  // member is refused, since it would otherwise clear the address by accident.
  if (!detail || !detail->Has("email")) return CompleteTaskWithError(task.id, "Invalid task detail");
  auto account = HeldAccount(hub, task.username);
  if (!account) return CompleteTaskWithError(task.id, "Account not found");
  // A number or boolean arrives as its JSON text. An object or a list throws, and RunExecutor then
  // fails the task before the account has been touched.
  const std::string email = detail->Text("email").value_or("");
  account->email = email;
  hub.SaveAccount(account);
  AuditByRecordOrName(
      task.username, hub.GetCharacterData(task.username), LogAction::AddEmail,
      FormatText("TaskID:{0}|Target:{1}|Action:AdminUpdateEmail|Email:{2}", {task.id, task.username, email}));
  CompleteTaskSuccess(task.id);
}

void TaskManagement::ExecuteEditPhoneTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  // As with the email, a null value is accepted and empties the stored number.
  if (!detail || !detail->Has("phoneNumber")) return CompleteTaskWithError(task.id, "Invalid task detail");
  auto account = HeldAccount(hub, task.username);
  if (!account) return CompleteTaskWithError(task.id, "Account not found");
  // A number given without quotes is taken as its JSON text, so 84123 becomes "84123". JSON
  // numbers cannot begin with a zero, so a number with a leading zero has to be sent as a text.
  const std::string phone = detail->Text("phoneNumber").value_or("");
  account->phoneNumber = phone;
  hub.SaveAccount(account);
  AuditByRecordOrName(
      task.username, hub.GetCharacterData(task.username), LogAction::AddPhone,
      FormatText("TaskID:{0}|Target:{1}|Action:AdminUpdatePhone|PhoneNumber:{2}", {task.id, task.username, phone}));
  CompleteTaskSuccess(task.id);
}

void TaskManagement::ExecuteChangePasswordTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  if (!detail || !detail->Has("newPassword")) return CompleteTaskWithError(task.id, "Invalid task detail");
  auto account = HeldAccount(hub, task.username);
  if (!account) return CompleteTaskWithError(task.id, "Account not found");
  // The user name goes in along with the new password because its login part belongs to the hashed
  // text.
  account->password = PasswordCredential(hub, task.username, detail->Text("newPassword").value_or(""));
  hub.SaveAccount(account);
  // The audit names the task and the account but leaves the password out.
  AuditByRecordOrName(task.username, hub.GetCharacterData(task.username), LogAction::ChangePassword,
                      FormatText("TaskID:{0}|Target:{1}|Action:AdminResetPassword", {task.id, task.username}));
  CompleteTaskSuccess(task.id);
}

void TaskManagement::ExecuteUpdateDeleteStatusTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  // HasValue also refuses null. The next line depends on that: Bool gives none only for an absent
  // or null member, so the dereference finds a value. A value of another kind throws and fails the
  // task through RunExecutor.
  if (!detail || !detail->HasValue("deleted")) return CompleteTaskWithError(task.id, "Invalid task detail");
  const bool deleted = *detail->Bool("deleted");
  // Checked before DeleteAccount, so an account without a character here is left as it was.
  if (!hub.GetCharacterData(task.username)) {
    BattleManager::Log(GameLogType::Warning, FormatText("[TaskManagement] UPDATE_DELETE_STATUS task {0}: Character "
                                                        "not found for {1}",
                                                        {task.id, task.username}));
    // Nothing was changed: the operator learns it.
    return CompleteTaskWithError(task.id, "Character not found");
  }
  if (HeldAccount(hub, task.username)) hub.DeleteAccount(task.username, deleted);
  BattleManager::Log(task.username, LogAction::DeleteAccount,
                     FormatText("TaskID:{0}|Action:{1}", {task.id, deleted ? "Delete" : "Restore"}), "", "");
  CompleteTaskSuccess(task.id);
}

void TaskManagement::ExecuteUpdateLockStatusTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  // Requires a value that is not null, as the dereference below relies on Bool returning one.
  if (!detail || !detail->HasValue("locked")) return CompleteTaskWithError(task.id, "Invalid task detail");
  const bool locked = *detail->Bool("locked");
  auto record = hub.GetCharacterData(task.username);
  if (!record) return CompleteTaskWithError(task.id, "Character not found");
  if (locked) {
    // A length in seconds counted from now, not a point in time. Left out or null it is 3600, one
    // hour; with 600 the record gets the time ten minutes from now.
    const int32_t seconds = detail->Int("lockTime").value_or(3600);
    record->lockTime = DataUtils::TimeToString(BattleManager::Now().AddSeconds(seconds));
    // Only a lock cuts the connection; removing one leaves an online player as is.
    hub.DisconnectPlayer(task.username);
  } else {
    // The empty text stands for no lock, as it does where LinkAccountOnceAsked clears one.
    record->lockTime = "";
  }
  hub.SaveCharacterData(*record);
  BattleManager::Log(GameLogType::Info,
                     "[TaskManagement] " + FormatText("TaskID:{0}|Action:{1}|LockTime:{2}",
                                                      {task.id, locked ? "Lock" : "Unlock", record->lockTime.str()}));
  CompleteTaskSuccess(task.id);
}

void TaskManagement::ExecuteUpdateAccountStateTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  if (!detail) return CompleteTaskWithError(task.id, "Invalid task detail");
  // Tested apart from the parse so that the operator learns which member is missing, and so that
  // state below holds a value once Int returns.
  if (!detail->HasValue("accountState"))
    return CompleteTaskWithError(task.id, "Invalid task detail: accountState is missing");
  std::optional<int32_t> state;
  // Caught here to report a fixed text that names the member; left alone, the exception would
  // reach RunExecutor and its own message would be reported.
  try {
    state = detail->Int("accountState");
  } catch (const TaskDetailError&) {
    return CompleteTaskWithError(task.id, "Invalid task detail: accountState has wrong format");
  }
  // Checked before the cast, because a static_cast would accept any number and store a state the
  // enum does not name. 0, 1 and 2 pass; 3 and -1 are refused.
  if (*state < 0 || *state > 2)
    return CompleteTaskWithError(task.id, FormatText("Invalid accountState value: {0}", {*state}));
  const std::string server = detail->Text("currentServer").value_or("");
  // State and server are accepted only together, so a task that brings one without the other
  // changes neither.
  if (server.empty()) return CompleteTaskWithError(task.id, "Invalid task detail: currentServer is missing");
  auto account = HeldAccount(hub, task.username);
  if (!account) return CompleteTaskWithError(task.id, "Account not found");
  // Both fields are set before the single save, so the stored account does not pair the new server
  // with the old state.
  account->currentServer = server;
  account->accountState = static_cast<AccountState>(*state);
  hub.SaveAccount(account);
  BattleManager::Log(GameLogType::Info,
                     FormatText("[TaskManagement] UPDATE_ACCOUNT_STATE task {0}: {1} -> state:{2}, server:{3}",
                                {task.id, task.username, KDR::EnumName(account->accountState), server}));
  CompleteTaskSuccess(task.id);
}

void TaskManagement::ExecuteNotifyTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  // The executor has its own handler so that the reported reason starts with what failed;
  // RunExecutor would pass on the bare exception text.
  try {
    std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
    if (!detail) return CompleteTaskWithError(task.id, "Invalid task detail");
    const std::string type = detail->Text("notifyType").value_or("");
    // Other notices need nothing of this server.
    if (type != "TRANSFER_COMPLETED") return CompleteTaskSuccess(task.id);
    auto account = HeldAccount(hub, task.username);
    if (!account) return CompleteTaskWithError(task.id, "Account not found");
    const std::string source = detail->Text("sourceServer").value_or("");
    // This side is the source of the move: the account is put out of use here and points to the
    // server that now has the player.
    account->accountState = AccountState::InActive;
    account->currentServer = detail->Text("targetServer").value_or("");
    hub.SaveAccount(account);
    BattleManager::Log(GameLogType::Info, "[TaskManagement] Transfer notification received for " + task.username +
                                              ": Account set to InActive on source server " + source);
    // Told only after the account is changed and handed over for saving. An offline player gets no
    // message, and the task completes just the same.
    if (IPlayerBehavior* player = hub.GetOnlinePlayer(task.username)) player->OnNotifyTransferCompleted();
    BattleManager::Log(GameLogType::Info, "[TaskManagement] Transfer completed notification received for " +
                                              task.username + " from " + source);
    CompleteTaskSuccess(task.id);
  } catch (const std::exception& e) {
    BattleManager::Log(GameLogType::Error, FormatText("[TaskManagement] Error executing NOTIFY task {0}: {1}\n{2}",
                                                      {task.id, e.what(), ""}));
    CompleteTaskWithError(task.id, std::string("Failed to process notify: ") + e.what());
  }
}

void TaskManagement::ExecuteLinkAccountTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  const std::string oldName = task.username;
  std::string newName, newPassword;
  // A member of the wrong kind throws while the texts are read. At this point nothing has been
  // asked or changed, so the message is reported as it is.
  try {
    std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
    if (!detail || !detail->Has("newUsername") || !detail->Has("newPassword"))
      return CompleteTaskWithError(task.id, "Invalid task detail");
    newName = detail->Text("newUsername").value_or("");
    newPassword = detail->Text("newPassword").value_or("");
  } catch (const std::exception& e) {
    return CompleteTaskWithError(task.id, e.what());
  }
  // Names or passwords made of white space alone are refused too. Trimming serves only this test:
  // the texts go on exactly as they were sent.
  if (IsBlank(newName) || IsBlank(newPassword))
    return CompleteTaskWithError(task.id, "newUsername and newPassword are required");
  // A cheap first check that saves a store request. LinkAccountOnceAsked repeats it, because the
  // answer can bring the account into the hub.
  if (HeldAccount(hub, newName)) return CompleteTaskWithError(task.id, "Target account already exists");
  // The task and both texts are captured by value, since this executor returns before the answer
  // comes and its locals are gone by then. ExecuteTask has already asked for the old name; this
  // request is for the new one.
  hub.GetAccountInfoLater(newName, [self = platform::Ref<TaskManagement>(this), task, newName, newPassword](
                                       std::shared_ptr<BM::AccountInfo>, bool failed) {
    TaskManagement* me = self.get();
    if (!me || !BattleManager::Instance()) return;
    // A store that could not answer is not the same as a free name: going on could overwrite an
    // account that exists there.
    if (failed) return me->CompleteTaskWithError(task.id, "The store could not be asked for the target account");
    me->LinkAccountOnceAsked(task, newName, newPassword);
  });
}

void TaskManagement::LinkAccountOnceAsked(const AdminTask& task, const std::string& newName,
                                          const std::string& newPassword) {
  BattleManager& hub = *BattleManager::Instance();
  const std::string oldName = task.username;
  // Looked up now and not before the request, so the link works on what the hub holds after the
  // wait.
  auto account = HeldAccount(hub, oldName);
  auto record = hub.GetCharacterData(oldName);
  auto wallet = hub.GetWalletData(oldName);
  if (!account || !record || !wallet)
    return CompleteTaskWithError(task.id, "Source account, character, or wallet not found");
  // Only guest accounts can be turned into named ones, so an account that already has a login of
  // its own cannot be renamed by this task.
  if (!IsQuickLoginAccount(*account, oldName))
    return CompleteTaskWithError(task.id, "Source account is not a quick-login account");
  // The second look, after the store has answered: an existing account of the new name is in the
  // hub by now.
  if (HeldAccount(hub, newName)) return CompleteTaskWithError(task.id, "Target account already exists");
  // A character or wallet can exist under the new name without an account. The move below assigns
  // both map entries and would replace them.
  if (hub.GetCharacterData(newName) || hub.GetWalletData(newName))
    return CompleteTaskWithError(task.id, "Target account already exists");

  // Every check that can refuse comes before anything is stored, so a refusal leaves no account behind.
  IPlayerBehavior* player = hub.GetOnlinePlayer(oldName);
  const std::string clanId = player ? player->GetClanId() : record->clanId.str();
  std::shared_ptr<BM::ClanData> clan = clanId.empty() ? nullptr : hub.GetClanData(clanId);
  std::shared_ptr<BM::ClanMember> oldEntry = clan ? clan->GetClanMember(oldName) : nullptr;
  // The limit matters only when the link adds a member. With 30 of 30 places taken, a guest who is
  // already listed passes, because the old entry is swapped for the new one; a guest the clan does
  // not list is refused.
  if (clan && !oldEntry && !clan->GetClanMember(newName) && clan->GetNumberMember() >= clan->GetMaxMember())
    return CompleteTaskWithError(task.id, "Clan is full: " + clanId);

  // Kept for the catch block, since the next step overwrites it.
  const std::string keptLockTime = record->lockTime.str();
  bool linked = false;
  try {
    // The record carries a five-minute lock while it moves. The lock is cleared on the moved
    // record, and on the fresh one of the old name; after a failure the catch block restores the
    // former value where the old name still has its record.
    record->lockTime = DataUtils::TimeToString(BattleManager::Now().AddMinutes(5));
    hub.SaveCharacterData(*record);

    // Starts from a copy, so whatever is not set below carries over from the guest account, and
    // the guest's own account object keeps its name and credential.
    auto newAccount = account->Clone();
    newAccount->username = newName;
    // Computed for the new login name; the copied credential was made from the old one and would
    // not match.
    newAccount->password = PasswordCredential(hub, newName, newPassword);
    // Without this the copy would keep the guest's login method, and IsQuickLoginAccount would go
    // on treating it as a guest.
    newAccount->authenticateMethod = BM::AuthenticateMethod::Corvane;
    hub.accountInfos[newName] = newAccount;
    hub.SaveAccount(newAccount);

    // The record moves to the new name; the old name starts over below.
    const int32_t clanScore = record->clanScore;
    MemberRole role = record->memberRole;
    // Taken out under the old key before the id changes, so that key and id agree again once the
    // record is entered under the new name below. The shared pointer keeps the record alive in
    // between.
    hub.characterDatas.erase(oldName);
    record->id = newName;
    record->lockTime = "";
    // All of this applies only to a clan that was found. Otherwise the record moves with its clan
    // fields untouched.
    if (clan) {
      if (oldEntry) {
        // The clan's own entry outranks the copy of the role in the character record when the two
        // differ.
        role = oldEntry->memberRole;
        // Handed over while the old entry is still there, so the clan does not point to a leader
        // who has left the list.
        if (clan->IsLeader(oldName)) clan->leader = newName;
        // Read before the entry is removed: the new entry is built from name and role alone, so
        // the permission has to be carried across by hand.
        const bool storePermission = oldEntry->storePermission;
        clan->RemoveClanMember(oldName);
        auto entry = std::make_shared<BM::ClanMember>(newName, role);
        entry->storePermission = storePermission;
        clan->AddClanMember(entry);
      } else if (!clan->GetClanMember(newName)) {
        // The record names this clan but the clan did not list the guest. The new name is added
        // with the role of the record; the test keeps it from being listed twice.
        clan->AddClanMember(std::make_shared<BM::ClanMember>(newName, role));
      }
      record->clanId = clanId;
      record->clanScore = clanScore;
      record->memberRole = role;
      record->leaveClanTime = "";
      hub.SaveClanData(*clan);
    }
    // The same record object, now under the new name, not a copy.
    hub.characterDatas[newName] = record;

    // The wallet moves too: the guest keeps nothing, so nothing exists twice.
    auto newWallet = std::make_shared<BM::WalletData>();
    newWallet->userName = newName;
    // The address is asked for the new name and not taken from the guest's wallet; the balance and
    // slots are carried over.
    newWallet->address = hub.GetWalletAddress(newName);
    newWallet->token = wallet->token;
    newWallet->slotIngredient = wallet->slotIngredient;
    newWallet->nfts = BattleManager::EquipmentList();
    newWallet->ingredients = BattleManager::EquipmentList();
    // Each item is copied through DeepCopy so that the two wallets share none, and null entries
    // are dropped. A failed copy throws here, while the old wallet is still full.
    for (const auto& item : wallet->nfts)
      if (item) newWallet->nfts.push_back(DeepCopy(*item));
    for (const auto& item : wallet->ingredients)
      if (item) newWallet->ingredients.push_back(DeepCopy(*item));
    // Emptied only after every copy has succeeded. A guest wallet with 50 tokens and 3 items ends
    // with 0 and none, and the new one holds the 50 and the 3.
    wallet->token = 0;
    wallet->nfts = BattleManager::EquipmentList();
    wallet->ingredients = BattleManager::EquipmentList();
    hub.walletDatas[newName] = newWallet;
    // The character, the filled wallet and the emptied one are handed over for saving together;
    // leaving out the last would bring the guest's goods back from the store.
    hub.SaveCharacterData(*record);
    hub.SaveWalletData(*newWallet);
    hub.SaveWalletData(*wallet);
    hub.UpdatePlayerOrder(oldName, newName);
    // Must follow the move: the old name starts over only once its former record is stored under
    // the new one.
    hub.ResetCharacterData(oldName);
    // The old name's new record gets no lock, so the five-minute lock set at the start does not
    // stay with it.
    if (auto fresh = hub.GetCharacterData(oldName)) {
      fresh->lockTime = "";
      hub.SaveCharacterData(*fresh);
    }
    hub.DisconnectPlayer(oldName);
    // From here on the move is complete, so an exception in the steps that remain no longer
    // touches the lock.
    linked = true;
    BattleManager::Log(oldName, LogAction::LinkAccount,
                       FormatText("TaskID:{0}|Source:{1}|LinkedTo:{2}|Time:{3}",
                                  {task.id, oldName, newName, DataUtils::TimeToString(BattleManager::Now())}),
                       "", "");
    CompleteTaskSuccess(task.id);
  } catch (const std::exception& e) {
    BattleManager::Log(GameLogType::Error,
                       FormatText("[TaskManagement] LINK_ACCOUNT task {0} failed: {1}\n{2}", {task.id, e.what(), ""}));
    if (!linked) {
      // The id test tells an unmoved record from a renamed one: the former lock goes back only on
      // a record that still belongs to the old name.
      if (auto still = hub.GetCharacterData(oldName); still && still->id.str() == oldName) {
        still->lockTime = keptLockTime;
        hub.SaveCharacterData(*still);
      }
    }
    CompleteTaskWithError(task.id, e.what());
  }
}

// ---- moderation

void TaskManagement::ExecuteChangePlayerNameTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  if (!detail || !detail->Has("newCharacterName")) return CompleteTaskWithError(task.id, "Invalid task detail");
  auto record = hub.GetCharacterData(task.username);
  if (!record) return CompleteTaskWithError(task.id, "Character not found");
  // Copied before the assignment, as the audit line needs both names.
  const std::string oldName = record->characterName.str();
  const std::string newName = detail->Text("newCharacterName").value_or("");
  record->characterName = newName;
  hub.SaveCharacterData(*record);
  // Refreshed after the change so that a connected player shows the new name without logging in
  // again.
  Refresh(hub, task.username, record);
  AuditByRecordOrName(
      task.username, record, LogAction::ChangeName,
      FormatText("TaskID:{0}|Target:{1}|OldName:{2}|NewName:{3}", {task.id, task.username, oldName, newName}));
  CompleteTaskSuccess(task.id);
}

void TaskManagement::ExecuteSetRoleTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  // Covers an unreadable detail as well as an absent or null role, which makes the dereference of
  // Int below valid.
  if (!detail || !detail->HasValue("characterRole"))
    return CompleteTaskWithError(task.id, "Invalid task detail: characterRole is missing");
  int32_t role = 0;
  try {
    // Takes a number or a text that reads as one, so 3 and "3" give the same role; "mod" throws
    // and is reported as a wrong format.
    role = *detail->Int("characterRole");
  } catch (const TaskDetailError&) {
    return CompleteTaskWithError(task.id, "Invalid task detail: characterRole has wrong format");
  }
  // Checked before the cast, which would store any number as a role. 0 to 4 pass.
  if (role < 0 || role > 4)
    return CompleteTaskWithError(task.id, FormatText("Invalid characterRole value: {0}", {role}));
  auto record = hub.GetCharacterData(task.username);
  if (!record) return CompleteTaskWithError(task.id, "Character not found");
  record->characterRole = static_cast<BM::CharacterRole>(role);
  hub.SaveCharacterData(*record);
  Refresh(hub, task.username, record);
  // The description carries the role's name and the last argument its number.
  BattleManagerLog::LogAudit(LogScope::Player, task.username, record->characterName.str(),
                             LogAction::AdminAdjustPlayerStat,
                             FormatText("TaskID:{0}|Target:{1}|Stat:CharacterRole|Value:{2}",
                                        {task.id, task.username, KDR::EnumName(record->characterRole)}),
                             "", std::to_string(role));
  CompleteTaskSuccess(task.id);
}

void TaskManagement::ExecuteAddJailTimeTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  if (!detail || !detail->HasValue("duration")) return CompleteTaskWithError(task.id, "Invalid task detail");
  // May be negative, which shortens a sentence. The value is a whole number of seconds that fits
  // 32 bits.
  const int32_t duration = *detail->Int("duration");
  std::string reason;
  // The reason is optional: when it is absent or null the log line shows it empty.
  if (detail->HasValue("reason")) {
    const std::string bad = "Invalid jail reason: expected text up to 200 characters without control characters";
    // Text would turn a number or boolean into text, so the kind is tested first and only a JSON
    // string is accepted.
    if (!detail->IsString("reason")) return CompleteTaskWithError(task.id, bad);
    reason = *detail->Text("reason");
    // Length is measured in bytes and before trimming. The character test refuses line breaks and
    // tabs, which could otherwise split or distort the line the reason is written to; the unsigned
    // parameter keeps bytes above 0x7f from comparing as less than 0x20.
    if (reason.size() > 200 ||
        std::any_of(reason.begin(), reason.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; }))
      return CompleteTaskWithError(task.id, bad);
    reason = Trim(reason);
  }
  auto record = hub.GetCharacterData(task.username);
  if (!record) return CompleteTaskWithError(task.id, "Character not found");
  const float current = record->jailTime;
  float applied = static_cast<float>(duration);
  // Keeps the total from going below zero: with 30 seconds left and a duration of -50, applied
  // becomes -30 and the sentence ends at 0. With 30 and 60 it stays 60 and the total is 90.
  if (current + applied < 0) applied = -current;
  // The jail keeps out neither staff nor beginners.
  const bool refused =
      record->characterRole >= BM::CharacterRole::Mod || record->landType == BM::LandType::BeginnerLand;
  // Mod and every role with a higher value are exempt. The test comes before the record is
  // changed, so a refusal leaves the sentence as it was; it also applies to a negative duration.
  if (refused) {
    BattleManager::Log(GameLogType::Warning, FormatText("[TaskManagement] ADD_JAIL_TIME task {0}: Failed to add jail "
                                                        "time (player may be admin/mod or in beginner land)",
                                                        {task.id}));
    return CompleteTaskWithError(task.id, "Jail refused: player may be admin/mod or in beginner land");
  }
  record->jailTime = current + applied;
  // The id follows the remaining time: 0 while there is a sentence, -1 once none is left.
  record->jailId = record->jailTime > 0 ? 0 : -1;
  hub.SaveCharacterData(*record);
  Refresh(hub, task.username, record);
  // An online player goes into the jail area with a sentence, and out of it once none is left.
  if (auto* online = dynamic_cast<PlayerBehavior*>(hub.GetOnlinePlayer(task.username))) {
    // The live player has a jail time of its own, which is set before the lock or release below so
    // that both start from the new value. The cast gives null for an offline player or another
    // kind of player object, and the record alone is changed.
    online->jailTime = record->jailTime;
    if (record->jailTime > 0)
      PlayerJail::LockToJail(*online);
    else if (PlayerJail::IsInJail(*online))
      PlayerJail::ReleaseFromJail(*online);
  }
  BattleManager::Log(task.username, LogAction::JailPlayer,
                     FormatText("TaskID:{0}|Seconds:{1}|Reason:{2}", {task.id, applied, reason}), "", "");
  BattleManager::Log(GameLogType::Info, FormatText("[TaskManagement] ADD_JAIL_TIME task {0}: Added {1} seconds jail "
                                                   "time to {2}",
                                                   {task.id, duration, task.username}));
  CompleteTaskSuccess(task.id);
}

void TaskManagement::ExecuteMuteChatTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail;
  bool addition = false;
  int64_t duration = 0;
  try {
    // ParseOrThrow and not Parse, so that malformed JSON reaches the operator with the parser's
    // message. Text that is empty or not an object still gives none and is refused after the try
    // block.
    detail = TaskDetail::ParseOrThrow(task.taskDetail);
    if (detail) {
      addition = detail->Bool("addition").value_or(false);
      // Read as a 32-bit number and then widened; a larger one throws and is reported as an
      // invalid detail. Without the member the duration is 0, and without "addition" the flag is
      // false.
      duration = detail->Int("duration").value_or(0);
    }
  } catch (const std::exception& e) {
    return CompleteTaskWithError(task.id, std::string("Invalid mute task detail: ") + e.what());
  }
  if (!detail) return CompleteTaskWithError(task.id, "Invalid mute task detail");
  auto record = hub.GetCharacterData(task.username);
  if (!record) return CompleteTaskWithError(task.id, "Character not found");
  std::string error;
  // TryApplyMute decides whether the values are acceptable. When it refuses, its text becomes the
  // reason and nothing is saved.
  if (!record->TryApplyMute(addition, duration, BattleManager::ServerNow(), error))
    return CompleteTaskWithError(task.id, error);
  hub.SaveCharacterData(*record);
  BattleManager::Log(GameLogType::Admin,
                     FormatText("[TaskManagement] MUTE_CHAT task {0}: user={1}|isAddition={2}|durations={3}",
                                {task.id, task.username, addition ? "True" : "False", duration}));
  CompleteTaskSuccess(task.id);
}

void TaskManagement::ExecuteUnmuteChatTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  auto record = hub.GetCharacterData(task.username);
  if (!record) return CompleteTaskWithError(task.id, "Character not found");
  // There is no test for a mute in force, so the task completes for a player who was not muted as
  // well.
  record->ClearMute();
  hub.SaveCharacterData(*record);
  BattleManager::Log(GameLogType::Admin,
                     FormatText("[TaskManagement] UNMUTE_CHAT task {0}: user={1}", {task.id, task.username}));
  CompleteTaskSuccess(task.id);
}

// ---- clans

void TaskManagement::ExecuteAddClanRoleTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail;
  std::optional<int32_t> roleValue;
  try {
    detail = TaskDetail::ParseOrThrow(task.taskDetail);
    // An absent or null role gives none, while a wrong kind throws. The two are told apart below
    // so that the operator sees which it was.
    if (detail) roleValue = detail->Int("roleClan");
  } catch (const std::exception& e) {
    return CompleteTaskWithError(task.id, std::string("Invalid task detail: ") + e.what());
  }
  if (!detail) return CompleteTaskWithError(task.id, "Invalid task detail");
  if (!roleValue) return CompleteTaskWithError(task.id, "Invalid task detail: roleClan is missing");
  // Checked before the cast to MemberRole, which would take any number: 2 passes, 3 is refused.
  if (*roleValue < 0 || *roleValue > 2)
    return CompleteTaskWithError(task.id, FormatText("Invalid roleClan value: {0}", {*roleValue}));
  const auto role = static_cast<MemberRole>(*roleValue);
  auto record = hub.GetCharacterData(task.username);
  if (!record) return CompleteTaskWithError(task.id, "Character not found");
  IPlayerBehavior* player = hub.GetOnlinePlayer(task.username);
  const std::string clanId = player ? player->GetClanId() : record->clanId.str();
  if (clanId.empty()) return CompleteTaskWithError(task.id, "Character is not in a clan");
  auto clan = hub.GetClanData(clanId);
  if (!clan) return CompleteTaskWithError(task.id, "Clan not found: " + clanId);
  auto entry = clan->GetClanMember(task.username);
  // The record or the live player may name a clan that does not list the player. There is no entry
  // to change then, so the task fails before anything is touched.
  if (!entry) return CompleteTaskWithError(task.id, "Character is not a member of the clan");
  const MemberRole oldRole = entry->memberRole;
  if (role == MemberRole::Leader) {
    // A clan keeps one leader: any other member who holds the role becomes a coleader first, both
    // in the clan's entry and on that member's own character.
    for (const auto& member : clan->clanMembers)
      if (member && member != entry && member->memberRole == MemberRole::Leader) {
        member->memberRole = MemberRole::Coleader;
        UpdateClanRoleOnCharacter(member->playerName.str(), MemberRole::Coleader);
      }
    clan->leader = task.username;
  } else if (clan->leader.str() == task.username) {
    // A leader who is given another role leaves the post empty; no one else is promoted in that
    // case.
    clan->leader = "";
  }
  // The role is held twice, here in the clan's entry and on the character through the call below,
  // and the two have to change together.
  entry->memberRole = role;
  UpdateClanRoleOnCharacter(task.username, role);
  // Saved once at the end, so the stored clan already has the demotions, the leader and the new
  // role.
  hub.SaveClanData(*clan);
  BattleManager::Log(
      GameLogType::Info,
      FormatText("[TaskManagement] ADD_ROLE_CLAN task {0}: {1} in {2} ", {task.id, task.username, clanId}) +
          FormatText("role {0} -> {1}", {KDR::EnumName(oldRole), KDR::EnumName(role)}));
  CompleteTaskSuccess(task.id);
}

void TaskManagement::ExecuteJoinClanTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  if (!detail || !detail->Has("clanId")) return CompleteTaskWithError(task.id, "Invalid task detail");
  const std::string clanId = detail->Text("clanId").value_or("");
  // Has lets a null through, which Text turns into an empty id; it is stopped here together with
  // an empty text.
  if (clanId.empty()) return CompleteTaskWithError(task.id, "clanId is required");
  auto record = hub.GetCharacterData(task.username);
  if (!record) return CompleteTaskWithError(task.id, "Character not found");
  auto clan = hub.GetClanData(clanId);
  // Checked before leaving the old clan, so a refusal leaves the player where it was.
  if (!clan) return CompleteTaskWithError(task.id, "Clan not found: " + clanId);
  IPlayerBehavior* player = hub.GetOnlinePlayer(task.username);
  const std::string current = player ? player->GetClanId() : record->clanId.str();
  // A player who is already in the target clan does not leave it first, which also avoids the
  // refusal a leader with other members would get.
  if (!current.empty() && current != clanId) {
    std::string error;
    // The first flag skips the cooldown and the second locks the clan quest. A refused leave, as
    // of a leader whose clan has other members, ends the task before the new clan is touched.
    if (!ExecuteLeaveClanCore(task.username, true, true, error)) return CompleteTaskWithError(task.id, error);
  }
  // Avoids a second entry when the clan already lists the player.
  if (!clan->GetClanMember(task.username))
    clan->AddClanMember(std::make_shared<BM::ClanMember>(task.username, MemberRole::Member));
  record->clanId = clanId;
  record->clanScore = 0;
  record->memberRole = MemberRole::Member;
  // Emptied so that no earlier leave time stays on a player who has just been placed in a clan.
  record->leaveClanTime = "";
  hub.SaveCharacterData(*record);
  Refresh(hub, task.username, record);
  hub.SaveClanData(*clan);
  BattleManager::Log(GameLogType::Info, FormatText("[TaskManagement] JOIN_CLAN task {0}: {1} joined {2} (bypass "
                                                   "cooldown)",
                                                   {task.id, task.username, clanId}));
  CompleteTaskSuccess(task.id);
}

void TaskManagement::ExecuteLeaveClanTask(const AdminTask& task) {
  std::string error;
  // Skips the cooldown and locks the clan quest, as a join does when it leaves the old clan. A
  // player in no clan counts as having left, so the task completes.
  if (!ExecuteLeaveClanCore(task.username, true, true, error)) return CompleteTaskWithError(task.id, error);
  BattleManager::Log(
      GameLogType::Info,
      FormatText("[TaskManagement] LEAVE_CLAN task {0}: {1} left clan (bypass cooldown)", {task.id, task.username}));
  CompleteTaskSuccess(task.id);
}

// ---- server operations

void TaskManagement::ExecuteServerMaintenanceOn(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  try {
    std::string message = "Server maintenance in progress";
    // An inner handler, so that a malformed detail or a message of the wrong kind costs only the
    // text: maintenance still starts, with the default message.
    try {
      if (auto detail = TaskDetail::ParseOrThrow(task.taskDetail); detail && detail->HasValue("message"))
        message = *detail->Text("message");
    } catch (const std::exception& e) {
      BattleManager::Log(GameLogType::Warning,
                         std::string("[TaskManagement] Failed to parse maintenance message: ") + e.what());
    }
    BattleManager::Log(GameLogType::Info, "[TaskManagement] Enabling maintenance mode. Message: " + message);
    hub.OnMaintenence();
    // Sent to the players after maintenance has been switched on, so the notice does not announce
    // a state that failed to start.
    hub.SendServerNotificationToAll(message);
    CompleteTaskSuccess(task.id);
  } catch (const std::exception& e) {
    BattleManager::Log(GameLogType::Error, FormatText("[TaskManagement] Error executing SERVER_MAINTENANCE_ON task "
                                                      "{0}: {1}\n{2}",
                                                      {task.id, e.what(), ""}));
    CompleteTaskWithError(task.id, std::string("Failed to enable maintenance: ") + e.what());
  }
}

void TaskManagement::ExecuteServerMaintenanceOff(const AdminTask& task) {
  // The task detail is not read here. An exception from the hub is reported with a prefix that
  // says which operation failed.
  try {
    BattleManager::Log(GameLogType::Info, "[TaskManagement] Disabling maintenance mode");
    BattleManager::Instance()->OffMaintenence();
    CompleteTaskSuccess(task.id);
  } catch (const std::exception& e) {
    BattleManager::Log(GameLogType::Error, FormatText("[TaskManagement] Error executing SERVER_MAINTENANCE_OFF task "
                                                      "{0}: {1}\n{2}",
                                                      {task.id, e.what(), ""}));
    CompleteTaskWithError(task.id, std::string("Failed to disable maintenance: ") + e.what());
  }
}

void TaskManagement::ExecuteServerRestartRequest(const AdminTask& task) {
  try {
    float delay = 10;
    try {
      if (auto detail = TaskDetail::ParseOrThrow(task.taskDetail); detail && detail->HasValue("delaySeconds")) {
        try {
          delay = detail->Float("delaySeconds").value_or(10.0f);
        } catch (const TaskDetailError&) {
          delay = 10;
        }
      }
    } catch (const std::exception& e) {
      BattleManager::Log(GameLogType::Warning, std::string("[TaskManagement] Failed to parse restart delay: ") +
                                                   e.what() + ". Using default 10 seconds.");
    }
    BattleManager::Log(GameLogType::Info,
                       FormatText("[TaskManagement] Executing restart request - preparing server for restart after "
                                  "{0} seconds",
                                  {delay}));
    BattleManager& hub = *BattleManager::Instance();
    // Refused before OnRestartServer is called, so a second request does not start a sequence on
    // top of the one under way. The operator sees a failed task with the reason.
    if (hub.IsMaintenanceSequenceRunning())
      return CompleteTaskWithError(task.id, "Failed to prepare for restart: a maintenance sequence is already running");
    hub.OnRestartServer(task.id);
    // Reported once the sequence runs, so the next fetch does not start it again.
    CompleteTaskSuccess(task.id);
  } catch (const std::exception& e) {
    BattleManager::Log(GameLogType::Error, FormatText("[TaskManagement] Error executing SERVER_RESTART_REQUEST task "
                                                      "{0}: {1}\n{2}",
                                                      {task.id, e.what(), ""}));
    CompleteTaskWithError(task.id, std::string("Failed to prepare for restart: ") + e.what());
  }
}

void TaskManagement::ExecuteServerDeployRequest(const AdminTask& task) {
  try {
    BattleManager::Log(GameLogType::Info,
                       "[TaskManagement] Executing deploy request - preparing server for deployment");
    BattleManager& hub = *BattleManager::Instance();
    // The same guard as for a restart: both requests drive the hub's maintenance sequence, so
    // either one blocks the other while it runs.
    if (hub.IsMaintenanceSequenceRunning())
      return CompleteTaskWithError(task.id, "Failed to prepare for deploy: a maintenance sequence is already running");
    hub.OnDeployServer(task.id);
    // Reported once the hub has taken the request, not when the deployment is over. A later fetch
    // then finds the outcome in the executed-task log and does not start the sequence again.
    CompleteTaskSuccess(task.id);
  } catch (const std::exception& e) {
    BattleManager::Log(GameLogType::Error, FormatText("[TaskManagement] Error executing SERVER_DEPLOY_REQUEST task "
                                                      "{0}: {1}\n{2}",
                                                      {task.id, e.what(), ""}));
    CompleteTaskWithError(task.id, std::string("Failed to prepare for deploy: ") + e.what());
  }
}

void TaskManagement::ExecuteUpdateIpTask(const AdminTask& task) {
  BattleManager::Log(GameLogType::Info, "[TaskManagement] Executing Update Banned Ip Task" + task.taskDetail);
  CompleteTaskSuccess(task.id);
}

void TaskManagement::ExecuteTransferAccountTask(const AdminTask& task) {
  BattleManager& hub = *BattleManager::Instance();
  std::optional<TaskDetail> detail = TaskDetail::Parse(task.taskDetail);
  if (!detail) return CompleteTaskWithError(task.id, "Invalid task detail");
  const std::string source = detail->Text("sourceServer").value_or("");
  const std::string target = detail->Text("targetServer").value_or("");
  if (source.empty() || target.empty())
    return CompleteTaskWithError(task.id, "Invalid task detail: sourceServer or targetServer is missing");
  const std::string here = hub.serverConfig ? hub.serverConfig->serverIndex.str() : std::string();
  // The task names its source explicitly, and only the server it names carries it out. A hub
  // without a configuration matches no source, as an empty one was refused above.
  if (source != here) return CompleteTaskWithError(task.id, "Source server is not this server");
  if (target == source) return CompleteTaskWithError(task.id, "Target server is the source server");
  const auto servers = BM::DataHolder::Instance().GetDatas<BM::ServerInfo>();
  // The target has to be among the known servers. A missing list counts as unknown, and null
  // entries in it are passed over.
  const bool known = servers && std::any_of(servers->begin(), servers->end(),
                                            [&](const auto& server) { return server && server->ServerId == target; });
  if (!known) return CompleteTaskWithError(task.id, "Target server not found");
  auto account = HeldAccount(hub, task.username);
  if (!account) return CompleteTaskWithError(task.id, "Account not found");
  // Tested by stored method and by name, so a guest account is held back whichever of the two
  // marks it.
  if (IsQuickLoginAccount(*account, task.username))
    return CompleteTaskWithError(task.id, "A quick-login account cannot transfer");
  // Also stops an account that has already been moved away, which ExecuteNotifyTask leaves as
  // InActive.
  if (account->accountState != AccountState::Active) return CompleteTaskWithError(task.id, "Account is not active");
  auto character = hub.GetCharacterData(task.username);
  if (!character) return CompleteTaskWithError(task.id, "Character not found");
  // Asked of the store off the frame thread before the clan is left: a transfer it cannot carry
  // out changes nothing.
  hub.CanTransferToLater(target, [self = platform::Ref<TaskManagement>(this), id = task.id, user = task.username,
                                  source, target](bool can, bool failed) {
    // Both are looked up again, since the component or the hub may be gone by the time the store
    // answers. The lambda keeps copies of the id and names because the task reference does not
    // outlive the executor.
    TaskManagement* tasks = self.get();
    BattleManager* hub = BattleManager::Instance();
    if (!tasks || !hub) return;
    // Either way the transfer stops here; the failed flag only chooses between a store that gave
    // no answer and one that said no.
    if (!can)
      return tasks->CompleteTaskWithError(id, failed ? "The store could not be asked whether the target server runs"
                                                     : "Target server cannot take characters from here");
    // Read again after the wait, so the clan test below sees the current record and not the one
    // checked before the request.
    auto character = hub->GetCharacterData(user);
    if (!character) return tasks->CompleteTaskWithError(id, "Character not found");
    // The clan stays on this server.
    if (!character->clanId.empty()) {
      std::string error;
      // Leaves without a cooldown. A leader whose clan has other members is refused, and the
      // transfer then fails before any record has been handed over.
      if (!tasks->TryLeaveClanForTask(user, true, error))
        return tasks->CompleteTaskWithError(id, "Failed to leave the clan: " + error);
    }
    // The store moves the records in one step; its answer completes the task.
    hub->TransferCharacter(user, target, {}, [self, id, user, source, target](std::optional<std::string> failure) {
      TaskManagement* tasks = self.get();
      if (!tasks) return;
      // A failure text means the transfer did not happen; none means it did. The message is passed
      // on to the operator.
      if (failure) return tasks->CompleteTaskWithError(id, "Transfer failed: " + *failure);
      // An online player is told that the move is done, through the same call as a NOTIFY task
      // uses. An offline player or a missing hub skips this, and the task still completes.
      if (BattleManager* hub = BattleManager::Instance())
        if (IPlayerBehavior* player = hub->GetOnlinePlayer(user)) player->OnNotifyTransferCompleted();
      BattleManager::Log(GameLogType::Info,
                         FormatText("[TaskManagement] FORCE_TRANSFER_SERVER task {0}: {1} from {2} to {3}",
                                    {id, user, source, target}));
      tasks->CompleteTaskSuccess(id);
    });
  });
}

void TaskManagement::ExecuteEndTournamentTask(const AdminTask& task) {
  TournamentManager* tournament = TournamentManager::Instance();
  // Without a tournament manager the task fails, so an operator who addressed the wrong server
  // learns of it.
  if (!tournament) {
    CompleteTaskWithError(task.id, "Not a tournament server");
    return;
  }
  const platform::DateTime now = BattleManager::ServerNow();
  // EndNow answers whether there was something to end; a false result fails the task and changes
  // no report made earlier.
  if (!tournament->EndNow(now)) {
    CompleteTaskWithError(task.id, "No tournament is running");
    return;
  }
  // Both times are read after EndNow, so the line shows what holds once the tournament has ended.
  BattleManager::Log(GameLogType::Info, "[TaskManagement] Tournament ended by task " + std::to_string(task.id) +
                                            " at " + tournament->timeEndTournament + "; players go back at " +
                                            tournament->timeForceToOriginalServer);
  CompleteTaskSuccess(task.id);
}

}  // namespace server::admin
