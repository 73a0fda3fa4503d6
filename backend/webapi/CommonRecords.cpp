/*
 * Gives market event types their text form and holds the model definitions of the shared account,
 * server and configuration records.
 */
#include "backend/webapi/CommonRecords.h"

#include "data/model/BaseModelImpl.h"

namespace KDR::Mmo::DataModels::Common {

std::string MmoEventTypeName(MmoEventType type) {
  switch (type) {
    case MmoEventType::MarketplaceOrderCreated: return "MarketplaceOrderCreated";
    case MmoEventType::MarketplaceOrderPriceUpdated: return "MarketplaceOrderPriceUpdated";
    case MmoEventType::MarketplaceOrderCancelled: return "MarketplaceOrderCancelled";
    case MmoEventType::MarketplaceOrderCompleted: return "MarketplaceOrderCompleted";
  }
  // Reached for a number without an enumerator; 105, for example, becomes "105", so the result is
  // never empty.
  return std::to_string(static_cast<int32_t>(type));
}

GAME_MODEL_DEFINE(GameServer)
GAME_MODEL_DEFINE(GameAccount)
GAME_MODEL_DEFINE(RemoteConfigRecord)

}  // namespace KDR::Mmo::DataModels::Common
