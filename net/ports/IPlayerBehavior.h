#pragma once
// The player object of a connected player (`PlayerBehavior`, characters/), as the world and the
// server reach it: the world configuration download's command and reply, and on the server the
// records the data hub changed, the session state and the teleports. The player object registers
// the remote calls and hands their bodies to WorldConfigCommands.
//
// The server finds it among the components the data hub registered for the user name
// (BattleManager::RegisterPlayerBehavior): a registered component that implements this port. A
// player with none (offline, or a player object without this port) is served from the stored
// records alone. Every operation defaults to doing nothing: a player that holds no session and
// cannot be moved.
//
// The hub keeps the stored records (character, wallet) as the truth: it changes them first and
// then tells the live object, which brings its replicated state and containers in line and tells
// its client.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/utils/EnumNames.h"
#include "data/model/CurrencyData.h"
#include "data/ports/RecordsForward.h"
#include "data/records/PlayerActionRecords.h"
#include "data/records/WorldLandRecords.h"
#include "platform/engine/Vector.h"

namespace KDR::DataModels::BaseModels {
struct NotifyData;
}  // namespace KDR::DataModels::BaseModels

class ChestBehavior;
class KeyBehavior;

// The life of a player's connection on the server; the numbers are logged and never renumbered.
GAME_ENUM(PlayerSessionState, int32_t, None = 0, Authenticating = 1, LoadingCharacter = 2, Online = 3, SafeQuitting = 4,
          Disconnecting = 5, ForceDisconnecting = 6, LoggedOut = 7)
// Why a player's session ended.
GAME_ENUM(DisconnectReason, int32_t, Unknown = 0, ClientDisconnected = 1, SafeQuit = 2, ForceDisconnect = 3,
          DuplicateLogin = 4, Ban = 5, Delete = 6, Admin = 7, ServerShutdown = 8, EmptyUsername = 9, StaleSession = 10,
          Relogin = 11, RouteServer = 12)

class IPlayerBehavior {
 public:
  using CharacterData = KDR::DataModels::BaseModels::CharacterData;
  using CurrencyData = KDR::DataModels::BaseModels::CurrencyData;
  using WalletData = KDR::DataModels::BaseModels::WalletData;
  using WorldConfig = KDR::DataModels::BaseModels::WorldConfig;
  using TeleportMode = KDR::DataModels::BaseModels::TeleportData::TeleportMode;

  virtual ~IPlayerBehavior() = default;

  // ---- the world configuration download
  // Client: sends "System.Void PlayerBehavior::CmdRequestWorldConfig()" (no arguments).
  virtual void CmdRequestWorldConfig() {}
  // Server: sends this player's client "System.Void PlayerBehavior::TargetReceiveWorldConfig(WorldConfig)";
  // the configuration may be null.
  virtual void TargetReceiveWorldConfig(std::shared_ptr<const WorldConfig> config) { (void)config; }

  // ---- server: records the hub changed
  // The live state is loaded again from the record, which the hub changed in several places at
  // once (a box opened, a reward given).
  virtual void LogicLoadCharacterData(const std::shared_ptr<CharacterData>& record, bool isNew) {
    (void)record, (void)isNew;
  }
  // One balance changed by `change`; `balance` is the stored total now.
  virtual void OnCurrencyChanged(const CurrencyData& change, int32_t balance) { (void)change, (void)balance; }
  // The wallet's items or its premium-currency balance changed.
  virtual void OnWalletChanged(const WalletData& wallet) { (void)wallet; }
  // Server: this player's client is told of a gain the server gave it (`RpcEndWatchAd`).
  virtual void RpcEndWatchAd(const KDR::DataModels::BaseModels::NotifyData& notice) { (void)notice; }
  // Server: the admin API reports this account moved to another server (`OnNotifyTransferCompleted`).
  virtual void OnNotifyTransferCompleted() {}

  // ---- server: the account and the session (`userName`, `playerSessionState`, `lastDisconnectReason`);
  // the user name is read through GetUserName, since the player object holds a field of that name.
  virtual std::string GetUserName() const { return {}; }
  // The object holds the account's stored character (its position among it): before that, what
  // the object holds is no one's to save.
  virtual bool IsDataInitialized() const { return false; }
  // The network manager hands over the account the connection logged in as, when it makes the
  // connection's player object and before spawning it. The object answers for that account only.
  virtual void SetAuthenticatedAccount(std::string_view account) { (void)account; }
  virtual PlayerSessionState playerSessionState() const { return PlayerSessionState::None; }
  virtual DisconnectReason lastDisconnectReason() const { return DisconnectReason::Unknown; }
  virtual void SetSessionState(PlayerSessionState state, DisconnectReason reason) { (void)state, (void)reason; }

  // ---- server: teleports of the connected player; true when it moved. `useWorldCoords` false:
  // `pos` is relative to the centre of the target area, or of the land without one.
  // In the current land and locked area.
  virtual bool TeleportInCurrent(platform::Vector2 pos, bool useWorldCoords, TeleportMode mode, float lockTimeAfterTele,
                                 bool keepAutoMode) {
    (void)pos, (void)useWorldCoords, (void)mode, (void)lockTimeAfterTele, (void)keepAutoMode;
    return false;
  }
  // Into a land and, when `areaId` is not empty, that area of it (the land-only form passes none).
  virtual bool TeleportToLand(std::string_view landId, std::string_view areaId, platform::Vector2 pos,
                              bool useWorldCoords, TeleportMode mode, float lockTimeAfterTele, bool keepAutoMode) {
    (void)landId, (void)areaId, (void)pos, (void)useWorldCoords, (void)mode, (void)lockTimeAfterTele,
        (void)keepAutoMode;
    return false;
  }
  // Into an area of the current land.
  virtual bool TeleportToArea(std::string_view areaId, platform::Vector2 pos, bool useWorldCoords, TeleportMode mode,
                              float lockTimeAfterTele, bool keepAutoMode) {
    (void)areaId, (void)pos, (void)useWorldCoords, (void)mode, (void)lockTimeAfterTele, (void)keepAutoMode;
    return false;
  }
  // Out of the locked area, to `pos` or (none) the stored position.
  virtual bool TeleportExitCurrentArea(std::optional<platform::Vector2> pos, bool useWorldCoords, TeleportMode mode,
                                       float lockTimeAfterTele, bool keepAutoMode) {
    (void)pos, (void)useWorldCoords, (void)mode, (void)lockTimeAfterTele, (void)keepAutoMode;
    return false;
  }

  // ---- server: what tile loot and the map's chests read of the live player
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
  // Server: an item tile loot is about to put in the bag; true when the player's auto-sell sold it
  // instead (its price credited and its toast on the way), so the caller keeps it out of the bag.
  virtual bool TryAutoSellIncomingEquipment(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) {
    (void)equipment;
    return false;
  }
  // Server: this player's client is told what tile loot gave it (`RpcLoot`), once that is stored.
  virtual void RpcLoot(const std::vector<CurrencyData>& currencyDatas,
                       const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& equipments) {
    (void)currencyDatas, (void)equipments;
  }
};
