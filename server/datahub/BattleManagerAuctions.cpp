// The hub's auctions: loading them at start, registering every created or changed one, the list
// of running auctions newest first, the throttled hand-over of changed auctions to the store, and
// the auction commands' bookkeeping. An auctioned item leaves its seller's vault for the auction;
// the highest bid is held from the bidder's balance until it is outbid or the auction ends.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/Numeric.h"
#include "data/persistence/AdapterStorage.h"
#include "data/records/CharacterData.h"
#include "data/records/Equipment.h"
#include "data/records/ServerConfig.h"
#include "data/records/WalletData.h"
#include "data/records/WorldRecords.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/records/Fields.h"
#include "server/datahub/BattleManager.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::BidState;
using BM::ErrorCode;
using BM::GameLogType;

namespace {

// Both limits are tested with <= in SaveAuctionDatas, so the timer must pass them: at exactly 1
// nothing is sent yet.
constexpr float kMinSecondsBetweenSaves = 1;
constexpr float kMaxSecondsWaitingForStore = 300;

// Every state except Cancel and Complete counts as running, so a state added to BidState would be
// listed as active unless it is excluded here.
bool IsRunning(const BM::AuctionData& auction) {
  return auction.state != BidState::Cancel && auction.state != BidState::Complete;
}

// Newest first by lastUpdated; equal times keep their order.
void SortNewestFirst(BattleManager::AuctionList& list) {
  // The date is parsed once per auction instead of in each comparison. The pointers move into this
  // vector and back, so the list is only rebuilt, not copied.
  std::vector<std::pair<int64_t, std::shared_ptr<BM::AuctionData>>> keyed;
  keyed.reserve(list.size());
  // A null entry gets the smallest key and ends up last. The key is read before the pointer moves,
  // because std::move is only a cast and the move itself happens inside emplace_back.
  for (auto& auction : list)
    keyed.emplace_back(auction ? DataUtils::StringToTime(auction->lastUpdated).ticks : INT64_MIN, std::move(auction));
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  list.clear();
  for (auto& [ticks, auction] : keyed) list.push_back(std::move(auction));
}
}  // namespace

// Gives an empty string when no config is set; InitLoadAllAuctionDatas takes that as no filter by
// server.
std::string BattleManager::OwnServerName() const {
  return serverConfig ? serverConfig->serverIndex.str() : std::string();
}

// Rebuilds the id map and the active list from the loaded records. Sorting comes first because the
// first copy of an id wins: with copies of 10:00 and 12:00, the 12:00 one is inserted and the
// other is skipped. If the newer copy is Complete, the older Active one is therefore not listed
// either.
void BattleManager::InitLoadAllAuctionDatas(const std::vector<std::shared_ptr<AuctionData>>& loaded) {
  auctionDatas.clear();
  activeAuctions.clear();
  AuctionList sorted(loaded.begin(), loaded.end());
  SortNewestFirst(sorted);
  const std::string own = OwnServerName();
  for (const auto& auction : sorted) {
    if (!auction || auction->id.empty()) continue;
    if (!own.empty() && auction->serverName.str() != own) continue;
    // The newest copy of an auction is the one that counts.
    if (!auctionDatas.try_emplace(auction->id.str(), auction).second) continue;
    // Finished auctions stay in auctionDatas and can still be found by id, but are not listed.
    if (IsRunning(*auction)) activeAuctions.push_back(auction);
  }
}

