/*
 * Runs chests and keys on a loopback server with a manually ticked clock, from spawning through
 * opening, expiry and saving to restoring. A spawned item registers itself for its land with the
 * chest key manager, a key follows its owner as the engine ticks, and an opening advances only
 * while owner, key and chest stay in order. Because the key moves during a tick, tests that move
 * the owner tick before they ask for an opening or check its state. The stub player and the hub
 * record what the items do to their owner.
 */
#include <gtest/gtest.h>

#include <map>

#include "data/ports/IDataHolder.h"
#include "data/records/Card.h"
#include "data/records/WorldRecords.h"
#include "data/testing/NullDataHolder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/media/Animator.h"
#include "platform/records/Json.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkManager.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/NetworkTime.h"
#include "platform/transport/LoopbackTransport.h"
#include "world/manager/ChestKeyManager.h"
#include "world/tests/LootTestSupport.h"
#include "world/view/MapItemBehavior.h"

namespace chest_key_test {

using namespace loot_test;
using platform::GameObject;
using platform::NetworkServer;
using platform::Vector2;
using State = BM::MapItemState;

constexpr int32_t kChestCard = 1097;
constexpr int32_t kKeyCard = 35;

// The registry's card table, as this test needs it.
class CardTable : public BM::NullDataHolder {
 public:
  std::shared_ptr<BM::Card> GetCard(int32_t id) const override {
    auto it = cards.find(id);
    return it == cards.end() ? nullptr : it->second;
  }
  std::map<int32_t, std::shared_ptr<BM::Card>> cards;

 private:
  // Declared after the cards, so the binding ends before the table it serves is destroyed.
  platform::ServiceBinding<BM::IDataHolder> binding_{this};
};

class ChestKeyTest : public ::testing::Test {
 protected:
  ChestKeyTest() : scope_(engine_) {
    auto chestCard = std::make_shared<BM::Card>();
    // This links the two cards: a key fits the chest only while its item id equals the keyId of
    // the chest's card.
    chestCard->keyId = kKeyCard;
    cards_.cards[kChestCard] = chestCard;
    // Spawning needs a listening server, and the loopback transport provides one without real
    // sockets.
    EXPECT_TRUE(NetworkServer::Listen(
        std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0));
    // The hub keeps a pointer to the stub, so tests may assign a new state to owner_ but must not
    // replace the object.
    hub_.players["alice"] = &owner_;
    owner_.position = Vector2(10, 10);
  }
  // The body runs before the members are destroyed, so the server shuts down while the engine is
  // still current.
  ~ChestKeyTest() override { NetworkServer::Shutdown(); }

  ChestBehavior* SpawnChest(std::string land = "CenterLand", double existDuration = 360) {
    GameObject* go = GameObject::Create("Diamond Chest");
    go->AddComponent<platform::NetworkIdentity>();
    auto* chest = go->AddComponent<ChestBehavior>();
    chest->itemId = kChestCard;
    chest->existDuration = existDuration;
    // Land, duration and spawn time are set before Spawn, because spawning is what registers the
    // chest under its land.
    chest->SetLandId(land);
    chest->SetSpawnedNetworkTime(platform::NetworkTime::time());
    go->transform().SetPosition({10, 10, 0});
    EXPECT_TRUE(NetworkServer::Spawn(go));
    return chest;
  }
  // Sets no position: the key takes its owner's on a later tick, so tests tick once before they
  // rely on where it is.
  KeyBehavior* SpawnKey(double existDuration = 360) {
    GameObject* go = GameObject::Create("Diamond Key");
    go->AddComponent<platform::NetworkIdentity>();
    auto* key = go->AddComponent<KeyBehavior>();
    key->itemId = kKeyCard;
    key->existDuration = existDuration;
    key->SetLandId("CenterLand");
    key->SetId("key-item-1");
    key->ownerId = std::string("alice");
    key->SetSpawnedNetworkTime(platform::NetworkTime::time());
    EXPECT_TRUE(NetworkServer::Spawn(go));
    return key;
  }
  // Ticks in whole steps: Run(10) makes 20 ticks of 0.5 and Run(1.5) makes 3. As 0.5 is exact in
  // binary, the sums hit the limits exactly.
  void Run(float seconds, float step = 0.5f) {
    for (float t = 0; t < seconds; t += step) engine_.Tick(step);
  }
  ChestKeyManager& Manager() { return ChestKeyManager::Instance(); }

