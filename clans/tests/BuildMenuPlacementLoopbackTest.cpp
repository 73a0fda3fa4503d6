// A building placed through the build menu over a real server and client on the loopback
// transport: the leader picks the storage in the menu, which starts the placement in the client's
// scene controller; a confirmed cell is sent as CmdCreateBuilding and the server's Success ends the
// placement with the building standing and paid; the copy's body files its grid, shown while the
// next placement runs. The preview only advises: with an older clan record a fallen building leaves
// its cell free for the preview, but the server keeps the cell for the repair, and its refusal
// keeps the placement open with its notice, changing nothing. The game's client runs no data hub:
// it finds the clan's village in the lands it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "PlacementTestSupport.h"
#include "characters/CharacterBody.h"
#include "clans/client/ClientClanManager.h"
#include "clans/placement/BuildingListView.h"
#include "clans/placement/BuildingPlacementController.h"
#include "clans/placement/BuildingPlacementGhost.h"
#include "clans/placement/BuildingPlacementGridOwner.h"
#include "clans/tests/ClanVillageLoopback.h"
#include "data/testing/NullDataHub.h"
#include "platform/engine/Camera.h"
#include "world/ClientWorld.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace build_menu_placement_loopback_test {

using namespace clan_village_loopback;
using platform::Vector2Int;

// The client's view of the village: what the client's hub answers for the clan's village id.
class VillageHub : public BM::NullDataHub {
 public:
  std::shared_ptr<BM::VillageData> village = [] {
    auto v = std::make_shared<BM::VillageData>();
    v->id = kVillage;
    v->centerPosX = 10;
    v->centerPosY = 10;
    return v;
  }();
  std::shared_ptr<const BM::VillageData> GetVillageData(const std::string& id) const override {
    return id == kVillage ? village : nullptr;
  }

 private:
  platform::ServiceBinding<BM::IDataHub> binding_{this};
};

class BuildMenuPlacementLoopback : public ClanVillageLoopback {
 protected:
  BuildMenuPlacementLoopback() {
    In(ann, [&] {
      hub = std::make_unique<VillageHub>();
      BuildingPlacementGridOwner::CreateClientBodyPools();
      clans = platform::GameObject::Create("ClientClanManager")->AddComponent<ClientClanManager>();
      controller = BuildingPlacementController::CreateInScene();
      menu = platform::GameObject::Create("BuildingListView")->AddComponent<BuildingListView>();
      pointer = std::make_unique<placement_test::ScriptedPointer>();
      camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
      camera->SetPixelSize(1000, 1000);
      camera->orthographicSize = 20;
      camera->transform().SetPosition({10, 10, -10});
    });
    // Ann's object carries her clan, which the clan request names.
    OnServer([&] {
      if (auto* p = dynamic_cast<PlayerBehavior*>(world.hub->GetOnlinePlayer(ann.account)))
        p->NetworkclanId(platform::Str(kClan));
    });
    EXPECT_TRUE(world.TickUntil([&] { return In(ann, [&] { return Local(ann).NetworkclanId().str() == kClan; }); }));
    In(ann, [&] { clans->RequestInitGetClanData(); });
    EXPECT_TRUE(world.TickUntil([&] { return In(ann, [&] { return clans->clanData() != nullptr; }); }, 600));
  }
  ~BuildMenuPlacementLoopback() override {
    In(ann, [&] {
      pointer.reset();
      hub.reset();
    });
  }
  bool Placing() {
    return In(ann, [&] { return controller->IsPlacing(); });
  }
  Vector2Int PreviewCell() {
    return In(ann, [&] { return Vector2Int{controller->PosX(), controller->PosY()}; });
  }
  void DragTo(Vector2Int to) {
    In(ann, [&] {
      const platform::Vector3 s = camera->WorldToScreenPoint({static_cast<float>(to.x), static_cast<float>(to.y), 0});
      pointer->screen = {s.x, s.y};
      pointer->held = true;
    });
    world.Tick(1);
    In(ann, [&] { pointer->held = false; });
  }
  // Confirms and waits for the server's answer to reach the client.
  void ConfirmAndAwait(std::size_t replies) {
    In(ann, [&] { controller->ConfirmPlacement(); });
    EXPECT_TRUE(Created(ann, replies));
    world.Tick(2);
  }
  std::vector<std::string> Notices() {
    return In(ann, [&] {
      std::vector<std::string> all = ann.ui->notices;
      all.insert(all.end(), ann.client->notices->notices.begin(), ann.client->notices->notices.end());
      return all;
    });
  }

