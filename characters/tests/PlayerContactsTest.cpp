/*
 * Moves players into colliders and checks what the contact starts: a chest opening on a server,
 * and chest, zone, NPC, tower and trap interactions for the local player on its client.
 * TriggerContacts finds the contacts while the engine ticks, so a test moves a transform and ticks
 * before it checks anything. Server tests read the chest's item state; client tests read the
 * character state, the enemies and log_, where toasts and UI calls appear as text. The last test
 * calls the NPC handler directly, without physics or UI.
 */
#include <gtest/gtest.h>

#include <map>

#include "PlayerLoopback.h"
#include "data/ports/IDataHolder.h"
#include "data/records/Card.h"
#include "data/testing/NullDataHolder.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/replication/NetworkTime.h"
#include "world/manager/ChestKeyManager.h"
#include "world/manager/ZoneBehavior.h"
#include "world/tests/LootTestSupport.h"
#include "world/view/MapItemBehavior.h"

namespace player_contacts_test {

using namespace rt;
using chartest::Logged;
using platform::Vector2;
using State = KDR::DataModels::BaseModels::MapItemState;

// Only the card table ties these two ids together: the fixture files a card under the chest's id
// whose keyId is the key's id.
constexpr int32_t kChestCard = 1097;
constexpr int32_t kKeyCard = 35;

class CardTable : public KDR::DataModels::BaseModels::NullDataHolder {
 public:
  std::shared_ptr<KDR::DataModels::BaseModels::Card> GetCard(int32_t id) const override {
    auto it = cards.find(id);
    // An unknown id gives null. Only the chest's card is filed, so even the key's own id finds
    // nothing here.
    return it == cards.end() ? nullptr : it->second;
  }
  std::map<int32_t, std::shared_ptr<KDR::DataModels::BaseModels::Card>> cards;

 private:
  platform::ServiceBinding<KDR::DataModels::BaseModels::IDataHolder> binding_{this};
};

// A dedicated server with a chest in the centre land, alice's key for it, and players who walk
// onto it.
class ServerChestContacts : public ::testing::Test {
 protected:
  ServerChestContacts() : scope_(engine_) {
    auto chestCard = std::make_shared<KDR::DataModels::BaseModels::Card>();
    chestCard->keyId = kKeyCard;
    cards_.cards[kChestCard] = chestCard;
    // The server has to listen before the helpers below can spawn anything on it.
    EXPECT_TRUE(NetworkServer::Listen(std::make_shared<LoopbackTransport>(std::make_shared<LoopbackNetwork>()), 0));
    // This component turns overlapping colliders into contacts; without it, walking onto the chest
    // would have no effect.
    GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
  }
  // The destructor's body runs before the members are destroyed, so the engine and its scope still
  // exist during the shutdown.
  ~ServerChestContacts() override { NetworkServer::Shutdown(); }

  PlayerBehavior* SpawnPlayer(const std::string& name, Vector2 at) {
    GameObject* go = chartest::MakePlayer();
    PlayerBehavior* player = go->GetComponent<PlayerBehavior>();
    // Name and position are set before the spawn, so the player never exists on the server unnamed
    // or in the wrong place.
    player->NetworkuserName(Str(name));
    go->transform().SetPosition({at.x, at.y, 0});
    EXPECT_TRUE(NetworkServer::Spawn(go));
    // Filed under the same name that a key carries in ownerId, which is how the key's owner can be
    // matched to this object.
    hub_.players[name] = player;
    return player;
  }
  ChestBehavior* SpawnChestAndKey() {
    GameObject* go = GameObject::Create("Diamond Chest");
    go->AddComponent<NetworkIdentity>();
    auto* chest = go->AddComponent<ChestBehavior>();
    chest->itemId = kChestCard;
    chest->SetLandId("CenterLand");
    chest->SetSpawnedNetworkTime(platform::NetworkTime::time());
    // The chest is a trigger, so players overlap it instead of being stopped by it.
    go->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
    go->transform().SetPosition({10, 10, 0});
    EXPECT_TRUE(NetworkServer::Spawn(go));
    GameObject* keyObject = GameObject::Create("Diamond Key");
    keyObject->AddComponent<NetworkIdentity>();
    auto* key = keyObject->AddComponent<KeyBehavior>();
    key->itemId = kKeyCard;
    // The key matches the chest by land and by card, and alice is its owner. It gets no collider
    // and no position, because nobody has to touch it.
    key->SetLandId("CenterLand");
    key->SetId("key-1");
    key->ownerId = std::string("alice");
    key->SetSpawnedNetworkTime(platform::NetworkTime::time());
    EXPECT_TRUE(NetworkServer::Spawn(keyObject));
    return chest;
  }
  static void Move(CharacterBehavior* c, Vector2 at) { c->transform().SetPosition({at.x, at.y, 0}); }

