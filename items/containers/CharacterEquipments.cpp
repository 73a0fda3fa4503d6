/*
 * Keeps a list of registered collection item ids and derives from it, after each change, the valid
 * horse, pet and horse skin entries; the emote list comes from the worn emotes alone. Server
 * operations and the local player's client handlers feed the same checks: a registered item coming
 * or going rebuilds all the derived lists, while a pet or horse rebuilds just those that depend on
 * it. The client handlers then refresh the stats and push the change to the windows. The order
 * matters, because the stat refresh reads the derived lists, so they must be current before it
 * runs.
 */
#include "items/containers/CharacterEquipments.h"

#include <algorithm>
#include <utility>

#include "characters/CharacterBehavior.h"
#include "characters/PlayerBehavior.h"
#include "data/ports/ICharacterVisual.h"
#include "data/records/Card.h"
#include "data/records/ItemPrices.h"
#include "items/containers/ContainerViews.h"
#include "platform/replication/SideGuards.h"
#include "ui/ports/IBuildingWindow.h"
#include "ui/ports/ICharacterInfoWindow.h"
#include "ui/ports/ICharacterWindow.h"
#include "ui/ports/ICollectionWindow.h"
#include "ui/ports/ICraftWindow.h"
#include "ui/ports/IHUDView.h"
#include "ui/ports/IIngredientWindow.h"
#include "ui/ports/IInventoryWindow.h"
#include "ui/ports/IItemWindow.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

namespace {

// Matches the item id at any position of the card's outputs.
bool CardOutputsList(const BM::Card& card, int32_t itemId) {
  return std::find(card.craftOutputIds.begin(), card.craftOutputIds.end(), itemId) != card.craftOutputIds.end();
}

// Looks at the first output only; the empty test must come first, since front() on an empty vector
// is undefined.
bool FirstOutputIs(const BM::Card& card, int32_t itemId) {
  return !card.craftOutputIds.empty() && card.craftOutputIds.front() == itemId;
}

}  // namespace

// The ids are kept in a plain vector in order of registration, so this is a linear search.
bool CharacterEquipments::IsRegistered(std::string_view id) const {
  return std::find(collectionsIds.begin(), collectionsIds.end(), id) != collectionsIds.end();
}

// Does nothing while the container has no character.
void CharacterEquipments::UpdateStats() {
  if (CharacterBehavior* character = characterBehavior.get()) character->OnUpdateStats();
}

// ---- the collection bookkeeping

void CharacterEquipments::CheckCollection(const EquipmentPtr& equipment) {
  // The item must already be in the container, so callers run the base operation first; an item it
  // did not take is ignored here.
  if (!equipment || !HaveEquipment(std::string_view(equipment->id.str()))) return;
  // The registration test keeps each id in the list once. A collection item seen again falls
  // through to the mount check below, which does nothing unless it is a pet or a horse.
  if (equipment->IsCollection() && !IsRegistered(equipment->id.str())) {
    // An avatar is never registered, so it takes no part in the horse, pet or skin searches over
    // the ids.
    if (equipment->equipmentType == EquipmentType::Avatar) return;
    collectionsIds.push_back(equipment->id.str());
    OnCollectionChange();
    return;
  }
  OnMountChange(*equipment);
}

// A pet affects one list. A horse affects two results, the collection entries and the skin,
// because both are matched against the horse's item id. Other types change nothing here.
void CharacterEquipments::OnMountChange(const Equipment& equipment) {
  if (equipment.equipmentType == EquipmentType::Pet) {
    OnCollectionPetChange();
  } else if (equipment.equipmentType == EquipmentType::Horse) {
    OnCollectionHorseChange();
    OnSkinHorseChange();
  }
}

void CharacterEquipments::CheckCollectionOnRemove(const EquipmentPtr& equipment) {
  if (!equipment) return;
  // Goes by the registered id, not by the item's kind, and does not ask whether the container
  // still holds the item, because on the server it is already gone by now.
  if (const auto it = std::find(collectionsIds.begin(), collectionsIds.end(), equipment->id.str());
      it != collectionsIds.end()) {
    // The id must leave the list before the rebuild, or the searches could still find the removed
    // item through it.
    collectionsIds.erase(it);
    OnCollectionChange();
    return;
  }
  OnMountChange(*equipment);
}

