// The player object's rewarded-ad rules: the hit cooldown that a player's or a summon's hit starts,
// the zones where no ad may be watched, the request that starts an ad and its two replies. The
// server issues a one-time view from the hub and grants nothing here: the reward follows only the
// ad service's own confirmation of that view.
#include <cstdio>

#include "characters/PlayerBehavior.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkTime.h"
#include "platform/replication/RemoteCalls.h"
#include "ui/BaseView.h"
#include "ui/ports/IGiftcodeWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;

namespace {

constexpr std::string_view kRequestStartWatchAd = "System.Void PlayerBehavior::RequestStartWatchAd(System.Int32)";
constexpr std::string_view kCmdStartWatchAd = "System.Void PlayerBehavior::CmdStartWatchAd(System.Int32)";
constexpr std::string_view kRpcStartWatchAd = "System.Void PlayerBehavior::RpcStartWatchAd(RemoteClient,System.String)";
constexpr std::string_view kRpcEndWatchAd = "System.Void PlayerBehavior::RpcEndWatchAd(RemoteClient,NotifyData)";

}  // namespace

void PlayerBehavior::MarkHitForAdCooldown(const CharacterBehavior* attacker) {
  if (!IsAdCooldownAttacker(attacker)) return;
  const double now = platform::NetworkTime::time();
  // Only a change marks the variable dirty, so repeated hits in one frame send it once.
  if (lastHitTimeForAd.Value() != now) lastHitTimeForAd = now;
}

bool PlayerBehavior::IsAdCooldownAttacker(const CharacterBehavior* attacker) {
  if (!attacker) return false;
  if (attacker->AsPlayer()) return true;
  return attacker->IsMobBehavior() && attacker->IsSummonMob() && !attacker->GetSummonerName().str().empty();
}

bool PlayerBehavior::IsInWatchAdHitCooldown() const {
  return platform::NetworkTime::time() - lastHitTimeForAd.Value() < WATCH_AD_HIT_COOLDOWN;
}

float PlayerBehavior::GetWatchAdHitCooldownRemaining() const {
  const double remaining = WATCH_AD_HIT_COOLDOWN - (platform::NetworkTime::time() - lastHitTimeForAd.Value());
  return remaining > 0 ? static_cast<float>(remaining) : 0.0f;
}

bool PlayerBehavior::IsInAdRestrictedZone() {
  const platform::Vector2 at = Position2D();
  return IsInZoneIgnoreAutomation({KDR::Numeric::RoundToInt(at.x), KDR::Numeric::RoundToInt(at.y)});
}

bool PlayerBehavior::CanWatchRealAd(std::string& errorMessage) {
  errorMessage.clear();
  if (IsInAdRestrictedZone()) {
    errorMessage = "Character is in ad restricted zone";
    return false;
  }
  if (IsInWatchAdHitCooldown()) {
    char remaining[32];
    std::snprintf(remaining, sizeof remaining, "%.1f", static_cast<double>(GetWatchAdHitCooldownRemaining()));
    errorMessage = std::string("Character was hit recently. Remaining:") + remaining + "s";
    return false;
  }
  return true;
}

void PlayerBehavior::RequestStartWatchAd(int32_t apiToken) {
  SendRequest(kRequestStartWatchAd, kCmdStartWatchAd, apiToken);
}

void PlayerBehavior::RpcEndWatchAd(const NotifyData& notice) { SendToOwner(kRpcEndWatchAd, notice); }

// Server: every check is the server's own; the client's ad button asked the same rules, but a
// client may skip them. A refusal answers an empty view, which the client drops.
void PlayerBehavior::UserCode_CmdStartWatchAd(int32_t apiToken) {
  auto refuse = [this](const std::string& name, const std::string& why) {
    BattleManagerLog::Log(GameLogType::Info, "[PlayerBehavior] CmdStartWatchAd refused for " +
                                                 (name.empty() ? std::string("?") : name) + ": " + why);
    SendToOwner(kRpcStartWatchAd, Str(""));
  };
  const std::string name = ServerAccountFor(apiToken, "CmdStartWatchAd");
  if (name.empty()) return refuse(name, "no account for the request");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return refuse(name, "no data hub");
  std::string error;
  if (!CanWatchRealAd(error)) return refuse(name, error);
  const std::string customData = hub->IssueAdRewardView(name, error);
  if (customData.empty()) return refuse(name, error);
  SendToOwner(kRpcStartWatchAd, Str(customData));
}

void PlayerBehavior::UserCode_RpcStartWatchAd(platform::RemoteClient*, Str customData) {
  if (customData.str().empty()) return;
  StartCoroutine(ShowAd(customData.str()));
}

void PlayerBehavior::UserCode_RpcEndWatchAd(platform::RemoteClient*, NotifyData notifyData) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  IngameNotifyManager* notices = IngameNotifyManager::Instance();
  if (!ui || !notices) return;
  // A reward notice closes the gift code window, as the history reply does.
  if (auto* giftCodes = dynamic_cast<BaseView*>(ui->FindViewWith<IGiftcodeWindow>())) giftCodes->Close();
  notices->OnToastView(notifyData);
  if (ISession* session = platform::Service<ISession>::Get()) session->AddHistoryReward(notifyData);
}

void PlayerBehavior::RegisterAdCalls() {
  platform::RemoteProcedureCalls::RegisterCommand(kCmdStartWatchAd, &PlayerBehavior::UserCode_CmdStartWatchAd);
  platform::RemoteProcedureCalls::RegisterTargetRpc(kRpcStartWatchAd, &PlayerBehavior::UserCode_RpcStartWatchAd);
  platform::RemoteProcedureCalls::RegisterTargetRpc(kRpcEndWatchAd, &PlayerBehavior::UserCode_RpcEndWatchAd);
}
