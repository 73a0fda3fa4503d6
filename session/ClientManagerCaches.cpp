// The session's caches of the local player's VIP, season, offer and account facts, and the small
// formulas several windows share.
#include <algorithm>

#include "core/log/BattleManagerLog.h"
#include "core/utils/DataUtilsPower.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/Clan.h"
#include "data/records/ItemPrices.h"
#include "data/records/SeasonRecords.h"
#include "data/records/WalletData.h"
#include "data/rules/CharacterHub.h"
#include "data/static/DataHolder.h"
#include "events/ClientCurrencyManager.h"
#include "events/ClientLeaderboardManager.h"
#include "events/ClientMailManager.h"
#include "events/ClientQuestManager.h"
#include "events/ClientWindows.h"
#include "events/IngameNotifyManager.h"
#include "events/NotifyDotManager.h"
#include "events/ports/ILocalPlayer.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "session/AccountLocalSettings.h"
#include "session/ClientManager.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"
#include "ui/ports/IAutomationWindow.h"
#include "ui/ports/ICharacterInfoWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IPackageSuggestWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;
using BM::GameLogType;
using BM::RareType;
using BM::StatType;
using BM::VipBonusType;

namespace {

// The window of that port when the UI manager has it and it is open.
template <class I>
I* OpenWindow() {
  UIManager* ui = UIManager::instance();
  BaseView* view = ui ? ui->FindBaseViewWith<I>() : nullptr;
  // FindBaseViewWith returns the view as a BaseView so that IsOpen can be asked; the dynamic_cast
  // then reaches the port the view also implements. A closed view gives null, just like a missing
  // one.
  return view && view->IsOpen() ? dynamic_cast<I*>(view) : nullptr;
}

// Does not test IsOpen, so a closed window that the manager returns still gets the call. Use it
// when a window must take in a change before it is next shown, and OpenWindow when only a visible
// redraw matters.
template <class I>
I* AnyWindow() {
  UIManager* ui = UIManager::instance();
  return ui ? ui->FindViewWith<I>() : nullptr;
}

// Weights shared by CalcutaleEquipmentScore and GetScoreStat, which keeps the two on one scale: 10
// Damage counts 40, 10 Health counts 10. A stat without a case weighs 0 and drops out of the
// score.
float ScoreWeight(StatType statType) {
  switch (statType) {
    case StatType::Health: return 1;
    case StatType::Damage: return 4;
    case StatType::Speed: return 2;
    default: return 0;
  }
}

// False for an empty name, which means no clan, and for the three built-in clans. Any other name
// counts as a clan made by players.
bool IsUserClan(std::string_view clanName) {
  return !(clanName.empty() || clanName == BM::ClanData::kAssassinClan || clanName == BM::ClanData::kRoyalForceClan ||
           clanName == BM::ClanData::kOrcRevengeClan);
}

}  // namespace

// ---- VIP

void ClientManager::ApplyVipData(const SharedList<PlayerDailyReward>& rewards, const SharedList<PlayerVipStat>& bonuses,
                                 int32_t vipLevel) {
  // The level goes in first because SetMyDailyRewards passes it on to the character window. The
  // bonuses are stored before the last call, which reloads the automation window.
  myVipLevel = vipLevel;
  SetPlayerVipStats(bonuses);
  SetMyDailyRewards(rewards);
  SetCanUseVipAutomation();
}

// Replaces the whole list and redraws nothing itself; ApplyVipData does that afterwards. A null
// list empties the cache instead of being assigned to it.
void ClientManager::SetPlayerVipStats(const SharedList<PlayerVipStat>& bonuses) {
  if (bonuses.IsNull())
    playerVipStats.clear();
  else
    playerVipStats = bonuses;
}

// Appends without looking for an entry of the same type. With two entries of 5 for one type,
// GetVipStatValue gives 10 while GetPlayerVipStat returns only the first.
void ClientManager::AddPlayerVipStats(const std::shared_ptr<PlayerVipStat>& bonus) {
  if (!bonus) return;
  playerVipStats.push_back(bonus);
  OnPlayerVipStatsChange(*bonus);
}

