#pragma once
// The server's side of a player's fight that the player object leaves to the features: the revive
// command. Served once at start-up, with the other feature calls.

#include <cstdint>

class PlayerBehavior;

namespace PlayerServerCombat {

// A dead sender comes back to life where it fell, at full health; a living one changes nothing.
void Revive(PlayerBehavior& player, bool far, int32_t apiToken);
void ServeCombatCalls();

}  // namespace PlayerServerCombat
