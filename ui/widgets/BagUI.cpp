/*
 * Drives two item lists behind one tab bar. InitializeInternal stores the manager and the item
 * source, sets up the lists and binds the tab bar. From then on a tab change reaches OnTabChange,
 * which fetches items from the source, loads the list of that tab and closes the other. The Load
 * and OnSet methods bypass the source and take items straight from the caller.
 */
#include "ui/widgets/BagUI.h"

#include "events/ports/ILocalPlayer.h"
#include "ui/UIManager.h"

// Null when the component is unset or is no item list; callers then skip that list.
IItemListUI* BagUI::Inventory() const { return dynamic_cast<IItemListUI*>(inventoryUI.get()); }
IItemListUI* BagUI::Ingredient() const { return dynamic_cast<IItemListUI*>(ingredientUI.get()); }

void BagUI::InitializeInternal(const BagUIParams& arg) {
  // Stored before the tab bar is set up, because OnTabChange returns early without the manager and
  // the source.
  uiManager = arg.Manager;
  getBagEquipment = arg.GetBagEquipment;
  if (IItemListUI* list = Inventory()) {
    inventoryUI->gameObject().SetActive(true);
    list->Initialize(arg.InventoryCondition, arg.DoubleClickInventory, arg.ClickInventory);
  }
  if (IItemListUI* list = Ingredient()) {
    ingredientUI->gameObject().SetActive(true);
    list->Initialize(arg.IngredientCondition, arg.DoubleClickIngredient, arg.ClickIngredient);
  }
  if (IItemListUI* list = Inventory()) list->LoadData(BagEquipmentList());
  if (TabsUI* tabs = tabsUI.get()) {
    // A repeated call with the same tab bar must not add a second listener, or one tab change
    // would load the list twice; with another bar the old listener is removed first.
    if (boundTabs_.get() != tabs) {
      if (TabsUI* old = boundTabs_.get()) old->OnTabChange.RemoveListener(tabListener_);
      tabListener_ = tabs->OnTabChange.AddPersistentListener([this](int index) { OnTabChange(index); });
      boundTabs_ = tabs;
    }
    tabs->Initialize();
  }
}

void BagUI::OnDestroy() {
  // The listener captures this, so it has to be removed before the bag goes, in case the tab bar
  // lives longer.
  if (TabsUI* tabs = boundTabs_.get()) tabs->OnTabChange.RemoveListener(tabListener_);
  boundTabs_ = nullptr;
}

bool BagUI::IsInventoryTab() const { return tabsUI && tabsUI->Current() == TAB_INVENTORY; }

void BagUI::OnLoadDataUI(const ILocalPlayer& owner, int tabIndex) {
  OnLoadDataUI(owner.GetFinalInventorySlot(), owner.GetFinalIngredientSlot(), tabIndex);
}

void BagUI::OnLoadDataUI(int inventorySlot, int ingredientSlot, int tabIndex) {
  IItemListUI* inventory = Inventory();
  IItemListUI* ingredient = Ingredient();
  // All three are needed; otherwise neither the slot counts nor the tab is touched.
  if (!inventory || !ingredient || !tabsUI) return;
  inventory->SetUsableSlotCount(inventorySlot);
  ingredient->SetUsableSlotCount(ingredientSlot);
  // Comes after the slot counts, so a list loaded by the tab change already knows how many slots
  // are usable.
  tabsUI->SetTab(tabIndex);
}

void BagUI::Clear() {
  if (IItemListUI* list = Inventory()) list->ClearSlots();
  if (IItemListUI* list = Ingredient()) list->ClearSlots();
}

void BagUI::Reload() {
  if (IItemListUI* list = Inventory()) list->Reload();
  if (IItemListUI* list = Ingredient()) list->Reload();
}

void BagUI::Reload(bool isReloadInventory) {
  // Unlike Reload() this works by selecting a tab: true selects 0, false selects 1.
  if (TabsUI* tabs = tabsUI.get()) tabs->SetTab(isReloadInventory ? TAB_INVENTORY : TAB_INGREDIENT);
}

void BagUI::ShowInventory() {
  if (TabsUI* tabs = tabsUI.get()) tabs->SetTabDefault(TAB_INVENTORY);
  if (IItemListUI* list = Inventory()) list->Open();
  if (IItemListUI* list = Ingredient()) list->Close();
}

void BagUI::ShowIngredient() {
  if (TabsUI* tabs = tabsUI.get()) tabs->SetTabDefault(TAB_INGREDIENT);
  if (IItemListUI* list = Ingredient()) list->Open();
  if (IItemListUI* list = Inventory()) list->Close();
}

void BagUI::LoadInventory(const BagEquipmentList& equipments, bool forceShow) {
  if (IItemListUI* list = Inventory()) list->LoadData(equipments);
  if (forceShow) ShowInventory();
}

void BagUI::LoadIngredient(const BagEquipmentList& equipments, bool forceShow) {
  if (IItemListUI* list = Ingredient()) list->LoadData(equipments);
  if (forceShow) ShowIngredient();
}

void BagUI::OnSetEquipment(const BagEquipmentRef& equipment, bool forceShow) {
  // Only this item's slot is redrawn; the rest of the list stays as loaded.
  if (IItemListUI* list = Inventory()) list->UpdateSlot(equipment);
  if (forceShow) ShowInventory();
}

void BagUI::OnSetIngredient(const ILocalPlayer* /*owner*/, const BagEquipmentRef& equipment, bool forceShow) {
  if (IItemListUI* list = Ingredient()) list->UpdateSlot(equipment);
  if (forceShow) ShowIngredient();
}

void BagUI::OnTabChange(int index) {
  IItemListUI* inventory = Inventory();
  IItemListUI* ingredient = Ingredient();
  if (!uiManager || !getBagEquipment || !inventory || !ingredient) return;
  uiManager->SetIconFocus(nullptr);
  if (index == TAB_INGREDIENT) {
    ingredient->LoadData(getBagEquipment->GetIngredient());
    // LoadData has already opened the ingredient list, so only the other one needs closing; an
    // index other than 0 or 1 changes neither list.
    inventory->Close();
  } else if (index == TAB_INVENTORY) {
    inventory->LoadData(getBagEquipment->GetInventory());
    ingredient->Close();
  }
}

void BagUI::OnScrollBeginDrag() {
  if (UIManager* m = uiManager.get()) m->SetIconFocus(nullptr);
}
