#pragma once
// The local player object (`PlayerBehavior` of the session's own character, characters/): what the
// client managers and the UI read of it, and its request wrappers (IPlayerCommands). It is the
// session's character (ISession::myCharacter): null before one was handed over and after a
// reload, when the callers skip what they would have asked of it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ports/RecordsForward.h"
#include "events/ports/IPlayerCommands.h"
#include "platform/engine/Vector.h"
#include "platform/records/Nullable.h"

namespace KDR::DataModels::BaseModels {
struct ServerInfo;
struct TransferServerListSnapshot;
enum class CharacterType : int32_t;
enum class CurrencyID : int32_t;
enum class EquipmentType : int32_t;
enum class RuntimeAreaType : int32_t;
enum class RuntimeZoneType : uint8_t;
enum class VipBonusType : int32_t;
}  // namespace KDR::DataModels::BaseModels

// The kind of land the character stands in, as the UI tells them apart.
enum class LandKind : int32_t { Other = 0, Center = 1, Undead = 2, War = 3, Survival = 4, Ship = 5 };

// The replicated containers of a player whose first state the login waits for.
enum class PlayerContainer : int32_t {
  Equipment = 0,
  Inventory = 1,
  Ingredient = 2,
  Collection = 3,
  TitleEquipment = 4
};
// Where a container's first state stands: the object has no such container, it is on its way, or
// it has arrived whole.
enum class ContainerSync : int32_t { Absent = 0, Pending = 1, Completed = 2 };

class IChatSpeaker;

class ILocalPlayer : public IPlayerCommands {
 public:
  ~ILocalPlayer() override = default;
  // The player as a chat bubble places itself over it; null where it cannot be drawn.
  virtual IChatSpeaker* chatSpeaker() = 0;

  // ---- the session
  // The request token the next command carries; 0 before the server pushed one.
  virtual int32_t GetApiToken() const = 0;
  virtual ContainerSync GetContainerSync(PlayerContainer container) const = 0;
  // The wallet component exists and its first state has arrived.
  virtual bool IsWalletSynced() const = 0;
  // Refreshes the land, area and zone the character stands in (after the world was built).
  virtual void UpdateLandData(bool forceUpdate) = 0;

  // ---- identity and state
  // The account's user name; empty before the character arrived.
  virtual std::string userName() const = 0;
  virtual std::string characterName() const = 0;
  // Empty when the character is in no clan.
  virtual std::string clanId() const = 0;
  // The character is in jail (its jail id is set).
  virtual bool IsInJail() const = 0;
  // The networked character finished its client set-up.
  virtual bool isInitialized() const = 0;
  // The character data arrived and was applied.
  virtual bool isDataInitialized() const = 0;
  virtual bool isActive() const = 0;
  virtual float health() const = 0;
  virtual platform::Vector2 position() const = 0;
  // The kind of networked character (a player, or a clan building the server spawned as a player
  // object).
  virtual KDR::DataModels::BaseModels::CharacterType characterType() const = 0;
  // The character's record as its live object holds it now: identity, counters, balances, items
  // and effects (the record's snapshot of a live player); null before its data arrived.
  virtual std::shared_ptr<const KDR::DataModels::BaseModels::CharacterData> characterData() const = 0;
  // The body's world position; the object's own while it has no body.
  virtual platform::Vector3 bodyPosition() const = 0;
  // The centre of the land the character stands in; none while that land is unknown.
  virtual std::optional<platform::Vector2Int> landCenter() const = 0;
  virtual LandKind land() const = 0;
  // Standing in the beginner land, the undead land, a runtime zone of kind Village, an area of kind
  // ArenaFreeForAll.
  virtual bool IsInBeginnerLand() const = 0;
  virtual bool IsInUndeadLand() const = 0;
  virtual bool IsInVillageZone() const = 0;
  virtual bool IsStandingOnFreeForAll() const = 0;
  virtual bool IsPositionInsideVillage(const KDR::DataModels::BaseModels::VillageData& village,
                                       platform::Vector2 position) const = 0;
  virtual std::string GetTeamId() const = 0;
  // Seconds played in this session.
  virtual double playTime() const = 0;
  // The premium-currency balance of the character's wallet.
  virtual int64_t walletToken() const = 0;
  // The id of the Viking summon item in the inventory; empty for none.
  virtual std::string GetSummonViking() const = 0;
  virtual void SetCraftNumber(int32_t value) = 0;
  // The character's current runtime area exists and is of that kind.
  virtual bool IsStandingOn(KDR::DataModels::BaseModels::RuntimeAreaType areaType) const = 0;
  // Seconds of new-player protection left; 0 or less without protection.
  virtual float protectionTime() const = 0;
  // The safe quit is counting, and the seconds it has counted so far.
  virtual bool isQuiting() const = 0;
  virtual float timeQuit() const = 0;
  // The timestamp text of the next use of the artifact skill; empty when it is ready.
  virtual std::string nextTimeUseSkill() const = 0;
  // The character may attack players here, and stands on a PvP area.
  virtual bool CanAttackPlayer() const = 0;
  virtual bool IsStandingOnPVP() const = 0;

