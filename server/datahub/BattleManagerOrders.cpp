// The hub's market orders: listing fees, the registry with its on-sale and listed lists, the
// pages and totals the market windows ask for, and the order commands' bookkeeping (listing,
// buying, cancelling, and the tick that puts listed orders on sale and ends old ones).
//
// Orders are paid in the premium currency of the wallets. A listed item stays in its seller's
// vault in the trading state until it is sold or taken back, so the vault and the order name the
// same item.
#include <algorithm>
#include <cmath>

#include "core/time/DataUtilsTime.h"
#include "core/utils/DataUtilsCommon.h"
#include "core/utils/Numeric.h"
#include "data/persistence/AdapterStorage.h"
#include "data/ports/IMarketOrderQuery.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/Equipment.h"
#include "data/records/GameDataConfig.h"
#include "data/records/MarketFilter.h"
#include "data/records/OrderData.h"
#include "data/records/WalletData.h"
#include "data/static/DataHolder.h"
#include "events/IngameNotifyManager.h"
#include "market/MarketCommands.h"
#include "market/MarketRefreshState.h"
#include "net/ports/IPlayerBehavior.h"
#include "platform/records/Fields.h"
#include "server/datahub/BattleManager.h"
#include "server/datahub/EconomyManager.h"

namespace BM = KDR::DataModels::BaseModels;
namespace DataUtils = KDR::DataModel::Utils::DataUtils;
using BM::ErrorCode;
using BM::GameLogType;
using BM::OrderState;

namespace {

// Dialog shown when a listing fee has to be worked out without a configuration.
constexpr int32_t kNoConfigurationDialog = 838;
// Divisor of the general fee when the configured one is 0 or negative.
constexpr int32_t kDefaultListingCostGeneral = 100;
constexpr int32_t kSiegeFeeWithoutConfiguration = 10;
// A ready order appears on the public pages once it has less than this many seconds to go.
constexpr double kReadyWindowSeconds = 120;
constexpr int32_t kMaxPageSize = 100;

bool IsIngredientOrder(const BM::OrderData& order) {
  return order.equipment && order.equipment->equipmentType == BM::EquipmentType::Ingredient;
}

// Splits orders into items and ingredients. An order without equipment is neither, so it drops out
// of both the pages and the totals.
bool IsKind(const BM::OrderData& order, bool isItem) { return order.equipment && IsIngredientOrder(order) != isItem; }

// The lower limit of 1 matters to GetNumberPageActive, which divides by this size; the upper one
// bounds how much a single page can hold. Without a configuration the size is 20.
int32_t PageSize() {
  std::shared_ptr<BM::GameDataConfig> config;
  const int32_t size = BattleManager::TryGetGameDataConfig(config, {}, false) ? config->orderPageSize : 20;
  return std::clamp(size, 1, kMaxPageSize);
}

// Compares pointers, not ids, so a separate copy of the same order would not be found. Remove
// works the same way.
bool Contains(const BattleManager::OrderList& list, const std::shared_ptr<BM::OrderData>& order) {
  return std::find(list.begin(), list.end(), order) != list.end();
}

void Remove(BattleManager::OrderList& list, const std::shared_ptr<BM::OrderData>& order) {
  list.erase(std::remove(list.begin(), list.end(), order), list.end());
}

}  // namespace

// ---- listing fees

int32_t BattleManager::ApplyRarityValue(int32_t baseValue, RareType rareType) {
  const int32_t rarity = std::clamp(static_cast<int32_t>(rareType), 0, 3);
  // The fee grows by half the base per rarity step. A base of 5 gives 2.5 at rarity 0, rounded to
  // the even 2, and 10 at rarity 3.
  const double value = KDR::Numeric::RoundHalfEven(static_cast<double>(baseValue) * (1 + rarity) / 2.0);
  // The limit is applied while the value is still a double, because converting one outside the
  // int32_t range is undefined. A large base at rarity 3 doubles and can get there.
  return static_cast<int32_t>(std::clamp(value, static_cast<double>(INT32_MIN), static_cast<double>(INT32_MAX)));
}

