#pragma once
// The jail state of the player object: jailId -1 is free, 0 jailed; the jail is the area
// "Jail_Center" of the land "CenterLand". The moves are the server's.
#include <string_view>

class PlayerBehavior;

namespace PlayerJail {

inline constexpr std::string_view kJailLand = "CenterLand";
inline constexpr std::string_view kJailArea = "Jail_Center";

bool IsInJail(const PlayerBehavior& player);
// The player's land id and locked area id are exactly these (ordinal text equality).
bool IsInsideArea(const PlayerBehavior& player, std::string_view landId, std::string_view areaId);
bool IsInsideArea(const PlayerBehavior& player, std::string_view areaId);
bool IsInsideJailArea(const PlayerBehavior& player);
// Server: jailId 0 and a move into the jail area (its own position when the land holds it, else the
// land's centre). The sentence itself is the caller's.
void LockToJail(PlayerBehavior& player);
// Server: jailId -1, no time left, and a move out of the jail area to the centre of its land.
void ReleaseFromJail(PlayerBehavior& player);
// Server: the move out alone, for a player whose jailId was cleared already.
void ExitJailArea(PlayerBehavior& player);

}  // namespace PlayerJail
