// The trap placement preview over a real server and client on the loopback transport: the summon
// starts a placement on the client, a confirmed cell is sent as CmdUseTrap, and the server's
// Success ends the placement with the trap standing and the summon spent. The server checks again
// with its own range (2 here, while the client knows none and uses 6): a cell the preview accepts
// but the server refuses keeps the placement open with its dialog, and the summon stays.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PlacementTestSupport.h"
#include "characters/AuthorativePlayerMovement.h"
#include "characters/ports/ICharacterItems.h"
#include "clans/placement/BuildingPlacementController.h"
#include "clans/placement/BuildingPlacementGhost.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "items/actions/TrapPlacement.h"
#include "mobs/TrapBehavior.h"
#include "mobs/TrapPlacementRules.h"
#include "mobs/tests/TrapServerSupport.h"
#include "mobs/tests/TrapTestWorld.h"
#include "platform/engine/Camera.h"
#include "server/tests/LoginTestWorld.h"

namespace trap_placement_preview_loopback_test {

using namespace login_test;
using platform::Str;
using platform::Vector2;
using platform::Vector2Int;
using R = BM::TrapPlacementResult;

// Runs a trap placement from the player's drag to the server's answer, with server and client in
// one process but in separate contexts. Code that touches one side has to run inside that side's
// context, and a message crosses only while the world ticks. The fixture prepares the server's
// cards, range and character first, then logs the client in, then gives the client its own cards,
// pools, pointer and camera, and at the end its land. The test places twice, using the two summons
// made here: one placement is refused by the server, the other succeeds.
BM::EquipmentList Summons() {
  BM::EquipmentList items;
  for (const char* id : {"summon1", "summon2"}) {
    auto summon = std::make_shared<BM::Equipment>();
    summon->id = Str(id);
    summon->itemId = trap_server_support::kSummonCard;
    summon->equipmentType = BM::EquipmentType::Summon;
    summon->state = BM::EquipmentState::Inventory;
    items.push_back(summon);
  }
  return items;
}

class TrapPlacementPreviewLoopback : public ::testing::Test {
 protected:
  // Runs the function in the client's context and hands back its result. The client pointer must
  // be set, so this works only after AddClient.
  template <class F>
  auto InClient(F f) {
    return LogicWorld::In(*client->context, f);
  }
  TrapPlacementPreviewLoopback() {
    world.StartServer();
    LogicWorld::In(*world.server, [&] {
      serverCards = std::make_unique<records_test::InMemoryCardCatalog>();
      trap_server_support::SetUpTrapServer(*serverCards);
      auto config = std::make_shared<BM::GameDataConfig>();
      // Smaller than the 6 the client falls back on, which is what leaves cells that one side
      // accepts and the other refuses.
      config->TrapPlacementRange = 2;
      world.hub->SetGameDataConfig(config);
      // Ann logs in on an undead cell.
      cell = world_test::CellOfZone({0, 0}, BM::RuntimeZoneType::Undead).value_or(Vector2Int{12, 0});
      // The record has to exist before the login, which joins as this character and brings in the
      // summons and the position set here.
      auto record = server_test::AddCharacter(*world.hub, "ann_s1", 4);
      record->clanId = Str("wolves");
      record->inventory = Summons();
      record->posX = static_cast<float>(cell.x);
      record->posY = static_cast<float>(cell.y);
    });
    client = &world.AddClient("device-ann");
    world.Login(*client, "ann", "secret", BM::LoginType::Register);
    EXPECT_TRUE(world.JoinedAs(*client, "ann_s1"));
    // The login answer alone is not enough: the local player must also have received its token,
    // which is non-zero once it has arrived.
    EXPECT_TRUE(world.TickUntil(
        [&] { return InClient([&] { return LoginWorld::LocalPlayer(*client)->GetApiToken(); }) != 0; }));
    InClient([&] {
      clientCards = std::make_unique<records_test::InMemoryCardCatalog>();
      trap_server_support::AddTrapCards(*clientCards);
      NetworkPoolManager::Create(TrapTemplates::CreatePools(1))->Initialize();
      TrapTemplates::CreateClientBodyPool();
      // Created inside the client's context because its binding takes the place of the device
      // service there.
      pointer = std::make_unique<placement_test::ScriptedPointer>();
      controller =
          platform::GameObject::Create("BuildingPlacementController")->AddComponent<BuildingPlacementController>();
      // Each template is a name and a function that builds the object, so a minimal object with
      // just the needed component stands in for a real prefab.
      controller->trapGhostTemplate = {"TrapGhost", [] {
                                         platform::GameObject* go = platform::GameObject::Create("TrapGhost");
                                         go->AddComponent<TrapPlacementGhost>();
                                         return go;
                                       }};
      controller->trapRangeVisualTemplate = {"TrapRange", [] {
                                               platform::GameObject* go = platform::GameObject::Create("TrapRange");
                                               go->AddComponent<TrapPlacementRangeVisual>();
                                               return go;
                                             }};
      camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
      camera->SetPixelSize(1000, 1000);
      camera->orthographicSize = 50;
    });
    const platform::Vector3 at{static_cast<float>(cell.x), static_cast<float>(cell.y), 0};
    LogicWorld::In(*world.server, [&] {
      // A connection without an identity, or whose identity has no player, is passed over. For
      // Ann's player this sets the position, hit points and clan on the server, which judges the
      // placement by its own values.
      for (platform::RemoteClient* connection : platform::NetworkServer::Connections())
        if (connection->identity())
          if (auto* p = connection->identity()->GetComponent<PlayerBehavior>()) {
            p->GetComponent<AuthorativePlayerMovement>()->SetPosition(at, 0);
            traptest::GiveHitPoints(*p, 100);
            p->NetworkclanId(Str("wolves"));
          }
    });
    // Health set on the server reaches the client some ticks later; waiting for it makes sure the
    // client sees a living player before it places anything.
    EXPECT_TRUE(world.TickUntil([&] { return InClient([&] { return Local()->GetHealth(); }) >= 1; }));
    InClient([&] {
      // Puts the client's movement state and its transform on the same cell as the server's
      // player, so both sides measure the range from one point.
      Local()->GetComponent<AuthorativePlayerMovement>()->SnapClientState({at.x, at.y});
      Local()->transform().SetPosition(at);
      camera->transform().SetPosition(at);
    });
    // The client's world is set up once its start-up (which resets the lands it has) is over: the
    // same centre land as the server's, so that both judge a cell alike.
    world.Tick(120);
    InClient([] { trap_server_support::GenerateTrapLand(); });
  }
  // Each catalogue and the pointer are released in the context they were made in. Left to the
  // members' own destruction, they would go outside any context.
  ~TrapPlacementPreviewLoopback() override {
    InClient([&] {
      pointer.reset();
      clientCards.reset();
    });
    LogicWorld::In(*world.server, [&] { serverCards.reset(); });
  }
  PlayerBehavior* Local() { return LoginWorld::LocalPlayer(*client); }
  bool Placing() {
    return InClient([&] { return controller->IsPlacing(); });
  }
  // True only if the start was accepted and the controller really entered placing, so one check
  // covers both.
  bool Start(const std::string& summon) {
    return InClient([&] { return TrapPlacement::TryStartTrapPlacement(*Local(), summon) && controller->IsPlacing(); });
  }
  // Converts the cell to a screen point through the camera, as a finger would touch it, and holds
  // the pointer for one tick so that the controller reads it. Releasing it afterwards keeps later
  // ticks from dragging the ghost on.
  void DragTo(Vector2Int to) {
    InClient([&] {
      const platform::Vector3 s = camera->WorldToScreenPoint({static_cast<float>(to.x), static_cast<float>(to.y), 0});
      pointer->screen = {s.x, s.y};
      pointer->held = true;
    });
    world.Tick(1);
    InClient([&] { pointer->held = false; });
  }
  // The ticks give the command time to reach the server and the answer time to come back; checks
  // made right after the confirm would see the old state.
  void Confirm() {
    InClient([&] { controller->ConfirmPlacement(); });
    world.Tick(20);
  }
  // Reads the client's copy of the bag, so a spent summon counts as gone only once the server's
  // change has arrived.
  bool InBag(const std::string& id) {
    return InClient([&] {
      const ICharacterItems* bag = Local()->GetItemContainer(ItemContainerKind::Inventory);
      return bag && bag->FindEquipment(id);
    });
  }
  // Counts the spawned objects that carry a trap on the server, so a ghost on the client is not
  // mistaken for a standing trap.
  std::size_t ServerTraps() {
    return LogicWorld::In(*world.server, [] {
      std::size_t n = 0;
      for (platform::NetworkIdentity* identity : platform::NetworkServer::SpawnedObjects())
        if (identity->GetComponent<TrapBehavior>()) ++n;
      return n;
    });
  }

