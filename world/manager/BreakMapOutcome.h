#pragma once
// What breaking one tile yields for the player who broke it. The server's hit processing applies it;
// it never crosses the wire.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/records/CharacterKinds.h"
#include "data/records/Equipment.h"
#include "platform/engine/Vector.h"
#include "world/manager/MapItemTypes.h"

struct BreakMapOutcome {
  using Equipment = KDR::DataModels::BaseModels::Equipment;
  using LandType = KDR::DataModels::BaseModels::LandType;
  using ChestType = KDR::DataModels::BaseModels::ChestType;

  enum class GoldSource : uint8_t { None = 0, IngredientFull = 1, InventoryFull = 2 };

  struct GoldDrop {
    int32_t amount = 0;
    GoldSource source = GoldSource::None;
    bool operator==(const GoldDrop&) const = default;
  };

  struct MobSpawn {
    int32_t mobId = 0;
    platform::Vector2 spawnPos;
  };

  platform::Vector2Int pos;
  LandType landType{};
  std::vector<Equipment> inventories;
  std::vector<Equipment> ingredients;
  std::vector<MobSpawn> mobs;
  std::vector<GoldDrop> golds;
  int32_t diamond = 0;
  int32_t chestItemId = -1;
  ChestType chestType = ChestType::None;
  int32_t keyItemId = -1;
  ChestType keyType = ChestType::None;
  bool shouldSaveCharacter = false;

  BreakMapOutcome(platform::Vector2Int cell, LandType type) : pos(cell), landType(type) {}
};

// The server's result of one hit: the outcome is null while the tile still stands.
struct MapHitResult {
  int32_t newMapHealth = 0;
  std::shared_ptr<BreakMapOutcome> outcome;
};
