#pragma once
// One row of the reward history: where a reward came from, what it was, when it arrived and
// whether it was gained or lost. A tap shows the character snapshot stored with the line.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "data/records/HistoryReward.h"
#include "data/records/NoticeRecords.h"
#include "platform/engine/Component.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/UIElementHost.h"

class RewardCellView : public platform::Component {
 public:
  using HistoryReward = KDR::DataModels::BaseModels::HistoryReward;
  static constexpr const char* kInvalidNumberLog = "Invalid number: ";

  platform::Ref<UIElementHost> uiElementHost;
  // 0: gained, 1: lost.
  std::array<platform::Color, 2> colorActionsTypes{platform::Color{0, 1, 0, 1}, platform::Color{1, 0, 0, 1}};
  platform::Ref<platform::Button> buttonCell;
  platform::Ref<platform::Image> resourceIcon;
  platform::Ref<platform::Image> rewardIcon;
  platform::Ref<platform::Image> rarity;
  platform::Ref<platform::Image> maskActionType;
  platform::Ref<platform::Text> rewardContent;
  platform::Ref<platform::Text> receiveTime;
  platform::Ref<platform::GameObject> quantity;
  platform::Ref<platform::Text> quantityText;
  KDR::DataModels::BaseModels::BoxSourceType sourceType = KDR::DataModels::BaseModels::BoxSourceType::None;
  std::shared_ptr<HistoryReward> boundHistoryReward;

  // Finds the widgets (once; Awake does it for a row made in the scene).
  void FindWidgets();
  void SetDataToCell(const std::shared_ptr<HistoryReward>& historyReward);
  void OnClickCell();
  // Closes the history window; a reward bought in a shop (IAP or QMShop) opens the shop.
  void HandleSource();

  // The amount of a currency line's text ("+250", "-250"): its signs dropped; none when the rest
  // is no 32-bit number.
  static std::optional<int32_t> ParseAmount(const std::string& text);

 protected:
  void Awake() override { FindWidgets(); }
  void OnDisable() override { boundHistoryReward = nullptr; }
  void OnDestroy() override;

 private:
  platform::UIListenerId clickListener_{};
  bool found_ = false;
};
