/*
 * Answers as an empty bag that counts no currency: the item half comes from NullItemsOf, the
 * currency and skill half is stubbed here, and writes are dropped.
 */
#pragma once
// A provider of ICharacterInventory that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "characters/ports/ICharacterInventory.h"
#include "characters/testing/NullCharacterItems.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullCharacterInventory : public NullItemsOf<ICharacterInventory> {
 public:
  bool HasKey() const override { return {}; }
  std::string GetSummonViking() const override { return {}; }
  std::optional<int32_t> GetCurrencyBalance(KDR::DataModels::BaseModels::CurrencyID currencyId) const override {
    (void)currencyId;
    // No value says the currency is not counted at all, which differs from a balance of 0.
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
    // Does not search GetEquipments the way FindEquipment does, so a fake that only supplies items
    // there still gets null by type.
    return nullptr;
  }
};

#pragma GCC diagnostic pop
