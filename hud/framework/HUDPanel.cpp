#include "hud/framework/HUDPanel.h"

void HUDPanel::RefreshAll() {
  // A refresh may change the list (an element registering another); walk a copy.
  const std::vector<platform::Ref<HUDElement>> snapshot = elements;
  for (const auto& ref : snapshot)
    if (HUDElement* element = ref.get()) element->Refresh();
}
