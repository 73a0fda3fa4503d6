// The player's items as the windows and the server's item rules ask about them: the stats worn
// items give, the look-ups across the five containers, the replacement of a stored copy and the
// removal that follows an item's state.
#include <algorithm>
#include <array>

#include "characters/EquipmentContainerRules.h"
#include "characters/PlayerBehavior.h"
#include "characters/PlayerCallRegistry.h"
#include "characters/ports/ICharacterEquipments.h"
#include "characters/ports/ICharacterInventory.h"
#include "characters/ports/ICharacterItems.h"
#include "core/log/BattleManagerLog.h"
#include "core/utils/EnumNames.h"
#include "core/utils/Numeric.h"
#include "data/ports/IDataHub.h"
#include "data/records/Card.h"
#include "data/records/CharacterData.h"
#include "data/records/Equipment.h"
#include "data/records/Stat.h"
#include "events/ports/ILocalPlayer.h"
#include "events/ports/ISession.h"
#include "platform/engine/Service.h"
#include "platform/replication/NetworkServer.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentState;
using BM::EquipmentType;
using BM::GameLogType;

namespace {

// The order every look-up across the containers asks them in.
constexpr std::array<ItemContainerKind, 5> kSearchOrder = {ItemContainerKind::Inventory, ItemContainerKind::Equipment,
                                                           ItemContainerKind::Ingredient, ItemContainerKind::Collection,
                                                           ItemContainerKind::Title};

std::string_view ContainerName(ItemContainerKind kind) {
  switch (kind) {
    case ItemContainerKind::Inventory: return "Inventory";
    case ItemContainerKind::Equipment: return "Equipments";
    case ItemContainerKind::Ingredient: return "Ingredient";
    case ItemContainerKind::Collection: return "Collection";
    case ItemContainerKind::Title: return "Title";
  }
  // Reached only by a value outside the enum, for which the switch has no case.
  return "?";
}

// The container an item in that state belongs in; none for an item in a trade or locked.
std::optional<ItemContainerKind> HomeOf(EquipmentState state) {
  switch (state) {
    case EquipmentState::New:
    case EquipmentState::Inventory: return ItemContainerKind::Inventory;
    case EquipmentState::Character: return ItemContainerKind::Equipment;
    case EquipmentState::Ingredient: return ItemContainerKind::Ingredient;
    case EquipmentState::Collection: return ItemContainerKind::Collection;
    case EquipmentState::Title: return ItemContainerKind::Title;
    case EquipmentState::Trading:
    case EquipmentState::Lock: return std::nullopt;
  }
  // A state number outside the enum also has no home, so SafeRemoveEquipment refuses such an item
  // as it does a traded or locked one.
  return std::nullopt;
}

// The stats are those of the item's present level, so a sheet built earlier is out of date after a
// level-up until UpdateRawStat runs again.
void AddItemStats(BM::StatData& data, const BM::Equipment& e) {
  data.AddStats(e.GetStats(e.level), EquipmentType::All);
}

// Complete collections count together, as one effect on the sheet.
void ApplyAsEffect(BM::StatData& data, const std::vector<ICharacterItems::EquipmentPtr>& collections) {
  BM::StatData sum;
  for (const auto& e : collections)
    if (e) AddItemStats(sum, *e);
  data.AddEffect(sum);
}

}  // namespace

// Searches the components on each call and keeps nothing. Null means that the object carries no
// container of that kind, which callers have to expect.
ICharacterItems* PlayerBehavior::GetItemContainer(ItemContainerKind kind) const {
  for (ICharacterItems* items : gameObject().GetComponents<ICharacterItems>())
    if (items->ContainerKind() == kind) return items;
  return nullptr;
}

