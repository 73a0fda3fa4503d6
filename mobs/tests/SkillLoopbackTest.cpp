// A real server and two clients over the loopback transport: a tower with a homing shot skill
// shoots the player who walks into its range and every client hears the projectile broadcast; a
// poison area tells the damage to the poisoned player's client alone; a gold and a diamond miner
// pay into the clan members' and the clan's records on the server; a building's range glows for the
// local player until the last of its colliders has left; a running caravan reports its position to
// the online members of its clan alone.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "characters/CharacterBody.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/tests/PlayerLoopback.h"
#include "data/model/GameConst.h"
#include "data/records/CharacterData.h"
#include "data/records/Clan.h"
#include "data/records/GameDataConfig.h"
#include "data/records/Stat.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "events/CharacterEvents.h"
#include "events/EventDispatcher.h"
#include "items/containers/CharacterInventory.h"
#include "mobs/ClanProductionSkills.h"
#include "mobs/HealAreaSkill.h"
#include "mobs/MerchandiseSkill.h"
#include "mobs/MobManager.h"
#include "mobs/MobTemplates.h"
#include "mobs/PoisonAreaSkill.h"
#include "mobs/ShotSkill.h"
#include "mobs/tests/CampAndCaravanFakes.h"
#include "mobs/tests/MobTestWorld.h"
#include "net/NetworkPoolManager.h"
#include "net/NetworkPools.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/replication/Batcher.h"
#include "platform/replication/Hash.h"
#include "platform/replication/NetworkMessages.h"
#include "platform/replication/NetworkReader.h"
#include "session/ports/IAdManager.h"
#include "session/testing/NullAdManager.h"
#include "ui/ports/IWorldPlacementController.h"
#include "ui/testing/NullWorldPlacementController.h"

