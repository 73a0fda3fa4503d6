/*
 * Builds the widgets of the building window and of the building list window in code, then hands
 * each tree to a layout table for placing. Add creates the panels and buttons under a Controls
 * object and stores them in a BuildingMirror component there. Data flows from the tabs' plain
 * state to the widgets in the mirror's Update, while a press flows the other way, through a
 * listener that looks up the tab again and calls its handler. Both directions address entries by
 * the same index, so a cell and its handler must agree on list and position.
 */
#include "uiscene/BuildingControls.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "clans/placement/BuildingListView.h"
#include "clans/rules/ClanPetStableHelper.h"
#include "clans/ui/BuildingForgeTabUI.h"
#include "clans/ui/BuildingGeneralTabUI.h"
#include "clans/ui/BuildingInfoUI.h"
#include "clans/ui/BuildingPetStableTabUI.h"
#include "clans/ui/BuildingStorageTabUI.h"
#include "clans/ui/BuildingView.h"
#include "data/records/DataHubQueries.h"
#include "data/records/Equipment.h"
#include "items/ui/StatUI.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Service.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/ScrollRect.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBuilder.h"
#include "ui/UIElementHost.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/ports/IUIResourceDatabase.h"
#include "uiscene/Captions.h"
#include "uiscene/WindowLayout.h"
#include "uiscene/WindowLook.h"

