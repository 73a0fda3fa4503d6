// The hub's clan villages: the one-time set-up of the team and Orc clans, the season check of a
// clan, village ownership on tournament and final-war servers, building ids and records, the
// building's objects, and the value of a destroyed building.
#include <algorithm>
#include <cmath>

#include "characters/CharacterBehavior.h"
#include "characters/CharacterPorts.h"
#include "characters/ports/IMerchandiseSkill.h"
#include "clans/rules/VillagePlacementRules.h"
#include "core/ports/ICharacterHealth.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/Numeric.h"
#include "data/model/GameConst.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/ItemPrices.h"
#include "data/records/MapRecords.h"
#include "data/records/ServerConfig.h"
#include "data/static/DataHolder.h"
#include "net/NetworkPoolManager.h"
#include "net/ports/ICharacterBehavior.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkServer.h"
#include "server/datahub/BattleManager.h"
#include "world/generation/WorldHelper.h"
#include "world/manager/WorldManager.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::GameLogType;

namespace {

// No clan, a team clan or an Orc clan: none of them counts as a player clan owning a village.
bool IsNoClanOrNpcClan(std::string_view name) {
  return name.empty() || name == BM::ClanData::kAssassinClan || name == BM::ClanData::kRoyalForceClan ||
         name.find(GameConst::ORC_CLAN_KEY) != std::string_view::npos;
}

std::string CardName(int32_t cardId) {
  auto card = BM::DataHolder::Instance().GetData<BM::Card>(cardId);
  return card ? card->GetName(0).str() : std::string();
}

void RemoveId(platform::List<platform::Str>& list, std::string_view id) {
  list.erase(std::remove_if(list.begin(), list.end(), [&](const platform::Str& s) { return s.str() == id; }),
             list.end());
}

bool Lists(const platform::List<platform::Str>& list, std::string_view id) {
  return std::any_of(list.begin(), list.end(), [&](const platform::Str& s) { return s.str() == id; });
}

}  // namespace

// ---- ids and look-ups

std::string BattleManager::GetBuildingId(const VillageBuilding& building) const {
  const int32_t season = serverConfig ? serverConfig->seasonId : 0;
  const std::string index = serverConfig ? serverConfig->serverIndex.str() : std::string();
  return std::to_string(season) + "_" + building.id.str() + "_" + index;
}

std::string BattleManager::GetMainBuildingId(const VillageBuilding& building) const {
  const int32_t season = serverConfig ? serverConfig->seasonId : 0;
  const std::string index = serverConfig ? serverConfig->serverIndex.str() : std::string();
  return std::to_string(season) + "_" + building.villageId.str() + "_" + index;
}

std::string BattleManager::GetOrcClanName(std::string_view villageId) const {
  const int32_t season = serverConfig ? serverConfig->seasonId : 0;
  return std::string(GameConst::ORC_CLAN_KEY) + std::string(villageId) + "_" + std::to_string(season);
}

std::shared_ptr<BM::VillageData> BattleManager::GetVillageData(std::string_view villageId) const {
  WorldManager* world = WorldManager::Existing();
  return world ? world->FindOrcVillage(villageId) : nullptr;
}

// ---- the set-up

