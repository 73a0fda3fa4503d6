/*
 * Drops each command to the world without a trace and answers its two queries with fixed values: a
 * position counts as in view, and no tile has changed.
 */
#pragma once
// A provider of IWorldView that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IWorldView.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullWorldView : public IWorldView {
 public:
  void ReloadMap() override {}
  void ResetMap() override {}
  bool IsInView(platform::Vector3 position) const override {
    (void)position;
    // True, not the false that `{}` would give: code that skips positions out of view still does
    // its work in a test that leaves this method alone.
    return true;
  }
  void HandleArenaResponse(const KDR::DataModels::BaseModels::ArenaResponse& response) override { (void)response; }
  void SpawnNetworkObject(std::string_view templateName, platform::Vector3 position) override {
    (void)templateName, (void)position;
  }
  void DespawnMob(MobBehavior& mob) override { (void)mob; }
  // The span only views the caller's pointers, and no chunk is destroyed here, so they are as
  // alive after the call as before.
  void DestroyMapChunks(std::span<MapBehavior* const> chunks) override { (void)chunks; }
  void ShowOrcVillage(platform::Vector2Int cell) override { (void)cell; }
  void ShowWhiteVillage(platform::Vector2Int cell) override { (void)cell; }
  void ShowFireCraft(platform::Vector2 position) override { (void)position; }
  void PlaceMapObject(std::string_view objectName, platform::Vector2 position, float height) override {
    (void)objectName, (void)position, (void)height;
  }
  void BuildLandBackground(const RuntimeLandData& land) override { (void)land; }
  void RemoveLandBackground(const RuntimeLandData& land) override { (void)land; }
  void ClearMapPositions() override {}
  void ReloadTile(const KDR::DataModels::BaseModels::MapData& tile) override { (void)tile; }
  std::vector<TileHealthChange> ChangedTiles() const override { return {}; }
};

#pragma GCC diagnostic pop
