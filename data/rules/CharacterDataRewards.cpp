// How a character record receives currencies, items and boxes, and how VIP points become a level,
// daily VIP rewards and VIP bonuses.
#include <algorithm>
#include <cmath>

#include "core/log/BattleManagerLog.h"
#include "core/utils/Numeric.h"
#include "data/records/CharacterData.h"
#include "data/records/DataHubQueries.h"
#include "data/records/Item.h"
#include "data/rules/CharacterHub.h"
#include "data/static/DataHolder.h"

namespace KDR::DataModels::BaseModels {

namespace Num = ::KDR::Numeric;

namespace {

bool IsUserClan(const platform::Str& clanName) { return !ClanData::IsNoClanOrClanNPC(clanName); }

// For these types UpdateVipReward adds a separate entry per VIP item, and GetVipStatValue sums
// them. Any other type keeps the entry already held.
bool IsStackingBonus(VipBonusType type) {
  switch (type) {
    case VipBonusType::IngredientRate:
    case VipBonusType::DiamondRate:
    case VipBonusType::GoldRate:
    case VipBonusType::MarketTax:
    case VipBonusType::FreeEventRoll:
    case VipBonusType::EvoRate:
    case VipBonusType::CraftCost:
    case VipBonusType::UpgradeCost:
    case VipBonusType::LimitReviveClan:
    case VipBonusType::FreeAnnouncement: return true;
    default: return false;
  }
}

// Consulted only for ids without a case of their own in ReceiveCurrencies. An id missing here is
// dropped there without credit or log entry.
bool IsCreditedCurrency(int32_t id) {
  switch (id) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 9:
    case 16:
    case 17:
    case 18:
    case 27:
    case 28:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
    case 38:
    case 54: return true;
    default: return false;
  }
}

// The refusal is written to the character's audit log; nothing else is reported to the caller.
constexpr LogAction kRefusalAction = LogAction::SuspiciousActivity;

}  // namespace

// ---- currencies, items and boxes

void CharacterData::ReceiveCurrencies(const platform::List<std::shared_ptr<CurrencyData>>& currencyDatas,
                                      BoxSourceType boxSourceType) {
  if (currencyDatas.empty()) return;
  // One QMCoin entry puts the whole list under the source check. It runs before any credit, so a
  // refused list is never paid in part.
  const bool grantsPremium = std::any_of(currencyDatas.begin(), currencyDatas.end(), [](const auto& amount) {
    return amount && amount->GetCurrencyType() == CurrencyID::QMCoin;
  });
  if (grantsPremium && !IsQMRewardSourceAllowed(boxSourceType)) {
    LogAudit(*this, kRefusalAction,
             "Reason:QMSourceNotAllowed|Context:CharacterData.ReceiveCurrencies|Source:" + EnumName(boxSourceType), "",
             "");
    return;
  }
  IDataHub* hub = DataHub();
  // Without a hub this does nothing, yet the amounts kept on the record itself (PlayerClanScore,
  // VipScore, CraftScore) are still applied.
  const auto credit = [&](const CurrencyData& amount) {
    if (hub) hub->AddCurrencyData(id, amount, false, true);
  };
  const auto knownUserClan = [&]() -> std::shared_ptr<ClanData> {
    if (clanId.empty() || !IsUserClan(clanId) || !hub) return nullptr;
    return hub->GetClanData(clanId);
  };
  for (const auto& amount : currencyDatas) {
    if (!amount) continue;
    const std::string value = std::to_string(amount->value);
    switch (amount->currencyId) {
      case static_cast<int32_t>(CurrencyID::ClanTrophy): {
        // Leaderboard payouts skip clan trophies altogether: no credit and no clan log.
        if (boxSourceType == BoxSourceType::Leaderboard) break;
        credit(*amount);
        // Only the log entry depends on the clan; the credit above has already been requested.
        // Clan score and diamonds below differ: without a user clan they are not credited at all.
        auto clan = hub ? hub->GetClanData(clanId) : nullptr;
        if (clan && IsUserClan(clanId))
          LogClan(*clan, LogAction::ClanTrophy,
                  "Event:AdminGift|SourcePlayer:" + characterName.str() + "|PlayerId:" + id.str(), "", value,
                  characterName);
        break;
      }
      case static_cast<int32_t>(CurrencyID::ClanScore):
      case static_cast<int32_t>(CurrencyID::ClanDiamond): {
        auto clan = knownUserClan();
        if (!clan) break;
        credit(*amount);
        const bool isScore = amount->currencyId == static_cast<int32_t>(CurrencyID::ClanScore);
        // Logged after the credit because Final reads the clan's total at this point.
        LogClan(*clan, isScore ? LogAction::ClanScore : LogAction::ClanDiamond,
                Num::FormatText("Event:AdminGift|SourcePlayer:{0}|PlayerId:{1}|Delta:{2}|Final:{3}",
                                characterName.str(), id.str(), amount->value, isScore ? clan->score : clan->diamond),
                "", value, characterName);
        break;
      }
      case static_cast<int32_t>(CurrencyID::PlayerClanScore):
        // The member's own score lives on this record, so no hub is needed, but outside a user
        // clan the amount is dropped.
        if (!clanId.empty() && IsUserClan(clanId)) clanScore = Num::WrapAdd(clanScore, amount->value);
        break;
      // May raise the VIP level, in which case the new level's rewards are added before the next
      // currency is handled.
      case static_cast<int32_t>(CurrencyID::VipScore): AddVipPoint(amount->value); break;
      case static_cast<int32_t>(CurrencyID::CraftScore): craftNumber = Num::WrapAdd(craftNumber, amount->value); break;
      case static_cast<int32_t>(CurrencyID::MythicFang):
        // The balance is logged on both sides of the credit; with no hub both entries show the
        // same total.
        BattleManagerLog::Log(GameLogType::UserTracking,
                              Num::FormatText("{0} Before receive Mythic Fang - Current: {1}", id.str(), mythicFang));
        credit(*amount);
        BattleManagerLog::Log(GameLogType::UserTracking, Num::FormatText("{0} Received Mythic Fang: {1}, total: {2}",
                                                                         id.str(), amount->value, mythicFang));
        break;
      default:
        if (IsCreditedCurrency(amount->currencyId)) credit(*amount);
        break;
    }
  }
}

