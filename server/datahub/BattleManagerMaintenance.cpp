// Maintenance, restart and deploy: each warns every player, waits, then switches maintenance on.
// One sequence runs at a time, and switching maintenance off stops it, so a sequence still waiting
// cannot switch maintenance back on later.
#include <cmath>

#include "core/utils/Numeric.h"
#include "net/ports/IEventManager.h"
#include "platform/engine/Engine.h"
#include "server/datahub/BattleManager.h"
#include "ui/UIManager.h"

using KDR::DataModels::BaseModels::GameLogType;

namespace {

// Ids of the two dialog texts that MaintenanceNotice puts before and after the number of seconds.
constexpr int32_t kDialogMaintenanceIn = 1151;
constexpr int32_t kDialogSeconds = 98;
// The deploy announces this many seconds and waits them.
constexpr float kDeployNoticeSeconds = 10;
// Lower limit for the maintenance and restart warnings: a configured 3 seconds becomes 10, while
// 45 stays 45. The deploy sequence does not apply it to its first wait.
constexpr float kLeastMaintenanceWait = 10;

// A wait from outside is a finite number of seconds, never negative.
float SaneSeconds(float seconds) { return std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

}  // namespace

// Yields 0 when no event manager is registered or its value is negative, infinite or not a number,
// so the result can go straight into a wait.
float BattleManager::GetArenaMaintenanceTime() const {
  IEventManager* events = platform::Service<IEventManager>::Get();
  return events ? SaneSeconds(events->GetArenaMaintenanceTime()) : 0;
}

float BattleManager::GetNewArenaMaintenanceTime() const {
  IEventManager* events = platform::Service<IEventManager>::Get();
  return events ? SaneSeconds(events->GetNewArenaMaintenanceTime()) : 0;
}

std::string BattleManager::MaintenanceNotice(float seconds) const {
  const std::string number = KDR::Numeric::ToText(seconds);
  // The dialog texts are used only while a UI manager exists; otherwise the fixed English sentence
  // below is sent.
  if (UIManager::instance())
    return UIManager::GetDialog(kDialogMaintenanceIn) + " " + number + UIManager::GetDialog(kDialogSeconds);
  return "We will be undergoing maintenance, starting in " + number + " seconds ";
}

bool BattleManager::IsMaintenanceSequenceRunning() const { return maintenanceSequence_.IsRunning(); }

// Returns false and drops the new routine when a sequence is running. The running one keeps its
// own timing and is not restarted.
bool BattleManager::StartMaintenanceSequence(platform::Routine routine) {
  if (maintenanceSequence_.IsRunning()) {
    Log(GameLogType::Warning, "[BattleManager] A maintenance sequence is already running; this request is ignored");
    return false;
  }
  // Set only after the check above, so an ignored request changes no state.
  isGoingMaintenance = true;
  maintenanceSequence_ = StartCoroutine(std::move(routine));
  return true;
}

void BattleManager::OnMaintenence() { StartMaintenanceSequence(ServerMaintenanceCoroutine()); }

void BattleManager::OnRestartServer(std::optional<int32_t> taskId) {
  StartMaintenanceSequence(ServerRestartServerCoroutine(taskId));
}

void BattleManager::OnDeployServer(std::optional<int32_t> taskId) {
  StartMaintenanceSequence(ServerDeployServerCoroutine(taskId));
}

// Stops the waiting sequence before clearing the flag. The flag is cleared even when nothing was
// running, so this also ends maintenance that has already begun.
void BattleManager::OffMaintenence() {
  if (maintenanceSequence_.IsRunning()) StopCoroutine(maintenanceSequence_);
  maintenanceSequence_ = {};
  SetIsMaintenance(false, {});
}

platform::Routine BattleManager::ServerMaintenanceCoroutine() {
  return WarnAndEnterMaintenance("ServerMaintenanceCoroutine");
}

platform::Routine BattleManager::ServerRestartServerCoroutine(std::optional<int32_t>) {
  return WarnAndEnterMaintenance("ServerRestartServerCoroutine");
}

// The prefix is taken by value because the coroutine still needs it after the wait; a reference to
// the caller's temporary would be dangling by then.
platform::Routine BattleManager::WarnAndEnterMaintenance(std::string sourcePrefix) {
  const float arenaTime = std::max(kLeastMaintenanceWait, GetArenaMaintenanceTime());
  // The announced time and the wait are the same clamped value, so players are not told a shorter
  // or longer time than they get.
  SendServerNotificationToAll(MaintenanceNotice(arenaTime), arenaTime);
  co_yield platform::WaitForSeconds{arenaTime};
  SetIsMaintenance(true, sourcePrefix + " arena time " + KDR::Numeric::ToText(arenaTime));
}

// Waits the arena time without a notice, then announces the last 10 seconds. With an arena time of
// 30, maintenance starts after 40 seconds; with 0, after 10.
platform::Routine BattleManager::ServerDeployServerCoroutine(std::optional<int32_t>) {
  const float arenaTime = GetArenaMaintenanceTime();
  co_yield platform::WaitForSeconds{arenaTime};
  SendServerNotificationToAll(MaintenanceNotice(kDeployNoticeSeconds), kDeployNoticeSeconds);
  co_yield platform::WaitForSeconds{kDeployNoticeSeconds};
  SetIsMaintenance(true, "ServerDeployServerCoroutine arena time " + KDR::Numeric::ToText(arenaTime));
}