void BattleManager::InitClanVillage() {
  if (isVillageInitialized) return;
  const int32_t season = serverConfig ? serverConfig->seasonId : 0;
  const std::string now = DataUtils::TimeToString(localNow());

  const std::pair<std::string_view, std::string_view> teams[] = {{BM::ClanData::kAssassinClan, kAssassinLeader},
                                                                 {BM::ClanData::kRoyalForceClan, kRoyalForceLeader}};
  for (const auto& [name, leader] : teams) {
    auto clan = std::make_shared<ClanData>();
    clan->clanName = std::string(name);
    clan->leader = std::string(leader);
    clan->seasonId = season;
    clan->diamond = newClanDiamond;
    clan->lastUpdate = now;
    clanDatas[std::string(name)] = clan;
    SaveClanData(*clan);
  }

  WorldManager* world = WorldManager::Existing();
  const bool ownersKept = IsTournament() || IsFinalWar();
  // Elsewhere the set-up runs at every start: a village that a player clan of this season took (its
  // main building in the clan's list, as the capture leaves it) stays with that clan over a restart.
  const auto takenBy = [&](const VillageData& village) -> std::shared_ptr<ClanData> {
    auto main = village.villageBuildings.find(village.id.str());
    if (main == village.villageBuildings.end() || !main->second) return nullptr;
    const std::string hall = GetBuildingId(*main->second);
    for (const auto& [name, clan] : clanDatas)
      if (clan && clan->seasonId == season && clan->villageId.str() == village.id.str() &&
          !IsNoClanOrNpcClan(clan->clanName.str()) && Lists(clan->clanBuildings, hall))
        return clan;
    return nullptr;
  };
  if (world) {
    for (const auto& village : world->GetAllOrcVillageDatas()) {
      if (!village) continue;
      const std::string villageId = village->id.str();
      const std::string orcName = GetOrcClanName(villageId);
      std::shared_ptr<ClanData> owner;
      if (!ownersKept) owner = takenBy(*village);
      const bool owned = ownersKept ? TryGetNonOrcClanOwningVillage(villageId, orcName, owner) : owner != nullptr;

      auto orc = std::make_shared<ClanData>();
      orc->clanName = orcName;
      orc->leader = std::string(kOrcKing);
      orc->AddClanMember(std::make_shared<ClanMember>(kOrcKing, BM::MemberRole::Leader));
      orc->villageId = owned ? std::string() : villageId;
      orc->seasonId = season;
      clanDatas[orcName] = orc;
      SaveClanData(*orc);

      if (!owned) {
        auto main = village->villageBuildings.find(villageId);
        if (main != village->villageBuildings.end() && main->second) {
          // A record kept from an earlier start of this season keeps its state.
          auto building = GetCharacterData(GetMainBuildingId(*main->second));
          const bool made = !building || building->characterType != BM::CharacterType::Building;
          if (made)
            building = CreateBuildingData(GameConst::MAIN_BUILDING_ID, *orc, *village, *main->second);
          else
            building->clanId = orcName;
          if (building) {
            AddVillageBuildingData(*orc, building);
            if (platform::NetworkServer::active() && !GetPlayerBehavior(building->id))
              CreateBuildingObject(building, made);
          }
        }
      } else if (ownersKept) {
        RepairTournamentVillageOwnership(owner, village.get(), orcName, "", 0);
      } else {
        // The hall and the other buildings that an older capture left stored under their old clan
        // are the clan's.
        RepairCapturedBuildingOwners(*owner);
        Log(GameLogType::GameInit, "Village " + villageId + " stays with " + owner->clanName.str());
      }
      Log(GameLogType::GameInit, "Create Orc Clan " + orcName);
    }
  }

  for (const auto& [name, clan] : clanDatas) {
    if (!clan) continue;
    if (clan->seasonId < season) {
      clan->Reset(season);
      ClearClanChatData(name);
      SaveClanData(*clan);
    }
    if (clan->villageId.empty()) {
      clan->clanBuildings.clear();
      SaveClanData(*clan);
      continue;
    }
    if (!world || !world->IsOrcVillageExist(WorldHelper::ConvertPosition(clan->villageId.str()))) {
      Log(GameLogType::GameInit, "This building is not correct position of village " + name);
      continue;
    }
    RepairVillageBuildingData(*clan);
    // A start finds the buildings as records only: they stand again as they were stored.
    if (!platform::NetworkServer::active()) continue;
    for (const auto& id : clan->clanBuildings) {
      if (GetPlayerBehavior(id.str())) continue;
      auto record = GetCharacterData(id.str());
      if (record && record->characterType == BM::CharacterType::Building) CreateBuildingObject(record, false);
    }
  }

  Log(GameLogType::GameInit, "Setup Clan Village Completed");
  Log(GameLogType::GameInit, "Top clans will be loaded from leaderboard database");
  isVillageInitialized = true;
}

