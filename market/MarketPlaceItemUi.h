#pragma once
// One cell of the market list: the order's item, its price and, for an order not on sale yet, its
// waiting state. A tap on the cell hands the order's item and the cell's index to the window.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "data/records/OrderData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class ItemUI;
namespace platform {
class CanvasGroup;
class GameObject;
class Graphic;
class Text;
}  // namespace platform

class MarketPlaceItemUi : public platform::Component {
 public:
  using OrderData = KDR::DataModels::BaseModels::OrderData;
  using Equipment = KDR::DataModels::BaseModels::Equipment;

  platform::Ref<ItemUI> itemUI;  // the order's item: icon, rarity background and level
  platform::Ref<platform::Text> stateText;
  platform::Ref<platform::GameObject> status;  // holds the state text
  platform::Ref<platform::Text> price;
  platform::Ref<platform::CanvasGroup> canvasItemInfo;
  std::vector<platform::Ref<platform::Graphic>> graphics;  // greyed while another player's order waits
  int32_t index = 0;
  std::function<void(std::shared_ptr<Equipment>)> OnClick;
  std::function<void(int32_t)> OnClickIndex;

  // Shows the order (`username`: the local player). An own order shows "Active" or "Waiting"; another
  // player's order shows "Waiting", greyed, until it is on sale.
  void LoadData(std::shared_ptr<OrderData> orderData, std::string_view username);
  void ClearAndDeActive();
  // The cell's tap.
  void OnClickEvent();
  const std::shared_ptr<OrderData>& order() const { return order_; }
  bool IsGreyed() const { return greyed_; }

 private:
  void SetGrey(bool grey);

  std::shared_ptr<OrderData> order_;
  bool greyed_ = false;
};
