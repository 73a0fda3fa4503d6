#pragma once
// The reward window's pop-up (`RewardView` and its `RewardPopUpUI`): collects items, then answers
// the window to load.
#include <memory>

class BaseView;

namespace KDR::DataModels::BaseModels {
struct Equipment;
}

class IRewardPopUp {
 public:
  virtual ~IRewardPopUp() = default;
  virtual void AppendEquipment(std::shared_ptr<KDR::DataModels::BaseModels::Equipment> equipment) = 0;
  // Null when there is nothing to show.
  virtual BaseView* Process() = 0;
};

class IRewardPopUpWindow {
 public:
  virtual ~IRewardPopUpWindow() = default;
  virtual IRewardPopUp* GetRewardPopUpUI() = 0;
};
