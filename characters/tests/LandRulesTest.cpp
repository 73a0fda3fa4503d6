#include <gtest/gtest.h>

#include <optional>

#include "characters/CharacterMap.h"
#include "characters/PlayerBehavior.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace land_rules_test {

using platform::Vector2Int;
using Zone = KDR::DataModels::BaseModels::RuntimeZoneType;

class LandRules : public ::testing::Test {
 protected:
  LandRules() : scope_(engine_) {
    for (auto [name, centre] : {std::pair{"CenterLand", Vector2Int{0, 0}}, std::pair{"WarLand", Vector2Int{400, 0}}})
      WorldManager::Instance()->GenerateNewLand(world_test::Land(name, centre, 4, 8, 8, 8, 4), centre, false, 1);
    platform::GameObject* go = platform::GameObject::Create("Player");
    go->AddComponent<platform::NetworkIdentity>();
    player_ = go->AddComponent<PlayerBehavior>();
    player_->NetworkuserName(platform::Str("alice"));
  }
  // The first cell right of `from` whose zone is `zone`.
  static std::optional<Vector2Int> CellOfZone(Vector2Int from, Zone zone) {
    for (int x = 0; x < 60; ++x) {
      const Vector2Int cell{from.x + x, from.y};
      if (WorldManager::Instance()->GetLandZone(cell) == zone) return cell;
    }
    return std::nullopt;
  }
  void StandAt(Vector2Int cell) {
    player_->transform().SetPosition({static_cast<float>(cell.x), static_cast<float>(cell.y), 0});
    player_->UpdateLandData(false);
  }

  platform::Engine engine_{{.name = "client", .manualClock = true}};
  platform::EngineScope scope_;
  PlayerBehavior* player_ = nullptr;
};

TEST_F(LandRules, AutomationMayFarmOnlyOutsideVillagesOfTheCentralLand) {
  const std::optional<Vector2Int> grass = CellOfZone({0, 0}, Zone::Grass);
  const std::optional<Vector2Int> village = CellOfZone({0, 0}, Zone::Village);
  const std::optional<Vector2Int> warGrass = CellOfZone({400, 0}, Zone::Grass);
  ASSERT_TRUE(grass && village && warGrass);
  struct Case {
    const char* name;
    Vector2Int standing, cell;
    bool ignored;
  } cases[] = {
      {"grass of the centre", *grass, *grass, false},
      {"a village of the centre", *grass, *village, true},
      {"grass of another land", *warGrass, *warGrass, true},
  };
  for (const Case& c : cases) {
    StandAt(c.standing);
    EXPECT_EQ(player_->IsInZoneIgnoreAutomation(c.cell), c.ignored) << c.name;
  }
  // A cell the world gives no zone counts as a village cell, and says so.
  StandAt(*grass);
  platform::LogCapture log;
  EXPECT_TRUE(player_->IsInZoneIgnoreAutomation({5000, 5000}));
  EXPECT_TRUE(log.Contains("alice landZone null (5000, 5000)"));
}

TEST_F(LandRules, SetLandTypeIsTheServersOnly) {
  platform::LogCapture log;
  player_->gameObject().AddComponent<CharacterMap>();
  player_->characterMap = player_->GetComponent<CharacterMap>();
  player_->SetLandType(KDR::DataModels::BaseModels::LandType::WarLand);
  EXPECT_TRUE(
      log.Contains("[Server] function 'System.Void CharacterBehavior::SetLandType(KDR.DataModels.BaseModels."
                   "LandType)' called when server was not active"));
  EXPECT_EQ(player_->GetLandType(), KDR::DataModels::BaseModels::LandType::CenterLand);
  // The map component guards its own setter too.
  player_->characterMap->SetLandType(KDR::DataModels::BaseModels::LandType::WarLand);
  EXPECT_TRUE(
      log.Contains("[Server] function 'System.Void CharacterMap::SetLandType(KDR.DataModels.BaseModels.LandType)' "
                   "called when server was not active"));
  EXPECT_EQ(player_->characterMap->GetLandType(), KDR::DataModels::BaseModels::LandType::CenterLand);
}

TEST_F(LandRules, TheCaptchaAppliesOnlyOutsideTheVillagesOfTheCentralLand) {
  const std::optional<Vector2Int> grass = CellOfZone({0, 0}, Zone::Grass);
  const std::optional<Vector2Int> village = CellOfZone({0, 0}, Zone::Village);
  const std::optional<Vector2Int> warGrass = CellOfZone({400, 0}, Zone::Grass);
  ASSERT_TRUE(grass && village && warGrass);
  const std::pair<Vector2Int, bool> cases[] = {{*grass, false}, {*village, true}, {*warGrass, true}};
  for (const auto& [cell, exempt] : cases) {
    StandAt(cell);
    EXPECT_EQ(player_->InZoneIgnoreCaptcha(), exempt) << cell.x << "," << cell.y;
  }
}

}  // namespace land_rules_test
