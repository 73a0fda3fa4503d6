/*
 * Edits the player's equipment sets on working copies kept apart from the sets the session has
 * confirmed. LoadData fills the copies; a tapped item goes through ShowItem and the use or sell
 * button to PutIn, which changes the open set with EquipmentSetRules::Place, redraws slots, stats
 * and mannequin, and turns the save button on. OnClickSaveSet sends the result, while SwitchToSet
 * draws the confirmed set again. ShowPreviewStats fills currentPreviewEquipments, which the body
 * and the animations read, so it has to run before them. Init must have wired the widgets first,
 * and an edit is refused while its tab has no working copy.
 */
#include "appearance/ui/EquipmentSetUI.h"

#include <algorithm>
#include <iterator>

#include "appearance/LookCommands.h"
#include "appearance/PetBehavior.h"
#include "characters/PlayerBehavior.h"
#include "characters/ports/ICharacterEquipments.h"
#include "characters/ports/ICharacterItems.h"
#include "data/records/Item.h"
#include "events/ports/ISession.h"
#include "items/ui/ItemActions.h"
#include "items/ui/ItemWidgetServices.h"
#include "platform/engine/Service.h"
#include "platform/media/Animator.h"
#include "session/ClientManager.h"
#include "ui/BaseView.h"
#include "ui/UIManager.h"

namespace BM = KDR::DataModels::BaseModels;
using BM::EquipmentType;

namespace EquipmentSetRules {

// Turns the entries of a set into items, in entry order. Null entries, empty ids and ids the
// finder doesn't know are left out, so the result can be shorter than the set, but it holds no
// null pointer; ShowSet relies on that.
std::vector<EquipmentPtr> Resolve(const EquipmentSetData& set, const Finder& find) {
  std::vector<EquipmentPtr> out;
  for (const auto& entry : set.equipmentInSets)
    if (entry && !entry->id.empty())
      if (EquipmentPtr item = find ? find(entry->id.str()) : nullptr) out.push_back(std::move(item));
  return out;
}

// The counterpart of Resolve: the entries it had to leave out, apart from null ones. An entry with
// an empty id counts as missing, and without a finder every non-null entry does.
std::vector<std::shared_ptr<BM::EquipmentInSet>> Missing(const EquipmentSetData& set, const Finder& find) {
  std::vector<std::shared_ptr<BM::EquipmentInSet>> out;
  for (const auto& entry : set.equipmentInSets)
    if (entry && (entry->id.empty() || !find || !find(entry->id.str()))) out.push_back(entry);
  return out;
}

// Changes the entries and the resolved items together, so both lists describe the same set. A set
// holds one item per type: with a sword A and a horse B in it, adding horse C erases B, appends C
// and returns B. With isAdd false the same erasing is done and nothing is appended, so whatever
// has the item's type leaves the set too.
EquipmentPtr Place(EquipmentSetData& set, std::vector<EquipmentPtr>& resolved, const EquipmentPtr& item, bool isAdd) {
  if (!item) return nullptr;
  const std::string id = item->id.str();
  const EquipmentType type = item->equipmentType;
  EquipmentPtr displaced;
  // Walks from the back so that erase leaves the part still to be visited untouched. If several
  // items match, the one nearest the front is the last to be stored in displaced and is the one
  // returned.
  for (auto it = resolved.end(); it != resolved.begin();) {
    --it;
    if (*it && ((*it)->id.str() == id || (*it)->equipmentType == type)) {
      displaced = *it;
      it = resolved.erase(it);
    }
  }
  auto& entries = set.equipmentInSets;
  for (auto it = entries.end(); it != entries.begin();) {
    --it;
    // Null entries are swept out here as well. The entries are matched on their own because an
    // entry whose item was not found has no counterpart in resolved, yet it must still give way to
    // a new item of its type.
    if (!*it || (*it)->id.str() == id || (*it)->equipmentType == type) it = entries.erase(it);
  }
  if (isAdd) {
    auto entry = std::make_shared<BM::EquipmentInSet>();
    entry->id = id;
    entry->equipmentType = type;
    entries.push_back(std::move(entry));
    resolved.push_back(item);
  }
  return displaced;
}

// The ids a save may send: only entries whose item is still found. An entry that shows as missing
// is therefore dropped from the saved set.
std::vector<std::string> IdsToSave(const EquipmentSetData& set, const Finder& find) {
  std::vector<std::string> ids;
  for (const auto& entry : set.equipmentInSets)
    if (entry && !entry->id.empty() && find && find(entry->id.str())) ids.push_back(entry->id.str());
  return ids;
}

// Picks the count and the full size for the type's group. Two mount looks give the text of dialog
// 520 followed by " 2/3" and false; three give dialog 518 and true. Types outside these groups
// have no line.
std::optional<CollectionLine> CollectionProgress(EquipmentType type, const CollectionCounts& counts) {
  int32_t count = 0, max = 0, dialog = 520;
  switch (type) {
    case EquipmentType::SkinAttack:
    case EquipmentType::SkinRun:
    case EquipmentType::SkinIdle:
    case EquipmentType::SkinDeath: count = counts.mountLooks, max = 3; break;
    case EquipmentType::SkinRunPet:
    case EquipmentType::SkinIdlePet: count = counts.petLooks, max = 2; break;
    case EquipmentType::Emote: count = counts.emotes, max = 4, dialog = 1236; break;
    case EquipmentType::SkinHorse: count = counts.skinHorse ? 1 : 0, max = 1, dialog = 1031; break;
    default: return std::nullopt;
  }
  if (count == max) return CollectionLine{UIManager::GetDialog(518), true};
  // A count above the group's size yields no line at all, so a caller must handle an empty result
  // for collection types too.
  if (count > max) return std::nullopt;
  std::string text = UIManager::GetDialog(dialog);
  text += ' ';
  text += std::to_string(count);
  text += '/';
  text += std::to_string(max);
  return CollectionLine{std::move(text), false};
}

}  // namespace EquipmentSetRules

