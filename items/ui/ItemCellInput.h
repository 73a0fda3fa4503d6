#pragma once
// The taps of an item cell: a click of its button is the cell's click, a second click soon after
// is also its double click. Every copy of a cell binds its own button.
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/widgets/EventData.h"
#include "platform/widgets/UIEvent.h"

namespace platform {
class Button;
}  // namespace platform
class ItemUI;

class ItemCellInput : public platform::Component, public platform::IPointerClickHandler {
 public:
  // Binds the button and the cell on this object (once).
  void Bind();
  void OnPointerClick(platform::PointerEventData& e) override;

 protected:
  void OnDestroy() override;

 private:
  platform::Ref<platform::Button> button_;
  platform::Ref<ItemUI> cell_;
  platform::UIListenerId listener_{};
};
