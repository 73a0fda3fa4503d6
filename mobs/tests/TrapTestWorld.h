#pragma once
// A server engine context for trap tests: a listening loopback server with the game's interest
// management, the centre land (grass, undead and white rings, fights allowed), a data hub with a
// diamond balance per character, a maintenance switch and a fixed UTC clock; trap cards with their
// network pools, the trap service with its registry, and trigger contacts. Players are made as every
// connection's player object is. Steps run frame by frame on the manual clock.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/rules/CharacterHub.h"
#include "data/testing/InMemoryDataHub.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "items/containers/CharacterHealth.h"
#include "items/containers/PlayerItemParts.h"
#include "mobs/TrapBehavior.h"
#include "mobs/TrapRuntimeRegistry.h"
#include "mobs/TrapService.h"
#include "net/MMOSpatialInterestManagement.h"
#include "net/NetworkPoolManager.h"
#include "net/NetworkPools.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/records/DateTime.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace traptest {

namespace BM = KDR::DataModels::BaseModels;
using platform::GameObject;
using platform::Str;
using platform::Vector2;
using platform::Vector2Int;
using TrapState = BM::TrapState;

constexpr float kDt = 1.0f / 60;
constexpr int32_t kSpikeCard = 500, kFireCard = 501, kDudCard = 502, kSummonCard = 600;
constexpr int64_t kNoonUnix = 1'780'000'000;

class TrapHub : public BM::InMemoryDataHub {
 public:
  bool maintenance = false;
  int64_t unixNow = kNoonUnix;
  std::map<std::string, IPlayerBehavior*, std::less<>> players;

  bool IsMaintenance() const override { return maintenance; }
  platform::DateTime CurrentTime() const override {
    return platform::DateTime::FromUnixTimeMilliseconds(unixNow * 1000);
  }
  bool HaveEnoughCurrencyData(std::string_view userName, const BM::CurrencyData& amount, bool) const override {
    auto it = characters.find(userName);
    return it != characters.end() && it->second->diamond >= -amount.value;
  }
  IPlayerBehavior* FindPlayerBehavior(std::string_view userName) const override {
    auto it = players.find(userName);
    return it == players.end() ? nullptr : it->second;
  }
};

inline std::shared_ptr<BM::Card> TrapCard(int32_t id, const std::string& name,
                                          std::initializer_list<std::pair<BM::StatType, float>> stats,
                                          bool repairable = true) {
  auto card = std::make_shared<BM::Card>();
  card->id = id;
  card->equipmentType = BM::EquipmentType::Trap;
  card->isAvailable = true;
  card->trapRepairable = repairable;
  card->SetName(0, Str(name));
  for (auto [type, value] : stats) {
    auto stat = std::make_shared<BM::Stat>();
    stat->statType = type;
    stat->value = value;
    card->stats.push_back(stat);
  }
  return card;
}

// A player without items has no Health stat: these hit points, full, are what an explosion takes.
inline void GiveHitPoints(PlayerBehavior& p, float hitPoints) {
  if (!p.statData) p.statData = std::make_shared<BM::StatData>();
  auto health = std::make_shared<BM::StatValue>();
  health->statType = BM::StatType::Health;
  health->value = hitPoints;
  p.statData->AddStats(BM::StatValueList{health}, BM::EquipmentType::All);
  p.RefreshMaxHealth();
  p.SetFullHealth();
}

