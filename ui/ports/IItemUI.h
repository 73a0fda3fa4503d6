#pragma once
// The item widget (`ItemUI`, items/): the UI manager's focus frame places its image in it; the HUD's
// potion shortcut and the emote picker fill and clear it.
#include <memory>

#include "platform/widgets/Image.h"

namespace KDR::DataModels::BaseModels {
struct Equipment;
}

class IItemUI {
 public:
  virtual ~IItemUI() = default;
  virtual void SetFocus(platform::Image* image) = 0;
  virtual void LoadData(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& item) { (void)item; }
  // Empties the slot and hides it.
  virtual void ClearAndDeActive() {}
};
