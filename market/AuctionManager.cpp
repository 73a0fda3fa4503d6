/*
 * Lets a player put a vault item up for auction, list the running auctions and cancel one, by
 * turning these requests into calls on the hub. A command first resolves its request token to an
 * account name, passes that name to the matching logic method and sends the outcome to the
 * player's owner. Create and cancel hold a successful answer back until the hub reports whether
 * the change was stored, so the client is not shown an auction that failed to persist. The
 * auctions themselves stay in the hub; ServeAuctionCalls registers the commands and replies by
 * name.
 */
#include "market/AuctionManager.h"

#include <string>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IDataHub.h"
#include "data/records/AccountInfo.h"
#include "data/records/ErrorCode.h"
#include "data/records/WorldRecords.h"
#include "market/AuctionManagerClient.h"
#include "platform/engine/Service.h"
#include "ui/manager/WalletIdentity.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::ErrorCode;
using BM::GameLogType;

namespace {

void AuctionLog(GameLogType type, const std::string& text) { BattleManagerLog::Log(type, "[AuctionManager] " + text); }

std::string_view AuctionSignature(std::string_view method) {
  return PlayerCallRegistry::RequirePlayerSignature(method);
}

// Shared by both cancel entries, which differ in where the seller name comes from. Only
// ErrorCode::Success gives true; a missing hub or an unknown id gives false with a null
// auctionData.
bool CancelFor(std::string_view seller, std::string_view auctionId, AuctionManager::AuctionPtr& auctionData) {
  auctionData = nullptr;
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (!hub) return false;
  // Read before the cancel, so a refusal by the hub still leaves the stored auction in auctionData
  // for the caller to send back.
  auctionData = hub->GetAuctionData(auctionId);
  if (!auctionData) return false;
  const ErrorCode result = hub->CancelAuction(seller, auctionId);
  if (result != ErrorCode::Success) {
    AuctionLog(GameLogType::Info, "Cancel of " + std::string(auctionId) + " for " + std::string(seller) +
                                      " refused: " + std::string(KDR::EnumName(result)));
    return false;
  }
  return true;
}

}  // namespace

AuctionManager::AuctionPtr AuctionManager::LogicCreateAuction(std::string_view username, std::string_view equipmentId,
                                                              int32_t startPrice) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // 1 is the lowest start price accepted: 0 or a negative number returns null here without
  // reaching the hub.
  if (!hub || username.empty() || startPrice < 1 || equipmentId.empty()) return nullptr;
  AuctionPtr created;
  const ErrorCode result = hub->CreateAuction(username, equipmentId, startPrice, &created);
  if (result != ErrorCode::Success) {
    AuctionLog(GameLogType::Info, "Auction of " + std::string(equipmentId) + " for " + std::string(username) +
                                      " refused: " + std::string(KDR::EnumName(result)));
    return nullptr;
  }
  return created;
}

std::vector<AuctionManager::AuctionPtr> AuctionManager::LogicGetAuction() {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  return hub ? hub->GetAuctionDatas() : std::vector<AuctionPtr>{};
}

bool AuctionManager::LogicCancelAuction(std::string_view username, std::string_view auctionId,
                                        AuctionPtr& auctionData) {
  auctionData = nullptr;
  // An empty name would cancel anyone's auction; only the server's own entry may.
  if (username.empty()) return false;
  return CancelFor(username, auctionId, auctionData);
}

// Looks the auction up first to learn its seller, then cancels under that name. `held` keeps the
// record alive while its seller name is in use.
bool AuctionManager::SystemCancelAuction(std::string_view auctionId, AuctionPtr& auctionData) {
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const AuctionPtr held = hub ? hub->GetAuctionData(auctionId) : nullptr;
  if (!held) {
    auctionData = nullptr;
    return false;
  }
  return CancelFor(held->seller.str(), auctionId, auctionData);
}

// ---- the commands

