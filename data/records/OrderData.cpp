/*
 * Supplies the model definitions for market orders, wallet transactions and currency transactions,
 * with no other logic.
 */
#include "data/records/OrderData.h"

#include "data/model/BaseModelImpl.h"
#include "data/ports/IDataHub.h"
#include "data/records/ErrorCode.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(OrderData)
GAME_MODEL_DEFINE(WalletTransactionData)
GAME_MODEL_DEFINE(TransactionData)

}  // namespace KDR::DataModels::BaseModels