void ClientManager::OnPlayerVipStatsChange(const PlayerVipStat& bonus) {
  const VipBonusType type = bonus.vipBonusType;
  const int32_t value = static_cast<int32_t>(type);
  // The numbered tile types are tested as two inclusive ranges of enum values, which relies on the
  // enum keeping them contiguous. A tile type added outside both ranges needs its own case below,
  // or it ends in the error log.
  const bool automationTile = (value >= static_cast<int32_t>(VipBonusType::AutomationTile2) &&
                               value <= static_cast<int32_t>(VipBonusType::AutomationTile21)) ||
                              (value >= static_cast<int32_t>(VipBonusType::AutomationTile31) &&
                               value <= static_cast<int32_t>(VipBonusType::AutomationTile34));
  switch (type) {
    case VipBonusType::AutoSellIngredient:
    case VipBonusType::AutoMove:
    case VipBonusType::IngredientMap:
    case VipBonusType::EventItemMap:
    case VipBonusType::AutomationTile:
    case VipBonusType::ShieldAuto:
    case VipBonusType::AutoAttackMob:
    case VipBonusType::AutoUseHp:
    case VipBonusType::AutoUseSkipAd:
    case VipBonusType::AutoReturnToSafeZone:
    case VipBonusType::AutoMerge:
    case VipBonusType::EquipmentSet3:
    case VipBonusType::ExpandCamera:
    case VipBonusType::EquipmentSet:
    case VipBonusType::FilterMarket:
      if (IAutomationWindow* automation = AnyWindow<IAutomationWindow>()) automation->Reload();
      return;
    case VipBonusType::IngredientRate:
    case VipBonusType::DiamondRate:
    case VipBonusType::GoldRate:
    case VipBonusType::MarketTax:
    case VipBonusType::FreeEventRoll:
    case VipBonusType::ListingCost:
    case VipBonusType::EvoRate:
    case VipBonusType::DailyQuestNumber:
    case VipBonusType::AchivementNumber:
    case VipBonusType::CraftCost:
    case VipBonusType::UpgradeCost:
    case VipBonusType::SendGiftToFriend: return;  // read where they apply
    case VipBonusType::LimitReviveClan:
      if (IHudWindow* hud = AnyWindow<IHudWindow>()) hud->OnLimitReviveClanChange();
      return;
    default: break;
  }
  // Only types without a case of their own get this far, since every listed case returns.
  if (automationTile) {
    if (IAutomationWindow* automation = AnyWindow<IAutomationWindow>()) automation->Reload();
    return;
  }
  // A new VipBonusType ends here until it has a case. The log does not undo anything:
  // AddPlayerVipStats has already stored the bonus, so its value still counts in the sums.
  BattleManagerLog::Log(GameLogType::Error, "Vip stat not implement");
}

// Gives 0 when the player has no such bonus, so callers such as GetListingPrice can subtract the
// result without a check.
float ClientManager::GetVipStatValue(VipBonusType type) const {
  float sum = 0;
  for (const auto& bonus : playerVipStats)
    if (bonus && bonus->vipBonusType == type) sum += bonus->vipValue;
  return sum;
}

// Returns the first match, or null. Unlike the sum above, this tells a missing bonus from one
// whose value is 0.
std::shared_ptr<ClientManager::PlayerVipStat> ClientManager::GetPlayerVipStat(VipBonusType type) const {
  for (const auto& bonus : playerVipStats)
    if (bonus && bonus->vipBonusType == type) return bonus;
  return nullptr;
}

// Sums over all tile types at once, as decided by IsVipTypeAutomationTile. That test is separate
// from the ranges in OnPlayerVipStatsChange, so a new tile type has to satisfy both.
float ClientManager::GetTotalAutomationTileValue() const {
  float sum = 0;
  for (const auto& bonus : playerVipStats)
    if (bonus && BM::IsVipTypeAutomationTile(bonus->vipBonusType)) sum += bonus->vipValue;
  return sum;
}

