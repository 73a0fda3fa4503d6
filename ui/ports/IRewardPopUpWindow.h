#pragma once
// The reward window's pop-up (`RewardView` and its `RewardPopUpUI`): collects items, then answers
// the window to load.
#include <memory>

class BaseView;

namespace KDR::DataModels::BaseModels {
struct Box;
struct Equipment;
}  // namespace KDR::DataModels::BaseModels

class IRewardPopUp {
 public:
  virtual ~IRewardPopUp() = default;
  virtual void AppendEquipment(std::shared_ptr<KDR::DataModels::BaseModels::Equipment> equipment) = 0;
  // Null when there is nothing to show.
  virtual BaseView* Process() = 0;
  // Shows itself with every random pack the box can give.
  virtual void ShowBoxPacks(const KDR::DataModels::BaseModels::Box& box) { (void)box; }
};

class IRewardPopUpWindow {
 public:
  virtual ~IRewardPopUpWindow() = default;
  virtual IRewardPopUp* GetRewardPopUpUI() = 0;
};