// Most special types have a flat configured fee that ignores the price; avatars scale theirs by
// rarity, and the rest pay by price. With a divisor of 100, a price of 250 costs 2 + 1 = 3 and a
// price of 99 costs 1.
int32_t BattleManager::GetListingPrice(int32_t price, EquipmentType equipmentType, RareType rareType) const {
  std::shared_ptr<GameDataConfig> config;
  if (!TryGetGameDataConfig(config, {}, true)) {
    if (IngameNotifyManager* notices = IngameNotifyManager::Instance()) notices->Notify(kNoConfigurationDialog);
    // Without a configuration every type pays the general formula with a divisor of 100.
    return std::max(0, KDR::Numeric::Div(price, 100) + 1);
  }
  int32_t fee = 0;
  switch (equipmentType) {
    case EquipmentType::Scroll: fee = config->ListingCostScroll; break;
    case EquipmentType::SkinAttack:
    case EquipmentType::SkinRun:
    case EquipmentType::SkinIdle: fee = config->ListingCostCollectionHorse; break;
    case EquipmentType::Avatar: fee = ApplyRarityValue(config->ListingCostAvatar, rareType); break;
    case EquipmentType::SkinRunPet:
    case EquipmentType::SkinIdlePet: fee = config->ListingCostCollectionPet; break;
    case EquipmentType::SkinHorse: fee = config->ListingCostSkinHorse; break;
    case EquipmentType::Emote: fee = config->ListingCostEmote; break;
    default: {
      // A divisor of 0 from the configuration would stop the server.
      const int32_t divisor = config->ListingCostGeneral > 0 ? config->ListingCostGeneral : kDefaultListingCostGeneral;
      fee = KDR::Numeric::WrapAdd(KDR::Numeric::Div(price, divisor), 1);
      break;
    }
  }
  // A negative fee would pay the seller for listing.
  return std::max(0, fee);
}

// Adds the one case that needs the item itself: a summon card that can craft a siege unit pays the
// siege fee. Anything else goes on to the overload by type, and a null item is priced by the
// general formula.
int32_t BattleManager::GetListingPrice(int32_t price, const Equipment* equipment) const {
  if (!equipment) return GetListingPrice(price, EquipmentType::All, RareType::Common);
  if (equipment->equipmentType == EquipmentType::Summon) {
    auto& data = BM::DataHolder::Instance();
    auto card = data.GetData<BM::Card>(equipment->itemId);
    // The card must be available and itself a summon; otherwise its outputs are not looked at and
    // the normal fee applies.
    if (card && card->isAvailable && card->equipmentType == EquipmentType::Summon) {
      for (int32_t outputId : card->craftOutputIds) {
        auto output = data.GetData<BM::Card>(outputId);
        if (!output || !output->isAvailable) continue;
        // Traps count as siege by their type, but of the mobs only these two ids do.
        const bool siege = output->equipmentType == EquipmentType::Trap ||
                           ((outputId == 3651 || outputId == 3652) && output->equipmentType == EquipmentType::Mob);
        if (!siege) continue;
        std::shared_ptr<GameDataConfig> config;
        if (!TryGetGameDataConfig(config, {}, false)) return kSiegeFeeWithoutConfiguration;
        // The first siege output settles the fee, and a configured 0 still costs 1.
        return std::max(1, config->ListingCostSiegeTrapSummon);
      }
    }
  }
  return GetListingPrice(price, equipment->equipmentType, equipment->rareType);
}

// The seller's VIP bonus is taken off as whole coins, with the fraction dropped. A fee of 3 with a
// bonus of 1.9 becomes 2, and with a bonus of 5 it stops at 1. A seller without character data
// pays the full fee.
int32_t BattleManager::GetSellerListingPrice(std::string_view seller, int32_t price, const Equipment* equipment) {
  const int32_t fee = GetListingPrice(price, equipment);
  const auto character = GetCharacterData(seller);
  const float bonus = character ? character->GetVipStatValue(BM::VipBonusType::ListingCost) : 0.0f;
  // A bonus the record cannot hold as a whole number of coins takes nothing off.
  if (!(bonus > 0) || !std::isfinite(bonus) || bonus >= static_cast<float>(INT32_MAX)) return fee;
  return std::max(1, fee - static_cast<int32_t>(bonus));
}

