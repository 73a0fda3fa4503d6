#include "market/RewardCommands.h"

#include <utility>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/Utf8.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/SocialRewardKeys.h"
#include "events/NotifyDotManager.h"
#include "events/ports/IUIManager.h"
#include "market/MarketServerSteps.h"
#include "platform/engine/Service.h"
#include "ui/ports/IGiftcodeWindow.h"

namespace RewardCommands {
namespace {

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using SocialKeys = platform::List<Str>;

constexpr std::string_view kRequestClaimSocialReward =
    "System.Void PlayerBehavior::RequestClaimSocialReward(System.String,System.Int32)";

std::string_view RewardSignature(std::string_view method) { return PlayerCallRegistry::RequirePlayerSignature(method); }

void RewardLog(GameLogType type, const std::string& text) { BattleManagerLog::Log(type, "[RewardCommands] " + text); }

SocialKeys KeysOf(const SocialKeys& keys) { return keys.IsNull() ? SocialKeys{} : keys; }

// ---- client reply bodies

void OnClaimSocialReward(PlayerBehavior& player, platform::RemoteClient*, bool, Str, SocialKeys socialRewards) {
  player.claimedSocialRewards = KeysOf(socialRewards);
  using KDR::Manager::Client::NotifyDotManager;
  if (NotifyDotManager* dots = NotifyDotManager::Existing()) dots->RefreshSocialNotifications();
}

void OnInputCode(PlayerBehavior&, platform::RemoteClient*, bool isSuccess, int32_t, int32_t) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  IGiftcodeWindow* window = ui ? ui->FindViewWith<IGiftcodeWindow>() : nullptr;
  if (!window) return;
  // The window shows a refusal only while it is open.
  if (isSuccess)
    window->OnSuccess();
  else
    window->OnFail();
}

}  // namespace

bool ValidateFromFormattedCode(const Str& code) {
  return !code.IsNull() && KDR::Utf8::ToUtf16(std::string_view(code)).size() == 12;
}

void RequestClaimSocialReward(PlayerBehavior& player, const std::string& rewardKey, int32_t apiToken) {
  player.SendRequest(kRequestClaimSocialReward, RewardSignature("CmdClaimSocialReward"), Str(rewardKey), apiToken);
}

void CmdClaimSocialReward(PlayerBehavior& player, Str rewardKey, int32_t apiToken) {
  const std::string account = player.ServerAccountFor(apiToken, "CmdClaimSocialReward");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (account.empty() || !hub) return;
  const auto record = hub->GetCharacterData(account);
  if (!record) return;
  const auto answer = [rewardKey](PlayerBehavior& p, bool success, const SocialKeys& keys) {
    p.SendToOwner(RewardSignature("RpcClaimSocialReward"), success, rewardKey, keys);
  };
  const bool known = BM::SocialRewardKeys::IsClaimable(rewardKey);
  if (!known || BM::SocialRewardKeys::IsClaimed(record->claimedSocialRewards, rewardKey)) {
    RewardLog(GameLogType::Info, "CmdClaimSocialReward refused for " + account +
                                     (known ? ": the reward was claimed before" : ": no such reward"));
    return answer(player, false, KeysOf(record->claimedSocialRewards));
  }
  SocialKeys keys = KeysOf(record->claimedSocialRewards);
  keys.push_back(rewardKey);
  record->claimedSocialRewards = keys;
  hub->AddCurrencyData(account, BM::CurrencyData(BM::SocialRewardKeys::RewardDiamond, BM::CurrencyID::Diamond), false,
                       false);
  hub->SaveCharacterData(*record);
  player.claimedSocialRewards = keys;
  MarketServerSteps::ReplyOnceStored(player, *hub,
                                     [answer, keys](PlayerBehavior& live, bool stored) { answer(live, stored, keys); });
}

void ServeRewardCalls() {
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdClaimSocialReward", &CmdClaimSocialReward);
    PlayerCallRegistry::Serve("RpcClaimSocialReward", &OnClaimSocialReward);
    PlayerCallRegistry::Serve("RpcInputCode", &OnInputCode);
    return true;
  }();
  (void)served;
}

}  // namespace RewardCommands
