#pragma once
// The UI manager's focus frame over the item widget last tapped. Inside a window the frame is shown
// through a copy made in that window on first use (so that it sorts with the window's widgets); the
// copy goes with the manager's object.
#include "platform/engine/Component.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "ui/ports/UIForward.h"

class FocusFrame {
 public:
  explicit FocusFrame(UIManager& m) : m_(m) {}

  // Null hides the frame.
  void SetIconFocus(platform::Component* itemWidget);
  platform::Component* IconFocus() const { return globalItemUI.get(); }
  platform::CanvasGroup* ViewIconFocus() const { return viewIconFocus.get(); }

 private:
  UIManager& m_;
  platform::Ref<platform::Component> globalItemUI;
  platform::Ref<platform::CanvasGroup> viewIconFocus;
  platform::Ref<platform::Image> viewIconFocusImage;
};
