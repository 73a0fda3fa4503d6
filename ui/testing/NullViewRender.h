#pragma once
// A provider of IViewRender that answers nothing, for tests: a fake derives from it and states only
// what its test needs.
#include "ui/ports/IViewRender.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"

class NullViewRender : public IViewRender {
 public:
  void StartRender() override {}
  void OnUpdateRender() override {}
  void EndRender() override {}
};

#pragma GCC diagnostic pop