  platform::LogCapture log;
  LoginWorld world{"loopback"};
  Client* client = nullptr;
  std::unique_ptr<records_test::InMemoryCardCatalog> serverCards, clientCards;
  std::unique_ptr<placement_test::ScriptedPointer> pointer;
  BuildingPlacementController* controller = nullptr;
  platform::Camera* camera = nullptr;
  Vector2Int cell;
};

TEST_F(TrapPlacementPreviewLoopback, TheServersSuccessEndsThePlacementAndItsRefusalOfAnAcceptedCellKeepsItOpen) {
  ASSERT_NE(Local(), nullptr);
  // A cell the preview takes (within 6) that the server's range of 2 refuses.
  const std::optional<Vector2Int> far = InClient([&]() -> std::optional<Vector2Int> {
    // Walks a square of 13 by 13 cells and keeps a ring of it: (2,0) at distance 2 is too near,
    // (6,6) at about 8.5 too far. The lower limit of 2.5 stays clear of the server's 2. In the
    // first column only (-6,0) lies within 6, so it is the first candidate. Zone and village rules
    // are checked too, leaving distance as the reason for a refusal.
    for (int dx = -6; dx <= 6; ++dx)
      for (int dy = -6; dy <= 6; ++dy) {
        const Vector2Int c{cell.x + dx, cell.y + dy};
        const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
        if (d > 2.5f && d <= 6 && TrapPlacementRules::IsAllowedZone(c) &&
            !TrapPlacementRules::IsBlockedByForeignVillage(c, ""))
          return c;
      }
    return std::nullopt;
  });
  ASSERT_TRUE(far.has_value());
  ASSERT_TRUE(Start("summon2"));
  EXPECT_TRUE(InClient([&] { return controller->IsValid(); })) << "the player's own undead cell";
  DragTo(*far);
  // Makes sure the drag really arrived at the chosen cell; otherwise a later refusal or success
  // would say nothing about that cell.
  ASSERT_EQ(InClient([&] { return Vector2Int{controller->PosX(), controller->PosY()}; }), *far);
  ASSERT_TRUE(InClient([&] { return controller->IsValid(); }));
  // Clears the notices from login and set-up, so the dialog found below must come from this
  // refusal.
  InClient([&] { client->notices->notices.clear(); });
  Confirm();
  EXPECT_TRUE(Placing()) << "OutOfRange keeps the placement open";
  // The controller has to leave its submitting state after a refusal, so that the player can move
  // the ghost and confirm again.
  EXPECT_FALSE(InClient([&] { return controller->IsSubmitting(); }));
  const std::vector<std::string> shown = InClient([&] { return client->notices->notices; });
  EXPECT_NE(std::find(shown.begin(), shown.end(), "middle:d1535!"), shown.end()) << "the server's dialog";
  EXPECT_EQ(ServerTraps(), 0u);
  EXPECT_TRUE(InBag("summon2"));
  // The refused placement is still open and has to be ended before another can start.
  InClient([&] { controller->CancelPlacement(); });

  // No drag this time: the ghost begins on the player's own cell, at distance 0, which passes the
  // ranges of both sides. The pointer still rests on the far cell but is not held.
  ASSERT_TRUE(Start("summon1"));
  ASSERT_TRUE(InClient([&] { return controller->IsValid(); }));
  Confirm();
  EXPECT_FALSE(Placing()) << "Success ends the placement";
  EXPECT_EQ(ServerTraps(), 1u);
  EXPECT_FALSE(InBag("summon1"));
}

}  // namespace trap_placement_preview_loopback_test
