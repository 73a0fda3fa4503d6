/*
 * Computes the wallet's slot counts and slot prices, finds items by id and removes season,
 * tournament or protected items. Reset collects the elements to drop through the Resetable helper,
 * then takes them out of the two lists. The season id guards against a repeated reset, and the
 * tournament and protected removals report whether they removed something.
 */
#include "data/records/WalletData.h"

#include <algorithm>

#include "core/log/BattleManagerLog.h"
#include "core/utils/Numeric.h"
#include "data/model/BaseModelImpl.h"
#include "data/records/DataHubQueries.h"

namespace KDR::DataModels::BaseModels {

GAME_MODEL_DEFINE(WalletData)

namespace {

using EquipmentList = platform::List<std::shared_ptr<Equipment>>;

// Returns a new list that shares the item objects. An item whose card cannot be found counts as
// resettable; null elements are never listed.
EquipmentList Resetable(const EquipmentList& items) {
  EquipmentList out;
  for (const auto& item : items) {
    if (!item) continue;
    auto card = FindCard(item->itemId);
    if (!card || card->isSeasonReset) out.push_back(item);
  }
  return out;
}

}  // namespace

int32_t WalletData::SlotProtectedItems() const {
  const std::size_t n = protectedWalletItems.size() + protectedCharacterItems.size();
  // Rounds up to whole rows: 0 items give 1 row (6 slots), 6 items also 1, 7 items 2 rows (12
  // slots).
  const std::size_t rows = std::max<std::size_t>(1, (n + kProtectedSlotRow - 1) / kProtectedSlotRow);
  return static_cast<int32_t>(std::min<std::size_t>(rows * kProtectedSlotRow, INT32_MAX));
}

int32_t WalletData::GetCostUnlockSlotIngredient() const {
  // No slots yet costs 2, three slots cost 8. The helpers replace plain int arithmetic, where
  // signed overflow is undefined.
  return Numeric::WrapAdd(Numeric::WrapMul(slotIngredient, 2), 2);
}

int32_t WalletData::GetCostUnlockSlotInventory() const {
  if (slotInventory <= defaultSlotInventory) return 1;
  // One price step per 8 extra slots: 25 to 31 slots cost 1, 32 cost 2, 40 cost 3.
  const float steps = static_cast<float>(slotInventory - defaultSlotInventory) / 8.0f + 1.0f;
  return Numeric::FloorToInt(steps);
}

bool WalletData::IsHaveIngredientSlot() const {
  // Both sides are widened to signed 64 bits; compared as unsigned, a negative slot count would
  // look huge.
  return static_cast<int64_t>(ingredients.size()) < static_cast<int64_t>(slotIngredient);
}

bool WalletData::IsHaveInventorySlot() const {
  // Uses the accessor, not the field, so a stored 0 still counts as 24 slots.
  return static_cast<int64_t>(nfts.size()) < static_cast<int64_t>(SlotInventory());
}

std::shared_ptr<Equipment> WalletData::GetEquipment(std::string_view id) const {
  for (const EquipmentList* list : {&nfts, &ingredients})
    for (const auto& item : *list)
      if (item && !item->id.IsNull() && std::string_view(item->id) == id) return item;
  return nullptr;
}

EquipmentList WalletData::GetIngredientResetable() const { return Resetable(ingredients); }

EquipmentList WalletData::GetInventoryResetable() const { return Resetable(nfts); }

void WalletData::Reset(int32_t newSeasonId) {
  // With seasonId 5, a call with 4 or 5 does nothing and 6 goes on.
  if (seasonId >= newSeasonId) return;
  seasonId = newSeasonId;
  // Both lists are gathered before removal starts, so nothing is removed from a list while it is
  // being walked.
  const EquipmentList ingredientsOut = GetIngredientResetable();
  const EquipmentList itemsOut = GetInventoryResetable();
  RemoveEach(ingredients, ingredientsOut);
  RemoveEach(nfts, itemsOut);
  BattleManagerLog::Log(GameLogType::UserTracking,
                        userName.str() + " Wallet was reset succesfully " + std::to_string(newSeasonId));
}

bool WalletData::RemoveTournamentItem() {
  // Both results are stored first; joining the calls directly with || would skip the ingredients
  // whenever an item had been removed.
  const bool fromItems = RemoveEquipmentTournament(nfts, " remove tournament equipment in wallet NFT. ID: ");
  const bool fromIngredients =
      RemoveEquipmentTournament(ingredients, " remove tournament equipment in wallet ingredient. ID: ");
  return fromItems || fromIngredients;
}

bool WalletData::RemoveProtectedItem() {
  // Taken before the clearing below, after which both lists are empty and the result would be
  // false.
  const bool hadCharacterItems = !protectedCharacterItems.empty();
  const bool hadWalletItems = !protectedWalletItems.empty();
  if (hadCharacterItems) {
    BattleManagerLog::Log(GameLogType::UserTracking, userName.str() + " Wallet protectedCharacterItems remove: " +
                                                         std::to_string(protectedCharacterItems.size()) + " Items");
    protectedCharacterItems.clear();
  }
  if (hadWalletItems) {
    BattleManagerLog::Log(GameLogType::UserTracking, userName.str() + " Wallet protectedWalletItems remove: " +
                                                         std::to_string(protectedWalletItems.size()) + " Items");
    protectedWalletItems.clear();
  }
  return hadCharacterItems || hadWalletItems;
}

std::string WalletData::ToClientJson() const {
  platform::Json json;
  WriteJson(json);
  // WriteJson has put the pass code in, so it must be erased before the dump.
  json.erase("passCode");
  return json.dump();
}

}  // namespace KDR::DataModels::BaseModels
