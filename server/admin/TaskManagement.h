#pragma once
// The server's admin task processing: it fetches the tasks the admin web API holds for this server
// (the requester is the hub's server index), hands each to the executor of its task name and
// reports it Completed or Failed. One per engine context (Instance()); it fetches nothing before
// the hub's data is initialised.
//
// A task runs at most once on this server: each outcome is written to the executed-task log before
// it is reported, so a task whose report was lost is reported again when it comes back, not run
// again. An executor that throws is reported Failed and the rest of the batch still runs.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/ports/RecordsForward.h"
#include "data/records/MemberRole.h"
#include "platform/engine/Component.h"
#include "platform/engine/ContextLocal.h"
#include "platform/routines/Routine.h"
#include "session/ports/IMmoAdminApiManager.h"

class BattleManager;

namespace server::admin {

class ExecutedTaskLog;
class TaskDetail;

class TaskManagement : public platform::Component, public platform::SingleInstance<TaskManagement> {
 public:
  using AdminTask = IMmoAdminApiManager::AdminTask;
  using AccountInfo = KDR::DataModels::BaseModels::AccountInfo;
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;

  static constexpr std::string_view kBanTask = "BAN_ACCOUNT";
  static constexpr std::string_view kUnbanTask = "UNBAN_ACCOUNT";
  static constexpr std::string_view kEditEmailTask = "EDIT_EMAIL";
  static constexpr std::string_view kEditPhoneTask = "EDIT_PHONE";
  static constexpr std::string_view kChangePasswordTask = "CHANGE_PASSWORD";
  static constexpr std::string_view kUpdateLockStatusTask = "UPDATE_LOCK_STATUS";
  static constexpr std::string_view kChangePlayerNameTask = "CHANGE_PLAYER_NAME";
  static constexpr std::string_view kUpdateIpTask = "UPDATE_BANNED_IP";
  static constexpr std::string_view kTransferAccountTask = "FORCE_TRANSFER_SERVER";
  static constexpr std::string_view kEndTournamentTask = "COMPLETE_TOURNAMENT";

  TaskManagement();
  ~TaskManagement() override;

  float checkTaskInterval = 10;  // seconds
  bool enableTaskPolling = true;
  float checkTaskTimer = 0;
  bool isInitialized = false;
  bool isPolling = false;

  // The data folder of the executed-task log; empty: the persistent data folder.
  std::string executedLogFolder;

  void TriggerTaskPoll();
  void PollAndExecuteTasks();
  void ExecuteTask(const AdminTask& task);
  void CompleteTaskSuccess(int32_t taskId);
  void CompleteTaskWithError(int32_t taskId, const std::string& errorMessage);
  void SetTaskPollingEnabled(bool enabled);
  bool IsPolling() const { return isPolling; }
  // The log of tasks run here (read on first use).
  ExecutedTaskLog& executedTasks();

  // ---- account helpers
  static bool IsQuickLoginAccount(const AccountInfo& account, std::string_view fullUsername);
  // The stored credential of a password: the MD5 text of the login name (the user name before its
  // first "_") followed by the password, as a client presents it, kept as the hub's secret hash.
  static std::string PasswordCredential(BattleManager& hub, std::string_view userName, std::string_view password);
  bool ExecuteLeaveClanCore(const std::string& username, bool bypassCooldown, bool lockClanQuest, std::string& error);
  bool TryLeaveClanForTask(const std::string& username, bool bypassCooldown, std::string& error) {
    return ExecuteLeaveClanCore(username, bypassCooldown, true, error);
  }
  void UpdateClanRoleOnCharacter(const std::string& username, KDR::DataModels::BaseModels::MemberRole role);

  // ---- executors: grants and rewards
  void ExecuteAddCurrencyTask(const AdminTask& task);
  void ExecuteAddQMTask(const AdminTask& task);
  void ExecuteAddItemTask(const AdminTask& task);
  void ExecuteAddBoxTask(const AdminTask& task);
  void ExecuteSendMailTask(const AdminTask& task);
  void ExecuteAddLeaderboardTask(const AdminTask& task);
  void ExecuteAdRewardTask(const AdminTask& task);
  void ExecuteAddWalletInventorySlotTask(const AdminTask& task);
  void ExecuteAddWalletIngredientSlotTask(const AdminTask& task);

  // ---- executors: accounts, moderation, clans and server operations
  void ExecuteBanAccountTask(const AdminTask& task);
  void ExecuteUnbanAccountTask(const AdminTask& task);
  void ExecuteEditEmailTask(const AdminTask& task);
  void ExecuteEditPhoneTask(const AdminTask& task);
  void ExecuteChangePasswordTask(const AdminTask& task);
  void ExecuteLinkAccountTask(const AdminTask& task);
  // The link once the store answered for the new name (the hub holds that account when it exists).
  void LinkAccountOnceAsked(const AdminTask& task, const std::string& newName, const std::string& newPassword);
  void ExecuteUpdateDeleteStatusTask(const AdminTask& task);
  void ExecuteUpdateLockStatusTask(const AdminTask& task);
  void ExecuteUpdateAccountStateTask(const AdminTask& task);
  void ExecuteNotifyTask(const AdminTask& task);
  void ExecuteChangePlayerNameTask(const AdminTask& task);
  void ExecuteSetRoleTask(const AdminTask& task);
  void ExecuteAddClanRoleTask(const AdminTask& task);
  void ExecuteAddJailTimeTask(const AdminTask& task);
  void ExecuteMuteChatTask(const AdminTask& task);
  void ExecuteUnmuteChatTask(const AdminTask& task);
  void ExecuteJoinClanTask(const AdminTask& task);
  void ExecuteLeaveClanTask(const AdminTask& task);
  void ExecuteServerMaintenanceOn(const AdminTask& task);
  void ExecuteServerMaintenanceOff(const AdminTask& task);
  void ExecuteServerRestartRequest(const AdminTask& task);
  void ExecuteServerDeployRequest(const AdminTask& task);
  void ExecuteUpdateIpTask(const AdminTask& task);
  // "FORCE_TRANSFER_SERVER": an operator moves an account from this server to another; the
  // account waits for the back end as after a player's own request, free of charge.
  void ExecuteTransferAccountTask(const AdminTask& task);
  // "COMPLETE_TOURNAMENT": the tournament of this server ends now.
  void ExecuteEndTournamentTask(const AdminTask& task);
  // Development servers only: "SET_CLAN_CURRENCY" sets a clan's score, trophy or diamonds;
  // "OPEN_VILLAGE_PROTECTION" protects its village for a few minutes.
  void ExecuteSetClanCurrencyTask(const AdminTask& task);
  void ExecuteOpenVillageProtectionTask(const AdminTask& task);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  using Executor = void (TaskManagement::*)(const AdminTask&);
  static const std::map<std::string, Executor, std::less<>>& Executors();
  // Runs the executor; an exception fails the task.
  void RunExecutor(const AdminTask& task, Executor executor);
  platform::Routine WaitForServerInitialization();
  std::string Requester() const;
  // Writes the outcome to the executed-task log (after the hub's queued records) and reports it.
  void Report(int32_t taskId, int32_t status, const std::string& reason);
  void SendReport(int32_t taskId, int32_t status, const std::string& reason);
  void CreateFollowUpTask(const std::string& username, const std::string& taskName, const std::string& doneLine);
  // The task being run: set while an executor runs, so a guard can tell whether it reported.
  std::optional<int32_t> running_;
  bool runningReported_ = false;
  std::unique_ptr<ExecutedTaskLog> executed_;
  platform::RoutineHandle waitRoutine_;
};

}  // namespace server::admin