namespace building_controls {

namespace {

namespace BM = KDR::DataModels::BaseModels;
using platform::GameObject;
using window_layout::Flow;
using window_layout::Role;

// Bounds both the part rows built in Add and the rows read in Update. A part at a position past
// this count has no widgets, so it is neither shown nor upgradable from this panel.
constexpr std::size_t kPartRows = BuildingGeneralTabUI::kDefaultRows;
// The stable's slots the tab shows at most.
constexpr std::size_t kStableSlots = 6;
// The items of each side of the storage tab shown at most.
constexpr std::size_t kStorageCells = 8;
// The forge's outputs and the bag's ingredients its craft page shows at most.
constexpr std::size_t kForgeOutputs = 6, kForgeCells = 8;

// The stat totals the general tab shows at most, beside the health: a building's parts carry one or
// two stats each, and a building three at most.
constexpr std::size_t kStatCells = 3;

// A part's row: its name, and its upgrade naming the price with the price's currency beside it.
constexpr window_layout::Spot kPartSpots[] = {
    {.path = "Name", .role = Role::Label},
    {.path = "Upgrade",
     .role = Role::Button,
     .caption = caption::kUpgrade,
     .height = 72,
     .width = 300,
     .flow = Flow::Beside},
    {.path = "CostIcon", .role = Role::Icon, .height = 56, .width = 56, .flow = Flow::Beside},
};
// The inner table for a row of the Parts list. Its paths repeat the names Add gives the children
// of Part0, Part1 and so on, so renaming a child means changing both places.
constexpr window_layout::Table kPart{.spots = kPartSpots, .padding = 0};
// A stat total: the stat's picture and the sum its parts add up to.
constexpr window_layout::Spot kStatSpots[] = {
    {.path = "Icon", .role = Role::Icon, .height = 48, .width = 48},
    {.path = "Value", .role = Role::Label, .flow = Flow::Beside},
};
constexpr window_layout::Table kStat{.spots = kStatSpots, .padding = 4};
// Health, Stats, Protection and Parts carry no caption because their content comes from the
// mirror. Protect and EndProtection are laid with Flow::Over, and Update shows each by its own
// flag of the tab's protection state.
constexpr window_layout::Spot kGeneralSpots[] = {
    {.path = "HealthLabel", .role = Role::Label, .caption = caption::kHealth, .width = 180},
    {.path = "Health", .role = Role::Value, .width = 200, .flow = Flow::Beside},
    {.path = "Stats",
     .role = Role::Grid,
     .height = 56,
     .width = -1,
     .flow = Flow::Beside,
     .inner = &kStat,
     .cell = {160, 52}},
    {.path = "Protection", .role = Role::Label},
    {.path = "Repair", .role = Role::Button, .caption = caption::kRepair},
    {.path = "Destroy", .role = Role::Button, .caption = caption::kRemove, .flow = Flow::Beside},
    {.path = "Protect", .role = Role::Button, .caption = caption::kProtect},
    {.path = "EndProtection", .role = Role::Button, .caption = caption::kEndProtection, .flow = Flow::Over},
    {.path = "Parts", .role = Role::List, .height = -1, .inner = &kPart, .cell = {0, 80}},
};
constexpr window_layout::Table kGeneral{.spots = kGeneralSpots, .padding = 0};
// The slots carry no caption here, since MirrorStable writes each one's label from its content.
// The buttons below them are shown or hidden one by one from the tab's state, so a given moment
// usually offers a few of them.
constexpr window_layout::Spot kStableSpots[] = {
    {.path = "Slots", .role = Role::List, .height = -1, .cell = {0, 80}},
    {.path = "PutEgg", .role = Role::Button, .caption = caption::kPutEggIn},
    {.path = "Care", .role = Role::Button, .caption = caption::kCare, .flow = Flow::Beside},
    {.path = "AddIngredient", .role = Role::Button, .caption = caption::kAddIngredient},
    {.path = "Feed", .role = Role::Button, .caption = caption::kFeed, .flow = Flow::Beside},
    {.path = "SpeedUp", .role = Role::Button, .caption = caption::kSpeedUp},
    {.path = "GetPet", .role = Role::Button, .caption = caption::kTakePet, .flow = Flow::Beside},
};
constexpr window_layout::Table kStable{.spots = kStableSpots, .padding = 0};
// Lock has no caption on purpose: MirrorStorage writes its text, which switches between locking
// and unlocking. A fixed caption would be right for one of the two states at most.
constexpr window_layout::Spot kStorageSpots[] = {
    {.path = "Items", .role = Role::Button, .caption = caption::kItems},
    {.path = "Ingredients", .role = Role::Button, .caption = caption::kIngredientBag, .flow = Flow::Beside},
    {.path = "Stored", .role = Role::List, .height = -1, .cell = {0, 64}},
    {.path = "Mine", .role = Role::List, .height = -1, .flow = Flow::Beside, .cell = {0, 64}},
    {.path = "Take", .role = Role::Button, .caption = caption::kTake},
    {.path = "Lock", .role = Role::Button, .flow = Flow::Beside},
};
constexpr window_layout::Table kStorage{.spots = kStorageSpots, .padding = 0};
// Outputs and Ingredients are laid with Flow::Over because they belong to two steps of the same
// panel. MirrorForge never activates both in one pass: the outputs need the craft page closed, and
// the ingredients need it open.
constexpr window_layout::Spot kForgeSpots[] = {
    {.path = "Outputs", .role = Role::List, .height = -1, .cell = {0, 64}},
    {.path = "Ingredients", .role = Role::List, .height = -1, .flow = Flow::Over, .cell = {0, 64}},
    {.path = "Chance", .role = Role::Label},
    {.path = "Cost", .role = Role::Label, .flow = Flow::Beside},
    {.path = "Craft", .role = Role::Button, .caption = caption::kCraft},
    {.path = "Back", .role = Role::Button, .caption = caption::kBack, .flow = Flow::Beside},
};
constexpr window_layout::Table kForge{.spots = kForgeSpots, .padding = 0};
// An offered building: its picture, name and price over its description and build button.
constexpr window_layout::Spot kEntrySpots[] = {
    {.path = "Icon", .role = Role::Icon, .height = 64, .width = 64},
    {.path = "Name", .role = Role::Heading, .width = -1, .flow = Flow::Beside},
    {.path = "Cost", .role = Role::Value, .width = 160, .flow = Flow::Beside},
    {.path = "CostIcon", .role = Role::Icon, .height = 48, .width = 48, .flow = Flow::Beside},
    {.path = "Description", .role = Role::Text, .height = -1, .width = -1},
    {.path = "Build", .role = Role::Button, .caption = caption::kBuild, .width = 220, .flow = Flow::Beside},
};
constexpr window_layout::Table kEntry{.spots = kEntrySpots, .padding = 8};
// The height used for the cell of the building list below. Changing the rows of the entry table
// above may call for a change here too, as the entry has to fit into this height.
constexpr float kEntryHeight = 200;
// Title, Close and the two labels have captions. Diamonds and Buildings have none, since AddList
// registers those two texts with the window's UIElementHost, which supplies their values. The Gap
// spot has no path because no child stands for it.
constexpr window_layout::Spot kListSpots[] = {
    {.path = "Title", .role = Role::Title, .caption = caption::kBuild, .width = -3},
    {.path = "Close", .role = Role::Button, .caption = caption::kClose, .width = 200, .flow = Flow::Beside},
    // Each figure beside its label, the two pairs apart: an amount at the right of its half ran
    // into the next label.
    {.path = "DiamondsLabel", .role = Role::Label, .caption = caption::kDiamonds, .width = 200},
    {.path = "Diamonds", .role = Role::Label, .width = -1, .flow = Flow::Beside},
    {.role = Role::Gap, .width = 60, .flow = Flow::Beside},
    {.path = "BuildingsLabel", .role = Role::Label, .caption = caption::kBuildings, .width = 200, .flow = Flow::Beside},
    {.path = "Buildings", .role = Role::Label, .width = -1, .flow = Flow::Beside},
    {.path = "List", .role = Role::List, .height = -1, .inner = &kEntry, .cell = {0, kEntryHeight}},
};
constexpr window_layout::Table kList{.spots = kListSpots, .panel = {1000, 1600}, .landscape = {1500, 1000}};

// The paths repeat the names in kTabNames, which Add uses to create the buttons. A name changed in
// one of the two must be changed in the other.
constexpr window_layout::Spot kTabSpots[] = {
    {.path = "TabGeneral", .role = Role::Button, .caption = caption::kGeneral},
    {.path = "TabStorage", .role = Role::Button, .caption = caption::kStorage},
    {.path = "TabPetStable", .role = Role::Button, .caption = caption::kPetStable},
    {.path = "TabForge", .role = Role::Button, .caption = caption::kForge},
};
constexpr window_layout::Table kTabBar{.spots = kTabSpots, .padding = 0};
// The four tab panels follow the tab bar, the last three laid with Flow::Over. Nothing here picks
// the visible one: each panel is switched by the shown flag of its own tab in BuildingMirror.
constexpr window_layout::Spot kControlSpots[] = {
    {.path = "BuildingName", .role = Role::Title},
    {.path = "TabBar", .role = Role::Tabs, .inner = &kTabBar},
    {.path = "General", .role = Role::Group, .height = -1, .inner = &kGeneral},
    {.path = "PetStable", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kStable},
    {.path = "Storage", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kStorage},
    {.path = "Forge", .role = Role::Group, .height = -1, .flow = Flow::Over, .inner = &kForge},
    {.path = "CloseWindow", .role = Role::Button, .caption = caption::kClose},
};
constexpr window_layout::Table kControls{.spots = kControlSpots, .panel = {1000, 1400}, .landscape = {1500, 1000}};

// The position in this array is the tab number: Add passes it to OnTabChange and Update reads
// tabVisible with it, so the order must follow BuildingInfoUI's numbering. If kTabCount grew
// beyond the four names here, the extra entries would be null pointers and Add would pass them on
// as button names.
constexpr std::array<const char*, BuildingInfoUI::kTabCount> kTabNames = {"TabGeneral", "TabStorage", "TabPetStable",
                                                                          "TabForge"};

// Switches the whole object that holds the part, not the component alone. A null part is ignored,
// and an object already in the wanted state is left alone, so the mirror can call this on each
// Update without repeated SetActive calls.
void SetShown(platform::Component* part, bool shown) {
  if (part && part->gameObject().activeSelf() != shown) part->gameObject().SetActive(shown);
}

// Compares first for the same reason as SetShown: the mirror calls it over and over with mostly
// unchanged values. A null text is ignored, which also covers a button without a text child.
void SetText(platform::Text* text, const std::string& value) {
  if (text && text->text() != value) text->SetText(value);
}

// The picture the resource table gives, set only when it changed.
template <class Pick>
void SetSprite(platform::Image* image, Pick pick) {
  // Without an image or a resource table the current picture stays as it is, and pick is not
  // called. The lookup itself runs on each call; what the comparison saves is setting the same
  // sprite again.
  const IUIResourceDatabase* db = platform::Service<IUIResourceDatabase>::Get();
  if (!image || !db) return;
  const platform::SpriteRef sprite = pick(*db);
  if (image->sprite() != sprite) image->SetSprite(sprite);
}

// An item's card name in the player's language, with a note after it when one is given.
std::string ItemName(int32_t itemId, int32_t note = window_layout::kNoCaption) {
  // An id without a card gives an empty name instead of failing. The note still follows it: a card
  // named N with a note text T gives "N (T)", and a missing card with the same note gives " (T)".
  const auto card = BM::FindCard(itemId);
  std::string name = card ? card->GetName(UIManager::GetLanguageID()).str() : std::string();
  if (note != window_layout::kNoCaption) name += " (" + UIManager::GetDialog(note) + ")";
  return name;
}

// What the window's tab host and general tab hold as plain state, on the controls.
class BuildingMirror : public platform::Component {
 public:
  // Set by Add right after the component is created. Update returns early while it yields null, so
  // the rest of the component does not need its own check of the window.
  platform::Ref<BuildingView> view;
  std::array<platform::Ref<platform::Button>, BuildingInfoUI::kTabCount> tabs;
  platform::Ref<GameObject> general;
  platform::Ref<platform::Text> name, health, protection;
  platform::Ref<platform::Button> repair, destroy, protect, endProtection;
  // These four arrays run in parallel with the general tab's rows: index i is the same part in
  // each of them and in the upgrade handler that Add binds with i.
  std::array<platform::Ref<GameObject>, kPartRows> partRows;
  std::array<platform::Ref<platform::Text>, kPartRows> partNames;
  std::array<platform::Ref<platform::Button>, kPartRows> upgrades;
  std::array<platform::Ref<platform::Image>, kPartRows> upgradeIcons;
  std::array<platform::Ref<GameObject>, kStatCells> statCells;
  std::array<platform::Ref<platform::Image>, kStatCells> statIcons;
  std::array<platform::Ref<platform::Text>, kStatCells> statValues;

