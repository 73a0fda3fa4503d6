#include <gtest/gtest.h>

#include <memory>

#include "PlayerLoopback.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerServerCombat.h"
#include "world/generation/RuntimeLandData.h"
#include "world/manager/WorldManager.h"

namespace player_server_combat_test {

using platform::Vector2Int;
namespace BM = KDR::DataModels::BaseModels;

constexpr Vector2Int kTile{3, 2};

// A server and one client (the centre land around (0, 0)) with a grass tile at (3, 2); the player
// stands on it on the server, initialised, with no input.
class PlayerServerCombat : public chartest::PlayerLoopback {
 protected:
  void SetUp() override {
    chartest::PlayerLoopback::SetUp();
    if (HasFatalFailure()) return;
    world_.server.In([&] {
      BM::MapData tile(kTile.x, kTile.y);
      tile.mapType = BM::MapType::Grass;
      tile.health = 100;
      ASSERT_TRUE(Land()->SetMapData(kTile, tile));
      server_->isInitialized = true;
      server_->transform().SetPosition({static_cast<float>(kTile.x), static_cast<float>(kTile.y), 0});
    });
  }

  static RuntimeLandData* Land() { return WorldManager::Instance()->GetLandData(kTile); }
  int32_t TileHealth() {
    return world_.server.In([&] { return Land()->GetMapData(kTile)->health; });
  }
};

TEST_F(PlayerServerCombat, AStillPlayerOnATileHitsItOncePerHitSpeed) {
  // hitSpeed 0.5 s: a hit on the first frame past it, then the clock starts again.
  world_.Tick(31);
  EXPECT_EQ(TileHealth(), 99);
  world_.Tick(31);
  EXPECT_EQ(TileHealth(), 98);
  world_.Tick(310);
  EXPECT_EQ(TileHealth(), 88);
}

// The tile under a still player is weighed as it is in each frame, whoever changed it and whether
// the player moved onto another.
TEST_F(PlayerServerCombat, AStillPlayerHitsTheTileAsItIsNow) {
  const Vector2Int next{kTile.x + 1, kTile.y};
  world_.server.In([&] {
    EXPECT_TRUE(Land()->SetTileHealth(kTile, 0));
    BM::MapData other(next.x, next.y);
    other.mapType = BM::MapType::Grass;
    other.health = 100;
    ASSERT_TRUE(Land()->SetMapData(next, other));
  });
  world_.Tick(62);
  EXPECT_EQ(TileHealth(), 0);
  world_.server.In([&] { EXPECT_TRUE(Land()->SetTileHealth(kTile, 50)); });
  world_.Tick(31);
  EXPECT_EQ(TileHealth(), 49) << "the tile mended under the player";
  world_.server.In([&] {
    server_->transform().SetPosition({static_cast<float>(next.x), static_cast<float>(next.y), 0});
  });
  world_.Tick(31);
  EXPECT_EQ(TileHealth(), 49);
  EXPECT_EQ(world_.server.In([&] { return Land()->GetMapData(next)->health; }), 99) << "the tile stepped onto";
}

TEST_F(PlayerServerCombat, TheDeadHitNothing) {
  world_.server.In([&] { server_->GetComponent<chartest::FakeHealth>()->value = 0; });
  world_.Tick(120);
  EXPECT_EQ(TileHealth(), 100);
}

TEST_F(PlayerServerCombat, AHitNamesOnlyTheCellThePlayerStandsInAndStopsAtZero) {
  world_.server.In([&] {
    BM::MapData other(kTile.x + 1, kTile.y);
    other.mapType = BM::MapType::Grass;
    other.health = 100;
    ASSERT_TRUE(Land()->SetMapData({kTile.x + 1, kTile.y}, other));
    server_->LogicHitMap({kTile.x + 1, kTile.y});
    EXPECT_EQ(Land()->GetMapData({kTile.x + 1, kTile.y})->health, 100);

    Land()->SetTileHealth(kTile, 1);
    server_->LogicHitMap(kTile);
    EXPECT_EQ(Land()->GetMapData(kTile)->health, 0);
    server_->LogicHitMap(kTile);
    EXPECT_EQ(Land()->GetMapData(kTile)->health, 0);
  });
}

// The revive command is refused, changing nothing, for a wrong token and for a connection with no
// logged-in account (as this test world's are); the real programs' session revives a fallen player.
TEST_F(PlayerServerCombat, TheReviveCommandChangesNothingWithoutTheSendersTokenAndAccount) {
  const int32_t token = world_.a.In([&] { return client_->GetApiToken(); });
  world_.server.In([&] {
    server_->GetComponent<chartest::FakeHealth>()->value = 0;
    server_->SetCharacterState(CharacterState::Dead);
    for (const int32_t sent : {token + 1, token}) {
      ::PlayerServerCombat::Revive(*server_, false, sent);
      EXPECT_EQ(server_->characterState, CharacterState::Dead) << sent;
      EXPECT_EQ(server_->GetComponent<chartest::FakeHealth>()->value, 0);
    }
  });
}

}  // namespace player_server_combat_test
