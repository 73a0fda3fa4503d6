/*
 * Fills the snapshot of a player that quest checks read, either from the local client's session or
 * from a server record. Both mappings begin with ResetParams, so whatever a source cannot supply
 * stays at its default and does not carry over from the character mapped before. On the server the
 * record is read first and the live player object, when there is one, then overrides part of it.
 * statData may be shared with the live player, so code that builds stats must start from a new
 * object and not add to the one held.
 */
#include "quests/rules/QuestProperties.h"

#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "characters/ports/ICharacterInventory.h"
#include "characters/ports/ICharacterItems.h"
#include "data/ports/IClientClanManager.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/ServerConfig.h"
#include "events/ClientQuestManager.h"
#include "platform/engine/Service.h"
#include "session/ClientManager.h"

namespace KDR::QuestModule {

namespace BM = ::KDR::DataModels::BaseModels;

namespace {

// A player without that container gives an empty list. The list is new, but its entries are the
// player's own item objects.
QuestProperties::Equipments ItemsOf(const PlayerBehavior& player, ItemContainerKind kind) {
  QuestProperties::Equipments out{};
  if (const ICharacterItems* items = player.GetItemContainer(kind))
    for (const auto& item : items->GetEquipments()) out.push_back(item);
  return out;
}

// A copy of the list, so a check never walks a list the record changes meanwhile.
QuestProperties::Equipments Copy(const BM::EquipmentList& list) {
  // A null list gives an empty one. The items themselves are shared with the record, so a change
  // inside an item still shows in the snapshot.
  QuestProperties::Equipments out{};
  if (!list.IsNull())
    for (const auto& item : list) out.push_back(item);
  return out;
}

// The counters the player object keeps: the character's own and those of its map component.
void MapLiveCounters(QuestProperties& p, PlayerBehavior& player) {
  // These assignments replace what the snapshot held, so on the server they must come after the
  // record's values.
  p.killMobNumber = player.GetKillMobNumber();
  p.killBossNumber = player.GetKillBossNumber();
  p.killPlayerNumber = player.GetKillPlayerNumber();
  p.trophy = player.GetTrophy();
  p.craftNumber = player.GetCraftNumber();
  p.chestNumber = player.GetChestNumber();
  p.killMobFireCraftNumber = player.GetKillMobFireCraftNumber();
  // With no map component of this type, the five counters below keep what they had: zero on the
  // client, the record's values on the server.
  if (const auto* map = dynamic_cast<const PlayerMap*>(player.characterMap)) {
    p.teamBattleArenaCount = map->syncTeamBattleArenaCount;
    p.killPlayerInTeamBattle = map->syncKillPlayerInTeamBattle;
    p.todayHitMap = map->syncTodayHitMapNumber;
    p.mergeNumber = map->syncMergeNumber;
    p.miraPurchaseNumber = map->syncMirraPurchase;
  }
  // An unknown area becomes Zone, the same default that ResetParams sets.
  p.runtimAreaType = player.GetRuntimeAreaType().value_or(BM::RuntimeAreaType::Zone);
  p.runtimeZoneType = player.GetRuntimeZoneType();
}

}  // namespace

// Leaves startSeasonDay as it is; that text is the fallback of GetStartSeasonDay.
void QuestProperties::ResetParams() {
  isVip = false;
  // The counters are listed by address so that one loop clears them. A counter added to the class
  // must be listed here too, or it keeps the previous character's value whenever a mapping does
  // not set it.
  for (int32_t* counter : {&killMobNumber,
                           &killBossNumber,
                           &killPlayerNumber,
                           &gold,
                           &diamond,
                           &shard,
                           &arenaCoin,
                           &achievementQuestPoint,
                           &seasonQMShop,
                           &seasonIapValue,
                           &arenaCount,
                           &clanArenaCount,
                           &teamBattleArenaCount,
                           &killPlayerInTeamBattle,
                           &trophy,
                           &questScore,
                           &craftNumber,
                           &chestNumber,
                           &numberLoginOnSeason,
                           &todayHitMap,
                           &mergeNumber,
                           &miraPurchaseNumber,
                           &dailyQuestPoint,
                           &loginPoint,
                           &cyclicQuestPoint,
                           &clanDailyQuestPoint,
                           &questProgress,
                           &killMobFireCraftNumber})
    *counter = 0;
  inventory = Equipments{};
  equipments = Equipments{};
  ingredients = Equipments{};
  runtimAreaType = BM::RuntimeAreaType::Zone;
  runtimeZoneType = BM::RuntimeZoneType::None;
  equipIdToCheck.clear();
  clanId.clear();
  username.clear();
  // A new object and not a cleared one: the old pointer may be the live player's own stats, and
  // clearing those in place would wipe them for the player.
  statData = std::make_shared<BM::StatData>();
}

// Maps in order of what is available: first the quest answers, then the local player object, its
// bag, the session and the clan.
void QuestProperties::ClientMapping() {
  ResetParams();
  // The counts of the server's quest answers hold with or without the player's object.
  if (const ClientQuestManager* quests = ClientQuestManager::Instance()) {
    achievementQuestPoint = quests->GetAchievementQuestPoint_Statistic();
    questScore = quests->GetQuestScore();
    numberLoginOnSeason = quests->GetNumberLoginOnSeason_Statistic();
    dailyQuestPoint = quests->GetMyDailyQuestPoint_Statistic();
    loginPoint = quests->GetLoginPoint();
    cyclicQuestPoint = quests->GetCyclicQuestPoint_Statistic();
  }
  ClientManager* session = ClientManager::Instance();
  auto* player = session ? dynamic_cast<PlayerBehavior*>(session->myCharacterObject()) : nullptr;
  // Without a player object the mapping ends here with only the quest answer counts set. Past this
  // line session is non-null as well, since player was reached through it.
  if (!player) return;
  MapLiveCounters(*this, *player);
  if (const auto* bag = player->GetComponent<ICharacterInventory>()) {
    // A currency for which the bag gives no balance counts as 0, so a check on it reads as having
    // none.
    gold = bag->GetCurrencyBalance(BM::CurrencyID::Gold).value_or(0);
    diamond = bag->GetCurrencyBalance(BM::CurrencyID::Diamond).value_or(0);
    shard = bag->GetCurrencyBalance(BM::CurrencyID::Shard).value_or(0);
    arenaCoin = bag->GetCurrencyBalance(BM::CurrencyID::ArenaCoin).value_or(0);
  }
  seasonQMShop = session->mySeasonQMShop;
  arenaCount = session->GetMyPvPCount();
  clanArenaCount = session->GetMyClanWarCount();
  isVip = session->GetMyLoginBattlePass();
  // Without a clan manager or clan data the points stay at the 0 set by ResetParams.
  if (const IClientClanManager* clans = platform::Service<IClientClanManager>::Get())
    if (const auto clan = clans->clanData()) clanDailyQuestPoint = clan->clanDailyQuestPoint;
  inventory = ItemsOf(*player, ItemContainerKind::Inventory);
  equipments = ItemsOf(*player, ItemContainerKind::Equipment);
  ingredients = ItemsOf(*player, ItemContainerKind::Ingredient);
  clanId = player->clanId.Value().str();
  // Shares the player's object and does not copy it, so stats that change in it later show through
  // the snapshot. A player without stats leaves the empty object made by ResetParams.
  if (player->statData) statData = player->statData;
}

// Works with or without a player object. With live null the area and zone stay at Zone and None,
// because nothing here reads them from the record.
void QuestProperties::ServerMapping(const BM::CharacterData& c, PlayerBehavior* live) {
  ResetParams();
  killMobNumber = c.killMobNumber;
  killBossNumber = c.killBossNumber;
  killPlayerNumber = c.killPlayerNumber;
  trophy = c.trophy;
  craftNumber = c.craftNumber;
  chestNumber = c.chestNumber;
  killMobFireCraftNumber = c.mobfireCraftPoint;
  teamBattleArenaCount = c.teamBattleArenaCount;
  killPlayerInTeamBattle = c.killPlayerInTeamBattle;
  todayHitMap = c.todayHitMapNumber;
  mergeNumber = c.mergeNumber;
  miraPurchaseNumber = c.miraPurchaseNumber;
  gold = c.gold;
  diamond = c.diamond;
  shard = c.shard;
  arenaCoin = c.arenaCoin;
  achievementQuestPoint = c.achievementQuestPoint;
  seasonQMShop = c.seasonQMShop;
  arenaCount = c.arenaCount;
  clanArenaCount = c.clanArenaCount;
  questScore = c.questScore;
  numberLoginOnSeason = c.numberLoginOnSeason;
  dailyQuestPoint = c.dailyQuestPoint;
  loginPoint = c.loginPoint;
  cyclicQuestPoint = c.cyclicQuestPoint;
  questProgress = c.progress;
  isVip = c.isVip;
  inventory = Copy(c.inventory);
  equipments = Copy(c.equipments);
  ingredients = Copy(c.ingredients);
  clanId = c.clanId.str();
  username = c.id.str();
  // The record holds only the clan's id, so the points are looked up through the hub. A character
  // without a clan, or a clan that is not found, keeps 0.
  if (!clanId.empty())
    if (BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get())
      if (const auto clan = hub->GetClanData(clanId)) clanDailyQuestPoint = clan->clanDailyQuestPoint;
  // Comes after the record so that the live values win: with 40 kills in the record and 43 on the
  // player object, the snapshot ends at 43.
  if (live) {
    MapLiveCounters(*this, *live);
    questProgress = live->GetProgress();
    // The return matters: the loop after this block adds item stats to statData, and on the shared
    // object that would raise the live player's own stats. Reaching the loop means statData is
    // still the empty one from ResetParams.
    if (live->statData) {
      statData = live->statData;
      return;
    }
  }
  // No player object to ask: the stats that the worn items give.
  for (const auto& item : equipments)
    if (item) statData->AddStats(item->GetStats(item->level), item->equipmentType);
}

bool QuestProperties::IsTournament() const {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // Without a hub the answer is false, so no tournament is assumed.
  return hub && hub->IsTournament();
}

std::string QuestProperties::GetStartSeasonDay() const {
  // The server config's date comes first; the snapshot's own text is used only when there is no
  // hub or no config.
  if (const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get())
    if (const auto config = hub->GetServerConfig()) return config->startSeasonDate.str();
  return startSeasonDay;
}

void QuestProperties::CalculatorStat() {
  // Replaces the object before adding, so repeated calls do not pile up and stats shared with a
  // live player are left alone.
  statData = std::make_shared<BM::StatData>();
  for (const auto& item : equipments) {
    if (!item || item->equipmentType != BM::EquipmentType::All) continue;
    statData->AddStats(item->GetStats(item->level), item->equipmentType);
  }
}

}  // namespace KDR::QuestModule