class TrapWorld : public ::testing::Test {
 public:
  TrapWorld() {
    EXPECT_TRUE(platform::NetworkServer::Listen(
        std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0));
    GameObject::Create("Interest")->AddComponent<MMOSpatialInterestManagement>();
    world = WorldManager::Instance();
    auto config = std::make_shared<BM::WorldConfig>();
    config->landConfigs.push_back(world_test::Land("CenterLand", {0, 0}, 4, 8, 16, 24, 30));
    world->SetDefaultWorldConfig(config);
    world->InitializeMapData(false, 1);
    // Fights happen in the whole middle of the land.
    world->GetLandData("CenterLand")
        ->CreateAreaController(false, "pvp", BM::RuntimeAreaType::General, 0, true, true, 0, {0, 0}, {40, 40}, 0,
                               BM::CombatZoneType::PVP, false, false, false);
    using ST = BM::StatType;
    cards->Add(TrapCard(kSpikeCard, "SpikeTrap", {{ST::Health, 50}, {ST::Damage, 100}, {ST::Duration, 60}}));
    cards->Add(TrapCard(kFireCard, "FireTrap",
                        {{ST::Health, 50}, {ST::Damage, 100}, {ST::FireStat, 30.7f}, {ST::Duration, 60}}));
    cards->Add(TrapCard(kDudCard, "DudTrap", {{ST::Health, 50}, {ST::Damage, 0}, {ST::Duration, 60}}));
    auto summon = std::make_shared<BM::Card>();
    summon->id = kSummonCard;
    summon->equipmentType = BM::EquipmentType::Summon;
    summon->isAvailable = true;
    summon->craftOutputIds.push_back(kSpikeCard);
    cards->Add(summon);
    auto gameConfig = std::make_shared<BM::GameDataConfig>();
    gameConfig->MaxTrapRepair = 3;
    gameConfig->TrapPlacementRange = 6;
    hub.gameDataConfig = gameConfig;
    pools = NetworkPoolManager::Create(TrapTemplates::CreatePools(1));
    pools->Initialize();
    service = GameObject::Create("TrapService")->AddComponent<TrapService>();
    GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
  }
  ~TrapWorld() override { platform::NetworkServer::Shutdown(); }

  // A spawned trap of the card at the position, placed by `owner` (or bare without one).
  TrapBehavior* Place(int32_t cardId, Vector2 at, PlayerBehavior* owner = nullptr) {
    const auto card = cards->GetCard(cardId);
    GameObject* go = pools->Get(card->GetName(0).str(), {at.x, at.y, 0}, platform::Quaternion::identity());
    auto* trap = go->GetComponent<TrapBehavior>();
    if (owner) {
      EXPECT_TRUE(trap->InitializeFromSummon(owner, card.get(), {}));
    }
    EXPECT_TRUE(platform::NetworkServer::Spawn(go));
    return trap;
  }
  // A player object as every connection is given (its item containers, health and effects), loaded
  // from a record with those diamonds and bag items.
  PlayerBehavior* Player(const std::string& user, Vector2 at, const std::string& clan = "", int32_t diamond = 0,
                         BM::EquipmentList bag = {}) {
    GameObject* go = PlayerItemParts::PlayerTemplate().create();
    auto* p = go->GetComponent<PlayerBehavior>();
    p->characterType = BM::CharacterType::Player;
    p->NetworkuserName(Str(user));
    p->NetworkclanId(Str(clan));
    go->transform().SetPosition({at.x, at.y, 0});
    auto record = std::make_shared<BM::CharacterData>();
    record->id = Str(user);
    record->clanId = Str(clan);
    record->diamond = diamond;
    record->inventory = bag;
    hub.AddCharacter(record);
    hub.players[user] = p;
    go->SetActive(true);
    p->LogicLoadCharacterData(record, false);
    GiveHitPoints(*p, 100);
    return p;
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(kDt);
  }
  void Seconds(float seconds) { Tick(static_cast<int>(seconds / kDt + 0.5f)); }

  platform::Engine engine{platform::EngineOptions{"trap-server", true, -1}};
  platform::EngineScope scope{engine};
  std::shared_ptr<records_test::InMemoryCardCatalog> cards = std::make_shared<records_test::InMemoryCardCatalog>();
  TrapHub hub;
  WorldManager* world = nullptr;
  NetworkPoolManager* pools = nullptr;
  TrapService* service = nullptr;
  TrapRuntimeRegistry& traps() { return service->registry; }
};

}  // namespace traptest
