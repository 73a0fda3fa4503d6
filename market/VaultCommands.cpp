/*
 * Carries vault moves, slot purchases and market orders between client and server, with both ends
 * in one place. On the client, the Request functions apply the market gates and send a command. On
 * the server, the commands that change data find the sender's vault through WithSender, those that
 * spend or trade also pass a wallet PIN check, and the hub then makes the change. Their Rpc
 * answers run the On handlers on the client, which report to analytics and raise events on
 * Replies() for listeners. ServeVaultCalls binds the call names to these functions.
 */
#include "market/VaultCommands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <utility>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/ports/ICharacterItems.h"
#include "characters/ports/ICharacterWallet.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/EnumNames.h"
#include "data/ports/IDataHub.h"
#include "data/ports/IMmoApiManager.h"
#include "data/records/AccountInfo.h"
#include "data/records/ErrorCode.h"
#include "data/records/GameDataConfig.h"
#include "data/records/WalletData.h"
#include "events/IngameNotifyManager.h"
#include "events/ports/ISession.h"
#include "market/MarketServerSteps.h"
#include "platform/engine/ContextLocal.h"
#include "platform/engine/Service.h"
#include "platform/records/Json.h"
#include "platform/replication/NetworkClient.h"
#include "session/ports/IAnalyticsManager.h"
#include "ui/UIManager.h"
#include "ui/manager/WalletIdentity.h"

