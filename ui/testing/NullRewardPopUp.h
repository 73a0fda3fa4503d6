/*
 * Stands in for a reward popup by accepting each call and keeping no state, so appended rewards
 * are never queued and the order of calls makes no difference. The two methods that return a view
 * give null, and the rest return nothing.
 */
#pragma once
// A provider of IRewardPopUp that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IRewardPopUpWindow.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullRewardPopUp : public IRewardPopUp {
 public:
  // The shared pointer is taken by value and dropped on return, so appending here does not extend
  // the reward's lifetime.
  void AppendEquipment(std::shared_ptr<KDR::DataModels::BaseModels::Equipment> equipment) override {}
  // Empty braces make a null pointer here, even after rewards were appended; a test that needs a
  // presenter must override this.
  BaseView* Process() override { return {}; }
  void AppendCurrency(std::shared_ptr<KDR::DataModels::BaseModels::CurrencyData> currency) override { (void)currency; }
  void Run(BaseView* presenter) override { (void)presenter; }
  void Init() override {}
  void Clear() override {}
  void ClosePopUp() override {}
  // Neither list pointer is dereferenced, so null is accepted for both.
  void DisplayCheckboxReward(
      const std::vector<int32_t>& boxIds,
      const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>* equipments,
      const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::CurrencyData>>* currencies) override {
    (void)boxIds, (void)equipments, (void)currencies;
  }
  void DisplayBoxReward(const std::vector<int32_t>& boxIds, bool displayOptionBoxDetail,
                        bool showIconOptionBoxOnly) override {
    (void)boxIds, (void)displayOptionBoxDetail, (void)showIconOptionBoxOnly;
  }
  void ShowRandomIngredient(bool show, KDR::DataModels::BaseModels::RareType rareType, int32_t itemId) override {
    (void)show, (void)rareType, (void)itemId;
  }
  void AppendBox(int32_t boxId) override { (void)boxId; }
  void ShowBoxPacks(const KDR::DataModels::BaseModels::Box& box) override { (void)box; }
  void DisplayReward(const EquipmentList* equipments, const CurrencyList* currencies) override {
    (void)equipments, (void)currencies;
  }
  // Returns null even for a non-empty pack list.
  BaseView* DisplayRandomPack(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::RandomPack>>& packs,
                              bool showExactItem) override {
    (void)packs, (void)showExactItem;
    return nullptr;
  }
};

#pragma GCC diagnostic pop
