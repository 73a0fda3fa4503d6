#pragma once
// What the shared widgets and the small NPC windows ask of the local player object and the data hub,
// which come later in the build order. Same rules as UIServices: an empty slot means that part is not
// running; the installer keeps the object alive and empties the slot before it goes.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace KDR::DataModels::BaseModels {
struct CurrencyData;
struct Equipment;
}  // namespace KDR::DataModels::BaseModels

// The local player object (`PlayerBehavior`) as these widgets use it.
class IWidgetPlayer {
 public:
  virtual ~IWidgetPlayer() = default;
  virtual int32_t GetFinalInventorySlot() const = 0;
  virtual int32_t GetFinalIngredientSlot() const = 0;
  // The number of pet collections the player's clan bought (a replicated value of the map
  // component); none while the map component is missing.
  virtual std::optional<int32_t> clanPurchasePet() const = 0;
  // The player's inventory item with that id, or null.
  virtual std::shared_ptr<KDR::DataModels::BaseModels::Equipment> GetEquipment(const std::string& id) const = 0;
  virtual void RequestJoinClan(const std::string& clanId, const std::string& sender, int32_t apiToken) = 0;
  virtual void RequestLeaveClan(int32_t apiToken) = 0;
};

// The data hub's season clock (`BattleManager.GetSeasonDays`).
class ISeasonClock {
 public:
  virtual ~ISeasonClock() = default;
  // Whole days since the season started.
  virtual int32_t GetSeasonDays() const = 0;
};

// An item's shard value (`Equipment.GetShardCost`), which the item records do not carry yet.
class IShardPrices {
 public:
  virtual ~IShardPrices() = default;
  // Null when the item has none.
  virtual std::shared_ptr<KDR::DataModels::BaseModels::CurrencyData> GetShardCost(
      const KDR::DataModels::BaseModels::Equipment& equipment) const = 0;
};

struct WidgetServices {
  IWidgetPlayer* player = nullptr;
  ISeasonClock* season = nullptr;
  IShardPrices* shardPrices = nullptr;

  // The running engine context's services.
  static WidgetServices& Current();
};