namespace VaultCommands {
namespace {

using BM::ErrorCode;
using BM::GameLogType;

constexpr int32_t kRegionalBlockDialog = 1387, kCreateOrderClosedDialog = 1211, kCompleteOrderClosedDialog = 1212,
                  kCheckMarketClosedDialog = 1213;

// Full signatures of the client wrappers, handed to SendRequest beside the command's own. The
// parameters listed are the wrapper's, not the command's: RequestGetOrder has one string here,
// while CmdGetOrder also receives an API token.
constexpr std::string_view kRequestSendItemToWallet =
    "System.Void PlayerBehavior::RequestSendItemToWallet(System.String,System.Int32)";
constexpr std::string_view kRequestMoveItemFromWallet =
    "System.Void PlayerBehavior::RequestMoveItemFromWallet(System.String,System.Int32)";
constexpr std::string_view kRequestUnLockWalletInventorySlot =
    "System.Void PlayerBehavior::RequestUnLockWalletInventorySlot(System.Int32,System.String)";
constexpr std::string_view kRequestUnLockWalletIngredientSlot =
    "System.Void PlayerBehavior::RequestUnLockWalletIngredientSlot(System.Int32,System.String)";
constexpr std::string_view kRequestCreateOrder =
    "System.Void PlayerBehavior::RequestCreateOrder(System.String,System.Int32,System.Int32,System.String)";
constexpr std::string_view kRequestGetOrder = "System.Void PlayerBehavior::RequestGetOrder(System.String)";
constexpr std::string_view kRequestUpdateOrder =
    "System.Void PlayerBehavior::RequestUpdateOrder(System.String,System.Boolean,System.Int32,System.Int32,"
    "System.String)";
constexpr std::string_view kRequestCompleteOrder =
    "System.Void PlayerBehavior::RequestCompleteOrder(System.String,System.Int32,System.Int32,System.String)";
constexpr std::string_view kRequestGetOrders =
    "System.Void PlayerBehavior::RequestGetOrders(System.Int32,System.Boolean,System.Boolean)";

std::string_view Signature(std::string_view method) { return PlayerCallRegistry::RequirePlayerSignature(method); }

void VaultLog(GameLogType type, const std::string& text) { BattleManagerLog::Log(type, "[VaultCommands] " + text); }

// ---- client gates

void VaultToast(int32_t dialog) {
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->OnToastView(dialog);
}

// Shows its toast itself, so a caller just returns. The wrappers test it before MarketClosedBy
// with a short-circuit, so at most one toast appears for a request.
bool MarketBlockedForRegion() {
  UIManager* ui = UIManager::instance();
  if (!ui || !ui->IsMarketVietnamBlocked()) return false;
  VaultToast(kRegionalBlockDialog);
  return true;
}

// The server's configuration closes that part of the market; without a configuration it is open.
bool MarketClosedBy(bool BM::GameDataConfig::*flag, int32_t dialog) {
  // The flag comes as a member pointer so that one function serves all three market switches. True
  // means open.
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const auto config = hub ? hub->GetGameDataConfig() : nullptr;
  if (!config || config.get()->*flag) return false;
  VaultToast(dialog);
  return true;
}

// The gates are consulted only once connected: before, the wrapper's own guard answers.
bool ClientConnected() { return platform::NetworkClient::active() && platform::NetworkClient::isConnected(); }

// Used by the two requests that only read orders; the others get the token from their caller.
// Without a session it is 0.
int32_t SessionApiToken() {
  const ISession* session = platform::Service<ISession>::Get();
  return session ? session->GetApiToken() : 0;
}

// ---- server context

// The sender and its vault, checked; empty name when the command is refused.
struct VaultSender {
  // Not owned, and looked up again when the vault arrives.
  BM::IDataHub* hub = nullptr;
  std::string name;
  // The record the hub handed over. A slot purchase changes it in place, and CreateOrderStep reads
  // the balance from it before and after the charge.
  std::shared_ptr<BM::WalletData> wallet;
  explicit operator bool() const { return hub && !name.empty() && wallet; }
};

// The sender with its vault, handed to `then` once the hub holds the vault (at once where it does;
// else once the store answered off the frame thread, unless the player left meanwhile). `refused`
// where there is no sender, or no vault (the store could not be asked): nothing changes then.
using SenderStep = std::function<void(PlayerBehavior&, VaultSender&)>;
// The step may run after this function has returned, so `then` and `refused` must capture by
// value. For the same reason the command name is copied into a string, and the player is kept as a
// reference that is tested again.
void WithSender(PlayerBehavior& player, int32_t apiToken, std::string_view command, SenderStep then,
                std::function<void(PlayerBehavior&)> refused = {}) {
  std::string name = player.ServerAccountFor(apiToken, command);
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  if (name.empty() || !hub) {
    if (refused) refused(player);
    return;
  }
  hub->GetOrCreateWalletDataLater(
      name, [self = platform::Ref<PlayerBehavior>(&player), name, command = std::string(command),
             then = std::move(then), refused = std::move(refused)](std::shared_ptr<BM::WalletData> wallet) {
        // With the player or the hub gone there is nobody to answer, so neither `then` nor
        // `refused` runs.
        PlayerBehavior* live = self.get();
        BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
        if (!live || !hub) return;
        if (!wallet) {
          VaultLog(GameLogType::Warning, command + ": no vault for " + name);
          if (refused) refused(*live);
          return;
        }
        VaultSender sender{hub, name, std::move(wallet)};
        then(*live, sender);
      });
}

// The continuation receives the player but no VaultSender, which is why each step starts again
// through WithSender with pinRight set. A step that passes no `refused` sends no answer of its own
// when the PIN check fails.
template <class Then>
void AfterPin(PlayerBehavior& player, VaultSender& sender, const Str& passCode, std::string_view command, Then then,
              std::function<void(PlayerBehavior&)> refused = {}) {
  MarketServerSteps::AfterWalletPin(player, *sender.hub, sender.name, passCode, command, std::move(then),
                                    std::move(refused));
}

// Tells the client about the missing e-mail itself. CreateOrderStep therefore just returns
// afterwards, while CompleteOrderStep also answers Failed so that the purchase gets its result.
bool HasTradingIdentity(PlayerBehavior& player, VaultSender& sender, std::string_view command) {
  const auto account = sender.hub->GetAccountInfo(sender.name);
  if (WalletIdentity::HasValidEmail(account.get())) return true;
  VaultLog(GameLogType::Info, std::string(command) + " refused: " + sender.name + " has no linked e-mail");
  player.SendToOwner(Signature("RpcMissingWalletIdentity"));
  return false;
}

// Event items share the ingredient section. This one test picks the vault slots to check, the bag
// to fill and the state given to a taken item, so the three always agree.
bool IsIngredientItem(const BM::Equipment& item) {
  return item.equipmentType == BM::EquipmentType::Ingredient || item.equipmentType == BM::EquipmentType::EventItem;
}

// The lock flag and the state are separate marks, and either one holds the item where it is. An
// item in the Trading state thus cannot leave its container through a vault move.
bool IsMovable(const BM::Equipment& item) {
  return !item.isLock && item.state != BM::EquipmentState::Trading && item.state != BM::EquipmentState::Lock;
}

// The replicated vault follows the record at once (the hub tells it too; a slot count the hub
// does not know of is written here).
void SyncVault(PlayerBehavior& player, const BM::WalletData& wallet) {
  if (ICharacterWallet* vault = player.GetComponent<ICharacterWallet>()) vault->SyncWalletRecord(wallet);
}

// The reply callback learns whether the store succeeded, so a command can hold back its success
// until the change is really saved.
template <class F>
void ReplyWhenStored(PlayerBehavior& player, BM::IDataHub& hub, F reply) {
  MarketServerSteps::ReplyOnceStored(player, hub, std::move(reply));
}

// ---- client reply bodies

void PostOrderEvent(std::string_view name, const OrderPtr& order) {
  if (!order) return;
  if (IMmoApiManager* api = platform::Service<IMmoApiManager>::Get())
    api->SendAnalyticsEvent(std::string(name), platform::ToJsonText(*order), 0);
}

IAnalyticsManager* VaultAnalytics() { return platform::Service<IAnalyticsManager>::Get(); }

// A refused purchase arrives with a cost of 0, so this test also keeps refusals out of the
// spending figures.
void ReportVaultSpending(int32_t amount, std::string_view destination) {
  if (amount <= 0) return;
  if (IAnalyticsManager* analytics = VaultAnalytics()) analytics->ReportPremiumSpending(amount, destination);
}

// One sale is reported twice, once by each side: the buyer from OnCompleteOrder and the seller
// from OnNotifyToSeller. The isBuyer flag tells the two apart. An order without equipment reports
// item id 0.
void ReportOrderCompleted(const OrderPtr& order, bool isBuyer) {
  IAnalyticsManager* analytics = VaultAnalytics();
  if (!order || !analytics) return;
  analytics->ReportMarketOrderCompleted(order->id.str(), order->equipment ? order->equipment->itemId : 0, order->price,
                                        isBuyer);
}

void OnTakeFromWallet(PlayerBehavior&, platform::RemoteClient*, bool success) {
  Replies().takenFromWallet.Raise(success);
}
void OnUnlockInventorySlot(PlayerBehavior&, platform::RemoteClient*, int32_t cost) {
  ReportVaultSpending(cost, "wallet_slot_inventory");
  // The first value names the section: 0 for inventory here, 1 for ingredients in the next
  // handler. Refusals raise the event too, with cost 0, so listeners hear about every answer.
  Replies().slotUnlocked.Raise(0, cost);
}
void OnUnlockIngredientSlot(PlayerBehavior&, platform::RemoteClient*, int32_t cost) {
  ReportVaultSpending(cost, "wallet_slot_ingredient");
  Replies().slotUnlocked.Raise(1, cost);
}
// A null order is the server's refusal; then neither analytics nor the orderCreated event follows.
void OnCreateOrder(PlayerBehavior&, platform::RemoteClient*, Str equipmentId, OrderPtr order, int32_t listingCost) {
  if (!order) return;
  PostOrderEvent("MarketplaceOrderCreated", order);
  if (IAnalyticsManager* analytics = VaultAnalytics()) {
    const BM::Equipment* item = order->equipment.get();
    analytics->ReportMarketOrderCreated(order->id.str(), item ? item->itemId : 0, order->price,
                                        item ? static_cast<int32_t>(item->equipmentType) : 0);
    ReportVaultSpending(listingCost, "marketplace_listing");
  }
  Replies().orderCreated.Raise(equipmentId.str(), order, listingCost);
}
// The maximum comes before the minimum, as the server sends them.
void OnCreateOrderMaxValue(PlayerBehavior&, platform::RemoteClient*, Str equipmentId, int32_t maxPrice,
                           int32_t minPrice, OrderPtr) {
  Replies().orderPriceRefused.Raise(equipmentId.str(), maxPrice, minPrice);
}
void OnGetOrder(PlayerBehavior&, platform::RemoteClient*, OrderPtr order) { Replies().orderReceived.Raise(order); }
void OnMissingWalletIdentity(PlayerBehavior&, platform::RemoteClient*) {
  if (UIManager* ui = UIManager::instance()) ui->PromptMissingMarketplaceEmail();
  Replies().missingIdentity.Raise();
}
// A null order means the change was refused, and the event is raised all the same. The bounds then
// tell why: a real maximum with minimum 1 for a price out of range, two zeros for any other
// refusal.
void OnUpdateOrder(PlayerBehavior&, platform::RemoteClient*, OrderPtr order, int32_t maxPrice, int32_t minPrice,
                   int32_t listingCost) {
  if (order) {
    const bool cancelled = order->orderState == BM::OrderState::Cancel;
    PostOrderEvent(cancelled ? "MarketplaceOrderCancelled" : "MarketplaceOrderPriceUpdated", order);
    auto& shown = Replies().shownPrices;
    const auto kept = shown.find(order->id.str());
    // The old price is the one the player saw; without one the order's own stands for both.
    const int32_t oldPrice = kept != shown.end() ? kept->second : order->price;
    // Erased once used, so that a later update cannot report an outdated price. The old price has
    // to be read first, because erasing invalidates the iterator. If 500 was noted and the order
    // now costs 650, analytics gets 500 and 650. A refused update leaves the entry in place.
    if (kept != shown.end()) shown.erase(kept);
    if (IAnalyticsManager* analytics = VaultAnalytics()) {
      analytics->ReportMarketOrderUpdated(order->id.str(), oldPrice, order->price, cancelled);
      ReportVaultSpending(listingCost, "marketplace_listing");
    }
  }
  Replies().orderUpdated.Raise(order, maxPrice, minPrice);
}
// Code 0 together with an order is a success, and only that is reported to analytics. The
// orderCompleted event is raised for every code, so a waiting window always gets its result.
void OnCompleteOrder(PlayerBehavior&, platform::RemoteClient*, int32_t errorCode, OrderPtr order,
                     int32_t marketCutAmount) {
  if (errorCode == 0 && order) {
    PostOrderEvent("MarketplaceOrderCompleted", order);
    ReportOrderCompleted(order, true);
    ReportVaultSpending(marketCutAmount, "marketplace_cut");
  }
  if (const int32_t dialog = CompleteOrderDialog(errorCode); dialog != 0)
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(dialog);
  Replies().orderCompleted.Raise(errorCode, order, marketCutAmount);
}
// Runs on the seller's client, while OnCompleteOrder runs on the buyer's.
void OnNotifyToSeller(PlayerBehavior&, platform::RemoteClient*, OrderPtr order) {
  constexpr int32_t kSoldDialog = 263;
  if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(kSoldDialog);
  ReportOrderCompleted(order, false);
  Replies().soldToBuyer.Raise(order);
}
void OnGetOrders(PlayerBehavior&, platform::RemoteClient*, OrderList orders, int32_t totalPage, bool isItem) {
  Replies().ordersReceived.Raise(orders, totalPage, isItem);
}

// ---- server: slot purchases

void UnlockSlot(PlayerBehavior& player, int32_t apiToken, const Str& passCode, bool ingredient, bool pinRight) {
  const std::string_view command = ingredient ? "CmdUnlockWalletIngredientSlot" : "CmdUnlockWalletInventorySlot";
  const std::string_view reply = ingredient ? "RpcUnlockWalletIngredientSlot" : "RpcUnlockWalletInventorySlot";
  // One purchase passes through here twice. The first pass, with pinRight false, ends in the PIN
  // check; its continuation calls again with pinRight true and an empty code, since the code has
  // done its work. The vault and the cost used for payment are those of the second pass.
  WithSender(
      player, apiToken, command,
      [=](PlayerBehavior& player, VaultSender& sender) {
        if (!pinRight)
          return AfterPin(player, sender, passCode, command, [apiToken, ingredient](PlayerBehavior& p) {
            UnlockSlot(p, apiToken, Str(), ingredient, true);
          });
        BM::WalletData& wallet = *sender.wallet;
        const int32_t cost = ingredient ? wallet.GetCostUnlockSlotIngredient() : wallet.GetCostUnlockSlotInventory();
        // The order of the tests matters. A negative cost must be refused before AddToken, where
        // negating it would add tokens instead of taking them. With 100 tokens and a cost of 120
        // the balance test refuses before anything changes.
        if (cost < 0 || wallet.token < cost || !sender.hub->AddToken(wallet, -cost, sender.name, "")) {
          VaultLog(GameLogType::Info,
                   std::string(command) + ": " + sender.name + " cannot pay " + std::to_string(cost));
          return player.SendToOwner(Signature(reply), int32_t{0});
        }
        // The slot is added only after AddToken has taken the price, so a failed payment leaves
        // the slot count as it was.
        if (ingredient)
          wallet.slotIngredient = wallet.SlotIngredient() + 1;
        else
          wallet.slotInventory = wallet.SlotInventory() + 1;
        sender.hub->SaveWalletData(wallet);
        SyncVault(player, wallet);
        // The client is told the cost only when the save is confirmed; otherwise it gets 0, the
        // same answer as for a refusal.
        ReplyWhenStored(player, *sender.hub, [reply, cost](PlayerBehavior& live, bool stored) {
          live.SendToOwner(Signature(reply), stored ? cost : int32_t{0});
        });
      },
      [=](PlayerBehavior& player) { player.SendToOwner(Signature(reply), int32_t{0}); });
}

// Several hub errors fold into one code: a missing order, a wrong order state and a wrong item
// state all become NotOnSale. PriceChanged has no case here because CompleteOrderStep decides it
// before asking the hub to buy.
CompleteOrderCode CodeOf(ErrorCode error) {
  switch (error) {
    case ErrorCode::Success: return CompleteOrderCode::Success;
    case ErrorCode::InsufficientMoney: return CompleteOrderCode::NotEnoughCoin;
    case ErrorCode::IndexOutOfRane: return CompleteOrderCode::VaultFull;
    case ErrorCode::DataNotExist:
    case ErrorCode::InvalidState:
    case ErrorCode::InvalidItemState: return CompleteOrderCode::NotOnSale;
    case ErrorCode::InvalidParams: return CompleteOrderCode::OwnOrder;
    default: return CompleteOrderCode::Failed;
  }
}

}  // namespace

// Each running context has its own set of events and noted prices. A listener must subscribe in
// the context where the handlers run, or it will not hear them.
OrderReplies& Replies() {
  static platform::ContextLocal<OrderReplies> replies;
  return replies.Get();
}

// Zero means there is no dialog to show. Success gives it, and so does any code outside 1 to 5.
int32_t CompleteOrderDialog(int32_t errorCode) {
  switch (errorCode) {
    case 1: return 264;
    case 2: return 265;
    case 3: return 266;
    case 4: return 386;
    case 5: return 445;
    default: return 0;
  }
}

float MarketFeePercent(float marketCut, float vipMarketTax) {
  return (1 - (marketCut + (1 - marketCut) * vipMarketTax)) * 100;
}

// One decimal and a trailing space: a fee of 9 percent becomes "9.0% ".
std::string MarketFeeText(float marketCut, float vipMarketTax) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f%% ", static_cast<double>(MarketFeePercent(marketCut, vipMarketTax)));
  return text;
}

