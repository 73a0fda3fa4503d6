// Buying off a jail sentence. The server decides it whole for the sender's own player object: the
// request token, the wallet PIN (with its lockout), the hours left and their price are its own, and
// the price the player confirmed only caps what is charged.
#include "characters/PlayerBehavior.h"
#include "characters/PlayerJail.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/Numeric.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/records/ChatRecords.h"
#include "data/records/GameDataConfig.h"
#include "data/records/WalletData.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "platform/replication/RemoteCalls.h"
#include "platform/replication/SideGuards.h"
#include "session/ports/IAnalyticsManager.h"
#include "ui/ports/IUnlockJailWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using Rules = BM::JailUnlockRules;
using Rejection = Rules::Rejection;
using platform::Str;

namespace {

// These texts tie the two sides together: RegisterJailCalls files the handlers under them and the
// senders below name and hash the same constants. A parameter added to a call has to be changed in
// the text, the sender and the handler together.
constexpr std::string_view kCmdUnlockJail =
    "System.Void PlayerBehavior::CmdUnlockJail(System.Int32,System.String,System.Int32,System.Int32)";
constexpr std::string_view kCmdGetPlayerInfo =
    "System.Void PlayerBehavior::CmdGetPlayerInfo(System.String,System.Int32)";
constexpr std::string_view kRpcUnlockJail = "System.Void PlayerBehavior::RpcUnlockJail(RemoteClient,System.Int32)";
constexpr std::string_view kRpcUnlockJailRejected =
    "System.Void PlayerBehavior::RpcUnlockJailRejected(RemoteClient,JailUnlockRules/Rejection,System.Single,System."
    "Int32)";

// Null when there is no UI manager or no such view, so both client replies test the result before
// using it.
IUnlockJailWindow* JailWindow() {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  return ui ? ui->FindViewWith<IUnlockJailWindow>() : nullptr;
}

// A missing config gives a price of 0 rather than an error; callers pass that 0 on as the hourly
// price.
int32_t CostPerHour(const BM::IDataHub& hub) {
  const auto config = hub.GetGameDataConfig();
  return config ? config->JailUnlockCostPerHourQM : 0;
}

}  // namespace

// The argument order here must stay that of UserCode_CmdUnlockJail. Both numbers at the end are
// int32_t, so swapping them would still compile.
void PlayerBehavior::RequestUnLockJail(int32_t apiToken, const std::string& passcode, int32_t hours,
                                       int32_t expectedCost) {
  SendRequest("System.Void PlayerBehavior::RequestUnLockJail(System.Int32,System.String,System.Int32,System.Int32)",
              kCmdUnlockJail, apiToken, Str(passcode), hours, expectedCost);
}

void PlayerBehavior::RequestGetPlayerInfo(const std::string& user, int32_t apiToken) {
  SendRequest("System.Void PlayerBehavior::RequestGetPlayerInfo(System.String,System.Int32)", kCmdGetPlayerInfo,
              Str(user), apiToken);
}

void PlayerBehavior::RpcUnlockJail(int32_t cost) {
  SendTargetRpc(nullptr, kRpcUnlockJail, platform::Fnv1a32(kRpcUnlockJail), kCallChannel, cost);
}

void PlayerBehavior::RpcUnlockJailRejected(Rejection reason, float remainingSeconds, int32_t costPerHour) {
  SendTargetRpc(nullptr, kRpcUnlockJailRejected, platform::Fnv1a32(kRpcUnlockJailRejected), kCallChannel, reason,
                remainingSeconds, costPerHour);
}

// Without an account name or a data hub the command ends with no reply at all. The later refusals
// are answered through RpcUnlockJailRejected.
void PlayerBehavior::UserCode_CmdUnlockJail(int32_t apiToken, Str passcode, int32_t hours, int32_t expectedCost) {
  const std::string name = ServerAccountFor(apiToken, "CmdUnlockJail");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (name.empty() || !hub) return;
  // Either one hour or the whole sentence can be bought; another count is refused here, before the
  // PIN is looked at. A jailId of -1 means not jailed, so the time reported is then 0 whatever
  // jailTime holds.
  if (hours != 1 && hours != Rules::UnlockAllHours)
    return RpcUnlockJailRejected(Rejection::InvalidRequest, jailId.Value() == -1 ? 0.0f : jailTime, CostPerHour(*hub));
  // The answer comes back through the callback, which therefore holds its own copies of the name
  // and numbers and is handed the player anew.
  ServerCheckWalletPin(*hub, name, passcode.str(), "CmdUnlockJail",
                       [name, hours, expectedCost](PlayerBehavior& player, bool right) {
                         player.ServerUnlockJail(name, right, hours, expectedCost);
                       });
}