  platform::Engine engine_{{.name = "server", .manualClock = true}};
  platform::EngineScope scope_;
  CardTable cards_;
  LootHub hub_;
  PlayerStub owner_;
};

TEST_F(ChestKeyTest, OpeningNeedsMoreThanTenSecondsThenTheChestGoesAfterThree) {
  ChestBehavior* chest = SpawnChest();
  SpawnKey();
  engine_.Tick(0.5f);  // the key joins its owner
  ASSERT_EQ(Manager().GetChest("CenterLand"), chest);
  ASSERT_TRUE(chest->RequestOpen("alice"));
  // Twenty ticks add up to exactly 10 seconds, and the comparison is strict. The single tick after
  // the checks brings 10.5 and opens the chest.
  Run(10);
  EXPECT_EQ(chest->GetMapItemState(), State::Opening) << "exactly the opening time is not enough";
  EXPECT_EQ(owner_.openedChests, 0);
  EXPECT_GE(chest->SyncedOpenTime(), 9.0f);  // published about once a second
  engine_.Tick(0.5f);
  EXPECT_EQ(owner_.openedChests, 1);
  EXPECT_EQ(chest->GetMapItemState(), State::Opened);
  EXPECT_EQ(chest->OpenTime(), 0);
  engine_.Tick(0.5f);
  EXPECT_EQ(owner_.openedChests, 1) << "opened once";
  // With the tick above, 2.5 seconds have passed since the opening and the chest must still be
  // there. The last run brings it to 4, past the three seconds it stays.
  Run(2);
  EXPECT_EQ(Manager().GetChest("CenterLand"), chest);
  Run(1.5f);
  EXPECT_EQ(Manager().GetChest("CenterLand"), nullptr);
}

TEST_F(ChestKeyTest, AnOwnerWhoLeavesWatchesAnAdOrDiesInterruptsTheOpening) {
  struct Case {
    const char* name;
    void (*change)(PlayerStub&);
  };
  const std::vector<Case> cases{
      {"walks away", [](PlayerStub& p) { p.position = Vector2(11.8f, 10); }},
      {"watches an ad", [](PlayerStub& p) { p.watchingAd = true; }},
      {"dies", [](PlayerStub& p) { p.alive = false; }},
  };
  ChestBehavior* chest = SpawnChest();
  SpawnKey();
  engine_.Tick(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Assigning a fresh stub undoes the previous case's change. The object stays the same, so the
    // hub's pointer remains valid.
    owner_ = PlayerStub();
    owner_.position = Vector2(10, 10);
    // Brings the key back to the chest; otherwise the request after the first case would be
    // refused for distance.
    engine_.Tick(0.5f);
    ASSERT_TRUE(chest->RequestOpen("alice"));
    Run(3);
    // Makes sure there is progress to lose, so the 0 expected below is a real reset.
    ASSERT_GT(chest->OpenTime(), 0);
    c.change(owner_);
    engine_.Tick(0.5f);  // the key follows
    // The first tick may move the key only after the chest has looked at it, so a second one lets
    // the chest see the distance.
    engine_.Tick(0.5f);
    EXPECT_EQ(chest->GetMapItemState(), State::None);
    EXPECT_EQ(chest->OpenTime(), 0);
  }
  // Within 1.7 units the opening holds.
  owner_ = PlayerStub();
  owner_.position = Vector2(11.6f, 10);
  engine_.Tick(0.5f);
  ASSERT_TRUE(chest->RequestOpen("alice"));
  Run(2);
  EXPECT_EQ(chest->GetMapItemState(), State::Opening);
}

TEST_F(ChestKeyTest, OnlyTheKeysOwnerWithAValidStandingMayOpen) {
  ChestBehavior* chest = SpawnChest();
  KeyBehavior* key = SpawnKey();
  PlayerStub bob;
  bob.userName = "bob";
  // Bob is known to the hub, alive and beside the chest, so only the ownership of the key can
  // refuse him.
  bob.position = Vector2(10, 10);
  hub_.players["bob"] = &bob;
  engine_.Tick(0.5f);
  EXPECT_FALSE(chest->RequestOpen("bob"));
  EXPECT_FALSE(chest->RequestOpen(""));
  owner_.alive = false;
  EXPECT_FALSE(chest->RequestOpen("alice"));
  // Restored before the next step, so the refusal there comes from distance alone.
  owner_.alive = true;
  owner_.position = Vector2(20, 10);
  // The key follows its owner to x 20, away from the chest.
  engine_.Tick(0.5f);
  EXPECT_FALSE(chest->RequestOpen("alice"));
  EXPECT_EQ(chest->GetMapItemState(), State::None);
  // A key for another chest card changes nothing.
  owner_.position = Vector2(10, 10);
  engine_.Tick(0.5f);
  // Owner, life and distance are all in order again, which leaves the item id as the only mismatch
  // with the chest card's keyId.
  key->itemId = 1059;
  EXPECT_FALSE(chest->RequestOpen("alice"));
  chest->OpenChest(nullptr);
  EXPECT_EQ(chest->GetMapItemState(), State::None);
}

TEST_F(ChestKeyTest, ExpiredItemsGoAndAnExpiredKeyLeavesItsOwnersInventory) {
  // The chest lives 5 seconds and the key 4. The checks at 3, 4.5 and 5.5 seconds therefore find
  // both, the chest alone, and neither.
  SpawnChest("CenterLand", 5);
  SpawnKey(4);
  Run(3);
  ASSERT_NE(Manager().GetKey("CenterLand"), nullptr);
  EXPECT_EQ(Manager().GetKey("CenterLand")->transform().position(), platform::Vector3(10, 10, 0));
  Run(1.5f);
  EXPECT_EQ(Manager().GetKey("CenterLand"), nullptr);
  // The key is taken from the owner's inventory by its item id, and exactly once.
  EXPECT_EQ(owner_.removed, (std::vector<std::string>{"key-item-1"}));
  ASSERT_NE(Manager().GetChest("CenterLand"), nullptr);
  Run(1);
  EXPECT_EQ(Manager().GetChest("CenterLand"), nullptr);
}

// Registration holds one chest per land and the latest wins. A stopping chest may clear the entry
// only if it is still the registered one; otherwise the old chest's end would hide the new one.
TEST_F(ChestKeyTest, ALateStopOfAnOldChestLeavesTheNewOne) {
  ChestBehavior* old = SpawnChest();
  ChestBehavior* fresh = SpawnChest();
  EXPECT_EQ(Manager().GetChest("CenterLand"), fresh);
  NetworkServer::Destroy(&old->gameObject());
  EXPECT_EQ(Manager().GetChest("CenterLand"), fresh);
  NetworkServer::Destroy(&fresh->gameObject());
  EXPECT_EQ(Manager().GetChest("CenterLand"), nullptr);
}

TEST_F(ChestKeyTest, SpawningUsesTheTemplateOfTheTypeAndRegistersTheLand) {
  auto* manager = GameObject::Create("Network")->AddComponent<platform::NetworkManager>();
  // Each template pairs a name with a function that builds the object. The name decides which one
  // a chest type uses, and the object carries it too.
  auto make = [](const char* name, bool chest) {
    return platform::SpawnTemplate{name, 0, [name, chest] {
                                     GameObject* go = GameObject::Create(name);
                                     go->AddComponent<platform::NetworkIdentity>();
                                     if (chest)
                                       go->AddComponent<ChestBehavior>();
                                     else
                                       go->AddComponent<KeyBehavior>();
                                     return go;
                                   }};
  };
  manager->spawnPrefabs = {make("Diamond Chest", true), make("Undead Chest", true), make("Diamond Key", false),
                           make("Undead Key", false)};
  engine_.Tick(0.5f);
  // The last argument asks for the network spawn, which also registers the chest, so the manager
  // finds it without a tick.
  ChestBehavior* chest = Manager().SpawnChest("UndeadLand", BM::ChestType::UndeadChest, 3, 4, true);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->gameObject().name(), "Undead Chest");
  // 36 characters is the length of a UUID written with hyphens, so a new chest gets an id without
  // the caller giving one.
  EXPECT_EQ(chest->Id().size(), 36u);
  EXPECT_EQ(chest->transform().position(), platform::Vector3(3, 4, 0));
  EXPECT_EQ(Manager().GetChest("UndeadLand"), chest);
  // With false the key is made and returned but not spawned, so its land has no key registered
  // yet.
  KeyBehavior* key = Manager().SpawnKey("CenterLand", BM::ChestType::DiamondChest, 1, 1, false);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->gameObject().name(), "Diamond Key");
  EXPECT_EQ(Manager().GetKey("CenterLand"), nullptr) << "not on the network yet";
  EXPECT_NEAR(key->RemainingDuration(), 360, 1e-6);
  // Without the template nothing is made.
  manager->spawnPrefabs.clear();
  // A missing template gives null, so callers have to check the result.
  EXPECT_EQ(Manager().SpawnChest("CenterLand", BM::ChestType::DiamondChest, 0, 0, true), nullptr);
}

