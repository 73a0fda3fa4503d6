#pragma once
// The bag's drop zone for drag-to-sell: it shows the dragged item's sell price and, when the item is
// dropped on it, asks the item window to sell it (with that window's own checks and confirmations).
#include "items/ui/ItemUI.h"
#include "platform/widgets/EventData.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/UIBehaviour.h"

class DropUI : public platform::Component,
               public platform::IPointerEnterHandler,
               public platform::IPointerExitHandler,
               public platform::IDropHandler {
 public:
  platform::Ref<platform::Text> sellCostText;
  platform::Ref<platform::Image> currencyIcon;
  platform::Ref<platform::Image> background;
  platform::Color defaultColor{1, 1, 1, 1};
  platform::Color highlightColor{1, 0, 0, 1};
  platform::Ref<ItemUI> tempItemUI;

  void OnPointerEnter(platform::PointerEventData& e) override;
  void OnPointerExit(platform::PointerEventData& e) override;
  void OnDrop(platform::PointerEventData& e) override;
  void LoadData(ItemUI* cell);
  void ClearData();

 protected:
  void Awake() override;
};