// ---- the registry

void BattleManager::AddOrders(bool isItem, OrderList& list, const std::shared_ptr<OrderData>& orderData) {
  if (orderData && IsKind(*orderData, isItem)) list.push_back(orderData);
}

// With a name, the page covers all of that seller's active and ready orders; without one, active
// orders and those about to go on sale. Pages count from 1, and a page below 1 or past the end is
// empty.
BattleManager::OrderList BattleManager::GetOrderDatas(int32_t page, bool isItem, std::string_view userName) const {
  OrderList collected;
  if (!userName.empty()) {
    for (const OrderList* list : {&activeOrders, &readyOrders})
      for (const auto& order : *list)
        if (order && order->seller.str() == userName) AddOrders(isItem, collected, order);
  } else {
    for (const auto& order : activeOrders) AddOrders(isItem, collected, order);
    const platform::DateTime now = localNow();
    // An order already due but not yet moved by UpdateOrders has a negative remainder and so
    // passes this test too.
    for (const auto& order : readyOrders)
      if (order && (DataUtils::StringToTime(order->activeTIme) - now).TotalSeconds() < kReadyWindowSeconds)
        AddOrders(isItem, collected, order);
  }
  // Orders are appended to their lists, so reversing shows the latest first, with ready orders
  // ahead of active ones.
  std::reverse(collected.begin(), collected.end());
  OrderList pageOrders;
  if (page < 1) return pageOrders;
  const int64_t size = PageSize();
  // Computed in 64 bits so that a huge page number cannot overflow. Page 3 at size 20 skips 40 and
  // takes entries 40 to 59.
  const int64_t skip = (static_cast<int64_t>(page) - 1) * size;
  for (int64_t i = skip; i < static_cast<int64_t>(collected.size()) && i < skip + size; ++i)
    pageOrders.push_back(collected[static_cast<std::size_t>(i)]);
  return pageOrders;
}

// An empty name does not mean nobody: it returns every active order and leaves the ready ones out.
// The result is a new list that points at the same order records.
BattleManager::OrderList BattleManager::GetPlayerOrders(std::string_view userName) const {
  if (userName.empty()) return activeOrders;
  OrderList out;
  for (const OrderList* list : {&activeOrders, &readyOrders})
    for (const auto& order : *list)
      if (order && order->seller.str() == userName) out.push_back(order);
  return out;
}

void BattleManager::UpdatePlayerOrder(std::string_view oldAccountName, std::string_view newAccountName) {
  // Needed because GetPlayerOrders answers an empty name with all active orders, which would then
  // all be given the new seller.
  if (oldAccountName.empty()) return;
  for (const auto& order : GetPlayerOrders(oldAccountName)) {
    // The records are shared with the registry, so this renames them there as well. Sold and
    // cancelled orders are on neither list and keep the old name.
    order->seller = std::string(newAccountName);
    saveOrderDatas.Add(order);
  }
}

// Ready orders are counted only for a named seller; the public total takes active orders alone.
int32_t BattleManager::GetTotalOrder(std::string_view userName, bool isItem) const {
  int64_t total = 0;
  const auto count = [&](const OrderList& list) {
    for (const auto& order : list)
      if (order && IsKind(*order, isItem) && (userName.empty() || order->seller.str() == userName)) ++total;
  };
  count(activeOrders);
  if (!userName.empty()) count(readyOrders);
  return static_cast<int32_t>(std::min<int64_t>(total, INT32_MAX));
}

