#pragma once
// The player object of a connected player (`PlayerBehavior`, characters/), as the server's data
// hub reaches it. The hub keeps the stored records (character, wallet) as the truth: it changes
// them first and then tells the live object, which brings its replicated state and containers in
// line and tells its client.
//
// The hub finds it among the components it registered for the user name
// (BattleManager::RegisterPlayerBehavior): a registered component that implements this port. A
// player with none (offline, or a player object without this port) is served from the stored
// records alone. Every operation defaults to doing nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/records/CurrencyData.h"
#include "platform/engine/Vector.h"

class ChestBehavior;
class KeyBehavior;

namespace KDR::DataModels::BaseModels {
struct CharacterData;
struct WalletData;
struct WorldConfig;
}  // namespace KDR::DataModels::BaseModels

class IPlayerBehavior {
 public:
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;
  using WalletData = KDR::DataModels::BaseModels::WalletData;

  virtual ~IPlayerBehavior() = default;

  // The live state is loaded again from the record, which the hub changed in several places at
  // once (a box opened, a reward given).
  virtual void LogicLoadCharacterData(const std::shared_ptr<CharacterData>& record, bool isNew) {
    (void)record, (void)isNew;
  }
  // One balance changed by `change`; `balance` is the stored total now.
  virtual void OnCurrencyChanged(const CurrencyData& change, int32_t balance) { (void)change, (void)balance; }
  // The wallet's items or its premium-currency balance changed.
  virtual void OnWalletChanged(const WalletData& wallet) { (void)wallet; }

  // ---- the world configuration download (the player object registers both remote calls and hands
  // their bodies to WorldConfigCommands)
  // Client: sends "System.Void PlayerBehavior::CmdRequestWorldConfig()" (no arguments).
  virtual void CmdRequestWorldConfig() {}
  // Server: sends this player's client "System.Void PlayerBehavior::TargetReceiveWorldConfig(WorldConfig)";
  // the configuration may be null.
  virtual void TargetReceiveWorldConfig(std::shared_ptr<const KDR::DataModels::BaseModels::WorldConfig> config) {
    (void)config;
  }

  // ---- what tile loot and the map's chests read of the live player
  virtual std::string GetUserName() const { return {}; }
  virtual std::string GetCharacterName() const { return {}; }
  // The clan's id; empty without a clan.
  virtual std::string GetClanId() const { return {}; }
  // Multipliers, 1 for normal.
  virtual float GoldRate() const { return 1; }
  virtual float DiamondRate() const { return 1; }
  virtual float IngredientRate() const { return 1; }
  // The diamonds one find pays, rolled by the player object.
  virtual int32_t GetDiamondRate() { return 0; }
  virtual bool IsNew() const { return false; }
  // Seconds of protection left.
  virtual float ProtectionTime() const { return 0; }
  virtual int32_t InventoryCount() const { return 0; }
  virtual int32_t FinalInventorySlotCount() const { return 0; }
  virtual int32_t IngredientCount() const { return 0; }
  virtual int32_t FinalIngredientSlotCount() const { return 0; }
  virtual int32_t EquippedCount() const { return 0; }
  virtual platform::Vector2 Position() const { return {}; }
  virtual bool IsAutoFarm() const { return false; }
  virtual bool IsAnyAutoMode() const { return false; }
  virtual bool IsWatchingAd() const { return false; }
  virtual bool IsAlive() const { return false; }
  // Removes the inventory item with this equipment id; false when there is none.
  virtual bool RemoveInventoryItem(std::string_view equipmentId) {
    (void)equipmentId;
    return false;
  }
  // The chest was opened with the key: the owner gets what it holds.
  virtual void LogicOpenChest(ChestBehavior& chest, KeyBehavior& key) { (void)chest, (void)key; }
};