namespace skill_loopback_test {

using namespace rt;
namespace BM = KDR::DataModels::BaseModels;
using mobtest::MobKind;

constexpr int32_t kTowerCard = 3900;
// The texts below are pool keys: the constructor derives each template's asset id from them on all
// three peers, and SpawnFromPool asks the pool manager by the same text. A name missing from the
// constructor's table has no pool here.
const char* kTowerName = "Archer Post";
const char* kPoisonName = "Poison Cloud";
const char* kMineName = "Gold Mine";
const char* kDiamondMineName = "Diamond Mine";
const char* kWarTowerName = "War Tower";
const char* kCaravanName = "Caravan";
const char* kVillageHealName = "Village Heal";

// A fresh card on each call. The constructor puts a separate one in the catalog of each peer, with
// the same id, name, range of 5 and hit speed of 1, so both sides agree on the tower's numbers.
std::shared_ptr<BM::Card> TowerCard() {
  auto card = mobtest::MobCard(kTowerCard, kTowerName, 500, 1, 0);
  for (auto [type, value] : {std::pair{BM::StatType::Range, 5.0f}, std::pair{BM::StatType::HitSpeed, 1.0f}}) {
    auto stat = std::make_shared<BM::Stat>();
    stat->statType = type;
    stat->value = value;
    card->stats.push_back(stat);
  }
  return card;
}

GameObject* MakeTower() {
  // Built on the first call and then shared by the templates of all three peers, which run in one
  // process. It is const, so no peer can change it through this pointer.
  static const std::shared_ptr<BM::Card> card = TowerCard();
  MobKind kind = mobtest::MobWorld::Still();
  // The mob's own attack is off, which leaves the skill row below as the source of the projectile
  // the test waits for.
  kind.canAttack = false;
  auto shot = std::make_shared<KDR::Mobs::MobSkillRow>();
  shot->type = platform::Str("Shot");
  // The same 5 as the card's Range stat, so the reach does not depend on which of the two the
  // skill reads.
  shot->radius = 5;
  shot->homing = true;
  shot->templateName = platform::Str("Arrow");
  kind.skills.push_back(shot);
  return MobTemplates::Build(*card, kind);
}

GameObject* MakePoison() {
  GameObject* go = GameObject::Create(kPoisonName);
  // Switched off before the components go on: this object is a template for the pool, not
  // something that should act in the world by itself.
  go->SetActive(false);
  go->AddComponent<NetworkIdentity>();
  go->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
  go->AddComponent<PoisonAreaSkill>();
  return go;
}

// A clan mine: a building player object with its producing skill on a child.
template <class S>
GameObject* MakeMine(const char* name) {
  // A mine starts as a full player object, so it has the PlayerBehavior whose user name and clan
  // id the miner test sets. The skill goes on a child, where that test finds it as a
  // TimedProductionSkill.
  GameObject* go = chartest::MakePlayer();
  go->SetActive(false);
  go->SetName(name);
  go->GetComponent<PlayerBehavior>()->characterType = BM::CharacterType::Building;
  GameObject::Create("Skill", go)->AddComponent<S>();
  return go;
}
// The pool table in the constructor holds plain functions without parameters, so each mine needs a
// wrapper that fixes both the skill type and the name.
GameObject* MakeGoldMine() { return MakeMine<GoldMinerSkill>(kMineName); }
GameObject* MakeDiamondMine() { return MakeMine<DiamondMinerSkill>(kDiamondMineName); }

// A clan war tower: a building with its damage buff on a child, range 3 by its stats on both sides.
GameObject* MakeWarTower() {
  GameObject* go = chartest::MakePlayer();
  go->SetActive(false);
  go->SetName(kWarTowerName);
  auto* tower = go->GetComponent<PlayerBehavior>();
  tower->characterType = BM::CharacterType::Building;
  GameObject* child = GameObject::Create("Skill", go);
  auto* trigger = child->AddComponent<platform::CircleCollider2D>();
  trigger->isTrigger = true;
  // The skill gets its trigger by hand. OnUpdateStats resizes this same collider, and the glow
  // test reads its radius on the client and on the server.
  child->AddComponent<BuffDamageSkill>()->rangeCollider = trigger;
  return go;
}

// A clan's merchandise building with its caravan skill, walking at 4 a second.
GameObject* MakeCaravan() {
  GameObject* go = chartest::MakePlayer();
  go->SetActive(false);
  go->SetName(kCaravanName);
  auto* building = go->GetComponent<PlayerBehavior>();
  building->characterType = BM::CharacterType::Building;
  // The same constant goes into the cardId of the building's record in the caravan test, so the
  // object and its record describe one kind of building.
  building->mobId = GameConst::MACHANDISE_BUILDING;
  building->statData = std::make_shared<BM::StatData>();
  building->statData->GetStat(BM::StatType::Speed)->value = 4;
  // On the building itself, not on a child as with the mines and the war tower; the caravan test
  // fetches it with GetComponent.
  go->AddComponent<MerchandiseSkill>();
  return go;
}

// A village's heal area of radius 3.
GameObject* MakeVillageHeal() {
  GameObject* go = GameObject::Create(kVillageHealName);
  go->SetActive(false);
  go->AddComponent<NetworkIdentity>();
  auto* trigger = go->AddComponent<platform::CircleCollider2D>();
  trigger->isTrigger = true;
  trigger->SetRadius(3);
  go->AddComponent<VillageHealAreaSkill>();
  return go;
}

// How many targeted calls of that player call one client has received.
std::size_t ReceivedCalls(const Peer& peer, std::string_view call) {
  // The short call name is first turned into the registered signature, because the hash in a
  // message is that of the full signature. Only this hash is compared: neither the arguments nor
  // the object the call is addressed to play a part in the count.
  const uint16_t hash = platform::FunctionId(PlayerCallRegistry::RequirePlayerSignature(call));
  std::size_t count = 0;
  // Each call walks the tap's whole list of received messages again, so the result is a running
  // total since the tap began recording and not the number since the last question.
  for (const auto& payload : TapTransport::Messages<platform::RpcMessage>(peer.tap->clientReceived)) {
    platform::NetworkReader reader(payload);
    if (reader.Read<platform::RpcMessage>().functionHash == hash) ++count;
  }
  return count;
}

// The client's placement of buildings, started and ended by the test.
class Placement : public NullWorldPlacementController {
 public:
  // The test drives both halves of the state by hand. It must clear this flag before it raises the
  // ended signal, so that a listener asking IsPlacing from its handler already gets false.
  bool placing = false;
  KDR::Signal<> ended;
  void CancelForOpenedView(BaseView&) override {}
  void CleanupActivePlacement() override {}
  bool IsPlacing() const override { return placing; }
  KDR::Signal<>* PlacementEndedEvent() override { return &ended; }