// Scans the static item table for the VIP item that grants this bonus. If several grant it, the
// first in table order is returned, so the order of the data decides which one callers see. Null
// means no table or no match.
std::shared_ptr<BM::Item> ClientManager::GetVipRequire(VipBonusType type) {
  auto table = BM::DataHolder::Instance().GetDatas<BM::Item>();
  if (!table) return nullptr;
  for (const auto& item : *table) {
    if (!item || item->itemType != BM::ItemType::Vip) continue;
    for (const auto& stat : item->vipStats)
      if (stat && stat->vipBonusType == type) return item;
  }
  return nullptr;
}

// Stores no flag; it only makes an open automation window read its state again.
void ClientManager::SetCanUseVipAutomation() {
  if (IAutomationWindow* automation = OpenWindow<IAutomationWindow>()) automation->Reload();
}

void ClientManager::LoadVipAutoSell() {
  if (IAutomationWindow* automation = AnyWindow<IAutomationWindow>()) automation->InitSetting();
}

int32_t ClientManager::GetMyVipLevel() const {
  // A result of 0 can mean either VIP level 0 or a client that is not active; only the second
  // leaves a warning in the log.
  if (!platform::NetworkClient::active()) {
    platform::Debug::LogWarning(
        "[Client] function 'System.Int32 ClientManager::GetMyVipLevel()' called when client was not active");
    return 0;
  }
  return myVipLevel;
}

void ClientManager::SetMyDailyRewards(const SharedList<PlayerDailyReward>& rewards) {
  // Assigned before the null test so that passing null clears the cache. OnReload relies on this
  // to drop the rewards without a redraw.
  myDailyRewards = rewards;
  if (rewards.IsNull()) return;
  if (ICharacterInfoWindow* character = OpenWindow<ICharacterInfoWindow>()) character->RedrawVipBlock(GetMyVipLevel());
}

// ---- season counters and the account

void ClientManager::HandlePlayerInfoSimple(const BM::PlayerInfoSimple& info) {
  // Kept because the field is overwritten before the comparison. The refreshes wait until all five
  // fields are new, so no window is told to reload while they are half updated.
  const int32_t oldSeasonQMShop = mySeasonQMShop;
  myNumberLoginOnSeason = info.NumberLoginOnSeason;
  mySeasonQMShop = info.SeasonQmShop;
  myPvPCount = info.PvpCount;
  myClanWarCount = info.ClanWarCount;
  myLoginBattlePass = info.IsHaveLoginBattlePass;
  if (ILeaderboardWindow* leaderboard = OpenWindow<ILeaderboardWindow>()) leaderboard->ReloadScoreValues();
  auto* dots = KDR::Manager::Client::NotifyDotManager::Existing();
  // The quest views are rebuilt only when the value moved: 3 to 4 marks both login categories and
  // reloads the tab, 3 to 3 does nothing here. The social dots further down are refreshed on every
  // call.
  if (info.SeasonQmShop != oldSeasonQMShop) {
    if (IDailyQuestsWindow* quests = AnyWindow<IDailyQuestsWindow>()) {
      // Both categories are marked before the reload, so that one pass over the current tab can
      // take in both.
      quests->MarkQuestDataDirty(BM::QuestCategory::ContinuousLogin);
      quests->MarkQuestDataDirty(BM::QuestCategory::ContinuousLoginQuestPoint);
      quests->ReloadCurrentTab();
    }
    if (dots) dots->RefreshQuestNotifications();
  }
  if (dots) dots->RefreshSocialNotifications();
}

int32_t ClientManager::GetMyClanWarCount() const {
  if (!platform::NetworkClient::active()) {
    platform::Debug::LogWarning(
        "[Client] function 'System.Int32 ClientManager::GetMyClanWarCount()' called when client was not active");
    return 0;
  }
  return myClanWarCount;
}