int32_t BattleManager::GetNumberPageActive(std::string_view userName, bool isItem) const {
  const int64_t size = PageSize();
  // Rounds up: 41 orders at 20 a page give (41 + 19) / 20 = 3 pages, and no orders give 0.
  return static_cast<int32_t>((GetTotalOrder(userName, isItem) + size - 1) / size);
}

// Registers the order under its id and brings the lists in line with its state, so callers must
// set the state first. An active order is not added to the active list here; UpdateOrders and
// PutBackStoredOrders do that themselves.
void BattleManager::CreateOrEditOrderData(std::string_view orderId, const std::shared_ptr<OrderData>& orderData) {
  if (orderId.empty() || !orderData) return;
  orderDatas[std::string(orderId)] = orderData;
  const OrderState state = orderData->orderState;
  // A completed order needs removing from the active list only, since BuyOrder accepts no order in
  // another state.
  if (state == OrderState::Completed || state == OrderState::Ready) Remove(activeOrders, orderData);
  if (state == OrderState::Cancel) {
    Remove(activeOrders, orderData);
    Remove(readyOrders, orderData);
  }
  // The check keeps a ready order that is saved again, for instance after a new price, from being
  // listed twice.
  if (state == OrderState::Ready && !Contains(readyOrders, orderData)) readyOrders.push_back(orderData);
  saveOrderDatas.Add(orderData);
}

std::shared_ptr<BM::OrderData> BattleManager::GetOrderData(std::string_view orderId) const {
  auto it = orderDatas.find(orderId);
  return it == orderDatas.end() ? nullptr : it->second;
}

BM::MarketOrderPage BattleManager::GetFilteredOrderPage(int32_t page, bool isItem, std::string_view seller,
                                                        const BM::MarketItemFilter* itemFilter,
                                                        const BM::MarketIngredientFilter* ingredientFilter) const {
  if (const IMarketOrderQuery* query = platform::Service<IMarketOrderQuery>::Get())
    return query->Execute(activeOrders, readyOrders, gameDataConfig().get(), page, isItem, seller, itemFilter,
                          ingredientFilter, localNow());
  // Without a query service the caller gets its page and kind back with the Unavailable status,
  // which tells this apart from a search that found nothing.
  BM::MarketOrderPage unavailable;
  unavailable.page = page;
  unavailable.isItem = isItem;
  unavailable.status = BM::MarketQueryStatus::Unavailable;
  return unavailable;
}

// Creates the state on first use and replaces a null entry, so a reference can always be returned.
// The map owns the state, and the reference must not be kept beyond its entry.
MarketRefreshState& BattleManager::GetMarketRefreshState(std::string_view userName) {
  auto it = marketRefreshStates.find(userName);
  if (it == marketRefreshStates.end() || !it->second)
    it = marketRefreshStates.insert_or_assign(std::string(userName), std::make_shared<MarketRefreshState>()).first;
  return *it->second;
}

// ---- the order commands

int32_t BattleManager::GetSellerPayout(int32_t price) const {
  // Single precision, as the cut is a tuning value of that kind; never more than the price.
  const float cut = std::isfinite(marketCut) ? std::clamp(marketCut, 0.0f, 1.0f) : 0.0f;
  // marketCut is the share the seller receives, not the part withheld. A price of 99 at 0.75 gives
  // 74.25, so 74 is paid; a cut that is not finite pays 0.
  return std::clamp(KDR::Numeric::FloorToInt(static_cast<float>(price) * cut), 0, std::max(price, 0));
}

// The common last step of the order commands, which set the new state and fields before calling
// it. The order must not be null.
void BattleManager::SaveOrder(const std::shared_ptr<OrderData>& orderData) {
  orderData->lastUpdate = DataUtils::TimeToString(localNow());
  CreateOrEditOrderData(orderData->id.str(), orderData);
  // Whoever looks at a page that shows the order gets a fresh copy with the next order tick.
  MarketRefreshState::NoteOrderChanged(marketRefreshStates, orderData->id.str(), orderData->seller.str());
}

