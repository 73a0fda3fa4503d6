#pragma once
// A provider of ICharacterEquipments that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/ICharacterEquipments.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterEquipments : public ICharacterEquipments {
 public:
  std::vector<EquipmentPtr> GetEquipments() const override { return {}; }
  std::optional<uint64_t> ContentRevision() const override { return std::nullopt; }
  int32_t ItemCount() const override { return static_cast<int32_t>(GetEquipments().size()); }
  EquipmentPtr FindEquipment(std::string_view id) const override {
    for (const EquipmentPtr& e : GetEquipments())
      if (e && std::string_view(e->id.str()) == id) return e;
    return nullptr;
  }
  void AddEquipment(EquipmentPtr equipment) override { (void)equipment; }
  bool RemoveEquipment(std::string_view id) override {
    (void)id;
    return false;
  }
  bool ResetEquipment(EquipmentPtr equipment) override {
    (void)equipment;
    return false;
  }
  bool IsInitialSyncCompleted() const override { return true; }
  void LoadCharacterData(const std::shared_ptr<KDR::DataModels::BaseModels::CharacterData>& record) override {
    (void)record;
  }
  std::vector<EquipmentPtr> GetEquippedItems() const override { return {}; }
  EquipmentPtr GetEquipped(KDR::DataModels::BaseModels::EquipmentType type) const override { return {}; }
  EquipmentPtr SkinHorseValid() const override { return nullptr; }
  std::vector<EquipmentPtr> CollectionsValidEmote() const override { return {}; }
  std::vector<EquipmentPtr> CollectionsValid() const override { return {}; }
  std::vector<EquipmentPtr> CollectionsValidPet() const override { return {}; }
};

#pragma GCC diagnostic pop