// ---- client: the request wrappers

void RequestSendItemToWallet(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken) {
  player.SendRequest(kRequestSendItemToWallet, Signature("CmdMoveToWallet"), Str(equipmentId), apiToken);
}
void RequestMoveItemFromWallet(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken) {
  player.SendRequest(kRequestMoveItemFromWallet, Signature("CmdTakeFromWallet"), Str(equipmentId), apiToken);
}
// The gift is copied into a shared object for the call, so the caller's own need not outlive it.
void RequestSendGiftToFriend(PlayerBehavior& player, const BM::FriendSendGiftData& giftData, int32_t apiToken) {
  player.SendRequest("System.Void PlayerBehavior::RequestSendGiftToFriend(FriendSendGiftData,System.Int32)",
                     Signature("CmdSendGiftToFriend"), std::make_shared<BM::FriendSendGiftData>(giftData), apiToken);
}
void RequestUnLockWalletInventorySlot(PlayerBehavior& player, int32_t apiToken, const std::string& walletPassCode) {
  player.SendRequest(kRequestUnLockWalletInventorySlot, Signature("CmdUnlockWalletInventorySlot"), apiToken,
                     Str(walletPassCode));
}
void RequestUnLockWalletIngredientSlot(PlayerBehavior& player, int32_t apiToken, const std::string& walletPassCode) {
  player.SendRequest(kRequestUnLockWalletIngredientSlot, Signature("CmdUnlockWalletIngredientSlot"), apiToken,
                     Str(walletPassCode));
}
void RequestCreateOrder(PlayerBehavior& player, const std::string& equipmentId, int32_t price, int32_t apiToken,
                        const std::string& walletPassCode) {
  // A closed gate has already shown its toast, so nothing is sent and no reply will come. The
  // price is not checked here; the server does that and answers with the allowed range.
  if (ClientConnected() &&
      (MarketBlockedForRegion() || MarketClosedBy(&BM::GameDataConfig::canCreateOrder, kCreateOrderClosedDialog)))
    return;
  player.SendRequest(kRequestCreateOrder, Signature("CmdCreateOrder"), Str(equipmentId), price, apiToken,
                     Str(walletPassCode));
}
void RequestGetOrder(PlayerBehavior& player, const std::string& id) {
  player.SendRequest(kRequestGetOrder, Signature("CmdGetOrder"), Str(id), SessionApiToken());
}
// Keyed by order id, a later note replacing an earlier one; OnUpdateOrder reads and removes it.
// Call this before repricing an order, because RequestUpdateOrder notes the price only for a
// cancel.
void NoteShownOrderPrice(const std::string& orderId, int32_t price) { Replies().shownPrices[orderId] = price; }