 private:
  // Ties this object to the placement port for as long as it lives. It is therefore made and
  // released inside its own client's In call, which keeps the two clients' placements apart.
  platform::ServiceBinding<IWorldPlacementController> binding_{this};
};

// What one client hears on its bus.
struct Heard {
  std::vector<uint32_t> homingTargets;
  std::vector<int32_t> poison;
  void OnHoming(CharacterBehaviorEvents::HommingMovement e) { homingTargets.push_back(e.targetNetId); }
  void OnPoison(PoisonAreaSkillEvents::OnSendPoisonAreaSkill e) { poison.push_back(e.value); }
  // The handlers are registered with this object's address, so it must stay where it is. It lives
  // inside a Side of the fixture, which is never moved to another place.
  void Listen() {
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &Heard::OnHoming));
    EventDispatcher::Register(GAME_EVENT_HANDLER(this, &Heard::OnPoison));
  }
};

class SkillLoopback : public ::testing::Test {
 protected:
  SkillLoopback() : world_([] { return std::make_shared<LoopbackTransport>(); }) {
    for (Peer* p : {&world_.server, &world_.a, &world_.b}) {
      // Set before Join starts any peer. The asset id comes from the same text on each side, so a
      // player spawned by the server is matched to the same factory on the clients.
      p->manager->playerPrefab = {"Player", NetworkManager::AssetIdFromName("Player"), &chartest::MakePlayer};
      const bool isClient = p != &world_.server;
      Side& side = p == &world_.server ? server_ : (p == &world_.a ? a_ : b_);
      // Everything below runs as this peer. Instance and Create calls inside In reach the peer's
      // own managers, so the same block builds three separate worlds in one process.
      p->In([&] {
        side.cards = std::make_unique<records_test::InMemoryCardCatalog>();
        side.cards->Add(TowerCard());
        side.hub = std::make_unique<mobtest::MobHub>();
        WorldManager* world = WorldManager::Instance();
        world->SetDefaultWorldConfig(mobtest::FieldConfig());
        world->InitializeMapData(isClient, 1);
        RuntimeLandData* land = world->GetLandData("Field");
        // The tower test plays out in this PVP area: the tower stands at (0, 0) and its target
        // steps in at (2, 0).
        land->CreateAreaController(isClient, "pvp", BM::RuntimeAreaType::General, 0, true, true, 0, {0, 0}, {20, 20}, 0,
                                   BM::CombatZoneType::PVP, false, false, false);
        std::vector<platform::Ref<NetworkPools>> pools;
        for (auto [name, make] : {std::pair{kTowerName, &MakeTower}, std::pair{kPoisonName, &MakePoison},
                                  std::pair{kMineName, &MakeGoldMine}, std::pair{kWarTowerName, &MakeWarTower},
                                  std::pair{kDiamondMineName, &MakeDiamondMine}, std::pair{kCaravanName, &MakeCaravan},
                                  std::pair{kVillageHealName, &MakeVillageHeal}}) {
          // Each peer gets one pool per template, under the same name and asset id, so that a
          // client can make its copy of what the server spawns. One object per pool is enough, as
          // no test spawns the same name twice.
          auto* pool = GameObject::Create("Pool")->AddComponent<NetworkPools>();
          pool->templatePrefab = {name, NetworkManager::AssetIdFromName(name), make};
          pool->count = 1;
          pools.emplace_back(pool);
        }
        // The pools are only handed over here. Join fills them, after the server has started and
        // after each client has been started.
        NetworkPoolManager::Create(std::move(pools));
        // Each peer finds its own trigger contacts from the positions on its own side, so moving
        // an object on one peer alone can change what that peer's skills see.
        GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
        // The server gets no listener and no placement: its Side keeps an empty Heard and a null
        // placement pointer, which tests must not use.
        if (isClient) side.heard.Listen();
        if (isClient) side.placement = std::make_unique<Placement>();
      });
    }
  }
  ~SkillLoopback() override {
    // Each Side is emptied as the peer that filled it, because its catalog, hub and placement were
    // set up in that peer's context. Left to the members' own destruction, they would be released
    // outside any In call.
    world_.a.In([&] { a_ = {}; });
    world_.b.In([&] { b_ = {}; });
    world_.server.In([&] { server_ = {}; });
  }