namespace {

ISession* SetSession() { return platform::Service<ISession>::Get(); }

}  // namespace

// Looks through the worn items, then the bag, then the collection, and returns the first match.
// The result is null for an empty id, without a local player, or when no container holds the item.
EquipmentSetUI::EquipmentPtr EquipmentSetUI::FindOwned(const std::string& id) {
  const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  if (!player || id.empty()) return nullptr;
  for (ItemContainerKind kind :
       {ItemContainerKind::Equipment, ItemContainerKind::Inventory, ItemContainerKind::Collection})
    if (ICharacterItems* items = player->GetItemContainer(kind))
      if (EquipmentPtr found = items->FindEquipment(id)) return found;
  return nullptr;
}

// The non-null skins of the session's active skin set. A negative or too large active index gives
// an empty list, and the check for a negative value has to precede the cast to size_t.
std::vector<EquipmentSetUI::EquipmentPtr> EquipmentSetUI::ActiveSkins() {
  const ClientManager* session = ClientManager::Instance();
  const auto data = session ? session->skinSetData : nullptr;
  if (!data || data->activeSkinSetIndex < 0 || static_cast<size_t>(data->activeSkinSetIndex) >= data->skinSets.size())
    return {};
  std::vector<EquipmentPtr> out;
  for (const auto& skin : data->skinSets[static_cast<size_t>(data->activeSkinSetIndex)])
    if (skin) out.push_back(skin);
  return out;
}

// Gatekeeper for edits: the item needs an id, since entries are stored and looked up by id, and
// must be a collection look or base equipment.
bool EquipmentSetUI::CanTake(const EquipmentPtr& item) {
  return item && !item->id.empty() && (item->IsCollection() || item->IsBaseEquipment());
}

// The session's own set at this index, or null without a session or outside its list. It is shared
// with the session, so edits belong in equipmentSetDatas and not here.
EquipmentSetUI::SetPtr EquipmentSetUI::ConfirmedSet(int32_t index) const {
  const ISession* session = SetSession();
  if (!session || index < 0) return nullptr;
  const auto sets = session->equipmentSetDatas();
  return static_cast<size_t>(index) < sets.size() ? sets[static_cast<size_t>(index)] : nullptr;
}

