#pragma once
// Scrolls a panel of cells so that a clicked cell's row is in view.
#include <cstdint>
#include <vector>

#include "items/ui/ItemUI.h"
#include "platform/engine/Component.h"
#include "platform/widgets/ScrollRect.h"

class ItemUIScroll : public platform::Component {
 public:
  platform::Ref<platform::ScrollRect> scrollRect;
  int32_t numberOfColumns = 8;
  std::vector<platform::Ref<ItemUI>> itemUIs;
  // The normalised scroll distance of one row.
  float spacing = 0;

  void Init(const std::vector<platform::Ref<ItemUI>>* list);
  void ScrollToSelectedIndex(int32_t index);
  // The vertical normalised position that shows the cell's row; -1 for an index that names no cell.
  float TargetPosition(int32_t index) const;

 protected:
  void OnDestroy() override { Init(nullptr); }

 private:
  std::vector<std::pair<platform::Ref<ItemUI>, platform::UIListenerId>> subscriptions_;
};