  std::unique_ptr<VillageHub> hub;
  ClientClanManager* clans = nullptr;
  BuildingPlacementController* controller = nullptr;
  BuildingListView* menu = nullptr;
  std::unique_ptr<placement_test::ScriptedPointer> pointer;
  platform::Camera* camera = nullptr;
};

TEST_F(BuildMenuPlacementLoopback, TheMenusPlacementIsSentAndTheServerDecidesWhetherItEnds) {
  ASSERT_NE(In(ann, [&] { return clans->clanData(); }), nullptr);
  In(ann, [&] { menu->OnClickBuilding(kStorage); });
  ASSERT_TRUE(Placing()) << "the menu starts the scene's placement";
  EXPECT_NE(In(ann, [&] { return controller->ghostObject.get(); }), nullptr) << "with its default preview";
  DragTo({14, 14});
  ASSERT_EQ(PreviewCell(), (Vector2Int{14, 14}));
  ASSERT_TRUE(In(ann, [&] { return controller->IsValid(); }));
  ConfirmAndAwait(1);
  EXPECT_EQ(LastCreated(ann), ErrorCode::Success);
  EXPECT_FALSE(Placing()) << "Success ends the placement";
  const std::string id = IdAt(14, 14);
  EXPECT_NE(OnServer([&] { return world.hub->GetCharacterData(id); }), nullptr);
  EXPECT_EQ(OnServer([&] { return clan->diamond; }), 5000 - kStoragePrice);
  ASSERT_TRUE(world.TickUntil([&] { return ClientCopy(ann, id) != nullptr; }));
  // The copy's body came from its pool and filed its placement grid under the building's id.
  BuildingPlacementGridOwner* owner = In(ann, [&] { return BuildingPlacementGridOwner::TryGet(id, kClan); });
  ASSERT_NE(owner, nullptr);
  const CharacterBehavior* bound = In(ann, [&]() -> const CharacterBehavior* {
    const CharacterBody* body = owner->characterBody.get();
    return body ? body->character() : nullptr;
  });
  EXPECT_EQ(bound, static_cast<const CharacterBehavior*>(ClientCopy(ann, id)));
  // The building falls. The client's clan record is older than the building, so nothing it holds
  // blocks the cell any more; the server keeps the cell for the building's repair.
  OnServer([&] {
    auto* object = dynamic_cast<PlayerBehavior*>(world.hub->GetPlayerBehavior(id));
    ASSERT_NE(object, nullptr);
    object->SetHealth(0);
  });
  PlayerBehavior* copy = ClientCopy(ann, id);
  ASSERT_NE(copy, nullptr);
  ASSERT_TRUE(world.TickUntil([&] { return In(ann, [&] { return copy->GetHealth(); }) <= 0; }, 600));
  ASSERT_TRUE(In(ann, [&] { return clans->clanData()->clanBuildings.empty(); }));
  const HubState before = State();
  In(ann, [&] { menu->OnClickBuilding(kStorage); });
  ASSERT_TRUE(Placing());
  DragTo({14, 14});
  ASSERT_EQ(PreviewCell(), (Vector2Int{14, 14}));
  ASSERT_TRUE(In(ann, [&] { return controller->IsValid(); })) << "nothing the client holds blocks it";
  const std::size_t shown = Notices().size();
  ConfirmAndAwait(2);
  EXPECT_EQ(LastCreated(ann), ErrorCode::InvalidPosition);
  EXPECT_TRUE(Placing()) << "a refused cell keeps the placement open for another try";
  EXPECT_FALSE(In(ann, [&] { return controller->IsSubmitting(); }));
  EXPECT_GT(Notices().size(), shown) << "the refusal's notice";
  EXPECT_EQ(State(), before) << "a refusal changes nothing";
  In(ann, [&] { controller->CancelPlacement(); });

  // With the clan's record renewed the preview knows the cell, and the building's grid shows.
  In(ann, [&] { clans->RequestInitGetClanData(); });
  ASSERT_TRUE(world.TickUntil([&] { return In(ann, [&] { return !clans->clanData()->clanBuildings.empty(); }); }, 600));
  In(ann, [&] { menu->OnClickBuilding(kStorage); });
  ASSERT_TRUE(Placing());
  EXPECT_TRUE(In(ann, [&] { return owner->placementGrid->gameObject().activeSelf(); }))
      << "the clan's buildings show their grids while a placement runs";
  DragTo({14, 14});
  EXPECT_FALSE(In(ann, [&] { return controller->IsValid(); }));
  // The listed building's footprint blocks the preview whatever its health; three cells away is free.
  DragTo({16, 16});
  EXPECT_FALSE(In(ann, [&] { return controller->IsValid(); }));
  DragTo({17, 17});
  ASSERT_TRUE(In(ann, [&] { return controller->IsValid(); }));
  ConfirmAndAwait(3);
  EXPECT_EQ(LastCreated(ann), ErrorCode::Success);
  EXPECT_FALSE(Placing());
  EXPECT_FALSE(In(ann, [&] { return owner->placementGrid->gameObject().activeSelf(); })) << "hidden again";
  EXPECT_EQ(OnServer([&] { return clan->diamond; }), 5000 - 2 * kStoragePrice);
}

