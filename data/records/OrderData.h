/*
 * Describes a market order as a model and groups orders into a page record that also carries a
 * request id, a query status and totals. Orders and wallet transactions hold their equipment by
 * shared pointer, and a wallet transaction can name an order by its id.
 */
#pragma once
// Market orders and the pages of them sent to clients, and the wallet and currency transaction
// records.
#include <cstdint>
#include <memory>

#include "core/utils/EnumNames.h"
#include "data/model/BaseModel.h"
#include "data/records/Equipment.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

// Zero is None, not Active, so an order that was never given a state does not pass for a live one.
GAME_ENUM(OrderState, int32_t, None = 0, Cancel = 1, Active = 2, Completed = 3, Ready = 4)
GAME_ENUM(MarketQueryStatus, int32_t, Success = 0, InvalidRequest = 1, InvalidFilter = 2, Unavailable = 3,
          RateLimited = 4)

struct OrderData : BaseModel {
  platform::Str id = "";
  platform::Str seller = "";
  platform::Str buyer = "";
  platform::Str sellerCharacterName = "";
  platform::Str buyerCharacterName = "";
  int32_t price = 0;
  // Null until set, so check it before reading the item; copying the pointer shares the item
  // instead of cloning it.
  std::shared_ptr<Equipment> equipment;
  platform::Str activeTIme = "";
  OrderState orderState = OrderState::None;
  platform::Str lastUpdate = "";
  platform::Str created = "";
  int32_t seasonId = 0;

  GAME_MODEL(OrderData, BaseModel, GAME_FIELD(id), GAME_FIELD(seller), GAME_FIELD(buyer),
             GAME_FIELD(sellerCharacterName), GAME_FIELD(buyerCharacterName), GAME_FIELD(price), GAME_FIELD(equipment),
             GAME_FIELD(activeTIme), GAME_FIELD(orderState), GAME_FIELD(lastUpdate), GAME_FIELD(created),
             GAME_FIELD(seasonId))
};

// One page of market orders for a client.
struct MarketOrderPage {
  int32_t requestId = 0;
  int32_t page = 0;
  bool isItem = false;
  bool isMyOrder = false;
  float refreshCooldownRemaining = 0;  // seconds
  // Starts as Success, so a failed query has to set it explicitly; an empty `orders` list alone
  // cannot tell a failure from a search without matches.
  MarketQueryStatus status = MarketQueryStatus::Success;
  int32_t totalCount = 0;
  int32_t totalPages = 0;
  platform::List<std::shared_ptr<OrderData>> orders;

  // The page has no BaseModel base, hence GAME_RECORD with void where the models around it name
  // their base.
  GAME_RECORD(MarketOrderPage, void, GAME_FIELD(requestId), GAME_FIELD(page), GAME_FIELD(isItem), GAME_FIELD(isMyOrder),
              GAME_FIELD(refreshCooldownRemaining), GAME_FIELD(status), GAME_FIELD(totalCount), GAME_FIELD(totalPages),
              GAME_FIELD(orders))
};

struct WalletTransactionData : BaseModel {
  platform::Str sender = "";
  platform::Str receiver = "";
  int32_t token = 0;  // premium-currency amount
  // Null by default, as `token` is 0 by default, so a transaction can carry an amount, an item or
  // both.
  std::shared_ptr<Equipment> equipment;
  platform::Str orderId = "";

  GAME_MODEL(WalletTransactionData, BaseModel, GAME_FIELD(sender), GAME_FIELD(receiver), GAME_FIELD(token),
             GAME_FIELD(equipment), GAME_FIELD(orderId))
};

struct TransactionData : BaseModel {
  platform::Str username = "";
  int32_t itemId = 0;
  int32_t diamond = 0;
  platform::Str description = "";

  GAME_MODEL(TransactionData, BaseModel, GAME_FIELD(username), GAME_FIELD(itemId), GAME_FIELD(diamond),
             GAME_FIELD(description))
};

}  // namespace KDR::DataModels::BaseModels
