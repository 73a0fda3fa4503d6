/*
 * Turns clicks on an item cell into calls on the ItemUI beside it. Bind finds both components and
 * adds a click listener, OnPointerClick uses the click count to pick out the double click, and
 * OnDestroy takes the listener off again. A copied cell gets a fresh component, bound after the
 * copying is done.
 */
#include "items/ui/ItemCellInput.h"

#include "items/ui/ItemUI.h"
#include "platform/engine/Instantiate.h"
#include "platform/widgets/Selectable.h"

void ItemCellInput::Bind() {
  if (button_.get()) return;
  auto* button = GetComponent<platform::Button>();
  auto* cell = GetComponent<ItemUI>();
  if (!button || !cell) return;
  button_ = button;
  cell_ = cell;
  // The listener keeps a Ref and looks it up at the click, so a click after this component is gone
  // does nothing.
  listener_ = button->onClick.AddListener([self = platform::Ref<ItemCellInput>(this)] {
    if (ItemCellInput* input = self.get())
      if (ItemUI* c = input->cell_.get()) c->OnClickEvent();
  });
}

void ItemCellInput::OnPointerClick(platform::PointerEventData& e) {
  ItemUI* cell = cell_.get();
  platform::Button* button = button_.get();
  if (!cell || !button || !button->IsInteractable() || e.clickCount < 2) return;
  cell->OnDoubleClickEvent();
}

void ItemCellInput::OnDestroy() {
  if (platform::Button* button = button_.get(); button && listener_) button->onClick.RemoveListener(listener_);
  listener_ = {};
}

namespace {

// A copy binds its own button once the whole cell is copied.
platform::Component* CopyItemCellInput(const platform::Component&, platform::GameObject& target,
                                       platform::CloneMap& map) {
  auto* copy = target.AddComponent<ItemCellInput>();
  if (!copy) return nullptr;
  map.AfterCopy([ref = platform::Ref<ItemCellInput>(copy)](const platform::CloneMap&) {
    if (ItemCellInput* input = ref.get()) input->Bind();
  });
  return copy;
}

[[maybe_unused]] const bool kItemCellInputCopies =
    platform::ComponentCopies::Register(typeid(ItemCellInput), &CopyItemCellInput);

}  // namespace
