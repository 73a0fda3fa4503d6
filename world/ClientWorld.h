#pragma once
// The world as a client holds it: the lands the login brought, which the client's world manager
// generated alike. It answers the world port (which land a cell lies in, the walkable bounds) from
// those lands for as long as it lives; the tiles' restoration and the map chunks are the server's.
#include "data/ports/IWorld.h"
#include "platform/engine/Component.h"
#include "platform/engine/Service.h"

class ClientWorld : public platform::Component, public KDR::DataModels::BaseModels::IWorld {
 public:
  using LandType = KDR::DataModels::BaseModels::LandType;

  LandType GetLandType(platform::Vector2Int position) const override;
  bool TryGetWorldBounds(platform::Rect& bounds) const override;
  std::shared_ptr<const KDR::DataModels::BaseModels::VillageData> GetOrcVillage(
      std::string_view villageId) const override;
  void InitializeMapData(bool isClient, int32_t seasonId) override;
  // The map view's spawned objects go; its tile pool stays.
  void ClearMapObjects() override;
  bool HasLand(std::string_view landName) const override;
  bool IsConfigExist(std::string_view landName) const override;
  // The server restores tiles and tells the clients through its map chunks: nothing to do here.
  void RestoreDestroyedTiles(std::string_view, int32_t) override {}
  void RestoreDamagedTiles(std::string_view, int32_t) override {}
  // A client changes no chunk: the server's chunk says which tiles changed.
  ChangedTileReset ResetChangedTile(platform::Vector2Int) override { return ChangedTileReset::NoMapObject; }

 private:
  platform::ServiceBinding<KDR::DataModels::BaseModels::IWorld> binding_{this};
};
