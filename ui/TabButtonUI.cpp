/*
 * Finds a tab button's parts on its own object and children, and teaches the engine's object
 * copying how to duplicate the component. The copy function is registered at program start and
 * finishes its work in a callback, once the whole tree has its copies.
 */
#include "ui/TabButtonUI.h"

#include "platform/engine/Instantiate.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Selectable.h"
#include "platform/widgets/Text.h"
#include "ui/BaseView.h"
#include "ui/TweenUI.h"

void TabButtonUI::AutoSet() {
  rectArea = GetComponent<platform::RectTransform>();
  uiButton = GetComponent<platform::Button>();
  uiImage = GetComponent<platform::Image>();
  tweenUI = GetComponent<TweenUI>();
  text = GetComponentInChildren<platform::Text>(true);
  blockInteractable = GetComponentInChildren<BlockInteractable>(true);
}

namespace {

// A copied tab button points at the copies of its parts (parts outside the copied tree stay shared).
platform::Component* CopyTabButtonUI(const platform::Component& original, platform::GameObject& target,
                                     platform::CloneMap& map) {
  const auto& from = static_cast<const TabButtonUI&>(original);
  auto* copy = target.AddComponent<TabButtonUI>();
  const platform::Ref<TabButtonUI> self(copy);
  const TabButtonUI* source = &from;
  // Wired late because a part may be copied after this component. The Ref lets the callback do
  // nothing when the copy is gone by then; source is a plain pointer, so the original must still
  // exist when this runs.
  map.AfterCopy([self, source](const platform::CloneMap& m) {
    TabButtonUI* c = self.get();
    if (!c) return;
    c->rectArea = m.CopyOrSelf(source->rectArea.get());
    c->uiButton = m.CopyOrSelf(source->uiButton.get());
    c->uiImage = m.CopyOrSelf(source->uiImage.get());
    c->text = m.CopyOrSelf(source->text.get());
    c->blockInteractable = m.CopyOrSelf(source->blockInteractable.get());
    c->tweenUI = m.CopyOrSelf(source->tweenUI.get());
  });
  return copy;
}

[[maybe_unused]] const bool kTabButtonUICopies =
    platform::ComponentCopies::Register(typeid(TabButtonUI), &CopyTabButtonUI);

}  // namespace
