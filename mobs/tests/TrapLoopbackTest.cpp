// A real server (the data hub on its file store) and three clients over the loopback transport: the
// owner, a clanmate and a stranger. A trap placed through CmdUseTrap reaches the owner and the
// clanmate, never the stranger, who sets it off; the owner repairs it for 10 Diamonds (a clanmate
// and a stale request token are refused, changing nothing); then the server saves its scene, and a
// server started again on the same data folder has the trap back as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/records/Equipment.h"
#include "data/records/WorldRecords.h"
#include "data/tests/RecordServicesTestSupport.h"
#include "items/actions/ItemCommands.h"
#include "mobs/MobManager.h"
#include "mobs/TrapBehavior.h"
#include "mobs/TrapClientVisibility.h"
#include "mobs/TrapRepair.h"
#include "mobs/TrapRuntimeRegistry.h"
#include "mobs/TrapService.h"
#include "mobs/tests/TrapServerSupport.h"
#include "mobs/tests/TrapTestWorld.h"
#include "net/MMOSpatialInterestManagement.h"
#include "net/NetworkPoolManager.h"
#include "platform/physics2d/TriggerContacts.h"
#include "platform/records/Json.h"
#include "server/tests/LoginTestWorld.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace trap_loopback_test {

using namespace login_test;
using platform::Str;
using platform::Vector2Int;
using TrapState = BM::TrapState;

using trap_server_support::AddTrapCards;
using trap_server_support::kSummonCard;
using trap_server_support::kTrapCard;
using trap_server_support::SetUpTrapServer;
// The test itself writes the scene under this name and later reads it back, both times in the
// server's data folder.
constexpr const char* kSceneFile = "sceneData.json";

