#include "market/RewardCommands.h"

#include <functional>
#include <memory>
#include <utility>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Utf8.h"
#include "data/model/BaseItem.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/CharacterRecords.h"
#include "data/records/GameDataConfig.h"
#include "data/records/LootRecords.h"
#include "data/records/SocialRewardKeys.h"
#include "data/static/DataHolder.h"
#include "events/IngameNotifyManager.h"
#include "events/NoticeViews.h"
#include "events/NotifyDotManager.h"
#include "events/ports/ISession.h"
#include "events/ports/IUIManager.h"
#include "items/actions/LootReplies.h"
#include "market/MarketServerSteps.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"
#include "ui/BaseView.h"
#include "ui/ports/IGiftcodeWindow.h"
#include "ui/ports/IRewardPopUpWindow.h"
#include "ui/ports/ISocialWindow.h"

namespace RewardCommands {
namespace {

namespace BM = KDR::DataModels::BaseModels;
using BM::GameLogType;
using SocialKeys = platform::List<Str>;

constexpr std::string_view kRequestClaimSocialReward =
    "System.Void PlayerBehavior::RequestClaimSocialReward(System.String,System.Int32)";
constexpr std::string_view kRequestClaimDailyReward =
    "System.Void PlayerBehavior::RequestClaimDailyReward(System.Int32,System.Int32)";

std::string_view RewardSignature(std::string_view method) { return PlayerCallRegistry::RequirePlayerSignature(method); }

void RewardLog(GameLogType type, const std::string& text) { BattleManagerLog::Log(type, "[RewardCommands] " + text); }

SocialKeys KeysOf(const SocialKeys& keys) { return keys.IsNull() ? SocialKeys{} : keys; }

// ---- client reply bodies

void OnClaimSocialReward(PlayerBehavior& player, platform::RemoteClient*, bool, Str, SocialKeys socialRewards) {
  player.claimedSocialRewards = KeysOf(socialRewards);
  using KDR::Manager::Client::NotifyDotManager;
  if (NotifyDotManager* dots = NotifyDotManager::Existing()) dots->RefreshSocialNotifications();
  if (IUIManager* ui = platform::Service<IUIManager>::Get())
    if (ISocialWindow* window = ui->FindViewWith<ISocialWindow>()) window->RefreshRewardState();
}

void OnDailyReward(PlayerBehavior&, platform::RemoteClient*,
                   platform::List<std::shared_ptr<BM::PlayerDailyReward>> rewards,
                   platform::List<std::shared_ptr<BM::Equipment>> equipments,
                   platform::List<std::shared_ptr<BM::CurrencyData>> currencyDatas) {
  if (ClientManager* session = ClientManager::Instance()) session->SetMyDailyRewards(rewards);
  IUIManager* ui = platform::Service<IUIManager>::Get();
  if ((equipments.empty() && currencyDatas.empty()) || !ui) return;
  IRewardPopUpWindow* window = ui->FindViewWith<IRewardPopUpWindow>();
  IRewardPopUp* popUp = window ? window->GetRewardPopUpUI() : nullptr;
  if (!popUp) return;
  for (const auto& item : equipments)
    if (item) popUp->AppendEquipment(item);
  for (const auto& currency : currencyDatas)
    if (currency) popUp->AppendCurrency(currency);
  if (BaseView* presenter = popUp->Process()) presenter->Load();
}

void OnHistoryCost(PlayerBehavior&, platform::RemoteClient*, std::shared_ptr<BM::CurrencyData> cost,
                   BM::BoxSourceType source) {
  ISession* session = platform::Service<ISession>::Get();
  if (!cost || cost->value < 1 || !session || !platform::Service<IUIManager>::Get()) return;
  // Costs go to the history only, with no toast.
  session->AddHistoryReward(
      LootReplies::CurrencyHistory(*cost, source, BM::NotifyType::AddCurrency, BM::HistoryLogActionType::Lost));
}

void OnHistoryReward(PlayerBehavior&, platform::RemoteClient*, BM::NotifyData notifyData,
                     std::shared_ptr<BM::CharacterHistoryContext> characterContext) {
  IUIManager* ui = platform::Service<IUIManager>::Get();
  ISession* session = platform::Service<ISession>::Get();
  if (!ui || !session) return;
  if (auto* giftCodes = dynamic_cast<BaseView*>(ui->FindViewWith<IGiftcodeWindow>())) giftCodes->Close();
  if (IToastView* toast = ui->FindViewWith<IToastView>(IngameNotifyManager::TOAST_VIEW_LEFT))
    toast->Load(notifyData, true);
  session->AddHistoryRewards({notifyData}, characterContext);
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

void RequestClaimDailyReward(PlayerBehavior& player, int32_t apiToken, int32_t itemId) {
  player.SendRequest(kRequestClaimDailyReward, RewardSignature("CmdClaimRequest"), apiToken, itemId);
}

bool ResetDailyCalculation(BM::CharacterData& record, platform::DateTime serverNow) {
  namespace Time = KDR::DataModel::Utils::DataUtils;
  platform::DateTime last;
  const bool known =
      !record.lastResetTime.empty() && Time::TryStringToUtcTime(std::string_view(record.lastResetTime), last);
  if (known && Time::TimeToRunningNumber(last) == Time::TimeToRunningNumber(serverNow)) return false;
  record.ResetDailyPlayerVipStat();
  record.lastResetTime = Time::TimeToString(serverNow);
  return true;
}

void CmdClaimRequest(PlayerBehavior& player, int32_t apiToken, int32_t itemId) {
  const std::string account = player.ServerAccountFor(apiToken, "CmdClaimRequest");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (account.empty() || !hub) return;
  const auto record = hub->GetCharacterData(account);
  if (!record) return;
  const bool reset = ResetDailyCalculation(*record, hub->ServerNow());
  int32_t claimed = 0;
  for (const auto& reward : record->playerDailyRewards) {
    if (!reward || reward->rewardState != BM::RewardState::Ready || (itemId != -1 && reward->itemId != itemId))
      continue;
    const auto box = BM::DataHolder::Instance().GetData<BM::Box>(reward->boxId);
    // Each reward's box is opened whole or not at all; one that cannot open stays claimable.
    if (!box || !hub->GiveBox(account, *box, BM::BoxSourceType::DailyReward, false)) {
      RewardLog(GameLogType::Warning, "CmdClaimRequest: the box " + std::to_string(reward->boxId) +
                                          " of daily reward " + std::to_string(reward->itemId) + " did not open for " +
                                          account);
      continue;
    }
    reward->rewardState = BM::RewardState::Rewarded;
    ++claimed;
  }
  if (claimed == 0) RewardLog(GameLogType::Info, "CmdClaimRequest: nothing to claim for " + account);
  if (claimed > 0 || reset) hub->SaveCharacterData(*record);
  const auto rewards = record->playerDailyRewards;
  // The bag and the balances reach the client through the player object; the reply carries the
  // rewards' states.
  MarketServerSteps::ReplyOnceStored(player, *hub, [rewards](PlayerBehavior& live, bool) {
    live.SendToOwner(RewardSignature("RpcDailyReward"), rewards, platform::List<std::shared_ptr<BM::Equipment>>{},
                     platform::List<std::shared_ptr<BM::CurrencyData>>{});
  });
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
    PlayerCallRegistry::Serve("CmdClaimRequest", &CmdClaimRequest);
    PlayerCallRegistry::Serve("RpcClaimSocialReward", &OnClaimSocialReward);
    PlayerCallRegistry::Serve("RpcInputCode", &OnInputCode);
    PlayerCallRegistry::Serve("RpcDailyReward", &OnDailyReward);
    PlayerCallRegistry::Serve("RpcHistoryCost", &OnHistoryCost);
    PlayerCallRegistry::Serve("RpcHistoryReward", &OnHistoryReward);
    return true;
  }();
  (void)served;
}

}  // namespace RewardCommands