void EquipmentSetUI::Init(std::function<void()> closeHost) {
  closeHost_ = std::move(closeHost);
  // The host callback above is replaced on every call, but the listeners below are added once; a
  // second round would make each click act twice.
  if (inited_) return;
  inited_ = true;
  if (TabsUI* tabs = equipmentSetTabs.get()) {
    tabs->Initialize();
    tabs->CanChangeTab = [this](int next) { return CanChangeTabEquipmentSet(next); };
    tabs->OnTabChange.AddListener([this](int index) { OnEquipmentSetTabChange(index); });
  }
  for (const Slot& slot : setSlots)
    if (ItemUI* cell = slot.cell.get()) {
      cell->SetOnClick([this](const EquipmentPtr& e) { ShowItem(e, true); });
      cell->SetOnDoubleClick([this](const EquipmentPtr& e, int) { HandleEquipmentDoubleClick_EquipmentSet(e); });
      cell->SetNotifyOff();
    }
  if (PreviewCharacterUi* preview = equipmentSetPreview.get()) preview->Initialize(LabType::EquipmentSetLab);
  if (StatUiHolder* stats = statUiHolder.get()) stats->Init();
  // Pairs each preview button with the method it plays, so one loop can wire them. Buttons that
  // are absent are skipped.
  const std::pair<platform::Button*, void (EquipmentSetUI::*)()> previews[] = {
      {previewSkinHorseAttack.get(), &EquipmentSetUI::PlayAttackHorse},
      {previewSkinHorseRun.get(), &EquipmentSetUI::PlayRunHorse},
      {previewSkinHorseIdle.get(), &EquipmentSetUI::PlayIdleHorse},
      {previewSkinPetRun.get(), &EquipmentSetUI::PlayRunPet},
      {previewSkinPetIdle.get(), &EquipmentSetUI::PlayIdlePet}};
  for (const auto& entry : previews)
    if (platform::Button* button = entry.first) {
      const auto play = entry.second;
      button->onClick.AddListener([this, play] { (this->*play)(); });
    }
  for (int i = 0; i < kSets; ++i) {
    if (TabButtonUI* save = saveButtons[static_cast<size_t>(i)].get())
      if (platform::Button* button = save->uiButton.get())
        button->onClick.AddListener([this, i] { OnClickSaveSet(i); });
    SetSaveButton(i, false);
  }
  // Taps in the worn, bag and collection grids open the detail with fromSet false, which offers
  // the use button; the set's own cells pass true and offer the sell button.
  std::vector<IngredientUI*> bagSide = {equippedUI.get(), inventoryUI.get()};
  for (const auto& grid : collectionGrids) bagSide.push_back(grid.get());
  for (IngredientUI* grid : bagSide)
    if (grid)
      grid->OnInitialize(
          nullptr, [this](const EquipmentPtr& e, int32_t) { HandleEquipmentDoubleClick_Bag(e); },
          [this](const EquipmentPtr& e) { ShowItem(e, false); });
  if (ItemCraftOutputUI* output = itemCraftOutputUI.get()) output->Init();
  if (platform::Button* use = useButton.get()) use->onClick.AddListener([this] { OnClickEquip(); });
  if (platform::Button* sell = sellButton.get()) sell->onClick.AddListener([this] { OnClickUnEquip(); });
}

// Prefers the BlockInteractable where the tab has one and sets the plain button only without it.
// Indexes outside 0 to kSets - 1 are ignored.
void EquipmentSetUI::SetSaveButton(int32_t setIndex, bool on) {
  if (setIndex < 0 || setIndex >= kSets) return;
  TabButtonUI* save = saveButtons[static_cast<size_t>(setIndex)].get();
  if (!save) return;
  if (BlockInteractable* block = save->blockInteractable.get()) {
    on ? block->Enable(true) : block->Disable(true);
  } else if (platform::Button* button = save->uiButton.get()) {
    button->SetInteractable(on);
  }
}

// Rebuilds the working copies from the given sets. At most kSets sets are taken, and a null set
// leaves the working copy at that index as it was.
void EquipmentSetUI::LoadData(const std::vector<SetPtr>& sets, const std::string& activeSetId) {
  currentActiveSetId = activeSetId;
  // Both lists grow in step, so one index means the same set in either. With two sets given, the
  // remaining places keep an empty set that can still be indexed.
  while (equipmentsInSets.size() < kSets) {
    equipmentsInSets.emplace_back();
    equipmentSetDatas.push_back(std::make_shared<EquipmentSetData>());
  }
  for (size_t i = 0; i < sets.size() && i < kSets; ++i)
    if (sets[i]) equipmentSetDatas[i] = std::make_shared<EquipmentSetData>(*sets[i]);
  for (size_t i = 0; i < kSets; ++i) {
    // A copy of each entry list, so an edit never reaches the session's confirmed copy.
    auto& entries = equipmentSetDatas[i]->equipmentInSets;
    // Copying the EquipmentSetData copies only the pointers to its entries, so each entry needs a
    // copy of its own.
    for (auto& entry : entries)
      if (entry) entry = std::make_shared<BM::EquipmentInSet>(*entry);
    equipmentsInSets[i].clear();
    // The items are copied as well, so the working list doesn't share Equipment objects with the
    // player's containers.
    for (const auto& item : EquipmentSetRules::Resolve(*equipmentSetDatas[i], &FindOwned))
      equipmentsInSets[i].push_back(std::make_shared<Equipment>(*item));
  }
}