  // Both clients in, their pools ready; the server's player objects named "ann" (a) and "bob" (b).
  void Join() {
    ASSERT_TRUE(world_.StartServer());
    world_.server.In([] { NetworkPoolManager::Instance()->Initialize(); });
    for (Peer* p : {&world_.a, &world_.b}) {
      world_.StartClient(*p);
      p->In([] { NetworkPoolManager::Instance()->Initialize(); });
    }
    // Two objects on each client means its own player and the other one's. Only after this is
    // localPlayer() read below.
    ASSERT_TRUE(world_.TickUntil([&] { return World::SpawnedOn(world_.a) >= 2 && World::SpawnedOn(world_.b) >= 2; }));
    for (auto [peer, name] : {std::pair{&world_.a, "ann"}, std::pair{&world_.b, "bob"}}) {
      // The net id is the link between the sides: it is read from the client's copy and used to
      // find the server's object. The two copies are different objects, so a pointer from one side
      // is of no use on the other.
      const uint32_t netId = peer->In([] { return NetworkClient::localPlayer()->netId(); });
      PlayerBehavior* player = world_.server.In([&] {
        auto* p = NetworkServer::FindSpawned(netId)->GetComponent<PlayerBehavior>();
        p->NetworkuserName(Str(name));
        auto record = std::make_shared<BM::CharacterData>();
        // User name, record id and the key in the hub's player map are all the same text, so a
        // skill that starts from a clan member's name can reach both the record and the online
        // player.
        record->id = Str(name);
        server_.hub->AddCharacter(record);
        server_.hub->players[name] = p;
        // A parking place outside the range of what the tests spawn. The nearest spawn point is
        // the heal area at (60, 60), about 28 away with a radius of 3. A test moves a player from
        // here when it wants contact.
        p->transform().SetPosition({40, 40, 0});
        return p;
      });
      // Index 0 is ann and index 1 is bob, in the order of the loop. These are the server's
      // objects, so they are used inside world_.server.In.
      players_.push_back(player);
    }
  }
  GameObject* SpawnFromPool(const char* name, platform::Vector3 at) {
    return world_.server.In([&] {
      GameObject* go = NetworkPoolManager::Instance()->Get(name, at, platform::Quaternion::identity());
      // A null from the pool skips Spawn, fails this expectation and is still returned, which is
      // why callers check the result again before using it.
      EXPECT_TRUE(go && NetworkServer::Spawn(go));
      return go;
    });
  }

  struct Side {
    std::unique_ptr<records_test::InMemoryCardCatalog> cards;
    std::unique_ptr<mobtest::MobHub> hub;
    Heard heard;
    std::unique_ptr<Placement> placement;
  };

  // Declared ahead of the sides, so it is destroyed after them, and the peers still exist while
  // the fixture's destructor empties each side.
  World world_;
  Side server_, a_, b_;
  std::vector<PlayerBehavior*> players_;
};

TEST_F(SkillLoopback, ATowerShootsTheIntruderAndEveryClientSeesTheProjectile) {
  Join();
  GameObject* tower = SpawnFromPool(kTowerName, {0, 0, 0});
  ASSERT_NE(tower, nullptr);
  PlayerBehavior* ann = players_[0];
  const uint32_t annId = world_.server.In([&] {
    // Two units from the tower and inside its range of 5, while bob stays at (40, 40), about 56
    // away. Ann is the only possible target, so her id must be the one both clients hear.
    ann->transform().SetPosition({2, 0, 0});
    return ann->netId();
  });
  ASSERT_TRUE(world_.TickUntil([&] { return !a_.heard.homingTargets.empty() && !b_.heard.homingTargets.empty(); }));
  EXPECT_EQ(a_.heard.homingTargets.front(), annId) << "the server's pick: the player in range";
  EXPECT_EQ(b_.heard.homingTargets.front(), annId);
}

