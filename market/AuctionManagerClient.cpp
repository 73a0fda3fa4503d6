/*
 * Sends the local player's auction requests to the server and keeps the auctions that come back. A
 * request finds the local player and the session's token, then goes out through the player object
 * with the signatures of the request and its command. Replies arrive in the static Rpc bodies,
 * which pass them to the cache of the current engine context: a list replaces the whole cache, a
 * single auction touches only its own entry. Readers see a change only after its reply has
 * arrived, since a request alters nothing locally.
 */
#include "market/AuctionManagerClient.h"

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/time/DataUtilsTime.h"
#include "core/utils/ClientCollectionCache.h"
#include "data/records/WorldRecords.h"
#include "events/ports/ISession.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkClient.h"
#include "platform/replication/NetworkIdentity.h"

namespace BM = KDR::DataModels::BaseModels;
namespace Cache = Corvane::Testing::ClientCollectionCache;

namespace {

// The parameter list in each signature has to match the arguments its wrapper sends, in order:
// here the equipment id, the start price and the token.
constexpr std::string_view kRequestCreateAuction =
    "System.Void PlayerBehavior::RequestCreateAuction(System.String,System.Int32,System.Int32)";
constexpr std::string_view kRequestGetAuctionDatas = "System.Void PlayerBehavior::RequestGetAuctionDatas(System.Int32)";
constexpr std::string_view kRequestCancelAuction =
    "System.Void PlayerBehavior::RequestCancelAuction(System.String,System.Int32)";

using AuctionPtr = AuctionManagerClient::AuctionPtr;

// Sort key of the cache. `lastUpdated` is text and is converted to a time before comparing; a null
// auction gets the default time.
platform::DateTime AuctionUpdatedAt(const AuctionPtr& auction) {
  return auction ? KDR::DataModel::Utils::DataUtils::StringToTime(auction->lastUpdated) : platform::DateTime{};
}
std::string AuctionIdOf(const AuctionPtr& auction) { return auction ? auction->id.str() : std::string(); }
// Tells ReplaceOne which auctions to drop from the cache: those cancelled or completed, with null
// counted as ended.
bool AuctionEnded(const AuctionPtr& auction) {
  return !auction || auction->state == BM::BidState::Cancel || auction->state == BM::BidState::Complete;
}

// The session's own character and its request token; null before both exist.
PlayerBehavior* AuctionLocalPlayer(int32_t& apiToken) {
  const ISession* session = platform::Service<ISession>::Get();
  platform::NetworkIdentity* local = platform::NetworkClient::localPlayer();
  PlayerBehavior* player = local ? local->GetComponent<PlayerBehavior>() : nullptr;
  // The token is written only once both session and player are known, so a caller that gets null
  // must not use its own initial 0.
  if (!session || !player) return nullptr;
  apiToken = session->GetApiToken();
  return player;
}

}  // namespace

AuctionManagerClient& AuctionManagerClient::Instance() {
  static platform::ContextLocal<AuctionManagerClient> instance;
  return instance.Get();
}

void AuctionManagerClient::RequestCreateAuction(const std::string& equipmentId, int32_t startPrice) {
  int32_t token = 0;
  if (PlayerBehavior* player = AuctionLocalPlayer(token)) RequestCreateAuction(*player, equipmentId, startPrice, token);
}
void AuctionManagerClient::RequestGetAuctionDatas() {
  int32_t token = 0;
  if (PlayerBehavior* player = AuctionLocalPlayer(token)) RequestGetAuctionDatas(*player, token);
}
void AuctionManagerClient::RequestCancelAuction(const std::string& auctionId) {
  int32_t token = 0;
  if (PlayerBehavior* player = AuctionLocalPlayer(token)) RequestCancelAuction(*player, auctionId, token);
}

// A null list becomes an empty cache, and null entries are filtered out, so the cached pointers
// can be read without a check.
void AuctionManagerClient::ReceiveAuctionDatas(const platform::List<AuctionPtr>* auctions) {
  std::vector<AuctionPtr> incoming;
  if (auctions)
    for (const AuctionPtr& auction : *auctions)
      if (auction) incoming.push_back(auction);
  auctionDatas_ = Cache::ReplaceAll<AuctionPtr>(incoming, AuctionUpdatedAt);
}

void AuctionManagerClient::ReceiveAuctionData(const AuctionPtr& auction) {
  if (!auction) return;
  // The three functions give the id to match, the test for leaving and the sort key. With A and B
  // cached, a copy of B in state Cancel leaves only A; a copy still running takes B's place and is
  // ordered by its new time.
  auctionDatas_ = Cache::ReplaceOne<AuctionPtr>(auctionDatas_, auction, AuctionIdOf, AuctionEnded, AuctionUpdatedAt);
}

std::vector<AuctionPtr> AuctionManagerClient::GetAuction(int32_t page) const {
  // With 45 auctions cached and 20 to a page, page 1 holds the 20 newest, page 3 the last 5, and
  // page 4 is empty.
  return Cache::GetPage(auctionDatas_, page, maxAuctionPerPage);
}

void AuctionManagerClient::RequestCreateAuction(PlayerBehavior& player, const std::string& equipmentId,
                                                int32_t startPrice, int32_t apiToken) {
  player.SendRequest(kRequestCreateAuction, PlayerCallRegistry::RequirePlayerSignature("CmdCreateAuction"),
                     platform::Str(equipmentId), startPrice, apiToken);
}
void AuctionManagerClient::RequestGetAuctionDatas(PlayerBehavior& player, int32_t apiToken) {
  player.SendRequest(kRequestGetAuctionDatas, PlayerCallRegistry::RequirePlayerSignature("CmdGetAuctionDatas"),
                     apiToken);
}
void AuctionManagerClient::RequestCancelAuction(PlayerBehavior& player, const std::string& auctionId,
                                                int32_t apiToken) {
  player.SendRequest(kRequestCancelAuction, PlayerCallRegistry::RequirePlayerSignature("CmdCancelAuction"),
                     platform::Str(auctionId), apiToken);
}

// A refused creation arrives as null, which ReceiveAuctionData ignores, so the cache stays as it
// was.
void AuctionManagerClient::RpcCreateAuction(PlayerBehavior&, platform::RemoteClient*, AuctionPtr auction) {
  Instance().ReceiveAuctionData(auction);
}
void AuctionManagerClient::RpcGetAuctionDatas(PlayerBehavior&, platform::RemoteClient*,
                                              platform::List<AuctionPtr> auctions) {
  // The reply is taken as the complete list: an auction missing from it leaves the cache, and an
  // empty reply empties it.
  Instance().ReceiveAuctionDatas(&auctions);
}
// A cancelled auction leaves the cache here. After a refusal the server may send the stored record
// instead, which then refreshes the cached copy.
void AuctionManagerClient::RpcCancelAuction(PlayerBehavior&, platform::RemoteClient*, AuctionPtr auction) {
  Instance().ReceiveAuctionData(auction);
}
