/*
 * Handles the free reward calls on both sides of the connection. On the server a command resolves
 * the account from its token, changes that account's record, saves it and answers through
 * ReplyOnceStored, so that success reaches the client after the data is stored. Daily rewards and
 * gift codes both go through ServerOpenBox, which also sends the history, so its callers must not
 * send it again. The client functions take the answers and pass them to the session and the
 * windows. ServeRewardCalls has to run first, as it ties the call names to these functions.
 */
#include "market/RewardCommands.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsDevice.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Utf8.h"
#include "data/model/BaseItem.h"
#include "data/model/CurrencyData.h"
#include "data/ports/IBoxOpening.h"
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
#include "market/RewardGrantSteps.h"
#include "market/ShopCommands.h"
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

std::string_view RewardSignature(std::string_view method) { return PlayerCallRegistry::RequirePlayerSignature(method); }

void RewardLog(GameLogType type, const std::string& text) { BattleManagerLog::Log(type, "[RewardCommands] " + text); }

// An absent list becomes an empty one, so callers can append to it and the client is sent a list
// in either case.
SocialKeys KeysOf(const SocialKeys& keys) { return keys.IsNull() ? SocialKeys{} : keys; }

// Longer texts are not looked up (the longest codes the server holds have 14 characters).
constexpr std::size_t kLongestGiftCode = 32;

// ---- client reply bodies

void OnClaimSocialReward(PlayerBehavior& player, platform::RemoteClient*, bool, Str, SocialKeys socialRewards) {
  // The player's list is replaced before the dots and the window refresh, so that they find the
  // new state. The success flag goes unused, since a refusal carries the recorded keys as well and
  // corrects an outdated client in the same way.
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
  // The states are taken over before this test. A load, or a claim that was not stored, sends both
  // lists empty and so updates the states without opening the reward window.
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
  // The length is counted in UTF-16 units, not in bytes: a letter such as é takes two bytes in
  // UTF-8 but is one unit, while an emoji outside the basic plane is two units.
  return !code.IsNull() && KDR::Utf8::ToUtf16(std::string_view(code)).size() == 12;
}

void RequestClaimSocialReward(PlayerBehavior& player, const std::string& rewardKey, int32_t apiToken) {
  player.SendRequest(kRequestClaimSocialReward, RewardSignature("CmdClaimSocialReward"), Str(rewardKey), apiToken);
}

