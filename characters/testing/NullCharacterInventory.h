#pragma once
// A provider of ICharacterInventory that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/ICharacterInventory.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterInventory : public ICharacterInventory {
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
  bool HasKey() const override { return {}; }
  std::string GetSummonViking() const override { return {}; }
  std::optional<int32_t> GetCurrencyBalance(KDR::DataModels::BaseModels::CurrencyID currencyId) const override {
    (void)currencyId;
    return std::nullopt;
  }
  void AddCurrency(KDR::DataModels::BaseModels::CurrencyID currencyId, int32_t value) override {
    (void)currencyId, (void)value;
  }
  void SetCurrency(KDR::DataModels::BaseModels::CurrencyID currencyId, int32_t value) override {
    (void)currencyId, (void)value;
  }
  int32_t GetChangeNameNumber() const override { return 0; }
  std::string GetNextTimeUseSkill() const override { return {}; }
  void SetNextTimeUseSkill(std::string_view value) override { (void)value; }
  void OnReciveCurrency(int32_t current, int32_t increase, int32_t currencyId) override {
    (void)current, (void)increase, (void)currencyId;
  }
  EquipmentPtr GetEquipment(KDR::DataModels::BaseModels::EquipmentType type) const override {
    (void)type;
    return nullptr;
  }
};

#pragma GCC diagnostic pop