void BattleManager::CheckClan(ClanData& clanData) {
  const int32_t season = serverConfig ? serverConfig->seasonId : 0;
  if (clanData.seasonId >= season) return;
  Log(GameLogType::GameInit, clanData.clanName.str() + " was reset to new season " + std::to_string(season));
  clanData.Reset(season);
  ClearClanChatData(clanData.clanName);
  if (IsTournament()) {
    clanData.diamond = 100000;
    clanData.score = 2000;
  }
  SaveClanData(clanData);
}

void BattleManager::RepairVillageBuildingData(ClanData& clanData) {
  const std::string villageId = clanData.villageId.str();
  std::vector<std::string> missing;
  for (const auto& id : clanData.clanBuildings)
    if (!GetCharacterData(id.str())) missing.push_back(id.str());
  for (const auto& id : missing) {
    Log(GameLogType::GameInit, "[VillageBuildingRepair] Remove missing building data from clan list. Building:" + id +
                                   "|Village:" + villageId + "|Owner:" + clanData.clanName.str());
    RemoveId(clanData.clanBuildings, id);
  }
  if (!missing.empty()) SaveClanData(clanData);
  if (clanData.clanBuildings.empty()) {
    clanData.villageId = "";
    SaveClanData(clanData);
  }
}

void BattleManager::RepairCapturedBuildingOwners(const ClanData& owner) {
  const std::string clan = owner.clanName.str();
  for (const auto& id : owner.clanBuildings) {
    auto record = GetCharacterData(id.str());
    if (!record || record->characterType != BM::CharacterType::Building || record->clanId.str() == clan) continue;
    Log(GameLogType::GameInit, "[VillageBuildingRepair] Give the building to its village's clan. Building:" + id.str() +
                                   "|From:" + record->clanId.str() + "|Owner:" + clan);
    record->clanId = owner.clanName;
    SaveBuildingData(record);
  }
}

// ---- ownership

bool BattleManager::TryGetNonOrcClanOwningVillage(std::string_view villageId, std::string_view orcClanName,
                                                  std::shared_ptr<ClanData>& owner) const {
  owner = nullptr;
  for (const auto& [name, clan] : clanDatas) {
    if (!clan || clan->villageId.empty() || IsNoClanOrNpcClan(clan->clanName.str())) continue;
    if (clan->villageId.str() == villageId && clan->clanName.str() != orcClanName) {
      owner = clan;
      return true;
    }
  }
  return false;
}

bool BattleManager::TryGetNonOrcClanOwningVillage(std::string_view villageId, std::shared_ptr<ClanData>& owner) const {
  return TryGetNonOrcClanOwningVillage(villageId, GetOrcClanName(villageId), owner);
}

void BattleManager::RepairTournamentVillageOwnership(const std::shared_ptr<ClanData>& owner, const VillageData* village,
                                                     std::string_view orcClanName, std::string_view protectionTime,
                                                     int32_t protectionSeconds) {
  if (!owner || !village || village->id.empty()) return;
  auto main = village->villageBuildings.find(village->id.str());
  if (main == village->villageBuildings.end() || !main->second) return;
  const std::string buildingId = GetBuildingId(*main->second);
  owner->villageId = village->id;
  if (!Lists(owner->clanBuildings, buildingId)) owner->clanBuildings.push_back(platform::Str(buildingId));
  if (!protectionTime.empty()) owner->protectionTime = std::string(protectionTime);
  // The stored buildings belong to the owner as well, so a restart keeps the village with it.
  RepairCapturedBuildingOwners(*owner);
  if (ICharacterBehavior* building = CharacterPorts::BehaviorOf(GetPlayerBehavior(buildingId))) {
    building->UpdateClanId(owner->clanName.str());
    if (protectionSeconds > 0) building->SetProtectionTimes(0, protectionSeconds);
  }
  SaveClanData(*owner);
  Log(GameLogType::Info, "[Tournament] Repaired village ownership. Village:" + village->id.str() +
                             ", Owner:" + owner->clanName.str() + ", Orc:" + std::string(orcClanName));
}

