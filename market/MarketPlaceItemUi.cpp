#include "market/MarketPlaceItemUi.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/widgets/Text.h"

using KDR::DataModels::BaseModels::OrderState;

void MarketPlaceItemUi::LoadData(std::shared_ptr<OrderData> orderData, std::string_view) {
  order_ = std::move(orderData);
  if (!order_) return ClearAndDeActive();
  if (platform::Text* text = price.get()) text->SetText(std::to_string(order_->price));
  const bool waiting = order_->orderState == OrderState::Ready;
  if (platform::GameObject* s = status.get()) s->SetActive(waiting);
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void MarketPlaceItemUi::ClearAndDeActive() {
  order_ = nullptr;
  if (platform::Text* text = price.get()) text->SetText("");
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void MarketPlaceItemUi::OnClickEvent() {
  if (!order_) return;
  if (OnClickIndex) OnClickIndex(index);
  if (OnClick) OnClick(order_->equipment);
}
