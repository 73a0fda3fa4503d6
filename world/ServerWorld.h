#pragma once
// The world as a server serves it: the world manager on the same object, building its lands from
// the server's own configuration (which the clients receive at log-in and generate alike), and the
// game logic's questions answered from those lands. It binds the world port for its lifetime, and
// the server's loot draws (ILootRandom) that crafts roll with, from the cryptographic generator.
//
// A server that cannot build every land it was configured with serves no world: the reason goes to
// `onGenerationFailed` (the program stops) and the lands built are torn down again.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/ports/IWorld.h"
#include "data/records/WorldLandRecords.h"
#include "platform/engine/Component.h"
#include "platform/engine/Service.h"
#include "world/manager/LootRandom.h"

class WorldManager;

class ServerWorld : public platform::Component, public KDR::DataModels::BaseModels::IWorld {
 public:
  using WorldConfig = KDR::DataModels::BaseModels::WorldConfig;
  using LandType = KDR::DataModels::BaseModels::LandType;

  // The built-in configuration, under the resources folder.
  static constexpr std::string_view kConfigFile = "World/WorldConfig.json";

  // A configuration from its JSON text; null, with the reason in `error`, when the text is not a
  // world configuration, has no land, or has a land without a name or with an earlier land's name.
  static std::shared_ptr<const WorldConfig> ParseConfig(std::string_view text, std::string& error);
  // As ParseConfig, from a file; a missing or unreadable file is an error too.
  static std::shared_ptr<const WorldConfig> ReadConfig(const std::string& path, std::string& error);

  // A new object "WorldManager" with the manager and this provider, serving `config`.
  static ServerWorld* Create(std::shared_ptr<const WorldConfig> config);

  std::function<void(const std::string& reason)> onGenerationFailed;

  // The digest of the lands of the last complete build; empty before one.
  const std::string& WorldHashText() const { return hash_; }

  // ---- the world port
  LandType GetLandType(platform::Vector2Int position) const override;
  // The union of the lands' walkable rectangles (each land without its sea ring).
  bool TryGetWorldBounds(platform::Rect& bounds) const override;
  std::shared_ptr<const KDR::DataModels::BaseModels::VillageData> GetOrcVillage(
      std::string_view villageId) const override;
  static bool WalkableBounds(const WorldManager& world, platform::Rect& bounds);
  // Builds every configured land for the season, then logs "World hash <hex>".
  void InitializeMapData(bool isClient, int32_t seasonId) override;
  void ClearMapObjects() override {}
  bool HasLand(std::string_view landName) const override;
  bool IsConfigExist(std::string_view landName) const override;
  void RestoreDestroyedTiles(std::string_view landName, int32_t limit) override;
  void RestoreDamagedTiles(std::string_view landName, int32_t limit) override;
  ChangedTileReset ResetChangedTile(platform::Vector2Int position) override;

 protected:
  void Awake() override;

 private:
  WorldManager* Manager() const;

  std::shared_ptr<const WorldConfig> config_;
  std::string hash_;
  platform::ServiceBinding<KDR::DataModels::BaseModels::IWorld> binding_{this};
  CryptoLootRandom lootRandom_;
  platform::ServiceBinding<ILootRandom> lootBinding_{&lootRandom_};
};