// Changes the record in memory only, so the caller has to save it when the answer is true. A
// missing or unreadable reset time counts as no reset yet, and the rewards are reset. Storing the
// same serverNow that was compared makes a second call on that day return false.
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
  // The reset runs before the loop, so a player who stays connected past the change of day can
  // claim without loading the character again.
  const bool reset = ResetDailyCalculation(*record, hub->ServerNow());
  int32_t claimed = 0;
  BM::IBoxOpening::Given given;
  for (const auto& reward : record->playerDailyRewards) {
    // Entries not in the Ready state are passed over, so a repeated claim finds nothing to open.
    // An itemId of 7 takes the ready entries of item 7; -1 takes the ready entries of every item.
    if (!reward || reward->rewardState != BM::RewardState::Ready || (itemId != -1 && reward->itemId != itemId))
      continue;
    const auto box = BM::DataHolder::Instance().GetData<BM::Box>(reward->boxId);
    // Each reward's box is opened whole or not at all; one that cannot open stays claimable.
    const auto opened =
        box ? ServerOpenBox(player, *box, BM::BoxSourceType::DailyReward, reward->itemId, false, false) : std::nullopt;
    if (opened) {
      for (const auto& item : opened->equipments) given.equipments.push_back(item);
      for (const auto& amount : opened->currencies) given.currencies.push_back(amount);
    } else {
      RewardLog(GameLogType::Warning, "CmdClaimRequest: the box " + std::to_string(reward->boxId) +
                                          " of daily reward " + std::to_string(reward->itemId) + " did not open for " +
                                          account);
      continue;
    }
    reward->rewardState = BM::RewardState::Rewarded;
    ++claimed;
  }
  if (claimed == 0) RewardLog(GameLogType::Info, "CmdClaimRequest: nothing to claim for " + account);
  // A reset alone must be saved too, or the new reset time and the claimable states would be lost
  // when nothing was claimed.
  if (claimed > 0 || reset) hub->SaveCharacterData(*record);
  const auto rewards = record->playerDailyRewards;
  // The bag and the balances reach the client through the player object; the reply carries the
  // rewards' states and, once stored, what they gave for the reward window.
  MarketServerSteps::ReplyOnceStored(player, *hub, [rewards, given](PlayerBehavior& live, bool stored) {
    // The states go out in either case. Empty lists for an unstored claim keep the client from
    // showing gains that were not kept.
    live.SendToOwner(RewardSignature("RpcDailyReward"), rewards,
                     stored ? given.equipments : platform::List<std::shared_ptr<BM::Equipment>>{},
                     stored ? given.currencies : platform::List<std::shared_ptr<BM::CurrencyData>>{});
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

std::optional<BM::IBoxOpening::Given> ServerOpenBox(PlayerBehavior& player, const BM::Box& box,
                                                    BM::BoxSourceType boxSourceType, int32_t boxSourceId, bool allStat,
                                                    bool ignoreTrophyCurrencies) {
  BM::IBoxOpening* opening = platform::Service<BM::IBoxOpening>::Get();
  // The account is the player's authenticated one and no token is asked for, so a command has to
  // check its token before it calls this.
  const std::string& account = player.authenticatedAccount();
  if (!opening || account.empty()) return std::nullopt;
  const auto isTrophy = [](const std::shared_ptr<BM::RandomPack>& pack) {
    // A null pack gets -1 and is rejected by the test below. The item class is compared as well,
    // because the same number can be an id in another class.
    const auto currency = static_cast<BM::CurrencyID>(pack ? pack->itemId : -1);
    return pack && pack->itemClass == BM::ItemClass::Currency &&
           (currency == BM::CurrencyID::ClanTrophy || currency == BM::CurrencyID::PlayerTrophy);
  };
  std::optional<BM::IBoxOpening::Given> given;
  if (ignoreTrophyCurrencies && std::any_of(box.randomPacks.begin(), box.randomPacks.end(), isTrophy)) {
    // The box may belong to the shared static tables, as in CmdClaimRequest, so the trophies are
    // removed from a copy. The copy is made just for a box that has such packs.
    BM::Box withoutTrophies = box;
    std::erase_if(withoutTrophies.randomPacks, isTrophy);
    given = opening->OpenBox(account, withoutTrophies, boxSourceType, allStat);
  } else {
    given = opening->OpenBox(account, box, boxSourceType, allStat);
  }
  if (!given) {
    RewardLog(GameLogType::Warning, "ServerOpenBox: box " + std::to_string(box.id) + " from " +
                                        KDR::EnumName(boxSourceType) + " " + std::to_string(boxSourceId) +
                                        " opened nothing for " + account);
    return given;
  }
  SendHistoryRewards(player, *given, boxSourceType, boxSourceId);
  return given;
}

void LogicLoadDailyReward(PlayerBehavior& player, BM::CharacterData& characterData) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return;
  if (ResetDailyCalculation(characterData, hub->ServerNow())) hub->SaveCharacterData(characterData);
  // Sent even without a reset, because the client has to learn the states after a load. The empty
  // lists tell OnDailyReward that nothing was granted.
  player.SendToOwner(RewardSignature("RpcDailyReward"), characterData.playerDailyRewards,
                     platform::List<std::shared_ptr<BM::Equipment>>{},
                     platform::List<std::shared_ptr<BM::CurrencyData>>{});
}

void CmdInputCode(PlayerBehavior& player, Str code, int32_t apiToken) {
  const std::string account = player.ServerAccountFor(apiToken, "CmdInputCode");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (account.empty() || !hub) return;
  const auto record = hub->GetCharacterData(account);
  if (!record) return;
  const auto answer = [](PlayerBehavior& p, bool success, int32_t bundleId, int32_t qmAmount) {
    p.SendToOwner(RewardSignature("RpcInputCode"), success, bundleId, qmAmount);
  };
  // Refusals answer at once; none of them names the code.
  const auto refuse = [&](const std::string& why) {
    RewardLog(GameLogType::Info, "CmdInputCode refused for " + account + ": " + why);
    answer(player, false, 0, 0);
  };
  // Checked before the lookup, so at the limit even a valid code is refused and the counters stay
  // as they are. After 4 wrong codes on a connection the fifth is still looked up; if it is wrong
  // the count reaches 5 and the sixth is refused unread.
  if (player.wrongCode >= kMaxWrongCodesPerConnection || record->wrongCode >= kMaxWrongCodesPerAccount)
    return refuse("too many wrong codes");
  const std::string text = code.IsNull() ? std::string() : code.str();
  // The size is in bytes. A text of 33 bytes skips the lookup but is treated as an unknown code,
  // and so counts as a wrong one.
  const std::optional<BM::IDataHub::GiftCodeReward> reward =
      text.size() <= kLongestGiftCode ? hub->FindGiftCode(text) : std::nullopt;
  if (!reward) {
    ++player.wrongCode;
    // A negative stored count is raised to 0 first, so -3 becomes 1 and gives no extra tries.
    record->wrongCode = std::max(record->wrongCode, 0) + 1;
    // Saved at once, so that the account's count outlasts the connection, unlike the count on the
    // player object.
    hub->SaveCharacterData(*record);
    return refuse("no such code (" + std::to_string(record->wrongCode) + " wrong)");
  }
  platform::List<Str> used = record->activationCodes.IsNull() ? platform::List<Str>{} : record->activationCodes;
  // The record keeps SHA-256 digests instead of the codes, so a code is compared by its digest.
  const Str digest(KDR::DataModel::Utils::DataUtils::Sha256Hex(text));
  if (std::find(used.begin(), used.end(), digest) != used.end()) return refuse("the code was used before");
  // A negative bundleId means no bundle, while 0 is treated as a real id. A missing bundle is
  // caught before the box opens, so the code stays unused.
  if (reward->bundleId >= 0 && !BM::DataHolder::Instance().GetData<BM::Bundle>(reward->bundleId)) {
    RewardLog(GameLogType::Error, "CmdInputCode: a gift code names bundle " + std::to_string(reward->bundleId) +
                                      ", which the static data does not hold");
    return refuse("its bundle is missing");
  }
  // The bundle and the premium amount go in one box, so both are granted or neither is.
  BM::Box box;
  box.randomType = BM::RandomType::CheckBox;
  const auto pack = [](BM::ItemClass itemClass, int32_t itemId, int32_t number) {
    auto p = std::make_shared<BM::RandomPack>();
    // Chance 100 and equal bounds fix the outcome: bundle 12 with 50 coins becomes one pack of
    // bundle 12 with number 1 and one pack of QMCoin with number 50.
    p->itemClass = itemClass, p->itemId = itemId, p->chance = 100, p->minNumber = number, p->maxNumber = number;
    return p;
  };
  if (reward->bundleId >= 0) box.randomPacks.push_back(pack(BM::ItemClass::Bundle, reward->bundleId, 1));
  if (reward->qmAmount > 0)
    box.randomPacks.push_back(
        pack(BM::ItemClass::Currency, static_cast<int32_t>(BM::CurrencyID::QMCoin), reward->qmAmount));
  // The code is marked as used after the box has opened; a box that does not open leaves it
  // available for another try, and the wrong-code counters stay unchanged.
  if (!ServerOpenBox(player, box, BM::BoxSourceType::ActivationCode, reward->bundleId, false, false))
    return refuse("the reward did not open");
  used.push_back(digest);
  record->activationCodes = used;
  // Clears the account's count but not the connection's, so 5 wrong codes with right ones among
  // them still end the tries on this connection.
  record->wrongCode = 0;
  hub->SaveCharacterData(*record);
  BattleManagerLog::Log(account, BM::LogAction::InputCode,
                        "Bundle:" + std::to_string(reward->bundleId) + "|QM:" + std::to_string(reward->qmAmount), "",
                        std::to_string(reward->qmAmount));
  // The reward is copied into the callback, because the local optional may be gone by the time it
  // runs. If storing failed, the client gets a failure with both numbers 0.
  MarketServerSteps::ReplyOnceStored(player, *hub, [answer, given = *reward](PlayerBehavior& live, bool stored) {
    answer(live, stored, stored ? given.bundleId : 0, stored ? given.qmAmount : 0);
  });
}

void RewardLoadSteps::OnCharacterLoaded(PlayerBehavior& player, const std::shared_ptr<BM::CharacterData>& record,
                                        bool isNew) {
  if (!record) return;
  LogicLoadDailyReward(player, *record);
  if (isNew) ShopCommands::CreateBoxSuggestionBeginner(player);
}

void ServeRewardCalls() {
  // The initializer of a function-local static runs once, so repeated calls register nothing
  // twice. The Rpc handlers take the player and the RemoteClient, then the arguments in the order
  // SendToOwner passes them, so a change on one side needs the same change on the other.
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdClaimSocialReward", &CmdClaimSocialReward);
    PlayerCallRegistry::Serve("CmdClaimRequest", &CmdClaimRequest);
    PlayerCallRegistry::Serve("CmdInputCode", &CmdInputCode);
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