  // The stats the parts add up to, in the stats' order, each shown while above 0.
  void MirrorStats(const BuildingGeneralTabUI& tab) {
    // Counts filled cells apart from the widgets, so a hidden stat leaves no hole. With four
    // widgets whose shown flags are no, yes, no, yes, the second goes to cell 0 and the fourth to
    // cell 1. Once kStatCells cells are filled, further shown stats are skipped.
    std::size_t cell = 0;
    for (const BuildingGeneralTabUI::StatWidget& widget : tab.statWidgets) {
      if (!widget.shown || cell >= kStatCells) continue;
      SetSprite(statIcons[cell].get(), [&](const IUIResourceDatabase& db) { return db.StatSprite(widget.type); });
      SetText(statValues[cell].get(), StatUI::GetText(widget.type, widget.sum));
      if (GameObject* g = statCells[cell].get(); g && !g->activeSelf()) g->SetActive(true);
      ++cell;
    }
    // Goes on from where the loop above stopped and hides the cells left over. Without it, a stat
    // that dropped out would keep its last picture and value on the screen.
    for (; cell < kStatCells; ++cell)
      if (GameObject* g = statCells[cell].get(); g && g->activeSelf()) g->SetActive(false);
  }
  // The object is the whole stable panel; the slot buttons follow the positions of the tab's
  // slots, and the remaining buttons are actions on the selection.
  platform::Ref<GameObject> stable;
  std::array<platform::Ref<platform::Button>, kStableSlots> slots;
  platform::Ref<platform::Button> putEgg, care, addIngredient, feed, speedUp, getPet;

  platform::Ref<GameObject> storage;
  std::array<platform::Ref<platform::Button>, kStorageCells> stored, mine;
  platform::Ref<platform::Button> take, lock;

  // Fills one side of the storage tab. Cell i stands for items[i], and the press handlers in Add
  // read the list with the same i, so a null entry hides its cell but must not shift the later
  // ones up.
  static void MirrorCells(std::array<platform::Ref<platform::Button>, kStorageCells>& cells,
                          const BagEquipmentList& items) {
    // With 3 items, cells 0 to 2 are shown and 3 to 7 hidden. With 10 items, the last two get no
    // cell.
    for (std::size_t i = 0; i < kStorageCells; ++i) {
      const auto* item = i < items.size() ? items[i].get() : nullptr;
      SetShown(cells[i].get(), item != nullptr);
      if (item && cells[i])
        SetText(cells[i]->gameObject().GetComponentInChildren<platform::Text>(true),
                ItemName(item->itemId,
                         item->state == BM::EquipmentState::Lock ? caption::kLocked : window_layout::kNoCaption));
    }
  }