TEST_F(SkillLoopback, PoisonDamageIsToldToThePoisonedPlayerAlone) {
  Join();
  world_.server.In([&] {
    // The players are put 120 apart before the cloud appears at ann's feet, so only one of them
    // can be poisoned.
    players_[0]->transform().SetPosition({60, 0, 0});
    players_[1]->transform().SetPosition({-60, 0, 0});
  });
  ASSERT_NE(SpawnFromPool(kPoisonName, {60, 0, 0}), nullptr);
  ASSERT_TRUE(world_.TickUntil([&] { return !a_.heard.poison.empty(); }, 300));
  // The condition is never true, so this simply runs 30 more ticks. Without them the check on bob
  // could pass merely because a message to him had not arrived yet.
  world_.TickUntil([] { return false; }, 30);
  // The first message is checked, and it carries the loss as a negative number: 100 / 20 = 5, sent
  // as -5. The health below is only compared with 100, since further hits may land during the
  // extra ticks.
  EXPECT_EQ(a_.heard.poison.front(), -5) << "a twentieth of 100";
  EXPECT_TRUE(b_.heard.poison.empty()) << "the other client is told nothing";
  EXPECT_LT(world_.server.In([&] { return players_[0]->GetHealth(); }), 100);
}

TEST_F(SkillLoopback, TheMinersPayReachesTheClanRecords) {
  Join();
  auto clan = world_.server.In([&] {
    auto c = std::make_shared<BM::ClanData>();
    c->clanName = Str("wolves");
    // A debt tells a reset from a plain addition: with the reset the clan ends at 0 + 20 = 20,
    // without it at -35 + 20 = -15.
    c->diamond = -35;
    for (const char* name : {"ann", "bob"})
      c->clanMembers.push_back(std::make_shared<BM::ClanMember>(name, BM::MemberRole::Member));
    server_.hub->AddClan(c);
    return c;
  });
  for (auto [name, at] : {std::pair{kMineName, platform::Vector3{-40, -40, 0}},
                          std::pair{kDiamondMineName, platform::Vector3{-45, -40, 0}}}) {
    GameObject* go = SpawnFromPool(name, at);
    ASSERT_NE(go, nullptr);
    world_.server.In([&] {
      auto* mine = go->GetComponent<PlayerBehavior>();
      // Name and clan are set on the server's object, and the clan id must equal the clanName
      // above, since that text is what ties the mine to the clan it pays.
      mine->NetworkuserName(Str(name));
      mine->NetworkclanId(Str("wolves"));
      mine->isInitialized = true;
      // A period of one second (the building's stats, rebuilt at its start, say 10 hours).
      go->GetComponentInChildren<TimedProductionSkill>()->maxTimeUpdate = 1;
    });
  }
  // The wait ends at the first tick where bob has 20. The equal checks below depend on stopping
  // there: with a period of one second, running on would bring further pay and larger sums.
  ASSERT_TRUE(world_.TickUntil(
      [&] { return world_.server.In([&] { return server_.hub->characters.at("bob")->gold >= 20; }); }, 200));
  world_.server.In([&] {
    EXPECT_EQ(server_.hub->characters.at("ann")->gold, 20);
    EXPECT_EQ(server_.hub->characters.at("bob")->gold, 20);
    EXPECT_EQ(clan->diamond, 20) << "the clan's debt reset, then its 20";
  });
}

