#pragma once
// The item containers whose changes touch nothing but the local player's collection and item
// windows: the collection book (CharacterCollection) and the titles (CharacterTitleEquipment).
// After the base list maintenance an addition reloads the open collection window and turns it to the
// item's tab, a removal reloads it and drops the item from the item window, a set or a clear reloads
// it.
#include <string_view>

#include "items/containers/CharacterItems.h"

class CollectionBookContainer : public CharacterItems {
 public:
  void OnAddItemList(const EquipmentPtr& equipment) override;
  void OnRemoveItemList(const EquipmentPtr& equipment) override;
  void OnSetItemList(const EquipmentPtr& equipment) override;
  void OnClearItemList(const EquipmentPtr& equipment) override;

  // Client, the local player's own container only.
  void ReloadUI();
  void ChangeTabUI(const EquipmentPtr& equipment);
  void OnAddItem(const EquipmentPtr& equipment);
  void OnRemoveItem(const EquipmentPtr& equipment);

 protected:
  // The class name the side-guard warnings give.
  virtual std::string_view ClassName() const = 0;

 private:
  bool GuardClient(std::string_view operation) const;
};
