#pragma once
// The season reset's summary for a player: what the reset took (its items) and what it became
// (diamonds and shards), from the record as it was before the reset. It goes with the login's own
// profile step, and the player's end-of-season window asks the server to forget it.
#include <cstdint>
#include <string>

#include "platform/records/Nullable.h"

class PlayerBehavior;

namespace SeasonResetCalls {

// Server: the login's own profile, then the summary when the hub keeps one for the account.
void GetMyPlayerInfoInitWithReset(PlayerBehavior& player, platform::Str targetUsername, int32_t apiToken);
// Server: the sender's summary is forgotten (the records kept from before the reset).
void RemoveDataResetSeason(PlayerBehavior& player, int32_t apiToken);
// Server: sends the account's summary to its client; false when the hub keeps none.
bool SendSummary(PlayerBehavior& player, const std::string& account);

}  // namespace SeasonResetCalls

void ServeSeasonResetCalls();