TEST_F(SkillLoopback, ARunningCaravanReportsItsPositionToTheOnlineMembersOfItsClanAlone) {
  Join();
  // An optional, so that the fake events can be built and torn down inside the server's context
  // instead of at the end of the test's scope.
  std::optional<camp_caravan_fakes::MerchandiseEvents> events;
  world_.server.In([&] {
    events.emplace();
    auto clan = std::make_shared<BM::ClanData>();
    clan->clanName = Str("wolves");
    // ann is online; cid is a member without a connection; bob is online and of no clan.
    for (const char* name : {"ann", "cid"})
      clan->clanMembers.push_back(std::make_shared<BM::ClanMember>(name, BM::MemberRole::Member));
    server_.hub->AddClan(clan);
  });
  GameObject* go = SpawnFromPool(kCaravanName, {30, -40, 0});
  ASSERT_NE(go, nullptr);
  MerchandiseSkill* caravan = world_.server.In([&] {
    const std::string user = "5_30_-40_1";  // its home at (30, -40)
    auto record = std::make_shared<BM::CharacterData>();
    record->id = Str(user);
    record->characterType = BM::CharacterType::Building;
    record->cardId = GameConst::MACHANDISE_BUILDING;
    server_.hub->AddCharacter(record);
    auto* building = go->GetComponent<PlayerBehavior>();
    building->NetworkuserName(Str(user));
    building->NetworkclanId(Str("wolves"));
    building->isInitialized = true;
    auto* skill = go->GetComponent<MerchandiseSkill>();
    // Called by hand once the record, the user name and the clan are in place, so that the refresh
    // works on the finished building.
    skill->OnUpdateStats();
    return skill;
  });
  // Five ticks with the event still closed give the zero below something to prove: the caravan is
  // spawned and has its clan, yet stays silent.
  world_.Tick(5);
  EXPECT_EQ(ReceivedCalls(world_.a, "RpcSendPositionMerchandise"), 0u) << "no report before the event opens";

  world_.server.In([&] { events->open = true; });
  // Three calls, not one, show that the caravan goes on reporting while it runs instead of
  // announcing its start once.
  ASSERT_TRUE(world_.TickUntil([&] { return ReceivedCalls(world_.a, "RpcSendPositionMerchandise") >= 3; }, 120));
  EXPECT_EQ(world_.server.In([&] { return caravan->state; }), MerchandiseSkill::State::Moving);
  // Bob has been connected for the same ticks in which ann received at least three reports, so his
  // zero is not a matter of timing.
  EXPECT_EQ(ReceivedCalls(world_.b, "RpcSendPositionMerchandise"), 0u) << "a player of no clan hears nothing";
  world_.server.In([&] { events.reset(); });
}

