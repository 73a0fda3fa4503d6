#include "characters/LandTeleportRules.h"

namespace {

struct Route {
  std::string_view from, to;
  bool takesPositionIndex;
};

// Indexed by LandTeleport. The beginner land leads only to the centre; every special land is
// entered from the centre and left back to it.
constexpr Route kRoutes[] = {
    {"BeginnerLand", "CenterLand", false}, {"CenterLand", "UndeadLand", true}, {"UndeadLand", "CenterLand", false},
    {"CenterLand", "WarLand", true},       {"WarLand", "CenterLand", false},   {"CenterLand", "SurvivalLand", true},
    {"SurvivalLand", "CenterLand", false}, {"CenterLand", "ShipLand", true},   {"ShipLand", "CenterLand", false},
};

const Route* RouteOf(LandTeleport teleport) {
  const auto index = static_cast<std::size_t>(teleport);
  return index < std::size(kRoutes) ? &kRoutes[index] : nullptr;
}

}  // namespace

std::string_view LandTeleportRules::From(LandTeleport teleport) {
  const Route* route = RouteOf(teleport);
  return route ? route->from : std::string_view();
}

std::string_view LandTeleportRules::To(LandTeleport teleport) {
  const Route* route = RouteOf(teleport);
  return route ? route->to : std::string_view();
}

bool LandTeleportRules::TakesPositionIndex(LandTeleport teleport) {
  const Route* route = RouteOf(teleport);
  return route && route->takesPositionIndex;
}

LandTeleportRefusal LandTeleportRules::Check(LandTeleport teleport, const LandTeleportFacts& facts) {
  const Route* route = RouteOf(teleport);
  if (!facts.tokenValid) return LandTeleportRefusal::InvalidToken;
  if (!facts.alive) return LandTeleportRefusal::Dead;
  // An arena match and a jail sentence each own the player's position until they end.
  if (facts.arenaId != -1 || facts.waitingForArena) return LandTeleportRefusal::InArena;
  if (facts.jailId != -1) return LandTeleportRefusal::InJail;
  if (facts.placementPending) return LandTeleportRefusal::PlacementPending;
  if (!route || facts.currentLand != route->from) return LandTeleportRefusal::WrongLand;
  if (route->takesPositionIndex && facts.posIndex != 0) return LandTeleportRefusal::UnknownPosition;
  if (!facts.targetLandExists) return LandTeleportRefusal::NoTargetLand;
  return LandTeleportRefusal::None;
}