void ClientManager::SetMyAccountInfo(std::shared_ptr<AccountInfo> info) {
  // Set even if the info is null, so the flag says that an answer arrived, not that myAccountInfo
  // can be dereferenced.
  isMyAccountHaveData = true;
  myAccountInfo = std::move(info);
  // Comes last so that the sync runs with the new account already stored.
  TrySyncRemoteConfigCountryToServer();
}

// ---- back to the login view

void ClientManager::OnReload() {
  // Each cached field is reset by hand, so a new per-player field needs its own line in this
  // method or it carries over to the next login.
  loadingProgress = 0;
  ResetLoginInitState();
  myCharacterObject_ = nullptr;
  myCharacter_ = nullptr;
  playerVipStats.clear();
  localPlayerBehaviors.clear();
  skinSetData = nullptr;
  equipmentSetDatas.clear();
  ClearSensitiveSessionData();
  myLoginBattlePass = false;
  myNumberLoginOnSeason = mySeasonQMShop = mySeasonIAP = myPvPCount = myClanWarCount = 0;
  // An existing object is zeroed in place rather than replaced, so anyone holding the pointer sees
  // the reset too. It is created when missing because the next lines write through it.
  if (!cosmeticSkinRollInfo) cosmeticSkinRollInfo = std::make_shared<BM::CosmeticSkinRollInfo>();
  cosmeticSkinRollInfo->cosmeticHairRollCount = cosmeticSkinRollInfo->cosmeticFaceHairRollCount = 0;
  cosmeticSkinRollInfo->cosmeticEyeRollCount = cosmeticSkinRollInfo->cosmeticBodyRollCount = 0;
  cosmeticSkinRollInfo->serverDay = 0;
  // Widgets bound to the currencies would show the last player's balances until the next login's arrive.
  if (auto* currencies = KDR::Manager::Client::ClientCurrencyManager::Existing()) currencies->ResetAllObservers();
  // The bonuses were cleared above, so a window that asks GetVipStatValue during this reload gets
  // 0.
  if (IAutomationWindow* automation = OpenWindow<IAutomationWindow>()) automation->Reload();
  myVipLevel = 0;
  myVipProgress = 0;
  myClanScore = 0;
  isMyAccountHaveData = false;
  myAccountInfo = nullptr;
  numberRollSeasonEvent = numberRollSeasonEventFree = 0;
  SetMyDailyRewards(SharedList<PlayerDailyReward>::Null());
  myVipExp = {0, 0};
  // Null turns into an empty list inside the setter, which also hands it to the offer window, so
  // the old offers leave the view as well.
  SetBoxSuggestions(SharedList<BoxSuggestion>::Null());
  numberTileAutomation = 0;
  myJailTime = 0;
  // The managers' cached quests, clan, mail and leaderboard rewards belong to the player who left.
  if (ClientQuestManager* quests = ClientQuestManager::Instance()) quests->OnReload();
  if (IClientClanManager* clans = platform::Service<IClientClanManager>::Get()) clans->OnReload();
  if (ClientMailManager* mail = ClientMailManager::Instance()) mail->OnReload();
  if (ClientLeaderboardManager* leaderboards = ClientLeaderboardManager::Instance()) leaderboards->OnReLoad();
  isDisconnect = false;
}

// ---- box offers

void ClientManager::SetBoxSuggestions(SharedList<BoxSuggestion> offers) {
  // Null is swapped for a default-constructed list because UpdateBoxSuggestion ignores every offer
  // while the list is null.
  boxSuggestions = offers.IsNull() ? SharedList<BoxSuggestion>() : std::move(offers);
  if (IPackageSuggestWindow* window = AnyWindow<IPackageSuggestWindow>()) window->SetBoxSuggesttion(boxSuggestions);
}

