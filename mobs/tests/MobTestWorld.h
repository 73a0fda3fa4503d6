#pragma once
// A server engine context for mob tests: a listening loopback server, one generated land whose
// middle is a PVP area, a data hub that knows its online players, a card table, the mob manager,
// trigger contacts, and makers of mobs (from the mob kinds' templates) and players. Steps run frame
// by frame on the manual clock.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerMap.h"
#include "data/records/Card.h"
#include "data/rules/CharacterHub.h"
#include "data/testing/InMemoryDataHub.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "items/containers/CharacterHealth.h"
#include "mobs/MobBehavior.h"
#include "mobs/MobManager.h"
#include "mobs/MobTemplates.h"
#include "mobs/VisualRange.h"
#include "net/NetworkPoolManager.h"
#include "net/NetworkPools.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Physics2D.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkServer.h"
#include "platform/transport/LoopbackTransport.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace mobtest {

namespace BM = KDR::DataModels::BaseModels;
using KDR::Mobs::MobKind;
using platform::GameObject;
using platform::Str;
using platform::Vector2;
using platform::Vector3;

constexpr float kDt = 1.0f / 60;
constexpr int32_t kSlime = 33, kWolf = GameConst::WERE_WOLF_ID;

// The in-memory hub, answering for the players registered with it.
class MobHub : public BM::InMemoryDataHub {
 public:
  std::map<std::string, IPlayerBehavior*, std::less<>> players;
  // The server's local clock, when a test fixes it.
  std::optional<platform::DateTime> fixedNow;
  platform::DateTime LocalNow() const override { return fixedNow ? *fixedNow : BM::InMemoryDataHub::LocalNow(); }
  IPlayerBehavior* FindPlayerBehavior(std::string_view userName) const override {
    auto it = players.find(userName);
    return it == players.end() ? nullptr : it->second;
  }
  // The ingredient card every point of a land answers; -1: none anywhere.
  int32_t ingredientId = -1;
  int32_t GetIngredientId(float, float, const RuntimeLandData&) const override { return ingredientId; }
};

// A land "Field" around the origin, whose PVP area covers the middle 40 x 40, and a land "Far"
// around (200, 0).
inline std::shared_ptr<BM::WorldConfig> FieldConfig() {
  auto config = std::make_shared<BM::WorldConfig>();
  config->landConfigs.push_back(world_test::Land("Field", {0, 0}, 6, 12, 18, 24, 30));
  config->landConfigs.push_back(world_test::Land("Far", {200, 0}, 4, 8, 8, 8, 4));
  return config;
}
constexpr Vector2 kFar{200, 0};

inline std::shared_ptr<BM::Card> MobCard(int32_t id, const std::string& name, float health, float damage, float speed) {
  auto card = std::make_shared<BM::Card>();
  card->id = id;
  card->equipmentType = BM::EquipmentType::Mob;
  card->SetName(0, Str(name));
  for (auto [type, value] : {std::pair{BM::StatType::Health, health}, std::pair{BM::StatType::Damage, damage},
                             std::pair{BM::StatType::Speed, speed}}) {
    auto stat = std::make_shared<BM::Stat>();
    stat->statType = type;
    stat->value = value;
    card->stats.push_back(stat);
  }
  return card;
}

class MobWorld : public ::testing::Test {
 public:
  MobWorld() {
    EXPECT_TRUE(platform::NetworkServer::Listen(
        std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0));
    world = WorldManager::Instance();
    world->SetDefaultWorldConfig(FieldConfig());
    world->InitializeMapData(false, 1);
    land = world->GetLandData("Field");
    land->CreateAreaController(false, "pvp", BM::RuntimeAreaType::General, 0, true, true, 0, {0, 0}, {20, 20}, 0,
                               BM::CombatZoneType::PVP, false, false, false);
    cards->Add(MobCard(kSlime, "Field Slime", 120, 8, 2));
    cards->Add(MobCard(kWolf, "Werewolf", 600, 40, 2));
    manager = GameObject::Create("MobManager")->AddComponent<MobManager>();
    GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
  }
  ~MobWorld() override { platform::NetworkServer::Shutdown(); }

  // A mob of the card, spawned on the server at the position: started and ticked by the manager.
  MobBehavior* Spawn(int32_t cardId, Vector2 at, const MobKind& kind = {}) {
    GameObject* go = MobTemplates::Build(*cards->GetCard(cardId), kind);
    go->transform().SetPosition({at.x, at.y, 0});
    go->SetActive(true);
    EXPECT_TRUE(platform::NetworkServer::Spawn(go));
    return go->GetComponent<MobBehavior>();
  }
  // A network pool per card with its kind, under a pool manager, set up as a server start does.
  NetworkPoolManager* Pools(std::initializer_list<std::pair<int32_t, MobKind>> kinds) {
    std::vector<platform::Ref<NetworkPools>> pools;
    for (const auto& [cardId, kind] : kinds) {
      auto* pool = GameObject::Create("Pool")->AddComponent<NetworkPools>();
      pool->templatePrefab = MobTemplates::TemplateFor(cards->GetCard(cardId), std::make_shared<MobKind>(kind));
      pool->count = 1;
      pools.emplace_back(pool);
    }
    NetworkPoolManager* manager = NetworkPoolManager::Create(std::move(pools));
    manager->Initialize();
    return manager;
  }
  // The kind of a mob that neither wanders nor expires: each test turns on what it looks at.
  static MobKind Still() {
    MobKind kind;
    kind.isLiveTime = false;
    kind.canMove = false;
    kind.canChase = false;
    return kind;
  }
  // A player object of class P (a PlayerBehavior or a spy of its replies).
  template <class P = PlayerBehavior>
  P* Player(const std::string& user, Vector2 at, float health = 100) {
    GameObject* go = GameObject::Create(user);
    go->AddComponent<platform::NetworkIdentity>();
    auto* p = go->AddComponent<P>();
    go->AddComponent<PlayerMap>();
    auto* h = go->AddComponent<CharacterHealth>();
    h->maxValue = static_cast<int32_t>(health);
    h->value = static_cast<int32_t>(health);
    go->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
    p->characterType = BM::CharacterType::Player;
    p->NetworkuserName(Str(user));
    go->transform().SetPosition({at.x, at.y, 0});
    hub.players[user] = p;
    return p;
  }
  // One frame: the manager ticks the mobs, then the contacts are found.
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Tick(kDt);
  }
  void Seconds(float seconds) { Tick(static_cast<int>(seconds / kDt + 0.5f)); }

  platform::Engine engine{platform::EngineOptions{"mob-server", true, -1}};
  platform::EngineScope scope{engine};
  std::shared_ptr<records_test::InMemoryCardCatalog> cards = std::make_shared<records_test::InMemoryCardCatalog>();
  MobHub hub;
  WorldManager* world = nullptr;
  RuntimeLandData* land = nullptr;
  MobManager* manager = nullptr;
};

}  // namespace mobtest