TEST_F(BuildMenuPlacementLoopback, AClientWithoutADataHubFindsTheVillageInItsOwnLands) {
  In(ann, [&] {
    hub.reset();
    // The lands the login brought, with the clan's village, as the client's world answers them.
    auto centre = WorldManager::Instance()->GenerateNewLand(world_test::Land("CenterLand", {0, 0}, 10, 10, 10, 5, 5),
                                                            {0, 0}, true, 5);
    auto village = std::make_shared<BM::VillageData>();
    village->id = kVillage;
    village->centerPosX = 10;
    village->centerPosY = 10;
    centre->AddOrcVillage({10, 10}, village);
    platform::GameObject::Create("ClientWorld")->AddComponent<ClientWorld>();
  });
  ASSERT_EQ(In(ann, [&] { return platform::Service<BM::IDataHub>::Get(); }), nullptr);
  In(ann, [&] { menu->OnClickBuilding(kStorage); });
  ASSERT_TRUE(Placing()) << "the menu starts the placement in the village the client's lands hold";
  DragTo({14, 14});
  ASSERT_TRUE(In(ann, [&] { return controller->IsValid(); }));
  ConfirmAndAwait(1);
  EXPECT_EQ(LastCreated(ann), ErrorCode::Success);
  EXPECT_FALSE(Placing());
  const std::string id = IdAt(14, 14);
  ASSERT_TRUE(world.TickUntil([&] { return ClientCopy(ann, id) != nullptr; }));

  // With the clan's record renewed, the listed building's cell, read from its id, blocks the preview.
  In(ann, [&] { clans->RequestInitGetClanData(); });
  ASSERT_TRUE(world.TickUntil([&] { return In(ann, [&] { return !clans->clanData()->clanBuildings.empty(); }); }, 600));
  In(ann, [&] { menu->OnClickBuilding(kStorage); });
  ASSERT_TRUE(Placing());
  DragTo({15, 15});
  EXPECT_FALSE(In(ann, [&] { return controller->IsValid(); }));
  DragTo({17, 17});
  EXPECT_TRUE(In(ann, [&] { return controller->IsValid(); }));
  In(ann, [&] { controller->CancelPlacement(); });
}

}  // namespace build_menu_placement_loopback_test
