#pragma once
// A provider of IHiddenNameButton that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IHUDView.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullHiddenNameButton : public IHiddenNameButton {
 public:
  void OnChangeSpriteHiddenName(bool isHidden) override {}
};

#pragma GCC diagnostic pop
