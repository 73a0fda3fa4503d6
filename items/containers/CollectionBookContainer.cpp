/*
 * Carries each list change on to the local player's windows once the base class has done its own
 * list work. The hooks call the base first and ReloadUI() next, and an addition or removal then
 * handles the single item. Each window step tests the client guard before isLocalPlayer(), so
 * another player's container keeps its list current without touching these windows.
 */
#include "items/containers/CollectionBookContainer.h"

#include <string>

#include "items/containers/ContainerViews.h"
#include "platform/replication/SideGuards.h"

// ClassName() is virtual, so the text names the concrete container: ReloadUI() on the titles gives
// "System.Void CharacterTitleEquipment::ReloadUI()".
bool CollectionBookContainer::GuardClient(std::string_view operation) const {
  return platform::GuardClient("System.Void " + std::string(ClassName()) + "::" + std::string(operation));
}

void CollectionBookContainer::OnAddItemList(const EquipmentPtr& equipment) {
  CharacterItems::OnAddItemList(equipment);
  ReloadUI();
  OnAddItem(equipment);
  // Comes after the reload, so the tab is switched on refreshed content.
  ChangeTabUI(equipment);
}

void CollectionBookContainer::OnRemoveItemList(const EquipmentPtr& equipment) {
  CharacterItems::OnRemoveItemList(equipment);
  ReloadUI();
  OnRemoveItem(equipment);
}

void CollectionBookContainer::OnSetItemList(const EquipmentPtr& equipment) {
  CharacterItems::OnSetItemList(equipment);
  ReloadUI();
}

void CollectionBookContainer::OnClearItemList(const EquipmentPtr& equipment) {
  CharacterItems::OnClearItemList(equipment);
  ReloadUI();
}

void CollectionBookContainer::ReloadUI() {
  if (GuardClient("ReloadUI()") && isLocalPlayer()) ContainerViews::ReloadCollectionWindow();
}

void CollectionBookContainer::ChangeTabUI(const EquipmentPtr& equipment) {
  if (GuardClient("ChangeTabUI(KDR.DataModels.BaseModels.Equipment)") && isLocalPlayer())
    ContainerViews::SwitchCollectionTab(equipment);
}

void CollectionBookContainer::OnAddItem(const EquipmentPtr&) {
  (void)GuardClient("OnAddItem(KDR.DataModels.BaseModels.Equipment)");
}

void CollectionBookContainer::OnRemoveItem(const EquipmentPtr& equipment) {
  if (GuardClient("OnRemoveItem(KDR.DataModels.BaseModels.Equipment)") && isLocalPlayer())
    ContainerViews::DropFromItemWindow(equipment);
}
