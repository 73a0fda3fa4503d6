/*
 * Implements IWorld with fixed replies: lookups report absence through false, nullptr or a default
 * value, and the calls that would change the world do nothing. It holds no state, so calls may
 * come in any order and none alters the reply to another.
 */
#pragma once
// A provider of IWorld that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "data/ports/IWorld.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

namespace KDR::DataModels::BaseModels {

class NullWorld : public IWorld {
 public:
  LandType GetLandType(platform::Vector2Int position) const override {
    (void)position;
    return LandType{};  // CenterLand
  }
  // Leaves bounds exactly as the caller passed it, so the result has to be tested before the
  // rectangle is read.
  bool TryGetWorldBounds(platform::Rect& bounds) const override {
    (void)bounds;
    return false;
  }
  std::shared_ptr<const VillageData> GetOrcVillage(std::string_view villageId) const override {
    (void)villageId;
    return nullptr;
  }
  void InitializeMapData(bool isClient, int32_t seasonId) override { (void)isClient, (void)seasonId; }
  void ClearMapObjects() override {}
  bool HasLand(std::string_view landName) const override {
    (void)landName;
    return false;
  }
  bool IsConfigExist(std::string_view landName) const override {
    (void)landName;
    return false;
  }
  void RestoreDestroyedTiles(std::string_view landName, int32_t limit) override { (void)landName, (void)limit; }
  void RestoreDamagedTiles(std::string_view landName, int32_t limit) override { (void)landName, (void)limit; }
  // Gives the same reply for each position, without looking at it.
  ChangedTileReset ResetChangedTile(platform::Vector2Int position) override {
    (void)position;
    return ChangedTileReset::NoMapObject;
  }
};

}  // namespace KDR::DataModels::BaseModels

#pragma GCC diagnostic pop