// The range glow of a building on the local player's client: the trigger a little larger than the
// range, the indicator at the range itself, hidden while a placement runs and back once it ends.
TEST_F(SkillLoopback, ABuildingsRangeGlowsForTheLocalPlayerAlone) {
  Join();
  GameObject* tower = SpawnFromPool(kWarTowerName, {-30, 0, 0});
  ASSERT_NE(tower, nullptr);
  const uint32_t towerId = world_.server.In([&] {
    auto* building = tower->GetComponent<PlayerBehavior>();
    building->NetworkclanId(Str("wolves"));
    building->isInitialized = true;
    return building->netId();
  });
  BuffDamageSkill* clientSkill = nullptr;
  CharacterBody* body = nullptr;
  // The client's copy appears some ticks after the server's spawn, so the lookup is repeated until
  // the skill is there. The pointer kept here belongs to client a and is used only inside
  // world_.a.In.
  ASSERT_TRUE(world_.TickUntil([&] {
    return world_.a.In([&] {
      NetworkIdentity* id = NetworkClient::FindSpawned(towerId);
      clientSkill = id ? id->gameObject().GetComponentInChildren<BuffDamageSkill>() : nullptr;
      return clientSkill != nullptr;
    });
  }));
  const auto withRange = [](CharacterBehavior& owner) {
    // A whole new sheet takes the place of the old one, on one side at a time. Client and server
    // are each given a range of 3 separately, so neither check relies on replicated stats.
    auto sheet = std::make_shared<BM::StatData>();
    sheet->Initialize(0);
    sheet->GetStat(BM::StatType::Range)->value = 3;
    owner.statData = sheet;
  };
  // The building's first stat refresh on the client has run; its range is set by hand after it.
  world_.TickUntil([] { return false; }, 10);
  world_.a.In([&] {
    GameObject* go = GameObject::Create("Body", &clientSkill->characterBehavior->gameObject());
    body = go->AddComponent<CharacterBody>();
    body->rangeIndicator = GameObject::Create("Range", go);
    body->areaGlow = GameObject::Create("Glow", go)->AddComponent<platform::SpriteRenderer>();
    body->areaGlowVisibleAlpha = 1;
    // The body is tied to its building before OnUpdateStats runs, because that refresh is what
    // should size the range indicator checked below.
    body->LoadData(clientSkill->characterBehavior.get());
    withRange(*clientSkill->characterBehavior);
    clientSkill->OnUpdateStats();
    // The client's trigger is 3 + 0.5 = 3.5, so the glow starts slightly outside the real range.
    // The indicator is scaled to 2 * 3 = 6 and leaves the offset out.
    EXPECT_FLOAT_EQ(clientSkill->rangeCollider->radius(), 3.5f) << "the range and the glow offset";
    EXPECT_FLOAT_EQ(body->rangeIndicator->transform().localScale().x, 6) << "a diameter of twice the range";
  });
  world_.server.In([&] {
    auto* skill = tower->GetComponentInChildren<BuffDamageSkill>();
    withRange(*skill->characterBehavior);
    skill->OnUpdateStats();
    EXPECT_FLOAT_EQ(skill->rangeCollider->radius(), 3) << "the server's range is the gameplay range";
  });

  // The local player walks in while a placement runs: no glow; the placement ends: the glow shows.
  world_.a.In([&] { a_.placement->placing = true; });
  // The contacts of the client are its own: its player is moved where it stands on that side.
  const auto moveLocal = [&](platform::Vector3 at) {
    world_.a.In([&] { NetworkClient::localPlayer()->transform().SetPosition(at); });
  };
  // Two units from the tower at (-30, 0), well inside the client's radius of 3.5.
  moveLocal({-28, 0, 0});
  ASSERT_TRUE(
      world_.TickUntil([&] { return world_.a.In([&] { return !clientSkill->localPlayerCollidersInRange.empty(); }); }));
  // The collider is already in the skill's set at this point: a running placement holds back the
  // display, not the tracking. That is how the glow can return later without a new contact.
  EXPECT_FALSE(world_.a.In([&] { return body->isAreaGlowTargetVisible; })) << "hidden during the placement";
  world_.a.In([&] {
    // Checked before raising, so that a missing subscription is reported as such and not only as a
    // glow that fails to appear.
    EXPECT_TRUE(a_.placement->ended.HasSubscribers());
    a_.placement->placing = false;
    a_.placement->ended.Raise();
  });
  EXPECT_TRUE(world_.a.In([&] { return body->isAreaGlowTargetVisible; })) << "shown once it ends";
  EXPECT_TRUE(world_.b.In([&] {
    NetworkIdentity* id = NetworkClient::FindSpawned(towerId);
    auto* other = id ? id->gameObject().GetComponentInChildren<BuffDamageSkill>() : nullptr;
    // A copy that is missing on client b makes this false, so the check cannot pass just because
    // there was nothing to look at.
    return other && other->localPlayerCollidersInRange.empty();
  })) << "another client's glow follows its own player only";
  moveLocal({40, 40, 0});
  ASSERT_TRUE(
      world_.TickUntil([&] { return world_.a.In([&] { return clientSkill->localPlayerCollidersInRange.empty(); }); }));
  EXPECT_FALSE(world_.a.In([&] { return body->isAreaGlowTargetVisible; })) << "gone once the player left";

  // With two colliders the glow stays on until both have left.
  platform::CircleCollider2D* second = world_.a.In([&] {
    auto* c = NetworkClient::localPlayer()->gameObject().AddComponent<platform::CircleCollider2D>();
    c->isTrigger = true;
    return c;
  });
  moveLocal({-28, 0, 0});
  // The set holds colliders, not players: one player with two of them counts as two.
  ASSERT_TRUE(world_.TickUntil(
      [&] { return world_.a.In([&] { return clientSkill->localPlayerCollidersInRange.size() == 2; }); }));
  EXPECT_TRUE(world_.a.In([&] { return body->isAreaGlowTargetVisible; }));
  // Moves only the second collider, to (72, 0), while the player and the first one stay at (-28,
  // 0). Exactly one contact ends.
  world_.a.In([&] { second->SetOffset({100, 0}); });
  ASSERT_TRUE(world_.TickUntil(
      [&] { return world_.a.In([&] { return clientSkill->localPlayerCollidersInRange.size() == 1; }); }));
  EXPECT_TRUE(world_.a.In([&] { return body->isAreaGlowTargetVisible; })) << "one collider is still inside";
  // Now the first collider leaves too. The second moves along to (140, 40) and stays outside.
  moveLocal({40, 40, 0});
  ASSERT_TRUE(
      world_.TickUntil([&] { return world_.a.In([&] { return clientSkill->localPlayerCollidersInRange.empty(); }); }));
  EXPECT_FALSE(world_.a.In([&] { return body->isAreaGlowTargetVisible; })) << "off once both have left";
}

}  // namespace skill_loopback_test