void RequestUpdateOrder(PlayerBehavior& player, const std::string& id, bool isCancel, int32_t price, int32_t apiToken,
                        const std::string& walletPassCode) {
  // A cancel carries the order's own price.
  if (isCancel) NoteShownOrderPrice(id, price);
  // No market gate stands before this request, so a seller can still cancel or reprice while
  // creating or buying is closed.
  player.SendRequest(kRequestUpdateOrder, Signature("CmdUpdateOrderData"), Str(id), isCancel, price, apiToken,
                     Str(walletPassCode));
}
void RequestCompleteOrder(PlayerBehavior& player, const std::string& id, int32_t price, int32_t apiToken,
                          const std::string& walletPassCode) {
  if (ClientConnected() &&
      (MarketBlockedForRegion() || MarketClosedBy(&BM::GameDataConfig::canCompleteOrder, kCompleteOrderClosedDialog)))
    return;
  player.SendRequest(kRequestCompleteOrder, Signature("CmdCompleteOrder"), Str(id), price, apiToken,
                     Str(walletPassCode));
}
// The gate covers the player's own orders as well as the public list.
void RequestGetOrders(PlayerBehavior& player, int32_t page, bool isItem, bool isMyOrder) {
  if (ClientConnected() &&
      (MarketBlockedForRegion() || MarketClosedBy(&BM::GameDataConfig::canCheckMarket, kCheckMarketClosedDialog)))
    return;
  player.SendRequest(kRequestGetOrders, Signature("CmdGetOrders"), page, isItem, isMyOrder, SessionApiToken());
}

