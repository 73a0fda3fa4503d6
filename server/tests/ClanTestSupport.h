#pragma once
// The clan tests' world: a data hub on the manual clock over a file store, a central land with Orc
// villages placed by hand, cards put into the context's registry, fakes of the character objects
// and of the chat service, and the game's own player objects registered with the hub.
// ClanVillageTestAccess opens the hub's private village and leaderboard rules to the tests.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "characters/PlayerBehavior.h"
#include "core/ports/ICharacterHealth.h"
#include "core/testing/NullCharacterHealth.h"
#include "data/model/GameConst.h"
#include "data/records/Card.h"
#include "data/records/ChatRecords.h"
#include "data/records/Clan.h"
#include "data/records/LeaderboardConfig.h"
#include "data/records/LeaderboardRecords.h"
#include "data/records/MapRecords.h"
#include "data/records/ServerConfig.h"
#include "data/static/DataHolder.h"
#include "net/ports/ICharacterBehavior.h"
#include "net/testing/NullCharacterBehavior.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "server/tests/ServerTestSupport.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

struct ClanVillageTestAccess {
  using BM = BattleManager;
  static void CheckClan(BM& hub, BM::ClanData& clan) { hub.CheckClan(clan); }
  static bool OnActiveMap(BM& hub, const BM::VillageData* village) {
    return hub.IsTournamentOrcVillageOnActiveMap(village);
  }
  static bool Owner(BM& hub, std::string_view villageId, std::shared_ptr<BM::ClanData>& owner) {
    return hub.TryGetNonOrcClanOwningVillage(villageId, owner);
  }
  static void Repair(BM& hub, const std::shared_ptr<BM::ClanData>& owner, const BM::VillageData* village,
                     std::string_view orc, std::string_view protectionTime, int32_t seconds) {
    hub.RepairTournamentVillageOwnership(owner, village, orc, protectionTime, seconds);
  }
  static bool TryCreate(BM& hub, const BM::ClanData* clan, const BM::CharacterData* building,
                        std::shared_ptr<BM::VillageData>& village, std::shared_ptr<BM::VillageBuilding>& record) {
    return hub.TryCreateVillageBuilding(clan, building, village, record);
  }
  static bool Inside(const BM::VillageData& village, const BM::CharacterData& building) {
    return BM::IsBuildingInsideVillage(village, building);
  }
  static std::vector<BM::CurrencyData> DestroyValue(const BM::CharacterData* building) {
    return BM::CalculateVillageBuildingDestroyValue(building);
  }
  static int32_t FinalScore(KDR::DataModels::BaseModels::GameValueType type, int32_t current, int32_t value) {
    return BM::ResolveLeaderboardFinalScore(type, current, value);
  }
  static int32_t CurrentScore(BM& hub, int32_t id, std::string_view user, bool isClan) {
    return hub.GetCurrentLeaderboardScore(id, user, isClan);
  }
  // The board's entries by user; empty for a board nobody is on.
  static std::map<std::string, int32_t, std::less<>> Scores(const BM& hub, int32_t id) {
    const auto board = hub.leaderboardScores.find(id);
    return board == hub.leaderboardScores.end() ? std::map<std::string, int32_t, std::less<>>{} : board->second;
  }
};

namespace clan_test {

namespace BM = KDR::DataModels::BaseModels;
using platform::Vector2;
using platform::Vector2Int;
using server_test::DateTime;

// A character object as the hub and the final war see it; it records what it is told.
class FakeCharacter : public platform::Component, public NullCharacterBehavior {
 public:
  CharacterType type = CharacterType::Player;
  int32_t card = 0;
  std::string clan, land = "CenterLand", team = "team";
  bool active = true, siegeUnit = false, summoned = false;
  FakeCharacter* summonedBy = nullptr;
  std::string summonedByName;
  std::vector<std::string> calls;