// Puts the record under its id, refreshes its place in the active list and queues it for saving.
// The commands below end with this call, after they have set the new state.
std::shared_ptr<BM::AuctionData> BattleManager::CreateOrEditAuctionData(
    std::string_view auctionId, const std::shared_ptr<AuctionData>& auctionData) {
  if (!auctionData || auctionId.empty()) return nullptr;
  const std::string id(auctionId);
  auctionDatas[id] = auctionData;
  // Matches by id and not by pointer, since the new record may be another object than the one
  // held. After this the auction is listed once, or not at all when it has ended.
  std::erase_if(activeAuctions, [&](const auto& held) { return !held || held->id.str() == id; });
  if (IsRunning(*auctionData)) activeAuctions.push_back(auctionData);
  // The queue is emptied and refilled without this id, so a replaced record cannot be saved beside
  // its successor.
  std::vector<std::shared_ptr<AuctionData>> queued = saveAuctionDatas.Take();
  for (const auto& held : queued)
    if (held->id.str() != id) saveAuctionDatas.Add(held);
  saveAuctionDatas.Add(auctionData);
  return auctionData;
}

// Also finds finished auctions, so a caller that wants to change one must check its state first.
std::shared_ptr<BM::AuctionData> BattleManager::GetAuctionData(std::string_view auctionId) const {
  if (auctionId.empty()) return nullptr;
  auto it = auctionDatas.find(auctionId);
  return it == auctionDatas.end() ? nullptr : it->second;
}

// activeAuctions itself is not kept in order, because changed auctions are appended to it; the
// sort works on a copy and leaves the member as it is.
BattleManager::AuctionList BattleManager::GetAuctionDatas() const {
  AuctionList list = activeAuctions;
  SortNewestFirst(list);
  return list;
}

// While the store is still saving, the call returns without resetting the timer, so the wait adds
// up: at 5 the batch is held back, above 300 it is sent even if the store still reports a save.
void BattleManager::SaveAuctionDatas() {
  if (timeSaveAuction <= kMinSecondsBetweenSaves) return;
  KDR::Persistence::IDataStorage& storage = KDR::Persistence::AdapterStorage::singleton();
  if (storage.IsSavingAuctions() && timeSaveAuction <= kMaxSecondsWaitingForStore) return;
  // Reset even when nothing is queued, so the next look at the queue also waits its full interval.
  timeSaveAuction = 0;
  if (saveAuctionDatas.empty()) return;
  std::vector<std::shared_ptr<AuctionData>> batch = saveAuctionDatas.Take();
  storage.SaveAuctions(KDR::Persistence::RecordList<AuctionData>(batch));
}

// Brings the held auctions in line with what the store has, key by key. A null record means the
// auction is to be forgotten; keys the hub does not hold are skipped, not added.
void BattleManager::PutBackStoredAuctions(
    const std::vector<std::pair<std::string, std::shared_ptr<AuctionData>>>& stored) {
  for (const auto& [key, record] : stored) {
    auto it = auctionDatas.find(key);
    if (it == auctionDatas.end() || !it->second) continue;
    // A copy of the pointer, so the record outlives the erase of its map entry.
    const std::shared_ptr<AuctionData> held = it->second;
    std::erase(activeAuctions, held);
    if (!record) {
      // Without this the next batch would still write the forgotten auction.
      saveAuctionDatas.Remove(held.get());
      auctionDatas.erase(it);
      continue;
    }
    // The values are copied into the existing object, so whoever shares the pointer sees them too.
    // It is listed again only if the copied state is a running one.
    platform::CopyObject(*held, *record);
    if (IsRunning(*held)) activeAuctions.push_back(held);
  }
}

// ---- the auction commands

