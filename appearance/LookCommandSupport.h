#pragma once
// What the look commands share: the registry's signatures, the sender's containers, copies of
// items, and the premium price taken from the wallet.
#include <memory>
#include <string_view>

#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/ports/ICharacterItems.h"
#include "data/records/Equipment.h"

namespace LookCommands {

using EquipmentPtr = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;

constexpr auto kBagItems = ItemContainerKind::Inventory;
constexpr auto kWornItems = ItemContainerKind::Equipment;
constexpr auto kCollectionItems = ItemContainerKind::Collection;

inline std::string_view Sig(std::string_view method) { return PlayerCallRegistry::RequirePlayerSignature(method); }

inline std::shared_ptr<KDR::DataModels::BaseModels::Equipment> CopyOfLookItem(
    const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& item) {
  return std::make_shared<KDR::DataModels::BaseModels::Equipment>(*item);
}

// Takes `price` of the premium currency from the sender's wallet; false, taking nothing, when the
// balance does not cover it. A price of 0 is free.
inline bool PayPremium(PlayerBehavior& player, int32_t price) {
  using KDR::DataModels::BaseModels::CurrencyData;
  return price <= 0 || player.PayCosts({CurrencyData(price, KDR::DataModels::BaseModels::CurrencyID::QMCoin)});
}

}  // namespace LookCommands