  // The storage tab: the clan's items and the player's of the bag tab chosen, and the item view's
  // actions.
  void MirrorStorage(BuildingStorageTabUI* tab) {
    const bool shown = tab && tab->shown;
    // The panel is switched before the early return, so that a closed or absent tab really hides
    // it. The cells inside keep their old content until the tab is shown again.
    if (GameObject* g = storage.get(); g && g->activeSelf() != shown) g->SetActive(shown);
    if (!shown) return;
    // Picks the pair of lists for both sides at once. The items lambda in Add makes the same
    // choice for the presses; if the two differed, a tap would act on another item than the one
    // displayed.
    const bool items = tab->tabIndex == BuildingStorageTabUI::kInventoryTab;
    MirrorCells(stored, items ? tab->storageInventory.items : tab->storageIngredient.items);
    MirrorCells(mine, items ? tab->playerInventory : tab->playerIngredient);
    // Take needs an item in the open view, the same condition its press handler checks again. Lock
    // depends on the tab's own lockControlShown flag instead.
    SetShown(take.get(), tab->itemViewOpen && tab->itemViewItem);
    SetShown(lock.get(), tab->itemViewOpen && tab->lockControlShown);
    // The label names what a press would do, not the present state: a locked item reads as
    // kUnlock, an unlocked one as kLock.
    if (lock)
      SetText(lock->gameObject().GetComponentInChildren<platform::Text>(true),
              UIManager::GetDialog(tab->lockIconLocked ? caption::kUnlock : caption::kLock));
  }

  platform::Ref<GameObject> forge, outputList, ingredientList;
  std::array<platform::Ref<platform::Button>, kForgeOutputs> outputs;
  std::array<platform::Ref<platform::Button>, kForgeCells> ingredients;
  platform::Ref<platform::Text> chance, cost;
  platform::Ref<platform::Button> craft, back;

  // The forge tab: the picker's outputs, then the craft page with the bag's ingredients (each
  // marked once placed), the chance, the cost and the craft.
  void MirrorForge(BuildingForgeTabUI* tab) {
    const bool shown = tab && tab->shown;
    if (GameObject* g = forge.get(); g && g->activeSelf() != shown) g->SetActive(shown);
    if (!shown) return;
    // The craft page wins when both flags are set: with pickerShown and craftPageShown true,
    // picking is false and the ingredient list is shown instead of the outputs.
    const bool picking = tab->pickerShown && !tab->craftPageShown;
    if (GameObject* g = outputList.get(); g && g->activeSelf() != picking) g->SetActive(picking);
    for (std::size_t i = 0; i < kForgeOutputs; ++i) {
      SetShown(outputs[i].get(), i < tab->outputEntries.size());
      if (i < tab->outputEntries.size() && outputs[i])
        SetText(outputs[i]->gameObject().GetComponentInChildren<platform::Text>(true), ItemName(tab->outputEntries[i]));
    }
    const bool page = tab->craftPageShown;
    if (GameObject* g = ingredientList.get(); g && g->activeSelf() != page) g->SetActive(page);
    for (std::size_t i = 0; i < kForgeCells; ++i) {
      // One branch is a list element and the other nullptr, so the conditional yields a temporary
      // handle, which the const reference keeps alive for this pass of the loop. An index past the
      // end thus looks just like an empty entry.
      const auto& item = i < tab->playerIngredient.size() ? tab->playerIngredient[i] : nullptr;
      SetShown(ingredients[i].get(), page && item != nullptr);
      if (!page || !item || !ingredients[i]) continue;
      // Looks for the item's own handle among the slots, not for its itemId, so placing one item
      // isn't decided by another item that merely shares its card.
      const bool placed =
          std::find(tab->ingredientSlots.begin(), tab->ingredientSlots.end(), item) != tab->ingredientSlots.end();
      SetText(ingredients[i]->gameObject().GetComponentInChildren<platform::Text>(true),
              ItemName(item->itemId, placed ? caption::kPlaced : window_layout::kNoCaption));
    }
    SetShown(chance.get(), page);
    SetShown(cost.get(), page);
    SetText(chance.get(), tab->successChanceText);
    SetText(cost.get(), tab->costText);
    // Hiding the button while craftPending is set keeps a second press from starting another craft
    // before the first is settled.
    SetShown(craft.get(), page && tab->craftButtonEnabled && !tab->craftPending);
    SetShown(back.get(), page);
  }