// ---- server: the vault moves

void CmdMoveToWallet(PlayerBehavior& player, Str equipmentId, int32_t apiToken) {
  // No Rpc answers this command. Refusals go only to the log, which is why WithSender gets no
  // `refused` callback.
  WithSender(player, apiToken, "CmdMoveToWallet", [=](PlayerBehavior& player, VaultSender& sender) {
    const std::string id = equipmentId.str();
    ICharacterItems* bag = nullptr;
    ICharacterItems::EquipmentPtr item;
    // The inventory is searched before the ingredient bag. The container is remembered because the
    // removal, and a possible return, must go to the one that held the item.
    for (ItemContainerKind kind : {ItemContainerKind::Inventory, ItemContainerKind::Ingredient}) {
      ICharacterItems* container = player.GetItemContainer(kind);
      if (auto found = container ? container->FindEquipment(id) : nullptr) {
        bag = container;
        item = std::move(found);
        break;
      }
    }
    if (!item) return VaultLog(GameLogType::Info, "CmdMoveToWallet: " + sender.name + " holds no item " + id);
    if (!IsMovable(*item)) return VaultLog(GameLogType::Info, "CmdMoveToWallet: item " + id + " is locked or trading");
    BM::WalletData& wallet = *sender.wallet;
    if (IsIngredientItem(*item) ? !wallet.IsHaveIngredientSlot() : !wallet.IsHaveInventorySlot())
      return VaultLog(GameLogType::Info, "CmdMoveToWallet: the vault of " + sender.name + " is full");
    // Ids must stay unique within the vault, since later lookups find items by id alone.
    if (wallet.GetEquipment(id)) return VaultLog(GameLogType::Warning, "CmdMoveToWallet: the vault holds " + id);
    // The vault gets a copy, so the original stays unchanged and can go back into the bag if the
    // vault refuses.
    auto moved = std::make_shared<BM::Equipment>(*item);
    // The bag lets go before the vault takes the item, so it is never in both. If the removal
    // fails, nothing has changed.
    if (!bag->RemoveEquipment(id)) return;
    if (!sender.hub->AddWalletItem(wallet, moved, sender.name, "")) {
      // Back where it was: nothing may be lost between the bag and the vault.
      bag->AddEquipment(item);
      return VaultLog(GameLogType::Error, "CmdMoveToWallet: the vault refused " + id + "; it stays in the bag");
    }
  });
}

// Each refusal of a take ends here, including a missing account or vault, so the client gets false
// and the log gets the reason.
void RefuseTake(PlayerBehavior& player, const std::string& why) {
  VaultLog(GameLogType::Info, "CmdTakeFromWallet refused: " + why);
  player.SendToOwner(Signature("RpcTakeFromWallet"), false);
}