  CharacterType characterType() const override { return type; }
  int32_t mobId() const override { return card; }
  std::string clanId() const override { return clan; }
  std::string landId() const override { return land; }
  std::string GetTeamId() const override { return team; }
  bool isActive() const override { return active; }
  bool IsSiegeUnit() const override { return siegeUnit; }
  bool IsSummonMob() const override { return summoned; }
  ICharacterBehavior* summoner() const override { return summonedBy; }
  std::string summonerName() const override { return summonedByName; }
  void UpdateClanId(std::string_view id) override {
    clan = std::string(id);
    calls.push_back("clan " + clan);
  }
  void SetProtectionTimes(int32_t preparation, int32_t protection) override {
    calls.push_back("protection " + std::to_string(preparation) + " " + std::to_string(protection));
  }
  void SetHealth(int32_t value) override { calls.push_back("health " + std::to_string(value)); }
  void OnDestroyBuilding() override { calls.push_back("destroyed"); }
};

// The health of a real character object: it keeps what it is told.
class KeptHealth : public platform::Component, public NullCharacterHealth {
 public:
  int32_t value = 100, maxValue = 100;
  int32_t GetValue() const override { return value; }
  int32_t GetMaxValue() const override { return maxValue; }
  void SetValue(int32_t v) override { value = v; }
};

// A card at that id of the context's registry (the table grows with unavailable cards up to it).
inline std::shared_ptr<BM::Card> PutCard(int32_t id, BM::EquipmentType type, std::string name = {}) {
  auto& data = BM::DataHolder::Instance();
  while (data.GetDataCount<BM::Card>() <= id) data.AddData<BM::Card>()->isAvailable = false;
  auto card = data.GetData<BM::Card>(id);
  card->isAvailable = true;
  card->equipmentType = type;
  card->cost.clear();
  if (!name.empty()) card->SetName(0, name);
  return card;
}

inline std::shared_ptr<BM::CurrencyData> Cost(int32_t value, BM::CurrencyID currency = BM::CurrencyID::Gold) {
  return std::make_shared<BM::CurrencyData>(value, currency);
}

// A hub of season 5 on server "3" beside a central land of radius 40 (sea ring 5) at the origin.
class VillageWorld {
 public:
  VillageWorld() {
    server_test::UseFileStore(context.DataFolder());
    hub = server_test::MakeHub(&clock);
    hub->serverConfig->seasonId = 5;
    hub->serverConfig->serverIndex = "3";
    world = WorldManager::Instance();
    centre = world->GenerateNewLand(world_test::Land("CenterLand", {0, 0}, 10, 10, 10, 5, 5), {0, 0}, false, 5);
    PutCard(GameConst::MAIN_BUILDING_ID, BM::EquipmentType::Building, "MainBuilding");
  }

  void SetServerType(BM::ServerType type) {
    hub->currentServerInfo = std::make_shared<BM::ServerInfo>();
    hub->currentServerInfo->serverType = type;
  }
  // An active Orc village area of half-size 9 at `cell`, with its main building record.
  std::shared_ptr<BM::VillageData> AddVillage(Vector2Int cell, bool active = true) {
    const std::string id = std::to_string(cell.x) + "_" + std::to_string(cell.y);
    centre->CreateAreaController(false, platform::Str("Orc" + id), BM::RuntimeAreaType::OrcVillage, 5, true, active, 0,
                                 Vector2(static_cast<float>(cell.x), static_cast<float>(cell.y)), Vector2(9, 9), 0,
                                 BM::CombatZoneType::PVP, false, false, false);
    auto village = std::make_shared<BM::VillageData>();
    village->id = id;
    village->centerPosX = cell.x;
    village->centerPosY = cell.y;
    auto main = std::make_shared<BM::VillageBuilding>();
    main->id = id;
    main->villageId = id;
    main->posX = cell.x;
    main->posY = cell.y;
    village->AddBuilding(main, true);
    centre->AddOrcVillage(cell, village);
    return village;
  }
  std::shared_ptr<BM::ClanData> AddClan(const std::string& name, int32_t season = 5,
                                        const std::string& villageId = {}) {
    auto clan = std::make_shared<BM::ClanData>();
    clan->clanName = name;
    clan->seasonId = season;
    clan->villageId = villageId;
    hub->clanDatas[name] = clan;
    return clan;
  }
  std::shared_ptr<BM::CharacterData> AddBuilding(const std::string& id, int32_t card, std::string clan) {
    auto record = server_test::AddCharacter(*hub, id, 5);
    record->characterType = BM::CharacterType::Building;
    record->cardId = card;
    record->clanId = std::move(clan);
    return record;
  }
  // A character object registered under `name`.
  FakeCharacter* Register(const std::string& name, BM::CharacterType type = BM::CharacterType::Building) {
    auto* object = platform::GameObject::Create(name)->AddComponent<FakeCharacter>();
    object->type = type;
    hub->RegisterPlayerBehavior(name, object);
    return object;
  }

  // The game's own player object (a player, or a clan building) with a health, registered under `name`.
  PlayerBehavior* RegisterPlayerObject(const std::string& name, BM::CharacterType type = BM::CharacterType::Building) {
    platform::GameObject* object = platform::GameObject::Create(name);
    object->AddComponent<platform::NetworkIdentity>();
    object->AddComponent<KeptHealth>();
    auto* player = object->AddComponent<PlayerBehavior>();
    player->characterType = type;
    player->NetworkuserName(platform::Str(name));
    hub->RegisterPlayerBehavior(name, player);
    return player;
  }

  server_test::ScratchContext context{"clans"};
  platform::LogCapture log;
  DateTime clock = server_test::Noon();
  BattleManager* hub = nullptr;
  WorldManager* world = nullptr;
  std::shared_ptr<RuntimeLandData> centre;
};

}  // namespace clan_test
