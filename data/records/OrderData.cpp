#include "data/records/OrderData.h"

#include "data/model/BaseModelImpl.h"
#include "data/ports/IDataHub.h"
#include "data/records/ErrorCode.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(OrderData)
GAME_MODEL_DEFINE(WalletTransactionData)
GAME_MODEL_DEFINE(TransactionData)

// The market answers of a hub that holds no vaults, orders or auctions.
ErrorCode IDataHub::CreateOrder(std::string_view, std::string_view, int32_t, std::shared_ptr<OrderData>* created) {
  if (created) *created = nullptr;
  return ErrorCode::DataNotExist;
}
ErrorCode IDataHub::BuyOrder(std::string_view, std::string_view) { return ErrorCode::DataNotExist; }
ErrorCode IDataHub::CancelOrder(std::string_view, std::string_view) { return ErrorCode::DataNotExist; }
ErrorCode IDataHub::RepriceOrder(std::string_view, std::string_view, int32_t, int32_t* fee) {
  if (fee) *fee = 0;
  return ErrorCode::DataNotExist;
}
ErrorCode IDataHub::CreateAuction(std::string_view, std::string_view, int32_t, std::shared_ptr<AuctionData>* created) {
  if (created) *created = nullptr;
  return ErrorCode::DataNotExist;
}
ErrorCode IDataHub::CancelAuction(std::string_view, std::string_view) { return ErrorCode::DataNotExist; }

}  // namespace KDR::DataModels::BaseModels
