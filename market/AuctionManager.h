#pragma once
// The server's auctions: a vault item goes up at a start price, the running auctions are listed,
// and a seller cancels their own auction, which gives the item back to their vault. All of it runs
// on the hub's auction store and vault operations; the hub keeps the item out of the vault while
// the auction runs and puts the auction's copy back on a cancel, so nothing is lost between them.
//
// The player object's three auction commands are served here; each answers with the sender's own
// account, never with a name from the wire. Cancelling on behalf of the system is a separate entry
// that no command reaches.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/records/Nullable.h"

class PlayerBehavior;
namespace KDR::DataModels::BaseModels {
struct AuctionData;
}

class AuctionManager {
 public:
  using AuctionPtr = std::shared_ptr<KDR::DataModels::BaseModels::AuctionData>;

  // Held for the bidding life cycle.
  static constexpr int32_t priceAuctionBeforeDrop = 24;
  static constexpr int32_t auctionDay = 7;
  static constexpr int32_t priceDropingUpdate = 6;
  static constexpr int32_t priceDropingFloor = 0;

  // The new auction; null when refused (no hub, an empty name or id, a start price below 1, no
  // vault, no such item, or an item that may not be traded).
  static AuctionPtr LogicCreateAuction(std::string_view username, std::string_view equipmentId, int32_t startPrice);
  // The running auctions, newest first; empty without a hub.
  static std::vector<AuctionPtr> LogicGetAuction();
  // The seller's own auction is cancelled and the item returns; `auctionData` receives the stored
  // auction when there is one. An empty name is refused: see SystemCancelAuction.
  static bool LogicCancelAuction(std::string_view username, std::string_view auctionId, AuctionPtr& auctionData);
  // Server only: cancels for the auction's own seller.
  static bool SystemCancelAuction(std::string_view auctionId, AuctionPtr& auctionData);

  // ---- the command bodies
  static void CmdCreateAuction(PlayerBehavior& player, platform::Str equipmentId, int32_t startPrice, int32_t apiToken);
  static void CmdGetAuctionDatas(PlayerBehavior& player, int32_t apiToken);
  static void CmdCancelAuction(PlayerBehavior& player, platform::Str auctionId, int32_t apiToken);

  // Serves the commands and the client's replies, once per process.
  static void ServeAuctionCalls();
};
