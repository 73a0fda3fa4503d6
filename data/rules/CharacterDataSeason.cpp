// The season reset of a character record, the reset item selection it shares with the tournament
// reset, title expiry, and the protected items of the wallet.
#include <algorithm>
#include <chrono>

#include "core/log/BattleManagerLog.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/ports/IQuestManager.h"
#include "data/ports/IWorld.h"
#include "data/records/CharacterData.h"
#include "data/records/DataHubQueries.h"
#include "data/records/ItemPrices.h"
#include "data/records/Quest.h"
#include "data/rules/CharacterHub.h"
#include "data/static/DataHolder.h"
#include "platform/engine/Random.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"

namespace KDR::DataModels::BaseModels {

namespace DU = ::KDR::DataModel::Utils::DataUtils;
namespace Num = ::KDR::Numeric;

namespace {

// Ingredients and event items form one group for the reset. GetResetItems pays nothing for them in
// either mode, and RevertProtectedItems leaves them out of its valuation.
bool IsIngredientKind(EquipmentType type) {
  return type == EquipmentType::Ingredient || type == EquipmentType::EventItem;
}

// Whether a quest's progress counts from the season's start: its goal is a season counter or a
// currency that the reset takes back to zero.
bool CountsFromSeasonStart(QuestType questType, const QuestLevelData& level, bool tutorialRule) {
  const auto type = static_cast<int32_t>(questType);
  // Types numbered below 6 count in both modes, so renumbering QuestType changes which quests are
  // rebased.
  if (type < 6) return true;
  // The two modes differ in one extra type each: GoldNumber when tutorialRule is false,
  // KillMobSpecific when it is true.
  if (!tutorialRule && questType == QuestType::GoldNumber) return true;
  if (tutorialRule && questType == QuestType::KillMobSpecific) return true;
  // The currency test reads the type from the level, not from the questType argument. For the main
  // quest these are two separate fields, because Reset passes the type of the quest there.
  return level.questType == QuestType::HaveCurrency &&
         (level.currencyRequire == CurrencyID::Gold || level.currencyRequire == CurrencyID::PlayerTrophy ||
          level.currencyRequire == CurrencyID::CraftScore);
}

// Rebases a quest on counters that start again at zero. With initialValue 40 and requireValue 50,
// ten more are needed, so the pair becomes 0 and 10. The subtraction has to come first, since the
// next line wipes the value it uses.
void RestartProgress(QuestData& questData) {
  questData.requireValue = Num::WrapSub(questData.requireValue, questData.initialValue);
  questData.initialValue = 0;
}

// An item qualifies only if its card is marked for season reset, since the reset would leave other
// items in place anyway. Of those it takes crafted base equipment, elixirs, and summons whose card
// may go to the market. A missing card means no protection.
bool IsProtectedItem(const Equipment& equipment, const Card* card) {
  if (!card || !card->isSeasonReset) return false;
  return (equipment.IsBaseEquipment() && equipment.IsCrafted()) || equipment.IsElixir() ||
         (card->equipmentType == EquipmentType::Summon && card->canPutToMarket);
}

// Only the first cost entry decides: an ingredient priced in Gold first qualifies, one with Gold
// in a later entry does not. Event items are not covered, although IsIngredientKind groups them
// with ingredients.
bool IsProtectedIngredient(const Equipment& equipment, const Card* card) {
  return card && equipment.equipmentType == EquipmentType::Ingredient && card->isSeasonReset && !card->cost.empty() &&
         card->cost.front() && card->cost.front()->GetCurrencyType() == CurrencyID::Gold;
}

// Moves the items of `source` that `rule` selects to the end of `target`, in order.
template <class Rule>
void MoveProtected(EquipmentList& source, EquipmentList& target, Rule rule, const std::string* logPrefix) {
  // Matches are collected first and removed after the loop, because erasing from source while
  // iterating over it would invalidate the iteration.
  EquipmentList moved;
  for (const auto& item : source) {
    if (!item) continue;
    auto card = FindCard(item->itemId);
    if (!rule(*item, card.get())) continue;
    moved.push_back(item);
    // Both rules reject a missing card, so card is not null here. A new rule used with a log
    // prefix has to reject it too.
    if (logPrefix) BattleManagerLog::Log(GameLogType::Debug, *logPrefix + EnumName(card->equipmentType));
  }
  RemoveEach(source, moved);
  for (const auto& item : moved) target.push_back(item);
}

}  // namespace

// ---- reset item selection

CharacterData::ResetItems CharacterData::GetResetItems(const EquipmentList& source, bool isTournamentReset) const {
  // Selects without changing source; callers remove the items and credit the diamond and shard
  // sums themselves. That lets RevertProtectedItems use the same code purely to price a list.
  ResetItems out;
  for (const auto& item : source) {
    if (!item) continue;
    auto card = FindCard(item->itemId);
    if (isTournamentReset) {
      // A tournament reset goes by origin alone: madeBy has to contain TOURNAMENT_ID, and the
      // card's season flag plays no part.
      if (item->madeBy.empty() || item->madeBy.find(TOURNAMENT_ID) == std::string::npos) continue;
    } else if (IsIngredientKind(item->equipmentType)) {
      // An unknown card is treated in opposite ways in a season reset: an ingredient or event item
      // without a card is selected, while other equipment without one is kept.
      if (!card || card->isSeasonReset) out.items.push_back(item);
      continue;
    } else if (!card || !card->isSeasonReset) {
      continue;
    }
    // Reached by ingredient kinds only in a tournament reset, as the season branch has already
    // dealt with them above.
    if (IsIngredientKind(item->equipmentType)) {
      out.items.push_back(item);
    } else if (item->equipmentType == EquipmentType::SkinTitle) {
      continue;  // titles outlive every reset
    } else if (card && card->equipmentType == EquipmentType::Summon) {
      // Summons are tested before crafted items, so a crafted summon pays its sell cost in
      // diamonds and no shards.
      out.items.push_back(item);
      out.diamond = Num::WrapAdd(out.diamond, ItemPrices::GetSellCost(*item).value);
    } else if (item->IsCrafted()) {
      out.items.push_back(item);
      out.shard = Num::WrapAdd(out.shard, ItemPrices::GetShardCost(*item).value);
    } else {
      // What is left, such as uncrafted equipment, is selected with no compensation.
      out.items.push_back(item);
    }
  }
  return out;
}

// ---- titles and VIP at the season's end

void CharacterData::ResetTitleStat(int32_t newSeasonId, const std::shared_ptr<Equipment>& currentTitle) {
  // The worn title is passed in separately because the loop covers only titleEquipment. A title
  // present in both places is handled twice with the same outcome, since clearing its stats again
  // changes nothing.
  if (currentTitle && !currentTitle->madeBy.empty()) TryResetTitleStat(newSeasonId, *currentTitle);
  for (const auto& title : titleEquipment)
    if (title && title->equipmentType == EquipmentType::SkinTitle && !title->madeBy.empty())
      TryResetTitleStat(newSeasonId, *title);
}

void CharacterData::TryResetTitleStat(int32_t newSeasonId, Equipment& title) {
  int32_t lastSeason = 0;
  // For a title, madeBy is expected to hold a season number as text. If it does not parse, the
  // title loses its stats as though expired, and the error is logged; the title itself stays.
  if (!TryParseInt32(title.madeBy, lastSeason)) {
    title.stats = StatValueList();
    BattleManagerLog::Log(GameLogType::Error, Num::FormatText("{0} Title Error : SeasonId {1} ItemID: {2}", id.str(),
                                                              title.madeBy.str(), title.itemId));
    return;
  }
  // With newSeasonId 8, a title marked "7" loses its stats and one marked "8" keeps them.
  if (lastSeason < newSeasonId) title.stats = StatValueList();
}

void CharacterData::ResetVipEndSeason() {
  // Both lists are emptied before UpdateVipReward runs, so it starts from no rewards and no stats
  // of the old season.
  playerDailyRewards.clear();
  playerVipStats.clear();
  UpdateVipReward();
}

// ---- the season reset

void CharacterData::GrantLeaderboardReward(LeaderboardRewardEntry& entry, const Box& box) {
  IDataHub* hub = DataHub();
  // The lambda reads the fields through this on each call, so the same text shows the balances
  // before and after the grant.
  const auto fangs = [this] {
    return Num::FormatText("Player {0} have RexFang: {1} | LegendFang: {2} | MythicFang: {3}", id.str(), rexFang,
                           legendFang, mythicFang);
  };
  BattleManagerLog::Log(GameLogType::Info, "[LeaderboardReward] Before receive Fang, " + fangs());

  // Packs are split by how they are delivered: the three fang currencies go straight to the
  // character, and the rest, other currencies included, travel together as JSON in one mail.
  platform::List<std::shared_ptr<ItemPack>> fangPacks;
  platform::List<std::shared_ptr<ItemPack>> mailPacks;
  for (const auto& pack : hub->GetItemPacksFromBox(box)) {
    if (!pack) continue;
    // The cast means something only for currency packs. Item ids of other classes may share these
    // numbers, which is why isFang checks the class first.
    const auto currency = static_cast<CurrencyID>(pack->itemId);
    const bool isFang =
        pack->itemClass == ItemClass::Currency &&
        (currency == CurrencyID::RexFang || currency == CurrencyID::LegendFang || currency == CurrencyID::MythicFang);
    (isFang ? fangPacks : mailPacks).push_back(pack);
  }
  if (!fangPacks.empty()) ReceiveCurrencies(GetCurrencyFromItemPacks(fangPacks), BoxSourceType::None);
  if (!mailPacks.empty()) {
    if (hub) {
      hub->CreateMail({id.str()}, platform::ToJsonText(mailPacks), "System", "Leaderboard Reward",
                      "Season leaderboard reward has been sent to your mailbox.");
    } else {
      BattleManagerLog::Log(GameLogType::Error, id.str() + " Leaderboard reward of box " + std::to_string(box.id) +
                                                    " could not be mailed: there is no mail service");
    }
  }
  BattleManagerLog::Log(
      GameLogType::UserTracking,
      id.str() + " " +
          Num::FormatText("Claim Leaderboard Give Boxid: {0} | LeaderboardType: {1}", box.id, entry.leaderboardType));
  BattleManagerLog::Log(GameLogType::Info, "[LeaderboardReward] After receive Fang, " + fangs());
  // Reset grants only Pending entries, so this status is what keeps the same reward from being
  // paid twice.
  entry.status = RewardStatus::Claimed;
  entry.claimedAt = DU::TimeToString(platform::DateTime::UtcNow());
}

void CharacterData::GrantAchievements(platform::List<std::shared_ptr<QuestData>>& list, bool defaultAchievementRule) {
  IQuestManager* checker = platform::Service<IQuestManager>::Get();
  // The checker is given this character once, before the loop asks it about single quests.
  if (checker) checker->Prepare(*this);
  const auto& registry = DataHolder::Instance();
  // The loop walks a copy of the list, so changes to the member list while boxes are being
  // received cannot invalidate it. The copied pointers still lead to the same entries, so the
  // Rewarded state set below reaches the originals.
  const platform::List<std::shared_ptr<QuestData>> entries = list;
  for (const auto& entry : entries) {
    if (!entry || entry->questState == QuestState::Rewarded) continue;
    const QuestCheckResult result = checker ? checker->CheckQuest(*entry) : QuestCheckResult{};
    if (result.errorCode != ErrorCode::Success) continue;
    auto quest = registry.GetData<Quest>(entry->questId);
    auto level = quest ? quest->GetLevel(*entry) : nullptr;
    // An entry whose quest or level is not in the registry is skipped and stays unrewarded.
    if (!quest || !level) continue;
    // Only the call for the ordinary achievements sets defaultAchievementRule; boxes of team
    // battle achievements are received with isAllStat false.
    const bool isAllStat = defaultAchievementRule && Quest::IsDefaultAchievement(quest->questType);
    for (int32_t boxId : level->boxIds)
      if (auto box = registry.GetData<Box>(boxId)) ReceiveBox(box.get(), BoxSourceType::None, isAllStat);
    entry->questState = QuestState::Rewarded;
  }
}

void CharacterData::Reset(int32_t newSeasonId) {
  const auto local = [this](GameLogType type, const std::string& text) {
    BattleManagerLog::Log(type, id.str() + " " + text);
  };
  IDataHub* hub = DataHub();
  auto wallet = hub ? hub->GetWalletData(id) : nullptr;
  // Checked before anything is changed, so a missing wallet leaves the character as it was.
  if (!wallet) {
    local(GameLogType::Error, "reset error. Wallet Data not found");
    return;
  }
  const auto& registry = DataHolder::Instance();

  // Rewards of the season that ends are granted; those two seasons older are dropped.
  for (std::size_t i = leaderboardRewards.size(); i-- > 0;) {
    // Walking from the back keeps the indexes still to be visited valid after an erase. seasonId
    // is still the ending season here: if it is 7, entries of season 5 and older are dropped,
    // those of 6 are kept, and pending ones of 7 are granted. The 64-bit casts keep the
    // subtraction from overflowing.
    auto entry = leaderboardRewards[i];
    if (!entry) continue;
    if (static_cast<int64_t>(entry->seasonId) < static_cast<int64_t>(seasonId) - 1) {
      leaderboardRewards.erase(leaderboardRewards.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (entry->seasonId == seasonId && entry->status == RewardStatus::Pending) {
      if (auto box = registry.GetData<Box>(entry->boxId)) GrantLeaderboardReward(*entry, *box);
    }
  }

  wallet->Reset(newSeasonId);
  lastUpdate = DU::TimeToString(platform::DateTime::Now());

  // Remembers the worn title for ResetTitleStat. If several titles are equipped, the last one in
  // the list wins.
  std::shared_ptr<Equipment> currentTitle;
  for (const auto& item : equipments)
    if (item && item->equipmentType == EquipmentType::SkinTitle) currentTitle = item;

  // Selection, payment and removal go list by list, so each item is priced while still in its list
  // and credited once.
  for (EquipmentList* list : {&equipments, &inventory}) {
    ResetItems removed = GetResetItems(*list, false);
    diamond = Num::WrapAdd(diamond, removed.diamond);
    shard = Num::WrapAdd(shard, removed.shard);
    RemoveEach(*list, removed.items);
  }
  // Only the selected items matter here, since ingredient kinds add nothing to the diamond or
  // shard sums.
  RemoveEach(ingredients, GetResetItems(ingredients, false).items);

  // Achievements are judged while the season's counters still hold their values and before the
  // lists are replaced further down. Coming after the item removal, it also keeps the reset from
  // sweeping up equipment that the boxes add.
  GrantAchievements(achievements, true);
  GrantAchievements(achievementsTeamBattle, false);
  ResetTitleStat(newSeasonId, currentTitle);
  ResetVipEndSeason();

  // Switched only now, because the leaderboard loop above compares entries with the old season id.
  seasonId = newSeasonId;
  effects.clear();
  buffs.clear();

  // Season counters are added to the lifetime totals here and zeroed below; swapping the two steps
  // would lose the season's share. Despite its name, totalPlayerTime is one of the season
  // counters: it feeds totalTimePlay and is then cleared.
  totalCraftNumber = Num::WrapAdd(totalCraftNumber, craftNumber);
  totalTimePlay = Num::WrapAdd(totalTimePlay, totalPlayerTime);
  totalMergeNumber = Num::WrapAdd(totalMergeNumber, mergeNumber);
  totalChestNumber = Num::WrapAdd(totalChestNumber, chestNumber);
  totalKillPlayerNumber = Num::WrapAdd(totalKillPlayerNumber, killPlayerNumber);
  totalKillMobNumber = Num::WrapAdd(totalKillMobNumber, killMobNumber);
  totalKillBossNumber = Num::WrapAdd(totalKillBossNumber, killBossNumber);

  achievementRerollNumber = 0;
  bonusV3TransferTicket = 0;
  // Takes one off the name change count per season, but not below 3: 5 becomes 4, 4 becomes 3, and
  // 3 or less stays.
  if (changeNameNumber >= 4) --changeNameNumber;

  memberRole = MemberRole::Member;
  isVip = false;
  gold = 0;
  skinExchange = 1;
  rexFang = legendFang = mythicFang = 0;
  achievementQuestPoint = dailyQuestPoint = loginPoint = 0;
  health = 100;
  protectionTime = Num::WrapAdd(hub->ClanTrophyReset(), Num::WrapMul(3600, hub->GetSeasonDays()));
  teamId = "";
  clanId = "";
  lastTimeAddReviveClanVillage = "";
  // The list holds addresses so that one loop clears the members themselves. A new int32_t counter
  // that lasts one season belongs here, and if it has a lifetime total, it must be added to that
  // total above.
  for (int32_t* counter : {&killMobNumber,
                           &killBossNumber,
                           &craftNumber,
                           &mergeNumber,
                           &clanScore,
                           &trophy,
                           &chestNumber,
                           &killPlayerNumber,
                           &arenaCount,
                           &clanArenaCount,
                           &teamBattleArenaCount,
                           &killPlayerInTeamBattle,
                           &questScore,
                           &seasonQMShop,
                           &seasonPrisonNumber,
                           &mobfireCraftPoint,
                           &todayCaptchaHitmap,
                           &seasonCaptchaHitmap,
                           &clanPurchasePetNumber,
                           &anbePurchaseNumber,
                           &totalPlayerTime,
                           &seasonUndeadChestNumber,
                           &seasonCenterLaneChestNumber,
                           &seasonTeamBattleScore})
    *counter = 0;

  if (questData) {
    // With the counters back at zero, an old starting value would put the goal out of step, so
    // quests measured by them are rebased. Other quests keep their progress.
    auto quest = registry.GetData<Quest>(questData->questId);
    auto level = quest ? quest->GetLevel(*questData) : nullptr;
    if (quest && level && CountsFromSeasonStart(quest->questType, *level, false)) RestartProgress(*questData);
  }
  if (tutorial) {
    auto quest = registry.GetData<Quest>(tutorial->questId);
    // The tutorial is judged by the type of its current level, whereas the main quest above is
    // judged by the type of the quest.
    auto level = quest ? quest->GetLevel(*tutorial) : nullptr;
    if (!quest)
      BattleManagerLog::Log(GameLogType::Warning, id.str() + " tutorial null. Id " + std::to_string(tutorial->questId));
    else if (level && CountsFromSeasonStart(level->questType, *level, true))
      RestartProgress(*tutorial);
  }

  dailyQuestDataQuestPoint = nullptr;
  // The achievement lists can go now, since finished entries were paid out above; unfinished ones
  // are dropped without a reward.
  achievements = platform::List<std::shared_ptr<QuestData>>();
  achievementsTeamBattle = platform::List<std::shared_ptr<QuestData>>();
  continuousLogin = platform::List<std::shared_ptr<QuestData>>();
  dailyQuestDatas = platform::List<std::shared_ptr<QuestData>>();
  dailyQuestCreateTime = "";
  numberLoginOnSeason = 0;
  clanDailyQuestData = platform::List<std::shared_ptr<QuestData>>();
  clanDailyQuestDataQuestPoint = platform::List<std::shared_ptr<QuestData>>();
  numberRollSeasonEvent = 0;
  numberRollSeasonEventFree = 0;

  // A character left in the center or undead land starts the season near the world's origin.
  const platform::Vector2Int tile{Num::ToInt32(posX), Num::ToInt32(posY)};
  const IWorld* lands = platform::Service<IWorld>::Get();
  // Without a world service the land counts as CenterLand, so the character is moved near the
  // origin rather than left at a spot that cannot be checked.
  const LandType land = lands ? lands->GetLandType(tile) : LandType::CenterLand;
  if (land == LandType::CenterLand || land == LandType::UndeadLand) {
    const auto seed = static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    platform::RandomGenerator rng(seed);
    posX = static_cast<float>(rng.Range(-5, 5));
    posY = static_cast<float>(rng.Range(-5, 5));
  }

  // Both records are saved at the very end, after all changes to them in memory.
  hub->SaveWalletData(*wallet);
  hub->SaveCharacterData(*this);
  local(GameLogType::UserTracking, "Characterdata was reset succesfully " + std::to_string(newSeasonId));
}

// ---- protected items

void CharacterData::ProtectItems(WalletData& walletData) {
  // Moves items out of the reach of GetResetItems, so it has to run before Reset, which would
  // otherwise remove them. Items from the character and from the wallet go to separate lists.
  // Nothing is saved here; that is left to the caller.
  const std::string inventoryLog = id.str() + " Protected inventory ";
  const std::string walletLog = id.str() + " Protected wallet ";
  // madeBy stays as it is: the revert pays shards for the crafted items among them.
  MoveProtected(equipments, walletData.protectedCharacterItems, IsProtectedItem, nullptr);
  MoveProtected(inventory, walletData.protectedCharacterItems, IsProtectedItem, &inventoryLog);
  MoveProtected(ingredients, walletData.protectedCharacterItems, IsProtectedIngredient, nullptr);
  MoveProtected(walletData.nfts, walletData.protectedWalletItems, IsProtectedItem, &walletLog);
  MoveProtected(walletData.ingredients, walletData.protectedWalletItems, IsProtectedIngredient, nullptr);

  const std::size_t c = walletData.protectedCharacterItems.size();
  const std::size_t w = walletData.protectedWalletItems.size();
  if (c + w >= 1)
    BattleManagerLog::Log(GameLogType::UserTracking, id.str() + " Protected " + std::to_string(c + w) +
                                                         " items before season reset (character: " + std::to_string(c) +
                                                         ", wallet: " + std::to_string(w) + ")");
}

void CharacterData::RevertProtectedItems() {
  IDataHub* hub = DataHub();
  auto wallet = hub ? hub->GetWalletData(id) : nullptr;
  if (!wallet) {
    BattleManagerLog::Log(GameLogType::Error, "RevertProtectedItems error. Wallet Data not found");
    return;
  }
  // The counts are taken up front because the lists are emptied below, while the saves and the log
  // still need the numbers.
  const std::size_t c = wallet->protectedCharacterItems.size();
  const std::size_t w = wallet->protectedWalletItems.size();
  if (c + w == 0) {
    BattleManagerLog::Log(GameLogType::UserTracking, id.str() + " RevertProtectedItems: no protected items to revert");
    return;
  }
  int32_t d = 0;
  int32_t s = 0;
  for (EquipmentList* list : {&wallet->protectedCharacterItems, &wallet->protectedWalletItems}) {
    if (list->empty()) continue;
    EquipmentList valued;
    // Ingredients are left out because they would add nothing to the sums; they go when the list
    // is cleared.
    for (const auto& item : *list)
      if (item && !IsIngredientKind(item->equipmentType)) valued.push_back(item);
    // Prices the items by the season rules: a summon adds diamonds, a crafted weapon adds shards,
    // and an uncrafted elixir adds nothing.
    ResetItems worth = GetResetItems(valued, false);
    d = Num::WrapAdd(d, worth.diamond);
    s = Num::WrapAdd(s, worth.shard);
    // No item goes back to the character: the revert pays out the value and empties the list.
    list->clear();
  }
  diamond = Num::WrapAdd(diamond, d);
  shard = Num::WrapAdd(shard, s);
  if (c > 0) hub->SaveCharacterData(*this);
  if (w > 0) hub->SaveWalletData(*wallet);
  BattleManagerLog::Log(GameLogType::UserTracking, id.str() + " RevertProtectedItems: reverted " +
                                                       std::to_string(c + w) + " items (diamond: +" +
                                                       std::to_string(d) + ", shard: +" + std::to_string(s) + ")");
}

// Returns true only if something was removed from the character or the wallet. False covers both a
// missing wallet and nothing to reset, and in neither case is anything saved.
bool CharacterData::ResetTournamentItems() {
  IDataHub* hub = DataHub();
  auto wallet = hub ? hub->GetWalletData(id) : nullptr;
  if (!wallet) {
    BattleManagerLog::Log(GameLogType::Error, id.str() + " ResetTournamentItems error. Wallet Data not found");
    return false;
  }
  int32_t diamonds = 0;
  int32_t shards = 0;
  // Counts items taken from the character's own lists only; removals inside the wallet show up
  // just as the two flags below.
  std::size_t count = 0;
  for (EquipmentList* list : {&equipments, &inventory, &ingredients}) {
    ResetItems removed = GetResetItems(*list, true);
    if (removed.items.empty()) continue;
    RemoveEach(*list, removed.items);
    diamonds = Num::WrapAdd(diamonds, removed.diamond);
    shards = Num::WrapAdd(shards, removed.shard);
    count += removed.items.size();
  }
  // Each result gets its own variable so that both removals run. Joined directly with ||, a
  // successful first call would skip the second.
  const bool protectedRemoved = wallet->RemoveProtectedItem();
  const bool tournamentRemoved = wallet->RemoveTournamentItem();
  const bool walletChanged = protectedRemoved || tournamentRemoved;
  if (count == 0 && !walletChanged) {
    BattleManagerLog::Log(GameLogType::UserTracking, id.str() + " ResetTournamentItems: no tournament items to reset");
    return false;
  }
  diamond = Num::WrapAdd(diamond, diamonds);
  shard = Num::WrapAdd(shard, shards);
  // Each record is written only if its own contents changed; diamonds and shards are earned only
  // from character items, so count covers them as well.
  if (count > 0) hub->SaveCharacterData(*this);
  if (walletChanged) hub->SaveWalletData(*wallet);
  BattleManagerLog::Log(GameLogType::UserTracking, id.str() + " ResetTournamentItems: reset " + std::to_string(count) +
                                                       " items (diamond: +" + std::to_string(diamonds) + ", shard: +" +
                                                       std::to_string(shards) + ")");
  return true;
}

}  // namespace KDR::DataModels::BaseModels
