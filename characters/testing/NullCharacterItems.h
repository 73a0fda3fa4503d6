#pragma once
// A provider of ICharacterItems that answers nothing, for tests: a fake derives from it and states only
// what its test needs. `NullItemsOf<Base>` gives a wider container port (the worn items, the bag) the
// same answers.
#include "characters/ports/ICharacterItems.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

template <class Base>
class NullItemsOf : public Base {
 public:
  using EquipmentPtr = ICharacterItems::EquipmentPtr;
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
};

class NullCharacterItems : public NullItemsOf<ICharacterItems> {
 public:
  ItemContainerKind ContainerKind() const override { return {}; }
};

#pragma GCC diagnostic pop
