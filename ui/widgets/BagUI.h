#pragma once
// The two-tab bag panel that windows embed beside their own content: tab 0 lists the player's
// inventory items, tab 1 the ingredients, each in an item list widget of the item subsystem. The
// window says where the items come from and what a click does; the bag loads the list of the tab
// that opens.
#include <cstdint>
#include <functional>
#include <memory>

#include "data/records/Equipment.h"
#include "platform/records/Nullable.h"
#include "ui/ports/UIForward.h"
#include "ui/widgets/TabsUI.h"

class ILocalPlayer;

using BagEquipmentRef = std::shared_ptr<KDR::DataModels::BaseModels::Equipment>;
using BagEquipmentList = platform::List<BagEquipmentRef>;
// Which items a list marks as usable.
using ItemCondition = std::function<bool(const KDR::DataModels::BaseModels::Equipment&)>;

// An item list widget (`IngredientUI`) as the bag drives it.
class IItemListUI {
 public:
  virtual ~IItemListUI() = default;
  virtual void Initialize(ItemCondition condition, std::function<void(BagEquipmentRef, int32_t)> doubleClick,
                          std::function<void(BagEquipmentRef)> click) = 0;
  // Fills the list with every item given, those past the usable slots too, and opens it.
  virtual void LoadData(const BagEquipmentList& equipments) = 0;
  virtual void SetUsableSlotCount(int32_t count) = 0;
  virtual void Open() = 0;
  virtual void Close() = 0;
  // Empties every slot's information.
  virtual void ClearSlots() = 0;
  virtual void Reload() = 0;
  // Redraws that item's slot.
  virtual void UpdateSlot(const BagEquipmentRef& equipment) = 0;
};

// The source of the bag's two lists (the embedding window or an object it owns).
class IGetBagEquipment {
 public:
  virtual ~IGetBagEquipment() = default;
  virtual BagEquipmentList GetInventory() = 0;
  virtual BagEquipmentList GetIngredient() = 0;
};

struct BagUIParams {
  UIManager* Manager = nullptr;
  IGetBagEquipment* GetBagEquipment = nullptr;  // kept alive by the window for the bag's life
  ItemCondition InventoryCondition;
  ItemCondition IngredientCondition;
  std::function<void(BagEquipmentRef, int32_t)> DoubleClickInventory;
  std::function<void(BagEquipmentRef, int32_t)> DoubleClickIngredient;
  std::function<void(BagEquipmentRef)> ClickInventory;
  std::function<void(BagEquipmentRef)> ClickIngredient;
};

class BagUI : public platform::Component {
 public:
  static constexpr int TAB_INVENTORY = 0;
  static constexpr int TAB_INGREDIENT = 1;

  platform::Ref<platform::Component> inventoryUI;  // IItemListUI components
  platform::Ref<platform::Component> ingredientUI;
  platform::Ref<TabsUI> tabsUI;
  IGetBagEquipment* getBagEquipment = nullptr;
  platform::Ref<UIManager> uiManager;

  // Once, from the embedding window's initialisation. Also binds OnTabChange to the tab bar.
  void InitializeInternal(const BagUIParams& arg);
  bool IsInventoryTab() const;
  void OnLoadDataUI(const ILocalPlayer& owner, int tabIndex);
  void OnLoadDataUI(int inventorySlot, int ingredientSlot, int tabIndex);
  void Clear();
  void Reload();
  void Reload(bool isReloadInventory);
  void LoadInventory(const BagEquipmentList& equipments, bool forceShow);
  void LoadIngredient(const BagEquipmentList& equipments, bool forceShow);
  void OnSetEquipment(const BagEquipmentRef& equipment, bool forceShow);
  void OnSetIngredient(const ILocalPlayer* owner, const BagEquipmentRef& equipment, bool forceShow);
  void OnTabChange(int index);
  void OnScrollBeginDrag();

 protected:
  void OnDestroy() override;

 private:
  IItemListUI* Inventory() const;
  IItemListUI* Ingredient() const;
  void ShowInventory();
  void ShowIngredient();

  platform::UIListenerId tabListener_;
  platform::Ref<TabsUI> boundTabs_;
};
