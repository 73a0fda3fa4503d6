/*
 * Moves items and currency between the fallen and the winner of a kill, and tells clients what was
 * looted. The losing side either gives up its limited items directly or has its possible drops
 * worked out first and taken away afterwards. The winning side puts items into the bag while there
 * is room and adds currency regardless of room. The methods that change a bag run on the server
 * only, and the senders at the end carry the finished lists without changing them.
 */
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/ports/ICharacterInventory.h"
#include "characters/ports/ICharacterItems.h"
#include "core/utils/Numeric.h"
#include "data/records/Card.h"
#include "data/records/CharacterRecords.h"
#include "data/records/Equipment.h"
#include "data/records/LootRecords.h"
#include "events/ports/IPlayerAuto.h"
#include "platform/engine/Debug.h"
#include "platform/replication/NetworkServer.h"
#include "platform/replication/SideGuards.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::CurrencyID;
using BM::EquipmentState;

namespace {

// Passed to GuardServer, which decides whether the method may go on.
constexpr std::string_view kAddEquipmentsOnKill =
    "System.Void PlayerBehavior::AddEquipmentsOnKill(System.Collections.Generic.List`1<KDR.DataModels.BaseModels."
    "Equipment>,KDR.DataModels.BaseModels.CurrencyData[])";
constexpr std::string_view kLostEquipments =
    "System.Void PlayerBehavior::LostEquipments(System.Collections.Generic.List`1<KDR.DataModels.BaseModels."
    "Equipment>,System.Int32)";

// An item being traded or locked is left out of the drops offered by GetDeathDrops.
bool MayChangeHands(const BM::Equipment& e) {
  return e.state != EquipmentState::Trading && e.state != EquipmentState::Lock;
}

// A clan's pet stable keeps its pets when it falls.
constexpr int32_t kPetStableMobId = 2368;
// All three must hold: the item is a pet, the fallen character is a building, and its mobId is the
// stable's. A pet carried by anything else has no such protection.
bool IsStablePetProtected(const CharacterBehavior& character, const BM::Equipment& e) {
  return e.equipmentType == BM::EquipmentType::Pet && character.characterType == BM::CharacterType::Building &&
         character.mobId == kPetStableMobId;
}

// An item whose card cannot be found counts as not limited and so stays with its owner.
bool IsLimited(const BM::Equipment& e) {
  const std::shared_ptr<BM::Card> card = e.GetCard();
  return card && card->isLimited;
}

// Loot won by a kill goes into the bag while it has room; what does not fit is not added anywhere
// (the fallen side has already lost it). Answers the items left out.
PlayerBehavior::EquipmentList AddToBagWhileRoom(PlayerBehavior& player, ICharacterInventory& inventory,
                                                const PlayerBehavior::EquipmentList& equipments) {
  // Room is asked for again before each item, since every item added may use it up. With two free
  // slots and three items that take one each, the first two go in and the third is returned. Null
  // entries are skipped and not returned, so callers can read the result without a null test.
  PlayerBehavior::EquipmentList left;
  for (const auto& e : equipments) {
    if (!e) continue;
    if (player.HasNoInventorySlot())
      left.push_back(e);
    else
      inventory.AddEquipment(e);
  }
  return left;
}

}  // namespace

// Takes the limited items off the fallen character and returns them. Off the server the result is
// empty and nothing is removed.
PlayerBehavior::EquipmentList PlayerBehavior::GetLimitedEquipmentOnDead() {
  EquipmentList result;
  if (!platform::NetworkServer::active()) return result;
  // Worn and carried items are gathered into a separate list first, so the removals below do not
  // alter the list being walked.
  std::vector<EquipmentPtr> carried;
  for (ItemContainerKind kind : {ItemContainerKind::Equipment, ItemContainerKind::Inventory})
    if (const ICharacterItems* items = GetItemContainer(kind))
      for (EquipmentPtr& e : items->GetEquipments()) carried.push_back(std::move(e));
  for (const auto& e : carried) {
    if (!e || e->equipmentType == BM::EquipmentType::SkinTitle || e->IsCollection() || IsStablePetProtected(*this, *e))
      continue;
    // The order matters: removal is tried only for a limited item, and the item is handed on only
    // if it succeeded. Otherwise the same item could be both kept and won.
    if (IsLimited(*e) && SafeRemoveEquipment(e)) result.push_back(e);
  }
  return result;
}

// Unlike AddEquipmentsOnKill, this ignores the returned leftovers, so a full bag leaves no log
// line.
void PlayerBehavior::AddLimitedEquipmentsOnKill(const EquipmentList& equipments) {
  if (!platform::NetworkServer::active()) return;
  if (ICharacterInventory* inventory = GetComponent<ICharacterInventory>())
    AddToBagWhileRoom(*this, *inventory, equipments);
}