// Everything that can refuse the listing is tested before the item or the order registry is
// touched, so a failed call leaves both as they were and created null.
ErrorCode BattleManager::CreateOrder(std::string_view seller, std::string_view equipmentId, int32_t price,
                                     std::shared_ptr<OrderData>* created) {
  if (created) *created = nullptr;
  if (price < 1 || price > maxMarketPrice) return ErrorCode::InvalidParams;
  auto wallet = GetWalletData(seller);
  if (!wallet) return ErrorCode::DataNotExist;
  auto item = wallet->GetEquipment(equipmentId);
  if (!item) return ErrorCode::NotEnoughItem;
  if (const ErrorCode eligible = item->CanCreateMarketOrder(); eligible != ErrorCode::Success) return eligible;
  const int32_t fee = GetSellerListingPrice(seller, price, item.get());
  if (wallet->token < fee) return ErrorCode::InsufficientMoney;

  auto order = std::make_shared<OrderData>();
  // The id is needed before the order is complete, because the fee's wallet entry refers to it.
  order->id = DataUtils::GenerateGuid();
  if (fee > 0 && !AddToken(*wallet, -fee, "System", order->id.str())) return ErrorCode::InsufficientMoney;
  EconomyManager::RecordListingCost(fee);
  // The item stays in the wallet and only changes state. BuyOrder and ReturnOrderItem both look
  // for this state before they move or release it.
  item->state = BM::EquipmentState::Trading;
  SaveWalletData(*wallet);
  if (IPlayerBehavior* player = GetOnlinePlayer(seller)) player->OnWalletChanged(*wallet);
  const platform::DateTime now = localNow();
  order->seller = std::string(seller);
  if (auto character = GetCharacterData(seller)) order->sellerCharacterName = character->characterName;
  order->price = price;
  order->equipment = item;
  // The time the order goes on sale, stored as text and parsed again by UpdateOrders, which also
  // counts the order's expiry from it.
  order->activeTIme = DataUtils::TimeToString(now.AddSeconds(orderReadySeconds));
  order->orderState = OrderState::Ready;
  order->created = DataUtils::TimeToString(now);
  order->seasonId = serverConfig ? serverConfig->seasonId : 0;
  SaveOrder(order);
  if (created) *created = order;
  return ErrorCode::Success;
}

// Checks the order, both wallets, the item, the buyer's space and both balances first, and only
// then moves coins and the item. A new check belongs before the first AddToken, or a refusal could
// leave the trade half done.
ErrorCode BattleManager::BuyOrder(std::string_view buyer, std::string_view orderId) {
  auto order = GetOrderData(orderId);
  if (!order || !order->equipment) return ErrorCode::DataNotExist;
  if (order->orderState != OrderState::Active) return ErrorCode::InvalidState;
  if (order->seller.str() == buyer) return ErrorCode::InvalidParams;
  auto buyerWallet = GetWalletData(buyer);
  auto sellerWallet = GetWalletData(order->seller.str());
  if (!buyerWallet || !sellerWallet) return ErrorCode::DataNotExist;
  // The item is looked up in the seller's wallet rather than taken from the order, so what changes
  // hands is what the seller still holds.
  auto item = sellerWallet->GetEquipment(order->equipment->id.str());
  if (!item || item->state != BM::EquipmentState::Trading) return ErrorCode::InvalidItemState;
  // Event items take an ingredient slot here, although IsKind lists them among the items.
  const bool ingredient =
      item->equipmentType == EquipmentType::Ingredient || item->equipmentType == EquipmentType::EventItem;
  if (ingredient ? !buyerWallet->IsHaveIngredientSlot() : !buyerWallet->IsHaveInventorySlot())
    return ErrorCode::IndexOutOfRane;
  const int32_t price = order->price;
  if (price < 0 || buyerWallet->token < price) return ErrorCode::InsufficientMoney;
  const int32_t payout = GetSellerPayout(price);
  // The seller's balance could only refuse the payout at the top of its range; checked first so
  // that nothing moves when it does.
  if (static_cast<int64_t>(sellerWallet->token) + payout > INT32_MAX) return ErrorCode::InvalidState;

  AddToken(*buyerWallet, -price, order->seller.str(), order->id.str());
  AddToken(*sellerWallet, payout, buyer, order->id.str());
  RemoveWalletItem(*sellerWallet, item, buyer, order->id.str());
  AddWalletItem(*buyerWallet, item, order->seller.str(), order->id.str());
  order->buyer = std::string(buyer);
  if (auto character = GetCharacterData(buyer)) order->buyerCharacterName = character->characterName;
  // Has to be set before SaveOrder, which takes the order off the active list because of this
  // state.
  order->orderState = OrderState::Completed;
  SaveOrder(order);
  // The second value is what the market withholds: for a price of 99 and a payout of 74 it is 25.
  EconomyManager::RecordMarketOrderCompleted(price, price - payout);
  EconomyManager::ExcludeMarketplaceTransfer(payout, price);
  return ErrorCode::Success;
}