// Files each item by the first test it meets, and inventory takes whatever is left. The list
// stores the same object the caller passed, so the change of state shows there too.
void CharacterData::ReceiveEquipments(const EquipmentList& received, bool isAllStat) {
  for (const auto& item : received) {
    if (!item) continue;
    if (item->equipmentType == EquipmentType::Ingredient || item->equipmentType == EquipmentType::EventItem) {
      item->state = EquipmentState::Ingredient;
      ingredients.push_back(item);
    } else if (item->IsCollection()) {
      item->state = EquipmentState::Collection;
      collections.push_back(item);
    } else if (item->equipmentType == EquipmentType::SkinTitle) {
      item->state = EquipmentState::Title;
      // A title's madeBy names the season it was earned in; its stats last through the one before.
      int32_t season = 0;
      // A madeBy of 7 is stored as 6, and text that does not parse as a number stays as it is.
      // Each call subtracts again, so a title must pass through here only once.
      if (TryParseInt32(item->madeBy, season)) item->madeBy = std::to_string(Num::WrapSub(season, 1));
      titleEquipment.push_back(item);
    } else {
      item->state = EquipmentState::Inventory;
      inventory.push_back(item);
    }
    // Written after the item is filed, so the logged JSON carries its new state.
    if (isAllStat) LogAudit(*this, LogAction::ReciveEndSeasonReward, "1", item->ToJson(), "");
  }
}

CharacterData::ReceivedBox CharacterData::ReceiveBox(const Box* box, BoxSourceType boxSourceType, bool isAllStat) {
  // Inspected before the box is opened, so a refusal grants nothing. The caller then gets the same
  // empty result as for a null box or a missing hub; only the audit log tells them apart.
  const CurrencyInspection premium = InspectBoxForCurrency(box, CurrencyID::QMCoin);
  if (premium.found && !IsQMRewardSourceAllowed(boxSourceType)) {
    LogAudit(*this, kRefusalAction,
             Num::FormatText("Reason:QMSourceNotAllowed|Context:CharacterData.ReceiveBox|Source:{0}|BoxId:{1}|"
                             "RewardPath:{2}",
                             boxSourceType, box ? box->id : -1, premium.path),
             "", "");
    return {};
  }
  IDataHub* hub = DataHub();
  if (!box || !hub) return {};
  // The box is opened once, and equipment, currencies and VIP bonuses are all taken from that one
  // set of packs. Asking the hub again could give a different draw.
  const auto packs = hub->GetItemPacksFromBox(*box);
  ReceivedBox received{hub->GetEquipmentsFromItemPacks(packs, isAllStat), GetCurrencyFromItemPacks(packs)};
  for (const auto& bonus : GetVipBonusTypeFromItemPacks(packs)) {
    // Compares pointers, not contents: an equal bonus held in another object is still added. The
    // hub processes the bonus whether or not it was added.
    if (std::find(playerVipStats.begin(), playerVipStats.end(), bonus) == playerVipStats.end())
      playerVipStats.push_back(bonus);
    hub->ProcessPlayerVipStat(*this, *bonus);
  }
  ReceiveEquipments(received.equipments, isAllStat);
  ReceiveCurrencies(received.currencies, boxSourceType);
  return received;
}

