#pragma once
// The player object's vault and market-order calls: the request wrappers the windows call, the
// server's handling of every command, and the client's handling of the replies.
//
// The server judges every command: the sender is the connection's account, the item is found by
// id in the sender's own bag or vault, a trading or locked item never moves, paid commands check
// the wallet PIN (a wrong or locked-out one gets RpcWrongPassCode and changes nothing), and
// trading needs a linked e-mail (else RpcMissingWalletIdentity). A reply that confirms a change
// goes out once the hub stored it. The vault's items, slots and balance never travel in replies:
// they reach the client through the replicated vault (CharacterWallet).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/utils/Signal.h"
#include "data/records/FriendRecords.h"
#include "data/records/OrderData.h"
#include "platform/records/Nullable.h"
#include "platform/replication/ReplicationForward.h"

class PlayerBehavior;

namespace VaultCommands {

namespace BM = KDR::DataModels::BaseModels;
using OrderPtr = std::shared_ptr<BM::OrderData>;
using OrderList = platform::List<OrderPtr>;
using Str = platform::Str;

// The buyer's answer codes of CmdCompleteOrder.
enum class CompleteOrderCode : int32_t {
  Success = 0,
  NotOnSale = 1,      // no such order, or it is not on sale
  PriceChanged = 2,   // the order asks another price than the buyer saw
  NotEnoughCoin = 3,  // the buyer's balance is short
  OwnOrder = 4,       // a seller cannot buy their own order
  VaultFull = 5,      // no free vault slot for the item
  Failed = 6,         // anything else (the window only stops waiting)
};
// The dialog the buyer's client shows for a code; 0 for none.
int32_t CompleteOrderDialog(int32_t errorCode);
// The fee the vault window shows, in percent: (1 - (cut + (1 - cut) * vipMarketTax)) * 100.
float MarketFeePercent(float marketCut, float vipMarketTax);
// The fee as the vault window writes it ("5.0% ").
std::string MarketFeeText(float marketCut, float vipMarketTax);

// ---- client: the request wrappers (nothing is sent unless connected; the gated ones send nothing
// while the market is closed for the region or by the server's configuration, with a toast)
void RequestSendItemToWallet(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken);
void RequestMoveItemFromWallet(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken);
// A vault item sent to a friend (the friends' command, CmdSendGiftToFriend, judges it on the server).
void RequestSendGiftToFriend(PlayerBehavior& player, const BM::FriendSendGiftData& giftData, int32_t apiToken);
void RequestUnLockWalletInventorySlot(PlayerBehavior& player, int32_t apiToken, const std::string& walletPassCode);
void RequestUnLockWalletIngredientSlot(PlayerBehavior& player, int32_t apiToken, const std::string& walletPassCode);
void RequestCreateOrder(PlayerBehavior& player, const std::string& equipmentId, int32_t price, int32_t apiToken,
                        const std::string& walletPassCode);
void RequestGetOrder(PlayerBehavior& player, const std::string& id);
void RequestUpdateOrder(PlayerBehavior& player, const std::string& id, bool isCancel, int32_t price, int32_t apiToken,
                        const std::string& walletPassCode);
void RequestCompleteOrder(PlayerBehavior& player, const std::string& id, int32_t price, int32_t apiToken,
                          const std::string& walletPassCode);
void RequestGetOrders(PlayerBehavior& player, int32_t page, bool isItem, bool isMyOrder);

// ---- server: the command bodies
void CmdMoveToWallet(PlayerBehavior& player, Str equipmentId, int32_t apiToken);
void CmdTakeFromWallet(PlayerBehavior& player, Str equipmentId, int32_t apiToken);
void CmdUnlockWalletInventorySlot(PlayerBehavior& player, int32_t apiToken, Str walletPassCode);
void CmdUnlockWalletIngredientSlot(PlayerBehavior& player, int32_t apiToken, Str walletPassCode);
void CmdCreateOrder(PlayerBehavior& player, Str equipmentId, int32_t price, int32_t apiToken, Str walletPassCode);
void CmdGetOrder(PlayerBehavior& player, Str id, int32_t apiToken);
void CmdUpdateOrderData(PlayerBehavior& player, Str id, bool isCancel, int32_t price, int32_t apiToken,
                        Str walletPassCode);
void CmdCompleteOrder(PlayerBehavior& player, Str id, int32_t price, int32_t apiToken, Str walletPassCode);
void CmdGetOrders(PlayerBehavior& player, int32_t page, bool isItem, bool isMyOrder, int32_t apiToken);

// ---- client: what the replies tell the windows (raised on the owner's client)
struct OrderReplies {
  KDR::Signal<bool> takenFromWallet;
  KDR::Signal<int32_t, int32_t> slotUnlocked;  // (0 equipment / 1 ingredient, cost)
  KDR::Signal<const std::string&, const OrderPtr&, int32_t> orderCreated;
  KDR::Signal<const std::string&, int32_t, int32_t> orderPriceRefused;  // (item id, max, min)
  KDR::Signal<const OrderPtr&, int32_t, int32_t> orderUpdated;          // (order or null, max, min)
  KDR::Signal<int32_t, const OrderPtr&, int32_t> orderCompleted;        // (code, order, cut)
  KDR::Signal<const OrderPtr&> soldToBuyer;
  KDR::Signal<const OrderList&, int32_t, bool> ordersReceived;
  KDR::Signal<const OrderPtr&> orderReceived;  // RequestGetOrder's answer; null for no such order
  KDR::Signal<> missingIdentity;
  // The price each order asked when the player last acted on it, for the report of a reprice.
  std::map<std::string, int32_t, std::less<>> shownPrices;
};
// Remembers the price the order showed when the player asked to change it (a cancel remembers its
// own price by itself).
void NoteShownOrderPrice(const std::string& orderId, int32_t price);
// The engine context's listeners.
OrderReplies& Replies();

// Serves the calls above, once per process (ServeFeatureCalls; the market's tests call it too).
void ServeVaultCalls();

}  // namespace VaultCommands
