#pragma once
// The gated features of the client, their authored configuration and their runtime state.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "core/utils/EnumNames.h"
#include "platform/engine/Object.h"

GAME_ENUM(FeatureId, int32_t, Shop = 0, Collection = 1, Market = 2, Wallet = 3, MailBox = 4, Clan = 5, SeasonEvent = 6,
          Quest = 7, Leaderboard = 8, Automation = 9, Friend = 10)
GAME_ENUM(FeatureState, int32_t, Lock = 0, Unlocked = 1, Hidden = 2)
GAME_ENUM(ForceFeatureState, int32_t, None = 0, ForceUnlock = 1, ForceLock = 2)
GAME_ENUM(RouteElementType, int32_t, HUD = 0, MenuButton = 1, View = 2, TabButton = 3, ViewButton = 4)

class RouteElementUI;

// Scene data: the lowest score at which a feature unlocks, or a forced state.
struct FeatureConfig {
  FeatureId id = FeatureId::Shop;
  int32_t requireProgressScore = 0;
  ForceFeatureState forceState = ForceFeatureState::None;
};
using FeatureConfigRef = std::shared_ptr<FeatureConfig>;

using RouteElementList = std::vector<platform::Ref<RouteElementUI>>;
using RouteElementListRef = std::shared_ptr<RouteElementList>;

// Scene data: the on-screen elements that lead to one feature. A copy shares the element list.
struct FeatureRoute {
  FeatureId id = FeatureId::Shop;
  RouteElementListRef routes = std::make_shared<RouteElementList>();
};

struct FeatureRuntimeData {
  FeatureState state = FeatureState::Lock;
  int32_t notifyCount = 0;
  bool HasNotify() const { return notifyCount > 0; }
};

struct Feature {
  explicit Feature(FeatureConfigRef c) : config(std::move(c)) {}
  FeatureConfigRef config;  // the registered config itself
  FeatureRuntimeData runtime;
  RouteElementListRef featureRoute = std::make_shared<RouteElementList>();

  FeatureId Id() const { return config->id; }
  bool IsUnlocked() const { return runtime.state == FeatureState::Unlocked; }
};

class FeatureRegister {
 public:
  // The first config of an id wins; a later one is refused with a warning.
  void Register(const FeatureConfigRef& config);
  Feature* Get(FeatureId id);
  bool Contains(FeatureId id) const;
  // In registration order.
  const std::vector<std::unique_ptr<Feature>>& GetAll() const { return features; }
  void CatchRoute(const FeatureRoute& featureRoute);

 private:
  std::vector<std::unique_ptr<Feature>> features;
};