void PlayerBehavior::AddEquipmentsOnKill(const EquipmentList& equipments, const CurrencyList& currencyDatas) {
  if (!platform::GuardServer(kAddEquipmentsOnKill)) return;
  ICharacterInventory* inventory = GetComponent<ICharacterInventory>();
  if (!inventory) return;
  for (const auto& e : AddToBagWhileRoom(*this, *inventory, equipments))
    platform::Debug::LogWarning("[PlayerBehavior] " + userName.Value().str() + " won item " + e->id.str() + " itemId " +
                                std::to_string(e->itemId) + " by a kill with a full bag; not added");
  // Amounts of 0 or less are skipped, so a reward entry can never take currency away.
  for (const BM::CurrencyData& c : currencyDatas)
    if (c.value > 0) inventory->AddCurrency(c.GetCurrencyType(), c.value);
}

// Takes the given items and gold from this player; a null item is passed over.
void PlayerBehavior::LostEquipments(const EquipmentList& equipments, int32_t gold) {
  if (!platform::GuardServer(kLostEquipments)) return;
  ICharacterInventory* inventory = GetComponent<ICharacterInventory>();
  if (!inventory) return;
  for (const auto& e : equipments)
    if (e) SafeRemoveEquipment(e);
  // Gold is taken by adding the negated amount: a loss of 50 adds -50. As gold is above 0 here,
  // the negation cannot overflow.
  if (gold > 0) inventory->AddCurrency(CurrencyID::Gold, KDR::Numeric::WrapNeg(gold));
}

// Only works out what would drop; the items and the gold stay with the player until something
// removes them.
PlayerBehavior::DeathDrops PlayerBehavior::GetDeathDrops() {
  DeathDrops drops;
  const int64_t gold = GetGold();
  // A tenth of the gold, rounded down: 1234 gives 123 and 9 gives 0. The limit is applied in 64
  // bits before the cast, so 30000000000 gives 2147483647 instead of a wrapped number.
  drops.gold = gold > 0 ? static_cast<int32_t>(std::min<int64_t>(gold / 10, INT32_MAX)) : 0;
  if (const ICharacterInventory* inventory = GetComponent<ICharacterInventory>())
    for (const auto& e : inventory->GetEquipments())
      if (e && MayChangeHands(*e) && IsLimited(*e)) drops.equipments.push_back(e);
  return drops;
}

void PlayerBehavior::RpcCombatLoot(platform::RemoteClient* connection, const CurrencyList& currencyDatas,
                                   const EquipmentList& equipments,
                                   const std::shared_ptr<BM::CharacterHistoryContext>& characterContext,
                                   HistoryLogActionType actionType) {
  // Without a connection there is nobody to tell, so the call is dropped before a signature is
  // looked up.
  if (!connection) return;
  const std::string_view sig = PlayerCallRegistry::RequirePlayerSignature("RpcCombatLoot");
  // The items are copied into the BM list type before sending; the caller's list is left as it
  // was.
  SendTargetRpc(connection, sig, platform::Fnv1a32(sig), kCallChannel, currencyDatas,
                BM::EquipmentList(equipments.begin(), equipments.end()), characterContext, actionType);
}

void PlayerBehavior::RpcLooted(platform::RemoteClient* connection, const CurrencyList& currencyDatas,
                               const EquipmentList& equipments) {
  if (!connection) return;
  const std::string_view sig = PlayerCallRegistry::RequirePlayerSignature("RpcLooted");
  SendTargetRpc(connection, sig, platform::Fnv1a32(sig), kCallChannel, currencyDatas,
                BM::EquipmentList(equipments.begin(), equipments.end()));
}

void PlayerBehavior::RpcLoot(const CurrencyList& currencyDatas, const EquipmentList& equipments) {
  if (!platform::GuardServer("System.Void PlayerBehavior::RpcLoot(KDR.DataModels.BaseModels.CurrencyData[],"
                             "System.Collections.Generic.List`1<KDR.DataModels.BaseModels.Equipment>)"))
    return;
  // Takes no connection, unlike the two senders above: the message goes to the owner of this
  // object.
  SendToOwner(PlayerCallRegistry::RequirePlayerSignature("RpcLoot"), currencyDatas,
              BM::EquipmentList(equipments.begin(), equipments.end()));
}

// False also when the player has no IPlayerAuto component, so the caller can treat the item as not
// sold.
bool PlayerBehavior::TryAutoSellIncomingEquipment(const EquipmentPtr& equipment) {
  IPlayerAuto* playerAuto = GetComponent<IPlayerAuto>();
  return playerAuto && playerAuto->TryAutoSellIncomingEquipment(equipment);
}