ErrorCode BattleManager::CreateAuction(std::string_view seller, std::string_view equipmentId, int32_t startPrice,
                                       std::shared_ptr<AuctionData>* created) {
  // Cleared before the checks, so a failed call cannot leave the caller with an earlier auction.
  if (created) *created = nullptr;
  if (startPrice < 1 || startPrice > maxMarketPrice) return ErrorCode::InvalidParams;
  auto wallet = GetWalletData(seller);
  if (!wallet) return ErrorCode::DataNotExist;
  auto item = wallet->GetEquipment(equipmentId);
  if (!item) return ErrorCode::NotEnoughItem;
  if (const ErrorCode eligible = item->CanCreateMarketOrder(); eligible != ErrorCode::Success) return eligible;

  auto auction = std::make_shared<AuctionData>();
  // The server's index closes the id, so ids of auctions of different servers never meet.
  std::string suffix = OwnServerName();
  // The cast to unsigned char is needed because std::tolower is undefined for negative values. An
  // index "S1" ends the id in "s1".
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  auction->id = DataUtils::GenerateGuid() + suffix;
  item->state = BM::EquipmentState::Trading;
  // The item leaves the vault before anything is registered, so a failed removal creates no
  // auction.
  if (!RemoveWalletItem(*wallet, item, "System", auction->id.str())) return ErrorCode::NotEnoughItem;
  const std::string now = DataUtils::TimeToString(localNow());
  auction->seller = std::string(seller);
  if (auto character = GetCharacterData(seller)) auction->sellerCharacterName = character->characterName;
  // Until the first bid, price equals startPrice; whether a bid exists is told by buyer, not by
  // price.
  auction->startPrice = startPrice;
  auction->price = startPrice;
  auction->equipment = item;
  auction->state = BidState::Active;
  auction->created = now;
  auction->lastUpdated = now;
  auction->serverName = OwnServerName();
  auction->list = platform::List<std::shared_ptr<BM::BidData>>();
  CreateOrEditAuctionData(auction->id.str(), auction);
  if (created) *created = auction;
  return ErrorCode::Success;
}

// Reads the buyer and price still on the auction, so it must run before a new bid overwrites them.
// A failed refund is only logged and does not stop the caller.
void BattleManager::RefundTopBid(const AuctionData& auctionData) {
  if (auctionData.buyer.empty()) return;
  auto wallet = GetWalletData(auctionData.buyer.str());
  if (!wallet || !AddToken(*wallet, auctionData.price, "System", auctionData.id.str()))
    Log(GameLogType::Error, "[BattleManager] Auction " + auctionData.id.str() + ": the bid of " +
                                auctionData.buyer.str() + " (" + std::to_string(auctionData.price) +
                                ") could not be given back");
}

ErrorCode BattleManager::BidAuction(std::string_view bidder, std::string_view auctionId, int32_t bidPrice) {
  auto auction = GetAuctionData(auctionId);
  if (!auction || !auction->equipment) return ErrorCode::DataNotExist;
  if (auction->state != BidState::Active) return ErrorCode::InvalidState;
  if (auction->seller.str() == bidder) return ErrorCode::InvalidParams;
  if (auction->buyer.str() == bidder) return ErrorCode::DataAlreadyExisted;
  const bool hasBid = !auction->buyer.empty();
  // The first bid may equal the start price, each later one must be at least 1 higher: from 100,
  // the first bid may be 100 and the next 101. The sum is made in 64 bits so it cannot overflow.
  const int64_t minimum = hasBid ? static_cast<int64_t>(auction->price) + 1 : auction->startPrice;
  if (bidPrice < minimum || bidPrice > maxMarketPrice) return ErrorCode::InvalidParams;
  auto wallet = GetWalletData(bidder);
  if (!wallet) return ErrorCode::DataNotExist;
  if (wallet->token < bidPrice) return ErrorCode::InsufficientMoney;
  // The new bid is paid before the old one is returned. If the payment fails, the auction and its
  // top bid are unchanged.
  if (!AddToken(*wallet, -bidPrice, "System", auction->id.str())) return ErrorCode::InsufficientMoney;
  RefundTopBid(*auction);

  const platform::DateTime now = localNow();
  auto bid = std::make_shared<BM::BidData>();
  bid->username = std::string(bidder);
  if (auto character = GetCharacterData(bidder)) {
    bid->characterName = character->characterName;
    auction->buyerCharacterName = character->characterName;
  }
  bid->bidPrice = bidPrice;
  // Stored as seconds since the auction was created, not as a clock time: a bid 90 seconds in is
  // stored as 90.
  bid->bidTime = static_cast<int32_t>((now - DataUtils::StringToTime(auction->created)).TotalSeconds());
  if (auction->list.IsNull()) auction->list = platform::List<std::shared_ptr<BM::BidData>>();
  auction->list.push_back(std::move(bid));
  auction->buyer = std::string(bidder);
  auction->price = bidPrice;
  auction->lastUpdated = DataUtils::TimeToString(now);
  CreateOrEditAuctionData(auction->id.str(), auction);
  return ErrorCode::Success;
}

