#pragma once
// The player object of a connected player (`PlayerBehavior`, characters/), as the world and the
// server reach it: the world configuration download's command and reply, and on the server the
// records the data hub changed, the session state and the teleports. The player object registers
// the remote calls and hands their bodies to WorldConfigCommands.
//
// The server finds it among the components the data hub registered for the user name
// (BattleManager::RegisterPlayerBehavior): a registered component that implements this port. A
// player with none (offline, or a player object without this port) is served from the stored
// records alone.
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
  virtual void CmdRequestWorldConfig() = 0;
  // Server: sends this player's client "System.Void PlayerBehavior::TargetReceiveWorldConfig(WorldConfig)";
  // the configuration may be null.
  virtual void TargetReceiveWorldConfig(std::shared_ptr<const WorldConfig> config) = 0;

  // ---- server: records the hub changed
  // The live state is loaded again from the record, which the hub changed in several places at
  // once (a box opened, a reward given).
  virtual void LogicLoadCharacterData(const std::shared_ptr<CharacterData>& record, bool isNew) = 0;
  // One balance changed by `change`; `balance` is the stored total now.
  virtual void OnCurrencyChanged(const CurrencyData& change, int32_t balance) = 0;
  // The wallet's items or its premium-currency balance changed.
  virtual void OnWalletChanged(const WalletData& wallet) = 0;
  // Server: this player's client is told of a gain the server gave it (`RpcEndWatchAd`).
  virtual void RpcEndWatchAd(const KDR::DataModels::BaseModels::NotifyData& notice) = 0;
  // Server: the admin API reports this account moved to another server (`OnNotifyTransferCompleted`).
  virtual void OnNotifyTransferCompleted() = 0;

  // ---- server: the account and the session (`userName`, `playerSessionState`, `lastDisconnectReason`);
  // the user name is read through GetUserName, since the player object holds a field of that name.
  virtual std::string GetUserName() const = 0;
  // The object holds the account's stored character (its position among it): before that, what
  // the object holds is no one's to save.
  virtual bool IsDataInitialized() const = 0;
  // The network manager hands over the account the connection logged in as, when it makes the
  // connection's player object and before spawning it. The object answers for that account only.
  virtual void SetAuthenticatedAccount(std::string_view account) = 0;
  virtual PlayerSessionState playerSessionState() const = 0;
  virtual DisconnectReason lastDisconnectReason() const = 0;
  virtual void SetSessionState(PlayerSessionState state, DisconnectReason reason) = 0;

  // ---- server: teleports of the connected player; true when it moved. `useWorldCoords` false:
  // `pos` is relative to the centre of the target area, or of the land without one.
  // In the current land and locked area.
  virtual bool TeleportInCurrent(platform::Vector2 pos, bool useWorldCoords, TeleportMode mode, float lockTimeAfterTele,
                                 bool keepAutoMode) = 0;
  // Into a land and, when `areaId` is not empty, that area of it (the land-only form passes none).
  virtual bool TeleportToLand(std::string_view landId, std::string_view areaId, platform::Vector2 pos,
                              bool useWorldCoords, TeleportMode mode, float lockTimeAfterTele, bool keepAutoMode) = 0;
  // Into an area of the current land.
  virtual bool TeleportToArea(std::string_view areaId, platform::Vector2 pos, bool useWorldCoords, TeleportMode mode,
                              float lockTimeAfterTele, bool keepAutoMode) = 0;
  // Out of the locked area, to `pos` or (none) the stored position.
  virtual bool TeleportExitCurrentArea(std::optional<platform::Vector2> pos, bool useWorldCoords, TeleportMode mode,
                                       float lockTimeAfterTele, bool keepAutoMode) = 0;

  // ---- server: what tile loot and the map's chests read of the live player
  virtual std::string GetCharacterName() const = 0;
  // The clan's id; empty without a clan.
  virtual std::string GetClanId() const = 0;
  // Multipliers, 1 for normal.
  virtual float GoldRate() const = 0;
  virtual float DiamondRate() const = 0;
  virtual float IngredientRate() const = 0;
  // The diamonds one find pays, rolled by the player object.
  virtual int32_t GetDiamondRate() = 0;
  virtual bool IsNew() const = 0;
  // Seconds of protection left.
  virtual float ProtectionTime() const = 0;
  virtual int32_t InventoryCount() const = 0;
  virtual int32_t FinalInventorySlotCount() const = 0;
  virtual int32_t IngredientCount() const = 0;
  virtual int32_t FinalIngredientSlotCount() const = 0;
  virtual int32_t EquippedCount() const = 0;
  virtual platform::Vector2 Position() const = 0;
  virtual bool IsAutoFarm() const = 0;
  virtual bool IsAnyAutoMode() const = 0;
  virtual bool IsWatchingAd() const = 0;
  virtual bool IsAlive() const = 0;
  // Removes the inventory item with this equipment id; false when there is none.
  virtual bool RemoveInventoryItem(std::string_view equipmentId) = 0;
  // The chest was opened with the key: the owner gets what it holds.
  virtual void LogicOpenChest(ChestBehavior& chest, KeyBehavior& key) = 0;
  // Server: an item tile loot is about to put in the bag; true when the player's auto-sell sold it
  // instead (its price credited and its toast on the way), so the caller keeps it out of the bag.
  virtual bool TryAutoSellIncomingEquipment(
      const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& equipment) = 0;
  // Server: this player's client is told what tile loot gave it (`RpcLoot`), once that is stored.
  virtual void RpcLoot(const std::vector<CurrencyData>& currencyDatas,
                       const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>& equipments) = 0;
};
