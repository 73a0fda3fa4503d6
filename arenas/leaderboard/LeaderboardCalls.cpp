/*
 * Carries leaderboard and top clan calls in both directions between a player and the server. The
 * request functions send a command; the server's handlers pass a shared gate, rank the hub's data
 * and answer the asking player only; the receive functions hand the answer to the interface, by
 * event or directly to the season window. ServeLeaderboardCalls ties the call names to these
 * handlers, so it has to run before such a call can reach them.
 */
#include "arenas/leaderboard/LeaderboardCalls.h"

#include <string>
#include <utility>
#include <vector>

#include "arenas/events/EventCalls.h"
#include "arenas/events/EventManager.h"
#include "arenas/leaderboard/LeaderboardRanking.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "data/records/GameEvent.h"
#include "data/static/DataHolder.h"
#include "events/LeaderboardEvents.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Service.h"
#include "platform/replication/PeerConnection.h"
#include "ui/UIManager.h"
#include "ui/ports/IEndSeasonWindow.h"

namespace BM = KDR::DataModels::BaseModels;

namespace LeaderboardCalls {

// The gate for commands that carry no token. Ownership is tested first, so a command sent for
// someone else's player is refused before it counts as a request. The limit on repeats is kept by
// the event manager; with none, ownership alone decides.
bool TakeUntokenedCommand(const PlayerBehavior& player, platform::RemoteClient* sender, std::string_view command) {
  if (!EventCalls::SenderOwns(player, sender, command)) return false;
  EventManager* manager = EventManager::Instance();
  if (manager && !manager->TakeCommandRequest(command, *sender)) {
    platform::Debug::LogWarning("[Leaderboard] " + std::string(command) + " refused: asked again within a second");
    return false;
  }
  return true;
}

namespace {

// Builds a board row from a copy of the player's record, so the changes below do not touch the
// hub's data. A name without a record still gets a row, which keeps the board's places intact.
std::shared_ptr<BM::CharacterBrief> PlayerRow(BM::IDataHub& hub, const std::string& name, int32_t score) {
  std::shared_ptr<BM::CharacterBrief> row;
  if (const auto record = hub.GetCharacterData(name))
    row = std::make_shared<BM::CharacterBrief>(*record, nullptr);
  else
    row = std::make_shared<BM::CharacterBrief>();
  row->id = name;
  // A row must have something to show, so the key stands in for an empty character name.
  if (row->characterName.empty()) row->characterName = name;
  // On a board row this field holds the board's score, replacing the trophies copied from the
  // record.
  row->trophy = score;
  return row;
}

// The clan counterpart of PlayerRow, with the same fallback for an unknown clan. The score goes
// into both number fields, so either one shows the board's value.
std::shared_ptr<BM::ClanDataBrief> ClanRow(BM::IDataHub& hub, const std::string& clanName, int32_t score) {
  std::shared_ptr<BM::ClanDataBrief> row;
  if (const auto clan = hub.GetClanData(clanName))
    row = std::make_shared<BM::ClanDataBrief>(*clan);
  else
    row = std::make_shared<BM::ClanDataBrief>();
  row->clanName = clanName;
  row->score = score;
  row->trophy = score;
  return row;
}

}  // namespace

LeaderboardReply BuildLeaderboardReply(int32_t gameEventConfigId, std::string_view userName) {
  LeaderboardReply reply;
  reply.gameEventConfigId = gameEventConfigId;
  // The reply starts out as a failure and turns into a success only at the end, so an early return
  // needs no error handling of its own.
  reply.errorCode = BM::ErrorCode::DataNotExist;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const BM::DataHolder& data = BM::DataHolder::Instance();
  // The lookup goes from event to leaderboard config, and a miss at either step leaves config
  // null. A negative id is not looked up at all.
  const auto gameEvent = gameEventConfigId >= 0 ? data.GetData<BM::GameEvent>(gameEventConfigId) : nullptr;
  const auto config = gameEvent ? data.GetData<BM::LeaderboardConfig>(gameEvent->leaderboardConfigId) : nullptr;
  if (!hub || !config || config->leaderboardType == BM::LeaderboardType::None) return reply;
  reply.leaderboardType = config->leaderboardType;
  const bool clanBoard = config->leaderboardType == BM::LeaderboardType::Clan;
  const auto record = userName.empty() ? nullptr : hub->GetCharacterData(userName);
  // The key to find the asker by depends on the board: for a player "Ann" with clan id "Wolves", a
  // clan board looks for "Wolves" and a player board for "Ann". An unknown user or one without a
  // clan gives an empty key.
  const std::string me = !record ? std::string() : clanBoard ? record->clanId.str() : std::string(userName);
  const LeaderboardRanking::Standing standing =
      LeaderboardRanking::Rank(hub->GetLeaderboardScores(gameEventConfigId), config->topCount, me);
  for (const auto& [name, score] : standing.top) {
    // Only the list that matches the board's type is filled; the other goes out empty.
    if (clanBoard)
      reply.clans.push_back(ClanRow(*hub, name, score));
    else
      reply.players.push_back(PlayerRow(*hub, name, score));
  }
  reply.myRank = standing.myRank;
  // At most one own row is set, whether or not the asker is among the top. On a clan board, a
  // player without a clan gets none.
  if (record && !clanBoard) reply.myPlayer = PlayerRow(*hub, std::string(userName), standing.myScore);
  if (record && clanBoard && !me.empty()) reply.myClan = ClanRow(*hub, me, standing.myScore);
  // A board without scores is a success too, with empty lists.
  reply.success = true;
  reply.errorCode = BM::ErrorCode::Success;
  return reply;
}

// A refused command gets no answer at all, while a failed lookup is answered with its error code.
void GetLeaderboard(PlayerBehavior& player, int32_t gameEventConfigId, platform::RemoteClient* sender) {
  if (!TakeUntokenedCommand(player, sender, "CmdGetLeaderboard")) return;
  const LeaderboardReply r = BuildLeaderboardReply(gameEventConfigId, player.GetUserName());
  // The values go out in the order in which ReceiveLeaderboard takes them; a change to one list
  // must be made in the other.
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcGetLeaderboard"), r.gameEventConfigId,
                     r.leaderboardType, r.players, r.clans, r.success, r.errorCode, r.myRank, r.myPlayer, r.myClan);
}

