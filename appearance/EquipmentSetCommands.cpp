// The server's equipment sets: three saved lists of the sender's own items, one per set type, and
// the switch that wears one of them, sending what it replaces back to the bag or the collection;
// and hiding a worn hair, face hair or helmet.
#include <algorithm>
#include <map>
#include <set>

#include "appearance/CharacterVisual.h"
#include "appearance/LookCommandSupport.h"
#include "appearance/LookCommands.h"
#include "characters/PlayerBehavior.h"
#include "data/ports/IDataHub.h"
#include "data/records/CharacterData.h"
#include "items/actions/ItemCommandContext.h"
#include "platform/records/Json.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

namespace LookCommands {

namespace {

// Types left out here, such as Hair, FaceHair, Eye and Body, cannot be saved in a set, and a
// switch leaves a worn item of such a type where it is.
constexpr EquipmentType kSetTypes[] = {EquipmentType::Helmet,      EquipmentType::Cloth,    EquipmentType::Boot,
                                       EquipmentType::Back,        EquipmentType::Weapons,  EquipmentType::Horse,
                                       EquipmentType::Pet,         EquipmentType::Artifact, EquipmentType::SkinAttack,
                                       EquipmentType::SkinRun,     EquipmentType::SkinIdle, EquipmentType::SkinRunPet,
                                       EquipmentType::SkinIdlePet, EquipmentType::SkinHorse};
// Counts from zero, so index 2 is the third entry of equipmentSets. Saving to that entry and
// switching to it both need the EquipmentSet3 bonus.
constexpr int32_t kThirdSetIndex = 2;

// Adds up the matching entries, so two bonuses of 1 give 2. A null list, or one with no matching
// entry, gives 0, which the callers' "<= 0" tests take as not having the bonus.
float SetVipValue(const BM::CharacterData& record, BM::VipBonusType type) {
  float sum = 0;
  if (!record.playerVipStats.IsNull())
    for (const auto& bonus : record.playerVipStats)
      if (bonus && bonus->vipBonusType == type) sum += bonus->vipValue;
  return sum;
}

// Gives the position of the first set with this id, or -1 for an empty id, a null list or no
// match. Callers must test for -1 before they cast the result to size_t to index the list.
int32_t SetIndexOf(const BM::CharacterData& record, const std::string& setId) {
  if (setId.empty() || record.equipmentSets.IsNull()) return -1;
  for (std::size_t i = 0; i < record.equipmentSets.size(); ++i)
    if (const auto& set = record.equipmentSets[i]; set && set->id.str() == setId) return static_cast<int32_t>(i);
  return -1;
}

// An item of the sender's that a set may name: bag, worn items or collection.
OwnedItem FindSetItem(const ItemCommandContext& ctx, const std::string& id) {
  // The result also names the container the item was found in. SwitchEquipmentSet relies on that
  // to tell an item already worn from one it has to move.
  return ctx.Find(id, {kBagItems, kWornItems, kCollectionItems});
}

// An item in any state other than these two makes a switch refuse, whether it is to be put on or
// taken off.
bool MayMove(const BM::Equipment& item) {
  return item.state == BM::EquipmentState::Inventory || item.state == BM::EquipmentState::Character;
}

// Sent with NotifyType::Notify because the client's ShowSwitchSetFailure shows its notice for that
// value alone.
void FailSwitch(PlayerBehavior& player) {
  player.SendToOwner(Sig("TargetEquipmentSetSwitchedFailure"), BM::NotifyType::Notify);
}

}  // namespace

bool IsSetType(EquipmentType type) {
  return std::find(std::begin(kSetTypes), std::end(kSetTypes), type) != std::end(kSetTypes);
}

// Checks the whole request into local lists first and touches the set only after the loop, so a
// refusal halfway leaves the saved items as they were. The new list replaces the old one entirely;
// an empty list therefore clears the set.
void SaveEquipmentSet(PlayerBehavior& player, platform::List<Str> equipmentIds, Str setId, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdSaveEquipmentSet");
  if (!ctx.ok()) return;
  BM::CharacterData& record = *ctx.record;
  // Has to run before the lookup, because SetIndexOf answers -1 for as long as the list is null.
  record.InitializeEquipmentSets();
  const int32_t index = SetIndexOf(record, setId.str());
  if (index < 0) return ctx.Refuse("no set " + setId.str());
  // The test is on the set's position in the list, not on its id.
  if (index == kThirdSetIndex && SetVipValue(record, BM::VipBonusType::EquipmentSet3) <= 0)
    return ctx.Refuse("the third set needs its VIP bonus");
  if (equipmentIds.size() > static_cast<std::size_t>(BM::CharacterData::MAX_EQUIPMENT_PER_SET))
    return ctx.Refuse("too many items for one set");
  platform::List<std::shared_ptr<BM::EquipmentInSet>> entries;
  std::set<std::string> ids;
  std::set<EquipmentType> types;
  for (const Str& id : equipmentIds) {
    const OwnedItem owned = FindSetItem(ctx, id.str());
    if (!owned) return ctx.Refuse("item " + id.str() + " is not the sender's");
    const EquipmentType type = owned.item->equipmentType;
    if (!IsSetType(type)) return ctx.Refuse("item " + id.str() + " cannot be in a set");
    // insert().second is false when the value is already there. The same id sent twice fails on
    // the first test; two different helmets pass it and fail on the second, as Helmet is already
    // in types.
    if (!ids.insert(id.str()).second || !types.insert(type).second) return ctx.Refuse("one item per type, each once");
    // An entry keeps just the id and the type, not the item. The switch looks the item up again by
    // id and compares the type then.
    auto entry = std::make_shared<BM::EquipmentInSet>();
    entry->id = id;
    entry->equipmentType = type;
    entries.push_back(entry);
  }
  const auto& set = record.equipmentSets[static_cast<std::size_t>(index)];
  set->equipmentInSets = entries;
  ctx.hub->SaveCharacterData(record);
  // Taken as text now and captured by value, so the reply describes the set as this call saved it,
  // even if the set changes before the callback runs.
  const std::string json = set->ToJson();
  ctx.WhenStored([id = setId, json](PlayerBehavior& owner, bool stored) {
    if (stored) owner.SendToOwner(Sig("TargetSaveEquipmentSet"), id, Str(json));
  });
}

// Plans first and moves afterwards: it works out what goes on and what comes off, checks trades,
// bag room and containers, and only then changes a container. Any refusal thus happens while the
// worn items are still in place. A new check belongs before the first RemoveEquipment.
void SwitchEquipmentSet(PlayerBehavior& player, Str setId, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdSwitchEquipmentSet");
  if (!ctx.ok()) return FailSwitch(player);
  BM::CharacterData& record = *ctx.record;
  record.InitializeEquipmentSets();
  const int32_t index = SetIndexOf(record, setId.str());
  // Refusals from here on go through this, so that the context gets the reason and the owner gets
  // the failure message as well.
  const auto refuse = [&](std::string_view why) {
    ctx.Refuse(why);
    FailSwitch(player);
  };
  if (index < 0) return refuse("no set " + setId.str());
  if (SetVipValue(record, BM::VipBonusType::EquipmentSet) <= 0) return refuse("switching needs its VIP bonus");
  // The third set needs both bonuses: EquipmentSet, tested above for all sets, and EquipmentSet3.
  if (index == kThirdSetIndex && SetVipValue(record, BM::VipBonusType::EquipmentSet3) <= 0)
    return refuse("the third set needs its VIP bonus");
  ICharacterItems* worn = player.GetItemContainer(kWornItems);
  ICharacterItems* bag = player.GetItemContainer(kBagItems);
  // May be null at this point. That matters only if a collection item has to come off, which is
  // checked just before the moves.
  ICharacterItems* collection = player.GetItemContainer(kCollectionItems);
  if (!worn || !bag) return refuse("no containers");

  // What the set wears, by type: the items it names that the sender still holds.
  std::map<EquipmentType, OwnedItem> wear;
  const auto& set = record.equipmentSets[static_cast<std::size_t>(index)];
  if (!set->equipmentInSets.IsNull())
    for (const auto& entry : set->equipmentInSets) {
      // The first usable entry of a type wins. An entry whose item is gone adds nothing to wear,
      // so a later entry of the same type can still fill the place.
      if (!entry || !IsSetType(entry->equipmentType) || wear.count(entry->equipmentType)) continue;
      const OwnedItem owned = FindSetItem(ctx, entry->id.str());
      // A skipped entry leaves its type out of wear, so a worn item of that type comes off and
      // nothing replaces it.
      if (!owned || owned.item->equipmentType != entry->equipmentType) continue;  // gone since it was saved
      if (!MayMove(*owned.item)) return refuse("item " + entry->id.str() + " is in a trade");
      wear[entry->equipmentType] = owned;
    }
  // What comes off: worn set-type items the set does not wear.
  std::vector<EquipmentPtr> takeOff;
  for (const auto& item : worn->GetEquipments())
    if (item && IsSetType(item->equipmentType)) {
      const auto it = wear.find(item->equipmentType);
      // Compares ids, so an item that is both worn and in the set stays put. With helmet A and
      // boot B worn and a set naming only A, just B comes off.
      if (it == wear.end() || it->second.item->id.str() != item->id.str()) takeOff.push_back(item);
    }
  for (const auto& item : takeOff)
    if (!MayMove(*item)) return refuse("worn item " + item->id.str() + " is in a trade");

  // The bag must hold what comes back to it with the slots the new worn items give.
  int64_t bagCount = bag->ItemCount();
  // Example: the bag holds 20, two plain items come off and one goes on from the bag, so bagCount
  // is 20 + 2 - 1 = 21. If those coming off gave 5 slots and the new one gives 2, slotChange is
  // -3.
  float slotChange = 0;
  for (const auto& item : takeOff) {
    // Collection items go back to the collection and take no bag slot.
    if (!item->IsCollection()) ++bagCount;
    slotChange -= item->GetStat(BM::StatType::InventorySlot);
  }
  for (const auto& [type, owned] : wear) {
    // An item that stays on changes neither the count nor the slots.
    if (owned.container == worn) continue;
    // An item put on from the collection frees no bag slot, though its slot bonus still counts
    // below.
    if (owned.container == bag) --bagCount;
    slotChange += owned.item->GetStat(BM::StatType::InventorySlot);
  }
  // Exactly full is allowed; only a count above the final number of slots refuses.
  if (bagCount > player.GetFinalInventorySlotAfterStatChange(slotChange)) return refuse("the bag cannot hold it");
  // Must come before the moves, since the loop below uses collection without testing it.
  for (const auto& item : takeOff)
    if (item->IsCollection() && !collection) return refuse("no collection");

  // Old items come off before new ones go on, so the worn container does not hold two items of one
  // type from this switch. takeOff is a list of its own, so removing from worn does not disturb
  // this loop.
  for (const auto& item : takeOff) {
    worn->RemoveEquipment(item->id.str());
    auto back = CopyOfLookItem(item);
    back->state = BM::EquipmentState::Inventory;
    (item->IsCollection() ? collection : bag)->AddEquipment(back);
  }
  for (const auto& [type, owned] : wear) {
    if (owned.container == worn) continue;
    // Here the container is the bag or the collection, as items found among the worn ones were
    // skipped above.
    owned.container->RemoveEquipment(owned.item->id.str());
    auto put = CopyOfLookItem(owned.item);
    put->state = BM::EquipmentState::Character;
    worn->AddEquipment(put);
  }
  // Compares pointers, not ids, so just the chosen entry becomes active and the others are cleared
  // in the same pass.
  for (const auto& each : record.equipmentSets)
    if (each) each->isActive = each == set;
  ctx.hub->SaveCharacterData(record);
  // The owner hears of success only once the store reports it; a failed store sends the same
  // message as a refusal.
  ctx.WhenStored([id = setId](PlayerBehavior& owner, bool stored) {
    if (stored)
      owner.SendToOwner(Sig("TargetEquipmentSetSwitched"), id);
    else
      FailSwitch(owner);
  });
}

// Looks in the bag first, then in the collection, and never among the worn items. Returns the item
// taken out, or null when neither container holds the id.
EquipmentPtr RemoveEquipmentFromInventoryOrCollection(PlayerBehavior& player, const std::string& equipmentId) {
  for (const ItemContainerKind kind : {kBagItems, kCollectionItems}) {
    ICharacterItems* container = player.GetItemContainer(kind);
    if (!container) continue;
    for (const auto& item : container->GetEquipments())
      if (item && item->id.str() == equipmentId) {
        container->RemoveEquipment(equipmentId);
        return item;
      }
  }
  return nullptr;
}

// Sets a flag on the player's CharacterVisual and sends no reply from here. Showing a piece again
// (value false) passes the same checks as hiding it.
void HideEquipment(PlayerBehavior& player, bool value, EquipmentType equipmentType, int32_t apiToken) {
  const ItemCommandContext ctx(player, apiToken, "CmdHideEquipment");
  if (!ctx.ok()) return;
  CharacterVisual* look = player.gameObject().GetComponentInChildren<CharacterVisual>(true);
  if (!look) return ctx.Refuse("no look");
  bool worn = false;
  if (const ICharacterItems* items = player.GetItemContainer(kWornItems))
    for (const auto& item : items->GetEquipments()) worn = worn || (item && item->equipmentType == equipmentType);
  // Comes before the switch on type, so a type that cannot be hidden gets this refusal when
  // nothing of it is worn, and the one in the default case when something is.
  if (!worn) return ctx.Refuse("nothing of that type is worn");
  switch (equipmentType) {
    case EquipmentType::Hair: look->hideHair = value; break;
    case EquipmentType::FaceHair: look->hidenFaceHair = value; break;
    case EquipmentType::Helmet: look->hideHelmet = value; break;
    default: return ctx.Refuse("only hair, face hair and helmet hide");
  }
}

}  // namespace LookCommands