// Draws a set into the slots, then marks what is missing. Items must not be null, as the search
// reads their type directly. Slots of the same type all show the first item of that type. The dots
// are cleared in the first loop, so the missing entries have to be handled after it.
void EquipmentSetUI::ShowSet(int32_t, const std::vector<EquipmentPtr>& items, const EquipmentSetData& set) {
  for (const Slot& slot : setSlots) {
    ItemUI* cell = slot.cell.get();
    if (!cell) continue;
    auto it =
        std::find_if(items.begin(), items.end(), [&](const EquipmentPtr& e) { return e->equipmentType == slot.type; });
    if (it != items.end()) {
      cell->LoadData(*it);
    } else {
      cell->ClearAndDeActiveInfo();
    }
    cell->SetNotifyOff();
  }
  for (const auto& entry : EquipmentSetRules::Missing(set, &FindOwned)) {
    // The last slot of the entry's type shows the dot.
    for (auto slot = setSlots.rbegin(); slot != setSlots.rend(); ++slot)
      if (slot->type == entry->equipmentType) {
        if (ItemUI* cell = slot->cell.get()) cell->SetNotifyOn();
        break;
      }
  }
}

// Stores the set's items plus the active skins, so stats, body and animations all work from one
// list. Callers draw the body only after this.
void EquipmentSetUI::ShowPreviewStats(const std::vector<EquipmentPtr>& items) {
  currentPreviewEquipments = items;
  for (const auto& skin : ActiveSkins()) currentPreviewEquipments.push_back(skin);
  if (StatUiHolder* stats = statUiHolder.get()) stats->DisplayStat(currentPreviewEquipments);
}

void EquipmentSetUI::LoadPreviewBody() {
  if (PreviewCharacterUi* preview = equipmentSetPreview.get()) {
    preview->Clear();
    preview->LoadPlayerBodyEquipmentSet(currentPreviewEquipments);
  }
}

// Invokes the buttons' own click events, so the idle animations start through the same listeners
// as a real tap.
void EquipmentSetUI::PlayIdlePreviews() {
  for (platform::Button* button : {previewSkinHorseIdle.get(), previewSkinPetIdle.get()})
    if (button) button->onClick.Invoke();
}

void EquipmentSetUI::ClearEquipmentSetPreview() {
  if (PreviewCharacterUi* preview = equipmentSetPreview.get()) preview->Clear();
}

// The list the animations are chosen from: the preview's items, or the open tab's working items
// while the preview list is empty. The static empty list gives the returned reference something
// lasting to point to when the tab is out of range.
const std::vector<EquipmentSetUI::EquipmentPtr>& EquipmentSetUI::AnimatedItems() const {
  static const std::vector<EquipmentPtr> kNone;
  if (!currentPreviewEquipments.empty()) return currentPreviewEquipments;
  const int32_t tab = currentEquipmentSetTabIndex;
  return tab >= 0 && static_cast<size_t>(tab) < equipmentsInSets.size() ? equipmentsInSets[static_cast<size_t>(tab)]
                                                                        : kNone;
}

void EquipmentSetUI::PlayAnimation(CharacterState state) {
  const PreviewCharacterUi* preview = equipmentSetPreview.get();
  platform::Animator* body = preview ? preview->Animator() : nullptr;
  const UIManager* ui = UIManager::instance();
  if (!body || !ui) return;
  body->Play(ui->GetAnimation(AnimatedItems(), state));
}

