#pragma once
// A player's wallet: a vault apart from the character's bags, with items and ingredients, a balance
// of the premium currency, the pass code, slot counts and the items set aside at a tournament
// reset. The server keeps one per user name and stores it as JSON; it is never sent whole.
//
// `passCode` is a secret: it is never on the wire, and ToClientJson (the form for anything shown
// to a player or written to a log) leaves it out. Only the stored JSON (ToJson) carries it.
#include <cstdint>
#include <memory>
#include <string>

#include "data/model/BaseModel.h"
#include "data/records/Equipment.h"
#include "platform/records/Fields.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {

struct WalletData : BaseModel {
  static constexpr int32_t defaultSlotInventory = 24;
  static constexpr int32_t defaultSlotIngredient = 0;
  // Protected items are shown in rows of this many slots.
  static constexpr int32_t kProtectedSlotRow = 6;

  platform::Str userName = "";  // the owning account: the wallet's key
  platform::Str address = "";   // non-empty: the player has a wallet
  platform::Str serverName = "";
  int32_t token = 0;  // premium-currency balance
  platform::Str passCode = "";
  platform::List<std::shared_ptr<Equipment>> nfts;         // wallet items
  platform::List<std::shared_ptr<Equipment>> ingredients;  // wallet ingredients
  int32_t slotIngredient = defaultSlotIngredient;
  int32_t slotInventory = defaultSlotInventory;
  bool isReset = false;
  bool isSave = false;
  int32_t seasonId = 0;  // the season of the last reset
  platform::List<std::shared_ptr<Equipment>> protectedWalletItems;
  platform::List<std::shared_ptr<Equipment>> protectedCharacterItems;

  GAME_MODEL(WalletData, BaseModel, GAME_FIELD(userName), GAME_FIELD(address), GAME_FIELD(serverName),
             GAME_FIELD(token), GAME_FIELD(passCode, ::platform::kNotOnWire), GAME_FIELD(nfts), GAME_FIELD(ingredients),
             GAME_FIELD(slotIngredient), GAME_FIELD(slotInventory), GAME_FIELD(isReset), GAME_FIELD(isSave),
             GAME_FIELD(seasonId), GAME_FIELD(protectedWalletItems), GAME_FIELD(protectedCharacterItems))

  // Never below 24 (an old record stored 0).
  int32_t SlotInventory() const { return slotInventory < defaultSlotInventory ? defaultSlotInventory : slotInventory; }
  void SlotInventory(int32_t value) { slotInventory = value; }
  int32_t SlotIngredient() const { return slotIngredient < 0 ? 0 : slotIngredient; }
  void SlotIngredient(int32_t value) { slotIngredient = value; }
  // Whole rows of six, at least one.
  int32_t SlotProtectedItems() const;
  // Premium-currency prices of the next slot.
  int32_t GetCostUnlockSlotIngredient() const;
  int32_t GetCostUnlockSlotInventory() const;
  bool IsHaveIngredientSlot() const;
  bool IsHaveInventorySlot() const;
  // The first item of that id, then the first ingredient; null when neither holds it.
  std::shared_ptr<Equipment> GetEquipment(std::string_view id) const;

  // Once per season, forwards only: removes the season items.
  void Reset(int32_t newSeasonId);
  // The elements a season reset removes: no card, or a card marked for the season reset.
  platform::List<std::shared_ptr<Equipment>> GetIngredientResetable() const;
  platform::List<std::shared_ptr<Equipment>> GetInventoryResetable() const;
  bool RemoveTournamentItem();
  bool RemoveProtectedItem();

  bool HasPassCode() const { return !passCode.empty(); }
  // The stored JSON without the pass code.
  std::string ToClientJson() const;
};

}  // namespace KDR::DataModels::BaseModels
