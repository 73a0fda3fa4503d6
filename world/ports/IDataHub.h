#pragma once
// The data hub (`BattleManager`) as the client's map view asks it: whether the game-logic object
// runs on this side, the game tuning values, the ingredient of a zone and the character name of a
// village building. No provider while no hub runs in the engine context: the map then finds no
// tile to stand on, shows no event decoration and bakes no ingredient zones.
#include <cstdint>
#include <memory>
#include <string>

class RuntimeLandData;

namespace KDR::DataModels::BaseModels {
struct GameDataConfig;
struct VillageBuilding;
}  // namespace KDR::DataModels::BaseModels

class IDataHub {
 public:
  virtual ~IDataHub() = default;

  // The game-logic object has started on this side (`gameLogicBehavior` is set).
  virtual bool HasGameLogic() const = 0;
  // The tuning values in force; null before they arrive.
  virtual std::shared_ptr<const KDR::DataModels::BaseModels::GameDataConfig> GetGameDataConfig() const = 0;
  // The ingredient card of the zone holding the point (`GetIngredientId`); -1 when the zone's list
  // is empty.
  virtual int32_t GetIngredientId(float x, float y, const RuntimeLandData& land) const = 0;
  // The networked character name of a village building (`GetBuildingId`).
  virtual std::string GetBuildingId(const KDR::DataModels::BaseModels::VillageBuilding& building) const = 0;
};
