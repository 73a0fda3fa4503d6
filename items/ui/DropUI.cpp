/*
 * Colours a drop area as the pointer enters and leaves, and turns a dropped item into a sell
 * request. LoadData remembers the cell that OnDrop later reads, so it has to come first; ClearData
 * forgets the cell and hides the area.
 */
#include "items/ui/DropUI.h"

#include "data/records/Equipment.h"
#include "items/ui/ItemWidgetServices.h"
#include "ui/UIExtension.h"
#include "ui/UIManager.h"
#include "ui/ports/IItemWindow.h"

void DropUI::Awake() {
  // Replaces the header's white with the image's own colour, which leaving, loading and clearing
  // then restore.
  if (platform::Image* b = background.get()) defaultColor = b->color();
}

void DropUI::OnPointerEnter(platform::PointerEventData&) {
  if (platform::Image* b = background.get()) b->SetColor(highlightColor);
}

void DropUI::OnPointerExit(platform::PointerEventData&) {
  if (platform::Image* b = background.get()) b->SetColor(defaultColor);
}

void DropUI::OnDrop(platform::PointerEventData&) {
  ItemUI* cell = tempItemUI.get();
  // The cell can have been emptied since LoadData, so its item is checked again here.
  if (!cell || cell->Empty() || !UIManager::LocalPlayer()) return;
  UIManager* m = ItemWidgetServices::Manager();
  if (IItemWindow* window = m ? m->FindViewWith<IItemWindow>() : nullptr) window->TrySell(cell->Cache->id.str());
}

void DropUI::LoadData(ItemUI* cell) {
  tempItemUI = cell;
  if (cell && !cell->Empty()) {
    auto live = ItemWidgetServices::LiveEquipment(cell->Cache->id.str());
    UIExtension::DisplaySellCost(live ? *live : *cell->Cache, sellCostText.get(), currencyIcon.get());
  }
  if (platform::Image* b = background.get()) b->SetColor(defaultColor);
  ItemUI::SetObject(&gameObject(), true);
}

void DropUI::ClearData() {
  tempItemUI = nullptr;
  if (platform::Text* t = sellCostText.get()) t->SetText("");
  if (platform::Image* b = background.get()) b->SetColor(defaultColor);
  ItemUI::SetObject(&gameObject(), false);
}
