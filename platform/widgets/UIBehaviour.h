#pragma once
// Base of every widget component: its rectangle (added on first use when the object has none) and
// the activity test the widgets share.
#include "platform/engine/GameObject.h"
#include "platform/widgets/RectTransform.h"

namespace platform {

class UIBehaviour : public Component {
 public:
  UIBehaviour() { RectTransform::NoteWidgetsChanged(); }
  ~UIBehaviour() override { RectTransform::NoteWidgetsChanged(); }

  // Enabled, not destroyed and on an object that is active in the hierarchy.
  bool IsActive() const { return isActiveAndEnabled(); }
  RectTransform* rectTransform() const {
    if (RectTransform* rt = rect_.get()) return rt;
    rect_ = RectTransform::Of(&gameObject());
    return rect_.get();
  }

 private:
  mutable Ref<RectTransform> rect_;
};

}  // namespace platform
