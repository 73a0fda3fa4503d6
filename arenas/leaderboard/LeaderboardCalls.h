#pragma once
// The player object's leaderboard and top-list commands, served from the data hub's leaderboard
// scores: the board of a game event ranked and cut at its configuration's top count with the
// sender's own rank and row, and the top clans. The commands carry no request token, so the sender
// must be the player's own logged-in connection and each command is answered at most once a second
// per connection. The client raises every reply on the bus as one LeaderboardEventData.
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/model/CurrencyData.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Clan.h"
#include "data/records/Equipment.h"
#include "data/records/ErrorCode.h"
#include "data/records/LeaderboardConfig.h"
#include "platform/records/Nullable.h"

namespace platform {
class RemoteClient;
}
class PlayerBehavior;

namespace LeaderboardCalls {

using CharacterBriefList = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief>>;
using ClanBriefList = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::ClanDataBrief>>;

// How many clans the top list holds.
inline constexpr int32_t kTopListCount = 50;

// What the server answers a leaderboard request with.
struct LeaderboardReply {
  int32_t gameEventConfigId = 0;
  KDR::DataModels::BaseModels::LeaderboardType leaderboardType{};
  CharacterBriefList players{};
  ClanBriefList clans{};
  bool success = false;
  KDR::DataModels::BaseModels::ErrorCode errorCode{};
  int32_t myRank = -1;
  std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief> myPlayer;
  std::shared_ptr<KDR::DataModels::BaseModels::ClanDataBrief> myClan;
};

// Server: the board of that game event as the hub holds it, for the account `userName` (a clan board
// ranks the account's clan). An event id outside the table, or an event without a leaderboard that
// ranks anything, fails with DataNotExist.
LeaderboardReply BuildLeaderboardReply(int32_t gameEventConfigId, std::string_view userName);

// ---- server
// The sender is the player's own logged-in connection and has not sent this command within the
// second (the check of the commands that carry no token); a refusal is logged.
bool TakeUntokenedCommand(const PlayerBehavior& player, platform::RemoteClient* sender, std::string_view command);
void GetLeaderboard(PlayerBehavior& player, int32_t gameEventConfigId, platform::RemoteClient* sender);
void GetTopClan(PlayerBehavior& player, platform::RemoteClient* sender);

// ---- client
void ReceiveLeaderboard(PlayerBehavior& player, platform::RemoteClient* target, int32_t gameEventConfigId,
                        KDR::DataModels::BaseModels::LeaderboardType leaderboardType, CharacterBriefList players,
                        ClanBriefList clans, bool success, KDR::DataModels::BaseModels::ErrorCode errorCode,
                        int32_t myRank, std::shared_ptr<KDR::DataModels::BaseModels::CharacterBrief> myPlayer,
                        std::shared_ptr<KDR::DataModels::BaseModels::ClanDataBrief> myClan);
void ReceiveTopClan(PlayerBehavior& player, platform::RemoteClient* target, ClanBriefList clans, bool success);
void ReceiveTopPlayer(PlayerBehavior& player, platform::RemoteClient* target, CharacterBriefList players, bool success);
// The season reset's summary fills the end-of-season window and opens it.
void ReceiveDataResetSeason(PlayerBehavior& player, platform::RemoteClient* target, bool haveFang,
                            platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>> equipments,
                            platform::List<std::shared_ptr<KDR::DataModels::BaseModels::CurrencyData>> currencies);
// The top lists; no window asks for them.
void RequestGetTopClan(PlayerBehavior& player);
void RequestGetTopPlayer(PlayerBehavior& player);
// Asks the server to forget the player's season reset summary.
void RequestRemoveDataResetSeason(PlayerBehavior& player, int32_t apiToken);

}  // namespace LeaderboardCalls

// Serves the calls above (once per process).
void ServeLeaderboardCalls();
