#pragma once
// The jail state of the player object: jailId -1 is free, 0 jailed; the jail is the area
// "Jail_Center" of the land "CenterLand". The moves are the server's.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/utils/EnumNames.h"

class PlayerBehavior;

namespace KDR::DataModels::BaseModels {
class IDataHub;
GAME_ENUM(BannedReason, int32_t, None = 0, Auto = 1, Refund = 2, Mod = 3, HackSpeed = 4, Hack = 5, Captcha = 6,
          Admin = 7)
}  // namespace KDR::DataModels::BaseModels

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
// Server: `hours` (positive) more hours of jail for the user: the record's sentence and jailId, an
// online player moved into the jail, and an audit record naming `byWhom` and the reason. False,
// changing nothing, for an unknown user, staff or a character in the beginner land. The record is
// queued, not yet stored.
bool Sentence(KDR::DataModels::BaseModels::IDataHub& hub, const std::string& user, int32_t hours,
              KDR::DataModels::BaseModels::BannedReason bannedReason, int32_t jailId, std::string_view byWhom);

}  // namespace PlayerJail
