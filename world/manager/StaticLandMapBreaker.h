#pragma once
// The loot tables of map tiles: what breaking a tile yields for the player who broke it, by the
// land's rules (the beginner land, the centre land with its tournament variant, the undead land;
// other lands yield nothing). It only decides; the server's hit processing applies the outcome.
//
// The data hub is reached through IDataHub; without one the player has no stored record, no drop
// table answers and no event runs. The draws come from the generator given at construction (its
// own cryptographic one by default), in the order the rules make them.
#include <memory>

#include "platform/engine/Vector.h"
#include "world/generation/IMapBreaker.h"
#include "world/manager/BreakMapOutcome.h"
#include "world/manager/LootRandom.h"

class IPlayerBehavior;
class RuntimeLandData;

class StaticLandMapBreaker final : public IMapBreaker {
 public:
  StaticLandMapBreaker() : own_(std::make_unique<CryptoLootRandom>()), random_(*own_) {}
  explicit StaticLandMapBreaker(ILootRandom& random) : random_(random) {}

  std::shared_ptr<BreakMapOutcome> BreakMap(const RuntimeLandData& land, platform::Vector2Int cell,
                                            IPlayerBehavior& player) override;

  std::shared_ptr<BreakMapOutcome> BreakMapBeginnerLand(const RuntimeLandData& land, platform::Vector2Int cell,
                                                        IPlayerBehavior& player);
  std::shared_ptr<BreakMapOutcome> BreakMapUndeadLand(const RuntimeLandData& land, platform::Vector2Int cell,
                                                      IPlayerBehavior& player);
  std::shared_ptr<BreakMapOutcome> BreakMapCenterLand(const RuntimeLandData& land, platform::Vector2Int cell,
                                                      IPlayerBehavior& player);
  std::shared_ptr<BreakMapOutcome> BreakMapCenter_Tournament(const RuntimeLandData& land, platform::Vector2Int cell,
                                                             IPlayerBehavior& player);

 private:
  std::shared_ptr<BreakMapOutcome> BreakCenter(const RuntimeLandData& land, platform::Vector2Int cell,
                                               IPlayerBehavior& player, bool tournament);

  std::unique_ptr<ILootRandom> own_;
  ILootRandom& random_;
};