void CmdTakeFromWallet(PlayerBehavior& player, Str equipmentId, int32_t apiToken) {
  WithSender(
      player, apiToken, "CmdTakeFromWallet",
      [=](PlayerBehavior& player, VaultSender& sender) {
        // This captures by reference, so it may be used only while the step runs and never inside
        // the delayed reply.
        const auto refuse = [&](const std::string& why) { RefuseTake(player, why); };
        const std::string id = equipmentId.str();
        auto item = sender.wallet->GetEquipment(id);
        if (!item) return refuse(sender.name + " holds no vault item " + id);
        if (!IsMovable(*item)) return refuse("item " + id + " is locked or trading");
        const bool ingredient = IsIngredientItem(*item);
        ICharacterItems* bag =
            player.GetItemContainer(ingredient ? ItemContainerKind::Ingredient : ItemContainerKind::Inventory);
        if (!bag) return refuse("no bag for the item");
        // Tested before anything moves. The lookup after AddEquipment would otherwise find the
        // older item and take the move for a success.
        if (bag->FindEquipment(id)) return refuse("the bag holds " + id + " already");
        // The same room the vault window asks for: a stale client must not fill the bag past its slots.
        const bool full =
            ingredient ? player.HasNoIngredientSlot() : !item->IsCollection() && player.HasNoInventorySlot();
        if (full) return refuse("the bag of " + sender.name + " has no room for " + id);
        // The vault lets go first, mirroring CmdMoveToWallet, so the item is never in both places.
        if (!sender.hub->RemoveWalletItem(*sender.wallet, item, sender.name, "")) return refuse("the vault kept " + id);
        auto taken = std::make_shared<BM::Equipment>(*item);
        // The state has to match the receiving bag. It is set on the copy, which leaves the
        // vault's item as it was in case it must go back.
        taken->state = ingredient ? BM::EquipmentState::Ingredient : BM::EquipmentState::Inventory;
        bag->AddEquipment(taken);
        // Looking the id up again is the test of whether the bag accepted the item. If it did not,
        // the original returns to the vault and the client is told false.
        if (!bag->FindEquipment(id)) {
          sender.hub->AddWalletItem(*sender.wallet, item, sender.name, "");
          return refuse("the bag refused " + id + "; it went back to the vault");
        }
        ReplyWhenStored(player, *sender.hub, [](PlayerBehavior& live, bool stored) {
          live.SendToOwner(Signature("RpcTakeFromWallet"), stored);
        });
      },
      [=](PlayerBehavior& player) { RefuseTake(player, "no account or vault"); });
}

// The network entry points start with pinRight false, and only the PIN check's continuation passes
// true. It must not become a command parameter, because the client would then decide whether its
// PIN was right.
void CmdUnlockWalletInventorySlot(PlayerBehavior& player, int32_t apiToken, Str walletPassCode) {
  UnlockSlot(player, apiToken, walletPassCode, false, false);
}
void CmdUnlockWalletIngredientSlot(PlayerBehavior& player, int32_t apiToken, Str walletPassCode) {
  UnlockSlot(player, apiToken, walletPassCode, true, false);
}

// ---- server: orders

void CreateOrderStep(PlayerBehavior& player, Str equipmentId, int32_t price, int32_t apiToken,
                     const Str& walletPassCode, bool pinRight) {
  const OrderPtr none;
  WithSender(
      player, apiToken, "CmdCreateOrder",
      [=](PlayerBehavior& player, VaultSender& sender) {
        // HasTradingIdentity has already told the client, so no RpcCreateOrder follows. Standing
        // before the PIN check, it spares a player without an e-mail that step.
        if (!HasTradingIdentity(player, sender, "CmdCreateOrder")) return;
        if (!pinRight)
          return AfterPin(player, sender, walletPassCode, "CmdCreateOrder",
                          [equipmentId, price, apiToken](PlayerBehavior& p) {
                            CreateOrderStep(p, equipmentId, price, apiToken, Str(), true);
                          });
        const int32_t maxPrice = sender.hub->MaxMarketPrice();
        // Both ends are allowed. With a maximum of 1000, prices 0 and 1001 are refused, and the
        // reply carries 1000 and 1 so that the client can show the range.
        if (price < 1 || price > maxPrice)
          return player.SendToOwner(Signature("RpcCreateOrderMaxValue"), equipmentId, maxPrice, int32_t{1}, none);
        OrderPtr order;
        // Must be read before CreateOrder, which takes the listing fee from this same record.
        const int32_t balanceBefore = sender.wallet->token;
        const ErrorCode result = sender.hub->CreateOrder(sender.name, equipmentId.str(), price, &order);
        if (result != ErrorCode::Success || !order) {
          VaultLog(GameLogType::Info,
                   "CmdCreateOrder refused for " + sender.name + ": " + std::string(KDR::EnumName(result)));
          return player.SendToOwner(Signature("RpcCreateOrder"), equipmentId, none, int32_t{0});
        }
        // What was charged, VIP bonus included.
        const int32_t fee = std::max(0, balanceBefore - sender.wallet->token);
        SyncVault(player, *sender.wallet);
        // If the save is not confirmed, the client gets a null order and no fee, which
        // OnCreateOrder takes as a refusal.
        ReplyWhenStored(player, *sender.hub, [equipmentId, order, fee](PlayerBehavior& live, bool stored) {
          live.SendToOwner(Signature("RpcCreateOrder"), equipmentId, stored ? order : OrderPtr(), stored ? fee : 0);
        });
      },
      [=](PlayerBehavior& player) {
        player.SendToOwner(Signature("RpcCreateOrder"), equipmentId, OrderPtr(), int32_t{0});
      });
}