namespace skill_loopback_test {

// A client's rewarded-ad manager, counting the offers it is asked to pace.
class CountedAds : public NullAdManager {
 public:
  int offers = 0;
  void BeginInitialization() override {}
  void OfferAd() override { ++offers; }

 private:
  // As with the placement, the binding lasts as long as the object, so the test creates and resets
  // each counter inside its own client's In call.
  platform::ServiceBinding<IAdManager> binding_{this};
};

// Players with an inventory, whose advert-skip count the village heal area reads.
GameObject* MakePlayerWithInventory() {
  GameObject* go = chartest::MakePlayer();
  go->AddComponent<CharacterInventory>();
  return go;
}

class VillageHealLoopback : public SkillLoopback {
 protected:
  // The base constructor has already set a player prefab on each peer. This replaces it before
  // Join starts anything, under the same asset name, so the sides still agree and all of them
  // build players with an inventory.
  VillageHealLoopback() {
    for (Peer* p : {&world_.server, &world_.a, &world_.b})
      p->manager->playerPrefab = {"Player", NetworkManager::AssetIdFromName("Player"), &MakePlayerWithInventory};
  }
};

// A village heal area on the local player's client asks the ad manager to pace a rewarded-ad offer,
// once the client has its own character; another client, whose player stands elsewhere, is not asked.
TEST_F(VillageHealLoopback, TheAreaOffersTheLocalPlayerARewardedAd) {
  Join();
  std::unique_ptr<CountedAds> adsA, adsB;
  for (Peer* p : {&world_.server, &world_.a, &world_.b}) {
    Side& side = p == &world_.server ? server_ : (p == &world_.a ? a_ : b_);
    p->In([&] {
      auto config = std::make_shared<BM::GameDataConfig>();
      config->adRate = 100;  // every cycle draws below it
      side.hub->gameDataConfig = config;
    });
  }
  world_.a.In([&] { adsA = std::make_unique<CountedAds>(); });
  world_.b.In([&] { adsB = std::make_unique<CountedAds>(); });
  world_.server.In([&] {
    // Bob is moved on the server here and on his own client below, because each side works out its
    // contacts from its own positions.
    players_[1]->transform().SetPosition({-60, 60, 0});
    for (PlayerBehavior* p : players_) p->GetComponent<CharacterInventory>()->adSkipNumber = 1;
  });
  world_.b.In([&] { NetworkClient::localPlayer()->transform().SetPosition({-60, 60, 0}); });
  // The skip count is set on the server and has to travel to the client. Waiting for it means the
  // zero offers checked later cannot come from a count that had not arrived.
  ASSERT_TRUE(world_.TickUntil([&] {
    return world_.a.In([] {
      const auto* inventory = NetworkClient::localPlayer()->GetComponent<CharacterInventory>();
      return inventory && inventory->adSkipNumber.Value() == 1;
    });
  }));
  ASSERT_NE(SpawnFromPool(kVillageHealName, {60, 60, 0}), nullptr);
  world_.a.In([&] { NetworkClient::localPlayer()->transform().SetPosition({60, 60, 0}); });
  // A fixed run of 200 ticks with the player already standing in the area: only the character data
  // is still held back, by the flag set further down.
  world_.TickUntil([] { return false; }, 200);
  EXPECT_EQ(world_.a.In([&] { return adsA->offers; }), 0) << "no offer before the client has its own character";

  world_.a.In([&] { NetworkClient::localPlayer()->GetComponent<PlayerBehavior>()->isDataInitialized = true; });
  // Two offers show that the area asks again in later cycles and not just on entry.
  ASSERT_TRUE(world_.TickUntil([&] { return world_.a.In([&] { return adsA->offers >= 2; }); }, 300));
  EXPECT_EQ(world_.b.In([&] { return adsB->offers; }), 0);
  world_.a.In([&] { adsA.reset(); });
  world_.b.In([&] { adsB.reset(); });
}

}  // namespace skill_loopback_test