bool BattleManager::IsTournamentOrcVillageOnActiveMap(const VillageData* village) const {
  WorldManager* world = WorldManager::Existing();
  if (!village || !world) return false;
  AreaFilter filter;
  filter.types = std::vector<BM::RuntimeAreaType>{BM::RuntimeAreaType::OrcVillage};
  filter.sorted = true;
  filter.inactiveIncluded = false;
  const platform::Vector2 centre(static_cast<float>(village->centerPosX), static_cast<float>(village->centerPosY));
  return !world->GetAreaControllers(centre, filter).empty();
}

// ---- building records

bool BattleManager::TryCreateVillageBuilding(const ClanData* clan, const CharacterData* building,
                                             std::shared_ptr<VillageData>& village,
                                             std::shared_ptr<VillageBuilding>& record) const {
  village = nullptr;
  record = nullptr;
  if (!clan || !building || clan->villageId.empty()) return false;
  // A position from a peer or a file that is not a number names no cell.
  if (!std::isfinite(building->posX) || !std::isfinite(building->posY)) return false;
  auto found = GetVillageData(clan->villageId.str());
  if (!found) return false;
  auto made = std::make_shared<VillageBuilding>();
  made->id = building->cardId == GameConst::MAIN_BUILDING_ID
                 ? found->id.str()
                 : KDR::Numeric::ToText(building->posX) + "_" + KDR::Numeric::ToText(building->posY);
  made->villageId = found->id;
  made->posX = building->posX == 0 ? found->centerPosX : KDR::Numeric::ToInt32(building->posX);
  made->posY = building->posY == 0 ? found->centerPosY : KDR::Numeric::ToInt32(building->posY);
  village = std::move(found);
  record = std::move(made);
  return true;
}

bool BattleManager::IsBuildingInsideVillage(const VillageData& village, const CharacterData& building) {
  return VillagePlacementRules::IsPositionInsideVillage(village, platform::Vector2(building.posX, building.posY));
}

std::vector<BM::CurrencyData> BattleManager::CalculateVillageBuildingDestroyValue(const CharacterData* building) {
  std::vector<std::pair<int32_t, int64_t>> sums;  // currency id, amount
  const auto add = [&](int32_t currencyId, int64_t amount) {
    if (amount == 0) return;
    for (auto& [id, sum] : sums)
      if (id == currencyId) {
        sum += amount;
        return;
      }
    sums.emplace_back(currencyId, amount);
  };
  if (!building) return {};
  if (auto card = BM::DataHolder::Instance().GetData<BM::Card>(building->cardId); card && !card->cost.empty())
    if (const auto& first = card->cost[0]) add(first->currencyId, KDR::Numeric::Div(first->value, 2));
  for (const auto& item : building->equipments) {
    if (!item) continue;
    const CurrencyData price = BM::ItemPrices::GetSellCost(*item);
    add(price.currencyId, price.value);
  }
  std::vector<CurrencyData> out;
  out.reserve(sums.size());
  for (const auto& [id, sum] : sums)
    out.emplace_back(static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)), id);
  return out;
}

namespace {

// A building without parts is given one of each kind its card lists; false when it has some or its
// card lists none. A building's health and stats are its parts'.
bool FitCardParts(BM::CharacterData& building) {
  if (!building.equipments.empty()) return false;
  auto card = BM::DataHolder::Instance().GetData<BM::Card>(building.cardId);
  if (!card) return false;
  for (int32_t partId : card->buildingParts)
    if (BM::DataHolder::Instance().GetData<BM::Card>(partId))
      building.equipments.push_back(std::make_shared<BM::Equipment>(partId, BM::RareType::Common, true));
  return !building.equipments.empty();
}

}  // namespace

