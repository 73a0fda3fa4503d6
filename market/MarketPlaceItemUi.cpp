/*
 * Fills one market cell from an order and turns a tap on it into callbacks for the window.
 * LoadData keeps the order, and the tap later reads that kept pointer, so a cell emptied by
 * ClearAndDeActive ignores taps.
 */
#include "market/MarketPlaceItemUi.h"

#include <string>

#include "items/ui/ItemUI.h"
#include "platform/engine/GameObject.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Graphic.h"
#include "platform/widgets/Text.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"

using KDR::DataModels::BaseModels::OrderState;

void MarketPlaceItemUi::LoadData(std::shared_ptr<OrderData> orderData, std::string_view username) {
  order_ = std::move(orderData);
  if (!order_) return ClearAndDeActive();
  if (ItemUI* item = itemUI.get(); item && order_->equipment) item->LoadData(order_->equipment);
  if (platform::Text* text = price.get()) text->SetText(std::to_string(order_->price));
  const bool waiting = order_->orderState == OrderState::Ready;
  const bool own = !username.empty() && order_->seller.str() == username;
  platform::GameObject* state = status.get();
  if (own || waiting) {
    if (platform::Text* text = stateText.get()) text->SetText(waiting ? "Waiting" : "Active");
    if (state) state->SetActive(true);
  } else if (state) {
    state->SetActive(false);
  }
  // An own order that waits shows "Waiting" but keeps its colours; grey is for another player's
  // waiting order.
  SetGrey(!own && waiting);
  if (platform::CanvasGroup* info = canvasItemInfo.get()) UIExtension::EnableCanvas(info);
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void MarketPlaceItemUi::SetGrey(bool grey) {
  greyed_ = grey;
  const UIManager* ui = UIManager::instance();
  // An empty material takes the grey off again. Without a UIManager the graphics also get the
  // empty one, while greyed_ still says true.
  const platform::MaterialRef material = grey && ui ? ui->greyMaterial : platform::MaterialRef();
  for (const auto& graphic : graphics)
    if (platform::Graphic* g = graphic.get()) g->SetMaterial(material);
}

void MarketPlaceItemUi::ClearAndDeActive() {
  order_ = nullptr;
  if (ItemUI* item = itemUI.get()) item->ClearAndDeActive();
  if (platform::Text* text = price.get()) text->SetText("");
  if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void MarketPlaceItemUi::OnClickEvent() {
  if (!order_) return;
  // The index goes out before the item, so the window already knows the cell's position when it
  // opens the order's detail.
  if (OnClickIndex) OnClickIndex(index);
  if (OnClick) OnClick(order_->equipment);
}
