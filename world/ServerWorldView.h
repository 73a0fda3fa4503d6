#pragma once
// The server's side of the world view: it makes the networked objects that the lands' areas ask
// for (a village totem, a jail, ...) from the network manager's spawnable templates, at their
// place, and spawns them to the clients, and it takes a land's mobs and network chunks down with
// the land. The map's drawing stays the clients' (MapManager): the drawing operations answer what
// a server without a screen has. Bound for its lifetime; the server's world makes it beside the
// world manager.
//
// The objects it spawned are its own: a land taken down (a season's rebuild, a removed land)
// takes its objects from the network with it, so a rebuilt land never holds two of one.
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Service.h"
#include "ui/ports/IWorldView.h"

namespace platform {
class GameObject;
}

class ServerWorldView : public platform::Component, public IWorldView {
 public:
  // A template that is not registered is a configuration error, logged once per name; nothing is
  // spawned for it. A live object of the same template already at that place is kept and no
  // second one is made.
  void SpawnNetworkObject(std::string_view templateName, platform::Vector3 position) override;
  // Every object spawned inside the land's cells leaves the network.
  void RemoveLandBackground(const RuntimeLandData& land) override;
  // The mob goes back to its kind's network pool through the mob manager.
  void DespawnMob(MobBehavior& mob) override;
  void DestroyMapChunks(std::span<MapBehavior* const> chunks) override;

  // ---- what only a client's map view draws
  // No camera: nothing to size or reload.
  void ReloadMap() override {}
  void ResetMap() override {}
  // Nothing is drawn here, so nothing is out of view: a body keeps the state the clients give it.
  bool IsInView(platform::Vector3) const override { return true; }
  // The arena's reply changes the client's map only.
  void HandleArenaResponse(const KDR::DataModels::BaseModels::ArenaResponse&) override {}
  // The server's village and fire-craft objects are networked ones (SpawnNetworkObject).
  void ShowOrcVillage(platform::Vector2Int) override {}
  void ShowWhiteVillage(platform::Vector2Int) override {}
  void ShowFireCraft(platform::Vector2) override {}
  void PlaceMapObject(std::string_view, platform::Vector2, float) override {}
  // A land's background is drawn by the clients.
  void BuildLandBackground(const RuntimeLandData&) override {}
  // The server keeps no village or fire-craft positions of a map view.
  void ClearMapPositions() override {}
  // The lands' tiles are the server's own records: no tile object shows them.
  void ReloadTile(const KDR::DataModels::BaseModels::MapData&) override {}
  // The server's tiles hold their health themselves; no chunk copy has any to hand over.
  std::vector<TileHealthChange> ChangedTiles() const override { return {}; }

  // The spawned objects still alive.
  std::size_t SpawnedCount() const;

 private:
  struct Spawned {
    std::string templateName;
    platform::Vector3 position;
    platform::Ref<platform::GameObject> object;
  };
  void Prune();

  std::set<std::string, std::less<>> missing_;
  std::vector<Spawned> spawned_;
  platform::ServiceBinding<IWorldView> binding_{this};
};
