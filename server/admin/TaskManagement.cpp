/*
 * Fetches pending admin tasks on a timer, runs each through the executor registered for its name
 * and reports the outcome to the admin API. A poll starts only once the hub's data is ready and
 * while no other poll is open. ExecuteTask skips tasks that are not pending, re-reports those
 * already in the executed-task log and, for an account the hub does not hold, asks the store
 * before running anything. RunExecutor turns an exception into a failed outcome. New outcomes pass
 * through Report, which waits for the hub's queued records, writes the log and then calls the API.
 */
#include "server/admin/TaskManagement.h"

#include <exception>
#include <set>

#include "data/records/ServerConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "server/admin/ExecutedTaskLog.h"
#include "server/datahub/BattleManager.h"

namespace server::admin {

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;

// Defined here, where ExecutedTaskLog is a complete type: the header only forward-declares it, and
// destroying the unique_ptr member needs the full definition.
TaskManagement::TaskManagement() = default;
TaskManagement::~TaskManagement() = default;

// Built on the first call and shared afterwards. Names match exactly, letter case included. A new
// task whose executor reads its account from the hub's map must also be named in the onAccounts
// set of ExecuteTask, or an account that only the store has would be reported as not found.
const std::map<std::string, TaskManagement::Executor, std::less<>>& TaskManagement::Executors() {
  static const std::map<std::string, Executor, std::less<>> table = {
      {"ADD_CURRENCY", &TaskManagement::ExecuteAddCurrencyTask},
      {"ADD_QM", &TaskManagement::ExecuteAddQMTask},
      {"ADD_ITEM", &TaskManagement::ExecuteAddItemTask},
      {"ADD_BOX", &TaskManagement::ExecuteAddBoxTask},
      {"SEND_MAIL", &TaskManagement::ExecuteSendMailTask},
      {"ADD_LEADERBOARD", &TaskManagement::ExecuteAddLeaderboardTask},
      {"AD_REWARD", &TaskManagement::ExecuteAdRewardTask},
      {"ADD_WALLET_INVENTORY_SLOT", &TaskManagement::ExecuteAddWalletInventorySlotTask},
      {"ADD_WALLET_INGREDIENT_SLOT", &TaskManagement::ExecuteAddWalletIngredientSlotTask},
      {"NOTIFY", &TaskManagement::ExecuteNotifyTask},
      {"LINK_ACCOUNT", &TaskManagement::ExecuteLinkAccountTask},
      {"UPDATE_ACCOUNT_STATE", &TaskManagement::ExecuteUpdateAccountStateTask},
      {"UPDATE_DELETE_STATUS", &TaskManagement::ExecuteUpdateDeleteStatusTask},
      {"SET_ROLE", &TaskManagement::ExecuteSetRoleTask},
      {"ADD_ROLE_CLAN", &TaskManagement::ExecuteAddClanRoleTask},
      {"ADD_JAIL_TIME", &TaskManagement::ExecuteAddJailTimeTask},
      {"MUTE_CHAT", &TaskManagement::ExecuteMuteChatTask},
      {"UNMUTE_CHAT", &TaskManagement::ExecuteUnmuteChatTask},
      {"JOIN_CLAN", &TaskManagement::ExecuteJoinClanTask},
      {"LEAVE_CLAN", &TaskManagement::ExecuteLeaveClanTask},
      {"SERVER_MAINTENANCE_ON", &TaskManagement::ExecuteServerMaintenanceOn},
      {"SERVER_MAINTENANCE_OFF", &TaskManagement::ExecuteServerMaintenanceOff},
      {"SERVER_RESTART_REQUEST", &TaskManagement::ExecuteServerRestartRequest},
      {"SERVER_DEPLOY_REQUEST", &TaskManagement::ExecuteServerDeployRequest},
      {std::string(kBanTask), &TaskManagement::ExecuteBanAccountTask},
      {std::string(kUnbanTask), &TaskManagement::ExecuteUnbanAccountTask},
      {std::string(kEditEmailTask), &TaskManagement::ExecuteEditEmailTask},
      {std::string(kEditPhoneTask), &TaskManagement::ExecuteEditPhoneTask},
      {std::string(kChangePasswordTask), &TaskManagement::ExecuteChangePasswordTask},
      {std::string(kUpdateLockStatusTask), &TaskManagement::ExecuteUpdateLockStatusTask},
      {std::string(kChangePlayerNameTask), &TaskManagement::ExecuteChangePlayerNameTask},
      {std::string(kUpdateIpTask), &TaskManagement::ExecuteUpdateIpTask},
      {std::string(kTransferAccountTask), &TaskManagement::ExecuteTransferAccountTask},
      {std::string(kEndTournamentTask), &TaskManagement::ExecuteEndTournamentTask},
      {"SET_CLAN_CURRENCY", &TaskManagement::ExecuteSetClanCurrencyTask},
      {"OPEN_VILLAGE_PROTECTION", &TaskManagement::ExecuteOpenVillageProtectionTask},
  };
  return table;
}

// ---- life-cycle

void TaskManagement::Awake() {
  // A second instance destroys its own game object and leaves before SetInstance, so it never
  // replaces the one already registered.
  if (Instance() && Instance() != this) {
    // The first instance of the context keeps running.
    platform::Destroy(&gameObject());
    return;
  }
  SetInstance(this);
}

void TaskManagement::Start() {
  // A duplicate turned away in Awake must not start a wait routine of its own; Update makes the
  // same test.
  if (Instance() != this) return;
  waitRoutine_ = StartCoroutine(WaitForServerInitialization());
}

// Passes itself, so that the end of a duplicate does not clear the slot the running instance
// holds.
void TaskManagement::OnDestroy() { ClearInstanceIf(this); }

platform::Routine TaskManagement::WaitForServerInitialization() {
  // The executors need the hub's repaired records.
  while (true) {
    // Looked up again on every pass, since the hub may appear only after this component has
    // started.
    BattleManager* hub = BattleManager::Instance();
    if (hub && hub->isDataServerInitialized) break;
    co_yield platform::WaitForEndOfFrame{};
  }
  // Opens the gate that both Update and TriggerTaskPoll check; it is not closed again in this
  // class.
  isInitialized = true;
}

void TaskManagement::Update() {
  if (Instance() != this || !isInitialized || !enableTaskPolling) return;
  // Counts real time, so a changed time scale does not alter the polling rate. The timer stands
  // still while polling is disabled or the hub is not ready, so the first fetch comes a full
  // interval after both hold.
  checkTaskTimer += platform::Time::unscaledDeltaTime();
  if (checkTaskTimer < checkTaskInterval) return;
  // Restarts from zero and drops the overshoot: with an interval of 10, a timer that reaches 10.02
  // begins again at 0, not at 0.02.
  checkTaskTimer = 0;
  TriggerTaskPoll();
}

void TaskManagement::SetTaskPollingEnabled(bool enabled) {
  // Gates only the timer in Update. A direct call to TriggerTaskPoll still fetches, and a fetch
  // already under way still runs its tasks.
  enableTaskPolling = enabled;
  BattleManager::Log(GameLogType::Info,
                     std::string("[TaskManagement] Task polling ") + (enabled ? "enabled" : "disabled"));
}

ExecutedTaskLog& TaskManagement::executedTasks() {
  // Created on first use, so executedLogFolder has to be set before the first task is looked up; a
  // later change has no effect.
  if (!executed_)
    executed_ = std::make_unique<ExecutedTaskLog>(
        executedLogFolder.empty() ? platform::Application::persistentDataPath() : executedLogFolder);
  return *executed_;
}

std::string TaskManagement::Requester() const {
  BattleManager* hub = BattleManager::Instance();
  return hub && hub->serverConfig ? hub->serverConfig->serverIndex.str() : std::string();
}

// ---- fetch and dispatch

void TaskManagement::TriggerTaskPoll() {
  if (!isInitialized || isPolling) return;
  PollAndExecuteTasks();
}

void TaskManagement::PollAndExecuteTasks() {
  // Repeated from TriggerTaskPoll because this method is public and can be called directly.
  if (isPolling) return;
  IMmoAdminApiManager* api = platform::Service<IMmoAdminApiManager>::Get();
  if (!api) return;  // no admin API configured: nothing to fetch
  // Set before the request goes out, so a callback that answers at once can clear it again. Each
  // of the three callbacks below clears it; a path that did not would stop polling for good.
  isPolling = true;
  platform::Ref<TaskManagement> self(this);
  api->GetAdminTasks(
      Requester(),
      [self](std::vector<AdminTask> tasks) {
        // The answer may come after this component is gone, so the callbacks go through the
        // reference and test it instead of capturing the raw pointer.
        TaskManagement* me = self.get();
        if (!me) return;
        // Cleared before the tasks run, so trouble in the batch cannot leave polling blocked.
        me->isPolling = false;
        for (const auto& task : tasks) me->ExecuteTask(task);
      },
      [self](int32_t code, const std::string& message) {
        if (TaskManagement* me = self.get()) me->isPolling = false;
        BattleManager::Log(GameLogType::Error,
                           "[TaskManagement] GetAdminTasks failed: " + std::to_string(code) + ", " + message);
      },
      [self] {
        if (TaskManagement* me = self.get()) me->isPolling = false;
        BattleManager::Log(GameLogType::Error, "[TaskManagement] GetAdminTasks timeout");
      });
}

void TaskManagement::ExecuteTask(const AdminTask& task) {
  if (task.status != IMmoAdminApiManager::kTaskPending) return;
  if (!BattleManager::Instance()) return;  // no records to act on: the task stays pending
  if (std::optional<int32_t> done = executedTasks().Find(task.id)) {
    // Its report was lost: say again what it did, without running it twice.
    BattleManager::Log(GameLogType::Warning, "[TaskManagement] Task " + std::to_string(task.id) +
                                                 " already executed; reporting its outcome again");
    // Sends the recorded status directly, not through Report, since the log already holds this
    // outcome. The text only serves the log line of a failed task.
    SendReport(task.id, *done, *done == IMmoAdminApiManager::kTaskFailed ? "Already executed (failed)" : "");
    return;
  }
  auto it = Executors().find(task.taskName);
  if (it == Executors().end()) {
    // Goes through Report as well, so an unknown name is recorded and not looked up again when the
    // task returns.
    CompleteTaskWithError(task.id, "Unknown task name: " + task.taskName);
    return;
  }
  // A task on an account asks the store for it off the frame thread first; it runs once the store
  // answered, on the account the hub holds then (none: the store has none).
  static const std::set<std::string, std::less<>> onAccounts = {std::string(kBanTask),
                                                                std::string(kUnbanTask),
                                                                std::string(kEditEmailTask),
                                                                std::string(kEditPhoneTask),
                                                                std::string(kChangePasswordTask),
                                                                "UPDATE_DELETE_STATUS",
                                                                "UPDATE_ACCOUNT_STATE",
                                                                "NOTIFY",
                                                                "LINK_ACCOUNT",
                                                                std::string(kTransferAccountTask)};
  const Executor executor = it->second;
  BattleManager* hub = BattleManager::Instance();
  // Runs at once when no account is named, when the task does not act on an account, or when the
  // hub already holds the account. Only the remaining case waits for the store.
  if (task.username.empty() || !onAccounts.count(task.taskName) || hub->accountInfos.count(task.username))
    return RunExecutor(task, executor);
  hub->GetAccountInfoLater(task.username, [self = platform::Ref<TaskManagement>(this), task, executor](
                                              std::shared_ptr<BM::AccountInfo>, bool failed) {
    // The account handed to the callback is ignored: executors look it up in the hub themselves.
    // The hub is checked again because time has passed since the request, and executors use it
    // without a null test.
    TaskManagement* me = self.get();
    if (!me || !BattleManager::Instance()) return;
    // Nothing was done.
    if (failed) return me->CompleteTaskWithError(task.id, "The store could not be asked for the account");
    me->RunExecutor(task, executor);
  });
}

void TaskManagement::RunExecutor(const AdminTask& task, Executor executor) {
  // Report compares its task id with this one, which is how the handlers below learn whether the
  // executor had already reported before it threw.
  running_ = task.id;
  runningReported_ = false;
  try {
    (this->*executor)(task);
  } catch (const std::exception& e) {
    BattleManager::Log(GameLogType::Error, "[TaskManagement] " + task.taskName + " task " + std::to_string(task.id) +
                                               " failed: " + e.what());
    // An executor may report success and then throw in a later step; a second, contradicting
    // outcome is not sent.
    if (!runningReported_) CompleteTaskWithError(task.id, e.what());
  } catch (...) {
    BattleManager::Log(GameLogType::Error,
                       "[TaskManagement] " + task.taskName + " task " + std::to_string(task.id) + " failed");
    if (!runningReported_) CompleteTaskWithError(task.id, "Unexpected error");
  }
  // Executors that finish in a callback report after this point, when no task counts as running.
  running_.reset();
}

// ---- completion

void TaskManagement::CompleteTaskSuccess(int32_t taskId) { Report(taskId, IMmoAdminApiManager::kTaskCompleted, {}); }

void TaskManagement::CompleteTaskWithError(int32_t taskId, const std::string& errorMessage) {
  Report(taskId, IMmoAdminApiManager::kTaskFailed, errorMessage);
}

void TaskManagement::Report(int32_t taskId, int32_t status, const std::string& reason) {
  // Marked at once and not in the callback, because storing may finish only after the executor has
  // returned or thrown.
  if (running_ && *running_ == taskId) runningReported_ = true;
  // What the task changed is on disk before the task counts as executed; a task whose changes
  // could not be stored did not happen (its records are back as stored) and is reported failed.
  auto record = [self = platform::Ref<TaskManagement>(this), taskId, status, reason](bool stored) {
    TaskManagement* tasks = self.get();
    if (!tasks) return;
    // A completed task whose records failed to store becomes Failed here, and its original reason
    // is replaced below.
    const int32_t outcome = stored ? status : IMmoAdminApiManager::kTaskFailed;
    std::string error;
    // A failed log write is only logged; the outcome is still reported.
    if (!tasks->executedTasks().Record(taskId, outcome, error))
      BattleManager::Log(GameLogType::Error,
                         "[TaskManagement] Could not record task " + std::to_string(taskId) + " as executed: " + error);
    tasks->SendReport(taskId, outcome, stored ? reason : std::string("Its changes could not be stored"));
  };
  BattleManager* hub = BattleManager::Instance();
  if (!hub) return record(true);
  // Registered before the flush, so a flush that finishes quickly cannot end before the callback
  // is in place.
  hub->WhenStored(std::move(record));
  hub->FlushSaveQueues();
}

void TaskManagement::SendReport(int32_t taskId, int32_t status, const std::string& reason) {
  IMmoAdminApiManager* api = platform::Service<IMmoAdminApiManager>::Get();
  // Without an API nothing is sent, but Report has already logged the outcome, so it can be sent
  // when the task is fetched again.
  if (!api) return;
  const std::string id = std::to_string(taskId);
  // Both branches send the same call and differ only in what they log. The reason is not passed to
  // the API.
  if (status == IMmoAdminApiManager::kTaskCompleted) {
    api->CompleteAdminTask(
        Requester(), taskId, status,
        [id] { BattleManager::Log(GameLogType::Info, "[TaskManagement] Task " + id + " completed successfully"); },
        [id](int32_t code, const std::string& message) {
          BattleManager::Log(GameLogType::Error, "[TaskManagement] CompleteAdminTask failed for task " + id + ": " +
                                                     std::to_string(code) + ", " + message);
        },
        nullptr);
    return;
  }
  api->CompleteAdminTask(
      Requester(), taskId, status,
      [id, reason] {
        BattleManager::Log(GameLogType::Warning, "[TaskManagement] Task " + id + " marked as failed: " + reason);
      },
      [id](int32_t code, const std::string& message) {
        BattleManager::Log(GameLogType::Error, "[TaskManagement] Failed to mark task " + id +
                                                   " as failed: " + std::to_string(code) + ", " + message);
      },
      nullptr);
}

void TaskManagement::CreateFollowUpTask(const std::string& username, const std::string& taskName,
                                        const std::string& doneLine) {
  IMmoAdminApiManager* api = platform::Service<IMmoAdminApiManager>::Get();
  if (!api) return;
  // No failure or timeout callback is given: the task that led here has its own outcome, which a
  // lost follow-up does not change. The name is appended directly to doneLine, so that text has to
  // end with a space.
  api->CreateAdminTask(
      username, taskName, "Admin", Requester(),
      [doneLine, username] { BattleManager::Log(GameLogType::Info, doneLine + username); }, nullptr, nullptr);
}

}  // namespace server::admin