// The network templates of the map items, as the server's scene registers them.
class ChestSceneTest : public ChestKeyTest {
 protected:
  ChestSceneTest() {
    manager_ = GameObject::Create("Network")->AddComponent<platform::NetworkManager>();
    auto make = [](const char* name, bool chest) {
      return platform::SpawnTemplate{name, 0, [name, chest] {
                                       GameObject* go = GameObject::Create(name);
                                       go->AddComponent<platform::NetworkIdentity>();
                                       if (chest)
                                         go->AddComponent<ChestBehavior>();
                                       else
                                         go->AddComponent<KeyBehavior>();
                                       return go;
                                     }};
    };
    manager_->spawnPrefabs = {make("Diamond Chest", true), make("Undead Chest", true), make("Diamond Key", false),
                              make("Undead Key", false)};
    engine_.Tick(0.5f);
  }
  // What a scene reload leaves of the world's map items: nothing.
  void DestroyAll() {
    // Goes through the manager's entries, so it reaches the registered chest and key of each land.
    for (const char* land : {"CenterLand", "UndeadLand"}) {
      if (ChestBehavior* chest = Manager().GetChest(land)) NetworkServer::Destroy(&chest->gameObject());
      if (KeyBehavior* key = Manager().GetKey(land)) NetworkServer::Destroy(&key->gameObject());
    }
    engine_.Tick(0.5f);
  }