void GetTopClan(PlayerBehavior& player, platform::RemoteClient* sender) {
  if (!TakeUntokenedCommand(player, sender, "CmdGetTopClan")) return;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  ClanBriefList clans{};
  if (hub) {
    // Clans are ranked by trophies with the same routine as the event boards. An empty name is
    // left out because the name is the key for fetching the clan again below.
    std::vector<LeaderboardRanking::Entry> trophies;
    for (const auto& clan : hub->GetAllClanData())
      if (clan && !clan->clanName.empty()) trophies.emplace_back(clan->clanName.str(), clan->trophy);
    // Ranking returns names and numbers only, so each clan is fetched again and copied into a
    // brief. One that is not found is skipped, which can make the list shorter than kTopListCount.
    // The empty last argument means no asker's own place is sought.
    for (const auto& [name, trophy] : LeaderboardRanking::Rank(std::move(trophies), kTopListCount, {}).top)
      if (const auto clan = hub->GetClanData(name)) clans.push_back(std::make_shared<BM::ClanDataBrief>(*clan));
  }
  // Success tells whether there was a hub, so an empty list with true means there are no clans to
  // show.
  player.SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcGetTopClan"), clans, hub != nullptr);
}

// Passes failed replies on as well, so listeners must look at success and errorCode before they
// use the lists.
void ReceiveLeaderboard(PlayerBehavior&, platform::RemoteClient*, int32_t gameEventConfigId,
                        BM::LeaderboardType leaderboardType, CharacterBriefList players, ClanBriefList clans,
                        bool success, BM::ErrorCode errorCode, int32_t myRank,
                        std::shared_ptr<BM::CharacterBrief> myPlayer, std::shared_ptr<BM::ClanDataBrief> myClan) {
  PlayerBehaviorRaise::RpcGetLeaderboard(gameEventConfigId, leaderboardType, std::move(players), std::move(clans),
                                         success, errorCode, myRank, std::move(myPlayer), std::move(myClan));
}

void ReceiveTopClan(PlayerBehavior&, platform::RemoteClient*, ClanBriefList clans, bool success) {
  PlayerBehaviorRaise::RpcGetTopClan(std::move(clans), success);
}

void ReceiveTopPlayer(PlayerBehavior&, platform::RemoteClient*, CharacterBriefList players, bool success) {
  PlayerBehaviorRaise::RpcGetTopPlayer(std::move(players), success);
}

void ReceiveDataResetSeason(PlayerBehavior&, platform::RemoteClient*, bool haveFang,
                            platform::List<std::shared_ptr<BM::Equipment>> equipments,
                            platform::List<std::shared_ptr<BM::CurrencyData>> currencies) {
  // The reset is shown only if a season window can be found at this moment. Otherwise the reply is
  // dropped; nothing keeps it for later.
  UIManager* ui = UIManager::instance();
  if (IEndSeasonWindow* window = ui ? ui->FindViewWith<IEndSeasonWindow>() : nullptr)
    window->ShowSeasonReset(haveFang, std::move(equipments), std::move(currencies));
}

// The request only sends; the answer arrives later through ReceiveTopClan.
void RequestGetTopClan(PlayerBehavior& player) {
  player.SendRequest("System.Void PlayerBehavior::RequestGetTopClan()",
                     PlayerCallRegistry::RequirePlayerSignature("CmdGetTopClan"));
}

void RequestGetTopPlayer(PlayerBehavior& player) {
  player.SendRequest("System.Void PlayerBehavior::RequestGetTopPlayer()",
                     PlayerCallRegistry::RequirePlayerSignature("CmdGetTopPlayer"));
}

// Unlike the two requests above, this command carries a token as its argument.
void RequestRemoveDataResetSeason(PlayerBehavior& player, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestRemoveDataResetSeason(System.Int32)",
                     PlayerCallRegistry::RequirePlayerSignature("CmdRemoveDataResetSeason"), apiToken);
}

}  // namespace LeaderboardCalls

// The static local makes the registration run once, however often this is called. Names with Cmd
// lead to handlers that take the sender last, names with Rpc to handlers that take it right after
// the player.
void ServeLeaderboardCalls() {
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdGetLeaderboard", &LeaderboardCalls::GetLeaderboard);
    PlayerCallRegistry::Serve("CmdGetTopClan", &LeaderboardCalls::GetTopClan);
    PlayerCallRegistry::Serve("RpcGetLeaderboard", &LeaderboardCalls::ReceiveLeaderboard);
    PlayerCallRegistry::Serve("RpcGetTopClan", &LeaderboardCalls::ReceiveTopClan);
    PlayerCallRegistry::Serve("RpcGetTopPlayer", &LeaderboardCalls::ReceiveTopPlayer);
    PlayerCallRegistry::Serve("RpcGetDataResetSeason", &LeaderboardCalls::ReceiveDataResetSeason);
    return true;
  }();
  (void)served;
}