// The constructor brings one server and three joined clients to the point where a trap can be
// placed, and the helpers then act on one side at a time. Objects of the server or of a client are
// touched inside LogicWorld::In with that side's context, because lookups such as the spawned
// objects or the services depend on it. A raw pointer taken on one side must not be used in
// another's context.
class TrapLoopback : public ::testing::Test {
 protected:
  TrapLoopback() {
    world.StartServer();
    LogicWorld::In(*world.server, [&] {
      serverCards = std::make_unique<records_test::InMemoryCardCatalog>();
      SetUpTrapServer(*serverCards);
      // Only ann_s1 receives this item, and the later request names it by its id "summon1", not by
      // its card id.
      auto summon = std::make_shared<BM::Equipment>();
      summon->id = Str("summon1");
      summon->itemId = kSummonCard;
      summon->equipmentType = BM::EquipmentType::Summon;
      summon->state = BM::EquipmentState::Inventory;
      for (const char* name : {"ann_s1", "cid_s1", "bob_s1"}) {
        // The characters are added before the logins, since a client that logs in as "ann" is
        // expected to join as "ann_s1".
        auto record = server_test::AddCharacter(*world.hub, name, 4);
        record->clanId = Str(std::string(name) == "bob_s1" ? "bears" : "wolves");
        if (std::string(name) == "ann_s1") {
          record->inventory = {summon};
          // Exactly the price of one repair: a refusal must leave 10 and a success 0, so a second
          // charge could not go unnoticed.
          record->diamond = 10;
        }
      }
    });
    for (const char* user : {"ann", "cid", "bob"}) {
      Client& c = world.AddClient(std::string("device-") + user);
      world.Login(c, user, "secret", BM::LoginType::Register);
      EXPECT_TRUE(world.JoinedAs(c, std::string(user) + "_s1"));
      clients.push_back(&c);
    }
    // Waits until each local player holds a non-zero request token. Send takes 0 to mean "use the
    // player's own token", so a request made before this point would go out with 0.
    EXPECT_TRUE(world.TickUntil([&] {
      for (Client* c : clients)
        if (LogicWorld::In(*c->context, [&] { return LoginWorld::LocalPlayer(*c)->GetApiToken() == 0; })) return false;
      return true;
    }));
    // After the login, whose data registry would take the catalogue's place.
    for (std::size_t i = 0; i < clients.size(); ++i)
      LogicWorld::In(*clients[i]->context, [&] {
        // Entry i belongs to clients[i]. The destructor relies on this pairing to release each
        // catalogue in the context that made it.
        clientCards.push_back(std::make_unique<records_test::InMemoryCardCatalog>());
        AddTrapCards(*clientCards.back());
        NetworkPoolManager::Create(TrapTemplates::CreatePools(1))->Initialize();
        TrapTemplates::CreateClientBodyPool();
      });
    // The owner stands on an undead cell, the clanmate beside her, the stranger in sight.
    LogicWorld::In(*world.server, [&] {
      // If the search finds no undead cell, (12, 0) stands in; the placement in the test then
      // shows whether that cell takes a trap.
      cell = world_test::CellOfZone({0, 0}, BM::RuntimeZoneType::Undead).value_or(Vector2Int{12, 0});
      Move("ann_s1", {static_cast<float>(cell.x), static_cast<float>(cell.y)});
      // Three cells from the trap on one side for the clanmate, six on the other for the stranger:
      // he is off the trap until the test moves him, so nothing sets it off early.
      Move("cid_s1", {static_cast<float>(cell.x), static_cast<float>(cell.y) + 3});
      Move("bob_s1", {static_cast<float>(cell.x), static_cast<float>(cell.y) - 6});
      for (const char* name : {"ann_s1", "cid_s1", "bob_s1"}) {
        PlayerBehavior* p = ServerPlayer(name);
        // With 100 hit points the 4 damage of one trap hit leaves the stranger alive, and his loss
        // of health can be measured.
        traptest::GiveHitPoints(*p, 100);
        // The clan is set on the live player as well as in the stored record, with the same value,
        // so that both agree on who belongs to the trap's clan.
        p->NetworkclanId(Str(std::string(name) == "bob_s1" ? "bears" : "wolves"));
      }
    });
    world.Tick(10);
  }
  // The catalogues go first, each inside its own context, while the world and its contexts still
  // exist. Left to the member destructors they would be released outside any of these contexts.
  ~TrapLoopback() override {
    for (std::size_t i = 0; i < clients.size(); ++i)
      LogicWorld::In(*clients[i]->context, [&] { clientCards[i].reset(); });
    LogicWorld::In(*world.server, [&] { serverCards.reset(); });
  }

  // Searches the connections of the current context, so it must run inside the server's.
  // Connections that have no player object yet are skipped. The result is null for an account that
  // has not joined, and most callers use it unchecked, so they may name joined characters only.
  static PlayerBehavior* ServerPlayer(const std::string& account) {
    for (platform::RemoteClient* connection : platform::NetworkServer::Connections())
      if (connection->identity())
        if (auto* p = connection->identity()->GetComponent<PlayerBehavior>(); p && p->GetUserName() == account)
          return p;
    return nullptr;
  }
  // Sets the position on the server directly, with no movement request from the client. The
  // account must have joined, and the call must be made in the server's context.
  static void Move(const std::string& account, platform::Vector2 to) {
    ServerPlayer(account)->transform().SetPosition({to.x, to.y, 0});
  }
  // Sent through the client's own request wrapper with its request token (or the one given).
  void Send(Client& c, const std::function<void(PlayerBehavior&, int32_t)>& request, int32_t token = 0) {
    LogicWorld::In(*c.context, [&] {
      PlayerBehavior* local = LoginWorld::LocalPlayer(c);
      // A token of 0 selects the player's current one, so 0 cannot itself be sent as a wrong
      // token; a refusal test has to pass some other number.
      request(*local, token ? token : local->GetApiToken());
    });
    // Gives the request time to reach the server and the answer time to return, so callers can
    // check the outcome at once.
    world.Tick(20);
  }
  // Returns the first trap among the spawned objects, which is enough while the test has a single
  // trap, and null when there is none. The pointer belongs to the server: use it in the server's
  // context.
  TrapBehavior* ServerTrap() {
    return LogicWorld::In(*world.server, []() -> TrapBehavior* {
      for (platform::NetworkIdentity* identity : platform::NetworkServer::SpawnedObjects())
        if (auto* t = identity->GetComponent<TrapBehavior>()) return t;
      return nullptr;
    });
  }
  // Looks in this client's own spawned objects. An object with that id but without a TrapBehavior
  // does not count.
  bool Sees(Client& c, uint32_t netId) {
    return LogicWorld::In(*c.context, [&] {
      platform::NetworkIdentity* copy = platform::NetworkClient::FindSpawned(netId);
      return copy && copy->GetComponent<TrapBehavior>();
    });
  }
  // Hands back a copy of the list, so a size taken before a request can be compared with one taken
  // after it.
  std::vector<std::string> Notices(Client& c) {
    return LogicWorld::In(*c.context, [&] { return c.notices->notices; });
  }
  std::string LastNotice(Client& c) {
    const auto shown = Notices(c);
    return shown.empty() ? std::string() : shown.back();
  }
  // Reads the balance the server's hub holds, not what a client shows.
  int32_t Diamonds(const std::string& account) {
    return LogicWorld::In(*world.server, [&] { return world.hub->GetCharacterData(account)->diamond; });
  }