void CmdCreateOrder(PlayerBehavior& player, Str equipmentId, int32_t price, int32_t apiToken, Str walletPassCode) {
  CreateOrderStep(player, equipmentId, price, apiToken, walletPassCode, false);
}

// Reads only, so it needs neither the vault nor a PIN. A reply goes out in every case, with a null
// order when there is no account, no hub or no such order.
void CmdGetOrder(PlayerBehavior& player, Str id, int32_t apiToken) {
  const std::string name = player.ServerAccountFor(apiToken, "CmdGetOrder");
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  const OrderPtr order = !name.empty() && hub ? hub->GetOrderData(id.str()) : nullptr;
  player.SendToOwner(Signature("RpcGetOrder"), order);
}

void UpdateOrderStep(PlayerBehavior& player, Str id, bool isCancel, int32_t price, int32_t apiToken,
                     const Str& walletPassCode, bool pinRight) {
  const OrderPtr none;
  WithSender(
      player, apiToken, "CmdUpdateOrderData",
      [=](PlayerBehavior& player, VaultSender& sender) {
        // The bounds carry the reason: the real maximum and 1 for a price out of range, two zeros
        // for anything else.
        const auto refuse = [&](int32_t maxPrice, int32_t minPrice) {
          player.SendToOwner(Signature("RpcUpdateOrder_1"), none, maxPrice, minPrice, int32_t{0});
        };
        // Cancelling needs the PIN as well as repricing. No trading identity is asked for, unlike
        // when creating or buying, so a seller without a linked e-mail can still withdraw an
        // order.
        if (!pinRight)
          return AfterPin(player, sender, walletPassCode, "CmdUpdateOrderData",
                          [id, isCancel, price, apiToken](PlayerBehavior& p) {
                            UpdateOrderStep(p, id, isCancel, price, apiToken, Str(), true);
                          });
        const int32_t maxPrice = sender.hub->MaxMarketPrice();
        // A cancel skips the range test because CancelOrder does not use the price.
        if (!isCancel && (price < 1 || price > maxPrice)) return refuse(maxPrice, 1);
        // Only RepriceOrder fills this in, so a cancel reports a fee of 0.
        int32_t fee = 0;
        const ErrorCode result = isCancel ? sender.hub->CancelOrder(sender.name, id.str())
                                          : sender.hub->RepriceOrder(sender.name, id.str(), price, &fee);
        if (result != ErrorCode::Success) {
          VaultLog(GameLogType::Info,
                   "CmdUpdateOrderData refused for " + sender.name + ": " + std::string(KDR::EnumName(result)));
          return refuse(0, 0);
        }
        SyncVault(player, *sender.wallet);
        // Fetched after the change, so the reply carries the new price and state. OnUpdateOrder
        // tells a cancel from a repricing by that state.
        const OrderPtr order = sender.hub->GetOrderData(id.str());
        ReplyWhenStored(player, *sender.hub, [order, maxPrice, fee](PlayerBehavior& live, bool stored) {
          live.SendToOwner(Signature("RpcUpdateOrder_1"), stored ? order : OrderPtr(), maxPrice, int32_t{1},
                           stored ? fee : 0);
        });
      },
      [=](PlayerBehavior& player) {
        player.SendToOwner(Signature("RpcUpdateOrder_1"), OrderPtr(), int32_t{0}, int32_t{0}, int32_t{0});
      });
}

void CmdUpdateOrderData(PlayerBehavior& player, Str id, bool isCancel, int32_t price, int32_t apiToken,
                        Str walletPassCode) {
  UpdateOrderStep(player, id, isCancel, price, apiToken, walletPassCode, false);
}

// For refusals only: they carry no order and no cut. A success is sent separately with both.
void AnswerCompleteOrder(PlayerBehavior& player, CompleteOrderCode code) {
  player.SendToOwner(Signature("RpcCompleteOrder"), static_cast<int32_t>(code), OrderPtr(), int32_t{0});
}

