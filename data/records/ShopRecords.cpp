/*
 * Enters the shop records, their two enumerations and two list types in the wire table under fixed
 * names; RegisterWireType skips a type that already has an entry, so a second call changes
 * nothing.
 */
#include "data/records/ShopRecords.h"

#include "data/records/WireRegistration.h"

namespace KDR::DataModels::BaseModels {

void RegisterShopWireTypes() {
  RegisterWireType<std::shared_ptr<ShopData>>("ShopData");
  RegisterWireType<std::shared_ptr<ShopItemData>>("ShopItemData");
  RegisterWireType<std::shared_ptr<PromotionTag>>("PromotionTag");
  RegisterWireType<ShopId>("ShopId");
  RegisterWireType<CountdownType>("KDR.DataModels.BaseModels.CountdownType");
  RegisterWireType<platform::List<std::shared_ptr<ShopItemData>>>("List<ShopItemData>");
  RegisterWireType<platform::List<std::shared_ptr<CurrencyData>>>("KDR.DataModels.BaseModels.CurrencyData[]");
}

}  // namespace KDR::DataModels::BaseModels