  // Declared before the world, so it is built first and destroyed last, and covers the server's
  // start and shutdown.
  platform::LogCapture log;
  LoginWorld world{"loopback"};
  // The world owns these clients; the order is ann, cid, bob, and the test picks them by index.
  std::vector<Client*> clients;
  std::unique_ptr<records_test::InMemoryCardCatalog> serverCards;
  std::vector<std::unique_ptr<records_test::InMemoryCardCatalog>> clientCards;
  Vector2Int cell;
};

// The stages build on each other and share one trap: placed, armed, set off, refused repairs,
// repaired, saved, restored. Moving or removing a stage changes the state the next one starts
// from.
TEST_F(TrapLoopback, APlacedTrapIsSeenByItsClanSetOffByAStrangerRepairedByItsOwnerAndBackAfterARestart) {
  Client& ann = *clients[0];
  Client& cid = *clients[1];
  Client& bob = *clients[2];

  Send(ann, [&](PlayerBehavior& p, int32_t t) { ItemCommands::RequestUseTrap(p, "summon1", cell.x, cell.y, t); });
  TrapBehavior* trap = ServerTrap();
  ASSERT_NE(trap, nullptr) << "CmdUseTrap made the trap";
  // Two ids are kept: the net id finds the copies on the clients, while the trap id goes into the
  // save and finds the trap after the restart.
  const uint32_t netId = LogicWorld::In(*world.server, [&] { return trap->netId(); });
  const std::string id = LogicWorld::In(*world.server, [&] { return trap->trapId(); });
  ASSERT_TRUE(world.TickUntil([&] { return Sees(ann, netId) && Sees(cid, netId); }, 300));
  // The stranger gets 120 more ticks after the others have the trap; checked at once, its absence
  // might only mean that it had not arrived yet. The wait also carries the trap from Deploying to
  // Armed, which is expected below.
  world.Tick(120);
  EXPECT_FALSE(Sees(bob, netId)) << "a stranger in sight never receives the trap";
  EXPECT_EQ(LogicWorld::In(*ann.context,
                           [&] {
                             // Used without a null check because the wait above has already seen
                             // this copy on ann's client.
                             auto* copy = platform::NetworkClient::FindSpawned(netId)->GetComponent<TrapBehavior>();
                             return copy->OwnerCharacterId().str() + "/" + copy->trapId();
                           }),
            "ann_s1/" + id);
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return trap->State(); }), TrapState::Armed);
  // The clients' own layer: the received trap holds its cell for its owner and clan (the placement
  // preview asks this), and the clanmate's copy is drawn.
  LogicWorld::In(*ann.context, [&] {
    EXPECT_TRUE(TrapClientVisibilityRegistry::IsOccupiedByOwnerOrClan(cell, "ann_s1", ""));
    EXPECT_TRUE(TrapClientVisibilityRegistry::IsOccupiedByOwnerOrClan(cell, "", "wolves"));
    // Either a matching owner or a matching clan is enough, as the two checks above show by
    // leaving the other empty. Here neither matches; below both match, but the cell is one to the
    // right.
    EXPECT_FALSE(TrapClientVisibilityRegistry::IsOccupiedByOwnerOrClan(cell, "bob_s1", "bears"));
    EXPECT_FALSE(TrapClientVisibilityRegistry::IsOccupiedByOwnerOrClan({cell.x + 1, cell.y}, "ann_s1", "wolves"));
  });
  LogicWorld::In(*cid.context, [&] {
    auto* shown = platform::NetworkClient::FindSpawned(netId)->GetComponent<TrapClientVisibility>();
    ASSERT_NE(shown, nullptr);
    // The optional must hold a value and that value must be true: a copy whose visibility was
    // never worked out fails as well.
    EXPECT_EQ(shown->lastVisible, std::optional<bool>(true));
  });

  // The stranger walks onto it.
  const float before = LogicWorld::In(*world.server, [&] { return ServerPlayer("bob_s1")->GetHealth(); });
  LogicWorld::In(*world.server, [&] {
    // A position 0.3 beside the cell's centre still touches the trap. The move alone sets it off;
    // the test makes no trigger call.
    Move("bob_s1", {static_cast<float>(cell.x) + 0.3f, static_cast<float>(cell.y)});
  });
  ASSERT_TRUE(world.TickUntil(
      [&] { return LogicWorld::In(*world.server, [&] { return trap->State() == TrapState::AwaitingRepair; }); }, 120));
  // The trap's 4 Damage (the health is also held to its maximum, which the server's stat refresh set).
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return ServerPlayer("bob_s1")->GetHealth(); }),
            std::min(before - 4,
                     LogicWorld::In(*world.server, [&] { return float(ServerPlayer("bob_s1")->GetMaxHealth()); })));
  // Being hit does not reveal the trap: the stranger's client still has no copy of it.
  EXPECT_FALSE(Sees(bob, netId));
  // The stranger steps off again, so that after the repair he is not standing on a trap that has
  // to be Armed when it is saved.
  LogicWorld::In(*world.server, [&] { Move("bob_s1", {static_cast<float>(cell.x), static_cast<float>(cell.y) - 6}); });
  ASSERT_TRUE(world.TickUntil([&] {
    return LogicWorld::In(*ann.context, [&] {
      auto* copy = platform::NetworkClient::FindSpawned(netId)->GetComponent<TrapBehavior>();
      // A trap that waits for repair carries a deadline above 0. Both values must have reached the
      // owner's copy before the repair requests start.
      return copy->State() == TrapState::AwaitingRepair && copy->RepairDeadlineUnixSeconds() > 0;
    });
  }));

  // A clanmate at the trap and a stale token are refused; nothing changes.
  LogicWorld::In(*world.server, [&] {
    // Half a cell from the trap is close enough to repair, so the refusal can only come from who
    // is asking.
    Move("cid_s1", {static_cast<float>(cell.x), static_cast<float>(cell.y) + 0.5f});
  });
  Send(cid, [&](PlayerBehavior& p, int32_t t) { TrapRepair::RequestRepairTrap(p, id, t); });
  EXPECT_EQ(LastNotice(cid), "middle:Only the Trap owner can repair it.");
  // The owner asks from the trap's own cell with the full price in hand; the token alone is wrong.
  Send(
      ann, [&](PlayerBehavior& p, int32_t t) { TrapRepair::RequestRepairTrap(p, id, t); }, 987654);
  EXPECT_EQ(LastNotice(ann), "middle:Trap repair is currently unavailable.");
  EXPECT_EQ(Diamonds("ann_s1"), 10);
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return trap->RepairCount(); }), 0);

  // The owner repairs it.
  const std::size_t shown = Notices(ann).size();
  Send(ann, [&](PlayerBehavior& p, int32_t t) { TrapRepair::RequestRepairTrap(p, id, t); });
  // The earlier refusal is still in the list and LastNotice would return it, so the number of
  // notices is compared.
  EXPECT_EQ(Notices(ann).size(), shown) << "success shows nothing";
  EXPECT_EQ(Diamonds("ann_s1"), 0);
  // The repaired trap starts over in Deploying and is not armed at once; the 90 ticks below give
  // it time to become Armed before the save.
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return trap->State(); }), TrapState::Deploying);
  EXPECT_EQ(LogicWorld::In(*world.server, [&] { return trap->RepairCount(); }), 1);

  // The scene file is written; a server started again on the same folder has the trap back.
  world.Tick(90);
  const std::string folder = world.servers.front()->context->DataFolder();
  const BM::TrapData saved = LogicWorld::In(*world.server, [&] {
    BM::SceneData scene;
    platform::Service<IMobManager>::Get()->SaveTraps(scene.trapDatas);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // anything reads it.
    std::ofstream(folder + "/" + kSceneFile) << platform::ToJsonText(scene);
    // The first entry is copied out, because the scene ends with this lambda. An empty list gives
    // a default TrapData, which then fails the id check below instead of being read out of bounds.
    return scene.trapDatas.empty() ? BM::TrapData{} : *scene.trapDatas.front();
  });
  EXPECT_EQ(saved.id, id);
  EXPECT_EQ(saved.state, TrapState::Armed);
  EXPECT_EQ(saved.repairCount, 1);
  EXPECT_TRUE(
      log.Contains("System: Save Trap " + id + " at " + std::to_string(cell.x) + " , " + std::to_string(cell.y)));

  // The restarted hub reads the same data folder. From here on the old trap pointer must not be
  // used; the trap is looked up again by its id.
  world.WithRestartedHub([&](BattleManager& hub) {
    EXPECT_EQ(hub.GetCharacterData("ann_s1")->diamond, 0) << "the repair's price was stored";
    // This transport gets a loopback network of its own, apart from the one the three clients
    // used.
    ASSERT_TRUE(platform::NetworkServer::Listen(
        std::make_shared<platform::LoopbackTransport>(std::make_shared<platform::LoopbackNetwork>()), 0));
    records_test::InMemoryCardCatalog cards;
    // The catalogue and the trap services have to be in place before RestoreTraps, which makes
    // live traps out of the saved data.
    SetUpTrapServer(cards);
    std::stringstream text;
    text << std::ifstream(folder + "/" + kSceneFile).rdbuf();
    const auto scene = platform::FromJsonText<BM::SceneData>(text.str());
    ASSERT_TRUE(scene);
    // The return value is the number of traps actually made, not the length of the list: the
    // second call below gets the same list and returns 0.
    EXPECT_EQ(platform::Service<IMobManager>::Get()->RestoreTraps(scene->trapDatas), 1);
    TrapBehavior* back = nullptr;
    ASSERT_TRUE(TrapService::Registry()->TryGetById(id, back));
    EXPECT_EQ(back->State(), TrapState::Armed);
    EXPECT_EQ(back->RepairCount(), 1);
    EXPECT_EQ(back->OwnerCharacterId(), "ann_s1");
    EXPECT_EQ(back->clanId.Value(), "wolves");
    EXPECT_EQ(TrapRuntimeRegistry::GetGridPosition(*back), cell);
    // The save holds the life left, not an end time, so the new end is counted from the new
    // server's clock. With 50 seconds left and the clock at 5, the trap would expire at 55.
    EXPECT_NEAR(back->expiresAtNetworkTime - TrapBehavior::NetworkNow(), saved.remainingLifetime, 0.01);
    EXPECT_EQ(platform::Service<IMobManager>::Get()->RestoreTraps(scene->trapDatas), 0) << "a live id is skipped";
    EXPECT_TRUE(log.Contains("Skip restoring duplicate Trap snapshot " + id + "."));
    platform::NetworkServer::Shutdown();
  });
}

}  // namespace trap_loopback_test