  // The pet stable tab: a button a slot, and the actions its state offers.
  void MirrorStable(BuildingPetStableTabUI* tab) {
    const bool shown = tab && tab->shown;
    if (GameObject* g = stable.get(); g && g->activeSelf() != shown) g->SetActive(shown);
    if (!shown) return;
    // An empty slot stays visible as long as the tab has it, unlike an empty storage cell, because
    // tapping it is how an egg gets put in. With 4 slots in the tab, buttons 0 to 3 are shown and
    // 4 and 5 hidden.
    for (std::size_t i = 0; i < kStableSlots; ++i) {
      SetShown(slots[i].get(), i < tab->slots.size());
      if (i >= tab->slots.size() || !slots[i]) continue;
      const auto* item = tab->slots[i].item.get();
      // The null check comes first, so IsEgg gets an existing item. No item gives kEmpty, an egg
      // gives kEggReady or kEgg depending on canHatch, and whatever else lies in the slot counts
      // as a pet.
      const int32_t label = !item ? caption::kEmpty
                            : ClanPetStableHelper::IsEgg(item)
                                ? (tab->slots[i].canHatch ? caption::kEggReady : caption::kEgg)
                                : caption::kPet;
      SetText(slots[i]->gameObject().GetComponentInChildren<platform::Text>(true), UIManager::GetDialog(label));
    }
    SetShown(putEgg.get(), !tab->pointedEggs.empty());
    // Care opens the feed panel, so it gives way to AddIngredient once that panel is shown. Feed
    // joins in when at least one ingredient has been chosen.
    const bool egg = tab->selectedEgg && ClanPetStableHelper::IsEgg(tab->selectedEgg.get());
    SetShown(care.get(), egg && !tab->feedPanelShown);
    SetShown(addIngredient.get(), tab->feedPanelShown);
    SetShown(feed.get(), tab->feedPanelShown && !tab->feedIngredients.empty());
    SetShown(speedUp.get(), tab->speedUpButtonShown && !tab->speedUpPending);
    SetShown(getPet.get(), tab->getPetButtonShown);
  }

