#pragma once
#include "data/ports/RecordsForward.h"
#include "ui/ports/UIForward.h"
// The reward window's pop-up (`RewardView` and its `RewardPopUpUI`): collects items, then answers
// the window to load.
#include <cstdint>
#include <memory>
#include <vector>

namespace KDR::DataModels::BaseModels {
struct RandomPack;
}  // namespace KDR::DataModels::BaseModels

class IRewardPopUp {
 public:
  virtual ~IRewardPopUp() = default;
  virtual void AppendEquipment(std::shared_ptr<KDR::DataModels::BaseModels::Equipment> equipment) = 0;
  // Null when there is nothing to show.
  virtual BaseView* Process() = 0;
  virtual void AppendCurrency(std::shared_ptr<KDR::DataModels::BaseModels::CurrencyData> currency) { (void)currency; }
  // The window that presents the pop-up (opened by Process' answer).
  virtual void Run(BaseView* presenter) { (void)presenter; }
  virtual void Init() {}
  virtual void Clear() {}
  virtual void ClosePopUp() {}
  // A possible reward: the contents of that box.
  virtual void AppendBox(int32_t boxId) { (void)boxId; }
  // Shows itself with every random pack the box can give.
  virtual void ShowBoxPacks(const KDR::DataModels::BaseModels::Box& box) { (void)box; }
  // Shows itself with these possible rewards.
  virtual void DisplayRandomPack(const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::RandomPack>>& packs,
                                 bool showTitle) {
    (void)packs, (void)showTitle;
  }
};

class IRewardPopUpWindow {
 public:
  virtual ~IRewardPopUpWindow() = default;
  virtual IRewardPopUp* GetRewardPopUpUI() = 0;
  // The pop-ups of possible rewards, the second one drawn above other windows.
  virtual IRewardPopUp* GetRandomRewardPopUpUI() { return nullptr; }
  virtual IRewardPopUp* GetRandomRewardTopPopupUI() { return nullptr; }
};
