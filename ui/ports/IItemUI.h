#pragma once
// The item widget (`ItemUI`, items/): the UI manager's focus frame places its image in it; the HUD's
// potion shortcut and the emote picker fill and clear it.
#include <functional>
#include <memory>

#include "data/ports/RecordsForward.h"
#include "platform/widgets/Image.h"

namespace KDR::DataModels::BaseModels {
struct EquipmentVisual;
}  // namespace KDR::DataModels::BaseModels

class IItemUI {
 public:
  virtual ~IItemUI() = default;
  virtual void SetFocus(platform::Image* image) = 0;
  virtual void LoadData(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>& item) = 0;
  // Empties the slot and hides it; the second also clears its information panel.
  virtual void ClearAndDeActive() = 0;
  virtual void ClearAndDeActiveInfo() = 0;
  // The slot shows a look only (what another player wears, as everybody sees it).
  virtual void LoadVisual(const std::shared_ptr<KDR::DataModels::BaseModels::EquipmentVisual>& look) = 0;
  // Forgets the item; the slot stays shown.
  virtual void Clear() = 0;
  // The scale punch of a newly worn item; the slot's notification dot.
  virtual void TweenScale() = 0;
  virtual void SetActiveNotify(bool active) = 0;
  // The slot's tap and double tap, with the item it shows; each replaces the one set before.
  virtual void SetOnClick(
      std::function<void(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>&)> onClick) = 0;
  virtual void SetOnDoubleClick(
      std::function<void(const std::shared_ptr<KDR::DataModels::BaseModels::Equipment>&, int)> onDoubleClick) = 0;
};
