#pragma once
// The server's grants to an online player beyond a plain box: item packs, ready-made items and
// currency amounts (the admin tasks' online path), the map chests opened with a key, and the sale
// of keys. Every grant goes into the stored character first and reaches the client through the
// player object's reload; the history replies follow once the change is stored.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/ports/IBoxOpening.h"
#include "items/ports/IKeySale.h"
#include "platform/engine/Service.h"
#include "platform/records/Nullable.h"
#include "world/ports/IChestOpening.h"

class ChestBehavior;
class KeyBehavior;
class PlayerBehavior;
namespace KDR::DataModels::BaseModels {
struct ItemPack;
}

namespace RewardCommands {

using Given = KDR::DataModels::BaseModels::IBoxOpening::Given;
using BoxSource = KDR::DataModels::BaseModels::BoxSourceType;
using EquipmentList = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>;
using CurrencyList = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::CurrencyData>>;
using ItemPackList = platform::List<std::shared_ptr<KDR::DataModels::BaseModels::ItemPack>>;

// Tells the owner what it gained, one history entry per item and per amount above 0, once the
// frame's changes are stored.
void SendHistoryRewards(PlayerBehavior& player, const Given& given, BoxSource boxSourceType, int32_t boxSourceId);

// The packs as they are, all or nothing, through the box opening (so the premium-currency policy
// holds); none when nothing was granted.
std::optional<Given> ReceiveItemPacks(PlayerBehavior& player, const ItemPackList& itemPacks, BoxSource boxSourceType,
                                      int32_t boxSourceId, bool allStat, bool ignoreTrophyCurrencies);
// The items into the containers their types name; false when there was nothing to give.
bool ReceiveEquipments(PlayerBehavior& player, const EquipmentList& equipments, BoxSource boxSourceType,
                       int32_t boxSourceId);
// The amounts onto the character; a premium amount from a source that may not pay it refuses the
// whole list (false).
bool ReceiveCurrencies(PlayerBehavior& player, const CurrencyList& currencyDatas, BoxSource boxSourceType,
                       int32_t boxSourceId);

// The chest's box for its opener; none when it opened nothing.
std::optional<Given> LogicOpenChest(PlayerBehavior& owner, const KDR::DataModels::BaseModels::Box& box);
// The chest was opened with the key: its card's box goes to the key's owner, who must still hold
// the key item made for that chest, and the key is used up.
void LogicOpenChest(PlayerBehavior& player, ChestBehavior& chestBehavior, KeyBehavior& keyBehavior);
// Starts opening the chest with a key item of the player's bag: only the key lying in the chest's
// land, made for it and owned by the player, is heard. False when refused.
bool ServerLogicStartOpenChest(PlayerBehavior& player, ChestBehavior& chestBehavior, std::string_view keyEquipmentId);
// Sells every key in the player's bag at its sell price, taking its map key away with it; the
// number of keys sold.
int32_t SellKey(PlayerBehavior& player);
// The same for the one key of that id (the bag's sale of a key); false when it sold nothing.
bool SellKey(PlayerBehavior& player, std::string_view keyEquipmentId);

// The server's chest opening and key sale, bound by the data hub (the key sale binds itself with
// it).
class ChestOpening final : public IChestOpening, public IKeySale {
 public:
  void OpenChest(IPlayerBehavior& owner, ChestBehavior& chest, KeyBehavior& key) override;
  bool StartOpenChest(PlayerBehavior& player, ChestBehavior& chest, std::string_view keyEquipmentId) override;
  bool SellKey(PlayerBehavior& player, const std::string& equipmentId) override;

 private:
  platform::ServiceBinding<IKeySale> keySaleBinding_{this};
};

}  // namespace RewardCommands