void BattleManager::ReturnOrderItem(const OrderData& orderData) {
  if (!orderData.equipment) return;
  auto wallet = GetWalletData(orderData.seller.str());
  auto item = wallet ? wallet->GetEquipment(orderData.equipment->id.str()) : nullptr;
  // Only an item still in trading is released, so a second call, or one for an item that has left
  // the wallet, does nothing.
  if (!item || item->state != BM::EquipmentState::Trading) return;
  // Ingredients return to their own state and all other types, event items included, to the
  // inventory.
  item->state =
      item->equipmentType == EquipmentType::Ingredient ? BM::EquipmentState::Ingredient : BM::EquipmentState::Inventory;
  SaveWalletData(*wallet);
  if (IPlayerBehavior* player = GetOnlinePlayer(orderData.seller.str())) player->OnWalletChanged(*wallet);
}

// Only the seller may cancel, and only before the order is sold or ended. The listing fee is not
// paid back.
ErrorCode BattleManager::CancelOrder(std::string_view seller, std::string_view orderId) {
  auto order = GetOrderData(orderId);
  if (!order) return ErrorCode::DataNotExist;
  if (order->seller.str() != seller) return ErrorCode::DontHavePermissionToDoAction;
  if (order->orderState != OrderState::Active && order->orderState != OrderState::Ready) return ErrorCode::InvalidState;
  // The order is cancelled even when the item could not be returned, so it does not stay on sale
  // without one.
  ReturnOrderItem(*order);
  order->orderState = OrderState::Cancel;
  SaveOrder(order);
  return ErrorCode::Success;
}

// Charges the full listing fee for the new price, with no credit for the fee already paid. The
// state and the on-sale time stay, so a new price does not extend the order's life.
ErrorCode BattleManager::RepriceOrder(std::string_view seller, std::string_view orderId, int32_t price, int32_t* fee) {
  // Cleared first so that a caller reads 0 after any refusal; the real cost is written only on
  // success.
  if (fee) *fee = 0;
  auto order = GetOrderData(orderId);
  if (!order || !order->equipment) return ErrorCode::DataNotExist;
  if (order->seller.str() != seller) return ErrorCode::DontHavePermissionToDoAction;
  if (order->orderState != OrderState::Active && order->orderState != OrderState::Ready) return ErrorCode::InvalidState;
  if (price < 1 || price > maxMarketPrice) return ErrorCode::InvalidParams;
  auto wallet = GetWalletData(seller);
  if (!wallet) return ErrorCode::DataNotExist;
  const int32_t cost = GetSellerListingPrice(seller, price, order->equipment.get());
  if (wallet->token < cost) return ErrorCode::InsufficientMoney;
  if (cost > 0 && !AddToken(*wallet, -cost, "System", order->id.str())) return ErrorCode::InsufficientMoney;
  EconomyManager::RecordListingCost(cost);
  order->price = price;
  SaveOrder(order);
  if (fee) *fee = cost;
  return ErrorCode::Success;
}