// A pet is drawn by two animators that must move together, so nothing plays unless both are found.
// The first animator that isn't the body's is taken as the one for the looks.
void EquipmentSetUI::PlayAnimationPet(CharacterState state) {
  const PreviewCharacterUi* preview = equipmentSetPreview.get();
  const PetBehavior* pet = preview ? preview->Pet() : nullptr;
  const UIManager* ui = UIManager::instance();
  if (!pet || !pet->body || !ui) return;
  // The pet body's own animator, and beside it the one that draws the pet's looks.
  platform::Animator* body = pet->body->GetComponentInChildren<platform::Animator>(true);
  platform::Animator* looks = nullptr;
  for (platform::Animator* a : pet->GetComponentsInChildren<platform::Animator>(true))
    if (a != body) {
      looks = a;
      break;
    }
  if (!body || !looks) return;
  const auto& items = AnimatedItems();
  looks->Play(ui->GetAnimationPetCollection(platform::List<EquipmentPtr>(items.begin(), items.end()), state));
  // The body knows two motions here: the run for CharacterState::Run and the first idle for every
  // other state.
  body->Play(state == CharacterState::Run ? AnimationHelper::HashRun : AnimationHelper::HashIdle0);
}

// Reads the dots back from the cells, in slot order, instead of working out the missing entries
// again; the answer is what the last ShowSet left on screen.
std::vector<EquipmentType> EquipmentSetUI::MissingDots() const {
  std::vector<EquipmentType> out;
  for (const Slot& slot : setSlots)
    if (ItemUI* cell = slot.cell.get(); cell && cell->NotifySceneObject() && cell->NotifySceneObject()->activeSelf())
      out.push_back(slot.type);
  return out;
}

// Shows the confirmed set and not the working copy, so unsaved edits must be saved or dropped
// beforehand. Stats come before the body, which is built from the list they store.
void EquipmentSetUI::SwitchToSet(int32_t setIndex) {
  const SetPtr confirmed = ConfirmedSet(setIndex);
  // Returns before the tab index is stored. While the session has no such set the index stays
  // different from the tab, and the next OnLoadDataUI tries again.
  if (!confirmed) return;
  currentEquipmentSetTabIndex = setIndex;
  const std::vector<EquipmentPtr> items = EquipmentSetRules::Resolve(*confirmed, &FindOwned);
  ShowSet(setIndex, items, *confirmed);
  ShowPreviewStats(items);
  LoadPreviewBody();
  PlayIdlePreviews();
}

void EquipmentSetUI::OnLoadDataUI() {
  TabsUI* tabs = equipmentSetTabs.get();
  const int32_t tab = tabs ? tabs->Current() : TAB_EQUIPMENT_SET_1;
  if (IngredientUI* worn = equippedUI.get()) worn->SetNumberSlot(8);
  // A collection grid is as long as its cells: without a count every cell stays locked and its
  // looks can be neither tapped nor put into a set.
  for (const auto& grid : collectionGrids)
    if (IngredientUI* looks = grid.get()) looks->SetNumberSlot(looks->numberSlotConfig);
  if (IngredientUI* bag = inventoryUI.get())
    if (const PlayerBehavior* player = ItemWidgetServices::LocalPlayer())
      bag->SetNumberSlot(player->GetFinalInventorySlot());
  // Redraws only when the tab differs from the one shown. After OnClosed the index is -1, so
  // reopening on the same tab still loads it.
  if (tab != currentEquipmentSetTabIndex) SwitchToSet(tab);
  OnBagTabChangeCompleted(TAB_BAG_EQUIPMENT);
  // Repeated here because SwitchToSet is skipped when the tab is unchanged, and the idle
  // animations should start in that case too.
  PlayIdlePreviews();
}

// The order of this table is the order of the collection tabs and of collectionGrids. A returned
// type also means the index lies within the table, which OnCollectionTabChangeCompleted relies on
// before it indexes the grids.
std::optional<EquipmentType> EquipmentSetUI::CollectionTabType(int32_t index) {
  static constexpr EquipmentType kTypes[] = {EquipmentType::SkinAttack, EquipmentType::SkinRun,
                                             EquipmentType::SkinIdle,   EquipmentType::SkinHorse,
                                             EquipmentType::SkinRunPet, EquipmentType::SkinIdlePet};
  if (index < 0 || index >= static_cast<int32_t>(std::size(kTypes))) return std::nullopt;
  return kTypes[index];
}

