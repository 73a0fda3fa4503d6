#pragma once
// The items a character wears (an item container, CharacterItems), with its collection bookkeeping:
// which collection items (skins, emotes) it holds, and which of them are valid for the horse, the
// pet and the emotes worn now. The player object's stat refresh reads the valid lists and the valid
// horse skin (ICharacterEquipments).
//
// The server's operations run the collection checks after the base operation; on a client they run
// for the local player's container only, starting with the replay, and its windows follow.
#include <string>
#include <vector>

#include "characters/ports/ICharacterEquipments.h"
#include "items/containers/CharacterItems.h"

class CharacterEquipments : public CharacterItems, public ICharacterEquipments {
 public:
  // ---- own fields, in declaration order
  std::vector<std::string> collectionsIds;
  std::vector<EquipmentPtr> collectionsValid;
  std::vector<EquipmentPtr> collectionsValidPet;
  std::vector<EquipmentPtr> collectionsValidEmote;
  EquipmentPtr skinHorseValid;

  // ---- the collection bookkeeping
  void CheckCollection(const EquipmentPtr& equipment);
  void CheckCollectionOnRemove(const EquipmentPtr& equipment);
  void OnCollectionChange();
  void OnSkinHorseChange();
  void OnCollectionHorseChange();
  void OnCollectionPetChange();
  void OnCollectionEmoteChange();

  // ---- client
  void OnAddItemList(const EquipmentPtr& equipment) override;
  void OnRemoveItemList(const EquipmentPtr& equipment) override;
  void OnSetItemList(const EquipmentPtr& equipment) override;
  void ReloadInventorySlotUI();
  // The first worn item whose next upgrade the local player can pay; null for none.
  EquipmentPtr GetEquipmentUpgradeAble() const;

  // ---- server: the base operation, then the collection checks
  void LoadEquipmentFromData(EquipmentPtr equipment) override;
  using CharacterItems::AddEquipment;
  void AddEquipment(EquipmentPtr equipment) override;
  using CharacterItems::ResetEquipment;
  bool ResetEquipment(EquipmentPtr equipment) override;
  bool RemoveEquipment(std::string_view id) override;

  // ---- ICharacterEquipments
  std::vector<EquipmentPtr> GetEquippedItems() const override { return CharacterItems::GetEquipments(); }
  using CharacterItems::GetEquipments;
  std::vector<EquipmentPtr> GetEquipments() const override { return CharacterItems::GetEquipments(); }
  EquipmentPtr GetEquipped(EquipmentType type) const override { return GetEquipment(type); }
  EquipmentPtr SkinHorseValid() const override { return skinHorseValid; }
  std::vector<EquipmentPtr> CollectionsValidEmote() const override { return collectionsValidEmote; }
  std::vector<EquipmentPtr> CollectionsValid() const override { return collectionsValid; }
  std::vector<EquipmentPtr> CollectionsValidPet() const override { return collectionsValidPet; }

  // The worn look is told of each change of the server's worn items, rather than looking each frame.
  void OnSyncObjectChanged() override;

 private:
  bool IsRegistered(std::string_view id) const;
  // A pet or a horse came, went or changed: the lists that follow it are made again.
  void OnMountChange(const Equipment& equipment);
  // The character's stats follow the worn items (and so the valid lists).
  void UpdateStats();
};