// ---- VIP

int32_t CharacterData::GetVipLevel() const {
  if (vipPoint < 0) return 0;
  // The division is between integers, so points short of a full 50 are lost before the root: 199
  // gives 3 and level 1, 200 gives 4 and level 2. Level n therefore starts at 50 * n * n points:
  // 50, 200, 450.
  return static_cast<int32_t>(std::floor(std::sqrt(static_cast<float>(vipPoint / 50))));
}

// True only when the level rises. Going from 150 to 210 points moves level 1 to 2 and updates the
// rewards; a loss of points changes no reward here. One call covers a jump of several levels,
// since UpdateVipReward walks all items up to the new one.
bool CharacterData::AddVipPoint(int32_t value) {
  const int32_t before = GetVipLevel();
  vipPoint = Num::WrapAdd(vipPoint, value);
  if (GetVipLevel() <= before) return false;
  UpdateVipReward();
  return true;
}

// Level n stands for the first n available VIP items in table order, so reordering the table or
// switching an item off shifts which items a level grants. A short table gives fewer than n.
std::vector<std::shared_ptr<Item>> CharacterData::GetVipItems(int32_t level) {
  std::vector<std::shared_ptr<Item>> out;
  if (level <= 0) return out;
  auto table = DataHolder::Instance().GetDatas<Item>();
  if (!table) return out;
  for (const auto& item : *table) {
    if (static_cast<int32_t>(out.size()) >= level) break;
    if (item && item->isAvailable && item->itemType == ItemType::Vip) out.push_back(item);
  }
  return out;
}

void CharacterData::UpdateVipReward() {
  const int32_t level = GetVipLevel();
  if (level == 0) {
    playerDailyRewards.clear();
    // Bonuses with vipLevel -1 survive the loss of all levels; those granted below carry their
    // item's id and are removed.
    std::erase_if(playerVipStats, [](const std::shared_ptr<PlayerVipStat>& s) { return !s || s->vipLevel != -1; });
    return;
  }
  IDataHub* hub = DataHub();
  for (const auto& item : GetVipItems(level)) {
    const int32_t itemId = item->id;
    // A reward entry for the item marks it as already granted, which keeps a repeated call from
    // granting it twice. Removing a claimed entry from the list would let the item be granted
    // again.
    const bool rewarded = std::any_of(playerDailyRewards.begin(), playerDailyRewards.end(),
                                      [&](const auto& r) { return r && r->itemId == itemId; });
    if (rewarded) {
      UpdateVipStatLevel(*item, itemId);
      continue;
    }
    auto once = std::make_shared<PlayerDailyReward>();
    once->itemId = itemId;
    once->boxId = item->boxId;
    once->remaining = 1;
    once->itemType = ItemType::Vip;
    once->rewardState = RewardState::Ready;
    playerDailyRewards.push_back(once);
    if (!item->dailyBoxIds.empty()) {
      // Copies the one-time entry and changes only the box and the count. A remaining of -1 marks
      // it as daily: ResetDailyPlayerVipStat looks for that value.
      auto daily = std::make_shared<PlayerDailyReward>(*once);
      daily->boxId = item->dailyBoxIds.front();
      daily->remaining = -1;
      playerDailyRewards.push_back(daily);
    }
    for (const auto& stat : item->vipStats) {
      if (!stat) continue;
      if (!IsStackingBonus(stat->vipBonusType)) {
        auto held = GetPlayerVipStat(stat->vipBonusType);
        if (held) {
          // Only the level moves to the newer item. The held value stays, and the hub is not asked
          // to process the bonus again.
          held->vipLevel = itemId;
          continue;
        }
      }
      auto bonus = std::make_shared<PlayerVipStat>(stat->vipBonusType, itemId, stat->value);
      playerVipStats.push_back(bonus);
      if (hub) hub->ProcessPlayerVipStat(*this, *bonus);
    }
  }
}