void AuctionManager::CmdCreateAuction(PlayerBehavior& player, platform::Str equipmentId, int32_t startPrice,
                                      int32_t apiToken) {
  const std::string name = player.ServerAccountFor(apiToken, "CmdCreateAuction");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // A null auction is the refusal answer, so the client gets a reply even when the token yields no
  // account.
  if (name.empty() || !hub) return player.SendToOwner(AuctionSignature("RpcCreateAuction"), AuctionPtr());
  const auto account = hub->GetAccountInfo(name);
  // Checked before LogicCreateAuction, so a refused account's item never leaves the vault. This
  // refusal has its own reply, which lets the client tell it from a failed creation.
  if (!WalletIdentity::HasValidEmail(account.get())) {
    AuctionLog(GameLogType::Info, "CmdCreateAuction refused: " + name + " has no linked e-mail");
    return player.SendToOwner(AuctionSignature("RpcMissingWalletIdentity"));
  }
  AuctionPtr auction = LogicCreateAuction(name, equipmentId.str(), startPrice);
  if (!auction) return player.SendToOwner(AuctionSignature("RpcCreateAuction"), AuctionPtr());
  // The callback may run after the player object is gone, so it holds a Ref and resolves it again.
  // The captured pointer keeps the auction alive until then; if storing failed, null goes out in
  // its place.
  hub->WhenStored([ref = platform::Ref<PlayerBehavior>(&player), auction](bool stored) {
    if (PlayerBehavior* live = ref.get())
      live->SendToOwner(AuctionSignature("RpcCreateAuction"), stored ? auction : AuctionPtr());
  });
}

void AuctionManager::CmdGetAuctionDatas(PlayerBehavior& player, int32_t apiToken) {
  platform::List<AuctionPtr> list;
  // A token without an account skips the listing, and the client still receives an answer: an
  // empty list.
  if (!player.ServerAccountFor(apiToken, "CmdGetAuctionDatas").empty())
    for (AuctionPtr& auction : LogicGetAuction()) list.push_back(std::move(auction));
  player.SendToOwner(AuctionSignature("RpcGetAuctionDatas"), list);
}

void AuctionManager::CmdCancelAuction(PlayerBehavior& player, platform::Str auctionId, int32_t apiToken) {
  const std::string name = player.ServerAccountFor(apiToken, "CmdCancelAuction");
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  AuctionPtr auction;
  // Always the sender's own account: an empty one is refused before anything is looked up.
  const bool cancelled = !name.empty() && hub && LogicCancelAuction(name, auctionId.str(), auction);
  // After a refusal `auction` may still be set: when the hub found the auction but did not cancel
  // it, the client receives the stored record. An unknown id or a token without an account sends
  // null.
  if (!cancelled || !hub) return player.SendToOwner(AuctionSignature("RpcCancelAuction"), auction);
  hub->WhenStored([ref = platform::Ref<PlayerBehavior>(&player), auction](bool stored) {
    if (PlayerBehavior* live = ref.get())
      live->SendToOwner(AuctionSignature("RpcCancelAuction"), stored ? auction : AuctionPtr());
  });
}

void AuctionManager::ServeAuctionCalls() {
  // The initialiser of a function-local static runs once, so repeated calls register nothing more.
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdCreateAuction", &AuctionManager::CmdCreateAuction);
    PlayerCallRegistry::Serve("CmdGetAuctionDatas", &AuctionManager::CmdGetAuctionDatas);
    PlayerCallRegistry::Serve("CmdCancelAuction", &AuctionManager::CmdCancelAuction);
    PlayerCallRegistry::Serve("RpcCreateAuction", &AuctionManagerClient::RpcCreateAuction);
    PlayerCallRegistry::Serve("RpcGetAuctionDatas", &AuctionManagerClient::RpcGetAuctionDatas);
    PlayerCallRegistry::Serve("RpcCancelAuction", &AuctionManagerClient::RpcCancelAuction);
    return true;
  }();
  (void)served;
}