  // Declared before scope_, which is built from it, and before the services and objects that are
  // used inside that scope.
  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
  CardTable cards_;
  loot_test::LootHub hub_;
};

TEST_F(ServerChestContacts, OnlyTheLivingKeyOwnerOpensTheChestItTouches) {
  ChestBehavior* chest = SpawnChestAndKey();
  // Bob is spawned already on the chest, 0.4 from its centre, while alice starts far away, so the
  // first tick tests him alone.
  PlayerBehavior* bob = SpawnPlayer("bob", {10.4f, 10});
  PlayerBehavior* alice = SpawnPlayer("alice", {30, 30});
  engine_.Tick(0.1f);
  // Bob holds no key for it: touching it opens nothing.
  EXPECT_EQ(chest->GetMapItemState(), State::None);

  // Alice dead on the chest: nothing either.
  alice->GetComponent<chartest::FakeHealth>()->value = 0;
  Move(alice, {10.5f, 10.2f});
  engine_.Tick(0.1f);
  EXPECT_EQ(chest->GetMapItemState(), State::None);

  // Alive, she walks off and on again: the contact asks the chest, which starts opening.
  alice->GetComponent<chartest::FakeHealth>()->value = 100;
  // The step away and its tick end the old contact. Returning then makes a new one, now with a
  // living player.
  Move(alice, {30, 30});
  engine_.Tick(0.1f);
  Move(alice, {10.5f, 10.2f});
  engine_.Tick(0.1f);
  EXPECT_EQ(chest->GetMapItemState(), State::Opening);
  (void)bob;
}

TEST_F(ServerChestContacts, AnOwnerWatchingAnAdOpensNothingThroughThePortTheChestAsks) {
  ChestBehavior* chest = SpawnChestAndKey();
  PlayerBehavior* alice = SpawnPlayer("alice", {30, 30});
  alice->isWatchingAd = true;
  // The questions go through the interface rather than the class, as the chest asks them, so the
  // test also covers how PlayerBehavior answers them.
  const IPlayerBehavior& port = *alice;
  EXPECT_TRUE(port.IsWatchingAd());
  // Alice is alive and owns the key, so the ad alone explains why the chest stays shut once she
  // stands on it.
  EXPECT_TRUE(port.IsAlive());
  EXPECT_EQ(port.Position(), Vector2(30, 30));
  Move(alice, {10.5f, 10});
  engine_.Tick(0.1f);
  EXPECT_EQ(chest->GetMapItemState(), State::None);
  alice->isWatchingAd = false;
  EXPECT_FALSE(port.IsWatchingAd());
}

// The local player's own contact rules, on its client.
class ClientContacts : public chartest::PlayerLoopback {
 protected:
  void SetUp() override {
    PlayerLoopback::SetUp();
    world_.a.In([&] {
      GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
      inventory_ = client_->gameObject().AddComponent<chartest::FakeInventory>();
      GameObject* chestObject = GameObject::Create("Chest");
      chest_ = chestObject->AddComponent<ChestBehavior>();
      // The collider is wider than the reach for opening: at 1.8 the player already touches the
      // chest but may not open it yet.
      chestObject->AddComponent<platform::CircleCollider2D>()->SetRadius(2);
      // Chest, zone and the resting place of Away lie far apart, so a test has one contact at a
      // time.
      chestObject->transform().SetPosition({0, -20, 0});
      GameObject* zoneObject = GameObject::Create("Viking village");
      zone_ = zoneObject->AddComponent<ZoneBehavior>();
      zone_->mapZoneType = MapZoneType::Viking;
      zoneObject->AddComponent<platform::CircleCollider2D>()->isTrigger = true;
      zoneObject->transform().SetPosition({-20, 0, 0});
    });
    // Each test starts clear of every collider, which makes its first step onto one a new contact.
    Away();
  }
  void At(Vector2 p) {
    world_.a.In([&] { client_->transform().SetPosition({p.x, p.y, 0}); });
    // A move alone does nothing; this one frame is what finds the contacts begun or ended by it.
    world_.a.engine->Tick(World::kDt);
  }
  void Away() { At({0, 30}); }
  // Inside this class and its tests the name hides the State alias of the namespace, so here it
  // means the character's state, not the chest's.
  CharacterState State() const { return client_->characterState; }