// Moves due orders on sale first and then looks for expired ones, so an order whose times both
// passed while the server was down goes through both steps in one call.
void BattleManager::UpdateOrders() {
  const platform::DateTime now = localNow();
  // One pass over each list: many orders may come due in one frame.
  OrderList due, waiting;
  for (const auto& order : readyOrders) {
    if (!order) continue;
    (DataUtils::StringToTime(order->activeTIme) <= now ? due : waiting).push_back(order);
  }
  if (!due.empty()) {
    // Replaced as a whole before any order is saved, which also drops null entries. When nothing
    // is due the list is left alone.
    readyOrders = std::move(waiting);
    for (const auto& order : due) {
      order->orderState = OrderState::Active;
      // Added by hand because SaveOrder does not put active orders on their list.
      activeOrders.push_back(order);
      SaveOrder(order);
    }
  }
  OrderList expired, onSale;
  for (const auto& order : activeOrders) {
    if (!order) continue;
    ((now - DataUtils::StringToTime(order->activeTIme)).TotalDays() > orderExprireDay ? expired : onSale)
        .push_back(order);
  }
  if (expired.empty()) return;
  // The loop below runs over its own list, because saving a cancelled order removes it from
  // activeOrders and would invalidate an iteration over that.
  activeOrders = std::move(onSale);
  for (const auto& order : expired) {
    // Done while the order still names the item, so an unsold item goes back to its seller before
    // the order ends.
    ReturnOrderItem(*order);
    order->orderState = OrderState::Cancel;
    SaveOrder(order);
  }
}

// ---- the server frame

void BattleManager::UpdateEconomy(float unscaledDelta) {
  // Runs the market tick about once a second. The counter restarts at 0 without carrying the rest
  // over, so a frame of 3.5 seconds causes one tick, not three.
  timeCheckOrder += unscaledDelta;
  if (timeCheckOrder < 1) return;
  timeCheckOrder = 0;
  // Comes before the push so that the pages sent out already show the orders this tick moved.
  UpdateOrders();
  MarketCommands::PushAutomaticPages(marketRefreshStates);
}

void BattleManager::FlushWalletTransactions() {
  // While saving is off, or a save is still running, the transactions stay queued for a later
  // call.
  if (walletTransactionDatas.empty() || !canSaveData) return;
  KDR::Persistence::IDataStorage& storage = KDR::Persistence::AdapterStorage::singleton();
  if (storage.IsSavingWalletTransactions()) return;
  std::vector<std::shared_ptr<BM::WalletTransactionData>> batch;
  // The swap empties the queue at once, so transactions added after this point go into the next
  // batch and none is handed over twice.
  batch.swap(walletTransactionDatas);
  storage.SaveWalletTransactions(KDR::Persistence::RecordList<BM::WalletTransactionData>(batch));
}

// Resets held orders to their stored versions. The stored values are copied into the existing
// object, so whoever already holds the order sees them too; keys the registry does not know are
// skipped.
void BattleManager::PutBackStoredOrders(const std::vector<std::pair<std::string, std::shared_ptr<OrderData>>>& stored) {
  for (const auto& [key, record] : stored) {
    auto it = orderDatas.find(key);
    if (it == orderDatas.end() || !it->second) continue;
    // This copy of the pointer keeps the order alive after its registry entry is erased below.
    const std::shared_ptr<OrderData> held = it->second;
    // Taken off both lists before the state changes, so the order can neither stay on the wrong
    // list nor appear twice.
    Remove(activeOrders, held);
    Remove(readyOrders, held);
    // A null record means there is no stored version to return to, so the order is dropped from
    // the registry and from the pending saves, which could otherwise still write it.
    if (!record) {
      saveOrderDatas.Remove(held.get());
      orderDatas.erase(it);
      continue;
    }
    platform::CopyObject(*held, *record);
    // Back on the list its stored state puts it on.
    if (held->orderState == OrderState::Active) activeOrders.push_back(held);
    // An order stored as completed or cancelled goes on neither list and stays reachable only by
    // its id.
    if (held->orderState == OrderState::Ready) readyOrders.push_back(held);
  }
}