  platform::NetworkManager* manager_ = nullptr;
};

TEST_F(ChestSceneTest, ChestsAndKeysComeBackFromTheSavedSceneWithTheTimeTheyHadLeft) {
  // Made before the chest so that it can be linked below; the saved chest then names the key and
  // the saved key names the chest.
  KeyBehavior* key =
      Manager().PlaceKey("CenterLand", BM::ChestType::DiamondChest, kKeyCard, 10, 10, "key-item-1", "alice");
  ChestBehavior* chest = Manager().PlaceChest("CenterLand", BM::ChestType::DiamondChest, kChestCard, 12, 10);
  ChestBehavior* undead = Manager().PlaceChest("UndeadLand", BM::ChestType::UndeadChest, 1098, -3, 4);
  ASSERT_TRUE(key && chest && undead);
  chest->SetKey(key);
  const std::string chestId = chest->Id(), undeadId = undead->Id();
  // 100 of the 360 seconds pass, which leaves about 260 in the snapshot.
  Run(100);

  BM::SceneData saved;
  Manager().SaveScene(saved);
  // The snapshot is stored as JSON; restore from what the file would hold.
  auto scene = platform::FromJsonText<BM::SceneData>(platform::ToJsonText(saved));
  ASSERT_TRUE(scene);
  ASSERT_TRUE(scene->chestData && scene->keyData);
  EXPECT_EQ(scene->chestData->id, chestId);
  EXPECT_EQ(scene->chestData->itemId, kChestCard);
  EXPECT_EQ(scene->chestData->keyId, "key-item-1");
  EXPECT_EQ(scene->keyData->ownerId, "alice");
  EXPECT_EQ(scene->keyData->chestId, chestId);
  EXPECT_EQ(scene->keyData->posX, 10);  // the key follows its owner
  ASSERT_EQ(scene->undeadChestDatas.size(), 1u);
  EXPECT_TRUE(scene->undeadKeyDatas.empty());
  // Taken from the snapshot and not from the live chest, because the restored chest has to match
  // what was stored.
  const double remaining = scene->chestData->timeRemain;
  EXPECT_NEAR(remaining, 260, 1.0);

  DestroyAll();
  ASSERT_EQ(Manager().GetChest("CenterLand"), nullptr);
  ASSERT_EQ(Manager().GetKey("CenterLand"), nullptr);
  // If the snapshot held an absolute end time, these 5 seconds would be missing after the restore.
  // The check to 1e-6 below rules that out.
  Run(5);  // the server restarts later: the remaining time does not run meanwhile

  Manager().LoadScene(*scene);
  ChestBehavior* back = Manager().GetChest("CenterLand");
  KeyBehavior* backKey = Manager().GetKey("CenterLand");
  ASSERT_TRUE(back && backKey);
  EXPECT_EQ(back->Id(), chestId);
  EXPECT_EQ(back->itemId, kChestCard);
  EXPECT_EQ(back->transform().position(), platform::Vector3(12, 10, 0));
  EXPECT_NEAR(back->RemainingDuration(), remaining, 1e-6);
  // The link is not part of the new object by itself: loading has to set it again once both chest
  // and key exist.
  EXPECT_EQ(back->Key(), backKey) << "linked to its land's key";
  EXPECT_EQ(backKey->Id(), "key-item-1");
  EXPECT_EQ(backKey->itemId, kKeyCard);
  EXPECT_EQ(backKey->ownerId.Value(), "alice");
  EXPECT_NEAR(backKey->RemainingDuration(), scene->keyData->timeRemain, 1e-6);
  ChestBehavior* backUndead = Manager().GetChest("UndeadLand");
  ASSERT_NE(backUndead, nullptr);
  EXPECT_EQ(backUndead->Id(), undeadId);
  EXPECT_EQ(backUndead->gameObject().name(), "Undead Chest");
  EXPECT_EQ(Manager().GetKey("UndeadLand"), nullptr);

  // A land that holds its chest again keeps it.
  Manager().LoadScene(*scene);
  EXPECT_EQ(Manager().GetChest("CenterLand"), back);

  // The restored pair opens for the key's owner standing by the chest, and for nobody else.
  owner_.position = Vector2(12, 10);
  engine_.Tick(0.5f);
  EXPECT_FALSE(Manager().RequestOpenChest("CenterLand", "bob"));
  // Alice's key is registered under the centre land, and the undead land has none.
  EXPECT_FALSE(Manager().RequestOpenChest("UndeadLand", "alice")) << "not the undead chest's key";
  EXPECT_TRUE(Manager().RequestOpenChest("CenterLand", "alice"));
  EXPECT_EQ(back->GetMapItemState(), State::Opening);
}

