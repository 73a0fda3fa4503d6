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
enum class RareType : int32_t;
}  // namespace KDR::DataModels::BaseModels

class IRewardPopUp {
 public:
  virtual ~IRewardPopUp() = default;
  virtual void AppendEquipment(std::shared_ptr<KDR::DataModels::BaseModels::Equipment> equipment) = 0;
  // Null when there is nothing to show.
  virtual BaseView* Process() = 0;
  virtual void AppendCurrency(std::shared_ptr<KDR::DataModels::BaseModels::CurrencyData> currency) = 0;
  // The window that presents the pop-up (opened by Process' answer).
  virtual void Run(BaseView* presenter) = 0;
  virtual void Init() = 0;
  virtual void Clear() = 0;
  virtual void ClosePopUp() = 0;
  // Shows the contents of these boxes beside the direct rewards, each box's packs as a checkbox
  // reward (a mail's attachments); a null list shows none of its kind.
  virtual void DisplayCheckboxReward(
      const std::vector<int32_t>& boxIds,
      const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>* equipments,
      const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::CurrencyData>>* currencies) = 0;
  // Clears itself and shows what these boxes may give (a quest's reward preview); an option box
  // shows its detail, or only its icon.
  virtual void DisplayBoxReward(const std::vector<int32_t>& boxIds, bool displayOptionBoxDetail,
                                bool showIconOptionBoxOnly) = 0;
  // The random slot of a top reward: a random ingredient of that rarity, drawn with the look of
  // ingredient `itemId`; `show` false hides the slot.
  virtual void ShowRandomIngredient(bool show, KDR::DataModels::BaseModels::RareType rareType, int32_t itemId) = 0;
  // A possible reward: the contents of that box.
  virtual void AppendBox(int32_t boxId) = 0;
  // Shows itself with every random pack the box can give.
  virtual void ShowBoxPacks(const KDR::DataModels::BaseModels::Box& box) = 0;
  // Shows these rewards at once, without opening anything (a window or row that embeds its own
  // pop-up); a null list shows none of its kind.
  using EquipmentList = std::vector<std::shared_ptr<KDR::DataModels::BaseModels::Equipment>>;
  using CurrencyList = std::vector<std::shared_ptr<KDR::DataModels::BaseModels::CurrencyData>>;
  virtual void DisplayReward(const EquipmentList* equipments, const CurrencyList* currencies) = 0;
  // Shows itself with these possible rewards (`showExactItem`: each item in its own cell); the view
  // that shows them, null for none.
  virtual BaseView* DisplayRandomPack(
      const std::vector<std::shared_ptr<KDR::DataModels::BaseModels::RandomPack>>& packs, bool showExactItem) = 0;
};

class IRewardPopUpWindow {
 public:
  virtual ~IRewardPopUpWindow() = default;
  virtual IRewardPopUp* GetRewardPopUpUI() = 0;
  // The pop-ups of possible rewards, the second one drawn above other windows.
  virtual IRewardPopUp* GetRandomRewardPopUpUI() = 0;
  virtual IRewardPopUp* GetRandomRewardTopPopupUI() = 0;
};
