// The hub's start-up routine: with the server in maintenance it loads the stored records and the
// season reset snapshot, repairs characters, clans, orders and wallets, and only then marks the
// data initialised (which starts the game-logic tick) and lets players in.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/time/DataUtilsTime.h"
#include "data/persistence/AdapterStorage.h"
#include "data/ports/IWorld.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/OrderData.h"
#include "data/records/ServerConfig.h"
#include "data/records/WalletData.h"
#include "data/records/WorldRecords.h"
#include "net/ports/IEventManager.h"
#include "net/ports/INewArenaManager.h"
#include "platform/engine/Engine.h"
#include "platform/records/Json.h"
#include "platform/savefile/AtomicFile.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/ServerConfigSettings.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::GameLogType;
using platform::DateTime;

namespace {

// Outside tournaments, the character repair takes players out of these clans. The match is on the
// exact id, case included.
constexpr std::string_view kTournamentClanIds[] = {"Asia1", "Asia5", "Asia9", "Us1"};

bool IsPlayer(const BM::CharacterData& record) { return record.characterType == BM::CharacterType::Player; }

// Tells which orders the start-up pass still examines. An order in any other state is skipped
// there, so a cancelled order is not cancelled again at the next start.
bool IsOrderOpen(BM::OrderState state) {
  return state == BM::OrderState::None || state == BM::OrderState::Active || state == BM::OrderState::Ready;
}

}  // namespace

// Load and save both take the path from here, so they work on the same file under the engine's
// persistent data folder.
std::string BattleManager::SeasonResetDataPath() const {
  return (std::filesystem::path(platform::Application::persistentDataPath()) / kSeasonResetFile).string();
}

// Replaces both in-memory reset maps with the file's contents. A missing or unreadable file is
// logged and not thrown, so start-up carries on with whatever the maps held before.
void BattleManager::LoadSeasonResetData() {
  const std::string path = SeasonResetDataPath();
  try {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    std::stringstream text;
    text << in.rdbuf();
    BM::SeasonResetData data;
    // Parsing goes into a local object before the maps are cleared. If the text is malformed, the
    // exception leaves both maps as they were instead of empty or half filled.
    platform::JsonRead(platform::ParseJson(text.str()), data);
    characterDataReset.clear();
    walletDataReset.clear();
    for (auto& [name, record] : data.characterDataReset) characterDataReset[name] = std::move(record);
    for (auto& [name, record] : data.walletDataReset) walletDataReset[name] = std::move(record);
    Log(GameLogType::GameInit, "Load Scene from Local complete");
  } catch (const std::exception& e) {
    Log(GameLogType::Error, std::string("Failed to load Season Reset data: ") + e.what());
  }
}

// Gathers both reset maps into one object and writes it as JSON. Failures end in the log and
// nothing is returned, so a caller cannot tell from the call whether the snapshot reached the
// disk.
void BattleManager::SaveSeasonResetData() {
  const std::string path = SeasonResetDataPath();
  try {
    BM::SeasonResetData data;
    for (const auto& [name, record] : characterDataReset) data.characterDataReset[name] = record;
    for (const auto& [name, record] : walletDataReset) data.walletDataReset[name] = record;
    // A crash while writing leaves the earlier snapshot whole.
    platform::WriteFileAtomic(path, platform::ToJsonText(data));
    Log(GameLogType::Info, "Season Reset data saved to " + path);
  } catch (const std::exception& e) {
    Log(GameLogType::Error, std::string("Failed to save Season Reset data: ") + e.what());
  }
}

// Counts the clans that have a name and the player characters that have an id, then logs the
// totals. Null entries and non-player characters are left out, and no record is changed.
void BattleManager::RefreshTrophyLeaderboardsAfterInitialization() {
  int32_t clans = 0, players = 0;
  for (const auto& [name, clan] : clanDatas)
    if (clan && !clan->clanName.empty()) ++clans;
  for (const auto& [name, record] : characterDatas)
    if (record && !record->id.empty() && IsPlayer(*record)) ++players;
  Log(GameLogType::GameInit, "Refreshed Trophy leaderboards after initialization. Clans: " + std::to_string(clans) +
                                 ", Players: " + std::to_string(players));
}