// The collection tab opens on its first inner tab; the equipment tab fills the worn and bag grids.
// Without a player both grids are given empty lists.
void EquipmentSetUI::OnBagTabChangeCompleted(int32_t index) {
  if (index == TAB_BAG_COLLECTION) return OnCollectionTabChangeCompleted(0);
  if (index != TAB_BAG_EQUIPMENT) return;
  ItemWidgetServices::SetIconFocus(nullptr);
  const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
  const auto held = [&](ItemContainerKind kind) {
    const ICharacterItems* items = player ? player->GetItemContainer(kind) : nullptr;
    return items ? items->GetEquipments() : std::vector<EquipmentPtr>();
  };
  if (IngredientUI* worn = equippedUI.get()) {
    std::vector<EquipmentPtr> base = held(ItemContainerKind::Equipment);
    // Works on the copy returned by held, so filtering out looks and other items from the worn
    // grid doesn't touch the container.
    std::erase_if(base, [](const EquipmentPtr& e) { return !e || !e->IsBaseEquipment(); });
    worn->Load(base, true);
  }
  if (IngredientUI* bag = inventoryUI.get()) bag->LoadHeld(held(ItemContainerKind::Inventory), true);
}

// Gathers the looks of the tab's type, worn ones first and then those in the collection. An index
// without a type changes nothing.
void EquipmentSetUI::OnCollectionTabChangeCompleted(int32_t index) {
  const std::optional<EquipmentType> type = CollectionTabType(index);
  if (!type) return;
  currentCollections.clear();
  if (const PlayerBehavior* player = ItemWidgetServices::LocalPlayer())
    for (ItemContainerKind kind : {ItemContainerKind::Equipment, ItemContainerKind::Collection})
      if (const ICharacterItems* items = player->GetItemContainer(kind))
        for (const auto& e : items->GetEquipments())
          if (e && e->equipmentType == *type) currentCollections.push_back(e);
  if (IngredientUI* grid = collectionGrids[static_cast<size_t>(index)].get()) grid->Load(currentCollections, true);
}

// Takes over newly confirmed data for the open set. The working copy is restored along with the
// display, since the next edit starts from it and ShowItem checks it for items already in the set.
void EquipmentSetUI::UpdateSetData(int32_t setIndex) {
  if (setIndex == currentEquipmentSetTabIndex) {
    RestoreWorkingSet(setIndex);
    SwitchToSet(setIndex);
  }
}

// Goes through the tab widget where there is one, so its selected tab follows; otherwise the
// change is handled directly.
void EquipmentSetUI::MoveToCorrectEquipmentSetTab(int32_t setIndex) {
  const ISession* session = SetSession();
  if (!session || setIndex < 0 || static_cast<size_t>(setIndex) >= session->equipmentSetDatas().size()) return;
  if (TabsUI* tabs = equipmentSetTabs.get()) {
    tabs->SetTab(setIndex);
  } else {
    OnEquipmentSetTabChange(setIndex);
  }
}

// Ignores the tab already shown; loading it again would replace the edits on screen with the
// confirmed set.
void EquipmentSetUI::OnEquipmentSetTabChange(int32_t index) {
  if (index != currentEquipmentSetTabIndex) SwitchToSet(index);
}

// Decides whether a tab may open. False can also mean "not yet": a dialog is shown and its answer
// clicks the tab again. For example, with set 0 edited and tab 1 tapped, confirming saves set 0,
// clears the change flag and clicks tab 1, which now passes. The check for the third set comes
// first, so a player without the bonus gets that dialog even with unsaved edits.
bool EquipmentSetUI::CanChangeTabEquipmentSet(int32_t nextTabIndex) {
  const ISession* session = SetSession();
  if (nextTabIndex == TAB_EQUIPMENT_SET_3 &&
      (!session || session->GetVipStatValue(BM::VipBonusType::EquipmentSet3) <= 0)) {
    // On confirmation the edits are dropped before the host closes, and the purchase opens last.
    ItemWidgetServices::Confirm(kThirdSetDialog,
                                [this] {
                                  ResetOnCloseNotSave();
                                  if (closeHost_) closeHost_();
                                  if (openBuyThirdSet) openBuyThirdSet();
                                },
                                {});
    return false;
  }
  if (!hasChangeInEquipmentSet_) return true;
  // Held by value in the callbacks, so the answer applies to the set that was open when the
  // question was asked.
  const int32_t current = currentEquipmentSetTabIndex;
  const auto retry = [this, nextTabIndex] {
    if (TabsUI* tabs = equipmentSetTabs.get()) tabs->OnTabButtonClicked(nextTabIndex);
  };
  ItemWidgetServices::Confirm(
      kUnsavedDialog,
      [this, current, retry] {
        // Has to precede the retry: it clears the change flag, and with the flag still set the
        // same question would come up again.
        OnClickSaveSet(current);
        retry();
      },
      [this, current, retry] {
        RestoreWorkingSet(current);
        SetSaveButton(current, false);
        hasChangeInEquipmentSet_ = false;
        retry();
      });
  return false;
}