// The two flags tell the caller why the answer is no. Both are cleared first, so a false result
// with neither set means there was no item at all.
bool PlayerBehavior::CanUnEquipEquipment(const BM::Equipment* equipment, bool& inventorySlotIsFull,
                                         bool& ingredientSlotIsFull) const {
  inventorySlotIsFull = false;
  ingredientSlotIsFull = false;
  if (!equipment) return false;
  // These two kinds are let go without any count of free slots.
  if (equipment->IsCollection() || equipment->equipmentType == EquipmentType::SkinTitle) return true;
  const int32_t held = HeldCount(ItemContainerKind::Inventory);
  // The item itself needs a free slot once the slots it gives are gone.
  const float inventorySlots = equipment->GetStat(BM::StatType::InventorySlot);
  // Example: if 15 slots remain once the item's own are gone, 14 held items leave room for it (15
  // < 15 is false), but 15 held items do not (15 < 16).
  inventorySlotIsFull = GetFinalInventorySlotAfterStatChange(-inventorySlots) < held + 1;
  // No extra place is counted here, since the item itself goes to the inventory: 12 ingredients
  // still fit into 12 remaining slots. An item that gives no ingredient slots cannot make this
  // container too small, so the check is skipped.
  if (const float ingredientSlots = equipment->GetStat(BM::StatType::IngredientSlot); ingredientSlots > 0)
    ingredientSlotIsFull =
        GetFinalIngredientSlotAfterStatChange(-ingredientSlots) < HeldCount(ItemContainerKind::Ingredient);
  return !inventorySlotIsFull && !ingredientSlotIsFull;
}

bool PlayerBehavior::HasNoInventorySlot() const {
  // Not an equality, because the capacity can shrink below the number already held.
  return HeldCount(ItemContainerKind::Inventory) >= GetFinalInventorySlot();
}

bool PlayerBehavior::HasNoIngredientSlot() const {
  return HeldCount(ItemContainerKind::Ingredient) >= GetFinalIngredientSlot();
}

// Without fetch the answer is the last computed sheet, which may be older than the worn items.
// Pass true after a change of equipment, at the cost of a full recalculation.
float PlayerBehavior::GetRawStatData(BM::StatType statType, bool fetch) {
  if (fetch || !rawStatData) UpdateRawStat();
  return rawStatData->GetStat(statType)->value;
}

// Refills the same object on each call, so a reference kept by a caller shows the new values after
// the next call and does not keep the old ones.
const PlayerBehavior::StatData& PlayerBehavior::UpdateRawStat() {
  if (!rawStatData) rawStatData = std::make_shared<StatData>();
  StatData& data = *rawStatData;
  // Everything below only adds, so without the reset each call would count the worn items once
  // more.
  data.ResetStats();
  const ICharacterEquipments* equipments = GetComponent<ICharacterEquipments>();
  if (!equipments) return data;
  for (const auto& e : equipments->GetEquippedItems()) {
    if (!e || e->equipmentType == EquipmentType::Artifact || e->equipmentType == EquipmentType::SkinTitle) continue;
    // Avatars and horse skins count even when they are collection items; any other collection item
    // is left out here and can count only through the sets below.
    const bool alwaysCounts = e->equipmentType == EquipmentType::Avatar || e->equipmentType == EquipmentType::SkinHorse;
    if (alwaysCounts || !e->IsCollection()) AddItemStats(data, *e);
  }
  // A set of emotes counts from four on, and each emote adds its stats like a worn item.
  // Collections, from three, and pets, from two, are summed first and added as one effect. Below
  // its limit a set gives nothing.
  if (const auto emotes = equipments->CollectionsValidEmote(); emotes.size() >= 4)
    for (const auto& e : emotes)
      if (e) AddItemStats(data, *e);
  if (const auto collections = equipments->CollectionsValid(); collections.size() >= 3)
    ApplyAsEffect(data, collections);
  if (const auto pets = equipments->CollectionsValidPet(); pets.size() >= 2) ApplyAsEffect(data, pets);
  return data;
}

// Containers are asked in kSearchOrder and the first match ends the search, so an id held twice
// gives the inventory's copy before the worn one.
PlayerBehavior::EquipmentPtr PlayerBehavior::GetEquipment(std::string_view id) const {
  for (ItemContainerKind kind : kSearchOrder)
    if (const ICharacterItems* items = GetItemContainer(kind))
      if (EquipmentPtr e = items->FindEquipment(id)) return e;
  return nullptr;
}

PlayerBehavior::EquipmentPtr PlayerBehavior::GetInventoryEquipment(EquipmentType equipmentType) const {
  const ICharacterInventory* inventory = GetComponent<ICharacterInventory>();
  return inventory ? inventory->GetEquipment(equipmentType) : nullptr;
}

