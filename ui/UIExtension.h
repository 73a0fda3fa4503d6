#pragma once
// The shared canvas-group operations of the windows. A group whose object carries a view input gate
// is made interactable through the gate, which keeps it blocked until its view may take input.
#include "platform/widgets/CanvasGroup.h"

struct UIExtension {
  static void SetCanvasInteractable(platform::CanvasGroup* group, bool value);
  // Opacity 1, interactable, catches pointer hits.
  static void EnableCanvas(platform::CanvasGroup* group);
  // Opacity 0, not interactable, lets pointer hits through.
  static void DisableCanvas(platform::CanvasGroup* group);
  // Opacity only.
  static void Hiden(platform::CanvasGroup* group);
  static void Show(platform::CanvasGroup* group);
};
