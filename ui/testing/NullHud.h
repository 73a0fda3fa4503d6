#pragma once
// A provider of IHud that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IHud.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullHud : public IHud {
 public:
  void Initialize() override {}
  void RegisterPanel(platform::Component& panel) override {}
  void NotifyInitialLayoutLoadComplete() override {}
  bool TryGetElementState(int32_t elementId, int32_t& state) const override { return {}; }
};

#pragma GCC diagnostic pop