// Entries with a null guId are skipped before the conversion to string_view. Returns null when no
// offer matches.
std::shared_ptr<ClientManager::BoxSuggestion> ClientManager::GetBoxSuggestion(std::string_view guId) const {
  for (const auto& offer : boxSuggestions)
    if (offer && !offer->guId.IsNull() && std::string_view(offer->guId) == guId) return offer;
  return nullptr;
}

// Merges one offer by guId. With A and B in the list, B arriving with count 0 leaves A; C arriving
// with count 2 then gives A, C. A new version of A takes the old one's place, so the order holds.
void ClientManager::UpdateBoxSuggestion(const std::shared_ptr<BoxSuggestion>& offer) {
  if (!offer || boxSuggestions.IsNull()) return;
  auto kept = std::find_if(boxSuggestions.begin(), boxSuggestions.end(),
                           [&](const auto& entry) { return entry && entry->guId == offer->guId; });
  if (kept == boxSuggestions.end()) {
    // A sold-out offer the list never held has nothing to show.
    if (offer->count < 1) return;
    boxSuggestions.push_back(offer);
  } else if (offer->count < 1) {
    boxSuggestions.erase(kept);
  } else {
    *kept = offer;
  }
  // The window is given the whole list after any add, replace or removal, not just the changed
  // offer.
  if (IPackageSuggestWindow* window = AnyWindow<IPackageSuggestWindow>()) window->SetBoxSuggesttion(boxSuggestions);
}

// ---- items and formulas

std::shared_ptr<ClientManager::Equipment> ClientManager::GetWalletItem(std::string_view equipmentId) const {
  if (!myWalletData) return nullptr;
  // The four lists are searched in this order and the first exact id match wins. Null entries are
  // passed over.
  for (const auto* list : {&myWalletData->nfts, &myWalletData->ingredients, &myWalletData->protectedWalletItems,
                           &myWalletData->protectedCharacterItems})
    for (const auto& item : *list)
      if (item && std::string_view(item->id) == equipmentId) return item;
  return nullptr;
}

std::shared_ptr<ClientManager::Equipment> ClientManager::GetEquipment(std::string_view id,
                                                                      const ILocalPlayer* owner) const {
  if (id.empty()) return nullptr;
  // A given owner is the only one asked. The skin sets below belong to the local player and must
  // not answer for somebody else.
  if (owner) return owner->GetEquipment(std::string(id));
  // Checked before the sets, so without a local character even a skin held in a set is not found.
  const ILocalPlayer* character = myCharacter();
  if (!character) return nullptr;
  // Skins kept in a set are in no bag, so only the sets know them; anything else is the character's.
  if (skinSetData && !skinSetData->skinSets.IsNull()) {
    for (const BM::EquipmentList& set : skinSetData->skinSets) {
      // A null set is reported on screen and skipped, so the remaining sets and the character are
      // still searched.
      if (set.IsNull()) {
        if (IngameNotifyManager* notices = IngameNotifyManager::Instance())
          notices->OnToastView("Client Manager. GetEquipment fail. Skin Set is null");
        continue;
      }
      for (const auto& item : set)
        if (item && std::string_view(item->id) == id) return item;
    }
  }
  return character->GetEquipment(std::string(id));
}

// Any single condition is enough for a warning. The first test looks at what the item sells for: a
// price in Diamond or Shard marks it as worth a second thought.
bool ClientManager::WarningOnEquipment(const Equipment& equipment) const {
  const BM::CurrencyData sellCost = BM::ItemPrices::GetSellCost(equipment);
  if (sellCost.GetCurrencyType() == BM::CurrencyID::Diamond || sellCost.GetCurrencyType() == BM::CurrencyID::Shard)
    return true;
  if (equipment.rareType == RareType::Legendary) return true;
  if (!equipment.madeBy.IsNullOrEmpty()) return true;
  // The limit itself does not warn: level 8 passes this test, level 9 does not.
  if (equipment.level > 8) return true;
  if (equipment.equipmentType == EquipmentType::Artifact) return true;
  if (equipment.IsCollectionPet()) {
    const ILocalPlayer* character = myCharacter();
    // A pet from the collection warns only while the player is outside a player-made clan. A
    // missing character yields an empty name, which IsUserClan rejects, so that case warns too.
    if (!IsUserClan(character ? character->clanId() : std::string())) return true;
  }
  return false;
}