TEST_F(ChestSceneTest, EntriesWithoutAnIdOrTimeLeftAreNotRestored) {
  BM::SceneData scene;  // a fresh snapshot: empty centre-land entries
  auto expired = std::make_shared<BM::ChestData>();
  // This entry has an id and fails only on its time: 0 seconds left already counts as expired, as
  // does the key's -3.
  expired->id = "old-chest";
  expired->itemId = 1098;
  expired->timeRemain = 0;
  scene.undeadChestDatas.push_back(expired);
  auto key = std::make_shared<BM::KeyData>();
  key->id = "old-key";
  key->timeRemain = -3;
  scene.undeadKeyDatas.push_back(key);
  Manager().LoadScene(scene);
  engine_.Tick(0.5f);
  // Both lands are checked, because the centre land's entries are empty in their own way: they
  // carry no id.
  for (const char* land : {"CenterLand", "UndeadLand"}) {
    EXPECT_EQ(Manager().GetChest(land), nullptr) << land;
    EXPECT_EQ(Manager().GetKey(land), nullptr) << land;
  }
}

TEST_F(ChestSceneTest, AnEmptyWorldSavesEmptyEntries) {
  BM::SceneData scene;
  // A leftover from an earlier snapshot. Saving has to clear the list, not just append to it.
  scene.undeadChestDatas.push_back(std::make_shared<BM::ChestData>());
  Manager().SaveScene(scene);
  // The centre land's entries are present even without items; an empty id and item id -1 mark them
  // as holding nothing.
  ASSERT_TRUE(scene.chestData && scene.keyData);
  EXPECT_TRUE(scene.chestData->id.empty());
  EXPECT_EQ(scene.chestData->itemId, -1);
  EXPECT_TRUE(scene.undeadChestDatas.empty()) << "the last snapshot's entries do not linger";
}

