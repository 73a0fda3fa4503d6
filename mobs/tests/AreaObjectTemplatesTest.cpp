// The land areas' networked zones: the server's world view spawns the white village's zone, a
// client receives it, and its local player who walks in with a viking summon map gets the summon
// button only where the summon is accepted.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "characters/tests/PlayerLoopback.h"
#include "data/records/MapRecords.h"
#include "items/actions/VikingSummon.h"
#include "mobs/AreaObjectTemplates.h"
#include "platform/physics2d/TriggerContacts.h"
#include "world/ServerWorldView.h"
#include "world/manager/ZoneBehavior.h"

namespace area_object_templates_test {

using namespace rt;
using chartest::Logged;
using platform::Vector2;

constexpr Vector2 kVillage{-20, 0};

class VikingZone : public chartest::PlayerLoopback {
 protected:
  VikingZone() {
    // Both peers need the templates: the server to spawn a zone by name, the client to build the
    // object it is told about.
    for (Peer* p : {&world_.server, &world_.a})
      for (platform::SpawnTemplate& t : AreaObjectTemplates::Templates()) p->manager->spawnPrefabs.push_back(t);
  }
  void SetUp() override {
    PlayerLoopback::SetUp();
    world_.a.In([&] {
      // The contacts are handled in the client's own engine, where its local player moves.
      GameObject::Create("Physics")->AddComponent<platform::TriggerContacts>();
      inventory_ = client_->gameObject().AddComponent<chartest::FakeInventory>();
    });
    world_.server.In([&] {
      auto* view = GameObject::Create("World")->AddComponent<ServerWorldView>();
      // All three zones share one centre, so tests must tell them apart by kind, not by place.
      for (std::string_view name :
           {AreaObjectTemplates::kWhiteVillage, AreaObjectTemplates::kFireCraft, AreaObjectTemplates::kJail})
        view->SpawnNetworkObject(name, {kVillage.x, kVillage.y, 0});
      EXPECT_EQ(view->SpawnedCount(), 3u) << "every area kind has its template";
    });
  }
  // Gives null until the zone has reached the client, so a test can poll it while ticking.
  const ZoneBehavior* ClientZone(MapZoneType kind) {
    return world_.a.In([&]() -> const ZoneBehavior* {
      for (NetworkIdentity* identity : NetworkClient::SpawnedObjects())
        if (const auto* zone = identity ? identity->GetComponent<ZoneBehavior>() : nullptr)
          if (zone->mapZoneType == kind) return zone;
      return nullptr;
    });
  }
  // Moves the client's player and ticks its engine once, so that the contacts of the new position
  // are handled before the log is read.
  void At(Vector2 p) {
    world_.a.In([&] { client_->transform().SetPosition({p.x, p.y, 0}); });
    world_.a.engine->Tick(World::kDt);
  }

  chartest::FakeInventory* inventory_ = nullptr;
};

TEST_F(VikingZone, AWhiteVillagesZoneShowsTheSummonButtonWhereTheSummonIsAccepted) {
  ASSERT_TRUE(world_.TickUntil([&] { return ClientZone(MapZoneType::Viking) != nullptr; }));
  EXPECT_NE(ClientZone(MapZoneType::FireCraft), nullptr);
  EXPECT_NE(ClientZone(MapZoneType::Jail), nullptr);
  inventory_->summonItem = "viking-map";

  auto site = std::make_shared<KDR::DataModels::BaseModels::VillageData>();
  site->id = Str("-20_0");
  site->centerPosX = static_cast<int32_t>(kVillage.x);
  site->centerPosY = static_cast<int32_t>(kVillage.y);
  struct Case {
    float distance;
    bool button;
  };
  // The player's own collider reaches half a unit beyond its position.
  const float body = 0.5f;
  // The circles touch at the zone's radius plus 0.5, so the last two cases stand 0.1 inside and
  // 0.1 outside that distance.
  const Case cases[] = {{0, true},
                        {AreaObjectTemplates::kVikingZoneRadius + body - 0.1f, true},
                        {AreaObjectTemplates::kVikingZoneRadius + body + 0.1f, false}};
  for (const Case& c : cases) {
    // Each case starts about 36 units away, so arriving is a fresh entry. The log is cleared after
    // this move, which keeps messages from leaving the previous spot out of the result.
    At({0, 30});
    log_.clear();
    const Vector2 at{kVillage.x + c.distance, kVillage.y};
    At(at);
    EXPECT_EQ(Logged(log_, "ui.viking"), c.button) << c.distance;
    if (c.button) {
      // Checked one way only: wherever the button shows, a site must be found. A spot without the
      // button makes no claim about FindSite.
      EXPECT_NE(VikingSummon::FindSite({site}, at), nullptr) << c.distance << ": the button shows where it is refused";
    }
  }
  // The last case ended outside the zone, so the player walks in again to have something to leave.
  At(kVillage);
  log_.clear();
  At({0, 30});
  EXPECT_TRUE(Logged(log_, "ui.npcButtonOff")) << "leaving the zone hides the button";
}

}  // namespace area_object_templates_test
