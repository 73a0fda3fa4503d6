#pragma once
// On a window control: records its clicks with the UI manager, so that the world ignores the same tap.
#include "platform/engine/Component.h"

class SetLastTimeClick : public platform::Component {
 public:
  void OnClick() { Record(); }
  // When there is a UI manager.
  static void Record();
};