// Each of the four rebuilds starts from an empty result and reads only the ids and the worn items,
// not another's result, so their order is free.
void CharacterEquipments::OnCollectionChange() {
  OnSkinHorseChange();
  OnCollectionHorseChange();
  OnCollectionPetChange();
  OnCollectionEmoteChange();
}

void CharacterEquipments::OnCollectionHorseChange() {
  collectionsValid.clear();
  const EquipmentPtr horse = GetEquipment(EquipmentType::Horse);
  for (const std::string& id : collectionsIds) {
    const EquipmentPtr e = GetEquipment(std::string_view(id));
    // An id whose item or card cannot be found is skipped but stays registered, so a later rebuild
    // can pick it up again.
    const std::shared_ptr<BM::Card> card = e ? e->GetCard() : nullptr;
    if (!card) continue;
    // With a horse worn, the card must be a horse collection that lists the horse anywhere in its
    // outputs: horse 501 matches outputs {500, 501}. With no horse, a card counts when its first
    // output is the default body id, whatever its other outputs are.
    const bool valid = horse ? card->IsCollectionHorse() && CardOutputsList(*card, horse->itemId)
                             : FirstOutputIs(*card, kBodyDefaultId);
    if (valid) collectionsValid.push_back(e);
  }
}

// Finds the one skin that fits the worn horse. The result is reset first, so taking the horse off
// also drops its skin.
void CharacterEquipments::OnSkinHorseChange() {
  skinHorseValid = nullptr;
  const EquipmentPtr horse = GetEquipment(EquipmentType::Horse);
  if (!horse) return;
  for (const std::string& id : collectionsIds) {
    const EquipmentPtr e = GetEquipment(std::string_view(id));
    const std::shared_ptr<BM::Card> card = e ? e->GetCard() : nullptr;
    // The horse must be the card's first output, not just one of them, and the skin's rarity must
    // equal the horse's. A skin for horse 501 of another rarity is passed over. When several fit,
    // the one registered first wins.
    if (card && FirstOutputIs(*card, horse->itemId) && card->equipmentType == EquipmentType::SkinHorse &&
        e->rareType == horse->rareType) {
      skinHorseValid = e;
      return;
    }
  }
}

void CharacterEquipments::OnCollectionPetChange() {
  collectionsValidPet.clear();
  const EquipmentPtr pet = GetEquipment(EquipmentType::Pet);
  // Unlike the horse list, this one has no fallback: without a pet it stays empty.
  if (!pet) return;
  for (const std::string& id : collectionsIds) {
    const EquipmentPtr e = GetEquipment(std::string_view(id));
    const std::shared_ptr<BM::Card> card = e ? e->GetCard() : nullptr;
    if (card && card->IsCollectionPet() && CardOutputsList(*card, pet->itemId)) collectionsValidPet.push_back(e);
  }
}

// Picks the largest set of worn emotes that one emote's card links together. It does not read the
// registered ids.
void CharacterEquipments::OnCollectionEmoteChange() {
  collectionsValidEmote.clear();
  const std::vector<EquipmentPtr> worn = GetEquipments(EquipmentType::Emote);
  if (worn.empty()) return;
  // One entry per item id, the first of each, in order of first appearance.
  std::vector<std::pair<int32_t, EquipmentPtr>> indexed;
  // Duplicates are dropped so that two copies of one emote cannot each start a group.
  for (const EquipmentPtr& e : worn)
    if (std::none_of(indexed.begin(), indexed.end(), [&](const auto& entry) { return entry.first == e->itemId; }))
      indexed.emplace_back(e->itemId, e);
  auto entryOf = [&](int32_t itemId) -> EquipmentPtr {
    for (const auto& [id, e] : indexed)
      if (id == itemId) return e;
    return nullptr;
  };
  std::vector<EquipmentPtr> best;
  for (const auto& [itemId, entry] : indexed) {
    // An emote without a card, or whose card has no outputs, cannot start a group, but another
    // emote's card can still pull it in.
    const std::shared_ptr<BM::Card> card = entry->GetCard();
    if (!card || card->craftOutputIds.empty()) continue;
    // The group is the emote itself plus each output that is also worn. With 10, 11 and 12 worn, a
    // card of 10 listing {11} gives a group of two, and a card of 11 listing {10, 12} gives three.
    std::vector<EquipmentPtr> group{entry};
    for (int32_t linked : card->craftOutputIds)
      if (EquipmentPtr other = entryOf(linked)) group.push_back(std::move(other));
    // Only a strictly larger group replaces the best, so on a tie the emote that appears first
    // wins.
    if (group.size() > best.size()) {
      best = std::move(group);
      // A group as large as the worn list cannot be beaten by a useful margin, so the search ends
      // early.
      if (best.size() >= worn.size()) break;
    }
  }
  collectionsValidEmote = std::move(best);
}