std::shared_ptr<BM::CharacterData> BattleManager::CreateBuildingData(int32_t cardId, const ClanData& clan,
                                                                     const VillageData& village,
                                                                     const VillageBuilding& record) {
  auto card = BM::DataHolder::Instance().GetData<BM::Card>(cardId);
  if (!card) {
    Log(GameLogType::Error,
        "[BattleManager] CreateBuildingData: no card " + std::to_string(cardId) + " for clan " + clan.clanName.str());
    return nullptr;
  }
  auto building = std::make_shared<CharacterData>();
  building->id = cardId == GameConst::MAIN_BUILDING_ID ? GetMainBuildingId(record) : GetBuildingId(record);
  building->characterName = card->GetName(0);
  building->characterType = BM::CharacterType::Building;
  building->cardId = cardId;
  building->clanId = clan.clanName;
  building->seasonId = serverConfig ? serverConfig->seasonId : 0;
  building->posX = static_cast<float>(record.posX);
  building->posY = static_cast<float>(record.posY);
  FitCardParts(*building);
  if (WorldManager* world = WorldManager::Existing())
    if (RuntimeLandData* land = world->GetLandData(platform::Vector2Int(village.centerPosX, village.centerPosY)))
      building->landId = land->LandName();
  return building;
}

void BattleManager::SaveBuildingData(const std::shared_ptr<CharacterData>& building) {
  // Buildings skip the players' season repair: they live and go with their clan.
  saveCharacterDatas.Add(building);
}

void BattleManager::AddVillageBuildingData(ClanData& clan, const std::shared_ptr<CharacterData>& building) {
  if (!building || building->id.empty()) return;
  const std::string id = building->id.str();
  characterDatas[id] = building;
  if (!Lists(clan.clanBuildings, id)) clan.clanBuildings.push_back(building->id);
  SaveBuildingData(building);
  SaveClanData(clan);
}

void BattleManager::RemoveVillageBuildingData(ClanData& clan, const CharacterData& building) {
  const std::string id = building.id.str();
  if (id.empty()) return;
  RemoveId(clan.clanBuildings, id);
  DestroyBuildingObject(building.cardId, id);
  if (auto it = characterDatas.find(id);
      it != characterDatas.end() && it->second && it->second->characterType == BM::CharacterType::Building)
    characterDatas.erase(it);
  SaveClanData(clan);
}

bool BattleManager::RemoveClanBuilding(ClanData& clan, std::string_view buildingId) {
  auto it = characterDatas.find(buildingId);
  if (it == characterDatas.end() || !it->second || it->second->characterType != BM::CharacterType::Building)
    return false;
  const std::shared_ptr<CharacterData> building = it->second;
  RemoveVillageBuildingData(clan, *building);
  return true;
}

void BattleManager::RemoveInvalidVillageBuildingData(ClanData& owner, const CharacterData& building,
                                                     std::string_view reason) {
  Log(GameLogType::Warning, "[VillageBuildingRepair] Remove invalid building. Building:" + building.id.str() +
                                "|Village:" + owner.villageId.str() + "|Owner:" + owner.clanName.str() +
                                "|Reason:" + std::string(reason));
  RemoveVillageBuildingData(owner, building);
}

void BattleManager::RemoveDisabledVillageBuildingData(ClanData& owner, const CharacterData& building,
                                                      std::string_view reason) {
  Log(GameLogType::Warning, "[VillageBuildingRepair] Remove disabled building. Building:" + building.id.str() +
                                "|Village:" + owner.villageId.str() + "|Owner:" + owner.clanName.str() +
                                "|Reason:" + std::string(reason));
  RemoveVillageBuildingData(owner, building);
}

std::vector<std::shared_ptr<BM::CharacterBrief>> BattleManager::GetClanMembers(std::string_view clanName) const {
  auto clan = GetClanData(clanName);
  if (!clan) return {};
  std::vector<std::shared_ptr<ClanMember>> members(clan->clanMembers.begin(), clan->clanMembers.end());
  return GetCharacterBriefs(members, false);
}

std::vector<std::shared_ptr<BM::CharacterBrief>> BattleManager::GetClanBuildings(std::string_view clanName) const {
  auto clan = GetClanData(clanName);
  if (!clan) return {};
  std::vector<std::shared_ptr<CharacterBrief>> out;
  for (const auto& id : clan->clanBuildings)
    if (auto record = GetCharacterData(id.str())) out.push_back(std::make_shared<CharacterBrief>(*record, nullptr));
  return out;
}

// ---- building objects

