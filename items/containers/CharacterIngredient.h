#pragma once
// The ingredient bag of a character (an item container, CharacterItems). On a client its changes
// refresh the crafting, merge, wallet, building, event and ingredient windows of the local player,
// show a new ingredient in the inventory window and let auto-play consider an automatic merge; a
// change of the clan storage building's ingredients refreshes the storage view of a clan member who
// has that building's window open. Nothing is deferred during the replay.
#include "items/containers/CharacterItems.h"

class CharacterIngredient : public CharacterItems {
 public:
  ItemContainerKind ContainerKind() const override { return ItemContainerKind::Ingredient; }

  void OnAddItemList(const EquipmentPtr& equipment) override;
  void OnRemoveItemList(const EquipmentPtr& equipment) override;
  void OnSetItemList(const EquipmentPtr& equipment) override;
  void OnClearItemList(const EquipmentPtr& equipment) override;

  // ---- the window reactions (client)
  void ReloadUI(const EquipmentPtr& equipment);
  void ReloadIngredientSlotUI();
  void OnLocalPlayerAddItemList(const EquipmentPtr& equipment);
  void NotifyMyCharacterInfoView(const EquipmentPtr& equipment);
  void OnRemoveItem(const EquipmentPtr& equipment);
  void OnLocalPlayerRemoveItemList(const EquipmentPtr& equipment);
  void OnMyClanStorageSetItemList(const EquipmentPtr& equipment);
  void OnLocalPlayerSetItemList(const EquipmentPtr& equipment);
  bool TryAutoSellBeforeAdd(const EquipmentPtr&) const { return false; }

 private:
  bool LocalWithRegistry() const;
};