// Resets a working copy to the confirmed set, with fresh copies of its entries, and looks its
// items up again. Without a confirmed set the working copy ends up empty and keeps its id. An
// index out of range, such as -1 after OnClosed, does nothing.
void EquipmentSetUI::RestoreWorkingSet(int32_t setIndex) {
  if (setIndex < 0 || static_cast<size_t>(setIndex) >= equipmentSetDatas.size()) return;
  const SetPtr confirmed = ConfirmedSet(setIndex);
  EquipmentSetData& working = *equipmentSetDatas[static_cast<size_t>(setIndex)];
  working.equipmentInSets.clear();
  if (confirmed) {
    working.id = confirmed->id;
    for (const auto& entry : confirmed->equipmentInSets)
      if (entry) working.equipmentInSets.push_back(std::make_shared<BM::EquipmentInSet>(*entry));
  }
  auto& resolved = equipmentsInSets[static_cast<size_t>(setIndex)];
  resolved.clear();
  for (const auto& item : EquipmentSetRules::Resolve(working, &FindOwned)) resolved.push_back(item);
}

void EquipmentSetUI::ResetOnCloseNotSave() {
  RestoreWorkingSet(currentEquipmentSetTabIndex);
  hasChangeInEquipmentSet_ = false;
  for (int i = 0; i < kSets; ++i) SetSaveButton(i, false);
}

void EquipmentSetUI::OnClosed() {
  currentPreviewEquipments.clear();
  // -1 matches no tab, so the next opening counts as a change of tab.
  currentEquipmentSetTabIndex = -1;
  if (TabsUI* tabs = equipmentSetTabs.get()) tabs->SetTabDefault(TAB_EQUIPMENT_SET_1);
}

// The one step behind both putting in and taking out. It updates the working set, redraws it and
// marks it as changed; nothing is sent until OnClickSaveSet. Returns the item that left the set,
// or null if none did or the request was refused.
EquipmentSetUI::EquipmentPtr EquipmentSetUI::SetEquipmentInEquipmentSetDatas(int32_t setIndex, const EquipmentPtr& item,
                                                                             bool isAdd) {
  if (setIndex < 0 || static_cast<size_t>(setIndex) >= equipmentSetDatas.size() || !item ||
      !LookCommands::IsSetType(item->equipmentType))
    return nullptr;
  EquipmentSetData& set = *equipmentSetDatas[static_cast<size_t>(setIndex)];
  auto& resolved = equipmentsInSets[static_cast<size_t>(setIndex)];
  // Looked up afresh before the change, because the player's items may have come or gone since the
  // list was last built.
  resolved = EquipmentSetRules::Resolve(set, &FindOwned);
  EquipmentPtr displaced = EquipmentSetRules::Place(set, resolved, item, isAdd);
  ShowSet(setIndex, resolved, set);
  ShowPreviewStats(resolved);
  if (item->equipmentType == EquipmentType::Horse || item->equipmentType == EquipmentType::Pet) {
    // A new mount or pet is a new body.
    LoadPreviewBody();
  } else if (PreviewCharacterUi* preview = equipmentSetPreview.get()) {
    // Other types keep the body and only reload its looks. They are taken from
    // currentPreviewEquipments, which ShowPreviewStats has just refreshed, so the active skins
    // stay on.
    std::vector<PreviewCharacterUi::VisualPtr> looks;
    for (const auto& e : currentPreviewEquipments)
      if (e) looks.push_back(std::make_shared<BM::EquipmentVisual>(*e));
    preview->ReloadPlayerBodyEquipmentSet(looks);
  }
  hasChangeInEquipmentSet_ = true;
  SetSaveButton(setIndex, true);
  return displaced;
}

// Acts on the open tab. Items CanTake refuses are dropped silently, which also covers a null
// shownItem.
void EquipmentSetUI::PutIn(const EquipmentPtr& item, bool isAdd) {
  if (!CanTake(item)) return;
  SetEquipmentInEquipmentSetDatas(currentEquipmentSetTabIndex, item, isAdd);
}

