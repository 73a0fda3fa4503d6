#pragma once
// The client's copy of the auctions the server sent, newest `lastUpdated` first, handed out in
// pages of 20; a cancelled or completed auction leaves it. One per engine context (Instance()).
// No window shows auctions yet: this cache and its requests are the interface for one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;
namespace KDR::DataModels::BaseModels {
struct AuctionData;
}

class AuctionManagerClient {
 public:
  using AuctionPtr = std::shared_ptr<KDR::DataModels::BaseModels::AuctionData>;
  static AuctionManagerClient& Instance();

  int32_t maxAuctionPerPage = 20;

  // With a local player: its request wrapper with the session's request token; else nothing.
  void RequestCreateAuction(const std::string& equipmentId, int32_t startPrice);
  void RequestGetAuctionDatas();
  void RequestCancelAuction(const std::string& auctionId);

  // The cache becomes the list, newest first; none gives an empty cache.
  void ReceiveAuctionDatas(const platform::List<AuctionPtr>* auctions);
  // Replaces the cached copy of that id (a terminal one only leaves); none changes nothing.
  void ReceiveAuctionData(const AuctionPtr& auction);
  std::vector<AuctionPtr> GetAuctionData() const { return auctionDatas_; }
  // Page `page` (from 1); empty below 1 or past the end.
  std::vector<AuctionPtr> GetAuction(int32_t page) const;

  // The player object's wrappers and reply bodies.
  static void RequestCreateAuction(PlayerBehavior& player, const std::string& equipmentId, int32_t startPrice,
                                   int32_t apiToken);
  static void RequestGetAuctionDatas(PlayerBehavior& player, int32_t apiToken);
  static void RequestCancelAuction(PlayerBehavior& player, const std::string& auctionId, int32_t apiToken);
  static void RpcCreateAuction(PlayerBehavior& player, platform::RemoteClient* target, AuctionPtr auction);
  static void RpcGetAuctionDatas(PlayerBehavior& player, platform::RemoteClient* target,
                                 platform::List<AuctionPtr> auctions);
  static void RpcCancelAuction(PlayerBehavior& player, platform::RemoteClient* target, AuctionPtr auction);

 private:
  std::vector<AuctionPtr> auctionDatas_;
};