int32_t ClientManager::GetCraftPoint(const SharedList<Equipment>& ingredients, bool craftTradeable) const {
  const ILocalPlayer* character = myCharacter();
  // With no character the level counts as 0, which is below 6 and so still earns the starting
  // point.
  const int32_t craftLevel = character ? character->GetCraftLevel(craftTradeable) : 0;
  int32_t points = craftLevel < 6 ? 1 : 0;
  for (const auto& ingredient : ingredients) {
    if (!ingredient) continue;
    // Rarities other than these two add nothing. At craft level 5, two Epic and one Legendary give
    // 1 + 2 + 2 = 5 points; at level 6 the same items give 4.
    if (ingredient->rareType == RareType::Epic) points += 1;
    if (ingredient->rareType == RareType::Legendary) points += 2;
  }
  return points;
}

float ClientManager::GetListingPrice(int32_t basePrice, const Equipment& equipment) const {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const int32_t fee = hub ? hub->GetListingPrice(basePrice, &equipment).value_or(0) : 0;
  // The bonus is a flat amount off the fee, not a percentage, and the result never falls below 1.
  // A fee of 10 with a bonus of 3 gives 7, with a bonus of 12 it gives 1. A missing hub or price
  // counts as a fee of 0.
  return std::max(1.0f, static_cast<float>(fee) - GetVipStatValue(VipBonusType::ListingCost));
}

// For callers that know only the type and rarity, not a concrete item. The discount and the
// minimum must stay equal to those in the overload above, or the two would quote different fees.
float ClientManager::GetListingPrice(int32_t basePrice, EquipmentType equipmentType, RareType rareType) const {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const int32_t fee = hub ? hub->GetListingPrice(basePrice, equipmentType, rareType).value_or(0) : 0;
  return std::max(1.0f, static_cast<float>(fee) - GetVipStatValue(VipBonusType::ListingCost));
}

float ClientManager::CalcutaleEquipmentScore(const Equipment& equipment) {
  // The enum's numeric value is part of the formula, so renumbering RareType shifts every score. A
  // rarity value of 2 with stat values of 10 Damage and 30 Health scores 40 + 40 + 30 = 110.
  float score = static_cast<float>(static_cast<int32_t>(equipment.rareType)) * 20;
  for (const auto& stat : equipment.stats)
    if (stat) score += stat->GetValue(equipment.level, equipment.equipmentType) * ScoreWeight(stat->statType);
  return score;
}

// The share of one stat in the equipment score, without the rarity part.
float ClientManager::GetScoreStat(StatType statType, float value) { return value * ScoreWeight(statType); }

// Power is a different scale from the score above: it goes through GetPowerStat and not
// ScoreWeight, so the two totals cannot be compared.
float ClientManager::GetTotalPower(const BM::StatData& statData) {
  float total = 0;
  for (const auto& stat : statData.stats)
    if (stat) total += GetPowerStat(stat->statType, stat->value);
  return total;
}

float ClientManager::GetPowerStat(StatType statType, float value) {
  return KDR::DataModel::Utils::DataUtils::GetPowerStat(statType, value);
}

// Goes the opposite way to GetPowerStat, from power to a stat value. Both forward to DataUtils, so
// a change to the conversion belongs there.
float ClientManager::GetStatValueFromPower(StatType statType, float power) {
  return KDR::DataModel::Utils::DataUtils::GetStatValueFromPower(statType, power);
}

bool ClientManager::IsHiddenCurrency(BM::CurrencyID currencyId) {
  return AccountLocalSettings::IsHiddenCurrency(currencyId);
}
