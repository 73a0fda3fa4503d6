/*
 * Checks the player rules that depend on where a character stands: farming by automation, the
 * captcha, rewarded ads and the server-only land setters. The fixture builds a central land and a
 * war land far apart, and the tests look up one cell of each needed zone in them. StandAt puts the
 * player on a cell and refreshes its land data, after which the rule under test is asked. The ad
 * tests also work with the network time, which the fixture's engine runs on a manual clock.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "characters/CharacterMap.h"
#include "characters/PlayerBehavior.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/replication/NetworkIdentity.h"
#include "platform/replication/NetworkTime.h"
#include "world/manager/WorldManager.h"
#include "world/tests/WorldTestSupport.h"

namespace land_rules_test {

using platform::Vector2Int;
using Zone = KDR::DataModels::BaseModels::RuntimeZoneType;

// Each test gets a fresh engine, two lands centred 400 cells apart and a player named alice. The
// player's name matters later, since one test expects it in a log line.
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
  static std::optional<Vector2Int> CellOfZone(Vector2Int from, Zone zone) { return world_test::CellOfZone(from, zone); }
  // The position alone is not enough: the rules read the land data, so it is refreshed straight
  // after the move. Call this before asking a rule.
  void StandAt(Vector2Int cell) {
    player_->transform().SetPosition({static_cast<float>(cell.x), static_cast<float>(cell.y), 0});
    player_->UpdateLandData(false);
  }

  // Must stay declared before scope_. Members are built in declaration order whatever the
  // initializer list says, and scope_ takes a reference to the engine. Destruction runs in
  // reverse, so the scope also ends first.
  platform::Engine engine_{{.name = "client", .manualClock = true}};
  platform::EngineScope scope_;
  PlayerBehavior* player_ = nullptr;
};

TEST_F(LandRules, AutomationMayFarmOnlyOutsideVillagesOfTheCentralLand) {
  const std::optional<Vector2Int> grass = CellOfZone({0, 0}, Zone::Grass);
  const std::optional<Vector2Int> village = CellOfZone({0, 0}, Zone::Village);
  const std::optional<Vector2Int> warGrass = CellOfZone({400, 0}, Zone::Grass);
  // The lookups return empty optionals when a zone has no cell, so the test stops here before
  // anything dereferences them.
  ASSERT_TRUE(grass && village && warGrass);
  struct Case {
    const char* name;
    // The two cells are separate because the rule takes a cell as argument. The village case
    // stands on grass and asks about a village cell, which shows that the argument decides the
    // zone and not the player's own place.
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
  // The player is back on central grass, which is not ignored in itself, so a true answer below
  // can come only from the queried cell. The capture starts after that move and sees just this one
  // query.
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
  // A refused call must log and also leave the value alone: the land type is still the one the
  // player had before the call.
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
  // The flag is the expected exemption. War land grass is exempt although central grass is not, so
  // the land counts as well as the zone.
  const std::pair<Vector2Int, bool> cases[] = {{*grass, false}, {*village, true}, {*warGrass, true}};
  for (const auto& [cell, exempt] : cases) {
    StandAt(cell);
    EXPECT_EQ(player_->InZoneIgnoreCaptcha(), exempt) << cell.x << "," << cell.y;
  }
}

// ---- rewarded ads: the zone comes before the hit cooldown

TEST_F(LandRules, TheZoneIsAskedBeforeTheHitCooldown) {
  const std::optional<Vector2Int> grass = CellOfZone({0, 0}, Zone::Grass);
  const std::optional<Vector2Int> village = CellOfZone({0, 0}, Zone::Village);
  const std::optional<Vector2Int> warGrass = CellOfZone({400, 0}, Zone::Grass);
  ASSERT_TRUE(grass && village && warGrass);
  const std::string zone = "Character is in ad restricted zone";
  struct Case {
    const char* name;
    Vector2Int cell;
    std::optional<double> secondsSinceHit;  // none: never hit
    bool may;
    std::string message;
  };
  // The cooldown lasts 30 s: 30 - 12.2 leaves 17.8. At 29.96 s the remaining 0.04 prints as 0.0
  // but still refuses, and at exactly 30 s the ad is allowed. The zone rows mix hit and unhit
  // players, and all expect the zone message, so the zone check wins.
  const Case cases[] = {
      {"never hit", *grass, std::nullopt, true, ""},
      {"hit 12.2 s ago", *grass, 12.2, false, "Character was hit recently. Remaining:17.8s"},
      {"hit 29.96 s ago", *grass, 29.96, false, "Character was hit recently. Remaining:0.0s"},
      {"hit 30 s ago", *grass, 30, true, ""},
      {"outside the central land, never hit", *warGrass, std::nullopt, false, zone},
      {"outside the central land, just hit", *warGrass, 0, false, zone},
      {"in a village", *village, 5, false, zone},
  };
  for (const Case& c : cases) {
    StandAt(c.cell);
    // A hit is stored as a point in network time, so the age is subtracted from the current time.
    // -999.0 plays the part of a player who was never hit.
    player_->NetworklastHitTimeForAd(c.secondsSinceHit ? platform::NetworkTime::time() - *c.secondsSinceHit : -999.0);
    // Filled with junk so that the success rows, which expect an empty text, prove the call clears
    // the message.
    std::string message = "stale";
    EXPECT_EQ(player_->CanWatchRealAd(message), c.may) << c.name;
    EXPECT_EQ(message, c.message) << c.name;
  }
}

TEST_F(LandRules, PlayersStartTheCooldownAndOtherCharactersDoNot) {
  platform::GameObject* bob = platform::GameObject::Create("bob");
  bob->AddComponent<platform::NetworkIdentity>();
  PlayerBehavior* attacker = bob->AddComponent<PlayerBehavior>();
  auto* plain = platform::GameObject::Create("wolf")->AddComponent<CharacterBehavior>();
  plain->characterType = CharacterBehavior::CharacterType::Mob;
  // A null attacker is a valid argument and starts no cooldown.
  EXPECT_FALSE(PlayerBehavior::IsAdCooldownAttacker(nullptr));
  EXPECT_FALSE(PlayerBehavior::IsAdCooldownAttacker(plain)) << "not a summoned mob";
  EXPECT_TRUE(PlayerBehavior::IsAdCooldownAttacker(attacker));

  EXPECT_FALSE(player_->IsInWatchAdHitCooldown()) << "a new object is out of the cooldown";
  // Dirty bits are cleared first so that the next reading shows only what the mark itself changed.
  player_->ClearAllDirtyBits(0);
  player_->MarkHitForAdCooldown(plain);
  EXPECT_EQ(player_->syncVarDirtyBits(), 0u);
  player_->MarkHitForAdCooldown(attacker);
  // Exactly one bit is set, so the mark touches a single replicated field.
  EXPECT_EQ(player_->syncVarDirtyBits(), 0x1000u);
  EXPECT_TRUE(player_->IsInWatchAdHitCooldown());
  EXPECT_FLOAT_EQ(player_->GetWatchAdHitCooldownRemaining(), 30);
  player_->ClearAllDirtyBits(0);
  player_->MarkHitForAdCooldown(attacker);
  EXPECT_EQ(player_->syncVarDirtyBits(), 0u) << "the same time marks nothing";
  // The clock moves only here. 31 s is past the 30 s cooldown, and a plain subtraction would give
  // -1, hence the check for 0 below.
  engine_.Tick(31);
  EXPECT_FALSE(player_->IsInWatchAdHitCooldown());
  EXPECT_EQ(player_->GetWatchAdHitCooldownRemaining(), 0) << "never below 0";
}

}  // namespace land_rules_test