namespace {

// Reads from the session's own character and not from the player object asked. Without a session
// or character the list is empty, so the callers need no check.
std::vector<PlayerBehavior::EquipmentPtr> LocalItems(ILocalPlayer::ItemContainer container) {
  ISession* session = platform::Service<ISession>::Get();
  ILocalPlayer* local = session ? session->myCharacter() : nullptr;
  return local ? local->GetContainerItems(container) : std::vector<PlayerBehavior::EquipmentPtr>{};
}

}  // namespace

std::vector<PlayerBehavior::EquipmentPtr> PlayerBehavior::GetCraftEquipments() {
  std::vector<EquipmentPtr> result;
  for (ILocalPlayer::ItemContainer container :
       {ILocalPlayer::ItemContainer::Equipped, ILocalPlayer::ItemContainer::Inventory})
    for (EquipmentPtr& e : LocalItems(container))
      if (e && e->CanCraft()) result.push_back(std::move(e));
  return result;
}

std::vector<PlayerBehavior::EquipmentPtr> PlayerBehavior::GetClanStoreInventoryEquipments() {
  std::vector<EquipmentPtr> result;
  for (EquipmentPtr& e : LocalItems(ILocalPlayer::ItemContainer::Inventory)) {
    if (!e) continue;
    const std::shared_ptr<BM::Card> card = e->GetCard();
    if (!card) continue;
    // A tradable card passes only as a Summon, an untradable one as anything but a Key. So a
    // tradable sword is left out, an untradable sword is taken, and an untradable key is not.
    const bool takes =
        card->isTradable ? card->equipmentType == EquipmentType::Summon : card->equipmentType != EquipmentType::Key;
    if (takes) result.push_back(std::move(e));
  }
  return result;
}

// Replaces a stored copy by id in the container where it is found now, whatever state the new copy
// claims. An item found nowhere is not added.
void PlayerBehavior::ResetEquipment(const EquipmentPtr& equipment) {
  if (!equipment || equipment->id.empty()) return;
  const std::string_view id = equipment->id.str();
  const auto holds = [&](ItemContainerKind kind) {
    const ICharacterItems* items = GetItemContainer(kind);
    return items && items->FindEquipment(id);
  };
  std::optional<ItemContainerKind> home;
  // All five containers are asked before Resolve picks one, so an id found in several of them is
  // settled by that rule and not by the order of the search.
  switch (EquipmentContainerRules::Resolve(holds(ItemContainerKind::Inventory), holds(ItemContainerKind::Equipment),
                                           holds(ItemContainerKind::Ingredient), holds(ItemContainerKind::Collection),
                                           holds(ItemContainerKind::Title))) {
    case EquipmentContainerKind::Inventory: home = ItemContainerKind::Inventory; break;
    case EquipmentContainerKind::Equipments: home = ItemContainerKind::Equipment; break;
    case EquipmentContainerKind::Ingredient: home = ItemContainerKind::Ingredient; break;
    case EquipmentContainerKind::Collection: home = ItemContainerKind::Collection; break;
    case EquipmentContainerKind::Title: home = ItemContainerKind::Title; break;
    case EquipmentContainerKind::None: return;
  }
  if (ICharacterItems* items = home ? GetItemContainer(*home) : nullptr) items->ResetEquipment(equipment);
}