// ---- server operations

void CharacterEquipments::LoadEquipmentFromData(EquipmentPtr equipment) {
  // The pointer is passed on as a copy, so it is still usable for the check after the base call.
  CharacterItems::LoadEquipmentFromData(equipment);
  CheckCollection(equipment);
}

void CharacterEquipments::AddEquipment(EquipmentPtr equipment) {
  CharacterItems::AddEquipment(equipment);
  CheckCollection(equipment);
}

bool CharacterEquipments::ResetEquipment(EquipmentPtr equipment) {
  // The check runs whatever the base returns; it looks for the id in the container itself.
  const bool stored = CharacterItems::ResetEquipment(equipment);
  CheckCollection(equipment);
  return stored;
}

bool CharacterEquipments::RemoveEquipment(std::string_view id) {
  // The item is fetched before the removal, since afterwards its id no longer leads to it. An
  // unknown id gives null, which the check ignores.
  const EquipmentPtr removed = GetEquipment(id);
  const bool result = CharacterItems::RemoveEquipment(id);
  CheckCollectionOnRemove(removed);
  return result;
}

// ---- client reactions

void CharacterEquipments::ReloadInventorySlotUI() {
  if (!platform::GuardClient("System.Void CharacterEquipments::ReloadInventorySlotUI()")) return;
  if (!isLocalPlayer() || !ContainerViews::Registry()) return;
  if (PlayerBehavior* player = Player()) player->RequestInventorySlotReload(false);
}

namespace {

// A worn artifact came, went or changed: the HUD's skill button follows. (The HUD's avatar of the
// worn skins is drawn by a window of its own that this build does not hold.)
void ArtifactChanged(const CharacterEquipments::EquipmentPtr& equipment) {
  if (equipment && equipment->equipmentType == EquipmentType::Artifact)
    if (IHudPlayerEvents* hud = ContainerViews::Hud()) hud->SetArtifactChange();
}

// The ingredient window, while open, lists the local player's ingredients again.
void ReloadIngredientWindow() {
  if (IIngredientWindow* ingredients = ContainerViews::FindOpen<IIngredientWindow>())
    ingredients->SetOwner(ContainerViews::LocalPlayer());
}

}  // namespace

void CharacterEquipments::OnAddItemList(const EquipmentPtr& equipment) {
  CharacterItems::OnAddItemList(equipment);
  if (!platform::GuardClient("System.Void CharacterEquipments::OnAddItemList(KDR.DataModels.BaseModels.Equipment)"))
    return;
  // Containers of other characters stop here, with only the base handling done.
  if (!isLocalPlayer()) return;
  // Lists first, then the stats that read them, then the windows.
  CheckCollection(equipment);
  UpdateStats();
  ReloadInventorySlotUI();
  // Without a window registry the lists and stats above are still brought up to date; only the
  // windows are left out.
  if (!ContainerViews::Registry()) return;
  if (ICharacterWindow* character = ContainerViews::Find<ICharacterWindow>()) {
    character->LoadData(GetEquipments());
    character->Tween(equipment);
  }
  if (IInventoryWindow* inventory = ContainerViews::Find<IInventoryWindow>()) inventory->Reload();
  ArtifactChanged(equipment);
  if (ICraftWindow* craft = ContainerViews::Find<ICraftWindow>()) craft->TryReload(equipment);
  ReloadIngredientWindow();
  if (ICollectionWindow* collection = ContainerViews::Find<ICollectionWindow>())
    collection->OnEquipmentChange(equipment);
  if (ICharacterInfoWindow* info = ContainerViews::Find<ICharacterInfoWindow>()) info->ReloadAll(equipment);
}

