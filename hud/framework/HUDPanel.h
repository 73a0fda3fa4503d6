#pragma once
// One HUD anchor and the elements placed on it, in their configured order. A view lists its panels
// (BaseView::hudPanels) and hands them to the HUD system while it initialises.
#include <vector>

#include "hud/framework/HUDElement.h"
#include "platform/engine/Component.h"

class HUDPanel : public platform::Component {
 public:
  HUDPanelPosition panelPosition = HUDPanelPosition::TopLeft;
  // Slots may be empty or name destroyed elements.
  std::vector<platform::Ref<HUDElement>> elements;

  HUDPanelPosition PanelPosition() const { return panelPosition; }
  const std::vector<platform::Ref<HUDElement>>& Elements() const { return elements; }
  int ElementCount() const { return static_cast<int>(elements.size()); }

  // Refreshes every existing element that is not locked, initialised or not, in list order.
  void RefreshAll();
};