void CompleteOrderStep(PlayerBehavior& player, Str id, int32_t price, int32_t apiToken, const Str& walletPassCode,
                       bool pinRight) {
  WithSender(
      player, apiToken, "CmdCompleteOrder",
      [=](PlayerBehavior& player, VaultSender& sender) {
        // This refers to the step's own variables, so it serves only answers given at once. The
        // PIN refusal below, which may come later, sends its reply through the player it is given.
        const auto answer = [&](CompleteOrderCode code) { AnswerCompleteOrder(player, code); };
        if (!HasTradingIdentity(player, sender, "CmdCompleteOrder")) return answer(CompleteOrderCode::Failed);
        if (!pinRight)
          return AfterPin(
              player, sender, walletPassCode, "CmdCompleteOrder",
              [id, price, apiToken](PlayerBehavior& p) { CompleteOrderStep(p, id, price, apiToken, Str(), true); },
              [](PlayerBehavior& p) {
                p.SendToOwner(Signature("RpcCompleteOrder"), static_cast<int32_t>(CompleteOrderCode::Failed),
                              OrderPtr(), int32_t{0});
              });
        const OrderPtr order = sender.hub->GetOrderData(id.str());
        // On the pass that buys, this runs after the PIN check, so an order sold or withdrawn in
        // the meantime is still caught.
        if (!order || !order->equipment || order->orderState != BM::OrderState::Active)
          return answer(CompleteOrderCode::NotOnSale);
        // Names are compared on the server, so a player cannot buy their own listing even if their
        // client offers it.
        if (order->seller.str() == sender.name) return answer(CompleteOrderCode::OwnOrder);
        // The buyer pays what they saw or nothing.
        if (order->price != price) return answer(CompleteOrderCode::PriceChanged);
        const ErrorCode result = sender.hub->BuyOrder(sender.name, id.str());
        if (result != ErrorCode::Success) {
          VaultLog(GameLogType::Info,
                   "CmdCompleteOrder refused for " + sender.name + ": " + std::string(KDR::EnumName(result)));
          return answer(CodeOf(result));
        }
        // The cut is what the seller does not receive: a price of 1000 with a payout of 900 gives
        // 100. It goes to the buyer's client, which reports it to analytics.
        const int32_t cut = order->price - sender.hub->GetSellerPayout(order->price);
        ReplyWhenStored(player, *sender.hub, [order, cut](PlayerBehavior& live, bool stored) {
          // Until the store confirms, the buyer is not told of a success and the seller hears
          // nothing.
          if (!stored) {
            live.SendToOwner(Signature("RpcCompleteOrder"), static_cast<int32_t>(CompleteOrderCode::Failed), OrderPtr(),
                             int32_t{0});
            return;
          }
          live.SendToOwner(Signature("RpcCompleteOrder"), int32_t{0}, order, cut);
          // Looked up again because this reply may run after the step has ended, when its sender
          // is gone.
          const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
          // The seller is notified only if the hub finds their player object. Otherwise the lookup
          // gives null and the sale stands without a notice.
          if (auto* seller =
                  hub ? dynamic_cast<PlayerBehavior*>(hub->FindPlayerBehavior(order->seller.str())) : nullptr)
            seller->SendToOwner(Signature("RpcNotifyToSeller"), order);
        });
      },
      [=](PlayerBehavior& player) { AnswerCompleteOrder(player, CompleteOrderCode::Failed); });
}

void CmdCompleteOrder(PlayerBehavior& player, Str id, int32_t price, int32_t apiToken, Str walletPassCode) {
  CompleteOrderStep(player, id, price, apiToken, walletPassCode, false);
}

void CmdGetOrders(PlayerBehavior& player, int32_t page, bool isItem, bool isMyOrder, int32_t apiToken) {
  const std::string name = player.ServerAccountFor(apiToken, "CmdGetOrders");
  const BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  OrderList orders;
  int32_t pages = 0;
  if (!name.empty() && hub) {
    // An empty seller asks for everyone's orders. The view points into `name`, which therefore has
    // to live until both hub calls are done.
    const std::string_view seller = isMyOrder ? std::string_view(name) : std::string_view();
    for (auto& order : hub->GetOrderDatas(page, isItem, seller)) orders.push_back(std::move(order));
    pages = hub->GetNumberPageActive(seller, isItem);
  }
  // A reply goes out even without an account or hub, with an empty list and 0 pages. isItem is
  // echoed so that listeners know which list the answer belongs to.
  player.SendToOwner(Signature("RpcGetOrders"), orders, pages, isItem);
}

// The static initialiser runs once, so repeated calls register nothing twice. Commands and replies
// are registered together, whichever side is running. A new call needs an entry here under the
// same name that is passed to Signature.
void ServeVaultCalls() {
  static const bool served = [] {
    PlayerCallRegistry::Serve("CmdMoveToWallet", &CmdMoveToWallet);
    PlayerCallRegistry::Serve("CmdTakeFromWallet", &CmdTakeFromWallet);
    PlayerCallRegistry::Serve("CmdUnlockWalletInventorySlot", &CmdUnlockWalletInventorySlot);
    PlayerCallRegistry::Serve("CmdUnlockWalletIngredientSlot", &CmdUnlockWalletIngredientSlot);
    PlayerCallRegistry::Serve("CmdCreateOrder", &CmdCreateOrder);
    PlayerCallRegistry::Serve("CmdGetOrder", &CmdGetOrder);
    PlayerCallRegistry::Serve("CmdUpdateOrderData", &CmdUpdateOrderData);
    PlayerCallRegistry::Serve("CmdCompleteOrder", &CmdCompleteOrder);
    PlayerCallRegistry::Serve("CmdGetOrders", &CmdGetOrders);
    PlayerCallRegistry::Serve("RpcTakeFromWallet", &OnTakeFromWallet);
    PlayerCallRegistry::Serve("RpcUnlockWalletInventorySlot", &OnUnlockInventorySlot);
    PlayerCallRegistry::Serve("RpcUnlockWalletIngredientSlot", &OnUnlockIngredientSlot);
    PlayerCallRegistry::Serve("RpcCreateOrder", &OnCreateOrder);
    PlayerCallRegistry::Serve("RpcCreateOrderMaxValue", &OnCreateOrderMaxValue);
    PlayerCallRegistry::Serve("RpcGetOrder", &OnGetOrder);
    PlayerCallRegistry::Serve("RpcMissingWalletIdentity", &OnMissingWalletIdentity);
    PlayerCallRegistry::Serve("RpcUpdateOrder_1", &OnUpdateOrder);
    PlayerCallRegistry::Serve("RpcCompleteOrder", &OnCompleteOrder);
    PlayerCallRegistry::Serve("RpcNotifyToSeller", &OnNotifyToSeller);
    PlayerCallRegistry::Serve("RpcGetOrders", &OnGetOrders);
    return true;
  }();
  (void)served;
}

}  // namespace VaultCommands
