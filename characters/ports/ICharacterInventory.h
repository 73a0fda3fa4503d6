#pragma once
// The inventory of a player object (`CharacterInventory`, items/), found beside the player object on
// its scene object: the bag and the character's currency counters, as the player object's contact,
// payment and kill rules ask them. A player object without one holds no key and no summoning item.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/ports/ICharacterItems.h"
#include "data/model/CurrencyData.h"
#include "data/model/ModelEnums.h"

class ICharacterInventory : public virtual ICharacterItems {
 public:
  ~ICharacterInventory() override = default;
  ItemContainerKind ContainerKind() const final { return ItemContainerKind::Inventory; }

  // The inventory holds an item of type Key.
  virtual bool HasKey() const = 0;
  // The id of the Viking summoning item; empty for none (`GetSummonViking`).
  virtual std::string GetSummonViking() const = 0;
  // The inventory's own counter of that currency (gold, diamond, shard, arena coin, ...); none for a
  // currency the inventory does not count.
  virtual std::optional<int32_t> GetCurrencyBalance(KDR::DataModels::BaseModels::CurrencyID currencyId) const = 0;
  // Server: changes that counter by `value` (negative: taken away); a currency it does not count
  // is ignored.
  virtual void AddCurrency(KDR::DataModels::BaseModels::CurrencyID currencyId, int32_t value) = 0;
  // Server: sets that counter to `value`; a currency it does not count is ignored.
  virtual void SetCurrency(KDR::DataModels::BaseModels::CurrencyID currencyId, int32_t value) = 0;

  // The renames so far (`changeNameNumber`), which price the next one.
  virtual int32_t GetChangeNameNumber() const = 0;
  // The time text of the next use of the artifact skill (`nextTimeUseSkill`); empty when it is ready.
  virtual std::string GetNextTimeUseSkill() const = 0;
  // Server: the time text of the next use of the artifact skill; stored with the character.
  virtual void SetNextTimeUseSkill(std::string_view value) = 0;
  // Client: the server's notice that currency was received (`OnReciveCurrency`); raised as an
  // event for the local player's inventory only.
  virtual void OnReciveCurrency(int32_t current, int32_t increase, int32_t currencyId) = 0;

  // ---- the items it holds (the rest: ICharacterItems; AddEquipment takes the kill loot whatever
  // the capacity, so nothing vanishes)
  // The first item of that type; null for none.
  virtual EquipmentPtr GetEquipment(KDR::DataModels::BaseModels::EquipmentType type) const = 0;
};