void EquipmentSetUI::OnClickEquip() {
  PutIn(shownItem, true);
  if (ItemView* view = itemView.get()) view->Close();
}

void EquipmentSetUI::OnClickUnEquip() {
  PutIn(shownItem, false);
  if (ItemView* view = itemView.get()) view->Close();
}

// Sends the ids of the working set together with the set's own id.
void EquipmentSetUI::OnClickSaveSet(int32_t setIndex) {
  if (setIndex < 0 || static_cast<size_t>(setIndex) >= equipmentSetDatas.size()) return;
  const EquipmentSetData& set = *equipmentSetDatas[static_cast<size_t>(setIndex)];
  if (PlayerBehavior* player = ItemWidgetServices::LocalPlayer())
    LookCommands::RequestSaveEquipmentSet(*player, EquipmentSetRules::IdsToSave(set, &FindOwned), set.id.str(),
                                          ItemActions::ApiToken());
  // Cleared at once and not on a reply, which lets the tab change waiting in
  // CanChangeTabEquipmentSet go ahead.
  hasChangeInEquipmentSet_ = false;
  SetSaveButton(setIndex, false);
}

// Opens the detail of an item and remembers it for the use and sell buttons. Items without an id,
// and those that are neither collection looks nor base equipment, leave the detail as it was.
void EquipmentSetUI::ShowItem(const EquipmentPtr& item, bool fromSet) {
  if (!item || item->id.empty()) return;
  const bool collection = item->IsCollection();
  if (!collection && !item->IsBaseEquipment()) return;
  shownItem = item;
  if (ItemView* view = itemView.get()) view->LoadData(item);
  if (ItemCraftOutputUI* output = itemCraftOutputUI.get()) {
    // Only a mount skin shows what it was crafted from.
    const bool shown = item->equipmentType == EquipmentType::SkinHorse && output->DisplayCraftOutputIcon(*item);
    if (!shown) output->SetActiveIcon(false);
  }
  if (platform::Text* line = textCollection.get()) {
    const PlayerBehavior* player = ItemWidgetServices::LocalPlayer();
    // The counts of valid looks come from the worn container, so the progress line needs that
    // container to offer ICharacterEquipments.
    const auto* worn =
        player ? dynamic_cast<const ICharacterEquipments*>(player->GetItemContainer(ItemContainerKind::Equipment))
               : nullptr;
    std::optional<EquipmentSetRules::CollectionLine> progress;
    if (collection && worn)
      progress = EquipmentSetRules::CollectionProgress(
          item->equipmentType,
          {static_cast<int32_t>(worn->CollectionsValid().size()),
           static_cast<int32_t>(worn->CollectionsValidPet().size()),
           static_cast<int32_t>(worn->CollectionsValidEmote().size()), worn->SkinHorseValid() != nullptr});
    if (progress) {
      line->SetText(progress->text);
      // A collection not yet full gives none of its stats: its rows are greyed.
      ItemView* view = itemView.get();
      if (ItemInfoUI* info = view ? view->itemInfoUi.get() : nullptr)
        for (const auto& row : info->statUIs)
          if (StatUI* stat = row.get()) progress->complete ? stat->SetDefaultMaterial() : stat->SetGreyMaterial();
    }
    line->gameObject().SetActive(collection);
  }
  if (platform::Button* use = useButton.get()) {
    use->gameObject().SetActive(!fromSet);
    if (!fromSet) {
      const int32_t tab = currentEquipmentSetTabIndex;
      bool inSet = false;
      if (tab >= 0 && static_cast<size_t>(tab) < equipmentsInSets.size())
        for (const auto& e : equipmentsInSets[static_cast<size_t>(tab)])
          inSet = inSet || (e && e->id.str() == item->id.str());
      // An item already in the open working set can't be put in again. The comparison is by id,
      // since the working list may hold copies and not the tapped object itself.
      use->SetInteractable(!inSet);
      if (platform::Text* text = useButtonText.get()) text->SetText(UIManager::GetDialog(kPutInDialog));
    }
  }
  // Exactly one of the two actions is offered: taking out for an item tapped in the set, putting
  // in for one tapped in the bag or a collection.
  if (platform::Button* sell = sellButton.get()) sell->gameObject().SetActive(fromSet);
}
