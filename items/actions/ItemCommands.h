#pragma once
// The player's item commands: the request wrappers the windows call, and the server's bodies,
// which take the sender from the connection and check every item against the sender's own
// containers. A refused command changes nothing; a confirming reply goes out once the change is
// stored.
//
// What the server does per command:
//   CmdUseItem        a wearable item in the bag is worn, the item worn in its slot going back to
//                     the bag; a box is opened through the hub's rewards (PIN checked); a summon,
//                     a trap summon (CmdUseTrap places it) and every other type are refused.
//   CmdUnEquipItem    a worn item goes back to the bag when the bag has room for it.
//   CmdSellItem       a bag item that may be sold, unlocked and not in a trade, for its sell price (a
//                     key through IKeySale, which takes its map key away);
//                     SellItemQMCallback when that price is in the premium currency.
//   CmdSellShardItem  likewise, for its shards.
//   CmdLockItem       a bag or worn item is locked; CmdUnLockItem unlocks it with the wallet PIN
//                     (RpcWrongPassCode when refused).
//   CmdUpgradeItem, CmdUpgradeItemToLevel, CmdUpgradeMaxItem
//                     a bag or worn item of an upgradable card rises to one level more, to the
//                     given level, or to the cap; every level's price is paid, all or nothing.
//   CmdUseExpandCamera RpcUseExpandCamera(whether the character holds the VIP bonus).
//   CmdGetProtectedItems RpcGetProtectedItems with the wallet's two protected lists.
//   CmdUseTrap        TargetUseTrapResult of the placement check (TrapPlacement).
//   CmdCraftItem, CmdCraftBlueprint
//                     the crafting rules (ItemCraft); TargetCraft(Blueprint)Success or Fail.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/records/Nullable.h"

class PlayerBehavior;

namespace ItemCommands {

using Str = platform::Str;
using Ids = platform::List<platform::Str>;

// ---- client: the request wrappers (nothing is sent unless connected)
void RequestUseItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken,
                    const std::string& passCode);
void RequestUseTrap(PlayerBehavior& player, const std::string& equipmentId, int32_t posX, int32_t posY,
                    int32_t apiToken);
void RequestUnEquipItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken);
void RequestSellItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken);
void RequestLockItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken);
void RequestUnLockItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken,
                       const std::string& passCode);
void RequestSellShardItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken);
void RequestUpgradeItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken);
void RequestUpgradeItemToLevel(PlayerBehavior& player, const std::string& equipmentId, int32_t targetLevel,
                               int32_t apiToken);
void RequestUpgradeMaxItem(PlayerBehavior& player, const std::string& equipmentId, int32_t apiToken);
void RequestUseExpandCamera(PlayerBehavior& player, int32_t apiToken);
void RequestGetProtectedItems(PlayerBehavior& player, int32_t apiToken);
void RequestCraftItem(PlayerBehavior& player, const std::string& equipmentId,
                      const std::vector<std::string>& ingredients, int32_t apiToken);
void RequestCraftBlueprint(PlayerBehavior& player, const std::string& buildingId, const std::string& equipmentId,
                           const std::vector<std::string>& ingredients, int32_t apiToken);

// ---- server: the wallet PIN (its slow hash is checked off the frame; `then` runs once, at once
// or in a later frame, and never once the player object is gone)
using PinChecked = std::function<void(PlayerBehavior& player, bool right)>;
// Right at once when the sender's wallet holds no PIN; otherwise VerifyWalletPinHash.
void CheckWalletPassCode(PlayerBehavior& player, std::string_view passCode, PinChecked then);
// Right only for the wallet's PIN while the name is not locked out; every refusal (no PIN set,
// locked, empty, wrong, the server too busy) answers RpcWrongPassCode. A wrong one counts towards
// the lockout.
void VerifyWalletPinHash(PlayerBehavior& player, std::string_view passCodeHash, PinChecked then);

// ---- server: the command bodies
void UseItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken, Str passCode);
void UseTrap(PlayerBehavior& player, Str equipmentId, int32_t posX, int32_t posY, int32_t apiToken);
void UnEquipItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken);
void SellItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken);
void SellShardItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken);
void LockItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken);
void UnLockItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken, Str passCode);
void UpgradeItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken);
void UpgradeItemToLevel(PlayerBehavior& player, Str equipmentId, int32_t targetLevel, int32_t apiToken);
void UpgradeMaxItem(PlayerBehavior& player, Str equipmentId, int32_t apiToken);
void UseExpandCamera(PlayerBehavior& player, int32_t apiToken);
void GetProtectedItems(PlayerBehavior& player, int32_t apiToken);
void CraftItem(PlayerBehavior& player, Str equipmentId, Ids ingredients, int32_t apiToken);
void CraftBlueprint(PlayerBehavior& player, Str buildingId, Str equipmentId, Ids ingredients, int32_t apiToken);

// Serves the commands above and the client's replies, once per process.
void ServeItemCalls();

}  // namespace ItemCommands