TEST(ChestKeyManagerTest, NamesAndEmptyLands) {
  EXPECT_EQ(ChestKeyManager::LandTypeToLandName(BM::LandType::CenterLand), "CenterLand");
  EXPECT_EQ(ChestKeyManager::LandTypeToLandName(BM::LandType::BeginnerLand), "BeginnerLand");
  EXPECT_EQ(ChestKeyManager::LandTypeToLandName(BM::LandType::UndeadLand), "UndeadLand");
  EXPECT_EQ(ChestKeyManager::LandTypeToLandName(BM::LandType::WarLand), "");
  // A local manager instead of the shared instance, so no items from other tests can show up in
  // the lookups.
  ChestKeyManager manager;
  EXPECT_EQ(manager.GetChest(""), nullptr);
  EXPECT_EQ(manager.GetKey("Unknown"), nullptr);
  // An empty land name with a null chest must be accepted without effect.
  manager.OnFoundChest("", nullptr);
  // Registering makes the land known but gives it no chest, so the lookup still answers null.
  manager.RegisterLand("CenterLand");
  EXPECT_EQ(manager.GetChest("CenterLand"), nullptr);
}

TEST(ChestKeyManagerTest, ItemsTakeTheFirstAnimatorAmongTheirChildrenAndAnimateOnlyOnClients) {
  platform::Engine engine{{.name = "client", .manualClock = true}};
  platform::EngineScope scope(engine);
  GameObject* go = GameObject::Create("Diamond Chest");
  GameObject* look = GameObject::Create("Look");
  // The child and its animator are in place before the chest component is added, because the
  // component looks for its animator at that moment.
  look->transform().SetParent(&go->transform());
  auto* animator = look->AddComponent<platform::Animator>();
  auto* chest = go->AddComponent<ChestBehavior>();
  EXPECT_EQ(chest->animator.get(), animator);
  chest->PlayAnim();  // not a client: a warning, nothing played
  // The hash stays 0, so no state was entered.
  EXPECT_EQ(animator->currentStateHash(), 0);
}

TEST(ChestKeyManagerTest, DestroyItemOffTheServerOnlyWarns) {
  // No server listens in this engine. Its name is only a label and does not make it a connected
  // client either.
  platform::Engine engine{{.name = "client", .manualClock = true}};
  platform::EngineScope scope(engine);
  GameObject* go = GameObject::Create("Undead Key");
  auto* key = go->AddComponent<KeyBehavior>();
  key->DestroyItem();
  // The component is still on its object, so the call off the server destroyed nothing.
  EXPECT_NE(go->GetComponent<KeyBehavior>(), nullptr);
}

}  // namespace chest_key_test