  chartest::FakeInventory* inventory_ = nullptr;
  ChestBehavior* chest_ = nullptr;
  ZoneBehavior* zone_ = nullptr;
};

TEST_F(ClientContacts, AChestStartsOpeningOnlyWithAKeyAndWithinReach) {
  // Without a key: the toast, and the state stays.
  At({1.8f, -20});
  EXPECT_TRUE(Logged(log_, "toast d25"));
  EXPECT_EQ(State(), CharacterState::Idle);

  struct Case {
    // The reach ends between 1.7 and 1.8, inside the collider's radius of 2.
    float distance;
    CharacterState expected;
  } cases[] = {{1.8f, CharacterState::Idle}, {1.7f, CharacterState::OpenChest}, {0.2f, CharacterState::OpenChest}};
  inventory_->key = true;
  for (const Case& c : cases) {
    // Leaving first makes every case a new contact; otherwise the moves from 1.8 to 1.7 to 0.2
    // would be one long contact.
    Away();
    world_.a.In([&] { client_->ClientSetCharacterState(CharacterState::Idle); });
    // Drops the toast logged before the key was there, so the check below sees only this case.
    log_.clear();
    At({c.distance, -20});
    EXPECT_EQ(State(), c.expected) << c.distance;
    // With a key there is no toast even at 1.8, where the chest stays shut. The toast is about the
    // missing key, not about the distance.
    EXPECT_FALSE(Logged(log_, "toast d25"));
  }
  // Leaving the chest ends the opening state...
  Away();
  EXPECT_EQ(State(), CharacterState::Idle);
  // ...but not another state.
  At({0.5f, -20});
  // The state changes while the player still stands on the chest. Leaving may end only OpenChest;
  // a reset to Idle here would break off the attack.
  world_.a.In([&] { client_->ClientSetCharacterState(CharacterState::Attack); });
  Away();
  EXPECT_EQ(State(), CharacterState::Attack);
}

TEST_F(ClientContacts, TheVikingButtonNeedsTheSummoningItemAndGoesOnLeaving) {
  At({-20, 0});
  EXPECT_FALSE(Logged(log_, "ui.viking"));
  Away();
  // Leaving hides the button even though none was shown, so the exit does not depend on what
  // happened on entry.
  EXPECT_TRUE(Logged(log_, "ui.npcButtonOff"));
  // Without this, the later check for the button going off would be met by the entry from the
  // first visit.
  log_.clear();
  inventory_->summonItem = "viking-horn";
  At({-20, 0});
  EXPECT_TRUE(Logged(log_, "ui.viking"));
  Away();
  EXPECT_TRUE(Logged(log_, "ui.npcButtonOff"));
}

class Npc : public CharacterBehavior {
 public:
  // Shop unless a test picks another type; the headless test relies on this default.
  KDR::DataModels::BaseModels::NpcType type = KDR::DataModels::BaseModels::NpcType::Shop;
  std::optional<KDR::DataModels::BaseModels::NpcType> GetNpcType() const override { return type; }
};
class Trap : public CharacterBehavior {
 public:
  // Traps are recognised by this answer; the test sets the Trap character type besides.
  bool IsTrapBehavior() const override { return true; }
};

TEST_F(ClientContacts, NpcsBuildingsAndTrapsOpenTheirInteractionForTheLivingLocalPlayer) {
  using NpcType = KDR::DataModels::BaseModels::NpcType;
  using Type = KDR::DataModels::BaseModels::CharacterType;
  Npc* npc = nullptr;
  PlayerBehavior* tower = nullptr;
  PlayerBehavior* rivalTower = nullptr;
  world_.a.In([&] {
    // Gives each object a collider and its own spot, 20 apart along the x axis, so that standing
    // at one never touches the next.
    auto place = [](GameObject* go, Vector2 at) {
      go->AddComponent<platform::CircleCollider2D>();
      go->transform().SetPosition({at.x, at.y, 0});
    };
    GameObject* n = GameObject::Create("Guard");
    npc = n->AddComponent<Npc>();
    npc->characterType = Type::Npc;
    npc->type = NpcType::Guard;
    place(n, {40, 0});
    GameObject* t = GameObject::Create("Tower");
    tower = t->AddComponent<PlayerBehavior>();
    tower->characterType = Type::Building;
    // Both towers share this mob id and the building type. Only the clan differs, so the clan
    // alone decides between opening and enmity.
    tower->mobId = CharacterBehavior::BlessingTowerMobId;
    tower->clanId = Str("Wolves");
    place(t, {60, 0});
    GameObject* r = GameObject::Create("Rival tower");
    rivalTower = r->AddComponent<PlayerBehavior>();
    rivalTower->characterType = Type::Building;
    rivalTower->mobId = CharacterBehavior::BlessingTowerMobId;
    rivalTower->clanId = Str("Bears");
    place(r, {80, 0});
    GameObject* trap = GameObject::Create("Trap");
    trap->AddComponent<Trap>()->characterType = Type::Trap;
    place(trap, {100, 0});
    // The same clan as the first tower. The rival tower belongs to another one.
    client_->clanId = Str("Wolves");
  });

  // An NPC opens its interaction (a guard opens none, but the UI is still told) and never becomes an
  // enemy; leaving it hides the button.
  At({40, 0});
  EXPECT_TRUE(Logged(log_, "ui.npc " + std::to_string(static_cast<int>(NpcType::Guard))));
  // Touching a character can make it an enemy, as the rival tower shows below, so NPCs have to be
  // left out of that.
  EXPECT_FALSE(client_->HasEnemy(npc));
  Away();
  EXPECT_TRUE(Logged(log_, "ui.npcButtonOff"));

  // The clan's own blessing tower opens and is no enemy; another clan's is an enemy and opens nothing.
  log_.clear();
  At({60, 0});
  EXPECT_TRUE(Logged(log_, "ui.blessing"));
  EXPECT_FALSE(client_->HasEnemy(tower));
  Away();
  EXPECT_TRUE(Logged(log_, "ui.blessingOff"));
  log_.clear();
  At({80, 0});
  // The log was cleared before this step, so the entry from the clan's own tower cannot hide a
  // wrong opening here.
  EXPECT_FALSE(Logged(log_, "ui.blessing"));
  EXPECT_TRUE(client_->HasEnemy(rivalTower));
  Away();

  // A trap tells the UI on every frame of the contact, then that it was left.
  log_.clear();
  At({100, 0});
  // A second frame without moving: At has ticked once already, so a message sent on every frame
  // appears at least twice, one sent only on entry just once.
  world_.a.engine->Tick(World::kDt);
  EXPECT_GE(std::count(log_.begin(), log_.end(), "ui.trap"), 2);
  Away();
  EXPECT_TRUE(Logged(log_, "ui.trapOff"));

  // Dead, the local player opens nothing.
  log_.clear();
  // Only the state is set to Dead. The guard and the clan tower, which both answered before, must
  // now stay silent.
  world_.a.In([&] { client_->ClientSetCharacterState(CharacterState::Dead); });
  At({40, 0});
  At({60, 0});
  EXPECT_FALSE(Logged(log_, "ui.npc " + std::to_string(static_cast<int>(NpcType::Guard))));
  EXPECT_FALSE(Logged(log_, "ui.blessing"));
}

TEST(CharacterContactsHeadless, AnNpcWithoutTheUiOnlyWarns) {
  platform::Engine engine{{.name = "client", .manualClock = true}};
  platform::EngineScope scope(engine);
  GameObject* go = GameObject::Create("Shop");
  Npc* npc = go->AddComponent<Npc>();
  npc->characterType = KDR::DataModels::BaseModels::CharacterType::Npc;
  // A plain character is enough, because the handler is called directly and neither a collider nor
  // a tick is involved.
  CharacterBehavior* player = GameObject::Create("Player")->AddComponent<CharacterBehavior>();
  // Capturing starts before the call, since the warning is the only visible result: the handler
  // must return normally when there is no UI.
  platform::LogCapture log;
  player->OnClientLocalPlayerEnterNPC(npc);
  EXPECT_TRUE(
      log.Contains("[CharacterBehavior] UIManager.instance is null - cannot handle NPC interaction in headless mode"));
}

}  // namespace player_contacts_test
