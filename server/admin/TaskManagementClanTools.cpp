// The clan tools of a development server, run as admin tasks: set a clan's score, trophy or
// diamonds, and open a short village protection window. They run only where the deployment marks
// the server as one for development (GAME_SERVER_CLAN_TOOLS=1), come from the admin API like
// every task, and each change is audited with the value it replaced.
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "clans/rules/ServerTestClanRules.h"
#include "core/log/BattleManagerLog.h"
#include "core/log/LogTypes.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/records/Clan.h"
#include "platform/savefile/DeploymentSettings.h"
#include "server/admin/TaskDetail.h"
#include "server/admin/TaskManagement.h"
#include "server/datahub/BattleManager.h"

namespace server::admin {

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::GameLogType;
using BM::LogAction;
using KDR::Numeric::FormatText;

namespace {

// Used both for the lookup and in the refusal text, so the message names the setting that is
// really read.
constexpr const char* kClanToolsSetting = "GAME_SERVER_CLAN_TOOLS";

// Only the exact text "1" turns the tools on; an unset value, "true" or "01" leaves them off.
bool ClanToolsAllowed() {
  const auto value = platform::DeploymentSetting(kClanToolsSetting);
  return value && *value == "1";
}

// Returns a pointer into the record itself, so the caller reads the old value and writes the new
// one through the same address. It stays valid only while the caller holds the clan. A currency
// without a counter gives null, which the caller must check.
int32_t* ClanCounter(BM::ClanData& clan, ServerTestClanCurrency currency) {
  switch (currency) {
    case ServerTestClanCurrency::Score: return &clan.score;
    case ServerTestClanCurrency::Trophy: return &clan.trophy;
    case ServerTestClanCurrency::Diamond: return &clan.diamond;
    default: return nullptr;
  }
}

// The names written to the audit and the server log. The cases match those of ClanCounter, so a
// currency added there needs its name here, or it is logged as "None".
const char* CounterName(ServerTestClanCurrency currency) {
  switch (currency) {
    case ServerTestClanCurrency::Score: return "ClanScore";
    case ServerTestClanCurrency::Trophy: return "ClanTrophy";
    case ServerTestClanCurrency::Diamond: return "ClanDiamond";
    default: return "None";
  }
}

std::string ClanToolsOff() {
  std::string text = "clan tools are off on this server (";
  text += kClanToolsSetting;
  text += "=1 turns them on)";
  return text;
}

// The tool's detail and the clan it names, its numbers read by `read`; the reason the task fails,
// empty when it may run.
std::string ReadClanTool(const TaskManagement::AdminTask& task, std::shared_ptr<BM::ClanData>& clan,
                         const std::function<bool(const TaskDetail&)>& read) {
  // Checked before the detail is parsed, so a server with the tools off gives this reason even for
  // a malformed task and looks up no clan.
  if (!ClanToolsAllowed()) return ClanToolsOff();
  std::optional<TaskDetail> detail;
  std::optional<std::string> clanId;
  // The block also covers `read`, so an exception thrown while the caller's numbers are read
  // becomes a failure reason too. The clan lookup stays outside it.
  try {
    detail = TaskDetail::ParseOrThrow(task.taskDetail);
    if (detail) clanId = detail->Text("clanId");
    // The conditions short-circuit: `read` runs only once there is a detail with a non-empty
    // clanId.
    if (!detail || !clanId || clanId->empty() || !read(*detail)) return "Invalid task detail";
  } catch (const std::exception& e) {
    return std::string("Invalid task detail: ") + e.what();
  }
  clan = BattleManager::Instance()->GetClanData(*clanId);
  if (clan) return {};
  std::string missing = "Clan not found: ";
  missing += *clanId;
  return missing;
}

}  // namespace

// ReadClanTool refuses first, then the clan rules do, and the record is written only after both
// have passed. With a score of 500 and a value of 800, the audit holds From:500 and ends with 800.
void TaskManagement::ExecuteSetClanCurrencyTask(const AdminTask& task) {
  std::shared_ptr<BM::ClanData> clan;
  std::optional<std::string> currencyName;
  std::optional<int64_t> value;
  // Only the number is required here. A missing currency name goes on as an empty text, for
  // ValidateSetClanCurrency to judge.
  const std::string refused = ReadClanTool(task, clan, [&](const TaskDetail& detail) {
    currencyName = detail.Text("currency");
    value = detail.Long("value");
    return value.has_value();
  });
  // Past this line `clan` is not null and `value` is set, which the dereferences below rely on.
  if (!refused.empty()) return CompleteTaskWithError(task.id, refused);
  BattleManager& hub = *BattleManager::Instance();
  ServerTestClanCurrency currency = ServerTestClanCurrency::None;
  if (auto refusal = ServerTestClanRules::ValidateSetClanCurrency(currencyName.value_or(""), *value, currency))
    return CompleteTaskWithError(task.id, *refusal);
  int32_t* counter = ClanCounter(*clan, currency);
  int32_t delta = 0;
  // The null test must stay first, since the delta is computed from *counter.
  if (!counter || !ServerTestClanRules::TryComputeDelta(*counter, static_cast<int32_t>(*value), delta))
    return CompleteTaskWithError(task.id, "the change does not fit 32 bits");
  // Copied before the assignment, because `counter` points into the record and the old value is
  // gone afterwards.
  const int32_t before = *counter;
  *counter = static_cast<int32_t>(*value);
  hub.SaveClanData(*clan);
  BattleManagerLog::LogAudit(LogScope::Clan, clan->clanName.str(), "", LogAction::AdminGrantCurrency,
                             FormatText("Task:{0}|Tool:SetClanCurrency|Currency:{1}|From:{2}|Delta:{3}",
                                        {task.id, CounterName(currency), before, delta}),
                             "", std::to_string(*counter));
  BattleManager::Log(GameLogType::Info,
                     FormatText("[TaskManagement] SET_CLAN_CURRENCY task {0}: {1} {2} {3} -> {4}",
                                {task.id, clan->clanName.str(), CounterName(currency), before, *counter}));
  CompleteTaskSuccess(task.id);
}

// Works like the currency tool, but replaces the clan's protection time, which is kept as text.
void TaskManagement::ExecuteOpenVillageProtectionTask(const AdminTask& task) {
  std::shared_ptr<BM::ClanData> clan;
  std::optional<int32_t> minutes;
  const std::string refused = ReadClanTool(task, clan, [&](const TaskDetail& detail) {
    minutes = detail.Int("minutes");
    return minutes.has_value();
  });
  if (!refused.empty()) return CompleteTaskWithError(task.id, refused);
  BattleManager& hub = *BattleManager::Instance();
  // Protection belongs to a village, so a clan without one is refused before a window is worked
  // out.
  if (clan->villageId.empty()) return CompleteTaskWithError(task.id, "the clan holds no village");
  platform::DateTime start, end;
  // The current time is passed in as UTC. Both ends of the window come back, but only `end` is
  // stored on the clan.
  if (auto refusal = ServerTestClanRules::ResolveVillageProtectionWindow(BattleManager::Now().ToUniversalTime(),
                                                                         *minutes, start, end))
    return CompleteTaskWithError(task.id, *refusal);
  // Taken as a copy before the next line overwrites the field, so the audit can show the replaced
  // time.
  const std::string before = clan->protectionTime.str();
  clan->protectionTime = DataUtils::TimeToString(end);
  hub.SaveClanData(*clan);
  BattleManagerLog::LogAudit(
      LogScope::Clan, clan->clanName.str(), "", LogAction::AdminAdjustPlayerStat,
      FormatText("Task:{0}|Tool:OpenVillageProtection|Minutes:{1}|From:{2}", {task.id, *minutes, before}), "",
      clan->protectionTime.str());
  BattleManager::Log(GameLogType::Info,
                     FormatText("[TaskManagement] OPEN_VILLAGE_PROTECTION task {0}: {1} protected until {2}",
                                {task.id, clan->clanName.str(), clan->protectionTime.str()}));
  CompleteTaskSuccess(task.id);
}

}  // namespace server::admin