void CharacterEquipments::OnRemoveItemList(const EquipmentPtr& equipment) {
  if (!isLocalPlayer()) {
    CharacterItems::OnRemoveItemList(equipment);
    return;
  }
  // The lists are corrected before the base handler runs, and the stats are refreshed after both.
  CheckCollectionOnRemove(equipment);
  CharacterItems::OnRemoveItemList(equipment);
  UpdateStats();
  ReloadInventorySlotUI();
  if (!platform::GuardClient(
          "System.Void CharacterEquipments::OnRemoveItemList(KDR.DataModels.BaseModels.Equipment)") ||
      !ContainerViews::Registry())
    return;
  if (ICharacterWindow* character = ContainerViews::Find<ICharacterWindow>()) character->LoadData(GetEquipments());
  if (IInventoryWindow* inventory = ContainerViews::Find<IInventoryWindow>()) inventory->Reload();
  ArtifactChanged(equipment);
  if (IItemWindow* item = ContainerViews::Find<IItemWindow>()) item->ReloadIfViewing(equipment);
  if (ICraftWindow* craft = ContainerViews::Find<ICraftWindow>()) craft->OnRemoveEquipment(equipment);
  ReloadIngredientWindow();
  if (ICollectionWindow* collection = ContainerViews::Find<ICollectionWindow>())
    collection->OnEquipmentChange(equipment);
  if (ICharacterInfoWindow* info = ContainerViews::Find<ICharacterInfoWindow>()) info->ReloadAll(equipment);
}

void CharacterEquipments::OnSetItemList(const EquipmentPtr& equipment) {
  CharacterItems::OnSetItemList(equipment);
  if (!platform::GuardClient("System.Void CharacterEquipments::OnSetItemList(KDR.DataModels.BaseModels.Equipment)"))
    return;
  CharacterBehavior* character = characterBehavior.get();
  // The clan storage is tried before the local player test; when the notice reports true, the
  // change is fully handled and nothing below runs.
  if (character && ContainerViews::Registry() && ContainerViews::NotifyClanStorage(*character)) return;
  if (isLocalPlayer()) {
    CheckCollection(equipment);
    UpdateStats();
    ReloadInventorySlotUI();
    if (!ContainerViews::Registry()) return;
    if (ICharacterWindow* view = ContainerViews::Find<ICharacterWindow>()) view->CheckEquipemtExist(equipment);
    ArtifactChanged(equipment);
    if (IItemWindow* item = ContainerViews::Find<IItemWindow>()) item->ReloadIfViewing(equipment);
    if (ICraftWindow* craft = ContainerViews::Find<ICraftWindow>()) craft->OnSetEquipment(equipment);
    if (ICharacterInfoWindow* info = ContainerViews::Find<ICharacterInfoWindow>()) info->ReloadAll(equipment);
    if (ICollectionWindow* collection = ContainerViews::Find<ICollectionWindow>())
      collection->OnEquipmentChange(equipment);
    return;
  }
  // A building of the local player's clan: its open window shows it again.
  if (character && ContainerViews::IsBuildingOfMyClan(*character))
    if (IBuildingWindow* building = ContainerViews::FindOpen<IBuildingWindow>()) building->Reload();
}

CharacterEquipments::EquipmentPtr CharacterEquipments::GetEquipmentUpgradeAble() const {
  if (!platform::GuardClient("KDR.DataModels.BaseModels.Equipment CharacterEquipments::GetEquipmentUpgradeAble()"))
    return nullptr;
  const PlayerBehavior* player = Player();
  if (!player) return nullptr;
  for (const auto& [key, e] : equipments) {
    if (!e) continue;
    // The price is asked for the item's present level. An item with no price is skipped, and the
    // first affordable one in the container's own iteration order is returned.
    const std::shared_ptr<BM::CurrencyData> cost = BM::ItemPrices::GetUpgradeCost(*e, e->level);
    if (cost && player->HaveEnoughMoney(cost.get())) return e;
  }
  return nullptr;
}

void CharacterEquipments::OnSyncObjectChanged() {
  CharacterItems::OnSyncObjectChanged();
  if (!isServer()) return;
  // A character object without a visual component is simply left alone.
  if (auto* look = GetComponent<ICharacterVisual>()) look->ServerLookSourcesChanged();
}