// UpdateVipReward calls this in table order, so when several granted items share an automation
// bonus, the last of them leaves its id on it. Values are not touched, and other kinds of bonus
// are skipped.
void CharacterData::UpdateVipStatLevel(const Item& item, int32_t vipLevel) {
  const auto& automation = ListVipStatAuto();
  for (const auto& stat : item.vipStats) {
    if (!stat) continue;
    const bool isAutomation = std::find(automation.begin(), automation.end(), stat->vipBonusType) != automation.end() ||
                              IsVipTypeAutomationTile(stat->vipBonusType);
    if (!isAutomation) continue;
    for (const auto& held : playerVipStats) {
      if (!held || held->vipBonusType != stat->vipBonusType) continue;
      held->vipLevel = vipLevel;
      BattleManagerLog::Log(GameLogType::Debug, id.str() + " update vip Level");
    }
  }
}

// The value is not compared, so a bonus whose configured amount has changed still counts as held.
bool CharacterData::ContainsVipStat(const PlayerVipStat& playerVipStat) const {
  return std::any_of(playerVipStats.begin(), playerVipStats.end(), [&](const auto& s) {
    return s && s->vipBonusType == playerVipStat.vipBonusType && s->vipLevel == playerVipStat.vipLevel;
  });
}

// Rebuilds the bonuses from the current level alone: entries with vipLevel -1 go too, and every
// stat gets its own entry, with no merging by type. The daily rewards stay as they are.
void CharacterData::ResetVipStat() {
  playerVipStats.clear();
  IDataHub* hub = DataHub();
  for (const auto& item : GetVipItems(GetVipLevel())) {
    for (const auto& stat : item->vipStats) {
      if (!stat) continue;
      auto bonus = std::make_shared<PlayerVipStat>(stat->vipBonusType, item->id, stat->value);
      playerVipStats.push_back(bonus);
      if (hub) hub->ProcessPlayerVipStat(*this, *bonus);
    }
  }
}

float CharacterData::GetVipStatValue(VipBonusType vipBonusType) const {
  float total = 0;
  for (const auto& s : playerVipStats)
    if (s && s->vipBonusType == vipBonusType) total += s->vipValue;
  return total;
}

// Returns the first match as the shared entry itself, so a change made through it, as in
// UpdateVipReward, alters the record.
std::shared_ptr<PlayerVipStat> CharacterData::GetPlayerVipStat(VipBonusType vipBonusType) const {
  for (const auto& s : playerVipStats)
    if (s && s->vipBonusType == vipBonusType) return s;
  return nullptr;
}

// Adds up all types that count as automation tiles, where GetVipStatValue sums a single type.
float CharacterData::GetVipStatAutomationTileValue() const {
  float total = 0;
  for (const auto& s : playerVipStats)
    if (s && IsVipTypeAutomationTile(s->vipBonusType)) total += s->vipValue;
  return total;
}

// Only claimed daily entries become ready again. One-time entries have a remaining of 1 and stay
// claimed, and an unclaimed daily one does not build up.
void CharacterData::ResetDailyPlayerVipStat() {
  for (const auto& reward : playerDailyRewards)
    if (reward && reward->remaining == -1 && reward->rewardState == RewardState::Rewarded)
      reward->rewardState = RewardState::Ready;
}

void CharacterData::AddDailyPlayerVipStat() {
  IDataHub* hub = DataHub();
  for (const auto& item : GetVipItems(GetVipLevel())) {
    for (const auto& stat : item->vipStats) {
      if (!stat) continue;
      auto bonus = std::make_shared<PlayerVipStat>(stat->vipBonusType, item->id, stat->value);
      // Skips a bonus already held for the same type and item, so a second run at the same level
      // adds nothing and the hub processes only new entries.
      if (ContainsVipStat(*bonus)) continue;
      playerVipStats.push_back(bonus);
      if (hub) hub->ProcessPlayerVipStat(*this, *bonus);
    }
  }
}

}  // namespace KDR::DataModels::BaseModels