  // ---- what the HUD's death, ad and zone controls read
  // The character died and has not been seen alive since (the HUD clears it on the way back).
  virtual bool isDead() const = 0;
  virtual void SetIsDead(bool dead) = 0;
  // The arena the character is registered in; -1 for none.
  virtual int32_t arenaId() const = 0;
  // The character's animation state (a CharacterState value: 4 while opening a chest).
  virtual int32_t characterState() const = 0;
  // Free clan-village revives left in the inventory.
  virtual int32_t reviveClan() const = 0;
  // A rewarded ad may be watched: not in an ad-restricted zone and not within 30 s of being hit.
  virtual bool CanWatchRealAd() const = 0;
  virtual bool IsInAdRestrictedZone() const = 0;
  virtual bool IsInWatchAdHitCooldown() const = 0;
  // Auto-play is running.
  virtual bool IsAutoMode() const = 0;
  virtual bool IsInShipLand() const = 0;
  // The ring of the land the character stands on; none outside every land.
  virtual std::optional<KDR::DataModels::BaseModels::RuntimeZoneType> zoneType() const = 0;

  // ---- components and items
  // The inventory, equipment, ingredient and map components are in place; the body (its scene
  // presence) exists.
  virtual bool HasCharacterInventory() const = 0;
  virtual bool HasCharacterEquipment() const = 0;
  virtual bool HasCharacterIngredient() const = 0;
  virtual bool HasCharacterMap() const = 0;
  virtual bool HasBody() const = 0;
  virtual int32_t GetFinalInventorySlot() const = 0;
  // The inventory window lays its slots out again, at once when `force`, else at most once in a
  // short while.
  virtual void RequestInventorySlotReload(bool force) = 0;
  virtual int32_t GetFinalIngredientSlot() const = 0;
  // The character's craft level for tradeable (true) or untradeable slots.
  virtual int32_t GetCraftLevel(bool slotTradeable) const = 0;
  // The item worn in that equipment slot; null when the slot is empty.
  virtual std::shared_ptr<KDR::DataModels::BaseModels::Equipment> GetWornEquipment(
      KDR::DataModels::BaseModels::EquipmentType equipmentType) const = 0;
  // The player's item with that id in any of its containers; null when absent.
  virtual std::shared_ptr<KDR::DataModels::BaseModels::Equipment> GetEquipment(const std::string& id) const = 0;
  // The items of one container (worn items, inventory, collection, ingredients, titles), in the
  // container's order.
  enum class ItemContainer : int32_t { Equipped = 0, Inventory = 1, Collection = 2, Ingredient = 3, Title = 4 };
  virtual std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>> GetContainerItems(
      ItemContainer container) const = 0;
  // The character's balance of that currency: what a payment is checked against, else the
  // inventory's own counter of it (ad skips, clan revives, automation tiles).
  virtual int32_t GetCurrency(KDR::DataModels::BaseModels::CurrencyID currencyId) const = 0;
  // The client's own copy of one of its balances or counters: the inventory's counters (0 while it
  // is missing), the trophy and free event rolls of the player object, the counters of its map
  // (clan score, crafts, progress, fire-craft kills, chests, team battles); none for another
  // currency.
  virtual std::optional<int32_t> GetClientCurrencyValue(KDR::DataModels::BaseModels::CurrencyID currencyId) const = 0;
  // The server's notice that currency was received (`TargetReceiveCurrency`): the inventory raises it
  // as an event.
  virtual void OnReciveCurrency(int32_t current, int32_t increase, int32_t currencyId) = 0;
  // The number of pet collections the player's clan bought (a replicated value of the map
  // component); none while the map component is missing.
  virtual std::optional<int32_t> clanPurchasePet() const = 0;
  // The map component's counters of today's tile hits, Mira purchases and merges; none while the
  // map component is missing.
  virtual std::optional<int32_t> todayHitMapNumber() const = 0;
  virtual std::optional<int32_t> mirraPurchaseNumber() const = 0;
  virtual std::optional<int32_t> mergeNumber() const = 0;
  virtual void RecomputeStats() = 0;

  // ---- rewards and maxima
  // The claimed social reward keys; a null list when nothing was claimed.
  virtual platform::List<platform::Str> ClaimedSocialRewards() const = 0;
  virtual int32_t ClientGetMaxReviveClan() const = 0;
  // The summed VIP automation-tile bonus.
  virtual float GetTotalAutomationTileValue() const = 0;
  // The sum of the character's VIP values of that bonus type.
  virtual float GetTotalVipStatValue(KDR::DataModels::BaseModels::VipBonusType bonusType) const = 0;

  // ---- the server transfer
  // The destination list replies (request id, list; the list may be null). Answers an id for
  // UnsubscribeTransferServerList; 0 when the object raises none.
  using TransferServerListHandler =
      std::function<void(int32_t, std::shared_ptr<KDR::DataModels::BaseModels::TransferServerListSnapshot>)>;
  virtual int SubscribeTransferServerList(TransferServerListHandler handler) = 0;
  virtual void UnsubscribeTransferServerList(int id) = 0;
  // The price of a move to that server, with or without a transfer ticket; empty when unknown.
  virtual std::vector<KDR::DataModels::BaseModels::CurrencyData> GetCostTransferServer(
      const KDR::DataModels::BaseModels::ServerInfo& server, bool useTicket) const = 0;
};