// The sentence as it stands once the PIN was checked (a frame or more after the command).
void PlayerBehavior::ServerUnlockJail(const std::string& name, bool pinRight, int32_t hours, int32_t expectedCost) {
  // Looked up again because this runs later than the command that first found it.
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return;
  // Read once, so the cost, the rejections and the answer to a failed write all quote the same
  // hourly price.
  const int32_t costPerHour = CostPerHour(*hub);
  // Captures by reference and reads jailId and jailTime when called, so it must stay within this
  // call; the stored callback below sends its rejection itself.
  const auto reject = [&](Rejection reason) {
    RpcUnlockJailRejected(reason, jailId.Value() == -1 ? 0.0f : jailTime, costPerHour);
  };
  // A wrong PIN sends two messages: the PIN notice first, then the rejection that answers the
  // unlock request.
  if (!pinRight) {
    RpcWrongPassCode();
    return reject(Rejection::InvalidRequest);
  }
  // Being jailed is not enough: with less than one hour left by the rules' count there is nothing
  // to sell.
  if (jailId.Value() == -1 || Rules::RemainingSentenceHours(jailTime) < 1) return reject(Rejection::NoSentence);
  int32_t cost = 0;
  if (!Rules::TryGetCost(hours, jailTime, costPerHour, cost)) return reject(Rejection::InvalidRequest);
  // For a price that is not accepted, the reason depends on what the player confirmed: cost 30
  // against a confirmed 20 answers PriceIncreased, while a confirmed 0 or a negative number
  // answers InvalidRequest.
  if (!Rules::IsPriceAccepted(cost, expectedCost))
    return reject(expectedCost > 0 && cost > expectedCost ? Rejection::PriceIncreased : Rejection::InvalidRequest);
  // PayCost charges all or nothing, so a refused payment leaves the sentence as it was.
  if (!PayCost(BM::CurrencyData(cost, BM::CurrencyID::QMCoin))) return reject(Rejection::InsufficientMoney);
  // Both values are taken before the sentence is changed, because the callback needs them to put
  // it back.
  const float sentence = jailTime;
  const int32_t jail = jailId.Value();
  // With 5400 s left and 3600 s to remove, 1800 s remain and the player stays jailed. If the
  // removal covers all 5400 s, left is 0 and the jail id is cleared too.
  const double left = static_cast<double>(jailTime) - Rules::SecondsToRemove(hours, jailTime);
  if (left > 0) {
    jailTime = static_cast<float>(left);
  } else {
    jailTime = 0;
    NetworkjailId(-1);
  }
  // The shortened sentence is stored with the payment, so a later login does not jail again.
  PlayerJail::StoreSentence(*this);
  // Answered once the payment is stored; a failed write gives the payment and the sentence back.
  hub->WhenStored([self = platform::Ref<PlayerBehavior>(this), name, cost, sentence, jail, costPerHour](bool stored) {
    // The player object may be gone by the time the write ends; the weak outcome is then simply no
    // answer.
    PlayerBehavior* player = self.get();
    if (!player) return;
    if (!stored) {
      player->jailTime = sentence;
      player->NetworkjailId(jail);
      PlayerJail::StoreSentence(*player);
      player->RpcUnlockJailRejected(Rejection::InvalidRequest, sentence, costPerHour);
      return;
    }
    // The seconds in the log are read now, not captured, so they show the sentence at the time the
    // write was confirmed.
    BattleManagerLog::Log(
        BM::GameLogType::Info,
        KDR::Numeric::FormatText("[PlayerBehavior] {0} paid {1} QM to leave jail earlier ({2} s left)", name, cost,
                                 player->jailTime));
    // A bought-off sentence lets the player out of the jail area too.
    if (player->jailId.Value() == -1) PlayerJail::ExitJailArea(*player);
    player->RpcUnlockJail(cost);
  });
}

// Spending is reported before the local player test, and a cost of 0 is not reported. Only the
// window's update depends on this being the local player.
void PlayerBehavior::UserCode_RpcUnlockJail(platform::RemoteClient*, int32_t cost) {
  if (cost > 0)
    if (IAnalyticsManager* analytics = platform::Service<IAnalyticsManager>::Get())
      analytics->ReportPremiumSpending(cost, "unlock_jail");
  if (!isLocalPlayer()) return;
  if (IUnlockJailWindow* window = JailWindow()) window->OnUnlockJailSucceeded(&LocalPlayer());
}

// The remaining time and hourly price travel with the reason, so the window gets the server's
// current figures along with the refusal.
void PlayerBehavior::UserCode_RpcUnlockJailRejected(platform::RemoteClient*, Rejection reason, float remainingSeconds,
                                                    int32_t costPerHour) {
  if (!isLocalPlayer()) return;
  if (IUnlockJailWindow* window = JailWindow())
    window->OnUnlockJailRejected(&LocalPlayer(), reason, remainingSeconds, costPerHour);
}

// Binds each signature to its handler: the unlock request as a command, the two answers as target
// calls.
void PlayerBehavior::RegisterJailCalls() {
  using platform::RemoteProcedureCalls;
  RemoteProcedureCalls::RegisterCommand(kCmdUnlockJail, &PlayerBehavior::UserCode_CmdUnlockJail);
  RemoteProcedureCalls::RegisterTargetRpc(kRpcUnlockJail, &PlayerBehavior::UserCode_RpcUnlockJail);
  RemoteProcedureCalls::RegisterTargetRpc(kRpcUnlockJailRejected, &PlayerBehavior::UserCode_RpcUnlockJailRejected);
}
