#pragma once
// The server's auto-sell: an item a switched-on auto-sell setting covers is sold at its sell price
// as it arrives in the bag, or from the bag once the setting is switched on, and the owner gets a
// toast of each sale. Locked items, items whose card may not be sold and items outside the bag are
// never sold, and a kind whose VIP bonus is gone sells nothing. Items and currencies change
// through the player's inventory container; without one nothing is sold.
//
//   helmet, cloth, boot, back, weapons        AutoSell<gear> (-1, rarity); event gear AutoSellEvent<gear>
//   artifact, horse, pet, buff item, scroll    AutoSell<kind> (-1 or the card id, rarity)
//   event item                                 AutoSellEventItem (-1, rarity)
//   ingredient                                 AutoSellIngredient (card id, rarity)
#include <memory>
#include <optional>

#include "data/model/CurrencyData.h"
#include "data/records/AutomationSetting.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/Equipment.h"

class PlayerBehavior;

namespace AutomationAutoSell {

using AutoType = KDR::DataModels::BaseModels::AutoType;
using Equipment = KDR::DataModels::BaseModels::Equipment;
using EquipmentPtr = std::shared_ptr<Equipment>;
using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;

bool IsBasicGearType(KDR::DataModels::BaseModels::EquipmentType equipmentType);
// The auto-sell kind that covers the item; none for an item no setting sells.
std::optional<AutoType> AutoSellKindOf(const Equipment& equipment, const KDR::DataModels::BaseModels::Card* card);
bool CanAutoSellBasicGearBySetting(const Equipment& equipment, const KDR::DataModels::BaseModels::Card* card,
                                   const KDR::DataModels::BaseModels::AutomationSetting& automationSetting);
// The player's stored setting (and its bonus) sells this item.
bool CanAutoSellEquipmentBySetting(const KDR::DataModels::BaseModels::CharacterData& record,
                                   const Equipment& equipment);

// Server: an item about to enter the bag; true when it was sold instead (the caller then keeps it out).
bool TryAutoSellIncomingEquipment(PlayerBehavior& player, const EquipmentPtr& equipment);
// Server: an item in the bag; true when it was sold and taken out.
bool TryAutoSellExistingEquipment(PlayerBehavior& player, const EquipmentPtr& equipment);
// Server: sells what the bag holds of the changed kind.
void ServerProcessAutoSellFromCurrentBags(PlayerBehavior& player, AutoType changedAutoType);
// Server: the toast of one sale (RpcAutoSellNotify).
void ServerNotifyAutoSell(PlayerBehavior& player, const Equipment& equipment, const CurrencyData& cost);
void ServerNotifyAutoSellQM(PlayerBehavior& player, const CurrencyData& cost);

}  // namespace AutomationAutoSell
