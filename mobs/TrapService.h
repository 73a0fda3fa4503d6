#pragma once
// The player traps of an engine context: their spawnable templates (one per trap card, named after
// the card), the client's body pool "Traps", and on the server the trap placement port of the item
// commands (the rules of a cell, the traps standing, the templates it can spawn and the creation of
// a trap), the index of the live traps, and the scene file's save and restore of them.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "data/records/Card.h"
#include "data/records/WorldRecords.h"
#include "items/ports/ITrapPlacementRules.h"
#include "mobs/TrapRuntimeRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkManager.h"

class NetworkPools;
class TrapBehavior;

class TrapTemplates {
 public:
  using Card = KDR::DataModels::BaseModels::Card;
  // A new inactive trap object of the card: the trap with its health, position-only transform, its
  // contact circle (the trigger area, radius 1) and its client visibility.
  static platform::GameObject* Build(const Card& card);
  static platform::SpawnTemplate TemplateFor(std::shared_ptr<const Card> card);
  // One pool per trap card of the static data (once per name), under a new object "TrapPools".
  static std::vector<platform::Ref<NetworkPools>> CreatePools(int32_t poolSize = 2);
  // Client: the pool of trap bodies, each a CharacterBody on its own object.
  static void CreateClientBodyPool();
};

class TrapService : public platform::Component, public ITrapPlacementRules {
 public:
  using Card = KDR::DataModels::BaseModels::Card;
  using TrapData = KDR::DataModels::BaseModels::TrapData;
  using StatValue = KDR::DataModels::BaseModels::StatValue;

  // The service of the running engine context; null when none runs.
  static TrapService* Instance();
  // The index of the live traps, made empty with the service and living as long as it; the
  // service's registry, null without the service or a data hub.
  TrapRuntimeRegistry registry;
  static TrapRuntimeRegistry* Registry();

  // ---- ITrapPlacementRules
  float GetPlacementRange() const override;
  bool IsWithinPlacementRange(platform::Vector2 playerPosition, platform::Vector2Int cell, float range) const override;
  bool IsAllowedZone(platform::Vector2Int cell) const override;
  bool IsBlockedByForeignVillage(platform::Vector2Int cell, std::string_view ownVillageId) const override;
  bool IsBlockedByVillageBuilding(platform::Vector2Int cell) const override;
  bool IsOccupiedByOwnerOrClan(platform::Vector2Int cell, std::string_view ownerCharacterId,
                               std::string_view clanId) override;
  bool CanSpawnTrap(std::string_view templateName) const override;
  bool SpawnTrap(PlayerBehavior& owner, const Card& trapCard, std::span<const StatValue> stats,
                 platform::Vector2Int cell) override;

  // ---- the scene file
  // Every live trap worth restoring, each logged "System: Save Trap {id} at {x} , {y}".
  static void SaveTraps(platform::List<std::shared_ptr<TrapData>>& destination);
  // The stored traps made again on the server; the number restored. Duplicates, cells outside every
  // land, unknown cards and refused records are skipped with their warnings.
  static int32_t RestoreTraps(std::span<const std::shared_ptr<TrapData>> records);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::ServiceBinding<ITrapPlacementRules> binding_{this};
};