ErrorCode BattleManager::CancelAuction(std::string_view seller, std::string_view auctionId) {
  auto auction = GetAuctionData(auctionId);
  if (!auction || !auction->equipment) return ErrorCode::DataNotExist;
  if (auction->seller.str() != seller) return ErrorCode::DontHavePermissionToDoAction;
  // With a bid present cancelling is refused, so no held money has to be returned here.
  if (auction->state != BidState::Active || !auction->buyer.empty()) return ErrorCode::InvalidState;
  auto wallet = GetWalletData(seller);
  if (!wallet) return ErrorCode::DataNotExist;
  // An auction kept in the vault as trading is given back in place; otherwise the auction's own
  // copy returns, so the item is never lost.
  if (auto held = wallet->GetEquipment(auction->equipment->id.str())) {
    // An item of this id that is not Trading is already in ordinary use, so nothing is given back.
    if (held->state != BM::EquipmentState::Trading) return ErrorCode::InvalidItemState;
    held->state = held->equipmentType == EquipmentType::Ingredient || held->equipmentType == EquipmentType::EventItem
                      ? BM::EquipmentState::Ingredient
                      : BM::EquipmentState::Inventory;
    SaveWalletData(*wallet);
    if (IPlayerBehavior* player = GetOnlinePlayer(seller)) player->OnWalletChanged(*wallet);
  } else if (!AddWalletItem(*wallet, std::make_shared<Equipment>(*auction->equipment), "System", auction->id.str())) {
    return ErrorCode::DataNotExist;
  }
  // Set only after the item is back, so a failed return leaves the auction active.
  auction->state = BidState::Cancel;
  auction->lastUpdated = DataUtils::TimeToString(localNow());
  CreateOrEditAuctionData(auction->id.str(), auction);
  return ErrorCode::Success;
}

// Does not check whether the auction is due; that is up to the caller. Without a bid the item
// returns to the seller and the state becomes Cancel. With one, the buyer gets the item and the
// seller the payout; the buyer is not charged again, having paid when bidding.
ErrorCode BattleManager::CompleteAuction(std::string_view auctionId) {
  auto auction = GetAuctionData(auctionId);
  if (!auction || !auction->equipment) return ErrorCode::DataNotExist;
  if (auction->state != BidState::Active) return ErrorCode::InvalidState;
  auto sellerWallet = GetWalletData(auction->seller.str());
  if (!sellerWallet) return ErrorCode::DataNotExist;
  if (auction->buyer.empty()) {
    if (!AddWalletItem(*sellerWallet, auction->equipment, "System", auction->id.str())) return ErrorCode::DataNotExist;
    auction->state = BidState::Cancel;
  } else {
    auto buyerWallet = GetWalletData(auction->buyer.str());
    const int32_t payout = GetSellerPayout(auction->price);
    // Checked before the item moves. A balance of 2147483000 with a payout of 1000 would pass
    // INT32_MAX, so the call fails and the auction stays Active.
    if (!buyerWallet || static_cast<int64_t>(sellerWallet->token) + payout > INT32_MAX) return ErrorCode::DataNotExist;
    if (!AddWalletItem(*buyerWallet, auction->equipment, auction->seller.str(), auction->id.str()))
      return ErrorCode::DataNotExist;
    AddToken(*sellerWallet, payout, auction->buyer.str(), auction->id.str());
    auction->state = BidState::Complete;
  }
  auction->lastUpdated = DataUtils::TimeToString(localNow());
  CreateOrEditAuctionData(auction->id.str(), auction);
  return ErrorCode::Success;
}