  // Copies the tabs' state to the widgets. The component sits on Controls, which this code never
  // deactivates, and not on one of the panels it hides, so hiding a panel doesn't take away the
  // object that has to show it again.
  void Update() override {
    BuildingView* v = view.get();
    BuildingInfoUI* info = v ? v->buildingInfoUI.get() : nullptr;
    BuildingGeneralTabUI* tab = info ? info->generalUI.get() : nullptr;
    if (!tab) return;
    // The other three tabs are mirrored before the general tab's early return below. Placed after
    // it, their panels would go without updates whenever the general tab is not the one shown.
    MirrorStable(info->petStableUI.get());
    MirrorStorage(info->storageUI.get());
    MirrorForge(info->forgeUI.get());
    // The buttons show when the building offers two tabs or more.
    int32_t offered = 0;
    // Counts the visible tabs before any button is shown. With flags yes, no, yes, no the count is
    // 2 and buttons 0 and 2 appear; with a single visible tab all four stay hidden, as there is
    // nothing to switch to.
    for (bool visible : info->tabVisible) offered += visible ? 1 : 0;
    const bool bar = offered > 1;
    for (std::size_t i = 0; i < tabs.size(); ++i) SetShown(tabs[i].get(), bar && info->tabVisible[i]);
    if (GameObject* g = general.get(); g && g->activeSelf() != tab->shown) g->SetActive(tab->shown);
    // Written before the early return because the heading stands above all the tabs. A building
    // without a name shows the clan's name alone, otherwise both are joined by two spaces.
    SetText(name.get(), tab->buildingName.empty() ? tab->clanName : tab->buildingName + "  " + tab->clanName);
    // The rest belongs to the general panel, which was switched just above, so its texts can wait
    // until the tab is shown again.
    if (!tab->shown) return;
    SetText(health.get(), tab->currentHP);
    // One text serves two purposes: the protection's text while protectionUIShown is set, the
    // preparation's text otherwise.
    SetText(protection.get(), tab->protectionUIShown ? tab->protectionText : tab->preparationText);
    SetShown(repair.get(), tab->repairShown);
    SetShown(destroy.get(), tab->destroyShown);
    SetShown(protect.get(), tab->protection.protect);
    SetShown(endProtection.get(), tab->protection.endProtection);
    MirrorStats(*tab);
    for (std::size_t i = 0; i < kPartRows; ++i) {
      // A row past the end of the tab's list counts as closed, so rows left from a building with
      // more parts disappear. The size test must come first, as it guards the index.
      const bool open = i < tab->rows.size() && tab->rows[i].open;
      if (GameObject* row = partRows[i].get(); row && row->activeSelf() != open) row->SetActive(open);
      if (!open) continue;
      // A level counts from 1 on the screen; the upgrade names what it costs.
      SetText(partNames[i].get(), ItemName(tab->rows[i].itemId) + " " + UIManager::GetDialog(caption::kLevel) + " " +
                                      std::to_string(tab->rows[i].level + 1));
      SetShown(upgrades[i].get(), tab->rows[i].upgradeShown);
      SetShown(upgradeIcons[i].get(), tab->rows[i].upgradeShown);
      if (platform::Button* upgrade = upgrades[i].get(); upgrade && tab->rows[i].upgradeShown) {
        // Costs up to 9999 are printed in full and larger ones go through BigValue: 9999 appears
        // as "9999", while 10000 is handed over for formatting.
        const int32_t cost = tab->rows[i].upgradeCost;
        SetText(upgrade->gameObject().GetComponentInChildren<platform::Text>(true),
                UIManager::GetDialog(caption::kUpgrade) + " " +
                    (cost > 9999 ? UIExtension::BigValue(static_cast<float>(cost), false) : std::to_string(cost)));
        SetSprite(upgradeIcons[i].get(), [&](const IUIResourceDatabase& db) {
          return db.CurrencySprite(static_cast<BM::CurrencyID>(tab->rows[i].upgradeCurrency));
        });
      }
    }
  }
};

// Creates a button whose action receives the window and its info. The action is copied into the
// listener, so it must capture small values such as an index and not references to locals of Add.
template <class Action>
platform::Button* Button(GameObject& parent, const char* name, const char* label, BuildingView& view, Action action) {
  platform::Button* button = platform::UIBuilder::CreateButton(name, &parent, {}, label);
  button->onClick.AddListener([self = platform::Ref<BuildingView>(&view), action] {
    // Both are looked up at the press, not when the button is made, so a replaced info object is
    // picked up, and a press with either of them null does nothing.
    if (BuildingView* v = self.get())
      if (BuildingInfoUI* info = v->buildingInfoUI.get()) action(*v, *info);
  });
  return button;
}

// The general tab's action, on the tab the window holds when the button is pressed.
template <class Handler>
auto OnGeneral(Handler handler) {
  // Takes a pointer to a member function without arguments, which lets Add name the handler
  // directly. Handlers that need an argument, such as the upgrade, use their own lambda.
  return [handler](BuildingView&, BuildingInfoUI& info) {
    if (BuildingGeneralTabUI* tab = info.generalUI.get()) (tab->*handler)();
  };
}

// The pet stable tab's action, on the tab the window holds when the button is pressed.
template <class Action>
auto OnStable(Action action) {
  // A press also needs the tab to be shown, so one that arrives after the tab was closed is
  // dropped. The action gets a reference and needs no null check of its own for the tab.
  return [action](BuildingView&, BuildingInfoUI& info) {
    if (BuildingPetStableTabUI* tab = info.petStableUI.get(); tab && tab->shown) action(*tab);
  };
}

// The storage tab's action, on the tab the window holds when the button is pressed.
template <class Action>
auto OnStorage(Action action) {
  return [action](BuildingView&, BuildingInfoUI& info) {
    if (BuildingStorageTabUI* tab = info.storageUI.get(); tab && tab->shown) action(*tab);
  };
}

// The forge tab's action, on the tab the window holds when the button is pressed.
template <class Action>
auto OnForge(Action action) {
  return [action](BuildingView&, BuildingInfoUI& info) {
    if (BuildingForgeTabUI* tab = info.forgeUI.get(); tab && tab->shown) action(*tab);
  };
}

}  // namespace

// Builds the window's controls. EnsureBuildingInfo comes first because the stat seeding further
// down reads the info and its general tab; without them it is skipped and MirrorStats has no
// widgets to show. The seeding runs just when statWidgets is empty, so a list that is already
// filled gets no duplicate entry per stat type.
void Add(BuildingView& view) {
  view.EnsureBuildingInfo();
  GameObject& controls = platform::UIBuilder::CreateRect("Controls", &view.gameObject())->gameObject();
  // Over the whole window, where the placer finds the screen.
  window_look::Fill(*platform::RectTransform::Of(controls));
  auto* mirror = controls.AddComponent<BuildingMirror>();
  mirror->view = &view;
  mirror->name = platform::UIBuilder::CreateText("BuildingName", &controls, "");

  GameObject& bar = platform::UIBuilder::CreateRect("TabBar", &controls)->gameObject();
  // The tab number is captured by value, so each button keeps its own: the button named TabStorage
  // is made with tab 1 and calls OnTabChange(1).
  for (int32_t tab = 0; tab < BuildingInfoUI::kTabCount; ++tab)
    mirror->tabs[static_cast<std::size_t>(tab)] =
        Button(bar, kTabNames[static_cast<std::size_t>(tab)], "", view,
               [tab](BuildingView&, BuildingInfoUI& info) { info.OnTabChange(tab); });

  GameObject& general = platform::UIBuilder::CreateRect("General", &controls)->gameObject();
  mirror->general = &general;
  platform::UIBuilder::CreateText("HealthLabel", &general, "")->SetRaycastTarget(false);
  mirror->health = platform::UIBuilder::CreateText("Health", &general, "");
  // The stat totals: the tab sums each stat over the building's parts.
  if (BuildingInfoUI* info = view.buildingInfoUI.get())
    if (BuildingGeneralTabUI* tab = info->generalUI.get(); tab && tab->statWidgets.empty())
      for (int32_t type = 0; type < BM::kStatTypeCount; ++type)
        tab->statWidgets.push_back({.type = static_cast<BM::StatType>(type)});
  GameObject& stats = platform::UIBuilder::CreateRect("Stats", &general)->gameObject();
  for (std::size_t i = 0; i < kStatCells; ++i) {
    GameObject& cell = platform::UIBuilder::CreateRect("Stat" + std::to_string(i), &stats)->gameObject();
    mirror->statCells[i] = &cell;
    mirror->statIcons[i] = platform::UIBuilder::CreateImage("Icon", &cell);
    mirror->statValues[i] = platform::UIBuilder::CreateText("Value", &cell, "");
    // Starts hidden, so no empty cell is seen before MirrorStats has a total for it.
    cell.SetActive(false);
  }
  mirror->protection = platform::UIBuilder::CreateText("Protection", &general, "");
  mirror->repair = Button(general, "Repair", "Repair", view, OnGeneral(&BuildingGeneralTabUI::OnClickRepairBuilding));
  mirror->destroy =
      Button(general, "Destroy", "Destroy", view, OnGeneral(&BuildingGeneralTabUI::OnClickRemoveBuilding));
  mirror->protect = Button(general, "Protect", "Protect", view, OnGeneral(&BuildingGeneralTabUI::OnClickProtection));
  mirror->endProtection =
      Button(general, "EndProtection", "End protection", view, OnGeneral(&BuildingGeneralTabUI::OnClickEndProtection));
  // A row a part: its name and its upgrade, which names the part the row shows when pressed.
  GameObject& parts = platform::UIBuilder::CreateRect("Parts", &general)->gameObject();
  for (std::size_t i = 0; i < kPartRows; ++i) {
    GameObject& row = platform::UIBuilder::CreateRect("Part" + std::to_string(i), &parts)->gameObject();
    mirror->partRows[i] = &row;
    mirror->partNames[i] = platform::UIBuilder::CreateText("Name", &row, "");
    // Captures the row's index, not a part id, since the row may stand for another part by the
    // time it is pressed. The size and open checks are repeated here because the tab's rows can
    // have changed since the last Update.
    mirror->upgrades[i] = Button(row, "Upgrade", "Upgrade", view, [i](BuildingView&, BuildingInfoUI& info) {
      BuildingGeneralTabUI* tab = info.generalUI.get();
      if (tab && i < tab->rows.size() && tab->rows[i].open) tab->OnClickUpgradeBuilding(tab->rows[i].partId);
    });
    mirror->upgradeIcons[i] = platform::UIBuilder::CreateImage("CostIcon", &row);
    mirror->upgradeIcons[i]->SetRaycastTarget(false);
  }
  // Hidden once its children exist, like the other three panels below. Update then activates the
  // panel when its tab reports itself shown.
  general.SetActive(false);

  // The pet stable: a tap on an empty slot points at the bag's eggs, which the next button puts in;
  // a tap on an egg selects it, to care for (the bag's ingredients, one a tap, then the feed), to
  // speed up or, hatched, to take out.
  GameObject& stable = platform::UIBuilder::CreateRect("PetStable", &controls)->gameObject();
  mirror->stable = &stable;
  GameObject& slotList = platform::UIBuilder::CreateRect("Slots", &stable)->gameObject();
  // The name is a temporary string that lives until the end of the whole statement, which covers
  // the call that creates the button. Keeping the pointer for later use would leave it dangling.
  for (std::size_t i = 0; i < kStableSlots; ++i)
    mirror->slots[i] = Button(slotList, ("Slot" + std::to_string(i)).c_str(), "Empty", view,
                              OnStable([i](BuildingPetStableTabUI& tab) {
                                if (i < tab.slots.size()) tab.OnClickPetStableUIHolder(tab.slots[i].item);
                              }));
  // Of the eggs pointed at, the first one is put in. The list is checked again at the press
  // because front() on an empty list is undefined.
  mirror->putEgg = Button(stable, "PutEgg", "Put egg in", view, OnStable([](BuildingPetStableTabUI& tab) {
                            if (!tab.pointedEggs.empty()) tab.PutEggToStable(tab.pointedEggs.front());
                          }));
  mirror->care = Button(stable, "Care", "Care", view, OnStable([](BuildingPetStableTabUI& tab) {
                          if (tab.selectedEgg) tab.LoadFeedPanel(tab.selectedEgg);
                        }));
  mirror->addIngredient = Button(
      stable, "AddIngredient", "Add ingredient", view, OnStable([](BuildingPetStableTabUI& tab) {
        // Adds one ingredient a press: the first that exists, is valid and isn't chosen yet. If A
        // is already chosen, B is invalid and C is free, C is added. The return ends the search
        // right there, so the loop doesn't run on after the call has changed the choice. With no
        // candidate, the press does nothing.
        for (const auto& item : tab.GetIngredient())
          if (item && BuildingPetStableTabUI::IsValid(*item) &&
              std::find(tab.feedIngredients.begin(), tab.feedIngredients.end(), item) == tab.feedIngredients.end())
            return tab.PutIngredientToFeed(item);
      }));
  mirror->feed = Button(stable, "Feed", "Feed", view, OnStable([](BuildingPetStableTabUI& tab) { tab.FeedEgg(); }));
  mirror->speedUp = Button(stable, "SpeedUp", "Speed up", view,
                           OnStable([](BuildingPetStableTabUI& tab) { tab.OnClickSpeedUpEgg(); }));
  mirror->getPet = Button(stable, "GetPet", "Take pet", view,
                          OnStable([](BuildingPetStableTabUI& tab) { tab.GetPetFromBuilding(); }));
  stable.SetActive(false);

  // The storage: the bag tab, the clan's items (a tap shows one, to take or lock it) and the
  // player's (a tap moves one in).
  GameObject& storage = platform::UIBuilder::CreateRect("Storage", &controls)->gameObject();
  mirror->storage = &storage;
  using StorageTab = BuildingStorageTabUI;
  Button(storage, "Items", "Items", view,
         OnStorage([](StorageTab& tab) { tab.OnTabBlind(StorageTab::kInventoryTab); }));
  Button(storage, "Ingredients", "Ingredients", view,
         OnStorage([](StorageTab& tab) { tab.OnTabBlind(StorageTab::kIngredientTab); }));
  // The written return type matters: with plain deduction the lambda would return a copy of the
  // list for each press. The second argument picks the clan's side or the player's, and the
  // current bag tab picks the kind.
  const auto items = [](const StorageTab& tab, bool clan) -> const BagEquipmentList& {
    if (tab.tabIndex == StorageTab::kInventoryTab) return clan ? tab.storageInventory.items : tab.playerInventory;
    return clan ? tab.storageIngredient.items : tab.playerIngredient;
  };
  GameObject& storedList = platform::UIBuilder::CreateRect("Stored", &storage)->gameObject();
  GameObject& mineList = platform::UIBuilder::CreateRect("Mine", &storage)->gameObject();
  // Both columns are built in one loop and use the same cell names, which is possible because they
  // stand under different parents.
  for (std::size_t i = 0; i < kStorageCells; ++i) {
    const std::string cell = "Item" + std::to_string(i);
    mirror->stored[i] = Button(storedList, cell.c_str(), "Item", view, OnStorage([i, items](StorageTab& tab) {
                                 const BagEquipmentList& list = items(tab, true);
                                 if (i < list.size()) tab.OnClickItemOnStorage(list[i]);
                               }));
    mirror->mine[i] = Button(mineList, cell.c_str(), "Item", view, OnStorage([i, items](StorageTab& tab) {
                               const BagEquipmentList& list = items(tab, false);
                               // A shorter list or an empty entry makes the press do nothing. The
                               // kind of move then follows the bag tab, just as the list itself
                               // did, so an ingredient isn't sent as equipment.
                               if (i >= list.size() || !list[i]) return;
                               if (tab.tabIndex == StorageTab::kInventoryTab)
                                 tab.MoveEquipmentToClan(list[i]);
                               else
                                 tab.MoveIngredientToClan(list[i]);
                             }));
  }
  mirror->take = Button(storage, "Take", "Take", view, OnStorage([](StorageTab& tab) {
                          // Holds its own handle to the item, so the take does not depend on the
                          // tab keeping itemViewItem unchanged during the call. The view is closed
                          // last, once the item has been used.
                          const auto item = tab.itemViewItem;
                          if (!tab.itemViewOpen || !item) return;
                          if (tab.tabIndex == StorageTab::kInventoryTab)
                            tab.TakeEquipmentFromClan(item);
                          else
                            tab.TakeIngredientFromClan(item);
                          tab.CloseItemView();
                        }));
  mirror->lock = Button(storage, "Lock", "Lock", view, OnStorage([](StorageTab& tab) { tab.LockItemOnStorage(); }));
  storage.SetActive(false);

  // The forge: an output picked finds its blueprint in the bag; a tap on an ingredient places it
  // (or takes it back), then the craft.
  GameObject& forge = platform::UIBuilder::CreateRect("Forge", &controls)->gameObject();
  mirror->forge = &forge;
  GameObject& outputList = platform::UIBuilder::CreateRect("Outputs", &forge)->gameObject();
  mirror->outputList = &outputList;
  // The entry is read from outputEntries at the press with the index MirrorForge used for the
  // label, so the output picked is the one the button names as long as the two are in step.
  for (std::size_t i = 0; i < kForgeOutputs; ++i)
    mirror->outputs[i] = Button(outputList, ("Output" + std::to_string(i)).c_str(), "Output", view,
                                OnForge([i](BuildingForgeTabUI& tab) {
                                  if (i < tab.outputEntries.size()) tab.OnSelectOutput(tab.outputEntries[i]);
                                }));
  GameObject& ingredientList = platform::UIBuilder::CreateRect("Ingredients", &forge)->gameObject();
  mirror->ingredientList = &ingredientList;
  for (std::size_t i = 0; i < kForgeCells; ++i)
    mirror->ingredients[i] = Button(ingredientList, ("Item" + std::to_string(i)).c_str(), "Item", view,
                                    OnForge([i](BuildingForgeTabUI& tab) {
                                      // A single tap here goes to the tab's double-click handler.
                                      // It is used both for placing and for taking back, so this
                                      // listener doesn't look at ingredientSlots itself.
                                      if (i < tab.playerIngredient.size())
                                        tab.OnDoubleClickItem(tab.playerIngredient[i]);
                                    }));
  mirror->chance = platform::UIBuilder::CreateText("Chance", &forge, "");
  mirror->cost = platform::UIBuilder::CreateText("Cost", &forge, "");
  mirror->craft = Button(forge, "Craft", "Craft", view, OnForge([](BuildingForgeTabUI& tab) { tab.OnClickCraft(); }));
  mirror->back = Button(forge, "Back", "Back", view, OnForge([](BuildingForgeTabUI& tab) { tab.CloseCraftPanel(); }));
  forge.SetActive(false);
  // A child of Controls and not of a tab's panel, so it stays available whichever tab is shown.
  Button(controls, "CloseWindow", "Close", view, [](BuildingView& v, BuildingInfoUI&) { v.Close(); });
  // Comes last, when the children named by the table's paths have all been created.
  window_layout::Place(controls, kControls);
}

// Builds the building list window directly on the view's own object. No mirror component is used
// here: the two figures go through the UIElementHost and the entries through the view's template.
void AddList(BuildingListView& view) {
  GameObject& go = view.gameObject();
  // Makes an empty text that takes no raycasts, so it can't catch a tap meant for something behind
  // it. The text is returned so that the two figures can be registered with the host.
  const auto note = [](GameObject& parent, const char* name) {
    platform::Text* text = platform::UIBuilder::CreateText(name, &parent, "");
    text->SetRaycastTarget(false);
    return text;
  };
  note(go, "Title");
  platform::UIBuilder::CreateButton("Close", &go, {}, "")
      ->onClick.AddListener([self = platform::Ref<BuildingListView>(&view)] {
        if (BuildingListView* v = self.get()) v->Close();
      });
  // The clan's diamonds and its "built/allowed", which the window writes through its host.
  UIElementHost* host = view.uiElementHost.get();
  // An existing host is kept, otherwise a new one is stored in the view and in the local pointer
  // together. The view and the two texts must share one host, or the values would be written to a
  // host that doesn't know the texts.
  if (!host) view.uiElementHost = host = go.AddComponent<UIElementHost>();
  note(go, "DiamondsLabel");
  host->AddText(note(go, "Diamonds"), UIElementType::Diamond);
  note(go, "BuildingsLabel");
  host->AddText(note(go, "Buildings"), UIElementType::LevelNumber);
  // The entries stand under the template's parent, the list's content; the template itself stays
  // hidden.
  const platform::ScrollView list = platform::UIBuilder::CreateScrollView("List", &go, {}, 0);
  GameObject& entry = platform::UIBuilder::CreateRect("Template", &list.content->gameObject())->gameObject();
  // The view gets the component, not the bare object, as its template. It has to stand under the
  // scroll view's content, because the template's parent decides where the entries go.
  view.buildingTemplate = entry.AddComponent<BuildingUI>();
  window_layout::Place(go, kList);
}

}  // namespace building_controls
