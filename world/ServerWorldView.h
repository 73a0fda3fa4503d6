#pragma once
// The server's side of the world view: it makes the networked objects that the lands' areas ask
// for (a village totem, a jail, ...) from the network manager's spawnable templates, at their
// place, and spawns them to the clients. The map's drawing stays the clients' (MapManager). Bound
// for its lifetime; the server's world makes it beside the world manager.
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

  // GAME_PORT_DEFAULT: the port's former default answers, to be answered for real.
 public:
  void ReloadMap() override {}
  void ResetMap() override {}
  bool IsInView(platform::Vector3 position) const override {
    (void)position;
    return true;
  }
  void HandleArenaResponse(const KDR::DataModels::BaseModels::ArenaResponse& response) override { (void)response; }
  void DespawnMob(MobBehavior& mob) override { (void)mob; }
  void DestroyMapChunks(std::span<MapBehavior* const> chunks) override { (void)chunks; }
  void ShowOrcVillage(platform::Vector2Int cell) override { (void)cell; }
  void ShowWhiteVillage(platform::Vector2Int cell) override { (void)cell; }
  void ShowFireCraft(platform::Vector2 position) override { (void)position; }
  void PlaceMapObject(std::string_view objectName, platform::Vector2 position, float height) override {
    (void)objectName, (void)position, (void)height;
  }
  void BuildLandBackground(const RuntimeLandData& land) override { (void)land; }
  void ClearMapPositions() override {}
  void ReloadTile(const KDR::DataModels::BaseModels::MapData& tile) override { (void)tile; }
  std::vector<TileHealthChange> ChangedTiles() const override { return {}; }
};