// True means that a copy was removed somewhere, even if its state pointed to another container;
// false means that nothing was removed.
bool PlayerBehavior::SafeRemoveEquipment(const EquipmentPtr& equipment) {
  if (!equipment) return false;
  const std::string user = userName.Value().str();
  const std::string stateName = KDR::EnumName(equipment->state);
  const std::optional<ItemContainerKind> home = HomeOf(equipment->state);
  // A traded or locked item belongs to no container, so it is refused at once and the wider search
  // below must not find it.
  if (!home) {
    BattleManagerLog::Log(GameLogType::Warning, user + " try remove equipment " + stateName);
    return false;
  }
  const std::string_view id = equipment->id.str();
  // The player's skin sets come with the items subsystem; until then a skin is found in the
  // containers only.
  if (ICharacterItems* items = GetItemContainer(*home); items && items->RemoveEquipment(id)) return true;
  // Reached when the container that fits the state did not give the item up. A hit here still
  // removes it and returns true, but is logged as an error because the state and the real place
  // disagree.
  for (ItemContainerKind kind : kSearchOrder)
    if (ICharacterItems* items = GetItemContainer(kind); items && items->RemoveEquipment(id)) {
      BattleManagerLog::Log(
          GameLogType::Error,
          KDR::Numeric::FormatText("{0} request remove item state={1} but found in " + std::string(ContainerName(kind)),
                                   user, stateName));
      return true;
    }
  BattleManagerLog::Log(GameLogType::Warning,
                        KDR::Numeric::FormatText("{0} try remove item {1} state={2} but not found anywhere", user,
                                                 equipment->id.str(), stateName));
  return false;
}

namespace {

// Until the containers live on the server, its bag is the stored character: the tile loot must
// still stop at the capacity.
int32_t StoredCount(const std::string& user, ItemContainerKind kind) {
  BM::IDataHub* hub = platform::Service<BM::IDataHub>::Get();
  // The stored character is read only on an active server and for a named user; in any other case
  // the count is 0.
  const std::shared_ptr<BM::CharacterData> record =
      hub && !user.empty() && platform::NetworkServer::active() ? hub->GetCharacterData(user) : nullptr;
  if (!record) return 0;
  // Every kind other than Inventory and Ingredient is counted from the worn equipments, so asking
  // for Collection or Title would give that number as well.
  const BM::EquipmentList& items = kind == ItemContainerKind::Inventory    ? record->inventory
                                   : kind == ItemContainerKind::Ingredient ? record->ingredients
                                                                           : record->equipments;
  // Empty places in the stored list are null entries and must not count as held items.
  return static_cast<int32_t>(std::count_if(items.begin(), items.end(), [](const auto& e) { return e != nullptr; }));
}

}  // namespace

int32_t PlayerBehavior::HeldCount(ItemContainerKind kind) const {
  // A container on the object wins even when it is empty: its 0 is the answer, and the stored
  // character is not asked.
  if (const ICharacterItems* items = GetItemContainer(kind)) return items->ItemCount();
  return StoredCount(userName.Value().str(), kind);
}

int32_t PlayerBehavior::InventoryCount() const { return HeldCount(ItemContainerKind::Inventory); }
int32_t PlayerBehavior::IngredientCount() const { return HeldCount(ItemContainerKind::Ingredient); }
int32_t PlayerBehavior::EquippedCount() const { return HeldCount(ItemContainerKind::Equipment); }

// Looks in the inventory only and logs nothing, unlike SafeRemoveEquipment. False can mean a
// missing container as well as an unknown id.
bool PlayerBehavior::RemoveInventoryItem(std::string_view equipmentId) {
  ICharacterItems* inventory = GetItemContainer(ItemContainerKind::Inventory);
  return inventory && inventory->RemoveEquipment(equipmentId);
}

// ---- client: the use of an item

namespace {
PlayerBehavior::ItemUseRequest& ServedItemUseRequest() {
  // Code, not state: served once at start-up, like the bodies of the remote calls.
  static PlayerBehavior::ItemUseRequest request = nullptr;
  return request;
}
}  // namespace

// Holds one function for all players; a later call replaces the earlier one, and a null puts
// RequestUseItem back on the remote call.
void PlayerBehavior::ServeItemUseRequest(ItemUseRequest request) { ServedItemUseRequest() = request; }

void PlayerBehavior::RequestUseItem(const std::string& equipmentId, int32_t apiToken, const std::string& passCode) {
  // A served function takes over the whole request, so nothing is sent from here. Only without one
  // does the use of the item go out as CmdUseItem, with the same id, token and pass code.
  if (const ItemUseRequest served = ServedItemUseRequest()) return served(*this, equipmentId, apiToken, passCode);
  SendRequest("System.Void PlayerBehavior::RequestUseItem(System.String,System.Int32,System.String)",
              PlayerCallRegistry::RequirePlayerSignature("CmdUseItem"), Str(equipmentId), apiToken, Str(passCode));
}