platform::GameObject* BattleManager::CreateBuildingObject(const std::shared_ptr<CharacterData>& building, bool isNew) {
  if (!building || building->id.empty()) return nullptr;
  // A record stored before its card listed parts stands as a new building of those parts.
  if (!isNew && FitCardParts(*building)) {
    isNew = true;
    SaveBuildingData(building);
  }
  const std::string poolName = CardName(building->cardId);
  NetworkPoolManager* pools = NetworkPoolManager::Instance();
  if (!pools) {
    Log(GameLogType::Warning, "[BattleManager] CreateBuildingObject: no network pools run; building " +
                                  building->id.str() + " is not spawned");
    return nullptr;
  }
  if (poolName.empty() || !pools->HasPool(poolName)) {
    Log(GameLogType::Error,
        "[BattleManager] CreateBuildingObject: no network pool '" + poolName + "' for building " + building->id.str());
    return nullptr;
  }
  platform::GameObject* object =
      pools->Get(poolName, platform::Vector3(building->posX, building->posY, 0), platform::Quaternion::identity());
  if (!object) return nullptr;
  // A building's user name is its id and its clan the owner, so clients can tell whose it is.
  if (auto* named = object->GetComponent<CharacterBehavior>()) {
    named->NetworkuserName(building->id);
    named->NetworkclanId(building->clanId);
  }
  // A building of the game's templates is a player object: its character loads the record as one.
  platform::Component* holder = CharacterPorts::BehaviorHolder(*object);
  ICharacterBehavior* character = CharacterPorts::BehaviorOf(holder);
  auto* player = character ? nullptr : object->GetComponent<IPlayerBehavior>();
  if (character) character->LogicLoadCharacterData(building, isNew);
  if (player) player->LogicLoadCharacterData(building, isNew);
  // The maximum is known once the parts are loaded.
  if (auto* health = object->GetComponent<ICharacterHealth>()) {
    if (isNew)
      health->SetFull();
    else
      health->SetValue(std::clamp(building->health, 0, health->GetMaxValue()));
    building->health = health->GetValue();
  }
  if (platform::NetworkServer::active()) platform::NetworkServer::Spawn(object);
  platform::Component* registered = holder ? holder : dynamic_cast<platform::Component*>(player);
  RegisterPlayerBehavior(building->id.str(), registered ? registered : object->GetComponent<platform::Component>());
  buildingIds_.insert(building->id.str());
  ++buildingNumber;
  return object;
}

void BattleManager::KeepBuildingHealth() {
  for (const std::string& id : buildingIds_) {
    const platform::Component* component = GetPlayerBehavior(id);
    const auto* health = component ? component->GetComponent<ICharacterHealth>() : nullptr;
    if (!health) continue;
    auto it = characterDatas.find(id);
    if (it == characterDatas.end() || !it->second || it->second->characterType != BM::CharacterType::Building) continue;
    if (it->second->health == health->GetValue()) continue;
    it->second->health = health->GetValue();
    SaveBuildingData(it->second);
  }
}

void BattleManager::DestroyBuildingObject(int32_t cardId, std::string_view buildingId) {
  platform::Component* component = GetPlayerBehavior(buildingId);
  if (!component) return;
  ICharacterBehavior* building = CharacterPorts::BehaviorOf(component);
  if (building) building->SetHealth(0);
  component->StopAllCoroutines();
  platform::GameObject& object = component->gameObject();
  if (cardId == GameConst::MACHANDISE_BUILDING) {
    if (building) building->OnDestroyBuilding();
    // A building of the game's templates is a player object: its caravan skill hears it instead.
    if (IMerchandiseSkill* caravan = building ? nullptr : IMerchandiseSkill::Of(object)) caravan->OnDestroyBuilding();
  }
  platform::NetworkServer::UnSpawn(&object);
  NetworkPoolManager* pools = NetworkPoolManager::Instance();
  const std::string poolName = CardName(cardId);
  if (pools && pools->HasPool(poolName))
    pools->Return(poolName, &object);
  else
    platform::Destroy(&object);
  UnregisterPlayerBehavior(buildingId);
  if (buildingNumber > 0) --buildingNumber;
}