// Runs as a coroutine: each co_yield gives the frame back to the engine, and the routine resumes
// from that point later. Step 0 has no yield until its end, so the whole load and first repair
// happen in one go. initializeStep shows how far the routine has come, from 0 up to 7.
platform::Routine BattleManager::InitializeDataCoroutine() {
  // ---- step 0
  initializeStep = 0;
  Log(GameLogType::GameInit, "Build ID " + std::to_string(buildId));
  Log(GameLogType::GameInit, "Season Day " + std::to_string(GetSeasonDays()));
  const DateTime today = localNow();
  Log(GameLogType::GameInit, "Day of Month " + std::to_string(DateTime::DaysInMonth(today.Year(), today.Month())));
  SetIsMaintenance(true, "InitializeDataCoroutine");
  LoadStoredData();
  // A value from the settings wins. Without one, seasons below 2 require 150 arena power and later
  // ones 300, so season 1 gives 150 and season 2 gives 300.
  if (gameDataConfig_)
    gameDataConfig_->minArenaPowerRequire =
        server::ArenaMinPowerFromSettings().value_or(GetServerSeason() < 2 ? 150 : 300);
  LoadSeasonResetData();
  Log(GameLogType::GameInit, "Add top player to characters list completed");
  // This pointer may be null and is used again further down, so each use has to test it. The
  // arenas are instantiated here because the character loop looks them up by id.
  INewArenaManager* newArenas = platform::Service<INewArenaManager>::Get();
  if (newArenas) newArenas->Server_PreInstantiateAllNewArenas();

  // The scheduled arenas take up their stored teams before the character repair asks them who
  // still fights there; otherwise every bound character would lose its binding at each start.
  if (IEventManager* events = platform::Service<IEventManager>::Get()) {
    events->CreateGameEventData();
    events->CreateArenaData();
  }

  BM::IWorld* world = platform::Service<BM::IWorld>::Get();
  // With no world service registered this is false, just as when the config is absent, and
  // characters standing in UndeadLand are then moved out.
  const bool haveUndeadLand = world && world->IsConfigExist("UndeadLand");
  const bool tournament = IsTournament();
  // The repair saves records, and a save may re-register a record: walk a snapshot.
  std::vector<std::shared_ptr<CharacterData>> players;
  // The shared pointers also keep each record alive for the whole loop, even if its map entry is
  // replaced by a save.
  for (const auto& [name, record] : characterDatas)
    if (record && IsPlayer(*record)) players.push_back(record);
  for (const auto& record : players) {
    CharacterData& character = *record;
    const std::string id = character.id.str();
    CheckCharacterData(character);
    if (FixQuest(character)) SaveCharacterData(character);
    // An empty timestamp marks a character that has not yet received its revive allowance. Filling
    // it in along with the 5 revives stops later starts from topping the number up again.
    if (character.lastCreateReviveClan.empty()) {
      character.reviveClan = 5;
      character.lastCreateReviveClan = DataUtils::TimeToString(localNow());
      character.lastTimeAddReviveClanVillage = character.lastCreateReviveClan;
      // VIP levels from 8 up get the stat when its value is zero or less. The list can be null, so
      // it is replaced by an empty one before anything is appended. Being nested here, this runs
      // only for characters that have just been given their timestamp.
      if (character.GetVipLevel() > 7 && character.GetVipStatValue(VipBonusType::LimitReviveClan) <= 0) {
        if (character.playerVipStats.IsNull()) character.playerVipStats = decltype(character.playerVipStats)();
        character.playerVipStats.push_back(
            std::make_shared<PlayerVipStat>(VipBonusType::LimitReviveClan, character.GetVipLevel(), 2.0f));
        Log(GameLogType::GameInit, "Fix limit revive clan " + id);
      }
      SaveCharacterData(character);
    }
    // Unlike the revive stat above, this check does not depend on the timestamp and is made for
    // every player at each start.
    if (character.GetVipLevel() > 7 && character.GetVipStatValue(VipBonusType::EventItemMap) <= 0) {
      if (character.playerVipStats.IsNull()) character.playerVipStats = decltype(character.playerVipStats)();
      character.playerVipStats.push_back(
          std::make_shared<PlayerVipStat>(VipBonusType::EventItemMap, character.GetVipLevel(), 1.0f));
      Log(GameLogType::GameInit, "Fix Map Event Item " + id);
      SaveCharacterData(character);
    }
    if (character.gold < 0) character.gold = 0;
    // Moves the character to the origin of CenterLand, so that nobody is left on a land for which
    // the world has no config.
    if (!haveUndeadLand && character.landType == BM::LandType::UndeadLand) {
      character.landType = BM::LandType::CenterLand;
      character.posX = 0;
      character.posY = 0;
    }
    if (character.trophy < 0) character.trophy = 0;
    // An arenaId of -1 means no arena. A binding survives if the new arena manager knows the id,
    // or if the event manager holds team data for this character there. With id 12 unknown to
    // both, the arena, team and effects are cleared together; a missing service counts as not
    // knowing the arena.
    if (character.arenaId != -1 && !(newArenas && newArenas->Server_TryGetArena(character.arenaId))) {
      IEventManager* events = platform::Service<IEventManager>::Get();
      if (!events || !events->ArenaHasTeamData(character.arenaId, id)) {
        character.arenaId = -1;
        character.teamId = "";
        character.effects.clear();
      }
      SaveCharacterData(character);
    }
    // Emptying the clan id here has a follow-up in step 1: a clan that still lists the player sees
    // the ids differ and drops the member.
    if (!tournament) {
      for (std::string_view clanId : kTournamentClanIds)
        if (character.clanId.str() == clanId) {
          character.clanId = "";
          SaveCharacterData(character);
          break;
        }
    }
  }
  Log(GameLogType::GameInit, "Reset player data and new season completed");
  Log(GameLogType::GameInit, "Top players are managed by leaderboard database");

  if (newArenas) newArenas->Server_LoadNewArenas();

  for (const auto& [name, clan] : clanDatas)
    if (clan) CheckClan(*clan);
  Log(GameLogType::GameInit, "Remove clan member that not have same clan id completed");

  for (const auto& [name, clan] : clanDatas) {
    if (!clan) continue;
    for (const auto& buildingName : clan->clanBuildings) {
      const std::string building = buildingName.str();
      // Clan buildings are stored as character records under their own names. Those already loaded
      // are kept, so a stored copy does not replace the live record.
      if (building.empty() || characterDatas.count(building)) continue;
      // A store that loads only active characters may still hold the building.
      auto record = KDR::Persistence::AdapterStorage::singleton().GetCharacterData(building);
      if (record) characterDatas.emplace(building, record);
    }
  }
  Log(GameLogType::GameInit, "Load all building completed");

  // Without a server config the season counts as 0, so no order with a season id of 0 or more is
  // treated as left over from an earlier season.
  const int32_t seasonId = serverConfig ? serverConfig->seasonId : 0;
  std::vector<std::shared_ptr<OrderData>> invalid;
  for (const auto& [orderId, order] : orderDatas) {
    if (!order || !IsOrderOpen(order->orderState)) continue;
    const std::string seller = order->seller.str();
    std::shared_ptr<WalletData> wallet = GetWalletData(seller);
    std::shared_ptr<Equipment> item =
        wallet && order->equipment ? wallet->GetEquipment(order->equipment->id.str()) : nullptr;
    // An open order is valid only while the seller's wallet still holds the item in the Trading
    // state. A missing wallet, missing equipment or any other state marks it for cancelling,
    // whatever its season.
    if (!item || item->state != BM::EquipmentState::Trading) {
      invalid.push_back(order);
      continue;
    }
    // Only orders from earlier seasons go on. In season 4, an order from season 4 stays, while one
    // from season 3 is judged by item type: Summon items and Ingredients without a tradable card
    // are released to the seller and the order is cancelled. Other types stay on sale.
    if (order->seasonId >= seasonId) continue;
    if (item->equipmentType == EquipmentType::Ingredient) {
      // An ingredient whose card cannot be found is handled like an untradable one.
      const auto card = item->GetCard();
      if (card && card->isTradable) continue;
      item->state = BM::EquipmentState::Ingredient;
      SaveWalletData(*wallet);
      invalid.push_back(order);
    } else if (item->equipmentType == EquipmentType::Summon) {
      item->state = BM::EquipmentState::Inventory;
      SaveWalletData(*wallet);
      invalid.push_back(order);
    }
  }
  // Cancelling waits until the scan is over, so CreateOrEditOrderData is not called while
  // orderDatas is being iterated.
  for (const auto& order : invalid) {
    order->orderState = BM::OrderState::Cancel;
    order->lastUpdate = DataUtils::TimeToString(localNow());
    CreateOrEditOrderData(order->id.str(), order);
    Log(GameLogType::GameInit, "Remove order that include item deleted due to end of season" + order->id.str() +
                                   " equipment id " + (order->equipment ? order->equipment->id.str() : std::string()) +
                                   " seller " + order->seller.str());
  }
  Log(GameLogType::GameInit,
      "Remove orders due to end season, invalid order completed " + std::to_string(invalid.size()));
  // Wallets are checked after the cancellations, so the check meets orders in their final state.
  for (const auto& [name, wallet] : walletDatas)
    if (wallet) CheckWalletData(*wallet);
  Log(GameLogType::GameInit, "Change state equipment/ ingredient in wallet that not in any order completed ");
  co_yield platform::WaitForEndOfFrame{};

  // ---- step 1
  initializeStep = 1;
  if (tournament) RestoreProtectedItems();
  for (const auto& [name, clan] : clanDatas) {
    if (!clan) continue;
    // Names are collected first because RemoveClanMember changes the member list this loop is
    // walking. Members whose character record is not found stay listed.
    std::vector<std::string> strangers;
    for (const auto& member : clan->clanMembers) {
      if (!member) continue;
      auto record = GetCharacterData(member->playerName.str());
      if (record && record->clanId.str() != clan->clanName.str()) strangers.push_back(member->playerName.str());
    }
    for (const auto& playerName : strangers) {
      clan->RemoveClanMember(playerName);
      SaveClanData(*clan);
      Log(GameLogType::GameInit,
          "Remove clan member that not have same clan id " + playerName + " from clan " + clan->clanName.str());
    }
  }
  Log(GameLogType::GameInit, "Remove clan member that not have same clan id completed");
  // The opposite direction: the player names a clan that does not list them. Take a player whose
  // clanId is A but who is listed only in B: the pass above removes them from B, and this one
  // clears A, leaving them without a clan. If the named clan does not exist, the record is left
  // alone.
  for (const auto& [name, record] : characterDatas) {
    if (!record || !IsPlayer(*record) || record->clanId.empty()) continue;
    if (ClanData::IsNoClanOrClanNPC(record->clanId)) continue;
    const std::string clanId = record->clanId.str();
    auto clan = GetClanData(clanId);
    if (!clan || clan->GetClanMember(record->id.str())) continue;
    record->clanId = "";
    record->clanScore = 0;
    record->memberRole = BM::MemberRole::Member;
    SaveCharacterData(*record);
    Log(GameLogType::GameInit,
        "Reset clan id that player not belong to " + record->id.str() + " was reset from clan " + clanId);
  }
  Log(GameLogType::GameInit, "Reset clan id that player not belong to completed");
  co_yield platform::WaitForEndOfFrame{};

  // ---- steps 2 to 5: the scene settles before the village set-up
  for (initializeStep = 2; initializeStep <= 5; ++initializeStep) co_yield platform::WaitForEndOfFrame{};

  // ---- step 6
  initializeStep = 6;
  // Needs the config, a season day that has reached clanDayAppear and a village not yet set up.
  // With clanDayAppear at 3, a start on day 2 skips this and a start on day 3 runs it.
  if (gameDataConfig_ && GetSeasonDays() >= gameDataConfig_->clanDayAppear && !isVillageInitialized) {
    InitClanVillage();
    Log(GameLogType::Info, "End Init Clan Village");
  }
  isDataServerInitialized = true;
  RefreshTrophyLeaderboardsAfterInitialization();
  SetIsMaintenance(false, {});
  Log(GameLogType::Info,
      std::string("Complete InitializeData. State: * Maintenance: ") + (GetIsMaintenance() ? "True" : "False"));
  // Reached only after maintenance has been switched off, so 7 means the routine ran to its end.
  initializeStep = 7;
}
