#pragma once
// Which land teleport the server grants. Every rule here is the server's own: the teleport windows
// offer only what they expect to be granted, but a crafted client may send any of these commands at
// any time, so the server weighs each one again from what it knows of the player.
#include <cstdint>
#include <string_view>

#include "core/utils/EnumNames.h"

// The nine land-teleport commands of the player object, one member each.
GAME_ENUM(LandTeleport, int32_t, ToCenterLand = 0, ToUndeadLand = 1, BackToCenterLand = 2, ToWarLand = 3,
          WarLandToCenterLand = 4, ToSurvivalLand = 5, SurvivalLandToCenterLand = 6, ToShipLand = 7,
          ShipLandToCenterLand = 8)
// Why a teleport was refused; the names reach the server's log.
GAME_ENUM(LandTeleportRefusal, int32_t, None = 0, InvalidToken = 1, Dead = 2, InArena = 3, InJail = 4,
          PlacementPending = 5, WrongLand = 6, UnknownPosition = 7, NoTargetLand = 8)

// What the server knows of the player when the command arrives.
struct LandTeleportFacts {
  bool tokenValid = false;
  bool alive = false;
  int32_t arenaId = -1;          // -1: in no arena
  bool waitingForArena = false;  // queued for a scheduled arena, in no match yet
  int32_t jailId = -1;           // -1: not jailed
  bool placementPending = false;
  std::string_view currentLand;  // the name of the land the player stands in; empty for none
  int32_t posIndex = 0;
  bool targetLandExists = false;
};

class LandTeleportRules {
 public:
  // The land a teleport starts from and the one it leads to.
  static std::string_view From(LandTeleport teleport);
  static std::string_view To(LandTeleport teleport);
  // The entries into a special land carry a position index; only 0 (the land's centre) exists.
  static bool TakesPositionIndex(LandTeleport teleport);
  // The first rule that forbids the teleport, or None.
  static LandTeleportRefusal Check(LandTeleport teleport, const LandTeleportFacts& facts);
};
