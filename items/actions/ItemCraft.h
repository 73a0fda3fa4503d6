#pragma once
// The server's craft of an item or of a blueprint at a clan forge, all or nothing once checked:
//   - the item (worn or in the bag; a blueprint in the bag) is the sender's and not in a trade;
//   - the ingredients are the sender's own, unlocked, each named once, at most the craft slots;
//   - the craft cost (the card's first cost x (rarity + 1) x 5, halved for a skin) is paid;
//   - the success roll (0..100 against the craft chance) comes from the cryptographic generator;
//   - every ingredient is spent, and every craft counts towards the craft level;
//   - success replaces the item by a new one of the tier's output card (or of its own card when
//     its tier has none), rolled at the item's rarity, keeping its level and place, its stats
//     scaled by the tier's statScale and made by the crafter; failure keeps the item.
// The rolls draw from the bound ILootRandom, else from the cryptographic generator.
#include <memory>
#include <string>
#include <vector>

#include "data/records/Equipment.h"

#include "platform/records/Nullable.h"

class ItemCommandContext;
class PlayerBehavior;
namespace platform {
class RemoteClient;
}

class ItemCraft {
 public:
  struct Outcome {
    std::shared_ptr<KDR::DataModels::BaseModels::Equipment> crafted;  // null: the craft failed
    std::vector<std::string> success;
    std::vector<std::string> fail;
  };

  // False (logged, nothing changed) when the craft is refused; true once it was made, successful
  // or not.
  static bool Craft(const ItemCommandContext& ctx, const std::string& equipmentId,
                    const std::vector<std::string>& ingredients, Outcome& outcome);
  static bool CraftNew(const ItemCommandContext& ctx, const std::string& buildingId, const std::string& equipmentId,
                       const std::vector<std::string>& ingredients, Outcome& outcome);

  // The client's craft replies, handed to the craft window and the building window, and the merge
  // reply, handed to the merge window or the reward pop-up.
  static void ServeCraftReplies();
  // The merge reply's body on the client: the open merge window takes the merged item; with it
  // closed, the reward pop-up shows the item once it has arrived; a failed merge shows nothing.
  static void RpcMergeIngredient(PlayerBehavior& player, platform::RemoteClient* sender, bool isSuccess,
                                 platform::Str equipmentId);
};
